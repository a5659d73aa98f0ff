// The KML import options: folders of a GDAL-written document, the .kmi
// layout byte for byte, names with entities, bad files, the grid's
// editing and the outcomes of the closing buttons.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/chooser_lists.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/options/SetKMLImport.h"
#include "exchange/tests/option_dialog_look.h"
#include "exchange/tests/option_test_support.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;
namespace fs = std::filesystem;
const std::string kData = std::string(NV_SOURCE_DIR) + "/app/exchange/tests/data/options/";

class KmlOptions : public OptionDialogTest {
 protected:
  void SetUp() override {
    OptionDialogTest::SetUp();
    nv::shell::model_values().Unit_Names[2] = "Feet";
    nv::shell::model_values().Unit_Names[5] = "Degrees L/L";
    fs::copy_file(kData + "folders.kml", tmp / "src.kml");
    exchange_state().Import_Source_Path = tmp / "src.kml";
    // The sizes the size editor offers.
    ASSERT_GT(ReadPLut((std::string(NV_SOURCE_DIR) + "/properties/pipe.ppf").c_str()), 0);
  }
  std::string size(const SetKMLImport& d, int i) const { return d.LST_ED[1]->itemText(i).toStdString(); }
  static void assign(SetKMLImport& d, int row, const std::string& folder, int size_index) {
    click_cell(*d.Grid, row, 0);
    choose(d.LST_ED[0], folder);
    click_cell(*d.Grid, row, 1);
    d.LST_ED[1]->setCurrentIndex(size_index);
    emit d.LST_ED[1]->activated(size_index);
  }
};

TEST_F(KmlOptions, FoldersLayoutAndReadBack) {
  nv::shell::text_conversion_state().Locale_Separators = {'.', ',', true};
  std::string s1, s2;
  {
    SetKMLImport d;
    ASSERT_FALSE(d.No_Source);
    EXPECT_EQ(items(d.LST_ED[0]), "|Main_4in|Main_6in|Customers");
    EXPECT_EQ(items(d.LST_CUST), items(d.LST_ED[0]));
    EXPECT_EQ(d.Folder_Count, 3);
    ASSERT_GE(d.LST_ED[1]->count(), 2) << "no pipe sizes listed";
    s1 = size(d, 0), s2 = size(d, 1);
    EXPECT_FALSE(d.CK_MULTI_C->isEnabled());  // no customer folder yet
    assign(d, 3, "Main_6in", 1);
    assign(d, 7, "Main_4in", 0);
    click_cell(*d.Grid, 9, 0);  // a folder without a size: not written
    choose(d.LST_ED[0], "Main_4in");
    d.TB->setCurrentIndex(1);
    d.LST_CUST->setCurrentIndex(d.LST_CUST->findText("Customers"));
    EXPECT_TRUE(d.CK_MULTI_C->isEnabled());
    d.CK_MULTI_C->setChecked(true);
    d.LST_FUZZY->setEditText("2,5");
    d.LST_LUS->setCurrentText("Metres");
    d.CMD_CONTINUE_Click();
  }
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const std::string want =
      crlf({"2.5", "", "Degrees L/L", "Customers", "", "", "Metres", "", "1", "0", "Main_6in", s2, "Main_4in", s1});
  ASSERT_EQ(read_file(tmp / "kmlimp.ini"), want);
  // Read back: packed into rows 1 and 2, their folders found again.
  SetKMLImport d;
  d.setWindowTitle("Import Specifications...");
  const auto* g = d.Grid->GRD;
  EXPECT_EQ(g->TextMatrix(1, 0), "Main_6in");
  EXPECT_EQ(g->RowData(1), 2);
  EXPECT_EQ(g->TextMatrix(2, 1), s1);
  for (int r : {3, 7, 9, 30}) EXPECT_EQ(g->TextMatrix(r, 0) + g->TextMatrix(r, 1), "") << r;
  EXPECT_EQ(d.LST_FUZZY->currentText().toStdString(), "2.5");
  EXPECT_EQ(d.LST_CUST->currentText().toStdString(), "Customers");
  EXPECT_TRUE(d.CK_MULTI_C->isChecked());
  d.show();
  d.Grid->Layout_Grid();
  d.TB->setCurrentIndex(0);
  click_cell(*d.Grid, 2, 0);
  look_at(d, "SetKMLImport");
  d.TB->setCurrentIndex(1);
  EXPECT_FALSE(d.FRM[0]->isEnabled());
  EXPECT_TRUE(d.FRM[1]->isEnabled());
  look_at(d, "SetKMLImport-other");
}

TEST_F(KmlOptions, EntityNamesAndFoldersNotInTheSource) {
  // One folder's name on the folder's line, one on the next; an entity
  // in a name is shown as its character and written raw.
  write_file(tmp / "src.kml",
             "<kml><Document>\n<Folder><name>Main &quot;6&quot;</name>\n</Folder>\n<Folder>\n"
             "<name>Plain</name>\n</Folder></Document></kml>\n");
  write_file(tmp / "kmlimp.ini",
             crlf({"1", "", "Degrees L/L", "", "", "", "Feet", "", "0", "0", "Gone &quot;x", "8 PE"}));
  {
    SetKMLImport d;
    EXPECT_EQ(items(d.LST_ED[0]), "|Main \"6\"|Plain");
    EXPECT_EQ(d.Grid->GRD->TextMatrix(1, 0), "Gone \"x");  // shown, not found
    EXPECT_EQ(d.Grid->GRD->RowData(1), -1);
    assign(d, 2, "Main \"6\"", 0);
    EXPECT_EQ(d.Grid->GRD->RowData(2), 1);
    d.CMD_CONTINUE_Click();
  }
  const auto lines = crlf_lines(read_file(tmp / "kmlimp.ini"));
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[10], "Gone \"x");  // from its cell
  EXPECT_EQ(lines[12], "Main &quot;6&quot;");
  SetKMLImport d;
  EXPECT_EQ(d.Grid->GRD->RowData(2), 1);
  EXPECT_EQ(d.Grid->GRD->TextMatrix(2, 0), "Main \"6\"");
}

TEST_F(KmlOptions, BadFilesAndSources) {
  struct Case {
    const char* what;
    std::string file;
    std::string fuzzy;  // as written back
  } cases[] = {
      {"empty", "", "0"},
      {"garbage", std::string("\xff\x01<\"\r\n\n\r\0", 8), "0"},
      {"negative tolerance", crlf({"-3", "x", "y", "z"}), "0"},
      {"a billion", crlf({"1000000000", "", "", "", "", "", "", "", "1000000000", "-1000000000"}), "1000000000"},
      {"no number", crlf({"abc"}), "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(tmp / "kmlimp.ini", c.file);
    {
      SetKMLImport d;
      d.CMD_CONTINUE_Click();
    }
    const auto lines = crlf_lines(read_file(tmp / "kmlimp.ini"));
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], c.fuzzy);
    EXPECT_EQ(lines[2], "Degrees L/L");
    EXPECT_EQ(lines[7], "");
  }
  // No file: "0", the model's length unit, nothing assigned.
  fs::remove(tmp / "kmlimp.ini");
  {
    SetKMLImport d;
    EXPECT_EQ(d.LST_FUZZY->currentText().toStdString(), "0");
    EXPECT_EQ(d.LST_LUS->currentText().toStdString(), "Feet");
  }
  // A document without folders: the entry "0", a log line and a message.
  write_file(tmp / "src.kml", "<kml><Document><Placemark/></Document></kml>");
  nv::platform::recorded_messages().clear();
  {
    SetKMLImport d;
    EXPECT_EQ(items(d.LST_ED[0]), "|0");
    EXPECT_EQ(exchange_log().Export_Log.back(), "Import Error - Corrupt Or Unusual KML File...");
    ASSERT_FALSE(nv::platform::recorded_messages().empty());
    EXPECT_EQ(nv::platform::recorded_messages().back().title, "Norvanta Error...");
    // The "0" it offers, given a size, is no folder: kept blank, so that
    // the next file's rows and its import look for no folder "0".
    assign(d, 1, "0", 0);
    d.LST_CUST->setCurrentIndex(d.LST_CUST->findText("0"));
    d.CMD_CONTINUE_Click();
  }
  {
    const auto lines = crlf_lines(read_file(tmp / "kmlimp.ini"));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[3], "");  // nor a customer folder "0"
    EXPECT_EQ(lines[10], "");
  }
  write_file(tmp / "src.kml", "<kml><Document><Folder><name>Mains</name></Folder></Document></kml>");
  {
    SetKMLImport d;
    EXPECT_EQ(items(d.LST_ED[0]), "|Mains");
    EXPECT_EQ(d.Grid->GRD->TextMatrix(1, 0), "");
    EXPECT_FALSE(d.Grid->assigned(1));
  }
  // 201 folders: the first 200 are offered.
  std::string many = "<kml><Document>";
  for (int i = 1; i <= 201; ++i) many += "<Folder><name>F" + std::to_string(i) + "</name></Folder>\n";
  write_file(tmp / "src.kml", many + "</Document></kml>");
  {
    SetKMLImport d;
    EXPECT_EQ(d.Folder_Count, 200);
    EXPECT_EQ(d.LST_ED[0]->count(), 201);
    EXPECT_EQ(d.LST_ED[0]->findText("F201"), -1);
  }
  // A missing source: a log line, no dialog, cancelled, nothing written.
  write_file(tmp / "kmlimp.ini", "keep\r\n");
  exchange_state().Import_Source_Path = tmp / "gone.kml";
  bool shown = false;
  nv::shell::modal_driver() = [&](QDialog&) { shown = true; };
  Show_SetKMLImport("Import Specifications...");
  EXPECT_FALSE(shown);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(exchange_log().Export_Log.back(), "Import Error - Source File Empty...");
  EXPECT_EQ(read_file(tmp / "kmlimp.ini"), "keep\r\n");
}

TEST_F(KmlOptions, GridEditing) {
  SetKMLImport d;
  auto* g = d.Grid->GRD;
  auto* folders = d.LST_ED[0];
  auto* sizes = d.LST_ED[1];
  // A blank size cell opens on the first size, which a click elsewhere
  // stores.
  click_cell(*d.Grid, 4, 1);
  EXPECT_FALSE(sizes->isHidden());
  click_cell(*d.Grid, 5, 0);
  EXPECT_EQ(g->TextMatrix(4, 1), size(d, 0));
  EXPECT_FALSE(folders->isHidden());
  EXPECT_EQ(folders->currentIndex(), 0);
  // Enter stores; Escape leaves the cell; a size may be typed.
  folders->setCurrentIndex(folders->findText("Customers"));
  key(folders, Qt::Key_Return);
  EXPECT_TRUE(folders->isHidden());
  EXPECT_EQ(g->TextMatrix(5, 0), "Customers");
  EXPECT_EQ(g->RowData(5), 3);
  click_cell(*d.Grid, 5, 0);
  folders->setCurrentIndex(1);
  key(folders, Qt::Key_Escape);
  EXPECT_EQ(g->TextMatrix(5, 0), "Customers");
  click_cell(*d.Grid, 5, 1);
  sizes->setEditText("12 Steel");
  key(sizes, Qt::Key_Return);
  EXPECT_EQ(g->TextMatrix(5, 1), "12 Steel");
  // Scrolling drops the edit.
  click_cell(*d.Grid, 5, 0);
  folders->setCurrentIndex(1);
  emit g->Scroll();
  EXPECT_TRUE(folders->isHidden());
  EXPECT_EQ(g->TextMatrix(5, 0), "Customers");
  // Clear asks; Yes blanks the cells and keeps the rows' values; an open
  // edit is dropped and writes nothing later.
  click_cell(*d.Grid, 5, 0);
  folders->setCurrentIndex(1);
  nv::platform::script_answers({NV_ID_YES});
  d.CMD_CLEAR_Click();
  EXPECT_EQ(g->TextMatrix(5, 0) + g->TextMatrix(5, 1), "");
  EXPECT_EQ(g->RowData(5), 3);
  d.Grid->Hide_Edit(true);
  EXPECT_EQ(g->TextMatrix(5, 0), "");
}

// The tolerance is one number at every way out that keeps it, the close box
// among them (each wrote its leading number, a text with none as 0).
TEST_F(KmlOptions, EveryWayThatKeepsTheChoicesRefusesWhatIsNoNumber) {
  expect_boxes_refused<SetKMLImport>(
      tmp / "kmlimp.ini",
      {{"Fuzzy Tolerance", [](SetKMLImport& d, const QString& t) { d.LST_FUZZY->setEditText(t); }, {"1e39"}}},
      {{"Continue", [](SetKMLImport& d) { d.CMD_CONTINUE_Click(); }},
       {"Close", [](SetKMLImport& d) { d.CMD_CLOSE_Click(); }},
       {"Save", [](SetKMLImport& d) { d.CMD_SAVE_Click(); }},
       // The title bar's close box keeps them as Close does (it went on
       // with a tolerance of 0 and wrote it).
       {"close box", [](SetKMLImport& d) { d.show(), d.close(); }}});
}

TEST_F(KmlOptions, OutcomesOfClosing) {
  bool cancel_chooser = false;
  nv::shell::modal_driver() = [&](QDialog& dlg) {
    if (auto* c = dynamic_cast<nv::shell::ChooserDialog*>(&dlg))
      if (cancel_chooser) c->Press_Cancel();
  };
  expect_outcomes<SetKMLImport>(tmp / "kmlimp.ini", {
      {"Continue", [](SetKMLImport& d) { d.CMD_CONTINUE_Click(); }, 0, true},
      {"Close", [](SetKMLImport& d) { d.CMD_CLOSE_Click(); }, -1, true},
      {"Cancel", [](SetKMLImport& d) { d.CMD_CANCEL_Click(); }, -1, false},
      {"close box", [](SetKMLImport& d) { d.show(), d.close(); }, 0, true},
      {"Continue after a cancelled chooser",
       [&](SetKMLImport& d) {
         cancel_chooser = true;
         d.CMD_OPEN_Click();
         d.CMD_SAVE_Click();
         d.CMD_CONTINUE_Click();
       },
       0, true},
      {"close box after a cancelled chooser",
       [&](SetKMLImport& d) {
         cancel_chooser = true;
         d.CMD_OPEN_Click();
         d.show(), d.close();
       },
       -1, false},
  }, [&] { cancel_chooser = false; });
}

}  // namespace
}  // namespace nv::exchange::test
