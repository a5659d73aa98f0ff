// The editor's commands on the entities of background drawings and
// shapefiles: picked lines, arcs and polylines turned into pipes (on the
// lines or offset to one side) or into a customer with its service line,
// entities highlighted and described, a shapefile entity's attribute
// record shown, and a drawing layer named or turned off.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editwin/editor_seams.h"

namespace nv::editor {

// One picked entity: its layer row and its number in the row (0 once it
// was picked again and left out).
struct PickedEntity {
  int32_t row = 0, entity = 0;
};

struct BackgroundEntityState {
  // The offset of the offset conversion, kept between runs.
  float Offset_Distance = 0;
  // The type name of the last entity described.
  std::string Last_Type_Name;
};
BackgroundEntityState& background_entity_state();

// Offsetting, on model coordinates; side 0 is left of the line's direction,
// 1 right.
void Offset_Line_Segment(float d, int16_t side, double& sx, double& sy, double& ex, double& ey);
void Offset_Arc_Ends(float d, double rx, double ry, double& sx, double& sy, double& ex, double& ey, double cx,
                     double cy);
void Offset_Polyline_Corner(float d, int16_t side, double p0x, double p0y, double& p1x, double& p1y,
                            double p2x, double p2y);
int16_t Find_Nearest_Line_Entity(float d, double x, double y, const std::vector<PickedEntity>& picked);

// A layer of the kind (2 DXF, 3 SHP) is attached, or the prompt line says
// there is none. Every command on the entities of a kind asks it before its
// first pick or prompt: a pick that can find nothing would only beep.
bool layer_kind_or_say(int16_t kind);

// Commands 240, 241, 228 and 249: offset 0 or 1, layer kind 2 (DXF) or 3.
void CMD_Convert_Lines_To_Pipes(int16_t offset, int16_t kind);
// Command 418.
void CMD_Convert_Lines_To_Services(int16_t kind);
// Commands 242 and 398.
void CMD_Hilit_Entity(int16_t kind, int16_t report);
// Command 416.
void CMD_Show_SHP_Info();
// Commands 190 (mode 0, turn the layer off) and 243 (mode 1, name it).
void CMD_DXF_Layer(int16_t mode);
// A layer of the kind (2 DXF, 3 SHP) is attached, or the prompt line says
// there is none: a pick that can find nothing would only beep.
bool layer_kind_or_say(int16_t kind);

// The entity's handle as the report shows it: upper-case hexadecimal.
std::string Entity_Handle_Text(int32_t handle);

void bind_background_entity_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods);

}  // namespace nv::editor
