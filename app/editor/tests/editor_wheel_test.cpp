// The wheel and the middle button over the views: a notch zooms one step
// about the pointer, small turns add up, nothing happens off the view,
// under a modal dialog or while a zoom repaints; a middle press alone
// raises the pan flag.
#include <QMouseEvent>
#include <QWheelEvent>

#include "editor/tests/editor_window_support.h"
#include "editwin/wheel_hook.h"

namespace nv::editor::test {
namespace {

class WheelTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  std::vector<std::pair<std::string, double>> zooms;
  void SetUp() override {
    EditorWindowTest::SetUp();
    make_model({{0, 0}, {1000, 1000}}, {{1, 2}});
    for (const char* m : {"CMD_Zoom_In", "CMD_Zoom_Out"})
      editor_seams().methods[m] = [this](MethodCall& c) { zooms.push_back({c.name, c.args.at(0)}); };
    g = open_editor();
    ASSERT_NE(g, nullptr);
  }
  QWidget* view() { return g->current_picture(); }
  void move_over(QWidget* w) {
    QMouseEvent e(QEvent::MouseMove, QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  void turn(int delta, QWidget* w = nullptr) {
    w = w ? w : view();
    QWheelEvent e(QPointF(30, 30), w->mapToGlobal(QPointF(30, 30)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  }
  void middle(Qt::KeyboardModifiers m, Qt::MouseButtons held = Qt::MiddleButton) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(40, 40), view()->mapToGlobal(QPointF(40, 40)),
                  Qt::MiddleButton, held, m);
    QApplication::sendEvent(view(), &e);
  }
};

TEST_F(WheelTest, ANotchIsOneStepAboutThePointer) {
  ASSERT_NE(Wheel_Hook_Handle(), nullptr);
  move_over(view());
  turn(120);
  turn(-120);
  turn(240);
  using Z = std::vector<std::pair<std::string, double>>;
  EXPECT_EQ(zooms, (Z{{"CMD_Zoom_In", 1}, {"CMD_Zoom_Out", 1}, {"CMD_Zoom_In", 1}, {"CMD_Zoom_In", 1}}));
  // A touchpad's small turns add up to a notch.
  zooms.clear();
  turn(40);
  turn(40);
  EXPECT_TRUE(zooms.empty());
  turn(40);
  EXPECT_EQ(zooms.size(), 1u);
  turn(-50);
  turn(-70);
  EXPECT_EQ(zooms.size(), 2u);
  EXPECT_EQ(zooms.back().first, "CMD_Zoom_Out");
}

TEST_F(WheelTest, NothingOffTheViewUnderADialogOrDuringAZoom) {
  move_over(view());
  move_over(g->IMG.at(3));  // the pointer has gone to a toolbar icon
  ASSERT_EQ(wait_state().Wheel_Zoom_Armed, 0);
  turn(120);
  EXPECT_TRUE(zooms.empty());
  move_over(view());
  wait_state().Modal_Dialog_Shown = 1;
  turn(120);
  EXPECT_TRUE(zooms.empty());
  wait_state().Modal_Dialog_Shown = 0;
  // A turn that comes while a zoom repaints is dropped.
  editor_seams().methods["CMD_Zoom_In"] = [this](MethodCall& c) {
    zooms.push_back({c.name, c.args.at(0)});
    turn(120);
    turn(-120);
  };
  turn(120);
  ASSERT_EQ(zooms.size(), 1u);
  EXPECT_EQ(wait_state().Wheel_Zoom_Ready, 1);
  // And after the window's unload the wheel does nothing.
  g->close();
  QApplication::processEvents();
  EXPECT_EQ(Wheel_Hook_Handle(), nullptr);
}

TEST_F(WheelTest, AMiddlePressAloneArmsThePan) {
  move_over(view());
  middle(Qt::NoModifier);
  EXPECT_EQ(wait_state().Middle_Button_Down, 1);
  wait_state().Middle_Button_Down = 0;
  middle(Qt::ShiftModifier);
  EXPECT_EQ(wait_state().Middle_Button_Down, 0);
  middle(Qt::NoModifier, Qt::MiddleButton | Qt::LeftButton);
  EXPECT_EQ(wait_state().Middle_Button_Down, 0);
}

}  // namespace
}  // namespace nv::editor::test
