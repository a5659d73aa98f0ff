// What the solve driver and its windows fill in the hooks of the rooms beneath them.
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analysis/SetProfile.h"
#include "analysis/ViewHdr.h"
#include "analysis/ViewProfile.h"
#include "analysis/analysis_seams.h"
#include "analysis/calcdf/CalcDF.h"
#include "analysis/calculators/CalcConversion.h"
#include "analysis/calculators/CalcDiv.h"
#include "analysis/calculators/CalcGasProp.h"
#include "analysis/calculators/CalcPipeFlow.h"
#include "analysis/calculators/calculator_seams.h"
#include "analysis/cust_xy_report.h"
#include "analysis/defaults/SetDefaults.h"
#include "analysis/defaults/default_values_rows.h"
#include "analysis/design/design_hooks.h"
#include "analysis/loadsim/SetLoadSim.h"
#include "analysis/loadsim/load_sim.h"
#include "analysis/quick_size.h"
#include "analysis/reduce_nodes.h"
#include "analysis/short_pipes.h"
#include "analysis/solve_entry.h"
#include "analysis/trace/SetTrace.h"
#include "analysis/trace/SetTraceUp.h"
#include "analysis/update_sizes.h"
#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"
#include "display/colour_by_value.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/editor_seams.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "model/model_neighbours.h"
#include "panel/panel.h"
#include "platform/num_text.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"

namespace nv::analysis {
namespace {

using nv::tables::TableSeams;

void fill_table_seams(TableSeams& s) {
  s.Solve_Model = [](const std::string& run, int16_t log, int16_t no_sizing, int16_t post, int16_t new_log) {
    Solve_Model(run, log, no_sizing, post, new_log);
  };
}

// After a solve the editor, its data panel and the open tables show the
// new results.
void fill_analysis_seams(AnalysisSeams& s) {
  // The header view's solve picture asks the editor's router for Quick
  // Solve; without the editor the command runs on its own.
  s.CMD__Router = [](int16_t command, int16_t focus) {
    if (nv::editor::gdi()) {
      nv::editor::CMD__Router(command, focus);
    } else if (command == 288) {
      CMD_Qwk_Solve();
    } else if (command == 283) {
      Show_SetShortPipes();
    }
  };
  s.Paint_Image = [](int16_t mode, int16_t optional) { nv::editor::Paint_Image(mode, optional); };
  s.Auto_Repaint_On = []() -> int16_t {
    return nv::model::graphic_settings().Drawing_Options[30] != 0 ? 1 : 0;
  };
  s.Apply_Color_By_Value = [] { nv::editor::Apply_Solved_Color_Coding(); };
  s.CMD_Find_Node = [](int16_t mode, int32_t record, const std::string& name) {
    nv::editor::call_method("CMD_Find_Node", {double(mode), double(record)}, name);
  };
  s.Grd_Show_Item = [](int16_t kind, int32_t record, int16_t mode, int16_t layer) {
    nv::editor::Grd_Show_Item(kind, record, mode, layer);
  };
  s.Grd_Close_Item_Pages = [] { nv::editor::Grd_Close_Item_Pages(); };
  s.Data_Panel_Page = []() -> int16_t { return nv::editor::panel_page(); };
  s.Selected_Record = []() -> int32_t { return nv::editor::pick_state().Panel_Item_Record; };
  s.Get_View_Setting = [](int16_t setting) { return nv::editor::Get_View_Setting(setting); };
  s.Set_View_Setting = [](int16_t setting, double value) {
    nv::editor::Set_View_Setting(setting, nv::platform::whole_or(value, 0));
  };
  // The relate index's count as the model's open read it.
  s.Rdx_Count = []() -> int32_t { return nv::shell::model_io_state().Relate_Count; };
  s.Paint_Rows = [](int16_t form) {
    if (form == nv::shell::kFormViewNode) {
      if (nv::tables::ViewNode* v = nv::tables::open_view_node()) v->Paint_Rows();
    } else if (form == nv::shell::kFormViewPipe) {
      if (nv::tables::ViewPipe* v = nv::tables::open_view_pipe()) v->Paint_Rows();
    }
  };
}

// The calculators the Analysis menu opens, and the route profile's options
// and window that the editor's profile command shows, by form name.
void fill_menu_seams(nv::shell::MenuSeams& s) {
  s.forms["CalcPipeFlow"] = [](bool) { Show_CalcPipeFlow(); };
  s.forms["CalcGasProp"] = [](bool) { Show_CalcGasProp(nv::shell::menu_state().Gas_Prop_Mode); };
  s.forms["CalcDiv"] = [](bool) { Show_CalcDiv(); };
  s.forms["CalcConversion"] = [](bool) { Show_CalcConversion(); };
  s.forms["SetDiversityImp"] = [](bool) { Show_SetDiversityImp(); };
  s.forms["SetProfile"] = [](bool) { Show_SetProfile(); };
  s.forms["ViewProfile"] = [](bool) { Show_View_Profile(); };
  // The load simulation's settings window (its run is an editor method).
  s.forms["SetLoadSim"] = [](bool) { Show_SetLoadSim(); };
  s.forms["SetDefaults"] = [](bool) { Show_SetDefaults(); };
  s.Apply_Default_Settings = Apply_Default_Settings;
}

// A .dfs file read into or written from the default values dialog, loaded
// unseen when it is not open.
void fill_model_neighbours(nv::model::ModelNeighbours& n) {
  n.Default_Settings_IO = [](int16_t action, const std::string& path) {
    if (SetDefaults* d = open_set_defaults()) {
      d->Default_Settings_IO(action, path);
      return;
    }
    SetDefaults d;
    d.Form_Load();
    d.Default_Settings_IO(action, path);
    d.CMD_CANCEL_Click();
  };
}

// The editor's trace commands ask for their settings in the trace
// window, which hands back the kind of item the trace starts from.
void fill_editor_seams(nv::editor::EditorSeams& s) {
  s.SetTrace = [] {
    Show_SetTrace();
    return nv::shell::settings_globals().Dialog_Result;
  };
  s.methods["SetReduceNodes"] = [](nv::editor::MethodCall&) { Show_SetReduceNodes(); };
  s.methods["SetShortPipes"] = [](nv::editor::MethodCall&) { Show_SetShortPipes(); };
  s.methods["Update_Sizes_From_Model"] = [](nv::editor::MethodCall&) { Update_Sizes_From_Model(); };
  s.methods["Run_Load_Sim"] = [](nv::editor::MethodCall&) { Run_Load_Sim(); };
  s.methods["Cust_XY_Error_Report"] = [](nv::editor::MethodCall&) { Cust_XY_Error_Report(); };
  s.SetTraceUp = [] {
    Show_SetTraceUp();
    return nv::shell::settings_globals().Dialog_Result;
  };
  s.Form_Load_Binders.push_back([](nv::editor::EditorSeams& e) { bind_quick_size_methods(e.methods); });
}

// The header view's solution row follows every change of the solution state.
void fill_neighbour_seams(nv::shell::NeighbourSeams& s) {
  s.Set_Header_View_Solution_Cell = [](const std::string& text) { Set_View_Hdr_Solution_Cell(text); };
}

}  // namespace

void bind_tools_hooks();

void bind_analysis_hooks() {
  // The calculators' hooks exist from the start, so that those still on
  // their stand-ins are known.
  calculator_seams();
  nv::base::add_binder(fill_default_gas_seams, calculator_seams());
  nv::base::add_binder(fill_model_neighbours, nv::model::model_neighbours());
  nv::base::add_binder(fill_neighbour_seams, nv::shell::neighbour_seams());
  nv::base::add_binder(fill_menu_seams, nv::shell::menu_seams());
  bind_tools_hooks();
  nv::base::add_binder(fill_table_seams, nv::tables::table_seams());
  nv::base::add_binder(fill_analysis_seams, analysis_seams());
  nv::base::add_binder(fill_editor_seams, nv::editor::editor_seams());
  design::bind_design_hooks();
}

}  // namespace nv::analysis
