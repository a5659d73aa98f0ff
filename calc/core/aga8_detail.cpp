// AGA Report No. 8 (1992, second printing 1994) detail characterisation
// method: the equation of state, its 58-term constants and the component and
// binary parameters as the report publishes them, in the report's component
// order. The pair tables that do not depend on the mixture are formed once
// (read-only afterwards); everything else is formed per call.
#include <cmath>
#include <vector>

#include "calc/core/compressibility.h"

namespace nv::calc {
namespace {

constexpr int kN = kDetailComponents;
constexpr double kR = 0.00831451;  // MPa dm3/(mol K)

// The report's normal range allows 3.5 % propane and its expanded range 1 %
// argon (Table 1 of the 1994 printing).
constexpr double kDetailNormalPropane = 0.035;
constexpr double kDetailExpandedArgon = 0.01;

// Equation constants a_n, b_n, k_n, u_n, g_n, q_n, f_n, s_n, w_n (n = 1..58); c_n is 1 where k_n > 0.
constexpr double kA[58] = {0.1538326,   1.341953,     -2.998583,    -0.04831228,  0.3757965,    -1.589575,
                           -0.05358847, 0.88659463,   -0.71023704,  -1.471722,    1.32185035,   -0.78665925,
                           2.29129e-09, 0.1576724,    -0.4363864,   -0.04408159,  -0.003433888, 0.03205905,
                           0.02487355,  0.07332279,   -0.001600573, 0.6424706,    -0.4162601,   -0.06689957,
                           0.2791795,   -0.6966051,   -0.002860589, -0.008098836, 3.150547,     0.007224479,
                           -0.7057529,  0.5349792,    -0.07931491,  -1.418465,    -5.99905e-17, 0.1058402,
                           0.03431729,  -0.007022847, 0.02495587,   0.04296818,   0.7465453,    -0.2919613,
                           7.294616,    -9.936757,    -0.005399808, -0.2432567,   0.04987016,   0.003733797,
                           1.874951,    0.002168144,  -0.6587164,   0.000205518,  0.009776195,  -0.02048708,
                           0.01557322,  0.006862415,  -0.001226752, 0.002850908};
constexpr double kB[58] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,
                           1.0, 1.0, 1.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 3.0, 3.0, 3.0,
                           3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 4.0, 4.0, 4.0, 4.0, 4.0, 4.0, 4.0, 5.0,
                           5.0, 5.0, 5.0, 5.0, 6.0, 6.0, 7.0, 7.0, 8.0, 8.0, 8.0, 9.0, 9.0};
constexpr double kK[58] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 3.0, 2.0, 2.0,
                           2.0, 4.0, 4.0, 0.0, 0.0, 2.0, 2.0, 2.0, 4.0, 4.0, 4.0, 4.0, 0.0, 1.0, 1.0,
                           2.0, 2.0, 3.0, 3.0, 4.0, 4.0, 4.0, 0.0, 0.0, 2.0, 2.0, 2.0, 4.0, 4.0, 0.0,
                           2.0, 2.0, 4.0, 4.0, 0.0, 2.0, 0.0, 2.0, 1.0, 2.0, 2.0, 2.0, 2.0};
constexpr double kU[58] = {0.0,  0.5,  1.0,  3.5,  -0.5, 4.5,  0.5,  7.5,  9.5, 6.0, 12.0,  12.5,
                           -6.0, 2.0,  3.0,  2.0,  2.0,  11.0, -0.5, 0.5,  0.0, 4.0, 6.0,   21.0,
                           23.0, 22.0, -1.0, -0.5, 7.0,  -1.0, 6.0,  4.0,  1.0, 9.0, -13.0, 21.0,
                           8.0,  -0.5, 0.0,  2.0,  7.0,  9.0,  22.0, 23.0, 1.0, 9.0, 3.0,   8.0,
                           23.0, 1.5,  5.0,  -0.5, 4.0,  7.0,  3.0,  0.0,  1.0, 0.0};
constexpr double kG[58] = {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                           0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0,
                           0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                           0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 0.0, 1.0, 0.0, 0.0};
constexpr double kQ[58] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                           1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 1.0, 0.0, 0.0,
                           0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0,
                           0.0, 1.0, 0.0, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0};
constexpr double kF[58] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0,
                           0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0,
                           0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                           0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
constexpr double kS[58] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                           0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                           0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                           0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
constexpr double kW[58] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0,
                           0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                           0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                           0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
// Component parameters in the report's order.
constexpr double kDetailMolarMassTable[21] = {16.043, 28.0135, 44.01,   30.07,   44.097,  18.0153, 34.082,
                                              2.0159, 28.01,   31.9988, 58.123,  58.123,  72.15,   72.15,
                                              86.177, 100.204, 114.231, 128.258, 142.285, 4.0026,  39.948};
constexpr double kEi[21] = {151.3183,   99.73778,  241.9606,   244.1667,   298.1183,   514.0156, 296.355,
                            26.95794,   105.5348,  122.7667,   324.0689,   337.6389,   365.5999, 370.6823,
                            402.636293, 427.72263, 450.325022, 470.840891, 489.558373, 2.610111, 119.6299};
constexpr double kKi[21] = {0.4619255, 0.4479153, 0.4557489, 0.5279209, 0.583749,  0.3825868, 0.4618263,
                            0.3514916, 0.4533894, 0.4186954, 0.6406937, 0.6341423, 0.6738577, 0.6798307,
                            0.7175118, 0.7525189, 0.784955,  0.8152731, 0.8437826, 0.3589888, 0.4216551};
constexpr double kGi[21] = {0.0,      0.027815, 0.189065, 0.0793,   0.141239, 0.3325,   0.0885,
                            0.034369, 0.038953, 0.021,    0.256692, 0.281835, 0.332267, 0.366911,
                            0.289731, 0.337542, 0.383381, 0.427354, 0.469659, 0.0,      0.0};
constexpr double kQi[21] = {0.0, 0.0, 0.69, 0.0, 0.0, 1.06775, 0.633276, 0.0, 0.0, 0.0, 0.0,
                            0.0, 0.0, 0.0,  0.0, 0.0, 0.0,     0.0,      0.0, 0.0, 0.0};
constexpr double kFi[21] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0,
                            0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
constexpr double kSi[21] = {0.0, 0.0, 0.0, 0.0, 0.0, 1.5822, 0.39, 0.0, 0.0, 0.0, 0.0,
                            0.0, 0.0, 0.0, 0.0, 0.0, 0.0,    0.0,  0.0, 0.0, 0.0};
constexpr double kWi[21] = {0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                            0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
// Binary parameters E*_ij, U_ij, K_ij, G*_ij of the pairs the report lists; every other pair is 1.
struct BinaryParameter {
  int i, j;
  double e, u, k, g;
};
constexpr BinaryParameter kBinary[] = {
    {0, 1, 0.97164, 0.886106, 1.00363, 1.0},         // methane - nitrogen
    {0, 2, 0.960644, 0.963827, 0.995933, 0.807653},  // methane - carbon dioxide
    {0, 4, 0.994635, 0.990877, 1.007619, 1.0},       // methane - propane
    {0, 5, 0.708218, 1.0, 1.0, 1.0},                 // methane - water
    {0, 6, 0.931484, 0.736833, 1.00008, 1.0},        // methane - hydrogen sulfide
    {0, 7, 1.17052, 1.15639, 1.02326, 1.95731},      // methane - hydrogen
    {0, 8, 0.990126, 1.0, 1.0, 1.0},                 // methane - carbon monoxide
    {0, 10, 1.01953, 1.0, 1.0, 1.0},                 // methane - i-butane
    {0, 11, 0.989844, 0.992291, 0.997596, 1.0},      // methane - n-butane
    {0, 12, 1.00235, 1.0, 1.0, 1.0},                 // methane - i-pentane
    {0, 13, 0.999268, 1.00367, 1.002529, 1.0},       // methane - n-pentane
    {0, 14, 1.107274, 1.302576, 0.982962, 1.0},      // methane - n-hexane
    {0, 15, 0.88088, 1.191904, 0.983565, 1.0},       // methane - n-heptane
    {0, 16, 0.880973, 1.205769, 0.982707, 1.0},      // methane - n-octane
    {0, 17, 0.881067, 1.219634, 0.981849, 1.0},      // methane - n-nonane
    {0, 18, 0.881161, 1.233498, 0.980991, 1.0},      // methane - n-decane
    {1, 2, 1.02274, 0.835058, 0.982361, 0.982746},   // nitrogen - carbon dioxide
    {1, 3, 0.97012, 0.816431, 1.00796, 1.0},         // nitrogen - ethane
    {1, 4, 0.945939, 0.915502, 1.0, 1.0},            // nitrogen - propane
    {1, 5, 0.746954, 1.0, 1.0, 1.0},                 // nitrogen - water
    {1, 6, 0.902271, 0.993476, 0.942596, 1.0},       // nitrogen - hydrogen sulfide
    {1, 7, 1.08632, 0.408838, 1.03227, 1.0},         // nitrogen - hydrogen
    {1, 8, 1.00571, 1.0, 1.0, 1.0},                  // nitrogen - carbon monoxide
    {1, 9, 1.021, 1.0, 1.0, 1.0},                    // nitrogen - oxygen
    {1, 10, 0.946914, 1.0, 1.0, 1.0},                // nitrogen - i-butane
    {1, 11, 0.973384, 0.993556, 1.0, 1.0},           // nitrogen - n-butane
    {1, 12, 0.95934, 1.0, 1.0, 1.0},                 // nitrogen - i-pentane
    {1, 13, 0.94552, 1.0, 1.0, 1.0},                 // nitrogen - n-pentane
    {2, 3, 0.925053, 0.96987, 1.00851, 0.370296},    // carbon dioxide - ethane
    {2, 4, 0.960237, 1.0, 1.0, 1.0},                 // carbon dioxide - propane
    {2, 5, 0.849408, 1.0, 1.0, 1.67309},             // carbon dioxide - water
    {2, 6, 0.955052, 1.04529, 1.00779, 1.0},         // carbon dioxide - hydrogen sulfide
    {2, 7, 1.28179, 1.0, 1.0, 1.0},                  // carbon dioxide - hydrogen
    {2, 8, 1.5, 0.9, 1.0, 1.0},                      // carbon dioxide - carbon monoxide
    {2, 10, 0.906849, 1.0, 1.0, 1.0},                // carbon dioxide - i-butane
    {2, 11, 0.897362, 1.0, 1.0, 1.0},                // carbon dioxide - n-butane
    {2, 12, 0.726255, 1.0, 1.0, 1.0},                // carbon dioxide - i-pentane
    {2, 13, 0.859764, 1.0, 1.0, 1.0},                // carbon dioxide - n-pentane
    {2, 14, 0.855134, 1.066638, 0.910183, 1.0},      // carbon dioxide - n-hexane
    {2, 15, 0.831229, 1.077634, 0.895362, 1.0},      // carbon dioxide - n-heptane
    {2, 16, 0.80831, 1.088178, 0.881152, 1.0},       // carbon dioxide - n-octane
    {2, 17, 0.786323, 1.098291, 0.86752, 1.0},       // carbon dioxide - n-nonane
    {2, 18, 0.765171, 1.108021, 0.854406, 1.0},      // carbon dioxide - n-decane
    {3, 4, 1.02256, 1.065173, 0.986893, 1.0},        // ethane - propane
    {3, 5, 0.693168, 1.0, 1.0, 1.0},                 // ethane - water
    {3, 6, 0.946871, 0.971926, 0.999969, 1.0},       // ethane - hydrogen sulfide
    {3, 7, 1.16446, 1.61666, 1.02034, 1.0},          // ethane - hydrogen
    {3, 10, 1.0, 1.25, 1.0, 1.0},                    // ethane - i-butane
    {3, 11, 1.01306, 1.25, 1.0, 1.0},                // ethane - n-butane
    {3, 12, 1.0, 1.25, 1.0, 1.0},                    // ethane - i-pentane
    {3, 13, 1.00532, 1.25, 1.0, 1.0},                // ethane - n-pentane
    {4, 7, 1.034787, 1.0, 1.0, 1.0},                 // propane - hydrogen
    {4, 11, 1.0049, 1.0, 1.0, 1.0},                  // propane - n-butane
    {6, 14, 1.008692, 1.028973, 0.96813, 1.0},       // hydrogen sulfide - n-hexane
    {6, 15, 1.010126, 1.033754, 0.96287, 1.0},       // hydrogen sulfide - n-heptane
    {6, 16, 1.011501, 1.038338, 0.957828, 1.0},      // hydrogen sulfide - n-octane
    {6, 17, 1.012821, 1.042735, 0.952441, 1.0},      // hydrogen sulfide - n-nonane
    {6, 18, 1.014089, 1.046966, 0.948338, 1.0},      // hydrogen sulfide - n-decane
    {7, 8, 1.1, 1.0, 1.0, 1.0},                      // hydrogen - carbon monoxide
    {7, 10, 1.3, 1.0, 1.0, 1.0},                     // hydrogen - i-butane
    {7, 11, 1.3, 1.0, 1.0, 1.0},                     // hydrogen - n-butane
};

// Index of u_n in a table of half powers: base^(u) at [2u + kHalfZero].
constexpr int kHalfZero = 26;
constexpr int kHalfCount = 73;  // u from -13 to 23 in steps of 0.5

// base^(k/2) for k = -26..46, by repeated multiplication of the square root.
void half_powers(double base, double out[kHalfCount]) {
  const double r = std::sqrt(base);
  out[kHalfZero] = 1.0;
  for (int k = kHalfZero + 1; k < kHalfCount; ++k) out[k] = out[k - 1] * r;
  const double ir = 1.0 / r;
  for (int k = kHalfZero - 1; k >= 0; --k) out[k] = out[k + 1] * ir;
}

int half_index(int n) { return static_cast<int>(std::lround(2.0 * kU[n])) + kHalfZero; }

// The second virial sum runs over every pair, but where all binary
// parameters are 1 its terms factor into one value per component:
// a_n E_ij^u_n (K_i K_j)^1.5 B*_nij = a_n e_in e_jn (times G_ij for the terms
// with g_n = 1). The sum is then formed from per-component sums, and only
// the pairs the report lists carry a correction.
struct ListedPair {
  int i, j;
  double kij5, uij5, gij5;
  double delta[18];  // exact pair term minus the factored one
};

struct PairTables {
  double ki25[kN], ei25[kN];
  double e[kN][18];  // e_in
  ListedPair listed[sizeof(kBinary) / sizeof(kBinary[0])];
  int listed_count;
  int half[58];
  // Density terms 13..58 grouped by their (b_n, k_n).
  int group_of[46];
  int group_b[46], group_k[46];
  int groups;
};

const PairTables& pair_tables() {
  static const PairTables t = [] {
    PairTables p{};
    double e[kN][kN], u[kN][kN], k[kN][kN], g[kN][kN];
    for (int i = 0; i < kN; ++i)
      for (int j = 0; j < kN; ++j) e[i][j] = u[i][j] = k[i][j] = g[i][j] = 1.0;
    for (const auto& b : kBinary) {
      e[b.i][b.j] = e[b.j][b.i] = b.e;
      u[b.i][b.j] = u[b.j][b.i] = b.u;
      k[b.i][b.j] = k[b.j][b.i] = b.k;
      g[b.i][b.j] = g[b.j][b.i] = b.g;
    }
    for (int i = 0; i < kN; ++i) {
      p.ki25[i] = std::pow(kKi[i], 2.5);
      p.ei25[i] = std::pow(kEi[i], 2.5);
    }
    for (int i = 0; i < kN; ++i) {
      for (int n = 0; n < 18; ++n) {
        double v = std::pow(kEi[i], kU[n] / 2.0) * std::pow(kKi[i], 1.5);
        if (kQ[n] != 0) v *= kQi[i];
        if (kF[n] != 0) v *= std::sqrt(kFi[i]);
        if (kS[n] != 0) v *= kSi[i];
        if (kW[n] != 0) v *= kWi[i];
        p.e[i][n] = v;
      }
    }
    p.listed_count = 0;
    for (const auto& b : kBinary) {
      const int i = b.i, j = b.j;
      ListedPair& lp = p.listed[p.listed_count++];
      lp.i = i;
      lp.j = j;
      lp.kij5 = (std::pow(k[i][j], 5) - 1.0) * p.ki25[i] * p.ki25[j];
      lp.uij5 = (std::pow(u[i][j], 5) - 1.0) * p.ei25[i] * p.ei25[j];
      lp.gij5 = (g[i][j] - 1.0) * (kGi[i] + kGi[j]);
      const double eij = e[i][j] * std::sqrt(kEi[i] * kEi[j]);
      const double gij = g[i][j] * (kGi[i] + kGi[j]) / 2.0;
      for (int n = 0; n < 18; ++n) {
        double bstar = 1.0;
        if (kG[n] != 0) bstar *= gij + 1.0 - kG[n];
        if (kQ[n] != 0) bstar *= kQi[i] * kQi[j] + 1.0 - kQ[n];
        if (kF[n] != 0) bstar *= std::sqrt(kFi[i]) * std::sqrt(kFi[j]) + 1.0 - kF[n];
        if (kS[n] != 0) bstar *= kSi[i] * kSi[j] + 1.0 - kS[n];
        if (kW[n] != 0) bstar *= kWi[i] * kWi[j] + 1.0 - kW[n];
        const double exact = kA[n] * std::pow(eij, kU[n]) * std::pow(kKi[i] * kKi[j], 1.5) * bstar;
        double factored = kA[n] * p.e[i][n] * p.e[j][n];
        if (kG[n] != 0) factored *= (kGi[i] + kGi[j]) / 2.0;
        lp.delta[n] = exact - factored;
      }
    }
    for (int n = 0; n < 58; ++n) p.half[n] = half_index(n);
    p.groups = 0;
    for (int n = 12; n < 58; ++n) {
      const int bn = static_cast<int>(kB[n]), kn = static_cast<int>(kK[n]);
      int g = 0;
      while (g < p.groups && (p.group_b[g] != bn || p.group_k[g] != kn)) ++g;
      if (g == p.groups) {
        p.group_b[g] = bn;
        p.group_k[g] = kn;
        ++p.groups;
      }
      p.group_of[n - 12] = g;
    }
    return p;
  }();
  return t;
}

// The density terms of one state: D_n = C*_n T^-u_n summed over the terms
// that share b_n and k_n (each pass then needs only the distinct pairs).
struct DensityTerms {
  double b = 0;    // second virial coefficient
  double k3 = 0;   // K^3
  double s18 = 0;  // sum of D_n, n = 13..18
  int count = 0;
  int bn[46], kn[46];
  double d[46];
};

DensityTerms group_terms(double b, double k3, const double d[46]) {
  const PairTables& p = pair_tables();
  DensityTerms t;
  t.b = b;
  t.k3 = k3;
  for (int n = 12; n < 18; ++n) t.s18 += d[n - 12];
  t.count = p.groups;
  for (int g = 0; g < p.groups; ++g) {
    t.bn[g] = p.group_b[g];
    t.kn[g] = p.group_k[g];
    t.d[g] = 0.0;
  }
  for (int n = 0; n < 46; ++n) t.d[p.group_of[n]] += d[n];
  return t;
}

// Z and rho dZ/drho at molar density rho.
struct ZTerms {
  double z, rho_dz;
};

ZTerms z_terms(double rho, const DensityTerms& t) {
  const double dr = t.k3 * rho;
  // Powers of dr up to 9 and exp(-dr^k) for k = 1..4: the only ones the terms need.
  double drp[10];
  drp[0] = 1.0;
  for (int i = 1; i < 10; ++i) drp[i] = drp[i - 1] * dr;
  const double ex[5] = {1.0, std::exp(-drp[1]), std::exp(-drp[2]), std::exp(-drp[3]), std::exp(-drp[4])};
  double z = 1.0 + t.b * rho - dr * t.s18;
  double w = t.b * rho - dr * t.s18;
  for (int i = 0; i < t.count; ++i) {
    const int bn = t.bn[i], kn = t.kn[i];
    const double drk = drp[kn];
    const double term = t.d[i] * drp[bn] * ex[kn];
    const double f = bn - kn * drk;  // k = 0 terms have c = 0: f = b, ex = 1
    z += term * f;
    w += term * (f * f - kn * kn * drk);
  }
  return {z, w};
}

}  // namespace

const double kDetailMolarMass[kDetailComponents] = {
    16.043, 28.0135, 44.01, 30.07,  44.097,  18.0153, 34.082,  2.0159,  28.01,  31.9988, 58.123,
    58.123, 72.15,   72.15, 86.177, 100.204, 114.231, 128.258, 142.285, 4.0026, 39.948};

template <class Real>
static void fold_detail_impl(const Real* s, double* x) {
  x[kDetMethane] = s[kSlotMethane];
  x[kDetNitrogen] = static_cast<double>(s[kSlotNitrogen]) + s[kSlotAir];
  x[kDetCarbonDioxide] = s[kSlotCarbonDioxide];
  x[kDetEthane] = static_cast<double>(s[kSlotEthane]) + s[kSlotEthylene];
  x[kDetPropane] = s[kSlotPropane];
  x[kDetWater] = s[kSlotWater];
  x[kDetHydrogenSulfide] = s[kSlotHydrogenSulfide];
  x[kDetHydrogen] = s[kSlotHydrogen];
  x[kDetCarbonMonoxide] = s[kSlotCarbonMonoxide];
  x[kDetOxygen] = s[kSlotOxygen];
  x[kDetIButane] = s[kSlotIButane];
  x[kDetNButane] = s[kSlotNButane];
  x[kDetIPentane] = s[kSlotIPentane];
  x[kDetNPentane] = s[kSlotNPentane];
  x[kDetHexane] = s[kSlotHexane];
  x[kDetHeptane] = s[kSlotHeptane];
  x[kDetOctane] = s[kSlotOctane];
  x[kDetNonane] = s[kSlotNonane];
  x[kDetDecane] = s[kSlotDecane];
  x[kDetHelium] = s[kSlotHelium];
  x[kDetArgon] = s[kSlotArgon];
}

void fold_detail(const float slots[kGasSlots], double x[kDetailComponents]) { fold_detail_impl(slots, x); }
void fold_detail(const double slots[kGasSlots], double x[kDetailComponents]) { fold_detail_impl(slots, x); }

bool DetailMixture::set(const double x[kDetailComponents]) {
  const PairTables& p = pair_tables();
  int present[kN];
  int count = 0;
  molar_mass = 0.0;
  for (int i = 0; i < kN; ++i) {
    if (x[i] != 0.0) present[count++] = i;
    molar_mass += x[i] * kDetailMolarMass[i];
  }
  double ksum = 0, usum = 0, k2 = 0, u2 = 0, gsum = 0, g2 = 0, q = 0, f = 0;
  double se[18] = {}, seg[18] = {};
  for (int a = 0; a < count; ++a) {
    const int i = present[a];
    const double xi = x[i];
    ksum += xi * p.ki25[i];
    usum += xi * p.ei25[i];
    gsum += xi * kGi[i];
    q += xi * kQi[i];
    f += xi * xi * kFi[i];
    const double xg = xi * kGi[i];
    for (int n = 0; n < 18; ++n) {
      se[n] += xi * p.e[i][n];
      seg[n] += xg * p.e[i][n];
    }
  }
  double bt[18];
  for (int n = 0; n < 18; ++n) bt[n] = kA[n] * se[n] * (kG[n] != 0 ? seg[n] : se[n]);
  for (int l = 0; l < p.listed_count; ++l) {
    const ListedPair& lp = p.listed[l];
    const double xij = 2.0 * x[lp.i] * x[lp.j];
    if (xij == 0.0) continue;
    k2 += xij * lp.kij5;
    u2 += xij * lp.uij5;
    g2 += xij * lp.gij5 * 0.5;
    for (int n = 0; n < 18; ++n) bt[n] += xij * lp.delta[n];
  }
  for (int n = 0; n < 18; ++n) b_terms[n] = bt[n];
  const double k5 = ksum * ksum + k2;
  const double u5 = usum * usum + u2;
  if (!(u5 > 0.0) || !(k5 > 0.0)) {
    // U of exactly 0 is an empty mixture; anything below it comes only from
    // negative fractions and has no meaning (u is left negative to say so).
    k3 = 0.0;
    u = u5 == 0.0 ? 0.0 : -1.0;
    return false;
  }
  k3 = std::pow(k5, 0.6);
  u = std::pow(u5, 0.2);
  const double g = gsum + g2;
  double upow[kHalfCount];
  half_powers(u, upow);
  for (int n = 12; n < 58; ++n) {
    double c = kA[n];
    if (kG[n] != 0) c *= g + 1.0 - kG[n];
    if (kQ[n] != 0) c *= q * q + 1.0 - kQ[n];
    if (kF[n] != 0) c *= f + 1.0 - kF[n];
    c_star[n - 12] = c * upow[p.half[n]];
  }
  return true;
}

namespace {
DensityTerms state_terms(const DetailMixture& m, double t_k) {
  const PairTables& p = pair_tables();
  double tpow[kHalfCount];
  half_powers(1.0 / t_k, tpow);
  double b = 0.0;
  for (int n = 0; n < 18; ++n) b += m.b_terms[n] * tpow[p.half[n]];
  double d[46];
  for (int n = 12; n < 58; ++n) d[n - 12] = m.c_star[n - 12] * tpow[p.half[n]];
  return group_terms(b, m.k3, d);
}

// Newton's method on P(rho) from the ideal-gas density, each step kept
// within a factor of two. A pass that lands where the isotherm does not rise
// (dP/drho <= 0) falls back half way to the last stable density; the passes
// are bounded and a search that does not settle is reported.
bool solve_density_terms(double p_mpa, double t_k, const DensityTerms& terms, double& rho) {
  if (p_mpa == 0.0) {
    rho = 0.0;
    return true;
  }
  if (!(p_mpa > 0.0) || !(t_k > 0.0)) return false;
  const double rt = kR * t_k;
  // Start from the second-virial estimate of the gas density when it is a
  // gas-like one, else from the ideal gas.
  double r = p_mpa / rt;
  const double z0 = 1.0 + terms.b * r;
  if (z0 > 0.5 && z0 < 1.5) r /= z0;
  double last_stable = -1.0;
  for (int pass = 0; pass < 60; ++pass) {
    const ZTerms zt = z_terms(r, terms);
    const double dpdr = rt * (zt.z + zt.rho_dz);
    if (std::isfinite(zt.z) && zt.z > 0.0 && dpdr > 1e-12 * rt) {
      last_stable = r;
      double next = r + (p_mpa - r * rt * zt.z) / dpdr;
      if (next > 2.0 * r) next = 2.0 * r;
      if (next < 0.5 * r) next = 0.5 * r;
      // Newton's error squares each pass: after a step below 1e-7 the
      // density is good to about 1e-14.
      const bool settled = std::fabs(next - r) <= 1e-7 * r;
      r = next;
      if (settled) {
        rho = r;
        return true;
      }
    } else if (last_stable > 0.0) {
      r = 0.5 * (r + last_stable);
    } else {
      r *= 0.5;
    }
  }
  return false;
}
}  // namespace

double DetailMixture::second_virial(double t_k) const { return state_terms(*this, t_k).b; }

double DetailMixture::z_at(double rho, double t_k, double b) const {
  DensityTerms terms = state_terms(*this, t_k);
  terms.b = b;
  return z_terms(rho, terms).z;
}

bool DetailMixture::solve_density(double p_mpa, double t_k, double& rho) const {
  return solve_density_terms(p_mpa, t_k, state_terms(*this, t_k), rho);
}

namespace {
// Range tests of the report's normal (mode 1) and expanded (mode 2) ranges.
int detail_range(int check, const double* x) {
  if (check == 1) {
    const double butanes = x[kDetIButane] + x[kDetNButane];
    const double pentanes = x[kDetIPentane] + x[kDetNPentane];
    const double hexanes = x[kDetHexane] + x[kDetHeptane] + x[kDetOctane] + x[kDetNonane] + x[kDetDecane];
    if (x[kDetMethane] < 0.45) return kZMethaneLow;
    if (x[kDetNitrogen] > 0.50) return kZNitrogen;
    if (x[kDetCarbonDioxide] > 0.30) return kZCarbonDioxide;
    if (x[kDetEthane] > 0.10) return kZEthane;
    if (x[kDetPropane] > kDetailNormalPropane) return kZPropane;
    if (butanes > 0.01) return kZButanes;
    if (pentanes > 0.003) return kZPentanes;
    if (hexanes > 0.002) return kZHexanesPlus;
    if (x[kDetHelium] > 0.002) return kZHelium;
    if (x[kDetHydrogen] > 0.10) return kZHydrogen;
    if (x[kDetCarbonMonoxide] > 0.03) return kZCarbonMonoxide;
    if (x[kDetArgon] > 0.0) return kZArgon;
    if (x[kDetOxygen] > 0.0) return kZOxygen;
    if (x[kDetWater] > 0.0005) return kZWater;
    if (x[kDetHydrogenSulfide] > 0.0002) return kZHydrogenSulfide;
  } else if (check == 2) {
    if (x[kDetPropane] > 0.12) return kZPropane;
    if (x[kDetIButane] + x[kDetNButane] > 0.06) return kZButanes;
    if (x[kDetIPentane] + x[kDetNPentane] > 0.04) return kZPentanes;
    if (x[kDetHelium] > 0.03) return kZHelium;
    if (x[kDetCarbonMonoxide] > 0.03) return kZCarbonMonoxide;
    if (x[kDetArgon] > kDetailExpandedArgon) return kZArgon;
    if (x[kDetOxygen] > 0.21) return kZOxygen;
  }
  return 0;
}
}  // namespace

double aga8_detail(int32_t check, double p, double t, const double x[kDetailComponents], float* density) {
  const int mode = static_cast<int16_t>(check);
  *density = 0.0f;
  if (mode != 0) {
    double sum = 0.0;
    for (int i = 0; i < kN; ++i) sum += x[i];
    if (std::fabs(sum - 1.0) > 0.00001) return kZTotal;
    if (const int code = detail_range(mode, x)) return code;
  }
  const double t_k = t / 1.8;
  const double p_mpa = p * 0.006894757;
  if (mode != 0) {
    if (t_k < 143.0 || t_k > 673.0) return kZTemperatureRange;
    if (p_mpa < 0.0 || p_mpa > 280.0) return kZPressureRange;
  }
  // Whatever the mode, a state without a temperature or with a negative
  // pressure has no density to report.
  if (!(t_k > 0.0) || !std::isfinite(t_k)) return kZTemperatureRange;
  if (!(p_mpa >= 0.0) || !std::isfinite(p_mpa)) return kZPressureRange;
  DetailMixture mix;
  double z = 1.0;
  if (mix.set(x)) {
    const DensityTerms terms = state_terms(mix, t_k);
    double rho = 0.0;
    if (!solve_density_terms(p_mpa, t_k, terms, rho)) return kZPressureRange;
    // Z of the settled density, in the form that reproduces the pressure.
    z = rho > 0.0 ? p_mpa / (rho * kR * t_k) : 1.0;
    if (!std::isfinite(z) || !(z > 0.0)) return kZPressureRange;
  } else if (mix.u != 0.0) {
    return kZTotal;
  }  // else U is exactly 0: the method's answer is the ideal gas
  *density = static_cast<float>(p * mix.molar_mass / (t * z * 10.73164));
  return z;
}

}  // namespace nv::calc
