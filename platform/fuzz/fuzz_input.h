// Helpers of the fuzz entry points: the readers take file names, so each
// input is written into a private scratch folder first.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui_hooks.h"

namespace nv::fuzz {

// A folder of this process's own, removed at exit: under TMPDIR, else in
// memory (/dev/shm) where there is one, since every run writes its files.
inline const std::string& scratch_dir() {
  static const std::string dir = [] {
    const char* env = std::getenv("TMPDIR");
    std::string base = env && *env ? env : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string t = base + "/nvfuzz.XXXXXX";
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) std::abort();
    std::string made(buf.data());
    static struct Remover {
      std::string path;
      ~Remover() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
      }
    } remover{made};
    return made;
  }();
  return dir;
}

// scratch_dir()/name.
inline std::string scratch_path(std::string_view name) { return scratch_dir() + "/" + std::string(name); }

// Writes the bytes to scratch_dir()/name and returns the full path.
inline std::string write_file(std::string_view name, const uint8_t* data, size_t size) {
  std::string path = scratch_path(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

inline void remove_file(std::string_view name) { std::remove(scratch_path(name).c_str()); }

// Splits one input into parts at a marker line, so a target that reads
// several files (a model's node, link and customer files) takes them from
// one input. Missing parts are empty.
inline std::vector<std::string_view> split_parts(const uint8_t* data, size_t size, size_t count,
                                                 std::string_view marker = "\n--NVFUZZ--\n") {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    size_t at = all.find(marker);
    if (at == std::string_view::npos) break;
    parts.push_back(all.substr(0, at));
    all.remove_prefix(at + marker.size());
  }
  parts.push_back(all);
  parts.resize(count);
  return parts;
}

inline std::string write_file(std::string_view name, std::string_view bytes) {
  return write_file(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Hooks for a library under fuzzing: a message box that answers OK and
// keeps no record (the headless default keeps every text, which grows
// without end over millions of runs).
inline const NvPlatformHooks* quiet_hooks() {
  static const NvPlatformHooks hooks{[](const char*, const char*, int32_t) -> int32_t { return NV_ID_OK; },
                                     nullptr, nullptr, nullptr, nullptr};
  return &hooks;
}

}  // namespace nv::fuzz
