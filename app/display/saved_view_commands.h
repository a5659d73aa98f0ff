// The saved and marked view commands: save, show and delete named views,
// copy them from another model, and mark views on the map as user
// graphics (and delete them, one or all, with undo).
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

struct EditorSeams;

void CMD_Save_View();
void CMD_Zoom_Saved_View();
void CMD_Del_Saved_View();
void CMD_Mark_View();
void CMD_Del_Marked_View();
void CMD_Del_Marked_Views();
void CMD_Copy_View_From_Model();

// The marked view's style and facility.
inline constexpr int32_t kMarkedViewColour = 16768991;
inline constexpr int16_t kMarkedViewFacility = 30005;

// Puts the commands into the editor's method seams (where still free).
void bind_saved_view_commands(EditorSeams& s);

}  // namespace nv::editor
