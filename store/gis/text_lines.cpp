/*
 * Takes text a line at a time, byte by byte or from a 64 KB block, and turns a line's leading
 * number into a double. Both readers return true for an empty line and false when not one byte
 * came. LineReader reads ahead of the line it returns, so the FILE's own position can't be relied
 * on between its calls.
 */
#include "store/gis/text_lines.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace nv::store {

bool read_text_line(std::FILE* f, std::string& line, size_t limit) {
  line.clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line.size() < limit) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

bool LineReader::read(std::string& line) {
  if (holding_) {
    holding_ = false;
    line.swap(held_);
    return true;
  }
  line.clear();
  bool any = false;
  size_t raw = 0;
  for (;;) {
    if (pos_ == len_) {
      len_ = f_ ? std::fread(buf_, 1, sizeof buf_, f_) : 0;
      pos_ = 0;
      if (len_ == 0) break;
    }
    any = true;
    const char* start = buf_ + pos_;
    const auto* nl = static_cast<const char*>(std::memchr(start, '\n', len_ - pos_));
    const size_t n = nl ? static_cast<size_t>(nl - start) : len_ - pos_;
    if (line.size() < limit_) line.append(start, std::min(n, limit_ - line.size()));
    // Counts the bytes the limit drops too: at limit 3, "ab\rcd" keeps "ab\r" with raw 5, so that
    // CR is text and stays.
    raw += n;
    pos_ += n;
    if (nl) {
      ++pos_;
      break;
    }
  }
  // The CR of a CR LF end, unless the limit already cut the line before it.
  if (raw == line.size() && !line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

void LineReader::rewind() {
  if (f_) std::rewind(f_);
  pos_ = len_ = 0;
  holding_ = false;
}

double line_number(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  // from_chars accepts a leading minus but no plus.
  if (i < line.size() && line[i] == '+') ++i;
  double v = 0;
  auto r = std::from_chars(line.data() + i, line.data() + line.size(), v);
  return r.ec == std::errc() ? v : 0;
}

}  // namespace nv::store
