// The node table on a fixture with a deleted node, nodes of an unreported
// and of an inactive facility, and attribute sources of the three kinds:
// its columns, cell texts and colours, saving by field code, the virtual
// rows, and every tool through its handler.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/undo_journal.h"
#include "editor/selection/mass_update.h"
#include "editwin/picking.h"
#include "exchange/nodemerge/node_merge_spec.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "model/tests/model_test_support.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/report_printer.h"
#include "platform/qt/twips.h"
#include "proptables/facility_types.h"
#include "tables/FindValue.h"
#include "tables/ViewNode.h"
#include "tables/fnct_report.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

double ndt(int32_t record, int32_t code) {
  char none[2] = {};
  return GetNdtVal(record, none, code);
}
double pdt(int32_t record, int32_t code) {
  char none[2] = {};
  return GetPdtVal(record, none, code);
}
std::string ndt_text(int32_t record, int32_t code) {
  char buf[64] = {};
  std::memset(buf, ' ', 41);
  GetNdtVal(record, buf, code);
  std::string s(buf, strnlen(buf, 63));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

constexpr int32_t kYellow = 0xC0FFFF, kCyan = 0xFFFFC0;

// What the grid engine's printing and CSV output do with a view, as far as
// these tests read them: every listed row of the current tab, each shown
// column's text from Set_Col_Text.
std::vector<std::vector<std::string>> listed_cells(ViewNode& v, int16_t tab) {
  std::vector<std::vector<std::string>> out;
  FlexGrid* g = v.GRD(tab);
  const auto& rows = Node_Table_Rows();
  for (int32_t p = 1; p <= rows[0]; ++p) {
    std::vector<std::string> line;
    for (int16_t c = 0; c < g->Cols(); ++c) {
      if (g->ColWidth(c) < 2) continue;
      int32_t colour = 0;
      line.push_back(v.Set_Col_Text(tab, c, rows[size_t(p)], 1, colour));
    }
    out.push_back(line);
  }
  return out;
}

class ViewNodeTest : public TablesTest {
 protected:
  nv::platform::RecordingReportPrinter printer;
  void SetUp() override {
    TablesTest::SetUp();
    tree.write("settings/f.fac",
               fac_file_10_1(
                   {{"UnSpecified", 0}, {"Mains", 5}, {"Hidden", 6, 1, 1, 0, 1}, {"Dead", 7, 1, 1, 1, 0}}));
    Load_Fac_Table(settings + "f.fac");
    write_header({{1, "PSIG"}, {3, "F"}, {4, "FT"}, {5, "CP"}, {9, "BTU/CF"}, {10, "0.8"}});
    auto& h = nv::model::header_globals();
    h.Pressure_Unit_Name = "PSIG";
    h.Elevation_Unit_Name = "FT";
    h.Viscosity_Unit_Name = "CP";
    h.Heating_Value_Unit_Name = "BTU/CF";
    h.Design_Factor = 0.8;
    nv::shell::model_values().Temperature_Unit_Name = "F";
    // The store's design factor, as the editor hands it over.
    SetDrawVars(0, nullptr, nullptr, 0.8f, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
    // Nodes 1-5 on mains, 6 and 7 only on a hidden facility, 8 deleted,
    // 9 and 10 on a dead pipe.
    build_network({"10", "2", "A1", "b", "1.5", "H1", "H2", "gone", "D1", "D2"},
                  {{1, 2, 0, 5}, {2, 3, 0, 5}, {3, 4, 0, 5}, {4, 5, 0, 5}, {6, 7, 0, 6}, {9, 10, 0, 7}});
    Apply_Fac_Defaults();
    SetNdtVal(8, 332, "", -1);
    auto& v = nv::shell::model_values();
    v.Coord_Units = "Feet";
    for (int i : {7, 9, 10, 15, 26, 27, 28, 29}) v.Decimals_Table[size_t(i)] = 2;
    v.Decimals_Table[8] = 1;
    v.Heating_Value_Unit_Factor = 1;
    for (int32_t r = 1; r <= 10; ++r) {
      SetNdtVal(r, 363, "", 1);
      SetNdtVal(r, 309, "MCFH", 0);
      SetNdtVal(r, 304, "PSIG", 0);
      SetNdtVal(r, 332, "", r == 8 ? -1 : 0);
    }
    nv::model::graphic_settings().view(20, 0) = 1;
    auto& s = table_seams();
    s.Print_Grid_Report = [this](TableView& view, int16_t tab, const std::string& title, int16_t,
                                 int16_t kind) {
      printer.Print(title + " " + std::to_string(kind));
      for (const auto& line : listed_cells(static_cast<ViewNode&>(view), tab)) {
        std::string t;
        for (const auto& c : line) t += c + "|";
        printer.Print(t);
      }
      printer.EndDoc();
      return int16_t(0);
    };
    s.SetPrintGridReport = [](int16_t) {
      int16_t result = 0;
      if (ViewNode* v = open_view_node()) v->Print_Data(0, result);
    };
  }
  void TearDown() override {
    if (ViewNode* v = open_view_node()) {
      v->CMD_CLOSE_Click();
      QApplication::processEvents();
    }
    SetDrawVars(0, nullptr, nullptr, 1.0f, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
    TablesTest::TearDown();
  }
  ViewNode* open() {
    ViewNode* v = Show_View_Node();
    v->resize(1400, 600);
    QApplication::processEvents();
    return v;
  }
  std::vector<int32_t> listed() const {
    const auto& r = Node_Table_Rows();
    return std::vector<int32_t>(r.begin() + 1, r.begin() + 1 + r[0]);
  }
  int16_t column(ViewNode* v, int32_t code, int16_t tab = 0) {
    FlexGrid* g = v->GRD(tab);
    for (int16_t c = 0; c < g->Cols(); ++c)
      if (g->ColData(c) == code) return c;
    ADD_FAILURE() << "no column of code " << code;
    return 0;
  }
  std::pair<std::string, int32_t> cell(ViewNode* v, int32_t code, int32_t record, int16_t tab = 0,
                                       int32_t found = 1) {
    int32_t colour = 99;
    std::string t = v->Set_Col_Text(tab, column(v, code, tab), record, found, colour);
    return {t, colour};
  }
  // The grid row that shows a record, 0 when none.
  int32_t row_of(ViewNode* v, int32_t record, int16_t tab = 0) {
    FlexGrid* g = v->GRD(tab);
    for (int32_t r = 1; r < g->Rows(); ++r) {
      std::string t = g->TextMatrix(r, 0);
      if (!t.empty() && t.back() == '*') t.pop_back();
      if (t == std::to_string(record)) return r;
    }
    return 0;
  }
  void click(ViewNode* v, int32_t record, int32_t code, int16_t tab = 0) {
    FlexGrid* g = v->GRD(tab);
    const int32_t r = row_of(v, record, tab), c = column(v, code, tab);
    ASSERT_GT(r, 0) << "record " << record << " not shown";
    g->setRow(r);
    g->setCol(c);
    g->set_mouse_cell(r, c);
    v->GRD_Click(tab);
  }
  // Types a value into the cell's editor and presses Enter.
  void type(ViewNode* v, int32_t record, int32_t code, const std::string& text) {
    click(v, record, code);
    ASSERT_TRUE(v->GRD_DAT()->isVisible() || v->GRD_LST()->isVisible()) << code;
    if (v->GRD_LST()->isVisible()) {
      const int i = v->GRD_LST()->findText(QString::fromLatin1(text));
      ASSERT_GE(i, 0) << text;
      v->GRD_LST()->setCurrentIndex(i);
    } else {
      v->GRD_DAT()->setText(QString::fromLatin1(text));
    }
    int16_t key = 13;
    v->Editor_KeyPress(key);
  }
};

TEST_F(ViewNodeTest, ModelColumns) {
  ViewNode* v = open();
  FlexGrid* g = v->GRD(0);
  const std::vector<int32_t> codes = {0,   301, 377, 302, 304, 303, 305, 310, 341, 335, 375, 309,
                                      306, 307, 308, 311, 312, 345, 316, 314, 315, 318, 317, 320,
                                      319, 333, 321, 322, 313, 381, 380, 382, 383, 359};
  ASSERT_EQ(g->Cols(), 34);
  for (int16_t c = 0; c < 34; ++c) EXPECT_EQ(g->ColData(c), codes[size_t(c)]) << c;
  EXPECT_EQ(g->TextMatrix(0, column(v, 345)), "Elevation, FT");
  EXPECT_EQ(g->TextMatrix(0, column(v, 316)), "Atm Pressure, PSIA");  // an absolute pressure
  EXPECT_EQ(g->TextMatrix(0, column(v, 317)), "Viscosity, CP");
  EXPECT_EQ(g->TextMatrix(0, column(v, 320)), "Heating Value, BTU/CF");
  EXPECT_EQ(g->TextMatrix(0, column(v, 313)), "Z-Coordinate, Feet");
  EXPECT_EQ(g->TextMatrix(0, column(v, 306)), "Base Load Known");
  EXPECT_EQ(g->TextMatrix(0, column(v, 383)), "Calibration Difference, %");
  EXPECT_EQ(g->ColAlignment(column(v, 302)), nv::platform::flexAlignRightCenter);
  EXPECT_EQ(g->ColAlignment(column(v, 301)), nv::platform::flexAlignLeftCenter);
  EXPECT_EQ(g->ColAlignment(column(v, 303)), nv::platform::flexAlignCenterCenter);
  // Widths: the first part and two blanks in the window's font; the name
  // column 20 letters.
  auto width = [&](const std::string& t) {
    return nv::platform::twips_from_px_x(v->fontMetrics().horizontalAdvance(QString::fromLatin1(t)));
  };
  EXPECT_EQ(g->ColWidth(column(v, 301)), width(std::string(20, 'A') + "  "));
  EXPECT_EQ(g->ColWidth(column(v, 306)), width("Known  "));
  EXPECT_EQ(g->ColWidth(column(v, 0)), std::max(width("Record   "), width("10*   ")));
  // Without 3D coordinates there is no Z column.
  nv::model::graphic_settings().view(20, 0) = 0;
  v->IMG_COL_RESET_Click();
  ASSERT_EQ(g->Cols(), 33);
  EXPECT_EQ(g->ColData(28), 381);
}

// The node kind's link in the attribute layer: its type, definitions
// (from 1) and, for dBase, the open table's fields.
void node_link(int16_t type, const std::vector<nv::data::Att_Field_Def>& defs,
               const std::vector<nv::dbtable::Field>& table_fields = {}) {
  nv::data::AttKindState& k = nv::data::att_state().kinds[2];
  k = nv::data::AttKindState{};
  k.settings.File_Type = type;
  k.settings.Attached = k.settings.Link_On = 1;
  k.Field_Defs.assign(1, nv::data::Att_Field_Def{});
  k.Field_Defs.insert(k.Field_Defs.end(), defs.begin(), defs.end());
  k.settings.Field_Count = int16_t(defs.size());
  if (!table_fields.empty()) {
    auto t = std::make_shared<nv::dbtable::Table>();
    t->set_fields(table_fields);
    k.Table_Set = std::make_shared<nv::dbtable::Recordset>(t);
    k.Dynaset = std::make_shared<nv::dbtable::Recordset>(t);
  }
}

TEST_F(ViewNodeTest, AttributeColumnsByKind) {
  struct Case {
    int16_t type;
    std::vector<int32_t> codes;
    std::string name_caption;
  };
  // dBase: table fields from 0; linked table: shown definitions, hidden
  // ones leave a gap; CSV: every field.
  const std::vector<nv::data::Att_Field_Def> defs = {
      {"F1", 10, 20, "Owner", 1, "", 1}, {"F2", 4, 8, "Hidden", 0, "", 1}, {"F3", 3, 4, "Kind", 1, "LST", 1}};
  const Case cases[] = {{2, {0, 344, 348, 3000, 3001}, "Link ID Number"},
                        {6, {0, 344, 348, 3001, 3003}, "Name"},
                        {11, {0, 344, 348, 3001, 3002, 3003}, "Link ID Number"}};
  for (const Case& c : cases) {
    node_link(c.type, defs,
              c.type == 2 ? std::vector<nv::dbtable::Field>{{"NAME", 10, 254}, {"DIAM", 6, 8}}
                          : std::vector<nv::dbtable::Field>{});
    ViewNode* v = open();
    ASSERT_TRUE(v->TB()->isTabEnabled(1)) << c.type;
    FlexGrid* g = v->GRD(1);
    ASSERT_EQ(g->Cols(), int32_t(c.codes.size())) << c.type;
    for (int16_t k = 0; k < g->Cols(); ++k)
      EXPECT_EQ(g->ColData(k), c.codes[size_t(k)]) << c.type << " " << k;
    EXPECT_EQ(g->TextMatrix(0, 1), c.name_caption);
    EXPECT_EQ(g->TextMatrix(0, 2), "Link To Database");
    if (c.type == 2) {
      // A 254-character text field: 40 average characters.
      const double a = nv::platform::twips_from_px_x(v->fontMetrics().horizontalAdvance(
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                       52.0;
      EXPECT_NEAR(g->ColWidth(3), a * 40, 1);
      EXPECT_EQ(g->TextMatrix(0, 3), "NAME");
    }
    if (c.type == 6) {
      EXPECT_EQ(g->ColWidth(1), v->GRD(0)->ColWidth(1));
    }
    v->CMD_CLOSE_Click();
    QApplication::processEvents();
    // Each kind starts from its default widths.
    for (const char* f : {"ViewNode.ini", "ViewNode_cl0.ini", "ViewNode_cl1.ini"})
      std::remove((settings + f).c_str());
  }
}

TEST_F(ViewNodeTest, CellTextsAndColours) {
  // Node 1: a solved pressure, a known base load adjusted by the design
  // factor, an external load adjusted too, a fixed one, load units factor 2.
  SetNdtVal(1, 302, "", 45.678);
  SetNdtVal(1, 303, "", 1);
  SetNdtVal(1, 305, "", 12.34);
  SetNdtVal(1, 306, "", 0);
  SetNdtVal(1, 307, "", 1);
  SetNdtVal(1, 310, "", 100);
  SetNdtVal(1, 311, "", 1);
  SetNdtVal(1, 341, "", 20);
  SetNdtVal(1, 363, "", 2);
  SetNdtVal(1, 318, "", -0.6);
  SetNdtVal(1, 315, "", 5);
  SetNdtVal(1, 381, "", 1);
  SetNdtVal(1, 380, "", 3.14159);
  // Node 2: an unknown load, no design factor, no calibration.
  SetNdtVal(2, 302, "", 10);
  SetNdtVal(2, 303, "", 0);
  SetNdtVal(2, 305, "", 7);
  SetNdtVal(2, 306, "", 1);
  SetNdtVal(2, 310, "", 30);
  SetNdtVal(2, 311, "", 0);
  SetNdtVal(2, 308, "", 1);
  SetNdtVal(2, 332, "", 1);
  SetNdtVal(2, 381, "", 0);
  SetNdtVal(2, 381, "", 2);
  SetNdtVal(2, 380, "", 55.55);
  SetNdtVal(3, 381, "", 0);
  ViewNode* v = open();
  const double df = 0.8;
  struct Case {
    int32_t record, code;
    std::string text;
    int32_t colour;
  };
  const Case cases[] = {
      {1, 0, "1", -1},
      {2, 0, "2*", -1},
      {1, 301, "10", 0},
      {1, 302, fixed(45.678, 2), kYellow},
      {2, 302, fixed(10, 2), 0},
      {1, 303, "No", 0},
      {2, 303, "Yes", 0},
      {1, 305, fixed(12.34, 1), 0},
      {2, 305, fixed(7, 1), kYellow},
      {1, 307, "Yes", 0},
      {2, 308, "Off", 0},
      {1, 308, "On", 0},
      // The external load scaled by the design factor only where asked.
      {1, 310, fixed(100 * df / 2, 1), kYellow},
      {2, 310, fixed(30, 1), kYellow},
      {1, 341, fixed(20.0 / 2, 1), kYellow},
      {1, 335, fixed(12.34 * df + (100 * df + 20) / 2, 1), kYellow},
      {2, 335, fixed(7 + 30.0, 1), kYellow},
      {1, 318, fixed(0.6, 2), 0},
      {1, 333, "No", 0},
      {2, 333, "Yes", 0},
      // Any value but 0 has the solver work the temperature out: "No", as
      // every other output reads the flag.
      {1, 315, "No", 0},
      {2, 315, "Yes", 0},
      {1, 381, "Pressure", 0},
      {2, 381, "Flow", 0},
      {3, 381, "None", 0},
      {1, 380, fixed(3.14159, 2), 0},
      {2, 380, fixed(55.55, 1), 0},
      {3, 380, "", kCyan},
      {1, 382, fixed(45.678 - 3.14159, 2), kYellow},
      {3, 382, "", kCyan},
      {3, 383, "", kCyan},
      {1, 377, nv::platform::vb_cstr(ndt(1, 377)), kYellow},
      {1, 304, "PSIG", 0},
      {1, 309, "MCFH", 0},
  };
  for (const Case& c : cases) {
    const auto [t, colour] = cell(v, c.code, c.record);
    EXPECT_EQ(t, c.text) << c.record << " " << c.code;
    EXPECT_EQ(colour, c.colour) << c.record << " " << c.code;
  }
  // The row's loads add up: base + external + fixed = total.
  const double parts = std::stod(cell(v, 305, 1).first) * df + std::stod(cell(v, 310, 1).first) +
                       std::stod(cell(v, 341, 1).first);
  EXPECT_NEAR(parts, std::stod(cell(v, 335, 1).first), 0.1);
  // Deleted and unreported nodes are refused.
  EXPECT_FALSE(v->Paint_Row(0, 8, 1));
  EXPECT_FALSE(v->Paint_Row(0, 6, 1));
  EXPECT_TRUE(v->Paint_Row(0, 2, 1));
}

TEST_F(ViewNodeTest, AttributeCells) {
  // A real linked node table: node 1's row only, keyed by its plain ID.
  const std::string key1 = nv::platform::vb_cstr(ndt(1, 377));
  ASSERT_TRUE(nv::data::test::attach_att_table(2,
                                               {{"OWNER", 10, 20, "Owner"},
                                                {"RATING", 4, 8, "Rating", "", 0},
                                                {"KIND", 3, 4, "Kind", "LST"},
                                                {"LINK_ID", 10, 40, "Link", "", 0, 0},
                                                {"DEPTH", 7, 8, "Depth"}},
                                               {{"ACME\r\nx", "7", "2", key1, "1.5"}}));
  for (int32_t r = 1; r <= 5; ++r) SetNdtVal(r, 348, "", r == 3 ? 0 : 1);
  ViewNode* v = open();
  v->TB()->setCurrentIndex(1);
  QApplication::processEvents();
  FlexGrid* g = v->GRD(1);
  const int32_t r1 = row_of(v, 1, 1), r2 = row_of(v, 2, 1), r3 = row_of(v, 3, 1);
  ASSERT_GT(r1, 0);
  EXPECT_EQ(g->TextMatrix(r1, column(v, 3001, 1)), "ACME");
  EXPECT_EQ(g->cell_back_color(r1, column(v, 3001, 1)), 0);
  EXPECT_EQ(g->cell_back_color(r1, column(v, 3002, 1)), kYellow);  // not editable
  // No attribute record, or not linked: empty, not applicable.
  EXPECT_EQ(g->TextMatrix(r2, column(v, 3001, 1)), "");
  EXPECT_EQ(g->cell_back_color(r2, column(v, 3001, 1)), kCyan);
  EXPECT_EQ(g->cell_back_color(r3, column(v, 3001, 1)), kCyan);
  // An attribute edit stores the field in the table's working copy, which
  // only a save of the model writes: the model counts as changed.
  nv::shell::Drop_Model_Changes();
  g->setRow(r1);
  g->setCol(column(v, 3001, 1));
  g->set_mouse_cell(r1, column(v, 3001, 1));
  v->GRD_Click(1);
  ASSERT_TRUE(v->GRD_DAT()->isVisible());
  v->GRD_DAT()->setText("Widgets");
  int16_t key = 13;
  v->Editor_KeyPress(key);
  EXPECT_EQ(nv::data::test::att_rows(2)[0][0], "Widgets");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  EXPECT_EQ(ndt(1, 332), 0);
  // A number column takes a number only: the text is said and the row, the
  // cell and the model stay as they were.
  nv::shell::Drop_Model_Changes();
  for (const char* bad : {"abc", "", "1,5"}) {
    SCOPED_TRACE(bad);
    nv::platform::recorded_messages().clear();
    g->setRow(r1);
    g->setCol(column(v, 3005, 1));
    g->set_mouse_cell(r1, column(v, 3005, 1));
    v->GRD_Click(1);
    ASSERT_TRUE(v->GRD_DAT()->isVisible());
    v->GRD_DAT()->setText(bad);
    key = 13;
    v->Editor_KeyPress(key);
    EXPECT_EQ(nv::data::test::att_rows(2)[0][4], "1.5");
    EXPECT_EQ(g->TextMatrix(r1, column(v, 3005, 1)), "1.5");
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_TRUE(std::string_view(nv::platform::recorded_messages()[0].text).starts_with("Invalid Number For The ") &&
                std::string_view(nv::platform::recorded_messages()[0].text).ends_with(" - Enter A Numeric Value..."))
        << "the refusal names no column: " << nv::platform::recorded_messages()[0].text;
  }
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
}

TEST_F(ViewNodeTest, SaveByFieldCode) {
  nv::shell::settings_globals().Preferences[4] = 1;  // undo on
  nv::editor::reset_undo_state();
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
  ViewNode* v = open();
  auto& io = nv::shell::model_io_state();
  // Names: case counts, deleted nodes count, the preference allows them.
  struct Name {
    std::string typed;
    int32_t preference;
    bool refused;
  };
  const Name names[] = {{"2", 0, true}, {"a1", 0, false}, {"gone", 0, true}, {"2", 1, false}};
  for (const Name& n : names) {
    nv::shell::settings_globals().Preferences[17] = n.preference;
    SetNdtVal(5, 301, "1.5", 0);
    nv::platform::recorded_messages().clear();
    type(v, 5, 301, n.typed);
    EXPECT_EQ(ndt_text(5, 301), n.refused ? "1.5" : n.typed) << n.typed;
    EXPECT_EQ(nv::platform::recorded_messages().size(), n.refused ? 1u : 0u) << n.typed;
  }
  nv::shell::settings_globals().Preferences[17] = 0;
  // A name longer than the store keeps is checked as it will be kept.
  SetNdtVal(4, 301, std::string(40, 'N').c_str(), 0);
  nv::platform::recorded_messages().clear();
  type(v, 5, 301, std::string(40, 'N') + "-extra");
  EXPECT_EQ(ndt_text(5, 301), "2");
  EXPECT_EQ(nv::platform::recorded_messages().size(), 1u);
  // Units and their factors.
  // 1 kPa = 0.1450377 psi; 1 Mcf a day = 1000 / 24 cf an hour; 1000 Btu an
  // hour at 900 Btu a cubic foot = 1000 / 900 cf an hour.
  type(v, 1, 304, "KPa");
  EXPECT_EQ(ndt_text(1, 304), "KPA");  // the entry in its records' spelling
  EXPECT_NEAR(ndt(1, 362), 0.1450377, 1e-3);
  type(v, 1, 309, "Mcfd");
  EXPECT_NEAR(ndt(1, 363), 1000.0 / 24, 1e-3);
  type(v, 1, 320, "1100");
  EXPECT_NEAR(ndt(1, 363), 1000.0 / 24, 1e-3);  // a volume unit keeps its factor
  type(v, 1, 309, "MBtu/hr");
  type(v, 1, 320, "900");
  EXPECT_NEAR(ndt(1, 363), 1000.0 / 900, 1e-4);
  // Elevation clears the atmospheric pressure; gravity keeps its sign.
  SetNdtVal(2, 316, "", 14.2);
  type(v, 2, 345, "250");
  EXPECT_EQ(ndt(2, 345), 250);
  EXPECT_EQ(ndt(2, 316), 0);
  SetNdtVal(2, 318, "", -0.6);
  type(v, 2, 318, "0.65");
  EXPECT_NEAR(ndt(2, 318), -0.65, 1e-6);
  // Text that is no number is refused and the stored value shown again.
  SetNdtVal(2, 314, "", 60);
  type(v, 2, 314, "warm");
  EXPECT_EQ(ndt(2, 314), 60);
  EXPECT_EQ(v->GRD(0)->TextMatrix(row_of(v, 2), column(v, 314)), fixed(60, 2));
  // A typed coordinate: the node moves, the cell shows it as its column
  // shows every coordinate.
  type(v, 3, 321, "1234.5");
  EXPECT_EQ(ndt(3, 321), 1234.5);
  EXPECT_EQ(v->GRD(0)->TextMatrix(row_of(v, 3), column(v, 321)), "1234.50");
  // Calibration type from its list, and the row repainted.
  type(v, 3, 381, "Flow");
  EXPECT_EQ(ndt(3, 381), 2);
  EXPECT_EQ(v->GRD(0)->cell_back_color(row_of(v, 3), column(v, 380)), 0);
  // One undo step per save, the model changed and the solution stale.
  io.Model_Saved = 1;
  nv::shell::helper_globals().Solution_Current = 1;
  const int16_t before = nv::editor::current_undo_slot();
  type(v, 4, 302, "50");
  EXPECT_NE(nv::editor::current_undo_slot(), before);
  const nv::editor::UndoStep* step = nv::editor::current_undo_step();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Entry_Count, 1);
  EXPECT_EQ(step->Entries[1].Record, 4);
  EXPECT_EQ(io.Model_Saved, 0);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  EXPECT_EQ(ndt(4, 332), 1);
  v->Paint_Rows();
  EXPECT_EQ(v->GRD(0)->TextMatrix(row_of(v, 4), 0), "4*");
}

// A typed X or Y moves the node's pipe ends, and their drawn lengths follow
// the points: A(0,0) B(100,0) C(200,0), B's X typed as 1100 leaves A-B
// 1100 and B-C 900 long; a pipe whose ends stood together is drawn again.
TEST_F(ViewNodeTest, ATypedCoordinateSetsThePipesDrawnLengths) {
  const double xs[] = {0, 0, 100, 200, 200, 200};  // nodes 1-5; 4 and 5 stand on 3
  for (int32_t r = 1; r <= 5; ++r) {
    SetNdtVal(r, 321, "", xs[r]);
    SetNdtVal(r, 322, "", 0);
  }
  for (int32_t l = 1; l <= 4; ++l) SetPdtVal(l, 119, "", 0);  // measured from the points
  ASSERT_EQ(pdt(1, 119), 100);
  ASSERT_EQ(pdt(3, 119), 0);
  ViewNode* v = open();
  type(v, 2, 321, "1100");
  EXPECT_EQ(pdt(1, 119), 1100);
  EXPECT_EQ(pdt(2, 119), 900);
  type(v, 4, 322, "300");
  EXPECT_EQ(pdt(3, 119), 300);
  EXPECT_EQ(pdt(4, 119), 300);
}

// A pressure no law can take (past 100,000 psi) is refused as the data
// panel refuses one, naming it, and the stored value is shown again.
// The row's Total Load follows a base load typed into it at once (it
// showed the load before the edit until the table was opened again).
TEST_F(ViewNodeTest, TheTotalLoadFollowsAnEditedBaseLoad) {
  for (int32_t code : {305, 310, 341}) SetNdtVal(4, code, "", 0);
  SetNdtVal(4, 305, "", 10);
  SetNdtVal(4, 306, "", 0);
  SetNdtVal(4, 311, "", 0);
  SetNdtVal(4, 363, "", 1);
  ViewNode* v = open();
  // What the grid shows in the row's Total Load cell.
  auto shown_total = [&] { return std::stod(v->GRD(0)->TextMatrix(row_of(v, 4), column(v, 335))); };
  EXPECT_NEAR(shown_total(), 10, 0.05);
  type(v, 4, 305, "25");
  EXPECT_EQ(ndt(4, 305), 25);
  // Base, external and fixed loads, none adjusted: 25 + 0 + 0.
  EXPECT_NEAR(shown_total(), 25, 0.05);
}

TEST_F(ViewNodeTest, APressurePastItsRangeIsRefused) {
  ViewNode* v = open();
  SetNdtVal(4, 302, "", 50);
  SetNdtVal(4, 362, "", 1);
  for (const char* bad : {"3e38", "-3e38", "100001"}) {
    SCOPED_TRACE(bad);
    nv::platform::recorded_messages().clear();
    type(v, 4, 302, bad);
    EXPECT_EQ(ndt(4, 302), 50);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text,
              std::string("Pressure Out Of Range (") + bad + ") - The Node Keeps Its Pressure...");
    EXPECT_EQ(v->GRD(0)->TextMatrix(row_of(v, 4), column(v, 302)), fixed(50, 2));
  }
  type(v, 4, 302, "99999");
  EXPECT_EQ(ndt(4, 302), 99999);
}

// Every column a number is typed into, on both tabs: a value no field
// holds leaves the cell showing what the node keeps, and a value taken
// shows as a repaint of the column shows it.
TEST_F(ViewNodeTest, EveryTypedColumnShowsWhatTheNodeHoldsAfterACommit) {
  ViewNode* v = open();
  int typed_columns = 0;
  FlexGrid* g = v->GRD(0);
  for (int16_t c = 1; c < g->Cols(); ++c) {
    const int32_t code = g->ColData(c);
    SCOPED_TRACE(code);
    const int32_t r = row_of(v, 4);
    g->setRow(r);
    g->setCol(c);
    g->set_mouse_cell(r, c);
    v->GRD_Click(0);
    if (!v->GRD_DAT()->isVisible()) {
      int16_t esc = 27;
      v->Editor_KeyPress(esc);
      continue;
    }
    if (code == 301) {  // the name takes text
      int16_t esc = 27;
      v->Editor_KeyPress(esc);
      continue;
    }
    ++typed_columns;
    const std::string shown = g->TextMatrix(r, c);
    const double kept = ndt(4, code);
    v->GRD_DAT()->setText("1E+300");
    int16_t key = 13;
    v->Editor_KeyPress(key);
    // Coordinates are doubles: the store takes any finite one.
    const bool coordinate = code == 321 || code == 322 || code == 313;
    if (!coordinate) {
      EXPECT_EQ(ndt(4, code), kept);
      EXPECT_EQ(g->TextMatrix(row_of(v, 4), c), shown) << "the refused text stayed in the cell";
    }
    const std::string taken = g->TextMatrix(row_of(v, 4), c);
    v->Paint_Rows();
    EXPECT_EQ(g->TextMatrix(row_of(v, 4), c), taken);
    if (coordinate) SetNdtVal(4, code, "", kept);
  }
  EXPECT_GE(typed_columns, 5);
  // "12" typed as an elevation shows in the column's two decimals.
  type(v, 4, 345, "12");
  EXPECT_EQ(g->TextMatrix(row_of(v, 4), column(v, 345)), fixed(12, 2));
}

// An elevation and a gas temperature take the solve's ranges, as the data
// panel holds them: an elevation at which the model's atmosphere method
// gives none (1e30 ft; 60,000 ft is past the 56,267 ft of the first
// formula's zero; 1e300 is past any single, once stored as 0), a
// temperature below absolute zero or past 1,000 R, a gas property of none.
TEST_F(ViewNodeTest, AnElevationTemperatureOrGasPropertyPastItsRangeIsRefused) {
  ViewNode* v = open();
  auto& method = nv::model::header_globals().Patm_Method;
  const int16_t kept = method;
  method = 1;
  nv::model::header_globals().Elevation_Unit_Factor = 1;
  nv::shell::model_values().Temperature_Unit_Name = "Fahrenheit";
  SetNdtVal(4, 345, "", 100);
  SetNdtVal(4, 314, "", 60);
  const struct {
    int32_t code;
    const char* typed;
    const char* what;
  } cases[] = {{345, "1e30", "Elevation"},
               {345, "1e300", "Elevation"},
               {345, "60000", "Elevation"},
               {314, "1e30", "Temperature"},
               {314, "-500", "Temperature"},
               {314, "541", "Temperature"},
               // The gas properties a solve refuses as "Bad Gas Property Value".
               {317, "0", "Viscosity"},
               {318, "0", "Specific Gravity"},
               {319, "-1", "Specific Heat Ratio"},
               {320, "-5", "Heating Value"},
               {317, "1e300", "Viscosity"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const double before = ndt(4, c.code);
    nv::platform::recorded_messages().clear();
    type(v, 4, c.code, c.typed);
    EXPECT_EQ(ndt(4, c.code), before);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text,
              std::string(c.what) + " Out Of Range (" + c.typed + ") - The Node Keeps Its " + c.what + "...");
  }
  type(v, 4, 345, "5000");
  EXPECT_EQ(ndt(4, 345), 5000);
  type(v, 4, 314, "539");
  EXPECT_EQ(ndt(4, 314), 539);
  method = kept;
}

// The atmosphere column names the unit its values are read in: a name the
// unit table does not know ("BARA") is read as psi, and a name with blanks
// about it is the unit it names.
TEST_F(ViewNodeTest, TheAtmosphereColumnNamesTheUnitRead) {
  ViewNode* v = open();
  const auto kept_calls = nv::model::library_calls();
  nv::model::test::FakeHeader::install();
  for (const auto& [unit, head] : std::vector<std::pair<const char*, const char*>>{
           {"BARA", "Atm Pressure, PSIA"}, {" Psig", "Atm Pressure, Psia"}, {"bar", "Atm Pressure, bar"}}) {
    SCOPED_TRACE(unit);
    nv::model::set_hdr_text(1, unit);
    ASSERT_EQ(nv::model::Get_Hdr_Text(1), unit);
    v->Make_Header();
    EXPECT_EQ(v->GRD(0)->TextMatrix(0, column(v, 316)), head);
  }
  nv::model::library_calls() = kept_calls;
}

// An editor closed on the text it opened with changes nothing: no undo
// step, no changed mark, the solution stays current.
// Text that is no number, typed into a number cell, is refused with the
// one message every table gives, and the node keeps its value.
TEST_F(ViewNodeTest, ATypedTextThatIsNoNumberIsRefusedAndSaidSo) {
  ViewNode* v = open();
  for (const int32_t code : {302, 313, 318, 320}) {
    for (const char* bad : {"abc", "12abc", "  "}) {
      SCOPED_TRACE(std::to_string(code) + " \"" + bad + "\"");
      SetNdtVal(5, code, "", 7.5);
      nv::platform::recorded_messages().clear();
      type(v, 5, code, bad);
      EXPECT_DOUBLE_EQ(GetNdtVal(5, nullptr, code), 7.5);
      ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
      EXPECT_TRUE(std::string_view(nv::platform::recorded_messages()[0].text).starts_with("Invalid Number For The ") &&
                std::string_view(nv::platform::recorded_messages()[0].text).ends_with(" - Enter A Numeric Value..."))
        << "the refusal names no column: " << nv::platform::recorded_messages()[0].text;
      EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
    }
  }
}

// A name typed with a character Windows-1252 holds beyond Latin-1 ("€",
// "–") keeps it, as every table and the data panel take typed text.
TEST_F(ViewNodeTest, ATypedNameKeepsEveryCharacterTheStoreCanHold) {
  ViewNode* v = open();
  click(v, 5, 301);
  ASSERT_TRUE(v->GRD_DAT()->isVisible());
  v->GRD_DAT()->setText(QString::fromUtf8((std::string(38, 'a') + "\xE2\x82\xAC\xE2\x80\x93").c_str()));
  int16_t key = 13;
  v->Editor_KeyPress(key);
  char name[64] = {};
  GetNdtVal(5, name, 301);
  EXPECT_EQ(std::string(name), std::string(38, 'a') + "\x80\x96");
}

TEST_F(ViewNodeTest, AnEditorClosedUnchangedChangesNothing) {
  nv::shell::settings_globals().Preferences[4] = 1;  // undo on
  nv::editor::reset_undo_state();
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
  ViewNode* v = open();
  SetNdtVal(4, 302, "", 50);
  v->Paint_Rows();
  auto& io = nv::shell::model_io_state();
  io.Model_Saved = 1;
  nv::shell::helper_globals().Solution_Current = 1;
  const int16_t before = nv::editor::current_undo_slot();
  for (int32_t code : {302, 301, 304, 314}) {
    SCOPED_TRACE(code);
    click(v, 4, code);
    ASSERT_TRUE(v->GRD_DAT()->isVisible() || v->GRD_LST()->isVisible());
    int16_t key = 13;
    v->Editor_KeyPress(key);
  }
  EXPECT_EQ(nv::editor::current_undo_slot(), before);
  EXPECT_EQ(io.Model_Saved, 1);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 1);
  EXPECT_EQ(ndt(4, 332), 0);
  EXPECT_EQ(ndt(4, 302), 50);
  type(v, 4, 302, "55");
  EXPECT_EQ(ndt(4, 302), 55);
  EXPECT_NE(nv::editor::current_undo_slot(), before);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
}

TEST_F(ViewNodeTest, TogglesFlipInPlaceAndLocksRefuse) {
  SetNdtVal(1, 303, "", 1);  // a solved pressure: locked
  SetNdtVal(1, 307, "", 0);
  SetNdtVal(1, 312, "", 0);
  SetNdtVal(1, 318, "", 0.6);
  ViewNode* v = open();
  FlexGrid* g = v->GRD(0);
  const int32_t r = row_of(v, 1);
  // Locked: the pressure opens no editor.
  click(v, 1, 302);
  EXPECT_FALSE(v->GRD_DAT()->isVisible());
  struct Case {
    int32_t code;
    std::string shown;
    double stored;
  };
  // The cell text decides, whatever its case.
  g->setTextMatrix(r, column(v, 303), "no");
  const Case cases[] = {{303, "Yes", 0}, {307, "Yes", 1}, {312, "Off", 1}, {333, "No", -0.6}};
  for (const Case& c : cases) {
    click(v, 1, c.code);
    EXPECT_FALSE(v->GRD_DAT()->isVisible()) << c.code;
    EXPECT_EQ(g->TextMatrix(r, column(v, c.code)), c.shown) << c.code;
    EXPECT_NEAR(ndt(1, c.code == 333 ? 318 : c.code), c.stored, 1e-6) << c.code;
  }
  // Pressure Known now "Yes": the pressure cell is editable at once.
  EXPECT_EQ(g->cell_back_color(r, column(v, 302)), 0);
  click(v, 1, 302);
  EXPECT_TRUE(v->GRD_DAT()->isVisible());
  int16_t esc = 27;
  v->Editor_KeyPress(esc);
  // A node on a pipe of an inactive facility refuses with a message.
  nv::platform::recorded_messages().clear();
  SetNdtVal(9, 307, "", 0);
  if (GetFacActiveNode(9) == 0) {
    click(v, 9, 307);
    EXPECT_EQ(ndt(9, 307), 0);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text,
              "Cannot Edit - Node Connected To A Pipe With An Inactive Facility Type...");
  } else {
    ADD_FAILURE() << "the fixture's dead pipe leaves its nodes active";
  }
}

TEST_F(ViewNodeTest, ACellOfTwoEntriesTakesATypedEntryOrRefusesItWithWords) {
  SetNdtVal(1, 303, "", 1);  // pressure computed: "No"
  SetNdtVal(1, 307, "", 0);
  SetNdtVal(1, 312, "", 0);
  ViewNode* v = open();
  FlexGrid* g = v->GRD(0);
  const int32_t r = row_of(v, 1);
  ASSERT_GT(r, 0);
  struct Case {
    int32_t code;
    std::string typed, shown;
    double stored;
  };
  // Each entry typed whole, begun, in either case; "o" alone begins both
  // of On and Off and changes nothing until its next letter, "f".
  const Case cases[] = {{303, "Yes", "Yes", 0}, {303, "n", "No", 1},  {303, "YE", "Yes", 0},
                        {307, "y", "Yes", 1},   {307, "No", "No", 0}, {312, "o", "On", 0},
                        {312, "f", "Off", 1},   {312, "On", "On", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SCOPED_TRACE(c.typed);
    // The cell reached by the keys, then the entry typed and Return.
    g->setRow(r);
    g->setCol(column(v, c.code));
    g->setFocus();
    nv::shell::test::type_on(g, c.typed);
    if (c.typed == "o") {
      EXPECT_EQ(g->TextMatrix(r, column(v, c.code)), c.shown);
      EXPECT_NEAR(ndt(1, c.code), c.stored, 1e-6);
      continue;
    }
    nv::shell::test::send_key(g, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(v->GRD_DAT()->isVisible());
    EXPECT_EQ(g->TextMatrix(r, column(v, c.code)), c.shown);
    EXPECT_NEAR(ndt(1, c.code), c.stored, 1e-6);
  }
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  // Letters that begin no entry are refused with words, the cell kept.
  struct Refused {
    int32_t code;
    std::string typed, text;
  };
  const Refused refused[] = {{303, "x", "Invalid Entry For The Pressure Known - Enter Yes Or No..."},
                             {303, "Yo", "Invalid Entry For The Pressure Known - Enter Yes Or No..."},
                             {312, "q", "Invalid Entry For The External Load Status - Enter On Or Off..."}};
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.typed);
    nv::platform::recorded_messages().clear();
    g->setRow(r);
    g->setCol(column(v, c.code));
    const std::string before = g->TextMatrix(r, column(v, c.code));
    const double stored = ndt(1, c.code);
    nv::shell::test::type_on(g, c.typed);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text, c.text);
    EXPECT_EQ(g->TextMatrix(r, column(v, c.code)), before);
    EXPECT_EQ(ndt(1, c.code), stored);
  }
  // A typed entry meets every check a click meets: a node on a pipe of an
  // inactive facility refuses as a click does.
  nv::platform::recorded_messages().clear();
  SetNdtVal(9, 307, "", 0);
  v->Paint_Rows();
  const int32_t r9 = row_of(v, 9);
  ASSERT_GT(r9, 0);
  g->setRow(r9);
  g->setCol(column(v, 307));
  nv::shell::test::type_on(g, "yes");
  EXPECT_EQ(ndt(9, 307), 0);
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "Cannot Edit - Node Connected To A Pipe With An Inactive Facility Type...");
}

// A node needs one of its pressure and load given: a known pressure leaves
// the load to the solver, whichever road sets it, and a pressure left to
// the solver takes the load as given (0 given, 1 computed).
TEST_F(ViewNodeTest, AKnownFlagSetsTheOtherByOneRuleOnEveryRoad) {
  struct Case {
    int32_t field;
    int16_t before_p, before_l, value, after_p, after_l;
  };
  const Case cases[] = {
      {303, 1, 0, 0, 0, 1},  // the pressure given: the load computed
      {303, 0, 1, 1, 1, 0},  // the pressure computed: the load given
      {303, 1, 0, 1, 1, 0},  // unchanged
      {306, 1, 0, 1, 0, 1},  // the load computed: the pressure given
      {306, 0, 1, 0, 0, 0},  // both given, as the panel allows after asking
  };
  const char* roads[] = {"table", "mass update", "node merge"};
  ViewNode* v = open();
  FlexGrid* g = v->GRD(0);
  for (const char* road : roads)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(road) + " " + std::to_string(c.field) + " to " + std::to_string(c.value) +
                   " from " + std::to_string(c.before_p) + "/" + std::to_string(c.before_l));
      SetNdtVal(2, 303, "", c.before_p);
      SetNdtVal(2, 306, "", c.before_l);
      const std::string road_name = road;
      if (road_name == "table") {
        v->Paint_Rows();
        const int32_t r = row_of(v, 2);
        g->setTextMatrix(r, column(v, c.field), c.value == 0 ? "No" : "Yes");
        click(v, 2, c.field);
        // The row shows what the store holds.
        EXPECT_EQ(g->TextMatrix(r, column(v, 306)), c.after_l == 0 ? "Yes" : "No");
        EXPECT_EQ(g->TextMatrix(r, column(v, 303)), c.after_p == 0 ? "Yes" : "No");
      } else if (road_name == "mass update") {
        nv::editor::Update_Node_Value(2, "", 0, int16_t(c.field), c.value);
      } else {
        nv::exchange::write_merged_node_value(2, c.field, c.value == 0 ? "Yes" : "No", {});
      }
      EXPECT_EQ(ndt(2, 303), c.after_p);
      EXPECT_EQ(ndt(2, 306), c.after_l);
    }
}

TEST_F(ViewNodeTest, TabOneWithoutAttributeSource) {
  // Last closed on tab 1 with a source; without one it opens on tab 0.
  node_link(11, {{"OWNER", 10, 20, "OWNER", 1, "", 0}});
  nv::data::AttKindState& att = nv::data::att_state().kinds[2];
  ViewNode* v = open();
  v->TB()->setCurrentIndex(1);
  QApplication::processEvents();
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  att.settings.Link_On = 0;
  v = open();
  EXPECT_FALSE(v->TB()->isTabEnabled(1));
  EXPECT_EQ(v->current_tab(), 0);
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  // Linked but of a kind the table does not show.
  att.settings.Link_On = 1;
  att.settings.File_Type = 5;
  v = open();
  EXPECT_FALSE(v->TB()->isTabEnabled(1));
}

TEST_F(ViewNodeTest, SortFindGoToAndSelection) {
  ViewNode* v = open();
  // Reported live nodes in record order.
  EXPECT_EQ(listed(), (std::vector<int32_t>{1, 2, 3, 4, 5, 9, 10}));
  v->IMG_AZ_Click();
  // 1.5, 2, 10, then A1, D1, D2, b in byte order.
  EXPECT_EQ(listed(), (std::vector<int32_t>{5, 2, 1, 3, 9, 10, 4}));
  EXPECT_EQ(v->GRD(0)->TextMatrix(1, 1), "1.5");
  v->IMG_ZA_Click();
  EXPECT_EQ(listed(), (std::vector<int32_t>{1, 2, 5, 4, 10, 9, 3}));
  // Find by name, ignoring case.
  auto& s = table_seams();
  s.FindValue = [&](int16_t mode, const std::string& caption, QWidget*) {
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(caption, "Name...");
    nv::shell::settings_globals().Dialog_Result = 0;
    const auto& rows = Node_Table_Rows();
    for (int32_t p = 1; p <= rows[0]; ++p)
      if (nv::platform::ascii_upper(ndt_text(rows[size_t(p)], 301)) == "D1") s.Find_Last_Record = p;
  };
  // The record found is in view and its row marked (the list is one page).
  auto marked = [v] { return v->GRD(0)->TextMatrix(v->st.Highlighted_Row, 1); };
  v->IMG_FIND_Click();
  EXPECT_EQ(marked(), "D1");
  // Go to a record, and "L" (a number past the count) to the last.
  s.SetGoto = [](QWidget*) { nv::shell::settings_globals().Dialog_Result = 0; };
  s.Goto_Record = 4;
  v->IMG_GOTO_Click();
  EXPECT_EQ(marked(), "b");
  s.Goto_Record = 1000000;
  v->IMG_GOTO_Click();
  EXPECT_EQ(marked(), "A1");
  // A query replaces the list, even with a longer one; reset rebuilds it.
  s.SetQuery = [](int16_t mode) {
    EXPECT_EQ(mode, 3);
    Node_Table_Rows() = {2, 9, 1};
    nv::shell::settings_globals().Dialog_Result = 0;
  };
  v->IMG_SEL_SET_Click();
  EXPECT_EQ(v->VSCRL(0)->maximum(), 1) << "two records fill less than a page";
  v->VSCRL(0)->setValue(1);
  EXPECT_EQ(v->GRD(0)->TextMatrix(1, 1), "D1");
  EXPECT_EQ(v->GRD(0)->TextMatrix(2, 1), "10");
  EXPECT_EQ(v->GRD(0)->TextMatrix(3, 1), "");
  s.Goto_Record = 3;  // not in the list: the view stays
  v->IMG_GOTO_Click();
  EXPECT_EQ(v->GRD(0)->TextMatrix(1, 1), "D1");
  v->IMG_SEL_RESET_Click();
  EXPECT_EQ(listed().size(), 7u);
  // Multiple edit of the listed nodes, "Close && Solve" solves.
  int solves = 0;
  s.SetMultiEdit = [&](int16_t mode) {
    EXPECT_EQ(mode, -2);
    const auto& sel = nv::editor::pick_state().Selection_Set;
    EXPECT_EQ(std::vector<int32_t>(sel.begin() + 1, sel.end()), listed());
    EXPECT_EQ(sel[0], int32_t(listed().size()));
    nv::shell::settings_globals().Dialog_Result = -2;
  };
  s.Solve_Model = [&](const std::string&, int16_t, int16_t, int16_t, int16_t) { ++solves; };
  v->IMG_SEL_MUP_Click();
  EXPECT_EQ(solves, 1);
  // Quick solve and undo go to their owners.
  std::vector<int16_t> routed;
  s.CMD__Router = [&](int16_t n, int16_t) { routed.push_back(n); };
  v->IMG_SOLVE_Click();
  EXPECT_EQ(routed, std::vector<int16_t>{288});
  std::vector<int16_t> undone;
  s.Undo_Restore = [&](int16_t type, int16_t redo, int16_t view) {
    undone = {type, redo, view};
    SetNdtVal(2, 332, "", -1);  // the step took back an added node
  };
  v->IMG_UNDO_Click();
  EXPECT_EQ(undone, (std::vector<int16_t>{300, 0, 0}));
  EXPECT_EQ(listed(), (std::vector<int32_t>{1, 3, 4, 5, 9, 10}));
  // The favourite button adds the highlighted node.
  std::vector<std::pair<int32_t, int16_t>> favs;
  s.Grd_Add_Favorite = [&](int32_t r, int16_t k) { favs.push_back({r, k}); };
  click(v, 4, 301);
  int16_t esc = 27;
  v->Editor_KeyPress(esc);
  v->IMG_FAV_Click();
  EXPECT_EQ(favs, (std::vector<std::pair<int32_t, int16_t>>{{4, 2}}));
}

// The find dialog itself, in its node-table mode, over the listed rows.
TEST_F(ViewNodeTest, FindDialogSearchesTheListedNodes) {
  ViewNode* v = open();
  v->IMG_ZA_Click();
  std::string frame;
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& f = dynamic_cast<FindValue&>(d);
    frame = f.FRM->title().toStdString();
    f.TXT->setText("d1");
    f.CMD_Click(0);
  };
  v->IMG_FIND_Click();
  nv::shell::modal_driver() = nullptr;
  EXPECT_EQ(frame, "Name...");
  EXPECT_EQ(v->GRD(0)->TextMatrix(v->st.Highlighted_Row, 1), "D1");
  // The found node's row is the highlighted, current one.
  EXPECT_EQ(v->GRD(0)->Row(), v->st.Highlighted_Row);
}

TEST_F(ViewNodeTest, PrintAndCsv) {
  ViewNode* v = open();
  v->IMG_PRINT_Click();
  const auto texts = printer.sheet_texts(1);
  ASSERT_EQ(texts.size(), 1u + 7u);
  EXPECT_EQ(texts[0], "Node Model Data Report - " + model + " 3");
  EXPECT_EQ(texts[1].substr(0, 5), "1|10|");
  // One sheet as PDF for a person to look at.
  std::filesystem::path out = std::filesystem::path(NV_SOURCE_DIR).parent_path();
  QPrinter qp(QPrinter::HighResolution);
  qp.setOutputFormat(QPrinter::PdfFormat);
  const std::string pdf = tree.path("nodes.pdf");
  qp.setOutputFileName(QString::fromStdString(pdf));
  nv::platform::QtReportPrinter pdf_printer(&qp);
  pdf_printer.ScaleInches(0.5, 0.5);
  for (const auto& line : listed_cells(*v, 0)) {
    std::string t;
    for (const auto& c : line) t += c + "  ";
    pdf_printer.Print(t.substr(0, 120));
  }
  pdf_printer.EndDoc();
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
  // CSV: what the grid engine writes for kind 3 and "_n.csv", a hidden
  // column left out.
  table_seams().Save_Grid_CSV = [&](TableView& view, int16_t kind, const std::string& suffix) {
    EXPECT_EQ(kind, 3);
    std::ofstream out(nv::shell::settings_globals().Current_Model + suffix, std::ios::binary);
    for (const auto& line : listed_cells(static_cast<ViewNode&>(view), 0)) {
      std::string t;
      for (size_t i = 0; i < line.size(); ++i) t += (i ? "," : "") + line[i];
      out << t << "\r\n";
    }
  };
  v->GRD(0)->setColWidth(column(v, 377), 0);
  v->IMG_CSV_Click();
  std::ifstream in(model + "_n.csv", std::ios::binary);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.substr(0, 14), "1,10," + fixed(0, 2) + ",PSIG");
}

// n nodes of the default facility, every third name alphanumeric.
void big_model(int32_t n) {
  std::vector<std::string> names;
  for (int32_t i = 1; i <= n; ++i) names.push_back((i % 3 == 0 ? "N" : "") + std::to_string(i));
  build_network(names, {});
  for (int32_t i = 1; i <= n; ++i) SetFacNodeDflt(i);
}

TEST_F(ViewNodeTest, VirtualRowsOverAHundredThousandNodes) {
  big_model(100000);
  ViewNode* v = open();
  QScrollBar* bar = v->VSCRL(0);
  // One bar unit a node: an arrow moves one node, a page the rows shown
  // less one, and both reach every node; the last place shows the last
  // page whole.
  FlexGrid* g = v->GRD(0);
  EXPECT_EQ(bar->maximum(), 100000 - (g->Rows() - 1) + 1);
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(g->TextMatrix(1, 0), "2");
  const int shown = g->Rows() - 1;
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(g->TextMatrix(1, 0), std::to_string(2 + shown - 1));
  const StepsSeen paged = records_seen(bar, g, QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(paged.records, 100000u);
  EXPECT_EQ(paged.steps, size_t((100000 - shown + shown - 2) / (shown - 1)));
  // Arrowed past 32,000 nodes (arrowed from first to last, every one of the
  // 100,000 is seen; a stretch keeps the test short): one node an arrow.
  const StepsSeen arrowed = records_seen(bar, g, QAbstractSlider::SliderSingleStepAdd, 40000, 1000);
  EXPECT_EQ(arrowed.steps, 1000u);
  EXPECT_EQ(arrowed.records, size_t(1000 + shown));
  EXPECT_EQ(g->TextMatrix(1, 0), "41000");
  // The bottom of the bar shows the last page, the last node on its last row.
  bar->setValue(100000);
  EXPECT_EQ(g->TextMatrix(1, 0), std::to_string(100000 - shown + 1));
  EXPECT_EQ(g->TextMatrix(shown, 0), "100000");
  bar->setValue(1);
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
  // A node deleted meanwhile leaves no empty row.
  SetNdtVal(2, 332, "", -1);
  v->Paint_Rows();
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
  EXPECT_EQ(g->TextMatrix(2, 0), "3");
  // Go to a position near the top: the bar stays in its range.
  table_seams().SetGoto = [](QWidget*) { nv::shell::settings_globals().Dialog_Result = 0; };
  table_seams().Goto_Record = 1;
  v->IMG_GOTO_Click();
  EXPECT_EQ(bar->value(), 1);
  // The tabs' bars hold the same value.
  bar->setValue(500);
  EXPECT_EQ(v->VSCRL(1)->value(), 500);
}

TEST_F(ViewNodeTest, ReopenKeepsTabWidthsAndPositionAndSortsOnOpen) {
  big_model(1000);
  node_link(11, {{"OWNER", 10, 20, "OWNER", 1, "", 0}, {"SIZE", 10, 20, "SIZE", 1, "", 0}});
  ViewNode* v = open();
  v->GRD(0)->setColWidth(1, 2222);
  v->VSCRL(0)->setValue(50);
  v->TB()->setCurrentIndex(1);
  QApplication::processEvents();
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  EXPECT_EQ(nv::shell::model_values().Report_Options[0], "50");
  v = open();
  EXPECT_EQ(v->current_tab(), 1);
  EXPECT_EQ(v->GRD(0)->ColWidth(1), 2222);
  EXPECT_EQ(v->VSCRL(0)->value(), 50);
  EXPECT_EQ(v->GRD(1)->TextMatrix(1, 0), "50");
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  // Sorted on open: numeric names by value first, then N3, N6 ... by bytes.
  nv::shell::model_values().Report_Options[8] = "1";
  nv::shell::model_values().Report_Options[0] = "1";
  v = open();
  EXPECT_EQ(listed()[0], 1);
  EXPECT_EQ(listed()[1], 2);
  EXPECT_EQ(listed()[2], 4);
  // 667 numeric names, the last 1000; then "N102" before "N12".
  EXPECT_EQ(listed()[666], 1000);
  EXPECT_EQ(listed()[667], 102);
  nv::shell::model_values().Report_Options[8] = "2";
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  v = open();
  EXPECT_EQ(listed()[0], 1000);
}

TEST_F(ViewNodeTest, Screenshot) {
  for (int32_t r = 1; r <= 5; ++r) {
    SetNdtVal(r, 302, "", 50 - r * 1.25);
    SetNdtVal(r, 305, "", r * 3.5);
    SetNdtVal(r, 321, "", 1000 + r * 250.5);
    SetNdtVal(r, 322, "", 2000 - r * 125.25);
    SetNdtVal(r, 381, "", r % 3);
  }
  ViewNode* v = open();
  v->resize(1300, 420);
  QApplication::processEvents();
  v->GRD(0)->setRow(2);
  v->GRD(0)->set_mouse_cell(2, 1);
  v->GRD_Click(0);
  int16_t esc = 27;
  v->Editor_KeyPress(esc);
  QApplication::processEvents();
  const QString dir = QString(NV_SOURCE_DIR) + "/build/test-output/tables_view_node";
  QDir().mkpath(dir);
  EXPECT_TRUE(v->grab().save(dir + "/node_table.png"));
}

}  // namespace
}  // namespace nv::tables::test
