// What the attribute tables fill in the hooks of the rooms beneath them.
#pragma once

namespace nv::data {

void bind_data_hooks();

}  // namespace nv::data
