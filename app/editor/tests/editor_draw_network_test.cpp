// Drawing a small network in the editor window by scripted input through
// the router: a pipe whose From end is a Ctrl+click tap into the sample's
// pipe, a polyline with a taken-back point and typed "E", an arc by "S=1",
// a customer on its main; the prompts seen, the store read back, one undo
// step a command, and a screenshot for a person to look at.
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

class DrawNetworkTest : public SampleDrawingTest {
 protected:
  int32_t pipes() { return pdi(0, 100); }
};

TEST_F(DrawNetworkTest, ASmallNetworkDrawnByScript) {
  const int32_t first_pipes = pipes();
  // A pipe from a tap into pipe 2 (from (200,100) to (300,100)) to (250,300).
  nv::platform::script_answers({NV_ID_YES});
  answer(A::click(250, 102, Qt::ControlModifier));
  answer(A::click(250, 300));
  CMD__Router(1, 0);
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels[0].rfind("From Node Location", 0), 0u) << labels[0];
  EXPECT_EQ(labels[1].rfind("To Node Location", 0), 0u) << labels[1];
  EXPECT_TRUE(has(take_messages(), "Tap Existing Pipe Near This Location..."));
  ASSERT_EQ(pipes(), first_pipes + 2);  // the link and the second piece of pipe 2
  const int32_t link = first_pipes + 1;
  const int32_t tap = pdi(link, 81);
  EXPECT_NEAR(nd(tap, 321), 250, 0.01);
  EXPECT_NEAR(nd(tap, 322), 100, 0.01);
  EXPECT_EQ(pdi(2, 82), tap);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);

  // A polyline: two points, the second taken back with "U", a third, "E".
  labels.clear();
  answer(A::click(600, 100));
  answer(A::click(650, 250));
  answer(A::click(700, 200));
  // What a person sees while entering points: the segments so far.
  push(A::run([this] {
    const auto dir = nv::shell::test::test_output("editor_draw_network");
    g->grab().save(QString::fromStdString((dir / "polyline_entry.png").string()));
    ScriptedInput::post(A::typed("U"));
  }));
  answer(A::click(750, 300));
  answer(A::click(800, 100));
  answer(A::typed("E"));
  CMD__Router(45, 0);
  ASSERT_EQ(pipes(), first_pipes + 3);
  const int32_t poly = pipes();
  EXPECT_EQ(pd(poly, 28), 4);
  int32_t f = 0, l = 0;
  GetPXY(poly, &f, &l);
  ASSERT_EQ(l - f + 1, 2);
  EXPECT_NEAR(vx(f, 803), 650, 0.01);
  EXPECT_NEAR(vx(l, 803), 750, 0.01);
  EXPECT_NEAR(nd(pdi(poly, 82), 321), 800, 0.01);
  EXPECT_EQ(undo_state().Undo_Cursor, 2);

  // Enter on the empty entry box ends a polyline too.
  answer(A::click(800, 100));
  answer(A::click(850, 200));
  answer(A::click(900, 100));
  answer(A::typed(""));
  CMD__Router(45, 0);
  const int32_t poly2 = pipes();
  EXPECT_EQ(poly2, poly + 1);
  GetPXY(poly2, &f, &l);
  EXPECT_EQ(l - f + 1, 1);
  EXPECT_EQ(pdi(poly2, 81), pdi(poly, 82));  // it starts on the last polyline's end node

  // An arc from node 1 (100,100) to (100,300), a semicircle by "S=1".
  answer(A::click(100, 100));
  answer(A::click(100, 300));
  answer(A::typed("S=1"));
  CMD__Router(46, 0);
  const int32_t arc = pipes();
  EXPECT_EQ(pd(arc, 28), 1);
  GetPXY(arc, &f, &l);
  EXPECT_NEAR(vx(l, 803), 100, 0.01);

  // A customer on the polyline.
  answer(A::click(700, 350));
  answer(A::click(750, 300));
  CMD__Router(53, 0);
  const int32_t c = cdi(1, 448);
  EXPECT_EQ(cdi(c, 433), poly);
  EXPECT_EQ(undo_state().Undo_Cursor, 5);

  Paint_Image(1, 0);
  QApplication::processEvents();
  const auto dir = nv::shell::test::test_output("editor_draw_network");
  EXPECT_TRUE(g->grab().save(QString::fromStdString((dir / "network.png").string())));
}

}  // namespace
}  // namespace nv::editor::test
