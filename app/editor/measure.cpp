#include "editor/measure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/engineering_helpers.h"
#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/highlight.h"
#include "editor/selection/selection.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/rubber_band.h"
#include "editwin/store_counts.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr double kDegree = 0.017453292519444445;

void warn(const std::string& text) { nv::platform::msg_box(text, "Norvanta Warning...", NV_MB_EXCLAMATION); }
std::string fmt(double v, int16_t quantity) {
  return nv::tables::format_number(v, nv::shell::Get_Num_Format(quantity));
}

// The measuring line switched on: red, the view's pen width, from p.
void start_line(const Point3& p) {
  PaintState& s = paint_state();
  command_state().Temp_Polyline_On = 1;
  s.Temp_Color = 255;
  s.Temp_Width = int16_t(Get_View_Whole(10, INT16_MIN, INT16_MAX));
  s.Temp_Points.assign(1, TempPoint{});
  s.Temp_Points[0].X = p.X;
  s.Temp_Points[0].Y = p.Y;
  s.Temp_Points[0].Z = p.Z;
}
void add_to_line(const Point3& p) {
  PaintState& s = paint_state();
  TempPoint q;
  q.X = p.X;
  q.Y = p.Y;
  q.Z = p.Z;
  s.Temp_Points.push_back(q);
  s.Temp_Points[0].count = int32_t(s.Temp_Points.size()) - 1;
  const int16_t v = current_view();
  Draw_Temp_Figure(v);
  if (auto& f = paint_target().refresh_view) f(v);
}

// Waits for a point: 1 resolved (in Entered_Point), 0 the end (45),
// -1 cancelled. Text that does not resolve asks again. With
// right_click_point a right click (45) gives its point like a left one.
int16_t wait_point(const std::string& prompt, int16_t band, bool multi, bool right_click_point = false) {
  WaitState& w = wait_state();
  for (;;) {
    command_state().Multi_Pick_Loop = multi ? 1 : 0;
    edit_prompt(prompt);
    if (GDI_Mouse_Wait(band, 2, 0, 1, 0) != 0) return -1;
    if (dialog_result_ref() == 45) {
      if (!right_click_point) return 0;
      dialog_result_ref() = 0;
    }
    w.Entered_Point.X = w.Click_Point.X;
    w.Entered_Point.Y = w.Click_Point.Y;
    int16_t status = 0;
    Parse_Typed_Point(w.Entered_Point.X, w.Entered_Point.Y, w.Entered_Point.Z, status, 0,
                      command_state().Running_Cmd, 0);
    if (dialog_result_ref() == -1) return -1;
    if (status == 0) return 1;
  }
}

// The first point, without a band; false when cancelled or not resolved.
bool first_point() {
  WaitState& w = wait_state();
  edit_prompt("First Point...");
  if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0) return false;
  w.Entered_Point.X = w.Click_Point.X;
  w.Entered_Point.Y = w.Click_Point.Y;
  int16_t status = 0;
  Parse_Typed_Point(w.Entered_Point.X, w.Entered_Point.Y, w.Entered_Point.Z, status, 0,
                    command_state().Running_Cmd, 0);
  return status == 0 && dialog_result_ref() != -1;
}

void end_points() {
  dialog_result_ref() = 0;
  wait_state().Node_Snap_Radius = 0;
  wait_state().Band_Type = 0;
  GDI_Clear_CMD_Line();
}

}  // namespace

void CMD_Measure_Distance(int16_t mode) {
  const bool iso = Get_View_Setting(122) != 0;
  if (mode == 0 && iso) return warn("A Non-Axis Distance Can Only Be Measured In Plan View...");
  if (mode == 3 && !iso) return warn("A Z-Axis Distance Can Only Be Measured In Isometric View...");
  WaitState& w = wait_state();
  double total = 0;
  band_state().Band_Total_Length = 0;
  if (mode != 3) Set_Node_Snap_Radius();
  command_state().Multi_Pick_Loop = 0;
  if (!first_point()) return;
  const Point3 first = w.Entered_Point;
  Point3 last = first;
  w.Band_Anchor = first;
  start_line(first);
  for (;;) {
    const int16_t r = mode == 0 ? wait_point("Next Point - Or Right-Click Or Type 'E' To End...", 14, true)
                                : wait_point("Next Point...", 14, false);
    if (r < 0) return;
    if (r == 0) break;
    const Point3 p = w.Entered_Point;
    switch (mode) {
      case 0:
        total += nv::shell::Calc_Distance(last.X, last.Y, p.X, p.Y, 0, 0, 0);
        break;
      case 1:
        total += p.X - last.X;
        break;
      default:
        total += std::fabs(p.Y - last.Y);
        break;
    }
    band_state().Band_Total_Length = float(total);
    add_to_line(p);
    last = p;
    w.Band_Anchor = p;
    if (mode != 0) break;
  }
  end_points();
  std::string text;
  if (mode == 0) {
    const std::string unit = nv::shell::model_values().Unit_Names[2];
    const double dx = nv::shell::Calc_Distance(first.X, first.Y, last.X, first.Y, 1, 0, 0);
    const double dy = nv::shell::Calc_Distance(first.X, first.Y, first.X, last.Y, 1, 0, 0);
    const double d = nv::shell::Calc_Distance(total, 0, 0, 0, 2, 0, 0);
    text = "X Distance: " + fmt(dx, 2) + " " + unit + "\rY Distance: " + fmt(dy, 2) + " " + unit +
           "\rAbsolute Distance: " + fmt(d, 2) + " " + unit;
  } else {
    const char* axis = mode == 1 ? "X" : mode == 2 ? "Y" : "Z";
    text = std::string("Distance Along ") + axis + "-Axis: " + fmt(total, 2) + " " +
           nv::shell::model_values().Coord_Units;
  }
  nv::platform::msg_box(text, "Measured Values...", NV_MB_INFORMATION);
}

void CMD_Measure_Angle() {
  if (Get_View_Setting(122) != 0) return warn("An Angle Can Only Be Measured In Plan View...");
  WaitState& w = wait_state();
  band_state().Band_Total_Length = 0;
  command_state().Multi_Pick_Loop = 1;
  Set_Node_Snap_Radius();
  if (!first_point()) return;
  const Point3 first = w.Entered_Point;
  w.Band_Anchor = first;
  start_line(first);
  // A right click gives the second point too: the angle is the one to
  // where the user clicked, never to the first point again.
  if (wait_point("Second Point...", 1, true, true) < 0) return;
  const Point3 second = w.Entered_Point;
  end_points();
  const double angle = GetBrg(first.X, first.Y, second.X, second.Y) / kDegree;
  double rotation = 90 - angle;
  if (rotation < 0) rotation += 360;
  nv::platform::msg_box(
      "Angle: " + fmt(angle, 30) + " Degrees\r\nRotation: " + fmt(rotation, 30) + " Degrees",
      "Angle Values...", NV_MB_INFORMATION);
}

void CMD_Sum_Pipe_Length() {
  command_state().Multi_Pick_Loop = 1;
  const int32_t n = Select_Features(1, 3, 0);
  if (n <= 0) return;
  const auto& set = pick_state().Selection_Set;
  // Only pipes have a length: the total is in the first selected pipe's
  // unit, or the model's length unit where no pipe is selected.
  int32_t first = 0;
  double total = 0;
  for (int32_t i = 1; i <= n && i < int32_t(set.size()); ++i) {
    const int32_t link = set[size_t(i)];
    if (pdi(link, 4) != 0) continue;
    if (first == 0) first = link;
    total += pipe_length_base(link);
  }
  const std::string units = first != 0 ? pd_text(first, 10) : nv::shell::model_values().Length_Units;
  const double factor =
      first != 0 ? pd(first, 94) : nv::shell::Get_Unit_Factor("LUS", nv::shell::model_values().Length_Units);
  if (factor != 0) total /= factor;
  nv::platform::msg_box(
      "Length Of Selected Pipes = " + nv::tables::format_number(total, "0.00") + " " + units,
      "Summation Results...", NV_MB_INFORMATION);
}

std::string Delta_P_Text(int32_t a, int32_t b, int16_t command) {
  auto absolute = [](int32_t n) { return nv::shell::Node_Absolute_Pressure(n); };
  // Both nodes in the first node's units, whatever units the second has.
  const double f = std::fabs(nd(a, 362));
  const double pa = f != 0 ? absolute(a) / f : absolute(a), pb = f != 0 ? absolute(b) / f : absolute(b);
  const std::string units = nd_text(a, 304);
  const double value = command == 104 ? std::fabs(pa * pa - pb * pb) : std::fabs(pa - pb);
  // A difference finer than the pressures' decimals gets the decimals that
  // show it (two figures, at most six places) rather than a zero.
  std::string pattern = nv::shell::Get_Num_Format(5);
  const std::size_t point = pattern.find('.');
  const int shown = point == std::string::npos ? 0 : int(pattern.size() - point - 1);
  if (value > 0 && value < 1) {
    const int needed = std::min(6, int(std::ceil(-std::log10(value))) + 1);
    if (needed > shown) pattern = "0." + std::string(size_t(needed), '0');
  }
  const std::string text = "Delta P = " + nv::tables::format_number(value, pattern) + " ";
  if (command == 104) return text + units + "^2";
  // A difference is neither gauge nor absolute.
  return text + nv::shell::Pressure_Difference_Unit(units);
}

void CMD_Calc_DP(int16_t command) {
  call_method("Grd_Close_Node_Page");
  int32_t a = 0, b = 0;
  if (Pick_Node(0, a, "Select First Node...", "", 1) == 0) return;
  if (Pick_Node(0, b, "Select Second Node...", "", 1) == 0) return;
  nv::platform::msg_box(Delta_P_Text(a, b, command), "", NV_MB_OK);
  Hilit_Node_Off(a, 1);
  Hilit_Node_Off(b, 1);
}

void CMD_Item_Statistics() {
  const int32_t n = node_count();
  if (n < 1) return;
  nv::shell::Set_Busy_Pointer(-1);
  // Each node's pressure in base units, so that nodes of different units
  // compare; shown in the model's pressure units.
  double low = 1e8, high = -1e8, sum = 0;
  int32_t counted = 0;
  for (int32_t r = 1; r <= n; ++r) {
    if (GetNdtChanged(r) < 0) continue;
    const double p = nd(r, 364);
    low = std::min(low, p);
    high = std::max(high, p);
    sum += p;
    ++counted;
  }
  const std::string units = nv::shell::model_values().Unit_Names[6];
  double f = nv::shell::Get_Unit_Factor("PUS", units);
  if (f == 0) f = 1;
  const double average = counted > 0 ? sum / counted : 0;
  nv::shell::Set_Busy_Pointer(0);
  if (counted == 0) low = high = 0;
  const std::string u = " " + units;
  nv::platform::msg_box("High = " + fmt(high / f, 7) + u + "\rLow = " + fmt(low / f, 7) + u + "\rRange = " +
                            fmt((high - low) / f, 7) + u + "\r\rAverage = " + fmt(average / f, 7) + u,
                        "Statistics For Pressure Values...", NV_MB_OK);
}

void bind_measure_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  m["CMD_Measure_Distance"] = [](MethodCall& c) {
    CMD_Measure_Distance(int16_t(c.args.empty() ? 0 : c.args[0]));
  };
  m["CMD_Measure_Angle"] = [](MethodCall&) { CMD_Measure_Angle(); };
  m["CMD_Sum_Pipe_Length"] = [](MethodCall&) { CMD_Sum_Pipe_Length(); };
  m["CMD_Calc_DP"] = [](MethodCall& c) { CMD_Calc_DP(int16_t(c.args.empty() ? 105 : c.args[0])); };
  m["CMD_Item_Statistics"] = [](MethodCall&) { CMD_Item_Statistics(); };
}

}  // namespace nv::editor
