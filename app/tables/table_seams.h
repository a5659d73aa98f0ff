// What the table views and the property and facility table code call of
// modules that come later or are built beside them: pick lists, the
// store's link sort, the editor and its router, the undo journal's text
// reads, the data panel, selection tools, attribute links, print and CSV
// output, the find, go-to and column dialogs, fittings and the table
// upgraders. Each member starts with its do-nothing behaviour, or with a
// small fake where a caller needs an answer; the owner binds the real one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QWidget;

namespace nv::tables {

class TableView;

// The attribute link of one item kind, as far as the tables read it.
struct AttSettings {
  int16_t attached = 0;
  int16_t Att_File_Type = 0;
  int16_t database_open = 0;
};

// One entry of a data list.
struct DataListEntry {
  std::string text;
  int16_t code = 0;
};
struct DataList {
  std::string name;
  std::vector<DataListEntry> entries;
};

struct TableSeams {
  // Pick lists.
  std::function<void(QComboBox* list, const std::string& text, int16_t typed)> Select_List_Text;
  std::function<std::string(int16_t code)> Flow_Eq_Name;
  std::function<int16_t(const std::string& name)> Flow_Eq_Code;
  // The store's link sort; modes 2 to 5 (ours until the store has it).
  std::function<int32_t(int16_t mode, int32_t count, int32_t* index)> SortPipe;
  // Editor window and its router.
  std::function<void(int16_t flag1, int16_t flag2)> Paint_Image;
  std::function<void(int16_t command, int16_t arg)> CMD__Router;
  std::function<void(int16_t method, int32_t record)> CMD_Find_Pipe;
  std::function<QWidget*()> GDI;
  // Undo journal's text reads.
  std::function<std::string(int32_t record, int16_t code)> Get_Pipe_Str;
  // Data panel's favourites.
  std::function<void(int32_t record, int16_t kind)> Grd_Add_Favorite;
  // Attribute links (pipes) and data lists.
  AttSettings Pipe_Att;
  std::function<int16_t(std::vector<DataList>& lists, int16_t& count, const std::string& name)>
      Load_Data_List;
  // Grid printing and CSV output.
  std::function<void(int16_t kind)> SetPrintGridReport;
  // The window whose Print_Data the grid print dialog calls (24 the
  // property-table window).
  int16_t Grid_Print_Source = 0;
  std::function<void(TableView& view, int16_t kind, const std::string& suffix)> Save_Grid_CSV;
  std::function<int16_t(TableView& view, int16_t tab, const std::string& title, int16_t check_width,
                        int16_t kind)>
      Print_Grid_Report;
  // Find, go-to and column-width dialogs (ours); find and go-to leave
  // Dialog_Result.
  std::function<void(int16_t target, const std::string& caption, QWidget* over)> FindValue;
  std::function<void(QWidget* over)> SetGoto;
  std::function<void(TableView& view, int16_t tab)> SetColumns;
  int32_t Find_Last_Record = 0;
  // What the find dialog searches in windows of other areas: the node and
  // customer tables' row lists (element 0 the count), and the searches of
  // the text report viewer and the customer CSV viewer (search text, start
  // row, like flag, row found out).
  std::function<std::vector<int32_t>()> Node_Record_Index, Cust_Record_Index;
  std::function<void(const std::string& text, int32_t start, int16_t like, int32_t& result)>
      Find_Val_Text_Report, Find_Val_Cust_CSV;
  // The paths dialog (the shell's by default).
  std::function<void()> SetPath;
  int32_t Goto_Record = 0;
  // Fittings.
  std::function<void()> Recalc_All_Fitting_EqL;
  // The property-table readers of older versions, by reader name: kind,
  // start row, file.
  std::function<void(const std::string& reader, int16_t kind, int16_t start_row, const std::string& file)>
      Read_Legacy_Table;
  // Upgraders of older property tables (path and version in/out), each
  // returning non-zero when the table was upgraded.
  std::function<int16_t(std::string&path, std::string&version)> Upgrade_Pipe_Table, Upgrade_Reg_Table,
      Upgrade_Comp_Table, Upgrade_Valve_Table, Upgrade_Well_Table, Upgrade_Fitting_Table;
  // Moves the user texts and user graphics of one facility id to another.
  std::function<void(int32_t old_id, int32_t new_id)> Move_Item_Facility;
  // Drawing tables: the defaults of a new user text and user graphic, the
  // default text height, and the deletion of a group's texts and graphics
  // (journaled; a set new-step flag opens the step). Small fakes until
  // their owners bind them.
  std::function<void(int32_t record)> Init_Gtx_Record, Init_Ugd_Record;
  std::function<double()> Default_Text_Height;
  std::function<void(int32_t group, int16_t& new_step, int16_t style)> CMD_Del_Group;
  // Pipe table editing, deletion and selection sets (toolbar commands).
  std::function<void(TableView& view, int16_t command)> Pipe_Table_Command;
};

TableSeams& table_seams();
void reset_table_seams();

}  // namespace nv::tables
