// Exports of the gas engineering calculation library (libkv50_calcs.so).
// The store and the solver load it by name and bind these with dlsym.
#pragma once

#include <cstdint>

#include "platform/ui_hooks.h"

extern "C" {
void NvSetPlatformHooks(const NvPlatformHooks* hooks);
}

#if __has_include("calc/exports_gas.h")
#include "calc/exports_gas.h"  // frame, unit factors, compressibility
#endif
#if __has_include("calc/exports_equipment.h")
#include "calc/exports_equipment.h"  // catalogues, regulators, relief, compressors, pipe flow
#endif
#if __has_include("calc/exports_meters.h")
#include "calc/exports_meters.h"  // gas properties, gas loss, meters
#endif
