// The customer table: its columns, each code's cell text and colour on a
// small fixture, the rows left out (deleted, unreported facility), virtual
// rows over more than 32,000 customers, and a screenshot.
#include <QApplication>
#include <QDir>

#include "base/shell_globals.h"
#include "proptables/facility_types.h"
#include "tables/ViewCust.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

// Checks the customer table on a small network of three nodes and two mains, with five customers
// on main 1. SetUp fills the global stores before any window exists, a test then changes single
// fields, and open() shows the table and paints it. Cell checks ask the view for a record's text
// and colour, while row checks read the painted grid and scroll bar. Because the stores and the
// open window are shared state, TearDown closes the window before the base fixture cleans up.
class ViewCustTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    tree.write("settings/f.fac",
               fac_file_10_1({{"UnSpecified", 0}, {"Mains", 5}, {"Hidden", 6, 1, 1, 0, 1}}));
    Load_Fac_Table(settings + "f.fac");
    build_network({"A", "B", "C"}, {{1, 2, 0, 5}, {2, 3, 0, 6}});
    Apply_Fac_Defaults();
    auto& v = nv::shell::model_values();
    v.Coord_Units = "Feet";
    // Entry 15 sets the coordinates' decimals and entry 25 the load's: 1234.5 shows as "1234.50"
    // and 12.345 as "12.3" in the cell test.
    v.Decimals_Table[15] = 2;
    v.Decimals_Table[25] = 1;
    add_customers(5);
  }
  void TearDown() override {
    if (ViewCust* v = open_view_cust()) {
      v->CMD_CLOSE_Click();
      QApplication::processEvents();
    }
    TablesTest::TearDown();
  }
  // Room for n records is reserved before the first is taken. Fields not set here, such as 443 and
  // 419, are left for each test to fill.
  static void add_customers(int32_t n) {
    ReallocCdt(n);
    ReallocCXY(n);
    for (int32_t i = 1; i <= n; ++i) {
      const int32_t c = GetNextCdtCnt();
      SetCdtVal(c, 401, "", GetNextCid());
      SetCdtVal(c, 433, "", 1);
      SetCdtVal(c, 421, "", 1);
      SetCdtVal(c, 444, "", 1);
      SetCdtVal(c, 426, "", 1);
    }
  }
  ViewCust* open() {
    ViewCust* v = Show_View_Cust();
    v->resize(1400, 500);
    // Pending resize and layout events are handled first, so the paint that follows works on the
    // final number of rows.
    QApplication::processEvents();
    v->Paint_Rows();
    return v;
  }
  static int16_t column(ViewCust* v, int32_t code) {
    FlexGrid* g = v->GRD(0);
    for (int16_t c = 0; c < g->Cols(); ++c)
      if (g->ColData(c) == code) return c;
    ADD_FAILURE() << "no column " << code;
    // The failure is only recorded, so the caller goes on with column 0.
    return 0;
  }
  static std::pair<std::string, int32_t> cell(ViewCust* v, int32_t code, int32_t r) {
    // 99 stays in place if the call sets no colour, and then shows up in the failure text.
    int32_t colour = 99;
    std::string t = v->Set_Col_Text(0, column(v, code), r, 1, colour);
    return {t, colour};
  }
};

TEST_F(ViewCustTest, ColumnsOfTheModelTab) {
  ViewCust* v = open();
  FlexGrid* g = v->GRD(0);
  const int32_t codes[] = {0,   401, 433, 422, 403, 421, 404, 405, 427, 426,
                           406, 407, 416, 417, 419, 420, 17,  456, 454, 442};
  ASSERT_EQ(g->Cols(), 20);
  for (int c = 0; c < 20; ++c) EXPECT_EQ(g->ColData(c), codes[c]) << c;
  EXPECT_EQ(g->TextMatrix(0, 10), "X-Coordinate, Feet");
  EXPECT_EQ(g->TextMatrix(0, 0), "Record Number");
  EXPECT_EQ(g->FixedCols(), 1);
  EXPECT_EQ(v->windowTitle().toStdString(), "Customer Data Report...");
  // The attribute tab is there without a link too, with its two columns.
  EXPECT_TRUE(v->TB()->isTabEnabled(1));
}

TEST_F(ViewCustTest, CellTextsAndColours) {
  // A nonzero 443 puts the star on the record number: record 1 shows "1*", record 2 plain "2".
  SetCdtVal(1, 443, "", 2);
  SetCdtVal(2, 433, "", 0);
  SetCdtVal(1, 421, "", 0);
  SetCdtVal(3, 421, "", 2);
  SetCdtVal(1, 419, "", 1);
  SetCdtVal(1, 420, "", 7);
  // Record 3 pairs a 419 of 3, which has no text but still the locked colour, with a 420 that is
  // shown. Record 2 leaves 419 unset and gets the not-applicable colour in both columns.
  SetCdtVal(3, 419, "", 3);
  SetCdtVal(3, 420, "", 9);
  SetCdtVal(1, 404, "", 12.345);
  SetCdtVal(1, 406, "", 1234.5);
  SetCdtVal(1, 416, "", 10);
  SetCdtVal(1, 403, "", 3);
  SetCdtVal(1, 427, "", 1);
  SetCdtVal(2, 426, "", 0);
  SetCdtVal(1, 422, std::string("C-1\0", 4).c_str(), 0);
  ViewCust* v = open();
  const struct {
    int32_t code, record;
    std::string text;
    int32_t colour;
  } cases[] = {
      {0, 1, "1*", kCellKeep},
      {0, 2, "2", kCellKeep},
      {401, 1, "1", kCellLocked},
      {433, 1, "1", kCellLocked},
      {433, 2, "Unassigned", kCellLocked},
      {422, 1, "C-1", kCellPlain},
      {403, 1, "Both Nodes", kCellPlain},
      {421, 1, "Unused", kCellPlain},
      {421, 3, "2", kCellPlain},
      {404, 1, "12.3", kCellPlain},
      {427, 1, "Yes", kCellPlain},
      {427, 2, "No", kCellPlain},
      {426, 1, "On", kCellPlain},
      {426, 2, "Off", kCellPlain},
      {406, 1, "1234.50", kCellPlain},
      {416, 1, "10.00", kCellLocked},
      {419, 1, "Trunk", kCellLocked},
      {419, 2, "", kCellNotApplicable},
      {419, 3, "", kCellLocked},
      {420, 1, "7", kCellLocked},
      {420, 2, "", kCellNotApplicable},
      {420, 3, "9", kCellLocked},
      {17, 1, "Mains", kCellLocked},
      {17, 2, "", kCellLocked},
      {454, 1, "", kCellNotApplicable},
      {454, 2, "", kCellNotApplicable},
  };
  for (const auto& c : cases) {
    const auto [text, colour] = cell(v, c.code, c.record);
    EXPECT_EQ(text, c.text) << c.code << " of " << c.record;
    EXPECT_EQ(colour, c.colour) << c.code << " of " << c.record;
  }
  EXPECT_FALSE(cell(v, 454, 3).first.empty());
  EXPECT_EQ(cell(v, 454, 3).second, kCellLocked);
}

TEST_F(ViewCustTest, DeletedAndUnreportedCustomersTakeNoRow) {
  SetCdtVal(4, 433, "", 2);  // on the hidden facility's pipe
  ViewCust* v = open();
  // Slot 0 of the index holds the number of listed rows: five customers less the one on the hidden
  // facility.
  EXPECT_EQ(Cust_Row_Index()[0], 4);
  DelCust(2);
  // Repainting alone must drop the deleted record, leaving 1, 3 and 5. The fourth row, filled
  // until now, must lose both its text and its colour.
  v->Paint_Rows();
  FlexGrid* g = v->GRD(0);
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
  EXPECT_EQ(g->TextMatrix(2, 0), "3");
  EXPECT_EQ(g->TextMatrix(3, 0), "5");
  EXPECT_EQ(g->TextMatrix(4, 0), "");
  EXPECT_EQ(g->cell_back_color(4, 3), 0);
}

TEST_F(ViewCustTest, VirtualRowsOverThirtyTwoThousandCustomers) {
  build_network({"A", "B"}, {{1, 2, 0, 5}});
  Apply_Fac_Defaults();
  // The total of 40000 expected below holds only if the five customers from SetUp went when the
  // network was built again.
  add_customers(40000);
  ViewCust* v = open();
  QScrollBar* bar = v->VSCRL(0);
  const int shown = v->GRD(0)->Rows() - 1;
  // With 20 rows shown, for example, the maximum is 39981, and records 39981 to 40000 fill the
  // page.
  EXPECT_EQ(bar->maximum(), 40000 - shown + 1) << "the last place shows the last page whole";
  EXPECT_EQ(bar->singleStep(), 1);
  const StepsSeen paged = records_seen(bar, v->GRD(0), QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(paged.records, 40000u);
  // This is past the maximum when more than one row is shown, so Qt clamps it to the last page.
  bar->setValue(40000);
  v->Paint_Rows();
  EXPECT_EQ(v->GRD(0)->TextMatrix(shown, 0), "40000");
  bar->setValue(1);
  v->Paint_Rows();
  EXPECT_EQ(v->GRD(0)->TextMatrix(1, 0), "1");
}

TEST_F(ViewCustTest, Screenshot) {
  for (int32_t r = 1; r <= 5; ++r) {
    SetCdtVal(r, 404, "", r * 1.5);
    SetCdtVal(r, 406, "", 1000 + r * 10.5);
    SetCdtVal(r, 407, "", 2000 - r * 5.25);
    SetCdtVal(r, 405, "CFH", 0);
    // Runs 1, 2, 0, 1, 2 over the five records, so the picture shows several load applications.
    SetCdtVal(r, 403, "", r % 3);
  }
  SetCdtVal(3, 419, "", 1);
  ViewCust* v = open();
  v->resize(1300, 400);
  QApplication::processEvents();
  const QString dir = QString(NV_SOURCE_DIR) + "/build/test-output/tables_view_cust";
  QDir().mkpath(dir);
  EXPECT_TRUE(v->grab().save(dir + "/cust_table.png"));
}

}  // namespace
}  // namespace nv::tables::test
