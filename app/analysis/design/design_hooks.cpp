// What the service-line design methods fill in the hooks of the rooms
// beneath them.
#include "analysis/design/design_hooks.h"

#include <algorithm>
#include <cstdint>

#include "analysis/analysis_seams.h"
#include "analysis/design/att_marker_command.h"
#include "analysis/design/att_segments.h"
#include "analysis/design/composite_marks.h"
#include "analysis/design/cust_service_att.h"
#include "analysis/design/design_method.h"
#include "analysis/design/design_seams.h"
#include "analysis/design/load_summary.h"
#include "analysis/design/segment_upkeep.h"
#include "analysis/design/service_governors.h"
#include "analysis/design/uk_cust_conversion.h"
#include "analysis/design/uk_panel_pages.h"
#include "analysis/design/uk_reports.h"
#include "base/menu_seams.h"
#include "base/neighbour_seams.h"
#include "base/seam_binders.h"
#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/attach.h"
#include "data/attributes/record_access.h"
#include "editing/edit_seams.h"
#include "editwin/editor_seams.h"
#include "panel/panel_seams.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {

// The lambdas in these fill functions capture nothing, so a hook stays valid for as long as its
// seam keeps it. Each one forwards to a design function and adapts the arguments where the two
// signatures differ.
void fill_menu_seams(nv::shell::MenuSeams& s) {
  s.Create_DM_BOM = [] { Create_DM_BOM(); };
  s.Make_UK_Reports = [] { Make_UK_Reports(); };
  s.Find_DM_Def_Files = [](int16_t warn) { return Find_DM_Def_Files(warn); };
}

void fill_neighbour_seams(nv::shell::NeighbourSeams& s) {
  // This seam hands over a reference, but only the value is passed on, so the caller's flag is
  // left as it was.
  s.Set_Design_Status_Icon = [](int16_t& flag) { Set_Design_Status_Icon(flag); };
}

void fill_editor_seams(nv::editor::EditorSeams& s) {
  s.Set_Design_Status_Icon = [](int16_t flag) { Set_Design_Status_Icon(flag); };
  // The keys are plain strings, so the compiler cannot catch a name that differs from the one a
  // caller uses.
  s.methods["Calc_All_Services"] = [](nv::editor::MethodCall&) { Calc_All_Services(); };
  s.methods["Add_Service_Governor"] = [](nv::editor::MethodCall&) { Add_Service_Governor(); };
  s.methods["Assign_Service_Governor"] = [](nv::editor::MethodCall&) { Assign_Service_Governor(); };
  s.methods["Delete_Service_Governor"] = [](nv::editor::MethodCall&) { Delete_Service_Governor(); };
  s.methods["Write_Load_Summary"] = [](nv::editor::MethodCall& c) { Write_Load_Summary(c.text); };
  s.methods["Calc_Service_Hourly_Load"] = [](nv::editor::MethodCall&) { Calc_Service_Hourly_Load(); };
  s.methods["Refresh_Service_Seg_Lengths"] = [](nv::editor::MethodCall&) { Refresh_Service_Seg_Lengths(); };
  // The marker commands and the pipe vertex deletion: action, kind,
  // record, vertex, new kind and the undo-step flag, the last three read back.
  s.methods["Set_Att_Marker"] = [](nv::editor::MethodCall& c) {
    // Pads a short call with zeros so that the reads and the three write-backs stay in range. Two
    // arguments become six, the last four of them 0; a longer list is cut to six.
    c.args.resize(6, 0);
    // Set_Att_Marker changes item, vertex and step through references, so they travel in locals of
    // the right type and are copied back after the call.
    int32_t item = int32_t(c.args[2]), vertex = int32_t(c.args[3]);
    int16_t step = int16_t(c.args[5]);
    Set_Att_Marker(int16_t(c.args[0]), int16_t(c.args[1]), item, vertex, int16_t(c.args[4]), step);
    c.args[2] = item, c.args[3] = vertex, c.args[5] = step;
  };
  // The coordinate shift re-measures each pipe it moved, by its link.
  s.methods["Update_Pipe_Seg_Lengths"] = [](nv::editor::MethodCall& c) {
    // Without a pipe number there is nothing to measure. The two flags are optional and count as 1
    // when absent: a call with only 12 measures pipe 12 with search and clean_up both 1.
    if (c.args.empty()) return;
    const int32_t pipe = int32_t(c.args[0]);
    const int16_t search = c.args.size() > 1 ? int16_t(c.args[1]) : int16_t(1);
    const int16_t clean_up = c.args.size() > 2 ? int16_t(c.args[2]) : int16_t(1);
    Update_Pipe_Seg_Lengths(pipe, c.text, search, clean_up);
  };
  s.methods["Size_UK_Service"] = [](nv::editor::MethodCall& c) {
    if (c.args.empty()) return;
    // Goes through design_state so that a replaced sizing function is used here as well. Messages
    // are on unless the caller says otherwise, whereas the calculate-all pass turns them off; the
    // outcome code is not handed back.
    design_state().Size_UK_Service(int32_t(c.args[0]), c.args.size() > 1 ? int16_t(c.args[1]) : int16_t(1));
  };
  // The editor's callers hold no edit open: the customer's record is
  // found, opened, cleared and stored here.
  s.methods["Clear_Service_Results"] = [](nv::editor::MethodCall& c) {
    // An absent flag counts as 0, which clears the first size along with the others.
    const int16_t keep = c.args.size() > 0 ? int16_t(c.args[0]) : 0;
    const int32_t customer = c.args.size() > 1 ? int32_t(c.args[1]) : 0;
    char t[256] = {};
    // Item 422 is the customer's link ID, the key by which the attribute row is found. The text
    // arrives in the buffer, so the return value is ignored.
    GetCdtVal(customer, t, 422);
    if (!nv::data::Find_Att_Record(nv::data::kAttCust, nv::shell::Buffer_To_Text(t), 1)) return;
    // Clearing writes into an open edit, so a record that cannot be opened is left untouched, and
    // nothing reaches the table before the store call below.
    if (!begin_att_edit(kSegCust)) return;
    Clear_Service_Results(keep, customer);
    store_att_edit(kSegCust);
  };
}

void fill_panel_seams(nv::editor::PanelSeams& s) {
  s.Refresh_Pipe_Seg_Lengths = [](int32_t pipe) { Refresh_Pipe_Seg_Lengths(pipe); };
  s.Fill_UK_Service_Panel = [](int16_t& counter, int32_t fields) {
    // Clamped before narrowing, because a plain cast would wrap: 40000 becomes 32767 here instead
    // of -25536, and a negative count becomes 0.
    Fill_UK_Service_Panel(counter, int16_t(std::clamp<int32_t>(fields, 0, INT16_MAX)));
  };
  s.Fill_UK_Main_Panel = [](int16_t& counter, int32_t fields) {
    Fill_UK_Main_Panel(counter, int16_t(std::clamp<int32_t>(fields, 0, INT16_MAX)));
  };
  s.Add_UK_Service_Fitting = [](int32_t row, const std::string& text, int32_t position, int32_t code,
                                int16_t& fittings) {
    // This is a local copy, so a change to it would not reach the caller; fittings is passed on by
    // reference and can be updated.
    int16_t c = int16_t(code);
    Add_UK_Service_Fitting(int16_t(std::clamp<int32_t>(row, 0, INT16_MAX)), text, position, c, fittings);
  };
}

void fill_edit_seams(nv::editor::EditSeams& s) {
  s.Add_Cust_Service_Att = [](int32_t customer, const std::string& link, const std::string& main_link,
                              const std::vector<std::string>& defaults, double length) {
    // Emptied first so that the refusals told below belong to this customer alone.
    // Init_Design_Records calls the design function directly instead of this hook, which lets a
    // run over many customers report once at its end.
    nv::data::att_write_tally() = {};
    Add_Cust_Service_Att(customer, link, main_link, defaults, length);
    nv::data::Say_Att_Refusals("The Customer's Service Record Was Added");
  };
  s.Count_Att_Markers = [](int32_t item, int16_t kind) -> int32_t { return Count_Att_Markers(item, kind); };
  s.Update_Service_Seg_Lengths = [](int32_t c, const std::string& link, int16_t reset, int16_t search) {
    Update_Service_Seg_Lengths(c, link, reset, search);
  };
  s.Update_Pipe_Seg_Lengths = [](int32_t p, const std::string& link, int16_t search, int16_t clean_up) {
    Update_Pipe_Seg_Lengths(p, link, search, clean_up);
  };
  s.Split_Pipe_Segments = [](int32_t cut, int32_t added, const std::string& cut_link,
                             const std::string& new_link) {
    Split_Pipe_Segments(cut, added, cut_link, new_link);
  };
  s.Join_Pipe_Segments = [](int32_t p1, int32_t, const std::string& link1, const std::string& link2,
                            int32_t n1, int32_t n2, int16_t join_case) {
    // The second pipe's record number is dropped: that pipe is identified by link2 alone. The two
    // counts are narrowed to 16 bits on the way.
    Join_Pipe_Segments(p1, link1, link2, int16_t(n1), int16_t(n2), join_case);
  };
  s.Reverse_Pipe_Segments = [](int32_t p, const std::string& link) { Reverse_Pipe_Segments(p, link); };
  s.Set_Att_Marker = [](int16_t action, int16_t kind, int32_t& item, int32_t& vertex, int16_t type,
                        int16_t& new_step) { Set_Att_Marker(action, kind, item, vertex, type, new_step); };
}

void fill_table_seams(nv::tables::TableSeams& s) {
  s.Fill_Size_OK_List = [](nv::lists::ListControl& list, const std::string& key, int16_t clear) {
    Fill_Size_OK_List(list, key, clear);
  };
}

void fill_analysis_seams(nv::analysis::AnalysisSeams& s) {
  s.Make_UK_Reports = [] { Make_UK_Reports(); };
}

// These calls let the attribute code in nv::data start design work through a table of functions,
// without depending on the design headers.
void fill_att_design_calls(nv::data::AttDesignCalls& c) {
  c.Mark_All_Composite_Changes = [] { Mark_All_Composite_Changes(); };
  c.Check_UK_Cust_Att_Version = [](const std::string& data_file) { Check_UK_Cust_Att_Version(data_file); };
  c.Init_Design_Records = [](int16_t kind) { Init_Design_Records(kind); };
}

}  // namespace

// Pairs each fill function with the seam object it writes to. A new group of hooks needs both a
// fill function and a line here, or its hooks are not bound.
void bind_design_hooks() {
  nv::base::add_binder(fill_att_design_calls, nv::data::att_design_calls());
  design_seams();  // its stand-ins are listed from start-up on
  nv::base::add_binder(fill_menu_seams, nv::shell::menu_seams());
  nv::base::add_binder(fill_analysis_seams, nv::analysis::analysis_seams());
  nv::base::add_binder(fill_neighbour_seams, nv::shell::neighbour_seams());
  nv::base::add_binder(fill_editor_seams, nv::editor::editor_seams());
  nv::base::add_binder(fill_panel_seams, nv::editor::panel_seams());
  nv::base::add_binder(fill_edit_seams, nv::editor::edit_seams());
  nv::base::add_binder(fill_table_seams, nv::tables::table_seams());
}

}  // namespace nv::analysis::design
