// The six sample property tables (pipe, regulator, compressor, valve, well
// and fitting), written by the property-table window's own save.
#pragma once

#include <string>

namespace nv::tools {

// Writes <folder>Sample.ppf, .rpf, .cpf, .vpf, .wpf and .fpf afresh. False
// when a table was not written whole.
bool Write_Sample_Tables(const std::string& folder);

}  // namespace nv::tools
