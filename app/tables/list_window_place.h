// The places of the list editors' Max and Min buttons (facility settings,
// data lists, definitions), over the main window or the screen without one.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "base/form_placement.h"

class QWidget;
class QToolButton;
namespace nv::platform {
class FlexGrid;
}

namespace nv::tables {

// The main window's outer place in twips; the screen when there is none.
nv::shell::TwipsRect main_window_twips();
// The maximised place's left and top: inside the main window's frame and menu.
void max_place_origin(int32_t& left, int32_t& top);
// Max: from the origin taken at load, the main window less its frame,
// borders and menus. Min: half the main window, a quarter in.
void place_list_window_max(QWidget* w, int32_t left, int32_t top);
void place_list_window_half(QWidget* w);

// The row of image buttons along a list editor's top edge, left to right
// from 120 twips, each clicked through `on_click` with its name.
struct ImageButtonSpec {
  const char* name;
  const char* label;
  const char* tip;
};
std::map<std::string, QToolButton*> make_image_row(QWidget* parent,
                                                   std::initializer_list<ImageButtonSpec> specs,
                                                   const std::function<void(const std::string&)>& on_click);
// The grid takes the window's height less what the buttons below need, and
// never less than two rows (the window grows back then); gives the top of
// the buttons below it in twips.
double fit_grid_height(QWidget* form, nv::platform::FlexGrid* grid, QWidget* button);
// The width in pixels that shows every column of the grid with its frame
// and scroll bar, at most `limit`.
int grid_columns_width(const nv::platform::FlexGrid* grid, int limit);

}  // namespace nv::tables
