/*
 * Places the list editors' windows, builds their button rows and fits their grids. Positions are
 * worked out in twips against the main window's outer rectangle, read afresh on each call, and
 * become pixels only where a Qt geometry or width is needed. The maximised place comes in two
 * steps: max_place_origin gives a left and top, which the caller keeps and hands to
 * place_list_window_max.
 */
#include "tables/list_window_place.h"

#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "editwin/command_icons.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"

namespace nv::tables {

nv::shell::TwipsRect main_window_twips() {
  // The seam can be unset, or set and return null; either way the screen's rectangle at 0, 0 is
  // used.
  if (auto& f = nv::shell::neighbour_seams().Main_Window; f)
    if (QWidget* m = f()) return nv::shell::outer_geometry_twips(m);
  return {0, 0, nv::shell::screen_width_twips(), nv::shell::screen_height_twips()};
}

void max_place_origin(int32_t& left, int32_t& top) {
  const auto& sg = nv::shell::startup_globals();
  const nv::shell::TwipsRect m = main_window_twips();
  left = static_cast<int32_t>(std::lround(m.left + 2.0 * sg.Sizing_Frame_X));
  top = static_cast<int32_t>(std::lround(m.top + 2.0 * sg.Menu_Height));
}

void place_list_window_max(QWidget* w, int32_t left, int32_t top) {
  const auto& sg = nv::shell::startup_globals();
  const nv::shell::TwipsRect m = main_window_twips();
  nv::shell::TwipsRect r;
  r.left = left;
  r.top = top;
  // Width and height come from the main window as it is now, while left and top are the caller's.
  // With an origin from max_place_origin the right edge falls two border widths short of the main
  // window's.
  r.width = static_cast<int32_t>(std::lround(m.width - 2.0 * sg.Sizing_Frame_X - 2.0 * sg.Border_Size_X));
  r.height = static_cast<int32_t>(
      std::lround(m.height - 2.0 * sg.Sizing_Frame_Y - 2.0 * sg.Border_Size_Y - 2.0 * sg.Menu_Height));
  nv::shell::set_outer_geometry_twips(w, r);
}

void place_list_window_half(QWidget* w) {
  const nv::shell::TwipsRect m = main_window_twips();
  nv::shell::TwipsRect r;
  r.left = m.left + m.width / 4;
  r.top = m.top + m.height / 4;
  r.width = m.width / 2;
  r.height = m.height / 2;
  nv::shell::set_outer_geometry_twips(w, r);
}

std::map<std::string, QToolButton*> make_image_row(QWidget* parent,
                                                   std::initializer_list<ImageButtonSpec> specs,
                                                   const std::function<void(const std::string&)>& on_click) {
  using namespace nv::platform;
  std::map<std::string, QToolButton*> out;
  int left = 120;
  for (const auto& i : specs) {
    auto* b = new QToolButton(parent);
    b->setObjectName(i.name);
    b->setText(i.label);
    b->setToolTip(i.tip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(px_from_twips_x(left), px_from_twips_y(60), px_from_twips_x(495), px_from_twips_y(495));
    // An image without a picture shows its text, small enough to fit the square.
    QFont f = b->font();
    f.setPointSizeF(f.pointSizeF() * 0.8);
    b->setFont(f);
    nv::editor::show_tool_picture(b, i.name);
    left += 510;
    out[i.name] = b;
    // The handler runs long after `specs` is gone, so it keeps its own copy of the name and of
    // `on_click`.
    const std::string name = i.name;
    QObject::connect(b, &QToolButton::clicked, parent, [on_click, name] { on_click(name); });
  }
  return out;
}

double fit_grid_height(QWidget* form, nv::platform::FlexGrid* grid, QWidget* button) {
  using namespace nv::platform;
  const auto& sg = nv::shell::startup_globals();
  const int32_t row = grid->RowHeight(0) + twips_from_px_y(1);
  // The last 360 twips hold the 60 left between grid and button and 300 more beneath the button.
  const double reserve =
      control_top(grid) + 2.0 * sg.Sizing_Frame_Y + sg.Menu_Height + control_height(button) + 360.0;
  nv::shell::TwipsRect outer = nv::shell::outer_geometry_twips(form);
  double grid_h = outer.height - reserve;
  // With a row of 300 and a reserve of 2000, a window 2300 high leaves 300 for the grid, less than
  // 600. The window grows to 2600 and the grid gets 600 plus one pixel.
  if (grid_h < 2.0 * row) {
    outer.height = static_cast<int32_t>(std::lround(2.0 * row + reserve));
    nv::shell::set_outer_geometry_twips(form, outer);
    grid_h = 2.0 * row + twips_from_px_y(1);
  }
  set_control_height(grid, grid_h);
  return control_top(grid) + control_height(grid) + 60.0;
}

int grid_columns_width(const nv::platform::FlexGrid* grid, int limit) {
  int32_t twips = 0;
  for (int32_t c = 0; c < grid->Cols(); ++c) twips += grid->ColWidth(c);
  // The twips are summed before the one conversion, so rounding does not build up column by
  // column.
  const int px = nv::platform::px_from_twips_x(twips) + 2 * grid->frameWidth() +
                 grid->verticalScrollBar()->sizeHint().width() + 4;
  return std::min(px, limit);
}

}  // namespace nv::tables
