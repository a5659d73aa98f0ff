// What the editing commands fill in the hooks of the rooms beneath them.
#include "base/neighbour_seams.h"
#include "base/seam_binders.h"
#include "editing/edit_seams.h"
#include "editor/SetNodeNumber.h"
#include "editor/annotation/annotation_methods.h"
#include "editor/arc_pipes.h"
#include "editor/background_commands.h"
#include "editor/extract_pipes.h"
#include "editor/find_items.h"
#include "editor/find_text.h"
#include "editor/grips.h"
#include "editor/geo_commands.h"
#include "editor/info_commands.h"
#include "editor/item_flags.h"
#include "editor/link_id_checks.h"
#include "editor/load_operations.h"
#include "editor/measure.h"
#include "editor/pipe_selection_moves.h"
#include "editor/plot/plot_command.h"
#include "editor/plot/plot_run.h"
#include "editor/selection/query_memory.h"
#include "editor/selection/selection.h"
#include "editor/service_pipes_to_customers.h"
#include "editor/tap_pipe.h"
#include "editor/trace_commands.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "lists/list_seams.h"
#include "output/output_seams.h"
#include "proptables/table_seams.h"

namespace nv::editor {
namespace {

void fill_editor_seams(EditorSeams& s) {
  s.Start_Grip_Edit = Start_Grip_Drag;
  s.Get_Panel_Item = Get_Panel_Item;
  s.Form_Load_Binders.push_back([](EditorSeams& e) {
    bind_edit_methods(e.methods);
    bind_pipe_selection_methods(e.methods);
    bind_service_pipe_methods(e.methods);
    bind_selection_methods(e.methods);
    bind_annotation_methods(e.methods);
    bind_flag_methods(e.methods);
    bind_find_methods(e.methods);
    bind_find_text_methods(e.methods);
    bind_extract_methods(e.methods);
    bind_trace_methods(e.methods);
    bind_background_methods(e.methods);
    bind_load_methods(e.methods);
    bind_measure_methods(e.methods);
    bind_link_id_methods(e.methods);
    bind_geo_methods(e.methods);
    bind_renumber_methods(e.methods);
    bind_info_methods(e.methods);
  });
  if (!s.methods.count("CMD_Plot")) s.methods["CMD_Plot"] = [](MethodCall&) { CMD_Plot(); };
}

void fill_output_seams(nv::output::OutputSeams& s) {
  s.Get_View_Setting = [](int16_t setting) { return Get_View_Setting(setting); };
  s.Plot_Run = [](nv::output::SetPlot& dialog) { Plot_Run(dialog); };
}

void fill_edit_seams(EditSeams& s) {
  s.Convert_Arc_To_Polyline = [](int32_t pipe, int16_t& new_step) {
    Convert_Arc_To_Polyline(pipe, new_step);
  };
  // The waiting command's point from its click or the typed text; nonzero
  // asks the command to prompt again.
  s.Parse_Typed_Point = [] {
    WaitState& w = wait_state();
    int16_t status = 0;
    Parse_Typed_Point(w.Entered_Point.X, w.Entered_Point.Y, w.Entered_Point.Z, status, 0,
                      command_state().Running_Cmd, 0);
    return status;
  };
}

// The remembered query settings: read at start-up, written at the end.
void fill_neighbour_seams(nv::shell::NeighbourSeams& s) {
  s.Query_Ini_IO = [](int16_t& mode) { Query_Ini_IO(mode); };
}

// The value lists of recent values read the remembered records.
void fill_list_seams(nv::lists::ListSeams& s) {
  s.Recent_Values = [](bool mass_update, int16_t i) -> const RecentValues& {
    QueryMemory& m = query_memory();
    return mass_update ? m.Last_Mass_Update[size_t(i)].recent : m.Last_Query[size_t(i)].recent;
  };
}

// The pipe table's extraction of its selected rows.
void fill_table_seams(nv::tables::TableSeams& s) { s.Extract_Selected_Pipes = Extract_Selected_Pipes; }

}  // namespace

void bind_editor_hooks() {
  nv::base::add_binder(fill_editor_seams, editor_seams());
  nv::base::add_binder(fill_edit_seams, edit_seams());
  nv::base::add_binder(fill_output_seams, nv::output::output_seams());
  nv::base::add_binder(fill_neighbour_seams, nv::shell::neighbour_seams());
  nv::base::add_binder(fill_list_seams, nv::lists::list_seams());
  nv::base::add_binder(fill_table_seams, nv::tables::table_seams());
}

}  // namespace nv::editor
