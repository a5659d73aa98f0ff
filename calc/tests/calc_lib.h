// Reaches the built calculation library by file name and export name, the
// way the store and the solver do.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "calc/kv50_calcs.h"
#include "platform/loader.h"

namespace calc_test {

inline nv::platform::Library& library() {
  static nv::platform::Library lib;
  if (!lib.is_open()) lib.open(NV_LIB_DIR "/libkv50_calcs.so");
  return lib;
}

template <class Fn>
Fn bind(const char* name) {
  Fn f = library().bind<Fn>(name);
  if (!f) ADD_FAILURE() << "export missing: " << name << " " << library().error();
  return f;
}

}  // namespace calc_test
