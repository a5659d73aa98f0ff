// The program's one CSV field reader: fields separated by commas, a field
// in double quotes running to its closing quote (commas and line breaks
// inside belong to it, a doubled quote is one quote, a lone quote of an
// older file is kept), blanks before a field skipped, CR LF, CR or LF
// ending a line. Every CSV the program reads back goes through it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace nv::platform {

inline bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// Whether the reader below would give a text written bare back as another:
// a comma or a line end splits it, a quote may close it, and the blanks
// before it are skipped. A writer puts such a text in quotes.
inline bool csv_needs_quotes(std::string_view t) {
  return (!t.empty() && t.front() == ' ') || t.find_first_of(",\"\r\n") != std::string_view::npos;
}

class CsvFieldReader {
 public:
  explicit CsvFieldReader(std::string_view s) : s_(s) {}
  // A viewer shows a file as it holds it: the blanks before a bare field
  // are the field's own (those before a quoted one are still skipped).
  CsvFieldReader& keep_leading_blanks() {
    keep_blanks_ = true;
    return *this;
  }
  bool at_end() const { return pos_ >= s_.size(); }
  // The read position (0-based byte offset) and a move to one.
  size_t pos() const { return pos_; }
  void seek(size_t p) {
    pos_ = std::min(p, s_.size());
    at_line_start_ = pos_ == 0 || is_line_end(s_[pos_ - 1]);
  }
  // Empty lines between rows hold no field.
  void skip_empty_lines() {
    while (pos_ < s_.size() && at_line_start_ && is_line_end(s_[pos_])) skip_line_end();
  }
  // A line with nothing on it where a record would begin: passed, true.
  // A viewer keeps it as a record of no field, as it keeps every record.
  bool skip_blank_line() {
    if (pos_ >= s_.size() || !at_line_start_ || !is_line_end(s_[pos_])) return false;
    skip_line_end();
    return true;
  }
  // The next field; `line_end` tells whether a line end closed it.
  std::string next(bool& line_end) {
    const size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    std::string out;
    line_end = false;
    if (pos_ < s_.size() && s_[pos_] == '"') {
      ++pos_;
      while (pos_ < s_.size()) {
        const char c = s_[pos_++];
        if (c != '"') {
          out += c;
          continue;
        }
        if (pos_ < s_.size() && s_[pos_] == '"') {  // a doubled quote
          out += '"';
          ++pos_;
          continue;
        }
        // A closing quote is followed (after blanks) by a comma, a line end
        // or the end; any other quote is a lone one from an older file.
        size_t q = pos_;
        while (q < s_.size() && s_[q] == ' ') ++q;
        if (q >= s_.size() || s_[q] == ',' || is_line_end(s_[q])) {
          pos_ = q;
          break;
        }
        out += '"';
      }
    } else {
      if (keep_blanks_) pos_ = start;
      while (pos_ < s_.size() && s_[pos_] != ',' && !is_line_end(s_[pos_])) out += s_[pos_++];
    }
    at_line_start_ = false;
    if (pos_ < s_.size()) {
      if (s_[pos_] == ',') {
        ++pos_;
      } else {
        skip_line_end();
        line_end = true;
      }
    }
    return out;
  }

 private:
  void skip_line_end() {
    if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    at_line_start_ = true;
  }
  std::string_view s_;
  size_t pos_ = 0;
  bool at_line_start_ = true;
  bool keep_blanks_ = false;
};

}  // namespace nv::platform
