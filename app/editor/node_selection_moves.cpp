#include "editor/node_selection_moves.h"

#include <string>
#include <vector>

#include "base/shell_helpers.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {

void Move_Node_Selection(int16_t ask, int16_t report, double& offset_x, double& offset_y, float& offset_z,
                         int16_t& new_step) {
  int16_t& result = dialog_result_ref();
  WaitState& w = wait_state();
  result = 0;
  int16_t update_lengths = 7;
  if (ask != 0) {
    int32_t base = 0;
    Pick_Node(0, base, "Select A Base Node...", "", 1);
    if (base == 0) return;
    const double bx = nd(base, 321), by = nd(base, 322);
    const float bz = float(nd(base, 313));
    w.Band_Anchor = Point3{bx, by, bz};
    for (;;) {
      Set_Node_Snap_Radius();
      edit_prompt("New Location");
      if (GDI_Mouse_Wait(1, 2, 0, 1, 1) != 0) return;
      w.Entered_Point.X = w.Click_Point.X;
      w.Entered_Point.Y = w.Click_Point.Y;
      w.Entered_Point.Z = bz;
      if (edit_seams().Parse_Typed_Point() == 0) break;
    }
    if (result == -1) return;
    offset_x = w.Entered_Point.X - bx;
    offset_y = w.Entered_Point.Y - by;
    offset_z = w.Entered_Point.Z - bz;
    update_lengths = Length_Answer(false) == 6 ? 6 : 7;
  }
  nv::shell::Set_Busy_Pointer(-1);
  nv::shell::Set_Solution_State(0);
  const std::vector<int32_t>& set = pick_state().Selection_Set;
  const int32_t selected = set.empty() ? 0 : set[0];
  const bool elevation = default_code(6) != 0 && paint_state().Tab_Settings_Copy[20] != 0;
  int32_t moved = 0;
  for (int32_t i = 1; i <= selected && i < int32_t(set.size()); ++i) {
    const int32_t node = set[size_t(i)];
    // A node deleted since the selection was made stays deleted: setting
    // it changed would bring it back without its links.
    if (!live_node(node) || GetFacActiveNode(node) == 0) continue;
    Undo_Save_Node(node, new_step, 0);
    if (elevation) set_nd(node, 345, nd(node, 345) + offset_z);
    set_nd(node, 332, 1);
    set_nd(node, 367, 0);
    set_nd(node, 321, nd(node, 321) + offset_x);
    set_nd(node, 322, nd(node, 322) + offset_y);
    set_nd(node, 313, nd(node, 313) + offset_z);
    UpdateNXY(node, 0);
    const double x = nd(node, 321), y = nd(node, 322);
    // Every live link at the node, a seventh and more included, so that
    // no pipe end is left behind where the node was.
    for (int32_t p : links_at(node)) {
      const int32_t far = pdi(p, 81) == node ? pdi(p, 82) : node;
      int16_t att = 1;
      edit_seams().Adjust_Service_Lines({p}, update_lengths, x, y, node, node, 0, far, 1, new_step, att);
    }
    ++moved;
  }
  nv::shell::Set_Busy_Pointer(0);
  if (report != 0)
    nv::platform::msg_box(
        std::to_string(selected) + " Nodes Selected - " + std::to_string(moved) + " Nodes Moved...",
        kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
  nv::shell::Set_Solution_State(0);
}

}  // namespace nv::editor
