#include "base/work_folder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace nv::shell {

namespace {

namespace fs = std::filesystem;

struct RunFolder {
  fs::path path;
  RunFolder() {
    std::error_code ec;
    fs::path root = fs::temp_directory_path(ec);
    if (ec || root.empty()) root = "/tmp";
    path = root / ("norvanta-" + std::to_string(::getpid()));
  }
  ~RunFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

std::string Work_Folder() {
  static const RunFolder folder;
  std::error_code ec;
  fs::create_directories(folder.path, ec);
  return folder.path.string() + "/";
}

}  // namespace nv::shell
