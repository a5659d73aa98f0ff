#include "store/gis/text_lines.h"

#include <charconv>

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

double line_number(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && line[i] == '+') ++i;
  double v = 0;
  auto r = std::from_chars(line.data() + i, line.data() + line.size(), v);
  return r.ec == std::errc() ? v : 0;
}

}  // namespace nv::store
