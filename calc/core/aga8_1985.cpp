// AGA Report No. 8 (1985): the corresponding-states equation of state with
// size, energy and acentric-factor mixing (20 components), and its
// estimation of a composition from gross inputs (methods 16 to 20).
#include <cmath>

#include "calc/core/compressibility.h"

namespace nv::calc {
namespace {

constexpr int kN = 20;
enum : int {
  kMethane,
  kNitrogen,
  kCO2,
  kEthane,
  kPropane,
  kWater,
  kH2S,
  kHydrogen,
  kCO,
  kOxygen,
  kIButane,
  kNButane,
  kIPentane,
  kNPentane,
  kHexane,
  kHeptane,
  kOctane,
  kNonane,
  kDecane,
  kHelium,
};

struct Component {
  double sigma, epsilon, omega, molar_mass;
};
constexpr Component kComponents[kN] = {
    {0.798064, 272.3728, 0.0115, 16.043},  {0.77248, 180.3859, 0.0404, 28.0134},
    {0.784121, 434.8201, 0.1923, 44.01},   {0.910959, 436.51394, 0.0915, 30.07},
    {1.010207, 528.6508, 0.152, 44.097},   {0.658903, 925.2283, 0.344, 18.0153},
    {0.795372, 533.4392, 0.1, 34.08},      {0.692463, 47.4549, 0.0, 2.0159},
    {0.780565, 189.9627, 0.0402, 28.01},   {0.721091, 220.9799, 0.021, 31.9988},
    {1.103425, 583.3241, 0.176, 58.123},   {1.092139, 607.7662, 0.1957, 58.123},
    {1.160552, 658.0799, 0.227, 72.15},    {1.170828, 671.3809, 0.2637, 72.15},
    {1.229673, 725.1171, 0.2988, 86.177},  {1.292305, 769.5704, 0.3577, 100.204},
    {1.352288, 811.1649, 0.4026, 114.231}, {1.404927, 849.815, 0.4342, 128.258},
    {1.444874, 879.7745, 0.498, 142.285},  {0.663962, 7.4184, 0.0, 4.0026},
};

struct Binary {
  int i, j;
  double k_epsilon, k_sigma, k_b;
};
constexpr Binary kBinaries[] = {
    {kMethane, kNitrogen, 0.9555, 1.0166, 0.9757},
    {kMethane, kCO2, 0.9642, 1.0253, 0.9559},
    {kMethane, kEthane, 1.0414, 0.9982, 1.0015},
    {kMethane, kPropane, 1.0014, 1.0041, 0.9904},
    {kMethane, kIButane, 1, 1, 0.9779},
    {kMethane, kNButane, 1, 1, 0.9795},
    {kMethane, kIPentane, 1, 1, 0.9691},
    {kMethane, kNPentane, 1.0116, 0.9738, 0.9695},
    {kMethane, kHexane, 1.1028, 0.9681, 0.9561},
    {kMethane, kHeptane, 0.9913, 0.9793, 0.9432},
    {kMethane, kOctane, 0.9673, 0.979, 0.9321},
    {kMethane, kNonane, 0.9433, 0.979, 0.9205},
    {kMethane, kDecane, 0.9193, 0.9789, 0.9084},
    {kNitrogen, kCO2, 1.0102, 1.0494, 1.0096},
    {kNitrogen, kEthane, 1.0751, 1.0118, 0.9707},
    {kCO2, kEthane, 0.8614, 1.0159, 0.9159},
    {kCO2, kPropane, 0.7957, 1.0126, 0.8935},
    {kNitrogen, kPropane, 1, 1, 0.9416},
    {kNitrogen, kIButane, 1, 1, 0.9274},
    {kNitrogen, kNButane, 1, 1, 0.9297},
    {kNitrogen, kIPentane, 1, 1, 0.9155},
    {kNitrogen, kNPentane, 1, 1, 0.9161},
    {kNitrogen, kHexane, 1, 1, 0.8981},
    {kNitrogen, kHeptane, 1, 1, 0.8806},
    {kNitrogen, kOctane, 1, 1, 0.8656},
    {kNitrogen, kNonane, 1, 1, 0.8499},
    {kNitrogen, kDecane, 1, 1, 0.8335},
    {kCO2, kIButane, 1, 1, 0.8454},
    {kCO2, kNButane, 1, 1, 0.8517},
    {kCO2, kIPentane, 1, 1, 0.8115},
    {kCO2, kNPentane, 1, 1, 0.8131},
    {kCO2, kHexane, 1, 1, 0.762},
    {kCO2, kHeptane, 1, 1, 0.7124},
    {kCO2, kOctane, 1, 1, 0.6698},
    {kCO2, kNonane, 1, 1, 0.6252},
    {kCO2, kDecane, 1, 1, 0.5786},
};

// A1..A27 (index 0 unused).
constexpr double kA[28] = {0,         0.25837,  7.04794,  -19.536,   14.43903, -7.36355, -0.18877,
                           0.03392,   -0.28112, 2.62998,  1.88315,   -7.15823, 0.05833,  18.02809,
                           -40.20412, 21.35631, 14.15528, 2.03047,   9.96509,  4.55053,  6.51706,
                           -12.33577, -4.82222, 12.22885, -16.83781, 0.55906,  18.25211, 11.79425};

constexpr double kR = 10.73164;  // psia ft3/(lbmol R)

// Estimation rows: constant and the coefficients of G_r, H_v, x_CO2, x_N2, x_CH4.
enum Target {
  kTMethane,
  kTNitrogen,
  kTEthane,
  kTPropane,
  kTIButane,
  kTNButane,
  kTPentanes,
  kTHexanes,
  kTHelium
};
struct Row {
  Target target;
  double c, gr, hv, co2, n2, ch4;
};
constexpr Row kRows16[] = {
    {kTMethane, 1.63289, -1.1458, 0, 0.13596, -0.59633, 0},
    {kTEthane, -0.31521, 0.5816, 0, -0.60593, -0.24416, 0},
    {kTPropane, -0.18262, 0.3236, 0, -0.3051, -0.09545, 0},
    {kTIButane, -0.03223, 0.0579, 0, -0.05581, -0.02846, 0},
    {kTNButane, -0.05417, 0.0954, 0, -0.0892, -0.02983, 0},
    {kTPentanes, -0.02925, 0.052, 0, -0.04805, -0.02169, 0},
    {kTHexanes, -0.01503, 0.0284, 0, -0.02561, -0.02192, 0},
    {kTHelium, -0.00291, 0.0044, 0, -0.00408, 0.04479, 0},
};
constexpr Row kRows17[] = {
    {kTMethane, 1.64569, -1.0159, -0.00008368, -0.07449, -0.73631, 0},
    {kTEthane, -0.3275, 0.4569, 0.0000803, -0.40397, -0.10982, 0},
    {kTPropane, -0.18843, 0.2648, 0.0000379, -0.20981, -0.03213, 0},
    {kTIButane, -0.03245, 0.0557, 0.00000142, -0.05224, -0.02609, 0},
    {kTNButane, -0.05619, 0.075, 0.00001313, -0.05618, -0.00789, 0},
    {kTPentanes, -0.02958, 0.0486, 0.0000022, -0.04252, -0.01802, 0},
    {kTHexanes, -0.0169, 0.0094, 0.0000122, 0.00506, -0.00152, 0},
    {kTHelium, 0.0122, 0.1602, -0.00010008, -0.25612, -0.12296, 0},
};
constexpr Row kRows18[] = {
    {kTMethane, 1.57921, -1.7003, 0.000356, 1.0272, 0, 0},
    {kTNitrogen, 0.08728, 0.9272, -0.00059325, -1.4984, 0, 0},
    {kTEthane, -0.3272, 0.3526, 0.00013769, -0.2379, 0, 0},
    {kTPropane, -0.19828, 0.2379, 0.0000621, -0.1579, 0, 0},
    {kTIButane, -0.03237, 0.0309, 0.00001499, -0.0146, 0, 0},
    {kTNButane, -0.06061, 0.0692, 0.00002052, -0.043, 0, 0},
    {kTPentanes, -0.03174, 0.0322, 0.00001324, -0.0158, 0, 0},
    {kTHexanes, -0.01579, 0.0073, 0.0000123, 0.0058, 0, 0},
    {kTHelium, 0.00235, 0.0468, -0.0000283, -0.0735, 0, 0},
};
constexpr Row kRows19[] = {
    {kTMethane, 1.73734, 0, -0.00073023, -1.7181, -1.8295, 0},
    {kTEthane, -0.35947, 0, 0.00036249, 0.3307, 0.3782, 0},
    {kTPropane, -0.2203, 0, 0.00021399, 0.226, 0.2552, 0},
    {kTIButane, -0.03521, 0, 0.00003471, 0.0353, 0.0331, 0},
    {kTNButane, -0.06702, 0, 0.00006469, 0.0686, 0.0742, 0},
    {kTPentanes, -0.0347, 0, 0.00003377, 0.0361, 0.0345, 0},
    {kTHexanes, -0.01644, 0, 0.00001694, 0.0175, 0.0078, 0},
    {kTHelium, -0.00175, 0, 0.00000135, 0.0017, 0.0498, 0},
};
constexpr Row kRows20[] = {
    {kTEthane, 1.73468, -0.85995, 0, -0.42978, -0.9886, -1.2539},
    {kTPropane, 0.11444, 0.12969, 0, -0.3027, -0.2283, -0.1907},
    {kTIButane, -0.13919, 0.12532, 0, -0.05272, 0.02361, 0.0703},
    {kTNButane, -0.21867, 0.21578, 0, -0.10984, 0.02132, 0.0977},
    {kTPentanes, -0.22604, 0.18802, 0, -0.06107, 0.05276, 0.1219},
    {kTHexanes, -0.11848, 0.09655, 0, -0.02962, 0.02376, 0.0658},
    {kTHelium, 0.0618, -0.04167, 0, 0.00265, 0.0248, -0.0394},
};

template <int N>
void estimate(const Row (&rows)[N], double gr, double hv, double* x) {
  const double co2 = x[kCO2], n2 = x[kNitrogen], ch4 = x[kMethane];
  for (const Row& r : rows) {
    const double v = r.c + r.gr * gr + r.hv * hv + r.co2 * co2 + r.n2 * n2 + r.ch4 * ch4;
    switch (r.target) {
      case kTMethane:
        x[kMethane] = v;
        break;
      case kTNitrogen:
        x[kNitrogen] = v;
        break;
      case kTEthane:
        x[kEthane] = v;
        break;
      case kTPropane:
        x[kPropane] = v;
        break;
      case kTIButane:
        x[kIButane] = v;
        break;
      case kTNButane:
        x[kNButane] = v;
        break;
      case kTPentanes:
        x[kIPentane] = x[kNPentane] = v / 2.0;
        break;
      case kTHexanes:
        x[kHexane] = 0.85 * v;
        x[kHeptane] = 0.12 * v;
        x[kOctane] = 0.03 * v;
        break;
      case kTHelium:
        x[kHelium] = v;
        break;
    }
  }
}

void fold(const float* s, double* x) {
  x[kMethane] = s[kSlotMethane];
  x[kNitrogen] = static_cast<double>(s[kSlotNitrogen]) + s[kSlotAir];
  x[kCO2] = s[kSlotCarbonDioxide];
  x[kEthane] = static_cast<double>(s[kSlotEthane]) + s[kSlotEthylene];
  x[kPropane] = s[kSlotPropane];
  x[kWater] = s[kSlotWater];
  x[kH2S] = s[kSlotHydrogenSulfide];
  x[kHydrogen] = s[kSlotHydrogen];
  x[kCO] = s[kSlotCarbonMonoxide];
  x[kOxygen] = s[kSlotOxygen];
  x[kIButane] = s[kSlotIButane];
  x[kNButane] = s[kSlotNButane];
  x[kIPentane] = s[kSlotIPentane];
  x[kNPentane] = s[kSlotNPentane];
  x[kHexane] = s[kSlotHexane];
  x[kHeptane] = s[kSlotHeptane];
  x[kOctane] = s[kSlotOctane];
  x[kNonane] = s[kSlotNonane];
  x[kDecane] = s[kSlotDecane];
  x[kHelium] = static_cast<double>(s[kSlotHelium]) + s[kSlotArgon] + s[kSlotOther];
}

struct Pairs {
  double k_eps[kN][kN], k_sig[kN][kN], k_b[kN][kN];
};
const Pairs& pairs() {
  static const Pairs p = [] {
    Pairs q{};
    for (int i = 0; i < kN; ++i)
      for (int j = 0; j < kN; ++j) q.k_eps[i][j] = q.k_sig[i][j] = q.k_b[i][j] = 1.0;
    for (const Binary& b : kBinaries) {
      q.k_eps[b.i][b.j] = q.k_eps[b.j][b.i] = b.k_epsilon;
      q.k_sig[b.i][b.j] = q.k_sig[b.j][b.i] = b.k_sigma;
      q.k_b[b.i][b.j] = q.k_b[b.j][b.i] = b.k_b;
    }
    return q;
  }();
  return p;
}

struct Eos {
  double rt, b, c, d, e, f, gamma;
  double pressure(double rho) const {
    const double r2 = rho * rho;
    const double r3 = r2 * rho;
    return rt * (rho + b * r2 + c * r3 + d * r3 * rho + e * r3 * r3 +
                 f * r3 * (1.0 + gamma * r2) * std::exp(-gamma * r2));
  }
};

Eos equation(const double* x, double t) {
  const Pairs& pp = pairs();
  double s6 = 0, es6 = 0, b = 0;
  double eps_ij[kN][kN];
  for (int i = 0; i < kN; ++i) {
    if (x[i] == 0.0) continue;
    for (int j = 0; j < kN; ++j) {
      if (x[j] == 0.0) continue;
      const Component &ci = kComponents[i], &cj = kComponents[j];
      const double xx = x[i] * x[j];
      const double sig = std::sqrt(ci.sigma * cj.sigma) * pp.k_sig[i][j];
      const double se = std::sqrt(ci.epsilon * cj.epsilon);
      const double eps = se * pp.k_eps[i][j];
      eps_ij[i][j] = eps;
      const double sig6 = std::pow(sig, 6);
      s6 += xx * sig6;
      es6 += xx * sig6 * eps;
      const double tij = t / (se * pp.k_b[i][j]);
      const double ts = 1.0 / std::sqrt(tij);  // T_ij^-0.5
      const double t1 = ts * ts;
      const double omega = (ci.omega + cj.omega) / 2.0;
      const double sum = kA[1] + kA[2] * ts + kA[3] * t1 + kA[4] * t1 * ts + kA[5] * t1 * t1 +
                         kA[6] * t1 * t1 * ts + kA[7] * t1 * t1 * t1 * ts + kA[8] * t1 * t1 * t1 * t1 +
                         omega * (kA[20] * ts + kA[21] * t1 * t1);
      b += xx * std::pow(ci.sigma * cj.sigma, 1.5) * sum;
    }
  }
  const double eps = es6 / s6;
  double w = 0;
  for (int i = 0; i < kN; ++i) {
    if (x[i] == 0.0) continue;
    for (int j = 0; j < kN; ++j) {
      if (x[j] == 0.0) continue;
      const double e3 = eps_ij[i][j] * eps_ij[i][j] * eps_ij[i][j];
      w += x[i] * x[j] * e3 * (kComponents[i].omega + kComponents[j].omega) / 2.0;
    }
  }
  w /= eps * eps * eps;
  const double ts = 1.0 / std::sqrt(t / eps);  // T*^-0.5
  const double t1 = ts * ts;
  const double s3 = std::sqrt(s6);
  const double s9 = s6 * s3;
  const double s15 = s9 * s6;
  Eos q;
  q.rt = kR * t;
  q.b = b;
  q.c = s6 * (kA[9] * ts + kA[10] * t1 * t1 + kA[11] * t1 * t1 * ts + kA[12] * std::pow(t1, 5) +
              w * (kA[22] + kA[23] * t1 * t1));
  q.d = s9 * (kA[13] * ts + kA[14] * t1 + kA[15] * t1 * ts + w * (kA[24] * t1 * t1 + kA[25] * t1 * t1 * ts));
  q.e = s15 * (kA[16] * t1 + kA[17] * t1 * t1 * t1 + kA[26] * w * t1);
  q.f = s6 * t1 * t1 * t1 * (kA[18] + kA[27] * w);
  q.gamma = kA[19] * s6;
  return q;
}

// Stepped bracketing: ten points across a window, then the step that holds
// the first point above P becomes the next window. Each window is a tenth of
// the last, so 40 windows reach far below any representable difference; a
// search that has not met the pressure by then has no answer.
bool search_density(const Eos& eq, double p, double& rho) {
  const double ideal = p / eq.rt;
  double lo = 0.5 * ideal;
  double step = (5.0 * ideal - lo) / 10.0;
  for (int window = 0; window < 40; ++window) {
    double last = lo;
    bool above = false;
    for (int k = 0; k < 10; ++k) {
      const double r = lo + k * step;
      const double pr = eq.pressure(r);
      if (!std::isfinite(pr)) return false;
      if (std::fabs(p - pr) <= 0.001 && r > 0.0) {
        rho = r;
        return true;
      }
      last = r;
      if (pr > p) {
        lo = r - step;
        above = true;
        break;
      }
    }
    if (!above) lo = last;
    if (lo < 0.0) lo = 0.0;
    step /= 10.0;
  }
  return false;
}

}  // namespace

double aga8_1985(int method, double p, double t, const float composition[kGasSlots], int32_t check,
                 float* density) {
  const int mode = static_cast<int16_t>(check);
  *density = 0.0f;
  double x[kN];
  fold(composition, x);
  if (method != kZ1985Full) {
    const bool needs_argon_slot = method != 19;
    const bool needs_gravity = method != 19;
    const bool needs_heating = method >= 17 && method <= 19;
    if (needs_argon_slot && composition[kSlotArgon] == 0.0f) return kZNoArgonSlot;
    if (needs_gravity && composition[kSlotWater] == 0.0f) return kZRelativeDensity;
    if (needs_heating && composition[kSlotCarbonMonoxide] == 0.0f) return kZHeatingValue;
    const double gr = composition[kSlotWater];
    const double hv = composition[kSlotCarbonMonoxide];
    if (method != 19) x[kWater] = 0.0;
    if (needs_heating) x[kCO] = 0.0;
    switch (method) {
      case 16:
        estimate(kRows16, gr, hv, x);
        break;
      case 17:
        estimate(kRows17, gr, hv, x);
        break;
      case 18:
        estimate(kRows18, gr, hv, x);
        break;
      case 19:
        estimate(kRows19, gr, hv, x);
        break;
      default:
        estimate(kRows20, gr, hv, x);
        break;
    }
    // Scale the estimated (non-input) components so that the whole adds to 1.
    bool input[kN] = {};
    input[kCO2] = true;
    if (method != 18) input[kNitrogen] = true;
    if (method == 20) input[kMethane] = true;
    double v = 0.0, given = 0.0;
    for (int i = 0; i < kN; ++i) (input[i] ? given : v) += x[i];
    const double u = 1.0 - v - given;
    if (std::fabs(u) > 0.00001 && v != 0.0)
      for (int i = 0; i < kN; ++i)
        if (!input[i]) x[i] *= 1.0 + u / v;
  }
  if (mode != 0) {
    double sum = 0.0;
    for (double xi : x) sum += xi;
    if (std::fabs(sum - 1.0) > 0.00001) return kZTotal;
    if (x[kMethane] < 0.5) return kZMethaneLow;
    if (x[kNitrogen] > 0.5) return kZNitrogen;
    if (x[kCO2] > 0.5) return kZCarbonDioxide;
    if (x[kEthane] > 0.2) return kZEthane;
    if (x[kPropane] > 0.05) return kZPropane;
    if (x[kIButane] + x[kNButane] > 0.03) return kZButanes;
    if (x[kIPentane] + x[kNPentane] > 0.02) return kZPentanes;
    if (x[kHexane] > 0.01) return kZHexanesPlus;
    if (x[kHelium] > 0.01) return kZHelium;
    if (t - 459.67 < -200.0 || t - 459.67 > 400.0) return kZTemperatureRange;
    if (p < 0.0 || p > 20000.0) return kZPressureRange;
  }
  if (!(t > 0.0) || !std::isfinite(t)) return kZTemperatureRange;
  if (!(p >= 0.0) || !std::isfinite(p)) return kZPressureRange;
  double s6check = 0.0, mass = 0.0;
  for (int i = 0; i < kN; ++i) {
    s6check += x[i];
    mass += x[i] * kComponents[i].molar_mass;
  }
  // Zero pressure is the ideal-gas limit of the equation.
  if (p == 0.0) return 1.0;
  if (!(s6check > 0.0)) return kZTotal;
  const Eos eq = equation(x, t);
  double rho;
  if (!search_density(eq, p, rho)) return kZPressureRange;
  const double z = p / (eq.rt * rho);
  if (!std::isfinite(z) || !(z > 0.0)) return kZPressureRange;
  *density = static_cast<float>(rho * mass);
  return z;
}

}  // namespace nv::calc
