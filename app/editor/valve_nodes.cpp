/*
 * Works on the node picked on the drawing, or on the whole model, through field 371, where 0 is a
 * plain connection node and 1 to 3 are the valve types. The number of pipes at a node decides its
 * fate: two can be joined into one, while other counts leave the node in place. Edits made here
 * directly are saved to the undo journal first, and joins are handed the same step variable.
 */
#include "editor/valve_nodes.h"

#include <string>
#include <vector>

#include "base/shell_helpers.h"
#include "editing/change_log.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/fittings.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/join_pipes.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

bool is_valve(int32_t node) {
  const int32_t t = ndi(node, 371);
  return t == 1 || t == 2 || t == 3;
}

}  // namespace

// Repeats the pick until a node is dealt with or the pick returns 0. A node that is no valve, or a
// refused reset, drops its highlight and the panel record before the next pick.
void CMD_Del_Valve_Node() {
  int16_t new_step = 1;
  for (;;) {
    int32_t node = 0;
    Pick_Node(0, node, "Select A Valve Node...", "", 1);
    if (node == 0) return;
    if (!is_valve(node)) {
      ask("The Selected Node Is Not A Valve Type Node - Try Again Type...", kTitleWarning, NV_MB_OK);
      Hilit_Node_Off(node, 1);
      pick_state().Panel_Item_Record = 0;
      continue;
    }
    const std::vector<int32_t> links = store_links_at(node);
    // A valve node without pipes joins nothing: it signals like one with
    // one pipe.
    if (links.size() < 2) {
      nv::platform::beep();
      Hilit_Node_Off(node, 1);
      return;
    }
    if (links.size() == 2) {
      int32_t a = links[0], b = links[1];
      CMD_Join_Pipe(a, b, new_step);
      return;
    }
    // Three or more pipes cannot become one, so Yes keeps the node and its pipes and only clears
    // the type.
    if (ask("Cannot Remove Valve Node When More Than 2 Pipes Are Connected To The Node - Reset Node "
            "Hydraulic "
            "Type...",
            kTitleWarning, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
      Undo_Save_Node(node, new_step, 0);
      set_nd(node, 371, 0);
      Hilit_Node_Off(node, 1);
      return;
    }
    Hilit_Node_Off(node, 1);
    pick_state().Panel_Item_Record = 0;
  }
}

void CMD_Del_Valve_Nodes() {
  if (ask("Really Remove All Valve Nodes...", kTitleMessage,
          NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  const bool join = ask("Delete Nodes And Join Pipes Where Only Two Pipes Connected...", kTitleMessage,
                        NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) == NV_ID_YES;
  int16_t new_step = 1;
  int32_t processed = 0, set = 0, joined = 0;
  nv::shell::Set_Busy_Pointer(-1);
  const int32_t n = node_count();
  // Links are looked up and joined through this one index, so later nodes are judged by the pipes
  // as earlier joins left them.
  LinkIndex index;
  for (int32_t node = 1; node <= n; ++node) {
    // Any nonzero type counts here, a wider test than is_valve.
    if (GetNdtChanged(node) == -1 || ndi(node, 371) == 0) continue;
    ++processed;
    const std::vector<int32_t> links = index.links(node);
    // With joining declined, nodes with 0, 1, 2 and 3 pipes give processed 4, set 2, joined 0: the
    // first and last are reset, the second beeps, the third stays as it is.
    if (links.size() == 1) {
      nv::platform::beep();
    } else if (links.size() == 2 && join) {
      if (index.join(links[0], links[1], new_step)) ++joined;
    } else if (links.size() != 2) {
      // Saved before the write, so that the journal holds the old type.
      Undo_Save_Node(node, new_step, 0);
      set_nd(node, 371, 0);
      ++set;
    }
  }
  nv::shell::Set_Busy_Pointer(0);
  ask("(" + general_number(processed) + ") Valve Nodes Were Processed\r\n(" + general_number(set) +
          ") Valve Nodes Were Set As Connection Nodes\r\n(" + general_number(joined) +
          ") Valve Nodes Were Deleted And The Connected Pipes Joined",
      kTitleMessage, NV_MB_OK);
}

// A nonzero mode writes type 1, whatever its value; zero writes 0.
void CMD_Set_Valve_Node(int16_t& mode) {
  int32_t node = 0;
  Pick_Node(0, node, mode != 0 ? "Select A Node To Set As A Valve..." : "Select A Valve Node...", "", 1);
  if (node == 0) return;
  int16_t new_step = 1;
  Undo_Save_Node(node, new_step, 0);
  set_nd(node, 371, mode != 0 ? 1 : 0);
  Hilit_Node_Off(node, 1);
}

void CMD_Remove_Fittings() {
  int32_t pipe = 0;
  Pick_Pipe(1, pipe, "Select Pipe To Remove Fittings From...", "", 1, 1);
  if (pipe == 0) return;
  int16_t new_step = 1;
  Undo_Save_Pipe(pipe, new_step, 0);
  // The rows are released as well: a later join moves every row its
  // owner has, and would bring them back.
  edit_seams().Delete_Pipe_Fittings(pdi(pipe, 1), pdi(pipe, 18), 1, new_step);
  // Cleared only now, because the delete call above still reads field 18 to find the rows.
  set_pd(pipe, 18, 0);
  nv::tables::Recount_Pipe_Fitting_EqL(pipe);
  nv::shell::Set_Solution_State(0);
  Log_Pipe_Change(command_state().Running_Cmd, pipe, 0);
  Hilit_Pipe_Off(pipe, 1);
}

}  // namespace nv::editor
