// The district sample: meshed low-pressure streets fed by two district
// regulator stations from a medium-pressure main, with customers on their
// service lines. It names the tables the program ships (sample_tables.h).
#pragma once

#include <string>

namespace nv::tools {

// Writes <base>.hdr, the record files through the store and the graphic
// settings. False when the store refused a file.
bool Write_District_Sample(const std::string& base);

}  // namespace nv::tools
