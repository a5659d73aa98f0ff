// Compressibility in the solver (ZFactor and the iteration's 1/Z): the
// solver's own entry, pressure averaging and inputs, on the AGA Report
// No. 8 routines that the calculation library shares with it.
#include "solver/compressibility.h"

#include <cmath>
#include <new>

#include "calc/core/compressibility.h"
#include "platform/export.h"
#include "solver/nv10calc.h"
#include "solver/state.h"

namespace nv::solver {

struct DetailState {
  nv::calc::DetailMixture mixture;
};

void free_detail_state() {
  State& s = state();
  delete s.detail;
  s.detail = nullptr;
}

namespace {

// The gas properties file's lines for each component of the report's order.
constexpr int kFileLine[nv::calc::kDetailComponents] = {
    13,  // methane
    14,  // nitrogen
    6,   // carbon dioxide
    7,   // ethane
    18,  // propane
    25,  // water
    24,  // hydrogen sulfide
    12,  // hydrogen
    5,   // carbon monoxide
    15,  // oxygen
    3,   // i-butane
    4,   // n-butane
    16,  // i-pentane
    17,  // n-pentane
    11,  // n-hexane
    10,  // n-heptane
    20,  // n-octane
    21,  // n-nonane
    22,  // n-decane
    9,   // helium
    23,  // argon
};

constexpr double kPsiToMpa = 0.006894757;

// The gas of the gross methods, characterised once per header.
struct GrossCache {
  bool ready = false, valid = false;
  int method = 0;
  nv::calc::GrossMixture mixture;
};
GrossCache& gross_cache() {
  static GrossCache c;
  return c;
}

bool characterise_gross(const GrossState& g, int method, nv::calc::GrossMixture& out) {
  const double R = nv::calc::kGrossR, Tr = 288.70557;
  double z_ref = 1;
  for (int pass = 0; pass < 20; ++pass) {
    nv::calc::GrossMixture m;
    m.x_co2 = g.x_co2;
    const double M = g.air_density * g.gravity * z_ref * R * Tr / g.reference_pressure;
    if (method == 2) {
      const double H = (1 + 0.0001027 * (g.base_temperature_k - 298.15)) * Tr *
                       (g.heating_value * z_ref * R) / g.reference_pressure;
      m.x_h = (M - 0.021062199 * H - 28.0135 - 15.9965 * g.x_co2) / (-30.722828);
      m.x_n2 = 1 - g.x_co2 - m.x_h;
      m.h_h = m.x_h != 0 ? H / m.x_h : 0;
    } else {
      m.x_n2 = g.x_n2;
      m.x_h = 1 - g.x_co2 - g.x_n2;
      m.h_h = m.x_h != 0 ? ((M - 28.0135 * g.x_n2 - 44.01 * g.x_co2) / m.x_h + 2.709328) / 0.021062199 : 0;
    }
    m.molar_mass = M;
    double b_ref = 0;
    if (!nv::calc::gross_second_virial(m, Tr, b_ref) || b_ref == 0) return false;
    out = m;
    const double z_new = 1 + b_ref * g.reference_pressure / (Tr * R);
    if (std::fabs(z_new / z_ref - 1) < 0.0000005) break;
    z_ref = z_new;
  }
  return true;
}

}  // namespace

bool setup_detail(const FileComposition& percent) {
  State& s = state();
  // A second preparation without FreeAGA8 replaces the state.
  free_detail_state();
  s.detail = new (std::nothrow) DetailState;
  if (!s.detail) return false;
  double x[nv::calc::kDetailComponents];
  for (int i = 0; i < nv::calc::kDetailComponents; ++i) x[i] = percent[kFileLine[i]] / 100.0;
  if (!s.detail->mixture.set(x) || s.detail->mixture.u == 0) {
    free_detail_state();
    return false;
  }
  return true;
}

double z_gpsa(double p, double gravity, double t) {
  if (p > 115) return 1.0 / (1.0 + 344400.0 * p * std::pow(10.0, 1.785 * gravity) / std::pow(t, 3.825));
  if (p > 0) return 1.0 / (1.0 + 0.002 * p);
  return 1.0;
}

double z_gross(int method, double p, double t) {
  if (t < 360 || t > 750) return 1.0;
  State& s = state();
  GrossCache& cache = gross_cache();
  if (!cache.ready || cache.method != method) {
    cache.ready = true;
    cache.method = method;
    cache.valid = characterise_gross(s.gross, method, cache.mixture);
  }
  if (!cache.valid) return 1.0;
  const double tk = t * 5.0 / 9.0;
  double b = 0, c = 0, rho = 0;
  if (!nv::calc::gross_virials(cache.mixture, tk, b, c)) return 1.0;
  if (!nv::calc::gross_density(b, c, p * kPsiToMpa, tk, rho)) return 1.0;
  return 1 + b * rho + c * rho * rho;
}

// A new header invalidates the gross characterisation.
void forget_gross() { gross_cache().ready = false; }

double z_detail(double p, double t) {
  const State& s = state();
  if (!s.detail || s.detail->mixture.k3 == 0 || t <= 0) return 1.0;
  const double tk = t * 5.0 / 9.0;
  const double b = s.detail->mixture.second_virial(tk);
  double rho = 0;
  if (!s.detail->mixture.solve_density(p * kPsiToMpa, tk, rho)) return 1.0;
  return s.detail->mixture.z_at(rho, tk, b);
}

float z_factor(double psq_a, double psq_b, float gravity, float temperature) {
  const double p1 = psq_a > 0 ? std::sqrt(psq_a) : 0.000001;
  const double p2 = psq_b > 0 ? std::sqrt(psq_b) : 0.000001;
  double p;
  if (p1 == p2) {
    p = p1;
  } else {
    p = p1 + p2 != 0 ? (p1 + p2 - p1 * p2 / (p1 + p2)) * 0.6666667 : 0;
  }
  double z;
  switch (state().compressibility_method) {
    case 1:
      z = z_gpsa(p, gravity, temperature);
      break;
    case 2:
      z = z_gross(2, p, temperature);
      break;
    case 3:
      z = z_gross(3, p, temperature);
      break;
    case 4:
      z = z_detail(p, temperature);
      break;
    default:
      z = 1.0;
      break;
  }
  return static_cast<float>(z);
}

}  // namespace nv::solver

NV_EXPORT float ZFactor(double psq_a, double psq_b, float gravity, float temperature) {
  return nv::solver::z_factor(psq_a, psq_b, gravity, temperature);
}
