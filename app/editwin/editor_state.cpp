#include "editwin/editor_state.h"

#include "base/window_seams.h"
#include "editwin/panel_state.h"
#include "editwin/picking.h"
#include "editwin/rubber_band.h"
#include "editwin/toolbar.h"
#include "editwin/typed_point.h"

namespace nv::editor {

ViewState& view_state() {
  static ViewState s;
  return s;
}
PaintState& paint_state() {
  static PaintState s;
  return s;
}
CommandState& command_state() {
  static CommandState s;
  return s;
}
WaitState& wait_state() {
  static WaitState s;
  return s;
}
int16_t& Cmd_Active() { return nv::shell::window_seams().Cmd_Active; }

void reset_editor_state() {
  view_state() = ViewState{};
  paint_state() = PaintState{};
  command_state() = CommandState{};
  wait_state() = WaitState{};
  Cmd_Active() = 0;
  reset_band_state();
  toolbar_state() = ToolbarState{};
  reset_pick_state();
  reset_typed_point_state();
  reset_panel_state();
}

}  // namespace nv::editor
