// The report text convention every text report follows, and what the report
// window does with a report's lines without drawing them: tab-stop lines,
// the columns of a line at its stops, the copied and saved texts, the text
// search.
//
// A report is lines of text; TAB separates columns; a line that begins
// with "[" is a directive shown as an empty line; "[TABS] v0 v1 ..." sets
// stop 0 = v0 and stop k = stop k-1 + vk (inches) for the lines below it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nv::output {

inline constexpr int kTabStopCount = 101;
using TabStops = std::array<float, kTabStopCount>;

// 0.25 in, then every inch.
TabStops opening_tab_stops();

// A tab-stop line sets the stops it names and becomes empty; any other
// directive becomes empty; "[TABS]" without a space and every other line
// stay as they are.
void Get_Tabs(std::string& line, TabStops& stops);

// The columns of a (directive-free) line at the stops, left margin added.
struct TabColumn {
  float x;
  std::string text;
};
std::vector<TabColumn> tab_columns(std::string_view line, const TabStops& stops, float left);
// The printed rows of one line's columns on paper from `left` to `right`:
// a column that would run past the right edge goes on to a row of its own
// below, set in by `indent`, the columns after it keeping their places to
// it (so does one whose room up to the next stop ends past the edge, so
// that a table's heading and records carry alike); a column wider than its
// row is wrapped at its blanks. Nothing stands
// past the edge, and no column is left out.
std::vector<std::vector<TabColumn>> printed_rows(const std::vector<TabColumn>& columns, float left, float right,
                                                 float indent,
                                                 const std::function<double(const std::string&)>& width);

// The clipboard's text: every line with CR LF, a tab-stop line as an
// empty line.
std::string report_copy_text(const std::vector<std::string>& lines);
// The saved text file: every line but the tab-stop lines, cut at a NUL and
// trimmed at the right. False when the file could not be written (the old
// file is then kept).
bool write_report_text(const std::string& path, const std::vector<std::string>& lines);

// The first line from start on that holds the text, letter case aside;
// -1 when none.
int32_t find_report_text(const std::vector<std::string>& lines, std::string_view text, int32_t start);

// A report file's lines (CR LF or LF ends; a last line without an end
// counts). False when the file cannot be opened; a read error keeps the
// lines read so far.
bool read_report_lines(const std::string& path, std::vector<std::string>& lines);
// The same from bytes in memory (fuzzing).
void split_report_lines(std::string_view bytes, std::vector<std::string>& lines);

}  // namespace nv::output
