// A pipe drawn in the editor between two nodes of the shipped District, by
// scripted clicks through the router as a new user draws it (no defaults
// ever set), takes the defaults of a first start and solves as it comes.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>

#include "analysis/defaults/SetDefaults.h"
#include "analysis/tests/shipped_samples_support.h"
#include "editing/edit_fields.h"
#include "editor/tests/shipped_samples_editor.h"
#include "editwin/GDI.h"
#include "shell/model_files.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

class DrawnPipeSolve : public ShippedSamplesEditorTest {
 protected:
  // The point of the District's node of that name.
  static std::pair<double, double> node_at(const std::string& name) {
    char buf[64] = {};
    for (int32_t n = 1; n <= int32_t(nd(0, 368)); ++n) {
      GetNdtVal(n, buf, 301);
      if (std::string(buf).substr(0, name.size()) == name &&
          (buf[name.size()] == 0 || buf[name.size()] == ' '))
        return {nd(n, 321), nd(n, 322)};
    }
    ADD_FAILURE() << "no node " << name;
    return {0, 0};
  }
};

TEST_F(DrawnPipeSolve, APipeDrawnBetweenTwoNodesOfTheDistrictSolves) {
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  take_messages();
  {
    // What Utilities > Set Defaults shows is what the new pipe will take.
    nv::analysis::SetDefaults d;
    d.Form_Load();
    d.TB->setCurrentIndex(1);
    d.show();
    QApplication::processEvents();
    d.grab().save(QString::fromStdString(
        (nv::shell::test::test_output("editor_drawn_pipe") / "set_defaults_first_start.png").string()));
    EXPECT_EQ(d.LST_D->currentText().toStdString(), "2 PE");
    EXPECT_EQ(d.LST_EQ->currentText().toStdString(), "IGT-Improved");
    EXPECT_FALSE(d.CK[1]->isChecked());  // "Allow Pipe Sizing"
    EXPECT_TRUE(d.CK[2]->isChecked());   // the node pressure "Value Is Unknown"
    d.CMD_CANCEL_Click();
  }
  Show_Editor();
  QApplication::processEvents();
  GDI* g = gdi();
  ASSERT_NE(g, nullptr);
  // No data prompt for each new item: the script gives points only.
  nv::model::graphic_settings().Drawing_Options[21] = 0;
  const int32_t before = pdi(0, 100);
  // A diagonal across one block, between two street corners it does not join yet.
  const auto a = node_at("LP-5-5"), b = node_at("LP-6-6");
  set_view(view_state().View_Tab, a.first - 400, b.second + 400, b.first + 400, a.second - 400);
  Paint_Image(0, 0);
  ScriptedInput::instance().push(A::click(a.first, a.second));
  ScriptedInput::instance().push(A::click(b.first, b.second));
  CMD__Router(1, 0);
  ASSERT_EQ(pdi(0, 100), before + 1) << ::testing::PrintToString(take_messages());
  const int32_t p = before + 1;
  EXPECT_NEAR(nd(pdi(p, 81), 321), a.first, 0.01);
  EXPECT_NEAR(nd(pdi(p, 82), 321), b.first, 0.01);
  // The defaults of a first start: a size of the shipped pipe table, a
  // flow equation (IGT-Improved), no sizing.
  char buf[64] = {};
  GetPdtVal(p, buf, 7);
  EXPECT_EQ(std::string(buf).substr(0, 4), "2 PE");
  EXPECT_EQ(pdi(p, 5), 1);
  EXPECT_EQ(pdi(p, 8), 0);
  EXPECT_NEAR(pd(p, 9), std::hypot(b.first - a.first, b.second - a.second), 0.5);

  take_messages();
  solve_from_menu();
  ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1)
      << nv::analysis::test::closed_log() << ::testing::PrintToString(take_messages());
  // The corners' pressures differ, so the new pipe carries gas; the
  // district stays between its source and its regulators' set pressure.
  EXPECT_GT(std::fabs(pd(p, 12)), 0.01);
  EXPECT_GT(pd(p, 35), 1.9);  // the table's inside diameter, 1.943 in.
  for (int32_t n = 1; n <= int32_t(nd(0, 368)); ++n) EXPECT_TRUE(std::isfinite(nd(n, 302))) << n;
  Paint_Image(0, 0);
  g->PICT[0]->image().save(QString::fromStdString(
      (nv::shell::test::test_output("editor_drawn_pipe") / "drawn_pipe.png").string()));
  nv::shell::Drop_Model_Changes();
}

}  // namespace
}  // namespace nv::editor::test
