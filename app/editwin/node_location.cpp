// The node location prompt and the angle conversions.
#include "editwin/node_location.h"

#include <cmath>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/typed_point.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {

int16_t Pick_Node_Location(const std::string& prompt, const std::string& default_text, int16_t band_type,
                           int32_t& pipe, int32_t& node, double& x, double& y, float& z, int16_t& node_status,
                           int16_t& tap_flag, int16_t anchor_mode, int16_t command, int32_t extra) {
  WaitState& w = wait_state();
  int16_t& dialog = nv::shell::settings_globals().Dialog_Result;
  const int16_t tap_required = tap_flag;
  auto done = [](int16_t r) {
    if (Cmd_Active() < 0) Cmd_Active() = int16_t(-Cmd_Active());
    return r;
  };
  node = 0;
  for (;;) {
    // 2. The location.
    if (!prompt.empty()) {
      int16_t status = 0;
      do {
        if (GDI* g = gdi()) {
          std::string p = prompt;
          g->GDI_Make_Cmd_Line(p, default_text, 0, "", 0);
        }
        dialog = 0;
        if (GDI_Mouse_Wait(band_type, 2, 0, -1, -1) != 0) return done(0);
        z = float(nv::shell::Cell_Number(typed_point_state().Z_Text));
        node = Parse_Typed_Point(x, y, z, status, anchor_mode == 1 ? 0 : -1, command, 0);
        if (dialog == -1) return done(0);
      } while (status != 0);
    }
    bool retry = false;
    bool make_node = false;
    // 3 - 6.
    for (bool asked = false;;) {
      if (anchor_mode == 1) w.Band_Anchor = {x, y, z};
      tap_flag = 0;
      if (w.Click_State == 6) {
        const int32_t a = nv::platform::msg_box("Tap Existing Pipe Near This Location...",
                                                "Norvanta Message...", NV_MB_YESNO | NV_MB_QUESTION);
        if (a == NV_ID_YES) {
          if (pipe == 0) pipe = Find_Pipe_At_XY(x, y, 0, 0);
          if (pipe == 0) {
            nv::platform::msg_box("No Pipe Were Found...", "Norvanta Error...", NV_MB_CRITICAL);
            retry = true;
            break;
          }
          int16_t seg = 0, segs = 0, at = 0;
          Find_Pipe_Tap_Point(pipe, x, y, z, seg, segs, 0, at, 0, 0);
          tap_flag = 1;
          make_node = true;
          break;
        }
        if (tap_required != 0) return done(-1);
      }
      if (node == 0) node = Find_Node_Close(x, y, z);
      if (tap_required != 0 && node == 0 && !asked) {
        w.Click_State = 6;
        asked = true;
        continue;
      }
      make_node = true;
      break;
    }
    if (make_node) {
      MethodCall c = call_method("Add_Node_Prompted",
                                 {double(node), double(anchor_mode), x, y, double(z), 0, 1, double(extra)});
      if (c.args.size() >= 6) {
        node = int32_t(c.args[0]);
        x = c.args[2], y = c.args[3], z = float(c.args[4]);
        node_status = int16_t(c.args[5]);
      }
      if (node_status < 0) retry = true;
    }
    if (retry) {
      // Without a prompt nothing new can come: give up instead of asking
      // the same location again for ever.
      if (prompt.empty()) return done(0);
      node = 0;
      continue;
    }
    return done(dialog == 0 || dialog == 45 ? 1 : 0);
  }
}

float Convert_Text_Angle(float angle, int16_t mode) {
  if (mode == 0) {
    float a = 90 - angle * 0.1f;
    if (a < 0) a += 360;
    return a;
  }
  if (mode == 1) {
    float a = 90 - angle;
    if (a < 0) a += 360;
    return a * 10;
  }
  return 0;
}

float Line_Angle(double& x1, double& y1, double& x2, double& y2) {
  const double a = y1 - y2, b = x2 - x1;
  if (b == 0) return a >= 0 ? float(3.1415926535 / 2) : 4.712389f;
  double r = float(std::atan(a / b));
  if (b < 0)
    r += 3.1415926535;
  else if (a < 0)
    r += 6.283185307;
  return float(r);
}

}  // namespace nv::editor
