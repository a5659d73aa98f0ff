// Shared fixture of the background layer tests: an empty registry, a fresh
// temporary folder and small file helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "store/nv10gdi.h"

namespace gis_test {

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A fresh file each time: rewriting one in place makes the file system
// flush it, which slows the cut-at-every-byte loops a hundredfold.
inline void spit(const std::filesystem::path& p, const std::string& s) {
  std::error_code ec;
  std::filesystem::remove(p, ec);
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << s;
}

inline std::filesystem::path data_dir() { return NV_GIS_DATA; }

class GisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Release keeps the highest ID handed out; a test starts from none.
    ReallocImg(1);
    SetImgVal(1, 14, "", 0);
    FreeImg(1, 32767, 1, 1);
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("nv_gis_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    FreeImg(1, 32767, 1, 1);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  // A new layer as the program adds one.
  int32_t add_layer(int kind, const char* name, double x = 0, double y = 0, double w = 0, double h = 0) {
    int32_t r = GetNextImgCnt();
    EXPECT_EQ(ReallocImg(r), 1);
    SetImgVal(r, 1, name, 0);
    SetImgVal(r, 2, "", kind);
    SetImgVal(r, 3, "", GetNextImgId());
    SetImgVal(r, 5, "", x);
    SetImgVal(r, 6, "", y);
    SetImgVal(r, 23, "", w);
    SetImgVal(r, 24, "", h);
    SetImgVal(r, 8, "", 1);
    return r;
  }

  std::filesystem::path dir_;
};

}  // namespace gis_test
