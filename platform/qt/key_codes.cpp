/*
 * Turns Qt key presses into integer key and character codes and offers them to two callbacks
 * before the watched control sees them. The event filter calls KeyDown first and KeyPress second,
 * each with a code passed by reference. A translation of 0 skips that callback, while a handler
 * that writes 0 consumes the event. Any other value a handler writes is not carried into the
 * event, so the control still handles the original key.
 */
#include "platform/qt/key_codes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace nv::platform {

int16_t virtual_key_code(const QKeyEvent* e) {
  const int k = e->key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<int16_t>(k);  // 65 to 90 as the virtual codes
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<int16_t>(k);
  // The function keys are consecutive in Qt, so an offset is enough: F5 gives 112 + 4 = 116.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<int16_t>(112 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab, so both give 9 and the shift argument tells them apart.
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      return 0;
  }
}

int16_t key_ascii_code(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    default:
      break;
  }
  const QString t = e->text();
  // Keys without text and text of several UTF-16 units give 0. So do control characters below 32
  // and characters from 256 up, such as the euro sign at 0x20AC.
  if (t.size() != 1) return 0;
  const char16_t ch = t.at(0).unicode();
  return ch >= 32 && ch < 256 ? static_cast<int16_t>(ch) : 0;
}

int16_t shift_state(const QKeyEvent* e) {
  int16_t s = 0;
  if (e->modifiers() & Qt::ShiftModifier) s |= 1;
  if (e->modifiers() & Qt::ControlModifier) s |= 2;
  if (e->modifiers() & Qt::AltModifier) s |= 4;
  return s;
}

KeyCodeFilter* KeyCodeFilter::install(QWidget* control) {
  auto* f = new KeyCodeFilter(control);
  control->installEventFilter(f);
  // lineEdit() is null unless the combo box is editable at this moment, so one made editable later
  // has no filter on its line edit.
  if (auto* combo = qobject_cast<QComboBox*>(control))
    if (QLineEdit* edit = combo->lineEdit()) edit->installEventFilter(f);
  return f;
}

bool KeyCodeFilter::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  if (KeyDown) {
    int16_t code = virtual_key_code(k);
    if (code != 0) {
      KeyDown(code, shift_state(k));
      // Returning here also skips KeyPress for the same key.
      if (code == 0) return true;
    }
  }
  if (KeyPress) {
    int16_t ascii = key_ascii_code(k);
    if (ascii != 0) {
      KeyPress(ascii);
      if (ascii == 0) return true;
    }
  }
  return QObject::eventFilter(o, e);
}

}  // namespace nv::platform
