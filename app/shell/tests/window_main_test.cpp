#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <algorithm>
#include <fstream>

#include "base/library_imports.h"
#include "model/main_settings.h"
#include "shell/About.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"

namespace nv::shell {
namespace {

class WindowMain : public test::WindowTest {
 protected:
  Norvanta* w = nullptr;
  void SetUp() override {
    WindowTest::SetUp();
    w = main_window();
    w->show();
    drive();
  }
  int16_t file(int16_t index) {
    w->mnuF_Click(index);
    return settings_globals().Dialog_Result;
  }
  std::string caption() const { return w->windowTitle().toStdString(); }
  int32_t store_count(int32_t code) const {
    const ModelStoreCalls& c = model_store_calls();
    if (code == 368) return static_cast<int32_t>(c.GetNdtVal(0, nullptr, 368));
    if (code == 100) return static_cast<int32_t>(c.GetPdtVal(0, nullptr, 100));
    return static_cast<int32_t>(c.GetCdtVal(0, nullptr, 448));
  }
};

TEST_F(WindowMain, CaptionMenusAndWindowList) {
  EXPECT_EQ(caption(), "Norvanta");
  std::vector<std::string> titles;
  for (QAction* a : w->menuBar()->actions()) titles.push_back(a->text().toStdString());
  EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&Analysis", "&Report", "Graphic&s",
                                              "&Utilities", "&Window", "&Help"}));
  EXPECT_EQ(w->mnuR[15]->text().toStdString(), "System Su&mmary");
  // No model: only New and Open of these File items can be chosen.
  w->mnuFile_Click();
  EXPECT_TRUE(w->mnuF[2]->isEnabled());
  EXPECT_TRUE(w->mnuF[12]->isEnabled());
  EXPECT_FALSE(w->mnuF[14]->isEnabled());
  EXPECT_FALSE(w->mnuF[22]->isEnabled());
  EXPECT_FALSE(w->mnuF[24]->isEnabled());
  // A running editor command blocks New, Open and Close.
  form_placement_state().Form_Table[kFormGDI].open = -1;
  window_seams().Cmd_Active = -1;
  w->mnuFile_Click();
  EXPECT_FALSE(w->mnuF[2]->isEnabled());
  EXPECT_FALSE(w->mnuF[12]->isEnabled());
  // Exit while the command runs only beeps.
  int16_t exit_item = 84;
  w->mnuF_Click(exit_item);
  EXPECT_TRUE(w->isVisible());
  window_seams().Cmd_Active = 0;
  form_placement_state().Form_Table[kFormGDI].open = 0;
  // The Window menu lists the child windows under its disabled heading.
  auto* a = w->mdi->addSubWindow(new QWidget);
  a->setWindowTitle("Pipe Table");
  a->show();
  auto* b = w->mdi->addSubWindow(new QWidget);
  b->setWindowTitle("Solution Log");
  b->show();
  w->mnuWindow_Click();
  std::vector<std::string> listed;
  for (QAction* x : w->mnuWindow->actions()) listed.push_back(x->text().toStdString());
  EXPECT_EQ(listed, (std::vector<std::string>{"Open Windows...", "Pipe Table", "Solution Log"}));
  EXPECT_FALSE(w->mnuW[10]->isEnabled());
  w->mnuWindow->actions()[1]->trigger();
  EXPECT_EQ(w->mdi->activeSubWindow(), a);
}

TEST_F(WindowMain, CompanionProgramTableAndDesignMethodEntries) {
  // Linux has none of these paths: the item is disabled.
  EXPECT_EQ(main_window_state().Kelvara_Install, 0);
  EXPECT_FALSE(w->mnuA[22]->isEnabled());
  // The last existing path of the table wins.
  neighbour_seams().File_Exists = [](const std::string& p, int16_t) -> int16_t {
    return p == "\\program files\\kelvara 5\\app\\kv50.exe" ||
           p == "\\program files (x86)\\kelvara\\app\\kv_startup.exe";
  };
  EXPECT_EQ(Find_Companion_Program(), 6086);
  EXPECT_EQ(Companion_Command(6086), "\\program files (x86)\\kelvara\\app\\kv_startup.exe /no_notice");
  EXPECT_EQ(Companion_Command(4), "\\program files\\kelvara 4\\kv40.exe");
  // Shown (1) or hidden (0) per design method: conversion, diversity,
  // segment values, separator 10, separator 70, A&A, BOM, UKDM, USDM, MEDM.
  struct Case {
    int16_t method;
    const char* shown;
  } cases[] = {{100, "1111111100"}, {101, "1110000000"}, {102, "1011101010"},
               {104, "1011101001"}, {103, "0001000000"}, {0, "0001000000"}};
  for (const auto& c : cases) {
    model_values().Design_Method = c.method;
    delete main_window();
    Norvanta* m = main_window();
    QAction* entries[] = {m->mnuA[14], m->mnuA[16], m->mnuA[18], m->mnuR[10], m->mnuR[70],
                          m->mnuR[72], m->mnuR[74], m->mnuH[16], m->mnuH[17], m->mnuH[18]};
    std::string got;
    for (QAction* e : entries) got += e->isVisible() ? '1' : '0';
    EXPECT_EQ(got, c.shown) << c.method;
  }
  w = main_window();
}

TEST_F(WindowMain, OpenSaveCloseAndNewThroughTheMenus) {
  std::string base = models + "Main St";
  ASSERT_TRUE(Write_Sample_Model(base, {4, 2, false}));
  // Open: the chooser names the model; its statistics are the model's.
  std::string stats;
  steps.push_back([&](QDialog& d) {
    auto& m = dynamic_cast<GetModel&>(d);
    EXPECT_EQ(m.windowTitle().toStdString(), "Norvanta Model Name...");
    set_combo_text(m.DAT_FILENAME, base + ".hdr");
    stats = m.PNL->toPlainText().toStdString();
    m.CMD_Click(0);
  });
  EXPECT_EQ(file(12), 0);
  EXPECT_TRUE(steps.empty());
  EXPECT_NE(stats.find("Nodes: 4 Items"), std::string::npos) << stats;
  EXPECT_NE(stats.find("Pipes: 3 Items"), std::string::npos) << stats;
  EXPECT_NE(stats.find("Customers: 2 Items"), std::string::npos) << stats;
  EXPECT_EQ(settings_globals().Current_Model, base);
  EXPECT_EQ(caption(), "Norvanta 10.0 - " + base);
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(store_count(368), 4);
  EXPECT_EQ(store_count(100), 3);
  EXPECT_EQ(store_count(448), 2);
  EXPECT_TRUE(take_messages().empty());
  EXPECT_GE(nv::model::file_lock_state().Header_Lock, 0);
  w->mnuFile_Click();
  EXPECT_TRUE(w->mnuF[22]->isEnabled());
  EXPECT_TRUE(w->mnuF[14]->isEnabled());

  // One picture of the window with the open model, for a person to look at.
  auto* child = w->mdi->addSubWindow(new QPlainTextEdit(QString::fromStdString(stats)));
  child->setWindowTitle("Model Statistics");
  child->resize(420, 260);
  child->show();
  std::filesystem::path shots = std::filesystem::path(NV_LIB_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(shots);
  EXPECT_TRUE(w->grab().save(QString::fromStdString((shots / "main_window_open_model.png").string())));

  // Save: the previous files become backups, then every file is new.
  std::string old_ndt = tree.read("models/Main St.ndt");
  ASSERT_TRUE(model_store_calls().SetNdtVal);
  model_store_calls().SetNdtVal(2, 301, "RENAMED", 0);
  // A user text and a user graphic go with the model's files.
  struct Annotation {
    int32_t (*read_text)(int16_t, int16_t, const char*, int16_t) = nullptr;
    int32_t (*read_graphics)(int16_t, int16_t, const char*, int16_t) = nullptr;
    int32_t (*realloc_text)(int32_t) = nullptr;
    int32_t (*realloc_graphics)(int32_t) = nullptr;
    int32_t (*next_text)() = nullptr;
    int32_t (*next_graphic)() = nullptr;
    int32_t (*set_text)(int32_t, int32_t, const char*, double) = nullptr;
    double (*get_text)(int32_t, char*, int32_t) = nullptr;
    int32_t (*set_graphic)(int32_t, int32_t, double) = nullptr;
    double (*get_graphic)(int32_t, int32_t) = nullptr;
  } an;
  const auto& lib = nv::shell::store_library();
  nv::shell::bind_export(lib, "ReadUserText", an.read_text);
  nv::shell::bind_export(lib, "ReadUGData", an.read_graphics);
  nv::shell::bind_export(lib, "ReallocTXY", an.realloc_text);
  nv::shell::bind_export(lib, "ReallocUgd", an.realloc_graphics);
  nv::shell::bind_export(lib, "GetNextGtxCnt", an.next_text);
  nv::shell::bind_export(lib, "GetNextUgdCnt", an.next_graphic);
  nv::shell::bind_export(lib, "SetGtxVal", an.set_text);
  nv::shell::bind_export(lib, "GetGtxVal", an.get_text);
  nv::shell::bind_export(lib, "SetUgdVal", an.set_graphic);
  nv::shell::bind_export(lib, "GetUgdVal", an.get_graphic);
  ASSERT_TRUE(an.read_text && an.read_graphics && an.get_graphic);
  an.read_text(1, 0, "", 0);
  an.read_graphics(1, 0, "", 0);
  an.realloc_text(1);
  an.next_text();
  an.set_text(1, 601, "VALVE 12", 0);
  an.set_text(1, 617, "", 120.5);
  an.realloc_graphics(1);
  an.next_graphic();
  an.set_graphic(1, 701, 1);
  an.set_graphic(1, 703, 42.25);
  test::unsaved_change();
  EXPECT_EQ(file(22), 0);
  ASSERT_TRUE(std::filesystem::exists(models + "Main St.gtx"));
  ASSERT_TRUE(std::filesystem::exists(models + "Main St.ugd"));
  EXPECT_EQ(an.read_text(0, 0, (models + "Main St").c_str(), 0), 1);
  EXPECT_EQ(an.read_graphics(0, 0, (models + "Main St").c_str(), 0), 1);
  char note[4097];
  EXPECT_EQ(an.get_text(1, note, 601), 1);
  EXPECT_STREQ(note, "VALVE 12");
  EXPECT_EQ(an.get_text(1, nullptr, 617), 120.5);
  EXPECT_EQ(an.get_graphic(1, 703), 42.25);
  EXPECT_EQ(model_io_state().Model_Saved, 1);
  EXPECT_EQ(tree.read("models/Main St.ndt.bak"), old_ndt);
  EXPECT_TRUE(std::filesystem::exists(models + "Main St.hdr.bak"));
  EXPECT_NE(tree.read("models/Main St.ndt"), old_ndt);
  EXPECT_NE(tree.read("models/Main St.ndt").find("RENAMED"), std::string::npos);
  EXPECT_EQ(tree.read("settings/dft_header.ini"), tree.read("models/Main St.hdr"));

  // Close with unsaved changes asks; Cancel keeps the model.
  test::unsaved_change();
  nv::platform::script_answers({NV_ID_CANCEL});
  EXPECT_EQ(file(14), 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Save Changes To The Open Model..."});
  EXPECT_EQ(settings_globals().Current_Model, base);
  // No: closed, nothing saved, the name forgotten for the next start.
  nv::platform::script_answers({NV_ID_NO});
  file(14);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Save Changes To The Open Model..."});
  EXPECT_EQ(settings_globals().Current_Model, "");
  EXPECT_EQ(settings_globals().Last_Model, "");
  EXPECT_EQ(caption(), "Norvanta 10.0");
  EXPECT_LE(store_count(368), 0);
  EXPECT_EQ(nv::model::file_lock_state().Header_Lock, -1);

  // New: a fresh model from the default header, empty.
  steps.push_back(test::WindowTest::type_model(models + "Fresh.hdr"));
  EXPECT_EQ(file(2), 0);
  EXPECT_EQ(settings_globals().Current_Model, models + "Fresh");
  EXPECT_EQ(caption(), "Norvanta 10.0 - " + models + "Fresh");
  EXPECT_EQ(store_count(368), 0);
  EXPECT_EQ(tree.read("models/Fresh.hdr").substr(0, 8), "NV10.0\r\n");
  auto fresh_msgs = take_messages();
  EXPECT_TRUE(fresh_msgs.empty()) << fresh_msgs[0];
  // Closing an unchanged model asks nothing.
  EXPECT_EQ(Close_Model(1, 0), 0);
  EXPECT_TRUE(take_messages().empty());
}

TEST_F(WindowMain, SaveAsRefusesTheSameNameAndMovesOn) {
  std::string base = models + "Main St";
  ASSERT_TRUE(Write_Sample_Model(base, {3, 0, false}));
  settings_globals().Current_Model = base;
  Open_Model(-1, 1);
  ASSERT_EQ(startup_globals().Model_Loaded, 1);
  tree.write("models/Main St.prp", "properties");
  // "main st" names the open model, whose name differs only in case: the
  // chooser asks nothing (a save's name is taken as typed), the save refuses it.
  steps.push_back(type_model(models + "main st.hdr"));
  steps.push_back(type_model(models + "Copy.hdr"));
  EXPECT_EQ(file(24), 0);
  auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0],
            "Cannot Save To Current Model Filename - Select Another Filename Or Use The Save Command To "
            "Save To The Current Model...");
  EXPECT_EQ(settings_globals().Current_Model, models + "Copy");
  EXPECT_EQ(caption(), "Norvanta 10.0 - " + models + "Copy");
  EXPECT_TRUE(std::filesystem::exists(models + "Copy.ndt"));
  EXPECT_EQ(tree.read("models/Copy.prp"), "properties");
  EXPECT_FALSE(std::filesystem::exists(models + "Copy.ndt.bak"));  // save-as makes no backups
}

TEST_F(WindowMain, NetworkSaveFailuresEachGiveTheirMessage) {
  std::string base = models + "m";
  ASSERT_TRUE(Write_Sample_Model(base, {2, 0, false}));
  settings_globals().Current_Model = base;
  Open_Model(-1, 1);
  struct Case {
    int32_t result;
    const char* text;
  } cases[] = {{-1, "Error Saving Pipe Data..."},
               {-2, "Error Saving Vertex Data..."},
               {-4, "Error Saving Node Data..."},
               {-5, "Error Creating Node Data Array..."},
               {-6, "Error Saving Customer Data..."},
               {-7, nullptr},
               {0, nullptr}};
  auto real = model_store_calls().SavePipe;
  static int32_t answer = 0;
  model_store_calls().SavePipe = [](int32_t, const char*) { return answer; };
  for (const auto& c : cases) {
    answer = c.result;
    test::unsaved_change();
    // A network file not written keeps the saved model whole: one box
    // names what could not be written, and the model stays changed.
    EXPECT_EQ(Save_Model(base, 0), c.result == 0) << c.result;
    auto msgs = take_messages();
    if (c.result == 0) {
      EXPECT_TRUE(msgs.empty()) << c.result;
    } else {
      ASSERT_EQ(msgs.size(), 1u) << c.result;
      EXPECT_NE(msgs[0].find(c.text ? std::string(c.text) : base + ".fdt"), std::string::npos) << msgs[0];
      EXPECT_NE(msgs[0].find("The Saved Model Is Kept As It Was"), std::string::npos) << msgs[0];
    }
    EXPECT_EQ(model_io_state().Model_Saved, c.result == 0 ? 1 : 0);
  }
  model_store_calls().SavePipe = real;
}

TEST_F(WindowMain, HeaderOnlyModelOpensEmpty) {
  std::string base = models + "Empty";
  ASSERT_TRUE(Write_Sample_Model(base, {0, 0, true}));
  settings_globals().Reminders_On = 1;
  steps.push_back(type_model(base + ".hdr"));
  file(12);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Model " + base +
                                     " - Loaded. Use The View/Edit Item In The Graphics Menu "
                                     "List To Display..."});
  EXPECT_EQ(caption(), "Norvanta 10.0 - " + base);
  EXPECT_EQ(store_count(368), 0);
  EXPECT_EQ(store_count(100), 0);
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
}

TEST_F(WindowMain, InvalidPipeNodeLeavesNoModel) {
  std::string base = models + "Broken";
  ASSERT_TRUE(Write_Sample_Model(base, {3, 0, false}));
  // Two pipes 1-2 and 2-3 over three nodes; without the third node record
  // the second pipe names a node the model does not have.
  std::filesystem::resize_file(base + ".ndt", 2 * 220);
  steps.push_back(type_model(base + ".hdr"));
  file(12);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Invalid Node Number For Pipe Record 2 - Unable To Open Model..."});
  EXPECT_EQ(settings_globals().Current_Model, "");
  EXPECT_EQ(startup_globals().Model_Loaded, 0);
  EXPECT_EQ(caption(), "Norvanta");
  EXPECT_LE(store_count(368), 0);  // nothing half-read stays in the store
  EXPECT_EQ(nv::model::file_lock_state().Header_Lock, -1);
}

TEST_F(WindowMain, NewerNodeFileAndMissingHeaderAreRefused) {
  std::string base = models + "Newer";
  ASSERT_TRUE(Write_Sample_Model(base, {2, 0, false}));
  std::string hdr = tree.read("models/Newer.hdr");
  // Item 56 (the node file version) is line 58 of the header file.
  std::vector<std::string> lines;
  for (size_t p = 0, q; (q = hdr.find("\r\n", p)) != std::string::npos; p = q + 2)
    lines.push_back(hdr.substr(p, q - p));
  ASSERT_GT(lines.size(), 57u);
  lines[57] = "10.2";
  std::string changed;
  for (const auto& l : lines) changed += l + "\r\n";
  tree.write("models/Newer.hdr", changed);
  settings_globals().Current_Model = base;
  Open_Model(-1, 1);
  auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_NE(msgs[0].find("The Node File Is From A Newer Norvanta Version"), std::string::npos);
  EXPECT_EQ(msgs[1], "Error Opening Model...");
  EXPECT_EQ(settings_globals().Current_Model, "");
  EXPECT_EQ(nv::model::file_lock_state().Header_Lock, -1);

  settings_globals().Dialog_Result = 0;
  settings_globals().Current_Model = models + "Nowhere";
  Open_Model(-1, 1);
  msgs = take_messages();
  ASSERT_GE(msgs.size(), 2u);
  EXPECT_EQ(msgs[msgs.size() - 2], "Error Reading Header File...");
  EXPECT_EQ(msgs.back(), "Error Opening Model...");
  EXPECT_EQ(startup_globals().Model_Loaded, 0);
}

// A sample's header is a new model's header but for the items the samples
// set: a base pressure in psia, the path factors and the AGA atmosphere;
// every line keeps its CR-LF, and an open reads those items back.
TEST_F(WindowMain, SampleHeaderNamesAbsoluteBaseAndAnAtmosphere) {
  std::string base = models + "Plain";
  ASSERT_TRUE(Write_Sample_Model(base, {2, 0, true}));
  const std::string plain = tree.read("models/Plain.hdr");
  base = models + "Sampled";
  ASSERT_TRUE(Write_Sample_Model(base, {2, 0, false}));
  const std::string hdr = tree.read("models/Sampled.hdr");
  auto lines_of = [](const std::string& text) {
    std::vector<std::string> lines;
    for (size_t p = 0, q; (q = text.find("\r\n", p)) != std::string::npos; p = q + 2)
      lines.push_back(text.substr(p, q - p));
    return lines;
  };
  const auto want = lines_of(plain), got = lines_of(hdr);
  ASSERT_EQ(got.size(), want.size());
  ASSERT_GT(got.size(), 97u);
  EXPECT_EQ(std::count(hdr.begin(), hdr.end(), '\n'), static_cast<long>(got.size()));  // CR-LF only
  EXPECT_EQ(got[2], "PSIA");                                                           // item 1
  EXPECT_EQ(got[96], "3");                                                             // item 95
  // Items 51 and 52, the path factors an open writes into a header without them.
  EXPECT_EQ(got[52], "2.5");
  EXPECT_EQ(got[53], "0.15");
  for (size_t l = 0; l < got.size(); ++l)
    if (l != 2 && l != 96 && l != 52 && l != 53) {
      EXPECT_EQ(got[l], want[l]) << "line " << l;
    }
  settings_globals().Current_Model = base;
  Open_Model(-1, 1);
  ASSERT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(nv::model::header_globals().Pressure_Unit_Name, "PSIA");
  EXPECT_EQ(nv::model::header_globals().Patm_Method, 3);
  Drop_Model_Changes();
}

TEST_F(WindowMain, CloseRequestOrderAndSettingsAtShutdown) {
  // A print or plot window open: refused, even with unsaved changes.
  ASSERT_TRUE(Write_Sample_Model(models + "a", {2, 0, false}));
  settings_globals().Current_Model = models + "a";
  Open_Model(-1, 1);
  test::unsaved_change();
  form_placement_state().Form_Table[kFormSetPlot].open = -1;
  EXPECT_FALSE(w->close());
  EXPECT_EQ(take_messages().size(), 1u);
  form_placement_state().Form_Table[kFormSetPlot].open = 0;
  // Unsaved model, the save question cancelled: the program keeps running.
  nv::platform::script_answers({NV_ID_CANCEL});
  EXPECT_FALSE(w->close());
  EXPECT_EQ(settings_globals().Current_Model, models + "a");
  // An editor command running: No keeps it, Yes ends without the save question.
  window_seams().Cmd_Active = -1;
  int cancels = 0;
  window_seams().CMD_CANCEL = [&] { ++cancels; };
  nv::platform::script_answers({NV_ID_NO});
  EXPECT_FALSE(w->close());
  take_messages();
  int queries = 0;
  neighbour_seams().Query_Ini_IO = [&](int16_t& mode) { queries += mode == 0; };
  nv::platform::script_answers({NV_ID_YES});
  EXPECT_TRUE(w->close());
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Cannot Exit Norvanta At This Time - A GDI Command Is Running. "
                                     "Cancel The Command And Exit Now..."});
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(main_window_state().unloaded);
  // The unload wrote the four settings files.
  EXPECT_TRUE(std::filesystem::exists(settings + "nv10.ini"));
  EXPECT_TRUE(std::filesystem::exists(settings + "dft_cfg.ini"));
  EXPECT_TRUE(std::filesystem::exists(settings + "dft_gcfg.ini"));
  EXPECT_EQ(queries, 1);
  window_seams().Cmd_Active = 0;
  Drop_Model_Changes();
}

TEST_F(WindowMain, NoModelCloseAsksNothingAndKeepsLastModel) {
  ASSERT_TRUE(Write_Sample_Model(models + "b", {2, 0, false}));
  settings_globals().Current_Model = models + "b";
  Open_Model(-1, 1);
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(take_messages().empty());
  // A model still open at the close is the one the next start reopens.
  EXPECT_EQ(settings_globals().Last_Model, models + "b");
}

TEST_F(WindowMain, OpenByVersionAndGuards) {
  std::string base = models + "Main St";
  ASSERT_TRUE(Write_Sample_Model(base, {2, 0, false}));
  settings_globals().Current_Model = base;
  Open_Model(-1, 1);
  ASSERT_EQ(startup_globals().Model_Loaded, 1);
  // Older or foreign formats: their message, and the open model stays.
  tree.write("models/Old81.hdr", "NV81\r\n");
  tree.write("models/Foreign.hdr", "NV40\r\n");
  steps.push_back(type_model(models + "Old81.hdr"));
  file(12);
  steps.push_back(type_model(models + "Foreign.hdr"));
  file(12);
  EXPECT_EQ(take_messages(), (std::vector<std::string>{
                                 "The Selected Model Is Unsupported Norvanta 8.0 Format - Import And Save In "
                                 "Norvanta 9.0 Or Contact Vendor...",
                                 "The Selected Model Is In An Unsupported Format - Contact The Vendor For "
                                 "Assistnace..."}));
  EXPECT_EQ(settings_globals().Current_Model, base);
  // A header of garbage: one message says why, and the program goes on.
  tree.write("models/Garbage.hdr", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17));
  steps.push_back(type_model(models + "Garbage.hdr"));
  file(12);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"The Selected File Is Not A Norvanta Model Header..."});
  EXPECT_EQ(settings_globals().Current_Model, base);
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  // New into a folder that is not there: refused, the model stays open.
  steps.push_back(type_model(tree.path("nowhere/New.hdr")));
  file(2);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Invalid Path Specification..."});
  EXPECT_EQ(settings_globals().Dialog_Result, -1);
  EXPECT_EQ(settings_globals().Current_Model, base);

  // Close, Yes, with a file of the set read-only: the warning, Save As, and
  // its Cancel keeps the model open.
  nv::model::file_lock_state().read_only_probe = [](const std::string& p) {
    return p.size() > 4 && p.substr(p.size() - 4) == ".pdt";
  };
  test::unsaved_change();
  nv::platform::script_answers({NV_ID_YES});
  steps.push_back(cancel_model());
  EXPECT_EQ(Close_Model(1, 0), -1);
  EXPECT_EQ(take_messages(), (std::vector<std::string>{
                                 "Save Changes To The Open Model...",
                                 "At Least One File In This Model Is Already Open Or Set As Read-Only - To "
                                 "Save Changes Select A Different Model Filename..."}));
  EXPECT_EQ(settings_globals().Current_Model, base);
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_GE(nv::model::file_lock_state().Header_Lock, 0);
  // The locked set makes Save unavailable in the File menu.
  w->mnuFile_Click();
  EXPECT_FALSE(w->mnuF[22]->isEnabled());
  nv::model::file_lock_state().read_only_probe = nullptr;
  Drop_Model_Changes();
  ASSERT_EQ(Close_Model(1, 0), 0);
  // With no model, Ensure_Model_Open offers the chooser; cancelled: 0.
  steps.push_back(cancel_model());
  EXPECT_EQ(Ensure_Model_Open(), 0);
  EXPECT_TRUE(steps.empty());
}

TEST_F(WindowMain, ModelHeldByAnotherCopyOpensWithBothWarnings) {
  std::string base = models + "Shared";
  ASSERT_TRUE(Write_Sample_Model(base, {2, 0, false}));
  // Another copy of the program holds the header the way every copy does.
  int other = ::open((base + ".hdr").c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_SH), 0);
  settings_globals().Current_Model = base;
  Open_Model(-1, 1);
  ::close(other);
  EXPECT_EQ(take_messages(),
            (std::vector<std::string>{
                "The Selected Model Is Already Open Or Set As Read-Only - Any Changes Will Need "
                "To Be Saved To A Different Model Filename...",
                "At Least One File In This Model Is Already Open Or Set As Read-Only - Changes "
                "Must Be Saved To A Different Model Filename..."}));
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(caption(), "Norvanta 10.0 - " + base);
}

TEST_F(WindowMain, StartUpShowsTheSplashAndReopensTheLastVersion10Model) {
  std::string base = models + "Last";
  ASSERT_TRUE(Write_Sample_Model(base, {3, 1, false}));
  main_settings_state().program_folder_override = tree.folder("app/bin");
  const nv::test::UserHome home(tree.path("home"));
  settings_globals().Last_Model = base;  // line 3 of the file
  int16_t final_value = 0;
  Main_Ini_IO(1, "", final_value);
  ASSERT_TRUE(std::filesystem::exists(settings + "nv10.ini"));
  reset_shell_globals();
  settings_globals().Current_Model.clear();
  bool splash = false;
  modal_driver() = [&](QDialog& d) {
    EXPECT_EQ(d.objectName().toStdString(), "About");
    splash = true;
    dynamic_cast<About&>(d).CMD_Click();
  };
  Start_Program("/INI " + settings);
  EXPECT_TRUE(splash);
  EXPECT_EQ(settings_globals().Current_Model, base);
  EXPECT_EQ(startup_globals().Model_Loaded, 1);
  EXPECT_EQ(caption(), "Norvanta 10.0 - " + base);
  EXPECT_EQ(store_count(368), 3);
  EXPECT_EQ(startup_globals().Startup_Done, 1);

  // A last model of version 9 is forgotten without a question.
  ASSERT_EQ(Close_Model(1, 0), 0);
  tree.write("models/Nine.hdr", "NV9.0\r\n");
  settings_globals().Last_Model = models + "Nine";
  Main_Ini_IO(1, "", final_value);
  take_messages();
  modal_driver() = [](QDialog& d) { dynamic_cast<About&>(d).CMD_Click(); };
  Start_Program("/INI " + settings);
  EXPECT_EQ(settings_globals().Current_Model, "");
  EXPECT_EQ(startup_globals().Model_Loaded, 0);
  auto msgs = take_messages();
  EXPECT_TRUE(msgs.empty()) << msgs[0];
}

}  // namespace
}  // namespace nv::shell
