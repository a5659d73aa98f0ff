// The transparent view commands: zoom in and out about a point, zoom
// previous and next through the view's history, the grid snap and display
// toggles, matching the other views' settings, resetting feature colours,
// the settings entries of the data panel, the flat isometric toggle, and
// the last end point as a coordinate prompt's default.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

struct EditorSeams;

// mode -1 ask for the centre, 0 the view's middle, 1 the pointer.
void CMD_Zoom_In(int16_t mode);
// non-zero: about the pointer, else the view's middle.
void CMD_Zoom_Out(int16_t at_pointer);
// The previous and next entry of the current view's zoom history.
void CMD_Zoom_Previous();
void CMD_Zoom_Next();
void CMD_Grid_Snap();
void CMD_Grid_Display();
void CMD_Match_Tab_Settings();
void CMD_Fac_Settings();
void Set_Panel_Width();
void Show_Graphic_Settings();
void Show_Background_Settings();
void CMD_Set_Flat_Iso();
void CMD_Goto_Location();
void Zoom_Window_Corners();
bool CMD__Router_Running(int16_t command, int16_t focus);
std::string GDI_Default_Coords();

void bind_zoom_commands(EditorSeams& s);

}  // namespace nv::editor
