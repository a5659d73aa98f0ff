#include "analysis/design/uk_trunk_branch.h"

#include <functional>
#include <limits>

#include "analysis/design/uk_sizing_core.h"

namespace nv::analysis::design {

namespace {

constexpr int16_t kSized = 10, kBadSegments = -21, kBadTap = -22;

class TrunkSizer : detail::SizingCore {
 public:
  TrunkSizer(UkRun& run, const UkTrunkBranch& tb) : SizingCore(run), t(tb) {}

  int16_t run() {
    const int16_t Lt = t.Lt, Lb = t.Lb;
    if (Lt < 1 || Lb < 1 || t.first < 1 || Lt + Lb >= kRunSegments) return kBadSegments;
    // The common run needs a segment and the trunk one beyond the tap.
    if (t.tap < t.first || t.tap >= Lt) return kBadTap;
    last = int16_t(Lt + Lb);
    for (int16_t k = t.first; k <= t.tap; ++k) common.push_back(k);
    for (int16_t k = int16_t(t.tap + 1); k <= Lt; ++k) trunk_leg.push_back(k);
    for (int16_t k = int16_t(Lt + 1); k <= last; ++k) branch_leg.push_back(k);
    for (int16_t k = t.first; k <= last; ++k) all.push_back(k);
    const int16_t code = size();
    name_sizes(t.first, last);
    return code;
  }

 private:
  const UkTrunkBranch& t;
  int16_t last = 0;
  std::vector<int16_t> common, trunk_leg, branch_leg, all;

  double flow(int16_t k) const {
    return k <= t.tap ? t.trunk_flow + t.branch_flow : k <= t.Lt ? t.trunk_flow : t.branch_flow;
  }
  // Fittings beyond the segment's own: the connection on the first
  // segment, each leg's termination on its last, the tee on each leg's
  // first segment.
  float extra(int16_t k, float d, bool start, bool tee) const {
    float len = listed_fittings(k, d);
    if (start && k == t.first) len += fitting(u.start_fitting, d, 1, k);
    if (k == t.Lt) len += fitting(t.trunk_end, d, 2, k);
    if (k == last) len += fitting(t.branch_end, d, 2, k);
    if (tee && k == t.tap + 1) len += fitting(t.tee_through, d, 0, k);
    if (tee && k == t.Lt + 1) len += fitting(t.tee_branch, d, 0, k);
    return len;
  }
  // Segments in order from p1, their pressures and velocities stored; the
  // end pressure.
  float calc_along(const std::vector<int16_t>& segs, float p1, bool start) {
    for (int16_t k : segs) {
      float v = 0;
      const float p2 = calc(k, flow(k), p1, extra(k, s[size_t(k)].d, start, true), v);
      if (k != t.first) u.p1[size_t(k)] = p1;
      u.p2[size_t(k)] = p2;
      u.velocity[size_t(k)] = v;
      p1 = p2;
    }
    return p1;
  }

  // A leg on its own from the inlet pressure, each listed segment at the
  // largest size of its own group, without connection or tee.
  float leg_at_largest(const std::vector<int16_t>& leg) const {
    float p1 = u.p1[size_t(t.first)];
    for (int16_t k : leg) {
      detail::Seg g = s[size_t(k)];
      if (listed(k)) {
        const int16_t grp = u.group[size_t(k)];
        const PipeRow r = u.rows(row_at(grp, count(grp)));
        g.d = r.diameter, g.e = r.efficiency, g.r = r.roughness;
      }
      if (!(g.d > 0)) return -std::numeric_limits<float>::infinity();
      float pa = 0;
      p1 = uk_segment_p2(u.equation, g.d, u.length[size_t(k)] + extra(k, g.d, false, false), g.e, g.r,
                         flow(k), p1, u, pa);
    }
    return p1;
  }

  // The size search: segments of `stepped` start at their smallest size
  // and the group with the smallest current diameter steps, until the end
  // pressure that `calc_end` gives exceeds the target or nothing can step.
  int16_t search(const std::vector<int16_t>& stepped, const std::vector<int16_t>& path, bool calculate_only,
                 float T, const std::function<float()>& calc_end, float& end) {
    for (int16_t i = 1;; ++i) {
      if (i == 1) {
        for (int16_t k : stepped)
          if (!s[size_t(k)].kept && listed(k) && !calculate_only) take(k, 1);
      } else {
        // Only a group with a segment on the path can raise its pressure.
        const int16_t g = pick(path);
        if (g == 0) break;
        for (int16_t k : stepped)
          if (!s[size_t(k)].kept && u.group[size_t(k)] == g && can_step(k))
            take(k, int16_t(s[size_t(k)].pos + 1));
      }
      for (int16_t k : stepped)
        if (s[size_t(k)].d <= 0) return -10;
      end = calc_end();
      if (calculate_only || end > T) break;
    }
    return 0;
  }

  int16_t first_too_fast(const std::vector<int16_t>& path) const {
    for (int16_t k : path)
      if (u.velocity[size_t(k)] > u.velocity_limit) return k;
    return 0;
  }

  // One size smaller on the critical leg, kept when the leg still ends
  // above the target.
  void trial(const std::vector<int16_t>& leg, int16_t leg_last, float T) {
    const auto s_before = s;
    const auto d_before = group_d;
    const auto p1 = u.p1, p2 = u.p2, vel = u.velocity;
    bool any = false;
    for (int16_t k = int16_t(t.tap + 1); k <= leg_last; ++k) {
      const detail::Seg& g = s[size_t(k)];
      if (g.kept || !listed(k) || g.pos <= 1) continue;
      take(k, int16_t(g.pos - 1));
      any = true;
    }
    if (!any) return;
    if (calc_along(leg, u.p2[size_t(t.tap)], false) > T) return;
    s = s_before;
    group_d = d_before;
    u.p1 = p1, u.p2 = p2, u.velocity = vel;
  }

  // A failure already met is not hidden by a later note of a velocity step.
  static void set(int16_t& code, int16_t next) {
    if (next == -11 && (code == -4 || code == -9)) return;
    code = next;
  }

  int16_t size() {
    for (int16_t k : all) {
      u.p2[size_t(k)] = u.velocity[size_t(k)] = 0;
      if (k != t.first) u.p1[size_t(k)] = 0;
    }
    look_up_fixed(1, last);
    const int16_t J = max_count();
    for (int16_t g = 1; g <= G; ++g) group_d[size_t(g)] = count(g) ? u.rows(row_at(g, 1)).diameter : 0.0f;
    float T = u.p1[size_t(t.first)] - u.dp_max;
    if (T < 0) return -6;
    if (T < u.p_min) T = u.p_min;
    const bool calculate_only = J == 0 || u.mode == 0;

    // The leg that ends lower decides the sizes of the common run; a tie
    // keeps the trunk.
    const bool branch_critical = leg_at_largest(branch_leg) < leg_at_largest(trunk_leg);
    const std::vector<int16_t>& leg = branch_critical ? branch_leg : trunk_leg;
    const std::vector<int16_t>& other = branch_critical ? trunk_leg : branch_leg;
    const int16_t leg_last = branch_critical ? last : t.Lt;
    std::vector<int16_t> path = common;
    path.insert(path.end(), leg.begin(), leg.end());

    int16_t code = kSized;
    bool tried = false;
    for (;;) {
      float end = 0;
      const auto along_path = [&] {
        const float at_tap = calc_along(common, u.p1[size_t(t.first)], true);
        return calc_along(leg, at_tap, true);
      };
      if (search(all, path, calculate_only, T, along_path, end) != 0) return -10;
      if (calculate_only) {
        code = 100;
        break;
      }
      if (end < T) {
        code = -4;
        break;
      }
      if (!tried) {
        tried = true;
        trial(leg, leg_last, T);
      }
      const int16_t fast = first_too_fast(path);
      if (!fast) break;
      if (!can_step(fast)) {
        code = -9;
        break;
      }
      take(fast, int16_t(s[size_t(fast)].pos + 1));
      s[size_t(fast)].kept = true;
      code = -11;
    }

    for (;;) {
      float end = 0;
      const auto along_other = [&] { return calc_along(other, u.p2[size_t(t.tap)], false); };
      if (search(other, other, calculate_only, T, along_other, end) != 0) return -10;
      if (calculate_only) {
        set(code, 100);
        break;
      }
      if (end < T) {
        set(code, -4);
        break;
      }
      const int16_t fast = first_too_fast(other);
      if (!fast) break;
      if (!can_step(fast)) {
        set(code, -9);
        break;
      }
      take(fast, int16_t(s[size_t(fast)].pos + 1));
      s[size_t(fast)].kept = true;
      set(code, -11);
    }
    return code;
  }
};

}  // namespace

float Size_UK_Trunk_Branch(UkRun& run, const UkTrunkBranch& tb) { return float(TrunkSizer(run, tb).run()); }

}  // namespace nv::analysis::design
