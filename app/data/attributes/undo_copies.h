// Undo copies of attribute rows: before the undo journal changes an item,
// its row's values are copied aside (never into the user's table, so no
// copy is ever saved with it and any link id its field holds has one);
// undo and redo exchange the row's values with the copy.
#pragma once

#include <cstdint>
#include <string>

namespace nv::data {

void Save_Att_Undo_Copy(int32_t record, int16_t kind);
void Restore_Att_Undo_Copy(int32_t record, int16_t kind);
// The same by the item's link id. With an undo step's slot the copy is
// that step's own, so edits of one row in several steps each give back
// their own earlier values.
void save_att_undo_copy_of(int16_t kind, const std::string& link, int16_t step = 0);
void restore_att_undo_copy_of(int16_t kind, const std::string& link, int16_t step = 0);

}  // namespace nv::data
