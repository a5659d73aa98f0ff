// The UK assumption and authorisation reports: the services files
// <model>.cas.csv (specification) and <model>.car.csv (results), one row
// per customer and per service segment, written from the customers'
// design records.
#pragma once

#include <cstdint>
#include <string>

namespace nv::analysis::design {

// mode 0 the specification, 1 the results; 0, or -1 when the file could
// not be made (the old file is kept).
int16_t Write_UK_Services_Report(const std::string& model, int16_t mode);

}  // namespace nv::analysis::design
