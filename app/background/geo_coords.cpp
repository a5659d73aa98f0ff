#include "background/geo_coords.h"

#include <cmath>

#include "base/shell_globals.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"

namespace nv::background {
namespace {

// pi taken as 3.1415926535, as every degree step of the drawing takes it.
constexpr double kDegree = 0.017453292519444445;
// The earth's radius of 6370.949 km in thousands of feet.
constexpr double kRadiusKiloFeet = 20902.06364829396;

}  // namespace

void LatLong_To_XY(double Longitude, double Latitude, double& X, double& Y, float Unit_Factor,
                   double Reference_Longitude, double Offset_X, double Reference_Latitude, double Offset_Y,
                   bool Use_Reference, bool Zero_Angles) {
  const double k = double(Unit_Factor) * kRadiusKiloFeet;
  double dlon = 0, dlat = 0;
  if (!Zero_Angles) {
    // Worked in double precision: single steps cost up to 3e-5 degree
    // (metres on the ground) in the 256-360 range.
    double lon = Longitude < 0 ? Longitude + 360 : Longitude;
    dlon = Use_Reference ? lon - Reference_Longitude : lon;
    if (Use_Reference) {
      // A model across the 0/360 seam stays one piece: the shorter way round.
      dlon = std::remainder(dlon, 360.0);
      if (dlon == -180) dlon = 180;
    }
    dlon *= kDegree;
    const double lat = Latitude + 90;
    dlat = (Use_Reference ? lat - Reference_Latitude : lat) * kDegree;
  }
  const double c = std::cos(std::fabs(Latitude) * kDegree);
  X = dlon * (c * k);
  Y = dlat * k;
  if (Use_Reference) {
    X += Offset_X;
    Y += Offset_Y;
  }
}

double Web_LL_Coord(double Value, int16_t View) {
  if (nv::shell::model_values().Coord_Units != "Web L/L") return Value;
  const int16_t v = View < 0 || View >= nv::editor::kViewCount ? 0 : View;
  const nv::editor::ViewExtents& e = nv::editor::view_state().View_Extents[size_t(v)];
  return nv::editor::Web_Lat_From_Y(Value, e.Left, e.Top, e.Right, e.Bottom);
}

}  // namespace nv::background
