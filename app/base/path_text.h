// Path texts of the shell on Linux: folders end in '/', stored paths may
// still use '\' (both are separators), there are no drive letters.
#pragma once

#include <string>
#include <string_view>

namespace nv::shell {

inline constexpr char kFolderSeparator = '/';

bool is_separator(char c);
// Path texts are ANSI like every other text of the program. The path as the
// file system takes it: UTF-8, every '\' turned into '/'.
std::string to_native_path(std::string_view path);
// A path from the file system as the program keeps it (ANSI).
std::string from_native_path(std::string_view path);
// The text with a separator appended when it does not end in one.
std::string with_trailing_separator(std::string_view folder);
// Left of the last separator (without it); the path itself when it has none;
// empty for a text of 0 or 1 characters.
std::string dir_part(const std::string& path);
// The folder one level up of a folder ending in a separator, with the
// separator; "/" stays "/"; a text of 0 or 1 characters other than "/" gives empty.
std::string parent_folder(const std::string& folder);
// The path without an extension of at most three characters.
std::string strip_extension(const std::string& path);
bool folder_exists(const std::string& folder);
// Creates the folder (one level, as the old runtime's MkDir); false on failure.
bool make_folder(const std::string& folder);
bool file_exists_plain(const std::string& path);
// A name read from a file (a bundle's entry, a run record's model) as a path
// below the folder it is joined to, with '/' separators; empty when it would
// leave that folder (absolute, a drive, a ".." step) or names a folder.
std::string safe_relative_path(std::string name);
// True when a folder on the way to folder/rel (rel as safe_relative_path
// gives it, folder as the file system takes it), or rel itself, is a link
// standing there: a file by that name would land where the link points,
// outside the folder.
bool passes_a_link(const std::string& folder, const std::string& rel);
// The one rule for a name read from a file that is to stay below a folder:
// safe_relative_path's, and empty too when the way passes a link.
std::string name_below_folder(const std::string& folder, const std::string& name);

}  // namespace nv::shell
