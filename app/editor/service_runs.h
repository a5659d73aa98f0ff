// Service lines in one run and drawn point by point: every customer (or
// every untapped or selected one) tapped onto the nearest main within a
// maximum length, and a customer added with a bent service line.
#pragma once

#include <cstdint>

namespace nv::editor {

// Selection 0 every customer of the model, 1 the selected customers.
void CMD_Assign_Services(int16_t& selection);
void CMD_Add_Poly_Service_Cust();

}  // namespace nv::editor
