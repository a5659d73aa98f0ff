// The DBF reader: dBASE III headers and field descriptors kept in memory,
// values read from the file on each call. Handles, records and fields are
// checked against the table and the table against the file, since record
// numbers come from shapefiles and field names from user settings.
#include "store/gis/dbf.h"

#include "platform/private_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/ansi.h"
#include "platform/dbtable/dbf_format.h"
#include "platform/export.h"
#include "store/gis/exports_dbf.h"
#include "store/gis/gis_seams.h"

namespace nv::store {

namespace {

// Opens dBASE tables, keeps their field descriptors in memory and seeks to a value in the file
// each time one is asked for. Tables opened by handle sit in one of two arrays that share a single
// counter, while AttDBFOpen_ gives the caller a pointer to a table outside both. All value reads
// end in dbf_raw_value, which checks record and field against the table. Each table has one file
// position and the state has no lock, so calls need to come one at a time.
constexpr size_t kTextSize = 256;  // the callers' buffers

// A DbfTable doesn't close its file when destroyed, so close_table has to run before a slot is
// reset.
struct DbfState {
  std::vector<std::unique_ptr<DbfTable>> first{1};  // slot 0 holds no table
  std::vector<std::unique_ptr<DbfTable>> second;
  int16_t count = 0;  // handles of both families, never reused
};

DbfState& state() {
  static DbfState s;
  return s;
}

// Header and descriptors, by the one header reader of the tables. False
// when the file is not even a header long.
bool read_header(std::FILE* f, DbfTable& t, bool upper) {
  unsigned char h[32];
  if (std::fread(h, 1, 32, f) != 32) return false;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  // Bytes 8 and 9 state the header length, low byte first. It is held between 32 and the file
  // size, so a false length can't cause a large allocation.
  std::vector<unsigned char> bytes(std::max<size_t>(32, std::min<size_t>(h[8] | h[9] << 8, size_t(size))));
  std::fseek(f, 0, SEEK_SET);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  nv::dbtable::DbfHeader hd;
  if (!nv::dbtable::parse_dbf_header(bytes.data(), bytes.size(), uint64_t(size), hd, upper)) return false;
  t.RecordLength = hd.record_length;
  // The extra 1 steps over the deletion mark that begins each dBASE record.
  t.FirstFieldOffset = hd.header_length + 1;
  t.Fields.clear();
  for (const auto& c : hd.columns) {
    DbfFieldDesc fd{};
    // At most 10 characters are copied into the zeroed 11-byte name, which leaves it terminated.
    std::memcpy(fd.Name, c.name.data(), std::min<size_t>(c.name.size(), 10));
    fd.Type = c.type;
    fd.Length = c.length;
    fd.Decimals = c.decimals;
    fd.Offset = static_cast<uint16_t>(std::min<uint32_t>(c.offset, 0xFFFF));
    t.Fields.push_back(fd);
  }
  // Counted before the closing zeroed entry is added, so FieldCount leaves that entry out.
  t.FieldCount = static_cast<int16_t>(t.Fields.size());
  t.Fields.push_back(DbfFieldDesc{});
  t.RecordCount = hd.record_count;
  t.CutShort = hd.cut_short;
  return true;
}

// Sets result to -10 when there is no table, otherwise to the record count. A file too short for a
// header still opens, with 0 records.
std::unique_ptr<DbfTable> open_table(const char* path, bool upper, int32_t& result) {
  result = -10;
  if (!path) return nullptr;
  std::FILE* f = nv::platform::open_regular_file(path);
  if (!f) return nullptr;
  auto t = std::make_unique<DbfTable>();
  t->File = f;
  if (!read_header(f, *t, upper)) {
    // Too short for a header: an empty table.
    t->Fields.assign(1, DbfFieldDesc{});
    t->FieldCount = 0;
    t->RecordCount = 0;
  }
  t->Utf8 = nv::dbtable::dbf_says_utf8(path);
  result = t->RecordCount;
  return t;
}

void close_table(DbfTable& t) {
  if (t.File) std::fclose(t.File);
  // With File null, a second close does nothing and dbf_raw_value refuses to read.
  t.File = nullptr;
}

// Numbers in the old runtime's form: leading blanks, then as much of a
// number as there is; 0 when none.
double text_number(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  // from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand: "
  // +12.5abc" gives 12.5.
  if (i < s.size() && s[i] == '+') ++i;
  double v = 0;
  auto r = std::from_chars(s.data() + i, s.data() + s.size(), v, std::chars_format::general);
  // The text "nan" parses as a number, and v != v turns it into 0.
  if (r.ec != std::errc() || v != v) return 0;
  return v;
}

// Null for a negative handle, one past the array, or a slot that is empty or freed.
DbfTable* table_in(std::vector<std::unique_ptr<DbfTable>>& v, int16_t h) {
  if (h < 0 || static_cast<size_t>(h) >= v.size()) return nullptr;
  return v[static_cast<size_t>(h)].get();
}

void put(char* text, const std::string& s) {
  if (!text) return;
  // Cuts to 255 characters and a terminator, so callers must provide 256 bytes for text.
  const size_t n = std::min(s.size(), kTextSize - 1);
  std::memcpy(text, s.data(), n);
  text[n] = '\0';
}

int32_t open_into(std::vector<std::unique_ptr<DbfTable>>& v, const char* path, int16_t* handle, bool upper,
                  bool handle_before) {
  auto& s = state();
  int32_t result;
  auto t = open_table(path, upper, result);
  if (!t) return result;
  // Handles are int16_t and one more would overflow. The count never goes down, so closing tables
  // doesn't free handles.
  if (s.count == 0x7FFF) {
    // No handle is left to give.
    close_table(*t);
    return -1;
  }
  // The first family is numbered from 1, the second from the count before the open. DBFOpen,
  // AttDBFOpen and DBFOpen in turn give 1, 1 and 3, because both families advance the same count.
  const int16_t h = handle_before ? s.count : static_cast<int16_t>(s.count + 1);
  ++s.count;
  if (handle) *handle = h;
  if (v.size() <= static_cast<size_t>(h)) v.resize(static_cast<size_t>(h) + 1);
  v[static_cast<size_t>(h)] = std::move(t);
  return result;
}

// One double carries every kind of answer: a count, a field index, the decimals, or 1 for text
// delivered, with -1 for failure. A code of 0 or more is a field number, whose text is given as
// stored; the negative codes ask about the table.
double get_val(DbfTable* t, int32_t record, int16_t code, const char* name, char* text) {
  if (text && code != -3) text[0] = '\0';
  if (code >= -11 && code <= -8) {
    // A background entity's coordinate: the first argument is a layer.
    return -1;
  }
  if (!t) return -1;
  // For the codes that describe a field, the record argument holds the field's index.
  const bool field_ok = record >= 0 && record < t->FieldCount;
  switch (code) {
    case -1:
      return t->FieldCount;
    case -2:
      if (!field_ok) return -1;
      put(text, t->Fields[static_cast<size_t>(record)].Name);
      return 1;
    case -3:
      return FindDBFField(*t, name);
    case -6:
      if (!field_ok) return -1;
      put(text, std::string(1, t->Fields[static_cast<size_t>(record)].Type));
      return 1;
    case -7:
      if (!field_ok) return -1;
      return t->Fields[static_cast<size_t>(record)].Decimals;
    default:
      break;
  }
  if (code < 0) return -1;
  std::string v;
  if (!dbf_raw_value(*t, record, code, v)) return -1;
  put(text, v);
  return 1;
}

double entity_coordinate(int16_t layer, int32_t entity, int16_t code) {
  const Dxf* e = dxf_entity(layer, entity);
  // The -1 for a missing entity can't be told from a real coordinate of -1.
  if (!e) return -1;
  switch (code) {
    case -8:
      return e->X1;
    case -9:
      return e->Y1;
    case -10:
      return e->X2;
    // Callers pass only codes -11 to -8, so this is -11.
    default:
      return e->Y2;
  }
}

}  // namespace

DbfTable* dbf_table(int16_t handle) { return table_in(state().first, handle); }

bool dbf_raw_value(DbfTable& t, int32_t record, int field, std::string& out) {
  out.clear();
  // A closed table fails here through its null File, even though its descriptors remain.
  if (!t.File || record < 0 || record >= t.RecordCount || field < 0 || field >= t.FieldCount) return false;
  const DbfFieldDesc& fd = t.Fields[static_cast<size_t>(field)];
  // With FirstFieldOffset 66, record length 20 and field offset 5, record 2 is read at 66 + 40 + 5
  // = 111. Records count from 0.
  const long at =
      static_cast<long>(t.FirstFieldOffset) + static_cast<long>(record) * t.RecordLength + fd.Offset;
  // Length is a single byte, so a field is at most 255 characters and fits.
  char buf[256];
  size_t n = 0;
  // A failed seek or read leaves n at 0 or short; the value is then empty or cut, and the call
  // still succeeds.
  if (std::fseek(t.File, at, SEEK_SET) == 0) n = std::fread(buf, 1, fd.Length, t.File);
  const char* lf = static_cast<const char*>(std::memchr(buf, '\n', n));
  if (lf) n = static_cast<size_t>(lf - buf);
  out.assign(buf, n);
  if (t.Utf8) out = nv::platform::utf8_to_ansi(out);
  return true;
}

bool dbf_value(DbfTable& t, int32_t record, int field, std::string& out) {
  if (!dbf_raw_value(t, record, field, out)) return false;
  const DbfFieldDesc& fd = t.Fields[static_cast<size_t>(field)];
  if (fd.Type == 'N' || fd.Type == 'F') {
    // Wide enough for any double with 255 decimals; the caller's buffer
    // takes the first 255 characters.
    char buf[640];
    // With 2 decimals, " 12.5" becomes "12.50" and a blank field "0.00", so callers can't tell a
    // blank number from zero.
    auto r = std::to_chars(buf, buf + sizeof buf, text_number(out), std::chars_format::fixed, fd.Decimals);
    out.assign(buf, r.ec == std::errc() ? static_cast<size_t>(r.ptr - buf) : 0);
    if (out.size() > kTextSize - 1) out.resize(kTextSize - 1);
  }
  return true;
}

// Names must match in full and in case. The first of two equal names wins, and the index returned
// counts from 0.
int FindDBFField(const DbfTable& t, const char* name) {
  if (!name) return -1;
  const size_t n = std::strlen(name);
  for (int i = 0; i < t.FieldCount; ++i)
    if (std::strlen(t.Fields[static_cast<size_t>(i)].Name) == n &&
        std::memcmp(t.Fields[static_cast<size_t>(i)].Name, name, n) == 0)
      return i;
  return -1;
}

int32_t FreeDBFTables(int32_t first, int32_t last) {
  auto& v = state().first;
  if (v.size() <= 1) return 0;
  // Starts at 1 because slot 0 never holds a table. Freed slots stay in the array as null, so an
  // old handle finds nothing rather than another table.
  for (int32_t h = std::max(first, 1); h <= last && static_cast<size_t>(h) < v.size(); ++h) {
    if (auto& t = v[static_cast<size_t>(h)]) {
      close_table(*t);
      t.reset();
    }
  }
  return 1;
}

// Closing handle 0 releases every table of the first family.
void free_dbf_tables(int16_t handle) {
  // 0x7FFF is the highest handle there can be; the loop stops at the array's end.
  if (handle == 0)
    FreeDBFTables(1, 0x7FFF);
  else
    FreeDBFTables(handle, handle);
}

}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t DBFOpen(const char* path, int16_t* handle) {
  return open_into(state().first, path, handle, true, false);
}

NV_EXPORT int16_t DBFGetRec(int16_t handle, int32_t record, int16_t field, const char* name, char* text) {
  DbfTable* t = dbf_table(handle);
  if (!t) return -1;
  // Field 0 means "look up by name", so the table's first field can be reached only through its
  // name.
  int f = field == 0 ? FindDBFField(*t, name) : field;
  std::string v;
  if (f < 0 || !dbf_value(*t, record, f, v)) return -1;
  // No terminator: the caller clears its buffer first.
  if (text) std::memcpy(text, v.data(), std::min(v.size(), kTextSize - 1));
  return static_cast<int16_t>(f);
}

// Returns the first record, from first onwards, whose value begins with key: "12" finds "12.50".
// Numeric fields are compared as reprinted by dbf_value, and an empty key matches at once. Each
// record tried costs a read from the file.
NV_EXPORT int32_t DBFFindRec(int16_t handle, int32_t first, int16_t field, const char* key) {
  DbfTable* t = dbf_table(handle);
  if (!t || !key || first < 0 || first >= t->RecordCount) return -1;
  // Field 0 is looked up by an empty name, which no table has.
  const int f = field == 0 ? FindDBFField(*t, "") : field;
  if (f < 0 || f >= t->FieldCount) return -1;
  const size_t n = std::strlen(key);
  std::string v;
  for (int32_t r = first; r < t->RecordCount; ++r)
    if (dbf_value(*t, r, f, v) && v.size() >= n && v.compare(0, n, key) == 0) return r;
  return -1;
}

NV_EXPORT double DBFGetVal(int16_t handle, int32_t record, int16_t code, const char* name, char* text) {
  // For these codes the handle is a layer number and the record an entity, so no table needs to be
  // open.
  if (code >= -11 && code <= -8) return entity_coordinate(handle, record, code);
  return get_val(dbf_table(handle), record, code, name, text);
}

// Closes the file but keeps the table in its slot: field counts, names and types can still be
// asked for, while values can't. FreeDBFTables releases the rest.
NV_EXPORT int16_t DBFClose(int16_t handle) {
  auto& s = state();
  if (s.count == 0) return 0;
  if (DbfTable* t = dbf_table(handle)) close_table(*t);
  return handle;
}

NV_EXPORT int32_t AttDBFOpen(const char* path, int16_t* handle) {
  // The second array grows here; AttDBFAllocate may size it beforehand.
  return open_into(state().second, path, handle, false, true);
}

// Makes room for handles 0 to count and empties the last slot, closing its file first. Returns 0
// for a negative count or when memory runs out.
NV_EXPORT int32_t AttDBFAllocate(int16_t count) {
  if (count < 0) return 0;
  auto& v = state().second;
  try {
    v.resize(static_cast<size_t>(count) + 1);
  } catch (...) {
    return 0;
  }
  if (auto& t = v.back()) {
    close_table(*t);
    t.reset();
  }
  return 1;
}

NV_EXPORT double AttDBFGetVal(int16_t handle, int32_t record, int16_t code, const char* name, char* text) {
  if (code >= -11 && code <= -8) return entity_coordinate(handle, record, code);
  return get_val(table_in(state().second, handle), record, code, name, text);
}

// The caller owns the table returned and must give it back to AttDBFClose_. It uses up no handle,
// and the handle functions can't reach it.
NV_EXPORT void* AttDBFOpen_(const char* path, int32_t* record_count) {
  int32_t result;
  auto t = open_table(path, false, result);
  if (!t) return nullptr;
  if (record_count) *record_count = result;
  return t.release();
}

NV_EXPORT int16_t AttDBFGetFldVal_(void* handle, int32_t record, int16_t field, const char* name,
                                   char* text) {
  if (!handle) return -1;
  auto& t = *static_cast<DbfTable*>(handle);
  const int f = field == 0 ? FindDBFField(t, name) : field;
  std::string v;
  if (f < 0 || !dbf_raw_value(t, record, f, v)) return -1;
  // The text is as stored and terminated, unlike DBFGetRec, which reprints numbers and adds no
  // terminator.
  put(text, v);
  return static_cast<int16_t>(f);
}

// The pointer is dead after this call; null is accepted and gives 0.
NV_EXPORT int32_t AttDBFClose_(void* handle) {
  if (!handle) return 0;
  auto* t = static_cast<DbfTable*>(handle);
  close_table(*t);
  delete t;
  return 1;
}
