// The editor's background commands: attaching a layer, scaling, moving and
// turning off a picture, opening a layer in the data panel, the online map
// display switched on and off (commands 452 and 455) and the scribble.
#pragma once

#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

// Refused, with its message, unless the coordinates are Web L/L and the
// model lies within longitude -180..180 and latitude -90..90; otherwise
// GeoMap_On is turned over (on only after the question is answered Yes),
// the toolbar shows the matching map button and drawing option 93 follows.
void CMD_Geomap_On();

struct BackgroundCommandState {
  // The file name of the layer last chosen by the scale, move or edit command.
  std::string Last_Image_Name;
};
BackgroundCommandState& background_command_state();

void CMD_Attach_Image();
void CMD_Scale_Image();
void CMD_Move_Image();
void CMD_Image_Off();
void CMD_Edit_Image();
void CMD_Scribble();
void CMD_Show_Scribble();
// The layer chosen from the list IMG_ONLY or picked in the view; 0 after a
// cancel.
int32_t Choose_Background_Layer(const std::string& list_prompt, const std::string& pick_prompt,
                                bool remember);

void bind_background_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods);

}  // namespace nv::editor
