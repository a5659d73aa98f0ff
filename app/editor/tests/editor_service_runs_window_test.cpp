// A customer with a bent service line drawn in the editor window by
// scripted input through the router: 'U' before any bend and after one,
// 'E' to end; the vertices and customer read back, one undo step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/tests/editor_window_support.h"
#include "editor/tests/sample_drawing_fixture.h"
#include "editwin/GDI.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

using PolyServiceWindowTest = SampleDrawingTest;

TEST_F(PolyServiceWindowTest, BendsTakenBackAndEnded) {
  const int32_t before = cdi(1, 448);
  const int32_t vertices = int32_t(vx(0, 807));
  answer(A::click(250, 101));  // the tap on pipe 2
  answer(A::typed("U"));       // nothing to take back yet
  answer(A::click(250, 200));  // a bend
  answer(A::click(400, 400));  // taken back
  answer(A::typed("U"));
  answer(A::click(300, 300));  // the customer
  answer(A::typed("E"));
  CMD__Router(142, 0);
  ASSERT_GE(labels.size(), 4u);
  EXPECT_EQ(labels[0].rfind("Main Tap Location", 0), 0u) << labels[0];
  EXPECT_EQ(labels[1].rfind("Next Vertex", 0), 0u) << labels[1];
  EXPECT_NE(labels[3].find(" - Or Right-Click Or Press 'E' To End, Or Press 'U' To Undo Last Vertex"),
            std::string::npos)
      << labels[3];
  ASSERT_EQ(cdi(1, 448), before + 1);
  const int32_t c = cdi(1, 448);
  EXPECT_NEAR(cd(c, 406), 300, 0.01);
  EXPECT_NEAR(cd(c, 407), 300, 0.01);
  EXPECT_NEAR(cd(c, 416), 250, 0.01);
  EXPECT_NEAR(cd(c, 417), 100, 0.01);
  EXPECT_EQ(cdi(c, 433), 2);
  EXPECT_EQ(cdi(c, 418), 4);
  ASSERT_EQ(cdi(c, 451), vertices + 1);
  ASSERT_EQ(cdi(c, 452), vertices + 1);
  EXPECT_NEAR(vx(vertices + 1, 803), 250, 0.01);
  EXPECT_NEAR(vx(vertices + 1, 804), 200, 0.01);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  Paint_Image(1, 0);
  QApplication::processEvents();
  const auto dir = nv::shell::test::test_output("editor_service_runs");
  EXPECT_TRUE(g->grab().save(QString::fromStdString((dir / "bent_service.png").string())));
}

}  // namespace
}  // namespace nv::editor::test
