// Flow laws of the links by solver code. Flows are in base units (cfh),
// squared pressures in psia^2; the slope is dQ/dPsq of the near node.
#include "solver/link_equations.h"

#include <cmath>

#include "solver/compressibility.h"
#include "solver/conductance.h"
#include "solver/state.h"

namespace nv::solver {

// The sign is kept, so a trial squared pressure of -400 gives -20 and laws built on differences
// still see the right direction. An exact zero gives 1e-7 rather than 0, which keeps later
// divisions by a pressure finite.
double signed_root(double psq) {
  if (psq > 0) return std::sqrt(psq);
  if (psq < 0) return -std::sqrt(-psq);
  return 1e-7;
}

namespace {

bool squared_pressure_pipe(int c) { return code_keeps_elevation(c) || c == 54; }
bool low_pressure_pipe(int c) {
  switch (c) {
    case 2:
    case 16:
    case 18:
    case 27:
    case 32:
    case 37:
    case 51:
      return true;
    default:
      return false;
  }
}
// Zero counts as positive; callers that need zero flow at zero difference test for it themselves.
double sign_of(double x) { return x < 0 ? -1.0 : 1.0; }

// The value is the inverse of the factor, although callers name it z. With a method chosen it is
// recomputed from the end pressures and stored, so drop_for_flow and corrected_difference later
// read the latest one; with method 0 the stored value is used unchanged.
double compressibility_term(State& s, int32_t a, double psq_1, double psq_2, double g) {
  if (s.compressibility_method != 0)
    s.link_inverse_z[a] = 1.0 / z_factor(psq_1, psq_2, static_cast<float>(g), s.link_temperature[a]);
  return s.link_inverse_z[a];
}

// Transmission factor of codes 9, 14 and the fitted laws, from the present
// flow (or an estimate from the pressures when there is none yet).
double transmission_factor(State& s, int32_t a, int c, double diff_psq, double root_diff, double z,
                           double flow) {
  const double R = s.link_reynolds_factor[a];
  const double K = s.link_conductance[a];
  // For these codes link_exponent holds the factor itself: it is the starting guess here and is
  // overwritten at the end, so each call starts from the previous result. Other codes keep an
  // exponent or a compressor row in the same array.
  double F = s.link_exponent[a];
  double Re = std::fabs(flow) * R;
  if (flow == 0) {
    const double head = (c >= 27 && c <= 29) ? root_diff : std::sqrt(std::fabs(diff_psq) * z);
    Re = head * F * K * R;
  }
  if (c == 14) {
    // Leaving early keeps the previous factor; the laminar branch would give 0 and close the link
    // for good measure of no flow.
    if (Re == 0) return F;
    if (Re < 2001) {
      // Laminar range, independent of the old factor: Re = 1600 gives F = 40 / 4 = 10.
      F = std::sqrt(Re) / 4;
    } else {
      const double Y = s.link_auxiliary[a];
      // Fixed-point iteration, because F stands on both sides of the law. It stops once a round
      // changes F by less than 1 percent. A zero F counts as a full change, which avoids dividing
      // by it and forces another round.
      for (int round = 0; round < 20; ++round) {
        const double next = -4.0 * std::log10(Y + 1.255 * F / Re);
        const double change = F != 0 ? std::fabs(next - F) / std::fabs(F) : 1.0;
        F = next;
        if (change < 0.01) break;
      }
    }
  } else if (c == 9) {
    if (Re >= 1) {
      double f = F;
      // Solves F = 4 log10(Re / F) - 0.6 by substitution. With Re = 1e6 and a start of 16 the
      // rounds give about 18.58, 18.32 and 18.35, where the change falls below 1 percent. A round
      // that turns non-positive falls back to the incoming factor, since the logarithm needs f
      // above zero.
      for (int round = 0; round < 20; ++round) {
        if (!(f > 0)) break;
        const double next = 4.0 * std::log10(Re / f) - 0.6;
        if (!(next > 0)) {
          f = F;
          break;
        }
        const double change = std::fabs(next - f) / f;
        f = next;
        if (change < 0.01) break;
      }
      F = f;
    }
  } else {
    // A quadratic in log10(Re) - 5: Re = 1e6 gives L = 1 and F = 18.3538. Without flow L is 0 and
    // F is 14.7519. The floor below keeps the factor positive, as drop_for_flow divides by a
    // conductance scaled with it.
    const double L = Re > 0 ? std::log10(Re) - 5 : 0;
    F = 0.0362 * L * L + 3.5657 * L + 14.7519;
    if (F < 0.001) F = 0.001;
  }
  s.link_exponent[a] = static_cast<float>(F);
  return F;
}

// Flange-tap discharge coefficient (AGA Report No. 3, 1992), pipe
// diameter in inches.
double orifice_coefficient(double beta, double pipe_d, double re) {
  // Without a usable Reynolds number 1e6 is assumed. The ratio beta must stay below 1, since M2
  // and B divide by 1 - beta and 1 - beta^4.
  if (!(re > 0)) re = 1e6;
  const double b4 = std::pow(beta, 4);
  const double L1 = pipe_d > 0 ? 1.0 / pipe_d : 0, L2 = L1;
  // This small-pipe term vanishes from 2.8 inches upward.
  const double M1 = std::max(2.8 - pipe_d, 0.0);
  const double M2 = 2 * L2 / (1 - beta);
  const double A = std::pow(19000 * beta / re, 0.8);
  const double B = b4 / (1 - b4);
  const double Cct = 0.5961 + 0.0291 * beta * beta - 0.2290 * std::pow(beta, 8) + 0.003 * (1 - beta) * M1;
  const double up =
      (0.0433 + 0.0712 * std::exp(-8.5 * L1) - 0.1145 * std::exp(-6.0 * L1)) * (1 - 0.23 * A) * B;
  const double down = -0.0116 * (M2 - 0.52 * std::pow(M2, 1.3)) * std::pow(beta, 1.1) * (1 - 0.14 * A);
  return Cct + up + down + 0.000511 * std::pow(1e6 * beta / re, 0.7) +
         (0.0210 + 0.0049 * A) * b4 * std::pow(1e6 / re, 0.35);
}

// A link as seen from one end. The squared pressures are carried here instead of being read from
// the state, so a law can be tried at pressures the nodes do not hold. near_is_from fixes the sign
// of the elevation term, which is stored for the from-to direction.
struct Ends {
  int32_t near, far;
  double psq_near, psq_far;
  bool near_is_from;
};

// Squared-pressure pipes; `inverse` takes the elevation in exponential form.
double pipe_law(State& s, int32_t a, int c, const Ends& e, double g, bool inverse, double& slope) {
  // Code 54 brings its own exponent per link; the others share one per code.
  double n = c == 54 ? s.link_exponent[a] : s.code_exponent[c];
  const double D = e.psq_near - e.psq_far;
  double z = compressibility_term(s, a, e.psq_near, e.psq_far, g);
  if (c == 50 && z != 0) z = 1.0 / z;
  const double base_k = s.link_conductance[a];
  // For the four codes with a transmission factor K depends on the flow, and each call also
  // rewrites the stored factor. Callers therefore repeat it with an improved flow where they need
  // the two to agree.
  auto conductance = [&](double flow) {
    double K = base_k;
    if (c == 9 || c == 14 || c == 19 || c == 31) {
      const double F = transmission_factor(s, a, c, D, 0, z, flow);
      K *= F;
    }
    if (s.compressibility_method != 0) K *= std::pow(z, n);
    return K;
  };
  const double S = s.link_setting[a];
  if (inverse && S != 0) {
    double flow = s.link_flow[a];
    double Q = 0;
    // Only a flow-dependent K needs repeating; for the other codes a second round would give the
    // same Q.
    const int rounds = (c == 9 || c == 14 || c == 19 || c == 31) ? 5 : 1;
    for (int r = 0; r < rounds; ++r) {
      const double K = conductance(flow);
      double sp = S * z;
      // The setting belongs to the from-to direction, so it changes sign when the near end is the
      // to-node.
      if (!e.near_is_from) sp = -sp;
      double t = std::exp(sp);
      // x / (e^x - 1) tends to 1 as x goes to 0, so 1 is returned there instead of 0 / 0. For x =
      // 0.1 it is about 0.951.
      auto ratio = [](double x, double tt) { return std::fabs(tt - 1) > 1e-12 ? x / (tt - 1) : 1.0; };
      if (e.psq_near - t * e.psq_far >= 0) {
        Q = K * std::pow(ratio(sp, t), n) * std::pow(e.psq_near - t * e.psq_far, n);
      } else {
        // Flow runs towards the near end. Exchanging the ends also inverts the exponential, and
        // psq_near - t * psq_far < 0 then makes the new difference positive, so pow does not get a
        // negative base.
        sp = -sp;
        t = std::exp(sp);
        Q = -K * std::pow(ratio(sp, t), n) * std::pow(e.psq_far - t * e.psq_near, n);
      }
      flow = Q;
    }
    slope = 0;
    return Q;
  }
  double flow = s.link_flow[a];
  // An inverse call settles flow and K together, starting from the stored flow. A normal call
  // takes K from the stored flow once, so there the factor follows one evaluation behind.
  if (inverse && (c == 9 || c == 14 || c == 19 || c == 31)) {
    for (int r = 0; r < 4; ++r) {
      const double K = conductance(flow);
      const double dd = std::fabs(D) > 0 ? std::fabs(D) : 1e-6;
      flow = sign_of(D) * K * std::pow(dd, n);
    }
  }
  const double K = conductance(flow);
  double deff = D;
  if (S != 0) {
    const double E = elevation_correction(a, e.psq_near, e.psq_far, z);
    deff = e.near_is_from ? D - E : D + E;
  }
  // Only an exact zero difference is replaced: a floor above zero would
  // understate the slope of the n < 1 laws near zero flow and overshoot.
  // The slope n K |d|^(n-1) is n |flow| / |d|: one power a pipe, which is
  // most of a pass's time on a large network.
  const double mag = deff != 0 ? std::fabs(deff) : 1e-6;
  // With K = 10, n = 0.5 and a difference of 400 the flow is 200 and the slope 0.5 * 200 / 400 =
  // 0.25. At zero difference the flow is 0, but the slope comes from 1e-6 and stays finite and
  // non-zero.
  const double carried = K * std::pow(mag, n);
  slope = n * carried / mag;
  return deff == 0 ? 0.0 : sign_of(deff) * carried;
}

// Low-pressure laws in pressure (and tubing); the slope is per psi^2.
double low_pressure_law(State& s, int32_t a, int c, const Ends& e, double& slope) {
  const double pg = signed_root(e.psq_near), pv = signed_root(e.psq_far);
  double dp = pg - pv;
  // The replaced difference feeds both results, so equal pressures give a tiny positive flow here,
  // unlike in pipe_law.
  if (dp == 0) dp = 1e-6;
  double n, K = s.link_conductance[a];
  if (c == 39) {
    double ta, tb;
    tubing_constants(s.link_reynolds_factor[a], ta, tb);
    n = 1.0 / tb;
    const double S = s.link_setting[a];
    // Non-positive constants or setting close the link: K, flow and slope all become 0.
    K = (ta > 0 && S > 0) ? K * std::pow(s.link_exponent[a] / (S * ta), 1.0 / tb) : 0.0;
  } else {
    n = s.code_exponent[c];
    if (c == 27) K *= transmission_factor(s, a, c, 0, std::fabs(pg - pv), 1.0, s.link_flow[a]);
  }
  const double carried = K * std::pow(std::fabs(dp), n);
  const double flow = sign_of(dp) * carried;
  const double per_psi = n * carried / std::fabs(dp) / 2;
  double sum = pg + pv;
  if (std::fabs(sum) < 1e-6) sum = 1e-6;
  // Chain rule from pressure to squared pressure, with 2p taken as pg + pv over both ends. The
  // factors of 2 cancel, leaving n * flow / (|dp| * (pg + pv)).
  slope = 2 * per_psi / sum;
  return flow;
}

// Flow follows sqrt(hi * (hi - lo)), with the direction kept apart in sgn. Equal pressures are
// spread by 1e-6 so that the slopes do not divide by zero.
double square_root_law(State& s, int32_t a, int c, const Ends& e, double g, bool inverse, double& slope) {
  const double pg = signed_root(e.psq_near), pv = signed_root(e.psq_far);
  const double sgn = pg >= pv ? 1.0 : -1.0;
  double hi = std::max(pg, pv);
  const double lo = std::min(pg, pv);
  if (hi == lo) hi += 1e-6;
  const double T = s.link_temperature[a];
  const double K = s.link_conductance[a];
  const double gt = std::max(T * g, 1e-12);
  const double head = std::fabs(hi * hi - hi * lo);
  const double head_sq = std::max(std::fabs(hi * hi - lo * lo), 1e-12);
  if (inverse && (c == 20 || c == 21 || c == 52 || c == 53)) {
    slope = 0;
    // For an inverse call the pressure ratio decides. Below 1.894 both pressures count; from there
    // on, or when lo is not positive, the flow depends on hi alone. With K = 100, hi = 100, lo =
    // 40 and gt = 400 it is 100 * 100 * 0.5 / 20 = 250.
    if (lo > 0 && hi / lo < 1.894) return sgn * K * std::sqrt(head / gt);
    return hi * K * sgn * 0.5 / std::sqrt(gt);
  }
  switch (c) {
    case 21:
    case 29:
    case 52:
    case 53: {
      const double root = std::max(std::sqrt(head), 1e-9);
      slope = (K / std::sqrt(gt)) * 0.5 / root;
      return sgn * (K / std::sqrt(gt)) * std::sqrt(head);
    }
    case 57: {
      double Z = 1;
      if (s.compressibility_method != 0)
        Z = z_factor(e.psq_near, e.psq_far, static_cast<float>(g), static_cast<float>(T));
      const double beta = s.link_exponent[a];
      const double R = s.link_reynolds_factor[a];
      double Y = 1 - s.link_setting[a] * std::fabs(hi - lo) / hi;
      if (Y < 0) Y = 1;
      double Q = s.link_flow[a];
      double C = 0.6;
      // The coefficient depends on the Reynolds number and so on the flow it yields. The loop
      // starts from the stored flow and ends when Q moves by less than 1 cfh, or after nine
      // rounds.
      for (int round = 0; round < 9; ++round) {
        const double re = Q != 0 ? std::fabs(Q) * R : 1e6;
        C = orifice_coefficient(beta, s.link_auxiliary[a], re);
        const double next = sgn * K * C * Y * std::sqrt(head / (gt * Z));
        const bool done = std::fabs(next - Q) < 1;
        Q = next;
        if (done) break;
      }
      slope = 0.5 * K * C * Y / std::sqrt(gt * Z * head_sq);
      return Q;
    }
    default: {  // 20, 56, 58
      double Z = 1;
      // Here Z is the factor itself, dividing under the root, and it is not stored in
      // link_inverse_z.
      if (s.compressibility_method != 0)
        Z = z_factor(e.psq_near, e.psq_far, static_cast<float>(g), static_cast<float>(T));
      slope = (K / 2) / std::sqrt(Z * gt * head_sq);
      return sgn * K * std::sqrt(head / (Z * gt));
    }
  }
}

// K = 2, x = 0.5 and D = -9 give a flow of -6 and a slope of 1/3. A zero D gives zero flow, with
// the slope taken at 1e-6.
double power_law(double K, double x, double D, double& slope) {
  const double mag = D != 0 ? std::fabs(D) : 1e-6;
  slope = K * x * std::pow(mag, x - 1);
  return D == 0 ? 0.0 : sign_of(D) * K * std::pow(std::fabs(D), x);
}

}  // namespace

// The controlled node's balance for the regulator law.
double regulator_balance(const State& s, int32_t a, int32_t v, bool v_is_outlet) {
  double b = s.node_load[v];
  if (s.diversity_method && !s.node_external_load.empty()) b -= s.node_external_load[v];
  for (int k = 0; k < s.node_link_count[v]; ++k) {
    const int32_t l = s.node_links[v][k];
    if (l == a || s.link_code[l] <= 0) continue;
    const int32_t far = s.node_neighbours[v][k];
    // Magnitudes come from the stored flows but directions from the present pressures, so the
    // stored signs do not matter. At an outlet with load -100 and 30 arriving through another
    // link, b is -70 and evaluate_link lets 70 through the regulator.
    const bool negative = v_is_outlet ? s.node_psq[far] < s.node_psq[v] : s.node_psq[far] > s.node_psq[v];
    b += (negative ? -1.0 : 1.0) * std::fabs(s.link_flow[l]);
  }
  return b;
}

namespace {

// For compressors link_exponent holds the row, counted from 1, and link_conductance the efficiency
// divisor. A missing row, a zero divisor or an unknown equation gives zero power.
double compressor_power(const State& s, int32_t a, int32_t G, double Q, double r) {
  const int row = static_cast<int>(s.link_exponent[a]);
  if (!s.compressor.rows || row <= 0 || row > s.compressor.count) return 0;
  const CLut& c = s.compressor.rows[row];
  const double eta = s.link_conductance[a];
  if (eta == 0) return 0;
  switch (c.equation) {
    case 0: {
      const double k = s.node_heat_ratio[G];
      const double T = std::fabs(s.node_temperature[G]);
      if (k == 1 || s.base_temperature == 0) return 0;
      return 0.00007278 * s.base_pressure * T * Q * s.link_inverse_z[a] * k / (k - 1) *
             (std::pow(r, (k - 1) / k) - 1) / (eta * s.base_temperature);
    }
    case 1:
      return 0.000024 * Q * (c.parameter_1 * std::pow(r, c.parameter_3) - c.parameter_2) / eta;
    case 2: {
      const double pg = signed_root(s.node_psq[G]);
      const double den = (0.97 - 0.03 * r) * eta * (1 + 0.00022 * pg);
      return den != 0 ? (124 * std::log10(r) + 5.16) * 0.000024 * Q / den : 0;
    }
    default:
      return 0;
  }
}

// Fuel is booked as a negative load, a withdrawal, on the near node, replacing its load and only
// for the three kinds tested below. A ratio of 1 or less returns before that and leaves the load
// as it was.
void compressor_fuel(State& s, int32_t a, int32_t G, int32_t far) {
  const int row = static_cast<int>(s.link_exponent[a]);
  if (row == 0 || !s.compressor.rows || row > s.compressor.count) return;
  auto root = [](double q) { return q > 0 ? std::sqrt(q) : 1e-7; };
  const double r = root(s.node_psq[far]) / root(s.node_psq[G]);
  if (!(r > 1)) return;
  double Q = std::fabs(s.link_flow[a]);
  if (Q == 0) Q = std::fabs(node_balance(G, a));
  const double fuel = compressor_power(s, a, G, Q, r) * s.compressor.rows[row].fuel_consumption;
  const int16_t k = s.node_kind[G];
  if (k == kFixedLoadSolved || k == kSolvedLoadSolved || k == kCompressorInlet) s.node_load[G] = -fuel;
}

// Code 12 acts on the to-node pressure and code 40 on the from-node pressure. The order matters:
// pressures are set first because node_balance reads them, then the flow is stored because the
// fuel is computed from it. The result is passed on through link_flow; the return value is always
// 0.
double compressor_law(State& s, int32_t a, int c, int32_t G, int32_t v) {
  const int32_t F = s.link_from[a], T = s.link_to[a];
  const bool W = G == T || s.node_kind[T] != kFixed;
  const double S = s.link_setting[a];
  if (c == 12) {
    // When the set pressure lies below the inlet pressure, a solved outlet simply takes the inlet
    // pressure.
    if (W && S * S < s.node_psq[F] && is_solved_kind(s.node_kind[T]))
      s.node_psq[T] = s.node_psq[F];
    else if (!is_solved_kind(s.node_kind[T]))
      s.node_psq[T] = S * S;
  } else {
    if (W && s.node_psq[T] < s.node_psq[F] && is_solved_kind(s.node_kind[F]))
      s.node_psq[F] = s.node_psq[T];
    else if (!is_solved_kind(s.node_kind[F]))
      s.node_psq[F] = S * S;
  }
  const double flow = node_balance(v, a);
  s.link_flow[a] = flow;
  compressor_fuel(s, a, G, v);
  return 0.0;
}

// Whatever node G has left after its load and other links goes through, and node v is written with
// the reduced pressure. At 50 psi with a setting of 5, v gets 45^2 = 2025; the squared difference
// is 475, so a surplus of 950 gives a slope of 1. Without surplus v takes the pressure of G.
double fixed_drop_law(State& s, int32_t a, int32_t G, int32_t v, double& slope) {
  double surplus = s.node_load[G];
  for (int k = 0; k < s.node_link_count[G]; ++k) {
    const int32_t l = s.node_links[G][k];
    if (l == a || s.link_code[l] < 1) continue;
    const int32_t far = s.node_neighbours[G][k];
    surplus += (s.node_psq[far] < s.node_psq[G] ? -1.0 : 1.0) * std::fabs(s.link_flow[l]);
  }
  if (surplus < 0) surplus = 0;
  double pg = signed_root(s.node_psq[G]);
  if (pg == 0) pg = 1e-6;
  if (surplus == 0) {
    slope = 0;
    s.node_psq[v] = pg * pg;
  } else {
    const double po = std::max(pg - s.link_setting[a], 0.0);
    s.node_psq[v] = po * po;
    double diff = std::fabs(pg * pg - po * po);
    if (diff == 0) diff = 1e-6;
    slope = 0.5 * surplus / diff;
  }
  return surplus;
}

// The law of link a for the ends in `e`; flow leaving the near end.
double law(State& s, int32_t a, int c, const Ends& e, double g, bool inverse, double& slope) {
  slope = 0;
  if (squared_pressure_pipe(c)) return pipe_law(s, a, c, e, g, inverse, slope);
  if (low_pressure_pipe(c) || c == 39) return low_pressure_law(s, a, c, e, slope);
  switch (c) {
    case 20:
    case 21:
    case 29:
    case 52:
    case 53:
    case 56:
    case 57:
    case 58:
      return square_root_law(s, a, c, e, g, inverse, slope);
    case 30:
      return power_law(s.link_conductance[a], s.link_exponent[a], e.psq_near - e.psq_far, slope);
    case 41:
      return power_law(s.link_conductance[a], 0.5, e.psq_near - e.psq_far, slope);
    default:
      break;
  }
  // No law: the stored flow, seen from the near end.
  const double stored = s.link_flow[a];
  return e.near_is_from ? stored : -stored;
}

}  // namespace

// Stores flow and slope of the link and returns the slope. The flow is stored as leaving G, so its
// sign depends on the end the call comes from.
double evaluate_link(int32_t a, int32_t G, int32_t v, double g) {
  State& s = state();
  const int c = s.link_code[a];
  const bool done = !s.link_done.empty() && s.link_done[a] != 0;
  const bool reusable = low_pressure_pipe(c) || c == 39 || c == 30 || c == 41 || c == 55 || c == 54 ||
                        (squared_pressure_pipe(c) && s.link_setting[a] == 0);
  // The second visit is expected from the opposite end at unchanged pressures: the flow only
  // changes sign and the slope is the same. Pipes of the other squared-pressure codes with an
  // elevation setting are computed anew from each end.
  if (done && reusable) {
    s.link_flow[a] = -s.link_flow[a];
    return s.link_slope[a];
  }
  double slope = 0;
  double flow;
  if (c == 11) {
    const bool g_is_from = s.link_from[a] == G;
    const double b = regulator_balance(s, a, v, g_is_from);
    // The clamps let gas pass only from the from-node to the to-node; a balance asking for the
    // reverse gives 0.
    flow = g_is_from ? std::max(0.0, -b) : -std::max(0.0, b);
  } else if (c == 12 || c == 40) {
    compressor_law(s, a, c, G, v);
    flow = s.link_flow[a];
  } else if (c == 55) {
    flow = fixed_drop_law(s, a, G, v, slope);
  } else {
    const Ends e{G, v, s.node_psq[G], s.node_psq[v], s.link_from[a] == G};
    // This list has to match the dispatch in law(); a code added there but not here would carry
    // zero flow.
    const bool has_law = squared_pressure_pipe(c) || low_pressure_pipe(c) || c == 39 || c == 20 || c == 21 ||
                         c == 29 || c == 52 || c == 53 || c == 56 || c == 57 || c == 58 || c == 30 || c == 41;
    if (!has_law) {
      // No law for the code: the link carries no flow and adds no term.
      s.link_flow[a] = 0;
      s.link_slope[a] = 0;
      return 0.0;
    }
    flow = law(s, a, c, e, g, false, slope);
  }
  s.link_flow[a] = flow;
  s.link_slope[a] = slope;
  const bool square_root_device =
      c == 20 || c == 21 || c == 29 || c == 52 || c == 53 || c == 56 || c == 57 || c == 58;
  if (!s.link_done.empty() && !square_root_device && c != 11 && c != 12 && c != 40) s.link_done[a] = 1;
  return slope;
}

// The mean along a pipe, slightly above the plain average: 30 and 60 give 2/3 * (90 - 20) = 46.7.
// Two zero pressures return 0 instead of dividing by zero.
double mean_pressure(double p1, double p2) {
  if (p1 + p2 == 0) return 0;
  return (2.0 / 3.0) * (p1 + p2 - p1 * p2 / (p1 + p2));
}

// The result is in psia^2 and applies from the from-node to the to-node; callers change its sign
// for the other end. Negative squares count as 0, and z must not be zero. For equal pressures the
// mean is the pressure itself, so the root is skipped.
double elevation_correction(int32_t a, double psq_1, double psq_2, double z) {
  const State& s = state();
  const double q1 = psq_1 > 0 ? psq_1 : 0, q2 = psq_2 > 0 ? psq_2 : 0;
  const double S = s.link_setting[a];
  if (psq_1 != psq_2) {
    const double pm = mean_pressure(std::sqrt(q1), std::sqrt(q2));
    return pm * pm * S / z;
  }
  return q1 * S / z;
}

// Uses the stored inverse factor without refreshing it, or 1 when none has been set.
double corrected_difference(int32_t a, int32_t near) {
  const State& s = state();
  const int32_t far = s.link_from[a] == near ? s.link_to[a] : s.link_from[a];
  const double D = s.node_psq[near] - s.node_psq[far];
  if (s.link_setting[a] == 0) return D;
  const double z = s.link_inverse_z[a] > 0 ? s.link_inverse_z[a] : 1.0;
  const double E = elevation_correction(a, s.node_psq[near], s.node_psq[far], z);
  return s.link_from[a] == near ? D - E : D + E;
}

// Returns the flow leaving end_a at trial pressures without changing link_flow or link_slope. The
// laws may still update the stored compressibility and transmission factor. Codes above 100 are
// read as their base code, 109 as 9.
double flow_for_pressures(int32_t a, int32_t end_a, double psq_a, double psq_b, double g) {
  State& s = state();
  int c = s.link_code[a];
  if (c > 100) c -= 100;
  if (c >= 22 && c <= 24) return -1;
  if (c < 0) return 0;
  if (c == 0) return 0;
  const int32_t other = s.link_from[a] == end_a ? s.link_to[a] : s.link_from[a];
  const Ends e{end_a, other, psq_a, psq_b, s.link_from[a] == end_a};
  double slope = 0;
  // These flows come from node balances, not from the two pressures. compressor_law itself calls
  // node_balance, which calls back here, so the stored flow is used.
  if (c == 11 || c == 12 || c == 40 || c == 55) return e.near_is_from ? s.link_flow[a] : -s.link_flow[a];
  return law(s, a, c, e, g, true, slope);
}

bool has_pipe_law(int c) { return squared_pressure_pipe(c) || low_pressure_pipe(c); }

// Works on pressures given by the caller and leaves the stored flow alone. For a code without a
// pipe law it returns false and does not touch flow or slope.
bool pipe_flow_for_pressures(int32_t a, int32_t from, double psq_from, double psq_other, double g,
                             double& flow, double& slope) {
  State& s = state();
  const int c = s.link_code[a];
  if (!has_pipe_law(c)) return false;
  const int32_t other = s.link_from[a] == from ? s.link_to[a] : s.link_from[a];
  const Ends e{from, other, psq_from, psq_other, s.link_from[a] == from};
  flow = law(s, a, c, e, g, false, slope);
  return true;
}

// Flow leaving through the links minus the load, so 0 means balanced. With one link skipped, the
// result is the flow that link must bring in.
double node_balance(int32_t n, int32_t skip) {
  State& s = state();
  double b = -s.node_load[n];
  for (int k = 0; k < s.node_link_count[n]; ++k) {
    const int32_t l = s.node_links[n][k];
    if (l == skip) continue;
    const int32_t far = s.node_neighbours[n][k];
    if (s.link_code[l] > 100 || s.link_code[l] < 0) {
      if (s.link_code[l] > 100) b += s.link_from[l] == n ? s.link_flow[l] : -s.link_flow[l];
      continue;
    }
    // Gravity is taken from the end with the higher pressure, where the gas comes from.
    const int32_t up = s.node_psq[n] > s.node_psq[far] ? n : far;
    b += flow_for_pressures(l, n, s.node_psq[n], s.node_psq[far], s.node_gravity[up]);
  }
  return b;
}

void update_compressor_fuel() {
  State& s = state();
  for (int32_t j = 1; j <= s.link_count; ++j) {
    const int c = s.link_code[j];
    if (c != 12 && c != 40) continue;
    const int32_t F = s.link_from[j];
    if (s.node_kind[F] != kCompressorInlet) continue;
    compressor_fuel(s, j, F, s.link_to[j]);
  }
}

// Returns known minus far, so it is negative when flow arrives at the known end. The unit varies:
// psi when in_pressure is set to true, psia^2 otherwise.
double drop_for_flow(int32_t a, int32_t known_end, double known_psq, bool* in_pressure) {
  State& s = state();
  if (in_pressure) *in_pressure = false;
  int c = s.link_code[a];
  if (c >= 100) c -= 100;
  if (c <= 0) {
    s.link_flow[a] = 0;
    return 0;
  }
  const bool known_is_from = s.link_from[a] == known_end;
  const double q_leave = known_is_from ? s.link_flow[a] : -s.link_flow[a];
  const double Q = std::fabs(q_leave);
  const double dir = q_leave < 0 ? -1.0 : 1.0;
  const int32_t up = known_end;
  const double g = s.node_gravity[q_leave >= 0 ? up : (known_is_from ? s.link_to[a] : s.link_from[a])];
  const double T = s.link_temperature[a];
  const double K0 = s.link_conductance[a];
  if (K0 <= 0) return 0;
  if (squared_pressure_pipe(c)) {
    const double n = c == 54 ? s.link_exponent[a] : s.code_exponent[c];
    double z = s.link_inverse_z[a];
    if (c == 50 && z != 0) z = 1.0 / z;
    double K = K0;
    // A zero flow is replaced by 1, because the factor would otherwise be estimated from pressure
    // differences, which are passed as 0 here.
    if (c == 9 || c == 14 || c == 19 || c == 31) K *= transmission_factor(s, a, c, 0, 0, z, Q != 0 ? Q : 1.0);
    if (s.compressibility_method != 0) K *= std::pow(z, n);
    // Inverts Q = K * d^n: Q = 200, K = 10 and n = 0.5 give 20^2 = 400.
    const double deff = dir * std::pow(Q / K, 1.0 / n);
    double E = 0;
    // The far pressure is still unknown, so the known one stands for both ends.
    if (s.link_setting[a] != 0) E = elevation_correction(a, known_psq, known_psq, z);
    // Deff = D - E seen from the from-node, D + E from the to-node.
    return known_is_from ? deff + E : deff - E;
  }
  if (in_pressure) *in_pressure = true;
  if (low_pressure_pipe(c) || c == 39) {
    double n = s.code_exponent[c], K = K0;
    if (c == 39) {
      double ta, tb;
      tubing_constants(s.link_reynolds_factor[a], ta, tb);
      if (ta <= 0) return 0;
      n = 1.0 / tb;
      K = K0 * std::pow(s.link_exponent[a] / (s.link_setting[a] * ta), 1.0 / tb);
    }
    if (c == 27) K *= transmission_factor(s, a, c, 0, 0, 1.0, Q != 0 ? Q : 1.0);
    return dir * std::pow(Q / K, 1.0 / n);
  }
  if (c == 55) return s.link_setting[a];
  if (in_pressure) *in_pressure = false;
  if (c == 30) return dir * std::pow(Q / K0, 1.0 / s.link_exponent[a]);
  if (c == 41) return dir * (Q / K0) * (Q / K0);
  // Square-root devices: solve the law for the far end.
  const double X = Q * Q * g * T / (K0 * K0);
  const double P = signed_root(known_psq);
  double far;
  // The law is X = hi * (hi - lo). A known upstream P = 50 with X = 600 gives 50 - 12 = 38. A
  // known downstream P makes it a quadratic in hi: (50 + 70) / 2 = 60, and 60 * 10 = 600.
  if (q_leave >= 0) {
    far = P != 0 ? P - X / P : 0;
  } else {
    far = (P + std::sqrt(P * P + 4 * X)) / 2;
  }
  // If no positive far pressure can carry the flow, the drop returned is the whole known squared
  // pressure.
  if (!(far > 0)) far = 0;
  return known_psq - far * far;
}

}  // namespace nv::solver
