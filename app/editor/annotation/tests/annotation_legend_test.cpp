// The colour legend turned into user texts, deleted and moved.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cmath>

#include "display/Legend.h"
#include "editing/group_protection.h"
#include "editing/edit_nodes.h"
#include "editing/undo_restore.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/legend_commands.h"
#include "editor/annotation/tests/annotation_test_support.h"

namespace nv::editor::test {
namespace {

class LegendCmdTest : public AnnotationCmdTest {
 protected:
  void SetUp() override {
    AnnotationCmdTest::SetUp();
    SetGrpId(0);
    Legend_Key_Source() = Read_Legend_Key;
    // What the legend window shows while it is read.
    Legend* l = load_legend();
    ASSERT_NE(l, nullptr);
    l->setWindowTitle("Pressure");
    for (int k = 0; k < 8; ++k) {
      l->PNL[size_t(k)]->setText(k == 7 ? "" : QString("Range %1").arg(k + 1));
      l->TXT[size_t(k)]->setProperty("nv_colour", 0x010101 * (k + 1));
    }
  }
  void TearDown() override {
    unload_legend();
    Legend_Key_Source() = nullptr;
    nv::platform::recorded_messages().clear();
    AnnotationCmdTest::TearDown();
  }
  static double g(int32_t r, int32_t code) { return gtx_field(r, code); }
  // Enter on the default text.
  void enter() {
    answers.push_back([] { wait_state().Click_State = 2; });
  }
  void convert(const std::string& rotation, const std::string& height, double x, double y) {
    type(std::to_string(x) + "," + std::to_string(y));
    if (rotation.empty()) {
      enter();
    } else {
      type(rotation);
    }
    type(height);
    CMD_Convert_Color_Legend();
  }
  // The rows stand 1.4 heights apart, at the text direction less 90 degrees.
  void expect_rows(int32_t f, double x, double y, double h, double stored) {
    const double a = (stored * 0.1 - 90) * 3.1415926535 / 180;
    for (int i = 1; i <= 8; ++i) {
      EXPECT_NEAR(g(f + i, 617), x + i * 1.4 * h * std::cos(a), 1e-3) << i;
      EXPECT_NEAR(g(f + i, 618), y + i * 1.4 * h * std::sin(a), 1e-3) << i;
    }
  }
};

TEST_F(LegendCmdTest, ConvertAtNinetyAndAtZeroDegrees) {
  convert("", "10", 100, 400);
  ASSERT_EQ(gtx_count(), 9);
  EXPECT_EQ(gtx_value(1), "Pressure");
  EXPECT_EQ(g(1, 602), 0);
  EXPECT_EQ(g(1, 607), 1);
  EXPECT_EQ(g(1, 608), 0);
  for (int32_t r = 1; r <= 9; ++r) {
    EXPECT_EQ(g(r, 609), kFacLegendText);
    EXPECT_EQ(g(r, 610), 1);
    EXPECT_EQ(g(r, 611), kGrpColorLegend);
    EXPECT_EQ(g(r, 603), 10);
    EXPECT_EQ(g(r, 605), 1);
  }
  EXPECT_EQ(gtx_value(2), "Range 1");
  EXPECT_EQ(gtx_value(9), "");
  EXPECT_EQ(g(4, 608), 0x030303);
  EXPECT_EQ(g(4, 607), 0);
  expect_rows(1, 100, 400, 10, 0);
  EXPECT_NEAR(g(2, 618), 386, 1e-6);
  EXPECT_EQ(current_undo_step()->Entry_Count, 9);
  EXPECT_NE(legend_window(), nullptr);  // it was loaded before, so it stays

  // Rotation 0 from north: texts running north, rows to the east; the old
  // legend is deleted with Yes.
  nv::platform::script_answers({NV_ID_YES});
  convert("0", "5", -50, -200);
  ASSERT_EQ(gtx_count(), 18);
  EXPECT_EQ(g(10, 602), 900);
  expect_rows(10, -50, -200, 5, 900);
  EXPECT_NEAR(g(11, 617), -43, 1e-6);
  for (int32_t r = 1; r <= 9; ++r) EXPECT_NE(GetGtxDeleted(r), 0) << r;
  EXPECT_EQ(Find_Color_Legend(), 10);  // below Y = 0, still found
  CMD_Undo();
  EXPECT_EQ(GetGtxDeleted(1), 0);
  EXPECT_EQ(Find_Color_Legend(), 1);
}

TEST_F(LegendCmdTest, AnOldLegendKeptBecomesOrdinaryTextOrCancelLeavesAll) {
  convert("", "10", 100, 400);
  nv::platform::script_answers({NV_ID_CANCEL});
  CMD_Convert_Color_Legend();
  EXPECT_EQ(gtx_count(), 9);
  nv::platform::script_answers({NV_ID_NO, NV_ID_OK});
  convert("", "10", 300, 100);
  ASSERT_EQ(gtx_count(), 18);
  EXPECT_EQ(messages().back(), "The Existing Legend Was Changed To A Group Of Text Values...");
  for (int32_t r = 1; r <= 9; ++r) {
    EXPECT_EQ(g(r, 611), 0) << r;
    EXPECT_EQ(g(r, 609), default_code(9)) << r;
    EXPECT_EQ(g(r, 610), 1) << r;
  }
  // The legend commands take the new legend, whatever its Y.
  EXPECT_EQ(Find_Color_Legend(), 10);
  nv::platform::script_answers({NV_ID_YES});
  CMD_Del_Color_Legend();
  EXPECT_NE(GetGtxDeleted(10), 0);
  EXPECT_EQ(GetGtxDeleted(1), 0);
  CMD_Del_Color_Legend();
  EXPECT_EQ(messages().back(), "No Color Legend Text Present...");
  // A bad height writes nothing.
  convert("", "0", 100, 100);
  EXPECT_EQ(gtx_count(), 18);
}

TEST_F(LegendCmdTest, MoveTakesTheWholeGroupAlsoToAnAxis) {
  convert("", "10", 100, 400);
  DelTXY(3);  // a row deleted on its own stays where it is
  click(100, 400);
  type("0,450");
  CMD_Move_Color_Legend();
  EXPECT_EQ(g(1, 617), 0);
  EXPECT_EQ(g(1, 618), 450);
  EXPECT_NEAR(g(9, 618), 450 - 8 * 14, 1e-6);
  EXPECT_NEAR(g(3, 617), 100, 1e-4);  // the store's float angle
  EXPECT_EQ(current_undo_step()->Entry_Count, 8);
  const int16_t steps = undo_steps();
  CMD_Undo();
  EXPECT_EQ(undo_steps(), steps - 1);
  EXPECT_EQ(g(1, 617), 100);
}

}  // namespace
}  // namespace nv::editor::test
