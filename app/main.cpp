#include <QApplication>
#include <cstdio>

#include "model/model_neighbours.h"
#include "shell/Norvanta.h"
#include "shell/neighbour_seams.h"
#include "shell/qt_desktop_hooks.h"
#include "shell/qt_platform_hooks.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"
#include "tables/table_bindings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  nv::shell::bind_platform_hooks();
  nv::shell::bind_desktop_hooks();
  nv::model::bind_model_file_set_seams();
  nv::shell::bind_window_seams();
  nv::tables::bind_table_seams();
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
