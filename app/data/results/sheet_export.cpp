/*
 * Turns a SheetKind into a worksheet: it settles the columns, checks the size limits, copies the
 * old sheets to be kept, then writes a header and a row per live record. The rows go either into a
 * writer of its own, saved at the end, or into the Book of a standing ResultsWorkbook, which
 * finish() saves. Standing books form a chain through outer, with current_book() at the innermost.
 * Dialog_Result is the shared state that carries both failure and cancelling between the sheets,
 * the dialog and finish().
 */
#include "data/results/sheet_export.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "base/path_text.h"
#include "base/shell_messages.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"

namespace nv::data {
namespace {

using nv::dbtable::XlsCell;

bool text_type(int16_t t) { return t == 10 || t == 18; }

void fail(const std::string& why) {
  auto& h = results_hooks();
  if (h.Export_Log_Line) h.Export_Log_Line("Error - " + why, "", "", 1);
  // finish() and later sheets of a gathered workbook test for this -1, so one failure holds back
  // the whole workbook.
  nv::shell::settings_globals().Dialog_Result = -1;
}

}  // namespace

double store_value(StoreGetter get, int32_t record, int32_t code) {
  char b[64] = {};
  return get(record, b, code);
}

std::string store_text(StoreGetter get, int32_t record, int32_t code, int16_t size) {
  std::string b = nv::shell::Make_Text_Buffer(size);
  // The getter is not told the size, so the buffer has room for at least 257 characters whatever
  // was asked. For size 10 the first 11 characters then go to Buffer_To_Text.
  b.resize(std::max<std::size_t>(b.size(), 257), '\0');
  get(record, b.data(), code);
  return nv::shell::Buffer_To_Text(b.substr(0, std::size_t(size) + 1));
}

ResultsHooks& results_hooks() {
  static ResultsHooks h;
  return h;
}

struct ResultsWorkbook::Book {
  std::string file;  // target_path + ".xls"
  nv::dbtable::XlsWriter w;
  bool started = false;     // a sheet has gone into w
  int32_t sheets_done = 0;  // sheets whose completion line waits
  Book* outer = nullptr;    // the book standing before this one
  std::string failure;      // why the workbook could not be written
};

namespace {
ResultsWorkbook::Book*& current_book() {
  static ResultsWorkbook::Book* b = nullptr;
  return b;
}
}  // namespace

ResultsWorkbook::ResultsWorkbook(const std::string& target_path) : book_(std::make_unique<Book>()) {
  book_->file = target_path + ".xls";
  book_->outer = current_book();
  current_book() = book_.get();
}

ResultsWorkbook::~ResultsWorkbook() {
  // After finish() this book is already off the chain and another may stand in its place; the test
  // keeps that one from being removed.
  if (current_book() == book_.get()) current_book() = book_->outer;
}

bool ResultsWorkbook::finish() {
  Book& b = *book_;
  // Taken off the chain before any return, so a later sheet for this target is written on its own
  // instead of into a finished book.
  if (current_book() == &b) current_book() = b.outer;
  // A sheet that failed has said so; the workbook is not written without it.
  if (nv::shell::settings_globals().Dialog_Result == -1) return false;
  if (!b.started) return true;
  if (!b.w.save(nv::shell::to_native_path(b.file))) {
    // Read at once, because the path and message calls that follow may change errno.
    const int err = errno;
    const std::string why = nv::model::Write_Failure_Words(
        std::filesystem::path(nv::shell::to_native_path(b.file)).parent_path().string(), err);
    fail(b.w.error() + (why.empty() ? "" : " - " + why));
    b.failure = nv::shell::msg::handed_file_not_written(b.file) + (why.empty() ? "" : "\r\n\r\n" + why + "...");
    return false;
  }
  if (results_hooks().Export_Log_Line)
    for (int32_t i = 0; i < b.sheets_done; ++i) results_hooks().Export_Log_Line("", b.file, " Created", 0);
  return true;
}

const std::string& ResultsWorkbook::failure() const { return book_->failure; }

void Export_Sheet_DB(const SheetKind& kind, const std::string& target_path, int16_t keep, int16_t& attribute_flag) {
  auto& result = nv::shell::settings_globals().Dialog_Result;
  const std::string file = target_path + ".xls";
  const std::string disk = nv::shell::to_native_path(file);
  // Attribute columns from the kind's linked table.
  std::vector<SheetColumn> columns = kind.columns;
  std::size_t fixed = columns.size(), attributes = 0;
  if (attribute_flag != 0) {
    const int16_t type = att_file_type(kind.att_kind);
    const AttKindState* k = kind.att_kind >= 0 && kind.att_kind < kAttKinds ? &att_state().kinds[size_t(kind.att_kind)]
                                                                            : nullptr;
    if (type == 2 || type == 3 || type == 8 || type == 6 || type == 7 || type == 9) {
      if (!k || !k->Table_Set) {
        fail(file + " Not Created - The Attribute Table Is Not Open!");
        return;
      }
      const auto& fields = k->Table_Set->table().fields();
      // For these three types the Field_Count setting limits the columns, a negative one counting
      // as 0. The next step caps it at the real fields: a setting of 5 on a table of 3 gives 3.
      attributes = type == 6 || type == 7 || type == 9 ? std::size_t(std::max<int16_t>(k->settings.Field_Count, 0))
                                                       : fields.size();
      attributes = std::min(attributes, fields.size());
      for (std::size_t j = 0; j < attributes; ++j)
        columns.push_back({kind.att_prefix + fields[j].name, fields[j].type,
                           text_type(fields[j].type) ? fields[j].size : int16_t(0)});
    } else {
      attribute_flag = 0;
    }
  }
  // The format's limits, before anything is written.
  if (columns.size() > nv::dbtable::kXlsMaxCols || std::size_t(std::max(kind.count, 0)) + 1 > nv::dbtable::kXlsMaxRows) {
    // The header takes one row, so 65,535 records are the most that pass. The count includes
    // deleted records.
    fail(file + " Not Created - The " + kind.table +
         " Sheet Would Exceed The 65,536 Rows And 256 Columns A Worksheet Holds!");
    return;
  }
  // The paths must be equal as text and only the innermost book is looked at; otherwise the sheet
  // gets its own file.
  ResultsWorkbook::Book* book = current_book() && current_book()->file == file ? current_book() : nullptr;
  // A workbook gathering sheets is not written once one has failed.
  if (book && result == -1) return;
  nv::dbtable::XlsWriter own;
  // Keep 0 means a new workbook, so sheets gathered earlier are dropped and their completion lines
  // with them.
  if (book && book->started && keep == 0) {
    book->w = nv::dbtable::XlsWriter{};
    book->sheets_done = 0;
  }
  nv::dbtable::XlsWriter& w = book ? book->w : own;
  // The old file is read for the first gathered sheet at most; by the second, its sheets are
  // already in the writer.
  if (keep != 0 && !(book && book->started) && std::filesystem::exists(disk)) {
    std::vector<nv::dbtable::XlsSheetValues> old;
    std::string why;
    if (!nv::dbtable::read_xls_workbook(disk, old, &why)) {
      fail(file + " Cannot Be Opened - " + why);
      return;
    }
    for (const auto& s : old) {
      // Leaving out the old sheet of this name is what replaces it. The new one comes after those
      // kept, so NODE, Customer becomes Customer, Node.
      if (nv::platform::ascii_upper(s.name) == nv::platform::ascii_upper(kind.table)) continue;
      if (!w.begin_sheet(s.name)) continue;
      for (const auto& row : s.rows) w.add_row(row);
    }
  }
  if (book) book->started = true;
  if (!w.begin_sheet(kind.table)) {
    fail(file + " Not Created - " + w.error());
    return;
  }
  std::vector<XlsCell> row;
  for (const auto& c : columns) row.push_back(XlsCell::of(c.name));
  w.add_row(row);
  int32_t visited = 0, tick = 0;
  bool stopped = false;
  for (int32_t i = 1; i <= kind.count; ++i) {
    ++visited, ++tick;
    // Counted before the deleted test, so a long run of deleted records still repaints. Pump can
    // let a cancel in, which is why result, a reference to Dialog_Result, is read after it. A
    // cancel seen at record 10 leaves records 1 to 9.
    if (tick == 10) {
      if (results_hooks().Pump) results_hooks().Pump();
      if (result != 0) {
        stopped = true;
        break;
      }
      if (results_hooks().Record_Status) results_hooks().Record_Status(visited);
      tick = 0;
    }
    if (kind.deleted && kind.deleted(i)) continue;
    // Emptied for each record, or a cell the kind leaves unset would show the previous record's
    // value.
    row.assign(fixed, XlsCell{});
    if (kind.values) kind.values(i, row);
    row.resize(fixed);
    if (attributes > 0) {
      // Get_Att_Value is asked only after this search succeeds. Without a match the row keeps its
      // full width, with empty texts and zeros.
      const bool found = (!kind.linked || kind.linked(i)) && kind.key &&
                         Find_Att_Record(kind.att_kind, nv::shell::Buffer_To_Text(kind.key(i)), 1);
      for (std::size_t j = 0; j < attributes; ++j) {
        const SheetColumn& c = columns[fixed + j];
        const std::string v = found ? Get_Att_Value(kind.att_kind, "", int16_t(j)) : std::string();
        if (text_type(c.type))
          row.push_back(XlsCell::of(nv::shell::Buffer_To_Text(v)));
        else
          row.push_back(XlsCell::of(v.empty() ? 0.0 : nv::shell::Text_To_Num(v)));
      }
    }
    w.add_row(row);
  }
  if (book) {
    // A stopped sheet keeps its rows in the book but earns no completion line.
    if (!stopped) ++book->sheets_done;
    return;
  }
  // Reached after a cancel too, so the rows written so far are saved.
  if (!w.save(disk)) {
    fail(w.error());
    return;
  }
  if (!stopped && results_hooks().Export_Log_Line) results_hooks().Export_Log_Line("", file, " Created", 0);
}

}  // namespace nv::data
