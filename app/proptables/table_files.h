// Where a table file the program names lies on disk (in any letter case),
// its length, and writing one whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "platform/kept_files.h"

namespace nv::tables {

// The file on disk, or the path itself (native) when there is none.
inline std::string on_disk(const std::string& path) {
  std::string f = nv::model::find_file_on_disk(path);
  return f.empty() ? nv::shell::to_native_path(path) : f;
}

// Writes the bytes to a new file beside the path and renames it over the
// old one only when whole: a failure half way leaves the old file. False
// then.
inline bool write_file_whole(const std::string& path, std::string_view bytes) {
  // The bits of the file it replaces (else the model's), from the start.
  nv::platform::ReplacingFile f(path, ".tmp~");
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return f.commit();
}

// -1 when the file cannot be measured.
inline int64_t file_length(const std::string& path) {
  std::error_code ec;
  auto n = std::filesystem::file_size(on_disk(path), ec);
  return ec ? -1 : static_cast<int64_t>(n);
}

}  // namespace nv::tables
