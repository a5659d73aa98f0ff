// "Report Customers With Invalid Coordinates": the customers whose symbol
// lies outside the model's coordinate limits, written to <model>.bad.cxy
// and shown in the report window.
#pragma once

#include <string>

namespace nv::analysis {

// False when the report could not be written (a message said why).
bool Cust_XY_Error_Report();
std::string cust_xy_report_path();

}  // namespace nv::analysis
