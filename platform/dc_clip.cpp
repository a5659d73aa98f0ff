#include "platform/dc_clip.h"

#include <algorithm>
#include <cmath>

namespace nv::platform {

bool clip_segment(double& x1, double& y1, double& x2, double& y2, double l, double t, double r, double b) {
  // A segment or box not finite has no part that can be drawn; the sums are
  // taken in extended precision so that ends a whole double range apart
  // keep a finite direction.
  for (const double v : {x1, y1, x2, y2, l, t, r, b})
    if (!std::isfinite(v)) return false;
  using Wide = long double;
  Wide t0 = 0, t1 = 1;
  int in = -1, out = -1;  // the edges the segment enters and leaves the box by
  const Wide dx = Wide(x2) - x1, dy = Wide(y2) - y1;
  const Wide p[4] = {-dx, dx, -dy, dy}, q[4] = {Wide(x1) - l, Wide(r) - x1, Wide(y1) - t, Wide(b) - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const Wide u = q[i] / p[i];
    if (p[i] < 0) {
      if (u > t1) return false;
      if (u > t0) t0 = u, in = i;
    } else {
      if (u < t0) return false;
      if (u < t1) t1 = u, out = i;
    }
  }
  // An end cut by an edge lies on that edge exactly, the other coordinate
  // taken along the slope from it: a parameter over ends far apart would
  // lose the box in the rounding.
  const double edge[4] = {l, r, t, b};
  auto cut = [&](int i, double& x, double& y) {
    if (i < 0) return;
    if (i < 2) {
      y = double(y1 + (Wide(edge[i]) - x1) * (dy / dx));
      x = edge[i];
    } else {
      x = double(x1 + (Wide(edge[i]) - y1) * (dx / dy));
      y = edge[i];
    }
  };
  double nx1 = x1, ny1 = y1, nx2 = x2, ny2 = y2;
  cut(in, nx1, ny1);
  cut(out, nx2, ny2);
  // Rounding may leave an end a hair outside the box: it is put on the edge.
  auto put = [](double v, double lo, double hi) { return std::clamp(v, std::min(lo, hi), std::max(lo, hi)); };
  nx1 = put(nx1, l, r), nx2 = put(nx2, l, r), ny1 = put(ny1, t, b), ny2 = put(ny2, t, b);
  x1 = nx1;
  y1 = ny1;
  x2 = nx2;
  y2 = ny2;
  return true;
}

}  // namespace nv::platform
