// Folders of the program's own and files made anew in them, on a machine
// others share: a folder with a name no one can guess, made by this user
// for this user alone and checked to be so before each use, and files
// created without following a link that stands where the file goes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace nv::platform {

// A new folder root/prefixXXXXXX (its last letters random), readable and
// writable by this user only; empty when none could be made.
std::string make_private_folder(const std::string& root, const std::string& prefix);

// True for a folder (not a link to one) that this user owns and no one
// else may read, write or enter.
bool is_private_folder(const std::string& path);

// Where the program's private folders go: the user's runtime folder when
// the system gives one that is private, else the temporary folder.
std::string private_folder_root();

// Opens path for writing as a file of its own: whatever stands there by
// that name (a file or a link left there) is removed, never followed, and
// the file is created exclusively, so a link put there since fails the
// open instead of being written through. Null on failure.
std::FILE* create_new_file(const std::string& path);

// Writes data to path so made. False on failure (nothing is left then).
bool write_new_file(const std::string& path, std::string_view data);

// Copies the file at from to path so made. False on failure (nothing is
// left at path then); from is never changed.
bool copy_to_new_file(const std::string& from, const std::string& path);

}  // namespace nv::platform
