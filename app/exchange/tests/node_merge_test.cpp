// The node-merge settings dialog (its grid and choosers, the file
// layout, Continue, Close and Cancel) and the shapefile node merge: points
// matched by place, every code's field, the load rule, undo, and files of
// the wrong kind refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "base/menu_seams.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/nodemerge/SetNodeImport.h"
#include "exchange/nodemerge/node_merge_spec.h"
#include "exchange/nodemerge/shp_node_merge.h"
#include "model/header_file.h"
#include "model/tests/model_test_support.h"
#include "platform/qt/flex_grid.h"

namespace nv::exchange::test {
namespace {

using nv::editor::nd;
using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;

class NodeMerge : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    nv::shell::settings_globals().Settings_Folder = tmp.dir();
    nv::shell::menu_state().Import_Mode = 1;
    nv::shell::model_values().Coord_Units = "Feet";
    reset_exchange_log();
    reset_exchange_state();
    start_undo();
  }
  // Picks the entry of a chooser over a cell, as a click on the list does.
  static void choose(SetNodeImport& d, int row, int col, const std::string& entry) {
    d.GRD_Click(row, col);
    QComboBox* c = col == 0 ? d.LST_GRD_SHP : d.LST_GRD_NV;
    ASSERT_TRUE(c->isVisibleTo(&d)) << row << "," << col;
    c->setCurrentIndex(c->findText(QString::fromStdString(entry)));
    d.Hide_Edit(1);
  }
  static std::string blanks(int groups) {
    std::string s;
    for (int i = 0; i < groups; ++i) s += "\r\n\r\n\r\n";
    return s;
  }
};

TEST_F(NodeMerge, DialogWritesRowsInPlaceAndReadsThemBack) {
  write_file(tmp / "n.csv", "NAME,X,Y,LOAD\r\n");
  // The dialog lists every item in the first rows; these are past them.
  exchange_state().Import_Source_Path = tmp / "n.csv";
  {
    SetNodeImport d(14, "Node Merge Specifications...");
    EXPECT_EQ(d.GRD->TextMatrix(0, 0), "CSV Column Assignment");
    EXPECT_EQ(d.GRD->TextMatrix(0, 1), "Norvanta Data Item");
    EXPECT_EQ(d.LST_GRD_SHP->count(), 5);  // blank, then "1 - NAME" ..
    EXPECT_EQ(d.LST_GRD_NV->count(), 12);  // blank and the eleven items with coordinates
    // The item cell of a row without a source does not open.
    d.GRD_Click(33, 1);
    EXPECT_FALSE(d.LST_GRD_NV->isVisibleTo(&d));
    choose(d, 31, 0, "1 - NAME");
    choose(d, 31, 1, "Name");
    choose(d, 32, 0, "4 - LOAD");
    choose(d, 32, 1, "Load, Base");
    choose(d, 35, 0, "2 - X");
    choose(d, 35, 1, "X-Coordinate");
    choose(d, 34, 0, "3 - Y");  // a source without an item: not an assignment
    d.LST_FUZZY->setEditText("-2");
    d.DAT_SCALE->setText("1");
    d.DAT_X->setText("1.5");
    d.LST_MATCH->setCurrentIndex(1);
    d.CK_NEG_LOAD->setChecked(true);
    // By place needs an X and a Y column.
    d.CMD_CONTINUE_Click();
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"No Columns Were Assigned To The Norvanta X & Y Coordinate "
                                        "Items - Matching Cannot Be Performed..."}));
    EXPECT_FALSE(d.unloaded());
    choose(d, 34, 1, "Y-Coordinate");
    // A chooser left open closes, keeping its choice, when the tab changes.
    d.GRD_Click(36, 0);
    d.LST_GRD_SHP->setCurrentIndex(d.LST_GRD_SHP->findText("4 - LOAD"));
    d.TB->setCurrentIndex(1);
    EXPECT_TRUE(d.LST_GRD_SHP->isHidden());
    EXPECT_EQ(d.GRD->TextMatrix(36, 0), "4 - LOAD");
    d.CMD_CONTINUE_Click();
    EXPECT_TRUE(d.unloaded());
  }
  EXPECT_EQ(dialog_result(), 0);
  EXPECT_EQ(read_file(tmp / "csvimp_n.ini"),
            "0\r\nFeet\r\nFeet\r\n0\r\n1\r\n1\r\n1\r\n1.5\r\n0\r\n1\r\n99\r\n" + blanks(30) +
                "301\r\nName\r\n1 - NAME\r\n305\r\nLoad, Base\r\n4 - LOAD\r\n" + blanks(1) +
                "322\r\nY-Coordinate\r\n3 - Y\r\n321\r\nX-Coordinate\r\n2 - X\r\n" + blanks(64));
  {
    // Read back into the same rows; a scale of 0 shows as 1.
    SetNodeImport d(14, "Node Merge Specifications...");
    EXPECT_EQ(d.GRD->TextMatrix(35, 0), "2 - X");
    EXPECT_EQ(d.GRD->RowData(35), 321);
    EXPECT_EQ(d.GRD->TextMatrix(33, 0), "");
    EXPECT_EQ(d.DAT_SCALE->text(), "1");
    EXPECT_EQ(d.LST_MATCH->currentIndex(), 1);
    EXPECT_TRUE(d.CK_NEG_LOAD->isChecked());
    // Emptying a source empties its item too.
    choose(d, 31, 0, "");
    EXPECT_EQ(d.GRD->TextMatrix(31, 1), "");
    EXPECT_EQ(d.GRD->RowData(31), -1);
    d.CMD_CANCEL_Click();
  }
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_NE(read_file(tmp / "csvimp_n.ini").find("301\r\nName"), std::string::npos);  // Cancel writes nothing
  {
    SetNodeImport d(14, "Node Merge Specifications...");
    choose(d, 31, 0, "");
    d.CMD_CLOSE_Click();
  }
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(read_file(tmp / "csvimp_n.ini").find("301\r\nName"), std::string::npos);  // Close writes
}

TEST_F(NodeMerge, NamedSpecificationsSavedAndOpened) {
  write_file(tmp / "n.csv", "NAME,LOAD\r\n");
  exchange_state().Import_Source_Path = tmp / "n.csv";
  // The chooser answers with a name, or is cancelled.
  std::string answer;
  nv::shell::modal_driver() = [&](QDialog& q) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(q);
    if (answer.empty()) return c.Press_Cancel();
    nv::shell::set_combo_text(c.DAT_FILENAME, answer);
    c.Press_Continue();
  };
  {
    SetNodeImport d(14, "Node Merge Specifications...");
    choose(d, 3, 0, "2 - LOAD");
    choose(d, 3, 1, "Load, Base");
    d.DAT_SCALE->setText("2.5");
    answer = tmp / "mine.txt";  // the name takes the .nxi extension
    nv::platform::script_answers({NV_ID_YES});
    d.CMD_SAVE_Click();
    EXPECT_EQ(messages().back(), "Current Specification Saved...");
    d.CMD_CANCEL_Click();
  }
  EXPECT_EQ(read_file(tmp / "mine.nxi"), "1\r\nFeet\r\nFeet\r\n0\r\n0\r\n1\r\n2.5\r\n0\r\n0\r\n0\r\n99\r\n" +
                                             blanks(2) + "305\r\nLoad, Base\r\n2 - LOAD\r\n" + blanks(96));
  {
    SetNodeImport d(14, "Node Merge Specifications...");
    EXPECT_EQ(d.GRD->TextMatrix(3, 0), "");
    answer.clear();  // a cancelled chooser changes nothing, and Continue still runs the merge
    d.CMD_GET_Click();
    EXPECT_EQ(d.GRD->TextMatrix(3, 0), "");
    answer = tmp / "mine.nxi";
    d.CMD_GET_Click();
    EXPECT_EQ(d.GRD->TextMatrix(3, 1), "Load, Base");
    EXPECT_EQ(d.DAT_SCALE->text(), "2.5");
    // Clearing asks first; No keeps the rows.
    nv::platform::script_answers({NV_ID_NO});
    d.CMD_CLEAR_Click();
    EXPECT_EQ(d.GRD->RowData(3), 305);
    d.CMD_CONTINUE_Click();
  }
  EXPECT_EQ(dialog_result(), 0);
  nv::shell::modal_driver() = nullptr;
}

TEST_F(NodeMerge, DialogForAShapefileAndAGarbledFile) {
  const std::string shp = std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/shp/ogr_points.shp";
  exchange_state().Import_Source_Path = shp;
  write_file(tmp / "shpimp_n.ini",
             "\x01\x02\r\nzz\r\n\r\nq\r\n-7\r\n\r\n-3\r\nx\r\n\r\n9\r\n500\r\n1\r\n\r\nNAME\r\n");
  SetNodeImport d(13, "Node Merge Specifications...");
  EXPECT_EQ(d.GRD->TextMatrix(0, 0), "Database Field Assignment");
  EXPECT_EQ(d.LST_GRD_SHP->count(), 6);  // blank and five fields
  EXPECT_EQ(d.LST_GRD_NV->count(), 9);   // no coordinate items
  EXPECT_EQ(d.DAT_SCALE->text(), "1");
  EXPECT_EQ(d.GRD->TextMatrix(1, 0), "NAME");
  EXPECT_EQ(d.GRD->RowData(1), 1);
  // The screenshot a person looks at under a display.
  if (const char* hold = std::getenv("NV_HOLD_DIALOG_MS")) {
    d.show();
    d.raise();
    choose(d, 2, 0, "VAL");
    d.GRD_Click(2, 1);
    if (std::getenv("NV_HOLD_TAB")) d.TB->setCurrentIndex(std::atoi(std::getenv("NV_HOLD_TAB")));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < std::atoi(hold)) QApplication::processEvents();
  }
  d.CMD_CANCEL_Click();
}

// shpimp_n.ini: tolerance, units, flag, search, load, scale, shifts, sign, then rows of code and field.
void shp_options(const TempFolder& tmp, const std::vector<std::pair<int, std::string>>& rows, double tol,
                 int negate = 0) {
  std::string s = std::to_string(tol) + "\r\nFeet\r\nFeet\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n" +
                  std::to_string(negate) + "\r\n" + std::to_string(rows.size()) + "\r\n";
  for (const auto& [code, field] : rows) s += std::to_string(code) + "\r\nitem\r\n" + field + "\r\n";
  write_file(tmp / "shpimp_n.ini", s);
}

// Whether a pressure or a load is known, as our exports write it (Yes or
// No, any case); another text says nothing and leaves the node's flag.
TEST_F(NodeMerge, KnownPressuresAndLoadsAsOurExportsWriteThem) {
  nv::editor::test::make_model({{0, 0}}, {});
  NodeMergeOptions o;
  const struct {
    const char* text;
    bool written;
    int16_t flag;  // the store's: 0 known, 1 to be solved
  } cases[] = {{"Yes", true, 0}, {"NO", true, 1}, {" yes", true, 0}, {"", false, 7}, {"1", false, 7}};
  for (int32_t code : {303, 306})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(code) + " " + c.text);
      SetNdtVal(1, code, "", 7);
      EXPECT_EQ(write_merged_node_value(1, code, c.text, o), c.written);
      EXPECT_EQ(nd(1, code), c.flag);
    }
  EXPECT_EQ(node_merge_label(303, true), "Pressure Known");
  EXPECT_EQ(node_merge_label(306, false), "Load Known");
}

TEST_F(NodeMerge, ShapefilePointsMatchedByPlace) {
  // ogr_points: (-1.5, 52.25) "  Leading" 12.5; (100, 200) "Main St" 120; (300.25, -40.5) "" -3.125.
  nv::editor::test::make_model({{-1.5, 52.25}, {100.5, 200}, {100.2, 200}, {300, 0}}, {});
  SetNdtVal(2, 305, "", 40);
  shp_options(tmp, {{301, "name"}, {305, "VAL"}, {345, "CNT"}}, 1, 1);
  std::string p = std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/shp/ogr_points.shp";
  Import_SHP_Node(p, 1, 1, 0);
  EXPECT_EQ(dialog_result(), 0);
  char b[64] = {};
  GetNdtVal(1, b, 301);
  EXPECT_STREQ(b, "  Leading");
  EXPECT_FLOAT_EQ(float(nd(1, 305)), -12.5f);  // the sign flag; the old load is not kept
  EXPECT_FLOAT_EQ(float(nd(1, 345)), 7);
  EXPECT_FLOAT_EQ(float(nd(3, 305)), -120);  // of two within the tolerance, the higher record
  EXPECT_EQ(nd(2, 305), 40);
  EXPECT_EQ(nd(4, 305), 0);  // nothing within a foot of the third point
  EXPECT_EQ(exchange_log().Import_Log.back(), "  2 Existing Nodes Found & Updated...");
  // The items given no field keep the nodes' values, said item by item (a
  // shapefile's elevation, code 345, is the item Elevation).
  const auto& log = exchange_log().Import_Log;
  std::vector<std::string> unassigned;
  for (const char* item : {"Load Known", "Load Units", "Pressure", "Pressure Known", "Pressure Units"})
    unassigned.push_back(std::string("  No Data Field Assigned To ") + item + " - Node Values Kept...");
  ASSERT_GE(log.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 8, log.end() - 3), unassigned)
      << ::testing::PrintToString(log);
  EXPECT_EQ(log[log.size() - 3], "  Node Merge Successful - 5 Data Items Not Assigned...");
  const std::string& notes = nv::shell::model_io_state().Notes;
  EXPECT_NE(notes.find("   The Following Attribute Data Fields Were Assigned:\r\n   NAME = Name\r\n"
                       "   VAL = Load, Base\r\n   CNT = Elevation\r\n"),
            std::string::npos);
  nv::editor::CMD_Undo();
  EXPECT_EQ(nd(1, 305), 0);
  EXPECT_EQ(nd(3, 305), 0);
}

// A place a record's fields give a matched node past the model's
// coordinate limits is not taken: the node keeps its place, and the log
// names the record and the limits; the record's other fields are merged.
TEST_F(NodeMerge, AFieldPlacePastTheModelsLimitsKeepsTheNodesPlace) {
  struct Kept {
    std::array<double, 4> was = nv::model::header_globals().Coord_Limits;
    ~Kept() { nv::model::header_globals().Coord_Limits = was; }
  } kept;
  nv::model::header_globals().Coord_Limits = {-100, 100, -100, 300};
  // ogr_points' fields VAL and CNT: (12.5, 7), (120, 12) for the points (-1.5, 52.25) and (100, 200).
  nv::editor::test::make_model({{-1.5, 52.25}, {100.2, 200}}, {});
  shp_options(tmp, {{301, "name"}, {321, "VAL"}, {322, "CNT"}}, 1, 1);
  std::string p = std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/shp/ogr_points.shp";
  Import_SHP_Node(p, 1, 1, 0);
  EXPECT_EQ(dialog_result(), 0);
  EXPECT_DOUBLE_EQ(nd(1, 321), 12.5);
  EXPECT_DOUBLE_EQ(nd(1, 322), 7);
  EXPECT_DOUBLE_EQ(nd(2, 321), 100.2);
  EXPECT_DOUBLE_EQ(nd(2, 322), 200);
  char b[64] = {};
  GetNdtVal(2, b, 301);
  EXPECT_STREQ(b, "Main St");
  const auto& log = exchange_log().Import_Log;
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "  Record 2 - Coordinate Past The Model's Limits (X From -100 To 100, Y From -100 To "
                       "300) - Place Kept..."),
            1)
      << ::testing::PrintToString(log);
}

// A field the table lacks, or a table that ends before its records, would
// give the matched nodes empty values: the merge fails, naming the field or
// the table, and changes no node.
TEST_F(NodeMerge, AMissingFieldOrACutTableFailsTheMergeNamingIt) {
  nv::editor::test::make_model({{-1.5, 52.25}, {100, 200}}, {});
  SetNdtVal(2, 305, "", 40);
  const std::string data = std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/shp/";
  shp_options(tmp, {{301, "name"}, {305, "VAL"}, {302, "NOPE"}}, 1);
  std::string p = data + "ogr_points.shp";
  reset_exchange_log();
  Import_SHP_Node(p, 1, 1, 0);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"An Assigned Data Field Does Not Exist In The Source File - "
                                     "The Import Cannot Continue...\r\n\r\nData Field: NOPE (item)"});
  EXPECT_EQ(exchange_log().Import_Log.back(),
            "Error - Assigned Data Field NOPE (item) Does Not Exist In The Source File");
  EXPECT_EQ(nd(2, 305), 40);

  shp_options(tmp, {{301, "name"}, {305, "VAL"}}, 1);
  const std::string dbf = read_file(data + "ogr_points.dbf");
  std::filesystem::copy_file(p, tmp / "cut.shp");
  write_file(tmp / "cut.dbf", dbf.substr(0, dbf.size() - 10));
  dialog_result() = 0;
  std::string cut = tmp / "cut.shp";
  Import_SHP_Node(cut, 1, 1, 0);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(messages(), std::vector<std::string>{"The Attribute Table " + (tmp / "cut.dbf") +
                                                 " Cannot Be Read - The Import Cannot Continue..."});
  EXPECT_EQ(nd(2, 305), 40);
}

// The four points beside a whole table of two rows (both written by
// ogr2ogr): the merge fails naming both counts and changes no node.
TEST_F(NodeMerge, AWholeTableShorterThanItsPointsFailsNamingBothCounts) {
  nv::editor::test::make_model({{-1.5, 52.25}, {100, 200}}, {});
  SetNdtVal(2, 305, "", 40);
  shp_options(tmp, {{301, "FROM_N"}}, 1);
  std::filesystem::copy_file(std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/shp/ogr_points.shp",
                             tmp / "short.shp");
  std::filesystem::copy_file(std::string(NV_SOURCE_DIR) + "/app/exchange/shp/tests/data/ogr_short.dbf",
                             tmp / "short.dbf");
  std::string p = tmp / "short.shp";
  reset_exchange_log();
  Import_SHP_Node(p, 1, 1, 0);
  EXPECT_EQ(dialog_result(), -1);
  const std::string refusal = "The Attribute Table " + (tmp / "short.dbf") +
                              " Holds 2 Rows For The 4 Shapes Of " + (tmp / "short.shp") +
                              " - The Import Cannot Continue...";
  EXPECT_EQ(messages(), std::vector<std::string>{refusal});
  EXPECT_EQ(exchange_log().Import_Log.back(), "Error - " + refusal);
  EXPECT_EQ(nd(2, 305), 40);
  // A table of five rows beside the four points: refused alike, the fifth
  // row not dropped unseen.
  std::filesystem::copy_file(std::string(NV_SOURCE_DIR) + "/app/exchange/shp/tests/data/ogr_pipes.dbf",
                             tmp / "short.dbf", std::filesystem::copy_options::overwrite_existing);
  reset_exchange_log();
  Import_SHP_Node(p, 1, 1, 0);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(exchange_log().Import_Log.back(), "Error - The Attribute Table " + (tmp / "short.dbf") +
                                                  " Holds 5 Rows For The 4 Shapes Of " + (tmp / "short.shp") +
                                                  " - The Import Cannot Continue...");
  EXPECT_EQ(nd(2, 305), 40);
}

TEST_F(NodeMerge, ShapefilesOfAnotherKindOrBrokenAreRefused) {
  nv::editor::test::make_model({{0, 0}}, {});
  std::string p = tmp / "x.shp";
  Import_SHP_Node(p, 1, 0, 0);
  EXPECT_EQ(dialog_result(), -1);  // no options
  shp_options(tmp, {{301, "NAME"}}, 1000);
  dialog_result() = 0;
  Import_SHP_Node(p, 1, 0, 0);
  EXPECT_EQ(dialog_result(), -1);  // no file
  // Polygons: their box corners are no places of nodes.
  dialog_result() = 0;
  std::string poly = std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/shp/ogr_polygons.shp";
  Import_SHP_Node(poly, 1, 1, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Wrong Type Shapefile..."});
  EXPECT_EQ(dialog_result(), 0);
  // A point file cut at every byte: no crash, nothing out of its bytes.
  const std::string whole =
      read_file(std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/shp/ogr_points.shp");
  for (size_t n = 0; n < whole.size(); n += 3) {
    write_file(p, whole.substr(0, n));
    dialog_result() = 0;
    Import_SHP_Node(p, 1, 0, 0);
  }
  messages();
  SUCCEED();
}

// The merge's number boxes refuse, at Continue, Save and Close, a text that is
// no number (it was read by its leading digits, one with none as 0), a
// scale of 0 or less and a number past a single, naming the box; the
// dialog stays.
TEST_F(NodeMerge, EveryNumberBoxRefusesWhatIsNoNumberNamingIt) {
  write_file(tmp / "n.csv", "NAME,X,Y,LOAD\r\n");
  exchange_state().Import_Source_Path = tmp / "n.csv";
  const struct {
    const char* name;
    std::function<void(SetNodeImport&, const QString&)> type;
  } boxes[] = {
      {"Fuzzy Tolerance", [](SetNodeImport& d, const QString& t) { d.LST_FUZZY->setEditText(t); }},
      {"Scale Factor", [](SetNodeImport& d, const QString& t) { d.DAT_SCALE->setText(t); }},
      {"X-Value Origin Shift", [](SetNodeImport& d, const QString& t) { d.DAT_X->setText(t); }},
      {"Y-Value Origin Shift", [](SetNodeImport& d, const QString& t) { d.DAT_Y->setText(t); }},
  };
  for (const auto& b : boxes)
    for (const char* typed : {"abc", "1,5", "", "1e39", "0"}) {
      const std::string name = b.name, text = typed;
      const bool scale = name == "Scale Factor", shift = name.find("Shift") != std::string::npos;
      if ((text == "1e39" && shift) || (text == "0" && !scale)) continue;
      SCOPED_TRACE(name + " \"" + typed + "\"");
      SetNodeImport d(14, "Node Merge Specifications...");
      d.LST_FUZZY->setEnabled(true);
      b.type(d, typed);
      messages();
      d.CMD_CONTINUE_Click();
      EXPECT_FALSE(d.unloaded());
      const std::string said =
          text == "1e39" || text == "0"
              ? name + " Out Of Range (" + text + ") - The Import Keeps Its " + name + "..."
              : "Invalid Number For The " + name + " - Enter A Numeric Value...";
      EXPECT_EQ(messages(), std::vector<std::string>{said});
      d.CMD_SAVE_Click();
      EXPECT_EQ(messages(), std::vector<std::string>{said});
      // Close keeps the choices too (it wrote the leading numbers).
      d.CMD_CLOSE_Click();
      EXPECT_FALSE(d.unloaded());
      EXPECT_EQ(messages(), std::vector<std::string>{said});
    }
}

}  // namespace
}  // namespace nv::exchange::test
