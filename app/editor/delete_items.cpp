#include "editor/delete_items.h"

#include <vector>

#include "base/main_window_hooks.h"
#include "base/shell_helpers.h"
#include "editing/command_support.h"
#include "editing/cust_loads.h"
#include "editing/delete_pipes.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/join_pipes.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// The data panel's item of the kind, offered with the question; Yes takes
// it. Either way the panel lets it go.
int32_t offered(int16_t kind, const char* question) {
  const int32_t item = editor_seams().Get_Panel_Item(kind);
  if (item == 0) return 0;
  pick_state().Panel_Item_Record = 0;
  return ask(question, kTitleMessage, NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) == NV_ID_YES ? item
                                                                                                    : 0;
}

void delete_pipe(int32_t pipe, int16_t delete_custs, int16_t& new_step) {
  edit_seams().Delete_Pipe_Rec(pipe, 1, 1, delete_custs, new_step, 1);
}

// The customers a deleted main leaves without one, named (the first few)
// so that the user knows whom to reassign.
std::string left_without_main(const std::vector<int32_t>& custs) {
  if (custs.empty()) return {};
  constexpr std::size_t kNamed = 4;
  std::string out =
      " - " + std::to_string(custs.size()) +
      (custs.size() == 1 ? " Customer Left Without A Main: " : " Customers Left Without A Main: ");
  for (std::size_t i = 0; i < custs.size() && i < kNamed; ++i) out += (i ? ", " : "") + cust_named(custs[i]);
  if (custs.size() > kNamed) out += " And " + std::to_string(custs.size() - kNamed) + " More";
  return out;
}

}  // namespace

void CMD_Del_Pipe() {
  int32_t pipe = offered(3, "Delete The Currently Selected Pipe...");
  if (pipe == 0) Pick_Pipe(1, pipe, "Select A Pipe...", "", 1, 1);
  if (pipe == 0) return;
  call_method("Grd_Close_Pipe_Page");
  int16_t delete_custs = 0;
  const bool had_custs = pd(pipe, 22) > 0;
  if (had_custs) {
    Hilit_Pipe_On(pipe, 1, 1, 1);
    const int32_t a = ask("Customers Are Attached To The Selected Pipe - Delete The Customers Also...",
                          kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION | NV_MB_DEFBUTTON2);
    if (a == NV_ID_CANCEL) {
      nv::shell::Set_Solution_State(0);
      Hilit_Pipe_Off(pipe, 1);
      return;
    }
    delete_custs = a == NV_ID_YES ? 1 : 0;
  }
  // The highlight goes before the pipe is journaled: an undo gives the
  // pipe back as it was drawn before the command.
  Hilit_Pipe_Off(pipe, 1);
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  const std::string named = pipe_named(pipe);
  const std::vector<int32_t> kept =
      had_custs && delete_custs == 0 ? customers_on(pipe) : std::vector<int32_t>{};
  delete_pipe(pipe, delete_custs, new_step);
  nv::shell::Set_Busy_Pointer(0);
  nv::shell::Show_Status("Pipe Deleted - " + named + (delete_custs != 0 ? " With Its Customers" : "") +
                         left_without_main(kept));
  if (had_custs && delete_custs == 0 && reminders_on())
    ask("Remember To Reassign Any Customers That May Have Been Assigned To This Main...", kTitleReminder,
        NV_MB_OK | NV_MB_INFORMATION);
  nv::shell::Set_Solution_State(0);
  Hilit_Pipe_Off(pipe, 1);
}

void CMD_Del_Node() {
  int32_t node = offered(2, "Delete The Currently Selected Node...");
  if (node == 0) Pick_Node(0, node, "Select A Node...", "", 1);
  if (node == 0) return;
  const std::vector<int32_t> links = store_links_at(node);
  // A node with no pipe joins nothing: it signals like one with one pipe.
  if (links.size() < 2) {
    nv::platform::beep();
    Hilit_Node_Off(node, 1);
    return;
  }
  if (links.size() > 2)
    ask("Cannot Remove A Node When More Than 2 Pipes Are Connected To The Node - Try Again...", kTitleWarning,
        NV_MB_OK);
  int32_t a = links[0], b = links[1];
  int16_t new_step = 1;
  CMD_Join_Pipe(a, b, new_step);
  if (live_node(node)) Hilit_Node_Off(node, 1);
}

void CMD_Del_Zero_Pipes() {
  call_method("Grd_Close_Pipe_Page");
  if (ask("Really Delete All Zero Length Pipes...", kTitleWarning,
          NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES)
    return;
  nv::shell::Set_Busy_Pointer(-1);
  int32_t count = 0;
  // One step for the whole sweep, like the other bulk commands: a ring of
  // steps would let only the last few deletions be taken back.
  int16_t new_step = 1;
  const int32_t n = pipe_count();
  for (int32_t p = 1; p <= n; ++p) {
    if (GetPdtChanged(p) < 0 || pd(p, 9) != 0) continue;
    ++count;
    delete_pipe(p, 0, new_step);
  }
  nv::shell::Set_Busy_Pointer(0);
  ask(general_number(count) + " Pipes Deleted...", kTitleMessage, NV_MB_OK);
  nv::shell::Set_Solution_State(0);
}

void CMD_Del_Cust() {
  int32_t cust = 0;
  if (const int32_t item = editor_seams().Get_Panel_Item(4); item != 0) {
    if (ask("Delete The Currently Selected Customer...", kTitleMessage,
            NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) == NV_ID_YES) {
      cust = item;
      pick_state().Panel_Item_Record = 0;
    }
  }
  while (cust == 0) {
    edit_prompt("Select Customer...");
    if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0) return;
    const ClickPoint& c = wait_state().Click_Point;
    cust = FindCust(c.X, c.Y, 1);
    if (cust == 0) {
      nv::platform::beep();
      continue;
    }
    // The picked customer is the selected one now: asked as well, No the
    // default, and No picks again.
    if (ask("Delete The Currently Selected Customer...", kTitleMessage,
            NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
      cust = 0;
  }
  call_method("Grd_Close_Cust_Page");
  const double x = cd(cust, 406), y = cd(cust, 407), tx = cd(cust, 416), ty = cd(cust, 417);
  const std::string named = cust_named(cust);
  int16_t new_step = 1;
  Delete_Cust_Rec(cust, 1, new_step);
  nv::shell::Set_Solution_State(0);
  nv::shell::Show_Status("Customer Deleted - " + named);
  if (drawing_option(30) == 0) call_method("DrawTempCust", {x, y, tx, ty, 1});
}

void CMD_Del_All_Cust() {
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Node_Page");
  if (ask("Really Delete All Customers...", kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) !=
      NV_ID_YES)
    return;
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  for (int32_t c = 1, n = cust_count(); c <= n; ++c) {
    if (GetCdtChanged(c) == -1) continue;
    Undo_Save_Cust(c, new_step, 0);
    DelCust(c);
  }
  for (int32_t p = 1, n = pipe_count(); p <= n; ++p) {
    if (GetPdtChanged(p) < 0) continue;
    Undo_Save_Pipe(p, new_step, 0);
    set_pd(p, 22, 0);
    set_pd(p, 32, 1);
  }
  for (int32_t d = 1, n = node_count(); d <= n; ++d) {
    if (GetNdtChanged(d) == -1) continue;
    Undo_Save_Node(d, new_step, 0);
    set_nd(d, 310, 0);
    set_nd(d, 341, 0);
    set_nd(d, 332, 1);
  }
  nv::shell::Set_Busy_Pointer(0);
  if (reminders_on())
    ask("All Customers Deleted - Pipe And Node Data Updated...", kTitleReminder,
        NV_MB_OK | NV_MB_INFORMATION);
  nv::shell::Set_Solution_State(0);
}

void Delete_Selected_Cust() {
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  const std::vector<int32_t>& set = pick_state().Selection_Set;
  const int32_t count = set.empty() ? 0 : set[0];
  int32_t deleted = 0;
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t c = set[size_t(i)];
    if (!live_cust(c)) continue;
    if (cdi(c, 433) == 0 || GetFacActiveCust(c) != 0) {
      Delete_Cust_Rec(c, 1, new_step);
      ++deleted;
    }
  }
  nv::shell::Set_Busy_Pointer(0);
  ask(general_number(count) + " Customers Selected - " + general_number(deleted) + " Customers Deleted...",
      kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
  nv::shell::Set_Solution_State(0);
}

void Remove_Selected_Service_Data() {
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  const std::vector<int32_t>& set = pick_state().Selection_Set;
  const int32_t count = set.empty() ? 0 : set[0];
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t c = set[size_t(i)];
    if (!live_cust(c)) continue;
    Undo_Save_Cust(c, new_step, 0);
    Detach_Cust_From_Pipe(c, 1, 1, new_step);
    set_cd(c, 433, 0);
    set_cd(c, 416, 0);
    set_cd(c, 417, 0);
  }
  nv::shell::Set_Busy_Pointer(0);
  ask("Service Line Data Removed From " + general_number(count) + " Customers...", kTitleMessage,
      NV_MB_OK | NV_MB_INFORMATION);
  nv::shell::Set_Solution_State(0);
}

}  // namespace nv::editor
