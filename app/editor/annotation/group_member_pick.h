// The pick the group commands start from: a pipe, user text or user
// graphic that belongs to a group.
#pragma once

#include <cstdint>
#include <string>

#include "editing/groups.h"

namespace nv::editor {

struct GroupMember {
  GroupPick item;  // record and Edit_Item_Kind
  int32_t group_id = 0;
  int32_t group_type = 0;
};

// Prompts and waits until a grouped item is clicked. False when the wait
// was cancelled, or when nothing was found and `again_on_nothing` is false.
bool Pick_Group_Member(const std::string& prompt, GroupMember& member, bool again_on_nothing = true);

}  // namespace nv::editor
