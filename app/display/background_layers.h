// The model's background layers: reading its layer list <model>.img into
// the store's registry, loading one layer's file (finding a moved file in
// the model or images folder, fitting drawings to the model's coordinates
// through projection files), and the usual file extension of a layer kind.
#pragma once

#include <cstdint>
#include <string>

#include "background/layer_kinds.h"

namespace nv::editor {

void Read_Image_List(const std::string& Model_Path, int16_t Append);
// 0 in every ordinary case (skipped or failed with a message); -1 a KML
// file that did not open or load; -2 a KML layer to be fitted without a
// model projection file.
int16_t Load_Background_Image(int32_t Layer);

}  // namespace nv::editor
