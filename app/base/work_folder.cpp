#include "base/work_folder.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/private_files.h"

namespace nv::shell {

namespace {

namespace fs = std::filesystem;

// The folders this run made, the last the one in use; all removed with
// whatever is left in them when the program ends.
struct RunFolders {
  std::vector<std::string> made;
  ~RunFolders() {
    for (const std::string& p : made) {
      // Only a folder that is still this user's own: one replaced meanwhile
      // is not this run's to empty.
      if (!nv::platform::is_private_folder(p)) continue;
      std::error_code ec;
      fs::remove_all(p, ec);
    }
  }
};

}  // namespace

std::string Work_Folder() {
  static RunFolders folders;
  // Checked before each use: a folder no longer this user's alone (its mode
  // opened, or something else in its place) is left, and a new one made.
  if (folders.made.empty() || !nv::platform::is_private_folder(folders.made.back())) {
    const std::string made = nv::platform::make_private_folder(nv::platform::private_folder_root(), "norvanta-");
    // No folder could be made: a place under which nothing can be created,
    // so what is written there fails as in any folder that cannot be
    // written, and nothing lands in a folder someone else could make.
    if (made.empty()) return "/dev/null/";
    folders.made.push_back(made);
  }
  return folders.made.back() + "/";
}

}  // namespace nv::shell
