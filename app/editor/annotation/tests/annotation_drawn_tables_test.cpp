// Text tables and symbol legends drawn into the model.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/group_protection.h"
#include "editing/undo_restore.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/drawn_tables.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "lists/enumerations.h"

namespace nv::editor::test {
namespace {

// Scripts the answers to the two table-drawing commands, runs each one, and checks the texts,
// lines and symbols it leaves in the model against coordinates worked out by hand. Typed answers
// are queued in prompt order before the command starts, so a refused value needs its replacement
// queued right after it. Records are then read back by number, which makes the order of drawing
// part of what is checked. Recorded messages sit outside the fixture and are cleared after each
// test.
class DrawnTableTest : public AnnotationCmdTest {
 protected:
  void TearDown() override {
    nv::platform::recorded_messages().clear();
    AnnotationCmdTest::TearDown();
  }
  static double g(int32_t r, int32_t code) { return gtx_field(r, code); }
  static double u(int32_t r, int32_t code) { return GetUgdVal(r, code); }
  void expect_line(int32_t r, double x1, double y1, double x2, double y2, double width) {
    EXPECT_EQ(u(r, 702), 4) << r;
    EXPECT_NEAR(u(r, 703), x1, 1e-9) << r;
    EXPECT_NEAR(u(r, 704), y1, 1e-9) << r;
    EXPECT_NEAR(u(r, 706), x2, 1e-9) << r;
    EXPECT_NEAR(u(r, 707), y2, 1e-9) << r;
    EXPECT_EQ(u(r, 712), width) << r;
  }
};

TEST_F(DrawnTableTest, AOneByOneTextTable) {
  type("100,400");
  type("0");  // refused
  type("60");
  type("5");
  type("0");  // refused
  type("1");
  type("1");
  CMD_Add_Table_Text(1);
  ASSERT_EQ(gtx_count(), 3);
  ASSERT_EQ(ugd_count(), 6);
  // The row pitch is 1.8 times the text height: 1.8 x 5 = 9. The title, heading and single data
  // row therefore sit at y 391, 382 and 373.
  const double l = 9;
  EXPECT_EQ(gtx_value(1), "Title...");
  EXPECT_EQ(gtx_value(2), "H0");
  EXPECT_EQ(gtx_value(3), "R1C0");
  EXPECT_NEAR(g(1, 618), 400 - l, 1e-9);
  EXPECT_NEAR(g(2, 618), 400 - 2 * l, 1e-9);
  EXPECT_NEAR(g(3, 618), 400 - 3 * l, 1e-9);
  EXPECT_EQ(g(1, 605), 1);
  EXPECT_EQ(g(2, 605), 1);
  EXPECT_EQ(g(3, 605), 0);
  for (int32_t t = 1; t <= 3; ++t) {
    EXPECT_EQ(g(t, 611), kGrpTextTable);
    EXPECT_EQ(g(t, 603), 5);
    EXPECT_EQ(g(t, 610), g(1, 610));
  }
  // The frame starts a fifth of a pitch left of and below the typed point: 100 - 1.8 = 98.2 and
  // 400 - 1.8 = 398.2. Horizontal lines follow at 398.2, 389.2, 380.2 and 371.2, with the sides at
  // x 98.2 and 158.2.
  const double xl = 100 - 0.2 * l, top = 400 - 0.2 * l;
  expect_line(1, xl, top, xl + 60, top, 2);
  expect_line(2, xl, top - l, xl + 60, top - l, 2);
  expect_line(3, xl, top - 2 * l, xl + 60, top - 2 * l, 1);
  expect_line(4, xl, top - 3 * l, xl + 60, top - 3 * l, 2);
  expect_line(5, xl, top, xl, top - 3 * l, 2);
  expect_line(6, xl + 60, top, xl + 60, top - 3 * l, 2);
  EXPECT_NEAR(u(1, 705), 0.2 * l, 1e-5);
  EXPECT_NEAR(u(1, 708), 0.8 * l, 1e-5);
  for (int32_t r = 2; r <= 6; ++r) EXPECT_EQ(u(r, 705) + u(r, 708), 0) << r;
  EXPECT_EQ(u(3, 715), kGrpTextTable);
  const auto m = messages();
  EXPECT_EQ(m, (std::vector<std::string>{"Invalid User Table Width - Try Again...", "Invalid Row Count - Try Again..."}));
  // Three texts and six lines make nine entries in one step, so a single undo takes back the whole
  // table.
  EXPECT_EQ(current_undo_step()->Entry_Count, 9);
  CMD_Undo();
  // Undo may either drop the records or leave them flagged as deleted; both count as gone.
  EXPECT_TRUE(gtx_count() == 0 || GetGtxDeleted(1) != 0);
}

TEST_F(DrawnTableTest, ATableBeyondWhatOneTableHoldsIsRefused) {
  type("100,400");
  type("60");
  type("5");
  type("32767");
  // Each number is accepted by itself; the product, 32767 x 32767 = 1,073,676,289 cells, is what
  // gets refused.
  type("32767");  // too many cells
  cancel();
  CMD_Add_Table_Text(1);
  EXPECT_EQ(gtx_count(), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"The Table Would Be Too Large - Use Fewer Rows Or Columns..."});
}

TEST_F(DrawnTableTest, ASymbolLegendOfSevenStylesInThreeColumns) {
  const int16_t styles[] = {3, 5, 3, -11, 7, 106, 8, 9};
  for (int16_t st : styles) {
    const int32_t s = add_symbol(10, 10);
    SetUgdVal(s, 710, st);
  }
  const int32_t before = ugd_count();  // 8 symbols, 7 styles
  type("0,500");
  type("90");
  type("2");
  type("3");  // 2 x 3 is above the pitch 3.6
  type("3");
  CMD_Add_Table_Sym(1);
  // The title pitch is 1.8 x 2 = 3.6, and a symbol row takes the larger of that and twice the
  // symbol size, 6. Each of the three columns is 90 / 3 = 30 wide.
  const double p = 3.6, q = 6, uw = 30, yr = 500 - 1.2 * p, xl = -0.2 * q, top = 500 - 0.2 * p;
  ASSERT_EQ(gtx_count(), 8);
  EXPECT_EQ(gtx_value(1), "Symbol Legend...");
  EXPECT_NEAR(g(1, 618), 500 - p, 1e-9);
  // The second 3 adds no entry, and styles keep the order in which they were first met.
  const int16_t distinct[] = {3, 5, -11, 7, 106, 8, 9};
  for (int32_t m = 0; m < 7; ++m) {
    // Entries fill down a column before moving right. Entry 4 (style 106) lands in column 1, row
    // 1, with its text at x 6 + 30 = 36 and y 495.68 - 9 - 1 = 485.68.
    const int32_t k = m / 3, r = m % 3;
    EXPECT_EQ(gtx_value(2 + m), nv::lists::Enum_Text_For_Code("SYM_TYPE", distinct[m])) << m;
    EXPECT_NEAR(g(2 + m, 617), q + k * uw, 1e-9) << m;
    EXPECT_NEAR(g(2 + m, 618), yr - (r + 0.5) * q - 1, 1e-9) << m;
    EXPECT_EQ(g(2 + m, 611), kGrpSymbolTable);
  }
  // 3 rows: 5 horizontal lines, 7 vertical, then 7 symbols.
  ASSERT_EQ(ugd_count(), before + 5 + 7 + 7);
  const int32_t f = before + 1;
  expect_line(f, xl, top, xl + 90, top, 2);
  expect_line(f + 1, xl, yr, xl + 90, yr, 2);
  expect_line(f + 2, xl, yr - q, xl + 90, yr - q, 1);
  expect_line(f + 4, xl, yr - 3 * q, xl + 90, yr - 3 * q, 2);
  expect_line(f + 5, xl, top, xl, yr - 3 * q, 2);
  expect_line(f + 6, xl + q, yr, xl + q, yr - 3 * q, 1);
  expect_line(f + 7, xl + uw, yr, xl + uw, yr - 3 * q, 1);
  expect_line(f + 11, xl + 90, top, xl + 90, yr - 3 * q, 2);
  EXPECT_NEAR(u(f, 705), 0.2 * q, 1e-5);
  EXPECT_NEAR(u(f, 708), 0.8 * p, 1e-5);
  for (int32_t m = 0; m < 7; ++m) {
    const int32_t s = f + 12 + m, k = m / 3, r = m % 3;
    // Styles -11 and 106 are drawn an eighth of a row, 0.75, below the middle of their cell.
    const double lower = distinct[m] == -11 || distinct[m] == 106 ? q / 8 : 0;
    EXPECT_EQ(u(s, 702), 0) << m;
    EXPECT_EQ(u(s, 710), distinct[m]) << m;
    EXPECT_EQ(u(s, 712), 3) << m;
    EXPECT_EQ(u(s, 709), distinct[m] == 5 ? 90 : 0) << m;
    EXPECT_NEAR(u(s, 703), xl + q / 2 + k * uw, 1e-9) << m;
    EXPECT_NEAR(u(s, 704), yr - (r + 0.5) * q - lower, 1e-9) << m;
  }
}

// The answers match those of the legend test above, so the lack of symbols is what stops the
// command.
TEST_F(DrawnTableTest, NoSymbolsNoLegend) {
  type("0,500");
  type("90");
  type("2");
  type("3");
  type("3");
  CMD_Add_Table_Sym(1);
  EXPECT_EQ(gtx_count(), 0);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Symbol Legend Creation Failed - No User Symbols Were Found In The Model..."});
}

}  // namespace
}  // namespace nv::editor::test
