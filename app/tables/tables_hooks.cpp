// What the table windows fill in the hooks of the rooms beneath them.
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/window_front.h"
#include "editing/annotation_records.h"
#include "editing/delete_pipes.h"
#include "editing/edit_seams.h"
#include "editing/fittings.h"
#include "editing/groups.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/annotation/group_commands.h"
#include "editor/annotation/gtx_place.h"
#include "editor/selection/query_engine.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "lists/code_conversions.h"
#include "lists/list_control.h"
#include "lists/pick_list_frame.h"
#include "output/bom/general_bom.h"
#include "output/output_seams.h"
#include "panel/favourites.h"
#include "panel/panel_seams.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/report_printer.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "proptables/table_seams.h"
#include "proptables/table_upgrade.h"
#include "store/nv10gdi.h"
#include "tables/FindValue.h"
#include "tables/Pop_Fitting.h"
#include "tables/SetColumns.h"
#include "tables/SetGoto.h"
#include "tables/SetMultiEdit.h"
#include "tables/ViewCSV.h"
#include "tables/ViewCust.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"
#include "tables/att_link.h"
#include "tables/attribute_windows/SetQuery.h"
#include "tables/fnct_calc.h"
#include "tables/fnct_csv_table.h"
#include "tables/grid_report.h"
#include "tables/table_view.h"
#include "tables/user_table_commands.h"

namespace nv::tables {
namespace {

// Binds what the property and facility table code calls to the real windows and editor functions.
// The lambdas that act on a table window look it up at each call instead of keeping a pointer, so
// a table may be closed and opened again without binding anew.
void fill_table_seams(TableSeams& s) {
  // The tables' select-set buttons: a query over the rows they show.
  s.SetQuery = [](int16_t target) {
    // Set before the dialog opens: Show_SetQuery takes no argument, so the target number travels
    // in this shared field.
    nv::editor::editor_seams().Query_Caller = target;
    Show_SetQuery();
  };
  s.Reset_Node_Table = [] {
    if (ViewNode* v = open_view_node()) v->IMG_SEL_RESET_Click();
  };
  // Replaces the node table's row list with the given set and brings the window forward, opening
  // it if needed. The window comes first, so that anything its opening puts into the list is
  // overwritten below.
  s.Show_Node_Rows = [](const std::vector<int32_t>& set) {
    ViewNode* view = open_view_node();
    if (!view) view = Show_View_Node();
    nv::shell::Set_Busy_Pointer(-1);
    // Element 0 states the count, but no more rows are taken than the set holds: {3, 10, 20} gives
    // min(3, 2) = 2, and the list becomes {2, 10, 20}.
    const int32_t n = set.empty() ? 0 : std::min<int32_t>(set[0], int32_t(set.size()) - 1);
    std::vector<int32_t>& rows = Node_Table_Rows();
    rows.assign(set.begin(), set.begin() + n + 1);
    rows[0] = n;
    nv::shell::Set_Busy_Pointer(0);
    // Without a window the new list still stands; only the display steps are left out. They come
    // after the assignment because they have to show the new rows.
    if (!view) return;
    view->Set_VS();
    view->Paint_Rows();
    nv::shell::Bring_Window_Forward(view);
  };
  // The editor's router, while the editor is open.
  s.CMD__Router = [](int16_t n, int16_t focus) {
    // With no editor open the command is dropped, and the caller is not told.
    if (nv::editor::gdi()) nv::editor::CMD__Router(n, focus);
  };
  s.GDI = []() -> QWidget* { return nv::editor::gdi(); };
  s.Grd_Add_Favorite = [](int32_t record, int16_t kind) { nv::editor::Grd_Add_Favorite(record, kind); };
  // The record tables write their current tab's records; the pipe table
  // its record number bare.
  s.Save_Grid_CSV = [](TableView& view, int16_t kind, const std::string& suffix) {
    // Stands in for the row list of a view that has none: a lone count element of 0, so no
    // records.
    static const std::vector<int32_t> none(1, 0);
    const std::vector<int32_t>* index = view.Record_Index();
    // Turns the table's kind into the record kind that also picks the attribute link: 4 gives 1, 3
    // gives 2, and other kinds give 0.
    const int16_t record_kind = kind == 4 ? 1 : kind == 3 ? 2 : 0;
    Save_Grid_CSV(view, kind, suffix, index ? *index : none, kind == 4 ? 78 : 0, record_kind,
                  Att_Settings_Of(record_kind));
  };
  s.Print_Grid_Report = [](TableView& view, int16_t tab, const std::string& title, int16_t check_width,
                           int16_t kind) -> int16_t {
    // The closing 1 is the number column, fixed for these tables; the print hook in
    // fill_output_seams lets its caller choose it.
    return Print_Grid_Report(view, view.GRD(tab), title, check_width, kind, view.Record_Index(), 1);
  };
  s.FindValue = [](int16_t target, const std::string& caption, QWidget* caller) {
    Show_FindValue(target, caption, caller);
  };
  s.SetGoto = [](QWidget* caller) { Show_SetGoto(caller); };
  s.SetMultiEdit = [](int16_t kind) { Show_SetMultiEdit(kind); };
  s.SetColumns = [](TableView& view, int16_t tab) {
    // Show_SetColumns takes no arguments either, so form and grid are left in the shared find
    // globals and must be in place before it opens.
    find_globals().Columns_Target_Form = view.form();
    find_globals().Columns_Target_Grid = view.GRD(tab);
    Show_SetColumns();
  };
  // The lambda returns a copy, so a search keeps its rows even if the table's list changes
  // meanwhile. Table_Rows in fill_query_seams hands out the live list instead.
  s.Node_Record_Index = [] { return Node_Table_Rows(); };
  s.Cust_Record_Index = [] { return Cust_Row_Index(); };
  // Customers changed elsewhere: the open table lists them afresh.
  s.Reset_Cust_Table = [] {
    if (ViewCust* v = open_view_cust()) {
      // The order matters: the base list is renewed first, and painting comes last so that it
      // shows the new state.
      v->Set_Base_IDX();
      v->Set_VS();
      v->Paint_Rows();
    }
  };
  s.Recalc_All_Fitting_EqL = [] { Recalc_All_Fitting_EqL(); };
  s.Pop_Fitting = [](QWidget* over) { Show_Pop_Fitting(over); };
  s.Undo_Restore = [](int16_t filter, int16_t redo, int16_t view) {
    nv::editor::Undo_Restore(filter, redo, view);
  };
  s.CMD_Find_Node = [](int16_t mode, int32_t record, const std::string& name) {
    // The editor is reached by method name, with the numbers as doubles and the node's name as the
    // call's text. A double holds every int32_t exactly, so the record number survives the trip.
    nv::editor::call_method("CMD_Find_Node", {double(mode), double(record)}, name);
  };
  s.CMD_Find_Pipe = [](int16_t mode, int32_t record) {
    nv::editor::call_method("CMD_Find_Pipe", {double(mode), double(record)});
  };
  s.Delete_Pipe_Rec = [](int32_t link, int16_t journal, int16_t orphans, int16_t customers, int16_t step,
                         int16_t take_off) {
    nv::editor::Delete_Pipe_Rec(link, journal, orphans, customers, step, take_off);
  };
  s.Delete_Pipe_Selection = [](int16_t ask, int16_t journal, int16_t step) {
    nv::editor::Delete_Pipe_Selection(ask, journal, step);
  };
  s.Init_Gtx_Record = [](int32_t r) { nv::editor::Init_Gtx_Record(r); };
  s.Init_Ugd_Record = [](int32_t r) { nv::editor::Init_Ugd_Record(r); };
  s.Default_Text_Height = [] { return double(nv::editor::Default_Text_Height(0)); };
  s.CMD_Del_Group = [](int32_t group, int16_t& new_step, int16_t mode) {
    // Group 0 is passed over and new_step then comes back unchanged. Otherwise the caller's own
    // flag is handed through by reference, so a change to it reaches the caller.
    if (group != 0) nv::editor::CMD_Del_Group(group, new_step, mode);
  };
}

// Repaints the table window that a form number stands for. Other numbers and windows that are not
// open are ignored, so callers need not check first.
void paint_rows(int16_t form) {
  if (form == nv::shell::kFormViewNode) {
    if (ViewNode* v = open_view_node()) v->Paint_Rows();
  } else if (form == nv::shell::kFormViewPipe) {
    if (ViewPipe* v = open_view_pipe()) v->Paint_Rows();
  } else if (form == nv::shell::kFormViewCust) {
    if (ViewCust* v = open_view_cust()) v->Paint_Rows();
  }
}

void fill_panel_seams(nv::editor::PanelSeams& s) {
  // The panel has one hook for each table where the menu passes a form number; both end in
  // paint_rows.
  s.ViewNode_Paint_Rows = [] { paint_rows(nv::shell::kFormViewNode); };
  s.ViewPipe_Paint_Rows = [] { paint_rows(nv::shell::kFormViewPipe); };
  s.ViewCust_Paint_Rows = [] { paint_rows(nv::shell::kFormViewCust); };
}

void fill_menu_seams(nv::shell::MenuSeams& s) {
  s.Paint_Rows = paint_rows;
  s.Make_Header = [](int16_t form) {
    // Only the pipe table rebuilds its header through this hook. The rows are painted after it, so
    // that they follow the new columns.
    if (form != nv::shell::kFormViewPipe) return;
    if (ViewPipe* v = open_view_pipe()) {
      v->Make_Header();
      v->Paint_Rows();
    }
  };
}

// A query started from a table visits the table's rows in their order.
void fill_query_seams(nv::editor::QuerySeams& s) {
  // Gives a pointer to the table's own list, not a copy, so changes to the table show through it.
  // Null tells the query that the caller has no table order to follow.
  s.Table_Rows = [](int16_t caller) -> const std::vector<int32_t>* {
    if (caller == 4) return &pipe_record_index();
    if (caller == 3) return &Node_Table_Rows();
    if (caller == 64) return &Cust_Row_Index();
    return nullptr;
  };
}

}  // namespace

// The user-table commands among the editor's methods.
void fill_editor_seams(nv::editor::EditorSeams& s) {
  // The colour settings and the flag commands set Query_Caller themselves.
  s.SetQuery = [] { Show_SetQuery(); };
  // The methods are not entered here but by a binder queued for the editor, which receives the
  // seams to fill as its argument.
  s.Form_Load_Binders.push_back([](nv::editor::EditorSeams& e) {
    auto put = [&e](const char* name, std::function<void(nv::editor::MethodCall&)> f) {
      // A name that is already bound keeps its function, so running the binder again changes
      // nothing.
      if (!e.methods.count(name)) e.methods[name] = std::move(f);
    };
    put("CMD_Create_CSV_Table", [](nv::editor::MethodCall&) { CMD_Create_CSV_Table(); });
    put("Create_BOM", [](nv::editor::MethodCall& c) { nv::output::Create_BOM(c.text); });
    put("CMD_Edit_CSV_Table", [](nv::editor::MethodCall& c) {
      // Missing arguments are filled with 0 so that both can be read. An empty call ends up as (0,
      // 9), while (12, 4) goes through as it stands.
      c.args.resize(std::max<size_t>(c.args.size(), 2), 0);
      // The router's row passes (0, 9): no record, so a pick.
      CMD_Edit_CSV_Table(int32_t(c.args[0]), int16_t(c.args[0] > 0 ? c.args[1] : 9));
    });
  });
}

// A written bill of materials opens in the CSV viewer as a new drawing table.
// A form's grid as the table report prints it: the report reads only the
// grid and its form.
class GridReportView : public TableView {
 public:
  // Both pointers are borrowed: the view deletes neither, and it must not outlive the form or the
  // grid.
  GridReportView(QWidget* form, FlexGrid* grid) : form_(form), grid_(grid) {}
  QWidget* form() override { return form_; }
  // The tab is ignored, so any number, negative ones included, yields the same grid.
  FlexGrid* GRD(int16_t) override { return grid_; }
  // The three overlay editors are null, so this view must not be handed to code that edits cells.
  QComboBox* GRD_LST() override { return nullptr; }
  QComboBox* GRD_COMBO() override { return nullptr; }
  QLineEdit* GRD_DAT() override { return nullptr; }
  int16_t Save_Data(int16_t&) override { return 1; }
  void Paint_Rows() override {}
  std::string Set_Col_Text(int16_t&, int16_t&, int32_t&, int32_t&, int16_t&, int16_t&, int32_t&) override {
    return {};
  }

 private:
  QWidget* form_;
  FlexGrid* grid_;
};

void fill_output_seams(nv::output::OutputSeams& s) {
  s.Print_Grid_Report = [](QWidget* form, FlexGrid* grid, const std::string& title, int16_t check_width,
                           int16_t kind, int16_t number_column) -> int16_t {
    // The view lives on the stack for this one call, so the report must not keep a reference to
    // it. The null argument says that the grid has no record list behind it.
    GridReportView view(form, grid);
    return Print_Grid_Report(view, grid, title, check_width, kind, nullptr, number_column);
  };
  s.Show_BOM_Table = [](const std::string& path) {
    // Open_CSV_Table is given only the path and the caption; mode and kind travel in the shared
    // request and must be set before the call.
    csv_table_request().Open_Mode = kOpenNew;
    csv_table_request().Table_Kind = kBillOfMaterials;
    Open_CSV_Table(path, "Bill Of Materials...");
  };
}

// Pairs each fill function with the seam struct it fills. A further struct needs its own fill
// function and a line here, otherwise its members keep their default behaviour.
void bind_tables_hooks() {
  nv::base::add_binder(fill_output_seams, nv::output::output_seams());
  nv::base::add_binder(fill_editor_seams, nv::editor::editor_seams());
  nv::base::add_binder(fill_table_seams, table_seams());
  nv::base::add_binder(fill_panel_seams, nv::editor::panel_seams());
  nv::base::add_binder(fill_menu_seams, nv::shell::menu_seams());
  nv::base::add_binder(fill_query_seams, nv::editor::query_seams());
  bind_fnct_calc_hooks();
}

}  // namespace nv::tables
