#include "editwin/scripted_input.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "editwin/GDI.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_settings.h"

namespace nv::editor {
namespace {

using Kind = ScriptedAnswer::Kind;

QPointF pixel(double x, double y) { return QPointF(World_To_Screen_X(x), World_To_Screen_Y(y)); }

void post_mouse(QWidget* w, QEvent::Type t, QPointF p, Qt::MouseButton b, Qt::MouseButtons held,
                Qt::KeyboardModifiers m) {
  QApplication::postEvent(w, new QMouseEvent(t, p, w->mapToGlobal(p), b, held, m));
}

void post_key(QWidget* w, int key, Qt::KeyboardModifiers m, const QString& text = QString()) {
  QApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, m, text));
  QApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, key, m, text));
}

QString key_text(int key, Qt::KeyboardModifiers m) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return "\r";
  if (key == Qt::Key_Escape) return QString(QChar(27));
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    if (m & Qt::ControlModifier) return QString(QChar(key - Qt::Key_A + 1));
    return (m & Qt::ShiftModifier) ? QString(QChar(key)) : QString(QChar(key)).toLower();
  }
  if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) return QString(QChar(key));
  return QString();
}

}  // namespace

ScriptedAnswer ScriptedAnswer::click(double x, double y, Qt::KeyboardModifiers m, int held) {
  ScriptedAnswer a;
  a.x = x, a.y = y, a.modifiers = m, a.held_key = held;
  return a;
}
ScriptedAnswer ScriptedAnswer::right_click(double x, double y) {
  ScriptedAnswer a = click(x, y);
  a.kind = Kind::RightClick;
  return a;
}
ScriptedAnswer ScriptedAnswer::drag(Kind kind, double x1, double y1, double x2, double y2) {
  ScriptedAnswer a;
  a.kind = kind, a.x = x1, a.y = y1, a.x2 = x2, a.y2 = y2;
  return a;
}
ScriptedAnswer ScriptedAnswer::key_press(int key, Qt::KeyboardModifiers m) {
  ScriptedAnswer a;
  a.kind = Kind::Key, a.key = key, a.modifiers = m;
  return a;
}
ScriptedAnswer ScriptedAnswer::typed(const QString& text) {
  ScriptedAnswer a;
  a.kind = Kind::Text, a.text = text;
  return a;
}
ScriptedAnswer ScriptedAnswer::choice(int list, int index) {
  ScriptedAnswer a;
  a.kind = Kind::ListChoice, a.list = list, a.index = index;
  return a;
}
ScriptedAnswer ScriptedAnswer::esc() { return key_press(Qt::Key_Escape); }
ScriptedAnswer ScriptedAnswer::run(std::function<void()> step) {
  ScriptedAnswer a;
  a.kind = Kind::Step, a.step = std::move(step);
  return a;
}

ScriptedInput& ScriptedInput::instance() {
  static ScriptedInput s;
  return s;
}

void ScriptedInput::start(int watchdog_ms) {
  watchdog_ms_ = watchdog_ms;
  timeouts_ = 0;
  queue_.clear();
  wait_started_hook() = [this] { wait_started(); };
}

void ScriptedInput::clear() {
  queue_.clear();
  wait_started_hook() = nullptr;
}

void ScriptedInput::push(ScriptedAnswer a) { queue_.push_back(std::move(a)); }

void ScriptedInput::wait_started() {
  const uint64_t gen = ++generation_;
  QTimer::singleShot(watchdog_ms_, [this, gen] {
    if (gen != generation_) return;
    if (wait_state().Wait_Depth == 0 && wait_state().Transparent_Pick_Depth == 0) return;
    ++timeouts_;
    CMD_CANCEL();
  });
  if (queue_.empty()) return;
  ScriptedAnswer a = std::move(queue_.front());
  queue_.pop_front();
  post(a);
}

void ScriptedInput::post(const ScriptedAnswer& a) {
  GDI* g = gdi();
  if (a.kind == Kind::Step) {
    QTimer::singleShot(0, [s = a.step] { s(); });
    return;
  }
  if (!g) return;
  QWidget* pict = g->current_picture();
  const QPointF p = pixel(a.x, a.y), q = pixel(a.x2, a.y2);
  switch (a.kind) {
    case Kind::Click:
    case Kind::RightClick: {
      const Qt::MouseButton b = a.kind == Kind::Click ? Qt::LeftButton : Qt::RightButton;
      if (a.held_key != 0)
        QApplication::postEvent(pict, new QKeyEvent(QEvent::KeyPress, a.held_key, Qt::NoModifier,
                                                    key_text(a.held_key, Qt::NoModifier)));
      post_mouse(pict, QEvent::MouseButtonPress, p, b, b, a.modifiers);
      post_mouse(pict, QEvent::MouseButtonRelease, p, b, Qt::NoButton, a.modifiers);
      if (a.held_key != 0)
        QApplication::postEvent(pict, new QKeyEvent(QEvent::KeyRelease, a.held_key, Qt::NoModifier,
                                                    key_text(a.held_key, Qt::NoModifier)));
      break;
    }
    case Kind::MiddleDrag:
    case Kind::LeftDrag:
    case Kind::RightDrag: {
      const Qt::MouseButton b = a.kind == Kind::MiddleDrag ? Qt::MiddleButton
                                : a.kind == Kind::LeftDrag ? Qt::LeftButton
                                                           : Qt::RightButton;
      // The first move with the button down starts the drag where it was
      // pressed, as a hand's first small move does.
      post_mouse(pict, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      post_mouse(pict, QEvent::MouseButtonPress, p, b, b, Qt::NoModifier);
      post_mouse(pict, QEvent::MouseMove, p, Qt::NoButton, b, Qt::NoModifier);
      post_mouse(pict, QEvent::MouseMove, (p + q) / 2, Qt::NoButton, b, Qt::NoModifier);
      post_mouse(pict, QEvent::MouseMove, q, Qt::NoButton, b, Qt::NoModifier);
      post_mouse(pict, QEvent::MouseButtonRelease, q, b, Qt::NoButton, Qt::NoModifier);
      break;
    }
    case Kind::Key: {
      QWidget* target = QApplication::focusWidget();
      if (!target || !g->isAncestorOf(target)) target = pict;
      post_key(target, a.key, a.modifiers, key_text(a.key, a.modifiers));
      break;
    }
    case Kind::Text: {
      // Typed where the prompt takes typing: its text box or the entry box
      // of a list that takes a typed entry (a list that takes none leaves
      // the text where no prompt reads it, as a user's typing would).
      QLineEdit* line = g->GDI_TXT;
      if (auto* list = qobject_cast<QComboBox*>(g->prompt_entry()))
        line = list->lineEdit() ? list->lineEdit() : g->GDI_TXT;
      line->setText(a.text);
      post_key(line, Qt::Key_Return, Qt::NoModifier, "\r");
      break;
    }
    case Kind::ListChoice: {
      QComboBox* l = g->LST[size_t(a.list)];
      l->setCurrentIndex(a.index);
      QTimer::singleShot(0, [l, idx = a.index] { emit l->activated(idx); });
      break;
    }
    case Kind::Esc:
    case Kind::Step:
      break;
  }
}

}  // namespace nv::editor
