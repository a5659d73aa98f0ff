#include "platform/qt/wait_loop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace nv::platform {

bool run_wait_loop(const std::function<bool()>& done, QObject* window) {
  if (done()) return true;
  if (!QCoreApplication::instance() || QCoreApplication::closingDown()) return false;
  QEventLoop loop;
  QPointer<QObject> watched = window;
  bool gone = false, ours = false;
  auto* dispatcher = QAbstractEventDispatcher::instance();
  // Checked each time the dispatcher has handled what was pending and is
  // about to sleep: the wait sleeps, and never spins.
  auto check = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
    if (done() || (window && !watched)) {
      ours = true;
      loop.quit();
    }
  });
  QMetaObject::Connection destroyed;
  if (window)
    destroyed = QObject::connect(window, &QObject::destroyed, &loop, [&] {
      gone = true;
      loop.quit();
    });
  while (!done()) {
    ours = false;
    loop.exec();
    // Ended from outside (the application quits): an abort.
    if (!ours || gone || (window && !watched)) break;
  }
  QObject::disconnect(check);
  if (destroyed) QObject::disconnect(destroyed);
  return done();
}

KeysBack::KeysBack(QWidget* over) {
  if (!over) over = QApplication::activeModalWidget();
  if (!over) over = QApplication::activeWindow();
  if (!over) return;
  window_ = over->window();
  control_ = window_->focusWidget();
}

KeysBack::~KeysBack() {
  QWidget* w = window_.data();
  if (!w || !w->isVisible() || w->isMinimized() || QCoreApplication::closingDown()) return;
  // A modal window still standing over it (the box closed was one of its
  // own, or another opened since) keeps the keys.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->window() != w) return;
  // The window's own control for the keys, unless it lost it: one hidden
  // or disabled since gives way to the control that had the keys when the
  // box opened, else to the window's first control that takes them. One
  // the window gave them to meanwhile (a window it brought in front) keeps
  // them.
  auto usable = [w](QWidget* c) { return c && c->window() == w && c->isVisible() && c->isEnabled(); };
  if (!usable(w->focusWidget())) {
    QWidget* to = usable(control_.data()) ? control_.data() : nullptr;
    for (QWidget* c = w->nextInFocusChain(); !to && c && c != w; c = c->nextInFocusChain())
      if (usable(c) && (c->focusPolicy() & Qt::TabFocus)) to = c;
    if (to) to->setFocus(Qt::ActiveWindowFocusReason);
  }
  // No window of the program on show has the keys (the one that had them
  // is the box just closed, or the window manager gave them to none): they
  // go back to the window it stood over.
  if (const QWidget* active = QApplication::activeWindow(); !active || !active->isVisible())
    w->activateWindow();
}

}  // namespace nv::platform
