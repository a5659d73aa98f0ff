// Exports of the network solver and pipe-sizing optimiser (libnv10calc.so).
#pragma once

#include <cstdint>

#include "platform/ui_hooks.h"

extern "C" {
void NvSetPlatformHooks(const NvPlatformHooks* hooks);
}
