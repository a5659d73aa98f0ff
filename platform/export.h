// Marks a function as part of a shared library's C interface.
#pragma once

#define NV_EXPORT extern "C" __attribute__((visibility("default")))
