#include "lists/item_vocabulary.h"

#include "base/shell_globals.h"
#include "lists/attribute_field_lists.h"
#include "lists/enumerations.h"
#include "platform/ansi.h"

namespace nv::lists {

bool segment_numbering() {
  int16_t m = nv::shell::model_values().Design_Method;
  return m == 100 || m == 101 || m == 102;
}

void add_pair(std::vector<VocabList>& lists, const std::string& key, const std::vector<VocabEntry>& entries) {
  lists.push_back({key, true, &entries});
  lists.push_back({key + "_NOPREFIX", false, &entries});
}

void fill_vocabulary(const Vocabulary& v, ListControl& control, const std::string& key, int16_t clear) {
  if (clear) control.clear();
  std::string k = nv::platform::ascii_upper(key);
  for (const VocabList& l : v.lists) {
    if (l.key != k) continue;
    std::string pre = l.prefixed ? v.prefix : "";
    for (const VocabEntry& e : *l.entries)
      if (!e.when || e.when()) control.add_item(pre + e.caption, e.code);
    return;
  }
  for (const AttKey& a : v.att_keys) {
    if (a.key != k) continue;
    Make_Attribute_Field_List(control, v.att_kind, a.prefix, a.external);
    return;
  }
  if (v.special && v.special(control, k)) return;
  std::string text;
  double value = 0;
  Make_Enum_List(k, 0, &control, text, value);
}

}  // namespace nv::lists
