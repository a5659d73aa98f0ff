#include "lists/attribute_field_lists.h"

#include <string>

#include "lists/list_seams.h"

namespace nv::lists {

void Make_Attribute_Field_List(ListControl& combo, int16_t kind, int16_t prefix, int16_t external) {
  static const struct {
    int32_t base;
    const char* prefix;
  } kKinds[3] = {{1000, "C: "}, {2000, "P: "}, {3000, "N: "}};
  if (kind < 0 || kind > 2) return;
  const AttSettings att = list_seams().Att_Settings(kind);  // a copy, as the call takes it
  if (!att.attached) return;
  std::string pre = prefix ? kKinds[kind].prefix : "";
  bool linked;
  switch (att.Att_File_Type) {
    case 2:
    case 3:
    case 8:
    case 11:
      if (!external) return;
      linked = false;
      break;
    case 6:
    case 7:
    case 9:
      linked = true;
      break;
    default:
      return;
  }
  // The count may promise more fields than were defined: list what is there.
  int32_t n = std::min<int32_t>(att.field_count, int32_t(att.fields.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const AttFieldDef& f = att.fields[i];
    if (linked && (!f.allow_edit || f.name == "LINK_ID")) continue;
    combo.add_item(pre + f.display_text, kKinds[kind].base + i);
  }
}

}  // namespace nv::lists
