// Whether a file of a model may be changed: read-only files, files held by
// another program, and the lock that the open model's header carries.
//
// "Held by another program" on Linux: an open file can be renamed, so the
// rename probe alone never fires. Every running copy of the program holds a
// shared advisory lock (flock) on the open model's header, and the probe
// asks for an exclusive one; a refusal means another holder. Programs that
// take no advisory lock stay invisible to the probe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nv::model {

struct FileLockState {
  int Header_Lock = -1;  // descriptor holding the shared lock on <Current_Model>.hdr
  // Whether a file counts as read-only. Injectable: the default looks at the
  // owner's write bit and asks the file system, which a root run ignores.
  bool (*read_only_probe)(const std::string& native_path) = nullptr;
};
FileLockState& file_lock_state();
// Releases the header lock and restores the defaults.
void reset_file_lock_state();

int16_t Is_File_Locked(std::string_view path);
bool File_Held_Open(std::string_view path);
int16_t Delete_File_If_Exists(std::string_view path);
// 0 when moved to the desktop's trash, nonzero when that failed; nothing
// when the file does not exist. A file set aside under another name before
// it goes (a save's stage) is recorded in the trash at stood_at, the place
// it stood under its own name.
std::optional<int32_t> Recycle_File(std::string_view path, std::string_view stood_at = {});
bool Path_Folder_Missing(std::string_view path);
// 0 releases the header lock; 1 takes it on the open model's header.
void Hold_Header_Open(int16_t mode);

// The lock-and-rename probe of an existing file, renamed to fck and back:
// true when another holder refuses the lock or the file cannot be renamed
// and back. A stale fck is removed first and none is left behind.
bool probe_file_held(const std::string& native_path, const std::string& fck);

}  // namespace nv::model
