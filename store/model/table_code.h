// What a property-table code is, for every lookup of a code in the pipe,
// regulator, compressor, valve, well and fitting tables: the bytes of its
// field up to the first NUL, without the blanks after them. The table window
// ends a code with a NUL and fills the rest of the field with blanks, older
// files pad with blanks only, and callers hand a code cut to its text or
// padded to a buffer: all of them name the same row. The store, the solver
// and the program compile this one header.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "store/model/header_io.h"

namespace nv::store {

// The largest field a code is looked up in.
inline constexpr std::size_t kTableCodeWidth = 40;

// The code held in `width` bytes at `text` (a NUL ends it sooner).
inline std::string_view table_code(const char* text, std::size_t width = kTableCodeWidth) {
  if (!text) return {};
  std::size_t n = strnlen(text, width);
  while (n > 0 && is_blank_byte(text[n - 1])) --n;
  return {text, n};
}

inline bool same_table_code(const char* a, std::size_t a_width, const char* b, std::size_t b_width) {
  return table_code(a, a_width) == table_code(b, b_width);
}

// A pipe-table row's inside diameter is a bore only above zero: a row of
// none (which loading names) stands for the number its code begins with,
// for the store, the lookup, the solve and the sizing alike.
inline bool pipe_row_bore_usable(double inside_diameter) { return inside_diameter > 0; }

// The code as the pipe key index holds it: 40 bytes, NUL after the code, so
// that byte order sorts codes as texts and a key is compared whole.
inline void table_index_key(const char* text, std::size_t width, char (&key)[kTableCodeWidth]) {
  std::memset(key, 0, sizeof key);
  const std::string_view c = table_code(text, width < sizeof key ? width : sizeof key);
  std::memcpy(key, c.data(), c.size());
}

}  // namespace nv::store
