// The point transforms of a projection record: Lambert conformal conic,
// transverse Mercator by its meridian-arc series and the British national
// grid series, each forward (longitude, latitude to plane) or reverse.
#pragma once

#include <memory>

#include "background/projection_files.h"

namespace nv::background {

struct PointTransform {
  virtual ~PointTransform() = default;
  virtual void apply(double& x, double& y) const = 0;
};

// Kind 1 Lambert, 2 transverse Mercator, 3 the British grid series. The
// record must have a linear unit, a flattening and (Lambert) two parallels.
std::unique_ptr<PointTransform> make_transform(const Projection_Params& p, int16_t kind, bool reverse);

}  // namespace nv::background
