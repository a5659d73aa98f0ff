#include "editwin/panel_state.h"

namespace nv::editor {

PanelState& panel_state() {
  static PanelState s;
  return s;
}
void reset_panel_state() { panel_state() = PanelState{}; }

}  // namespace nv::editor
