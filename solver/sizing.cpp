// Pipe-sizing optimiser, called by the sizing driver between solves:
// OptiCheck enlarges one decision per solve until velocities and pressure
// limits hold, OptiOverCheck then reduces links while the limits still
// hold (undoing a reduction that breaks one), OptiLongRun sizes whole runs
// from the far ends of the network.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/export.h"
#include "platform/kept_files.h"
#include "solver/conductance.h"
#include "solver/devices.h"
#include "solver/link_equations.h"
#include "solver/nv10calc.h"
#include "solver/state.h"

namespace nv::solver {
namespace {

// Starting bar for the search for the lowest squared pressure: a node that stands at or above it
// is not picked, and OptiCheck then answers -3.
constexpr double kNoneBelow = 9999999;

// Only the mark 1 counts. OptiLongRun sets the mark to -1 once it takes a link up, which also bars
// that link here.
bool sizable(const State& s, int32_t j) {
  return !s.link_sizable.empty() && s.link_sizable[j] == 1 && !s.link_candidate.empty();
}

// Element 0 of the candidate list holds the count, so the candidates themselves are numbered from
// 1.
int32_t candidate_count(const State& s) {
  return s.candidate_diameter.empty() ? 0 : static_cast<int32_t>(s.candidate_diameter[0]);
}

// Position of the largest candidate of a group (0 for none): the candidate
// list is sorted, so it is the last one of the group.
int32_t largest_of_group(const State& s, int16_t group) {
  for (int32_t a = candidate_count(s); a >= 1; --a)
    if (s.candidate_group[a] == group) return a;
  return 0;
}

// Compares positions, not diameters, and so rests on the list being sorted. A group without
// candidates gives 0, which leaves nothing to grow into.
bool below_largest(const State& s, int32_t j) {
  return s.link_candidate[j] < largest_of_group(s, s.link_sizing_group[j]);
}

bool enlarge(int32_t j) { return step_candidate(j, state().link_candidate[j], 0) != 0; }
bool reduce(int32_t j) { return step_candidate(j, state().link_candidate[j], 1) != 0; }

// A position outside the list gives 0, which callers read as "no diameter" before they divide by
// it.
double candidate_diameter(const State& s, int32_t j) {
  const int32_t a = s.link_candidate[j];
  return a >= 1 && a <= candidate_count(s) ? s.candidate_diameter[a] : 0.0;
}

// Taken at the end with the lower pressure, where the gas is thinnest and moves fastest. Pressures
// are held squared, hence the root: a squared pressure four times as high halves the velocity,
// while half the diameter makes it four times as high. Without a usable pressure or diameter the
// result is 0, so too_fast does not fire.
double velocity(const State& s, int32_t j) {
  const int32_t F = s.link_from[j], T = s.link_to[j];
  const int32_t low = s.node_psq[F] <= s.node_psq[T] ? F : T;
  double psq = s.node_psq[low];
  // An end still below its own minimum would overstate the velocity, so the network's lowest_psq
  // stands in for it. Under maximum-pressure sizing the solved value is used as it is.
  if (!s.maximum_pressure_sizing && !s.node_min_psq.empty() && psq < s.node_min_psq[low]) psq = s.lowest_psq;
  const double D = candidate_diameter(s, j);
  if (psq <= 0 || D == 0) return 0;
  return std::fabs(s.link_flow[j]) * 0.05092958 * s.base_pressure * s.link_temperature[j] /
         (std::sqrt(psq) * D * D * s.base_temperature);
}

// No limit set reads as no limit rather than as zero.
bool too_fast(const State& s, int32_t j) { return s.max_velocity > 0 && velocity(s, j) > s.max_velocity; }

// Squared-pressure difference from `near` to the other end of link j, with
// the elevation correction of the links whose laws keep it.
double end_difference(const State& s, int32_t j, int32_t near) {
  const int c = std::abs(s.link_code[j]) % 100;
  if (code_keeps_elevation(c)) return corrected_difference(j, near);
  const int32_t far = s.link_from[j] == near ? s.link_to[j] : s.link_from[j];
  return s.node_psq[near] - s.node_psq[far];
}

int32_t far_end(const State& s, int32_t j, int32_t near) {
  return s.link_from[j] == near ? s.link_to[j] : s.link_from[j];
}

// True when the walk should follow the largest key, false for the smallest. Methods not listed
// alternate: each call with `advance` flips path_rule, and calls without it read the rule last
// used. After OptiInitVel has set the rule to 0, the first flip gives the largest.
bool largest_key_rule(State& s, bool advance) {
  switch (s.sizing_method) {
    case 1:
      return false;
    case 2:
    case 4:
    case 5:
    case 6:
    case 9:
      return true;
    default:
      if (advance) s.path_rule = s.path_rule == 1 ? 0 : 1;
      return s.path_rule == 1;
  }
}

struct PathEntry {
  int32_t link;
  double drop;
};

// Walk from node c against the flow (with it under maximum-pressure
// sizing). `all` collects every best link, `growable` the sizable links
// below their largest size the rules name.
void walk_path(State& s, int32_t c, bool largest, std::vector<PathEntry>& growable,
               std::vector<int32_t>& all) {
  // Marks the nodes already walked, so that a loop in the network ends the walk instead of
  // repeating it.
  std::vector<uint8_t> seen(static_cast<size_t>(s.node_count) + 1, 0);
  const bool by_ratio = s.sizing_method == 5 || s.sizing_method == 9;
  int32_t P = c;
  while (P >= 1 && P <= s.node_count && !seen[P]) {
    seen[P] = 1;
    // `best` decides where the walk goes next, while `chosen` is the last link that became best
    // and could still grow. They differ when a better link that cannot grow follows: with keys 5
    // (growable) and then 8 (not) under the largest rule, the walk takes the second and the first
    // is offered for enlarging.
    int32_t best = 0, chosen = 0;
    double best_key = 0, chosen_drop = 0;
    for (int k = 0; k < s.node_link_count[P]; ++k) {
      const int32_t j = s.node_links[P][k];
      if (s.link_code[j] <= 0) continue;
      const double D = end_difference(s, j, P);  // negative: far end higher
      // With 400 at P and 900 at the far end, D is -500: the link is followed in normal sizing and
      // passed by under maximum-pressure sizing.
      if (s.maximum_pressure_sizing ? D <= 0 : D >= 0) continue;
      const int code = s.link_code[j] % 100;
      double key = by_ratio ? (s.link_flow[j] != 0 ? std::fabs(D) / std::fabs(s.link_flow[j]) : 0)
                            : std::fabs(s.link_flow[j]);
      // A zero key is the least wanted under the largest rule and the most wanted under the
      // smallest. Both cases therefore favour crossing these links from their to-end to their
      // from-end.
      if (code == 11 || code == 12 || code == 40) {
        const int32_t far = far_end(s, j, P);
        if ((largest && far == s.link_to[j]) || (!largest && far == s.link_from[j])) key = 0;
      }
      // The first usable link is taken whatever its key, so a zero key does not stop the walk; on
      // equal keys the earlier slot stays.
      const bool better = best == 0 || (largest ? key > best_key : key < best_key);
      if (!better) continue;
      best = j;
      best_key = key;
      if (sizable(s, j) && below_largest(s, j)) {
        chosen = j;
        chosen_drop = std::fabs(D);
      }
    }
    if (best == 0) break;
    if (chosen != 0) growable.push_back({chosen, chosen_drop});
    all.push_back(best);
    P = far_end(s, best, P);
  }
  // The path is kept in the state with its count in element 0, then the links in order from c
  // outwards.
  s.sizing_path.assign(1, static_cast<int32_t>(growable.size()));
  for (const PathEntry& e : growable) s.sizing_path.push_back(e.link);
}

// Zero for a base that is not positive, where pow could give infinity or no number.
double pow_safe(double x, double e) { return x > 0 ? std::pow(x, e) : 0.0; }

// Index in `path` of the link to enlarge, -1 for none.
int choose(const State& s, const std::vector<PathEntry>& path, const std::vector<uint8_t>& skip) {
  int best = -1;
  double best_score = 0;
  const double dp = s.diameter_path_factor, lp = s.length_path_factor;
  if (s.sizing_method == 4) {
    // Scanned from the far end towards c. Of neighbouring entries with equal diameter and equal
    // flow only the farthest competes, so a stretch of like pipes stands for one choice.
    // `previous` moves on even for skipped entries, so a stretch whose farthest link was already
    // tried does not offer its next one.
    int32_t previous = 0;
    for (int i = static_cast<int>(path.size()) - 1; i >= 0; --i) {
      const int32_t j = path[static_cast<size_t>(i)].link;
      const double D = candidate_diameter(s, j), Q = std::fabs(s.link_flow[j]);
      const bool passed_over = previous != 0 && candidate_diameter(s, previous) == D &&
                               std::fabs(std::fabs(s.link_flow[previous]) - Q) <= s.node_tolerance;
      previous = j;
      if (skip[static_cast<size_t>(i)] || passed_over || D <= 0) continue;
      const double score = Q * pow_safe(s.link_length[j], lp) / std::pow(D, dp);
      if (best < 0 || score > best_score) {
        best = i;
        best_score = score;
      }
    }
  } else if (s.sizing_method == 5 || s.sizing_method == 9) {
    for (size_t i = 0; i < path.size(); ++i) {
      if (skip[i]) continue;
      const int32_t j = path[i].link;
      const double L = pow_safe(s.link_length[j], lp);
      const double score = L > 0 ? pow_safe(path[i].drop, dp) * std::fabs(s.link_flow[j]) / L : 0;
      // A later link within 1 % of the best wins, which favours links farther from c. The bar
      // itself only rises: after a score of 100, one of 99.5 is picked but the bar stays at 100,
      // so 98.8 still loses. Lowering the bar with each pick would let it drift down along the
      // path.
      if (best < 0 || score > 0.99 * best_score) {
        if (best < 0 || score > best_score) best_score = score;
        best = static_cast<int>(i);
      }
    }
  } else {
    for (size_t i = 0; i < path.size(); ++i)
      if (!skip[i] && (best < 0 || path[i].drop > best_score)) {
        best = static_cast<int>(i);
        best_score = path[i].drop;
      }
  }
  return best;
}

// Enlarges towards node c, target squared pressure d; false when nothing
// on the way can be enlarged.
bool enlarge_towards(State& s, int32_t c, double d) {
  // Method 0 follows no path and uses neither c nor d: it enlarges the sizable link with the
  // largest difference anywhere in the network. Starting from -1 lets a link without any drop
  // qualify.
  if (s.sizing_method == 0) {
    int32_t best = 0;
    double best_drop = -1;
    for (int32_t j = 1; j <= s.link_count; ++j) {
      if (!sizable(s, j) || !below_largest(s, j)) continue;
      const double drop = std::fabs(end_difference(s, j, s.link_from[j]));
      if (drop > best_drop) {
        best = j;
        best_drop = drop;
      }
    }
    return best != 0 && enlarge(best);
  }
  const bool largest = largest_key_rule(s, true);
  std::vector<PathEntry> path;
  std::vector<int32_t> all;
  walk_path(s, c, largest, path, all);
  if (path.empty()) return false;
  std::vector<uint8_t> skip(path.size(), 0);
  // Aims at about a third of the missing squared pressure per solve, since flows shift after each
  // change: with a target of 900 and 600 at the node, the deficit is 99.
  double deficit = 0.33 * std::fabs(d - s.node_psq[c]);
  bool changed = false;
  for (size_t round = 0; round < path.size(); ++round) {
    const int i = choose(s, path, skip);
    if (i < 0) break;
    skip[static_cast<size_t>(i)] = 1;
    const int32_t j = path[static_cast<size_t>(i)].link;
    const double k_old = s.link_conductance[j];
    // A link that cannot be stepped up is already marked in `skip`, so the next round turns to
    // another one.
    if (!enlarge(j)) continue;
    changed = true;
    const double k_new = s.link_conductance[j];
    const int code = std::abs(s.link_code[j]) % 100;
    // A missing or zero exponent is read as 0.5, because the estimate below divides by it.
    const double n = s.code_exponent.empty() || s.code_exponent[code] == 0 ? 0.5 : s.code_exponent[code];
    const double drop = path[static_cast<size_t>(i)].drop;
    // Estimate at unchanged flow: with flow = K * drop^n, the drop scales by (k_old /
    // k_new)^(1/n). For n = 0.5 and K doubled, a drop of 400 becomes 100 and the deficit falls by
    // 300.
    const double fresh = k_new > 0 ? drop * std::pow(k_old / k_new, 1.0 / n) : drop;
    deficit -= drop - fresh;
    // Only methods 5 and 9 go on enlarging links until the estimated gain covers the deficit; the
    // others stop after one.
    if (!(s.sizing_method == 5 || s.sizing_method == 9) || deficit <= 0) break;
  }
  return changed;
}

// With no marks at all no node counts as being on a sized path, so the pressure limits are then
// not tested for any node.
bool on_sized_path(const State& s, int32_t n) {
  return !s.node_on_sized_path.empty() && s.node_on_sized_path[n];
}

// The same stored limit is a ceiling under maximum-pressure sizing and a floor otherwise; a
// pressure exactly on it holds.
bool breaks_limit(const State& s, double psq, double limit) {
  return s.maximum_pressure_sizing ? psq > limit : psq < limit;
}

// Sizing data of the last read present; makes the kept arrays and puts
// back the traced branches' pressures.
bool begin_check(State& s);

// Arrays are remade only when their size does not fit the network, so reduced links and finished
// nodes stay marked from one call to the next.
void ensure_sizing_arrays(State& s) {
  const size_t m = static_cast<size_t>(s.link_count) + 1;
  if (s.sizing_reduced.size() != m) s.sizing_reduced.assign(m, 0);
  if (s.sizing_path.empty()) s.sizing_path.assign(1, 0);
  if (s.node_sizing_mark.size() != static_cast<size_t>(s.node_count) + 1)
    s.node_sizing_mark.assign(static_cast<size_t>(s.node_count) + 1, 0);
}

bool network_end(const State& s, int32_t n) {
  const int links = s.node_link_count[n];
  if (links == 1) return true;
  if (links == 2 && s.link_records) {
    auto plain = [&](int32_t j) {
      const int t = s.link_records[j].HydraulicType;
      return t == 0 || t == 3 || t == 5;
    };
    if (plain(s.node_links[n][0]) && !plain(s.node_links[n][1])) return true;
  }
  // Otherwise an end is a node that feeds nobody: each neighbour lies higher, or lower under
  // maximum-pressure sizing. At 400 with neighbours at 500 and 450 it is one; a neighbour without
  // any difference rules it out.
  const bool load_ok = s.maximum_pressure_sizing ? s.node_load[n] >= 0 : s.node_load[n] <= 0;
  if (!load_ok || links == 0) return false;
  for (int k = 0; k < links; ++k) {
    const double D = end_difference(s, s.node_links[n][k], n);
    if (s.maximum_pressure_sizing ? D <= 0 : D >= 0) return false;
  }
  return true;
}

bool begin_check(State& s) {
  // Sizing marks count as present only when they match the link table in length. Each exported
  // caller turns a false result into its own code.
  if (!network_ready() || s.link_count <= 0 || s.link_sizable.size() != s.link_code.size()) return false;
  ensure_sizing_arrays(s);
  refresh_traced_pressures();
  return true;
}

int16_t reduce_towards(State& s, int32_t c) {
  s.last_changed_link = 0;
  std::vector<PathEntry> growable;
  std::vector<int32_t> all;
  // Reads the rule without flipping it. The search below goes through `all` rather than
  // `growable`, since a link already at its largest size cannot grow but can be reduced.
  walk_path(s, c, largest_key_rule(s, false), growable, all);
  if (all.empty()) {
    s.last_critical_node = c;
    return -1;
  }
  int32_t pick = 0;
  // The link with the highest candidate position goes first; on a tie the one nearer c stays.
  // Positions 3, 7, 7 give the second link.
  for (const int32_t j : all)
    if (sizable(s, j) && !s.sizing_reduced[j] && (pick == 0 || s.link_candidate[j] > s.link_candidate[pick]))
      pick = j;
  // A path whose every sizable link has had its reduction is done with, not
  // the end of the run: the other end nodes are worked towards in turn.
  if (pick == 0) {
    s.node_sizing_mark[c] = 1;
    s.last_critical_node = c;
    return -4;
  }
  if (!reduce(pick)) {
    // A refusal at the same node as last time ends the attempt with -2. At a new node, that node
    // is marked done and -4 lets the driver go on to another.
    if (c == s.last_critical_node) return -2;
    s.node_sizing_mark[c] = 1;
    s.last_critical_node = c;
    return -4;
  }
  // Remembered so that the next OptiOverCheck, after a solve, can undo this step if a limit no
  // longer holds.
  s.last_changed_link = pick;
  s.sizing_reduced[pick] = 1;
  s.last_critical_node = c;
  return 0;
}

}  // namespace
}  // namespace nv::solver

using namespace nv::solver;

// Called before a sizing run. The released arrays are built afresh, without marks, by the next
// check.
NV_EXPORT int32_t OptiInitVel(void) {
  State& s = state();
  s.velocity_flag = 0;
  s.last_changed_link = 0;
  s.last_critical_node = 0;
  s.path_rule = 0;
  release(s.sizing_reduced);
  release(s.sizing_path);
  return 0;
}

// Answers 0 when something was enlarged and a new solve is due, -1 when the limits hold, -2 when
// nothing towards the critical node can grow, -3 when no critical node is found or an exception
// occurs, and -4 when there is no sizing data or sizing cannot help.
NV_EXPORT int16_t OptiCheck(void) {
  State& s = state();
  try {
    if (!begin_check(s)) return -4;
    // Velocity rule: one link per call.
    int32_t links = 0, counted = 0;
    bool enlarged = false;
    for (int32_t j = 1; j <= s.link_count; ++j) {
      if (!sizable(s, j)) continue;
      ++links;
      if (enlarged) {
        ++counted;
        continue;
      }
      const bool fast = too_fast(s, j);
      if (!below_largest(s, j)) {
        if (fast) ++counted;
        continue;
      }
      if (fast && enlarge(j)) {
        enlarged = true;
        ++counted;
      }
    }
    // Pressures are not judged after a velocity change, because they belong to the solve before
    // it.
    if (enlarged) return 0;
    // Without an enlargement, `counted` holds the links that are too fast at their largest size.
    // If that is all of them, no size is left to try; with 2 of 5 the pressure limits are still
    // worked on.
    if (links == 0 || counted == links) return -4;

    // Critical node.
    int32_t c = 0;
    double d = 0;
    // Explicit conditions go before the nodes' own limits, and the first broken one in list order
    // becomes the critical node.
    for (int k = 1; k <= s.condition_count && c == 0; ++k) {
      const int32_t n = s.condition_node[static_cast<size_t>(k)];
      if (n >= 1 && n <= s.node_count && on_sized_path(s, n) &&
          breaks_limit(s, s.node_psq[n], s.condition_psq[static_cast<size_t>(k)])) {
        c = n;
        d = s.condition_psq[static_cast<size_t>(k)];
      }
    }
    if (c == 0 && !s.maximum_pressure_sizing) {
      bool any = false;
      double best = kNoneBelow;
      for (int32_t n = 1; n <= s.node_count; ++n) {
        if (!on_sized_path(s, n) || !(s.node_psq[n] < s.node_min_psq[n])) continue;
        any = true;
        // The lowest pressure decides, not the largest shortfall: a node at 90 with a minimum of
        // 91 goes before one at 100 with a minimum of 150.
        if (s.node_psq[n] < best) {
          best = s.node_psq[n];
          c = n;
        }
      }
      if (!any) {
        s.last_changed_link = 0;
        return -1;
      }
      if (c == 0) return -3;
      d = s.node_min_psq[c];
    } else if (c == 0) {
      // Here the highest pressure among nodes with a matrix column decides, and only that node is
      // then held against its limit.
      double best = 0;
      for (int32_t n = 1; n <= s.node_count; ++n)
        if (on_sized_path(s, n) && s.node_column[n] != 0 && (c == 0 || s.node_psq[n] > best)) {
          best = s.node_psq[n];
          c = n;
        }
      if (c == 0) return -3;
      if (!(s.node_psq[c] > s.node_min_psq[c])) {
        s.last_changed_link = 0;
        return -1;
      }
      d = s.node_min_psq[c];
    }
    if (!enlarge_towards(s, c, d)) return -2;
    // After an enlargement for pressure, the node pressures go back to the saved set if it fits
    // the network. A velocity enlargement has returned earlier and leaves them alone.
    if (s.saved_psq.size() == s.node_psq.size()) s.node_psq = s.saved_psq;
    return 0;
  } catch (...) {
    // No exception may leave through the exported interface, so running out of memory also ends
    // here.
    return -3;
  }
}

// Call after a solve, so that the pressures reflect the last reduction. It answers 1 when that
// reduction was undone, 0 when a link was reduced, -4 when a node is finished and another can be
// tried, and another negative value when the search stops.
NV_EXPORT int64_t OptiOverCheck(void) {
  State& s = state();
  try {
    if (!begin_check(s)) return -3;
    // Limits are tested only when the previous call changed a link; otherwise there is nothing to
    // take back.
    if (s.last_changed_link != 0) {
      bool broken = false;
      for (int k = 1; k <= s.condition_count && !broken; ++k) {
        const int32_t n = s.condition_node[static_cast<size_t>(k)];
        broken = n >= 1 && n <= s.node_count && on_sized_path(s, n) &&
                 breaks_limit(s, s.node_psq[n], s.condition_psq[static_cast<size_t>(k)]);
      }
      for (int32_t n = 1; n <= s.node_count && !broken; ++n)
        broken = on_sized_path(s, n) && breaks_limit(s, s.node_psq[n], s.node_min_psq[n]);
      for (int32_t j = 1; j <= s.link_count && !broken; ++j) broken = sizable(s, j) && too_fast(s, j);
      if (broken) {
        // The undone link keeps its reduced mark: it is not tried again.
        enlarge(s.last_changed_link);
        s.last_changed_link = 0;
        return 1;
      }
    }
    for (int k = 1; k <= s.condition_count; ++k) {
      const int32_t n = s.condition_node[static_cast<size_t>(k)];
      const double cond = s.condition_psq[static_cast<size_t>(k)];
      if (n < 1 || n > s.node_count || s.node_sizing_mark[n] || cond == 0) continue;
      // Spare room as a fraction of the squared pressure, where up to 0.1 % counts as none: for a
      // condition of 900, a node at 905 (0.0056) allows a reduction, one at 900.5 (0.00056) does
      // not.
      const double excess = (s.node_psq[n] - cond) / cond;
      if (s.maximum_pressure_sizing ? -excess > 0.001 : excess > 0.001) return reduce_towards(s, n);
    }
    int32_t c = 0;
    for (int32_t n = 1; n <= s.node_count; ++n) {
      if (!on_sized_path(s, n) || s.node_sizing_mark[n] || !network_end(s, n)) continue;
      // Picks the end nearest to trouble: the lowest pressure, or the highest under
      // maximum-pressure sizing. If even that one has no room, the search is over.
      if (c == 0 ||
          (s.maximum_pressure_sizing ? s.node_psq[n] > s.node_psq[c] : s.node_psq[n] < s.node_psq[c]))
        c = n;
    }
    if (c == 0) return -3;
    // A minimum of zero would divide by zero; the room is then the plain difference.
    const double room =
        (s.node_psq[c] - s.node_min_psq[c]) / (s.node_min_psq[c] != 0 ? s.node_min_psq[c] : 1);
    if (s.maximum_pressure_sizing ? -room > 0.001 : room > 0.001) return reduce_towards(s, c);
    return -3;
  } catch (...) {
    return -3;
  }
}

namespace nv::solver {
namespace {

bool run_end_code(int code) {
  switch (code) {
    case 0:
    case 11:
    case 12:
    case 30:
    case 40:
    case 100:
      return true;
    default:
      return false;
  }
}

// One step upstream from P: the first neighbour in slot order that lies
// higher, else the last one examined; 0 when P has no links.
int32_t upstream_link(const State& s, int32_t P) {
  int32_t last = 0;
  for (int k = 0; k < s.node_link_count[P]; ++k) {
    const int32_t j = s.node_links[P][k];
    const int code = std::abs(s.link_code[j]) % 100;
    if (code == 12) continue;
    last = j;
    const int32_t far = far_end(s, j, P);
    // Equal pressures do not make the neighbour higher, even where an elevation correction would;
    // the link remains the fallback.
    if (s.node_psq[far] == s.node_psq[P]) continue;
    const bool higher =
        (code == 11 || code == 52) ? s.node_psq[far] > s.node_psq[P] : end_difference(s, j, P) < 0;
    if (higher) return j;
  }
  return last;
}

// Walks a run upstream from its start; calls `visit` for each link met.
// False when the walk is longer than the link count.
template <class Visit>
bool walk_run(State& s, int32_t start, Visit visit) {
  int32_t P = start;
  for (int32_t steps = 0;; ++steps) {
    // A walk without repeats cannot use more links than there are, so a longer one is going round
    // a loop.
    if (steps > s.link_count) return false;
    const int32_t j = upstream_link(s, P);
    if (j == 0) return true;
    visit(j);
    P = far_end(s, j, P);
    // Tested after the visit, so the link that ends a run still belongs to it.
    if (run_end_code(std::abs(s.link_code[j])) || s.node_link_count[P] == 1) return true;
  }
}

struct Run {
  int32_t start = 0;
  double length = 0;
  std::vector<int32_t> links;
};

// The run report goes to the sizing log beside the model when the
// sizing-log setting asks for one.
// A log that cannot be opened, or a line or its close that fails (no room),
// marks the run's log cut, for the driver to say.
struct RunReport {
  State& s;
  std::FILE* f = nullptr;
  explicit RunReport(State& state) : s(state) {
    s.sizing_log_cut = false;
    // Opened for appending, so earlier reports stay. With the setting off or no model path there
    // is no file, and that does not count as a cut log.
    if (s.sizing_log != 0 && !s.model_path.empty()) {
      f = nv::platform::open_kept_file(s.model_path + ".plg", "ab");
      if (!f) s.sizing_log_cut = true;
    }
  }
  ~RunReport() {
    if (!f) return;
    if (std::ferror(f)) s.sizing_log_cut = true;
    // Buffered text may reach the disk only at the close, so a full disk can show up here first.
    if (std::fclose(f) != 0) s.sizing_log_cut = true;
  }
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;
  template <class... A>
  void line(const char* format, A... a) {
    if (f && std::fprintf(f, format, a...) < 0) s.sizing_log_cut = true;
  }
};

// The length is passed in because long_run rates a link over its design length first and over its
// own length once the size is settled.
float conductance_for(const State& s, int32_t j, int32_t a, double length) {
  const double eff = s.link_records[j].Efficiency * s.candidate_efficiency[a] * s.efficiency_factor;
  const PLut* row = s.pipe.rows ? &s.pipe.rows[s.candidate_row[a]] : nullptr;
  return link_conductance(j, s.candidate_diameter[a], static_cast<float>(length), static_cast<float>(eff),
                          row ? row->roughness : 0.0f, 0);
}

// Collects the runs, orders them by length, then sizes their links one at a time. Answers -3 for a
// walk that does not end, -4 when no candidate fits, -5 when there is nothing to size, -6 when a
// node is already below its minimum and -7 when collecting fails. Links sized before a failure
// keep their new size.
int16_t long_run(State& s) {
  if (!network_ready() || s.link_count <= 0 || s.link_sizable.size() != s.link_code.size()) return -5;
  std::vector<Run> runs;
  try {
    for (int32_t n = 1; n <= s.node_count; ++n) {
      // With a facility set, a node off the sized path takes part only if one of its links belongs
      // to that facility.
      if (s.sizing_facility != 0 && !on_sized_path(s, n)) {
        bool has = false;
        for (int k = 0; k < s.node_link_count[n]; ++k)
          has = has || s.link_facility[s.node_links[n][k]] == s.sizing_facility;
        if (!has) continue;
      }
      const int16_t kind = s.node_kind[n];
      if (kind != kSolved && kind != kTraced && kind != 6) continue;
      if (s.node_psq[n] < s.node_min_psq[n]) return -6;
      // A run starts at a node with negative load, or at one with no load that touches a
      // run-ending link.
      bool starts = s.node_load[n] < 0;
      for (int k = 0; k < s.node_link_count[n] && !starts && s.node_load[n] == 0; ++k)
        starts = run_end_code(std::abs(s.link_code[s.node_links[n][k]]));
      if (starts) runs.push_back({n, 0, {}});
    }
  } catch (...) {
    return -7;
  }
  if (runs.empty()) return -5;
  for (Run& r : runs) {
    const bool ok = walk_run(s, r.start, [&](int32_t j) {
      r.length += s.link_length.empty() ? 0 : s.link_length[j];
      r.links.push_back(j);
      // Flow signs are dropped in the state itself, not in a copy.
      s.link_flow[j] = std::fabs(s.link_flow[j]);
    });
    if (!ok) return -3;
  }
  // Longest first: a link shared by several runs is sized with the longest one and is no longer
  // sizable when the shorter ones come. Runs of equal length keep their node order.
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.length > b.length; });
  RunReport report(s);
  report.line("\n  %i Runs Identified As Follows...\n", static_cast<int>(runs.size()));
  for (size_t i = 0; i < runs.size(); ++i) {
    report.line("\n   Run %i Includes...\n", static_cast<int>(i + 1));
    for (const int32_t j : runs[i].links) report.line("    Pipe %i\n", j);
  }
  // Read before the state's copy is set to 0, since the test for method 8 below needs it.
  const int16_t method = s.sizing_method;
  s.sizing_method = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    const Run& r = runs[i];
    // Method 8 sizes every run for the longest length, which the sort has put in front: runs of 12
    // and 5 are both sized for 12.
    const double design_length = method == 8 ? runs.front().length : r.length;
    report.line("\n  Sizing Run %i - Length = %f\n", static_cast<int>(i + 1), design_length);
    // Each round walks the run again and keeps the last link still marked 1, so links are sized
    // from the upstream end back to the start.
    for (int32_t guard = 0; guard <= s.link_count; ++guard) {
      int32_t j = 0;
      if (!walk_run(s, r.start, [&](int32_t l) {
            if (s.link_sizable[l] == 1) j = l;
          }))
        return -3;
      if (j == 0) break;
      // Sized from the group's smallest candidate up.
      int32_t a = 0;
      for (int32_t c = 1; c <= candidate_count(s) && a == 0; ++c)
        if (s.candidate_group[c] == s.link_sizing_group[j]) a = c;
      // Marked before the trials, so that the next walk passes over this link.
      s.link_sizable[j] = -1;
      if (a == 0) return -4;
      report.line("\n   Pipe %i Initial Diameter %f\n", j, static_cast<double>(s.candidate_diameter[a]));
      for (;;) {
        s.link_candidate[j] = static_cast<int16_t>(a);
        // The trial conductance spans the whole design length, so the drop found is that of the
        // entire run at this diameter.
        s.link_conductance[j] = conductance_for(s, j, a, design_length);
        const int32_t known =
            s.node_psq[s.link_from[j]] >= s.node_psq[s.link_to[j]] ? s.link_from[j] : s.link_to[j];
        bool in_pressure = false;
        const double drop = std::fabs(drop_for_flow(j, known, s.node_psq[known], &in_pressure));
        const double start_psq = s.node_psq[r.start];
        // The drop comes back squared or plain. Squared: 900 less 200 leaves 700. Plain: the root
        // of 900 less 5 is 25, which gives 625.
        double left = start_psq - drop;
        if (in_pressure) {
          const double p = std::sqrt(std::max(start_psq, 0.0)) - drop;
          // Squaring a negative pressure would make it look valid, with -5 turning into 25, so -1
          // marks the failure.
          left = p < 0 ? -1 : p * p;
        }
        if (left >= s.node_min_psq[r.start] && !too_fast(s, j)) {
          // Once the size is accepted, the conductance is set again for the link's own length, as
          // the next solve needs it.
          s.link_conductance[j] = conductance_for(s, j, a, s.link_length[j]);
          break;
        }
        // Moves to the next larger candidate of the same group, stepping over those of other
        // groups.
        int32_t next = a;
        do {
          ++next;
        } while (next <= candidate_count(s) && s.candidate_group[next] != s.link_sizing_group[j]);
        if (next > candidate_count(s)) return -4;
        a = next;
      }
    }
  }
  return 0;
}

}  // namespace
}  // namespace nv::solver

NV_EXPORT int16_t OptiLongRun(void) {
  try {
    State& s = state();
    if (!begin_check(s)) return -5;
    return long_run(s);
  } catch (...) {
    // Reached by failures after the runs are collected, such as no memory for the sort or the
    // walks.
    return -1;
  }
}

NV_EXPORT int32_t GetSizingLogCut(void) { return state().sizing_log_cut ? 1 : 0; }
