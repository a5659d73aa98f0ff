// Replays a fuzz target's corpus without libFuzzer: `nv_fuzz_replay TARGET
// INPUT...` sends every file named, and every file under every folder named,
// once through the target's entry point. A crash or sanitizer report fails
// the test; an empty corpus or an unknown target fails too, so a target
// cannot pass by reading nothing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/fuzz/replay_targets.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const nv::fuzz::ReplayTarget* target = nullptr;
  for (const auto* t = nv::fuzz::replay_targets; argc > 1 && t->name; ++t)
    if (std::string(t->name) == argv[1]) target = t;
  if (!target) {
    std::fprintf(stderr, "usage: %s TARGET INPUT...; the targets:", argv[0]);
    for (const auto* t = nv::fuzz::replay_targets; t->name; ++t) std::fprintf(stderr, " %s", t->name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  // The target sees its inputs as its own arguments, as under libFuzzer.
  argv[1] = argv[0];
  ++argv;
  --argc;
  if (target->initialize) target->initialize(&argc, &argv);
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    fs::path p(argv[i]);
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
      for (const auto& e : fs::recursive_directory_iterator(p, ec))
        if (e.is_regular_file()) inputs.push_back(e.path());
    } else if (fs::is_regular_file(p, ec)) {
      inputs.push_back(p);
    } else {
      std::fprintf(stderr, "no such input: %s\n", argv[i]);
      return 2;
    }
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs to replay\n");
    return 2;
  }
  for (const auto& p : inputs) {
    std::ifstream in(p, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "replay %s (%zu bytes)\n", p.c_str(), bytes.size());
    target->test_one(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::fprintf(stderr, "replayed %zu inputs\n", inputs.size());
  return 0;
}
