/*
 * Checks that a live DrawInputGuard keeps key presses from their targets while qt_draw_esc_poll
 * still runs other events and reports a fresh Esc. Each test holds the guard in an inner block, so
 * its end marks the end of the drawing and the same keys can be sent again afterwards.
 */
#include "platform/qt/draw_input_guard.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/qt/tests/test_app.h"

using namespace nv::platform;

namespace {

struct Counter : QObject {
  int keys = 0, timers = 0;
  // Counts an event on delivery, so a press stopped on its way here leaves keys unchanged.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress) ++keys;
    if (e->type() == QEvent::Timer) ++timers;
    return QObject::event(e);
  }
};

// sendEvent delivers before it returns, so the counts can be checked straight after, with no event
// loop run.
void key(QObject* to, int k, bool repeat) {
  QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, QString(), repeat);
  QCoreApplication::sendEvent(to, &e);
}

TEST(DrawInputGuard, HoldsOffInputAndRemembersAnEscThatIsNoRepeat) {
  test_app();
  Counter target;
  EXPECT_EQ(qt_draw_esc_poll(), 0) << "no picture under way";
  {
    DrawInputGuard guard;
    key(&target, Qt::Key_A, false);
    key(&target, Qt::Key_Escape, true);  // a held key repeating
    EXPECT_EQ(target.keys, 0) << "no command starts while the picture is drawn";
    EXPECT_EQ(qt_draw_esc_poll(), 0);
    // Started after the first poll, so only the next poll can deliver its timeouts.
    target.startTimer(0);
    key(&target, Qt::Key_Escape, false);
    EXPECT_EQ(qt_draw_esc_poll(), -1);
    EXPECT_GT(target.timers, 0) << "the pump still runs what is not input";
    EXPECT_EQ(qt_draw_esc_poll(), 0) << "one press, one stop";
  }
  // The count of 1 is this press alone: the three sent under the guard, the fresh Esc included,
  // are neither delivered nor replayed.
  key(&target, Qt::Key_A, false);
  EXPECT_EQ(target.keys, 1) << "input flows again after the picture";
  EXPECT_EQ(DrawInputGuard::active(), nullptr);
}

// A question asked while the picture is drawn is a modal window of its own:
// it takes its answer, and the windows that were there before, a modal one
// among them, still wait.
TEST(DrawInputGuard, AModalWindowOpenedWhileDrawingTakesItsInput) {
  test_app();
  QDialog before;
  before.setModal(true);
  before.show();
  QApplication::processEvents();
  QLineEdit* typed_before = new QLineEdit(&before);
  {
    // Must come after before is shown and ahead of question: that order sets the two windows
    // apart.
    DrawInputGuard guard;
    QDialog question;
    QLineEdit* answer = new QLineEdit(&question);
    question.setModal(true);
    question.show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &question);
    QTest::keyClick(answer, Qt::Key_Y);
    EXPECT_EQ(answer->text(), "y") << "the question cannot be answered";
    QTest::keyClick(answer, Qt::Key_Escape);
    EXPECT_EQ(qt_draw_esc_poll(), 0) << "the question's Esc is no stop of the picture";
    question.hide();
    QApplication::processEvents();
    // With before the active modal window again, modality no longer blocks its field, so only the
    // guard can.
    ASSERT_EQ(QApplication::activeModalWidget(), &before);
    QTest::keyClick(typed_before, Qt::Key_X);
    EXPECT_EQ(typed_before->text(), "") << "a window from before the picture took input";
  }
  QTest::keyClick(typed_before, Qt::Key_X);
  EXPECT_EQ(typed_before->text(), "x");
}

}  // namespace
