// A new customer's row of a design-method customer table: one attribute
// segment the whole length of the service, no sizes, fittings, governor or
// results, and the address of the main it is tapped from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::analysis::design {

// defaults by 0-based position (1 to the field count); service_length in
// the measure of the plain distance between customer and tap.
void Add_Cust_Service_Att(int32_t customer, const std::string& link, const std::string& main_link,
                          const std::vector<std::string>& defaults, double service_length);

// The rows of a design table just made for a model that has items: each
// live item's row becomes the record a newly drawn item of the method
// gets, measured along its geometry (kind 0 customers, 1 pipes).
void Init_Design_Records(int16_t kind);

}  // namespace nv::analysis::design
