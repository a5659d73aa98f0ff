/*
 * Reads a CSV attribute table from bytes held in memory, without writing to it. The first record
 * gives the column definitions; an index then notes where each record starts and its key, so that
 * one value can be fetched without parsing the records before it. The calls build on each other:
 * fields, key column, index, then CSV_DB_Find_Key for a record number and CSV_DB_Read_Value for a
 * cell of that record's entry.
 */
#include "data/attributes/csv_att.h"

#include "platform/private_files.h"

#include <fstream>
#include <iterator>

#include "base/path_helpers.h"
#include "lists/list_control.h"
#include "platform/ansi.h"
#include "platform/csv_fields.h"

namespace nv::data {

using nv::platform::CsvFieldReader;

bool CsvFile::open(const std::string& path) {
  bytes.clear();
  nv::platform::InputFile f(path, std::ios::binary);
  if (!f) return false;
  bytes.assign(std::istreambuf_iterator<char>(f), {});
  return true;
}

// Drops leading zeros but keeps the last character: "0012a" gives "12A" and "000" gives "0". The
// index and the lookup must both use it, or equal keys would not meet.
std::string csv_index_key(std::string_view value) {
  size_t z = 0;
  while (z + 1 < value.size() && value[z] == '0') ++z;
  return nv::platform::ascii_upper(value.substr(z));
}

namespace {

// The fields of the record at the reader, at most `limit` of them, until
// `each` says stop; true when the reader is past the record's end.
template <typename Each>
bool read_record(CsvFieldReader& r, int limit, Each&& each) {
  for (int k = 1; k <= limit; ++k) {
    bool line_end = false;
    std::string v = r.next(line_end);
    bool more = each(k, v);
    // Tested before `more`, so stopping on a record's last field still reports the end; otherwise
    // skip_record would swallow the following record.
    if (line_end || r.at_end()) return true;
    if (!more) return false;
  }
  return false;
}

// Moves the reader past the rest of the record it is in.
void skip_record(CsvFieldReader& r) {
  bool line_end = false;
  while (!r.at_end() && !line_end) r.next(line_end);
}

}  // namespace

int16_t Read_CSV_Fields(std::string_view bytes, std::vector<Att_Field_Def>& columns) {
  columns.assign(size_t(kCsvMaxFields) + 1, Att_Field_Def{});
  CsvFieldReader r(bytes);
  int16_t count = 0;
  read_record(r, kCsvMaxFields, [&](int k, std::string& v) {
    columns[size_t(k)].Field_Name = std::move(v);
    count = int16_t(k);
    return true;
  });
  return count;
}

void Fill_CSV_Columns(nv::lists::ListControl& list, const std::string& path, int16_t blank_first) {
  CsvFile f;
  std::string on_disk = nv::model::find_file_on_disk(path);
  // Returns before the list is cleared, so an unreadable file leaves its items as they were.
  if (on_disk.empty() || !f.open(on_disk)) return;
  std::vector<Att_Field_Def> cols;
  int16_t n = Read_CSV_Fields(f.bytes, cols);
  list.clear();
  if (blank_first != 0) list.add_item("");
  for (int16_t k = 1; k <= n; ++k) list.add_item(std::to_string(k) + " - " + cols[size_t(k)].Field_Name);
}

int16_t CSV_DB_Read_Fields(const CsvFile& file, std::vector<Att_Field_Def>& fields) {
  int16_t n = Read_CSV_Fields(file.bytes, fields);
  for (int16_t k = 1; k <= n; ++k) {
    Att_Field_Def& d = fields[size_t(k)];
    d.Field_Type = 10;
    d.Field_Width = 0;
    d.Display_Text = d.Field_Name;
    d.Display_Flag = 1;
    d.Data_List_Name.clear();
    d.Edit_Flag = 0;
  }
  return n;
}

// Ignores case and takes the first of duplicate names. The -1 for no match leaves every key in the
// index empty, so no lookup succeeds.
int16_t CSV_DB_Field_No(const std::string& name, int16_t count, const std::vector<Att_Field_Def>& fields) {
  for (int16_t k = 1; k <= count && size_t(k) < fields.size(); ++k)
    if (nv::platform::ascii_iequals(fields[size_t(k)].Field_Name, name)) return k;
  return -1;
}

int32_t CSV_DB_Build_Index(const CsvFile& file, int16_t key_field, CsvIndex& index, int16_t field_count) {
  index.entries.assign(101, CSV_Index_Entry{});
  index.first_of_key.clear();
  CsvFieldReader r(file.bytes);
  int32_t n = 0;
  while (!r.at_end()) {
    ++n;
    // Grows one entry early so that entry n exists and stays blank: at n = 101 the 101 entries
    // become 201.
    if (size_t(n) >= index.entries.size()) index.entries.resize(index.entries.size() + 100);
    CSV_Index_Entry& e = index.entries[size_t(n - 1)];
    // Stored counting from 1, which leaves 0 to mark an unused entry.
    e.position = int64_t(r.pos()) + 1;
    bool ended = read_record(r, field_count, [&](int k, std::string& v) {
      if (k != key_field) return true;
      e.key = csv_index_key(v);
      return false;
    });
    if (!ended) skip_record(r);
    // The header is not a key, and emplace keeps the first record of a repeated one.
    if (n > 1) index.first_of_key.emplace(e.key, n - 1);
  }
  // The count includes the header: a header and three records give 4.
  return n;
}

int32_t CSV_DB_Find_Key(const std::string& key, int32_t count, const CsvIndex& index) {
  // An item without a key has no record: an empty key cell names nothing.
  std::string k = csv_index_key(key);
  // Returning 0 can mean "not found" because entry 0 is the header.
  if (k.empty()) return 0;
  auto it = index.first_of_key.find(k);
  if (it != index.first_of_key.end() && it->second <= count) return it->second;
  return 0;
}

std::string CSV_DB_Read_Value(const CsvFile& file, int16_t field_no, const CSV_Index_Entry& entry,
                              int16_t field_count) {
  if (entry.position <= 0 || field_no < 1 || field_no > field_count ||
      size_t(entry.position - 1) >= file.bytes.size())
    return "";
  CsvFieldReader r(file.bytes);
  r.seek(size_t(entry.position - 1));
  std::string result;
  read_record(r, field_count, [&](int k, std::string& v) {
    if (k != field_no) return true;
    result = std::move(v);
    return false;
  });
  return result;
}

}  // namespace nv::data
