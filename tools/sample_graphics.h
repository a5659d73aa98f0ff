// The samples' views: their solved values written beside the items.
#pragma once

#include <cstdint>

#include "model/graphic_settings_file.h"

namespace nv::tools {

// Every view labels each pipe with its flow and each node with its
// pressure, with units, in black (the built-in label colour is the white of
// the background), once the view's diagonal is at most `label_limit` (in
// the model's coordinate units).
void Label_Sample_Results(nv::model::GraphicSettings& g, int32_t label_limit);

}  // namespace nv::tools
