#include "tables/fnct_csv_table.h"

#include "base/text_conversion.h"
#include "platform/csv_fields.h"
#include "tables/grid_report.h"

namespace nv::tables {

int16_t Count_CSV_Separators(std::string_view line) {
  int32_t count = 0;
  std::string_view sought = !line.empty() && line[0] == '"' ? "\"," : ",";
  size_t at = 0;
  while (true) {
    const size_t found = line.find(sought, at);
    if (found == std::string_view::npos) break;
    ++count;
    at = found + sought.size();
    sought = at < line.size() && line[at] == '"' ? "\"," : ",";
  }
  return static_cast<int16_t>(std::min<int32_t>(count, INT16_MAX));
}

namespace {

using nv::platform::CsvFieldReader;
using nv::platform::is_line_end;

bool looks_like_text(std::string_view s) {
  size_t line = 0;
  for (unsigned char c : s) {
    if (c == '\r' || c == '\n') {
      line = 0;
      continue;
    }
    if (c < 0x20 && c != '\t') return false;
    if (++line > kCsvMaxLineBytes) return false;
  }
  return true;
}

}  // namespace

CsvReadResult read_csv_rows(std::string_view bytes, const std::function<void(int32_t cols)>& columns,
                            const std::function<void(std::vector<std::string>& row)>& on_row) {
  if (!looks_like_text(bytes)) return CsvReadResult::not_text;
  // The header record's fields give the column count.
  CsvFieldReader head(bytes);
  head.skip_empty_lines();
  int32_t cols = 0;
  bool line_end = false;
  if (!head.at_end()) {
    do {
      head.next(line_end);
      if (++cols > kCsvMaxColumns) return CsvReadResult::not_text;
    } while (!line_end && !head.at_end());
  }
  cols = std::max(1, cols);
  columns(cols);
  CsvFieldReader r(bytes);
  r.skip_empty_lines();
  std::vector<std::string> row(static_cast<size_t>(cols));
  bool first = true;
  while (first || !r.at_end()) {
    for (int32_t c = 0; c < cols; ++c) row[c] = r.at_end() ? std::string() : r.next(line_end);
    on_row(row);
    if (first && r.at_end()) {
      // A header alone: one data row numbered 1.
      std::fill(row.begin(), row.end(), std::string());
      row[0] = "1";
      on_row(row);
    }
    first = false;
    r.skip_empty_lines();
  }
  return CsvReadResult::ok;
}

CsvReadResult read_csv_cells(std::string_view bytes, CsvCells& out) {
  CsvCells cells;
  const CsvReadResult result = read_csv_rows(
      bytes, [&](int32_t cols) { cells.cols = cols; },
      [&](std::vector<std::string>& row) {
        for (auto& f : row) cells.cells.push_back(f);
      });
  out = result == CsvReadResult::ok ? std::move(cells) : CsvCells{};
  return result;
}

void append_csv_line(std::string& out, const std::vector<std::string>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) out += ',';
    out += Quote_Text(nv::shell::Buffer_To_Text(cells[i]));
  }
  out += "\r\n";
}

CSV_Table_Request& csv_table_request() {
  static CSV_Table_Request r;
  return r;
}
void reset_csv_table_request() { csv_table_request() = CSV_Table_Request{}; }

}  // namespace nv::tables
