// The program's start-up wiring: each room fills the hooks of the rooms
// beneath it, in one binding routine a room.
#pragma once

#include <string>

namespace nv::lists {
void bind_lists_hooks();
}

namespace nv::editor {
void bind_editwin_hooks();
void bind_editing_hooks();
void bind_editor_hooks();
void bind_display_hooks();
void bind_panel_hooks();
void bind_cmdline_hooks();
}  // namespace nv::editor
namespace nv::background {
void bind_background_hooks();
}
namespace nv::tables {
void bind_tables_hooks();
}
namespace nv::analysis {
void bind_analysis_hooks();
}
namespace nv::checks {
void bind_checks_hooks();
}
namespace nv::exchange {
void bind_exchange_hooks();
}

namespace nv::shell {

void bind_shell_hooks();

// Every room's hooks, as the program and the tests start with them.
void wire_room_hooks();

// The whole start-up wiring of the program: the room hooks, the platform's
// Qt hooks and the shell's own bindings.
void wire_program();

// The file a job on the printer to a PDF file writes, asked with the file
// chooser from the suggested name; empty when cancelled.
std::string Ask_Print_File(const std::string& suggested);

}  // namespace nv::shell
