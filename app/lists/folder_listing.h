// The folder listing the file lists use: the names of the plain files of a
// folder that match a wildcard pattern, ignoring case as the old platform
// did ("SITE.BMP" answers "*.bmp"), hidden (dot) files left out. The order
// is the file system's; an unreadable or missing folder gives no names.
#pragma once

#include <string>
#include <vector>

namespace nv::lists {

// folder: as the program keeps it (ANSI, '\' or '/'); names come back ANSI.
std::vector<std::string> list_folder(const std::string& folder, const std::string& pattern);

}  // namespace nv::lists
