#include "platform/qt/wait_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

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

}  // namespace nv::platform
