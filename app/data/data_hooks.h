// What the attribute tables fill in the hooks of the rooms beneath them.
#pragma once

namespace nv::data {

void bind_data_hooks();

}  // namespace nv::data
namespace nv::shell {
struct WindowSeams;
}
namespace nv::data {

// Model open, save, save as and close: the attribute members of the
// window hooks (bound at start-up by bind_data_hooks).
void fill_attribute_window_hooks(nv::shell::WindowSeams& w);

}  // namespace nv::data
