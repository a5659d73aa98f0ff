// The "Customer" sheet of the results workbook: every customer with its
// supply main, load and status; the sheet that starts a new workbook.
#pragma once

#include <cstdint>
#include <string>

namespace nv::data {

// coordinates: nonzero adds the customer and tap coordinates. The
// customer sheet carries no attribute columns, whatever attributes says.
void Export_Cust_DB(std::string& target, const std::string& folder, const std::string& name, int16_t coordinates,
                    int16_t type, int16_t attributes);

}  // namespace nv::data
