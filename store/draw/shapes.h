// The recurring pieces of the symbol catalogue: arcs and circles as chord
// polylines, the square, the meter mark, the valve body, the regulator top
// with its dome, and the arrowheads. They draw with the pen and brush the
// caller selected. The elevation-aware ones (Z first) project the points
// they compute as ground points at that elevation in the isometric view.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace nv::store {

void DrawArc(float z, float radius, float start, float end, int16_t test, double x, double y,
             int16_t project);
void FillIsoArc(float z, float radius, float start, float end, double x, double y);
void FillBox(float size, float angle, double x, double y);
void DrawBoxOutline(float size, float angle, double x, double y);
void DrawMeterMark(float size, float angle, double x, double y);
void FillValveBody(float z, double x1, double y1, double x2, double y2);
void DrawRegulatorTop(float z, int16_t stem, double x1, double y1, double x2, double y2);
void DrawArrowHead(float z, double x1, double y1, double x2, double y2);
void DrawArrowHeadFlat(double x1, double y1, double x2, double y2);

// The engine's constants for a quarter and a half turn, in single precision.
inline constexpr float kQuarterTurn = 1.5707964f;
inline constexpr float kHalfTurn = 3.1415927f;
inline constexpr float kFullTurn = 6.2831855f;
inline constexpr float kOneDegree = 0.017453292f;

// A point d along the angle θ (reduced beyond a full turn) from (x, y).
struct WorldPt {
  double x, y;
};
WorldPt offset(double x, double y, double d, float theta);
// The symbol point (a, b): a along the forward axis of angle A, b along its left.
WorldPt symbol_point(double x, double y, float A, double a, double b);
// Lines through the world points, in order, with the caller's pen.
void world_polyline(std::initializer_list<WorldPt> pts);
// Euclidean distance rounded to single precision, and the bearing as a float.
float distance_of(double x1, double y1, double x2, double y2);
float bearing_of(double x1, double y1, double x2, double y2);

}  // namespace nv::store
