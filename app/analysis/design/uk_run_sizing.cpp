/*
 * Sizes a run of pipe segments in series. The segments that share a size list form a group; the
 * groups start at their first size and the narrowest is enlarged until the pressure at the run's
 * end meets the target. A velocity check may then enlarge single segments and repeat the sizing,
 * and a run of one group may be split into a larger and a smaller part. The per-segment state in
 * SizingCore carries the chosen sizes between these steps, and pressures, velocities and names go
 * back into the UkRun.
 */
#include "analysis/design/uk_run_sizing.h"

#include <algorithm>

#include "analysis/calculators/pipe_equations.h"
#include "analysis/design/uk_sizing_core.h"
#include "base/engineering_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "proptables/property_tables.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

PipeRow store_pipe_row(int16_t row) {
  PipeRow r;
  if (row < 1) return r;
  char t[128] = {};
  r.diameter = float(GetPLutVal(row, t, 2));
  r.efficiency = float(GetPLutVal(row, t, 7));
  if (!(r.efficiency > 0)) r.efficiency = 1;
  r.roughness = float(GetPLutVal(row, t, 8));
  // The buffer is shared with the numeric reads above, so it is emptied before the name is read.
  t[0] = 0;
  GetPLutVal(row, t, 6);
  r.name = nv::shell::Buffer_To_Text(t);
  return r;
}

// Both ends get the same elevation, so the drop holds no height difference. Besides the outlet
// pressure it hands back the atmospheric pressure there, which callers add to get an absolute
// pressure.
float uk_segment_p2(int16_t equation, float diameter, float length, float efficiency, float roughness, double flow,
                    float p1, const UkRun& c, float& patm) {
  int16_t code = equation, zero16 = 0, a = 0, b = 0, d = 0;
  float D = diameter, L = length, E = efficiency, R = roughness, P1 = p1, P2 = 0, h1 = c.elevation,
        h2 = c.elevation, T = c.temperature, G = c.gravity, V = c.viscosity, pa1 = 0, pa2 = 0, z = 1, l1 = 0, l2 = 0;
  double Q = flow;
  nv::analysis::Calc_Pipe_Equation(code, "P2", D, L, E, R, Q, P1, P2, h1, h2, T, G, V, pa1, pa2, z, zero16, a, b, d, l1,
                                   l2);
  patm = pa2;
  return P2;
}

namespace detail {

void SizingCore::take(int16_t k, int16_t pos) {
  Seg& g = s[size_t(k)];
  g.pos = pos;
  const int16_t row = row_at(u.group[size_t(k)], pos);
  // A position without a table row gives diameter 0, which size() turns into -10 before any
  // pressure is calculated.
  const PipeRow p = row ? u.rows(row) : PipeRow{0, 1, 0, {}};
  g.d = p.diameter, g.e = p.efficiency, g.r = p.roughness;
  const int16_t grp = u.group[size_t(k)];
  if (grp >= 1 && grp <= G) group_d[size_t(grp)] = g.d;
}

void SizingCore::look_up_fixed(int16_t from, int16_t to) {
  const float factor = float(nv::shell::Get_Unit_Factor("DUS", nv::shell::model_values().Unit_Names[0]));
  for (int16_t k = from; k <= to; ++k) {
    // A negative group marks a size fixed by name; its pipe data must be looked up before the
    // first calculation.
    if (u.group[size_t(k)] >= 0) continue;
    Seg& g = s[size_t(k)];
    g.d = nv::tables::Pipe_Size_Lookup(u.size[size_t(k)], factor, g.e, g.r, g.pos);
  }
}

float SizingCore::listed_fittings(int16_t k, float d) const {
  float sum = 0;
  const auto& f = u.fittings[size_t(k)];
  // Entry 0 holds the count and the codes start at entry 1; the clamp keeps a bad count inside the
  // array.
  const int16_t n = std::clamp<int16_t>(f[0], 0, kSegmentFittings);
  for (int16_t i = 1; i <= n; ++i)
    sum += u.named_fitting ? u.named_fitting(f[size_t(i)], d, 0, u.group[size_t(k)])
                           : u.fitting_length(int16_t(f[size_t(i)] + 100), d);
  return sum;
}

float SizingCore::velocity(double flow, float d, float p2, float patm) const {
  return nv::shell::Calc_Gas_Velocity(flow, d, p2 + patm, p2 + patm, u.temperature);
}

float SizingCore::calc(int16_t k, double flow, float p1, float extra, float& v) const {
  const Seg& g = s[size_t(k)];
  float pa = 0;
  const float p2 = uk_segment_p2(u.equation, g.d, u.length[size_t(k)] + extra, g.e, g.r, flow, p1, u, pa);
  v = velocity(flow, g.d, p2, pa);
  return p2;
}

// Returns the group with the smallest current diameter that can still grow, or 0 when none can. On
// equal diameters the lower group number wins. Segments kept by the velocity check do not count.
int16_t SizingCore::pick(const std::vector<int16_t>& segs) const {
  int16_t best = 0;
  float best_d = 99999;
  for (int16_t g = 1; g <= G; ++g) {
    bool steppable = false;
    for (int16_t k : segs)
      if (!s[size_t(k)].kept && u.group[size_t(k)] == g && s[size_t(k)].pos < count(g)) steppable = true;
    if (steppable && group_d[size_t(g)] < best_d) best = g, best_d = group_d[size_t(g)];
  }
  return best;
}

void SizingCore::name_sizes(int16_t from, int16_t to) {
  for (int16_t k = from; k <= to; ++k) {
    const int16_t row = row_at(u.group[size_t(k)], s[size_t(k)].pos);
    if (listed(k) && row > 0) u.size[size_t(k)] = u.rows(row).name;
  }
}

}  // namespace detail

namespace {

class Sizer : detail::SizingCore {
 public:
  explicit Sizer(UkRun& run) : SizingCore(run) {
    // Entry 0 is kept out of the run because composite() puts the smaller part's name and length
    // there.
    first = std::clamp<int16_t>(u.first, 1, kRunSegments - 1);
    last = std::clamp<int16_t>(u.last, first, kRunSegments - 1);
    for (int16_t k = first; k <= last; ++k) segs.push_back(k);
  }

  int16_t run() {
    int16_t code = size();
    // A negative split on entry keeps size() from trying a composite; afterwards it reads as 0, no
    // split.
    if (u.split < 0) u.split = 0;
    name_sizes(first, last);
    return code;
  }

 private:
  int16_t first, last;
  std::vector<int16_t> segs;

  float start_fitting(float d) const { return fitting(u.start_fitting, d, 1, first); }
  float end_fitting(float d) const { return fitting(u.end_fitting, d, 2, last); }

  void segment(int16_t k, float p1, float& p2, float& v) {
    const float d = s[size_t(k)].d;
    float extra = listed_fittings(k, d);
    if (k == first) extra += start_fitting(d);
    if (k == last) extra += end_fitting(d);
    p2 = calc(k, u.flow, p1, extra, v);
  }

  // Each outlet pressure becomes the next inlet. The first inlet is input and is left untouched.
  float run_calc() {
    float p1 = u.p1[size_t(first)];
    for (int16_t k = first; k <= last; ++k) {
      float p2 = 0, v = 0;
      segment(k, p1, p2, v);
      if (k > first) u.p1[size_t(k)] = p1;
      u.p2[size_t(k)] = p2;
      u.velocity[size_t(k)] = v;
      p1 = p2;
    }
    return u.p2[size_t(last)];
  }

  int16_t size() {
    for (int16_t k = first; k <= last; ++k) {
      u.p2[size_t(k)] = u.velocity[size_t(k)] = 0;
      if (k > first) u.p1[size_t(k)] = 0;
    }
    look_up_fixed(first, last);
    const int16_t J = max_count();
    // The target is the start pressure less the allowed drop, but not below the minimum: 30 less 8
    // is 22, raised to 25 when p_min is 25.
    float T = u.p1[size_t(first)] - u.dp_max;
    if (T < 0) return -6;
    if (T < u.p_min) T = u.p_min;
    const bool calculate_only = J == 0 || u.mode == 0;
    int16_t result = 0;
    for (;;) {
      float end = 0;
      for (int16_t i = 1;; ++i) {
        if (i == 1) {
          std::fill(group_d.begin(), group_d.end(), 0.0f);
          for (int16_t k = first; k <= last; ++k)
            if (!s[size_t(k)].kept && listed(k) && !calculate_only) take(k, 1);
        } else {
          const int16_t g = pick(segs);
          if (g == 0) break;  // every group at its largest size
          for (int16_t k = first; k <= last; ++k)
            if (!s[size_t(k)].kept && u.group[size_t(k)] == g) take(k, int16_t(s[size_t(k)].pos + 1));
        }
        for (int16_t k = first; k <= last; ++k)
          if (s[size_t(k)].d <= 0) return -10;
        end = run_calc();
        // Stepping stops only above the target, so an end pressure equal to it still moves up a
        // size. With no size left, equality is accepted and only a lower pressure gives -4.
        if (calculate_only || end > T) break;
      }
      if (calculate_only) return 100;
      if (end < T) return -4;
      int16_t fast = 0;
      for (int16_t k = first; k <= last && !fast; ++k)
        if (u.velocity[size_t(k)] > u.velocity_limit) fast = k;
      if (!fast) break;
      // A fixed size has no larger one to take.
      if (!can_step(fast)) return -9;
      // The first segment that is too fast goes one size up and is kept, and the others start
      // again from their first size. The -11 reports this and also rules out a composite.
      take(fast, int16_t(s[size_t(fast)].pos + 1));
      s[size_t(fast)].kept = true;
      result = -11;
    }
    if (result == 0 && u.split == 0 && u.mode == 2) return composite(T);
    return result;
  }

  // Splits a run of one size so that the upstream part keeps it and the downstream part takes the
  // next smaller one. The negative codes tell why no split was made, and the sizes already found
  // then stand.
  int16_t composite(float T) {
    const int16_t g = u.group[size_t(first)];
    for (int16_t k = first; k <= last; ++k)
      if (u.group[size_t(k)] != g) return -13;
    float L = 0;
    for (int16_t k = first; k <= last; ++k) L += u.length[size_t(k)];
    if (!(L > u.composite_min_length)) return -15;
    // Only a listed run has a next smaller size.
    if (g < 1) return -8;
    const int16_t p = s[size_t(first)].pos;
    if (p == 0) return -8;
    if (p == 1) return -2;
    const PipeRow big = u.rows(row_at(g, p)), small = u.rows(row_at(g, int16_t(p - 1)));
    const float SL = start_fitting(big.diameter), ES = end_fitting(small.diameter);
    u.size[0] = small.name;
    {
      // The zero-length call only fetches the atmospheric pressure. The velocity is tested at the
      // target, the lowest pressure allowed and so the fastest case.
      float pa = 0;
      uk_segment_p2(u.equation, small.diameter, 0, small.efficiency, small.roughness, u.flow, T, u, pa);
      if (velocity(u.flow, small.diameter, T, pa) > u.velocity_limit) return -3;
    }
    // The longest smaller part whose end pressure still meets the target.
    float y = 0;
    // Lengthens the smaller part in quarter steps and stops at the first failure. With segments of
    // 10 and 20 and t = 12, x is 18: the first segment's fittings count as large, the second's as
    // small.
    for (float t = 0.25f; t <= L; t += 0.25f) {
      const float x = L - t;
      float total = 0, fit_big = 0, fit_small = 0;
      for (int16_t k = first; k <= last; ++k) {
        total += u.length[size_t(k)];
        if (x < total)
          fit_small += listed_fittings(k, small.diameter);
        else
          fit_big += listed_fittings(k, big.diameter);
      }
      float pa = 0;
      const float pm = uk_segment_p2(u.equation, big.diameter, x + SL + fit_big, big.efficiency, big.roughness, u.flow,
                                     u.p1[size_t(first)], u, pa);
      const float pout =
          uk_segment_p2(u.equation, small.diameter, t + ES + fit_small, small.efficiency, small.roughness, u.flow, pm, u, pa);
      if (pout < T) break;
      y = t;
    }
    // A smaller part under three tenths of the run is refused: 10 out of 40 gives 0.25.
    if (y / L < 0.3f) return -5;
    u.length[0] = y;
    u.split = 0;
    const float x = L - y;
    float total = 0, p1 = u.p1[size_t(first)];
    for (int16_t k = first; k <= last; ++k) {
      total += u.length[size_t(k)];
      float p2 = 0, v = 0;
      if (x < total && u.split == 0) {
        u.split = k;
        // With x = 18 and segments of 10 and 20, the second is split: ys = 30 - 18 = 12 is small
        // and xs = 8 stays large.
        const float ys = total - x, xs = u.length[size_t(k)] - ys;
        float pa = 0;
        const float pm = uk_segment_p2(u.equation, big.diameter, xs + (k == first ? SL : 0.0f), big.efficiency,
                                       big.roughness, u.flow, p1, u, pa);
        // The end fitting only where the split segment ends the run.
        const float small_len = ys + (k == last ? ES : 0.0f) + listed_fittings(k, small.diameter);
        p2 = uk_segment_p2(u.equation, small.diameter, small_len, small.efficiency, small.roughness, u.flow, pm, u, pa);
        v = velocity(u.flow, small.diameter, p2, pa);
      } else {
        if (u.split != 0) {
          // Moving the position as well as the pipe data lets name_sizes give these segments the
          // smaller name; the split segment keeps the larger one.
          s[size_t(k)].pos = int16_t(p - 1);
          s[size_t(k)].d = small.diameter, s[size_t(k)].e = small.efficiency, s[size_t(k)].r = small.roughness;
        }
        segment(k, p1, p2, v);
      }
      if (k > first) u.p1[size_t(k)] = p1;
      u.p2[size_t(k)] = p2;
      u.velocity[size_t(k)] = v;
      p1 = p2;
    }
    return 0;
  }
};

}  // namespace

int16_t Size_UK_Run(UkRun& run) { return Sizer(run).run(); }

}  // namespace nv::analysis::design
