// What the display commands fill in the hooks of the rooms beneath them.
#include "base/seam_binders.h"
#include "display/SetReduceVtx.h"
#include "display/SetXYShift.h"
#include "display/background_layers.h"
#include "display/colour_by_value.h"
#include "display/display_commands.h"
#include "display/saved_view_commands.h"
#include "editwin/editor_seams.h"

namespace nv::editor {
namespace {

void fill_editor_seams(EditorSeams& s) {
  s.Load_Background_Image = [](int32_t layer) { Load_Background_Image(layer); };
  s.Show_Legend_If_Set = [] { return Show_Legend_If_Set() != 0; };
  s.Form_Load_Binders.push_back([](EditorSeams& e) {
    bind_display_methods(e.methods);
    bind_saved_view_commands(e);
    bind_shift_command(e);
  });
  if (!s.methods.count("SetReduceVtx")) s.methods["SetReduceVtx"] = [](MethodCall&) { Show_SetReduceVtx(); };
}

}  // namespace

void bind_display_hooks() { nv::base::add_binder(fill_editor_seams, editor_seams()); }

}  // namespace nv::editor
