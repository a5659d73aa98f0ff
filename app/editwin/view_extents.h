// The view operations that compute a new rectangle: the model's extents
// (with the empty-model defaults and the clamp to the coordinate limits),
// fitting a view to them, the ends of a pan drag and of a drag zoom, the
// pan compass and the arrow keys, and moving a view to a point.
#pragma once

#include <cstdint>

namespace nv::editor {

void Calc_Model_Extents(int16_t warn, double& MinX, double& MinY, double& MaxX, double& MaxY, int16_t mode);
void Zoom_Tab_To_Extents(int16_t view, int16_t margin);
void End_Pan(int16_t view);
void End_Drag_Zoom(int16_t view);
void Pan_By_Compass(float x, float y);
void Pan_By_Arrow_Key(int16_t key);
void Pan_View_To_Point(double x, double y, int16_t center);

// The pan compass image's size in its own units; its centre is (247, 247).
inline constexpr float kCompassSize = 494;

}  // namespace nv::editor
