// The group commands: making groups and changing their members, reporting,
// highlighting and dissolving them, and moving, copying and deleting whole
// groups, user tables and the bill-of-materials table.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

// mode 0 Create Group, 1 Add Feature To Group.
void CMD_Add_To_Group(int16_t mode);
void CMD_Remove_From_Group();
void CMD_Get_Group_ID();
void CMD_Hilit_Group();
void CMD_Dissolve_Group();
void CMD_Dissolve_All_Groups();
// Starts from the member (record, Edit_Item_Kind) when one is given.
void CMD_Move_Group(int32_t record, int16_t kind);
void CMD_Move_BOM_Table();
// mode 0 any group, 1 a user table.
void CMD_Copy_Group(int32_t record, int16_t mode);
// A group ID of 0 asks for a member and the question; another deletes that
// group at once. mode 0 keeps the group's pipes, 1 deletes them too (with
// the question on attached customers).
void CMD_Del_Group(int32_t group, int16_t& new_step, int16_t mode);
void CMD_Del_BOM_Table();

void bind_group_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
