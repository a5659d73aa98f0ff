// The property-table window's table files: the six grids (pipe,
// regulator, compressor, valve, well, fitting), their columns, and the
// reading, merging and saving of each kind's file through Lookup_IO.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/flex_grid.h"

namespace nv::tables {

using nv::platform::FlexGrid;

// Property_Table_Kind
enum PropKind : int16_t { kPropPipe = 0, kPropReg, kPropComp, kPropValve, kPropWell, kPropFit };

struct PropKindInfo {
  const char* extension;  // ".ppf"
  int32_t record_length;
  const char* version;  // written by our writer
  const char* chooser_word;
  const char* name;  // in the unrecognised-version message
};
extern const std::array<PropKindInfo, 6> kPropKinds;

// The pipe grid's column numbers, set by Make_Header_Pipe.
struct PipeColumns {
  int32_t display = 0, code = 0, use_sizing = 0, group = 0, od = 0, wall = 0, id = 0, rough = 0, units = 0,
          eff = 0, smys = 0, stress = 0, colour = 0, style = 0, thick = 0, eq = 0, part = 0, cost = 0,
          desc = 0, ref = 0, spec = 0;
};

// The well grid's column numbers, set by Make_Header_Well.
struct WellColumns {
  int32_t display = 0, code = 0, coefficient = 0, exponent = 0, desc = 0, ref = 0;
};

// The regulator grid's column numbers, set by Make_Header_Reg.
struct RegColumns {
  int32_t display = 0, code = 0, eq = 0, factor = 0, param1 = 0, droop = 0, droop_units = 0, min_dp = 0,
          dp_units = 0, part = 0, cost = 0, desc = 0, ref = 0, spec = 0;
};

// The compressor grid's column numbers, set by Make_Header_Compressor.
struct CompColumns {
  int32_t display = 0, code = 0, eq = 0, param1 = 0, param2 = 0, param3 = 0, fuel = 0, fuel_units = 0,
          power = 0, power_units = 0, part = 0, cost = 0, desc = 0, ref = 0, spec = 0;
};

// The valve grid's column numbers, set by Make_Header_Valve.
struct ValveColumns {
  int32_t display = 0, code = 0, eq = 0, eq_d = 0, d_units = 0, factor = 0, param1 = 0, part = 0, cost = 0,
          desc = 0, ref = 0, spec = 0;
};

// The fitting grid's column numbers, set by Make_Header_Fitting; the four
// sizing columns are -1 when the design method does not show them.
struct FitColumns {
  int32_t display = 0, code = 0, eq_d = 0, rough = 0, dr_units = 0, eff = 0, method = 0, eq_l = 0,
          l_units = 0, k = 0, cv = 0, constant = 0, exponent = 0, dp = 0, dp_units = 0, symbol = 0,
          sizing_type = -1, sizing_group = -1, min_id = -1, max_id = -1, part = 0, cost = 0, desc = 0,
          ref = 0, spec = 0;
};

class ViewProp : public QWidget {
 public:
  explicit ViewProp(QWidget* parent = nullptr);

  FlexGrid* grid(int16_t kind) const { return grids_[kind]; }

  // Window state the table files use.
  std::array<std::string, 6> Table_File_Names;
  std::array<int16_t, 6> Table_Locked{};
  std::array<int32_t, 6> Columns_Built{};
  PipeColumns pipe;
  WellColumns well;
  RegColumns reg;
  CompColumns comp;
  ValveColumns valve;
  FitColumns fit;

  // Open (1), merge (3), save (0) and save as (2) of one kind's table.
  void Lookup_IO(int16_t action, int16_t kind, int16_t start_row, const std::string& file_name);

  void Make_Header(int16_t kind);
  void Make_Header_Pipe(int16_t kind);
  // One column of the current build; width -1 is the heading's own.
  void Make_Heading(FlexGrid* g, int32_t& counter, const std::string& heading, double width,
                    int16_t col_align, int16_t head_align, int16_t grow, int32_t& column);
  // Eleven average characters of the window's font, in twips.
  double base_width() const;

  void Make_Header_Well(int16_t kind);
  void Read_WLUT(int16_t kind, int16_t start_row, const std::string& file_name);
  bool Write_Wlut(int16_t kind, const std::string& file_name);

  void Read_PLut(int16_t kind, int16_t start_row, const std::string& file_name);
  // False when a record could not be written whole.
  bool Write_Plut(int16_t kind, const std::string& file_name);

  void Make_Header_Reg(int16_t kind);
  void Read_RLUT(int16_t kind, int16_t start_row, const std::string& file_name);
  bool Write_Rlut(int16_t kind, const std::string& file_name);

  void Make_Header_Compressor(int16_t kind);
  void Read_CLUT(int16_t kind, int16_t start_row, const std::string& file_name);
  bool Write_Clut(int16_t kind, const std::string& file_name);
  // Shades and empties the parameter cells of a row whose method is not
  // the empirical one.
  void Paint_Clut_Cols(int32_t row);

  void Make_Header_Valve(int16_t kind);
  void Read_VLUT(int16_t kind, int16_t start_row, const std::string& file_name);
  // Leaves out the rows of regulator-type equations (one warning) and then
  // shows the saved rows.
  bool Write_Vlut(int16_t kind, const std::string& file_name);

  void Make_Header_Fitting(int16_t kind);
  void Read_FLUT(int16_t kind, int16_t start_row, const std::string& file_name);
  bool Write_Flut(int16_t kind, const std::string& file_name);
  // Shades and empties the method cells a row's pressure-drop method does
  // not use.
  void Paint_Flut_Cols(int32_t row);

  // The file chooser (Choose_File by default); tests script it.
  std::function<void(std::string& path, const std::string& title, const std::string& pattern, int16_t mode,
                     int16_t& result)>
      choose_file;

 private:
  int32_t text_width(const std::string& text) const;
  bool call_reader(const std::string& reader, int16_t kind, int16_t start_row, const std::string& file);
  bool write_kind(int16_t kind, const std::string& file);
  // Bytes of a row that no column shows but the store uses (the reserved
  // regulator coefficients, the fitting sizing fields while their columns
  // are hidden): kept beside the grid, found by the row's RowData, so that
  // saving an unchanged row writes them back.
  void keep_unshown(int16_t kind, int32_t row, const std::string& rec, size_t at, size_t width);
  void put_unshown(int16_t kind, int32_t row, std::string& rec, size_t at, size_t width) const;
  std::array<std::vector<std::string>, 6> unshown_;
  std::array<FlexGrid*, 6> grids_{};
};

// Fixed-field codec of the table records (little-endian, no struct layout).
namespace prop_codec {
// Cell shades the window tests by value (Windows colours, 0x00BBGGRR).
constexpr int32_t kLightYellow = 0xC0FFFF;  // a value the user does not type
constexpr int32_t kLightCyan = 0xFFFFC0;    // a value the row's method does not use
void put_text(std::string& rec, size_t at, size_t width, const std::string& cell);
void put_blanks(std::string& rec, size_t at, size_t width);
std::string get_text(const std::string& rec, size_t at, size_t width);
void put_f32(std::string& rec, size_t at, float v);
void put_i16(std::string& rec, size_t at, int16_t v);
void put_i32(std::string& rec, size_t at, int32_t v);
float get_f32(const std::string& rec, size_t at);
int16_t get_i16(const std::string& rec, size_t at);
int32_t get_i32(const std::string& rec, size_t at);
std::string header_record(int16_t kind, int16_t locked);
// The table file's records after the header; false when it cannot be read.
// A partial last record is left out, as the store's readers do.
bool read_records(const std::string& path, int32_t length, std::vector<std::string>& out, bool& empty);
int16_t yes_no_code(const std::string& cell);
// Rows for `count` records under the reader contract (replace, insert or
// append); the first row to fill, or 0 when there is nothing to fill.
int32_t place_rows(FlexGrid* g, int16_t start_row, int32_t count);
// A kind reader's start: the file's records of `length` bytes and the first
// row to fill, or 0 when nothing is to be filled (a header-only file opens
// as a grid without data rows).
int32_t read_into_rows(FlexGrid* g, const std::string& path, int32_t length, int16_t start_row,
                       std::vector<std::string>& recs);
void renumber(FlexGrid* g);
// A kind reader's frame: the records into rows, each numbered and filled by
// `fill`, then the rows behind an inserted block renumbered.
void read_rows(FlexGrid* g, const std::string& path, int32_t length, int16_t start_row,
               const std::function<void(int32_t row, const std::string& rec)>& fill);
// A kind writer's frame: the header, then one record a grid row made by
// `fill` (false leaves the row out); false when the file was not written
// whole.
bool write_rows(FlexGrid* g, const std::string& path, int16_t kind, int16_t locked,
                const std::function<bool(int32_t row, std::string& rec)>& fill);
// A cell's text, empty for a column the grid does not have (0 or less).
std::string cell(const FlexGrid* g, int32_t r, int32_t c);
// The cell through Buffer_To_Text, upper-cased, for the writers' word tests.
std::string cell_word(const FlexGrid* g, int32_t r, int32_t c);
float cell_num(const FlexGrid* g, int32_t r, int32_t c);
// A number code of a cell text that fits 16 bits, else 0.
int16_t code16(double v);
// A value in the column's fixed format ("0.00"), unless that format would
// change the value the next save writes: then in the general format, so an
// unchanged table saves its numbers unchanged.
std::string format_kept(float v, std::string_view pattern);
}  // namespace prop_codec

}  // namespace nv::tables
