// The customer import options: the 310-line .cxi layout byte for byte,
// the lists of the shapefile and CSV types, the search-method, service-line
// and CSV location rules, bad files and the closing buttons.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/menu_seams.h"
#include "exchange/options/SetCustImport.h"
#include "exchange/tests/option_dialog_look.h"
#include "exchange/tests/option_test_support.h"
#include "platform/ui_hooks.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::read_file;
using nv::model::test::write_file;
namespace fs = std::filesystem;
const std::string kData = std::string(NV_SOURCE_DIR) + "/app/exchange/tests/data/options/";

class CustOptions : public OptionDialogTest {
 protected:
  void SetUp() override {
    OptionDialogTest::SetUp();
    auto& mv = nv::shell::model_values();
    mv.Coord_Units = "Feet";
    mv.Unit_Names[5] = "Feet";
    fs::copy_file(kData + "fields12.dbf", tmp / "src.dbf");
    write_file(tmp / "src.csv", "ID,EAST,NORTH,ADDR\r\n1,2,3,x\r\n");
    set_type(15, "src.csv", 1);
  }
  void set_type(int16_t t, const std::string& source, int16_t mode) {
    exchange_state().Import_Type = t;
    exchange_state().Import_Source_Path = tmp / source;
    nv::shell::menu_state().Import_Mode = mode;
  }
  static void assign(SetCustImport& d, int row, const std::string& source, const std::string& item) {
    click_cell(*d.Grid, row, 0);
    choose(d.Grid->Use_CSV ? d.Grid->LST_GRD_CSV : d.Grid->LST_GRD_SHP, source);
    click_cell(*d.Grid, row, 1);
    choose(d.Grid->LST_GRD_NV, item);
  }
  std::vector<std::string> written(const char* name = "csvimp_c.ini") {
    return crlf_lines(read_file(tmp / name));
  }
};

TEST_F(CustOptions, LayoutWrittenAndReadBack) {
  nv::shell::text_conversion_state().Locale_Separators = {'.', ',', true};
  // The dialog lists every item in the first rows; these are past them.
  {
    SetCustImport d;
    assign(d, 33, "2 - EAST", "X-Coordinate");
    assign(d, 37, "3 - NORTH", "Y-Coordinate");
    click_cell(*d.Grid, 39, 0);  // a source without an item: three empty lines
    choose(d.Grid->LST_GRD_CSV, "4 - ADDR");
    click_cell(*d.Grid, 41, 0);
    choose(d.Grid->LST_GRD_CSV, "1 - ID");
    click_cell(*d.Grid, 41, 1);
    d.Grid->LST_GRD_NV->setCurrentIndex(d.Grid->LST_GRD_NV->findText("Link ID Number"));  // left open
    d.LST_FUZZY->setEditText("2,5");
    d.LST_XYUS_SHP->setCurrentText("Metres");
    d.LST_MATCH->setCurrentIndex(1);
    d.LST_LOAD->setCurrentIndex(3);
    d.DAT_SCALE->setText("0,3048");
    d.DAT_X->setText("-12,5");
    d.DAT_Y->setText("0");
    d.TB->setCurrentIndex(1);
    d.CK_SERV_LINES->setChecked(true);
    d.OPT_MAIN->click();
    d.DAT_SERV_MAX->setText("250");
    d.CK_NEG_LOAD->setChecked(true);
    d.CMD_CONTINUE_Click();
  }
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  std::vector<std::string> want = {"2.5",   "Metres", "Feet", "0",  "1", "2", "0.3048",
                                   "-12.5", "0",      "250",  "-1", "1", "99"};
  for (int r = 1; r <= 99; ++r) {
    if (r == 33)
      want.insert(want.end(), {"406", "X-Coordinate", "2 - EAST"});
    else if (r == 37)
      want.insert(want.end(), {"407", "Y-Coordinate", "3 - NORTH"});
    else if (r == 41)
      want.insert(want.end(), {"422", "Link ID Number", "1 - ID"});
    else
      want.insert(want.end(), {"", "", ""});
  }
  ASSERT_EQ(want.size(), 310u);
  std::string file;
  for (const auto& l : want) file += l + "\r\n";
  ASSERT_EQ(read_file(tmp / "csvimp_c.ini"), file);
  // Read back in place, every control as it was.
  SetCustImport d;
  EXPECT_EQ(d.Grid->GRD->TextMatrix(33, 0), "2 - EAST");
  EXPECT_EQ(d.Grid->GRD->RowData(37), 407);
  EXPECT_EQ(d.Grid->GRD->TextMatrix(39, 0), "");
  EXPECT_EQ(d.LST_LOAD->currentText().toStdString(), "Use Larger Value");
  EXPECT_EQ(d.DAT_SCALE->text().toStdString(), "0,3048");
  EXPECT_TRUE(d.OPT_MAIN->isChecked());
  EXPECT_TRUE(d.CK_NEG_LOAD->isChecked());
  d.setWindowTitle("Customer Merge Specifications...");
  d.show();
  d.Grid->Layout_Grid();
  click_cell(*d.Grid, 33, 1);
  look_at(d, "SetCustImport");
  d.Grid->Hide_Edit(false);
  d.TB->setCurrentIndex(1);
  look_at(d, "SetCustImport-other");
}

// The last file's assignment opened for a file of other fields or
// columns: only what this file has stays; a row of a field it lacks keeps
// its item, without a field.
TEST_F(CustOptions, AnotherFilesAssignmentKeepsOnlyThisFilesFields) {
  {
    SetCustImport d;
    assign(d, 1, "2 - EAST", "X-Coordinate");
    assign(d, 2, "3 - NORTH", "Y-Coordinate");
    d.CMD_CONTINUE_Click();
  }
  // Another table: its second column is no longer EAST.
  write_file(tmp / "other.csv", "ID,LON,NORTH\r\n1,2,3\r\n");
  set_type(15, "other.csv", 1);
  SetCustImport d;
  EXPECT_EQ(d.Grid->GRD->TextMatrix(1, 0), "");
  EXPECT_EQ(d.Grid->GRD->TextMatrix(1, 1), "X-Coordinate");
  EXPECT_EQ(d.Grid->GRD->TextMatrix(2, 0), "3 - NORTH");
  EXPECT_EQ(d.Grid->GRD->TextMatrix(2, 1), "Y-Coordinate");
  d.CMD_CANCEL_Click();
  // A shapefile's table: fields by name.
  write_file(tmp / "shpimp_c.ini",
             "1\r\nFeet\r\nFeet\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n50\r\n0\r\n0\r\n2\r\n"
             "422\r\nLink ID Number\r\nFLD_2\r\n406\r\nX-Coordinate\r\nEASTING\r\n");
  set_type(8, "src.shp", 1);
  SetCustImport s;
  EXPECT_EQ(s.Grid->GRD->TextMatrix(1, 0), "FLD_2");
  EXPECT_EQ(s.Grid->GRD->TextMatrix(2, 0), "");
  EXPECT_EQ(s.Grid->GRD->TextMatrix(2, 1), "X-Coordinate");
  s.CMD_CANCEL_Click();
}

TEST_F(CustOptions, ListsOfEachTypeAndDefaults) {
  set_type(8, "src.shp", 0);
  {
    SetCustImport d;
    EXPECT_EQ(d.Grid->GRD->TextMatrix(0, 0), "Database Field Assignment");
    EXPECT_EQ(d.Grid->LST_GRD_SHP->count(), 13);  // the blank and 12 fields
    EXPECT_GE(d.Grid->LST_GRD_NV->findText("Link ID Number Suffix"), 0);
    EXPECT_EQ(d.Grid->LST_GRD_NV->findText("Geo Location Value"), -1);
    EXPECT_EQ(items(d.LST_MATCH), "None - Do Not Search For Match|By Coordinate Location|By Link ID Number");
    EXPECT_EQ(items(d.LST_XYUS_SHP), "Other|Centimetre|Feet|Inches|Metres");
    // No file: the defaults; an import keeps the search method locked.
    EXPECT_EQ(d.LST_LOAD->currentText().toStdString(), "Do Not Change Existing Value");
    EXPECT_EQ(d.LST_MATCH->currentIndex(), 0);
    EXPECT_EQ(d.LST_FUZZY->currentText().toStdString(), "1");
    EXPECT_EQ(d.DAT_SCALE->text().toStdString(), "1");
    EXPECT_FALSE(d.CK_SERV_LINES->isChecked());
    d.TB->setCurrentIndex(1);
    EXPECT_TRUE(d.FRM_MATCH->isEnabled());
    EXPECT_FALSE(d.LST_MATCH->isEnabled());
    EXPECT_FALSE(d.CK_PRJ->isChecked());
    // A shapefile never asks about locations.
    nv::platform::recorded_messages().clear();
    d.CMD_CONTINUE_Click();
    EXPECT_TRUE(nv::platform::recorded_messages().empty());
  }
  // A projection beside the shapefile is recorded on line 4.
  write_file(tmp / "src.prj", "GEOGCS[]");
  {
    SetCustImport d;
    d.CMD_CONTINUE_Click();
  }
  EXPECT_EQ(written("shpimp_c.ini")[3], "1");
  // CSV: columns in file order, the address items.
  set_type(15, "src.csv", 1);
  SetCustImport d;
  EXPECT_EQ(d.Grid->GRD->TextMatrix(0, 0), "CSV Column Assignment");
  EXPECT_EQ(items(d.Grid->LST_GRD_CSV), "|1 - ID|2 - EAST|3 - NORTH|4 - ADDR");
  EXPECT_GE(d.Grid->LST_GRD_NV->findText("Geo Zip Code Value"), 0);
  EXPECT_EQ(d.Grid->LST_GRD_NV->findText("Link ID Number Suffix"), -1);
  d.TB->setCurrentIndex(1);
  EXPECT_TRUE(d.LST_MATCH->isEnabled());
}

TEST_F(CustOptions, GeographicModelKeepsItsUnits) {
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  {
    SetCustImport d;
    EXPECT_EQ(d.LST_XYUS_SHP->currentText().toStdString(), "Other");
    EXPECT_EQ(d.LST_XYUS_NV->currentText().toStdString(), "Degrees L/L");
    d.CMD_CLOSE_Click();
  }
  EXPECT_EQ(written()[2], "Degrees L/L");
}

TEST_F(CustOptions, SearchAndServiceRules) {
  SetCustImport d;
  d.TB->setCurrentIndex(1);
  struct Match {
    int index;
    bool fuzzy, load;
  } matches[] = {{0, false, false}, {1, true, true}, {2, false, true}};
  for (const auto& m : matches) {
    SCOPED_TRACE(m.index);
    d.LST_MATCH->setCurrentIndex(m.index);
    EXPECT_EQ(d.LST_FUZZY->isEnabled(), m.fuzzy);
    EXPECT_EQ(d.LST_LOAD->isEnabled(), m.load);
  }
  // A typed method: the load list on, the tolerance as it was; written -1.
  d.LST_MATCH->setEditText("Whatever");
  d.LST_MATCH_Click();
  EXPECT_TRUE(d.LST_LOAD->isEnabled());
  EXPECT_FALSE(d.LST_FUZZY->isEnabled());
  // Service lines on before a method: the length is editable, 1 written.
  EXPECT_FALSE(d.DAT_SERV_MAX->isEnabled());
  d.CK_SERV_LINES->setChecked(true);
  EXPECT_TRUE(d.OPT_MAIN->isEnabled());
  EXPECT_TRUE(d.DAT_SERV_MAX->isEnabled());
  d.OPT_PID->click();
  EXPECT_FALSE(d.DAT_SERV_MAX->isEnabled());
  d.OPT_MAIN->click();
  EXPECT_TRUE(d.DAT_SERV_MAX->isEnabled());
  d.OPT_PID->click();
  d.DAT_SERV_MAX->setText(" ");  // blank: the readers would reach nothing
  assign(d, 1, "2 - EAST", "X-Coordinate");
  assign(d, 2, "3 - NORTH", "Y-Coordinate");
  d.CMD_CONTINUE_Click();
  const auto lines = written();
  EXPECT_EQ(lines[4], "-1");
  EXPECT_EQ(lines[9], "500");
  EXPECT_EQ(lines[10], "1");
}

TEST_F(CustOptions, LocationQuestionForCsv) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> rows;
    bool asks;
  } cases[] = {
      {"X alone", {{"2 - EAST", "X-Coordinate"}}, true},
      {"X and Y", {{"2 - EAST", "X-Coordinate"}, {"3 - NORTH", "Y-Coordinate"}}, false},
      {"address and zip", {{"4 - ADDR", "Geo Location Value"}, {"1 - ID", "Geo Zip Code Value"}}, false},
      {"X twice", {{"2 - EAST", "X-Coordinate"}, {"3 - NORTH", "X-Coordinate"}}, false},
      {"nothing", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(tmp / "csvimp_c.ini");
    nv::platform::recorded_messages().clear();
    nv::platform::script_answers({NV_ID_NO});
    SetCustImport d;
    for (size_t i = 0; i < c.rows.size(); ++i) assign(d, int(i) + 1, c.rows[i].first, c.rows[i].second);
    d.CMD_CONTINUE_Click();
    EXPECT_EQ(!nv::platform::recorded_messages().empty(), c.asks);
    EXPECT_EQ(d.unloaded(), !c.asks);  // No keeps the dialog open
    if (!d.unloaded()) d.CMD_CANCEL_Click();
  }
  // An X row whose source was blanked does not count; Yes goes on.
  fs::remove(tmp / "csvimp_c.ini");
  SetCustImport d;
  assign(d, 1, "2 - EAST", "X-Coordinate");
  assign(d, 2, "3 - NORTH", "Y-Coordinate");
  click_cell(*d.Grid, 2, 0);
  choose(d.Grid->LST_GRD_CSV, "");
  nv::platform::recorded_messages().clear();
  nv::platform::script_answers({NV_ID_YES});
  d.CMD_CONTINUE_Click();
  EXPECT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_TRUE(d.unloaded());
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
}

TEST_F(CustOptions, BadFiles) {
  struct Case {
    const char* what;
    std::string file;
    std::string fuzzy, scale, reach;  // lines 1, 7 and 10 written back
  } cases[] = {
      {"empty", "", "0", "1", "500"},
      {"garbage", std::string("\xff\x01\r\r\n\0zz", 8), "0", "1", "500"},
      {"zero scale and length",
       crlf({"-1", "Feet", "Feet", "0", "7", "9", "0", "0", "0", "0", "5", "1", "99"}), "0", "1", "500"},
      {"a billion rows",
       crlf({"1", "Feet", "Feet", "0", "1", "1", "2", "0", "0", "9", "1", "0", "1000000000", "406",
             "X-Coordinate", "2 - EAST"}),
       "1", "2", "9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(tmp / "csvimp_c.ini", c.file);
    {
      nv::platform::script_answers({NV_ID_YES});
      SetCustImport d;
      d.CMD_CONTINUE_Click();
    }
    const auto lines = written();
    ASSERT_EQ(lines.size(), 310u);
    EXPECT_EQ(lines[0], c.fuzzy);
    EXPECT_EQ(lines[6], c.scale);
    EXPECT_EQ(lines[9], c.reach);
    EXPECT_EQ(lines[12], "99");
  }
}

// The customer options took no number at all by the one rule: Continue,
// Close and Save wrote each box's leading number (a text with none as 0, a
// scale or reach of 0 as 1 and 500). Each box the chosen options use now
// refuses what is no number or past its range, naming it.
TEST_F(CustOptions, EveryWayThatKeepsTheChoicesRefusesWhatIsNoNumber) {
  using Box = NumberBox<SetCustImport>;
  expect_boxes_refused<SetCustImport>(
      tmp / "csvimp_c.ini",
      {Box{"Fuzzy Tolerance",
           [](SetCustImport& d, const QString& t) { d.LST_FUZZY->setEditText(t); },
           {"1e39"}},
       Box{"Scale Factor",
           [](SetCustImport& d, const QString& t) { d.DAT_SCALE->setText(t); },
           {"0", "1e39"}},
       Box{"X-Value Origin Shift", [](SetCustImport& d, const QString& t) { d.DAT_X->setText(t); }, {}},
       Box{"Y-Value Origin Shift", [](SetCustImport& d, const QString& t) { d.DAT_Y->setText(t); }, {}},
       Box{"Maximum Service Line Length",
           [](SetCustImport& d, const QString& t) { d.DAT_SERV_MAX->setText(t); },
           {"0", "-5", "1e39"}}},
      {{"Continue", [](SetCustImport& d) { d.CMD_CONTINUE_Click(); }},
       {"Close", [](SetCustImport& d) { d.CMD_CLOSE_Click(); }},
       {"Save", [](SetCustImport& d) { d.CMD_SAVE_Click(); }}},
      [](SetCustImport& d) {
        // A search by place, service lines to the nearest main: every box used.
        d.TB->setCurrentIndex(1);
        d.LST_MATCH->setCurrentIndex(1);
        d.CK_SERV_LINES->setChecked(true);
        d.OPT_MAIN->click();
        ASSERT_TRUE(d.LST_FUZZY->isEnabledTo(d.LST_FUZZY->parentWidget()));
        ASSERT_TRUE(d.DAT_SERV_MAX->isEnabledTo(d.DAT_SERV_MAX->parentWidget()));
      });
  // A box the options leave off is not read: a search by link ID keeps no
  // tolerance, a named main no reach.
  write_file(tmp / "csvimp_c.ini", "old\r\n");
  nv::platform::recorded_messages().clear();
  {
    SetCustImport d;
    d.TB->setCurrentIndex(1);
    d.LST_MATCH->setCurrentIndex(2);
    d.LST_FUZZY->setEditText("abc");
    d.CK_SERV_LINES->setChecked(true);
    d.OPT_PID->click();
    d.DAT_SERV_MAX->setText("abc");
    d.CMD_CLOSE_Click();
    EXPECT_TRUE(d.unloaded());
  }
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(written()[0], "0");
  EXPECT_EQ(written()[9], "500");
}

TEST_F(CustOptions, OutcomesOfClosing) {
  bool cancel_chooser = false;
  nv::shell::modal_driver() = [&](QDialog& dlg) {
    if (auto* c = dynamic_cast<nv::shell::ChooserDialog*>(&dlg))
      if (cancel_chooser) c->Press_Cancel();
  };
  auto located = [](SetCustImport& d) {
    assign(d, 1, "2 - EAST", "X-Coordinate");
    assign(d, 2, "3 - NORTH", "Y-Coordinate");
  };
  expect_outcomes<SetCustImport>(
      tmp / "csvimp_c.ini",
      {
          {"Continue", [&](SetCustImport& d) { located(d), d.CMD_CONTINUE_Click(); }, 0, true},
          {"Close", [](SetCustImport& d) { d.CMD_CLOSE_Click(); }, -1, true},
          {"Cancel", [](SetCustImport& d) { d.CMD_CANCEL_Click(); }, -1, false},
          {"Escape", [](SetCustImport& d) { d.show(), key(&d, Qt::Key_Escape); }, -1, false},
          {"Continue after a cancelled chooser",
           [&](SetCustImport& d) {
             cancel_chooser = true;
             d.CMD_GET_Click();
             d.CMD_SAVE_Click();
             located(d);
             d.CMD_CONTINUE_Click();
           },
           0, true},
      },
      [&] { cancel_chooser = false; });
}

}  // namespace
}  // namespace nv::exchange::test
