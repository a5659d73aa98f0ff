// The customer table's attribute tab over real attribute tables of every
// file type: its columns, each customer's record found by link ID, the
// cell texts and colours (the UK rules of a linked design-method table:
// segments, governor, composite sizes), and edits written to the table's
// record, read back from it, with their undo.
#include <QApplication>
#include <algorithm>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "platform/num_text.h"
#include "proptables/facility_types.h"
#include "tables/ViewCust.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

using nv::data::test::KeyedField;
using nv::data::test::KeyedRow;

// Runs the customer table window against a small in-memory model of four customers and an
// attribute table attached under a chosen file type. A test attaches its table first, then calls
// open, because the window builds its attribute columns from what is attached. The lookup helpers
// work on the tab that is current, so a test that switches tabs can keep using them. Edits go
// through the window's own click and key handlers and are checked both in the grid and in the
// attached records.
class CustAttTest : public TablesTest {
 protected:
  ViewCust* v = nullptr;
  void SetUp() override {
    TablesTest::SetUp();
    tree.write("settings/f.fac", fac_file_10_1({{"UnSpecified", 0}, {"Mains", 5}}));
    Load_Fac_Table(settings + "f.fac");
    build_network({"A", "B"}, {{1, 2, 0, 5}});
    Apply_Fac_Defaults();
    auto& mv = nv::shell::model_values();
    // These entries decide the texts expected below: a stored 1.5 load shows as "1.50", a 2.5
    // pressure as "2.500". The unit names become caption endings, such as "Max Drop, PSIG".
    mv.Decimals_Table[2] = 2;   // lengths
    mv.Decimals_Table[7] = 3;   // pressures
    mv.Decimals_Table[25] = 2;  // customer loads
    mv.Unit_Names[2] = "FT";
    mv.Unit_Names[6] = "PSIG";
    ReallocCdt(4);
    ReallocCXY(4);
    for (int32_t i = 1; i <= 4; ++i) {
      const int32_t c = GetNextCdtCnt();
      SetCdtVal(c, 401, "", GetNextCid());
      SetCdtVal(c, 433, "", 1);
      SetCdtVal(c, 421, "", 1);
      SetCdtVal(c, 426, "", 1);
      // Customers 3 and 4 are the two ways to have no attributes: 3 has link ID C-3 but its link
      // is off, while 4 is linked to C-X, which no attached table holds.
      SetCdtVal(c, 425, "", i == 3 ? 0 : 1);
      SetCdtVal(c, 422, (i == 4 ? std::string("C-X") : "C-" + std::to_string(c)).c_str(), 0);
    }
    // A seam set by one test may refer to that test's local variables, as the segment length
    // test's does, so seams are reset before the next test starts.
    nv::editor::reset_edit_seams();
    nv::shell::settings_globals().Preferences[4] = 1;
    nv::editor::reset_undo_state();
    // Ten steps leave room for the three edits of the undo test, so none drops out of the journal
    // before it is taken back.
    nv::editor::Undo_Max_Steps() = 10;
    nv::editor::Undo_Init();
  }
  // The window closes before the base class takes down the model that it shows.
  void TearDown() override {
    close();
    TablesTest::TearDown();
  }
  void close() {
    // Does nothing when no window is open, so it can run before the first open as well as between
    // two tables. It leaves v as it was, so v must not be used again until open has set it.
    if (ViewCust* w = open_view_cust()) {
      w->CMD_CLOSE_Click();
      QApplication::processEvents();
    }
  }
  // A linked UK design-method table: the fields the rules name, one text
  // field that may be edited, one coded through a list, one hidden, one
  // decimal number.
  void uk_table(int16_t type) {
    // Order matters: a field's place, counted from 1, gives its column code, so DP_MAX_1 is 1008
    // and the hidden NOTE 1017. Tests that read a record back count from 0, so OWNER is value 14
    // there. A last argument of 0 marks a field whose cells are expected locked.
    const std::vector<KeyedField> fields = {
        {"SEG_IDX_1", 3, "Seg 1"},
        {"SEG_IDX_2", 3, "Seg 2"},
        {"SEG_IDX_4", 3, "Seg 4"},
        {"SIZE_1", 10, "Size 1", 1, "", 0},
        {"SIZE_4", 10, "Size 4", 1, "", 0},
        {"LENGTH_4", 7, "Length 4", 1, "", 0},
        {"HOURLY_Q", 7, "Hourly Q", 1, "", 0},
        {"DP_MAX_1", 7, "Max Drop", 1, "", 0},
        {"P_MIN_1", 7, "Min Pressure", 1, "", 0},
        {"GOV_SET_P", 7, "Set Pressure", 1, "", 0},
        {"GOVERNOR", 10, "Governor", 1, "", 0},
        {"COMP_SEG_1", 3, "Comp Seg", 1, "", 0},
        {"COMP_L1_1", 7, "Comp Length", 1, "", 0},
        {"COMP_D1_1", 10, "Comp Size", 1, "", 0},
        {"OWNER", 10, "Owner"},
        {"MATERIAL", 3, "Material", 1, "MAT"},
        {"NOTE", 10, "Note", 0},
        {"AMOUNT", 20, "Amount"},
    };
    // The values are chosen to show that blanks come from the rules and not from missing data. C-1
    // holds "63 PE" for segment 4 although SEG_IDX_4 is 0, and a governor "G1" although customer 1
    // has none. C-3 is filled in although its customer's link is off. The spaces around C-2's " 32
    // PE " must not reach the cell.
    const std::vector<KeyedRow> rows = {
        {"C-1",
         {"1", "2", "0", "25 PE", "63 PE", "3", "1.5", "2.5", "19", "21", "G1", "1", "0", "32 PE", "Gas Co",
          "1", "n", "7"}},
        {"C-2",
         {"1", "0", "0", "20 PE", "", "", "", "", "", "21", "G1", "2", "4.25", " 32 PE ", "Water", "2", "",
          ""}},
        {"C-3", {"1", "1", "1", "x", "x", "1", "1", "1", "1", "1", "x", "1", "1", "x", "x", "1", "", ""}},
    };
    ASSERT_TRUE(nv::data::test::attach_keyed(0, type, fields, rows, {{"MAT", {{1, "Steel"}, {2, "PE"}}}}));
  }
  // Customer 2's service line: an attribute-segment marker, then the
  // governor, so the governor ends segment 2.
  static void governor_on_2() {
    // The numbers returned for the new entries are ignored and 1 to 3 assumed, so this must run
    // once, on a model that has no such entries yet.
    ReallocVtx(3);
    for (int32_t i = 0; i < 3; ++i) GetNextVtxCnt();
    const int32_t markers[] = {0, 3, 5};
    for (int32_t i = 0; i < 3; ++i) SetVtxVal(i + 1, 802, markers[i]);
    SetCdtVal(2, 451, "", 1);
    SetCdtVal(2, 452, "", 3);
  }
  // Tab 1 is the attribute tab and tab 0 the model tab. Events are processed after the tab change
  // and before painting, so the paint works on the tab and size just set.
  ViewCust* open(int16_t tab = 1) {
    v = Show_View_Cust();
    v->resize(1500, 500);
    v->TB()->setCurrentIndex(tab);
    QApplication::processEvents();
    v->Paint_Rows();
    return v;
  }
  // Looked up on each call instead of being stored, so it follows a tab change made in the middle
  // of a test.
  FlexGrid* g() { return v->GRD(int16_t(v->TB()->currentIndex())); }
  int16_t col(int32_t code) {
    for (int16_t c = 0; c < g()->Cols(); ++c)
      if (g()->ColData(c) == code) return c;
    // A missing column gives -1 without failing the test, unlike col_named, which reports it and
    // falls back to column 0.
    return -1;
  }
  int16_t col_named(const std::string& caption) {
    for (int16_t c = 0; c < g()->Cols(); ++c)
      if (g()->TextMatrix(0, c) == caption) return c;
    ADD_FAILURE() << "no column " << caption;
    return 0;
  }
  int16_t row(int32_t record) {
    // Records are matched by the number that starts the first cell, so a row is still found once
    // an edit has marked it: "1*" reads as 1. Row 0 is the header and is skipped.
    for (int16_t r = 1; r < g()->Rows(); ++r)
      if (int32_t(nv::platform::vb_val(g()->TextMatrix(r, 0))) == record) return r;
    ADD_FAILURE() << "no row " << record;
    return 0;
  }
  std::pair<std::string, int32_t> cell(int32_t record, const std::string& caption) {
    const int16_t r = row(record), c = col_named(caption);
    return {g()->TextMatrix(r, c), g()->cell_back_color(r, c)};
  }
  void click(int32_t record, int16_t c) {
    const int16_t r = row(record);
    // The handler is called directly, with no real mouse event, so the current cell and the cell
    // under the mouse are both set by hand first.
    g()->setRow(r);
    g()->setCol(c);
    g()->set_mouse_cell(r, c);
    v->GRD_Click(int16_t(v->TB()->currentIndex()));
  }
  std::vector<int32_t> codes() {
    std::vector<int32_t> out;
    for (int16_t c = 0; c < g()->Cols(); ++c) out.push_back(g()->ColData(c));
    return out;
  }
};

TEST_F(CustAttTest, WithoutALinkTheTabHasTwoColumns) {
  open();
  EXPECT_EQ(codes(), (std::vector<int32_t>{0, 422}));
  EXPECT_EQ(g()->TextMatrix(0, 1), "Link ID Number");
  EXPECT_EQ(g()->TextMatrix(row(2), 1), "C-2");
}

TEST_F(CustAttTest, UkRulesFollowSegmentsGovernorAndCompositeSizes) {
  uk_table(7);
  governor_on_2();
  open();
  // The hidden NOTE has no column; the others keep 1000 + their number.
  const std::vector<int32_t> c = codes();
  // Once a table is attached, the link switch (425) joins the two fixed columns, and the fields
  // follow from 1001.
  EXPECT_EQ(std::vector<int32_t>(c.begin(), c.begin() + 4), (std::vector<int32_t>{0, 422, 425, 1001}));
  EXPECT_EQ(std::count(c.begin(), c.end(), 1017), 0);
  EXPECT_EQ(c.back(), 1018);
  EXPECT_EQ(g()->TextMatrix(0, col(1008)), "Max Drop, PSIG");
  EXPECT_EQ(g()->TextMatrix(0, col(1013)), "Comp Length, FT");
  // An empty text alone proves little, so the colour is checked too: customer 2's minimum pressure
  // is empty but locked, because the field applies and has no value, while customer 1's governor
  // is empty because it does not apply.
  struct Case {
    int32_t record;
    const char* column;
    std::string text;
    int32_t colour;
  } cases[] = {
      {1, "Size 1", "25 PE", kCellLocked},
      {1, "Size 4", "", kCellNotApplicable},  // segment 4 holds nothing
      {1, "Length 4", "", kCellNotApplicable},
      {1, "Hourly Q", "1.50", kCellLocked},
      {1, "Max Drop, PSIG", "2.500", kCellLocked},
      // The minimum pressure shows without a governor: the sizing uses it.
      {1, "Min Pressure, PSIG", "19.000", kCellLocked},
      {1, "Set Pressure, PSIG", "", kCellNotApplicable},
      {1, "Governor", "", kCellNotApplicable},
      {1, "Comp Size", "", kCellNotApplicable},  // COMP_L1_1 is 0
      {1, "Comp Length, FT", "", kCellNotApplicable},
      {1, "Owner", "Gas Co", kCellPlain},
      {1, "Material", "Steel", kCellPlain},
      {1, "Link To Database", "Yes", kCellPlain},
      {2, "Set Pressure, PSIG", "21.000", kCellLocked},
      {2, "Governor", "G1", kCellLocked},
      {2, "Comp Size", "32 PE", kCellLocked},
      {2, "Comp Length, FT", "4.25", kCellLocked},
      {2, "Min Pressure, PSIG", "", kCellLocked},  // no value: empty
      // Not linked, and a link ID with no record: every attribute cell blank.
      {3, "Owner", "", kCellNotApplicable},
      {3, "Link To Database", "No", kCellPlain},
      {4, "Owner", "", kCellNotApplicable},
      {4, "Size 1", "", kCellNotApplicable},
  };
  for (const Case& k : cases) {
    const auto [text, colour] = cell(k.record, k.column);
    EXPECT_EQ(text, k.text) << k.record << " " << k.column;
    EXPECT_EQ(colour, k.colour) << k.record << " " << k.column;
  }
  // A linked table keeps the link ID read-only on the model tab.
  v->TB()->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_EQ(g()->cell_back_color(row(1), col(422)), kCellLocked);
}

TEST_F(CustAttTest, TheFurtherLinkedKindShowsTheUkTablesTexts) {
  uk_table(9);
  governor_on_2();
  open();
  EXPECT_EQ(cell(1, "Size 1").first, "25 PE");
  // The stored "63 PE" is held back here too, since segment 4's index is 0.
  EXPECT_EQ(cell(1, "Size 4"), (std::pair<std::string, int32_t>{"", kCellNotApplicable}));
  EXPECT_EQ(cell(2, "Governor").first, "G1");
  EXPECT_EQ(cell(1, "Owner"), (std::pair<std::string, int32_t>{"Gas Co", kCellPlain}));
}

TEST_F(CustAttTest, EveryFileTypeFindsItsRecordsAndFillsItsColumns) {
  struct Case {
    const char* name;
    int16_t type;
    // Field numbering depends on the file type: the first field is 1000 for the dBase types and
    // 1001 for the others. The dBase and CSV tables also show one column beyond the two fields
    // given here. Their captions are the field names, where the linked table shows "Owner".
    std::vector<int32_t> attribute_codes;
    const char* owner_caption;
    int32_t owner_colour;
  } cases[] = {
      {"dBase III", 2, {1000, 1001, 1002}, "OWNER", kCellLocked},
      {"dBase IV", 3, {1000, 1001, 1002}, "OWNER", kCellLocked},
      {"linked", 6, {1001, 1002}, "Owner", kCellPlain},
      {"CSV", 11, {1001, 1002, 1003}, "OWNER", kCellLocked},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The window is closed before the attribute state is reset, so it is not left showing a table
    // that has gone.
    close();
    nv::data::reset_att_state();
    ASSERT_TRUE(nv::data::test::attach_keyed(0, k.type, {{"OWNER", 10, "Owner"}, {"YEAR", 4, "Year"}},
                                             {{"C-1", {"Gas Co", "1990"}}, {"C-2", {"Water", "2001"}}}));
    open();
    const std::vector<int32_t> c = codes();
    // The next check skips three columns with begin() + 3, which is only valid if at least three
    // exist.
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(std::vector<int32_t>(c.begin() + 3, c.end()), k.attribute_codes);
    EXPECT_EQ(cell(1, k.owner_caption), (std::pair<std::string, int32_t>{"Gas Co", k.owner_colour}));
    EXPECT_EQ(cell(2, k.owner_caption).first, "Water");
    // The second code is YEAR in all four cases: 1001 for the dBase types, 1002 for the linked and
    // CSV ones.
    const int16_t year = col(k.attribute_codes[1]);
    EXPECT_EQ(g()->TextMatrix(row(2), year), "2001");
    for (int32_t r : {3, 4}) {
      EXPECT_EQ(cell(r, k.owner_caption), (std::pair<std::string, int32_t>{"", kCellNotApplicable})) << r;
    }
  }
}

TEST_F(CustAttTest, AttributeEditsWriteTheRecordByFieldTypeAndUndo) {
  uk_table(7);
  // A decimal comma, as the user's settings may give it.
  auto& tc = nv::shell::text_conversion_state();
  tc.locale_source = [](char& thousands, char& decimal) {
    thousands = '.';
    decimal = ',';
  };
  // The replaced source takes effect when the separators are read, so they are read here and again
  // at the end, after the source is cleared.
  nv::shell::Read_Locale_Separators();
  // Starts from a model with no unsaved changes, so the unsaved mark checked later must come from
  // these edits.
  nv::shell::Drop_Model_Changes();
  open();
  int16_t enter = 13;
  click(1, col_named("Owner"));
  ASSERT_FALSE(v->GRD_DAT()->isHidden());
  v->GRD_DAT()->setText("North Gas");
  // The key is set to 13 again for each call, so a handler that changes its argument cannot affect
  // the next one.
  v->Editor_KeyPress(enter = 13);
  click(1, col_named("Material"));
  ASSERT_FALSE(v->GRD_LST()->isHidden());
  v->GRD_LST()->setCurrentIndex(v->GRD_LST()->findText("PE"));
  v->Editor_Click();
  click(2, col_named("Amount"));
  ASSERT_FALSE(v->GRD_DAT()->isHidden());
  v->GRD_DAT()->setText("2,5");
  v->Editor_KeyPress(enter = 13);
  const std::vector<std::string> one = nv::data::test::keyed_values(0, "C-1");
  const std::vector<std::string> two = nv::data::test::keyed_values(0, "C-2");
  ASSERT_EQ(one.size(), 18u);
  EXPECT_EQ(one[14], "North Gas");
  // The list shows "PE" but the record keeps its code, 2.
  EXPECT_EQ(one[15], "2");
  // The typed "2,5" must be stored in a form that reads as 2.5 whatever the user's decimal sign
  // is.
  EXPECT_DOUBLE_EQ(nv::platform::vb_val(two[17]), 2.5);
  EXPECT_EQ(cell(1, "Owner").first, "North Gas");
  // The working copy is saved only with the model: the model is unsaved,
  // though the customers themselves did not change.
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  char none[2] = {};
  EXPECT_EQ(GetCdtVal(1, none, 443) > 0, false);
  // A list closed with no entry writes nothing.
  click(2, col_named("Material"));
  v->GRD_LST()->setCurrentIndex(-1);
  v->Editor_KeyPress(enter = 13);
  EXPECT_EQ(nv::data::test::keyed_values(0, "C-2")[15], "2");
  // Undo puts the record back, one edit at a time (the last two here).
  v->IMG_UNDO_Click();
  EXPECT_EQ(nv::data::test::keyed_values(0, "C-2")[17], "");
  v->IMG_UNDO_Click();
  EXPECT_EQ(nv::data::test::keyed_values(0, "C-1")[15], "1");
  tc.locale_source = nullptr;
  nv::shell::Read_Locale_Separators();
}

TEST_F(CustAttTest, MovingACustomerOfAUkTableWorksOutItsSegmentLengths) {
  uk_table(7);
  std::vector<int32_t> updated;
  // Stands in for the real calculation and notes which customer it was asked for, checking that
  // the link ID passed belongs to that customer.
  nv::editor::edit_seams().Update_Service_Seg_Lengths = [&](int32_t c, const std::string& link, int16_t,
                                                            int16_t) {
    updated.push_back(c);
    EXPECT_EQ(link, "C-" + std::to_string(c));
  };
  open(0);
  int16_t enter = 13;
  click(2, col(406));
  v->GRD_DAT()->setText("500");
  v->Editor_KeyPress(enter = 13);
  click(1, col(407));
  v->GRD_DAT()->setText("-20");
  v->Editor_KeyPress(enter = 13);
  // One call per edit, in the order made: changing either coordinate alone is enough.
  EXPECT_EQ(updated, (std::vector<int32_t>{2, 1}));
}

TEST_F(CustAttTest, TurningTheLinkOffRepaintsTheRowBlank) {
  uk_table(6);
  open();
  // The cell must show a text first, or the blank expected after the click would prove nothing.
  ASSERT_EQ(cell(1, "Owner").first, "Gas Co");
  click(1, col_named("Link To Database"));
  char none[2] = {};
  EXPECT_EQ(GetCdtVal(1, none, 425), 0);
  // The test does not call Paint_Rows after the click, so the click itself has to repaint the row.
  EXPECT_EQ(cell(1, "Link To Database").first, "No");
  EXPECT_EQ(cell(1, "Owner"), (std::pair<std::string, int32_t>{"", kCellNotApplicable}));
  EXPECT_EQ(g()->TextMatrix(row(1), 0), "1*");
}

}  // namespace
}  // namespace nv::tables::test
