/*
 * Builds an Excel 8.0 workbook in memory, and reads one back through FreeXL. begin_sheet opens a
 * sheet and add_row encodes each row at once into the last sheet's record bytes, putting texts
 * into one string table that all sheets share. That table is complete only after the last row, so
 * save has workbook_stream assemble the globals, the strings and then the sheets. compound_file
 * wraps that stream in sectors, and the result replaces the target. For reading, read_xls_workbook
 * asks a child process, where serve_xls_sheets runs FreeXL and packs the sheets for the parent to
 * unpack.
 */
#include "platform/dbtable/xls_writer.h"

#include <freexl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/ansi.h"
#include "platform/dbtable/isolated_reader.h"
#include "platform/num_text.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"

namespace nv::dbtable {
namespace {

using Bytes = std::vector<uint8_t>;

// Keeps the low 16 bits, low byte first: 0x0DBB is stored as BB 0D.
void put16(Bytes& b, uint32_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); }
void put32(Bytes& b, uint32_t v) { put16(b, v & 0xFFFF), put16(b, v >> 16); }
void put_double(Bytes& b, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int k = 0; k < 8; ++k) b.push_back(uint8_t(u >> (8 * k)));
}
// Overwrites four bytes already in b, so at + 3 must lie inside it.
void set32(Bytes& b, std::size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + std::size_t(k)] = uint8_t(v >> (8 * k));
}
// A record is its type, its body's length and the body. The length has only 16 bits and is not
// checked here, so a caller with a long body must cut it first, as the string table does.
void record(Bytes& out, uint16_t type, const Bytes& body) {
  put16(out, type), put16(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

// UTF-16 of an ANSI text, at most the 32,767 characters a cell holds.
std::u16string utf16(const std::string& ansi) {
  const std::string u = nv::platform::ansi_to_utf8(ansi);
  std::u16string out;
  for (std::size_t i = 0; i < u.size() && out.size() < 32767;) {
    const auto c = uint8_t(u[i]);
    uint32_t cp = c;
    int n = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    if (n) cp = c & (0x3F >> n);
    ++i;
    for (int k = 0; k < n && i < u.size(); ++k, ++i) cp = (cp << 6) | (uint8_t(u[i]) & 0x3F);
    // Past 16 bits a character takes two units: 0x1F600 less 0x10000 is 0xF600, giving D83D and
    // DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}
void put_utf16(Bytes& b, const std::u16string& s) {
  for (char16_t c : s) put16(b, c);
}

bool upper_equal(const std::string& a, const std::string& b) {
  return nv::platform::ascii_upper(a) == nv::platform::ascii_upper(b);
}

// Index of the cell format in the workbook's format list. workbook_stream writes fifteen style
// formats first, numbers 0 to 14, so their count and this number must change together.
constexpr uint16_t kCellXf = 15;

}  // namespace

bool XlsWriter::begin_sheet(const std::string& name) {
  if (name.empty() || name.size() > kXlsMaxSheetName || name.find_first_of(":\\/?*[]") != std::string::npos) {
    error_ = "The sheet name " + name + " cannot be used";
    return false;
  }
  for (const Sheet& s : sheets_)
    if (upper_equal(s.name, name)) {
      error_ = "The workbook holds the sheet " + name + " already";
      return false;
    }
  // add_row writes to the last sheet only, so from here on the earlier sheets can take no more
  // rows.
  sheets_.push_back({name, {}, 0, 0});
  return true;
}

// Returns the text's place in the string table, adding it on first use. "A", "B", "A" give 0, 1, 0
// with three uses and two strings; the table's head carries both counts. Places never change,
// because cell records already hold them.
uint32_t XlsWriter::shared(const std::string& ansi) {
  ++string_uses_;
  std::u16string s = utf16(ansi);
  auto [it, added] = string_index_.try_emplace(s, uint32_t(strings_.size()));
  if (added) strings_.push_back(std::move(s));
  return it->second;
}

bool XlsWriter::add_row(std::span<const XlsCell> cells) {
  if (sheets_.empty()) {
    error_ = "No sheet to add a row to";
    return false;
  }
  Sheet& s = sheets_.back();
  // Checked before a record is made, so a refused row leaves the sheet as it was. It also keeps
  // row and column numbers within their 16-bit fields.
  if (s.rows >= kXlsMaxRows || cells.size() > kXlsMaxCols) {
    error_ = "The sheet " + s.name + " would exceed the 65,536 rows and 256 columns a workbook sheet holds";
    return false;
  }
  const auto row = uint32_t(s.rows);
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const XlsCell& cell = cells[c];
    // An empty cell writes no record, yet the cells after it keep their column, since each record
    // carries its own.
    if (cell.kind == XlsCell::Empty) continue;
    Bytes body;
    put16(body, row), put16(body, uint32_t(c)), put16(body, kCellXf);
    if (cell.kind == XlsCell::Number) {
      put_double(body, cell.number);
      record(s.cells, 0x0203, body);  // NUMBER
    } else if (cell.text.empty()) {
      record(s.cells, 0x0201, body);  // BLANK: readers refuse an empty shared string
    } else {
      put32(body, shared(cell.text));
      record(s.cells, 0x00FD, body);  // LABELSST
    }
  }
  // The widest row counts, trailing empty cells included; a row without cells still takes up a row
  // number.
  s.cols = std::max(s.cols, cells.size());
  ++s.rows;
  return true;
}

// Lays out the globals first, then each sheet. The sheet list in the globals needs offsets not
// known yet, so they are written as zero and filled in as each sheet is placed.
Bytes XlsWriter::workbook_stream() const {
  Bytes out;
  auto bof = [&](uint16_t kind) {
    Bytes b;
    put16(b, 0x0600), put16(b, kind), put16(b, 0x0DBB), put16(b, 0x07CC), put32(b, 0), put32(b, 6);
    record(out, 0x0809, b);
  };
  bof(0x0005);
  record(out, 0x0042, {0xB0, 0x04});  // CODEPAGE 1200: texts are UTF-16
  {
    Bytes w;  // WINDOW1
    put16(w, 0), put16(w, 0), put16(w, 0x4000), put16(w, 0x2000), put16(w, 0x38), put16(w, 0), put16(w, 0),
        put16(w, 1), put16(w, 0x0258);
    record(out, 0x003D, w);
  }
  for (int i = 0; i < 5; ++i) {
    Bytes f;  // FONT: Arial 10
    // The height is in twentieths of a point, so 200 is 10 points.
    put16(f, 200), put16(f, 0), put16(f, 0x7FFF), put16(f, 400), put16(f, 0), f.push_back(0), f.push_back(0),
        f.push_back(0), f.push_back(0);
    // The name's length, then an option byte of 0 for one byte a character; sheet names and shared
    // strings use 1, for two bytes.
    f.push_back(5), f.push_back(0);
    for (char c : std::string("Arial")) f.push_back(uint8_t(c));
    record(out, 0x0031, f);
  }
  static const uint8_t kStyleXf[20] = {0, 0, 0, 0, 0xF5, 0xFF, 0x20, 0, 0,    0xF4,
                                       0, 0, 0, 0, 0,    0,    0,    0, 0xC0, 0x20};
  static const uint8_t kCellXfBytes[20] = {0, 0, 0, 0, 0x01, 0, 0x20, 0, 0,    0,
                                           0, 0, 0, 0, 0,    0, 0,    0, 0xC0, 0x20};
  for (int i = 0; i < 15; ++i) record(out, 0x00E0, Bytes(kStyleXf, kStyleXf + 20));
  record(out, 0x00E0, Bytes(kCellXfBytes, kCellXfBytes + 20));
  record(out, 0x0293, {0x00, 0x80, 0x00, 0xFF});  // STYLE: Normal
  std::vector<std::size_t> positions;
  for (const Sheet& s : sheets_) {
    // Skips the record's four-byte header, so this is where the body's first field, the sheet's
    // offset, will lie.
    positions.push_back(out.size() + 4);
    Bytes b;  // BOUNDSHEET, its offset set below
    put32(b, 0), b.push_back(0), b.push_back(0);
    const std::u16string name = utf16(s.name);
    b.push_back(uint8_t(name.size())), b.push_back(1);
    put_utf16(b, name);
    record(out, 0x0085, b);
  }
  // SST, continued in further records past 8,224 bytes; a text cut there
  // goes on after a fresh option byte.
  {
    constexpr std::size_t kLimit = 8224;
    Bytes body;
    put32(body, string_uses_), put32(body, uint32_t(strings_.size()));
    uint16_t type = 0x00FC;
    auto flush = [&] {
      record(out, type, body);
      body.clear();
      type = 0x003C;  // CONTINUE
    };
    for (const std::u16string& s : strings_) {
      // A text's three-byte head and its first character must share a record. At 8,219 bytes they
      // just fit; at 8,220 a new record starts.
      if (body.size() + 5 > kLimit) flush();
      put16(body, uint32_t(s.size())), body.push_back(1);
      std::size_t at = 0;
      while (at < s.size()) {
        // Room in whole characters, so none is split: with one byte left the room is 0 and the
        // record ends a byte short. A continuation then has 8,223 bytes after its option byte,
        // room for 4,111 characters.
        std::size_t room = (kLimit - body.size()) / 2;
        if (room == 0) {
          flush();
          body.push_back(1);
          room = (kLimit - body.size()) / 2;
        }
        const std::size_t n = std::min(room, s.size() - at);
        for (std::size_t k = 0; k < n; ++k) put16(body, s[at + k]);
        at += n;
      }
    }
    // Writes what remains; without any text this is still a table, with both counts zero.
    flush();
  }
  record(out, 0x000A, {});
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    const Sheet& s = sheets_[i];
    // The offset counts from the start of the stream and must point at the sheet's opening record,
    // so it is set just before that is written.
    set32(out, positions[i], uint32_t(out.size()));
    bof(0x0010);
    Bytes d;  // DIMENSIONS
    // The ends are one past the last row and column: three rows of two cells give 0, 3, 0, 2.
    put32(d, 0), put32(d, uint32_t(s.rows)), put16(d, 0), put16(d, uint32_t(s.cols)), put16(d, 0);
    record(out, 0x0200, d);
    out.insert(out.end(), s.cells.begin(), s.cells.end());
    Bytes w;  // WINDOW2
    put16(w, i == 0 ? 0x06B6 : 0x00B6), put16(w, 0), put16(w, 0), put32(w, 0x40), put16(w, 0), put16(w, 0),
        put32(w, 0);
    record(out, 0x023E, w);
    record(out, 0x000A, {});
  }
  return out;
}

// The file is a header, then sectors of 512 bytes numbered from 0 after it: the stream, the
// directory, the allocation table (FAT) and, for large files, the list of further FAT sectors
// (DIFAT). The sector numbers worked out first hold only if the parts are appended in that order.
Bytes compound_file(const Bytes& workbook) {
  constexpr uint32_t kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC;
  constexpr std::size_t kSector = 512, kCutoff = 4096;
  // A stream under the cutoff would go to the small-block store, which not
  // every reader follows: the workbook is padded past it, as spreadsheets
  // write small workbooks themselves.
  Bytes stream = workbook;
  if (stream.size() < kCutoff) stream.resize(kCutoff, 0);
  const std::size_t data = (stream.size() + kSector - 1) / kSector;
  const std::size_t fixed = data + 1;  // and the directory
  std::size_t fat = 1, difat = 0;
  // The FAT also maps its own sectors and the DIFAT's, so its size depends on itself and is
  // recomputed until it settles. With 127 data sectors, one FAT sector makes 129 in all, which
  // needs two; 130 still needs two. The header lists 109 FAT sectors, and each DIFAT sector 127
  // more.
  for (;;) {
    const std::size_t total = fixed + fat + difat;
    const std::size_t need_fat = (total + 127) / 128;
    const std::size_t need_difat = need_fat > 109 ? (need_fat - 109 + 126) / 127 : 0;
    if (need_fat == fat && need_difat == difat) break;
    fat = need_fat, difat = need_difat;
  }
  const std::size_t dir_at = data, fat_at = dir_at + 1, difat_at = fat_at + fat;
  std::vector<uint32_t> table(fat * 128, kFree);
  // Each entry names the stream's next sector and the last one holds the end mark: eight sectors
  // give 1 to 7, then kEnd.
  for (std::size_t i = 0; i < data; ++i) table[i] = i + 1 < data ? uint32_t(i + 1) : kEnd;
  table[dir_at] = kEnd;
  for (std::size_t i = 0; i < fat; ++i) table[fat_at + i] = kFatSect;
  for (std::size_t i = 0; i < difat; ++i) table[difat_at + i] = kDifSect;

  static const uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  Bytes out(kSignature, kSignature + 8);
  out.reserve((difat_at + difat + 1) * kSector);
  out.resize(24, 0);  // the class id
  // The 9 and 6 are powers of two: 512-byte sectors and 64-byte small blocks.
  put16(out, 0x003E), put16(out, 0x0003), put16(out, 0xFFFE), put16(out, 9), put16(out, 6);
  out.resize(out.size() + 6, 0);
  put32(out, 0), put32(out, uint32_t(fat)), put32(out, uint32_t(dir_at)), put32(out, 0), put32(out, kCutoff);
  put32(out, kEnd), put32(out, 0);  // no small-block table
  put32(out, difat ? uint32_t(difat_at) : kEnd), put32(out, uint32_t(difat));
  // These 109 entries bring the header to exactly 512 bytes, where sector 0 begins.
  for (std::size_t i = 0; i < 109; ++i) put32(out, i < fat ? uint32_t(fat_at + i) : kFree);

  out.insert(out.end(), stream.begin(), stream.end());
  // Fills the last data sector with zeros, so that the directory starts on its own sector.
  out.resize(kSector + data * kSector, 0);
  auto entry = [&](const std::u16string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
    Bytes e;
    put_utf16(e, name);
    e.resize(64, 0);
    // The length is in bytes and counts the closing zero: 18 for "Workbook". An unused entry has
    // 0.
    put16(e, name.empty() ? 0 : uint32_t((name.size() + 1) * 2));
    e.push_back(type), e.push_back(type ? 1 : 0);
    put32(e, kFree), put32(e, kFree), put32(e, child);
    e.resize(116, 0);
    put32(e, start), put32(e, size), put32(e, 0);
    out.insert(out.end(), e.begin(), e.end());
  };
  // Child 1 is the directory index of the Workbook entry, which must therefore come second.
  // Entries take 128 bytes, so the two empty ones fill the sector.
  entry(u"Root Entry", 5, 1, kEnd, 0);
  entry(u"Workbook", 2, kFree, 0, uint32_t(stream.size()));
  entry(u"", 0, kFree, 0, 0);
  entry(u"", 0, kFree, 0, 0);
  for (uint32_t v : table) put32(out, v);
  for (std::size_t d = 0; d < difat; ++d) {
    for (std::size_t k = 0; k < 127; ++k) {
      const std::size_t i = 109 + d * 127 + k;
      put32(out, i < fat ? uint32_t(fat_at + i) : kFree);
    }
    // The last of the 128 numbers links to the next DIFAT sector or ends the chain.
    put32(out, d + 1 < difat ? uint32_t(difat_at + d + 1) : kEnd);
  }
  return out;
}

bool XlsWriter::save(const std::string& path) {
  if (sheets_.empty()) {
    error_ = "A workbook needs a sheet";
    return false;
  }
  const Bytes file = compound_file(workbook_stream());
  // Written beside the target with its bits and renamed over it whole.
  nv::platform::ReplacingFile out(path, ".part");
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  // Flushed before the test, so that a write error held back by buffering shows before the target
  // is replaced.
  out.flush();
  if (!out) {
    error_ = "Unable To Write " + path;
    return false;
  }
  if (!out.commit()) {
    error_ = "Unable To Replace " + path;
    return false;
  }
  return true;
}

namespace {

// Runs FreeXL in the calling process. A failure partway leaves the sheets read so far in the list,
// so callers pass a list of their own.
bool read_xls_workbook_here(const std::string& path, std::vector<XlsSheetValues>& sheets,
                            std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const void* h = nullptr;
  if (freexl_open(path.c_str(), &h) != FREEXL_OK) {
    // A failed open may still have set the handle, and the guard below does not exist yet.
    if (h) freexl_close(h);
    return fail("not an Excel 8.0 workbook");
  }
  struct Close {
    const void* h;
    ~Close() { freexl_close(h); }
  } close{h};
  unsigned count = 0;
  if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return fail("no sheets");
  sheets.clear();
  for (unsigned i = 0; i < count; ++i) {
    const char* name = nullptr;
    // The dimension and cell calls take no sheet number: they read the sheet selected here.
    if (freexl_get_worksheet_name(h, uint16_t(i), &name) != FREEXL_OK ||
        freexl_select_active_worksheet(h, uint16_t(i)) != FREEXL_OK)
      return fail("a sheet cannot be read");
    unsigned rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) return fail("a sheet cannot be read");
    // The dimensions come from the file and set how much is allocated next, so they are checked
    // first.
    if (rows > kXlsMaxRows || cols > kXlsMaxCols)
      return fail("a sheet is larger than a workbook sheet holds");
    XlsSheetValues s;
    s.name = name ? nv::platform::utf8_to_ansi(name) : "";
    s.rows.resize(rows);
    for (unsigned r = 0; r < rows; ++r) {
      auto& row = s.rows[r];
      // Every row gets the full width, so a cell's index is its column and cells without a value
      // stay Empty.
      row.resize(cols);
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v{};
        // A cell FreeXL cannot give stays Empty instead of failing the sheet.
        if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
        switch (v.type) {
          case FREEXL_CELL_INT:
            row[c] = XlsCell::of(double(v.value.int_value));
            break;
          case FREEXL_CELL_DOUBLE:
            row[c] = XlsCell::of(v.value.double_value);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            // An empty text stays a Text cell, which add_row writes as a blank one when the sheet
            // is written again.
            if (v.value.text_value) row[c] = XlsCell::of(nv::platform::utf8_to_ansi(v.value.text_value));
            break;
          default:
            break;
        }
      }
    }
    sheets.push_back(std::move(s));
  }
  return true;
}

}  // namespace

// The child's side of read_xls_workbook: the sheets are packed only once all are read, and on
// failure the reason goes into the answer.
bool serve_xls_sheets(const std::string& path, Answer& a) {
  std::vector<XlsSheetValues> read;
  if (!read_xls_workbook_here(path, read, &a.why)) return false;
  a.pack().bytes(pack_sheets(read));
  return true;
}

// FreeXL reads in a child process of its own, as for attribute tables.
bool read_xls_workbook(const std::string& path, std::vector<XlsSheetValues>& sheets, std::string* error) {
  ByteSink said;
  std::string why;
  const Isolated end =
      IsolatedSession::tables()->ask(table_request(TableRequest::xls_sheets, path), said, why);
  // What the sheets hold once unpacked counts with the bytes they came as.
  const std::size_t most = reader_limits().held_mb << 20;
  std::vector<XlsSheetValues> read;
  // The min keeps the unsigned subtraction from wrapping when the bytes already reach the limit;
  // the allowance is then 0. The caller's sheets are replaced only once everything is unpacked.
  if (end == Isolated::done && unpack_sheets(said.bytes, read, most - std::min(most, said.held()))) {
    sheets = std::move(read);
    return true;
  }
  // Only a refusal brings the child's own reason; any other ending gets the general text.
  if (error) *error = end == Isolated::refused ? why : "not an Excel 8.0 workbook";
  return false;
}

}  // namespace nv::dbtable
