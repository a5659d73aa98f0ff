/*
 * Holds the one set of main window hooks, built from the header's do-nothing defaults with the
 * registered binders applied over them, and shows status messages through it.
 */
#include "base/main_window_hooks.h"

#include <QMainWindow>
#include <QStatusBar>

#include "base/seam_binders.h"
#include "platform/ansi.h"

namespace nv::shell {
namespace {

MainWindowHooks defaults() {
  MainWindowHooks h;
  nv::base::apply_binders(h);
  return h;
}

}  // namespace

MainWindowHooks& main_window_hooks() {
  static MainWindowHooks h = defaults();
  return h;
}

void reset_main_window_hooks() { main_window_hooks() = defaults(); }

void Show_Status(const std::string& text) {
  auto* w = qobject_cast<QMainWindow*>(main_window_hooks().Main_Window());
  // Without a main window the cast yields null and the message is dropped.
  if (w) w->statusBar()->showMessage(QString::fromStdString(nv::platform::ansi_to_utf8(text)));
}

}  // namespace nv::shell
