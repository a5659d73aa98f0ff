// The program's fixed enumerations: small vocabularies of (caption, code)
// rows named by a key. One routine fills a control with them (mode 0),
// turns a code into its caption (mode 1) or a caption into its code
// (mode 2), so a dialog list, a stored code and a caption read from a file
// always agree. Keys compare exactly; rows are rebuilt on every call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lists/list_control.h"

namespace nv::lists {

struct EnumRow {
  std::string caption;
  int32_t code;
};

// The rows of a key in list order; false for a key that is not one.
// `value` is the caller's value argument (group types above 30000 add the
// special types; "GRP_TYPE_SEL" sets it to 30001).
bool enum_rows(const std::string& key, double& value, std::vector<EnumRow>& rows);

// Mode 0: fills `control` (cleared first when value is nonzero); 1: text =
// caption of code `value`; 2: value = code of caption `text`. Any other
// mode, or an unknown key, changes nothing.
void Make_Enum_List(const std::string& key, int16_t mode, ListControl* control, std::string& text,
                    double& value);
std::string Enum_Text_For_Code(const std::string& key, double code);
int32_t Enum_Code_For_Text(const std::string& key, const std::string& caption);

// Appends rows to a control, each code set on the entry just added.
void add_rows(ListControl& control, const std::vector<EnumRow>& rows);

}  // namespace nv::lists
