// What the command line fills in the hooks of the rooms beneath it.
#include "base/seam_binders.h"
#include "cmdline/command_list.h"
#include "cmdline/typed_commands.h"
#include "editwin/editor_seams.h"

namespace nv::editor {
namespace {

void fill_editor_seams(EditorSeams& s) {
  s.Show_Toggle_Status = [](int16_t n) { Show_Toggle_Status(n); };
  s.Parse_Typed_Command = [](const std::string& t) { return Parse_Typed_Command(t); };
  s.Load_Command_Aliases = [](const std::string& path) {
    Load_Command_Aliases(path);
    editor_seams().Command_Alias_Count = Command_Alias_Table().count;
  };
  s.Form_Load_Binders.push_back([](EditorSeams&) { Command_Alias_Table().count = 0; });
  Fill_Cmd_List() = [](nv::lists::ListControl& list) { Fill_Cmd_List(list); };
}

}  // namespace

void bind_cmdline_hooks() { nv::base::add_binder(fill_editor_seams, editor_seams()); }

}  // namespace nv::editor
