// The editor commands that place, move and remove a service line's
// governor (a regulator under the US method): its marker vertex of kind 5
// with the device's type and set pressure in the customer's design record.
#pragma once

#include <cstdint>
#include <string>

namespace nv::analysis::design {

// "Governor" under the UK methods, "Regulator" under the US one.
std::string Device_Word();

void Add_Service_Governor();
void Assign_Service_Governor();
void Delete_Service_Governor();

}  // namespace nv::analysis::design
