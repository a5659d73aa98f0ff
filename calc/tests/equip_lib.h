// Reaches the equipment exports of the built calculation library the way
// the store and the solver do: by file name and export name.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "calc/exports_equipment.h"
#include "calc/tests/calc_lib.h"

namespace equip_test {

using calc_test::bind;
using calc_test::library;

// A fresh folder under the system temporary folder, removed at the end.
class TempDir {
 public:
  TempDir() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("nv_equip_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace equip_test

#define EQUIP(name) (::equip_test::bind<decltype(&::name)>(#name))
