// What the data panel calls of modules that come later: the linked
// attribute sources (linked tables, dBase, Excel and CSV), the service-line
// design panels, the short print dialog and report printer, the favourite
// results page, and the record tables' repaint. Each starts with a small
// fake that follows what its owner will build (the attribute sources hold
// their records in memory) or with the do-nothing behaviour; the owner
// binds the real one here.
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

namespace nv::editor {

struct AttFieldDef {
  std::string Name;
  int16_t Type = 10;  // the database engine's type code; 3 a 16-bit integer
  std::string Display_Text;
  int16_t Display_Flag = 1;
  std::string Data_List;  // empty when none
  int16_t Edit_Flag = 1;
};

// One attribute source of an item kind (0 customer, 1 pipe, 2 node).
struct AttSource {
  int16_t File_Type = 0;  // 0 none, 2/3 dBase, 6 linked table, 7 UK linked, 8 Excel, 9/10 linked, 11 CSV
  int16_t Attached = 0, Open = 0;
  std::vector<AttFieldDef> Fields;  // field 1 is Fields[0]
  struct Record {
    std::string Key;
    std::vector<std::string> Values;  // one a field
  };
  std::vector<Record> Records;
  int32_t Current = -1;  // the matched record (0-based), -1 none
  std::string Load_Field_Name, Load_Units;
};

struct PanelSeams {
  std::array<AttSource, 3> Att;
  // Data lists by name: code to text.
  std::map<std::string, std::map<int16_t, std::string>> Data_Lists;

  // 1 when the key's record was found (it becomes the current one).
  std::function<int16_t(int16_t kind, const std::string& key)> Find_Att_Record;
  // The current record's value, by name when one is given, else by index.
  std::function<std::string(int16_t kind, const std::string& name, int32_t index)> Get_Att_Value;
  // The dynaset's absolute position of the current record.
  std::function<int32_t(int16_t kind)> Att_Position;
  std::function<std::string(const std::string& list, int16_t code, int16_t kind)> Get_List_Text;
  // The CSV source's index entry of the key (from 1), 0 none; field n of
  // the entry's record.
  std::function<int32_t(int16_t kind, const std::string& key)> CSV_DB_Find_Key;
  std::function<std::string(int16_t kind, int32_t field, int32_t entry)> CSV_DB_Read_Value;
  std::function<void(nv::lists::ListControl& list, const std::string& data_list, int16_t clear, int16_t kind)>
      Fill_Att_List_Combo;
  std::function<void(const std::string& text, int16_t kind, int32_t position, int32_t field)> Save_Att_Cell;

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

// The 1-based index of a field name (any case) in the kind's attribute
// definition, 0 when absent.
int32_t Find_Att_Field(int16_t kind, const std::string& name);

}  // namespace nv::editor
