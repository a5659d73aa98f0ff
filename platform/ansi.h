// Windows-1252 ("ANSI") text, as the model and settings files hold it, and
// UTF-8, as Qt and the file system take it. Bytes stay bytes everywhere
// else; the program converts only at its Qt boundary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nv::platform {

std::string ansi_to_utf8(std::string_view ansi);
// Characters with no Windows-1252 byte become '?'.
std::string utf8_to_ansi(std::string_view utf8);
// Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate,
// nothing past U+10FFFF). Plain ASCII is.
bool is_valid_utf8(std::string_view bytes);

// ASCII-only case mapping: keys and searches never follow the locale.
char ascii_upper(char c);
std::string ascii_upper(std::string_view s);
void ascii_upper_in_place(char* s);
bool ascii_iequals(std::string_view a, std::string_view b);

// A NUL-padded fixed field of `width` bytes: the text up to the first NUL.
std::string from_fixed(const char* field, std::size_t width);
// Copies at most width bytes of s into field and pads the rest with NUL.
void to_fixed(char* field, std::size_t width, std::string_view s);
// Copies s into a caller's buffer of `size` bytes, always NUL-terminated.
void copy_to_buffer(char* buf, std::size_t size, std::string_view s);

}  // namespace nv::platform
