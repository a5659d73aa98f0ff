// The attribute table layer: a table held in memory with its record order,
// deleted flags and a key index, read from and written to dBASE files (with
// .dbt memos), read from Excel 8.0 workbooks, and walked, found and edited
// through record sets that behave as the old database engine's did.
// No Qt. Values are Windows-1252 text; numbers as their shortest text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dbtable/dbf_format.h"

namespace nv::dbtable {

// Field type codes of the record sets.
enum : int16_t {
  kTypeBoolean = 1,
  kTypeShort = 3,
  kTypeLong = 4,
  kTypeSingle = 6,
  kTypeDouble = 7,
  kTypeDate = 8,
  kTypeText = 10,
  kTypeMemo = 12,
  kTypeFixedText = 18,
  kTypeNumeric = 19,
  kTypeDecimal = 20,
  kTypeFloat = 21,
};
bool is_number_type(int16_t type);
bool is_text_type(int16_t type);

struct Field {
  std::string name;
  int16_t type = kTypeText;
  int16_t size = 0;  // characters of a text
};

// The dBASE column of a field type and width, and back. Texts wider than
// 254 characters become memo columns, which read back as memos. A
// fixed-length text is written as any text and reads back as one, as the
// old engine gave it.
DbfColumn column_of(const Field& f);
Field field_of(const DbfColumn& c);

struct Row {
  std::vector<std::string> values;  // empty text: no value
  bool deleted = false;
};

class Table {
 public:
  std::string name;

  const std::vector<Field>& fields() const { return fields_; }
  void set_fields(std::vector<Field> f);
  // The field's position (0-based) ignoring case; -1 when none.
  int field_index(std::string_view name) const;

  int32_t row_count() const { return int32_t(rows_.size()); }  // deleted rows too
  int32_t live_count() const { return live_; }
  const Row& row(int32_t i) const { return rows_[size_t(i)]; }
  int32_t add_row(std::vector<std::string> values);
  // Room for n rows in all, so adding them makes the row list once.
  void reserve_rows(int32_t n) { rows_.reserve(size_t(n > 0 ? n : 0)); }
  // False (nothing changed) when a value does not fit its field or the row
  // is deleted.
  bool set_row(int32_t i, std::vector<std::string> values);
  void delete_row(int32_t i);
  // Drops the deleted rows for good, renumbering the rest.
  void pack();

  // The value as the field holds it, or why it cannot: a text longer than
  // its field, a number that is not one or past the field's width. A number
  // keeps the decimals its column keeps (what a save writes), so a value
  // read back is the value held. False when refused, with why in words.
  bool normalise(int field, std::string& value, std::string* why = nullptr) const;
  // A row read from a file as its fields hold it: a value a field cannot
  // hold (garbage or a number that is not finite in a number column, a
  // text too long) is no value. Every reader takes its rows so.
  void normalise_row(std::vector<std::string>& values) const;

  // The key index on one field; live rows only, in record order.
  void set_key_field(int field);
  int key_field() const { return key_; }
  // Record numbers (0-based) of the live rows whose key equals value.
  const std::vector<int32_t>* find_key(const std::string& value) const;

  // Raised on every change, so copies made for queries know when to renew.
  uint64_t generation() const { return generation_; }

 private:
  void index_add(int32_t i);
  void index_remove(int32_t i);
  std::vector<Field> fields_;
  std::vector<Row> rows_;
  int32_t live_ = 0;
  int key_ = -1;
  std::unordered_map<std::string, std::vector<int32_t>> index_;
  uint64_t generation_ = 0;
};

// dBASE III and IV tables. Reading keeps deleted rows (flagged) and reads
// memos from the .dbt beside the table; a .cpg saying UTF-8 converts text.
// False with a message in error when the file is not a table.
bool read_dbf(const std::string& path, Table& t, std::string* error = nullptr);
// Writes live rows through a temporary file and a rename (and the .dbt
// when a field is a memo). False when it could not be written.
bool write_dbf(const std::string& path, const Table& t);
// The same, leaving out the live rows the test picks.
bool write_dbf(const std::string& path, const Table& t, const std::function<bool(const Row&)>& leave_out);

// The first sheet of an Excel 8.0 workbook: row 1 the names, a column's
// type from its cells (numbers only: a double; otherwise text).
bool read_xls(const std::string& path, Table& t, std::string* error = nullptr);

}  // namespace nv::dbtable
