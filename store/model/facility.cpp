/*
 * Keeps the facility types in one table in memory, loads and saves it as a text file with one
 * value a line, and gives out its fields by row and code. Rows count from 1, and the row count is
 * held apart from the allocation, so access by row goes through the smaller of the two. ReadFac,
 * DefaultFac or ReallocFac has to build the table before SetFacVal can change a row. The calls
 * that change a whole table compare the rows before and after, and mark the model only when these
 * differ. Pointers from facility_by_id hold until the rows are next reallocated.
 */
#include "store/model/facility.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/num_text.h"
#include "store/model/exports_tables.h"
#include "store/model/field_ranges.h"
#include "store/model/header_io.h"
#include "store/model/records_state.h"
#include "store/model/write_mark.h"

namespace nv::store {
namespace {

// The count can run ahead of or behind the slots, since SetFacVal code 13 and GetNextFacCnt move
// it alone; use last_row() as the bound, not either number.
struct Facilities {
  std::vector<Fac> rows;  // slots; row 0 all zero
  int16_t count = 0;
  int32_t max_id = 0;  // highest ordinary identifier
};
Facilities g_fac;

constexpr int16_t kMaxRows = 32767;
constexpr std::size_t kLineChars = 255;

// Swapping with an empty vector gives the memory back. max_id stays, so after FreeFac new
// identifiers go on from the old ones; ReadFac and DefaultFac zero it themselves.
void release() {
  std::vector<Fac>().swap(g_fac.rows);
  g_fac.count = 0;
}

// Rows 1..count that are allocated.
int32_t last_row() {
  // With no slots at all this is -1, so loops from row 1 do not run.
  int32_t allocated = static_cast<int32_t>(g_fac.rows.size()) - 1;
  return g_fac.count < allocated ? g_fac.count : allocated;
}

Fac* row_at(int32_t row) { return row >= 1 && row <= last_row() ? &g_fac.rows[row] : nullptr; }

// Marks the model when a writer of the whole table (a count, a new
// allocation, the default rows) leaves the rows a save writes other than
// it found them.
class TableWatch {
 public:
  // Takes its copy when constructed, so a watch must be declared before the first change to the
  // table.
  TableWatch() : before_(saved_rows()) {}
  ~TableWatch() {
    if (saved_rows() != before_) note_record_written();
  }
  TableWatch(const TableWatch&) = delete;
  TableWatch& operator=(const TableWatch&) = delete;

 private:
  static std::string saved_rows() {
    const int32_t n = last_row();
    std::string bytes(sizeof n, '\0');
    std::memcpy(bytes.data(), &n, sizeof n);
    if (n > 0) bytes.append(reinterpret_cast<const char*>(&g_fac.rows[1]), sizeof(Fac) * std::size_t(n));
    return bytes;
  }
  std::string before_;
};

// Reserved identifiers do not raise the maximum: with 0, 7 and 30002 in the table it is 7, and
// GetNextFacId gives 8, not 30003, which is a special row's.
void note_id(int32_t id) {
  if (id < kFacReservedFrom && id > g_fac.max_id) g_fac.max_id = id;
}

Fac make_row(const char* name, int32_t id, int16_t display, int16_t solution, int16_t report, int16_t active,
             int32_t color, int16_t style, int16_t thickness) {
  Fac f{};
  set_field(f.name, name);
  f.id = id;
  f.display = display;
  f.solution = solution;
  f.report = report;
  f.active = active;
  f.line_color = color;
  f.line_style = style;
  f.line_thickness = thickness;
  // A negative equation makes ApplyLinkFacility use the default equation its caller passes.
  f.equation = -1;
  set_field(f.pressure_units, "-1");
  return f;
}

bool append_row(const Fac& f) {
  try {
    if (g_fac.rows.empty()) g_fac.rows.push_back(Fac{});
    // Drops slots beyond the counted rows, so the new row follows the last visible one: with 10
    // rows allocated and a count of 3, it becomes row 4 and the count 4.
    g_fac.rows.resize(static_cast<std::size_t>(last_row()) + 1);
    g_fac.rows.push_back(f);
  } catch (const std::bad_alloc&) {
    return false;
  }
  g_fac.count = static_cast<int16_t>(g_fac.rows.size() - 1);
  return true;
}

// The line reader of the facility file: one value a line.
struct Lines {
  // Borrowed: the File in ReadFac owns and closes it.
  std::FILE* f;
  std::string line;
  // Trailing blanks go, a long text is cut and the rest of the field is zeroed: a 41-byte name
  // keeps at most 40 characters.
  bool text(char* dst, std::size_t size) {
    if (!read_line(f, line, kLineChars)) return false;
    trim_right(line);
    copy_to(dst, size);
    return true;
  }
  template <class T>
  bool number(T& out) {
    int64_t v = 0;
    if (!read_line(f, line, kLineChars) || !nv::platform::parse_int(line, v)) return false;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    // Tested before the cast, so 70000 for a 16-bit field fails the read instead of turning into
    // 4464.
    if (sizeof(T) == 2 && (v < INT16_MIN || v > INT16_MAX)) return false;
    out = static_cast<T>(v);
    return true;
  }
  void copy_to(char* dst, std::size_t size) {
    std::size_t n = line.size() < size - 1 ? line.size() : size - 1;
    std::memcpy(dst, line.data(), n);
    std::memset(dst + n, 0, size - n);
  }
};

// Reads the rows of an open facility file; 0, or -3 when the file ends
// early or a number does not read.
int32_t read_rows(std::FILE* file) {
  Lines in{file, {}};
  if (!read_line(file, in.line, kLineChars)) return -3;  // the version text
  int32_t n = 0;
  // Leaves room for the four special rows appended later: 32763 + 4 = 32767, the most a 16-bit
  // count holds.
  if (!in.number(n) || n < 0 || n > kMaxRows - 4) return -3;
  try {
    g_fac.rows.assign(static_cast<std::size_t>(n) + 1, Fac{});
  } catch (const std::bad_alloc&) {
    return -1;
  }
  g_fac.count = static_cast<int16_t>(n);
  for (int32_t i = 1; i <= n; ++i) {
    Fac& r = g_fac.rows[i];
    // The order of these reads is the file format and must match the order SaveFac writes.
    bool ok = in.text(r.name, sizeof r.name) && in.number(r.id) && in.number(r.display) &&
              in.number(r.solution) && in.number(r.report) && in.number(r.active) &&
              in.number(r.line_color) && in.number(r.line_style) && in.number(r.line_thickness) &&
              in.number(r.equation) && in.text(r.pressure_units, sizeof r.pressure_units);
    if (!ok) return -3;
    note_id(r.id);
    if (r.id == kFacColorLegend) set_field(r.name, "Color Legend");
  }
  return 0;
}

}  // namespace

const Fac* facility_by_id(int32_t id) {
  int16_t r = FindFacRnoIdx(id);
  return r > 0 ? row_at(r) : nullptr;
}

}  // namespace nv::store

using namespace nv::store;

namespace nv::store {
namespace {

// The special annotation rows a table read from a file always has: those
// the rows lack are appended, in this order.
int32_t append_reserved_rows() {
  // Indexed by the slot of kReserved, whose own order is the order of appending. A table of two
  // ordinary rows gets the bill of materials text as row 3 and the color legend as row 4.
  bool present[4] = {false, false, false, false};
  for (int32_t i = 1; i <= last_row(); ++i) {
    const int32_t id = g_fac.rows[size_t(i)].id;
    present[0] |= id == kFacColorLegend;
    present[1] |= id == kFacBillOfMaterialText;
    present[2] |= id == kFacMarkedViews;
    present[3] |= id == kFacMarkedPipeCrossings;
  }
  struct Reserved {
    int slot;
    int32_t id;
    const char* name;
    int32_t color;
  };
  static const Reserved kReserved[] = {
      {1, kFacBillOfMaterialText, "Bill Of Materials Text", -1},
      {0, kFacColorLegend, "Color Legend", -1},
      {2, kFacMarkedViews, "Marked Views", -1},
      {3, kFacMarkedPipeCrossings, "Marked Pipe Crossings", 255},
  };
  for (const Reserved& x : kReserved) {
    if (present[x.slot]) continue;
    if (!append_row(make_row(x.name, x.id, 1, 0, 0, 1, x.color, -1, -1))) return -1;
  }
  return g_fac.count;
}

}  // namespace
}  // namespace nv::store

// The old table goes before the file is opened, so a failed open (-2) also leaves none. Loading
// does not mark the model as changed.
NV_EXPORT int32_t ReadFac(const char* path) {
  release();
  g_fac.max_id = 0;
  File f = open_read(path, false);
  if (!f) return -2;
  int32_t r = read_rows(f.get());
  f.reset();
  if (r < 0) {
    // A broken file leaves no table: the program falls back to the default.
    release();
    return r;
  }
  return append_reserved_rows();
}

// A second call finds all four rows present, appends nothing and so marks nothing.
NV_EXPORT int32_t SettleReservedFac() {
  const TableWatch watch;
  return append_reserved_rows();
}

NV_EXPORT int32_t SaveFac(const char* path, const char* version) {
  int32_t n = last_row();
  // An empty table returns before the backup is rotated, so a file already there stays as it is.
  if (n <= 0) return 0;
  std::string name = path_for_writing(path);
  rotate_backup(name);
  File f = open_write(name.c_str(), false);
  if (!f) return -2;
  std::string out = std::string(version ? version : "") + kLineEnd + std::to_string(n) + kLineEnd;
  for (int32_t i = 1; i <= n; ++i) {
    Fac& r = g_fac.rows[i];
    TrimRight(r.name);
    TrimRight(r.pressure_units);
    // Eleven lines a row after the version and count lines: 3 rows make 35 lines.
    for (const std::string& s :
         {std::string(r.name), std::to_string(r.id), std::to_string(r.display), std::to_string(r.solution),
          std::to_string(r.report), std::to_string(r.active), std::to_string(r.line_color),
          std::to_string(r.line_style), std::to_string(r.line_thickness), std::to_string(r.equation),
          std::string(r.pressure_units)})
      out += s + kLineEnd;
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f.get()) == out.size();
  // The close stands first in the condition so that it runs even after a short write, and its own
  // failure also makes the save fail.
  ok = std::fclose(f.release()) == 0 && ok;
  return ok ? n : -2;
}

NV_EXPORT int32_t DefaultFac() {
  // Stands before release() so that the comparison is with the old table; defaults replacing
  // identical rows mark nothing.
  const TableWatch watch;
  release();
  g_fac.max_id = 0;
  const Fac rows[] = {
      make_row("UnSpecified", 0, 1, 1, 1, 1, -1, 0, 0),
      make_row("Color Legend", kFacColorLegend, 1, 0, 0, 1, -1, 0, 0),
      make_row("Bill-Of-Material Text", kFacBillOfMaterialText, 1, 0, 0, 1, -1, 0, 0),
      make_row("Marked Views", kFacMarkedViews, 1, 0, 0, 1, -1, 0, 0),
  };
  for (const Fac& r : rows)
    if (!append_row(r)) return -1;
  return g_fac.count;
}

NV_EXPORT int32_t GetFacVal(int16_t row, int32_t facility_id, char* text, int16_t code) {
  // Codes 12 and 13 concern the whole table, so row and identifier are ignored.
  if (code == 12) return g_fac.max_id;
  if (code == 13) return g_fac.count;
  // Row 0 asks for a search by identifier; code 0 then returns the row found, or 0 for none.
  int32_t r = row == 0 ? FindFacRnoIdx(facility_id) : row;
  // An absent row reads as the empty row 0.
  static const Fac kEmpty{};
  const Fac* f = row_at(r);
  if (!f) f = &kEmpty;
  switch (code) {
    case 0:
      return r;
    case 1:
      if (text) std::strcpy(text, f->name);
      return 1;
    case 2:
      return f->id;
    case 3:
      return f->display;
    case 4:
      return f->solution;
    case 5:
      return f->report;
    case 6:
      return f->active;
    case 7:
      return f->line_color;
    case 8:
      return f->line_style;
    case 9:
      return f->line_thickness;
    case 10:
      return f->equation;
    case 11:
      if (text) std::strcpy(text, f->pressure_units);
      return 1;
    default:
      return -1;
  }
}

// Returns 0 for a value stored and also for a call ignored: a row that is absent or not positive,
// or an unknown code. Codes 12 and 13 need a positive row too, though they do not use it.
NV_EXPORT int32_t SetFacVal(int16_t row, int16_t code, const char* text, int32_t value) {
  if (row <= 0) return 0;
  if (code == 12) {
    put_marked(g_fac.max_id, value);
    return 0;
  }
  if (code == 13) {
    // The count alone; rows beyond the allocated ones read as empty. It
    // decides how many rows a save writes.
    const TableWatch watch;
    // Lowering the count hides rows without clearing them; raising it again shows them, unless
    // rows were appended meanwhile.
    g_fac.count = static_cast<int16_t>(value);
    return 0;
  }
  Fac* f = row_at(row);
  if (code < 1 || code > 11) {
    field_code_error("setfac", code);
    return 0;
  }
  if (!f) return 0;
  // A setting past its field's width (70000 in a 16-bit one) is refused, not
  // wrapped.
  if (FieldRefusal why; !facility_value_fits(code, value, why))
    return refuse_value(FieldRecord::Facility, row, code, value, why);
  const RecordWatch<Fac> watch(f, row);
  const auto v16 = static_cast<int16_t>(value);
  switch (code) {
    case 1:
      set_field(f->name, text);
      break;
    case 2:
      f->id = value;
      // The maximum only rises here; giving the row a lower identifier later does not bring it
      // down.
      note_id(value);
      break;
    case 3:
      f->display = v16;
      break;
    case 4:
      f->solution = v16;
      break;
    case 5:
      f->report = v16;
      break;
    case 6:
      f->active = v16;
      break;
    case 7:
      f->line_color = value;
      break;
    case 8:
      f->line_style = v16;
      break;
    case 9:
      f->line_thickness = v16;
      break;
    case 10:
      f->equation = v16;
      break;
    default:
      set_field(f->pressure_units, text);
      break;  // 11
  }
  return 0;
}

// The first of duplicate identifiers wins. Rows fresh from ReallocFac have identifier 0, so a
// search for 0 can find one of them.
NV_EXPORT int16_t FindFacRnoIdx(int32_t facility_id) {
  for (int32_t i = 1; i <= last_row(); ++i)
    if (g_fac.rows[i].id == facility_id) return static_cast<int16_t>(i);
  return 0;
}

// Compares case and at most 40 characters; a null name finds the first row with an empty name.
NV_EXPORT int16_t FindFacRnoId(const char* name) {
  for (int32_t i = 1; i <= last_row(); ++i)
    if (std::strncmp(g_fac.rows[i].name, name ? name : "", 40) == 0) return static_cast<int16_t>(i);
  return 0;
}

// The new rows are all blank and the old contents are dropped, so the caller has to fill them
// again. When memory is short the old table stays.
NV_EXPORT int32_t ReallocFac(int16_t n) {
  if (n < 0) return -1;
  const TableWatch watch;
  try {
    std::vector<Fac> rows(static_cast<std::size_t>(n) + 1, Fac{});
    g_fac.rows.swap(rows);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  g_fac.count = n;
  return n;
}

NV_EXPORT int32_t FreeFac() {
  release();
  return 1;
}

NV_EXPORT int32_t GetNextFacCnt() {
  // A row more for the next one added: the save writes it too.
  const TableWatch watch;
  // Only the count moves. With 10 rows allocated, going from 5 to 6 opens row 6; with 5 allocated,
  // row 6 is still absent to SetFacVal and SaveFac.
  g_fac.count = static_cast<int16_t>(g_fac.count + 1);
  return g_fac.count;
}

// Uses the number up at once, whether or not a row is then given it.
NV_EXPORT int32_t GetNextFacId() { return ++g_fac.max_id; }
