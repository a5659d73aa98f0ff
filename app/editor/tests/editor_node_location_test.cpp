// The node location prompt through real waits on the sample (nodes 1-6 at
// x = 100 .. 600 on y = 100, pipe k from node k to k + 1), and the two
// angle conversions as tables.
#include <cmath>

#include "base/model_io.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/node_location.h"
#include "editwin/typed_point.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

class NodeLocationTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  struct Added {
    int32_t node;
    double x, y;
  };
  std::vector<Added> added;
  int16_t next_status = 1;
  void SetUp() override {
    EditorWindowTest::SetUp();
    open_sample();
    g = open_editor();
    ASSERT_NE(g, nullptr);
    g->Maximize_Window();
    QApplication::processEvents();
    set_view(view_state().View_Tab, 0, 600, 1000, -400);
    Paint_Image(0, 0);
    // The node step: an existing node gives its place, else node 99.
    editor_seams().methods["Add_Node_Prompted"] = [this](MethodCall& c) {
      added.push_back({int32_t(c.args[0]), c.args[2], c.args[3]});
      if (c.args[0] > 0) {
        c.args[2] = GetNdtVal(int32_t(c.args[0]), nullptr, 321);
        c.args[3] = GetNdtVal(int32_t(c.args[0]), nullptr, 322);
        c.args[5] = 0;
      } else {
        c.args[0] = 99;
        c.args[5] = next_status;
      }
    };
  }
  void TearDown() override {
    nv::shell::Drop_Model_Changes();
    EditorWindowTest::TearDown();
  }
  struct Got {
    int16_t result = -9, tap = -9, status = 0;
    int32_t node = -9, pipe = 0;
    double x = 0, y = 0, anchor_y = -9;
  };
  Got pick(int16_t tap_required, int32_t pipe = 0, const std::string& prompt = "To Node Location",
           double x = 0, double y = 0) {
    Got r;
    editor_seams().methods["CMD_Add_Pipe"] = [&](MethodCall&) {
      float z = 0;
      r.tap = tap_required;
      r.pipe = pipe;
      r.x = x, r.y = y;
      r.result = Pick_Node_Location(prompt, "", 1, r.pipe, r.node, r.x, r.y, z, r.status, r.tap, 1, 1, 0);
      r.anchor_y = wait_state().Band_Anchor.Y;
    };
    CMD__Router(1, 0);
    return r;
  }
};

TEST_F(NodeLocationTest, TapsNodesAndNewNodes) {
  // A required tap: empty ground asks, Yes moves onto the pipe there.
  nv::platform::script_answers({NV_ID_YES});
  push(A::click(250, 130));
  Got r = pick(1);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.tap, 1);
  EXPECT_EQ(r.pipe, 2);
  EXPECT_NEAR(r.x, 250, 0.5);
  EXPECT_NEAR(r.y, 100, 1e-6);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].node, 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Tap Existing Pipe Near This Location..."});
  EXPECT_NEAR(r.anchor_y, 130, 0.5);  // the first point anchors the band, as clicked
  nv::platform::script_answers({NV_ID_NO});
  push(A::click(250, 130));
  EXPECT_EQ(pick(1).result, -1);
  take_messages();
  // No tap asked for: a new node on empty ground, the node at a node.
  added.clear();
  push(A::click(250, 300));
  r = pick(0);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.node, 99);
  EXPECT_EQ(r.tap, 0);
  push(A::click(300, 100));
  r = pick(0);
  EXPECT_EQ(r.node, 3);
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[1].node, 3);
  EXPECT_TRUE(take_messages().empty());
  // A Ctrl+click with the pipe given taps that pipe.
  nv::platform::script_answers({NV_ID_YES});
  push(A::click(395, 110, Qt::ControlModifier));
  r = pick(0, 3);
  EXPECT_EQ(r.pipe, 3);
  EXPECT_EQ(r.tap, 1);
  EXPECT_NEAR(r.y, 100, 1e-6);
  EXPECT_EQ(Cmd_Active(), 0);
}

TEST_F(NodeLocationTest, AClickOnANodeAboveThePlanIsThatNode) {
  // Node 3 stands at Z 12; with node symbols hidden no snap takes the
  // click onto it, and the plan view shows it where it is.
  Set_View_Setting(7, 0);
  SetNdtVal(3, 313, "", 12);
  push(A::click(300, 100));
  const Got r = pick(0);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.node, 3);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].node, 3);
}

TEST_F(NodeLocationTest, WithoutAPromptNoWaitAndNoEndlessRetry) {
  Got r = pick(0, 0, "", 700, 800);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.node, 99);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].x, 700);
  // A refused node with no prompt to ask again ends the pick.
  next_status = -1;
  r = pick(0, 0, "", 700, 800);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(added.size(), 2u);
  // With a prompt it asks again; Esc ends.
  push(A::click(700, 300));
  push(A::esc());
  r = pick(0);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(added.size(), 3u);
}

TEST(AngleConversions, TextAnglesAndLineAngles) {
  struct T {
    float angle;
    int16_t mode;
    float want;
  };
  for (const T& t : {T{900, 0, 0}, T{0, 0, 90}, T{1800, 0, 270}, T{2700, 0, 180}, T{45, 1, 450},
                     T{180, 1, 2700}, T{0, 1, 900}, T{10, 2, 0}})
    EXPECT_FLOAT_EQ(Convert_Text_Angle(t.angle, t.mode), t.want) << t.angle << " mode " << t.mode;
  struct L {
    double x2, y2;
    float want;
  };
  const double pi = 3.14159265358979;
  for (const L& l : {L{10, 0, 0}, L{0, -10, float(pi / 2)}, L{-10, 0, float(pi)}, L{0, 10, 4.712389f},
                     L{0, 0, float(pi / 2)}, L{10, -10, float(pi / 4)}, L{10, 10, float(7 * pi / 4)}}) {
    double x1 = 0, y1 = 0, x2 = l.x2, y2 = l.y2;
    EXPECT_NEAR(Line_Angle(x1, y1, x2, y2), l.want, 1e-6) << l.x2 << "," << l.y2;
  }
}

}  // namespace
}  // namespace nv::editor::test
