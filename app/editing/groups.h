// Groups of user texts, user graphics and pipes: picking the members of a
// new or extended group, group types, retyping and deleting a group.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace nv::editor {

// Edit_Item_Kind of a group member.
inline constexpr int16_t kGroupLine = 1, kGroupPipe = 3, kGroupSymbol = 8, kGroupText = 9, kGroupImage = 10;

struct GroupPick {
  int32_t record = 0;
  int16_t kind = 0;
};
// Element 0 holds the count in `record`; elements 1..n the picks.
std::vector<GroupPick>& Group_Pick_List();

int32_t Select_Group_Features();
int32_t Get_Item_Group_Type(int32_t record, int16_t kind);
bool Is_Special_Table_Group(int32_t group_type);
bool Is_Group_Type_Editable(int32_t group_type);
void Set_Group_Type(int32_t group, int32_t type, int32_t ignored, int16_t with_pipes, int16_t& new_step);
void Delete_Group_Members(int32_t group, int16_t delete_pipes, int16_t& new_step);

// The pipe deletion the group delete hands its pipes to (journaled, with
// orphaned end nodes and attached customers).
std::function<void(int32_t pipe, int16_t& new_step)>& Group_Delete_Pipe();

}  // namespace nv::editor
