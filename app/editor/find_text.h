// The find commands for user text by its value, text entities of the
// background layers, and shapefile entities by an attribute value; and the
// general find that asks what kind of thing to look for.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

// Record 0 asks for the value; a record given is shown without a search.
void CMD_Find_Gtx(int32_t& record);
// Layer type 2 searches the drawing layers, 3 the shapefile layers.
void CMD_Find_DXF_Text(int16_t& layer_type);
void CMD_Find_SHP_Entity();
void CMD_Find_General();

// The first entity of a shapefile layer that carries an attribute record
// (counted from 0); 0 when none does.
int32_t Shp_Entity_Of_Record(int16_t layer, int32_t record);

void bind_find_text_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
