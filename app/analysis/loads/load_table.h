// A customer or node attribute table as the load updates read it: its records in
// table order, the names of its fields, and a field's text by name. dBASE
// and spreadsheet tables are read through the dynaset's scan cursor, CSV
// tables through their record index (data lines in file order).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::analysis {

class LoadTable {
 public:
  // The kind's table (customers unless told) as attached now; usable()
  // false when none is open.
  explicit LoadTable(int16_t kind = 0);
  bool usable() const { return usable_; }
  bool csv() const { return csv_; }
  int32_t count() const { return count_; }
  std::vector<std::string> field_names() const;
  // The field's text in record i (0-based, table order); empty when the
  // name is empty, names no field or the record has no such value.
  std::string value(int32_t i, const std::string& field) const;
  // The record's number in a report: its place + 1, or for a CSV table its
  // line in the file.
  int32_t report_number(int32_t i) const { return csv_ ? i + 2 : i + 1; }

 private:
  int16_t kind_ = 0;
  bool usable_ = false, csv_ = false;
  // The live rows in table order, so a record is reached at once rather
  // than by counting from the first.
  std::vector<int32_t> rows_;
  int32_t count_ = 0;
};

}  // namespace nv::analysis
