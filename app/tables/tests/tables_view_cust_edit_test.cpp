// Editing in the customer table: what each white cell's commit stores,
// the node loads it moves (worked out here from the customers' fields),
// the cell text, the changed mark, the unsaved model, one undo step per
// edit and its undo from the table; lists closed with no entry, Escape,
// inactive facilities and read-only cells.
#include <QApplication>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/cust_loads.h"
#include "editing/undo_journal.h"
#include "platform/num_text.h"
#include "proptables/facility_types.h"
#include "tables/ViewCust.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

double cdt(int32_t r, int32_t code) {
  char none[2] = {};
  return GetCdtVal(r, none, code);
}
std::string cdt_text(int32_t r, int32_t code) {
  char buf[64] = {};
  GetCdtVal(r, buf, code);
  std::string s = buf;
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}
double ndt(int32_t r, int32_t code) {
  char none[2] = {};
  return GetNdtVal(r, none, code);
}
int16_t undo_steps() { return nv::editor::undo_state().Undo_Cursor; }

class CustEditTest : public TablesTest {
 protected:
  ViewCust* v = nullptr;
  void SetUp() override {
    TablesTest::SetUp();
    FacRow retired{"Retired", 6};
    retired.active = 0;
    tree.write("settings/f.fac", fac_file_10_1({{"UnSpecified", 0}, {"Mains", 5}, retired}));
    Load_Fac_Table(settings + "f.fac");
    build_network({"A", "B", "C"}, {{1, 2, 0, 5}, {2, 3, 0, 6}});
    Apply_Fac_Defaults();
    auto& mv = nv::shell::model_values();
    mv.Decimals_Table[15] = 2;
    mv.Decimals_Table[25] = 2;
    ReallocCdt(4);
    ReallocCXY(4);
    for (int32_t i = 1; i <= 4; ++i) {
      const int32_t c = GetNextCdtCnt();
      SetCdtVal(c, 401, "", GetNextCid());
      SetCdtVal(c, 433, "", i == 4 ? 2 : 1);
      SetCdtVal(c, 421, "", 2);
      SetCdtVal(c, 405, "Cfh", 0);
      SetCdtVal(c, 444, "", 1);
      SetCdtVal(c, 404, "", 10 * i);
      SetCdtVal(c, 426, "", 1);
      SetCdtVal(c, 403, "", i == 2 ? 3 : 1);
      SetCdtVal(c, 422, ("C-" + std::to_string(c)).c_str(), 0);
      SetCdtVal(c, 443, "", 0);
    }
    // The nodes carry what the customers put on them.
    int16_t none = 0;
    for (int32_t c = 1; c <= 4; ++c) {
      const int32_t main = int32_t(cdt(c, 433));
      nv::editor::Add_Cust_Load_To_Nodes(c, int32_t(GetPdtVal(main, nullptr, 81)),
                                         int32_t(GetPdtVal(main, nullptr, 82)), 0, none);
    }
    nv::shell::settings_globals().Preferences[4] = 1;
    nv::editor::reset_undo_state();
    nv::editor::Undo_Max_Steps() = 10;
    nv::editor::Undo_Init();
    nv::shell::Drop_Model_Changes();
    nv::shell::helper_globals().Solution_Current = 1;
    v = Show_View_Cust();
    v->resize(1400, 500);
    QApplication::processEvents();
    v->Paint_Rows();
  }
  void TearDown() override {
    if (ViewCust* w = open_view_cust()) {
      w->CMD_CLOSE_Click();
      QApplication::processEvents();
    }
    TablesTest::TearDown();
  }
  // The loads the live customers put on the end nodes of their mains,
  // from the customers' own fields: units x per-unit load x units factor,
  // at the from node, the to node or half at each, in the design-factor
  // field (310) when the load is adjusted, else the fixed one (341).
  static void expect_node_loads() {
    double want[4][2] = {};
    for (int32_t c = 1; c <= 4; ++c) {
      const int32_t main = int32_t(cdt(c, 433));
      if (GetCdtChanged(c) < 0 || main == 0 || cdt(c, 426) == 0) continue;
      const double load = cdt(c, 421) * cdt(c, 404) * cdt(c, 444);
      const int f = cdt(c, 427) != 0 ? 0 : 1;
      const int32_t from = int32_t(GetPdtVal(main, nullptr, 81)), to = int32_t(GetPdtVal(main, nullptr, 82));
      const int app = int(cdt(c, 403));
      if (app == 1) want[from][f] += load;
      if (app == 2) want[to][f] += load;
      if (app == 3) want[from][f] += load / 2, want[to][f] += load / 2;
    }
    for (int32_t n = 1; n <= 3; ++n) {
      EXPECT_NEAR(ndt(n, 310), want[n][0], 1e-3) << "node " << n;
      EXPECT_NEAR(ndt(n, 341), want[n][1], 1e-3) << "node " << n;
    }
  }
  FlexGrid* grid() { return v->GRD(int16_t(v->TB()->currentIndex())); }
  int16_t col_of(int32_t code) {
    for (int16_t c = 0; c < grid()->Cols(); ++c)
      if (grid()->ColData(c) == code) return c;
    ADD_FAILURE() << "no column " << code;
    return 0;
  }
  int16_t row_of(int32_t record) {
    for (int16_t r = 1; r < grid()->Rows(); ++r)
      if (int32_t(nv::platform::vb_val(grid()->TextMatrix(r, 0))) == record) return r;
    ADD_FAILURE() << "no row for " << record;
    return 0;
  }
  void click(int32_t record, int32_t code) {
    const int16_t r = row_of(record), c = col_of(code);
    grid()->setRow(r);
    grid()->setCol(c);
    grid()->set_mouse_cell(r, c);
    v->GRD_Click(int16_t(v->TB()->currentIndex()));
  }
  std::string cell(int32_t record, int32_t code) { return grid()->TextMatrix(row_of(record), col_of(code)); }
  std::string open_editor() {
    if (!v->GRD_LST()->isHidden()) return "lst";
    if (!v->GRD_DAT()->isHidden()) return "dat";
    return "";
  }
  void type_and_enter(const std::string& text) {
    v->GRD_DAT()->setText(QString::fromStdString(text));
    int16_t key = 13;
    v->Editor_KeyPress(key);
  }
  void choose(const std::string& entry) {
    const int i = v->GRD_LST()->findText(QString::fromStdString(entry), Qt::MatchExactly);
    ASSERT_GE(i, 0) << entry;
    v->GRD_LST()->setCurrentIndex(i);
    v->Editor_Click();
  }
};

// A toggle cell takes its entry typed on it, as a click takes it; letters
// beginning no entry are refused with words.
TEST_F(CustEditTest, AToggleCellTakesATypedEntryOrRefusesIt) {
  FlexGrid* g = grid();
  const std::string status = cell(3, 426);
  ASSERT_EQ(status, "On");
  for (const auto& [code, typed, shown, stored] :
       {std::tuple<int32_t, std::string, std::string, double>{426, "of", "Off", 0}, {426, "ON", "On", 1},
        {427, "y", "Yes", 1}, {427, "No", "No", 0}}) {
    SCOPED_TRACE(typed);
    g->setRow(row_of(3));
    g->setCol(col_of(code));
    nv::shell::test::type_on(g, typed);
    nv::shell::test::send_key(g, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(open_editor(), "");
    EXPECT_EQ(cell(3, code), shown);
    EXPECT_DOUBLE_EQ(cdt(3, code), stored);
  }
  nv::platform::recorded_messages().clear();
  g->setRow(row_of(3));
  g->setCol(col_of(426));
  nv::shell::test::type_on(g, "x");
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text.rfind("Invalid Entry For The ", 0), 0u)
      << nv::platform::recorded_messages()[0].text;
  EXPECT_NE(nv::platform::recorded_messages()[0].text.find(" - Enter On Or Off..."), std::string::npos);
  EXPECT_EQ(cell(3, 426), "On");
}

// The table of what each code stores, one commit a case, each on a fresh
// customer state read back from the store.
TEST_F(CustEditTest, EachCodeStoresItsValueMovesTheLoadAndMarksTheModel) {
  struct Case {
    const char* name;
    int32_t record, code;
    std::string input;  // typed, or the list entry; empty: a toggle click
    int32_t field;
    double stored;
    std::string text;  // the cell after the commit
    bool load_moves;
  } cases[] = {
      {"unit count", 1, 421, "3", 421, 3, "3", true},
      {"unit count 0 stores 1", 3, 421, "0", 421, 1, "1", true},
      {"load application", 1, 403, "To Node", 403, 2, "To Node", true},
      {"per-unit load", 2, 404, "12.5", 404, 12.5, "12.50", true},
      {"status off", 3, 426, "", 426, 0, "Off", true},
      {"adjust load on", 1, 427, "", 427, 1, "Yes", true},
      {"x-coordinate", 2, 406, "1234.5", 406, 1234.5, "1234.50", false},
      {"y-coordinate", 2, 407, "-7.25", 407, -7.25, "-7.25", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nv::shell::Drop_Model_Changes();
    nv::shell::helper_globals().Solution_Current = 1;
    SetCdtVal(c.record, 443, "", 0);
    v->Paint_Rows();
    const int16_t steps = undo_steps();
    const double a = ndt(1, 310) + ndt(1, 341), b = ndt(2, 310) + ndt(2, 341);
    click(c.record, c.code);
    if (!c.input.empty()) {
      if (open_editor() == "lst")
        choose(c.input);
      else
        type_and_enter(c.input);
    }
    EXPECT_EQ(open_editor(), "");
    EXPECT_DOUBLE_EQ(cdt(c.record, c.field), c.stored);
    EXPECT_EQ(cell(c.record, c.code), c.text);
    EXPECT_EQ(cdt(c.record, 443), 1);
    EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
    EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
    EXPECT_EQ(undo_steps(), steps + 1);
    expect_node_loads();
    const bool moved =
        std::fabs(ndt(1, 310) + ndt(1, 341) - a) > 1e-6 || std::fabs(ndt(2, 310) + ndt(2, 341) - b) > 1e-6;
    if (c.code != 427) {
      EXPECT_EQ(moved, c.load_moves);
    }
  }
  // Customer 1 now loads its to node, in the design-factor field.
  EXPECT_GT(ndt(2, 310), 0);
}

TEST_F(CustEditTest, LoadUnitsTakeTheUnitsFactorAndTheLinkIdRepaintsTheRow) {
  click(1, 405);
  ASSERT_EQ(open_editor(), "lst");
  choose("Mcfh");
  EXPECT_EQ(cdt_text(1, 405), "MCFH");  // the entry in its records' spelling
  // A thousand cubic feet an hour is a thousand times a cubic foot an hour.
  EXPECT_NEAR(cdt(1, 444), 1000 * nv::shell::Get_Unit_Factor("QUS", "Cfh"), 1e-9);
  expect_node_loads();
  // A diversity application offers energy units instead.
  SetCdtVal(3, 403, "", 11);
  v->Paint_Rows();
  click(3, 405);
  ASSERT_EQ(open_editor(), "lst");
  EXPECT_GE(v->GRD_LST()->findText("Therms"), 0);
  EXPECT_LT(v->GRD_LST()->findText("Mcfh"), 0);
  int16_t esc = 27;
  v->Editor_KeyPress(esc);
  click(2, 422);
  type_and_enter("NEW-2");
  EXPECT_EQ(cdt_text(2, 422), "NEW-2");
  EXPECT_EQ(cell(2, 422), "NEW-2");
  EXPECT_EQ(cell(2, 0), "2*");  // the whole row painted again
}

TEST_F(CustEditTest, UndoFromTheTablePutsBackTheCustomerAndItsNodeLoads) {
  const double a341 = ndt(1, 341), b341 = ndt(2, 341);
  click(2, 404);
  type_and_enter("100");
  ASSERT_DOUBLE_EQ(cdt(2, 404), 100);
  ASSERT_NE(ndt(2, 341), b341);
  click(1, 427);  // a second step: the load moves field
  ASSERT_EQ(undo_steps(), 2);
  v->IMG_UNDO_Click();
  EXPECT_EQ(cdt(1, 427), 0);
  expect_node_loads();
  v->IMG_UNDO_Click();
  EXPECT_DOUBLE_EQ(cdt(2, 404), 20);
  EXPECT_NEAR(ndt(1, 341), a341, 1e-4);
  EXPECT_NEAR(ndt(2, 341), b341, 1e-4);
  EXPECT_EQ(ndt(1, 310), 0);
  EXPECT_EQ(cell(2, 404), "20.00");
}

TEST_F(CustEditTest, NothingIsStoredWithoutAChoiceOrAfterEscape) {
  // A list closed with no entry chosen keeps the code.
  click(1, 403);
  ASSERT_EQ(open_editor(), "lst");
  v->GRD_LST()->setCurrentIndex(-1);
  int16_t enter = 13;
  v->Editor_KeyPress(enter);
  EXPECT_EQ(cdt(1, 403), 1);
  // Escape leaves record, journal and saved state alone.
  click(1, 404);
  v->GRD_DAT()->setText("999");
  int16_t esc = 27;
  v->Editor_KeyPress(esc);
  EXPECT_DOUBLE_EQ(cdt(1, 404), 10);
  EXPECT_EQ(undo_steps(), 0);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  expect_node_loads();
  // Read-only cells open nothing.
  for (int32_t code : {401, 433, 416, 456}) {
    click(1, code);
    EXPECT_EQ(open_editor(), "") << code;
  }
  // A customer on an inactive facility is listed but not edited.
  nv::platform::recorded_messages().clear();
  click(4, 404);
  EXPECT_EQ(open_editor(), "");
  ASSERT_EQ(take_messages(),
            std::vector<std::string>{
                "Cannot Edit - Customer Assigned To A Pipe With An Inactive Facility Type..."});
  EXPECT_EQ(undo_steps(), 0);
}

// An editor closed on the text it opened with changes nothing: no undo
// step, no changed mark, the solution stays current.
// Text that is no number, typed into a number cell, is refused with the
// one message every table gives, and the customer keeps its value.
TEST_F(CustEditTest, ATypedTextThatIsNoNumberIsRefusedAndSaidSo) {
  for (const int32_t code : {404, 406, 421}) {
    for (const char* bad : {"abc", "12abc"}) {
      SCOPED_TRACE(std::to_string(code) + " \"" + bad + "\"");
      SetCdtVal(1, code, "", 3);
      v->Paint_Rows();
      nv::platform::recorded_messages().clear();
      click(1, code);
      type_and_enter(bad);
      EXPECT_DOUBLE_EQ(GetCdtVal(1, nullptr, code), 3);
      ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
      EXPECT_TRUE(std::string_view(nv::platform::recorded_messages()[0].text).starts_with("Invalid Number For The ") &&
                std::string_view(nv::platform::recorded_messages()[0].text).ends_with(" - Enter A Numeric Value..."))
        << "the refusal names no column: " << nv::platform::recorded_messages()[0].text;
    }
  }
}

// A load per unit past what the store holds (10^10 cfh in the customer's
// unit) is said once and not taken, and the cell shows the load kept: it
// went on showing "1e30" until the model was opened again.
TEST_F(CustEditTest, ALoadPastItsRangeIsRefusedAndTheCellShowsTheLoadKept) {
  // So is a unit count below none (once kept as 1 with no word) or past
  // its field; none is kept as one, as the column always took it.
  const struct {
    int32_t code;
    const char* past;
    const char* what;
  } cases[] = {{404, "1e30", "Load"},       {404, "-1e30", "Load"},      {404, "1e11", "Load"},
               {421, "-5", "Unit Count"},   {421, "-1", "Unit Count"},   {421, "32768", "Unit Count"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.past);
    SetCdtVal(1, 444, "", 1);
    SetCdtVal(1, c.code, "", 3);
    v->Paint_Rows();
    const std::string shown = cell(1, c.code);
    const int16_t steps = undo_steps();
    nv::platform::recorded_messages().clear();
    click(1, c.code);
    type_and_enter(c.past);
    EXPECT_DOUBLE_EQ(GetCdtVal(1, nullptr, c.code), 3);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text, std::string(c.what) + " Out Of Range (" + c.past +
                                                             ") - The Customer Keeps Its " + c.what + "...");
    EXPECT_EQ(cell(1, c.code), shown);
    EXPECT_EQ(undo_steps(), steps);
  }
}

// So is a text typed into an attribute column of numbers, the load field
// among them, which would set the customer's load: the row, the load and
// the journal stay as they were; a number is taken and sets the load.
TEST_F(CustEditTest, AnAttributeNumberColumnTakesNumbersOnly) {
  ASSERT_TRUE(
      nv::data::test::attach_att_table(0, {{"LINK_ID", 10, 40}, {"LOAD", 7, 8, "Load"}}, {{"C-1", "-5"}}, 6));
  nv::data::AttKindState& k = nv::data::att_state().kinds[nv::data::kAttCust];
  k.Field_Defs.erase(k.Field_Defs.begin() + 1);  // the definitions begin after the key
  --k.settings.Field_Count;
  k.settings.Load_Field = "LOAD";
  k.settings.Load_Units = "Cfh";
  SetCdtVal(1, 425, "", 1);
  // Opened again, with the table's columns.
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  v = Show_View_Cust();
  v->resize(1400, 500);
  v->TB()->setCurrentIndex(1);
  QApplication::processEvents();
  v->Paint_Rows();
  for (const char* bad : {"abc", "", "1,5"}) {
    SCOPED_TRACE(bad);
    nv::platform::recorded_messages().clear();
    click(1, 1001);
    type_and_enter(bad);
    EXPECT_EQ(nv::data::test::att_rows(0)[0][1], "-5");
    EXPECT_DOUBLE_EQ(cdt(1, 404), 10);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_TRUE(std::string_view(nv::platform::recorded_messages()[0].text).starts_with("Invalid Number For The ") &&
                std::string_view(nv::platform::recorded_messages()[0].text).ends_with(" - Enter A Numeric Value..."))
        << "the refusal names no column: " << nv::platform::recorded_messages()[0].text;
  }
  EXPECT_EQ(undo_steps(), 0);
  click(1, 1001);
  type_and_enter("-8");
  EXPECT_EQ(nv::data::test::att_rows(0)[0][1], "-8");
  EXPECT_DOUBLE_EQ(cdt(1, 404), 8);
}

TEST_F(CustEditTest, AnEditorClosedUnchangedChangesNothing) {
  for (int32_t code : {404, 421, 422, 403, 405}) {
    SCOPED_TRACE(code);
    click(1, code);
    ASSERT_NE(open_editor(), "");
    int16_t enter = 13;
    v->Editor_KeyPress(enter);
  }
  EXPECT_EQ(undo_steps(), 0);
  EXPECT_EQ(cdt(1, 443), 0);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 1);
  EXPECT_DOUBLE_EQ(cdt(1, 404), 10);
  // A new value is a change.
  click(1, 404);
  type_and_enter("12");
  EXPECT_DOUBLE_EQ(cdt(1, 404), 12);
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
}

}  // namespace
}  // namespace nv::tables::test
