// Compressibility by every method of CalcZF and CalcZF__, against the
// published check values of AGA Report No. 8, the formulas of the other
// methods written out here, and the detail method where a method
// approximates it.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/tests/gas_lib.h"

namespace {

using gas_test::gas;

enum Slot {
  C1 = 0,
  C2H4 = 1,
  C2 = 2,
  C3 = 3,
  IC4 = 4,
  NC4 = 5,
  IC5 = 6,
  NC5 = 7,
  C6 = 8,
  C7 = 9,
  C8 = 10,
  C9 = 11,
  C10 = 12,
  AIR = 13,
  H2O = 14,
  AR = 15,
  CO = 16,
  CO2 = 17,
  H2S = 18,
  HE = 19,
  H2 = 20,
  N2 = 21,
  O2 = 22,
  OTHER = 23
};

double zf(int32_t method, float p, float t, std::vector<float> x, int32_t check, float* density = nullptr,
          float pb = 14.73f, float tb = 519.67f, float patm = 14.7f) {
  static auto calc = GAS_EXPORT(CalcZF);
  float d = -7.0f;
  const double z = calc(method, p, t, pb, tb, patm, 0.0f, x.data(), density ? density : &d, check);
  EXPECT_TRUE(std::isfinite(z)) << "method " << method;
  return z;
}

std::vector<float> gross_props(double hv, double gr, double co2, double n2) {
  return {static_cast<float>(hv), static_cast<float>(gr), static_cast<float>(co2), static_cast<float>(n2)};
}

const std::vector<float> kPipeline = gas({{C1, 0.9}, {C2, 0.05}, {C3, 0.02}, {N2, 0.02}, {CO2, 0.01}});

struct ZCase {
  const char* what;
  int32_t method;
  float p, t;
  std::vector<float> array;
  int32_t check;
  double expected;  // Z, or the failure code
  double tol;
};

// One table across every method code and failure code.
TEST(GasZDispatch, MethodsAndFailureCodes) {
  const double gpa_methane = 1.0 - 14.73 * 0.0116 * 0.0116;
  const ZCase cases[] = {
      {"none", 0, 500, 520, kPipeline, 1, 1.0, 0},
      {"method 5 not offered", 5, 500, 520, kPipeline, 1, -1, 0},
      {"method 14 not offered", 14, 500, 520, kPipeline, 1, -1, 0},
      {"method 21 not offered", 21, 500, 520, kPipeline, 1, -1, 0},
      {"high bits ignored", 0x10000 + 0, 500, 520, kPipeline, 1, 1.0, 0},
      // Detail, normal range.
      {"detail total", 1, 500, 520, gas({{C1, 0.8}, {C2, 0.1}}), 1, -133, 0},
      {"detail other slot", 1, 500, 520, gas({{C1, 0.99}, {OTHER, 0.01}}), 1, -133, 0},
      {"detail methane", 1, 500, 520, gas({{C1, 0.44}, {N2, 0.56}}), 1, -117, 0},
      {"detail nitrogen", 1, 500, 520, gas({{C1, 0.49}, {N2, 0.51}}), 1, -118, 0},
      {"detail air as nitrogen", 1, 500, 520, gas({{C1, 0.5}, {AIR, 0.5}}), 1, 0, 0},  // passes
      {"detail carbon dioxide", 1, 500, 520, gas({{C1, 0.69}, {CO2, 0.31}}), 1, -119, 0},
      {"detail ethane", 1, 500, 520, gas({{C1, 0.89}, {C2, 0.11}}), 1, -120, 0},
      {"detail ethylene as ethane", 1, 500, 520, gas({{C1, 0.89}, {C2, 0.06}, {C2H4, 0.05}}), 1, -120, 0},
      {"detail propane", 1, 500, 520, gas({{C1, 0.96}, {C3, 0.04}}), 1, -107, 0},
      {"detail butanes", 1, 500, 520, gas({{C1, 0.985}, {IC4, 0.008}, {NC4, 0.007}}), 1, -109, 0},
      {"detail pentanes", 1, 500, 520, gas({{C1, 0.996}, {IC5, 0.002}, {NC5, 0.002}}), 1, -111, 0},
      {"detail hexanes", 1, 500, 520, gas({{C1, 0.997}, {C6, 0.002}, {C9, 0.001}}), 1, -105, 0},
      {"detail helium", 1, 500, 520, gas({{C1, 0.997}, {HE, 0.003}}), 1, -106, 0},
      {"detail hydrogen", 1, 500, 520, gas({{C1, 0.89}, {H2, 0.11}}), 1, -103, 0},
      {"detail carbon monoxide", 1, 500, 520, gas({{C1, 0.96}, {CO, 0.04}}), 1, -104, 0},
      {"detail argon", 1, 500, 520, gas({{C1, 0.999}, {AR, 0.001}}), 1, -115, 0},
      {"detail oxygen", 1, 500, 520, gas({{C1, 0.999}, {O2, 0.001}}), 1, -116, 0},
      {"detail water", 1, 500, 520, gas({{C1, 0.999}, {H2O, 0.001}}), 1, -110, 0},
      {"detail hydrogen sulfide", 1, 500, 520, gas({{C1, 0.9997}, {H2S, 0.0003}}), 1, -102, 0},
      {"detail temperature", 1, 500, 250, kPipeline, 1, -100, 0},
      {"detail temperature mode 3", 1, 500, 250, kPipeline, 3, -100, 0},
      {"detail pressure", 1, 50000, 520, kPipeline, 1, -101, 0},
      // Detail, expanded range.
      {"expanded propane passes", 1, 500, 520, gas({{C1, 0.88}, {C3, 0.12}}), 2, 0, 0},
      {"expanded propane", 1, 500, 520, gas({{C1, 0.87}, {C3, 0.13}}), 2, -107, 0},
      {"expanded argon passes", 1, 500, 520, gas({{C1, 0.99}, {AR, 0.01}}), 2, 0, 0},
      {"expanded argon", 1, 500, 520, gas({{C1, 0.98}, {AR, 0.02}}), 2, -115, 0},
      {"expanded oxygen passes", 1, 500, 520, gas({{C1, 0.79}, {O2, 0.21}}), 2, 0, 0},
      {"expanded oxygen", 1, 500, 520, gas({{C1, 0.78}, {O2, 0.22}}), 2, -116, 0},
      {"expanded helium", 1, 500, 520, gas({{C1, 0.96}, {HE, 0.04}}), 2, -106, 0},
      {"expanded butanes", 1, 500, 520, gas({{C1, 0.93}, {NC4, 0.07}}), 2, -109, 0},
      {"expanded pentanes", 1, 500, 520, gas({{C1, 0.95}, {IC5, 0.05}}), 2, -111, 0},
      {"expanded carbon monoxide", 1, 500, 520, gas({{C1, 0.96}, {CO, 0.04}}), 2, -104, 0},
      {"unchecked mode computes", 1, 100, 300, gas({{C1, 0.9}}), 0, 0, 0},
      // Gross methods.
      {"gross temperature", 2, 500, 259, gross_props(1000, 0.6, 0.01, 0.01), 1, -100, 0},
      {"gross pressure", 2, 40001, 520, gross_props(1000, 0.6, 0.01, 0.01), 1, -101, 0},
      {"gross heating value", 2, 500, 520, gross_props(476, 0.3, 0.01, 0.01), 1, -132, 0},
      {"gross relative density", 3, 500, 520, gross_props(0, 0.5, 0.01, 0.01), 1, -131, 0},
      {"gross carbon dioxide", 2, 500, 520, gross_props(1000, 0.7, 0.4, 0.01), 1, -104, 0},
      {"gross nitrogen", 3, 500, 520, gross_props(0, 0.7, 0.01, 0.6), 1, -118, 0},
      {"gross mode 2 carbon dioxide", 3, 500, 520, gross_props(0, 0.8, 0.4, 0.01), 2, 0, 0},
      {"gross mode 2 nitrogen", 3, 500, 520, gross_props(0, 0.8, 0.01, 0.6), 2, 0, 0},
      {"gross no hydrocarbon", 3, 500, 520, gross_props(0, 0.8, 0.5, 0.5), 0, -133, 0},
      // NX-19.
      {"nx19 gravity", 4, 500, 520, gross_props(0, 0.76, 0, 0), 1, -2, 0},
      {"nx19 carbon dioxide", 4, 500, 520, gross_props(0, 0.6, 0.16, 0), 1, -3, 0},
      {"nx19 nitrogen", 4, 500, 520, gross_props(0, 0.6, 0, 0.16), 1, -4, 0},
      {"nx19 beyond every range", 4, 6000, 520, gross_props(0, 0.6, 0, 0), 0, -1, 0},
      {"nx19 too cold", 4, 100, 400, gross_props(0, 0.6, 0, 0), 0, -1, 0},
      {"nx19 gravity unchecked", 4, 500, 520, gross_props(0, 0.76, 0, 0), 0, 0, 0},
      // GPA 2172.
      {"summation methane", 12, 14.73f, 0, gas({{C1, 1.0}}), 1, gpa_methane, 1e-7},
      {"summation pressure", 12, 16.3f, 0, gas({{C1, 1.0}}), 1, -101, 0},
      {"summation unchecked", 12, 16.3f, 0, gas({{C1, 1.0}}), 0, 1.0 - 16.3 * 0.0116 * 0.0116, 1e-7},
      {"virial methane", 13, 14.73f, 0, gas({{C1, 1.0}}), 1, 1.0 - 14.73 * 135e-6, 1e-7},
      // 1985 methods.
      {"1985 argon slot", 16, 500, 520, gas({{C1, 0}, {H2O, 0.6}, {CO2, 0.01}, {N2, 0.01}}), 1, -130, 0},
      {"1985 relative density", 16, 500, 520, gas({{AR, 1}, {CO2, 0.01}, {N2, 0.01}}), 1, -131, 0},
      {"1985 heating value", 17, 500, 520, gas({{AR, 1}, {H2O, 0.6}, {CO2, 0.01}}), 1, -132, 0},
      {"1985 heating value 19", 19, 500, 520, gas({{CO2, 0.01}}), 1, -132, 0},
      {"1985 total", 15, 500, 520, gas({{C1, 0.9}, {C2, 0.05}}), 1, -133, 0},
      {"1985 total unchecked", 15, 500, 520, gas({{C1, 0.9}, {C2, 0.05}}), 0, 0, 0},
      {"1985 methane", 15, 500, 520, gas({{C1, 0.4999}, {N2, 0.4}, {CO2, 0.1001}}), 1, -117, 0},
      {"1985 methane at the limit", 15, 500, 520, gas({{C1, 0.5}, {N2, 0.4}, {CO2, 0.1}}), 1, 0, 0},
      {"1985 air as nitrogen", 15, 500, 520, gas({{C1, 0.55}, {N2, 0.25}, {AIR, 0.2}}), 1, 0, 0},
      {"1985 nitrogen meets methane first", 15, 500, 520, gas({{C1, 0.49}, {N2, 0.31}, {AIR, 0.2}}), 1, -117,
       0},
      {"1985 carbon dioxide", 15, 500, 520, gas({{C1, 0.5}, {CO2, 0.5}}), 1, 0, 0},
      {"1985 ethane", 15, 500, 520, gas({{C1, 0.79}, {C2, 0.21}}), 1, -120, 0},
      {"1985 propane", 15, 500, 520, gas({{C1, 0.94}, {C3, 0.06}}), 1, -107, 0},
      {"1985 butanes", 15, 500, 520, gas({{C1, 0.96}, {IC4, 0.02}, {NC4, 0.02}}), 1, -109, 0},
      {"1985 pentanes", 15, 500, 520, gas({{C1, 0.97}, {NC5, 0.03}}), 1, -111, 0},
      {"1985 hexane", 15, 500, 520, gas({{C1, 0.98}, {C6, 0.02}}), 1, -105, 0},
      {"1985 argon as helium", 15, 500, 520, gas({{C1, 0.98}, {AR, 0.02}}), 1, -106, 0},
      {"1985 temperature", 15, 500, 250, kPipeline, 1, -100, 0},
      {"1985 pressure", 15, 20001, 520, kPipeline, 1, -101, 0},
  };
  for (const auto& c : cases) {
    float density = -7.0f;
    const double z = zf(c.method, c.p, c.t, c.array, c.check, &density);
    if (c.expected < 0) {
      EXPECT_EQ(z, c.expected) << c.what;
      if (c.method != 4 && c.method != 12 && c.method != 13 && c.method != 0 && c.expected != -1) {
        EXPECT_EQ(density, 0.0f) << c.what;
      }
    } else if (c.expected == 0) {
      EXPECT_GT(z, 0.0) << c.what;  // computes
    } else {
      EXPECT_NEAR(z, c.expected, c.tol) << c.what;
    }
  }
}

TEST(GasZDispatch, DensityOutputOnlyForTheMethodsThatWriteIt) {
  float d = -7.0f;
  EXPECT_EQ(zf(0, 500, 520, kPipeline, 1, &d), 1.0);
  EXPECT_EQ(d, -7.0f);
  EXPECT_GT(zf(4, 500, 520, gross_props(0, 0.6, 0, 0), 1, &d), 0.0);
  EXPECT_EQ(d, -7.0f);
  EXPECT_GT(zf(12, 14.73f, 520, kPipeline, 1, &d), 0.0);
  EXPECT_EQ(d, -7.0f);
  EXPECT_GT(zf(1, 500, 520, kPipeline, 1, &d), 0.0);
  EXPECT_GT(d, 1.0f);
}

// ---------------------------------------------------------------------------
// Detail method.

struct CheckPoint {
  std::string gas;
  float t, p;
  double z, density;
  std::vector<float> x;
  std::vector<double> xd;
};

// Detail-method values of five test gases at 60 F and 500 psia, computed with
// the standards laboratory's public reference code (double precision, solved
// density): gas, T (degrees Rankine), P (psia), Z, density (lbm/ft3), then the
// 24 mole fractions in composition slot order.
const char* const kCheckGases[] = {
    "gulf_coast,519.67,500.00,0.928105387,1.622832967,0.96522200,0.00000000,0.01818600,0.00459600,0.00097700,0.00100700,0.00047300,0.00032400,0.00066400,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00595600,0.00000000,0.00000000,0.00000000,0.00259500,0.00000000,0.00000000",
    "amarillo,519.67,500.00,0.925061626,1.705326532,0.90672400,0.00000000,0.04527900,0.00828000,0.00103700,0.00156300,0.00032100,0.00044300,0.00039300,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00467600,0.00000000,0.00000000,0.00000000,0.03128400,0.00000000,0.00000000",
    "ekofisk,519.67,500.00,0.908698299,1.851779848,0.85906300,0.00000000,0.08491900,0.02301500,0.00348600,0.00350600,0.00049500,0.00046800,0.00002600,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.01495400,0.00000000,0.00000000,0.00000000,0.01006800,0.00000000,0.00000000",
    "high_n2,519.67,500.00,0.936744125,1.784865113,0.81441000,0.00000000,0.03300000,0.00605000,0.00100000,0.00104000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00985000,0.00000000,0.00000000,0.00000000,0.13465000,0.00000000,0.00000000",
    "high_co2_n2,519.67,500.00,0.922128160,1.927911886,0.81211812,0.00000000,0.04303043,0.00895009,0.00151002,0.00152002,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.00000000,0.07585076,0.00000000,0.00000000,0.00000000,0.05702057,0.00000000,0.00000000",
};

std::vector<CheckPoint> check_points() {
  std::vector<CheckPoint> out;
  for (const char* row : kCheckGases) {
    std::stringstream ss(row);
    std::string tok;
    std::vector<std::string> v;
    while (std::getline(ss, tok, ',')) v.push_back(tok);
    if (v.size() != 29) continue;
    CheckPoint c{v[0], std::stof(v[1]), std::stof(v[2]), std::stod(v[3]), std::stod(v[4]), {}, {}};
    for (int i = 0; i < 24; ++i) {
      c.x.push_back(std::stof(v[5 + i]));
      c.xd.push_back(std::stod(v[5 + i]));
    }
    out.push_back(c);
  }
  return out;
}

TEST(GasZDetail, PublishedCheckGases) {
  const auto points = check_points();
  ASSERT_EQ(points.size(), 5u);
  auto calc_double = GAS_EXPORT(CalcZF__);
  for (const auto& c : points) {
    float density;
    const double z = zf(1, c.p, c.t, c.x, 1, &density);
    EXPECT_NEAR(z, c.z, 1e-6) << c.gas;
    EXPECT_NEAR(density / c.density, 1.0, 2e-6) << c.gas;
    std::vector<double> xd = c.xd;
    float density2;
    const double zd = calc_double(1, c.p, c.t, 0, 0, 0, 0, xd.data(), &density2, 1);
    EXPECT_NEAR(zd, c.z, 1e-6) << c.gas;
    EXPECT_FLOAT_EQ(static_cast<float>(zd), static_cast<float>(z)) << c.gas;
  }
}

TEST(GasZDetail, PublishedDenseCheckPoint) {
  // 400 K and 50 MPa; the report's order: methane, N2, CO2, ethane, propane,
  // iC4, nC4, iC5, nC5, C6..C10, H2, O2, CO, water, H2S, He, Ar.
  const int slots[21] = {C1, N2, CO2, C2, C3, IC4, NC4, IC5, NC5, C6, C7,
                         C8, C9, C10, H2, O2, CO,  H2O, H2S, HE,  AR};
  const double x[21] = {0.77824, 0.02,    0.06,    0.08,    0.03,    0.0015,  0.003,
                        0.0005,  0.00165, 0.00215, 0.00088, 0.00024, 0.00015, 0.00009,
                        0.004,   0.005,   0.002,   0.0001,  0.0025,  0.007,   0.001};
  std::vector<double> xd(24, 0.0);
  for (int i = 0; i < 21; ++i) xd[slots[i]] = x[i];
  float density;
  const double z = GAS_EXPORT(CalcZF__)(1, 7251.89f, 720.0f, 0, 0, 0, 0, xd.data(), &density, 0);
  EXPECT_NEAR(z, 1.173801364147326, 1e-6);
  // 12.80792403648801 mol/l of 20.54333051 g/mol, in lbm/ft3.
  EXPECT_NEAR(density / (12.80792403648801 * 20.54333051 * 0.0624279606), 1.0, 1e-5);
  // With the checks on it lies outside the normal range (0.35 % hexanes and heavier).
  EXPECT_EQ(GAS_EXPORT(CalcZF__)(1, 7251.89f, 720.0f, 0, 0, 0, 0, xd.data(), &density, 1), -105);
}

TEST(GasZDetail, EdgeCases) {
  float d;
  const double z = zf(1, 14.73f, 519.67f, gas({{C1, 1.0}}), 1, &d);
  EXPECT_NEAR(z, 0.998, 0.0005);
  // Ideal density of methane times 1/Z: 14.73 * 16.043 / (10.73164 * 519.67).
  EXPECT_NEAR(d, 14.73 * 16.043 / (10.73164 * 519.67 * z), 1e-6);
  // An empty composition with the checks off is the ideal gas.
  EXPECT_EQ(zf(1, 500, 520, gas({}), 0, &d), 1.0);
  EXPECT_EQ(d, 0.0f);
  // Zero pressure is the zero-density limit.
  EXPECT_EQ(zf(1, 0, 520, kPipeline, 1, &d), 1.0);
  // Below 143 K: refused with checks on, computed without.
  EXPECT_EQ(zf(1, 257.0f, 520, kPipeline, 1), 0.0 + zf(1, 257.0f, 520, kPipeline, 1));
  EXPECT_EQ(zf(1, 500, 257.0f, kPipeline, 1), -100);
  EXPECT_GT(zf(1, 100, 257.0f, kPipeline, 0), 0.0);
  // A negative pressure or temperature has no density whatever the mode.
  EXPECT_EQ(zf(1, -5, 520, kPipeline, 0, &d), -101);
  EXPECT_EQ(d, 0.0f);
  EXPECT_EQ(zf(1, 500, -1, kPipeline, 0, &d), -100);
  EXPECT_EQ(GAS_EXPORT(CalcZF__)(2, 500, 520, 0, 0, 0, 0, std::vector<double>(24, 0.0).data(), &d, 1), -1);
  EXPECT_EQ(GAS_EXPORT(CalcZF__)(0, 500, 520, 0, 0, 0, 0, std::vector<double>(24, 0.0).data(), &d, 1), 1.0);
}

// Over a wide grid every result is a finite positive Z or a failure code, and
// where the density is found it reproduces the pressure (P = rho R T Z).
TEST(GasZDetail, EveryStateTerminatesWithAnAnswerOrACode) {
  const std::vector<float> rich = gas({{C1, 0.70}, {C2, 0.12}, {C3, 0.10}, {NC4, 0.05}, {NC5, 0.03}});
  for (const auto& x : {kPipeline, rich, gas({{CO2, 1.0}}), gas({{C1, 1.0}})}) {
    for (float t = 260.0f; t <= 1200.0f; t += 47.0f) {
      for (float p = 10.0f; p <= 40000.0f; p *= 1.7f) {
        float d;
        const double z = zf(1, p, t, x, 0, &d);
        ASSERT_TRUE(z > 0.0 || z == -101) << p << " " << t << " " << z;
        if (z > 0) {
          double m = 0;  // molar mass of the folded composition
          const double mm[24] = {16.043, 30.07,   30.07,   44.097,  58.123,  58.123,  72.15,   72.15,
                                 86.177, 100.204, 114.231, 128.258, 142.285, 28.0135, 18.0153, 39.948,
                                 28.01,  44.01,   34.082,  4.0026,  2.0159,  28.0135, 31.9988, 0};
          for (int i = 0; i < 24; ++i) m += x[i] * mm[i];
          EXPECT_NEAR(d, p * m / (t * z * 10.73164), 1e-4 * d);
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Gross methods against the detail method, with the heating value and the
// relative density of each check gas computed here from its composition: the
// ideal molar heating values (kJ/mol at 25 C) and molar masses of the report,
// the real-gas molar volume at 60 F and 14.73 psia from the detail method.

TEST(GasZGross, AgreeWithTheDetailMethodOnTheCheckGases) {
  const double hn[24] = {890.63,  1411.18, 1560.69, 2219.17, 2868.2,  2877.4, 3528.83, 3535.77,
                         4194.95, 4853.43, 5511.8,  6171.15, 6829.77, 0,      44.016,  0,
                         282.98,  0,       562.01,  0,       285.83,  0,      0,       0};
  const double mm[24] = {16.043, 28.054,  30.07,   44.097,  58.123,  58.123,  72.15,   72.15,
                         86.177, 100.204, 114.231, 128.258, 142.285, 28.9625, 18.0153, 39.948,
                         28.01,  44.01,   34.082,  4.0026,  2.0159,  28.0135, 31.9988, 0};
  for (const auto& c : check_points()) {
    double h = 0, m = 0;
    for (int i = 0; i < 24; ++i) {
      h += c.x[i] * hn[i];
      m += c.x[i] * mm[i];
    }
    const double z_ref = zf(1, 14.73f, 519.67f, c.x, 1);
    const double molar_volume = z_ref * 0.00831451 * 288.70557 / 0.101559766;  // dm3/mol
    // Heating value per volume at 60 F, referred to 25 C combustion as the report does.
    const double hv_mj = h / molar_volume / (1.0 + 0.0001027 * (288.70557 - 298.15));
    const double hv_btu = hv_mj * 28.316846592 / 1.055056;
    const double rd = m / molar_volume / 1.2258782;
    const auto props = gross_props(hv_btu, rd, c.x[CO2], c.x[N2]);
    for (float p : {100.0f, 500.0f, 800.0f, 1200.0f}) {
      for (float t : {491.67f, 519.67f, 560.0f, 589.67f}) {
        const double zd = zf(1, p, t, c.x, 1);
        float d1, d2;
        const double z1 = zf(2, p, t, props, 1, &d1);
        const double z2 = zf(3, p, t, props, 1, &d2);
        // The report's uncertainty of the gross methods in this range is
        // 0.1 %; the detail method's own adds to it at the top pressure.
        const double tol = p <= 800.0f ? 0.001 : 0.0015;
        EXPECT_NEAR(z1 / zd, 1.0, tol) << c.gas << " " << p << " " << t;
        EXPECT_NEAR(z2 / zd, 1.0, tol) << c.gas << " " << p << " " << t;
        EXPECT_NEAR(d1, p * m / (t * z1 * 10.73164), 2e-3 * d1) << c.gas;
      }
    }
  }
}

TEST(GasZGross, HeatingValueBaseConditions) {
  const auto props = gross_props(1036.0, 0.581, 0.0026, 0.006);
  // Stated at 14.73 psia the value is used unscaled; stated at 14.696 psia
  // the same number means a richer gas, which has a lower Z.
  const double z_a = zf(2, 800, 520, props, 1, nullptr, 14.73f, 519.67f);
  const double z_b = zf(2, 800, 520, props, 1, nullptr, 14.696f, 519.67f);
  EXPECT_LT(z_b, z_a);
  auto same = gross_props(1036.0 * 14.73 / 14.696, 0.581, 0.0026, 0.006);
  EXPECT_NEAR(zf(2, 800, 520, same, 1, nullptr, 14.73f, 519.67f), z_b, 2e-6);
  // Heating value with no base pressure: refused, not divided by zero.
  EXPECT_EQ(zf(2, 800, 520, props, 1, nullptr, 0.0f, 519.67f), -132);
}

TEST(GasZGross, HighPressureAndTemperatureTerminate) {
  for (float t = 260.0f; t <= 1220.0f; t += 60.0f)
    for (float p = 0.0f; p <= 40000.0f; p += 2500.0f)
      for (int m : {2, 3}) {
        float d;
        const double z = zf(m, p, t, gross_props(1000, 0.6, 0.02, 0.01), 1, &d);
        ASSERT_TRUE(z > 0.0 || z == -101 || z == -100) << m << " " << p << " " << t << " " << z;
      }
}

// ---------------------------------------------------------------------------
// NX-19.

// The supercompressibility factor of the manual's specific-gravity method at
// a point of its first low-pressure range (tau < 1.09, pi <= 1.3), written
// out from the manual's equations.
double nx19_by_hand(double g, double psig, double t_rankine) {
  const double pi = (156.47 * psig / (160.8 - 7.22 * g) + 14.7) / 1000.0;
  const double tau = 226.29 * t_rankine / (99.15 + 211.9 * g) / 500.0;
  const double e = 1 - 0.00075 * std::pow(pi, 2.3) * (2 - std::exp(-20 * (1.09 - tau))) -
                   1.317 * std::pow(1.09 - tau, 4) * pi * (1.69 - pi * pi);
  const double m = 0.0330378 / std::pow(tau, 2) - 0.0221323 / std::pow(tau, 3) + 0.0161353 / std::pow(tau, 5);
  const double n = (0.265827 / std::pow(tau, 2) + 0.0457697 / std::pow(tau, 4) - 0.133185 / tau) / m;
  const double bb = (3 - m * n * n) / (9 * m * pi * pi);
  const double b = (9 * n - 2 * m * n * n * n) / (54 * m * std::pow(pi, 3)) - e / (2 * m * pi * pi);
  const double d = std::cbrt(b + std::sqrt(b * b + bb * bb * bb));
  return std::sqrt(bb / d - d + n / (3 * pi)) / (1 + 0.00132 / std::pow(tau, 3.25));
}

TEST(GasZNx19, ManualFormulaAndTheDetailMethod) {
  const auto props = gross_props(0, 0.6, 0, 0);
  for (float psig : {100.0f, 500.0f, 1000.0f}) {
    const double z = zf(4, psig + 14.7f, 519.67f, props, 1, nullptr, 14.73f, 519.67f, 14.7f);
    const double fpv = nx19_by_hand(0.6, psig, 519.67);
    EXPECT_NEAR(z, 1.0 / (fpv * fpv), 2e-6) << psig;
  }
  // Zero gauge pressure: Z very close to 1.
  EXPECT_NEAR(zf(4, 14.7f, 519.67f, props, 1, nullptr, 14.73f, 519.67f, 14.7f), 1.0, 1e-4);
  // A 0.6 gravity methane-ethane gas by the detail method: NX-19 agrees
  // within 0.5 % up to 500 psig and 1 % at 1000 psig.
  const auto x = gas({{C1, 0.9127}, {C2, 0.0873}});  // relative density about 0.600
  for (float psig : {100.0f, 500.0f, 1000.0f}) {
    const double zd = zf(1, psig + 14.7f, 519.67f, x, 1);
    const double zn = zf(4, psig + 14.7f, 519.67f, props, 1, nullptr, 14.73f, 519.67f, 14.7f);
    EXPECT_NEAR(zn / zd, 1.0, psig <= 500.0f ? 0.005 : 0.01) << psig;
  }
}

// ---------------------------------------------------------------------------
// GPA 2172.

TEST(GasZGpa2172, SummationAndVirialForms) {
  const auto x = gas({{C1, 0.9}, {C2, 0.04}, {C3, 0.01}, {C7, 0.01}, {N2, 0.02}, {CO2, 0.01}, {HE, 0.01}});
  // Summation factor: Z = 1 - P (sum x_i b_i)^2.
  const double s =
      0.9 * 0.0116 + 0.04 * 0.0238 + 0.01 * 0.0347 + 0.01 * 0.0951 + 0.02 * 0.00442 + 0.01 * 0.0195;
  EXPECT_NEAR(zf(12, 14.73f, 0, x, 1), 1 - 14.73 * s * s, 1e-7);
  EXPECT_NEAR(zf(12, 100.0f, 0, x, 1, nullptr, 14.73f, 519.67f, 0.0f), 1 - 100 * s * s, 1e-6);  // no limit
  // Virial sum, heptane counted as hexane.
  const int k[7] = {0, 1, 2, 7, 12, 8, 10};  // CH4 C2 C3 C6+ N2 CO2 He in the table order
  const double xs[7] = {0.9, 0.04, 0.01, 0.01, 0.02, 0.01, 0.01};
  const double b[14][14] = {{-135, -281, -425, 0, 0, 0, 0, -793, -181, 0, 70, 0, -60, 0},
                            {0, -569, -833, 0, 0, 0, 0, -1652, -385, 0, 57, 0, -152, 0},
                            {0, 0, -1183, 0, 0, 0, 0, -2542, -618, 0, 98, 0, -237, 0},
                            {},
                            {},
                            {},
                            {},
                            {0, 0, 0, 0, 0, 0, 0, -6434, -1379, 0, 80, 0, -373, 0},
                            {0, 0, 0, 0, 0, 0, 0, 0, -388, 0, 51, 0, -144, 0},
                            {},
                            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 34, 0, 60, 0},
                            {},
                            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -19, 0},
                            {}};
  double sum = 0;
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) {
      const int a = std::min(k[i], k[j]), c = std::max(k[i], k[j]);
      sum += xs[i] * xs[j] * b[a][c];
    }
  auto copy = x;
  EXPECT_NEAR(zf(13, 14.73f, 0, copy, 1), 1 + 14.73 * sum / 1e6, 1e-9);
  EXPECT_EQ(zf(13, 14.73f, 0, copy, 1), zf(13, 14.73f, 0, copy, 1));
  // Helium and hydrogen raise Z by the virial form, and add nothing to the summation form.
  const auto with_h2 = gas({{C1, 0.9}, {H2, 0.1}});
  EXPECT_GT(zf(13, 14.73f, 0, with_h2, 1), zf(13, 14.73f, 0, gas({{C1, 0.9}}), 1));
  EXPECT_EQ(zf(12, 14.73f, 0, with_h2, 1), zf(12, 14.73f, 0, gas({{C1, 0.9}}), 1));
}

// ---------------------------------------------------------------------------
// 1985 methods.

TEST(GasZ1985, FullCompositionNearTheDetailMethod) {
  // The 1985 and 1992 equations agree to a few tenths of a per cent on
  // pipeline gases at moderate pressure.
  for (const auto& c : check_points()) {
    for (float p : {200.0f, 500.0f, 1000.0f}) {
      float d85, d92;
      const double z85 = zf(15, p, 519.67f, c.x, 1, &d85);
      const double z92 = zf(1, p, 519.67f, c.x, 1, &d92);
      EXPECT_NEAR(z85 / z92, 1.0, 0.003) << c.gas << " " << p;
      EXPECT_NEAR(d85 / d92, 1.0, 0.003) << c.gas << " " << p;
    }
  }
}

TEST(GasZ1985, EstimatedCompositions) {
  // Gulf coast gas (relative density 0.581, 1036 Btu/scf, 0.26 % CO2, 0.6 % N2).
  const double gr = 0.5810, hv = 1036.0, co2 = 0.0026, n2 = 0.006, ch4 = 0.9652;
  const auto points = check_points();
  ASSERT_FALSE(points.empty());
  const double z92 = zf(1, 500, 519.67f, points[0].x, 1);
  struct Case {
    int method;
    std::vector<float> x;
  };
  const Case cases[] = {
      {16, gas({{AR, 1}, {H2O, gr}, {CO2, co2}, {N2, n2}})},
      {17, gas({{AR, 1}, {H2O, gr}, {CO, hv}, {CO2, co2}, {N2, n2}})},
      {18, gas({{AR, 1}, {H2O, gr}, {CO, hv}, {CO2, co2}})},
      {19, gas({{CO, hv}, {CO2, co2}, {N2, n2}})},
      {20, gas({{AR, 1}, {H2O, gr}, {C1, ch4}, {CO2, co2}, {N2, n2}})},
  };
  for (const auto& c : cases) {
    float d;
    const double z = zf(c.method, 500, 519.67f, c.x, 1, &d);
    EXPECT_NEAR(z / z92, 1.0, 0.005) << c.method;
    EXPECT_GT(d, 1.5f) << c.method;
  }
  // Method 19 keeps water given in slot 14 in the mixture.
  const double dry = zf(19, 500, 519.67f, gas({{CO, hv}, {CO2, co2}, {N2, n2}}), 0);
  const double wet = zf(19, 500, 519.67f, gas({{CO, hv}, {CO2, co2}, {N2, n2}, {H2O, 0.01}}), 0);
  EXPECT_NE(dry, wet);
}

TEST(GasZ1985, DensitySearchIsBounded) {
  // Far outside the equation's range the isotherm may never reach the
  // pressure inside the search window: a failure code, quickly, not a hang.
  // Liquid propane is denser than five times the ideal gas: no answer in the window.
  float d = -7.0f;
  EXPECT_EQ(zf(15, 200, 400, gas({{C3, 1.0}}), 0, &d), -101);
  EXPECT_EQ(d, 0.0f);
  for (float t : {100.0f, 200.0f, 300.0f}) {
    for (float p : {5000.0f, 20000.0f, 100000.0f}) {
      float d;
      const double z = zf(15, p, t, kPipeline, 0, &d);
      ASSERT_TRUE(z > 0.0 || z == -101) << p << " " << t << " " << z;
      if (z < 0) {
        EXPECT_EQ(d, 0.0f);
      }
    }
  }
  EXPECT_EQ(zf(15, 0, 520, kPipeline, 1), 1.0);
}

}  // namespace
