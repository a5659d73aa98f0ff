#include "editing/entry_page.h"

#include "base/shell_globals.h"
#include "editing/edit_seams.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"

namespace nv::editor {

int16_t New_Item_Data_Entry(int32_t record, int16_t kind, const std::string& prompt, bool carry,
                            int16_t settings_state) {
  int16_t& result = nv::shell::settings_globals().Dialog_Result;
  editor_seams().Show_Item_In_Data_Panel(record, kind, 1);
  edit_seams().Grd_Set_Button(2, "Continue...");
  edit_state().New_Feature_Entry = 1;
  edit_prompt(prompt);
  GDI_Mouse_Wait(0, 1, 1, 1, 0);
  if (carry) Carry_View_Click();
  const int16_t answer = result;
  if (answer != -1) {
    // A page edited and left by the view or a key rather than its button:
    // the values typed are the item's too (a page applied already, or not
    // edited, writes nothing).
    WaitState& w = wait_state();
    const int16_t click = w.Click_State;
    editor_seams().Grd_Commit_Cell_Edit(0);
    editor_seams().Grd_Apply_Values(1);
    w.Click_State = click;
    result = answer;
  }
  edit_state().New_Feature_Entry = 0;
  // The settings page's button stays blank, as after "Continue...": an
  // armed button there would apply nothing and mark the model changed.
  edit_seams().Grd_Set_Button(0, "");
  editor_seams().Grd_Show_Settings_Page(settings_state);
  return answer;
}

}  // namespace nv::editor
