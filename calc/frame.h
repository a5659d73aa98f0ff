// Text helpers of the calculation library shared by its exports.
#pragma once

#include <cstddef>

namespace nv::calc {

// Removes trailing white space in place; returns s.
char* rtrim(char* s);
// Skips leading white space (blank, tab, LF, VT, FF, CR) and moves the rest
// to the start of s, in place.
void trim_left(char* s);
// Upper-cases s in place (ASCII); returns its length.
int upper_case(char* s);
// Copies at most max_chars characters of s, upper-cased, into out (of at
// least max_chars + 1 bytes).
void upper_copy(const char* s, char* out, std::size_t max_chars);
// The first character of s upper-cased (NUL for an empty or null text).
char upper_first(const char* s);
// True when s begins with prefix.
bool starts_with(const char* s, const char* prefix);

}  // namespace nv::calc
