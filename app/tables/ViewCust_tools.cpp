// The customer table's toolbar: sorting, CSV and print output, deletion,
// finding by link ID or record number, the customer shown or placed in the
// editor, the listed customers as a selection set (query, reset, delete,
// multiple edit), undo, quick solve, columns and window size.
#include <QScrollBar>
#include <algorithm>

#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/window_front.h"
#include "editing/edit_customers.h"
#include "editing/undo_journal.h"
#include "editor/add_customers.h"
#include "editor/delete_items.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "output/printing/print_state.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/ViewCust.h"
#include "tables/fnct_report.h"

namespace nv::tables {

using namespace nv::platform;
using nv::shell::kFormGDI;

namespace {

// The store call needs a writable text buffer, though the callers here want only the returned
// number. The two bytes are scratch space that is dropped afterwards.
double cdt(int32_t r, int32_t code) {
  char none[2] = {};
  return GetCdtVal(r, none, code);
}

// A negative result becomes 0, so the test r > cust_records() refuses each row when the store
// holds no customers.
int32_t cust_records() { return std::max(0, int32_t(cdt(0, 448))); }

// Element 0 of the row index is the number of listed rows, and the records start at element 1. The
// count is clamped to what the vector holds: six elements with a count of 9 give 5.
int32_t listed(const std::vector<int32_t>& rows) {
  if (rows.empty()) return 0;
  return std::clamp<int32_t>(rows[0], 0, int32_t(rows.size()) - 1);
}

bool form_open(int16_t number) { return nv::shell::form_placement_state().Form_Table[number].open != 0; }

// Column 0 shows the record number as text. The heading row or a row past the end gives 0, which
// the callers treat as no record.
int32_t record_of(FlexGrid* g, int32_t row) {
  if (row < 1 || row >= g->Rows()) return 0;
  int32_t r = 0;
  to_int32_half_even(vb_val(g->TextMatrix(row, 0)), r);
  return r;
}

// The table's rows handed to a selection command.
void rows_to_selection() {
  const auto& rows = Cust_Row_Index();
  auto& set = nv::editor::pick_state().Selection_Set;
  set.assign(rows.begin(), rows.begin() + listed(rows) + 1);
  if (set.empty()) set.assign(1, 0);
}

}  // namespace

// A half-finished edit is written before any command runs.
void ViewCust::toolbar_first() {
  int16_t save = 1;
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
}

// The position counts in listed order and is not a record number. A record number must first be
// looked up in the row index, as IMG_GOTO_Click does.
void ViewCust::scroll_to_position(int32_t position) {
  Show_List_Position(*this, vscrl_[0], position, st.Scroll_Factor, st.Highlighted_Row);
}

// The sort and query commands run only the last two steps, so the row index they leave is not
// replaced by the base one.
void ViewCust::rebuild_rows() {
  Set_Base_IDX();
  Set_VS();
  Paint_Rows();
}

void ViewCust::IMG_AZ_Click() {
  toolbar_first();
  auto& rows = Cust_Row_Index();
  // The sort gets the raw index array, so the count must not exceed it, which listed ensures. Mode
  // 4 here and 5 in IMG_ZA_Click are the only difference between the two commands.
  SortCust(4, listed(rows), rows.data());
  Set_VS();
  Paint_Rows();
}

void ViewCust::IMG_ZA_Click() {
  toolbar_first();
  auto& rows = Cust_Row_Index();
  SortCust(5, listed(rows), rows.data());
  Set_VS();
  Paint_Rows();
}

void ViewCust::IMG_CSV_Click() {
  toolbar_first();
  // Both number formats are fetched again and the prepared record is cleared before any output;
  // Print_Data does the same.
  Load_Format = nv::shell::Get_Num_Format(25);
  Coord_Format = nv::shell::Get_Num_Format(15);
  prepared_record_ = 0;
  table_seams().Save_Grid_CSV(*this, 64, "_c.csv");
}

void ViewCust::IMG_DEL_Click() {
  toolbar_first();
  Del_Cust();
}

void ViewCust::Del_Cust() {
  // The highlighted row picks the record, not the grid's current row as in IMG_FIND_XY_Click. A
  // highlight below 1 gives record 0 and nothing is deleted.
  const int32_t r = record_of(grd_[size_t(current_tab())], st.Highlighted_Row);
  if (r < 1 || r > cust_records()) return;
  int16_t step = 1;
  nv::editor::Delete_Cust_Rec(r, 1, step);
  nv::shell::model_io_state().Model_Saved = 0;
  nv::shell::Set_Solution_State(0);
  Paint_Rows();
}

void ViewCust::IMG_SEL_DEL_Click() {
  toolbar_first();
  Delete_Sel_Cust();
}

void ViewCust::Delete_Sel_Cust() {
  // The No button is the default, so a stray Enter deletes nothing. The question comes before the
  // selection set is replaced, so declining also keeps the old set.
  if (msg_box("Really Delete All Selected Records...", msg::kTitleMessage,
              NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES)
    return;
  rows_to_selection();
  nv::editor::Delete_Selected_Cust();
  // This is the rebuild that IMG_SEL_RESET_Click does, so the table returns to the same listing as
  // after that command.
  rebuild_rows();
  nv::shell::model_io_state().Model_Saved = 0;
  nv::shell::Set_Solution_State(0);
}

void ViewCust::IMG_FIND_Click() {
  toolbar_first();
  auto& s = table_seams();
  s.FindValue(64, "Link ID Number...", this);
  // A nonzero dialog result means the search was left, and 0 as the last find means nothing
  // matched. Either way the view stays where it is.
  if (nv::shell::settings_globals().Dialog_Result != 0 || s.Find_Last_Record == 0) return;
  scroll_to_position(s.Find_Last_Record);
  Mark_Found_Position(*this, st.Highlighted_Row, current_tab(), s.Find_Last_Record, st.Scroll_Factor);
}

void ViewCust::IMG_FIND_XY_Click() {
  toolbar_first();
  if (!form_open(kFormGDI)) return;
  FlexGrid* g = grd_[size_t(current_tab())];
  const int32_t r = record_of(g, g->Row());
  if (r < 1 || r > cust_records()) return;
  nv::editor::call_method("CMD_Find_Cust", {4, double(r)});
  // This window goes behind before the drawing comes forward, and the events are run so the change
  // shows at once.
  lower();
  if (QWidget* gdi = table_seams().GDI()) nv::shell::Bring_Window_Forward(gdi);
  process_events();
}

void ViewCust::IMG_GOTO_Click() {
  toolbar_first();
  auto& s = table_seams();
  s.SetGoto(this);
  if (nv::shell::settings_globals().Dialog_Result != 0) return;
  const auto& rows = Cust_Row_Index();
  const int32_t n = listed(rows);
  // A number above the last record goes to the end of the list instead of being refused.
  if (s.Goto_Record > cust_records()) {
    scroll_to_position(n);
    return;
  }
  // The list can be sorted or filtered, so the record is searched for. With the index 3, 7, 2, 9
  // (the count first), record 2 is at position 2. A record that is not listed leaves the view
  // unchanged.
  for (int32_t p = 1; p <= n; ++p)
    if (rows[size_t(p)] == s.Goto_Record) {
      scroll_to_position(p);
      return;
    }
}

void ViewCust::IMG_MAX_Click() {
  toolbar_first();
  Size_View_Max(*this, st.Layout_Busy, st.Visible_Rows);
}

void ViewCust::IMG_MIN_Click() {
  toolbar_first();
  Size_View_Min(*this, st.Layout_Busy, st.Visible_Rows);
}

void ViewCust::IMG_SEL_MUP_Click() {
  toolbar_first();
  Edit_Sel_Cust();
}

void ViewCust::Edit_Sel_Cust() {
  rows_to_selection();
  auto& g = nv::shell::settings_globals();
  table_seams().SetMultiEdit(-4);
  // A result of -2 asks for a solve after the edit. It is set again afterwards because the solve
  // may change the shared result.
  if (g.Dialog_Result == -2) {
    table_seams().Solve_Model("", 0, 1, 1, 1);
    g.Dialog_Result = -2;
  }
  Paint_Rows();
}

void ViewCust::IMG_PRINT_Click() {
  toolbar_first();
  nv::output::print_state().Print_Source = nv::shell::kFormViewCust;
  // The first tab prints as 64 and the other as 82. Print_Data must use the same pair.
  table_seams().SetPrintGridReport(current_tab() == 0 ? 64 : 82);
}

void ViewCust::Print_Data(int16_t first_copy, int16_t& result) {
  const int16_t tab = current_tab();
  Print_Title =
      std::string(tab == 0 ? "Customer Model Data Report - " : "Customer Attribtue Data Report - ") +
      nv::shell::settings_globals().Current_Model;
  Paint_Rows();
  process_events();
  Load_Format = nv::shell::Get_Num_Format(25);
  Coord_Format = nv::shell::Get_Num_Format(15);
  prepared_record_ = 0;
  result = table_seams().Print_Grid_Report(*this, tab, Print_Title, first_copy, tab == 0 ? 64 : 82);
}

void ViewCust::IMG_SEL_SET_Click() {
  toolbar_first();
  nv::editor::editor_seams().Query_Caller = 64;
  table_seams().SetQuery(64);
  // Only -1 counts as leaving the query, unlike the find commands, which stop on any nonzero
  // result.
  if (nv::shell::settings_globals().Dialog_Result == -1) return;
  Set_VS();
  Paint_Rows();
}

void ViewCust::IMG_SEL_RESET_Click() {
  toolbar_first();
  rebuild_rows();
}

void ViewCust::IMG_COL_RESET_Click() {
  toolbar_first();
  Reset_View_Columns(*this, st.Highlighted_Row, current_tab());
}

void ViewCust::IMG_COL_SET_Click() {
  toolbar_first();
  Set_View_Columns(*this, st.Highlighted_Row);
}

void ViewCust::IMG_SOLVE_Click() {
  toolbar_first();
  table_seams().CMD__Router(288, 0);
  // The solve's end gives the keys to the editor: the table that asked
  // for it comes in front again.
  nv::shell::Bring_Window_Forward(this);
}

void ViewCust::IMG_UNDO_Click() {
  toolbar_first();
  // The customer filter also puts back the node loads and the main's
  // customer count of the same step, so the nodes match the customers.
  table_seams().Undo_Restore(nv::editor::kUndoCust, 0, 0);
  rebuild_rows();
}

void ViewCust::IMG_XY_Click() {
  toolbar_first();
  Assign_Cust_XY();
}

void ViewCust::Assign_Cust_XY() {
  FlexGrid* g = grd_[size_t(current_tab())];
  const int32_t row = g->Row(), col = g->Col();
  const int32_t r = record_of(g, row);
  if (r == 0) return;
  if (cdt(r, 419) != 0) {
    msg_box("This Command Cannot Be Used On Trunk/Branch Customers...", msg::kTitleWarning,
            NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  if (cdt(r, 418) == 4) {
    msg_box("This Command Cannot Be Used On Customers With A Polyline Type Service Line...",
            msg::kTitleWarning, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  // Any one of the four values at zero counts as not yet located or assigned, so a customer with
  // only part of them filled still goes on.
  if (cdt(r, 406) == 0 || cdt(r, 407) == 0 || cdt(r, 416) == 0 || cdt(r, 417) == 0) {
    if (QWidget* gdi = table_seams().GDI()) nv::shell::Bring_Window_Forward(gdi);
    int16_t get_main = 1, step = 0;
    nv::editor::CMD_Add_Cust(get_main, 1, r, 0, step, 0, 0);
    if (nv::shell::settings_globals().Dialog_Result != 0) return;
    Load_Format = nv::shell::Get_Num_Format(25);
    Coord_Format = nv::shell::Get_Num_Format(15);
    // Only this row is painted again, and the cell that was current before the command is then
    // selected once more.
    Paint_Row(current_tab(), r, row);
    g->setRow(row);
    g->setCol(col);
    return;
  }
  msg_box("This Command Cannot Be Used On Customers That Are Already Located And Assigned...",
          msg::kTitleWarning, NV_MB_OK | NV_MB_CRITICAL);
}

}  // namespace nv::tables
