// The run of the benchmarks that need the program's windows: a Qt
// application, offscreen unless the caller named a platform.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

#include "platform/qt/app_setup.h"
#include "shell/wiring.h"

namespace nv::bench {

// before_exit runs while the application still stands (widgets the
// benchmarks keep go then).
inline void run_qt_benchmarks(int argc, char** argv, const std::function<void()>& before_exit = {}) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  nv::platform::prepare_application();
  nv::shell::wire_room_hooks();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (before_exit) before_exit();
}

}  // namespace nv::bench
