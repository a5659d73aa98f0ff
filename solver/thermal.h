// Gas mixing and temperature tracking inside a pass of the iteration.
#pragma once

#include <cstdint>

namespace nv::solver {

// Mixes the gas arriving at node n; total_inflow -1 recomputes the total.
void mix_gas_at(int32_t n, double total_inflow);
// Flow-weighted temperature of the gas arriving at node n.
void update_temperature_at(int32_t n);

}  // namespace nv::solver
