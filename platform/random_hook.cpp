/*
 * Keeps one generator and an optional injected seed in shared state; injecting or clearing a seed
 * leaves the running sequence alone until the next seed_random.
 */
#include "platform/random_hook.h"

#include <optional>
#include <random>

#include "platform/ui_hooks.h"

namespace nv::platform {
namespace {

struct RandomState {
  // Draws made before seed_random follow this fixed seed.
  std::mt19937 engine{5489u};
  std::optional<uint32_t> injected;
};
RandomState& state() {
  static RandomState s;
  return s;
}

}  // namespace

void seed_random() {
  RandomState& s = state();
  // The injected seed stays stored, so each further call restarts the same sequence.
  if (s.injected) {
    s.engine.seed(*s.injected);
    return;
  }
  const NvLocalTime t = local_time();
  s.engine.seed(uint32_t(((t.year * 13 + t.month) * 32 + t.day) * 86400 + t.hour * 3600 + t.minute * 60 +
                         t.second));
}

// 24 random bits over 2^24: never 1, as a rounded float division can be.
float random_uniform() { return float(state().engine() >> 8) * (1.0f / 16777216.0f); }

void inject_random_seed(uint32_t seed) { state().injected = seed; }
void clear_random_seed() { state().injected.reset(); }

}  // namespace nv::platform
