/*
 * Fills the seam tables of the shell, editor, platform and print output with lambdas that forward
 * to the table module. Callers reach the windows, loaders and prints through those tables, so the
 * binding has to run before they are used. Window openers and file handlers are kept by form name,
 * print targets by source number. Nothing is opened or loaded here; each lambda does its work when
 * it is called.
 */
#include "tables/table_bindings.h"

#include <algorithm>
#include <cstdint>

#include "base/file_menu_seams.h"
#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/neighbour_seams.h"
#include "base/window_seams.h"
#include "editing/edit_seams.h"
#include "editing/fittings.h"
#include "platform/qt/twips.h"
#include "proptables/facility_types.h"
#include "proptables/property_tables.h"
#include "tables/ViewBOM.h"
#include "tables/SetItemSum.h"
#include "tables/SetMassUpdate.h"
#include "tables/SetProp.h"
#include "tables/ViewCust.h"
#include "tables/ViewFacility.h"
#include "tables/ViewGtx.h"
#include "output/printing/SetPrintShort.h"
#include "tables/ViewCon.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"
#include "tables/ViewProp.h"
#include "tables/attribute_windows/SetAtt.h"
#include "tables/attribute_windows/SetDBUpdate.h"
#include "tables/attribute_windows/SetSQL.h"
#include "tables/attribute_windows/ViewAttList.h"
#include "tables/attribute_windows/ViewDBDef.h"
#include "tables/fnct_report.h"

namespace nv::tables {

void bind_table_seams() {
  // The shell is asked at each conversion, so twips follow its current values without a new
  // binding.
  nv::platform::twips_source().per_pixel_x = [] { return nv::shell::twips_per_pixel_x(); };
  nv::platform::twips_source().per_pixel_y = [] { return nv::shell::twips_per_pixel_y(); };
  nv::shell::window_seams().Load_Property_Tables = [] {
    // The call starts with recalc 0 and recolour 1; what it leaves in these locals is dropped, and
    // just its return value reaches the caller, as true for nonzero.
    int16_t recalc = 0, recolour = 1;
    return Load_Property_Tables(recalc, recolour) != 0;
  };
  nv::shell::window_seams().Recalc_All_Fitting_EqL = [] { Recalc_All_Fitting_EqL(); };
  nv::editor::edit_seams().Delete_Pipe_Fittings = [](int32_t id, int32_t n, int16_t journal, int16_t& step) {
    // The count is capped before it is narrowed to 16 bits: 40000 becomes 32767, where a bare cast
    // would give -25536.
    Delete_Pipe_Fittings(id, static_cast<int16_t>(std::min<int32_t>(n, INT16_MAX)), journal, step);
  };
  nv::shell::window_seams().Fdt_File_IO = [](int16_t action, const std::string& model) {
    Fdt_File_IO(action, model);
  };
  auto& n = nv::shell::neighbour_seams();
  n.Load_Fac_Table = [](const std::string& path) { Load_Fac_Table(path); };
  n.Select_All_Text = [](QWidget* control) { Select_All_Text(control); };
  n.Show_Pipe_Table = [] { Show_View_Pipe(); };
  n.Show_Property_Tables = [] { Show_View_Prop(); };
  nv::shell::menu_seams().forms["ViewProp"] = [](bool) { Show_View_Prop(); };
  nv::shell::menu_seams().forms["ViewFacility"] = [](bool) { Show_View_Facility(); };
  nv::shell::menu_seams().forms["ViewNode"] = [](bool) { Show_View_Node(); };
  nv::shell::menu_seams().forms["ViewCon"] = [](bool) { Show_View_Con(); };
  // The table windows print through the grid print settings, each source
  // its open window.
  auto& targets = nv::output::grid_print_targets();
  // Both source numbers lead to the same window. It is looked up when the print runs, not now, so
  // a window closed and opened again is still found; with none open the call does nothing. The
  // result is received because Print_Data needs somewhere to put it, and is then dropped.
  for (int16_t source : {3, 122})
    targets[source] = [](int16_t check_width) {
      int16_t result = 0;
      if (ViewNode* v = open_view_node()) v->Print_Data(check_width, result);
    };
  for (int16_t source : {4, 124})
    targets[source] = [](int16_t check_width) {
      int16_t result = 0;
      if (ViewPipe* v = open_view_pipe()) v->Print_Data(check_width, result);
    };
  for (int16_t source : {64, 82})
    targets[source] = [](int16_t check_width) {
      int16_t result = 0;
      if (ViewCust* v = open_view_cust()) v->Print_Data(check_width, result);
    };
  // This Print_Data takes the width check alone, so there is no result to receive.
  targets[10] = [](int16_t check_width) {
    if (ViewCon* v = open_view_con()) v->Print_Data(check_width);
  };
  targets[24] = [](int16_t check_width) {
    int16_t result = 0;
    if (ViewProp* v = open_view_prop()) v->Print_Data(check_width, result);
  };
  // This key comes from the shell's form constant and shares one number space with the literal
  // keys around it; a new target must not reuse a number, or the later assignment replaces the
  // earlier.
  targets[nv::shell::kFormViewBOM] = [](int16_t check_width) {
    int16_t result = 0;
    if (ViewBOM* v = open_view_bom()) v->Print_Data(check_width, result);
  };
  nv::shell::menu_seams().forms["ViewBOM"] = [](bool) { Show_ViewBOM(); };
  targets[134] = [](int16_t check_width) {
    int16_t result = 0;
    if (ViewGtx* v = open_view_gtx()) v->Print_Data(check_width, result);
  };
  nv::shell::menu_seams().forms["ViewCust"] = [](bool) { Show_View_Cust(); };
  nv::shell::menu_seams().forms["SetItemSum"] = [](bool) { Show_SetItemSum(); };
  nv::shell::menu_seams().forms["SetMassUpdate"] = [](bool) { Show_SetMassUpdate(); };
  nv::shell::file_menu_seams().Show_SetProp = [] { Show_SetProp(); };
  auto& m = nv::shell::menu_seams();
  m.forms["ViewAttList"] = [](bool) { Show_ViewAttList(); };
  m.forms["ViewDBDef"] = [](bool) { Show_ViewDBDef(); };
  m.forms["SetAtt"] = [](bool) { Show_SetAtt(); };
  m.forms["SetDBUpdate"] = [](bool) { Show_SetDBUpdate(); };
  m.forms["SetSQL"] = [](bool) { Show_SetSQL(); };
  // The older update form: the caller sets the kind (customers or pipes).
  m.forms["SQL_Update"] = [](bool) { Show_SQL_Update(nv::shell::menu_state().Att_Kind); };
  m.forms["ViewGtx"] = [](bool) { Show_View_Gtx(); };
  // `files` is a separate map from `forms`: the same name opens the window through one and runs
  // its file action through the other.
  m.files["ViewAttList"] = [](int16_t action, const std::string& name) { ViewAttList_File_IO(action, name); };
  m.files["ViewDBDef"] = [](int16_t action, const std::string& name) { ViewDBDef_File_IO(action, name); };
}

}  // namespace nv::tables
