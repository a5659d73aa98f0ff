#include "exchange/v9_records.h"

#include "platform/private_files.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "exchange/v9_files.h"
#include "platform/num_text.h"

namespace nv::model::v9 {
namespace {

template <typename T>
T get_le(const std::string& rec, std::size_t off) {
  unsigned char b[sizeof(T)] = {};
  for (std::size_t i = 0; i < sizeof(T); ++i)
    if (off + i < rec.size()) b[i] = static_cast<unsigned char>(rec[off + i]);
  uint64_t u = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) u |= uint64_t(b[i]) << (8 * i);
  T out;
  if constexpr (sizeof(T) == 2) {
    uint16_t w = static_cast<uint16_t>(u);
    std::memcpy(&out, &w, 2);
  } else if constexpr (sizeof(T) == 4) {
    uint32_t w = static_cast<uint32_t>(u);
    std::memcpy(&out, &w, 4);
  } else {
    std::memcpy(&out, &u, 8);
  }
  return out;
}

template <typename T>
void put_le(std::string& rec, std::size_t off, T v) {
  uint64_t u = 0;
  if constexpr (sizeof(T) == 2) {
    uint16_t w;
    std::memcpy(&w, &v, 2);
    u = w;
  } else if constexpr (sizeof(T) == 4) {
    uint32_t w;
    std::memcpy(&w, &v, 4);
    u = w;
  } else {
    std::memcpy(&u, &v, 8);
  }
  if (rec.size() < off + sizeof(T)) rec.resize(off + sizeof(T), '\0');
  for (std::size_t i = 0; i < sizeof(T); ++i) rec[off + i] = static_cast<char>((u >> (8 * i)) & 0xff);
}

}  // namespace

int16_t get_i16(const std::string& rec, std::size_t off) { return get_le<int16_t>(rec, off); }
int32_t get_i32(const std::string& rec, std::size_t off) { return get_le<int32_t>(rec, off); }
float get_f32(const std::string& rec, std::size_t off) { return get_le<float>(rec, off); }
double get_f64(const std::string& rec, std::size_t off) { return get_le<double>(rec, off); }

std::string get_raw_text(const std::string& rec, std::size_t off, std::size_t width) {
  if (off >= rec.size()) return {};
  std::string t = rec.substr(off, width);
  if (auto p = t.find('\0'); p != std::string::npos) t.resize(p);
  return t;
}

std::string get_text(const std::string& rec, std::size_t off, std::size_t width) {
  std::string t = get_raw_text(rec, off, width);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (auto p = t.find_first_of("\r\n"); p != std::string::npos) t.resize(p);
  return t;
}

void put_i16(std::string& rec, std::size_t off, int16_t v) { put_le(rec, off, v); }
void put_i32(std::string& rec, std::size_t off, int32_t v) { put_le(rec, off, v); }
void put_f32(std::string& rec, std::size_t off, float v) { put_le(rec, off, v); }
void put_f64(std::string& rec, std::size_t off, double v) { put_le(rec, off, v); }

void put_text(std::string& rec, std::size_t off, std::size_t width, std::string_view text, char pad) {
  if (rec.size() < off + width) rec.resize(off + width, '\0');
  std::size_t n = std::min(width, text.size());
  for (std::size_t i = 0; i < width; ++i) rec[off + i] = i < n ? text[i] : pad;
}

int16_t to_i16(double v) {
  int16_t out = 0;
  if (!nv::platform::to_int16_half_even(v, out)) throw V9Failure("value outside a 16-bit field");
  return out;
}

int32_t to_i32(double v) {
  int32_t out = 0;
  if (!nv::platform::to_int32_half_even(v, out)) throw V9Failure("value outside a 32-bit field");
  return out;
}

int32_t record_count(std::uint64_t length, std::size_t record_size) {
  int32_t n = 0;
  nv::platform::to_int32_half_even(double(length) / double(record_size), n);
  return n;
}

bool RecordFile::open(const std::string& path, std::size_t record_size) {
  bytes_.clear();
  count_ = 0;
  size_ = record_size;
  std::string p = find_file_on_disk(path);
  if (p.empty()) return false;
  nv::platform::InputFile in(p, std::ios::binary);
  if (!in) return false;
  bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  count_ = record_count(bytes_.size(), size_);
  return true;
}

std::string RecordFile::record(int32_t n) const {
  std::string rec(size_, '\0');
  if (n < 1 || n > count_) return rec;
  std::size_t start = std::size_t(n - 1) * size_;
  if (start < bytes_.size()) {
    std::size_t len = std::min(size_, bytes_.size() - start);
    std::memcpy(rec.data(), bytes_.data() + start, len);
  }
  return rec;
}

}  // namespace nv::model::v9
