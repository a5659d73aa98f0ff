// The desktop hooks bound to Qt: QApplication::beep, QColorDialog,
// QFontDialog, QDesktopServices::openUrl and the system clipboard. Headless
// runs (the offscreen platform) keep the recording defaults.
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

#include "platform/desktop_hooks.h"

namespace nv::shell {

// COLORREF (0x00BBGGRR) and back. A system colour (0x800000nn) takes the
// palette's colour of that role: 5, the window background, is the base
// colour a cell or text field is painted in.
QColor colorref_to_qcolor(int32_t colorref, const QPalette& palette);
QColor colorref_to_qcolor(int32_t colorref);
int32_t qcolor_to_colorref(const QColor& c);

// The hooks as a desktop run binds them.
const nv::platform::DesktopHooks& qt_desktop_hooks();
// Binds Qt's hooks, or the headless defaults on the offscreen platform.
void bind_desktop_hooks();

}  // namespace nv::shell
