// What the load and settings tools fill in the hooks of the rooms
// beneath them and of the shell's menus.
#include "analysis/analysis_seams.h"
#include "analysis/loads/SetExtQUpdate.h"
#include "analysis/loads/SetUpdateLoad.h"
#include "analysis/loads/ext_loads.h"
#include "analysis/loads/node_loads.h"
#include "analysis/specs/ViewQwkSize.h"
#include "analysis/specs/ViewRun.h"
#include "analysis/trace/SetTrace.h"
#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "lists/list_seams.h"

namespace nv::analysis {

namespace {

// Passes the tool's result back to its caller; the menu hook of the same name drops it.
void fill_loads(AnalysisSeams& s) {
  s.Update_External_Loads = [](int16_t show, int16_t compare, int16_t use_database) {
    return Update_External_Loads(show, compare, use_database);
  };
}

void fill_lists(nv::lists::ListSeams& s) { s.Load_Application_Name = Load_Application_Name; }

}  // namespace

// The first two hook sets are filled through functions handed to add_binder, while the menu hooks
// are assigned here directly. Calling this again assigns the same menu keys anew instead of adding
// entries.
void bind_tools_hooks() {
  nv::base::add_binder(fill_loads, analysis_seams());
  nv::base::add_binder(fill_lists, nv::lists::list_seams());
  auto& m = nv::shell::menu_seams();
  m.Update_External_Loads = [](int16_t show, int16_t compare, int16_t use_database) {
    Update_External_Loads(show, compare, use_database);
  };
  m.Update_Node_Loads_From_Att = [](int16_t show) { Update_Node_Loads_From_Att(show); };
  // None of these windows uses the flag, so the lambdas ignore it.
  m.forms["SetExtQUpdate"] = [](bool) { Show_SetExtQUpdate(); };
  m.forms["SetUpdateLoad"] = [](bool) { Show_SetUpdateLoad(); };
  m.forms["ViewRun"] = [](bool) { Show_ViewRun(); };
  m.forms["ViewQwkSize"] = [](bool) { Show_ViewQwkSize(); };
  m.forms["SetTrace"] = [](bool) { Show_SetTrace(); };
  // ViewQwkSize has one key in both tables: forms opens the window, files passes on an action and
  // a file name.
  m.files["ViewQwkSize"] = [](int16_t action, const std::string& name) { ViewQwkSize_File_IO(action, name); };
}

}  // namespace nv::analysis
