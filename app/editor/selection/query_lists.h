// The relation and value boxes of the query-style dialogs: the relations a
// field allows and the values it can take, with the class's last relation
// and value selected again; the value box's tag says how it is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "lists/list_control.h"

namespace nv::editor {

// The relation list key of a field: "SEARCH_OP_STR", "_NUM", "_BOL" or
// "_EQ"; empty where the field has no relation list of its own.
const char* Relation_List_Key(int16_t field);
void Fill_Operator_List(int16_t field, nv::lists::ListControl& box);

// Value_List_Kind marks in a value box's tag.
inline constexpr const char* kValueFree = "1";
inline constexpr const char* kValueColour = "2";
inline constexpr const char* kValueCoded = "3";
inline constexpr const char* kValueNamed = "4";

// Fields whose value is an RGB colour: pipe line, node symbol, customer
// symbol, user-text and user-graphic line colour.
bool Colour_Field(int16_t field);

// The code of the entry a value box names, found apart from every code: 0
// for a typed or named value; for a colour box the chosen entry's item data
// or, with none, the box's background colour; for a box of coded entries
// the chosen entry's, when the box shows that entry's caption. None when a
// coded box's text names no entry (a typed text, an emptied box): no code
// stands for "no entry", since -1 is the code of real entries (a pipe's
// "Facility Table" equation, its size group "None", a node's "No
// Intersection"). Each caller decides what none is to it.
std::optional<int32_t> Value_Box_Entry(const nv::lists::ListControl& box);
// Whether a value box of coded entries holds a typed text that names none of
// them (the entry shown as picked is another text): such a value has no code.
bool Typed_Off_Coded_List(const nv::lists::ListControl& box);
// Whether the field's value to set is one of coded entries (its value list
// of mode 1 names codes, not texts, colours or names).
bool Coded_Field(int16_t field);
// The code of the coded field's entry whose caption is `text` (blanks
// around it aside): none when the text names no entry or the field is not
// coded. Found by the text alone, never by a code the text stands beside.
std::optional<int32_t> Field_Entry_Code(int16_t field, const std::string& text);
// Whether `code` is the code of one of the coded field's entries (true for a
// field whose value is no list's entry): a code no entry gives may not be
// written, whoever asks it (a dialog's box, the trace update's settings
// file, a menu command).
bool Entry_Code_Known(int16_t field, int32_t code);

// The value typed into a condition's value box, checked before any
// search: where the field is compared as a number (its relation list is the
// numbers') and the box holds a typed value, or the relation ranks (Min N,
// Max N), the whole text must be one number by the one typed-number reader
// (a count for a ranking). Otherwise the user is told and false: "12abc",
// "+-1" or two pasted lines are no value, where the search read their
// leading digits. Every dialog that states a condition asks this first.
bool Typed_Query_Value(int16_t field, int16_t relation, const nv::lists::ListControl& box);

// Mode 1 fills a value to set (mass update, multi-edit, trace update); any
// other mode the value of a condition.
void Fill_Value_List(int16_t field, nv::lists::ListControl& box, int16_t mode);
void Fill_Pipe_Value_List(int16_t field, nv::lists::ListControl& box, int16_t mode);
void Fill_Node_Value_List(int16_t field, nv::lists::ListControl& box, int16_t mode);
void Fill_Cust_Value_List(int16_t field, nv::lists::ListControl& box, int16_t mode);
void Fill_Annotation_Value_List(int16_t field, nv::lists::ListControl& box, int16_t mode);

// The colour entries of a value box: "Click To Select Color..." asks the
// colour chooser and shows the colour as the box's background, with no text
// and no chosen entry; any other entry resets the background.
void Show_Color_In_Combo(nv::lists::ListControl& box);

}  // namespace nv::editor
