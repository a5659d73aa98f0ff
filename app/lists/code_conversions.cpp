#include "lists/code_conversions.h"

#include <cmath>
#include <vector>

#include "base/text_conversion.h"
#include "lists/enumerations.h"
#include "lists/list_seams.h"
#include "platform/ansi.h"
#include "platform/num_text.h"

namespace nv::lists {
namespace {

struct FlowEq {
  int16_t code;
  std::vector<const char*> accepted;  // upper case
  const char* name;
};

// The names files hold; the short forms stay accepted. The two AGA captions
// of the pipe equation list are accepted too, so a caption picked there
// converts back to its code.
const std::vector<FlowEq>& flow_equations() {
  static const std::vector<FlowEq> t = {
      {-1, {"FACILITY TABLE"}, "Facility Table"},
      {0, {"PIPE TABLE", "EQUIVALENT LENGTH"}, "Equivalent Length"},
      {1, {"IGT", "IGT-IMPROVED"}, "IGT-Improved"},
      {2, {"SPITZ-LP", "SPITZGLASS-LP"}, "Spitzglass-LP"},
      {3, {"SPITZ-HP", "SPITZGLASS-HP"}, "Spitzglass-HP"},
      {4, {"WEYMOUTH"}, "Weymouth"},
      {6, {"PAN-A", "PANHANDLE-A"}, "Panhandle-A"},
      {7, {"PAN-B", "PANHANDLE-B"}, "Panhandle-B"},
      {8, {"AGA-TURB", "AGA-TURBULENT"}, "AGA-Turbulent"},
      {9, {"AGA-PARTIALLY TURB", "AGA-PARTIALLY TURBULENT"}, "AGA-Partially Turb"},
      {10, {"AGA-FULLY TURB", "AGA-FULLY TURBULENT"}, "AGA-Fully Turb"},
      {13, {"OLIPHANT"}, "Oliphant"},
      {14, {"COLEBROOK"}, "Colebrook"},
      {15, {"MUELLER-HP"}, "Mueller-HP"},
      {16, {"POLE-LP"}, "Pole-LP"},
      {18, {"MUELLER-LP"}, "Mueller-LP"},
      {19, {"IGE3-MP"}, "IGE3-MP"},
      {27, {"IGE3-LP"}, "IGE3-LP"},
      {31, {"IGE-TD3 GENERAL"}, "IGE-TD3 General"},
      {32, {"IMC-LP"}, "IMC-LP"},
      {33, {"IMC-HP"}, "IMC-HP"},
      {37, {"IAPMO-LP"}, "IAPMO-LP"},
      {38, {"IAPMO-HP"}, "IAPMO-HP"},
      {39, {"TRACPIPE"}, "TracPipe"},
      {50, {"IFGC-HP"}, "IFGC-HP"},
      {51, {"IFGC-LP"}, "IFGC-LP"},
      {52, {"CRANE-K"}, "Crane-K"},
      {53, {"CRANE-CV"}, "Crane-Cv"},
      {54, {"GENERIC DP2"}, "Generic Dp2"},
      {55, {"FIXED DP"}, "Fixed Dp"},
      {56, {"GENERIC DP X P1"}, "Generic Dp x P1"},
      {57, {"ORIFICE METER"}, "Orifice Meter"},
      {58, {"TURBINE METER"}, "Turbine Meter"},
  };
  return t;
}

// Rounded as the old runtime converts a double to an integer.
int32_t to_i32(double v) {
  int32_t out = 0;
  nv::platform::to_int32_half_even(v, out);
  return out;
}
int16_t to_i16(double v) {
  int16_t out = 0;
  nv::platform::to_int16_half_even(v, out);
  return out;
}

}  // namespace

double List_Text_To_Code(const std::string& key, const std::string& caption) {
  if (key == "PIPE_EQ") return Flow_Eq_Code(caption);
  if (key == "FACILITY") return list_seams().Fac_ID_From_Name ? list_seams().Fac_ID_From_Name(caption) : 0;
  std::string text = caption;
  // Group types: build the special types too, so their captions convert
  // back instead of to 0 (the start value only chooses the rows).
  double value = key == "GRP_TYPE" ? 30001 : 0;
  Make_Enum_List(key, 2, nullptr, text, value);
  return value;
}

std::string List_Code_To_Text(const std::string& key, double value) {
  if (key == "FACILITY") return list_seams().Fac_Name ? list_seams().Fac_Name(to_i32(value)) : "";
  if (key == "PIPE_LINE_SIZE") return Line_Size_Name(to_i16(value));
  if (key == "LINE_COLOR") return Line_Color_Name(to_i32(value));
  if (key == "GP_Y/N") return value >= 0 ? "Yes" : "No";
  if (key == "LOAD_APP")
    return list_seams().Load_Application_Name ? list_seams().Load_Application_Name(to_i16(value)) : "";
  std::string text;
  Make_Enum_List(key, 1, nullptr, text, value);
  return text;
}

int16_t Flow_Eq_Code(const std::string& name) {
  std::string n = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(name, 0));
  for (const FlowEq& e : flow_equations())
    for (const char* a : e.accepted)
      if (n == a) return e.code;
  return 0;
}

std::string Flow_Eq_Name(int16_t code) {
  for (const FlowEq& e : flow_equations())
    if (e.code == code) return e.name;
  return "";
}

std::string Node_Sym_Type_Name(int16_t code) { return Enum_Text_For_Code("NODE_SYM_TYPE+", code); }

// One table both ways: every style a line-style list offers, with the
// table windows' "Default" and the two table choices.
int16_t Line_Style_Code(const std::string& name) {
  double all = 0;
  std::vector<EnumRow> rows;
  enum_rows("PIPE_LINE_TYPE+", all, rows);
  for (const EnumRow& r : rows)
    if (r.caption == name) return int16_t(r.code);
  return 0;
}

std::string Line_Style_Name(int16_t code) {
  // A code no list offers is drawn solid.
  std::string name = Enum_Text_For_Code("PIPE_LINE_TYPE+", code);
  return name.empty() ? "Solid" : name;
}

std::string Line_Size_Name(int16_t code) {
  switch (code) {
    case 0:
      return "Default";
    case 98:
      return "Facility Table";
    case 99:
      return "Pipe Property Table";
    default:
      return std::to_string(code);
  }
}

std::string Line_Color_Name(int32_t code) {
  switch (code) {
    case -3:
      return "Facility Table";
    case -2:
      return "Pipe Property Table";
    case -1:
      return "Default";
    default:
      return "Selected Color";
  }
}

}  // namespace nv::lists
