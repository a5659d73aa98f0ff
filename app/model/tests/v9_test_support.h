// Shared pieces of the version 9 exchange tests: a fresh store, and a small
// writer of fixed records of the test's own (a field, its offset, its width)
// so that fixtures do not come from the code under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "exchange/v9_seams.h"
#include "model/tests/model_test_support.h"
#include "store/nv10gdi.h"

namespace nv::model::test {

// Little-endian fields written byte by byte at their offsets.
struct FixedRecord {
  std::string bytes;
  explicit FixedRecord(std::size_t size) : bytes(size, '\0') {}
  void raw(std::size_t off, const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    // Written low byte first whatever the machine's order.
    const uint16_t probe = 1;
    const bool little = *reinterpret_cast<const unsigned char*>(&probe) == 1;
    for (std::size_t i = 0; i < n; ++i) bytes[off + i] = char(little ? b[i] : b[n - 1 - i]);
  }
  FixedRecord& i16(std::size_t off, int16_t v) { return raw(off, &v, 2), *this; }
  FixedRecord& i32(std::size_t off, int32_t v) { return raw(off, &v, 4), *this; }
  FixedRecord& f32(std::size_t off, float v) { return raw(off, &v, 4), *this; }
  FixedRecord& f64(std::size_t off, double v) { return raw(off, &v, 8), *this; }
  FixedRecord& text(std::size_t off, std::size_t width, const std::string& t, char pad) {
    for (std::size_t i = 0; i < width; ++i) bytes[off + i] = i < t.size() ? t[i] : pad;
    return *this;
  }
};

// Text lines joined with CR LF, each line ended.
inline std::string lines(const std::vector<std::string>& ls) {
  std::string out;
  for (const auto& l : ls) out += l + "\r\n";
  return out;
}

// The store empty of every record kind the exchange touches.
// An empty header is read so that the header block exists.
inline void clear_store(const std::string& dir) {
  FreeModel();
  FreeFdt();
  FreeFac();
  FreeImg(1, 1000, 1, 1);
  reset_model_state();
  reset_v9_seams();
  Clear_Model_Store();
  std::string h = "NV10.0\r\n";
  for (int i = 0; i < 201; ++i) h += "\r\n";
  write_file(dir + "blank.hdr", h);
  HdrIo((dir + "blank.hdr").c_str(), "NV10.0", 1);
}

// A field of a network record by code, as a number or as its text.
template <typename Get>
double value_of(Get get, int32_t i, int32_t code) {
  char b[300] = {};
  return get(i, b, code);
}
template <typename Get>
std::string text_of(Get get, int32_t i, int32_t code) {
  char b[300] = {};
  get(i, b, code);
  return b;
}
inline double ndt(int32_t i, int32_t code) { return value_of(GetNdtVal, i, code); }
inline double pdt(int32_t i, int32_t code) { return value_of(GetPdtVal, i, code); }
inline double cdt(int32_t i, int32_t code) { return value_of(GetCdtVal, i, code); }

inline std::string gtx_text(int32_t i, int32_t code) {
  std::string b(4200, '\0');
  GetGtxVal(i, b.data(), code);
  return b.c_str();
}
inline double gtx(int32_t i, int32_t code) {
  std::string b(4200, '\0');
  return GetGtxVal(i, b.data(), code);
}
inline std::string fdt_text(int32_t i) {
  char b[64] = {};
  GetFdtVal(i, b, 901);
  return b;
}
inline double fdt(int32_t i, int32_t code) {
  char b[64] = {};
  return GetFdtVal(i, b, code);
}
inline std::string fac_name(int16_t row) {
  char b[64] = {};
  GetFacVal(row, 0, b, 1);
  return b;
}
inline int32_t fac(int16_t row, int16_t code) {
  char b[64] = {};
  return GetFacVal(row, 0, b, code);
}
inline std::string img_text(int32_t r) {
  char b[300] = {};
  GetImgVal(r, b, 1);
  return b;
}
inline double img(int32_t r, int16_t code) {
  char b[300] = {};
  return GetImgVal(r, b, code);
}

}  // namespace nv::model::test
