// The one application of the Qt layer's test program, made by whichever test
// needs it first, with the start-up's fonts installed.
#pragma once

#include <QApplication>

#include "platform/qt/app_setup.h"

namespace nv::platform {

inline QApplication& test_app() {
  static int argc = 1;
  static char name[] = "platform_qt_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: the application outlives every static of the tests.
  static QApplication* a = [] {
    auto* made = new QApplication(argc, argv);
    prepare_application();
    return made;
  }();
  return *a;
}

}  // namespace nv::platform
