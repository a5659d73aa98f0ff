// The six sample property tables (pipe, regulator, compressor, valve, well
// and fitting) and the tables the program ships, written by the
// property-table window's own save.
#pragma once

#include <string>

namespace nv::tools {

// Writes <folder>Sample.ppf, .rpf, .cpf, .vpf, .wpf and .fpf afresh. False
// when a table was not written whole.
bool Write_Sample_Tables(const std::string& folder);

// Writes the tables the program ships in its default property-table folder,
// named as a new model names them (pipe.ppf, regulator.rpf, compressor.cpf,
// valve.vpf, well.wpf, fitting.fpf): the sample rows and the district
// sample's sizes. False when a table was not written whole.
bool Write_Shipped_Tables(const std::string& folder);

// Writes the pipe and fitting tables a model made under the UK design
// method names (ukdm_pipe.ppf, ukdm_fitting.fpf): SDR 11 polyethylene in
// millimetres, the service sizes in the size group the UK services' records
// name, and the shipped fittings. False when a table was not written whole.
bool Write_UK_Tables(const std::string& folder);

}  // namespace nv::tools
