// Exports of the gas engineering calculation library (libkv50_calcs.so).
// The store and the solver load it by name and bind these with dlsym.
#pragma once

#include <cstdint>

#include "platform/ui_hooks.h"

extern "C" {
void NvSetPlatformHooks(const NvPlatformHooks* hooks);
}
