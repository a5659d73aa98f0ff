// The background settings dialog on scripted input: the layers listed from
// the registry, the pages filled, checked and saved, attaching (the type
// and file choosers), removing and relocating, the map service page, and
// the registry read back after Close, Apply and Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "background/CalcBMP.h"
#include "background/SetAttachmentType.h"
#include "background/geomap.h"
#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "display/SetBackground.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/editor_seams.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "model/graphic_settings_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "shell/tests/shell_test_support.h"
#include "shell/wiring.h"
#include "store/gis/exports_gis.h"

namespace nv::editor::test {
namespace {

struct Layer {
  std::string file;
  int16_t kind;
  double scale = 1, x = 0, y = 0, option = 0, drawn = 1, style = 0, model_path = 0, id = 0, data_field = 0,
         weight = 1, size = 10, sym_style = -2;
};

class SetBackgroundTest : public EditTest {
 protected:
  nv::shell::test::TempTree tree;
  std::string put(const std::string& rel, const std::string& text = "x") {
    tree.write(rel, text);
    return tree.path(rel);
  }
  std::string dir;
  std::vector<int32_t> loaded;
  std::vector<std::string> messages;
  // Answers of the nested choosers, in order: the type chooser's kind (-1
  // Cancel) and the file chooser's path ("" Cancel).
  std::deque<int16_t> kinds;
  std::deque<std::string> files;
  std::function<void(SetBackground&)> body;
  std::function<void(nv::background::CalcBMP&)> calculator;

  void SetUp() override {
    EditTest::SetUp();
    dir = tree.folder("model");
    nv::shell::settings_globals().Current_Model = dir + "net";
    nv::shell::settings_globals().Model_Folder = dir;
    nv::shell::settings_globals().Settings_Folder = tree.folder("settings");
    nv::shell::reset_form_placement_state();
    nv::background::bind_background_hooks();
    bind_display_hooks();
    FreeImg(1, 100, 1, 1);
    ReallocImg(1);
    SetImgVal(1, 14, "", 0);  // no layer IDs given yet
    ReallocImg(0);
    background_dialog_state() = {};
    EditorSeams& s = editor_seams();
    s.ReadBMP = [this](int32_t layer, nv::platform::DrawDC*, const std::string&) {
      loaded.push_back(layer);
      return 1;
    };
    s.LoadDXF = [this](int32_t layer, const std::string&) {
      loaded.push_back(layer);
      return 1;
    };
    s.LoadSHP = s.LoadDXF;
    s.LoadKML = [this](int32_t layer, const std::string&) {
      loaded.push_back(layer);
      return 1;
    };
    nv::shell::modal_driver() = [this](QDialog& d) { drive(d); };
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    FreeImg(1, 100, 1, 1);
    ReallocImg(1);
    SetImgVal(1, 14, "", 0);
    ReallocImg(0);
    background_dialog_state() = {};
    EditTest::TearDown();
  }
  void drive(QDialog& d) {
    if (auto* b = dynamic_cast<SetBackground*>(&d)) {
      if (body) body(*b);
      return;
    }
    if (auto* c = dynamic_cast<nv::background::CalcBMP*>(&d)) {
      if (calculator) calculator(*c);
      return;
    }
    if (auto* t = dynamic_cast<nv::background::SetAttachmentType*>(&d)) {
      const int16_t k = kinds.empty() ? int16_t(-1) : kinds.front();
      if (!kinds.empty()) kinds.pop_front();
      nv::lists::Select_List_Code(*t->list, k);
      t->CMD_Click(k < 0 ? 0 : 1);
      return;
    }
    if (auto* c = dynamic_cast<nv::shell::ChooserDialog*>(&d)) {
      const std::string f = files.empty() ? std::string() : files.front();
      if (!files.empty()) files.pop_front();
      if (f.empty()) {
        c->Press_Cancel();
      } else {
        nv::shell::set_combo_text(c->DAT_FILENAME, f);
        c->Press_Continue();
      }
      return;
    }
    ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
  }
  std::string file(const std::string& name, const std::string& text = "x") {
    tree.write("model/" + name, text);
    return tree.path("model/" + name);
  }
  void add(const Layer& l) {
    const int32_t r = GetNextImgCnt();
    ReallocImg(r);
    SetImgVal(r, 1, l.file.c_str(), 0);
    SetImgVal(r, 2, "", l.kind);
    SetImgVal(r, 4, "", l.scale);
    SetImgVal(r, 5, "", l.x);
    SetImgVal(r, 6, "", l.y);
    SetImgVal(r, 7, "", l.option);
    SetImgVal(r, 8, "", l.drawn);
    SetImgVal(r, 9, "", l.size);
    SetImgVal(r, 10, "", l.sym_style);
    SetImgVal(r, 11, "", l.weight);
    SetImgVal(r, 12, "", l.style);
    SetImgVal(r, 13, "", l.model_path);
    SetImgVal(r, 3, "", l.id);
    SetImgVal(r, 19, "", l.data_field);
    if (l.id > GetImgVal(0, nullptr, 14)) SetImgVal(r, 14, "", l.id);
  }
  void run(std::function<void(SetBackground&)> b) {
    body = std::move(b);
    nv::shell::menu_seams().Show_Form("SetBackground", true);
    body = nullptr;
  }
  static double img(int32_t r, int16_t code) { return GetImgVal(r, nullptr, code); }
  static std::string img_file(int32_t r) {
    char b[260] = {};
    GetImgVal(r, b, 1);
    return b;
  }
  static std::vector<std::string> list(const QListWidget* l) {
    std::vector<std::string> v;
    for (int i = 0; i < l->count(); ++i)
      v.push_back(l->item(i)->text().toStdString() + (l->item(i)->checkState() == Qt::Checked ? " [x]" : ""));
    return v;
  }
  static void select(SetBackground& d, int row) { d.FILE_LST->setCurrentRow(row); }
  static std::string last_message() {
    const auto& m = nv::platform::recorded_messages();
    return m.empty() ? std::string() : m.back().text;
  }
  void editor_open(bool on) {
    nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open = on ? -1.0f : 0.0f;
  }
};

TEST_F(SetBackgroundTest, TheListShowsTheFileLayersAndTheirPages) {
  const std::string bmp = file("scan.bmp");
  add({bmp, 1, 2.5, 100, 200});
  add({dir + "gone.dxf", 2, 1, 0, 0, -1, 0});
  add({"user.bmp", 5});                                              // a user graphic image
  add({"", 1});                                                      // no file
  add({"/elsewhere/roads.shp", 3, 1, 0, 0, 255, 1, 0, 1, 0, 3, 2});  // found in the model's folder
  file("roads.shp");
  add({"/elsewhere/missing.shp", 3, 1, 0, 0, 0, 1, 0, 1});
  add({"", 11, 2, 2, 0, 9, 1});  // a map layer never saved by its page
  add({"Geographic Map Service", 11, 2, 1, 0, 10, 1});
  run([&](SetBackground& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Background Image Settings...");
    EXPECT_EQ(
        list(d.FILE_LST),
        (std::vector<std::string>{bmp + " [x]", dir + "gone.dxf   (Not Found)", "/elsewhere/roads.shp [x]",
                                  "/elsewhere/missing.shp   (Not Found) [x]", "Geographic Map Service [x]"}));
    ASSERT_EQ(d.entries.size(), 6u);
    EXPECT_EQ(d.entries[3].Store_Index, 5);
    EXPECT_EQ(d.entries[3].Style, 1);  // solid (0 in the registry) is the list's code 1
    EXPECT_EQ(d.entries[3].Data_Field, 3);
    EXPECT_EQ(d.shown_page(), 1);  // the first entry's page, the bitmap page
    EXPECT_EQ(d.FRM_BMP->title().toStdString(), "Settings For " + bmp + "...");
    EXPECT_EQ(d.DAT_BMP_SCALE->text().toStdString(), "2.5");
    EXPECT_EQ(d.DAT_BMP_X->text().toStdString(), "100");
    // The editor closed: Apply and the picks are off; Close still saves.
    EXPECT_FALSE(d.CMD_APPLY->isEnabled());
    EXPECT_FALSE(d.CMD_BMP_PICK->isEnabled());
    select(d, 2);
    EXPECT_EQ(d.shown_page(), 3);
    EXPECT_TRUE(d.LST_SHP_LINESTYLE->currentText() == "Solid");
    EXPECT_EQ(d.shp_linewt->text(), "2");
    EXPECT_FALSE(d.CK_SHP_GRAY->isChecked());
    select(d, 4);
    EXPECT_EQ(d.shown_page(), 5);
    EXPECT_EQ(d.LST_GMAP_SERVICE->currentText().toStdString(), "Microsoft Bing Map");
    d.CMD_CANCEL->click();
  });
  // Cancel: the registry as it was.
  EXPECT_EQ(img(5, 12), 0);
  EXPECT_TRUE(loaded.empty());
}

TEST_F(SetBackgroundTest, CloseWritesWhatChangedAndCancelNothing) {
  const std::string bmp = file("scan.bmp"), shp = file("roads.shp");
  add({bmp, 1, 2.5, 100, 200, 0, 1, 0, 0, 4});
  add({shp, 3, 1, 0, 0, 255, 1, 0, 0, 5});
  add({bmp, 1, 1, 0, 0, 0, 1, 0, 0, 6});
  nv::shell::Drop_Model_Changes();
  run([&](SetBackground& d) {
    d.DAT_BMP_SCALE->setText("20");
    d.set_checked(0, false);
    select(d, 1);  // saves the bitmap page
    EXPECT_EQ(d.entries[1].Scale, 20);
    EXPECT_EQ(d.entries[1].Drawn, 0);
    EXPECT_EQ(d.entries[1].Change, kLayerEdited);
    // The shapefile page saved unchanged stays unchanged; only the model
    // path setting changed is a move.
    select(d, 2);
    EXPECT_EQ(d.entries[2].Change, kLayerUnchanged);
    select(d, 1);
    d.CK_SHP_PATH->setChecked(true);
    select(d, 2);
    EXPECT_EQ(d.entries[2].Change, kLayerMoved);
    // A failed check leaves the page unsaved and the rest of the action runs.
    d.DAT_BMP_SCALE->setText("0");
    d.DAT_BMP_X->setText("55");
    select(d, 0);
    EXPECT_EQ(last_message(), "Bad Coordinate-To-Pixel Ratio Value...");
    EXPECT_EQ(d.entries[3].X, 0);
    EXPECT_EQ(d.shown_page(), 1);
    d.CMD_CLOSE->click();
  });
  EXPECT_EQ(img(1, 4), 20);
  EXPECT_EQ(img(1, 8), 0);
  EXPECT_EQ(img(2, 13), 1);
  EXPECT_EQ(img(2, 12), 0);  // written one lower again
  EXPECT_EQ(img(2, 7), 255);
  EXPECT_EQ(img(3, 5), 0);
  // The bitmap turned off is not loaded; the moved shapefile is.
  EXPECT_EQ(loaded, std::vector<int32_t>{2});
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  EXPECT_FALSE(nv::shell::menu_seams().Take_Background_Changed());

  // Close with nothing changed still marks the model changed.
  nv::shell::Drop_Model_Changes();
  run([](SetBackground& d) { d.CMD_CLOSE->click(); });
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  // Cancel after edits: nothing reaches the registry.
  run([](SetBackground& d) {
    d.DAT_BMP_SCALE->setText("99");
    d.CMD_CANCEL->click();
  });
  EXPECT_EQ(img(1, 4), 20);
}

TEST_F(SetBackgroundTest, UnselectAllTurnsEveryLayerOff) {
  add({file("a.bmp"), 1});
  add({file("b.bmp"), 1});
  add({file("c.bmp"), 1, 1, 0, 0, 0, 0});
  run([](SetBackground& d) {
    d.CMD_UNSELECT->click();
    d.set_checked(2, true);
    d.CMD_CLOSE->click();
  });
  EXPECT_EQ(img(1, 8), 0);
  EXPECT_EQ(img(2, 8), 0);
  EXPECT_EQ(img(3, 8), 1);
  EXPECT_EQ(loaded, std::vector<int32_t>{3});
}

TEST_F(SetBackgroundTest, ApplyAsksARepaintOnlyWithRepaintAfterEdits) {
  add({file("scan.bmp"), 1});
  editor_open(true);
  for (int32_t option : {0, 1}) {
    nv::model::graphic_settings().Drawing_Options[30] = option;
    run([](SetBackground& d) {
      EXPECT_TRUE(d.CMD_APPLY->isEnabled());
      d.CMD_APPLY->click();
    });
    EXPECT_EQ(nv::shell::menu_seams().Take_Background_Changed(), option != 0);
    EXPECT_FALSE(nv::shell::menu_seams().Take_Background_Changed());  // taken, cleared
  }
  editor_open(false);
}

TEST_F(SetBackgroundTest, AttachingLayersOfEachKind) {
  add({file("old.bmp"), 1, 1, 0, 0, 0, 1, 0, 0, 7});
  const std::string dxf =
      file("plan.dxf", "0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nA\n  0\nENDTAB\n");
  const std::string pdf = file("page.pdf"), jpg = file("photo.jpg"), txt = file("notes.txt");
  run([&](SetBackground& d) {
    // A drawing: its defaults, the next ID, appended after every record.
    kinds = {2};
    files = {dxf};
    d.CMD_ATTACH->click();
    ASSERT_EQ(d.entries.size(), 3u);
    const Layer_Entry& e = d.entries[2];
    EXPECT_EQ(e.Kind, 2);
    EXPECT_EQ(e.Store_Index, 2);
    EXPECT_EQ(e.Layer_ID, 8);
    EXPECT_EQ(e.Option, -1);
    EXPECT_EQ(e.Symbol_Size, 10);
    EXPECT_EQ(e.Symbol_Style, -2);
    EXPECT_EQ(e.Change, kLayerAdded);
    EXPECT_EQ(d.FILE_LST->currentRow(), 1);
    EXPECT_EQ(d.shown_page(), 0);
    EXPECT_EQ(list(d.LST_DXF_LAYER), std::vector<std::string>{"A [x]"});
    // A PDF chosen as a bitmap is refused and asked again; Cancel ends.
    kinds = {1};
    files = {pdf, ""};
    d.CMD_ATTACH->click();
    EXPECT_EQ(last_message(), "The Selected File Is Not A BMP File - Please Try Again...");
    EXPECT_EQ(d.entries.size(), 3u);
    // No known extension at all.
    kinds = {4};
    files = {txt};
    d.CMD_ATTACH->click();
    EXPECT_EQ(last_message(), "Unknown File Type - Please Try Again...");
    EXPECT_EQ(d.entries.size(), 3u);
    // Cancel at the type chooser.
    kinds = {-1};
    d.CMD_ATTACH->click();
    EXPECT_EQ(d.entries.size(), 3u);
    // A path past the registry's field is refused.
    const std::string deep = tree.folder("model/" + std::string(240, 'd')) + "long.jpg";
    std::ofstream(deep) << "x";
    kinds = {6};
    files = {deep, ""};
    d.CMD_ATTACH->click();
    EXPECT_NE(last_message().find("Longer Than 256"), std::string::npos);
    EXPECT_EQ(d.entries.size(), 3u);
    // A PDF and a JPEG: their defaults.
    kinds = {4, 6};
    files = {pdf, jpg};
    d.CMD_ATTACH->click();
    d.CMD_ATTACH->click();
    ASSERT_EQ(d.entries.size(), 5u);
    EXPECT_EQ(d.entries[3].Line_Weight, 150);
    EXPECT_EQ(d.entries[3].Option, 0);
    EXPECT_EQ(d.entries[4].Scale, 10);
    EXPECT_EQ(d.entries[4].Layer_ID, 10);
    // Removing a layer attached here: its record is appended all the same.
    d.CMD_REMOVE->click();
    EXPECT_EQ(d.FILE_LST->count(), 3);
    EXPECT_EQ(d.FILE_LST->currentRow(), 2);
    d.CMD_CLOSE->click();
  });
  EXPECT_EQ(img(0, 15), 4);
  EXPECT_EQ(img(0, 14), 10);
  EXPECT_EQ(img_file(2), dxf);
  EXPECT_EQ(img(2, 2), 2);
  EXPECT_EQ(img(2, 3), 8);
  EXPECT_EQ(img(2, 12), 0);  // a drawing's style is never stored
  EXPECT_EQ(img(3, 2), 4);
  EXPECT_EQ(img(3, 11), 150);
  EXPECT_EQ(img_file(4), "");
  EXPECT_EQ(img(4, 8), 0);
  // Cancel after attaching: the layer count as it was.
  run([&](SetBackground& d) {
    kinds = {1};
    files = {file("more.bmp")};
    d.CMD_ATTACH->click();
    d.CMD_CANCEL->click();
  });
  EXPECT_EQ(img(0, 15), 4);
}

TEST_F(SetBackgroundTest, RelocatingAFile) {
  const std::string old_path = dir + "gone/scan.bmp";
  add({old_path, 1});
  const std::string moved = put("other/SCAN.bmp"), renamed = put("other/new.bmp"),
                    other_kind = put("other/scan.jpg");
  run([&](SetBackground& d) {
    // Another kind is refused; a new name asks (No asks again); the same
    // name in another folder is taken without a question.
    nv::platform::script_answers({NV_ID_OK, NV_ID_NO});
    files = {other_kind, renamed, moved};
    d.CMD_PATH->click();
    const auto& m = nv::platform::recorded_messages();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[m.size() - 2].text, "Invalid Selection - The Image Type Has Changed...");
    EXPECT_EQ(m.back().text, "The Filename Has Changed - Reassign To The New Name...");
    EXPECT_EQ(d.entries[1].File, moved);
    EXPECT_EQ(d.FILE_LST->item(0)->text().toStdString(), moved);
    EXPECT_EQ(d.entries[1].Change, kLayerMoved);
    // Yes takes the new name.
    nv::platform::script_answers({NV_ID_YES});
    files = {renamed};
    d.CMD_PATH->click();
    EXPECT_EQ(d.entries[1].File, renamed);
    d.CMD_CLOSE->click();
  });
  EXPECT_EQ(img_file(1), renamed);
  EXPECT_EQ(loaded, std::vector<int32_t>{1});
}

TEST_F(SetBackgroundTest, PdfPageSavesWhatPrecedesAFailedCheck) {
  add({file("page.pdf"), 4, 1000, 0, 0, 0, 1, 1, 0, 0, 0, 150});
  run([&](SetBackground& d) {
    EXPECT_EQ(d.shown_page(), 4);
    EXPECT_TRUE(d.OPT_PDF_RATIO->isChecked());
    EXPECT_EQ(d.DAT_PDF_RATIO->text().toStdString(), "1000");
    EXPECT_FALSE(d.DAT_PDF_FACTOR->isEnabled());
    d.OPT_PDF_FACTOR->setChecked(true);
    EXPECT_TRUE(d.DAT_PDF_FACTOR->isEnabled());
    EXPECT_FALSE(d.DAT_PDF_RATIO->isEnabled());
    // The calculator serves the page's factor: 1 inch = 100 feet at 200 dpi.
    calculator = [](nv::background::CalcBMP& c) {
      c.DAT[0]->setText("200");
      c.DAT[1]->setText("100");
      c.CMD[1]->click();
    };
    d.CMD_PDF_SCALE->click();
    EXPECT_EQ(d.DAT_PDF_FACTOR->text().toStdString(), "0.500");
    d.DAT_PDF_FACTOR->setText("0.5");
    d.DAT_PDF_X->setText("10");
    d.DAT_PDF_Y->setText("20");
    d.DAT_PDF_RES->setText("0.5");
    d.set_checked(0, false);
    d.pdf_overlap->set_list_index(0);
    d.Save_Frm();
    EXPECT_EQ(last_message(), "Bad Resolution Value...");
    const Layer_Entry& e = d.entries[1];
    EXPECT_EQ(e.Scale, 0.5);
    EXPECT_EQ(e.Option, 1);
    EXPECT_EQ(e.X, 10);
    EXPECT_EQ(e.Y, 20);
    // What follows the check is not saved: the resolution, the overlap, the check mark.
    EXPECT_EQ(e.Line_Weight, 150);
    EXPECT_EQ(e.Style, 1);
    EXPECT_EQ(e.Drawn, 1);
    d.CMD_CANCEL->click();
  });
  EXPECT_EQ(img(1, 4), 1000);
}

TEST_F(SetBackgroundTest, DrawingPageWritesTheVisibilityFile) {
  const std::string dxf =
      file("plan.dxf",
           "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n"
           "  0\nLAYER\n  2\n0\n 62\n-7\n  0\nLAYER\n  2\nMAINS\n 70\n1\n  0\nLAYER\n  2\nLOCK\n 70\n4\n"
           "  0\nLAYER\n  2\nTEXT\n 62\n1\n  0\nLAYER\n  2\nDIMS\n 62\n2\n  0\nENDTAB\n");
  file("plan.lyr", "text\nDIMS\n");
  add({"/elsewhere/plan.dxf", 2, 1, 0, 0, -1, 1, 0, 0, 0, 0, 2});  // not there: the model's folder
  run([&](SetBackground& d) {
    EXPECT_EQ(list(d.LST_DXF_LAYER),
              (std::vector<std::string>{"0", "MAINS", "LOCK [x]", "TEXT [x]", "DIMS"}));
    EXPECT_TRUE(d.CK_DXF_GRAY->isChecked());
    EXPECT_EQ(d.DAT_DXF_LINEWT->text().toStdString(), "2");
    // Two on, three off: all on; then more on than off: all off.
    d.CMD_DXF_LAYERS->click();
    EXPECT_EQ(list(d.LST_DXF_LAYER)[0], "0 [x]");
    d.LST_DXF_LAYER->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(d.Layer_List_Changed);
    d.CMD_CLOSE->click();
  });
  auto lyr = [&] {
    std::ifstream in(dir + "plan.lyr", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(lyr(), "MAINS\r\n");
  // Only the layers changed: the drawing is reloaded with its new file.
  EXPECT_EQ(loaded, std::vector<int32_t>{1});
  // Line weight 0: the file is written all the same (layer 0 is off by its
  // colour again), then the message, and nothing else is saved.
  run([&](SetBackground& d) {
    d.DAT_DXF_LINEWT->setText("0");
    d.CMD_CLOSE->click();
  });
  EXPECT_EQ(lyr(), "0\r\nMAINS\r\n");
  EXPECT_EQ(last_message(), "Bad Line Width Value...");
  EXPECT_EQ(loaded, std::vector<int32_t>{1});
  // Two on and two off is a tie: all on; then more on than off: all off.
  tree.write("model/plan.dxf",
             "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nA\n"
             "  0\nLAYER\n  2\nB\n  0\nLAYER\n  2\nC\n  0\nLAYER\n  2\nD\n  0\nENDTAB\n");
  file("plan.lyr", "A\nB\n");
  run([&](SetBackground& d) {
    EXPECT_EQ(list(d.LST_DXF_LAYER), (std::vector<std::string>{"A", "B", "C [x]", "D [x]"}));
    d.CMD_DXF_LAYERS->click();
    EXPECT_EQ(list(d.LST_DXF_LAYER), (std::vector<std::string>{"A [x]", "B [x]", "C [x]", "D [x]"}));
    d.LST_DXF_LAYER->item(0)->setCheckState(Qt::Unchecked);
    d.CMD_DXF_LAYERS->click();
    EXPECT_EQ(list(d.LST_DXF_LAYER), (std::vector<std::string>{"A", "B", "C", "D"}));
    d.CMD_CANCEL->click();
  });
  // Cancel keeps the visibility file the page wrote before (none here).
  EXPECT_EQ(lyr(), "A\nB\n");
  // A drawing without a layer table.
  tree.write("model/plan.dxf", "  0\nSECTION\n  2\nENTITIES\n");
  run([&](SetBackground& d) {
    EXPECT_EQ(last_message(),
              "No Layers Found In The Selected DXF File - It Holds No Layer Table And None Of Its Entities "
              "Names A Layer...");
    EXPECT_EQ(d.shown_page(), 2);
    d.CMD_CANCEL->click();
  });
}

TEST_F(SetBackgroundTest, ShapefileAndKmlPages) {
  const std::string shp = file("roads.shp");
  add({shp, 3, 1, 0, 0, -1, 1, 2, 0, 0, 3, 1});
  add({file("areas.kml"), 8, 1, 0, 0, 0x00FF00, 1, 0, 0, 0, 0, 1});
  background_dialog_state().Read_DBF_Fields = [](const std::string& path) {
    EXPECT_NE(path.find("roads.dbf"), std::string::npos);
    return std::vector<std::string>{"NAME", "SIZE", "MATERIAL"};
  };
  nv::platform::script_colors({0x0000FF});
  run([&](SetBackground& d) {
    EXPECT_TRUE(d.CK_SHP_GRAY->isChecked());
    EXPECT_FALSE(d.PNL_SHP_COLOR->isVisibleTo(&d));
    EXPECT_TRUE(d.CK_DBF->isChecked());
    EXPECT_EQ(d.LST_DBF_FLD->currentText().toStdString(), "MATERIAL");
    EXPECT_EQ(d.LST_SHP_LINESTYLE->currentText().toStdString(), "Dotted");  // stored 2, list code 3
    d.shp_symsize->set_text("7.5");
    d.dbf_fld->set_list_index(0);  // the blank entry
    select(d, 1);
    EXPECT_TRUE(d.CK_DBF->isHidden());
    EXPECT_FALSE(d.CK_SHP_GRAY->isChecked());
    d.PNL_SHP_COLOR->click();
    select(d, 0);
    d.CMD_CLOSE->click();
  });
  EXPECT_EQ(img(1, 7), -1);
  EXPECT_FLOAT_EQ(float(img(1, 9)), 7.5f);
  EXPECT_EQ(img(1, 19), -1);
  EXPECT_EQ(img(2, 7), 0x0000FF);
  EXPECT_EQ(img(2, 19), 0);
}

TEST_F(SetBackgroundTest, MapServicePage) {
  editor_open(true);
  nv::shell::startup_globals().GeoMap_On = 1;
  add({"Geographic Map Service", 11, 2, 3, 0, 13, 1});
  run([&](SetBackground& d) {
    // A service the list does not offer shows the first and is kept.
    EXPECT_EQ(d.LST_GMAP_SERVICE->currentText().toStdString(), "Google Map");
    EXPECT_EQ(d.LST_GMAP_TYPE->count(), 4);
    // A second map service is refused.
    kinds = {11};
    d.CMD_ATTACH->click();
    EXPECT_EQ(last_message(), "A Geographic Map Service Is Already Attached...");
    EXPECT_EQ(editor_seams().GeoMap_Service, 13);
    EXPECT_EQ(d.entries[1].Option, 13);
    EXPECT_EQ(background_dialog_state().GeoMap_Stale[0], 1);
    // Choosing Bing: no resolution, three types, the first shown.
    d.gmap_service->set_list_index(1);
    emit d.LST_GMAP_SERVICE->activated(1);
    EXPECT_FALSE(d.LST_GMAP_SCALE->isVisibleTo(&d));
    EXPECT_EQ(d.LST_GMAP_TYPE->count(), 3);
    EXPECT_EQ(d.LST_GMAP_TYPE->currentText().toStdString(), "Road Map");
    d.CMD_CANCEL->click();
  });
  // Cancel keeps the service the page stored.
  EXPECT_EQ(editor_seams().GeoMap_Service, 13);
  EXPECT_EQ(img(1, 7), 13);
  // A new map layer: Google, Better, the combination.
  FreeImg(1, 100, 1, 1);
  ReallocImg(0);
  run([&](SetBackground& d) {
    kinds = {11};
    d.CMD_ATTACH->click();
    EXPECT_EQ(d.shown_page(), 5);
    EXPECT_EQ(d.LST_GMAP_SERVICE->currentText().toStdString(), "Google Map");
    EXPECT_EQ(d.LST_GMAP_SCALE->currentText().toStdString(), "Better");
    EXPECT_EQ(d.LST_GMAP_TYPE->currentText().toStdString(), "Combination Road Map & Satellite Image");
    d.CMD_CLOSE->click();
  });
  EXPECT_EQ(img_file(1), "Geographic Map Service");
  EXPECT_EQ(img(1, 7), 9);
  EXPECT_EQ(img(1, 4), 2);
  EXPECT_EQ(img(1, 8), 1);
  EXPECT_EQ(editor_seams().GeoMap_Service, 9);
  nv::shell::startup_globals().GeoMap_On = 0;
  editor_open(false);
}

// The page holds the installation's map settings: an existing geomap.ini
// shows, each service its own address and key, and what the user types is
// written back for the map under the views, which is made again.
TEST_F(SetBackgroundTest, MapServicePageKeepsTheAddressesAndKeys) {
  nv::shell::startup_globals().GeoMap_On = 1;
  const std::string ini = nv::background::geomap_ini_path();
  nv::background::GeoMapSettings old;
  old.osm_template = "https://tiles.example/{z}/{x}/{y}.png";
  old.bing_key = "BING-KEY";
  old.OSMap_Tile_Folder = tree.folder("tiles");
  old.search_template = "https://search.example/?q={query}&k={key}";
  ASSERT_TRUE(nv::background::write_geomap_settings(ini, old));
  nv::background::geomap_state().service = nv::platform::make_null_map_service();
  add({"Geographic Map Service", 11, 2, 3, 0, 13, 1});
  run([&](SetBackground& d) {
    // Service 13 is kept: its address shows.
    EXPECT_EQ(d.DAT_GMAP_URL->text().toStdString(), old.osm_template);
    EXPECT_EQ(d.DAT_GMAP_FOLDER->text().toStdString(), old.OSMap_Tile_Folder);
    EXPECT_EQ(d.DAT_GMAP_SEARCH->text().toStdString(), old.search_template);
    d.gmap_service->set_list_index(1);
    emit d.LST_GMAP_SERVICE->activated(1);
    EXPECT_EQ(d.DAT_GMAP_URL->text().toStdString(), "");
    EXPECT_EQ(d.DAT_GMAP_ACCESS->text().toStdString(), "BING-KEY");
    d.DAT_GMAP_URL->setText("https://bing.example/{z}/{x}/{y}?k={key}");
    d.DAT_GMAP_ACCESS->setText("NEW-KEY");
    d.DAT_GMAP_FOLDER->setText("/data/tiles");
    // The address search is every service's: it stays with the switch.
    EXPECT_EQ(d.DAT_GMAP_SEARCH->text().toStdString(), old.search_template);
    d.DAT_GMAP_SEARCH_KEY->setText("SEARCH-KEY");
    d.DAT_GMAP_LOCALITY->setText("Springfield");
    d.show();
    const auto out = std::filesystem::path(NV_BINARY_DIR) / "test-output" / "MapServicePage";
    std::filesystem::create_directories(out);
    d.grab().save(QString::fromStdString((out / "map_page.png").string()));
    d.CMD_CLOSE->click();
  });
  const auto now = nv::background::read_geomap_settings(ini);
  EXPECT_EQ(now.bing_template, "https://bing.example/{z}/{x}/{y}?k={key}");
  EXPECT_EQ(now.bing_key, "NEW-KEY");
  EXPECT_EQ(now.OSMap_Tile_Folder, "/data/tiles");
  EXPECT_EQ(now.osm_template, old.osm_template);
  EXPECT_EQ(now.search_template, old.search_template);
  EXPECT_EQ(now.search_key, "SEARCH-KEY");
  EXPECT_EQ(now.locality, "Springfield");
  EXPECT_EQ(img(1, 7), 10);
  EXPECT_EQ(nv::background::geomap_state().service, nullptr);
  nv::background::reset_geomap_state();
  nv::shell::startup_globals().GeoMap_On = 0;
}

}  // namespace
}  // namespace nv::editor::test
