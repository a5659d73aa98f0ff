// What the UK run sizing and the trunk-and-branch sizing share: each
// segment's place in its size group's list, the group's current diameter,
// the fitting lengths, one segment's pressure drop and velocity, the pick
// of the group to step and the size names written at the end.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "analysis/design/uk_run_sizing.h"

namespace nv::analysis::design::detail {

struct Seg {
  int16_t pos = 0;  // list position (listed) or pipe-table row (fixed)
  float d = 0, e = 1, r = 0;
  bool kept = false;
};

class SizingCore {
 public:
  explicit SizingCore(UkRun& run) : u(run) {
    G = int16_t(std::max<size_t>(u.groups.size(), 1) - 1);
    group_d.assign(size_t(G) + 1, 0);
  }

 protected:
  UkRun& u;
  int16_t G = 0;
  std::array<Seg, kRunSegments> s{};
  std::vector<float> group_d;

  int16_t count(int16_t g) const {
    if (g < 1 || g > G || u.groups[size_t(g)].empty()) return 0;
    return std::max<int16_t>(
        0, std::min<int16_t>(u.groups[size_t(g)][0], int16_t(u.groups[size_t(g)].size() - 1)));
  }
  int16_t row_at(int16_t g, int16_t pos) const {
    return pos >= 1 && pos <= count(g) ? u.groups[size_t(g)][size_t(pos)] : int16_t(0);
  }
  bool listed(int16_t k) const { return u.group[size_t(k)] > 0; }
  // The largest candidate of every group.
  int16_t max_count() const {
    int16_t J = 0;
    for (int16_t g = 1; g <= G; ++g) J = std::max(J, count(g));
    return J;
  }

  // Segment k takes the candidate at a place in its group's list; past the
  // list it has no diameter.
  void take(int16_t k, int16_t pos);
  // Every fixed size of segments from..to from the pipe table.
  void look_up_fixed(int16_t from, int16_t to);

  // A start (kind 1), end (2) or tee (0) fitting at a diameter on segment k.
  float fitting(int16_t code, float d, int16_t kind, int16_t k) const {
    if (code < 0) return 0.0f;
    return u.named_fitting ? u.named_fitting(code, d, kind, u.group[size_t(k)]) : u.fitting_length(code, d);
  }
  // The fittings listed on a segment, at a diameter.
  float listed_fittings(int16_t k, float d) const;
  float velocity(double flow, float d, float p2, float patm) const;
  // Segment k at its own size over its length plus `extra` feet.
  float calc(int16_t k, double flow, float p1, float extra, float& v) const;

  // Among groups with a segment of `segs` still to step, the one whose
  // current diameter is smallest (lowest number on ties); 0 none.
  int16_t pick(const std::vector<int16_t>& segs) const;
  // Whether a segment can take a larger size.
  bool can_step(int16_t k) const { return listed(k) && s[size_t(k)].pos < count(u.group[size_t(k)]); }

  // Listed segments from..to take the names of the rows they hold.
  void name_sizes(int16_t from, int16_t to);
};

}  // namespace nv::analysis::design::detail
