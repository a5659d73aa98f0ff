// The shapefile and pipe CSV import options: the .sxi layout byte for
// byte, reading back and bad files, the lists of each import type, grid
// editing by clicks and keys, and the outcomes of the closing buttons with
// the last-used file written or left alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <filesystem>
#include <map>

#include "base/chooser_lists.h"
#include "base/menu_seams.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/import_tools.h"
#include "exchange/nodemerge/SetNodeImport.h"
#include "exchange/options/SetCustImport.h"
#include "exchange/options/SetSHPImport.h"
#include "exchange/tests/option_dialog_look.h"
#include "exchange/tests/option_test_support.h"
#include "model/tests/model_test_support.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;
namespace fs = std::filesystem;
const std::string kData = std::string(NV_SOURCE_DIR) + "/app/exchange/tests/data/options/";

class ShpOptions : public OptionDialogTest {
 protected:
  void SetUp() override {
    OptionDialogTest::SetUp();
    nv::shell::model_values().Coord_Units = "Feet";
    nv::shell::model_values().Unit_Names[5] = "Feet";
    fs::copy_file(kData + "fields12.dbf", tmp / "src.dbf");
    set_type(9);
  }
  void set_type(int16_t t, const std::string& source = "src.shp") {
    exchange_state().Import_Type = t;
    exchange_state().Import_Source_Path = tmp / source;
  }
  static void click(SetSHPImport& d, int r, int c) { click_cell(*d.Grid, r, c); }
  static void assign(SetSHPImport& d, int row, const std::string& field, const std::string& item) {
    click(d, row, 0);
    choose(d.Grid->LST_GRD_SHP, field);
    click(d, row, 1);
    choose(d.Grid->LST_GRD_NV, item);
  }
};

TEST_F(ShpOptions, LayoutWrittenAndReadBack) {
  // The user's decimal mark is a comma.
  nv::shell::text_conversion_state().Locale_Separators = {'.', ',', true};
  {
    SetSHPImport d;
    assign(d, 3, "FLD_2", "Link ID Number");
    assign(d, 7, "FLD_10", "Length");
    assign(d, 20, "FLD_1", "Size/Type Code");
    click(d, 40, 0);  // a source without an item (past the items listed): not written
    choose(d.Grid->LST_GRD_SHP, "FLD_3");
    d.LST_FUZZY->setEditText("2,5");
    d.LST_XYUS_SHP->setCurrentText("Metres");
    d.DAT_SCALE->setText("0,3048");
    d.DAT_X->setText("-12,5");
    d.DAT_Y->setText("1000");
    d.CMD_CONTINUE_Click();
  }
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const std::string want =
      crlf({"2.5", "Metres", "Feet", "0", "0.3048", "-12.5", "1000", "3", "43", "Link ID Number", "FLD_2",
            "9", "Length", "FLD_10", "7", "Size/Type Code", "FLD_1"});
  ASSERT_EQ(read_file(tmp / "shpimp_p.ini"), want);
  // Opening puts the groups in rows 1 to 3 and empties the rest.
  SetSHPImport d;
  d.setWindowTitle("Pipe Import Specifications...");
  const auto* g = d.Grid->GRD;
  d.show();
  d.Grid->Layout_Grid();
  click(d, 2, 1);  // an open item list over its cell
  look_at(d, "SetSHPImport");
  d.Grid->Hide_Edit(false);
  EXPECT_EQ(g->TextMatrix(1, 0), "FLD_2");
  EXPECT_EQ(g->TextMatrix(2, 1), "Length");
  EXPECT_EQ(g->RowData(3), 7);
  // The other rows have no source, and every pipe item is listed once,
  // with its code: a field is all a row needs.
  for (int r : {4, 5, 7, 20, 40}) EXPECT_EQ(g->TextMatrix(r, 0), "") << r;
  std::map<std::string, int32_t> listed;
  for (int r = 1; r < d.Grid->kRows; ++r)
    if (!g->TextMatrix(r, 1).empty()) {
      EXPECT_TRUE(listed.emplace(g->TextMatrix(r, 1), g->RowData(r)).second) << r;
    }
  ASSERT_EQ(listed.size(), import_items("PI").size());
  for (const ImportItem& item : import_items("PI"))
    EXPECT_EQ(listed[item.caption], item.code) << item.caption;
  EXPECT_EQ(d.LST_FUZZY->currentText().toStdString(), "2.5");  // as the file holds it
  EXPECT_EQ(d.DAT_SCALE->text().toStdString(), "0,3048");
  EXPECT_EQ(d.LST_XYUS_SHP->currentText().toStdString(), "Metres");
}

TEST_F(ShpOptions, ValuesReadAndWrittenByRule) {
  struct Case {
    std::string file;
    std::string fuzzy, scale;  // written back
  } cases[] = {
      {crlf({"-3", "Feet", "Feet", "1", "0", "0", "0", "0"}), "0", "1"},
      {crlf({"abc", "Nowhere", "Feet", "1", "-2", "1", "2", "0"}), "0", "1"},
      {crlf({"4", "Feet", "Feet", "0", "2.5"}), "4", "2.5"},
      // Garbage, an empty file and a billion rows: defaults, no crash.
      {std::string("\xff\x01,\"\r\n\n\r", 8), "0", "1"},
      {"", "0", "1"},
      {crlf({"1", "Feet", "Feet", "0", "1", "0", "0", "1000000000", "7", "Length"}), "1", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    write_file(tmp / "shpimp_p.ini", c.file);
    {
      SetSHPImport d;
      EXPECT_FALSE(d.CK_PRJ->isChecked());  // never on, whatever line 4 says
      EXPECT_TRUE(d.DAT_SCALE->isEnabled());
      d.CMD_CONTINUE_Click();
    }
    const std::string out = read_file(tmp / "shpimp_p.ini");
    EXPECT_EQ(out.substr(0, out.find("\r\n")), c.fuzzy);
    const std::vector<std::string> lines = crlf_lines(out);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[3], "0");
    EXPECT_EQ(lines[4], c.scale);
  }
  // An unknown unit takes the list's first entry.
  write_file(tmp / "shpimp_p.ini", crlf({"1", "Nowhere"}));
  SetSHPImport d;
  EXPECT_EQ(d.LST_XYUS_SHP->currentText().toStdString(), "Degrees L/L");
}

TEST_F(ShpOptions, ListsOfEachType) {
  write_file(tmp / "src.csv", "NAME,FROM_X,DIAM\r\n1,2,3\r\n");
  fs::copy_file(kData + "fields120.dbf", tmp / "big.dbf");
  struct Case {
    int16_t type;
    const char* source;
    int source_count;  // entries of the source list, blank included
    const char* first_items;
    bool grid;
  } cases[] = {
      {9, "src.shp", 13, "|", true},
      {9, "big.shp", 102, "|", true},
      {16, "src.csv", 4, "|", true},
      {10, "src.shp", 13, "", true},
      {11, "src.shp", 13, "|Valve/Node Number", true},
      {33, "src.shp", 0, "", false},
      {34, "src.shp", 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    set_type(c.type, c.source);
    SetSHPImport d;
    const QComboBox* src = c.type == 16 ? d.Grid->LST_GRD_CSV : d.Grid->LST_GRD_SHP;
    EXPECT_EQ(src->count(), c.source_count);
    EXPECT_EQ(items(d.Grid->LST_GRD_NV).substr(0, std::string(c.first_items).size()), c.first_items);
    EXPECT_EQ(d.Grid->GRD->isEnabled(), c.grid);
    EXPECT_EQ(d.CMD_CLEAR->isEnabled(), c.grid);
  }
  // Sorted fields after the blank; 101 of 120 listed.
  set_type(9, "big.shp");
  SetSHPImport big;
  EXPECT_EQ(big.Grid->LST_GRD_SHP->itemText(1).toStdString(), "FLD_1");
  EXPECT_EQ(big.Grid->LST_GRD_SHP->itemText(2).toStdString(), "FLD_10");
  EXPECT_EQ(big.Grid->LST_GRD_SHP->findText("FLD_102"), -1);
  // CSV columns keep file order; coordinate items follow the pipe items.
  set_type(16, "src.csv");
  SetSHPImport csv;
  EXPECT_EQ(items(csv.Grid->LST_GRD_CSV), "|1 - NAME|2 - FROM_X|3 - DIAM");
  EXPECT_GE(csv.Grid->LST_GRD_NV->findText("Link ID Number"), 0);
  // A service-line type ignores stored assignments and writes none.
  set_type(33);
  write_file(tmp / "shpimp_s.ini",
             crlf({"1", "Feet", "Feet", "0", "1", "0", "0", "1", "43", "Link ID Number", "A"}));
  {
    SetSHPImport d;
    EXPECT_EQ(d.Grid->GRD->TextMatrix(1, 0), "");
    d.CMD_CONTINUE_Click();
  }
  const std::string s = read_file(tmp / "shpimp_s.ini");
  EXPECT_EQ(s.substr(s.size() - 3), "0\r\n");
}

TEST_F(ShpOptions, GridEditing) {
  SetSHPImport d;
  auto* g = d.Grid->GRD;
  auto* shp = d.Grid->LST_GRD_SHP;
  auto* nv = d.Grid->LST_GRD_NV;
  // The dialog lists every item in the first rows; these are past them.
  // An item cell without a source opens nothing; a source cell opens on
  // the blank entry.
  click(d, 32, 1);
  EXPECT_TRUE(nv->isHidden());
  click(d, 32, 0);
  EXPECT_FALSE(shp->isHidden());
  EXPECT_EQ(shp->currentIndex(), 0);
  // Enter stores the list's text.
  shp->setCurrentIndex(shp->findText("FLD_4"));
  key(shp, Qt::Key_Return);
  EXPECT_TRUE(shp->isHidden());
  EXPECT_EQ(g->TextMatrix(32, 0), "FLD_4");
  // Escape leaves the cell as it was.
  click(d, 32, 1);
  ASSERT_FALSE(nv->isHidden());
  nv->setCurrentIndex(nv->findText("Length"));
  key(nv, Qt::Key_Escape);
  EXPECT_EQ(g->TextMatrix(32, 1), "");
  // A choice stores it with its code; reopening selects it ignoring case.
  click(d, 32, 1);
  choose(nv, "Length");
  EXPECT_EQ(g->TextMatrix(32, 1), "Length");
  EXPECT_EQ(g->RowData(32), 9);
  g->setTextMatrix(32, 1, "LENGTH");
  click(d, 32, 1);
  EXPECT_EQ(nv->currentText().toStdString(), "Length");
  // Scrolling drops the edit.
  nv->setCurrentIndex(nv->findText("Link ID Number"));
  emit g->Scroll();
  EXPECT_TRUE(nv->isHidden());
  EXPECT_EQ(g->TextMatrix(32, 1), "LENGTH");
  // A click elsewhere commits the open edit first.
  click(d, 32, 1);
  nv->setCurrentIndex(nv->findText("Link ID Number"));
  click(d, 34, 0);
  EXPECT_EQ(g->TextMatrix(32, 1), "Link ID Number");
  EXPECT_EQ(g->RowData(32), 43);
  // The blank source empties the item and marks the row -1.
  key(shp, Qt::Key_Escape);
  click(d, 32, 0);
  choose(shp, "");
  EXPECT_EQ(g->TextMatrix(32, 1), "");
  EXPECT_EQ(g->RowData(32), -1);
  EXPECT_EQ(d.Grid->Edit_Row, 32);
  EXPECT_EQ(d.Grid->Edit_Col, 0);
}

// Every item of the grid's list, each once, in column 1 with its code, and
// no row holding a source; "" when so, else what differs.
std::string lists_every_item_unassigned(const nv::platform::FlexGrid& g, int rows, const QComboBox* items) {
  std::map<std::string, int32_t> listed;
  for (int r = 1; r < rows; ++r) {
    if (!g.TextMatrix(r, 0).empty()) return "row " + std::to_string(r) + " has source " + g.TextMatrix(r, 0);
    if (g.TextMatrix(r, 1).empty()) continue;
    if (!listed.emplace(g.TextMatrix(r, 1), g.RowData(r)).second) return "twice: " + g.TextMatrix(r, 1);
  }
  int n = 0;
  for (int i = 0; i < items->count(); ++i) {
    const std::string caption = items->itemText(i).toStdString();
    if (caption.empty()) continue;
    ++n;
    auto hit = listed.find(caption);
    if (hit == listed.end()) return "missing: " + caption;
    if (hit->second != items->itemData(i).toInt()) return "code of " + caption;
  }
  if (n == 0) return "no items";
  return int(listed.size()) == n ? "" : "more rows than items";
}

// An import continued with its assignment left empty, then the next one:
// the dialog lists the program's items, ready for a field each; so it does
// after Clear. Each dialog with an assignment grid: the pipe shapefile and
// CSV, the valve, the customer shapefile and CSV, the node shapefile and CSV.
TEST_F(ShpOptions, TheNextDialogListsTheItemsAfterAnEmptyAssignment) {
  write_file(tmp / "src.csv", "NAME,FROM_X,DIAM\r\n1,2,3\r\n");
  for (int16_t t : {9, 16, 11}) {
    SCOPED_TRACE(t);
    set_type(t, t == 16 ? "src.csv" : "src.shp");
    {
      SetSHPImport d;
      d.Grid->Clear_Assignments();
      d.CMD_CONTINUE_Click();
    }
    SetSHPImport d;
    EXPECT_EQ(lists_every_item_unassigned(*d.Grid->GRD, d.Grid->kRows, d.Grid->LST_GRD_NV), "");
    d.Grid->GRD->setTextMatrix(1, 0, "FLD_2");
    nv::platform::script_answers({NV_ID_YES});  // "Really Clear..."
    d.CMD_CLEAR_Click();
    EXPECT_EQ(lists_every_item_unassigned(*d.Grid->GRD, d.Grid->kRows, d.Grid->LST_GRD_NV), "");
    d.CMD_CANCEL_Click();
  }
  for (int16_t t : {8, 15}) {
    SCOPED_TRACE(t);
    set_type(t, t == 15 ? "src.csv" : "src.shp");
    nv::shell::menu_state().Import_Mode = 0;
    {
      SetCustImport d;
      d.Grid->Clear_Assignments();
      d.CMD_CONTINUE_Click();
    }
    SetCustImport d;
    EXPECT_EQ(lists_every_item_unassigned(*d.Grid->GRD, d.Grid->kRows, d.Grid->LST_GRD_NV), "");
    nv::platform::script_answers({NV_ID_YES});
    d.CMD_CLEAR_Click();
    EXPECT_EQ(lists_every_item_unassigned(*d.Grid->GRD, d.Grid->kRows, d.Grid->LST_GRD_NV), "");
    d.CMD_CANCEL_Click();
  }
  for (int16_t t : {13, 14}) {
    SCOPED_TRACE(t);
    set_type(t, t == 14 ? "src.csv" : "src.shp");
    nv::shell::menu_state().Import_Mode = 1;
    {
      SetNodeImport d(t, "Node Merge Specifications...");
      for (int r = 1; r < d.GRD->Rows(); ++r) d.GRD->setTextMatrix(r, 0, ""), d.GRD->setTextMatrix(r, 1, "");
      d.CMD_CONTINUE_Click();
    }
    SetNodeImport d(t, "Node Merge Specifications...");
    EXPECT_EQ(lists_every_item_unassigned(*d.GRD, d.GRD->Rows(), d.LST_GRD_NV), "");
    nv::platform::script_answers({NV_ID_YES});
    d.CMD_CLEAR_Click();
    EXPECT_EQ(lists_every_item_unassigned(*d.GRD, d.GRD->Rows(), d.LST_GRD_NV), "");
    d.CMD_CANCEL_Click();
  }
  nv::platform::recorded_messages().clear();
}

// The items listed in the grid show whole: the longest pipe item fits its
// column, and the fields keep a third of the grid. The grid is made so
// narrow that half of it would cut that item (fonts differ by machine).
TEST_F(ShpOptions, TheListedItemsAreNotCut) {
  SetSHPImport d;
  auto* g = d.Grid->GRD;
  const QFontMetrics m(g->font());
  int widest = 0;
  for (const ImportItem& item : import_items("PI"))
    widest = std::max(widest, m.horizontalAdvance(item.caption));
  const int bar = g->verticalScrollBar()->sizeHint().width() + 4;
  g->setFixedWidth(int(1.6 * (widest + 12)) + bar);
  d.show();
  QApplication::processEvents();
  d.Grid->Layout_Grid();
  ASSERT_LT(nv::platform::px_from_twips_x(g->ColWidth(0) + g->ColWidth(1)) / 2, widest + 12);
  EXPECT_GE(nv::platform::px_from_twips_x(g->ColWidth(1)), widest);
  EXPECT_GE(g->ColWidth(0), (g->ColWidth(0) + g->ColWidth(1)) / 3 - 1);
  look_at(d, "SetSHPImport-items");
  d.CMD_CANCEL_Click();
}

// The import settings choosers name the source the dialog serves: a pipe
// CSV merge's is no shapefile's ("SHP Import Specification Filename...").
TEST_F(ShpOptions, TheSpecificationChoosersNameTheirSource) {
  write_file(tmp / "src.csv", "NAME,FROM_X,DIAM\r\n1,2,3\r\n");
  std::vector<std::string> titles;
  nv::shell::modal_driver() = [&](QDialog& dlg) {
    if (auto* c = dynamic_cast<nv::shell::ChooserDialog*>(&dlg)) {
      titles.push_back(c->windowTitle().toStdString());
      c->Press_Cancel();
    }
  };
  for (auto [type, source] : {std::pair{int16_t(16), "src.csv"}, std::pair{int16_t(9), "src.shp"}}) {
    set_type(type, source);
    SetSHPImport d;
    d.CMD_GET_Click();
    d.CMD_SAVE_Click();
  }
  nv::shell::modal_driver() = nullptr;
  EXPECT_EQ(titles,
            (std::vector<std::string>{
                "Pipe CSV Import Specification Filename...", "Pipe CSV Import Specification Filename...",
                "SHP Import Specification Filename...", "SHP Import Specification Filename..."}));
}

// The Continue button takes the typed numbers by the one rule: a text that
// is no number, or a tolerance below 0, is told and the dialog stays open.
TEST_F(ShpOptions, ContinueTakesOnlyNumbersInTheirRanges) {
  struct Case {
    const char* fuzzy;
    const char* scale;
    const char* told;  // null: taken
  } cases[] = {
      {"abc", "1", "Invalid Number For The Fuzzy Tolerance - Enter A Numeric Value..."},
      {"", "1", "Invalid Number For The Fuzzy Tolerance - Enter A Numeric Value..."},
      {"1,5", "1", "Invalid Number For The Fuzzy Tolerance - Enter A Numeric Value..."},
      {"-1", "1", "Fuzzy Tolerance Out Of Range (-1) - The Import Keeps Its Fuzzy Tolerance..."},
      {"1", "0", "Scale Factor Out Of Range (0) - The Import Keeps Its Scale Factor..."},
      {"1e30", "1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fuzzy);
    nv::shell::settings_globals().Dialog_Result = -1;
    SetSHPImport d;
    d.LST_FUZZY->setCurrentText(c.fuzzy);
    d.DAT_SCALE->setText(c.scale);
    d.DAT_X->setText("0");
    d.DAT_Y->setText("0");
    nv::platform::recorded_messages().clear();
    d.CMD_CONTINUE->click();
    if (c.told) {
      ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
      EXPECT_EQ(nv::platform::recorded_messages()[0].text, c.told);
      EXPECT_FALSE(d.unloaded());
    } else {
      EXPECT_TRUE(nv::platform::recorded_messages().empty());
      EXPECT_TRUE(d.unloaded());
      EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
    }
  }
}

// Close and Save Specification keep the choices as Continue does, and so
// take the same numbers: each box refuses at all three what is no number
// or past its range (Close and Save wrote their leading numbers, a text
// with none as 0).
TEST_F(ShpOptions, EveryWayThatKeepsTheChoicesRefusesWhatIsNoNumber) {
  using Box = NumberBox<SetSHPImport>;
  expect_boxes_refused<SetSHPImport>(
      tmp / "shpimp_p.ini",
      {Box{"Fuzzy Tolerance",
           [](SetSHPImport& d, const QString& t) { d.LST_FUZZY->setEditText(t); },
           {"-1", "1e39"}},
       Box{"Scale Factor", [](SetSHPImport& d, const QString& t) { d.DAT_SCALE->setText(t); }, {"0", "1e39"}},
       Box{"X-Value Origin Shift", [](SetSHPImport& d, const QString& t) { d.DAT_X->setText(t); }, {}},
       Box{"Y-Value Origin Shift", [](SetSHPImport& d, const QString& t) { d.DAT_Y->setText(t); }, {}}},
      {{"Continue", [](SetSHPImport& d) { d.CMD_CONTINUE_Click(); }},
       {"Close", [](SetSHPImport& d) { d.CMD_CLOSE_Click(); }},
       {"Save", [](SetSHPImport& d) { d.CMD_SAVE_Click(); }},
       {"close box", [](SetSHPImport& d) { d.show(), d.close(); }}});
}

TEST_F(ShpOptions, OutcomesOfClosing) {
  bool cancel_chooser = false;
  nv::shell::modal_driver() = [&](QDialog& dlg) {
    if (auto* c = dynamic_cast<nv::shell::ChooserDialog*>(&dlg)) {
      if (cancel_chooser) c->Press_Cancel();
    }
  };
  expect_outcomes<SetSHPImport>(tmp / "shpimp_p.ini",
                                {
                                    {"Continue", [](SetSHPImport& d) { d.CMD_CONTINUE_Click(); }, 0, true},
                                    {"Close", [](SetSHPImport& d) { d.CMD_CLOSE_Click(); }, -1, true},
                                    {"Cancel", [](SetSHPImport& d) { d.CMD_CANCEL_Click(); }, -1, false},
                                    {"close box",
                                     [](SetSHPImport& d) {
                                       d.show();
                                       d.close();
                                     },
                                     0, true},
                                    {"close box after a cancelled chooser",
                                     [&](SetSHPImport& d) {
                                       cancel_chooser = true;
                                       d.CMD_GET_Click();
                                       d.show();
                                       d.close();
                                     },
                                     -1, false},
                                    {"Continue after a cancelled chooser",
                                     [&](SetSHPImport& d) {
                                       cancel_chooser = true;
                                       d.CMD_SAVE_Click();
                                       d.CMD_CONTINUE_Click();
                                     },
                                     0, true},
                                },
                                [&] { cancel_chooser = false; });
}

}  // namespace
}  // namespace nv::exchange::test
