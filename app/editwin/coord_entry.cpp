// Relative entry, coordinate text and range checks.
#include "editwin/coord_entry.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editwin/GDI.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"
#include "store/model/value_ranges.h"

namespace nv::editor {

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kEarthFeet = 20903280;
constexpr double kDegToRad = 0.017453292519444445;
const char* const kTitle = "Norvanta Error...";

bool isometric() { return view_setting(122, current_view()) != 0; }
bool geographic() { return nv::shell::model_values().Coord_Unit_Factor < 0; }
// A typed value is one number whole ("12abc", "+-1" and two pasted lines are
// none), read by the one reader of what a user types.
bool num(const std::string& t, double& v) { return nv::shell::whole_number(t, v); }
// An angle may carry the plane it lies in ("30XY"): the number before it.
std::string angle_number_text(const std::string& t) {
  static const char* const kPlanes[] = {"XY", "YX", "XZ", "ZX", "YZ", "ZY"};
  std::string s = t;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  for (const char* p : kPlanes)
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, p) == 0) return s.substr(0, s.size() - 2);
  return s;
}
// The model's length unit in feet.
double length_factor() { return nv::shell::Get_Unit_Factor("LUS", nv::shell::model_values().Unit_Names[2]); }

std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

// Splits on the separator; a blank splits on each run of blanks, so that
// "10 20 30" is three numbers and doubled blanks are one.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  bool in_gap = false;
  for (char c : text) {
    if (c == sep) {
      if (sep == ' ' && (in_gap || (cur.empty() && parts.empty()))) continue;
      parts.push_back(cur);
      cur.clear();
      in_gap = sep == ' ';
      continue;
    }
    in_gap = false;
    cur += c;
  }
  parts.push_back(cur);
  return parts;
}

// Splits the text into up to three values; false after the try-again box.
bool read_values(const std::string& text, double& x, double& y, float& z, int16_t& status) {
  const std::string sep = Coordinate_Separator();
  char s = sep[0];
  if (text.find(s) == std::string::npos && s == ',') s = ' ';
  const std::string body = s == ' ' ? trim(text) : text;
  if (body.find(s) == std::string::npos || body.find(s) == 0) {
    Try_Again("Bad Coordinate Entry - Try Again?", status);
    return false;
  }
  const std::vector<std::string> parts = split(body, s);
  double v[3] = {0, 0, 0};
  for (size_t i = 0; i < parts.size() && i < 3; ++i) {
    if (!num(parts[i], v[i])) {
      Try_Again("Bad Coordinate Entry - Try Again?", status);
      return false;
    }
  }
  x = v[0];
  y = v[1];
  z = float(v[2]);
  return true;
}

void limit_messages(double x, double y, int16_t& status) {
  const int16_t r = Check_Coordinate_Range(x, y, 0, 0);
  if (r < 0)
    Entry_Error("Bad Coordinate - Values Must Be Greater Than -99,999,999...", status);
  else if (r > 0)
    Entry_Error("Bad Coordinate - Values Must Be Less Than 99,999,999...", status);
}

}  // namespace

std::string Coordinate_Separator() {
  return nv::shell::text_conversion_state().Locale_Separators.mapped ? " " : ",";
}

void Try_Again(const std::string& text, int16_t& status) {
  if (nv::platform::msg_box(text, kTitle, NV_MB_YESNO | NV_MB_EXCLAMATION) == NV_ID_YES) {
    status = -1;
  } else {
    nv::shell::settings_globals().Dialog_Result = -1;
    status = 0;
  }
}

void Entry_Error(const std::string& text, int16_t& status) {
  nv::platform::msg_box(text, kTitle, NV_MB_CRITICAL);
  status = -1;
}

namespace {
// Below the model's limits, or past the store's range (no number is below):
// the store takes no place past its range whatever limits a model was given.
bool below(double v, double lo) { return v < lo || (!nv::store::coordinate_in_range(v) && !(v > 0)); }
bool above(double v, double hi) { return v > hi || (!nv::store::coordinate_in_range(v) && v > 0); }
}  // namespace

int16_t Check_Coordinate_Range(double x, double y, float z, int16_t test_zero) {
  const auto& l = nv::model::header_globals().Coord_Limits;
  if (below(x, l[0])) return -1;
  if (below(y, l[2])) return -2;
  if (above(x, l[1])) return 1;
  if (above(y, l[3])) return 2;
  if (isometric()) {
    if (z > 30000) return 3;
    if (z < -30000) return -3;
  }
  if (test_zero != 0 && x == 0 && y == 0) return -4;
  return 0;
}

int16_t Check_X_Range(double x) {
  const auto& l = nv::model::header_globals().Coord_Limits;
  return below(x, l[0]) ? -1 : above(x, l[1]) ? 2 : 0;
}
int16_t Check_Y_Range(double y) {
  const auto& l = nv::model::header_globals().Coord_Limits;
  return below(y, l[2]) ? -1 : above(y, l[3]) ? 2 : 0;
}

bool Place_In_Range(double v, bool x) {
  const auto& l = nv::model::header_globals().Coord_Limits;
  if (!(l[0] < l[1])) return nv::store::coordinate_in_range(v);
  return x ? Check_X_Range(v) == 0 : Check_Y_Range(v) == 0;
}

float Typed_Angle_To_Radians(const std::string& text) {
  double typed = 0;
  const float a = num(angle_number_text(text), typed) ? float(typed) : 0;
  const float b = a > 90 ? 450 : 90;
  return float(1.57079632675 - (b - a) * kDegToRad);
}

void Parse_Coordinate_Text(const std::string& text, double& x, double& y, float& z, int16_t& status,
                           int16_t command) {
  if (!read_values(text, x, y, z, status)) return;
  if (command != 124) limit_messages(x, y, status);
}

void Parse_Relative_Entry(const std::string& text, double& x, double& y, float& z, int16_t& status,
                          int16_t command) {
  (void)command;
  const Point3 a = wait_state().Band_Anchor;
  const size_t lt = text.find('<');
  if (lt != std::string::npos) {
    const std::string dist_text = text.substr(1, lt - 1);
    double dist = 0;
    if (!num(dist_text, dist) || !(dist > 0)) {
      Entry_Error("Bad Relative Distance Reference...", status);
      return;
    }
    const double dc = nv::shell::Calc_Distance(dist, 0, 0, 0, -2, 0, 0);
    const std::string angle_text = trim(text.substr(lt + 1));
    float theta;
    if (angle_text == "?") {
      if (isometric()) {
        // Asked again, rather than taken as the point (0, 0).
        Entry_Error("This Method Not Available In Isometric View...", status);
        return;
      }
      if (GDI* g = gdi()) {
        std::string p = "Pick A Point To Establish The Angle...";
        g->GDI_Make_Cmd_Line(p, "", 0, "", 0);
      }
      if (GDI_Mouse_Wait(1, 2, -1, -1, 0) != 0) return;
      const ClickPoint& c = wait_state().Click_Point;
      theta = nv::shell::Calc_Bearing(a.X, a.Y, c.X, c.Y);
    } else {
      double typed = 0;
      const bool read = num(angle_number_text(angle_text), typed);
      const float deg = float(typed);
      if (!read || std::fabs(deg) > 360) {
        Entry_Error("Bad Relative Angle Reference...", status);
        return;
      }
      theta = float(1.57079632675 - deg * kDegToRad);
    }
    if (!geographic()) {
      nv::shell::Polar_Point(a.X, a.Y, theta, float(dc), x, y);
    } else {
      // One earth radius for both offsets.
      const double feet = length_factor() * dist;
      x = a.X + std::cos(theta) * feet / (std::cos(a.Y * kPi / 180) * kEarthFeet) * 180 / kPi;
      y = a.Y + std::sin(theta) * feet / kEarthFeet * 180 / kPi;
    }
    static const char* const planes[] = {"XY", "YX", "XZ", "ZX", "YZ", "ZY"};
    for (int i = 0; i < 6; ++i) {
      if (text.find(planes[i]) == std::string::npos) continue;
      const float t = (i % 2 == 0) ? Typed_Angle_To_Radians(angle_text) : theta;
      const double ax = float(a.X), ay = float(a.Y);
      double u = 0, v = 0;
      if (i < 2) {
        nv::shell::Polar_Point(ax, ay, t, float(dc), u, v);
        x = u, y = v, z = a.Z;
      } else if (i < 4) {
        nv::shell::Polar_Point(ax, a.Z, t, float(dc), u, v);
        x = u, y = a.Y, z = float(v);
      } else {
        nv::shell::Polar_Point(ay, a.Z, t, float(dc), u, v);
        x = a.X, y = u, z = float(v);
      }
      break;
    }
    return;
  }
  const std::string sep = Coordinate_Separator();
  if (text.find(sep) != std::string::npos) {
    double dx = 0, dy = 0;
    float dz = 0;
    // The offsets are no coordinates: the point they give is checked.
    if (!read_values(text.substr(1), dx, dy, dz, status)) return;
    if (!geographic()) {
      x = a.X + dx, y = a.Y + dy, z = a.Z + dz;
    } else {
      const double f = length_factor();
      x = a.X + f * dx / (std::cos(a.Y * kPi / 180) * kEarthFeet) * 180 / kPi;
      y = a.Y + f * dy / kEarthFeet * 180 / kPi;
      z = dz;
    }
    return;
  }
  Entry_Error("Bad Relative Angle Reference...", status);
}

}  // namespace nv::editor
