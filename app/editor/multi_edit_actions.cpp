#include "editor/multi_edit_actions.h"

#include <vector>

#include "base/shell_helpers.h"
#include "editing/command_support.h"
#include "editing/item_edits.h"
#include "editor/delete_items.h"
#include "editor/match_properties.h"
#include "editor/node_selection_moves.h"
#include "editor/pipe_repairs.h"
#include "editor/service_edits.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "proptables/table_seams.h"

namespace nv::editor {
namespace {

enum Kind : int16_t { kNodes = 2, kCusts = 4 };

// The selection tools' services through their method seams: with nothing
// bound the previous selection is not offered (7) and nothing is selected.
int16_t ask_use_previous_selection(int16_t kind) {
  return int16_t(call_method("Ask_Use_Previous_Selection", {double(kind), 7}).args[1]);
}
int32_t select_features(int16_t kind) {
  return int32_t(call_method("Select_Features", {0, double(kind), 0, 0}).args[3]);
}

void close_and_solve() {
  nv::tables::table_seams().Solve_Model("", 0, 1, 1, 1);
  dialog_result_ref() = -2;
}

}  // namespace

// The common start: false when the command ends before any action.
bool Choose_Multi_Edit_Action(int16_t kind) {
  if (auto& f = editor_seams().Grd_Show_Settings_Page) f(1);
  command_state().Multi_Pick_Loop = 1;
  const int16_t reuse = ask_use_previous_selection(kind);
  if (reuse == 2) return false;
  if (reuse != 6) {
    if (select_features(kind) <= 0) return false;
  }
  multi_edit_state().Multi_Edit_Kind = kind;
  int16_t& shown = wait_state().Modal_Dialog_Shown;
  shown = 1;
  dialog_result_ref() = 0;
  nv::tables::table_seams().SetMultiEdit(kind);
  shown = 0;
  return true;
}

MultiEditState& multi_edit_state() {
  static MultiEditState s;
  return s;
}
void reset_multi_edit_state() { multi_edit_state() = MultiEditState{}; }

void CMD_Edit_Multi_Node() {
  if (!Choose_Multi_Edit_Action(kNodes)) return;
  switch (dialog_result_ref()) {
    case 10016:
      call_method("Apply_Field_Update", {367, 0});
      break;
    case 10008:
      Clear_Selected_Intersect_Flags();
      break;
    case 10014:
      call_method("CMD_Flag_Intersections", {1});
      break;
    case 10005: {
      double x = 0, y = 0;
      float z = 0;
      int16_t new_step = 1;
      Move_Node_Selection(1, 1, x, y, z, new_step);
      break;
    }
    case 10017:
      multi_edit_state().Renumber_Selected_Only = 1;
      call_method("CMD_Renumber");
      multi_edit_state().Renumber_Selected_Only = 0;
      break;
    case 10010:
      Show_Selected_Nodes_Table();
      break;
    case 10006:
      call_method("Summarize_Selected_Nodes");
      break;
    case -2:
      close_and_solve();
      break;
    default:
      break;
  }
}

void CMD_Edit_Multi_Cust() {
  if (!Choose_Multi_Edit_Action(kCusts)) return;
  const double running = command_state().Running_Cmd;
  switch (dialog_result_ref()) {
    case 10013:
      call_method("CMD_Assign_Services", {1});
      break;
    case 10016:
      call_method("Apply_Field_Update", {446, 0});
      break;
    case 10001:
      Delete_Selected_Cust();
      // The selection names deleted customers: nothing is left to offer.
      editor_seams().Selection_Kind = 0;
      break;
    case 10005:
      call_method("Move_X_Cust", {running});
      break;
    case 10004: {
      int32_t flag = 1;
      Reassign_Selected_Cust(flag);
      break;
    }
    case 10003:
      call_method("Stack_X_Cust", {running});
      break;
    case 10006:
      call_method("Summarize_Selected_Cust");
      break;
    case 10007:
      Remove_Selected_Service_Data();
      break;
    case -2:
      close_and_solve();
      break;
    default:
      break;
  }
}

void Show_Selected_Nodes_Table() { nv::tables::table_seams().Show_Node_Rows(pick_state().Selection_Set); }

void bind_item_edit_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  // A body a test or a later module put in place stays.
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  put("CMD_Edit_Multi_Node", [](MethodCall&) { CMD_Edit_Multi_Node(); });
  put("CMD_Edit_Multi_Cust", [](MethodCall&) { CMD_Edit_Multi_Cust(); });
  put("Show_Selected_Nodes_Table", [](MethodCall&) { Show_Selected_Nodes_Table(); });
  put("Move_Node_Selection", [](MethodCall& c) {
    c.args.resize(6, 0);
    double x = c.args[2], y = c.args[3];
    float z = float(c.args[4]);
    int16_t step = int16_t(c.args[5]);
    Move_Node_Selection(int16_t(c.args[0]), int16_t(c.args[1]), x, y, z, step);
    c.args[2] = x, c.args[3] = y, c.args[4] = z, c.args[5] = step;
  });
  bind_single_item_edits(put);
  bind_match_commands(put);
}

}  // namespace nv::editor
