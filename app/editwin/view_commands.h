// The view commands of the current view: zoom to fit, zoom model, zoom
// window, zoom by scale factor, pan, the plan and isometric switch and
// the two ortho toggles.
#pragma once

#include <cstdint>

namespace nv::editor {

struct EditorSeams;

void CMD_Zoom_All();
void CMD_Zoom_All_Model();
void CMD_Zoom_W(double x1, double y1, double x2, double y2);
void CMD_Zoom_Scale();
void CMD_Pan();
void CMD_Set_Ortho();
void CMD_Set_Ortho_Plus();
void CMD_ISO(int16_t action);

// Kept while the editor window stays loaded (0 at its load).
float& Zoom_Scale_Factor();

// Puts the commands into the editor's method seams.
void bind_view_commands(EditorSeams& s);

}  // namespace nv::editor
