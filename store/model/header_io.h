// Text and file helpers shared by the header, relate-index, property-table,
// fitting and facility readers of the store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "store/model/value_ranges.h"

namespace nv::store {

// In-place right-trim of blanks, tabs, line feeds, vertical tabs, form feeds
// and carriage returns; returns the text.
char* TrimRight(char* s);
void trim_right(std::string& s);
// In-place ASCII upper-casing; returns the length.
int32_t StrUpper(char* s);

inline bool is_blank_byte(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Stored paths may use either separator; on a case-sensitive file system a
// file that does not exist under its exact name is looked up case-blind in
// its folder. Returns the name to open.
std::string path_for_reading(const char* path);
std::string path_for_writing(const char* path);

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
File open_read(const char* path, bool binary);
File open_write(const char* path, bool binary);

// The line end of the model's text files, as the format's files on every
// system have it; readers take a line feed alone as well.
inline constexpr const char* kLineEnd = "\r\n";

// One text line without its line end (CR LF or a lone LF); at most `keep`
// bytes are kept and the rest of a longer line is skipped, so one line is
// always one value. False at the end of the file when nothing was read.
bool read_line(std::FILE* f, std::string& line, std::size_t keep);

// The whole file when it holds at most max_bytes; false when it cannot be
// opened (too_big tells an oversized file apart).
bool read_binary_file(const char* path, std::vector<unsigned char>& out, std::size_t max_bytes,
                      bool* too_big = nullptr);

// A fixed text field of a binary record: the bytes up to the first NUL or
// line feed, at most width, copied NUL-terminated into dst (dst_size bytes).
void fixed_text(const unsigned char* field, std::size_t width, char* dst, std::size_t dst_size);
template <std::size_t N>
inline void fixed_text(const unsigned char* field, std::size_t width, char (&dst)[N]) {
  fixed_text(field, width, dst, N);
}

template <class T>
inline T read_le(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class T>
inline void write_le(unsigned char* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// Copies text into a record field of N bytes: at most N - 1 characters, the
// rest NUL.
template <std::size_t N>
inline void set_field(char (&dst)[N], const char* src) {
  std::memset(dst, 0, N);
  if (src) std::memcpy(dst, src, strnlen(src, N - 1));
}

// truncate_to, the setters' conversion of a double into a whole number,
// is in store/model/value_ranges.h.

// The backup rule of the store's writers: drop the old "<file>.bak", then
// keep the current file as the backup.
void rotate_backup(const std::string& file);

}  // namespace nv::store
