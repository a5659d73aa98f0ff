/*
 * Turns a click into a grouped item with its group ID and type, prompting again while the clicked
 * item has no group.
 */
#include "editor/annotation/group_member_pick.h"

#include "editing/command_support.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "platform/desktop_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {

bool Pick_Group_Member(const std::string& prompt, GroupMember& member, bool again_on_nothing) {
  WaitState& w = wait_state();
  for (;;) {
    edit_prompt(prompt);
    if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0) return false;
    int16_t kind = 0;
    const int32_t item = FindAnyItemXY(0, 1, 0, 1, 1, 0, w.Click_Point.X, w.Click_Point.Y, 1, 0, &kind);
    if (item <= 0) {
      if (!again_on_nothing) return false;
      nv::platform::beep();
      continue;
    }
    const int32_t id = int32_t(GetItemVal(item, kind, 0));
    if (id == 0) {
      show_error("The Selected Feature Is Not Part Of A Group - Try Again...");
      continue;
    }
    // The member is filled in just on success, so after false it still holds what the caller put
    // there, and after true its group ID is never 0.
    member.item = GroupPick{item, kind};
    member.group_id = id;
    member.group_type = int32_t(GetItemVal(item, kind, 2));
    return true;
  }
}

}  // namespace nv::editor
