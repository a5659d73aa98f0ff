// Helpers the device passes share with the sizing checks.
#pragma once

namespace nv::solver {

// Squared pressures of the traced branches recomputed from their fixed
// flows (when the trace lists are on), node kinds left as they were: the
// passes judge flow directions by the ends' pressures.
void refresh_traced_pressures();

// The node and link arrays of the last read are all there (a release
// leaves the counts but not the arrays).
bool network_ready();

}  // namespace nv::solver
