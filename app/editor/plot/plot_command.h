// The editor's plot command: the reminder to show what should be plotted,
// then the plot settings dialog.
#pragma once

namespace nv::editor {
void CMD_Plot();
}
