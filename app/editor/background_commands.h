// The editor's background commands that stand apart from the layer list:
// the online map display switched on and off (commands 452 and 455).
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

void bind_background_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods);

}  // namespace nv::editor
