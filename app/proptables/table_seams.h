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

namespace nv::lists {
class ListControl;
}  // namespace nv::lists

namespace nv::platform {
class ReportPrinter;
class FlexGrid;
}  // namespace nv::platform

namespace nv::tables {

class TableView;

// One entry of a data list.
struct DataListEntry {
  std::string text;
  int16_t code = 0;
};
struct DataList {
  std::string name;
  std::vector<DataListEntry> entries;
};

// What the printer set-up gives a grid report, in inches.
struct PrintGeometry {
  float gap = 0.025f, line_offset = 0, line_height = 0, left = 0, top = 0, printable_height = 0,
        printable_width = 0;
  int16_t lines_per_page = 0;
};

struct TableSeams {
  // Pick lists.
  // The pipe table's Size OK choices ("SIZE_OK"): No 0, Mains 1, Services 2, Both 3.
  std::function<void(nv::lists::ListControl& list, const std::string& key, int16_t clear)> Fill_Size_OK_List;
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
  // Data lists (the attribute layer's reader, bound at start-up; the
  // attribute links themselves the tables read from nv::data).
  std::function<int16_t(std::vector<DataList>& lists, int16_t& count, const std::string& name)>
      Load_Data_List;
  // Grid printing and CSV output. The print settings dialog (modal) for a
  // report kind and its progress text (the print source and the cancel
  // flag are the printing layer's).
  std::function<void(int16_t kind)> SetPrintGridReport;
  std::function<void(const std::string& text)> Print_Progress;
  // The page machinery: the printer the dialog chose and its set-up, the
  // text scale of a form, paper column widths, title, ruling, captions,
  // footer and the page count's rounding.
  std::function<nv::platform::ReportPrinter*()> Report_Printer;
  std::function<void(nv::platform::ReportPrinter& p, PrintGeometry& g)> Setup_Report_Printer;
  std::function<float(nv::platform::ReportPrinter& p, QWidget* form)> Get_Print_Text_Scale;
  std::function<float(nv::platform::ReportPrinter& p, int16_t kind, nv::platform::FlexGrid* grid,
                      int16_t last_col, int16_t lines_in, int16_t& lines_out, float scale,
                      float printable_width, float gap, int16_t& two_row, int16_t check_width,
                      std::vector<float>& widths)>
      Calc_Print_Col_Widths;
  std::function<void(nv::platform::ReportPrinter& p, const PrintGeometry& g, const std::string& title,
                     int16_t count)>
      Print_Report_Title;
  std::function<void(nv::platform::ReportPrinter& p, const PrintGeometry& g, float& block_top, int16_t lines,
                     int16_t last_col, int16_t first_col, int16_t last_block_col, int16_t two_row,
                     float& base, std::vector<float>& widths, int16_t number_column)>
      Draw_Grid_Lines;
  std::function<void(nv::platform::ReportPrinter& p, const PrintGeometry& g, nv::platform::FlexGrid* grid,
                     float block_top, int16_t last_block_col, int16_t two_row,
                     const std::vector<float>& widths, int16_t first_col, int16_t number_column)>
      Print_Grid_Header;
  std::function<void(nv::platform::ReportPrinter& p, const PrintGeometry& g, const std::string& page_text)>
      Print_Page_Footer;
  std::function<int32_t(double v)> Round_Up_Value;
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
  std::function<void(const std::string&text, int32_t start, int16_t like, int32_t&result)>
      Find_Val_Text_Report, Find_Val_Cust_CSV;
  // The paths dialog (the shell's by default).
  std::function<void()> SetPath;
  int32_t Goto_Record = 0;
  // Fittings: the recalculation of every link and the modal pop-up over
  // a window for Fitting_Pipe (Dialog_Result 0 after Close).
  std::function<void()> Recalc_All_Fitting_EqL;
  std::function<void(QWidget* over)> Pop_Fitting;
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
  // Undo journal: restores the last step (type filter, redo flag, view flag).
  std::function<void(int16_t filter, int16_t redo, int16_t view)> Undo_Restore;
  // Pipe deletion: (link, journal, orphan nodes, delete customers, new step,
  // take customers off) and the selection set's (ask, journal, new step).
  std::function<void(int32_t link, int16_t journal, int16_t orphan_nodes, int16_t delete_customers,
                     int16_t new_step, int16_t take_off)>
      Delete_Pipe_Rec;
  std::function<void(int16_t ask, int16_t journal, int16_t new_step)> Delete_Pipe_Selection;
  // Selection tools: extract the Selection_Set's pipes to a new model; the
  // query dialog over the pipe table's list (target 4) and the multiple
  // edit of the handed-over pipes (item -3), each leaving Dialog_Result.
  std::function<void()> Extract_Selected_Pipes;
  std::function<void(int16_t target)> SetQuery;
  std::function<void(int16_t item)> SetMultiEdit;
  // The solve of the open model: run file, show log, two pass-throughs,
  // post-solve updates.
  std::function<void(const std::string& run_file, int16_t show_log, int16_t a, int16_t b, int16_t post)>
      Solve_Model;
  // The node and customer tables' list reset, run when they are open.
  std::function<void()> Reset_Node_Table, Reset_Cust_Table;
  // The node table opened (or brought to the front) on the nodes of a
  // selection set (element 0 the count).
  std::function<void(const std::vector<int32_t>& set)> Show_Node_Rows;

  // The node table's neighbours.
  std::function<void(int16_t mode, int32_t record, const std::string& name)> CMD_Find_Node;
};

TableSeams& table_seams();
void reset_table_seams();

}  // namespace nv::tables
