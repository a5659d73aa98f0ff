// The views' mouse: drags at idle, the middle-button pan inside a wait,
// idle pick-to-edit, and the right click's repeat.
#include <QMouseEvent>
#include <QTimer>

#include "editor/tests/editor_window_support.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;
using Kind = ScriptedAnswer::Kind;
using nv::model::graphic_settings;

// Each test starts with an open editor whose view runs from 0 at the bottom left to the picture's
// width and height, so a drag of 50 pixels is expected to move an extent by 50 and the expected
// values can be read straight off the scripted points.
class MouseTest : public EditorWindowTest {
 protected:
  // Replaced in IdlePickToEdit, which deletes this editor and opens another on the sample.
  GDI* g = nullptr;
  void SetUp() override {
    EditorWindowTest::SetUp();
    g = open_editor();
    ASSERT_NE(g, nullptr);
    // Lets a drag at idle pan or zoom; IdleDragsPanAndZoom sets it to 0 to see the same drag taken
    // as a click.
    graphic_settings().Drawing_Options[63] = 1;
    const int16_t v = current_view();
    const int w = view_state().Pict_Width[v], h = view_state().Pict_Height[v];
    // The order is left, top, right, bottom: top is the larger value, so Y grows upwards.
    set_view(v, 0, h, w, 0);  // one unit a pixel
    // Counted from zero, so that one pan must leave the position at 1.
    view_state().Zoom_History_Position[v] = 0;
    bind_waiting_command();
  }
  // For input at idle, where no command is waiting to take it: the events are run here, so the
  // caller can check the result on its next line.
  void post_now(const A& a) {
    ScriptedInput::post(a);
    QApplication::processEvents();
  }
  // A reference to the live extents: a value to compare after a drag has to be copied before it.
  const ViewExtents& view() { return view_state().View_Extents[current_view()]; }
};

TEST_F(MouseTest, IdleDragsPanAndZoom) {
  const double w = View_Width(current_view());
  // A left drag pans: the grabbed point follows the pointer.
  post_now(A::drag(Kind::LeftDrag, 100, 100, 150, 80));
  // The pointer goes from 100 to 150, so the left edge goes from 0 to -50.
  EXPECT_NEAR(view().Left, -50, 1);
  // View_Height is negative with the top above the bottom, hence the minus sign; a pan keeps the
  // height.
  EXPECT_NEAR(view().Top - view().Bottom, -View_Height(current_view()), 1e-9);
  EXPECT_EQ(wait_state().Band_Type, 0);
  EXPECT_EQ(g->current_picture()->pointer(), 1);
  EXPECT_EQ(view_state().Zoom_History_Position[current_view()], 1);
  // A right drag to the right and down zooms in to its box.
  post_now(A::drag(Kind::RightDrag, view().Left + 10, view().Top - 10, view().Left + 110, view().Top - 60));
  // The box was 100 units wide and 50 high.
  EXPECT_NEAR(View_Width(current_view()), 100, 2);
  // Leftwards it zooms out about the centre.
  const double before = View_Width(current_view());
  post_now(A::drag(Kind::RightDrag, view().Left + 80, view().Top - 10, view().Left + 40, view().Top - 30));
  EXPECT_GT(View_Width(current_view()), before);
  EXPECT_LT(View_Width(current_view()), w);
  // With Drawing_Options 63 off the drag is a click.
  graphic_settings().Drawing_Options[63] = 0;
  const double left = view().Left;
  post_now(A::drag(Kind::LeftDrag, view().Left + 10, view().Top - 10, view().Left + 60, view().Top - 60));
  EXPECT_EQ(view().Left, left);
}

TEST_F(MouseTest, AMiddlePanInsideAWaitGivesTheBandBack) {
  wait_state().Wheel_Zoom_Armed = 1;
  // Stands in for the pipe command: it sets an anchor and a snap radius of its own, then waits, so
  // the pan has something to disturb. What the wait returns is kept in seen for the checks after
  // the router.
  editor_seams().methods["CMD_Add_Pipe"] = [this](MethodCall&) {
    wait_state().Band_Anchor = Point3{30, 40, 0};
    wait_state().Node_Snap_Radius = 3;
    std::string p = "To Node Location";
    gdi()->GDI_Make_Cmd_Line(p, "", 0, "", 0);
    Seen s;
    s.result = GDI_Mouse_Wait(2, 2, 0, 1, 0);
    s.click = wait_state().Click_State;
    seen.push_back(s);
  };
  double left_after = 0;
  // Queued rather than posted at once, so the drag arrives while the command is inside its wait.
  push(A::run([&] {
    wait_state().Wheel_Zoom_Armed = 1;
    ScriptedInput::post(A::drag(Kind::MiddleDrag, 200, 200, 260, 200));
    // The delay lets the drag finish before the checks, which must run before the click below ends
    // the wait.
    QTimer::singleShot(100, [&] {
      left_after = view().Left;
      EXPECT_EQ(wait_state().Band_Type, 2);
      EXPECT_EQ(wait_state().Band_Anchor.X, 30);
      EXPECT_EQ(wait_state().Band_Anchor.Y, 40);
      EXPECT_FLOAT_EQ(wait_state().Node_Snap_Radius, 3);
      EXPECT_EQ(gdi()->current_picture()->pointer(), 2);
      // Still no click and a command still active: the pan has neither answered the wait nor ended
      // the command.
      EXPECT_EQ(wait_state().Click_State, 0);
      EXPECT_LT(Cmd_Active(), 0);
      // Measured from the panned view, so the point lies inside it. This click is the wait's
      // answer, and the router below returns only after it.
      ScriptedInput::post(A::click(view().Left + 5, view().Top - 5));
    });
  }));
  CMD__Router(1, 0);
  // 200 to 260 is 60 to the right, so the left edge goes from 0 to -60.
  EXPECT_NEAR(left_after, -60, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].click, 1);
}

TEST_F(MouseTest, IdlePickToEdit) {
  delete g;
  open_sample();
  g = open_editor();
  char b[257] = {};
  const double x1 = GetNdtVal(1, b, 321), y1 = GetNdtVal(1, b, 322);
  // Pipe 1's ends.
  const int32_t a = int32_t(GetPdtVal(1, b, 81)), z = int32_t(GetPdtVal(1, b, 82));
  // Halfway between the end nodes, so the pick meets the pipe and not a node.
  const double px = (GetNdtVal(a, b, 321) + GetNdtVal(z, b, 321)) / 2;
  const double py = (GetNdtVal(a, b, 322) + GetNdtVal(z, b, 322)) / 2;
  std::vector<std::pair<int32_t, int16_t>> shown;
  editor_seams().Show_Item_In_Data_Panel = [&](int32_t r, int16_t kind, int16_t) { shown.push_back({r, kind}); };
  std::vector<std::string> edits;
  // Which edit the handler chooses, not what the edit then does.
  for (const char* m : {"CMD_Edit_Node", "CMD_Edit_Pipe", "CMD_Edit_Cust", "CMD_Edit_User_Text"})
    editor_seams().methods[m] = [](MethodCall&) {};
  // Logs a call as its name and whole-number arguments, such as "CMD_Edit_Node 0 1".
  editor_seams().on_call = [&](const MethodCall& c) {
    std::string s = c.name;
    for (double a : c.args) s += " " + std::to_string(int(a));
    edits.push_back(s);
  };
  // A plain click only shows node 1 in the data panel; the list of five edits at the end has no
  // entry for it.
  post_now(A::click(x1, y1));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, 1);
  EXPECT_EQ(shown[0].second, 2);
  EXPECT_EQ(graphic_settings().Drawing_Options[69], 1);
  // Held keys and Shift choose the edit.
  graphic_settings().Drawing_Options[69] = 0;
  post_now(A::click(x1, y1, Qt::NoModifier, Qt::Key_N));
  post_now(A::click(px, py, Qt::NoModifier, Qt::Key_P));
  post_now(A::click(x1, y1, Qt::ShiftModifier));
  post_now(A::click(x1, y1, Qt::ControlModifier));
  post_now(A::click(x1, y1, Qt::AltModifier));
  nv::shell::Drop_Model_Changes();
  // In click order: the held N and P give a last argument of 1, the Shift, Ctrl and Alt clicks 0.
  EXPECT_EQ(edits, (std::vector<std::string>{"CMD_Edit_Node 0 1", "CMD_Edit_Pipe 0 1", "CMD_Edit_Node 0 0",
                                             "CMD_Edit_Cust 0 0", "CMD_Edit_User_Text 0 0"}));
}

TEST_F(MouseTest, RightClickRepeatsOnlyARealLastCommand) {
  int runs = 0;
  editor_seams().methods["CMD_Add_Pipe"] = [&](MethodCall&) { ++runs; };
  // Right after load the last command is -1: nothing is routed.
  nv::shell::Drop_Model_Changes();
  post_now(A::right_click(50, 50));
  EXPECT_EQ(command_state().Last_Cmd, -1);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
  CMD__Router(1, 0);
  post_now(A::right_click(50, 50));
  // One run from the router and one from the right click.
  EXPECT_EQ(runs, 2);
  // A press during a command released after it ends does nothing.
  editor_seams().methods["CMD_Add_Pipe"] = [&](MethodCall&) {
    ++runs;
    QPointF p(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, p, p, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(gdi()->current_picture(), &press);
  };
  CMD__Router(1, 0);
  // The third run is the router's own; the release must not add a fourth.
  EXPECT_EQ(runs, 3);
  QPointF p(10, 10);
  QMouseEvent release(QEvent::MouseButtonRelease, p, p, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(g->current_picture(), &release);
  EXPECT_EQ(runs, 3);
}

TEST_F(MouseTest, MovesKeepTheStatusLineWithoutRepainting) {
  int paints = 0;
  // Replaces the drawing call with a counter, so a repaint caused by a move shows up in paints.
  drawing_calls().DrawPict = [&](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                 int32_t, int32_t, int16_t*, int16_t*, int16_t*, int32_t) {
    ++paints;
    return -1;
  };
  for (int i = 0; i < 10; ++i) g->PICT_MouseMove(current_view(), 0, 0, float(10 + i), 20);
  EXPECT_EQ(paints, 0);
  // The last of the ten moves is at 10 + 9 = 19.
  EXPECT_EQ(g->status_text().substr(0, 8), " X = 19 ");
  EXPECT_EQ(wait_state().Wheel_Zoom_Armed, 1);
  EXPECT_EQ(wait_state().Last_Pointer_Pos.X, 19);
  // Set for the current view and for index 0 alike, so the test doesn't depend on which of them
  // the status line reads.
  graphic_settings().view(14, current_view()) = 2;
  graphic_settings().view(14, 0) = 2;
  // The status text is made during a move, so another one is needed after the setting changes.
  g->PICT_MouseMove(current_view(), 0, 0, 10, 20);
  EXPECT_NE(g->status_text().find("  |  Ortho Plus On"), std::string::npos);
  graphic_settings().view(122, current_view()) = 1;
  graphic_settings().view(122, 0) = 1;
  g->PICT_MouseMove(current_view(), 0, 0, 10, 20);
  EXPECT_NE(g->status_text().find("  Z = "), std::string::npos);
}

}  // namespace
}  // namespace nv::editor::test
