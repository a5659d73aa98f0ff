// Excel 8.0 workbooks written whole: BIFF8 sheets in an OLE2 compound
// file. Rows are added one at a time and kept as their records, so a large
// sheet costs little more memory than its file; texts are shared strings,
// numbers number cells, an empty text a blank cell. The file is written beside the target and renamed
// over it, so a failure leaves an earlier workbook as it was. The format
// holds 65,536 rows and 256 columns a sheet: more is refused, not cut.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nv::dbtable {

inline constexpr std::size_t kXlsMaxRows = 65536, kXlsMaxCols = 256, kXlsMaxSheetName = 31;

struct XlsCell {
  enum Kind : uint8_t { Empty, Number, Text };
  Kind kind = Empty;
  double number = 0;
  std::string text;  // ANSI
  static XlsCell of(double v) { return {Number, v, {}}; }
  static XlsCell of(std::string t) { return {Text, 0, std::move(t)}; }
};

class XlsWriter {
 public:
  // A new sheet, its rows added next; false (error set) for a name that is
  // empty, longer than 31 characters, holds one of : \ / ? * [ ] or is
  // already taken, ignoring case.
  bool begin_sheet(const std::string& name);
  // The next row of the current sheet (row 0 is the first added); false
  // (error set) past 65,536 rows or 256 cells, or without a sheet.
  bool add_row(std::span<const XlsCell> cells);
  std::size_t rows() const { return sheets_.empty() ? 0 : sheets_.back().rows; }
  // Writes the workbook; false (error set, the old file kept) on failure.
  bool save(const std::string& path);
  const std::string& error() const { return error_; }

 private:
  struct Sheet {
    std::string name;
    std::vector<uint8_t> cells;  // the cell records
    std::size_t rows = 0, cols = 0;
  };
  uint32_t shared(const std::string& ansi);
  std::vector<uint8_t> workbook_stream() const;

  std::vector<Sheet> sheets_;
  std::vector<std::u16string> strings_;
  std::map<std::u16string, uint32_t> string_index_;
  uint32_t string_uses_ = 0;
  std::string error_;
};

// Every sheet of a workbook, each row's cells as numbers and texts (a date
// or time as its text), for writing it again. False (error set) when the
// file is no workbook FreeXL reads.
struct XlsSheetValues {
  std::string name;
  std::vector<std::vector<XlsCell>> rows;
};
bool read_xls_workbook(const std::string& path, std::vector<XlsSheetValues>& sheets,
                       std::string* error = nullptr);

// The compound file holding one stream "Workbook"; exposed for tests.
std::vector<uint8_t> compound_file(const std::vector<uint8_t>& workbook);

}  // namespace nv::dbtable
