/*
 * Deletes user texts one at a time, by invalid position, or all together. The single and the
 * delete-all command ask Group_Member_Rule what a text's group allows and act on its verdict,
 * while the purge looks at coordinates alone. Each text deleted directly here is journaled first,
 * because the undo entry needs the record as it was.
 */
#include "editor/annotation/gtx_delete.h"

#include <cmath>
#include <string>

#include "base/shell_helpers.h"
#include "editing/command_support.h"
#include "editing/group_protection.h"
#include "editing/groups.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editwin/coord_entry.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

void end_command() {
  GDI_Clear_CMD_Line();
  Cmd_Active() = 0;
}

void report_deleted(int32_t count) {
  ask(std::to_string(count) + " User Text Records Were Deleted...", kTitleMessage,
      NV_MB_OK | NV_MB_EXCLAMATION);
}

bool live_text(int32_t t) { return t >= 1 && t <= gtx_count() && GetGtxDeleted(t) == 0; }

// Not a place on the map: outside the coordinate limits, the origin, or
// no number at all.
bool invalid_place(double x, double y) {
  // Tested before the range, since comparisons with NaN are false and a range test alone might let
  // one pass.
  if (!std::isfinite(x) || !std::isfinite(y)) return true;
  return Check_Coordinate_Range(x, y, 0, 1) != 0;
}

}  // namespace

void CMD_Del_Gtx(int32_t rno) {
  Cmd_Active() = 2;
  if (!Have_User_Text()) return end_command();
  int32_t text = rno;
  if (text == 0) {
    bool picked = false;
    text = Pick_Gtx("Select User Text...", picked);
  }
  // Covers a cancelled pick as well as a row number that is out of range or already deleted.
  if (!live_text(text)) return end_command();
  const int32_t group = int32_t(gtx_field(text, 610));
  const MemberRule rule = Group_Member_Rule(MemberOp::DeleteText, group, int32_t(gtx_field(text, 611)));
  if (rule.verdict == MemberVerdict::Refused) {
    ask(rule.message, kTitleWarning, NV_MB_OK | NV_MB_EXCLAMATION);
    return end_command();
  }
  int16_t new_step = 1;
  if (rule.verdict == MemberVerdict::WholeGroup) {
    Delete_Group_Members(group, 0, new_step);
  } else {
    Undo_Save_Gtx(text, new_step, 0);
    DelTXY(text);
  }
  FindMarker& found = paint_state().Gtx_Find_Marker;
  // The text's coordinates are read after its deletion; a find marker standing on exactly that
  // spot would otherwise point at nothing.
  if (found.on != 0 && found.X == gtx_field(text, 617) && found.Y == gtx_field(text, 618)) found.on = 0;
  if (!auto_repaint()) draw_text_now(text, true);
  end_command();
}

void CMD_Purge_Gtx() {
  if (ask("Really Delete All User Text Records With Invalid Coordinates...", kTitleMessage,
          NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  int32_t deleted = 0;
  const int32_t n = gtx_count();
  for (int32_t t = 1; t <= n; ++t) {
    if (GetGtxDeleted(t) != 0) continue;
    // The group is not consulted, so a table or leader text at an invalid place is deleted like
    // any other.
    if (!invalid_place(gtx_field(t, 617), gtx_field(t, 618))) continue;
    Undo_Save_Gtx(t, new_step, 0);
    DelTXY(t);
    ++deleted;
  }
  if (deleted > 0) nv::shell::Set_Solution_State(0);
  nv::shell::Set_Busy_Pointer(0);
  report_deleted(deleted);
}

void CMD_Del_All_Gtx() {
  if (!Have_User_Text()) return;
  if (ask("Really Delete All User Text...", kTitleMessage, NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) !=
      NV_ID_YES)
    return;
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  int32_t deleted = 0;
  int32_t tables = 0;  // 0 not asked yet, then the answer
  const int32_t n = gtx_count();
  for (int32_t t = 1; t <= n; ++t) {
    if (GetGtxDeleted(t) != 0) continue;
    const int32_t group = int32_t(gtx_field(t, 610));
    const MemberRule rule = Group_Member_Rule(MemberOp::DeleteAllTexts, group, int32_t(gtx_field(t, 611)));
    if (rule.verdict == MemberVerdict::Ask) {
      // Asked at the first such text, and the answer holds for the rest. A No skips these texts
      // while all others are still deleted. The busy pointer is lifted while the question is open.
      if (tables == 0) {
        nv::shell::Set_Busy_Pointer(0);
        tables = ask(rule.message, kTitleMessage, NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION);
        nv::shell::Set_Busy_Pointer(-1);
      }
      if (tables != NV_ID_YES) continue;
    }
    Undo_Save_Gtx(t, new_step, 0);
    DelTXY(t);
    ++deleted;
    if (rule.verdict != MemberVerdict::WholeGroup) continue;
    const int32_t line = FindLeaderEnd(group);
    // Several texts may share a group, so a line already deleted with an earlier one is not
    // journaled and deleted twice.
    if (line > 0 && GetUgdDeleted(line) == 0) {
      Undo_Save_Ugd(line, new_step, 1, 0, 1);
      DelUGDXY(line, 1);
    }
  }
  nv::shell::Set_Busy_Pointer(0);
  report_deleted(deleted);
}

}  // namespace nv::editor
