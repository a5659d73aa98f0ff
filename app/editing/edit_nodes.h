// Node creation: a new node record with the model's defaults (or a copy of
// the last node), its name and ID, its place, journal entry, attribute
// record and display record; the editor's variant that takes a picked node
// or makes one and offers its data.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

void Init_Node_Record(int32_t record, int16_t allow_copy);
int32_t Add_New_Node(double X, double Y, float Z, int16_t& new_step);
// The next automatic node number (the default step, 1 for a step below 1)
// that no node bears already, a name typed or imported since included; the
// store's one rule, whose counter cannot overflow.
int32_t Next_Free_Node_Number(int16_t step);
// The name a node record keeps of a text: up to its first line end, blanks
// trimmed, its first 40 bytes. Every road that names a node stores and
// compares this form, so two names alike in it are one name.
std::string Stored_Node_Name(const std::string& given);
// Duplicate node names are not allowed and a node other than `node` (0: any
// node) bears the stored form of `given`.
bool Node_Name_Refused(int32_t node, const std::string& given);
void Add_Node_Prompted(int32_t& node, int32_t ignored, double& X, double& Y, float& Z, int16_t& created,
                       int16_t prompt, int16_t& new_step);
std::string Get_Node_Str(int32_t node, int32_t code);

// A node's known flags, Pressure Known (303) and Load Known (306): 0 the
// value is given, 1 the solver computes it.
struct NodeKnownFlags {
  int16_t pressure = 1, load = 0;
  bool operator==(const NodeKnownFlags&) const = default;
};
// The flags after one of them (field 303 or 306) is set to value: a given
// pressure leaves the load to the solver, and a node needs one of the two
// given, so a computed pressure takes the load as given (and a computed
// load the pressure). Every road that sets either flag goes through it.
NodeKnownFlags Node_Known_Flags_After(int32_t field, int16_t value, NodeKnownFlags now);
// Sets field 303 or 306 of node r to value and the other flag by that rule.
void Set_Node_Known_Flag(int32_t r, int32_t field, int16_t value);

// The defaults file's values as numbers: the leading number of item i of
// Default_Values ('.' the decimal point), item i of Default_Codes.
double default_value(int i);
int16_t default_code(int i);
// 10-character unit field text.
std::string unit_field(const std::string& name);

}  // namespace nv::editor
