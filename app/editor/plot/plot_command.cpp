#include "editor/plot/plot_command.h"

#include "base/shell_globals.h"
#include "output/plotting/SetPlot.h"
#include "platform/ui_hooks.h"

namespace nv::editor {

void CMD_Plot() {
  if (nv::shell::settings_globals().Preferences[1] != 0)
    nv::platform::msg_box("Ensure That The Desired Items Are Displayed Before Plotting...",
                          "Norvanta Reminder...", NV_MB_OK | NV_MB_INFORMATION);
  nv::output::Show_SetPlot();
}

}  // namespace nv::editor
