// The district sample: meshed low-pressure streets fed by two district
// regulator stations from a medium-pressure main, with customers on their
// service lines, and the pipe, regulator and valve tables it names.
#pragma once

#include <string>

namespace nv::tools {

// Writes <base>.hdr and the record files through the store, and the
// property tables <folder>District.ppf, .rpf and .vpf. False when the store
// refused a file.
bool Write_District_Sample(const std::string& base);
// Names the district tables (pipe, regulator, valve) in a model's header.
bool Name_District_Tables(const std::string& base);

}  // namespace nv::tools
