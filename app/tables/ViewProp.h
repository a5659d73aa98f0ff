// The property-table window's table files: the six grids (pipe,
// regulator, compressor, valve, well, fitting), their columns, and the
// reading, merging and saving of each kind's file through Lookup_IO.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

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

  // The file chooser (Choose_File by default); tests script it.
  std::function<void(std::string& path, const std::string& title, const std::string& pattern, int16_t mode,
                     int16_t& result)>
      choose_file;

 private:
  int32_t text_width(const std::string& text) const;
  bool call_reader(const std::string& reader, int16_t kind, int16_t start_row, const std::string& file);
  std::array<FlexGrid*, 6> grids_{};
};

// Fixed-field codec of the table records (little-endian, no struct layout).
namespace prop_codec {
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
}  // namespace prop_codec

}  // namespace nv::tables
