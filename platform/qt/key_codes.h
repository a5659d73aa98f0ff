// The old runtime's key events on Qt controls: KeyDown with the virtual key
// code and the Shift, Ctrl and Alt sum (1, 2, 4), then KeyPress with the
// character code. A handler that sets the code to 0 stops the key.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

class QKeyEvent;
class QWidget;

namespace nv::platform {

// Virtual key code of a Qt key (0 when it has none), and the character
// code of a key press (0 when it types nothing).
int16_t virtual_key_code(const QKeyEvent* e);
int16_t key_ascii_code(const QKeyEvent* e);
int16_t shift_state(const QKeyEvent* e);

class KeyCodeFilter : public QObject {
 public:
  std::function<void(int16_t& key_code, int16_t shift)> KeyDown;
  std::function<void(int16_t& key_ascii)> KeyPress;
  // Installs a filter on the control (and on an editable combo box's line
  // edit); the control owns it.
  static KeyCodeFilter* install(QWidget* control);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  using QObject::QObject;
};

}  // namespace nv::platform
