// Where a table file the program names lies on disk (in any letter case),
// and its length.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/path_helpers.h"
#include "shell/path_text.h"

namespace nv::tables {

// The file on disk, or the path itself (native) when there is none.
inline std::string on_disk(const std::string& path) {
  std::string f = nv::model::find_file_on_disk(path);
  return f.empty() ? nv::shell::to_native_path(path) : f;
}

// -1 when the file cannot be measured.
inline int64_t file_length(const std::string& path) {
  std::error_code ec;
  auto n = std::filesystem::file_size(on_disk(path), ec);
  return ec ? -1 : static_cast<int64_t>(n);
}

}  // namespace nv::tables
