/*
 * Sets, clears and searches by the flag that each node, pipe and customer record carries in one
 * field. Flags come from picks, from a query dialog's selection or from a search, and the value
 * tells them apart: the query writes 2, the error clears look for 4, and the intersection clears
 * look for 3, -1 and -3 on nodes. Picks, queries and clears go through write_flag, which journals
 * a record before changing it, and a command passes one new-step flag through all its writes so
 * that they form one undo step. The query and the searches share Selection_Set, whose slot 0 holds
 * the count and whose records start at slot 1. bind_flag_methods makes the commands callable by
 * name.
 */
#include "editor/item_flags.h"

#include <string>

#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/SetFuzzy.h"
#include "editwin/command_table.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Compared directly with Panel_Item_Kind, so these numbers must stay in step with the ones stored
// there.
enum Kind : int16_t { kNode = 2, kPipe = 3, kCust = 4 };

// The flag's field number differs by record type, so a kind always has to go with its own field.
constexpr int32_t kNodeFlag = 367, kPipeFlag = 99, kCustFlag = 446;
// Exactly 10000 items pass without a question; 10001 bring up the warning.
constexpr int32_t kLargeCount = 10000;

// Anything that is neither node nor pipe is read as a customer. The record number is not checked
// here, so callers keep it within count_of.
int32_t flag_of(int16_t kind, int32_t r) {
  return kind == kNode ? ndi(r, kNodeFlag) : kind == kPipe ? pdi(r, kPipeFlag) : cdi(r, kCustFlag);
}
int32_t count_of(int16_t kind) {
  return kind == kNode ? node_count() : kind == kPipe ? pipe_count() : cust_count();
}

// Journals the record, then writes the flag: nodes through the store's
// setter, pipes and customers straight into the record (or through their
// setter where the command says so).
void write_flag(int16_t kind, int32_t r, int32_t v, int16_t& new_step, bool straight) {
  switch (kind) {
    case kNode:
      // Saved before the write, so that the journal holds the old flag. The other two kinds keep
      // the same order.
      Undo_Save_Node(r, new_step, 0);
      set_nd(r, kNodeFlag, v);
      break;
    case kPipe:
      Undo_Save_Pipe(r, new_step, 0);
      if (straight)
        FlagPipe(r, v);
      else
        set_pd(r, kPipeFlag, v);
      break;
    default:
      Undo_Save_Cust(r, new_step, 0);
      if (straight)
        FlagCust(r, v);
      else
        set_cd(r, kCustFlag, v);
  }
}

// The caller takes a result of 0 or less as nothing found at that place.
int32_t find_at(int16_t kind, double x, double y) {
  if (kind == kNode) return Find_Node_At_XY(x, y, 1);
  if (kind == kPipe) {
    // A search placed in the seam takes over from the built-in one for pipes.
    if (auto& f = edit_seams().Find_Pipe_At_XY) return f(x, y);
    return Find_Pipe_At_XY(x, y, 1, 0);
  }
  return Find_Cust_At_XY(x, y, 1);
}

void highlight(int16_t kind, int32_t r, bool on) {
  switch (kind) {
    case kNode:
      on ? Hilit_Node_On(r, 1) : Hilit_Node_Off(r, 1);
      break;
    case kPipe:
      on ? Hilit_Pipe_On(r, 1, 0, 1) : Hilit_Pipe_Off(r, 1);
      break;
    default:
      on ? Hilit_Cust_On(r, 1) : Hilit_Cust_Off(r, 1);
  }
}

void pick_loop(int16_t kind, int16_t value) {
  // Declared outside the loop, so that all picks of one run share the same undo step.
  int16_t new_step = 1;
  PickState& p = pick_state();
  // An item already chosen in the panel is used instead of asking. The range check drops a record
  // number beyond the present count, and then the picks start as usual.
  if (p.Panel_Item_Kind == kind && p.Panel_Item_Record > 0 && p.Panel_Item_Record <= count_of(kind)) {
    const int32_t r = p.Panel_Item_Record;
    // Used up at once, so the next command does not act on the same item again.
    p.Panel_Item_Record = 0;
    write_flag(kind, r, value, new_step, false);
    return;
  }
  const char* what = kind == kNode   ? "Select Node To "
                     : kind == kPipe ? "Select Pipe To "
                                     : "Select Customer To ";
  command_state().Multi_Pick_Loop = 1;
  for (;;) {
    edit_prompt(std::string(what) + (value != 0 ? "Flag" : "Clear") +
                " - Or Right-Click Or Type 'E' To End...");
    // A non-zero wait or a dialog result of 45 ends the loop; items flagged so far stay flagged.
    if (GDI_Mouse_Wait(0, 1, -1, 1, 0) != 0 || dialog_result_ref() == 45) break;
    const ClickPoint& c = wait_state().Click_Point;
    const int32_t r = find_at(kind, c.X, c.Y);
    // A miss only beeps and asks again.
    if (r <= 0) {
      nv::platform::beep();
      continue;
    }
    highlight(kind, r, true);
    write_flag(kind, r, value, new_step, false);
    highlight(kind, r, false);
  }
}

// Walks the records of a kind (deleted ones too), or the one record
// given, and clears the flags that equal the value (any non-zero value
// when `any`).
// The number of flags it cleared.
int32_t clear_by_value(int16_t kind, int32_t value, bool any, int32_t record, bool straight,
                       int16_t& new_step) {
  nv::shell::Set_Busy_Pointer(-1);
  const int32_t n = count_of(kind);
  // A record of 0 or less means all of them. The second loop test guards a single record past the
  // end: record 7 of 5 gives no round and a count of 0.
  const int32_t from = record > 0 ? record : 1, to = record > 0 ? record : n;
  int32_t cleared = 0;
  for (int32_t r = from; r <= to && r <= n; ++r) {
    const int32_t f = flag_of(kind, r);
    // With flags 1, 2 and 4, value 2 clears just the second, while any clears all three. Records
    // that do not match are skipped before the journal, so they add no undo entries.
    if (!(any ? f != 0 : f == value)) continue;
    write_flag(kind, r, 0, new_step, straight);
    ++cleared;
  }
  nv::shell::Set_Busy_Pointer(0);
  return cleared;
}

// The query dialog run for a kind; its matches take the item flag. Every
// kind is journalled, so that an undo takes back this command and no
// earlier one.
void flag_by_query(int16_t kind, int16_t caller) {
  // Tells the dialog which command opened it: 1000 for nodes, 1001 for customers, 1002 for pipes.
  editor_seams().Query_Caller = caller;
  int16_t& shown = wait_state().Modal_Dialog_Shown;
  // Raised only while the dialog call runs, and lowered before the selection is read.
  shown = 1;
  if (auto& q = editor_seams().SetQuery) q();
  shown = 0;
  const auto& set = pick_state().Selection_Set;
  // A selection of {3, 12, 40, 41} means three records: 12, 40 and 41. An empty set or a count of
  // 0 changes nothing.
  const int32_t n = set.empty() ? 0 : set[0];
  if (n <= 0) return;
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  const int32_t count = count_of(kind);
  // Bounded by the count and by the real size, so a count larger than the set cannot read past its
  // end.
  for (int32_t i = 1; i <= n && size_t(i) < set.size(); ++i) {
    const int32_t r = set[size_t(i)];
    // Record numbers outside the store are skipped. The 2 written here is the value the Item
    // clears look for, so the two must change together.
    if (r >= 1 && r <= count) write_flag(kind, r, 2, new_step, kind != kNode);
  }
  nv::shell::Set_Busy_Pointer(0);
}

int32_t selection_count() {
  const auto& set = pick_state().Selection_Set;
  return set.empty() ? 0 : set[0];
}

// The large-count warning of the two searches; false when the user
// declines.
bool large_count_accepted(int32_t n, const char* items, const char* command) {
  if (n <= kLargeCount) return true;
  // Only a Yes goes on; any other answer makes the search command return before it has changed a
  // flag.
  return ask(std::string("This Command Will Process A Large Number Of ") + items +
                 ". The Command May Take An Extended Time To Complete. Consider Using the " + command +
                 " Command To Reduce The Selection Before Executing This Command - Continue With The "
                 "Command...",
             kTitleWarning, NV_MB_YESNO | NV_MB_EXCLAMATION) == NV_ID_YES;
}

}  // namespace

// Value 0 turns the three pick commands into clears, in the prompt as well as in the write.
void CMD_Flag_Node(int16_t value) { pick_loop(kNode, value); }
void CMD_Flag_Pipe(int16_t value) { pick_loop(kPipe, value); }
void CMD_Flag_Cust(int16_t value) { pick_loop(kCust, value); }

// Clears one picked customer and ends, unlike the pick loop. A cancelled pick returns before
// anything is journalled.
void CMD_Clear_Cust_Flag() {
  int32_t c = Pick_Cust("Select Customer To Clear Flag For...", "", 1);
  if (c <= 0) return;
  int16_t new_step = 1;
  write_flag(kCust, c, 0, new_step, false);
  Hilit_Cust_Off(c, 1);
}

void CMD_Flag_Node_Item() { flag_by_query(kNode, 1000); }
void CMD_Flag_Cust_Item() { flag_by_query(kCust, 1001); }
void CMD_Flag_Pipe_Item() { flag_by_query(kPipe, 1002); }

namespace {

// The clears with the step they journal into, so that Clear All is one
// undo step like every other command.
// The clears answer how many flags they cleared.
int32_t clear_error_flags(int16_t scope, int16_t& new_step) {
  // Scope 1 is customers, 2 nodes, 3 pipes and 4 all of them; other scopes clear nothing and
  // return 0. The 4 handed to clear_by_value is the flag value, not the scope.
  int32_t n = 0;
  if (scope == 1 || scope == 4) n += clear_by_value(kCust, 4, false, 0, true, new_step);
  if (scope == 2 || scope == 4) n += clear_by_value(kNode, 4, false, 0, false, new_step);
  if (scope == 3 || scope == 4) n += clear_by_value(kPipe, 4, false, 0, true, new_step);
  return n;
}
int32_t clear_node_flags(int32_t record, int16_t& new_step) {
  const int32_t n = clear_by_value(kNode, 0, true, record, false, new_step);
  // Switched off even when a single record was given or no flag was found.
  Set_View_Setting(113, 0);
  return n;
}
int32_t clear_intersect_flags(int16_t reset, int16_t& new_step) {
  nv::shell::Set_Busy_Pointer(-1);
  const int32_t n = node_count();
  int32_t cleared = 0;
  for (int32_t r = 1; r <= n; ++r) {
    const int32_t f = ndi(r, kNodeFlag);
    // Value 3 always goes; -1 and -3 go only with reset at 1. Three values at once are more than
    // clear_by_value can match, hence the separate loop.
    if (!(f == 3 || (reset == 1 && (f == -1 || f == -3)))) continue;
    write_flag(kNode, r, 0, new_step, false);
    ++cleared;
  }
  nv::shell::Set_Busy_Pointer(0);
  return cleared;
}
// A marker is not a record flag and has no journal entry. It counts as 1 if it was on, and is
// reset to its defaults either way.
int32_t clear_marker(FindMarker& m) {
  const int32_t n = m.on != 0 ? 1 : 0;
  m = FindMarker{};
  return n;
}

}  // namespace

void CMD_Clear_Node_Item_Flags() {
  int16_t new_step = 1;
  say_cleared(clear_by_value(kNode, 2, false, 0, false, new_step), "Node Item Flag");
}
void CMD_Clear_Cust_Item_Flags() {
  int16_t new_step = 1;
  say_cleared(clear_by_value(kCust, 2, false, 0, true, new_step), "Customer Item Flag");
}
void CMD_Clear_Pipe_Item_Flags() {
  int16_t new_step = 1;
  say_cleared(clear_by_value(kPipe, 2, false, 0, true, new_step), "Pipe Item Flag");
}

// Kept apart from the command so that the count can be had without a message.
int32_t Clear_Error_Flag_Values(int16_t scope) {
  int16_t new_step = 1;
  return clear_error_flags(scope, new_step);
}
void CMD_Clear_Error_Flags(int16_t& scope) { say_cleared(Clear_Error_Flag_Values(scope), "Error Flag"); }

// With no record given (the Clear All commands) the count cleared is said;
// a find flag's clear says its own.
void CMD_Clear_Node_Flags(int32_t record) {
  int16_t new_step = 1;
  // The count covers node flags of any value, the item and error ones included.
  const int32_t n = clear_node_flags(record, new_step);
  if (record == 0) say_cleared(n, "Node Flag");
}
void CMD_Clear_Pipe_Flags(int32_t record) {
  int16_t new_step = 1;
  const int32_t n = clear_by_value(kPipe, 0, true, record, true, new_step);
  if (record == 0) say_cleared(n, "Pipe Flag");
}
void CMD_Clear_Cust_Flags(int32_t record) {
  int16_t new_step = 1;
  const int32_t n = clear_by_value(kCust, 0, true, record, true, new_step);
  if (record == 0) say_cleared(n, "Customer Flag");
}

void CMD_Clear_Gtx_Flags() {
  say_cleared(clear_marker(paint_state().Gtx_Find_Marker), "User Text Find Flag");
}

void CMD_Clear_All_Flags() {
  int16_t new_step = 1;
  // Any flag clears the error and item values too, so those passes find
  // only what the first three left.
  int32_t n = clear_by_value(kCust, 0, true, 0, true, new_step);
  // A record cleared here reads 0 in the later passes, so it is counted once: a node with flag 2
  // adds 1 now and nothing in the item pass.
  n += clear_node_flags(0, new_step);
  n += clear_by_value(kPipe, 0, true, 0, true, new_step);
  n += clear_by_value(kCust, 2, false, 0, true, new_step);
  n += clear_by_value(kNode, 2, false, 0, false, new_step);
  n += clear_by_value(kPipe, 2, false, 0, true, new_step);
  n += clear_error_flags(4, new_step);
  // Reset is given as 1, so the -1 and -3 values are covered without asking the user.
  n += clear_intersect_flags(1, new_step);
  PaintState& p = paint_state();
  n += clear_marker(p.Gtx_Find_Marker);
  n += clear_marker(p.Entity_Find_Marker);
  n += clear_marker(p.GeoFind_Marker);
  say_cleared(n, "Flag");
}

void CMD_Flag_BadPID() {
  // The customer page is closed before the flags are rewritten.
  call_method("Grd_Close_Cust_Page");
  nv::shell::Set_Busy_Pointer(-1);
  int32_t bad = 0;
  const int32_t n = cust_count();
  for (int32_t c = 1; c <= n; ++c) {
    // Records with a negative value here keep their flag and are not counted.
    if (GetCdtChanged(c) < 0) continue;
    // Wipes whatever flag was there, query and error values too, so that afterwards a 1 on a
    // visited customer marks a bad assignment.
    FlagCust(c, 0);
    // Field 433 holds the customer's pipe, the field CMD_Insert_Facility sets when it moves
    // customers. Only 0 counts as bad.
    if (cdi(c, 433) == 0) {
      FlagCust(c, 1);
      ++bad;
    }
  }
  nv::shell::Set_Busy_Pointer(0);
  ask("Flagging Complete...\r\n\r\n   Customers With Bad Pipe Assignments = " + std::to_string(bad),
      kTitleMessage, NV_MB_OK);
}

namespace {

// The clear of the intersection flags, asking about the allow flags first
// unless told: the count cleared, -1 when cancelled.
int32_t ask_and_clear_intersect_flags(int16_t& reset) {
  // Zeroed first, so that a -1 afterwards can only come from the cancel below.
  dialog_result_ref() = 0;
  // A reset that is already non-zero skips the question.
  if (reset == 0) {
    const int32_t a = ask("Reset 'Allow Intersection Flag' Option...", kTitleMessage,
                          NV_MB_YESNOCANCEL | NV_MB_DEFBUTTON2 | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) {
      dialog_result_ref() = -1;
      return -1;
    }
    // Written through the reference, so the caller learns the choice. A No leaves it at 0 and the
    // allow flags stay.
    if (a == NV_ID_YES) reset = 1;
  }
  int16_t new_step = 1;
  return clear_intersect_flags(reset, new_step);
}

}  // namespace

void CMD_Clear_Intersect_Flags(int16_t& reset) {
  const int32_t n = ask_and_clear_intersect_flags(reset);
  // A cancel returns -1 and says nothing, while a count of 0 is still reported.
  if (n >= 0) say_cleared(n, "Intersection Flag");
}

void CMD_Flag_Intersections(int16_t selected_only) {
  auto& set = pick_state().Selection_Set;
  // Leaves one slot holding a count of 0. This drops any former selection and still gives the
  // search a valid array to read.
  if (selected_only == 0) set.assign(1, 0);
  const int32_t n = selected_only != 0 ? selection_count() : node_count();
  if (!large_count_accepted(n, "Nodes", "Edit Multiple Nodes")) return;
  const float t = Ask_Fuzzy_Tolerance();
  // A negative tolerance ends the command before any old flag is cleared.
  if (t < 0) return;
  // Always starts at 0, so the question about the allow flags is asked on every run.
  int16_t reset = 0;
  ask_and_clear_intersect_flags(reset);
  // The cancel is read from the dialog result, which is set back to 0 so that it does not linger
  // for later code.
  if (dialog_result_ref() == -1) {
    dialog_result_ref() = 0;
    return;
  }
  nv::shell::Set_Busy_Pointer(-1);
  // Runs after the old intersection flags are cleared, so the value 3 flags of an earlier search
  // do not mix with the new ones.
  const int32_t found = FindIntersect(t, selected_only, set.data());
  nv::shell::Set_Busy_Pointer(0);
  if (found > 0)
    ask(std::to_string(found) + " Unbroken Intersections Found - They Will Be Flagged...", kTitleMessage,
        NV_MB_OK | NV_MB_EXCLAMATION);
  else
    ask("No Unbroken Intersections Found...", kTitleMessage, NV_MB_OK);
  // Both view settings are turned on and the image repainted even when nothing was found.
  Set_View_Setting(23, 1);
  Set_View_Setting(109, 1);
  Paint_Image(1, 0);
}

void CMD_Flag_Crossings(int16_t selected_only) {
  auto& set = pick_state().Selection_Set;
  if (selected_only == 0) set.assign(1, 0);
  const int32_t n = selected_only != 0 ? selection_count() : pipe_count();
  // The search works on pipes, so the advice names the pipes' command.
  if (!large_count_accepted(n, "Pipes", "Edit Multiple Pipes")) return;
  const float t = Ask_Fuzzy_Tolerance();
  if (t < 0) return;
  // Asked before the search because the answer is passed to it. The second button, No, is the
  // default, so a plain Enter keeps the old markers; Cancel leaves without searching.
  const int32_t a = ask("Delete Existing Crossing Markers...", kTitleMessage,
                        NV_MB_YESNOCANCEL | NV_MB_DEFBUTTON2 | NV_MB_QUESTION);
  if (a == NV_ID_CANCEL) return;
  nv::shell::Set_Busy_Pointer(-1);
  const int32_t found = FindCrossings(t, selected_only, set.data(), a == NV_ID_YES ? 1 : 0);
  nv::shell::Set_Busy_Pointer(0);
  // One crossing has its own wording. The next test therefore catches 0 and anything below it, and
  // the last branch starts at 2.
  if (found == 1)
    ask("1 Crossing Found - It Will Be Marked...", kTitleMessage, NV_MB_OK | NV_MB_EXCLAMATION);
  else if (found < 2)
    ask("No Crossings Found...", kTitleMessage, NV_MB_OK);
  else
    ask(std::to_string(found) + " Crossings Found - They Will Be Marked...", kTitleMessage,
        NV_MB_OK | NV_MB_EXCLAMATION);
  Paint_Image(1, 0);
}

void CMD_Del_Crossings() {
  // Both pages are closed before the question, so they stay closed even when the answer is No.
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Node_Page");
  if (ask("Really Delete All Crossing Markers...", kTitleMessage,
          NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  nv::shell::Set_Busy_Pointer(-1);
  DeleteCrossings();
  nv::shell::Set_Busy_Pointer(0);
  // The deletion is done by now; the setting only decides whether a message says so.
  if (reminders_on()) ask("All Crossing Markers Deleted...", kTitleReminder, NV_MB_OK | NV_MB_INFORMATION);
}

void bind_flag_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  // A body a test or a later module put in place stays.
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    // The first entry under a name wins, so whatever should replace one of these has to be in the
    // map before this call.
    if (!m.count(name)) m[name] = std::move(f);
  };
  // A missing argument reads as 0. That means clear for the three pick commands, every record for
  // the node, pipe and customer clears, and no scope at all for the error clear.
  auto arg = [](MethodCall& c) { return c.args.empty() ? 0.0 : c.args[0]; };
  put("CMD_Flag_Node", [arg](MethodCall& c) { CMD_Flag_Node(int16_t(arg(c))); });
  put("CMD_Flag_Pipe", [arg](MethodCall& c) { CMD_Flag_Pipe(int16_t(arg(c))); });
  put("CMD_Flag_Cust", [arg](MethodCall& c) { CMD_Flag_Cust(int16_t(arg(c))); });
  put("CMD_Clear_Cust_Flag", [](MethodCall&) { CMD_Clear_Cust_Flag(); });
  put("CMD_Flag_Node_Item", [](MethodCall&) { CMD_Flag_Node_Item(); });
  put("CMD_Flag_Cust_Item", [](MethodCall&) { CMD_Flag_Cust_Item(); });
  put("CMD_Flag_Pipe_Item", [](MethodCall&) { CMD_Flag_Pipe_Item(); });
  put("CMD_Clear_Node_Item_Flags", [](MethodCall&) { CMD_Clear_Node_Item_Flags(); });
  put("CMD_Clear_Cust_Item_Flags", [](MethodCall&) { CMD_Clear_Cust_Item_Flags(); });
  put("CMD_Clear_Pipe_Item_Flags", [](MethodCall&) { CMD_Clear_Pipe_Item_Flags(); });
  put("CMD_Clear_Error_Flags", [arg](MethodCall& c) {
    int16_t scope = int16_t(arg(c));
    CMD_Clear_Error_Flags(scope);
  });
  put("CMD_Clear_Node_Flags", [arg](MethodCall& c) { CMD_Clear_Node_Flags(int32_t(arg(c))); });
  put("CMD_Clear_Pipe_Flags", [arg](MethodCall& c) { CMD_Clear_Pipe_Flags(int32_t(arg(c))); });
  put("CMD_Clear_Cust_Flags", [arg](MethodCall& c) { CMD_Clear_Cust_Flags(int32_t(arg(c))); });
  put("CMD_Clear_Gtx_Flags", [](MethodCall&) { CMD_Clear_Gtx_Flags(); });
  put("CMD_Clear_All_Flags", [](MethodCall&) { CMD_Clear_All_Flags(); });
  put("CMD_Flag_BadPID", [](MethodCall&) { CMD_Flag_BadPID(); });
  put("CMD_Clear_Intersect_Flags", [arg](MethodCall& c) {
    int16_t reset = int16_t(arg(c));
    CMD_Clear_Intersect_Flags(reset);
    // Hands the user's choice back to the caller, but only when there was an argument to hold it;
    // the list is not made longer.
    if (!c.args.empty()) c.args[0] = reset;
  });
  put("CMD_Flag_Intersections", [arg](MethodCall& c) { CMD_Flag_Intersections(int16_t(arg(c))); });
  put("CMD_Flag_Crossings", [arg](MethodCall& c) { CMD_Flag_Crossings(int16_t(arg(c))); });
  put("CMD_Del_Crossings", [](MethodCall&) { CMD_Del_Crossings(); });
}

}  // namespace nv::editor
