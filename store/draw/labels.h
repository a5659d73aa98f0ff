// Item label lines (SetTextN, SetTextP, SetTextC are exports of the engine).
#pragma once

#include <cstddef>

namespace nv::store {

// The buffers the label drawers hand over, and the most any line writes.
inline constexpr size_t kLabelBufferSize = 44;

}  // namespace nv::store
