/*
 * Runs solves straight from the editor and reports the outcome in message boxes. The sizing
 * command asks for a specification name, copies the named .qwk file to a working copy, reads its
 * steps and runs one solve per step, with that step's settings written into header items first.
 * The header texts are saved before the first change and put back after the last solve, and no
 * return lies between the two. The closing checks read pressures and velocities from the store, so
 * they must come after the solves. The last name entered stays in a shared state as the next
 * prompt's default.
 */
#include "analysis/quick_size.h"

#include <vector>

#include "analysis/solve_entry.h"
#include "analysis/solve_log.h"
#include "analysis/solve_state.h"
#include "analysis/specs/ViewQwkSize.h"
#include "base/main_window_hooks.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_fields.h"
#include "editor/find_items.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "model/header_file.h"
#include "model/main_settings.h"
#include "base/file_locks.h"
#include "base/path_helpers.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::analysis {
namespace {

using nv::editor::nd;
using nv::editor::pd;
using nv::model::Get_Hdr_Text;
using nv::model::set_hdr_text;

constexpr const char* kTitleError = "Norvanta Error...";
constexpr const char* kTitleMessage = "Norvanta Message...";
constexpr const char* kAppTitle = "Norvanta";

// The header items a sizing step sets; they get their texts back after
// the run.
constexpr int16_t kKeptItems[] = {8, 19, 20, 21, 22, 47, 51, 52};

std::string num_text(double v) { return nv::shell::invariant_number_text(v); }

}  // namespace

// Built at the first call and kept for the life of the program, which is how a specification name
// outlasts the command that asked for it.
QuickSizeState& quick_size_state() {
  static QuickSizeState s;
  return s;
}
// Assigns over the one object instead of replacing it, so a reference taken earlier stays valid
// and sees the defaults.
void reset_quick_size_state() { quick_size_state() = QuickSizeState{}; }

// The log is saved under the model name read before the solve, and its text is cleared only after
// the save. A negative status alone counts as failure here; the sizing run below is stricter and
// accepts only 1.
void CMD_Qwk_Solve() {
  const std::string model = nv::shell::settings_globals().Current_Model;
  nv::shell::Set_Busy_Pointer(-1);
  Solve_Model("", 0, 1, 1, 1);
  Save_Solve_Log(model);
  solve_globals().Solve_Log_Text.clear();
  nv::shell::model_io_state().Model_Saved = 0;
  nv::shell::Set_Busy_Pointer(0);
  if (solve_globals().Solve_Status < 0) {
    nv::platform::msg_box("Solution Failed Or Incomplete - View The Solution Log Report...", kTitleError,
                          NV_MB_CRITICAL);
    nv::shell::main_window_hooks().Report_Menu_Click(52);
    nv::editor::command_state().Front_Window_Request = 91;
  }
}

void CMD_Qwk_Size(int16_t style) {
  auto& g = nv::shell::settings_globals();
  QuickSizeState& q = quick_size_state();
  std::string name;
  for (;;) {
    nv::editor::edit_prompt("Pipe Sizing Specification Name", q.Last_Size_Spec, 3, "SIZE_SPEC");
    // Leaving here changes nothing: the working copy, the remembered name and the header items are
    // still as they were.
    if (nv::editor::GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || g.Dialog_Result == -1) return;
    name = nv::editor::list_entry_line();
    // Style 1 has no window in which to choose settings, so a blank name is asked for again. Style
    // 0 takes a blank name and opens its window on the working copy as it stands.
    if (style == 1 && name.empty()) {
      nv::platform::beep();
      continue;
    }
    break;
  }
  nv::editor::GDI_Clear_CMD_Line();
  const std::string copy = qwk_working_copy_path();
  if (!name.empty()) {
    const std::string source = g.Support_Settings_Folder + name + ".qwk";
    // The old copy goes first. If no new one appears, the existence test further down ends the run
    // instead of sizing by the previous specification.
    nv::model::Delete_File_If_Exists(copy);
    nv::shell::Copy_File_Chunked(source, copy, 0);
  }
  q.Last_Size_Spec = name;
  bool confirm = false;
  if (style == 0) {
    int16_t& shown = nv::editor::wait_state().Modal_Dialog_Shown;
    // Raised only while the window is up, and lowered before its result is tested, so that a
    // cancelled window does not leave it set.
    shown = 1;
    Show_ViewQwkSize_For_Command();
    shown = 0;
    // Below zero cancels, zero runs the steps straight through, and above zero asks before each
    // step. Style 1 skips this block, so it runs without asking.
    if (g.Dialog_Result < 0) return;
    confirm = g.Dialog_Result > 0;
  }
  if (nv::model::File_Exists(copy) == 0) {
    nv::platform::msg_box("Quick Sizing Specification Not Found - Cannot Continue...", kTitleError,
                          NV_MB_CRITICAL);
    return;
  }
  // Held in the order of kKeptItems, since the restore below pairs text and item by index. This
  // must precede the first set_hdr_text, or a sizing value would be restored as the model's own.
  // Item 33 is not kept: it is 1 during the steps and 0 afterwards.
  std::vector<std::string> kept;
  for (int16_t item : kKeptItems) kept.push_back(Get_Hdr_Text(item));
  char b[257] = {};
  set_hdr_text(21, "0");
  set_hdr_text(22, num_text(double(nv::editor::pipe_count()) * GetPLutVal(0, b, 13)));

  nv::shell::Set_Busy_Pointer(-1);
  std::vector<QwkStep> steps;
  Read_Qwk_File(copy, steps);
  const std::string model = g.Current_Model;
  solve_globals().Solve_Log_Text.clear();
  nv::model::Delete_File_If_Exists(model + ".slg");

  const int32_t count = int32_t(steps.size());
  int32_t no_pipes = 0, failed = 0;
  // A solve counts by its outcome, whether the step ran straight or was
  // confirmed: a failed confirmed step is no less a failure.
  auto count_outcome = [&] {
    const int16_t status = solve_globals().Solve_Status;
    if (status == -23)
      ++no_pipes;
    else if (status != 1)
      ++failed;
  };
  for (int32_t s = 0; s < count; ++s) {
    const QwkStep& step = steps[size_t(s)];
    set_hdr_text(8, std::to_string(step.method));
    set_hdr_text(19, step.unit);
    // Read as a single: its text has a single's digits.
    set_hdr_text(20, nv::platform::vb_cstr_single(float(step.min_pressure)));
    set_hdr_text(33, "1");
    set_hdr_text(47, std::to_string(step.facility));
    set_hdr_text(51, "1");
    set_hdr_text(52, "1");
    const std::string fac = nv::tables::Fac_Name(step.facility);
    if (confirm) {
      const int32_t a = nv::platform::msg_box("About To Size Facility Type: " + fac + " - Continue...",
                                              kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
      // Cancel ends the loop but not the command: the log is still saved, the header restored and
      // the results checked. No skips just this step, which then enters neither tally.
      if (a == NV_ID_CANCEL) break;
      if (a == NV_ID_YES) {
        Solve_Model("", 1, 0, 1, 1);
        count_outcome();
      }
    } else {
      // The first solve begins the log: the text and .slg are gone already,
      // and its .plg goes here, so that the first step's line is kept.
      if (s == 0) nv::model::Delete_File_If_Exists(model + ".plg");
      Add_Solve_Log_Line(0, "Processing Facility (" + fac + ") For Pipe Sizing...");
      // The fourth argument is 1 for the last step alone: three steps pass 0, 0, 1.
      Solve_Model("", 0, 0, s == count - 1 ? 1 : 0, 0);
      count_outcome();
    }
  }
  Save_Solve_Log(model);
  solve_globals().Solve_Log_Text.clear();
  nv::shell::model_io_state().Model_Saved = 0;
  for (size_t i = 0; i < std::size(kKeptItems); ++i) set_hdr_text(kKeptItems[i], kept[i]);
  set_hdr_text(33, "0");

  // The checks. The velocity limit is in the model's velocity units (the
  // solver reads it so); link velocities are kept in base units.
  const int32_t nodes = nv::editor::node_count(), links = nv::editor::pipe_count();
  // Nodes count from 1, hence the extra slot. The marks are shared by the steps, so a node is
  // judged once, by the first step with a pipe at it, even when a later step has a higher limit.
  std::vector<char> seen(size_t(nodes) + 1, 0);
  const float v_limit = float(nv::shell::Text_To_Num(Get_Hdr_Text(45)) *
                              nv::shell::Get_Unit_Factor("VEL", Get_Hdr_Text(46)));
  int32_t low_nodes = 0, fast_links = 0, low_regulators = 0, bad_types = 0;
  for (const QwkStep& step : steps) {
    const float p_limit = float(step.min_pressure * nv::shell::Get_Unit_Factor("PUS", step.unit));
    int32_t step_low = 0;
    for (int32_t k = 1; k <= links; ++k) {
      // Leaves out records with a negative change state, pipes of another facility type and those
      // with item 6 set.
      if (GetPdtChanged(k) < 0 || int32_t(pd(k, 17)) != step.facility || pd(k, 6) != 0) continue;
      if (float(pd(k, 33)) > v_limit) ++fast_links;
      for (int32_t code : {81, 82}) {
        const int32_t n = int32_t(pd(k, code));
        if (n < 1 || n > nodes || seen[size_t(n)]) continue;
        // Both sides are single precision, so a pressure equal to the limit is not called low
        // because of digits that only a double holds.
        if (float(nd(n, 364)) < p_limit) {
          ++low_nodes;
          ++step_low;
        }
        seen[size_t(n)] = 1;
      }
    }
    if (step_low > 0) ++bad_types;
  }
  // Runs once over the links whatever their facility type. For a link whose item 4 is 1, item 95
  // is the pressure its from node must reach, whereas for plain pipes the joining code reads that
  // item as a length.
  for (int32_t k = 1; k <= links; ++k) {
    if (GetPdtChanged(k) < 0 || pd(k, 6) != 0 || int32_t(pd(k, 4)) != 1) continue;
    const int32_t from = int32_t(pd(k, 81));
    if (from >= 1 && from <= nodes && nd(from, 364) < pd(k, 95)) ++low_regulators;
  }
  nv::shell::Set_Busy_Pointer(0);

  auto n = [](int32_t v) { return " " + std::to_string(v); };
  std::string t = "Pipe Size Processing Complete.\r\n\r\n   " + n(count) + " Facility Types Processed";
  // Steps that ended with -23 found no pipes and are taken off: five steps with one such give 4.
  // The line is left out when each step failed, and also for an empty specification, where both
  // counts are 0.
  if (failed != count) t += "\r\n   " + n(count - no_pipes) + " Facilities Had Pipes Assigned To Them";
  t += "\r\n   " + n(failed) + " Facilities Had Processing Errors";
  if (low_nodes > 0)
    t += "\r\n\r\n   ***" + n(low_nodes) +
         " Nodes Were Below Allowable Pressure Limits\r\n   *** Review Pressure Results For Errors.";
  if (fast_links > 0)
    t += "\r\n\r\n   ***" + n(fast_links) +
         " Pipes Were Above Allowable Velocity Limits\r\n   *** Review Results For Errors.";
  if (low_regulators > 0)
    t += "\r\n\r\n   ***" + n(low_regulators) +
         " Regulators Had Low Inlet Pressures\r\n   *** Review Results For Errors.";
  if (bad_types > 0) t += "\r\n\r\n   *** Pipe Sizing Errors Exist\r\n   *** Review Results For Errors";
  t += "\r\n\r\nView Solution Log Report For Detailed Process Results.";
  nv::platform::msg_box(t, kAppTitle, NV_MB_OK);
}

// The keys are the names by which the commands are called. A sizing call without arguments gets
// style 0, the one that shows the window.
void bind_quick_size_methods(std::map<std::string, std::function<void(nv::editor::MethodCall&)>>& m) {
  m["CMD_Qwk_Solve"] = [](nv::editor::MethodCall&) { CMD_Qwk_Solve(); };
  m["CMD_Qwk_Size"] = [](nv::editor::MethodCall& c) { CMD_Qwk_Size(int16_t(c.args.empty() ? 0 : c.args[0])); };
  m["CMD_Calc_E"] = [](nv::editor::MethodCall&) { CMD_Calc_E(); };
}

}  // namespace nv::analysis
