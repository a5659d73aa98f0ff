// Undo copies of attribute rows: before the undo journal changes an item,
// its row is copied into a shadow row of the same table (its LINK_ID with
// "_*" after it); undo and redo swap the row and its shadow.
#pragma once

#include <cstdint>
#include <string>

namespace nv::data {

void Save_Att_Undo_Copy(int32_t record, int16_t kind);
void Restore_Att_Undo_Copy(int32_t record, int16_t kind);
// The same by the item's link id. With an undo step's slot the copy is
// that step's own (its LINK_ID "<link>_<slot>_*"), so edits of one row in
// several steps each give back their own earlier values.
void save_att_undo_copy_of(int16_t kind, const std::string& link, int16_t step = 0);
void restore_att_undo_copy_of(int16_t kind, const std::string& link, int16_t step = 0);

}  // namespace nv::data
