// The property-table window's table files: the six grids (pipe,
// regulator, compressor, valve, well, fitting), their columns, and the
// reading, merging and saving of each kind's file through Lookup_IO.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/qt/flex_grid.h"
#include "tables/table_view.h"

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

class ViewProp : public QWidget, public TableView {
  Q_OBJECT
 public:
  explicit ViewProp(QWidget* parent = nullptr);
  ~ViewProp() override;

  FlexGrid* grid(int16_t kind) const { return grids_[kind]; }

  // The contract of the grid engine: the current tab's editors.
  QWidget* form() override { return this; }
  QTabWidget* TB() override { return tb_; }
  FlexGrid* GRD(int16_t tab) override { return tab >= 0 && tab < 6 ? grids_[tab] : nullptr; }
  QPushButton* CMD_CLOSE() override { return cmd_close_; }
  QComboBox* GRD_LST() override { return lst_[current_tab()]; }
  QComboBox* GRD_COMBO() override { return nullptr; }
  QLineEdit* GRD_DAT() override { return dat_[current_tab()]; }
  int16_t Save_Data(int16_t& tab) override;
  void Paint_Rows() override {}
  std::string Set_Col_Text(int16_t&, int16_t&, int32_t&, int32_t&, int16_t&, int16_t&, int32_t&) override {
    return {};
  }
  QComboBox* LST(int16_t tab) const { return lst_[tab]; }
  QLineEdit* DAT(int16_t tab) const { return dat_[tab]; }
  QComboBox* LST_CMD() const { return lst_cmd_; }
  QToolButton* image(const std::string& name) const;
  int16_t current_tab() const;

  // ---- the window ----
  std::array<int16_t, 6> Table_Read_Only{};
  // Any table holds an unsaved change; kept as the OR of the per-kind flags
  // so that saving one tab never hides another tab's edits.
  int16_t Tables_Changed = 0;
  std::array<int16_t, 6> Kind_Changed{};
  int16_t Window_Loaded = 0;
  std::array<int32_t, 4> Default_Placement{};
  // Marks a kind (and so the window) changed.
  void mark_changed(int16_t kind);
  // The per-kind flag of one kind cleared, the window's flag recomputed.
  void clear_changed(int16_t kind);
  // Each kind's grid as read or last saved: the questions before closing
  // or opening come only when a changed kind holds something else (an edit
  // taken back, a Yes/No flipped back, is none).
  std::array<std::string, 6> Loaded_Contents;
  std::string kind_contents(int16_t kind) const;
  void note_loaded(int16_t kind);
  bool tables_changed() const;
  void clear_all_changed();

  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  // 0 when the window may close (the close question answered Yes or No).
  int16_t Query_Close();
  void TB_Click(int16_t previous_tab);
  void CMD_CLOSE_Click();
  void LST_CMD_Click();
  void IMG_Click(const std::string& name);
  void IMG_MAX_Click();
  void IMG_MIN_Click() override;
  void IMG_OPEN_Click();
  void IMG_SAVE_Click();
  void IMG_PRINT_Click();
  void IMG_COL_SET_Click();
  void IMG_COL_RESET_Click();
  void IMG_FIND_Click();
  void IMG_GOTO_Click();
  void IMG_LOCKED_Click();
  void IMG_UNLOCKED_Click();
  // <Settings_Folder>ViewProp_cl<n>.ini
  static std::string layout_file(int16_t tab);

  // ---- cell editing ----
  int32_t Edit_Row = 0;
  int16_t Edit_Col = 0;
  std::string Edit_Old_Text;
  // The last close of a cell's editor refused the typed value.
  bool Edit_Refused = false;
  int16_t List_Ready = 1;
  int16_t Adding_Record = 0;
  std::array<int32_t, 6> Hilit_Row_Index{};
  std::array<int16_t, 6> Hilit_Col_Index{};
  void GRD_Click(int16_t tab);
  void GRD_DblClick(int16_t tab);
  // The tab's Yes/No cells that a click flips take Yes or No typed on them,
  // its list cells the entry of their list the letters typed begin.
  void Take_Typed_Toggles(int16_t tab);
  void GRD_Scroll(int16_t tab);
  void Place_Edit(int16_t style);
  void Hide_Edit(int16_t tab, int16_t keep);
  void Hilit_Row(int16_t clear_only);
  void Hilit_Col(int16_t clear_only);
  void NEXT_COL(int16_t tab);
  void DAT_KeyPress(int16_t tab, int16_t& key);
  void LST_KeyPress(int16_t tab, int16_t& key);
  void LST_Click(int16_t tab);
  void Editor_LostFocus(int16_t tab);

  // ---- row operations ----
  void Add_Record(int16_t style);
  void Del_Record();
  void Move_Record();
  void Sort_Rows(int16_t kind, int16_t style, int32_t column);
  void Merge_Table(int16_t kind);
  void Save_To_Clipboard(int16_t kind);
  void Paste_From_Clipboard(int16_t kind);
  void Set_Current(int16_t kind);
  void Update_ID(int32_t row);
  void Update_Wall_T(int32_t row);

  // ---- printing and product data sheets ----
  void Print_Data(int16_t first_copy, int16_t& result);
  void View_Spec(int16_t kind);
  // The kind's Specification column, 0 for the well grid.
  int32_t spec_column(int16_t kind) const;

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

  // The engine's header of no kind stays the interface's (the tables build
  // theirs by kind).
  using TableView::Make_Header;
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

  // Tables of releases 7.0 to 9.3 (and 10.1 fittings), read into the
  // current columns; a later save writes the current format.
  void Read_PLUT_NV70(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_PLUT_NV80(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_PLUT_NV81(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_PLUT_NV91(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_PLUT_NV92(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_RLUT_NV70(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_RLUT_NV81(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_RLUT_NV91(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_RLUT_NV92(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_CLUT_NV70(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_CLUT_NV81(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_CLUT_NV92(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_VLUT_NV70(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_VLUT_NV81(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_VLUT_NV91(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_VLUT_NV92(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_WLUT_NV70(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_WLUT_NV81(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_WLUT_NV91(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_WLUT_NV92(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_FLUT_NV70(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_FLUT_NV81(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_FLUT_NV91(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_FLUT_NV92(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_FLUT_NV93(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_FLUT_NV101(int16_t kind, int16_t start_row, const std::string& file_name);
  // release: the index of the release among the kind's older readers.
  void read_pipe_table(int16_t kind, int16_t start_row, const std::string& file_name, int release);
  void read_reg_table(int16_t kind, int16_t start_row, const std::string& file_name, int release);
  void read_comp_table(int16_t kind, int16_t start_row, const std::string& file_name, int release);
  void read_valve_table(int16_t kind, int16_t start_row, const std::string& file_name, int release);
  void read_well_table(int16_t kind, int16_t start_row, const std::string& file_name, int release);
  void read_fitting_table(int16_t kind, int16_t start_row, const std::string& file_name, int release);
  // Set while an older release's records are read through the kind's
  // current reader: their length and how one becomes a current record.
  int32_t older_length_ = 0;
  std::function<std::string(const std::string&)> older_record_;
  // A 10.x table through the current reader (older_length_ and
  // older_record_ set for the read); the first row filled and the count.
  std::pair<int32_t, int32_t> read_through_current(int16_t kind, int16_t start_row, const std::string& file,
                                                   int32_t length,
                                                   std::function<std::string(const std::string&)> to_current);
  void Read_PLut_NV100(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_PLut_NV101(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_RLUT_NV100(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_RLUT_NV101(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_RLUT_NV102(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_CLUT_NV100(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_CLUT_NV101(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_VLUT_NV100(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_VLUT_NV101(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_WLUT_NV100(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_WLUT_NV101(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_FLUT_NV100(int16_t kind, int16_t start_row, const std::string& file_name);
  void Read_FLUT_NV102(int16_t kind, int16_t start_row, const std::string& file_name);
  // The name of the reader the last open or merge chose.
  std::string Last_Reader;
  // The older readers by name; false for a name that is not one of them.
  bool call_legacy_reader(const std::string& reader, int16_t kind, int16_t start_row,
                          const std::string& file);

  // The file chooser (Choose_File by default); tests script it.
  std::function<void(std::string& path, const std::string& title, const std::string& pattern, int16_t mode,
                     int16_t& result)>
      choose_file;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build();
  void toolbar_first();
  void set_lock_images();
  void layout_toolbar();
  void fill_command_list();
  void write_column(int32_t column, const std::string& text);
  // A stored edit of the pipe grid's diameters rechecks the row.
  void diameter_step();
  // False, said, when a pipe row's cell would take a value past the ranges
  // a solve takes.
  bool pipe_row_value_in_range(int32_t row, int32_t col, const std::string& text);
  // Whether a column of the tab holds a number, and the pattern it shows.
  bool number_column(int16_t tab, int32_t col, std::string& pattern) const;
  void open_editor_for(int16_t kind, int32_t col);
  std::string column_heading(int16_t kind, int32_t col) const;
  QTabWidget* tb_ = nullptr;
  std::array<QLineEdit*, 6> dat_{};
  std::array<QComboBox*, 6> lst_{};
  QComboBox* lst_cmd_ = nullptr;
  QPushButton* cmd_close_ = nullptr;
  std::map<std::string, QToolButton*> images_;
  std::array<bool, 6> open_failed_{};
  bool unloaded_ = false, loaded_ = false, closing_ = false;
  int16_t last_tab_ = 0;
  int16_t list_filling_ = 0;

 public:
  // Lookup_IO's outcome: true when its save or open went through.
  bool Lookup_OK = false;
  bool open_failed(int16_t kind) const { return open_failed_[kind]; }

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

// Edit > Property Tables: the window, not modal, in the main window's
// workspace; an open one is brought to the front.
ViewProp* Show_View_Prop();
ViewProp* open_view_prop();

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
// Headerless tables (older releases) take every record as a row.
bool read_records(const std::string& path, int32_t length, std::vector<std::string>& out, bool& empty,
                  bool header = true);
int16_t yes_no_code(const std::string& cell);
// Rows for `count` records under the reader contract (replace, insert or
// append); the first row to fill, or 0 when there is nothing to fill.
int32_t place_rows(FlexGrid* g, int16_t start_row, int32_t count);
// A kind reader's start: the file's records of `length` bytes and the first
// row to fill, or 0 when nothing is to be filled (a header-only file opens
// as a grid without data rows).
int32_t read_into_rows(FlexGrid* g, const std::string& path, int32_t length, int16_t start_row,
                       std::vector<std::string>& recs, bool header = true);
void renumber(FlexGrid* g);
// `count` empty rows at `at` (at most Rows), the rows from there moved down
// with their texts, colours and row data in one pass.
void insert_rows(FlexGrid* g, int32_t at, int32_t count);
// A kind reader's frame: the records into rows, each numbered and filled by
// `fill`, then the rows behind an inserted block renumbered.
void read_rows(FlexGrid* g, const std::string& path, int32_t length, int16_t start_row,
               const std::function<void(int32_t row, const std::string& rec)>& fill, bool header = true);
// A fitting's sizing-group name: the four fixed groups, else the list's.
std::string fitting_group_name(int16_t code);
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
