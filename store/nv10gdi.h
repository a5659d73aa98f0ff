// Exports of the model store, drawing engine and GIS access (libnv10gdi.so).
#pragma once

#include <cstdint>

#include "platform/ui_hooks.h"

extern "C" {
// Binds this library's copy of the platform hooks.
void NvSetPlatformHooks(const NvPlatformHooks* hooks);
}
