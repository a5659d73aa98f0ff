// The one loop every wait of the program sleeps in: a nested event loop in
// Qt's dispatcher (never a spin) that ends when its condition holds, or as
// an abort when its window goes or the application quits.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace nv::platform {

// Sleeps in Qt's dispatcher until `done` holds. False when the loop ended
// otherwise: the application quits or `window` goes away.
bool run_wait_loop(const std::function<bool()>& done, QObject* window = nullptr);

// Held while a modal box or window runs over `over` (by default the window
// the user works in now). When it ends, the keys go back to that window, to
// the control of it that had them (one since hidden or gone hands them to
// the window's first control that takes them): the window manager may give
// them to no window at all, after which no key reached the program until a
// click.
class KeysBack {
 public:
  explicit KeysBack(QWidget* over = nullptr);
  ~KeysBack();
  KeysBack(const KeysBack&) = delete;
  KeysBack& operator=(const KeysBack&) = delete;

 private:
  QPointer<QWidget> window_, control_;
};

}  // namespace nv::platform
