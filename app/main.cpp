#include <QApplication>
#include <cstdio>

#include "base/neighbour_seams.h"
#include "base/qt_desktop_hooks.h"
#include "base/qt_platform_hooks.h"
#include "base/shell_globals.h"
#include "model/model_neighbours.h"
#include "model/startup.h"
#include "platform/qt/app_setup.h"
#include "shell/Norvanta.h"
#include "shell/wiring.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  nv::platform::prepare_application();
  nv::shell::wire_program();
  nv::shell::Start_Program(nv::shell::join_arguments(argc, argv));
  // The calculation library is loaded now: bind its copy of the hooks too.
  nv::shell::bind_platform_hooks();
  bool headless = nv::shell::running_headless();
  if (headless) {
    const auto& g = nv::shell::startup_globals();
    std::fprintf(stderr, "[nv100] started; SetKVDll nv10gdi %d, nv10calc %d\n", int(g.Store_KV_Answer),
                 int(g.Solver_KV_Answer));
  }
  int rc = 0;
  // Headless runs end after start-up; tests drive the windows themselves.
  if (nv::shell::neighbour_seams().Main_Window() && !headless) rc = app.exec();
  // The main window's unload ends the run itself when it closes.
  if (!nv::shell::main_window_state().unloaded) nv::shell::End_Program();
  return rc;
}
