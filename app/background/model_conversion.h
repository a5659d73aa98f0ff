// Converting the whole open model between longitudes/latitudes and the
// plane coordinates of a projection: every item's points, the sizes in
// coordinate units, the coordinate units and decimals, in one undo step.
#pragma once

#include <cstdint>
#include <string>

#include "background/projection_files.h"
#include "background/projection_transforms.h"

namespace nv::background {

// Results: 0 converted; -1 the method is neither Lambert nor transverse
// Mercator; -2 a Lambert standard parallel of 90 degrees; -3 the record
// cannot be used (no linear unit, no flattening, equal standard parallels,
// or a model extent without size). Nothing changes on a refusal.
inline constexpr int16_t kProjectUnknownMethod = -1, kProjectBadParallel = -2, kProjectUnusable = -3;

// Conversion 0: longitude/latitude to plane; 1: plane to longitude/latitude
// (Target_Units becomes "Degrees L/L"). Classes 1 and 3 by the method.
int16_t Project_Model(const Projection_Params& params, int16_t& Update_Lengths, int16_t& Conversion,
                      std::string& Target_Units);
// Class 2: the British national grid series, whatever the method.
int16_t Project_Model_Mercator_UK(const Projection_Params& params, int16_t& Update_Lengths,
                                  int16_t& Conversion, std::string& Target_Units);

// Passes every item of the model through the transform, scales sizes by
// the ratio, recomputes arcs, rotations and (when asked) pipe lengths, and
// journals each record before it changes, all in one new undo step.
void Convert_Model_Items(const PointTransform& t, double scale_ratio, int16_t update_lengths);

}  // namespace nv::background
