// The six property-table files read into rows in base units: one source
// compiled into both the model store and the solver, so both read a table
// file alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "store/model/records_tables.h"

namespace nv::store {

// Factor of one `unit` in the base unit of its unit set ("PUS", "DUS",
// "LUS", "FUEL", ...).
double unit_factor(const char* unit_set, const char* unit);

// What a fitting row's two method values were multiplied by when the table
// was read, by its fitting type (pressure-drop method).
struct FittingFactors {
  double length;  // 0 when the length is not kept
  double diameter;
};
FittingFactors fitting_factors(int16_t fitting_type, const char* diameter_units, const char* length_units);

// Record size on file, the result that reports a memory failure, and whether
// the count leaves out the file's first record (only the pipe table's does).
template <class Row>
struct TableFile;
template <>
struct TableFile<PLut> {
  static constexpr std::size_t record_bytes = 432;
  static constexpr int32_t memory_code = -4;
  static constexpr bool header_record = true;
};
template <std::size_t Bytes>
struct PlainTableFile {
  static constexpr std::size_t record_bytes = Bytes;
  static constexpr int32_t memory_code = -3;
  static constexpr bool header_record = false;
};
template <>
struct TableFile<RLut> : PlainTableFile<430> {};
template <>
struct TableFile<CLut> : PlainTableFile<388> {};
template <>
struct TableFile<VLut> : PlainTableFile<344> {};
template <>
struct TableFile<WLut> : PlainTableFile<324> {};
template <>
struct TableFile<FLut> : PlainTableFile<436> {};

// One file record into its row, converted to base units.
void decode_row(const unsigned char* rec, PLut& row);
void decode_row(const unsigned char* rec, RLut& row);
void decode_row(const unsigned char* rec, CLut& row);
void decode_row(const unsigned char* rec, VLut& row);
void decode_row(const unsigned char* rec, WLut& row);
void decode_row(const unsigned char* rec, FLut& row);

// Why a table file's row was refused, and which row (1 for the first row).
enum class RowFault : int32_t { none = 0, not_finite = 1 };
struct TableRowFault {
  RowFault fault = RowFault::none;
  int32_t row = 0;
};
// A row holding a number that is not finite would solve to values that are
// not numbers.
constexpr int32_t kTableRowRefused = -5;

// Reads a whole table file into `rows` (row 0 empty, rows from file records
// 2 onwards, a partial last record ignored) and returns the table's count:
// -1 when the file cannot be opened, -2 when it holds no whole record, the
// memory code when it holds more records than a 16-bit count can hold or
// the rows cannot be had, kTableRowRefused for a row of no usable numbers
// (the first such row into `fault`). `rows` is left empty on every failure.
template <class Row>
int32_t read_table_file(const char* path, std::vector<Row>& rows, TableRowFault* fault = nullptr);

// Entries 1 to count of the pipe key index from rows 1 to count: each row's
// code as an index key (table_code.h), ascending by its 40 bytes, rows of
// one code in row order.
void fill_pipe_index(const PLut* rows, int32_t count, PPType* index);

}  // namespace nv::store
