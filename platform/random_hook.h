// The one uniform random generator of the program (the load simulation's):
// seeded from the local clock, unless a test has injected a seed so that a
// run repeats.
#pragma once

#include <cstdint>

namespace nv::platform {

// Starts the sequence: from the injected seed when there is one, else from
// the clock hook.
void seed_random();
// A number in [0, 1), single precision.
float random_uniform();
void inject_random_seed(uint32_t seed);
void clear_random_seed();

}  // namespace nv::platform
