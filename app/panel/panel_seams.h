// What the data panel calls of modules that come later: the service-line
// design panels, the short print dialog and report printer, the favourite
// results page, and the record tables' repaint. Each starts with a small
// fake that follows what its owner will build or with the do-nothing
// behaviour; the owner binds the real one here. The linked attribute
// sources (linked tables, dBase, Excel and CSV) are the attribute layer's
// (nv::data), read through the helpers at the end.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nv::lists {
class ListControl;
}
namespace nv::platform {
class ReportPrinter;
}
namespace nv::data {
struct Att_Field_Def;
}

namespace nv::editor {

struct PanelSeams {
  // The service-line design panels.
  std::function<void(int16_t&counter, int32_t field_count)> Fill_UK_Service_Panel, Fill_UK_Main_Panel;
  std::function<void(int32_t record)> Refresh_Pipe_Seg_Lengths;
  // One row of the customer page's UK service panel stored: an attached
  // fitting row takes the next fitting slot (slot advanced) with the
  // segment of its heading; an attribute row its field.
  std::function<void(int32_t row, const std::string& text, int32_t position, int32_t code, int16_t& slot)>
      Add_UK_Service_Fitting;

  // The favourite results page and its adding.
  std::function<void()> Grd_Show_Favorites;
  std::function<void(int32_t record, int16_t kind)> Grd_Add_Favorite;
  // The kind and internal ID of favourite slot k; kind 0 when none.
  std::function<void(int32_t slot, int16_t& kind, int32_t& id)> Favorite_Slot;
  std::function<int32_t()> Favorite_Slot_Count;

  // Printing: the short print dialog (true when confirmed) and the report
  // printer it prepares (null: nothing printed). Copies of the report
  // print settings when their option is set, else 1.
  std::function<bool()> SetPrintShort;
  std::function<std::unique_ptr<nv::platform::ReportPrinter>()> Setup_Report_Printer;
  std::function<int16_t()> Report_Copies;

  // The record tables' windows.
  std::function<bool()> Node_Table_Open, Pipe_Table_Open;
  std::function<void()> ViewNode_Paint_Rows, ViewPipe_Paint_Rows;
  std::function<bool()> Cust_Table_Open;
  std::function<void()> ViewCust_Paint_Rows;
};
PanelSeams& panel_seams();
void reset_panel_seams();

// The attribute source of a kind (0 customer, 1 pipe, 2 node) as the panel
// reads it: its file type (0 none, 2/3 dBase, 6 linked table, 7 UK linked,
// 8 Excel, 9/10 linked, 11 CSV), whether it is attached and open, its field
// definitions (1-based; null outside), the load field and its units.
int16_t att_file_type(int16_t kind);
bool att_source_open(int16_t kind);
int32_t att_def_count(int16_t kind);
const nv::data::Att_Field_Def* att_def(int16_t kind, int32_t n);
std::string att_load_field(int16_t kind);
std::string att_load_units(int16_t kind);
// The key's record made current: 1 found. Its dynaset position from 1
// (0 none; Grd_Save_Att_Cell takes it back).
int16_t att_find_record(int16_t kind, const std::string& key);
int32_t att_position(int16_t kind);
// The CSV source's index entry of the key (from 1), 0 none; field n (from
// 1) of the entry's record.
int32_t att_csv_find_key(int16_t kind, const std::string& key);
std::string att_csv_value(int16_t kind, int32_t field, int32_t entry);

// The 1-based index of a field name (any case) in the kind's attribute
// definition, 0 when absent.
int32_t Find_Att_Field(int16_t kind, const std::string& name);

}  // namespace nv::editor
