// The point a waiting command was given: a click (feature snap, the Z
// prompt, ortho, the isometric view, grid snap), a click with a modifier
// (node, vertex, user-graphic end), or typed text (absolute, "@" forms,
// axes, planes, node names, keywords).
#pragma once

#include <cstdint>
#include <string>

#include "editwin/editor_state.h"

namespace nv::editor {

struct TypedPointState {
  std::string Last_Typed_Text;
  std::string Z_Text;
  Point3 Line_Start_Point;
  int16_t Line_Start_Set = 0;
};
TypedPointState& typed_point_state();
void reset_typed_point_state();

int32_t Parse_Typed_Point(double& x, double& y, float& z, int16_t& status, int16_t clear_last_text,
                          int16_t command, int16_t snap_mode);
float Prompt_Z_Coordinate(int16_t& status, float z);
int32_t Find_Node_Near_XY(double x, double y, float radius);
void Iso_Plane_Offset(const std::string& plane, double anchor_x, double anchor_y, double& dx, double& dy,
                      float& dz);
// The nearest multiple of a step, ties to even.
double Snap_To_Step(double v, double step);

}  // namespace nv::editor
