// Conversions between the codes the model stores and the captions the
// windows show, without filling a control: flow equations (also a file
// vocabulary), facility types, line settings and every enumeration.
#pragma once

#include <cstdint>
#include <string>

namespace nv::lists {

double List_Text_To_Code(const std::string& key, const std::string& caption);
std::string List_Code_To_Text(const std::string& key, double value);
int16_t Flow_Eq_Code(const std::string& name);
std::string Flow_Eq_Name(int16_t code);
std::string Node_Sym_Type_Name(int16_t code);
std::string Line_Style_Name(int16_t code);
// The inverse of Line_Style_Name, compared exactly; 0 for any other text.
int16_t Line_Style_Code(const std::string& name);
std::string Line_Size_Name(int16_t code);
std::string Line_Color_Name(int32_t code);

}  // namespace nv::lists
