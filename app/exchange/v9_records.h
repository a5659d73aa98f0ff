// Fixed-length little-endian records of the version 9 record files: one
// field at a time at its byte offset, never through a struct, so the
// layout holds on any compiler. Texts are Windows-1252 bytes as stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nv::model::v9 {

int16_t get_i16(const std::string& rec, std::size_t off);
int32_t get_i32(const std::string& rec, std::size_t off);
float get_f32(const std::string& rec, std::size_t off);
double get_f64(const std::string& rec, std::size_t off);
// The text of a fixed field: up to the first NUL, trailing blanks removed,
// cut at the first CR or LF.
std::string get_text(const std::string& rec, std::size_t off, std::size_t width);
// The field up to its first NUL, blanks kept.
std::string get_raw_text(const std::string& rec, std::size_t off, std::size_t width);

void put_i16(std::string& rec, std::size_t off, int16_t v);
void put_i32(std::string& rec, std::size_t off, int32_t v);
void put_f32(std::string& rec, std::size_t off, float v);
void put_f64(std::string& rec, std::size_t off, double v);
// The text cut to width, the rest of the field filled with pad.
void put_text(std::string& rec, std::size_t off, std::size_t width, std::string_view text, char pad);

// A store value into an integer field: halves to even; a value outside the
// field's range throws V9Failure.
int16_t to_i16(double v);
int32_t to_i32(double v);

// The records of a file: the count is the length over the record size
// rounded to the nearest whole number; the bytes a partial last record
// lacks read as zeros.
class RecordFile {
 public:
  // False when the file cannot be read.
  bool open(const std::string& path, std::size_t record_size);
  int32_t count() const { return count_; }
  // Record n, 1 to count.
  std::string record(int32_t n) const;

 private:
  std::string bytes_;
  std::size_t size_ = 1;
  int32_t count_ = 0;
};
int32_t record_count(std::uint64_t length, std::size_t record_size);

// Record sizes of the version 9 files.
inline constexpr std::size_t kNdtSize90 = 194, kPdtSize90 = 216, kCdtSize90 = 162, kVtxSize90 = 26,
                             kVdtSize90 = 72, kFtgSize90 = 30;

}  // namespace nv::model::v9
