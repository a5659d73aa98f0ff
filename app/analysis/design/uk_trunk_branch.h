// Sizing of a UK trunk service together with the branch service that
// leaves its line at a branch tap: the common run from the first segment
// to the tap carries both loads, then the trunk continuation its own and
// the branch service the branch's. The leg that ends lower is sized with
// the common run, one size smaller is tried on it, and the other leg is
// sized from the pressure at the tap. Arrays, units and result codes as
// the run sizing's; the trunk's segments are 1 to Lt, the branch's follow.
#pragma once

#include <cstdint>

#include "analysis/design/uk_run_sizing.h"

namespace nv::analysis::design {

// Tee codes at a branch tap: straight through on the trunk, into the branch.
inline constexpr int16_t kTeeThrough = 90, kTeeBranch = 91;

struct UkTrunkBranch {
  double trunk_flow = 0, branch_flow = 0;
  int16_t trunk_end = -1, branch_end = -1;  // termination fittings, -1 none
  int16_t Lt = 1, Lb = 1;                   // segments of the trunk and of the branch
  int16_t first = 1;                        // 1, or the segment after a governor
  int16_t tap = 0;                          // the trunk segment at whose end the branch taps
  int16_t tee_through = kTeeThrough, tee_branch = kTeeBranch;
};

// run carries the inlet pressure at `first`, the limits, the conditions,
// sizes, lengths, groups, fittings, the mode and the start fitting; its
// flow, end fitting, first, last and split are not used. 10 when sized;
// otherwise 100, -4, -6, -9, -10 or -11 as a run's, and -22 when the tap
// does not lie between `first` and the trunk's last segment.
float Size_UK_Trunk_Branch(UkRun& run, const UkTrunkBranch& tb);

}  // namespace nv::analysis::design
