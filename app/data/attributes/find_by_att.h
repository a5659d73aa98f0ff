// Finding customers and pipes by what their attribute rows say, and the
// field lists of attribute files and definitions.
#pragma once

#include <cstdint>
#include <string>

namespace nv::lists {
class ListControl;
}

namespace nv::data {

// By the description field: "NEXT " continues, "LIKE " / "NOT LIKE "
// test containment, a leading blank makes the rest the criteria tail, any
// other text is compared whole. Quotes in the text are doubled, so a name
// such as O'Brien is found. The item's record number, or 0.
int32_t Find_Item_By_Att_Value(std::string& text, int16_t kind);
// By a condition "<display text> <operator> <value>" on any field, or a
// criteria as typed.
int32_t Find_Item_By_Att_Criteria(std::string& text, int16_t kind);
// filter 0 every field, 1 numbers (and, for files, text), 2 texts. False
// when the file is missing (the list kept as it was) or cannot be read as
// the type (the list then holds only its blank entry).
bool Fill_Att_DB_Fields(nv::lists::ListControl& list, const std::string& path, int16_t filter, int16_t blank,
                        int16_t file_type);
void Fill_Att_Field_List(nv::lists::ListControl& list, int16_t clear, int16_t filter, int16_t blank,
                         int16_t kind);

// What the query engine reads of an attribute field k (the definition's
// number, from 1; 0 asks only whether the key has a row): the value of
// the key's row and the field's data type (10 and 18 text, 8 date, else a
// number); false when the kind has no table attached or no row of the key.
bool att_query_value(int16_t kind, const std::string& key, int32_t k, std::string& value, int16_t& type);
// Whether field k is a 16-bit field coded through a data list.
bool att_query_coded(int16_t kind, int32_t k);
// Field k's data type as the open table (or else its definition) gives it;
// -1 when there is no such field.
int16_t att_query_field_type(int16_t kind, int32_t k);

}  // namespace nv::data
