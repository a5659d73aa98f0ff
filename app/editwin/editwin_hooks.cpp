// What the editor window fills in the hooks of the rooms beneath it: none
// yet, the window's own bindings are made when it opens.
namespace nv::editor {

void bind_editwin_hooks() {}

}  // namespace nv::editor
