#include "editor/offset_copy.h"

#include <cmath>

#include "base/geometry_helpers.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/highlight.h"
#include "editor/pipe_selection_moves.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.57079632675;

// The offset of a straight segment from p1 to p2 towards the side of the
// point: on the left when its bearing from p1 lies strictly within half a
// turn counter-clockwise of the segment's, else (on the line too) right.
void segment_offset(double x1, double y1, double x2, double y2, float d, double& X, double& Y) {
  const double bs = GetBrg(x1, y1, x2, y2), bc = GetBrg(x1, y1, X, Y);
  const double turn = std::fmod(bc - bs + 2 * kTwoPi, kTwoPi);
  const bool left = turn > 0 && turn < M_PI;
  const double a = left ? bs + kHalfPi : bs - kHalfPi;
  X = d * std::cos(a);
  Y = d * std::sin(a);
}

}  // namespace

OffsetCopyState& offset_copy_state() {
  static OffsetCopyState s;
  return s;
}
void reset_offset_copy_state() { offset_copy_state() = OffsetCopyState{}; }

int16_t Calc_Pipe_Offset(int32_t pipe, float distance, double& X, double& Y) {
  const int32_t F = pdi(pipe, 81), T = pdi(pipe, 82), style = pdi(pipe, 28);
  const double fx = nd(F, 321), fy = nd(F, 322), tx = nd(T, 321), ty = nd(T, 322);
  if (style == 0) {
    segment_offset(fx, fy, tx, ty, distance, X, Y);
    return 0;
  }
  if (style == 4) {
    double px = X, py = Y;
    float pz = 0;
    int16_t seg = 0, segs = 0, at_vertex = 0;
    Find_Pipe_Tap_Point(pipe, px, py, pz, seg, segs, 0, at_vertex, 1, 0);
    const int32_t first = pdi(pipe, 106), last = pdi(pipe, 107);
    double x1 = fx, y1 = fy, x2 = tx, y2 = ty;
    if (first < 1 || seg <= 1) {
      if (first >= 1) x2 = vx(first, 803), y2 = vx(first, 804);
    } else if (seg >= segs) {
      x1 = vx(last, 803), y1 = vx(last, 804);
    } else {
      x1 = vx(first + seg - 2, 803), y1 = vx(first + seg - 2, 804);
      x2 = vx(first + seg - 1, 803), y2 = vx(first + seg - 1, 804);
    }
    segment_offset(x1, y1, x2, y2, distance, X, Y);
    return 0;
  }
  if (style == 1 || style == 2) {
    int32_t vertex = 0, degrees = 0;
    double cx = 0, cy = 0;
    float z = 0, start = 0, end = 0, radius = 0, angle = 0;
    GetArc(pipe, &vertex, &cx, &cy, &z, &start, &end, &radius, &angle, &degrees);
    // The direction from the centre through the arc's midpoint: half the
    // central angle back from the end the arc sweeps to.
    const double theta = double(end) - double(angle) / 2;
    const double R = std::fabs(double(radius));
    const float r = float(std::hypot(X - cx, Y - cy));
    const double k = double(r) < R ? -double(distance) : double(distance);
    X = k * std::cos(theta);
    Y = k * std::sin(theta);
    return 0;
  }
  // No other drawing type has a side to offset to.
  X = Y = 0;
  return -1;
}

void CMD_Offset_Pipe() {
  int32_t pipe = 0;
  Pick_Pipe(1, pipe, "Select A Pipe...", "", 1, 0);
  if (pipe == 0) return;
  int16_t& result = dialog_result_ref();
  result = 0;
  OffsetCopyState& s = offset_copy_state();
  auto finish = [&] {
    Hilit_Pipe_Off(pipe, 0);
    nv::shell::Set_Solution_State(0);
  };
  double dx = 0, dy = 0;
  float dz = 0;
  if (Get_View_Setting(122) != 0) {
    const char* labels[] = {"X Offset Distance", "Y Offset Distance", "Z Offset Distance"};
    std::string* texts[] = {&s.Last_Offset_X_Text, &s.Last_Offset_Y_Text, &s.Last_Offset_Z_Text};
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
      edit_prompt(labels[i], *texts[i]);
      if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0) return finish();
      const std::string typed = edit_entry_text();
      values[i] = nv::shell::Answer_Number(typed);
      GDI_Clear_CMD_Line();
      // A text that is no number whole is asked again, as the plan view's
      // distance is.
      if (std::isnan(values[i])) {
        nv::platform::beep();
        --i;
        continue;
      }
      *texts[i] = typed;
    }
    dx = values[0], dy = values[1], dz = float(values[2]);
  } else {
    for (;;) {
      edit_number_prompt("Offset Distance", nv::platform::vb_cstr_single(s.Last_Offset_Distance));
      if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0) return finish();
      const double v = nv::shell::Answer_Number(edit_entry_text());
      if (!(v > 0)) {
        nv::platform::beep();
        continue;
      }
      s.Last_Offset_Distance = float(v);
      GDI_Clear_CMD_Line();
      result = 0;
      break;
    }
    edit_prompt("Select Side To Offset To...");
    if (GDI_Mouse_Wait(0, 1, 1, 1, 0) != 0) return finish();
    dx = wait_state().Click_Point.X, dy = wait_state().Click_Point.Y;
    if (Calc_Pipe_Offset(pipe, s.Last_Offset_Distance, dx, dy) != 0) {
      nv::platform::beep();
      return finish();
    }
  }
  pick_state().Selection_Set = {1, pipe};
  int16_t interactive = 0, report = 0, new_step = 1;
  int32_t group = 0;
  Copy_Pipe_Selection(interactive, report, dx, dy, dz, group, new_step);
  finish();
}

}  // namespace nv::editor
