// The user text table's grid: its captions, the cell texts and colours of a
// fixture of user texts, deleted texts left out, hidden columns skipped, and
// only the rows in view painted until the grid scrolls to the others.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <cstdlib>
#include <string>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "editor/annotation/annotation_support.h"
#include "editor/selection/query_engine.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/FindValue.h"
#include "tables/ViewGtx.h"
#include "tables/attribute_windows/SetQuery.h"
#include "shell/tests/window_test_support.h"

namespace nv::tables::test {
namespace {

class UserTextViewTest : public nv::editor::test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 0);
    DefaultFac();
    ReadUserText(1, 0, "", 0);
    nv::shell::model_values().Coord_Units = "FT";
  }
  static int32_t add(const char* text, int16_t rotation = 0, int32_t colour = 0) {
    ReallocTXY(int32_t(GetGtxVal(0, nullptr, 615)) + 1);
    const int32_t t = GetNextGtxCnt();
    UpdateTXY(t, 100.25, 250.5, 5, rotation, colour, 0, 0, 0, 0, text);
    return t;
  }
  static std::string row_text(const FlexGrid& g, int32_t r) {
    std::string s;
    for (int32_t c = 0; c < g.Cols(); ++c) s += g.TextMatrix(r, c) + "|";
    return s;
  }
};

TEST_F(UserTextViewTest, CaptionsCarryTheCoordinateUnit) {
  ViewGtx v;
  v.Make_Header();
  const FlexGrid& g = *v.GRD(-1);
  ASSERT_EQ(g.Cols(), 15);
  EXPECT_EQ(row_text(g, 0),
            "Record Number|Value|Facility Type|Rotation, Deg|Height, FT|Display Style|Width, FT|Line Spacing|"
            "Bold|Italic|Underline|Color|Transparent|X-Coordinate, FT|Y-Coordinate, FT|");
  const int32_t codes[] = {0, 601, 609, 602, 603, 604, 621, 622, 605, 606, 607, 608, 624, 617, 618};
  for (int32_t c = 0; c < 15; ++c) EXPECT_EQ(g.ColData(c), codes[c]) << c;
  // The facility column is twice its caption's measure.
  EXPECT_GT(g.ColWidth(2), g.ColWidth(3));
}

TEST_F(UserTextViewTest, CellsByCode) {
  const int32_t single = add("First line  \r\nsecond line");
  const int32_t gone = add("deleted");
  const int32_t multi = add("Block", 900, 0x00FF00);
  const int32_t spaced = add("Spaced");
  SetGtxVal(multi, 604, "", 12.5);
  SetGtxVal(multi, 605, "", 1);
  SetGtxVal(multi, 624, "", 1);
  SetGtxVal(spaced, 604, "", 3);
  SetGtxVal(spaced, 616, "", 1.5);
  DelTXY(gone);
  ViewGtx v;
  v.Make_Header();
  v.Paint_All = true;
  v.Paint_Rows();
  const FlexGrid& g = *v.GRD(-1);
  // Three live texts: the deleted one has no row.
  ASSERT_EQ(g.Rows(), 4);
  struct Cell {
    int32_t row, col;
    std::string text;
    int32_t colour;
  } cells[] = {
      {1, 0, std::to_string(single), -2},
      {1, 1, "First line", 0},
      {1, 3, "90.000", 0},  // east, shown as a bearing
      {1, 4, "5", 0},
      {1, 5, "Single Line", 0},
      {1, 6, "", 0xFFFFC0},  // no width or spacing for one line
      {1, 7, "", 0xFFFFC0},
      {1, 8, "No", 0},
      {1, 11, "", 0},
      {1, 12, "Yes", 0},  // a stored 0 reads "Yes"
      {2, 0, std::to_string(multi), -2},
      {2, 3, "0.000", 0},  // north
      {2, 5, "Multiline", 0},
      {2, 6, "12.5", 0},
      {2, 7, "1", 0},  // no spacing stored
      {2, 8, "Yes", 0},
      {2, 11, "", 0x00FF00},
      {2, 12, "No", 0},
      {3, 1, "Spaced", 0},
      {3, 7, "1.5", 0},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(g.TextMatrix(c.row, c.col), c.text) << c.row << "," << c.col;
    if (c.colour != -2) {
      EXPECT_EQ(g.cell_back_color(c.row, c.col), c.colour) << c.row << "," << c.col;
    }
  }
  EXPECT_NEAR(std::stod(g.TextMatrix(1, 13)), 100.25, 0.5);
  EXPECT_NEAR(std::stod(g.TextMatrix(1, 14)), 250.5, 0.5);
  // A hidden column is left unpainted.
  v.GRD(-1)->setColWidth(4, 0);
  SetGtxVal(single, 603, "", 7);
  v.Paint_Rows();
  EXPECT_EQ(g.TextMatrix(1, 4), "5");
  EXPECT_EQ(g.TextMatrix(1, 1), "First line");
}

TEST_F(UserTextViewTest, EmptyModelShowsTheHeaderOnly) {
  ViewGtx v;
  v.Make_Header();
  v.Paint_Rows();
  EXPECT_EQ(v.GRD(-1)->Rows(), 1);
  EXPECT_EQ(v.Gtx_Row_Index[0], 0);
}

TEST_F(UserTextViewTest, OnlyTheRowsInViewArePaintedUntilScrolled) {
  for (int i = 1; i <= 300; ++i) add(("Text " + std::to_string(i)).c_str());
  ViewGtx v;
  v.resize(600, 300);
  v.show();
  QApplication::processEvents();
  v.Make_Header();
  v.Paint_Rows();
  FlexGrid& g = *v.GRD(-1);
  ASSERT_EQ(g.Rows(), 301);
  EXPECT_EQ(g.TextMatrix(1, 1), "Text 1");
  EXPECT_EQ(g.TextMatrix(250, 1), "");
  QApplication::processEvents();
  g.setTopRow(250);
  QApplication::processEvents();
  EXPECT_EQ(g.TextMatrix(250, 1), "Text 250");
  // A new text goes to the end of the index; a deleted one leaves it.
  DelTXY(1);
  add("Newest");
  v.Paint_All = true;
  v.Paint_Rows();
  ASSERT_EQ(v.Gtx_Row_Index[0], 300);
  EXPECT_EQ(v.Gtx_Row_Index[1], 2);
  EXPECT_EQ(g.TextMatrix(300, 1), "Newest");
}

class UserTextEditTest : public UserTextViewTest {
 protected:
  ViewGtx* v = nullptr;
  int32_t t = 0;
  void SetUp() override {
    UserTextViewTest::SetUp();
    t = add("Caption\r\nsecond line");
    v = Show_View_Gtx();
    ASSERT_NE(v, nullptr);
    QApplication::processEvents();
  }
  void TearDown() override {
    if (v) v->CMD_CLOSE_Click();
    QApplication::processEvents();
    UserTextViewTest::TearDown();
  }
  int32_t col(int32_t code) const {
    for (int32_t c = 0; c < v->GRD(-1)->Cols(); ++c)
      if (v->GRD(-1)->ColData(c) == code) return c;
    return -1;
  }
  void click(int32_t code) {
    FlexGrid* g = v->GRD(-1);
    g->setRow(1);
    g->setCol(col(code));
    g->set_mouse_cell(1, col(code));
    v->GRD_Click();
  }
  // Types into the text box the click opened and presses Enter.
  void type(int32_t code, const std::string& text) {
    click(code);
    ASSERT_TRUE(v->GRD_DAT()->isVisible()) << code;
    v->GRD_DAT()->setText(QString::fromStdString(text));
    int16_t enter = 13;
    v->Editor_KeyPress(enter);
  }
  static double field(int32_t r, int32_t code) { return GetGtxVal(r, nullptr, code); }
  static void set_gtx_value(int32_t r, const char* text) { SetGtxVal(r, 601, text, 0); }
};

TEST_F(UserTextEditTest, TypedValuesAreWrittenBack) {
  struct Case {
    int32_t code;
    const char* typed;
    int32_t field;
    double stored;
  } cases[] = {
      {602, "0", 602, 900},    // north
      {602, "45", 602, 450},   // counter-clockwise from east
      {602, "720", 602, 900},  // within one turn
      {602, "-90", 602, 1800}, {603, "7.5", 603, 7.5}, {617, "1250.5", 617, 1250.5}, {618, "12", 618, 12},
  };
  for (const Case& c : cases) {
    nv::shell::Drop_Model_Changes();
    type(c.code, c.typed);
    EXPECT_NEAR(field(t, c.field), c.stored, 1e-6) << c.code << " " << c.typed;
    EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  }
  // Text that is no number is refused naming its column; the value stays.
  nv::platform::recorded_messages().clear();
  type(618, "abc");
  EXPECT_NEAR(field(t, 618), 12, 1e-9);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "Invalid Number For The Y-Coordinate - Enter A Numeric Value...");
  // The value's first line changes; the others stay.
  type(601, "Heading");
  EXPECT_EQ(nv::editor::gtx_value(t), "Heading\r\nsecond line");
}

// An editor closed on the text it showed changes nothing: no changed
// mark, the solution stays current, the value keeps its other lines.
TEST_F(UserTextEditTest, AnEditorClosedUnchangedChangesNothing) {
  nv::shell::Drop_Model_Changes();
  nv::shell::helper_globals().Solution_Current = 1;
  for (int32_t code : {601, 603, 617}) {
    click(code);
    ASSERT_TRUE(v->GRD_DAT()->isVisible()) << code;
    int16_t enter = 13;
    v->Editor_KeyPress(enter);
  }
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 1);
  EXPECT_EQ(nv::editor::gtx_value(t), "Caption\r\nsecond line");
}

TEST_F(UserTextEditTest, TogglesListsAndTheColourWriteAtOnce) {
  click(624);  // a stored 0 reads "Yes"
  EXPECT_EQ(field(t, 624), 1);
  EXPECT_EQ(v->GRD(-1)->TextMatrix(1, col(624)), "No");
  EXPECT_FALSE(v->GRD_DAT()->isVisible());
  click(605);
  EXPECT_EQ(field(t, 605), 1);
  EXPECT_EQ(v->GRD(-1)->TextMatrix(1, col(605)), "Yes");
  // "Multiline" sets the width to ten times the height; the row repaints.
  click(604);
  ASSERT_TRUE(v->GRD_LST()->isVisible());
  v->GRD_LST()->setCurrentIndex(v->GRD_LST()->findText("Multiline"));
  int16_t enter = 13;
  v->Editor_KeyPress(enter);
  EXPECT_EQ(field(t, 604), 50);
  EXPECT_EQ(v->GRD(-1)->TextMatrix(1, col(621)), "50");
  EXPECT_EQ(v->GRD(-1)->TextMatrix(1, col(622)), "1");
  // A facility list closed with nothing chosen keeps the facility.
  const double facility = field(t, 609);
  click(609);
  ASSERT_TRUE(v->GRD_LST()->isVisible());
  v->GRD_LST()->setCurrentIndex(-1);
  v->Editor_KeyPress(enter = 13);
  EXPECT_EQ(field(t, 609), facility);
  // The colour: chosen, then cancelled.
  nv::platform::script_colors({0x0000FF});
  click(608);
  EXPECT_EQ(field(t, 608), 0x0000FF);
  EXPECT_EQ(v->GRD(-1)->cell_back_color(1, col(608)), 0x0000FF);
}

// A Yes/No cell takes its entry typed on it, as a click takes it; letters
// beginning neither are refused with words.
TEST_F(UserTextEditTest, AYesNoCellTakesATypedEntryOrRefusesIt) {
  FlexGrid* g = v->GRD(-1);
  for (const auto& [code, typed, shown, stored] :
       {std::tuple<int32_t, std::string, std::string, double>{624, "no", "No", 1}, {624, "Y", "Yes", 0},
        {605, "yes", "Yes", 1}, {605, "N", "No", 0}}) {
    SCOPED_TRACE(typed);
    g->setRow(1);
    g->setCol(col(code));
    nv::shell::test::type_on(g, typed);
    nv::shell::test::send_key(g, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(v->GRD_DAT()->isVisible());
    EXPECT_EQ(g->TextMatrix(1, col(code)), shown);
    EXPECT_EQ(field(t, code), stored);
  }
  nv::platform::recorded_messages().clear();
  g->setRow(1);
  g->setCol(col(605));
  nv::shell::test::type_on(g, "2");
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_NE(nv::platform::recorded_messages()[0].text.find(" - Enter Yes Or No..."), std::string::npos)
      << nv::platform::recorded_messages()[0].text;
  EXPECT_EQ(g->TextMatrix(1, col(605)), "No");
}

TEST_F(UserTextEditTest, SortsGoToAndReset) {
  add("beta");
  add("Alpha");
  add("gamma");
  auto values = [&] {
    std::string out;
    for (int32_t r = 1; r < v->GRD(-1)->Rows(); ++r) out += v->GRD(-1)->TextMatrix(r, 1) + "|";
    return out;
  };
  v->Paint_All = true;
  v->image_click("IMG_AZ");
  EXPECT_EQ(values(), "Alpha|beta|Caption|gamma|");
  v->image_click("IMG_ZA");
  EXPECT_EQ(values(), "gamma|Caption|beta|Alpha|");
  // The order holds over a repaint, and the reset lists every text again.
  v->Paint_Rows();
  EXPECT_EQ(values(), "gamma|Caption|beta|Alpha|");
  v->image_click("IMG_SEL_RESET");
  EXPECT_EQ(values(), "Caption|beta|Alpha|gamma|");
  // Go to: the record's row at the top.
  for (int i = 0; i < 200; ++i) add("filler");
  v->Paint_Rows();
  QApplication::processEvents();
  table_seams().SetGoto = [](QWidget*) {
    nv::shell::settings_globals().Dialog_Result = 0;
    table_seams().Goto_Record = 150;
  };
  v->image_click("IMG_GOTO");
  QApplication::processEvents();
  const FlexGrid& g = *v->GRD(-1);
  EXPECT_EQ(g.TextMatrix(g.TopRow(), 0), "150");
  // Find: the first listed text whose value holds the search text, any case.
  set_gtx_value(180, "Valve V-12 closed");
  table_seams().FindValue = [](int16_t target, const std::string&, QWidget* caller) {
    find_globals().Find_Target = target;
    FindValue d;
    d.Form_Load(caller);
    d.TXT->setText("v-12");
    d.CMD_Click(0);
  };
  v->image_click("IMG_FIND");
  QApplication::processEvents();
  EXPECT_EQ(g.TextMatrix(g.Row(), 0), "180");
  EXPECT_EQ(g.TextMatrix(g.TopRow(), 1), "Valve V-12 closed");
}

// Rows past 32,767 and 65,536 show their own texts, and an edit there
// reaches its own text, not the one of a row 65,536 places up.
TEST_F(UserTextEditTest, RowsPastSixteenBitsShowAndEditTheirOwnTexts) {
  constexpr int32_t kTexts = 70000;
  for (int32_t i = 2; i <= kTexts; ++i) add(("Text " + std::to_string(i)).c_str());
  v->Paint_Rows();
  QApplication::processEvents();  // the scroll range takes the new rows
  FlexGrid& g = *v->GRD(-1);
  ASSERT_EQ(g.Rows(), kTexts + 1);
  for (int32_t row : {40000, 65537, kTexts}) {
    g.setTopRow(row);
    QApplication::processEvents();
    ASSERT_TRUE(g.RowIsVisible(row)) << row;
    EXPECT_EQ(g.TextMatrix(row, 0), std::to_string(row));
    EXPECT_EQ(g.TextMatrix(row, col(601)), "Text " + std::to_string(row));
  }
  EXPECT_EQ(g.TextMatrix(1, 0), std::to_string(t));
  EXPECT_EQ(g.TextMatrix(1, col(601)), "Caption");
  for (int32_t row : {40000, 65537}) {
    g.setTopRow(row);
    g.setRow(row);
    g.setCol(col(601));
    g.set_mouse_cell(row, col(601));
    v->GRD_Click();
    ASSERT_TRUE(v->GRD_DAT()->isVisible()) << row;
    v->GRD_DAT()->setText(QString::fromStdString("Edited " + std::to_string(row)));
    int16_t enter = 13;
    v->Editor_KeyPress(enter);
    EXPECT_EQ(nv::editor::gtx_value(row), "Edited " + std::to_string(row));
    EXPECT_EQ(g.TextMatrix(row, col(601)), "Edited " + std::to_string(row));
  }
  EXPECT_EQ(nv::editor::gtx_value(t), "Caption\r\nsecond line");
  EXPECT_EQ(g.TextMatrix(1, col(601)), "Caption");
}

// The selection image lists the texts a query finds until the reset; a
// cancelled query leaves the rows.
TEST_F(UserTextEditTest, SelectionSetListsTheMatchesUntilReset) {
  add("Valve A");
  add("Main");
  add("Valve B");
  v->Paint_Rows();
  std::string wanted;
  table_seams().SetQuery = [&](int16_t target) {
    nv::editor::editor_seams().Query_Caller = target;
    SetQuery d;
    d.Form_Load();
    nv::lists::ComboBoxList items(d.LST_WHERE);
    nv::lists::Select_List_Code(items, 601);
    d.LST_WHERE_Click();
    nv::lists::ComboBoxList rel(d.LST[1]);
    nv::lists::Select_List_Code(rel, nv::editor::kRelLike);
    nv::lists::ComboBoxList value(d.LST[2]);
    value.set_list_index(-1);
    value.set_text(wanted);
    if (wanted.empty()) {
      d.CMD_Click(1);
      return;
    }
    d.CMD_Click(0);
    nv::shell::settings_globals().Dialog_Result = 0;
  };
  const FlexGrid& g = *v->GRD(-1);
  auto listed = [&] {
    std::string t;
    for (int32_t r = 1; r < g.Rows(); ++r) t += g.TextMatrix(r, col(601)) + "|";
    return t;
  };
  ResetFacSettings();
  wanted = "valve";
  v->image_click("IMG_SEL_SET");
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "Query Successful - 2 Matches Found...");
  EXPECT_EQ(listed(), "Valve A|Valve B|");
  // A text added since stays out of the matches; the reset lists all.
  add("Valve C");
  v->Paint_Rows();
  EXPECT_EQ(listed(), "Valve A|Valve B|");
  wanted.clear();
  v->image_click("IMG_SEL_SET");
  EXPECT_EQ(listed(), "Valve A|Valve B|");
  v->image_click("IMG_SEL_RESET");
  EXPECT_EQ(listed(), "Caption|Valve A|Main|Valve B|Valve C|");
}

// Printing paints every row first; the multiple edit gets the listed texts.
TEST_F(UserTextEditTest, PrintAndMultipleEditThroughTheirDialogs) {
  for (int i = 2; i <= 300; ++i) add(("Text " + std::to_string(i)).c_str());
  v->Paint_Rows();
  auto& s = table_seams();
  int16_t dialog_kind = 0, report_kind = 0;
  std::string last_row;
  s.SetPrintGridReport = [&](int16_t k) {
    dialog_kind = k;
    int16_t status = 0;
    v->Print_Data(-1, status);
  };
  s.Print_Grid_Report = [&](TableView& view, int16_t, const std::string&, int16_t, int16_t kind) -> int16_t {
    report_kind = kind;
    last_row = view.GRD(-1)->TextMatrix(300, 1);
    return 0;
  };
  v->image_click("IMG_PRINT");
  EXPECT_EQ(dialog_kind, 134);
  EXPECT_EQ(report_kind, 134);
  EXPECT_EQ(last_row, "Text 300");
  int16_t multi_kind = 0;
  std::vector<int32_t> handed;
  s.SetMultiEdit = [&](int16_t k) {
    multi_kind = k;
    handed = nv::editor::pick_state().Selection_Set;
  };
  DelTXY(2);
  v->image_click("IMG_SEL_MUP");
  EXPECT_EQ(multi_kind, -9);
  ASSERT_EQ(handed.size(), 300u);
  EXPECT_EQ(handed[0], 299);
  EXPECT_EQ(handed[1], t);
  EXPECT_EQ(handed[2], 3);
}

// A look at the grid (NV_SHOT_DIR names where the picture goes).
TEST_F(UserTextViewTest, Screenshot) {
  const char* dir = std::getenv("NV_SHOT_DIR");
  if (!dir) GTEST_SKIP();
  add("Main Street 4 PE", 0);
  const int32_t m = add("Regulator Station 12\r\nInlet 60 PSIG", 450, 0x0000FF);
  SetGtxVal(m, 604, "", 40);
  add("North arrow", 900);
  ViewGtx v;
  v.resize(1300, 300);
  v.show();
  QApplication::processEvents();
  v.Make_Header();
  v.Paint_Rows();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  v.grab().save(QString("%1/user_text_table.png").arg(dir));
}

}  // namespace
}  // namespace nv::tables::test
