#pragma once

namespace nv::analysis::design {

// Binds the design methods into the editor, panel, menus and tables.
void bind_design_hooks();

}  // namespace nv::analysis::design
