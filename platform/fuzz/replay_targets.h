// The fuzz targets that the replay program holds, by name.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nv::fuzz {

struct ReplayTarget {
  const char* name;
  int (*test_one)(const uint8_t* data, size_t size);
  int (*initialize)(int* argc, char*** argv);  // null where the target has none
};

// Ends with a row whose name is null.
extern const ReplayTarget replay_targets[];

}  // namespace nv::fuzz
