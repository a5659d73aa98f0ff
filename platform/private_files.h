// Folders of the program's own and files made anew in them, on a machine
// others share: a folder with a name no one can guess, made by this user
// for this user alone and checked to be so before each use, and files
// created without following a link that stands where the file goes.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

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
// open instead of being written through. bits: those it has from the
// moment it exists (-1 the process's default). Null on failure.
std::FILE* create_new_file(const std::string& path, int bits = -1);

// Writes data to path so made. False on failure (nothing is left then).
[[nodiscard]] bool write_new_file(const std::string& path, std::string_view data);

// Copies the file at from to path so made (with bits, as create_new_file).
// False on failure (nothing is left at path then); from is never changed.
[[nodiscard]] bool copy_to_new_file(const std::string& from, const std::string& path, int bits = -1);

// The permission bits a file written at path is to have: those of the file
// that stands there now or was just set aside as its .bak (a rewrite or a
// backup keeps them), else those of
// the model's header of the same name beside it (a new companion of a model
// takes the model's), else -1: the process's default.
int kept_file_mode(const std::string& path);

// The bits of a model's files: those every regular file named base.*
// (base.hdr, base.ndt.bak, base.bom.csv) allows, so nothing given them is
// wider than any file of the model. -1 when none stands.
int model_files_mode(const std::string& base);
// The bits every regular file of paths allows; -1 when none stands.
int narrowest_file_mode(const std::vector<std::string>& paths);

// How open_own_file writes a name: anew (truncated; a link or a file of
// more than one link at the name is replaced by a file of its own, what it
// led to left as it was), appended to, or written in place (neither makes
// the file; both refuse a name that is no regular file of one link).
enum class OwnOpen { replace, append, in_place };

// The one open of a file to write in this program: never follows a link
// at path nor writes into a file another name also holds (a hard link),
// so a model folder someone sent, its files links to files of the user's
// elsewhere, never has those written. A file it makes has bits from the
// moment it exists (-1 the process's default); one that stands is given
// them too. A descriptor, or -1 with errno (ELOOP a link, EMLINK a file of
// more links, for a refused append or write in place).
int open_own_file(const std::string& path, OwnOpen how, bool read_too, int bits);

// Opens path as fopen does with mode ("w", "wb", "a", "r+b" and the like)
// through open_own_file ("w" replaces, "a" appends, "r+" writes in place;
// a plain read opens what the name leads to); -1 keeps fopen's own bits.
// Null on failure.
std::FILE* open_with_mode(const std::string& path, const char* mode, int bits);

// Gives the file at path (or the open file) those bits; nothing for -1.
void give_file_mode(const std::string& path, int mode);
void give_file_mode(std::FILE* f, int mode);

// Gives a finished temporary file the bits path has (kept_file_mode), before
// it is renamed over path.
void carry_mode(const std::string& temp, const std::string& path);
// Puts a finished temporary file in place of path by a rename, with the
// bits path had; false when the rename fails.
bool replace_with(const std::string& temp, const std::string& path);
// For tests: asked before each rename replace_with makes; false makes it
// fail as a rename that cannot be made.
using ReplaceRenameHook = bool (*)(const std::string& temp, const std::string& path);
ReplaceRenameHook& replace_rename_hook();

// Opens path for reading when it is a regular file (or a link to one):
// a device, a FIFO or a folder is refused without waiting on it. Null on
// failure.
std::FILE* open_regular_file(const std::string& path);

// True for a regular file (or a link to one); stat only, so a FIFO is not
// opened.
bool is_regular_file_path(const std::string& path);

// An input file stream that opens only a regular file: a name read from a
// file that names a device, a FIFO or a folder leaves it failed.
class InputFile : public std::ifstream {
 public:
  InputFile() = default;
  explicit InputFile(const std::string& path, std::ios::openmode mode = std::ios::in) { open(path, mode); }
  void open(const std::string& path, std::ios::openmode mode = std::ios::in) {
    if (is_regular_file_path(path))
      std::ifstream::open(path, mode);
    else
      setstate(std::ios::failbit);
  }
};

}  // namespace nv::platform
