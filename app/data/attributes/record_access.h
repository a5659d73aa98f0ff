// The attribute row of an item: found by its key in the kind's attached
// table, read, written, copied and deleted, for every part of the program
// that shows or changes attribute values. Failures never surface: finds
// answer false, reads give empty text (or 0 for numbers), and a write that
// cannot be made answers so, with its reason for the caller to show.
// Values are text; numbers in their shortest form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::data {

// mode: 0 first, 1 nearest (onward, then backward), 2 backward, 3 last.
bool Find_Att_Record(int16_t kind, const std::string& key, int16_t mode);
// A field by name (any case; a name wins) or by 0-based position.
std::string Get_Att_Value(int16_t kind, const std::string& name, int16_t position);
std::string Get_Att_Scan_Value(int16_t kind, const std::string& name, int16_t position);
// What the writes of values refused or held otherwise than given (a
// number cut to the decimals its field keeps, to a whole number), with the
// first note of each; a batch resets it, writes, and says it once.
struct AttWriteTally {
  int32_t refused = 0, cut = 0;
  std::string refusal, cut_note;
};
AttWriteTally& att_write_tally();

// The writes of one field: 1 when written, 0 when not (no row, no field,
// or a value the field cannot hold: the old value stays). `note` tells a
// refusal and why, or what a number was stored as when the field keeps it
// otherwise; empty when the value was stored as given.
// Update_Att_Value: the row of key (or the current row with an empty key).
int16_t Update_Att_Value(int16_t kind, const std::string& key, const std::string& name, int16_t position,
                         const std::string& value, std::string* note = nullptr);
// Assigns a field of the dynaset's current row, by name (as given) or by
// 0-based position, inside the caller's own Edit and Update: false when it
// could not (no row, no field, or a value the field cannot hold, told to
// the tally: the old value stays).
bool Set_Att_Value(int16_t kind, const std::string& name, const std::string& value, int16_t position);
// The same with the text written as it stands into field `position`.
bool Set_Att_Text(int16_t kind, int32_t position, const std::string& value);
// What the writes since the tally was reset refused, said once in a box
// after `head` ("Pipe Link ID Numbers Changed"): the count and the first
// reason. False when none was.
bool Say_Att_Refusals(const std::string& head);
// A mass update's write of one field (definition 1 to Field_Count) of the
// dynaset's current row, in its own Edit and Update: a numeric field with a
// data list takes the list code, one without the number of the text, any
// other field the text. A failed step leaves the row as it was.
int16_t Write_Att_Definition(int16_t kind, int32_t definition, const std::string& value, int32_t list_code,
                             std::string* note = nullptr);
// Whether that field would take the value, written nowhere: false with the
// field's reason ("is not a number") in why. A field of no open table
// refuses nothing.
bool Att_Definition_Takes(int16_t kind, int32_t definition, const std::string& value, int32_t list_code,
                          std::string* why = nullptr);
// Fills a new pipe's row (just added for the link id) from the template
// values (by 0-based position): type 6 positions 1 to Field_Count; types 7
// and 9 those and the segment fields reset, the first segment's length the
// pipe's. Other types: nothing.
// The template values (by 0-based position, 1 to Field_Count) into the row
// of link, its key field left as it is; 1 when the row was found.
int16_t Write_Att_Defaults(int16_t kind, const std::string& link, const std::vector<std::string>& values);
void Init_Pipe_Att_Record(const std::string& link, float length, const std::vector<std::string>& values);
void Copy_Att_Record(int16_t kind, const std::string& from_key, const std::string& to_key);
void Delete_Att_Record(int16_t kind, const std::string& key);
// 1 exactly when the dynaset is left on a row that is not a shadow row.
int16_t Att_Has_Records(int16_t kind);
// The data panel's cell of definition at the dynaset position.
int16_t Save_Att_Cell(const std::string& text, int16_t kind, int32_t position, int16_t definition,
                      std::string* note = nullptr);
std::string Get_Att_Field_Text(int16_t kind, const std::string& name);
std::string Get_Att_Column_Text(int16_t definition, int16_t kind, std::string& name);

}  // namespace nv::data
