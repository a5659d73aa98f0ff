// The sparse factorisation opens an OpenMP parallel region for every step
// of every supernode (tens of thousands a factorisation of a street grid),
// even where one thread runs it, which is how the solver factorises all
// but the largest networks (see share_threads in sparse.cpp). A region of
// one thread still makes and ends a team, with a barrier that wakes no one
// through a system call: on a grid of 100,000 nodes about a tenth of the
// solve. The runtime's entry is taken here: a region that one thread runs,
// outside any other region, is the call of its body, which is what the
// runtime does then; every other region goes to the runtime as before.
#include <dlfcn.h>

namespace {

using Body = void (*)(void*);
using Parallel = void (*)(Body, void*, unsigned, unsigned);
using Query = int (*)();

Parallel runtime_parallel() {
  static const auto f = reinterpret_cast<Parallel>(dlsym(RTLD_NEXT, "GOMP_parallel"));
  return f;
}

// Whether the runtime would run a region asking for num_threads (0: as many
// as set) with one thread: asked for one, no active region allowed, or one
// set and none asked for.
bool one_thread_at_top(unsigned num_threads) {
  static const auto level = reinterpret_cast<Query>(dlsym(RTLD_DEFAULT, "omp_get_level"));
  static const auto levels = reinterpret_cast<Query>(dlsym(RTLD_DEFAULT, "omp_get_max_active_levels"));
  static const auto max_threads = reinterpret_cast<Query>(dlsym(RTLD_DEFAULT, "omp_get_max_threads"));
  if (!level || !levels || !max_threads || level() != 0) return false;
  return num_threads == 1 || levels() == 0 || (num_threads == 0 && max_threads() == 1);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void GOMP_parallel(Body body, void* data,
                                                                     unsigned num_threads, unsigned flags) {
  const Parallel runtime = runtime_parallel();
  if (!runtime || one_thread_at_top(num_threads)) {
    body(data);
    return;
  }
  runtime(body, data, num_threads, flags);
}
