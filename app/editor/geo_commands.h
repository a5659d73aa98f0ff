// Whole-model coordinate commands of the editor: a longitude/latitude
// model turned into plane feet or metres about a median point, and every
// third coordinate set to zero.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

void CMD_Lat_Long();
void CMD_ResetZ(int16_t& unused, int16_t& new_step);

void bind_geo_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
