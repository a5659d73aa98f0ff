/*
 * Turns CSV text into rows, grids or cell lists and writes grids back as CSV, beside small
 * services for the report grids: row highlight, column-width files and the viewer's shared
 * request. The readers first check that the bytes look like text, then hand rows to the caller's
 * callbacks. For a viewer, csv_file_form settles the encoding, load_csv_grid fills the grid and
 * keeps each record's field count in the row data, and csv_grid_text needs that same form and row
 * data to write the file back.
 */
#include "tables/fnct_csv_table.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "base/path_helpers.h"
#include "base/text_conversion.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/csv_fields.h"
#include "platform/qt/flex_grid.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "proptables/table_files.h"
#include "tables/grid_report.h"
#include "tables/table_view.h"

namespace nv::tables {

// A field that starts with a quote ends at a quote followed by a comma, a bare one at the next
// comma, so commas inside quotes are not counted. For "a,b",c the first search stops after the
// closing quote and the bare c has no comma left, giving 1 where counting commas would give 2.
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
  // Capped before the cast, as a larger count would not fit the 16-bit result.
  return static_cast<int16_t>(std::min<int32_t>(count, INT16_MAX));
}

namespace {

using nv::platform::CsvFieldReader;
using nv::platform::is_line_end;

// The length starts again at each CR or LF; a line of exactly kCsvMaxLineBytes still passes. Tabs
// are allowed, and so are bytes from 0x80 up, which leaves the encoding to csv_file_form.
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

// The field count of the widest record (at least 1); false past
// kCsvMaxColumns.
bool widest_record(std::string_view bytes, int32_t& cols) {
  bool line_end = false;
  CsvFieldReader head(bytes);
  head.skip_empty_lines();
  while (!head.at_end()) {
    int32_t n = 0;
    do {
      head.next(line_end);
      // Tested inside the record, so a record that is too wide stops the count at its 4097th field
      // instead of being read to its end.
      if (++n > kCsvMaxColumns) return false;
    } while (!line_end && !head.at_end());
    cols = std::max(cols, n);
    head.skip_empty_lines();
  }
  return true;
}

}  // namespace

CsvReadResult read_csv_rows(std::string_view bytes, const std::function<void(int32_t cols)>& columns,
                            const std::function<void(std::vector<std::string>& row)>& on_row,
                            bool keep_blanks) {
  if (!looks_like_text(bytes)) return CsvReadResult::not_text;
  // One record a row, as wide as the widest record: a record longer than
  // the header keeps its fields in its own row.
  bool line_end = false;
  int32_t cols = 1;
  if (!widest_record(bytes, cols)) return CsvReadResult::not_text;
  columns(cols);
  CsvFieldReader r(bytes);
  if (keep_blanks) r.keep_leading_blanks();
  r.skip_empty_lines();
  // One buffer serves all records. Each turn assigns or clears all its cells, so on_row may move
  // the strings out of it.
  std::vector<std::string> row(static_cast<size_t>(cols));
  bool first = true;
  // The first turn runs even with nothing to read: empty input gives one column, an empty header
  // row and then the row numbered 1.
  while (first || !r.at_end()) {
    int32_t c = 0;
    if (!r.at_end()) {
      do row[c++] = r.next(line_end);
      while (!line_end && !r.at_end());
    }
    for (; c < cols; ++c) row[c].clear();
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

CsvFileForm csv_file_form(std::string_view bytes) {
  CsvFileForm form;
  form.mark = bytes.substr(0, 3) == "\xEF\xBB\xBF";
  const std::string_view body = bytes.substr(form.mark ? 3 : 0);
  // Plain ASCII is UTF-8 only under the mark; a byte past it asks for the
  // whole check.
  const bool high = std::any_of(body.begin(), body.end(), [](char c) { return (c & 0x80) != 0; });
  // The two flags are independent: plain ASCII gives utf8 only under the mark, while a marked body
  // that is not valid UTF-8 gives mark without utf8.
  form.utf8 = high ? nv::platform::is_valid_utf8(body) : form.mark;
  return form;
}

CsvReadResult read_csv_records(std::string_view body, const std::function<void(int32_t cols)>& columns,
                               const std::function<void(std::vector<std::string>& row, int32_t fields)>& record) {
  if (!looks_like_text(body)) return CsvReadResult::not_text;
  bool line_end = false;
  int32_t cols = 1;
  if (!widest_record(body, cols)) return CsvReadResult::not_text;
  columns(cols);
  CsvFieldReader r(body);
  r.keep_leading_blanks();
  std::vector<std::string> row(static_cast<size_t>(cols));
  while (!r.at_end()) {
    int32_t c = 0;
    // An empty line is a record of 0 fields here, where read_csv_rows skips it, so that a save can
    // put the line back. An empty body gives the columns and no record.
    if (!r.skip_blank_line()) {
      do row[c++] = r.next(line_end);
      while (!line_end && !r.at_end());
    }
    const int32_t fields = c;
    for (; c < cols; ++c) row[c].clear();
    record(row, fields);
  }
  return CsvReadResult::ok;
}

bool csv_is_table(std::string_view body) {
  int32_t cols = 1;
  return looks_like_text(body) && widest_record(body, cols);
}

// The form is worked out in a local and handed to the caller only after a good read; the grid and
// widths first change in the columns callback, which a refused file never reaches.
CsvReadResult load_csv_grid(FlexGrid& g, std::string_view bytes, int32_t lead,
                            const std::function<int32_t(const std::string& ansi)>& measure, CsvFileForm& form,
                            std::vector<int32_t>& widths, bool number_rows) {
  const CsvFileForm f = csv_file_form(bytes);
  const std::string_view body = bytes.substr(f.mark ? 3 : 0);
  // The whole file is checked before the grid changes: the reading refuses
  // only before it gives the columns, where the grid is first touched.
  int32_t rows = 0;
  std::vector<std::string> cells;
  std::string ansi;
  const CsvReadResult read = read_csv_records(
      body,
      [&](int32_t cols) {
        g.Clear();
        g.setRows(0);
        g.setCols(cols + lead);
        // The grid starts at 1024 rows, doubles when full and is cut to the true count at the end:
        // 3000 records take it through 2048 and 4096, then back to 3000.
        g.setRows(1024);
        widths.assign(static_cast<size_t>(cols + lead), 0);
        cells.assign(static_cast<size_t>(cols + lead), std::string());
      },
      [&](std::vector<std::string>& row, int32_t fields) {
        if (rows >= g.Rows()) g.setRows(g.Rows() * 2);
        if (number_rows && lead > 0) {
          cells[0] = std::to_string(rows + 1);
          widths[0] = std::max(widths[0], measure(cells[0]));
        }
        for (size_t c = 0; c < row.size(); ++c) {
          std::string& cell = cells[c + size_t(lead)];
          // Moving is allowed because the reader refills the whole row before the next record. The
          // other lead cells are never written here and stay empty.
          cell = std::move(row[c]);
          // The ANSI face measured, with no copy of a cell that is ANSI already.
          const std::string& face = f.utf8 ? (ansi = nv::platform::utf8_to_ansi(cell)) : cell;
          widths[c + lead] = std::max(widths[c + lead], measure(face));
        }
        if (f.utf8)
          g.set_row_utf8(rows, cells);
        else
          g.set_row_texts(rows, cells);
        // One more than the field count, so an empty line is stored as 1 and stays distinct from
        // 0, the mark of a row the user added.
        g.setRowData(rows++, fields + 1);
      });
  if (read != CsvReadResult::ok) return read;
  form = f;
  g.setRows(rows);
  return CsvReadResult::ok;
}

namespace {
// A row the file did not hold is written only once the user has filled it.
bool unfilled_row(const FlexGrid& g, int32_t r) {
  for (int32_t c = 1; c < g.Cols(); ++c)
    if (!g.text_utf8(r, c).empty()) return false;
  const std::string first = g.text_utf8(r, 0);
  return first.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

std::string csv_grid_text(const FlexGrid& g, int32_t lead, const CsvFileForm& form, bool quote_all) {
  std::string out = form.mark ? "\xEF\xBB\xBF" : "";
  const int32_t cols = g.Cols() - lead;
  std::string cell;
  for (int32_t r = 0; r < g.Rows(); ++r) {
    const int32_t data = g.RowData(r);
    if (data == kCsvRowNotInFile && unfilled_row(g, r)) continue;
    // Row data 4 means 3 fields of its own and 1 means an empty line; 0 or less takes the full
    // width.
    int32_t fields = data > 0 ? std::min(data - 1, cols) : cols;
    // Looks from the right for a cell filled past the record's own fields. A record of 2 fields in
    // a 5 column grid whose fourth cell was filled is written with 4.
    for (int32_t c = cols; c > fields; --c)
      if (!g.text_utf8(r, lead + c - 1).empty()) {
        fields = c;
        break;
      }
    for (int32_t c = 0; c < fields; ++c) {
      if (c) out += ',';
      cell = form.utf8 ? g.text_utf8(r, lead + c) : g.TextMatrix(r, lead + c);
      // A lone empty field written bare would be an empty line, which holds
      // no field.
      if (quote_all || nv::platform::csv_needs_quotes(cell) || (fields == 1 && cell.empty()))
        out += Quote_Text(cell);
      else
        out += cell;
    }
    out += "\r\n";
  }
  return out;
}

CsvReadResult read_csv_lines(std::string_view bytes, const std::function<void(std::vector<std::string>& header)>& on_header,
                             const std::function<void(std::vector<std::string>& row)>& on_row) {
  if (!looks_like_text(bytes)) return CsvReadResult::not_text;
  CsvFieldReader r(bytes);
  r.skip_empty_lines();
  bool line_end = false;
  std::vector<std::string> fields;
  auto next_line = [&] {
    fields.clear();
    do {
      fields.push_back(r.next(line_end));
      // Returning false here makes the reader answer not_text for a record past the column limit.
      if (fields.size() > size_t(kCsvMaxColumns)) return false;
    } while (!line_end && !r.at_end());
    return true;
  };
  if (r.at_end()) return CsvReadResult::ok;
  if (!next_line()) return CsvReadResult::not_text;
  const size_t cols = fields.size();
  on_header(fields);
  r.skip_empty_lines();
  while (!r.at_end()) {
    if (!next_line()) return CsvReadResult::not_text;
    // Cuts or pads to the header's count, so on_row can index by header column.
    fields.resize(cols);
    on_row(fields);
    r.skip_empty_lines();
  }
  return CsvReadResult::ok;
}

// Fixed and plain highlights both go back to kCellPlain; a colour that is no highlight shade comes
// back unchanged, so clearing twice does no harm.
int32_t Unhilit_Colour(int32_t c) {
  if (c == kCellLockedHilit) return kCellLocked;
  if (c == kCellFixedHilit || c == kCellPlainHilit) return kCellPlain;
  return c;
}
int32_t Hilit_Colour(int32_t c) {
  if (c == kCellPlain) return kCellPlainHilit;
  if (c == kCellLocked) return kCellLockedHilit;
  return c;
}

void Hilit_Grid_Row(FlexGrid& g, int32_t& hilit_row, bool clear_only) {
  const int32_t row = g.Row();
  if (row == hilit_row && !clear_only) return;
  // The old row is put back before the new one is painted. It is tested against the row count
  // because the grid may have fewer rows now than when the row was highlighted.
  if (hilit_row > 0 && hilit_row < g.Rows()) {
    for (int32_t c = 0; c < g.Cols(); ++c) g.set_cell_back_color(hilit_row, c, Unhilit_Colour(g.cell_back_color(hilit_row, c)));
    hilit_row = -1;
  }
  if (clear_only) return;
  if (row < 1 || row >= g.Rows() || g.TextMatrix(row, 0).empty()) return;
  hilit_row = row;
  for (int32_t c = 0; c < g.Cols(); ++c)
    g.set_cell_back_color(row, c, c < g.FixedCols() ? kCellFixedHilit : Hilit_Colour(g.cell_back_color(row, c)));
}

void Read_Column_Widths(const std::string& path, FlexGrid& grid, bool extend_last) {
  if (nv::model::File_Exists(path) == 0) return;
  nv::platform::InputFile f(nv::tables::on_disk(path));
  std::string line;
  int32_t c = 0, last = -1;
  for (; c < grid.Cols() && std::getline(f, line); ++c) {
    char* end = nullptr;
    const long w = std::strtol(line.c_str(), &end, 10);
    if (end == line.c_str()) break;
    // A stored 0 becomes a width of 1 twip, and the writer turns anything below 2 into 0 again, so
    // a hidden column survives reading and saving.
    last = w == 0 ? 1 : int32_t(w);
    grid.setColWidth(c, last);
  }
  // last is still -1 when the file gave no width, and then the grid's columns stay as they are.
  if (extend_last && last >= 0)
    for (; c < grid.Cols(); ++c) grid.setColWidth(c, last);
}

void Write_Column_Widths(const std::string& path, const FlexGrid& grid) {
  // A failure is said, once.
  nv::platform::VbTextWriter f;
  if (!nv::model::Side_File_Opened(f, nv::tables::on_disk(path))) return;
  for (int32_t c = 0; c < grid.Cols(); ++c) {
    const int32_t w = grid.ColWidth(c);
    f.print_line(std::to_string(w < 2 ? 0 : w));
  }
  nv::model::Side_File_Closed(f);
}

CsvReadResult read_csv_cells(std::string_view bytes, CsvCells& out) {
  // Gathered in a local, so a refused text leaves out empty rather than half filled.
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
    out += Quote_Text(cells[i]);
  }
  out += "\r\n";
}

// The one record is built at the first call and lives on between openings; an opener that skips
// reset_csv_table_request finds the values of the last one.
CSV_Table_Request& csv_table_request() {
  static CSV_Table_Request r;
  return r;
}
void reset_csv_table_request() { csv_table_request() = CSV_Table_Request{}; }

}  // namespace nv::tables
