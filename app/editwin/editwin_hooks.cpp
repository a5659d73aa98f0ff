// What the editor window fills in the hooks of the rooms beneath it: the
// repaint of its current view, asked for by the menus, the file commands
// and the tables after a change.
#include <QLabel>

#include "base/file_menu_seams.h"
#include "base/menu_seams.h"
#include "base/neighbour_seams.h"
#include "base/seam_binders.h"
#include "editwin/GDI.h"
#include "editwin/command_icons.h"
#include "editwin/command_router.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/view_settings.h"
#include "model/model_neighbours.h"
#include "output/output_seams.h"
#include "proptables/table_seams.h"

namespace nv::editor {
namespace {

void fill_menu_seams(nv::shell::MenuSeams& s) {
  s.Paint_Image = [](int16_t mode, int16_t optional) { Paint_Image(mode, optional); };
  s.CMD__Router = [](int32_t command) {
    if (gdi()) CMD__Router(int16_t(command), 0);
  };
  s.Editor_Picture = []() -> QImage {
    GDI* g = gdi();
    ViewPicture* p = g ? g->current_picture() : nullptr;
    return p ? p->image().copy() : QImage();
  };
}

// Only while the view repaints by itself (drawing option 30).
void fill_file_menu_seams(nv::shell::FileMenuSeams& s) {
  s.Paint_Image = [] { Paint_Image(1, 1); };
  s.CMD_Zoom_All = [] { editor_seams().CMD_Zoom_All(); };
  // Items added to the open model get their display colours at the next repaint.
  s.Set_Rebuild_Flags = [] { paint_state().Color_Reset_Flags = {1, 1, 1}; };
}

void fill_output_seams(nv::output::OutputSeams& s) {
  s.Tool_Picture = [](const std::string& name, int side, double dpr) {
    return tool_picture(name, side, dpr);
  };
}

void fill_table_seams(nv::tables::TableSeams& s) {
  s.Paint_Image = [](int16_t mode, int16_t optional) { Paint_Image(mode, optional); };
}

// The toolbar's solution indicator: image 58 while the solution is
// current, image 59 once the data changed after it.
void fill_neighbour_seams(nv::shell::NeighbourSeams& s) {
  s.Set_Editor_Solution_Images = [](int16_t current) {
    GDI* g = gdi();
    if (!g || !g->IMG.count(58) || !g->IMG.count(59)) return;
    g->IMG[59]->setVisible(current == 0);
    g->IMG[58]->setVisible(current != 0);
  };
}

// The defaults a model is opened with set its coordinate unit for the
// editor too.
void fill_model_neighbours(nv::model::ModelNeighbours& n) {
  n.Set_Coordinate_Units = [](const std::string& unit) { Set_Coordinate_Units(unit); };
}

}  // namespace

void bind_editwin_hooks() {
  nv::base::add_binder(fill_model_neighbours, nv::model::model_neighbours());
  nv::base::add_binder(fill_neighbour_seams, nv::shell::neighbour_seams());
  nv::base::add_binder(fill_menu_seams, nv::shell::menu_seams());
  nv::base::add_binder(fill_file_menu_seams, nv::shell::file_menu_seams());
  nv::base::add_binder(fill_table_seams, nv::tables::table_seams());
  nv::base::add_binder(fill_output_seams, nv::output::output_seams());
}

}  // namespace nv::editor
