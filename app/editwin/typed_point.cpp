// Typed point entry.
#include "editwin/typed_point.h"

#include <QLineEdit>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "editwin/GDI.h"
#include "editwin/coord_entry.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/rubber_band.h"
#include "editwin/view_settings.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/gis/exports_gis.h"
#include "store/nv10gdi.h"

namespace nv::editor {

namespace {

constexpr double kDegToRad = 0.017453292519444445;
constexpr double kCos30 = 0.8660254;

bool isometric() { return view_setting(122, current_view()) != 0; }
int16_t& dialog() { return nv::shell::settings_globals().Dialog_Result; }
// A typed value is one number whole, read by the one reader of what a user
// types; NaN when it is none.
double num(const std::string& t) { return nv::shell::Answer_Number(t); }
bool ends_sequence(int16_t command) {
  return command == 45 || command == 142 || command == 156 || command == 498;
}

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Asks to turn the 3D coordinates on; false when declined.
bool enable_3d() {
  if (paint_state().Tab_Settings_Copy[20] != 0) return true;
  if (nv::platform::msg_box("3D Coordinates Are Not Enabled - Turn Them On Now...", "Norvanta Message...",
                            NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
    return false;
  Set_View_Setting(20, 1);
  paint_state().Tab_Settings_Copy[20] = 1;
  return true;
}

bool grid_snap_on() { return Get_View_Setting(15) != 0 && paint_state().Grid_Drawn != 0; }
double grid_spacing() { return gdi() ? gdi()->Grid_Spacing : Get_View_Setting(124) / 100; }

void snap_y(double& y, double s) {
  if (!web_units()) {
    y = Snap_To_Step(y, s);
    return;
  }
  const ViewExtents& e = view_state().View_Extents[current_view()];
  double wy = Web_Y_From_Lat(y, e.Left, e.Top, e.Right, e.Bottom);
  std::string unit;
  const double t = nv::shell::Length_To_Coord_Units(float(s), unit, wy);
  wy = Snap_To_Step(wy, t);
  y = Web_Lat_From_Y(wy, e.Left, e.Top, e.Right, e.Bottom);
}

void node_point(int32_t n, double& x, double& y, float& z) {
  x = GetNdtVal(n, nullptr, 321);
  y = GetNdtVal(n, nullptr, 322);
  z = float(GetNdtVal(n, nullptr, 313));
}

// The anchor in the plan coordinates of the current view.
void anchor_plan(double& ax, double& ay) {
  const Point3& a = wait_state().Band_Anchor;
  ax = a.X, ay = a.Y;
  if (isometric()) CalcIsoXY(a.X, a.Y, a.Z, &ax, &ay);
}

}  // namespace

TypedPointState& typed_point_state() {
  static TypedPointState s;
  return s;
}
void reset_typed_point_state() { typed_point_state() = TypedPointState{}; }

double Snap_To_Step(double v, double step) {
  if (!(step > 0)) return v;
  // In doubles: whole-number quotients of ordinary coordinates overflow
  // 16 bits.
  return std::nearbyint(v / step) * step;
}

int32_t Find_Node_Near_XY(double x, double y, float radius) { return FindNodeSnapPix(x, y, radius); }

void Iso_Plane_Offset(const std::string& plane, double ax, double ay, double& dx, double& dy, float& dz) {
  const double cx = dx, cy = dy;
  const double beta = nv::shell::Calc_Bearing(ax, ay, cx, cy) / kDegToRad;
  const double r = std::hypot(cx - ax, cy - ay);
  auto sind = [](double d) { return std::sin(d * kDegToRad); };
  auto cosd = [](double d) { return std::cos(d * kDegToRad); };
  if (plane == "XY") {
    dx = r * sind(390 - beta) / kCos30;
    dy = r * sind(beta - 330) / kCos30;
    dz = 0;
  } else if (plane == "XZ") {
    const double z = r * sind(beta - 330) / kCos30;
    dz = float(z);
    dx = r * cosd(beta - 330) + z * 0.5;
    dy = 0;
  } else if (plane == "YZ") {
    const double z = r * sind(beta - 30) / kCos30;
    dz = float(z);
    dy = r * cosd(beta - 30) - z * 0.5;
    dx = 0;
  }
}

constexpr const char* kZField = "Z-Coordinate Value";

float Prompt_Z_Coordinate(int16_t& status, float z) {
  if (!isometric()) return z;
  TypedPointState& t = typed_point_state();
  if (paint_state().Tab_Settings_Copy[20] == 0) {
    z = 0;
    t.Z_Text = "0";
  } else {
    if (t.Z_Text.empty()) t.Z_Text = "0";
    GDI* g = gdi();
    if (g) {
      std::string p = "Enter " + std::string(kZField);
      g->GDI_Make_Cmd_Line(p, t.Z_Text, 0, "", 0);
    }
    if (GDI_Mouse_Wait(0, 0, -1, -1, 0) != 0) {
      status = -1;
      z = 0;
    } else if (g) {
      const std::string text = g->entry_text();
      const double typed = num(text);
      if (std::isnan(typed)) {
        // Asked again, rather than placed at a height the text does not give.
        Entry_Error(nv::shell::Invalid_Number_Words(kZField), status);
        z = 0;
      } else {
        z = float(typed);
        t.Z_Text = text;
      }
    }
    GDI_Clear_CMD_Line();
  }
  dialog() = 0;
  return z;
}

int32_t Parse_Typed_Point(double& x, double& y, float& z, int16_t& status, int16_t clear_last_text,
                          int16_t command, int16_t snap_mode) {
  TypedPointState& t = typed_point_state();
  WaitState& w = wait_state();
  status = 0;
  x = y = 0;
  int32_t result = 0;
  const int16_t v = current_view();
  const bool iso = isometric();
  const double cx = w.Click_Point.X;
  const double cy = editor_seams().Web_LL_Coord(w.Click_Point.Y, v);
  std::string text;
  if (GDI* g = gdi()) {
    text = upper(g->entry_text());
    g->GDI_TXT->clear();
  } else if (w.Click_State == 2) {
    // Without the window, what a headless caller typed.
    text = upper(edit_state().Typed_Text);
  }
  if (clear_last_text != 0) t.Last_Typed_Text.clear();
  GDI_Clear_CMD_Line();
  auto finish = [&](int32_t r) {
    t.Z_Text = nv::tables::format_single(z);
    return r;
  };
  auto range_check = [&] {
    if (command != 124) {
      if (iso) {
        if (Check_Coordinate_Range(x, y, z, 0) != 0) Try_Again("Bad Coordinate Treble - Try Again?", status);
      } else if (Check_Coordinate_Range(x, y, 0, 0) != 0) {
        Try_Again("Bad Coordinate Pair - Try Again?", status);
      }
    }
    w.Ortho_Snap_Axis = 0;
    return finish(result);
  };

  bool parse_text = false;
  switch (w.Click_State) {
    case 1: {
      const char first = text.empty() ? 0 : text[0];
      if (first == 'X' || first == 'Y') {
        parse_text = true;
      } else if (first == 'Z') {
        if (!enable_3d()) {
          status = 1;
          return finish(0);
        }
        parse_text = true;
      } else {
        static const char* const axes[] = {"X", "Y", "Z", "XY", "ZY", "ZX"};
        if (w.Ortho_Snap_Axis >= 1 && w.Ortho_Snap_Axis <= 6) {
          text = axes[w.Ortho_Snap_Axis - 1];
          parse_text = true;
        }
      }
      break;
    }
    case 4: {
      // A node only under the click (within the larger of its symbol's
      // half size and a few pixels), else the raw click.
      x = cx, y = cy;
      const int32_t n = Find_Node_At_XY(cx, cy, 0);
      if (n != 0) {
        double nx, ny;
        float nz;
        node_point(n, nx, ny, nz);
        double px = nx, py = ny;
        if (iso) CalcIsoXY(nx, ny, nz, &px, &py);
        const double upp = std::fabs(view_state().Units_Per_Pixel_X[v]);
        const double s = Get_View_Setting(0);
        const double half = s < 0 ? Relative_Symbol_Size(v) / 2 : std::fabs(s) * 0.05;
        if (std::hypot(px - cx, py - cy) <= std::max(half, 5 * upp)) {
          x = nx, y = ny, z = nz;
          result = n;
        }
      }
      return finish(result);
    }
    case 5: {
      const int32_t vt = FindVTXY(0, cx, cy);
      x = cx, y = cy;
      if (vt > 0) GetVTXY(vt, &x, &y, &z);
      return finish(0);
    }
    case 6:
      x = cx, y = cy;
      return finish(0);
    case 7: {
      double ex = 0, ey = 0;
      x = cx, y = cy;
      if (FindUGEnd(cx, cy, &ex, &ey) > 0) x = ex, y = ey;
      return finish(0);
    }
    default:
      parse_text = true;
      break;
  }

  if (!parse_text) {
    // A plain click.
    if (Get_View_Setting(7) != 0) {
      const float r = w.Node_Snap_Radius;
      auto node_snap = [&] {
        const int32_t n = Find_Node_Near_XY(cx, cy, r);
        if (n != 0) node_point(n, x, y, z);
        return n;
      };
      auto ugd_snap = [&] {
        double sx = 0, sy = 0;
        float sz = 0;
        const int32_t u = FindUGDSnapPix(cx, cy, r, &sx, &sy, &sz);
        if (u != 0) x = sx, y = sy, z = sz;
        return u;
      };
      int32_t hit = 0;
      if (snap_mode == 0) hit = node_snap();
      if (snap_mode == 1) hit = ugd_snap();
      if (snap_mode == 2) {
        hit = node_snap();
        if (hit == 0) hit = ugd_snap();
        if (hit == 0) {
          double mx = 0, my = 0;
          float mz = 0;
          hit = FindPipeCloseMid(cx, cy, r, &mx, &my, &mz);
          if (hit != 0) x = mx, y = my, z = mz;
        }
        if (hit == 0) {
          hit = FindPipeClosePno(cx, cy, r);
          if (hit != 0) {
            x = cx, y = cy;
            int16_t seg = 0, segs = 0, at = 0;
            Find_Pipe_Tap_Point(hit, x, y, z, seg, segs, 0, at, 0, int16_t(iso ? 1 : 0));
          }
        }
      }
      if (hit != 0) return finish(hit);
    }
    if (w.Ask_Z_On_Click != 0) {
      z = Prompt_Z_Coordinate(status, z);
      if (status != 0) return finish(0);
      dialog() = 0;
    }
    x = cx, y = cy;
    if (w.Band_Ortho_Mode != 0) Apply_Ortho_Snap(w.Band_Anchor.X, w.Band_Anchor.Y, x, y);
    if (iso) {
      double px = x, py = y;
      CalcXYIso(px, py, z, &x, &y);
    }
    if (grid_snap_on()) {
      const double s = grid_spacing();
      x = Snap_To_Step(x, s);
      snap_y(y, s);
      // Z has a grid only in the isometric view.
      if (iso) z = float(Snap_To_Step(z, s));
    }
    return finish(0);
  }

  // Typed text, whole: a line end or NUL inside it is refused in the
  // one-line words and asked again (it was cut there: "5000<LF>7,5" placed
  // the node at 0, 5000). Blanks around it are no part of a place.
  const std::optional<std::string> line = nv::shell::Typed_Line(text);
  if (!line) {
    status = -1;
    return finish(0);
  }
  text = upper(line->substr(std::min(line->size(), line->find_first_not_of(' '))));
  const Point3 a = w.Band_Anchor;
  if (text == "ALL") {
    dialog() = 47;
    w.Click_State = 1;
    return finish(0);
  }
  if (iso && (text == "XY" || text == "YX" || text == "XZ" || text == "ZX" || text == "YZ" || text == "ZY")) {
    t.Last_Typed_Text = text;
    const std::string plane = (text == "YX") ? "XY" : (text == "ZX") ? "XZ" : (text == "ZY") ? "YZ" : text;
    double ax = 0, ay = 0;
    CalcIsoXY(a.X, a.Y, a.Z, &ax, &ay);
    double dx = cx, dy = cy;
    float dz = 0;
    Iso_Plane_Offset(plane, ax, ay, dx, dy, dz);
    if (plane == "XY") x = a.X + dx, y = a.Y + dy, z = a.Z;
    if (plane == "XZ") x = a.X + dx, y = a.Y, z = a.Z + dz;
    if (plane == "YZ") x = a.X, y = a.Y + dy, z = a.Z + dz;
    return range_check();
  }
  const char first = text.empty() ? 0 : text[0];
  auto try_again = [&] {
    Try_Again("Bad Coordinate Pair - Try Again?", status);
    return finish(0);
  };
  switch (first) {
    case 0:
      if (ends_sequence(command)) {
        dialog() = 45;
        w.Click_State = 1;
        return finish(0);
      }
      Entry_Error("Bad Coordinate Values...", status);
      return finish(0);
    case 'X':
    case 'Y':
    case 'Z': {
      t.Last_Typed_Text = text;
      if (first == 'Z' && !enable_3d()) {
        status = -1;
        return range_check();
      }
      float d = 0;
      if (text.size() > 1 && w.Click_State != 1) {
        const double typed = num(text.substr(1));
        if (std::isnan(typed)) return try_again();
        d = float(typed);
      } else {
        double ax = 0, ay = 0;
        anchor_plan(ax, ay);
        if (first == 'Z') {
          d = float(cy - ay);
        } else if (first == 'X') {
          d = float(std::hypot(cx - ax, cy - ay));
          if (cx < ax) d = -d;
        } else {
          d = float(std::hypot(cx - ax, cy - ay));
          // In the plan view a clicked Y is up or down from the anchor.
          if (iso ? cx < ax : cy < ay) d = -d;
        }
      }
      const bool flat = Get_View_Setting(14) == 3;
      const bool grid = grid_snap_on();
      const double s = grid_spacing();
      if (first == 'X') {
        if (!flat) {
          x = a.X + d, y = a.Y, z = a.Z;
          if (grid) x = Snap_To_Step(x, s);
        } else {
          nv::shell::Polar_Point(a.X, a.Y, 5.75986f, d, x, y);
          z = a.Z;
        }
      } else if (first == 'Y') {
        if (!flat) {
          x = a.X, y = a.Y + d, z = a.Z;
          if (grid) snap_y(y, s);
        } else {
          nv::shell::Polar_Point(a.X, a.Y, 0.523599f, d, x, y);
          z = a.Z;
        }
      } else {
        if (!flat) {
          x = a.X, y = a.Y, z = a.Z + d;
          if (grid) z = float(Snap_To_Step(z, s));
        } else {
          x = a.X, y = a.Y + d;
        }
      }
      return range_check();
    }
    case '@':
      t.Last_Typed_Text = text;
      Parse_Relative_Entry(text, x, y, z, status, command);
      return range_check();
    case 'N': {
      std::string name = text.substr(1);
      name.erase(
          0, name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
      if (name.size() > 40) name.resize(40);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      const int32_t n = FindNodeByName(name.c_str(), int16_t(name.size()), 1, 0);
      if (n <= 0) {
        Entry_Error("Node Not Found...", status);
        return finish(0);
      }
      node_point(n, x, y, z);
      return range_check();
    }
    case 'E':
      if (text.size() == 1) {
        if (ends_sequence(command)) {
          dialog() = 45;
          w.Click_State = 1;
          return finish(0);
        }
        return try_again();
      }
      break;
    case 'A':
      if (text.size() == 1) {
        if (command == 74 || command == 75 || command == 80 || command == 81) {
          w.Click_State = 1;
          x = y = 0;
          return finish(0);
        }
        return try_again();
      }
      break;
    case 'C':
      if (text.size() == 1) {
        if (command == 156 && t.Line_Start_Set != 0) {
          dialog() = 46;
          w.Click_State = 1;
          w.Entered_Point = t.Line_Start_Point;
          return finish(0);
        }
        return try_again();
      }
      break;
    case 'U':
      if (text.size() == 1) {
        status = -2;
        return finish(0);
      }
      break;
    default:
      break;
  }
  const std::string sep = Coordinate_Separator();
  if (sep == " " || text.find(sep) != std::string::npos || text.find(' ') != std::string::npos) {
    Parse_Coordinate_Text(text, x, y, z, status, command);
    return range_check();
  }
  // A single distance along the axis nearest the direction to the click.
  const double typed = num(text);
  const float d = std::isnan(typed) ? 0.0f : float(typed);
  if (d == 0) {
    Try_Again("Bad Coordinate Pair - Try Again?", status);
    w.Ortho_Snap_Axis = 0;
    return finish(0);
  }
  double px = cx, py = cy;
  const std::string axis = Direction_Axis_Name(px, py);
  if (!axis.empty()) {
    x = a.X, y = a.Y, z = a.Z;
    const bool neg = axis[0] == '-';
    const char c = axis.back();
    const double sd = neg ? -d : d;
    if (c == 'X') x += sd;
    if (c == 'Y') y += sd;
    if (c == 'Z') z = float(z + sd);
  }
  return range_check();
}

}  // namespace nv::editor
