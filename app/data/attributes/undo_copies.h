// Undo copies of attribute rows: before the undo journal changes an item,
// its row is copied into a shadow row of the same table (its LINK_ID with
// "_*" after it); undo and redo swap the row and its shadow.
#pragma once

#include <cstdint>
#include <string>

namespace nv::data {

void Save_Att_Undo_Copy(int32_t record, int16_t kind);
void Restore_Att_Undo_Copy(int32_t record, int16_t kind);
// The same by the item's link id.
void save_att_undo_copy_of(int16_t kind, const std::string& link);
void restore_att_undo_copy_of(int16_t kind, const std::string& link);

}  // namespace nv::data
