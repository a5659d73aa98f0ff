// What the printing layer fills in the hooks of the rooms beneath it: the
// grid reports' page machinery and the notes' printer.
#pragma once

namespace nv::output {
void bind_output_hooks();
}
