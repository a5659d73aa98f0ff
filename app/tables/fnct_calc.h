// The field update and item search engine: one condition searched over one
// item class (with the found records turned into related records of another
// kind on request), and one field set on every record of Selection_Set as
// one undo step, with the questions, refusals and count message around it.
// The per-kind evaluators and setters are the query engine's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nv::tables {

// Item classes: 3 links, 2 nodes, 4 customers, 9 user texts, 25 user
// graphics, -1 none.
int16_t Field_Item_Class(int16_t field);

// Fills Selection_Set. relation may come back as -12 (every record the
// facility filter passes) and mode 8 as 0 (the user-graphic type searched).
// Query_Origin is editor_seams().Query_Caller.
void Run_Item_Search(int16_t target_field, int16_t search_field, int16_t& relation, const std::string& value,
                     int32_t value_code, int16_t& mode);

// Sets the field on every record of Selection_Set. relation 12 or -12
// marks an all-records run. `entry` is the code of the list entry the value
// names, none when it names none: a coded field given none, or a code no
// entry gives, is refused with nothing written.
void Apply_Field_Update(int16_t field, const std::string& value, int16_t relation, std::optional<int32_t> entry,
                        const std::string& search_text);

// What the last Apply_Field_Update did: records counted, and whether it
// ended before the walk (a refused value or a question answered No).
struct FieldUpdateOutcome {
  int32_t updated = 0;
  bool walked = false;
};
const FieldUpdateOutcome& last_field_update();

// Binds the editor's "Apply_Field_Update" method and the query engine's
// search driver to the routines above.
void bind_fnct_calc_hooks();

}  // namespace nv::tables
