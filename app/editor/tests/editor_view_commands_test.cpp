// The view commands through the router and real waits: zoom window from
// either corner and inside a pan's wait, zoom by scale factor, the ortho
// toggles and the plan and isometric switch.
#include "editor/tests/editor_window_support.h"
#include "editwin/view_commands.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

class ViewCommandsTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  int16_t v = 0;
  void SetUp() override {
    EditorWindowTest::SetUp();
    make_model({{0, 0}, {1000, 1000}}, {{1, 2}});
    g = open_editor();
    ASSERT_NE(g, nullptr);
    v = view_state().View_Tab;
    square();
  }
  // A view of aspect ratio 1 on the picture.
  void square() {
    const double w = view_state().Pict_Width[v], h = view_state().Pict_Height[v];
    set_view(v, 0, 1000 * h / w, 1000, 0);
  }
  const ViewExtents& e() const { return view_state().View_Extents[size_t(v)]; }
};

TEST_F(ViewCommandsTest, ZoomWindowFromEitherCorner) {
  const double H = e().Top - e().Bottom, W = 1000;
  for (bool reversed : {false, true}) {
    square();
    push(reversed ? A::click(500, 300) : A::click(100, 100));
    push(reversed ? A::click(100, 100) : A::click(500, 300));
    CMD__Router(43, 0);
    EXPECT_NEAR(e().Left, 100, 2) << reversed;
    EXPECT_NEAR(e().Bottom, 100, 2) << reversed;
    // The wider window keeps its X range; the view keeps its aspect.
    EXPECT_NEAR(e().Right, 500, 2) << reversed;
    EXPECT_NEAR(e().Top - e().Bottom, H * (e().Right - e().Left) / W, 1e-6) << reversed;
  }
  // Given corners ask nothing; a flat window changes nothing.
  square();
  CMD_Zoom_W(200, 200, 300, 900);
  EXPECT_NEAR(e().Top, 900, 1e-9);
  EXPECT_NEAR(e().Left, 200, 1e-9);
  const ViewExtents before = e();
  CMD_Zoom_W(200, 200, 300, 200);
  EXPECT_EQ(e().Right, before.Right);
  EXPECT_EQ(ScriptedInput::instance().pending(), 0u);
}

TEST_F(ViewCommandsTest, ZoomWindowInsideAPanKeepsThePansPoints) {
  Point3 anchor{}, entered{};
  double drag_x = 0;
  push(A::click(200, 200));  // the pan's base point
  push(A::run([&] {
    WaitState& w = wait_state();
    w.Entered_Point = {11, 12, 0};
    const double drag = w.Drag_Start.X;
    push(A::click(100, 100));
    push(A::click(500, 300));
    CMD__Router(43, 0);  // transparent, inside the pan's wait
    anchor = w.Band_Anchor;
    entered = w.Entered_Point;
    drag_x = w.Drag_Start.X - drag;
    ScriptedInput::post(A::esc());
  }));
  CMD__Router(26, 0);
  EXPECT_NEAR(anchor.X, 200, 2);
  EXPECT_NEAR(anchor.Y, 200, 2);
  EXPECT_EQ(entered.X, 11);
  EXPECT_EQ(entered.Y, 12);
  EXPECT_EQ(drag_x, 0);
  EXPECT_NEAR(e().Left, 100, 2);  // the zoom took place
}

TEST_F(ViewCommandsTest, ZoomByScaleFactor) {
  const double W = View_Width(v), H = View_Height(v), cx = (e().Left + e().Right) / 2,
               cy = (e().Top + e().Bottom) / 2;
  const int before = beeps();
  push(A::typed("-1"));
  push(A::typed("abc"));
  push(A::typed("2"));
  CMD__Router(25, 0);
  EXPECT_EQ(beeps(), before + 2);
  EXPECT_NEAR(View_Width(v), W / 2, 1e-6);
  EXPECT_NEAR(View_Height(v), H / 2, 1e-6);
  EXPECT_NEAR((e().Left + e().Right) / 2, cx, 1e-6);
  EXPECT_NEAR((e().Top + e().Bottom) / 2, cy, 1e-6);
  EXPECT_FLOAT_EQ(Zoom_Scale_Factor(), 2);
  push(A::typed("0.5"));
  CMD__Router(25, 0);
  EXPECT_NEAR(View_Width(v), W, 1e-6);
}

TEST_F(ViewCommandsTest, OrthoTogglesAndTheIsometricSwitch) {
  struct T {
    int16_t from, cmd, to;
  };
  for (const T& t : {T{0, 258, 1}, T{1, 258, 0}, T{2, 258, 1}, T{3, 258, 1}, T{0, 259, 2}, T{1, 259, 2},
                     T{2, 259, 0}, T{3, 259, 2}}) {
    Set_View_Setting(14, t.from);
    CMD__Router(t.cmd, 0);
    EXPECT_EQ(Get_View_Setting(14), t.to) << t.from << " " << t.cmd;
  }
  // Isometric turns flat iso off; the plan view leaves the mode alone.
  Set_View_Setting(14, 3);
  paint_state().Tab_Settings_Copy[20] = 0;
  nv::platform::script_answers({NV_ID_YES});
  CMD__Router(300, 0);
  EXPECT_EQ(Get_View_Setting(122), 1);
  EXPECT_EQ(Get_View_Setting(14), 0);
  EXPECT_EQ(Get_View_Setting(20), 1);
  auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(
      msgs[0],
      "Isometric View Turned 'On'. The 3D Coordinate Option Is Not Currently Selected - Turn It 'On' Now...");
  Set_View_Setting(14, 1);
  Set_View_Setting(20, 0);  // the switch reads the copy its repaint made
  CMD__Router(302, 0);
  EXPECT_EQ(Get_View_Setting(122), 0);
  EXPECT_EQ(Get_View_Setting(14), 1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Plan View Turned 'On'..."});
}

}  // namespace
}  // namespace nv::editor::test
