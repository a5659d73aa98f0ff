// What the display commands fill in the hooks of the rooms beneath them.
#include "base/file_menu_seams.h"
#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "display/SetBackground.h"
#include "display/SetGraphics.h"
#include "display/SetReduceVtx.h"
#include "display/Legend.h"
#include "display/SetXYShift.h"
#include "display/background_layers.h"
#include "display/colour_by_value.h"
#include "display/display_commands.h"
#include "display/saved_view_commands.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"

namespace nv::editor {
namespace {

void fill_editor_seams(EditorSeams& s) {
  s.Load_Background_Image = [](int32_t layer) { Load_Background_Image(layer); };
  s.Show_Legend_If_Set = [] { return Show_Legend_If_Set() != 0; };
  s.Code_Picture = [](bool only_when_wanted) { return Code_Picture(only_when_wanted); };
  s.Uncode_Picture = [] { Picture_Recoloured(-1); };
  s.Form_Load_Binders.push_back([](EditorSeams& e) {
    bind_display_methods(e.methods);
    bind_saved_view_commands(e);
    bind_shift_command(e);
  });
  if (!s.methods.count("SetReduceVtx")) s.methods["SetReduceVtx"] = [](MethodCall&) { Show_SetReduceVtx(); };
}

void fill_file_menu_seams(nv::shell::FileMenuSeams& s) {
  s.Load_Background_Image = [](int32_t layer) { Load_Background_Image(layer); };
}

void fill_menu_seams(nv::shell::MenuSeams& s) {
  s.Load_Background_Image = [](int32_t layer) { Load_Background_Image(layer); };
  s.forms["SetBackground"] = [](bool) { Show_SetBackground(); };
  s.forms["SetGraphics"] = [](bool) { Show_SetGraphics(); };
  // The map service painted already: a repaint fetches the map again only
  // when the dialog changes it.
  s.Record_Web_Map = [] { paint_state().GeoMap_Noticed_Service = editor_seams().GeoMap_Service; };
  s.Take_Background_Changed = [] {
    int16_t& changed = background_dialog_state().Background_Changed;
    const bool was = changed != 0;
    changed = 0;
    return was;
  };
}

}  // namespace

void bind_display_hooks() {
  Legend_Key_Source() = Read_Legend_Key;
  nv::base::add_binder(fill_editor_seams, editor_seams());
  nv::base::add_binder(fill_file_menu_seams, nv::shell::file_menu_seams());
  nv::base::add_binder(fill_menu_seams, nv::shell::menu_seams());
}

}  // namespace nv::editor
