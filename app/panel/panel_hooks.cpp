// What the data panel fills in the hooks of the rooms beneath it.
#include <QPushButton>

#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "base/window_seams.h"
#include "editing/edit_seams.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "model/model_neighbours.h"
#include "panel/data_panel.h"
#include "panel/favourites.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"

namespace nv::editor {
namespace {

void fill_window_seams(nv::shell::WindowSeams& s) {
  // The list's count is widened to the hook's 32-bit result. Clearing assigns an empty list to the
  // same object, so the next count reads the new state.
  s.Favourites_Count = [] { return int32_t(Favorite_List().count); };
  s.Favourites_Clear = [] { Favorite_List() = {}; };
}

void fill_model_neighbours(nv::model::ModelNeighbours& n) {
  // The mode goes through by reference, so a change that Fav_File_IO makes to it reaches the
  // caller.
  n.Fav_File_IO = [](int16_t& mode, const std::string& model) { Fav_File_IO(mode, model); };
}

void fill_edit_seams(EditSeams& s) {
  s.Close_Panel_Pages = [] { Grd_Close_Item_Pages(); };
  // The state is applied first and the caption second, so a given caption is what stays on the
  // button. An empty caption leaves the text alone, and a window or button that does not exist yet
  // is skipped.
  s.Grd_Set_Button = [](int16_t state, const std::string& caption) {
    Grd_Set_Button(state);
    if (!caption.empty())
      if (GDI* g = gdi(); g && g->GRD_CMD) g->GRD_CMD->setText(QString::fromLatin1(caption));
  };
}

// The panel's part of the editor's hooks; a reset of those resets the
// panel's own hooks with them.
void fill_editor_seams(EditorSeams& s) {
  s.Grd_Delete_Favorite = [] { Grd_Delete_Favorite(); };
  s.Lay_Out_Panel_Grid = [] { Lay_Out_Panel_Grid(); };
  bind_panel(s);
  // A reference, not a copy: the handlers below must land in the caller's own table.
  PanelEvents& p = s.Panel;
  p.GRD_CMD_Click = [] { GRD_CMD_Click(); };
  p.Take_Typed_Values = [] { return Grd_Take_Typed_Values(); };
  p.GRD_Click = [](int32_t row, int32_t col) { GRD_Click(row, col); };
  p.GRD_Typed_Entries = [](int32_t row) { return Grd_Typed_Entries(row); };
  // The key is passed by reference here and in the other key handlers, so a handler can change the
  // key its caller goes on with. The shift state is passed by value.
  p.GRD_KeyDown = [](int16_t& k, int16_t shift) { GRD_KeyDown(k, shift); };
  p.GRD_KeyPress = [](int16_t& a) { GRD_KeyPress(a); };
  p.GRD_Scroll = [] { GRD_Scroll(); };
  p.GRD_HDR_Click = [](int32_t code) { GRD_HDR_Click(code); };
  p.GRD_COMBO_Click = [] { GRD_COMBO_Click(); };
  p.GRD_COMBO_KeyDown = [](int16_t& k, int16_t shift) { GRD_COMBO_KeyDown(k, shift); };
  p.GRD_COMBO_KeyPress = [](int16_t& a) { GRD_COMBO_KeyPress(a); };
  p.GRD_DAT_KeyDown = [](int16_t& k, int16_t shift) { GRD_DAT_KeyDown(k, shift); };
  p.GRD_DAT_KeyPress = [](int16_t& a) { GRD_DAT_KeyPress(a); };
  p.GRD_LST_Click = [] { GRD_LST_Click(); };
  p.GRD_LST_KeyDown = [](int16_t& k, int16_t shift) { GRD_LST_KeyDown(k, shift); };
  p.GRD_LST_KeyPress = [](int16_t& a) { GRD_LST_KeyPress(a); };
  reset_panel_seams();
}

void fill_menu_seams(nv::shell::MenuSeams& s) {
  s.Grd_Show_Settings_Page = [](int16_t state) { Grd_Show_Settings_Page(state); };
}

}  // namespace

// Pairs each filling function with the one hook table it fills. Code that reaches the panel
// through these tables depends on this call having been made.
void bind_panel_hooks() {
  nv::base::add_binder(fill_menu_seams, nv::shell::menu_seams());
  nv::base::add_binder(fill_editor_seams, editor_seams());
  nv::base::add_binder(fill_window_seams, nv::shell::window_seams());
  nv::base::add_binder(fill_model_neighbours, nv::model::model_neighbours());
  nv::base::add_binder(fill_edit_seams, edit_seams());
}

}  // namespace nv::editor
