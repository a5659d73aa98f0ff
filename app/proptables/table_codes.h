// Codes and names of the property tables' small vocabularies: sizing
// groups, valve equations, compressor methods, the pipe table's flow
// equation, the makes and names of old regulator tables, and the text of a
// regulator's computed capacity. Also the number text of the grids.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nv::tables {

std::string Size_Group_Name(int16_t code);
int16_t Size_Group_Code(const std::string& name);
std::string Valve_Eq_Name(int16_t code);
int16_t Valve_Eq_Code(const std::string& name);
std::string Comp_Method_Name(int16_t code);
int16_t Comp_Method_Code(const std::string& name);
std::string Pipe_Table_Eq_Name(int16_t code);
int16_t Pipe_Table_Eq_Code(const std::string& name);
int16_t Old_Reg_Eq_Code(const std::string& make, const std::string& name);
std::string Old_Reg_Make_Name(const std::string& name);
std::string Old_Reg_Model_Text(const std::string& name);
std::string Old_Reg_Size_Text(const std::string& name);
std::string Reg_Capacity_Text(int32_t link, const std::string& size_code, float& capacity);

// A number as a grid shows it: the pattern's decimals ("0", "0.00"; empty
// for the general form), the user's decimal mark, and the empty text for a
// value that is no finite number.
std::string format_number(double v, std::string_view pattern);
// The general form of a value held in single precision.
std::string format_single(float v);
// A value in the exponent form with three significant figures ("2.25E-07"),
// short enough for a narrow cell; the user's decimal mark.
std::string format_figures(double v);

}  // namespace nv::tables
