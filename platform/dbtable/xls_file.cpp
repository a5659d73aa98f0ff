// Excel 8.0 workbooks as attribute tables, read-only: the first sheet, its
// first row the field names, each column a number when every cell of it is
// one, otherwise text. FreeXL reads the file in a child process of its own
// (isolated_reader.h): it has written past its buffers on corrupt files.
#include <freexl.h>

#include <algorithm>

#include "platform/ansi.h"
#include "platform/dbtable/isolated_reader.h"
#include "platform/dbtable/table.h"
#include "platform/num_text.h"

namespace nv::dbtable {

namespace {

struct Workbook {
  const void* h = nullptr;
  ~Workbook() {
    if (h) freexl_close(h);
  }
};

// The cell's text and whether it is a number; false for an empty cell.
bool cell_text(const void* h, unsigned row, unsigned short col, std::string& out, bool& number) {
  FreeXL_CellValue v{};
  number = false;
  out.clear();
  if (freexl_get_cell_value(h, row, col, &v) != FREEXL_OK) return false;
  switch (v.type) {
    case FREEXL_CELL_INT:
      out = std::to_string(v.value.int_value);
      number = true;
      return true;
    case FREEXL_CELL_DOUBLE:
      out = nv::platform::format_double(v.value.double_value);
      number = true;
      return true;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      out = v.value.text_value ? nv::platform::utf8_to_ansi(v.value.text_value) : "";
      return !out.empty();
    default:
      return false;
  }
}

// The first sheet's rows to sink as they are read (an empty row only when
// a row with a cell follows), then its fields: a column is a number when
// every cell of it is one.
bool read_xls_rows(const std::string& path, RowSink& sink, std::vector<Field>& fields, std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  Workbook wb;
  if (freexl_open(path.c_str(), &wb.h) != FREEXL_OK) return fail("not an Excel 8.0 workbook");
  unsigned sheets = 0;
  if (freexl_get_info(wb.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
    return fail("the workbook has no sheet");
  if (freexl_select_active_worksheet(wb.h, 0) != FREEXL_OK) return fail("the first sheet cannot be read");
  unsigned rows = 0;
  unsigned short cols = 0;
  if (freexl_worksheet_dimensions(wb.h, &rows, &cols) != FREEXL_OK || rows == 0 || cols == 0)
    return fail("the first sheet is empty");
  fields.assign(cols, Field{});
  std::vector<bool> all_numbers(cols, true);
  std::vector<size_t> widest(cols, 1);
  // A row is made only when it holds a cell, and the rows after the last
  // one that does are left out: a corrupt sheet's dimensions (up to 65,536
  // rows of 256 columns) cost nothing until cells are there. Every value
  // is read only after FreeXL answered FREEXL_OK for it, into a cleared
  // value: nothing FreeXL did not set is passed on.
  std::string text;
  bool number = false;
  for (unsigned short c = 0; c < cols; ++c) {
    cell_text(wb.h, 0, c, text, number);
    fields[c].name = text.empty() ? "F" + std::to_string(c + 1) : text;
  }
  std::vector<std::string> row;
  unsigned empty_rows = 0;  // read, not yet passed on
  for (unsigned r = 1; r < rows; ++r) {
    for (unsigned short c = 0; c < cols; ++c)
      if (cell_text(wb.h, r, c, text, number)) {
        all_numbers[c] = all_numbers[c] && number;
        widest[c] = std::max(widest[c], text.size());
        if (row.empty()) row.resize(cols);
        row[c] = std::move(text);
      }
    if (row.empty()) {
      ++empty_rows;
      continue;
    }
    for (; empty_rows > 0; --empty_rows) {
      std::vector<std::string> blank(cols);
      sink.row(blank);
    }
    sink.row(row);
    row.clear();
  }
  for (unsigned short c = 0; c < cols; ++c) {
    if (all_numbers[c]) {
      fields[c].type = kTypeDouble;
    } else if (widest[c] > 255) {
      fields[c].type = kTypeMemo;
    } else {
      fields[c].type = kTypeText;
      fields[c].size = int16_t(std::max<size_t>(widest[c], 1));
    }
  }
  return true;
}

}  // namespace

bool read_xls_in_process(const std::string& path, Table& t, std::string* error) {
  TableBuilder rows;
  std::vector<Field> fields;
  return read_xls_rows(path, rows, fields, error) && rows.finish(t.name, std::move(fields), t);
}

bool serve_xls_table(const std::string& path, Answer& a) {
  AnswerRows rows(a);
  std::vector<Field> fields;
  if (!read_xls_rows(path, rows, fields, &a.why)) return false;
  rows.end("", fields);
  return true;
}

bool read_xls(const std::string& path, Table& t, std::string* error) {
  TableDecoder read;
  std::string why;
  const Isolated end = IsolatedSession::tables()->ask(
      table_request(TableRequest::xls_table, path),
      [&read](std::string_view chunk) { return read.feed(chunk); }, why);
  if (end == Isolated::done && read.finish(t)) return true;
  if (error) *error = end == Isolated::refused ? why : "not an Excel 8.0 workbook";
  return false;
}

}  // namespace nv::dbtable
