// The shipped UK sample solved, a unit count of -5 typed on its first
// customer's page and refused with words, then solved again: every pipe
// carries the flow it carried before. A negative count once went through
// and made the customer a source of its load per unit times the count, so
// the main feeding it carried less than its houses draw.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/tests/panel_test_support.h"
#include "editor/tests/shipped_samples_editor.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "panel/data_panel.h"
#include "panel/panel.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

class RefusedCountSolve : public ShippedSamplesEditorTest {};

TEST_F(RefusedCountSolve, TheMainsCarryTheirFlowsAfterANegativeUnitCountIsRefused) {
  open("UKServices");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  take_messages();
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  const auto flows = [] {
    std::vector<double> q;
    for (int32_t i = 1; i <= int32_t(GetPdtVal(0, nullptr, 100)); ++i) q.push_back(GetPdtVal(i, nullptr, 12));
    return q;
  };
  solve_from_menu();
  ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1);
  take_messages();
  const std::vector<double> before = flows();
  const int32_t its_main = int32_t(GetCdtVal(1, nullptr, 433));
  ASSERT_GT(its_main, 0);
  ASSERT_GT(GetCdtVal(1, nullptr, 421), 0);
  ASSERT_NE(GetCdtVal(1, nullptr, 404), 0);
  ASSERT_NE(before[its_main - 1], 0);

  show_in_panel(4, 1);
  const int32_t r = grid_row_of(g->GRD, 421);
  ASSERT_GE(r, 0);
  GRD_Click(r, 1);
  ASSERT_FALSE(g->GRD_DAT->isHidden());
  g->GRD_DAT->setText("-5");
  editor_seams().Grd_Commit_Cell_Edit(0);
  take_messages();
  g->GRD_CMD->click();
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Unit Count Out Of Range (-5) - The Customer Keeps Its Unit Count..."});
  EXPECT_GT(GetCdtVal(1, nullptr, 421), 0);
  Grd_Show_Settings_Page(1);  // the page given up

  solve_from_menu();
  ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1);
  const std::vector<double> after = flows();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_NEAR(after[i], before[i], 1e-6 * (1 + std::abs(before[i]))) << "pipe record " << i + 1;
}

}  // namespace
}  // namespace nv::editor::test
