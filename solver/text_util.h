// Small text helpers of the solver: numbers from header and file texts,
// bounded copies and trimming of record texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace nv::solver {

// The leading decimal number of a text (blanks before it skipped); 0 when
// no number leads. Never depends on the process locale.
double leading_number(std::string_view text);

// The integer part of a number read from a file as a 32-bit value, as the
// old runtime's integer fields kept it: the low 32 bits of the integer, 0
// for a value that is no finite number within 64 bits (a plain cast of
// those is undefined).
inline int32_t whole_number(double v) {
  if (!(v > -9.2e18 && v < 9.2e18)) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(v))));
}

// A record text up to its first NUL, within `width` bytes.
inline std::string_view fixed_text(const char* p, size_t width) {
  return std::string_view(p, strnlen(p, width));
}

inline std::string_view trim_right(std::string_view t) {
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
    t.remove_suffix(1);
  return t;
}

// Copies `text` into a buffer of `size` bytes, always terminated.
inline void copy_text(char* dest, size_t size, std::string_view text) {
  if (!dest || size == 0) return;
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
}

}  // namespace nv::solver
