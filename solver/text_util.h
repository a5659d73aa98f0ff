// Small text helpers of the solver: numbers from header and file texts,
// bounded copies and trimming of record texts.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/num_text.h"
#include "store/model/leading_number.h"

namespace nv::solver {

// The leading number of a text, by the store's one rule (a size code reads
// the same diameter in both libraries).
using nv::store::leading_number;

// The integer part of a number read from a file (as the library's integer
// items are read, the fraction dropped) through the program's one checked
// reading: 0 for one that is not finite or lies beyond [lo, hi] (a plain
// cast of those is undefined).
inline int32_t whole_number(double v, int32_t lo = INT32_MIN, int32_t hi = INT32_MAX) {
  return nv::platform::whole_or(std::trunc(v), 0, lo, hi);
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
