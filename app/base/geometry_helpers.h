// Plane and geographic geometry in the model's coordinate units.
#pragma once

#include <cstdint>
#include <string>

namespace nv::shell {

inline constexpr double kPi = 3.1415926535;
inline constexpr double kTwoPi = 6.283185307;
inline constexpr float kTwoPiSingle = 6.2831855f;
inline constexpr double kEarthRadiusFeet = 20903280;
inline constexpr double kEarthRadiusMetres = 6371009;

double Point_Distance(double x1, double y1, double x2, double y2);
double Calc_Distance(double x1, double y1, double x2, double y2, int16_t mode, float z1, float z2);
double Length_To_Coord_Units(float length, std::string& unit_name, double latitude);
double Coord_To_Length_Units(float distance, std::string& unit_name, double latitude);
float Calc_Bearing(double x1, double y1, double x2, double y2);
void Polar_Point(double x, double y, float angle, float distance, double& out_x, double& out_y);
void Polar_Point_Sng(float x, float y, float& angle, float distance, double& out_x, double& out_y);
void Polar_Point_Flip_Y(double x, double y, float angle, float distance, double& out_x, double& out_y);
double Log_10(double x);
// The height of step k of an arc drawn in `steps` equal steps from an end
// at height z1 to one at z2: the ends' heights carried evenly along it.
double Arc_Step_Height(double z1, double z2, int32_t k, int32_t steps);

// True for "Degrees L/L" and "Web L/L", compared exactly.
bool is_geographic_units(const std::string& coord_units);

}  // namespace nv::shell
