// The platform hooks bound to Qt: message box with the program's titles,
// icons and buttons, wait cursor, Esc poll and event pump. Headless runs
// (the offscreen platform) keep the recording message box, so tests script
// the answers, and print each message to standard error.
#pragma once

#include <cstdint>

class QWidget;

#include "platform/ui_hooks.h"

namespace nv::shell {

// True when Qt runs on the offscreen platform.
bool running_headless();
// Binds the program's hooks (Qt or headless) and every library's copy.
void bind_platform_hooks();
// Hooks that hand every call of a library on to the program's own hooks.
const NvPlatformHooks& forwarding_hooks();

// The Qt message box the hooks show; also its answer mapping for tests.
int32_t qt_message_box(const char* text, const char* title, int32_t flags);
// The window a box or a modal dialog opens over: the modal dialog in
// front, else the active window, else the main window (null when none shows).
QWidget* front_window();
// The hooks bound to Qt, as a desktop run binds them.
const NvPlatformHooks& qt_hooks();

}  // namespace nv::shell
