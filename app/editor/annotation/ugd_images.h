// User graphic images: a picture or drawing placed at a corner and width,
// its file held by one background layer that every image of that file
// shares and counts.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

void CMD_Add_UGD_Image();
void CMD_Copy_UGD_Image();

// The image layer of `file` (name with extension, letter case counted):
// its record, 0 when there is none.
int32_t Find_Image_Layer(const std::string& file);

// How the layer registry is grown (the store's ReallocImg; tests put a
// failing one here).
int32_t (*&Img_Array_Resize())(int32_t);

}  // namespace nv::editor
