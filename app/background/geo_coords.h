// Longitudes and latitudes against the editor's plane drawing: plane
// offsets about a reference point, and the Y adapter of Web L/L views.
#pragma once

#include <cstdint>

namespace nv::background {

// Plane X and Y of a longitude and latitude (degrees) about a reference
// point, by an equirectangular projection with the east-west scale taken at
// the point's own latitude. The reference longitude is in the 0-360 form,
// the reference latitude in the latitude + 90 form. The result is in
// thousands of feet times Unit_Factor: a caller that wants feet or metres
// passes the factor that gives them.
void LatLong_To_XY(double Longitude, double Latitude, double& X, double& Y, float Unit_Factor,
                   double Reference_Longitude, double Offset_X, double Reference_Latitude, double Offset_Y,
                   bool Use_Reference, bool Zero_Angles);

// The stored latitude of a Y picked or computed in view View: in Web L/L
// the view's Y axis is linear in degrees over a Web Mercator picture; in any
// other unit the value comes back as it is.
double Web_LL_Coord(double Value, int16_t View);

}  // namespace nv::background
