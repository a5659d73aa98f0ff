// The database update: one model field of every selected pipe, customer or
// node set from a field of the item's attribute record, through the
// mass-update setters, as one undo step, with the count of records changed
// reported.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

// value_text: the value box's text (its first character may carry an
// arithmetic operator); value_code: the attribute field's code (1000, 2000
// or 3000 plus its 1-based position). Reads Selection_Set.
void Apply_DB_Update(int16_t field, const std::string& value_text, int16_t relation, int32_t value_code);

}  // namespace nv::editor
