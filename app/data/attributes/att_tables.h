// Making linked attribute tables: an empty dBASE IV table from field
// definitions, the kind's table from its definition file or definitions,
// a table written straight to a target, the default definitions, the
// display names of the field types, and new records by link id.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/attributes/att_types.h"

namespace nv::data {

// The width of a new table's LINK_ID: a customer's link id holds 40.
inline constexpr int16_t kLinkIdWidth = 40;

std::string Get_Att_Type_Name(int16_t code);
// The kind's linked-table extension (".cdb", ".pdb", ".ndb"), empty for 9.
std::string att_table_extension(int16_t kind);

// The definitions of the kind's open table (names, types, widths), or
// the defaults when none is open; the count written.
int16_t Make_Default_Att_Defs(std::vector<Att_Field_Def>& defs, int16_t kind, const AttKindState& k);

// The definitions an external table (dBase, workbook, CSV) hands on to the
// linked table made in its place: its fields, shown and editable, keyed on
// a LINK_ID put first when it has none. The count (0, the definitions
// untouched, when there are none to hand on). Its values are not carried.
int16_t Linked_Defs_From_External(std::vector<Att_Field_Def>& defs, int16_t count);

// Writes the empty table <folder>/<table>.dbf of definitions 1..count
// (replacing one of that name). False when it could not be written.
bool build_empty_att_table(const std::string& folder, const std::string& table,
                           std::vector<Att_Field_Def>& defs, int16_t count);

int16_t Build_Att_Table_From_DDF(int16_t kind, const std::string& table, const std::string& work_path,
                                 const std::string& definition, int16_t ask);
void Build_Att_Table_From_Defs(int16_t kind, const std::string& table, const std::string& work_path);
// The empty table at target + the kind's extension; Dialog_Result 0 on
// success, -1 (with a message) on failure.
void Make_Att_DB_File(const std::string& target, int16_t kind, const std::vector<Att_Field_Def>& defs,
                      int16_t count);

// What making a filled table needs of the items: their count and link ids,
// and the journal that takes a renumbering back as one undo step. The
// store's values by default; the editing services set the journal.
struct AttItemCalls {
  std::function<int32_t(int16_t kind)> item_count;
  std::function<std::string(int16_t kind, int32_t item)> link_id;
  std::function<void(int16_t kind, int32_t item, const std::string& link)> set_link_id;
  // Marks the item as joined to the table (customers' and pipes' flag).
  std::function<void(int16_t kind, int32_t item)> set_linked;
  std::function<void(int16_t kind, int32_t item, int16_t& new_step)> journal = [](int16_t, int32_t,
                                                                                  int16_t&) {};
};
AttItemCalls& att_item_calls();
void reset_att_item_calls();

// Makes the kind's table at work_path with one record per item, asking
// whether to number the items' link ids afresh.
void Create_Att_DB(int16_t kind, const std::string& table, const std::string& work_path,
                   const std::string& definition, int16_t ask);

// Appends a record with the link id when the kind's table is attached.
void Add_Att_Record(int16_t kind, const std::string& link);

}  // namespace nv::data
