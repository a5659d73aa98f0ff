/*
 * Opens, merges and saves six kinds of property table, kept on disk as fixed-length records and
 * shown in one grid per kind. Lookup_IO settles the file name, then either has write_kind store
 * the grid or reads the file's first eleven bytes and picks a reader by version text or by length.
 * The prop_codec helpers turn record bytes into cells and back, while read_rows and write_rows
 * loop over the rows and leave each record's layout to a callback. Lookup_OK tells the caller
 * whether the action went through; the name, lock and open_failed_ arrays carry each kind's state
 * between calls.
 */
#include "tables/ViewProp.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include "base/file_locks.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "model/main_settings.h"
#include "platform/kept_files.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "proptables/table_files.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"

namespace nv::tables {

using namespace nv::platform;

// Indexed by kind, 0 to 5. Each version matches the first entry of that kind's list in
// dispatch_of, so a table just saved goes to the current reader; a new version here needs its
// entry there too.
const std::array<PropKindInfo, 6> kPropKinds = {{
    {".ppf", 432, "NV.10.2", "Pipe ", "Pipe"},
    {".rpf", 430, "NV.10.3", "Regulator ", "Regulator"},
    {".cpf", 388, "NV.10.2", "Compressor ", "Compressor"},
    {".vpf", 344, "NV.10.2", "Valve ", "Valve"},
    {".wpf", 324, "NV.10.2", "Well ", "Well"},
    {".fpf", 436, "NV.10.3", "Fittings ", "Fitting"},
}};

namespace {

std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The extension after the last dot of the file part, without the dot.
std::string extension_of(const std::string& path) {
  // A dot before the last slash belongs to a folder: "a.b/table" has no extension.
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot + 1);
}

struct Dispatch {
  const char* version;  // nullptr: a headerless length test
  int32_t length;
  bool lut_only;
  const char* reader;
};

// The order within a list matters for the headerless entries, as the first length that divides the
// file size wins: a pipe file of 10578 bytes is 43 records of 246 and also 123 of 86, and is read
// as 246. The kind indexes the array unchecked, so callers must pass 0 to 5.
const std::vector<Dispatch>& dispatch_of(int16_t kind) {
  static const std::array<std::vector<Dispatch>, 6> table = {{
      {{"NV.10.2", 0, false, "Read_PLut"},
       {"NV.10.1", 0, false, "Read_PLut_NV101"},
       {"NV.10.0", 0, false, "Read_PLut_NV100"},
       {"NV.9.2", 0, false, "Read_PLUT_NV92"},
       {nullptr, 64, true, "Read_PLUT_NV70"},
       {nullptr, 246, false, "Read_PLUT_NV91"},
       {nullptr, 86, false, "Read_PLUT_NV81"},
       {nullptr, 78, false, "Read_PLUT_NV80"}},
      {{"NV.10.3", 0, false, "Read_RLUT"},
       {"NV.10.2", 0, false, "Read_RLUT_NV102"},
       {"NV.10.1", 0, false, "Read_RLUT_NV101"},
       {"NV.10.0", 0, false, "Read_RLUT_NV100"},
       {"NV.9.2", 0, false, "Read_RLUT_NV92"},
       {nullptr, 70, true, "Read_RLUT_NV70"},
       {nullptr, 242, false, "Read_RLUT_NV91"},
       {nullptr, 80, false, "Read_RLUT_NV81"}},
      {{"NV.10.2", 0, false, "Read_CLUT"},
       {"NV.10.1", 0, false, "Read_CLUT_NV101"},
       {"NV.10.0", 0, false, "Read_CLUT_NV100"},
       {"NV.9.2", 0, false, "Read_CLUT_NV92"},
       {nullptr, 60, true, "Read_CLUT_NV70"},
       {nullptr, 70, false, "Read_CLUT_NV81"}},
      {{"NV.10.2", 0, false, "Read_VLUT"},
       {"NV.10.1", 0, false, "Read_VLUT_NV101"},
       {"NV.10.0", 0, false, "Read_VLUT_NV100"},
       {"NV.9.2", 0, false, "Read_VLUT_NV92"},
       {nullptr, 70, true, "Read_VLUT_NV70"},
       {nullptr, 242, false, "Read_VLUT_NV91"},
       {nullptr, 80, false, "Read_VLUT_NV81"}},
      {{"NV.10.2", 0, false, "Read_WLUT"},
       {"NV.10.1", 0, false, "Read_WLUT_NV101"},
       {"NV.10.0", 0, false, "Read_WLUT_NV100"},
       {"NV.9.2", 0, false, "Read_WLUT_NV92"},
       {nullptr, 70, true, "Read_WLUT_NV70"},
       {nullptr, 242, false, "Read_WLUT_NV91"},
       {nullptr, 80, false, "Read_WLUT_NV81"}},
      {{"NV.10.3", 0, false, "Read_FLUT"},
       {"NV.10.2", 0, false, "Read_FLUT_NV102"},
       {"NV.10.1", 0, false, "Read_FLUT_NV101"},
       {"NV.10.0", 0, false, "Read_FLUT_NV100"},
       {"NV.9.2", 0, false, "Read_FLUT_NV92"},
       {"NV.9.3", 0, false, "Read_FLUT_NV93"},
       {nullptr, 70, true, "Read_FLUT_NV70"},
       {nullptr, 242, false, "Read_FLUT_NV91"},
       {nullptr, 80, false, "Read_FLUT_NV81"}},
  }};
  return table[kind];
}

void error_box(const std::string& text) { msg_box(text, msg::kTitleError, NV_MB_CRITICAL); }

}  // namespace

// ---- record codec ----

namespace prop_codec {

void put_text(std::string& rec, size_t at, size_t width, const std::string& cell) {
  // The text, NULs up to one past the untrimmed cell's length, then blanks.
  std::string t = nv::shell::Make_Dll_Buffer(cell);
  if (t.size() < cell.size() + 1) t.resize(cell.size() + 1, '\0');
  // A text that reaches the width fills the field with no NUL after it: 12 characters without
  // blanks in a width of 10 keep their first 10. The replaced part is exactly width bytes, so the
  // offsets behind it do not move.
  if (t.size() > width) t.resize(width);
  t.resize(width, ' ');
  rec.replace(at, width, t);
}
void put_blanks(std::string& rec, size_t at, size_t width) {
  rec.replace(at, width, std::string(width, ' '));
}
std::string get_text(const std::string& rec, size_t at, size_t width) {
  return nv::shell::Buffer_To_Text(std::string_view(rec).substr(at, width));
}
void put_f32(std::string& rec, size_t at, float v) { std::memcpy(rec.data() + at, &v, 4); }
void put_i16(std::string& rec, size_t at, int16_t v) {
  rec[at] = static_cast<char>(v & 0xff);
  rec[at + 1] = static_cast<char>((v >> 8) & 0xff);
}
void put_i32(std::string& rec, size_t at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) rec[at + i] = static_cast<char>((u >> (8 * i)) & 0xff);
}
int32_t get_i32(const std::string& rec, size_t at) {
  uint32_t u = 0;
  // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
  // higher bytes: FF 00 00 00 has to give 255, not -1.
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(rec[at + i])) << (8 * i);
  return static_cast<int32_t>(u);
}
float get_f32(const std::string& rec, size_t at) {
  const uint32_t u = static_cast<uint32_t>(get_i32(rec, at));
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
int16_t get_i16(const std::string& rec, size_t at) {
  return static_cast<int16_t>(static_cast<unsigned char>(rec[at]) |
                              (static_cast<unsigned char>(rec[at + 1]) << 8));
}

// Bytes 0 to 9 hold the version, byte 10 the lock digit, blanks run up to byte 39 and NULs fill
// the rest. A lock value outside 0 to 9, such as -1, is written as 1. The header is as long as a
// data record, so read_records can skip it as one.
std::string header_record(int16_t kind, int16_t locked) {
  std::string rec(static_cast<size_t>(kPropKinds[kind].record_length), '\0');
  std::string head = kPropKinds[kind].version;
  head.resize(10, ' ');
  head += static_cast<char>('0' + (locked < 0 || locked > 9 ? 1 : locked));
  head.resize(40, ' ');
  rec.replace(0, 40, head);
  return rec;
}

// Counts whole records and ignores a remainder: 1000 bytes at length 432 are 2 records, with a
// header 1 row. empty means not even one whole record, so a file with just its header is not
// empty. On a failed read the result is false and out keeps the records read so far; length must
// not be 0.
bool read_records(const std::string& path, int32_t length, std::vector<std::string>& out, bool& empty,
                  bool header) {
  out.clear();
  nv::platform::InputFile f(on_disk(path), std::ios::binary);
  if (!f) return false;
  f.seekg(0, std::ios::end);
  const auto size = static_cast<int64_t>(f.tellg());
  f.seekg(0);
  const int64_t count = size / length;
  empty = count == 0;
  // A 16-bit row count is what the solver and the row operations take.
  const int64_t in_file = header ? (count > 0 ? count - 1 : 0) : count;
  const int64_t rows = std::min<int64_t>(in_file, 32766);
  // A grid counts its rows in 16 bits: the rest of a longer table is not read.
  if (in_file > rows)
    msg_box("The Table Holds " + std::to_string(in_file) + " Records - Only The First 32766 Are Read...",
            msg::kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
  out.reserve(static_cast<size_t>(rows));
  std::string rec(static_cast<size_t>(length), '\0');
  if (header && count > 0 && !f.read(rec.data(), length)) return false;
  for (int64_t i = 0; i < rows; ++i) {
    if (!f.read(rec.data(), length)) return false;
    out.push_back(rec);
  }
  return true;
}

int16_t yes_no_code(const std::string& cell) {
  return upper(nv::shell::Buffer_To_Text(cell)) == "YES" ? 1 : 0;
}

// Returns the first grid row to fill, or 0 when there is nothing to fill. An unreadable file
// leaves the grid alone, a file with just its header cuts an opened grid to the heading row, and
// one without a whole record gets a blank row from place_rows.
int32_t read_into_rows(FlexGrid* g, const std::string& path, int32_t length, int16_t start_row,
                       std::vector<std::string>& recs, bool header) {
  bool empty = false;
  // A record that cannot be read ends the table there: what was read stays.
  const bool whole = read_records(path, length, recs, empty, header);
  if (!whole && recs.empty()) return 0;
  if (recs.empty() && !empty) {
    if (start_row == 0) g->setRows(1);
    return 0;
  }
  return place_rows(g, start_row, static_cast<int32_t>(recs.size()));
}

// Start row 0 replaces the grid's rows, a row inside the grid inserts there, and one past the end
// appends. In a grid of 10 rows, 3 records at row 4 push the old row 4 to row 7; at row 10 or
// beyond they take rows 10 to 12.
int32_t place_rows(FlexGrid* g, int16_t start_row, int32_t count) {
  if (count == 0) {
    if (start_row == 0) {
      g->setRows(1);
      g->setRows(2);
      g->setTextMatrix(1, 0, "1");
    }
    return 0;
  }
  if (start_row <= 0) {
    g->setRows(1);
    g->setRows(count + 1);
    return 1;
  }
  if (start_row < g->Rows()) {
    insert_rows(g, start_row, count);
    return start_row;
  }
  const int32_t first = g->Rows();
  g->setRows(first + count);
  return first;
}

void insert_rows(FlexGrid* g, int32_t at, int32_t count) {
  if (count <= 0) return;
  const int32_t old_rows = g->Rows();
  at = std::clamp<int32_t>(at, g->FixedRows(), old_rows);
  g->setRows(old_rows + count);
  const int32_t cols = g->Cols();
  // Goes from the bottom up so that a row is copied before another lands on it: with 10 rows and 3
  // inserted at 4, row 9 goes to 12 first and row 4 to 7 last. Row data moves along, as it leads
  // to the row's unshown bytes.
  for (int32_t r = old_rows - 1; r >= at; --r) {
    for (int32_t c = 0; c < cols; ++c) {
      g->set_text_q(r + count, c, g->text_q(r, c));
      g->set_cell_back_color(r + count, c, g->cell_back_color(r, c));
    }
    g->setRowData(r + count, g->RowData(r));
  }
  // Clears rows that existed before the insertion and still hold their old text; rows from
  // old_rows on were just added. Row data 0 means that no unshown bytes are kept.
  for (int32_t r = at; r < at + count && r < old_rows; ++r) {
    for (int32_t c = 0; c < cols; ++c) {
      g->set_text_q(r, c, QString());
      g->set_cell_back_color(r, c, 0);
    }
    g->setRowData(r, 0);
  }
}

void renumber(FlexGrid* g) {
  for (int32_t r = 1; r < g->Rows(); ++r) g->setTextMatrix(r, 0, std::to_string(r));
}

void read_rows(FlexGrid* g, const std::string& path, int32_t length, int16_t start_row,
               const std::function<void(int32_t row, const std::string& rec)>& fill, bool header) {
  std::vector<std::string> recs;
  const int32_t first = read_into_rows(g, path, length, start_row, recs, header);
  if (first == 0) return;
  const bool redraw = g->Redraw();
  g->setRedraw(false);
  for (size_t i = 0; i < recs.size(); ++i) {
    const int32_t row = first + static_cast<int32_t>(i);
    g->setTextMatrix(row, 0, std::to_string(row));
    fill(row, recs[i]);
  }
  // A merge in the middle moves later rows down with their old numbers in column 0, so the whole
  // column is numbered again.
  if (start_row > 0) renumber(g);
  g->setRedraw(redraw);
}

bool write_rows(FlexGrid* g, const std::string& path, int16_t kind, int16_t locked,
                const std::function<bool(int32_t row, std::string& rec)>& fill) {
  // Written whole beside the table and put in its place only then: a
  // write that fails leaves the table as it was.
  nv::platform::ReplacingFile f(path);
  if (!f) return false;
  const auto length = static_cast<size_t>(kPropKinds[kind].record_length);
  const std::string head = header_record(kind, locked);
  if (!f.write(head.data(), static_cast<std::streamsize>(length))) return false;
  for (int32_t r = 1; r < g->Rows(); ++r) {
    std::string rec(length, '\0');
    // A row for which fill returns false is left out of the file, and the rows after it close up.
    if (!fill(r, rec)) continue;
    if (!f.write(rec.data(), static_cast<std::streamsize>(length))) return false;
  }
  return f.commit();
}

// A column number of 0 or less stands for a column the grid does not have and reads as blank;
// column 0 itself holds the row number.
std::string cell(const FlexGrid* g, int32_t r, int32_t c) {
  return c > 0 ? g->TextMatrix(r, c) : std::string();
}
std::string cell_word(const FlexGrid* g, int32_t r, int32_t c) {
  return upper(nv::shell::Buffer_To_Text(cell(g, r, c)));
}
float cell_num(const FlexGrid* g, int32_t r, int32_t c) {
  // A typed number beyond single precision is stored as the largest one.
  const double v = nv::shell::Text_To_Num(cell(g, r, c));
  const double big = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(v, -big, big));
}
int16_t code16(double v) {
  int16_t out = 0;
  if (!nv::platform::to_int16_half_even(v, out)) return 0;
  return out;
}

// Uses the column's pattern as long as the shown text still reads back as the same float. With
// "0.00", 1.25 keeps the pattern, while 1.255 would lose a digit and is written by format_single
// instead. Without this test, opening and saving a table could change its values. All characters
// after the dot count as decimals.
std::string format_kept(float v, std::string_view pattern) {
  const size_t dot = pattern.find('.');
  const int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
  if (std::isfinite(v) && static_cast<float>(std::strtod(format_fixed(v, decimals).c_str(), nullptr)) != v)
    return format_single(v);
  return format_number(v, pattern);
}

}  // namespace prop_codec

// ---- window ----

ViewProp::ViewProp(QWidget* parent) : QWidget(parent) {
  build();
  for (auto& g : grids_) {
    g->setRows(1);
    g->setCols(1);
    g->setFixedRows(1);
    g->setFixedCols(1);
  }
  choose_file = [](std::string& path, const std::string& title, const std::string& pattern, int16_t mode,
                   int16_t& result) {
    std::string p = pattern;
    nv::shell::Choose_File(path, title, mode, result, 1, p);
  };
}

int32_t ViewProp::text_width(const std::string& text) const {
  return twips_from_px_x(fontMetrics().horizontalAdvance(QString::fromLatin1(text.c_str())));
}

// The average width of the 52 letters times 11: a total of 5200 twips gives 1100.
double ViewProp::base_width() const {
  std::string letters;
  for (char c = 'A'; c <= 'Z'; ++c) letters += c;
  for (char c = 'a'; c <= 'z'; ++c) letters += c;
  return text_width(letters) / 52.0 * 11.0;
}

// Sets up one column and reports its index: a counter of 4 on entry becomes 5 and column gets 4.
// The heading goes into the grid's current row, so the caller must have set it. With grow 0 the
// column must exist already, and -1 leaves an alignment as it is.
void ViewProp::Make_Heading(FlexGrid* g, int32_t& counter, const std::string& heading, double width,
                            int16_t col_align, int16_t head_align, int16_t grow, int32_t& column) {
  ++counter;
  if (grow) g->setCols(counter);
  const int32_t c = counter - 1;
  g->setCol(c);
  g->setTextMatrix(g->Row(), c, heading);
  // Never narrower than the heading itself, so no caption is cut off.
  const double fit = text_width(heading + "   ");
  if (width < fit) width = fit;
  int32_t tw = 0;
  nv::platform::to_int32_half_even(width, tw);
  g->setColWidth(c, tw);
  if (head_align != -1) g->setFixedAlignment(c, head_align);
  if (col_align != -1) g->setColAlignment(c, col_align);
  column = c;
}

void ViewProp::Make_Header(int16_t kind) {
  switch (kind) {
    case kPropPipe:
      return Make_Header_Pipe(kind);
    case kPropReg:
      return Make_Header_Reg(kind);
    case kPropComp:
      return Make_Header_Compressor(kind);
    case kPropValve:
      return Make_Header_Valve(kind);
    case kPropWell:
      return Make_Header_Well(kind);
    case kPropFit:
      return Make_Header_Fitting(kind);
    default:
      return;
  }
}

bool ViewProp::write_kind(int16_t kind, const std::string& file) {
  switch (kind) {
    case kPropPipe:
      return Write_Plut(kind, file);
    case kPropReg:
      return Write_Rlut(kind, file);
    case kPropComp:
      return Write_Clut(kind, file);
    case kPropValve:
      return Write_Vlut(kind, file);
    case kPropWell:
      return Write_Wlut(kind, file);
    case kPropFit:
      return Write_Flut(kind, file);
    default:
      return false;
  }
}

// Holds on to record bytes that no column shows, so that a save can write them back. They are
// appended to a list per kind and the row data stores the position counted from 1: the third piece
// gives 3, found again at index 2. Bytes that are all NUL are not kept.
void ViewProp::keep_unshown(int16_t kind, int32_t row, const std::string& rec, size_t at, size_t width) {
  const std::string bytes = rec.substr(at, width);
  if (bytes.find_first_not_of('\0') == std::string::npos) {
    grids_[kind]->setRowData(row, 0);
    return;
  }
  unshown_[kind].push_back(bytes);
  grids_[kind]->setRowData(row, static_cast<int32_t>(unshown_[kind].size()));
}

void ViewProp::put_unshown(int16_t kind, int32_t row, std::string& rec, size_t at, size_t width) const {
  const int32_t i = grids_[kind]->RowData(row);
  if (i <= 0 || i > static_cast<int32_t>(unshown_[kind].size())) return;
  const std::string& bytes = unshown_[kind][static_cast<size_t>(i - 1)];
  if (bytes.size() == width) rec.replace(at, width, bytes);
}

// Sends the current formats to their own readers and other names to call_legacy_reader. The
// comparison is letter for letter, so a name must be spelled as in dispatch_of: Read_PLut is the
// current pipe reader, Read_PLUT_NV92 an older one.
bool ViewProp::call_reader(const std::string& reader, int16_t kind, int16_t start_row,
                           const std::string& file) {
  Last_Reader = reader;
  if (reader == "Read_PLut") {
    Read_PLut(kind, start_row, file);
    return true;
  }
  if (reader == "Read_WLUT") {
    Read_WLUT(kind, start_row, file);
    return true;
  }
  if (reader == "Read_RLUT") {
    Read_RLUT(kind, start_row, file);
    return true;
  }
  if (reader == "Read_CLUT") {
    Read_CLUT(kind, start_row, file);
    return true;
  }
  if (reader == "Read_VLUT") {
    Read_VLUT(kind, start_row, file);
    return true;
  }
  if (reader == "Read_FLUT") {
    Read_FLUT(kind, start_row, file);
    return true;
  }
  return call_legacy_reader(reader, kind, start_row, file);
}

// Action 0 saves, 1 opens, 2 saves under a name asked for, and 3 merges at start_row; an empty
// file name brings up the chooser for the others too. Lookup_OK is cleared first and set at the
// end of each path that succeeds, so an early return counts as failure.
void ViewProp::Lookup_IO(int16_t action, int16_t kind, int16_t start_row, const std::string& file_name) {
  Lookup_OK = false;
  if (kind < 0 || kind > 5) return;
  const PropKindInfo& k = kPropKinds[kind];
  std::string name = file_name;
  bool chose = false;
  if (name.empty() || action == 2) {
    const char* verb = action == 1   ? "Property Table Filename To Open..."
                       : action == 3 ? "Property Table Filename To Merge..."
                                     : "Property Table Filename To Save...";
    std::string pattern = std::string("*") + k.extension;
    if (action == 1) pattern += ";*.lut";
    if (name.empty()) name = Table_File_Names[kind];
    if (name.empty()) name = nv::shell::settings_globals().Property_Folder + "*" + k.extension;
    const int16_t mode = action == 1 ? 1 : action == 3 ? 0 : 2;
    int16_t result = 0;
    choose_file(name, std::string(k.chooser_word) + verb, pattern, mode, result);
    if (result == -1) return;
    process_events();
    // A chosen name without an extension gets the kind's own, "mains" becoming "mains.ppf" for
    // pipes; one that is neither LUT nor the kind's own ends the action.
    const std::string ext = upper(extension_of(name));
    if (ext.empty())
      name += k.extension;
    else if (ext != "LUT" && "." + ext != upper(k.extension))
      return;
    if (result != 0) return;
    chose = true;
  }

  if (action == 0 || action == 2) {
    // A LUT name chosen for a save gets the current extension added, "old.lut" becoming
    // "old.lut.ppf" for pipes, so the new format does not land in the old file. A name handed in
    // by the caller is used as it is.
    if (chose && upper(name.size() >= 4 ? name.substr(name.size() - 4) : name) != upper(k.extension))
      name += k.extension;
    if (nv::model::Is_File_Locked(name) != 0) {
      error_box("The File Named " + name + " Is Read-Only And Cannot Be Saved...");
      return;
    }
    const std::string disk = on_disk(name);
    if (file_length(disk) > 0) {
      // Without a good copy the old table would be lost by a failing write:
      // the save stops then (Copy_File_Chunked has said why).
      if (nv::shell::Copy_File_Chunked(disk, disk + ".bak", 1) != 1) return;
    }
    // The table's writer puts the new file in the old one's place only when
    // it is whole (its rename over the old file included), so a failing
    // write or rename leaves the previous table as it was.
    if (!write_kind(kind, disk)) {
      error_box("Error Writing " + name + " - The Previous Table Is Kept...");
      return;
    }
    Table_File_Names[kind] = name;
    setWindowTitle(QString::fromLatin1(("Property Table Report - " + name).c_str()));
    open_failed_[kind] = false;
    Lookup_OK = true;
    return;
  }

  // Open and merge. A missing file is not created: an open of it shows an
  // empty table under the new name and a save writes it.
  FlexGrid* g = grids_[kind];
  const int32_t rows_before = g->Rows();
  const std::string disk = on_disk(name);
  std::string version;
  char lock = '0';
  bool exists = false;
  {
    // Lives in a block of its own so that the file is closed again before a reader opens it.
    nv::platform::InputFile f(disk, std::ios::binary);
    exists = static_cast<bool>(f);
    char head[11] = {};
    if (f) {
      f.read(head, 11);
      // A file shorter than 11 bytes makes read() fail, but gcount() still tells how much arrived.
      // The offsets are those header_record writes: version in 0 to 9, lock digit in 10.
      const auto got = f.gcount();
      if (got >= 10) version = nv::shell::Buffer_To_Text(std::string_view(head, 10));
      if (got >= 11) lock = head[10];
    }
  }
  if (!exists && action == 1) {
    g->setRows(2);
    for (int32_t c = 0; c < g->Cols(); ++c) g->setTextMatrix(1, c, "");
    g->setTextMatrix(1, 0, "1");
    Table_File_Names[kind] = name;
    Table_Locked[kind] = 0;
    Table_Read_Only[kind] = 0;
    open_failed_[kind] = false;
    Lookup_OK = true;
    return;
  }
  if (!exists) return;
  std::string reader;
  bool headerless = false;
  for (const auto& d : dispatch_of(kind))
    if (d.version && version == d.version) {
      reader = d.reader;
      break;
    }
  if (reader.empty()) {
    const int64_t len = file_length(disk);
    const bool lut = upper(extension_of(name)) == "LUT";
    for (const auto& d : dispatch_of(kind)) {
      // Entries with a version have length 0, so skipping them also keeps 0 out of the division
      // below. A LUT-only entry needs that extension. A file of 0 bytes divides evenly by every
      // length and so takes the first entry left.
      if (d.version || (d.lut_only && !lut) || len < 0) continue;
      if (len % d.length == 0) {
        reader = d.reader;
        headerless = true;
        break;
      }
    }
  }
  // 9.2 fitting tables were also written with the 9.3 record: the length
  // tells them apart.
  if (reader == "Read_FLUT_NV92") {
    // Records of 242 bytes belong to 9.2 and of 248 to 9.3: 2480 bytes leave 60 over with 242 and
    // none with 248, so the 9.3 reader is taken. A size that fits both stays with 9.2.
    const int64_t len = file_length(disk);
    if (len > 0 && len % 242 != 0 && len % 248 == 0) reader = "Read_FLUT_NV93";
  }
  if (reader.empty()) {
    error_box(std::string("Unable To Open The ") + k.name + " Property Table - Unrecognized Version...");
    // The grid no longer shows that file: a save of all tables must not
    // overwrite it with what the grid holds.
    if (action == 1) open_failed_[kind] = true;
    return;
  }
  if (action == 1) {
    Table_File_Names[kind] = name;
    setWindowTitle(QString::fromLatin1(("Property Table Report - " + name).c_str()));
  }
  // Start row 0 makes the reader replace the rows. A merge must come with a start_row above 0, as
  // place_rows would otherwise drop the rows already there.
  call_reader(reader, kind, action == 1 ? 0 : start_row, name);
  if (action == 3) {
    // The number of records added is taken from the growth of the grid. A merge leaves the table's
    // name and lock as they were.
    msg_box(std::to_string(g->Rows() - rows_before) + " Records Added...", msg::kTitleMessage, NV_MB_OK);
  } else {
    // Only a header carries the lock; a headerless file's 11th byte is data.
    Table_Locked[kind] = (!headerless && lock >= '0' && lock <= '9') ? static_cast<int16_t>(lock - '0') : 0;
    // A file the user may not write stays locked: its table cannot be saved.
    Table_Read_Only[kind] = nv::model::Is_File_Locked(name) != 0 ? 1 : 0;
    if (Table_Read_Only[kind]) Table_Locked[kind] = 1;
    open_failed_[kind] = false;
  }
  Lookup_OK = true;
}

}  // namespace nv::tables
