// Customer load diversity: ReadCustDivData reduces the customers to what
// the statistics need, InitDiversity spreads each link's own design flow on
// its ends, CalcDiversity re-spreads the loads along the solved flow
// directions after each solve of the driver's diversity loop. The sizing
// companions put sizable links back to their smallest size.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/export.h"
#include "solver/conductance.h"
#include "solver/devices.h"
#include "solver/link_equations.h"
#include "solver/nv10calc.h"
#include "solver/record_files.h"
#include "solver/state.h"
#include "solver/units.h"
#include "store/model/records_codec.h"

namespace nv::solver {
namespace {

// A customer file record, decoded as the store decodes it.
Cdt decode_customer(const unsigned char* b) {
  Cdt c{};
  nv::store::decode_record(b, kCustomerFileRecord, c);
  return c;
}

double cubic_metres_per_hour() { return unit_factor("Q", "M^3/HR"); }

DiversityCustomer reduce(const State& s, const Cdt& c, double to_m3h) {
  DiversityCustomer e;
  e.units = c.UnitCount;
  e.link = c.PipeRecord;
  const int a = c.Status == 0 ? 0 : c.NodeLoadApplication;
  double q = static_cast<double>(c.LoadUnitsFactor) * c.LoadPerUnit;
  if (c.AdjustLoadByDF != 0) q *= s.design_factor;
  if (a >= 1 && a <= 3) {
    e.load = static_cast<float>(std::fabs(q) * to_m3h);
  } else if (a >= 11 && a <= 14 && e.units != 0) {
    e.type = static_cast<int16_t>(a - 10);
    e.load = static_cast<float>(std::fabs(q));
  }
  return e;
}

// Sums of one link's own customers, by class (m3/h).
void link_statistics(const State& s, LinkDiversity& d) {
  double units[5] = {};
  for (int k = 1; k <= d.count; ++k) {
    const DiversityCustomer& c = s.diversity_customers[static_cast<size_t>(d.list[static_cast<size_t>(k)])];
    if (c.type >= 1 && c.type <= 4) units[c.type] += c.units;
  }
  const bool large_groups = s.diversity_method == 2;
  // Classes 1, 3 and 4: linear, mean and variance coefficients of n q,
  // n q and n q^2, and the unit count above which a group is large.
  struct Coefficients {
    double linear, mean, variance, large;
  };
  static constexpr Coefficients kByLoad[5] = {{},
                                              {0.001246, 0.000999696, 1.5495873211473533e-5, 250},
                                              {},
                                              {0.0014443, 0.001124304, 2.0789219901126178e-5, 200},
                                              {0.001791, 0.00143016, 2.5985527449900883e-5, 200}};
  d.mean = d.variance = d.fixed = d.linear = 0;
  for (int k = 1; k <= d.count; ++k) {
    const DiversityCustomer& c = s.diversity_customers[static_cast<size_t>(d.list[static_cast<size_t>(k)])];
    const double n = c.units, q = c.load;
    if (c.type == 0) {
      d.fixed += q;
    } else if (c.type == 2) {
      if (large_groups && units[2] > 180) {
        d.linear += n * (q * 0.001328 + 0.2);
      } else {
        d.mean += n * (q * 0.00090624 + 0.1611408);
        const double t = q * 0.00305856 + 0.54516;
        d.variance += n * t * t;
      }
    } else if (c.type >= 1 && c.type <= 4) {
      const Coefficients& f = kByLoad[c.type];
      if (large_groups && units[c.type] > f.large) {
        d.linear += n * q * f.linear;
      } else {
        d.mean += n * q * f.mean;
        d.variance += n * q * q * f.variance;
      }
    }
  }
}

bool link_in_use(const State& s, int32_t j) {
  return s.link_records == nullptr || s.link_records[j].DataChanged != -1;
}

// Solved flow direction of link j: negative from its from-node to its
// to-node.
double flow_direction(const State& s, int32_t j) {
  const int c = s.link_code[j];
  if (c > 99) return -s.link_flow[j];
  const int32_t F = s.link_from[j], T = s.link_to[j];
  double D;
  if (c == 12)
    D = s.node_psq[T] - s.node_psq[F];
  else if (code_keeps_elevation(std::abs(c)))
    D = corrected_difference(j, F);
  else
    D = s.node_psq[F] - s.node_psq[T];
  const double q = std::fabs(s.link_flow[j]);
  return D > 0 ? -q : q;
}

}  // namespace
}  // namespace nv::solver

using namespace nv::solver;

NV_EXPORT int32_t ReadCustDivData(int32_t customer_count, const char* model_path, void* customer_records) {
  State& s = state();
  try {
    s.customer_count = customer_count > 0 ? customer_count : 0;
    s.refused_kind = 0;
    if (customer_records) s.customer_records = static_cast<const Cdt*>(customer_records);
    const double to_m3h = 1.0 / cubic_metres_per_hour();
    try {
      s.diversity_customers.assign(static_cast<size_t>(s.customer_count) + 1, DiversityCustomer{});
    } catch (const std::bad_alloc&) {
      release(s.diversity_customers);
      return -11;
    }
    File cdt;
    if (!customer_records) {
      cdt.open(std::string(model_path ? model_path : "") + ".cdt", "r+b");
      if (!cdt) return -1;
    }
    for (int32_t i = 1; i <= s.customer_count; ++i) {
      Cdt c{};
      if (customer_records) {
        c = s.customer_records[i];
      } else {
        unsigned char buf[kCustomerFileRecord];
        cdt.read_record(i, kCustomerFileRecord, buf);  // past the end reads zeros
        c = decode_customer(buf);
      }
      // A deleted customer takes no part; a live one holds what the store's
      // setters hold.
      if (c.DataChanged >= 0 &&
          !nv::store::customer_record_fits(c, nv::store::RecordFields::Solve, s.refused_field)) {
        s.refused_kind = 3;
        s.refused_record = i;
        return NV_CALC_CUSTOMER_FIELD_OUT_OF_RANGE;
      }
      s.diversity_customers[static_cast<size_t>(i)] = reduce(s, c, to_m3h);
    }
    return 0;
  } catch (...) {
    return -11;
  }
}

NV_EXPORT int32_t InitDiversity(void) {
  State& s = state();
  if (!network_ready()) return 0;
  try {
    const size_t links = static_cast<size_t>(s.link_count) + 1;
    // Lists sized by the customers that name the link as well as by the
    // link's own count, so a stale count in the record drops nobody.
    std::vector<int32_t> named(links, 0);
    for (size_t i = 1; i < s.diversity_customers.size(); ++i) {
      const DiversityCustomer& c = s.diversity_customers[i];
      if (c.units != 0 && c.link >= 1 && c.link <= s.link_count) ++named[static_cast<size_t>(c.link)];
    }
    try {
      s.link_diversity.assign(links, LinkDiversity{});
      for (size_t j = 1; j < links; ++j) {
        LinkDiversity& d = s.link_diversity[j];
        // The record's count comes from the file: no link holds more
        // customers than the model has.
        const int32_t own =
            s.link_records ? std::clamp<int32_t>(s.link_records[j].CustomerCount, 0, s.customer_count) : 0;
        d.capacity = std::max(own, named[j]);
        d.list.assign(static_cast<size_t>(d.capacity) + 1, 0);
      }
    } catch (const std::bad_alloc&) {
      release(s.link_diversity);
      return -1;
    }
    for (size_t i = 1; i < s.diversity_customers.size(); ++i) {
      const DiversityCustomer& c = s.diversity_customers[i];
      if (c.units == 0 || c.link < 1 || c.link > s.link_count) continue;
      LinkDiversity& d = s.link_diversity[static_cast<size_t>(c.link)];
      if (d.count < d.capacity) d.list[static_cast<size_t>(++d.count)] = static_cast<int32_t>(i);
    }
    const bool external = !s.node_external_load.empty();
    for (int32_t n = 1; n <= s.node_count && external; ++n) {
      s.node_load[n] -= s.node_external_load[n];
      s.node_external_load[n] = 0;
    }
    const double f = cubic_metres_per_hour();
    for (int32_t j = 1; j <= s.link_count; ++j) {
      if (!link_in_use(s, j)) continue;
      LinkDiversity& d = s.link_diversity[static_cast<size_t>(j)];
      link_statistics(s, d);
      const double D = d.mean + std::sqrt(d.variance) + d.fixed + d.linear;
      d.downstream_mean = d.mean;
      d.downstream_variance = d.variance;
      d.downstream_linear = d.linear;
      for (const int32_t end : {s.link_from[j], s.link_to[j]}) {
        if (end < 1 || end > s.node_count) continue;
        if (external) s.node_external_load[end] -= f * D / 2;
        s.node_load[end] -= f * D / 2;
      }
    }
    return 0;
  } catch (...) {
    return -1;
  }
}

NV_EXPORT int16_t CalcDiversity(void) {
  State& s = state();
  const int32_t N = s.node_count, M = s.link_count;
  if (!network_ready() || s.node_external_load.size() != static_cast<size_t>(N) + 1 ||
      s.link_diversity.size() != static_cast<size_t>(M) + 1)
    return 1;
  std::vector<int16_t> done;
  std::vector<double> direction, design;
  try {
    done.assign(static_cast<size_t>(N) + 1, 0);
    direction.assign(static_cast<size_t>(M) + 1, 0);
    design.assign(static_cast<size_t>(N) + 1, 0);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  int32_t remaining = 0;
  for (int32_t n = 1; n <= N; ++n) {
    if (s.node_kind[n] == kFixedLoadSolved)
      done[n] = 2;
    else
      ++remaining;
    s.node_load[n] -= s.node_external_load[n];
  }
  for (int32_t j = 1; j <= M; ++j) {
    direction[j] = flow_direction(s, j);
    s.link_flow[j] = 0;
  }
  const double f = cubic_metres_per_hour();
  auto far_end = [&](int32_t j, int32_t P) { return s.link_from[j] == P ? s.link_to[j] : s.link_from[j]; };
  // Leaving P: from-node with a negative direction, to-node with a positive.
  auto leaves = [&](int32_t j, int32_t P) {
    return s.link_from[j] == P ? direction[j] < 0 : direction[j] > 0;
  };

  // Settles node P if everything beyond it is settled; returns the
  // upstream neighbour to go on with (0 for none or when P must wait).
  auto visit = [&](int32_t P, bool later) -> int32_t {
    const int links = s.node_link_count[P];
    for (int k = 0; k < links; ++k) {
      const int32_t j = s.node_links[P][k];
      const bool downstream = leaves(j, P) || (later && direction[j] == 0);
      if (downstream && !done[far_end(j, P)]) return -1;
    }
    double running = -s.node_load[P];
    double mean = 0, variance = 0, fixed_up = 0, linear = 0, inflow = 0;
    int32_t next = 0;
    double best = -1;
    for (int k = 0; k < links; ++k) {
      const int32_t j = s.node_links[P][k];
      const LinkDiversity& d = s.link_diversity[static_cast<size_t>(j)];
      const int32_t far = far_end(j, P);
      if (leaves(j, P) || (later && direction[j] == 0)) {
        running += std::fabs(s.link_flow[j]) - d.share * design[far] + f * d.fixed;
        mean += d.downstream_mean;
        variance += d.downstream_variance;
        linear += d.downstream_linear;
      } else if (direction[j] != 0) {
        mean += d.mean;
        variance += d.variance;
        fixed_up += d.fixed;
        linear += d.linear;
        inflow += std::fabs(direction[j]);
        if (!done[far] && std::fabs(direction[j]) >= best) {
          best = std::fabs(direction[j]);
          next = far;
        }
      }
    }
    done[P] = 1;
    --remaining;
    design[P] = f * (std::sqrt(variance) + mean + fixed_up + linear);
    const double V = design[P] + running;
    for (int k = 0; k < links; ++k) {
      const int32_t j = s.node_links[P][k];
      if (leaves(j, P) || direction[j] == 0) continue;
      LinkDiversity& d = s.link_diversity[static_cast<size_t>(j)];
      const double share = inflow > 0 ? std::fabs(direction[j]) / inflow : 0;
      d.downstream_mean = share * mean;
      d.downstream_variance = share * variance;
      d.downstream_linear = share * linear;
      s.link_flow[j] = (s.link_to[j] == P ? 1 : -1) * V * share;
      d.share = static_cast<float>(share);
    }
    return next;
  };

  bool from_single = true;
  for (int32_t sweep = 0; sweep < N && remaining > 0; ++sweep) {
    bool found = false;
    for (int32_t n = 1; n <= N && remaining > 0; ++n) {
      if (done[n] || (from_single && s.node_link_count[n] != 1)) continue;
      found = true;
      int32_t P = n;
      // A walk visits each node at most once, so it is bounded by N.
      while (P > 0 && !done[P]) {
        const int32_t next = visit(P, !from_single);
        if (next <= 0 || (from_single && s.node_link_count[next] > 2)) break;
        P = next;
      }
    }
    if (from_single && !found) from_single = false;
  }

  bool settled = true;
  for (int32_t n = 1; n <= N; ++n) {
    double out = 0, in = 0;
    for (int k = 0; k < s.node_link_count[n]; ++k) {
      const int32_t j = s.node_links[n][k];
      const double q = s.link_flow[j];
      const bool leaving = s.link_from[j] == n ? q > 0 : q < 0;
      (leaving ? out : in) += std::fabs(q);
    }
    const double fresh = out == 0 ? -design[n] : out - in - s.node_load[n];
    const double old = s.node_external_load[n];
    if (old != 0 && std::fabs(fresh - old) > s.node_tolerance / 2) settled = false;
    s.node_external_load[n] = fresh;
    s.node_load[n] += fresh;
  }
  return settled ? 1 : 0;
}

NV_EXPORT void CalcDiversityOptiD(void) {
  State& s = state();
  if (s.sizing_on >= 0 || !network_ready() || s.link_sizable.size() != s.link_code.size() ||
      s.candidate_diameter.empty())
    return;
  s.remembered_candidate.assign(static_cast<size_t>(s.link_count) + 1, 0);
  for (int32_t j = 1; j <= s.link_count; ++j) {
    if (s.link_sizable[j] != 1) continue;
    s.remembered_candidate[j] = s.link_candidate[j];
    // Position 0 stepped upwards finds the group's first candidate.
    if (step_candidate(j, 0, 0) == 0) s.link_candidate[j] = 0;
  }
}

NV_EXPORT int32_t CheckDiversityOptiD(void) {
  State& s = state();
  if (!network_ready() || s.link_sizable.size() != s.link_code.size()) return 0;
  if (s.remembered_candidate.size() != static_cast<size_t>(s.link_count) + 1)
    s.remembered_candidate.assign(static_cast<size_t>(s.link_count) + 1, 0);
  int32_t changed = 0;
  for (int32_t j = 1; j <= s.link_count; ++j) {
    if (s.link_sizable[j] != 1) continue;
    if (s.link_candidate[j] != s.remembered_candidate[j]) ++changed;
    s.remembered_candidate[j] = s.link_candidate[j];
  }
  return changed;
}

NV_EXPORT int32_t FreeCattArrays(void) {
  State& s = state();
  release(s.diversity_customers);
  release(s.link_diversity);
  s.customer_records = nullptr;
  s.customer_count = 0;
  return 1;
}
