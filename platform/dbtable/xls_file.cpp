// Excel 8.0 workbooks as attribute tables, read-only: the first sheet, its
// first row the field names, each column a number when every cell of it is
// one, otherwise text. FreeXL reads the file in a child process of its own
// (isolated_reader.h): it has written past its buffers on corrupt files.
#include <freexl.h>

#include <algorithm>

#include "platform/ansi.h"
#include "platform/dbtable/isolated_reader.h"
#include "platform/dbtable/table.h"
#include "platform/dbtable/xls_writer.h"
#include "platform/num_text.h"

namespace nv::dbtable {

namespace {

struct Workbook {
  const void* h = nullptr;
  ~Workbook() {
    if (h) freexl_close(h);
  }
};

// A cell as FreeXL gives it: a whole number, a double, a text (UTF-8, any
// of FreeXL's text, date and time kinds) or nothing.
struct CellValue {
  enum Kind : uint8_t { None = 0, Whole, Number, Text };
  Kind kind = None;
  int32_t whole = 0;
  double number = 0;
  std::string_view text;
};

// The cell's value, read only after FreeXL answered FREEXL_OK for it into a
// cleared value: nothing FreeXL did not set is passed on. Its text lies in
// FreeXL's workbook.
CellValue cell_of(const void* h, unsigned row, unsigned short col) {
  FreeXL_CellValue v{};
  CellValue out;
  if (freexl_get_cell_value(h, row, col, &v) != FREEXL_OK) return out;
  switch (v.type) {
    case FREEXL_CELL_INT:
      out.kind = CellValue::Whole;
      out.whole = v.value.int_value;
      break;
    case FREEXL_CELL_DOUBLE:
      out.kind = CellValue::Number;
      out.number = v.value.double_value;
      break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      if (v.value.text_value && *v.value.text_value) {
        out.kind = CellValue::Text;
        out.text = v.value.text_value;
      }
      break;
    default:
      break;
  }
  return out;
}

// The first sheet's cells to cells, row by row: begin(columns), then for
// each row its cells that hold a value and end_row(), then end() while the
// workbook is still open.
template <class Cells>
bool read_cells(const std::string& path, Cells& cells, std::string* error) {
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
  // Past what a sheet holds the dimensions are corrupt.
  if (rows > kXlsMaxRows || cols > kXlsMaxCols) return fail("not an Excel 8.0 workbook");
  cells.begin(cols);
  for (unsigned r = 0; r < rows; ++r) {
    for (unsigned short c = 0; c < cols; ++c) {
      const CellValue v = cell_of(wb.h, r, c);
      if (v.kind != CellValue::None) cells.cell(c, v);
    }
    cells.end_row();
  }
  cells.end();
  return true;
}

// A sheet made a table from its cells: the first row the field names, the
// other rows to sink as they come (an empty row only when a row with a
// cell follows, so a corrupt sheet's dimensions, up to 65,536 rows of 256
// columns, cost nothing until cells are there), then its fields: a column
// is a number when every cell of it is one, otherwise text as wide as its
// widest.
class SheetTable {
 public:
  explicit SheetTable(RowSink& sink) : sink_(sink) {}
  void begin(unsigned short cols) {
    fields_.assign(cols, Field{});
    all_numbers_.assign(cols, true);
    widest_.assign(cols, 1);
  }
  // One of the current row's cells; c is below the columns begun.
  void cell(unsigned short c, const CellValue& v) {
    std::string text;
    switch (v.kind) {
      case CellValue::Whole:
        text = std::to_string(v.whole);
        break;
      case CellValue::Number:
        text = nv::platform::format_double(v.number);
        break;
      case CellValue::Text:
        text = nv::platform::utf8_to_ansi(v.text);
        if (text.empty()) return;
        break;
      case CellValue::None:
        return;
    }
    if (!named_) {
      texts_held_ += text_held(text.size());
      fields_[c].name = std::move(text);
      return;
    }
    all_numbers_[c] = all_numbers_[c] && v.kind != CellValue::Text;
    widest_[c] = std::max(widest_[c], text.size());
    if (row_.empty()) row_.resize(fields_.size());
    texts_held_ += text_held(text.size());
    row_[c] = std::move(text);
  }
  void end_row() {
    if (!named_) {
      for (std::size_t c = 0; c < fields_.size(); ++c)
        if (fields_[c].name.empty()) fields_[c].name = "F" + std::to_string(c + 1);
      named_ = true;
      for (const Field& f : fields_) fields_held_ += bytes_held(f.name);
      texts_held_ = fields_held_;
      return;
    }
    if (row_.empty()) {
      ++empty_rows_;
      return;
    }
    // A sink that holds what it may takes no more: the rows left are dropped.
    for (; empty_rows_ > 0; --empty_rows_) {
      if (!sink_.room(held() + fields_.size() * sizeof(std::string))) {
        empty_rows_ = 0;
        break;
      }
      std::vector<std::string> blank(fields_.size());
      if (!sink_.row(blank)) {
        empty_rows_ = 0;
        break;
      }
    }
    sink_.row(row_);
    row_.clear();
    texts_held_ = fields_held_;
  }
  void end() {}
  // What the sheet holds beside the rows passed on: the fields and the
  // row being read.
  std::size_t held() const {
    return fields_.capacity() * sizeof(Field) + widest_.capacity() * sizeof(std::size_t) +
           all_numbers_.capacity() / 8 + row_.capacity() * sizeof(std::string) + texts_held_;
  }
  // What a cell adds to that once made, reckoned before.
  std::size_t cost_of(const CellValue& v) const {
    const std::size_t text = v.kind == CellValue::Text ? v.text.size() : 24;
    return text_held(text) + (named_ && row_.empty() ? fields_.size() * sizeof(std::string) : 0);
  }
  // The fields, once every row has come.
  std::vector<Field> fields() {
    for (std::size_t c = 0; c < fields_.size(); ++c) {
      Field& f = fields_[c];
      if (all_numbers_[c]) {
        f.type = kTypeDouble;
      } else if (widest_[c] > 255) {
        f.type = kTypeMemo;
      } else {
        f.type = kTypeText;
        f.size = int16_t(widest_[c]);
      }
    }
    return std::move(fields_);
  }

 private:
  RowSink& sink_;
  std::vector<Field> fields_;
  std::vector<bool> all_numbers_;
  std::vector<std::size_t> widest_;
  std::vector<std::string> row_;
  unsigned empty_rows_ = 0;  // read, not yet passed on
  // What the field names hold, and with them the current row's texts,
  // kept as they are made (reckoned, not counted again each cell).
  std::size_t fields_held_ = 0, texts_held_ = 0;
  bool named_ = false;
};

// The child's sheet as it crosses, FreeXL's values as they are (numbers in
// binary, texts as their bytes) so the text is made once, in the table:
// the columns, then each row as its cells (kind, column, value) and an
// end, then the sheet's end. One record a row, so the parent makes the
// table while the child still reads.
enum SheetRecord : uint8_t { kSheetBegin = 1, kSheetRow, kSheetEnd };
constexpr uint8_t kRowEnd = 0;  // in a row, where a cell's kind would be

class PackCells {
 public:
  explicit PackCells(Answer& a) : a_(a), p_(a.pack()) {}
  void begin(unsigned short cols) {
    p_.u8(kSheetBegin);
    p_.u16(cols);
    a_.record_done();
  }
  void cell(unsigned short c, const CellValue& v) {
    if (!in_row_) p_.u8(kSheetRow);
    in_row_ = true;
    p_.u8(v.kind);
    p_.u16(c);
    if (v.kind == CellValue::Whole) p_.u32(uint32_t(v.whole));
    if (v.kind == CellValue::Number) p_.f64(v.number);
    if (v.kind == CellValue::Text) p_.text(v.text);
  }
  void end_row() {
    if (!in_row_) p_.u8(kSheetRow);
    in_row_ = false;
    p_.u8(kRowEnd);
    a_.record_done();
  }
  // The whole sheet answered before FreeXL frees its workbook.
  void end() {
    p_.u8(kSheetEnd);
    a_.finish();
  }

 private:
  Answer& a_;
  Packer& p_;
  bool in_row_ = false;
};

}  // namespace

// The parent's side: the child's records made a table as each chunk comes.
class SheetDecoder::Cells {
 public:
  bool feed(std::string_view chunk) {
    Unpacker u(chunk);
    while (!u.at_end()) {
      uint8_t mark = 0;
      if (ended_ || !u.u8(mark)) return false;
      if (mark == kSheetBegin) {
        if (cols_ > 0 || !u.u16(cols_) || cols_ == 0 || cols_ > kXlsMaxCols) return false;
        if (!rows_.room(std::size_t(cols_) * (sizeof(Field) + sizeof(std::size_t) + 1))) return false;
        sheet_.begin(cols_);
      } else if (mark == kSheetRow && cols_ > 0) {
        // No more rows than a sheet holds: a child cannot make this
        // process hold more than a sheet read here could.
        if (++rows_seen_ > kXlsMaxRows || !row(u) || rows_.full()) return false;
      } else if (mark == kSheetEnd && cols_ > 0) {
        ended_ = true;
      } else {
        return false;
      }
    }
    return true;
  }
  // The table made from the rows, the sheet's fields held beside them
  // until it takes them.
  bool end(std::size_t most) {
    if (made_ok_) return true;
    if (!ended_) return false;
    beside_ = sheet_.held();  // kept as held once the fields are the table's
    rows_.hold_at_most(most - std::min(most, beside_));
    made_ok_ = rows_.finish(std::string(), sheet_.fields(), made_);
    return made_ok_;
  }
  bool finish(Table& t, std::size_t most) {
    if (!end(most)) return false;
    t = std::move(made_);
    made_ = Table();
    made_ok_ = ended_ = false;
    return true;
  }
  void hold_at_most(std::size_t bytes) { rows_.hold_at_most(bytes); }
  std::size_t held() const { return rows_.held() + std::max(sheet_.held(), beside_); }

 private:
  bool row(Unpacker& u) {
    for (;;) {
      uint8_t kind = 0;
      if (!u.u8(kind)) return false;
      if (kind == kRowEnd) break;
      CellValue v;
      uint16_t c = 0;
      uint32_t whole = 0;
      if (!u.u16(c) || c >= cols_) return false;
      switch (kind) {
        case CellValue::Whole:
          if (!u.u32(whole)) return false;
          v.whole = int32_t(whole);
          break;
        case CellValue::Number:
          if (!u.f64(v.number)) return false;
          break;
        case CellValue::Text:
          if (!u.text(v.text)) return false;
          break;
        default:
          return false;
      }
      v.kind = CellValue::Kind(kind);
      if (!rows_.room(sheet_.held() + sheet_.cost_of(v))) return false;
      sheet_.cell(c, v);
    }
    sheet_.end_row();
    return true;
  }
  TableBuilder rows_;
  SheetTable sheet_{rows_};
  uint16_t cols_ = 0;
  std::size_t rows_seen_ = 0;
  bool ended_ = false;
  Table made_;
  bool made_ok_ = false;
  std::size_t beside_ = 0;
};

SheetDecoder::SheetDecoder() : cells_(std::make_unique<Cells>()) {}
SheetDecoder::~SheetDecoder() = default;
bool SheetDecoder::feed(std::string_view chunk) {
  cells_->hold_at_most(most());
  return cells_->feed(chunk);
}
std::size_t SheetDecoder::held() const { return cells_->held(); }
bool SheetDecoder::end() { return cells_->end(most()); }
bool SheetDecoder::finish(Table& t) { return cells_->finish(t, most()); }

bool read_xls_in_process(const std::string& path, Table& t, std::string* error) {
  TableBuilder rows;
  SheetTable sheet(rows);
  return read_cells(path, sheet, error) && rows.finish(t.name, sheet.fields(), t);
}

bool serve_xls_table(const std::string& path, Answer& a) {
  PackCells cells(a);
  return read_cells(path, cells, &a.why);
}

bool read_xls(const std::string& path, Table& t, std::string* error) {
  SheetDecoder read;
  std::string why;
  const Isolated end =
      IsolatedSession::tables()->ask(table_request(TableRequest::xls_table, path), read, why);
  if (end == Isolated::done && read.finish(t)) return true;
  if (error) *error = end == Isolated::refused ? why : "not an Excel 8.0 workbook";
  return false;
}

}  // namespace nv::dbtable
