// Start-up shared by the program's fuzz targets: an offscreen application
// for the windows' readers, quiet platform hooks, and no printer query.
#pragma once

#include <QApplication>
#include <optional>

#include "model/default_printer.h"
#include "platform/fuzz/fuzz_input.h"
#include "platform/qt/app_setup.h"
#include "platform/ui_hooks.h"
#include "shell/wiring.h"

namespace nv::fuzz {

inline void start_app_fuzz() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The user's folders, which a settings file's empty folder lines name,
  // in the run's scratch folder, never the real home.
  const std::string home = scratch_path("home");
  qputenv("HOME", QByteArray::fromStdString(home));
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home + "/.local/share"));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home + "/.config"));
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  nv::platform::prepare_application();
  nv::shell::wire_room_hooks();
  nv::platform::set_hooks(quiet_hooks());
  // The defaults and graphic settings readers ask for a printer otherwise.
  nv::model::printer_source().default_printer = [] { return std::optional<nv::model::PrinterCodes>(); };
}

}  // namespace nv::fuzz
