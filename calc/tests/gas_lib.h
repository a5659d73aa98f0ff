// Reaches the frame, unit and compressibility exports of the built
// calculation library by file name and export name, as the store and the
// solver do.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "calc/exports_gas.h"
#include "calc/tests/calc_lib.h"
#include "platform/ui_hooks.h"

namespace gas_test {

using calc_test::bind;
using calc_test::library;

// The export of that name, typed as its declaration.
#define GAS_EXPORT(name) gas_test::bind<decltype(&::name)>(#name)

// A 24-slot composition from (slot, fraction) pairs.
inline std::vector<float> gas(std::initializer_list<std::pair<int, double>> parts) {
  std::vector<float> x(24, 0.0f);
  for (const auto& [slot, v] : parts) x[slot] = static_cast<float>(v);
  return x;
}

// Message boxes shown by the library's own copy of the platform hooks.
struct ShownBoxes {
  static std::vector<std::pair<std::string, std::string>>& list() {
    static std::vector<std::pair<std::string, std::string>> l;
    return l;
  }
  static int32_t record(const char* text, const char* title, int32_t) {
    list().emplace_back(text ? text : "", title ? title : "");
    return NV_ID_OK;
  }
  // Binds the library's message box to the record and clears it.
  static void bind() {
    NvPlatformHooks h{};
    h.msg_box = &record;
    gas_test::bind<void (*)(const NvPlatformHooks*)>("NvSetPlatformHooks")(&h);
    list().clear();
  }
};

}  // namespace gas_test
