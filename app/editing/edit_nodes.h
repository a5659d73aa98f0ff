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
void Add_Node_Prompted(int32_t& node, int32_t ignored, double& X, double& Y, float& Z, int16_t& created,
                       int16_t prompt, int16_t& new_step);
std::string Get_Node_Str(int32_t node, int32_t code);

// The defaults file's values as numbers: the leading number of item i of
// Default_Values ('.' the decimal point), item i of Default_Codes.
double default_value(int i);
int16_t default_code(int i);
// 10-character unit field text.
std::string unit_field(const std::string& name);

}  // namespace nv::editor
