// Line-by-line reading of the library's text files, independent of the
// process locale: every line is cut to a reader's limit, its CR LF or LF
// dropped, and what lies past the limit on the same line is passed over.
#pragma once

#include <cstdio>
#include <string>

namespace nv::store {

// False at the end of the file when nothing was read.
bool read_text_line(std::FILE* f, std::string& line, size_t limit);

// The number a line begins with, after blanks ("C" form, exponents allowed);
// 0 when none leads.
double line_number(const std::string& line);

// The same line reading over a buffer of its own, for readers of large
// files; one line can be handed back to be read again.
class LineReader {
 public:
  LineReader(std::FILE* f, size_t limit) : f_(f), limit_(limit) {}
  bool read(std::string& line);
  void unread(const std::string& line) {
    held_ = line;
    holding_ = true;
  }
  void rewind();

 private:
  std::FILE* f_;
  size_t limit_;
  char buf_[1 << 16];
  size_t pos_ = 0, len_ = 0;
  bool holding_ = false;
  std::string held_;
};

}  // namespace nv::store
