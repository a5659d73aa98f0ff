#include "editwin/edit_state.h"

#include "base/text_conversion.h"

#include "editwin/GDI.h"
#include "editwin/editor_state.h"

namespace nv::editor {

FeatureEntryFlag::operator int16_t() const { return command_state().Panel_Entry_Lock; }
FeatureEntryFlag& FeatureEntryFlag::operator=(int16_t v) {
  command_state().Panel_Entry_Lock = v;
  return *this;
}

EditState& edit_state() {
  static EditState s;
  return s;
}
void reset_edit_state() { edit_state() = EditState{}; }

void edit_prompt(const std::string& label, const std::string& default_text, int16_t lst_ok,
                 const std::string& lst_type) {
  edit_state().Prompts.push_back(label);
  edit_state().Prompt_Hint.clear();
  edit_state().Number_Entry = false;
  if (GDI* g = gdi()) {
    std::string l = label;
    g->GDI_Make_Cmd_Line(l, default_text, lst_ok, lst_type, 0);
  } else {
    edit_state().Typed_Text = default_text;
  }
}

void edit_number_prompt(const std::string& label, const std::string& default_text) {
  edit_prompt(label, default_text);
  edit_state().Number_Entry = true;
}

void edit_prompt_hint(const std::string& hint) {
  edit_state().Prompt_Hint = hint;
  if (GDI* g = gdi()) g->set_entry_hint(hint);
}

std::string edit_entry_text() {
  if (GDI* g = gdi()) return g->entry_text();
  return edit_state().Typed_Text;
}

std::string edit_entry_line() { return nv::shell::Typed_Line(edit_entry_text()).value_or(std::string()); }

int32_t& Temp_Node() { return command_state().Temp_Node_Marker; }

}  // namespace nv::editor
