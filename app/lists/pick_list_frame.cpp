/*
 * Moves the selection of a list control to the entry that matches a caption, a unit or a code, and
 * reads the code of the selected entry back. The keeping variants try the plain lookups first and
 * add an entry when these find none, so a stored value survives being shown. The controls carry
 * the state between calls. The colour routine settles a floating combo box and hides it on each
 * way out.
 */
#include "lists/pick_list_frame.h"

#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "store/model/pressure_units.h"

namespace nv::lists {

void Select_List_Text(ListControl& list, const std::string& text, int16_t keep_none) {
  if (list.count() == 0) return;
  // Set before the search, so a blank or unmatched text leaves no selection or the first entry, as
  // keep_none asks.
  list.set_list_index(keep_none ? -1 : 0);
  std::string want = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(text, 0));
  if (want.empty()) return;
  for (int i = 0; i < list.count(); ++i) {
    if (nv::platform::ascii_upper(list.caption(i)) == want) {
      list.set_list_index(i);
      break;
    }
  }
  // Only an editable combo box can show it; the others refuse, which is fine.
  if (list.list_index() < 0) list.set_text(want);
}

void Select_List_Text_Keep(ListControl& list, const std::string& text) {
  // Passing 1 makes an index of -1 afterwards mean that no entry matched.
  Select_List_Text(list, text, 1);
  if (list.list_index() >= 0) return;
  const std::string name = nv::shell::Buffer_To_Text(text, 0);
  if (!name.empty()) {
    list.add_item(name, -2);
    list.set_list_index(list.new_index());
  } else if (list.count() > 0) {
    list.set_list_index(0);
  }
}

bool Select_List_Unit(ListControl& list, std::string_view key, const std::string& unit) {
  // A psia is no psi or psig, though the three are one size.
  const bool absolute = nv::store::absolute_pressure_unit(unit);
  for (int i = 0; i < list.count(); ++i)
    if (nv::shell::Same_Unit(key, list.caption(i), unit) &&
        nv::store::absolute_pressure_unit(list.caption(i)) == absolute) {
      list.set_list_index(i);
      return true;
    }
  return false;
}

void Select_List_Unit_Keep(ListControl& list, std::string_view key, const std::string& unit) {
  // Its own spelling first ("Atmosphere" is not turned into "atm").
  const std::string want = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(unit, 0));
  // The whole list is searched for the exact spelling before any synonym counts, or an earlier
  // entry of the same unit would win.
  for (int i = 0; i < list.count(); ++i)
    if (!want.empty() && nv::platform::ascii_upper(list.caption(i)) == want) {
      list.set_list_index(i);
      return;
    }
  if (Select_List_Unit(list, key, unit)) return;
  Select_List_Text_Keep(list, unit);
}

// A code no entry carries leaves the first entry selected.
void Select_List_Code(ListControl& list, int16_t code) {
  if (list.count() == 0) {
    list.set_list_index(-1);
    return;
  }
  list.set_list_index(0);
  for (int i = 0; i < list.count(); ++i) {
    if (list.item_data(i) == int32_t(code)) {
      list.set_list_index(i);
      break;
    }
  }
}

// -1 stands for no selection, but the "Facility Table" entry of EQ_PIPE_FAC carries -1 as well.
int32_t Get_List_Code(const ListControl& list) {
  int i = list.list_index();
  return i < 0 ? -1 : list.item_data(i);
}

void Mark_List_Code(ListControl& list, int32_t code, int16_t mark) {
  if (list.count() == 0) {
    list.set_list_index(-1);
    return;
  }
  list.set_list_index(0);
  for (int i = 0; i < list.count(); ++i) {
    if (list.item_data(i) == code) {
      if (mark) list.set_selected(i, true);
      break;
    }
  }
}

// Typed text comes back in text with the window background colour; -1 means no colour was picked.
int32_t Pick_Color_From_Combo(ListControl& combo, std::string& text, int32_t& color) {
  std::string edit = nv::platform::ascii_upper(combo.text());
  if (edit != "CLICK TO SELECT COLOR..." && edit != "SELECTED COLOR") {
    text = combo.text();
    combo.set_visible(false);
    return kWindowBackgroundColor;
  }
  int i = combo.list_index();
  if (i >= 0 && combo.item_data(i) != 0) {
    combo.set_visible(false);
    return -1;
  }
  // The dialog writes to a copy, so cancelling leaves the caller's colour as it was.
  int32_t chosen = color;
  bool ok = nv::platform::choose_color(color, nv::platform::NV_CC_RGBINIT, chosen);
  combo.set_visible(false);
  if (!ok) return -1;
  color = chosen;
  text = "";
  return chosen;
}

}  // namespace nv::lists
