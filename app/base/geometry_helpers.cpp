/*
 * Measures distances and bearings, finds points at an angle and distance, and converts lengths to
 * and from the model's coordinate units. Unit names and factors come from model_values(); where
 * the coordinates are degrees, the conversions go through arc length on a sphere. Angles are
 * radians, and the polar functions first pass theirs through reduce_angle.
 */
#include "base/geometry_helpers.h"

#include <cmath>

#include "base/library_imports.h"
#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "platform/num_text.h"

namespace nv::shell {
namespace {

double lus(const std::string& unit) { return Get_Unit_Factor("LUS", unit); }

// An angle beyond a full turn keeps the fraction of turns that the text of
// the quotient shows after its decimal point.
void reduce_angle(float& theta) {
  // For 7 radians q is about 1.11408, so 0.11408 of a turn is kept and theta becomes about 0.7168;
  // -7 gives -0.7168, which the last step lifts to about 5.5664. Text with no point or with an
  // exponent skips this reduction.
  if (std::fabs(theta) > kTwoPiSingle) {
    double q = std::fabs(double(theta)) / kTwoPi;
    std::string text = nv::platform::vb_cstr(q);
    auto dot = text.find('.');
    if (dot != std::string::npos && text.find('E') == std::string::npos) {
      double f = nv::platform::vb_val("0" + text.substr(dot));
      theta = float((theta < 0 ? -1.0 : 1.0) * f * kTwoPi);
    }
  }
  if (theta < 0) theta = float(theta + kTwoPi);
}

}  // namespace

bool is_geographic_units(const std::string& u) { return u == "Degrees L/L" || u == "Web L/L"; }

double Point_Distance(double x1, double y1, double x2, double y2) {
  return std::pow(std::pow(y1 - y2, 2) + std::pow(x1 - x2, 2), 0.5);
}

// The sign of mode picks the direction: positive multiplies by f to reach the unit in
// Unit_Names[2], negative divides by f to reach coordinate units, and 0 returns the distance
// unscaled. With 2 or -2, x1 is itself the length to convert.
double Calc_Distance(double x1, double y1, double x2, double y2, int16_t mode, float z1, float z2) {
  const ModelValues& mv = model_values();
  bool geo = is_geographic_units(mv.Coord_Units);
  double d;
  if (mode == 2 || mode == -2) {
    d = x1;
  } else if (geo) {
    d = CalcGreatCircleDist(x1, y1, x2, y2, z1, z2);
  } else {
    double dz = double(z1) - double(z2);
    d = std::sqrt(dz * dz + (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
  }
  float f;
  if (!geo) {
    f = float(mv.Coord_Unit_Factor / lus(mv.Unit_Names[2]));
  } else if (mode > 0) {
    f = float(1 / lus(mv.Unit_Names[2]));
  } else {
    // Feet in one degree of arc, so a length in feet divided by it gives degrees.
    f = float(lus("METRES") * kEarthRadiusMetres * kPi / 180);
  }
  if (mode > 0) return d * f;
  if (mode < 0) return d / f;
  return d;
}

double Length_To_Coord_Units(float length, std::string& unit_name, double latitude) {
  const ModelValues& mv = model_values();
  if (unit_name.empty()) unit_name = mv.Length_Units;
  double v = length * lus(unit_name);
  if (is_geographic_units(mv.Coord_Units)) {
    // The radius of the circle of latitude: at 60 degrees it is half the equator's, so a length
    // spans twice as many degrees.
    double r = kEarthRadiusFeet * std::cos(latitude * kPi / 180);
    float q = float(v / r);
    return q * 180 / kPi;
  }
  return v / lus(mv.Coord_Units);
}

double Coord_To_Length_Units(float distance, std::string& unit_name, double latitude) {
  const ModelValues& mv = model_values();
  if (unit_name.empty()) unit_name = mv.Length_Units;
  if (is_geographic_units(mv.Coord_Units)) {
    float a = float(distance * kPi / 180);
    return a * kEarthRadiusFeet * std::cos(latitude * kPi / 180) / lus(unit_name);
  }
  return distance * lus(mv.Coord_Units) / lus(unit_name);
}

// The direction from point 1 to point 2: (0,0) to (-1,1) gives pi less pi/4. Equal x is answered
// first, since dy / dx would divide by zero; coinciding points give 0.
float Calc_Bearing(double x1, double y1, double x2, double y2) {
  double dx = x1 - x2, dy = y1 - y2;
  if (dx == 0) {
    if (dy < 0) return 1.5707964f;
    if (dy > 0) return 4.712389f;
    return 0;
  }
  float alpha = float(std::atan(std::fabs(dy / dx)));
  double angle;
  if (dx > 0)
    angle = dy > 0 ? alpha + kPi : kPi - alpha;
  else
    angle = dy >= 0 ? kTwoPi - alpha : alpha;
  // Rounded to the result's width first, so that due east (2 pi less a
  // vanishing angle) comes back as 0.
  float result = float(angle);
  if (result >= kTwoPiSingle) result = 0;
  return result;
}

void Polar_Point(double x, double y, float angle, float distance, double& out_x, double& out_y) {
  reduce_angle(angle);
  out_x = x + float(distance * std::cos(double(angle)));
  out_y = y + float(distance * std::sin(double(angle)));
}

// The angle is a reference, so the caller's variable comes back reduced.
void Polar_Point_Sng(float x, float y, float& angle, float distance, double& out_x, double& out_y) {
  reduce_angle(angle);
  out_x = x + distance * std::cos(double(angle));
  out_y = y + distance * std::sin(double(angle));
}

void Polar_Point_Flip_Y(double x, double y, float angle, float distance, double& out_x, double& out_y) {
  reduce_angle(angle);
  out_x = x + float(distance * std::cos(double(angle)));
  out_y = y - float(distance * std::sin(double(angle)));
}

double Log_10(double x) { return x <= 0 ? 9e32 : std::log(x) / std::log(10.0); }

double Arc_Step_Height(double z1, double z2, int32_t k, int32_t steps) {
  return steps > 0 ? z1 + (z2 - z1) * double(k) / double(steps) : z1;
}

}  // namespace nv::shell
