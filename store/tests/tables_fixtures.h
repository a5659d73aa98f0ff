// Shared pieces of the store's table tests: a scratch folder, binary record
// builders that follow the stored layouts byte by byte, and a message box
// that records what the library shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "store/nv10gdi.h"

namespace tables_test {

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("nv_tables_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

inline void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline void write_text(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
}
inline std::vector<unsigned char> read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}
inline std::string read_text(const std::string& path) {
  auto b = read_bytes(path);
  return std::string(b.begin(), b.end());
}

// One fixed-length little-endian record.
class Rec {
 public:
  explicit Rec(std::size_t size) : b_(size, 0) {}
  // A text as the table window stores it: the text, one NUL, then blanks to
  // the field's width; a text as wide as the field has no NUL.
  Rec& text(std::size_t off, std::size_t width, const std::string& s) {
    for (std::size_t i = 0; i < width; ++i) b_.at(off + i) = ' ';
    std::size_t n = std::min(s.size(), width);
    std::memcpy(&b_.at(off), s.data(), n);
    if (n < width) b_.at(off + n) = 0;
    return *this;
  }
  // Raw bytes, for fields the writers never produce.
  Rec& raw(std::size_t off, const std::string& s) {
    std::memcpy(&b_.at(off), s.data(), s.size());
    return *this;
  }
  Rec& f32(std::size_t off, float v) { return put(off, v); }
  Rec& i16(std::size_t off, int16_t v) { return put(off, v); }
  Rec& i32(std::size_t off, int32_t v) { return put(off, v); }
  const std::vector<unsigned char>& bytes() const { return b_; }

 private:
  template <class T>
  Rec& put(std::size_t off, T v) {
    unsigned char tmp[sizeof(T)];
    std::memcpy(tmp, &v, sizeof v);  // little-endian host
    for (std::size_t i = 0; i < sizeof(T); ++i) b_.at(off + i) = tmp[i];
    return *this;
  }
  std::vector<unsigned char> b_;
};

// The first record of a table file: version text blank-padded to 10, the
// lock digit, blanks to 40, zero bytes after.
inline Rec table_header(std::size_t size, const std::string& version) {
  Rec r(size);
  std::string t = version;
  t.resize(10, ' ');
  t += "0";
  t.resize(40, ' ');
  r.raw(0, t);
  return r;
}

// A table file: the header record then the rows.
inline void write_table(const std::string& path, std::size_t size, const std::string& version,
                        const std::vector<Rec>& rows) {
  std::vector<unsigned char> out = table_header(size, version).bytes();
  for (const Rec& r : rows) out.insert(out.end(), r.bytes().begin(), r.bytes().end());
  write_bytes(path, out);
}

// Records what the library's message box shows.
struct Shown {
  std::string text, title;
};
inline std::vector<Shown>& shown() {
  static std::vector<Shown> s;
  return s;
}
inline int32_t record_box(const char* text, const char* title, int32_t) {
  shown().push_back({text ? text : "", title ? title : ""});
  return NV_ID_OK;
}
// Binds the library's message box to the record for the life of a test.
struct CapturedMessages {
  CapturedMessages() {
    shown().clear();
    NvPlatformHooks h{};
    h.msg_box = record_box;
    NvSetPlatformHooks(&h);
  }
  ~CapturedMessages() { NvSetPlatformHooks(nullptr); }
  CapturedMessages(const CapturedMessages&) = delete;
  CapturedMessages& operator=(const CapturedMessages&) = delete;
};

inline std::string text_of(const char* buf) { return std::string(buf); }

}  // namespace tables_test
