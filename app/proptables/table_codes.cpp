/*
 * Turns stored codes into display words and back, and formats numbers as text. Each lookup has a
 * fallback for input it does not know, such as an empty text, "None" or -1, so callers must check
 * for it. Sizing groups answer from the list in the property table state when one is in force and
 * from numbered names otherwise, so the same code can read differently before and after loading.
 * Flow equations go through the seams table, and finite numbers end in the user's decimal mark.
 */
#include "proptables/table_codes.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "base/text_conversion.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "proptables/property_tables.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"

namespace nv::tables {

namespace {

std::string cut_upper(const std::string& s) {
  return nv::platform::ascii_upper(nv::shell::Buffer_To_Text(s));
}

// The index serves only as a loaded flag: any non-zero value gives the front list. The pointer
// leads into the shared state, so use it before the list is reloaded or reset.
const DataList* size_group_list() {
  const auto& st = property_table_state();
  if (st.Size_Group_List_Index == 0 || st.Size_Group_List.empty()) return nullptr;
  return &st.Size_Group_List.front();
}

std::string with_user_decimal(std::string s) {
  const char mark = nv::shell::text_conversion_state().Locale_Separators.decimal;
  if (mark != '.')
    for (char& c : s)
      if (c == '.') c = mark;
  return s;
}

}  // namespace

std::string Size_Group_Name(int16_t code) {
  if (const DataList* l = size_group_list()) {
    for (const auto& e : l->entries)
      if (e.code == code) return e.text;
    // A loaded list has the last word: a code it lacks is "None", never a numbered name.
    return "None";
  }
  if (code < 0) return "None";
  // Codes count from 0 and names from 1, so code 0 reads "Group-1".
  return "Group-" + std::to_string(code + 1);
}

// Letter case counts here, unlike in the valve and compressor lookups, and the first of two equal
// names wins. With no list, "Group-3" gives 3 - 1 = 2.
int16_t Size_Group_Code(const std::string& name) {
  if (const DataList* l = size_group_list()) {
    for (const auto& e : l->entries)
      if (e.text == name) return e.code;
    return -1;
  }
  if (name.size() > 6 && name.compare(0, 6, "Group-") == 0) {
    int16_t out = -1;
    // A number too large for the code gives no group.
    if (!nv::platform::to_int16_half_even(nv::shell::Text_To_Num(name.substr(6)) - 1, out)) return -1;
    return out;
  }
  return -1;
}

std::string Valve_Eq_Name(int16_t code) {
  switch (code) {
    case 0:
      return "Universal";
    case 1:
      return "Crane";
    case 2:
      return "Rockwell";
    case 9:
      return "Check";
    default:
      return "";
  }
}

// The three regulator names share -2, which keeps them apart from an unknown name's -1.
// Valve_Eq_Name has no word for either and gives an empty text.
int16_t Valve_Eq_Code(const std::string& name) {
  const std::string n = cut_upper(name);
  if (n == "UNIVERSAL") return 0;
  if (n == "CRANE") return 1;
  if (n == "ROCKWELL") return 2;
  if (n == "CHECK") return 9;
  if (n == "UNIV-REG" || n == "RW-REG" || n == "GROVE-REG") return -2;
  return -1;
}

std::string Comp_Method_Name(int16_t code) {
  switch (code) {
    case 0:
      return "Adiabatic";
    case 1:
      return "Empirical";
    case 2:
      return "Rule-Of-Thumb";
    case 3:
      return "Polytropic";
    default:
      return "";
  }
}

int16_t Comp_Method_Code(const std::string& name) {
  const std::string n = cut_upper(name);
  if (n == "ADIABATIC") return 0;
  if (n == "EMPIRICAL") return 1;
  if (n == "RULE-OF-THUMB") return 2;
  if (n == "POLYTROPIC") return 3;
  return -1;
}

std::string Pipe_Table_Eq_Name(int16_t code) {
  if (code == 0) return "Pipe Assignment";
  return table_seams().Flow_Eq_Name(code);
}

int16_t Pipe_Table_Eq_Code(const std::string& name) {
  if (name.empty()) return 0;
  return table_seams().Flow_Eq_Code(name);
}

int16_t Old_Reg_Eq_Code(const std::string& make, const std::string& name) {
  const std::string m = cut_upper(make);
  // The make is matched in any letter case, but the "MN" prefix must be in capitals. A name
  // shorter than two characters compares unequal and gives 0.
  if (m == "FISHER" || m == "UNIVERSAL") return name.compare(0, 2, "MN") == 0 ? 7 : 0;
  if (m == "ROCKWELL") return 1;
  if (m == "GROVE") return 6;
  if (m == "GROVE80") return 8;
  return -1;
}

std::string Old_Reg_Make_Name(const std::string& name) {
  const std::string p = name.substr(0, 2);
  if (p == "FC") return "Fisher";
  if (p == "RW") return "Rockwell";
  if (p == "GR") return "Grove";
  if (p == "MN") return "Mooney";
  return "";
}

std::string Old_Reg_Model_Text(const std::string& name) { return name.size() > 3 ? name.substr(3) : ""; }

std::string Old_Reg_Size_Text(const std::string& name) {
  const size_t dash = name.find('-');
  if (dash == std::string::npos) return Old_Reg_Model_Text(name);
  const int64_t n = static_cast<int64_t>(name.size()) - static_cast<int64_t>(dash + 1);
  if (name.size() <= 3 || n <= 0) return "";
  return name.substr(3, static_cast<size_t>(n));
}

std::string Reg_Capacity_Text(int32_t link, const std::string& size_code, float& capacity) {
  std::vector<char> buf(size_code.begin(), size_code.end());
  // At least one zero always follows the code, and the buffer never has fewer than 42 bytes.
  buf.resize(std::max<size_t>(buf.size() + 1, 42), '\0');
  capacity = static_cast<float>(GetRLutLinkVal(link, buf.data(), 6));
  // Test -9 before the general case, or it would read as a calculation error. Other negatives and
  // NaN fall through to that text.
  if (capacity == -9.0f) return "N/C - Low Differential";
  if (capacity >= 0) return format_number(capacity, "0.000");
  return "N/C - Calculation Error";
}

std::string format_number(double v, std::string_view pattern) {
  if (!std::isfinite(v)) return "";
  if (pattern.empty()) return with_user_decimal(nv::platform::vb_cstr(v));
  const size_t dot = pattern.find('.');
  // The decimals are the characters after the point: "0.000" gives 5 - 1 - 1 = 3.
  const int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
  std::string s = nv::platform::format_fixed(v, decimals);
  // A value that rounds to zero shows no sign.
  if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  // The mark is swapped last because the sign test above knows only the point.
  return with_user_decimal(s);
}

std::string format_figures(double v) {
  if (!std::isfinite(v)) return "";
  char buf[32];
  // Precision 2 counts digits after the point, hence three figures. No terminator is written, so
  // the length comes from r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 2);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return with_user_decimal(s);
}

std::string format_single(float v) {
  if (!std::isfinite(v)) return "";
  // The value stays a float here; widened to double, 0.1f could show digits beyond its precision.
  return with_user_decimal(nv::platform::vb_cstr_single(v));
}

}  // namespace nv::tables
