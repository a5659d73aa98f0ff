#include "editor/arc_pipes.h"

#include <cmath>
#include <numbers>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/edit_fields.h"
#include "editing/edit_pipes.h"
#include "editing/highlight.h"
#include "editing/service_adjust.h"
#include "editing/undo_journal.h"
#include "editor/add_links.h"
#include "editor/edit_commands.h"
#include "editwin/command_table.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "proptables/table_codes.h"

namespace nv::editor {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = 0.017453292519444445;
int16_t& dialog() { return nv::shell::settings_globals().Dialog_Result; }
void error(const std::string& t) { nv::platform::msg_box(t, "Norvanta Error...", NV_MB_OK | NV_MB_CRITICAL); }
void warning(const std::string& t) {
  nv::platform::msg_box(t, "Norvanta Warning...", NV_MB_OK | NV_MB_CRITICAL);
}
bool geographic() { return nv::shell::is_geographic_units(nv::shell::model_values().Coord_Units); }

std::string upper2(const std::string& t) {
  std::string s = t.substr(0, 2);
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

struct ActiveStep {
  int16_t* saved;
  explicit ActiveStep(int16_t& step) : saved(active_new_step()) { active_new_step() = &step; }
  ~ActiveStep() { active_new_step() = saved; }
};

}  // namespace

void journal_new_link(int32_t link, int16_t& new_step) {
  Undo_Save_Pipe(link, new_step, 1);
  int32_t first = 0, last = 0;
  GetPXY(link, &first, &last);
  // An arc names its one vertex as the last of a run starting at 0.
  if (first < 1) first = last;
  for (int32_t v = first; v >= 1 && v <= last; ++v) Undo_Save_Vtx(v, new_step, 1);
}

int16_t Parse_Arc_Adjustment(double fx, double fy, float fz, double tx, double ty, float tz, float& z,
                             float& radius, float& angle, int16_t& side, const std::string& text) {
  z = (fz + tz) / 2;
  const double brg = GetBrg(fx, fy, tx, ty);
  const double c = std::hypot(tx - fx, ty - fy);
  if (c == 0) {
    // No chord, no arc: nothing left over from an earlier entry.
    radius = 0, angle = 0;
    return 0;
  }
  const double h = c / 2;
  double mx = 0, my = 0;
  nv::shell::Polar_Point(fx, fy, float(brg), float(h), mx, my);
  WaitState& w = wait_state();
  double R = 0, d = 0;
  if (w.Click_State == 1) {
    double px = w.Click_Point.X, py = w.Click_Point.Y;
    py = editor_seams().Web_LL_Coord(py, current_view());
    if (Get_View_Setting(122) != 0) {
      double ix = px, iy = py;
      CalcXYIso(ix, iy, z, &px, &py);
    }
    const double s = std::hypot(px - mx, py - my);
    if (s == 0) {
      // A click on the chord's middle gives no bulge to follow.
      nv::platform::beep();
      return -1;
    }
    R = (s + c * c / (4 * s)) / 2;
    d = 2 * std::acos((R - s) / R);
    const double bc = GetBrg(fx, fy, px, py);
    if (brg >= 0 && brg <= kPi)
      side = (bc >= brg && bc <= brg + kPi) ? 1 : 2;
    else
      side = (bc >= brg - kPi && bc <= brg) ? 2 : 1;
  } else {
    const std::string form = upper2(text);
    // The number after the form is one number whole: "R=12abc" is no radius.
    const std::string typed = text.size() > 2 ? text.substr(2) : "";
    double n = 0;
    if (!typed.empty() && !nv::shell::whole_number(typed, n)) {
      error(form == "D=" ? "Bad Delta Value. Valid Values Are 0 to 360 Degrees - Try Again..."
            : form == "R=" ? "Bad Radius Value - Try Again..."
                           : "Bad Arc Value - Try Again...");
      return -1;
    }
    const double v = std::fabs(n);
    auto set_side = [&] {
      if (n < 0) side = 2;
      if (n > 0) side = 1;
    };
    if (form == "S=") {
      set_side();
      R = h, d = kPi;
    } else if (form == "R=") {
      if (v == 0) {
        error("Bad Radius Value - Try Again...");
        return -1;
      }
      std::string units;
      R = nv::shell::Length_To_Coord_Units(float(v), units, (fy + ty) / 2);
      // Both sides of the check in coordinate units; the minimum shown in
      // the length units the radius was typed in.
      if (h > R) {
        std::string u;
        const double min = nv::shell::Coord_To_Length_Units(float(h), u, (fy + ty) / 2);
        error("Bad Radius Value. Minimum Radius Value = " +
              nv::tables::format_number(min, nv::shell::Get_Num_Format(2)) + ". Try Again...");
        return -1;
      }
      set_side();
      d = 2 * std::asin(std::min(1.0, h / R));
    } else if (form == "D=") {
      // A whole circle cannot pass through two distinct ends.
      if (v == 0 || v >= 360) {
        error("Bad Delta Value. Valid Values Are 0 to 360 Degrees - Try Again...");
        return -1;
      }
      set_side();
      d = v * kDegree;
      R = h / std::sin(d / 2);
    }
  }
  radius = float(R);
  angle = float(d);
  return 0;
}

void CMD_Add_Arc_Pipe() {
  if (nv::tables::Check_Default_Fac_Active(1) == 0) {
    dialog() = -1;
    return;
  }
  int16_t step = 1;
  ActiveStep active(step);
  Cmd_Active() = 2;
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Node_Page");
  editor_seams().Set_Node_Snap_Radius();
  WaitState& w = wait_state();
  CommandState& cs = command_state();
  EditState& es = edit_state();
  LinkEnd from, to;
  int32_t link = 0;
  auto end = [&](int16_t r) {
    GDI_Clear_CMD_Line();
    dialog() = r;
    Cmd_Active() = 0;
    if (r != -1) nv::shell::Set_Solution_State(0);
  };
  auto discard = [&] {
    Discard_New_Items(from.created, from.node, to.created, to.node, link);
    end(-1);
  };
  w.Band_Anchor = {0, 0, 0};
  if (!pick_link_end("From Node Location", last_end_default(), 0, true, from)) return end(-1);
  cs.Multi_Pick_Loop = 1;
  for (;;) {
    if (!pick_link_end("To Node Location", es.Axis_Letters_Text, 1, false, to)) {
      Discard_New_Items(from.created, from.node, 0, 0, 0);
      return end(-1);
    }
    if (from.tap != 0 && to.tap != 0 && from.tap_pipe == to.tap_pipe) {
      warning("Cannot Tap The Same Pipe Twice - Try Again...");
      Discard_New_Items(0, 0, to.created, to.node, 0);
      continue;
    }
    const double tol = view_state().Coord_Tolerance;
    if (!geographic() && std::fabs(from.x - to.x) < tol && std::fabs(from.y - to.y) < tol) {
      warning("Cannot Create Curve Along A Vertical Axis");
      Discard_New_Items(0, 0, to.created, to.node, 0);
      continue;
    }
    break;
  }
  es.Last_End_Point = {to.x, to.y, to.z};
  float z = 0, R = 0, A = 0;
  int16_t side = 0;
  for (;;) {
    edit_prompt("Adjust Curve - Either Enter Radius (R=), Enter Delta Angle (D=), Or Enter Semicircle (S=)",
                es.Axis_Letters_Text);
    w.Band_Anchor = {from.x, from.y, from.z};
    if (GDI_Mouse_Wait(4, 2, 1, 1, 1) != 0) return discard();
    const std::string text = edit_entry_line();
    GDI_Clear_CMD_Line();
    if (Parse_Arc_Adjustment(from.x, from.y, from.z, to.x, to.y, to.z, z, R, A, side, text) == 0) break;
  }
  es.Axis_Letters_Text.clear();
  w.Default_Coords_Set = 1;
  auto& pts = es.Poly_Points;
  pts.assign(2, PolyPoint{});
  pts[0] = {1, from.x, from.y, from.z};
  pts[1] = {0, R, A, z};
  w.Node_Snap_Radius = 0;
  journal_existing_ends(from, to, step);
  const int32_t r = Add_New_Pipe(from.node, to.node, side, 0);
  pts[0].Type = 0;
  if (r < 0) return discard();
  link = r;
  journal_new_link(link, step);
  if (!new_link_data_entry(link)) return discard();
  dialog() = 0;
  tap_link_ends(from, to, step);
  es.Last_End_Point = {to.x, to.y, to.z};
  w.Default_Coords_Set = 1;
  set_pd(link, 32, 1);
  set_nd(from.node, 332, 1);
  set_nd(to.node, 332, 1);
  es.Last_Link = link;
  say_link_added(link);
  end(0);
}

bool is_arc_pipe(int32_t p) { return p > 0 && (pdi(p, 28) == 1 || pdi(p, 28) == 2); }

bool arc_pipe_or_say() {
  const int32_t pipes = pdi(0, 100);
  for (int32_t p = 1; p <= pipes; ++p)
    if (GetPdtChanged(p) >= 0 && is_arc_pipe(p)) return true;
  return or_say(false, " The Model Has No Arc Pipes");
}

void CMD_Adjust_Arc(int32_t& pipe) {
  if (pipe == 0 && !arc_pipe_or_say()) return;
  Cmd_Active() = 2;
  int16_t step = 1;
  WaitState& w = wait_state();
  EditState& es = edit_state();
  if (pipe == 0) {
    const int32_t panel = editor_seams().Get_Panel_Item(3);
    if (is_arc_pipe(panel)) pipe = panel;
  }
  while (!is_arc_pipe(pipe)) {
    if (pipe != 0) nv::platform::beep();
    pipe = 0;
    if (Pick_Pipe(1, pipe, "Select An Arc Pipe...", "", 0, 0) == 0) {
      Cmd_Active() = 0;
      return;
    }
  }
  Hilit_Pipe_On(pipe, 1, 1, 1);
  const int32_t F = pdi(pipe, 81), T = pdi(pipe, 82);
  const double fx = nd(F, 321), fy = nd(F, 322), tx = nd(T, 321), ty = nd(T, 322);
  const float fz = float(nd(F, 313)), tz = float(nd(T, 313));
  float z = 0, R = 0, A = 0;
  int16_t side = int16_t(pdi(pipe, 28));
  bool changed = false;
  for (;;) {
    w.Band_Anchor = {fx, fy, fz};
    edit_prompt("Adjust Curve Or Enter Radius (R=) Or Delta Angle (D=) Or Semicircle (S=)",
                es.Axis_Letters_Text);
    if (GDI_Mouse_Wait(4, 2, 1, 1, 1) != 0) break;
    const std::string text = edit_entry_line();
    GDI_Clear_CMD_Line();
    const bool click = w.Click_State == 1;
    if (Parse_Arc_Adjustment(fx, fy, fz, tx, ty, tz, z, R, A, side, text) != 0) continue;
    const std::string form = upper2(text);
    // An entry of no known form leaves the arc as it is and ends.
    changed = click || form == "S=" || form == "R=" || form == "D=";
    break;
  }
  if (changed) {
    es.Axis_Letters_Text.clear();
    int16_t answer = nv::model::graphic_settings().Drawing_Options[38] != 0
                         ? int16_t(NV_ID_YES)
                         : int16_t(nv::platform::msg_box("Update Pipe Length...", "Norvanta Message...",
                                                         NV_MB_YESNO | NV_MB_QUESTION));
    Undo_Save_Pipe(pipe, step, 0);
    set_pd(pipe, 28, side);
    set_pd(pipe, 32, 1);
    int32_t first = 0, last = 0;
    GetPXY(pipe, &first, &last);
    Undo_Save_Vtx(last, step, 0);
    set_vx(last, 803, R);
    set_vx(last, 804, A);
    set_vx(last, 805, z);
    set_band_pipe(pipe);
    double ox = fx, oy = fy;
    int32_t none = 0, node = F, far = 0;
    int16_t move = 0, journal = 1, att = 1;
    Adjust_Service_Lines(answer, ox, oy, none, node, move, far, journal, step, att);
    nv::shell::Set_Solution_State(0);
  }
  Hilit_Pipe_Off(pipe, 1);
  Paint_Image(1, 0);
  Cmd_Active() = 0;
}

}  // namespace nv::editor
