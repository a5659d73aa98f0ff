#include "output/reports/report_text.h"

#include "platform/private_files.h"

#include <algorithm>
#include <fstream>

#include "base/path_text.h"
#include "base/text_conversion.h"
#include "output/printing/grid_print.h"
#include "platform/ansi.h"
#include "platform/vb_file.h"

namespace nv::output {
namespace {

bool is_tab_line(std::string_view line) { return line.rfind("[TABS]", 0) == 0; }

}  // namespace

TabStops opening_tab_stops() {
  TabStops s{};
  for (int k = 0; k < kTabStopCount; ++k) s[k] = 0.25f + static_cast<float>(k);
  return s;
}

void Get_Tabs(std::string& line, TabStops& stops) {
  if (line.empty() || line[0] != '[') return;
  if (line.find("[TABS]") == std::string::npos) {
    line.clear();
    return;
  }
  const size_t space = line.find(' ');
  if (space == std::string::npos) return;
  // Every single space ends a value, so two in a row give an empty one (0).
  int last = -1;
  size_t from = space + 1;
  for (int k = 0; k < kTabStopCount; ++k) {
    const size_t to = line.find(' ', from);
    const std::string_view value =
        std::string_view(line).substr(from, to == std::string::npos ? std::string::npos : to - from);
    stops[k] = static_cast<float>(nv::shell::Text_To_Num(value));
    last = k;
    if (to == std::string::npos) break;
    from = to + 1;
  }
  for (int k = 1; k <= last; ++k) stops[k] = stops[k - 1] + stops[k];
  line.clear();
}

std::vector<TabColumn> tab_columns(std::string_view line, const TabStops& stops, float left) {
  std::vector<TabColumn> out;
  size_t from = 0;
  for (int k = 0;; ++k) {
    const size_t tab = line.find('\t', from);
    // Columns past the last stop stand at it.
    const float x = stops[std::min(k, kTabStopCount - 1)] + left;
    out.push_back(
        {x, std::string(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from))});
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  return out;
}

std::vector<std::vector<TabColumn>> printed_rows(const std::vector<TabColumn>& columns, float left, float right,
                                                 float indent,
                                                 const std::function<double(const std::string&)>& width) {
  std::vector<std::vector<TabColumn>> rows(1);
  const float start = left + indent;
  float shift = 0;  // how far the current row's columns stand left of their stops
  bool new_row = false;
  for (size_t i = 0; i < columns.size(); ++i) {
    const TabColumn& c = columns[i];
    if (c.text.empty()) continue;
    float x = c.x - shift;
    // A column whose room (up to the next column's stop) ends past the
    // edge is carried whatever its text: a table's heading and records
    // carry the same columns.
    const bool room_past = i + 1 < columns.size() && columns[i + 1].x - shift > right;
    const bool past = room_past || x + width(c.text) > right;
    if ((past && !rows.back().empty()) || new_row) {
      if (!rows.back().empty()) rows.emplace_back();
      shift = c.x - start;
      x = start;
      new_row = false;
    }
    if (x + width(c.text) <= right) {
      rows.back().push_back({x, c.text});
      continue;
    }
    // Wider than what is left of its row: wrapped, the first part where it
    // stands, the rest set in below; what follows starts a row of its own.
    const std::vector<std::string> first = Wrap_To_Width(c.text, std::max(0.0f, right - x), width);
    rows.back().push_back({x, first[0]});
    std::string rest;
    for (size_t i = 1; i < first.size(); ++i) rest += first[i];
    if (!rest.empty())
      for (const std::string& part : Wrap_To_Width(rest, std::max(0.0f, right - start), width))
        rows.push_back({{start, part}});
    new_row = true;
  }
  return rows;
}

std::string report_copy_text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) {
    if (!is_tab_line(l)) text += l;
    text += "\r\n";
  }
  return text;
}

bool write_report_text(const std::string& path, const std::vector<std::string>& lines) {
  nv::platform::VbTextWriter out;
  if (!out.open_replace(nv::shell::to_native_path(path))) return false;
  for (const std::string& l : lines)
    if (!is_tab_line(l)) out.print_line(nv::shell::Buffer_To_Text(l));
  return out.close();
}

int32_t find_report_text(const std::vector<std::string>& lines, std::string_view text, int32_t start) {
  const std::string wanted = nv::platform::ascii_upper(text);
  for (int32_t i = std::max<int32_t>(0, start); i < static_cast<int32_t>(lines.size()); ++i)
    if (nv::platform::ascii_upper(lines[i]).find(wanted) != std::string::npos) return i;
  return -1;
}

void split_report_lines(std::string_view bytes, std::vector<std::string>& lines) {
  size_t from = 0;
  while (from < bytes.size()) {
    size_t end = bytes.find('\n', from);
    const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    size_t stop = end;
    if (stop > from && bytes[stop - 1] == '\r') --stop;
    lines.emplace_back(bytes.substr(from, stop - from));
    from = next;
  }
}

bool read_report_lines(const std::string& path, std::vector<std::string>& lines) {
  nv::platform::InputFile in(nv::shell::to_native_path(path), std::ios::binary);
  if (!in) return false;
  // Read in blocks, so a report of any length or a line of any size loads.
  std::string pending, block(1 << 16, '\0');
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    pending.append(block.data(), static_cast<size_t>(in.gcount()));
    const size_t cut = pending.rfind('\n');
    if (cut == std::string::npos) continue;
    split_report_lines(std::string_view(pending).substr(0, cut + 1), lines);
    pending.erase(0, cut + 1);
  }
  split_report_lines(pending, lines);
  return true;
}

}  // namespace nv::output
