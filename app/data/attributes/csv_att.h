// CSV files as attribute tables and as import sources: the header row as a
// column list, the numbered columns for the import dialogs, and the record
// index of an attached CSV table (key to line, found by hash), with single
// values read on demand from the line an entry points at.
//
// Records follow the one CSV field reader: a line break inside a quoted
// value stays in its record, for the header, the index and the values
// alike, and a record with fewer fields than asked gives empty values,
// never the next record's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/attributes/att_types.h"

namespace nv::lists {
class ListControl;
}

namespace nv::data {

inline constexpr int16_t kCsvMaxFields = 256;

// The key as the index keeps it: leading "0"s removed (one character
// left), upper-cased.
std::string csv_index_key(std::string_view value);

// The first record's fields as the names of columns 1..count (at most 256;
// an empty file gives one empty column). columns is 1-based.
int16_t Read_CSV_Fields(std::string_view bytes, std::vector<Att_Field_Def>& columns);
// "<k> - <name>" for each header column, after an empty entry when
// blank_first is non-zero; a missing file leaves the list as it is.
void Fill_CSV_Columns(nv::lists::ListControl& list, const std::string& path, int16_t blank_first);
// The header as an attribute table's field definitions (text, shown, not
// editable); -1 when the file cannot be read.
int16_t CSV_DB_Read_Fields(const CsvFile& file, std::vector<Att_Field_Def>& fields);
// The first column among 1..count with the name, ignoring case; -1 none.
int16_t CSV_DB_Field_No(const std::string& name, int16_t count, const std::vector<Att_Field_Def>& fields);
// Indexes every record; the number of records, header included.
int32_t CSV_DB_Build_Index(const CsvFile& file, int16_t key_field, CsvIndex& index, int16_t field_count);
// The first entry among 1..count whose key is the given one (compared as
// the index keeps keys); 0 when none, and for an empty key.
int32_t CSV_DB_Find_Key(const std::string& key, int32_t count, const CsvIndex& index);
// Column field_no of the record an entry points at; empty for an entry
// without a record, a column outside 1..field_count or past the record.
std::string CSV_DB_Read_Value(const CsvFile& file, int16_t field_no, const CSV_Index_Entry& entry,
                              int16_t field_count);

}  // namespace nv::data
