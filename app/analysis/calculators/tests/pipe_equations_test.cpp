// The single-pipe flow equations: every code's constant written out from
// its formula, the Weymouth case worked by hand, the guards, elevation, the
// diameter loop with fittings and composite sizes, the roughness laws, and
// the flows of the codes that the calculation library's kernel shares.
#include "analysis/calculators/pipe_equations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "base/shell_globals.h"
#include "calc/core/flow_kernel.h"
#include "model/header_file.h"

namespace nv::analysis {
namespace {

class PipeEquations : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::shell::model_values().Base_Pressure_Psi = 14.73f;
    nv::shell::model_values().Base_Temperature_R = 519.67f;
    nv::model::header_globals().Patm_Method = 0;  // none: absolute pressures stand on nothing
  }
  void TearDown() override {
    nv::shell::reset_shell_globals();
    nv::model::reset_header_globals();
  }

  // The Weymouth segment of the hand case.
  static PipeSegmentCase weymouth() {
    PipeSegmentCase c;
    c.equation = 4;
    c.solve = "Q";
    c.diameter = 6;
    c.length = 5280;
    c.efficiency = 1;
    c.p1 = 100;
    c.p2 = 50;
    c.gauge = false;  // the hand case's pressures are absolute
    c.temperature = 519.67f;
    c.gravity = 0.6f;
    c.viscosity = 7e-6f;
    c.z = 1;
    return c;
  }
};

TEST_F(PipeEquations, WeymouthByHand) {
  PipeSegmentCase c = weymouth();
  ASSERT_EQ(Calc_Pipe_Equation(c), 0);
  const double k = 1312.5 * 519.67 / (std::sqrt(1.0 * 519.67 * 0.6) * 14.73);
  EXPECT_NEAR(k, 2622.314, 5e-4);
  EXPECT_NEAR(pipe_equation_constant(4, 519.67f, 14.73f, 0.6f, 7e-6f, 1, 519.67f, 0), k, 1e-3);
  EXPECT_NEAR(c.flow, k * std::pow(6.0, double(2.667f)) * std::pow(7500.0 / 5280, 0.5), 0.05);
  EXPECT_NEAR(c.flow, 371730.2, 0.1);
  // The flow back gives the outlet pressure back.
  c.solve = "P2";
  c.p2 = 0;
  ASSERT_EQ(Calc_Pipe_Equation(c), 0);
  EXPECT_NEAR(c.p2, 50, 1e-3);
  c.solve = "P1";
  c.p1 = 0;
  ASSERT_EQ(Calc_Pipe_Equation(c), 0);
  EXPECT_NEAR(c.p1, 100, 1e-3);
  c.solve = "L";
  c.length = 1;
  ASSERT_EQ(Calc_Pipe_Equation(c), 0);
  EXPECT_NEAR(c.length, 5280, 0.05);
  c.solve = "E";
  c.efficiency = 0.5f;
  ASSERT_EQ(Calc_Pipe_Equation(c), 0);
  EXPECT_NEAR(c.efficiency, 1, 1e-5);
  c.solve = "D";
  c.diameter = 1;
  ASSERT_EQ(Calc_Pipe_Equation(c), 0);
  EXPECT_NEAR(c.diameter, 6, 1e-4);
}

// K of every code from its formula (Tb, Pb, G, mu, Z, T, mean atmosphere).
TEST_F(PipeEquations, ConstantOfEveryCode) {
  const double tb = 519.67, pb = 14.73, g = 0.65, mu = 7.2e-6, z = 0.93, t = 530, pam = 14.2;
  auto sp = [](double x, float e) { return std::pow(x, double(e)); };
  const std::map<int, double> k = {
      {1, 664 * tb / (std::pow(g, 0.4448) * pb * std::pow(mu, 0.1111) * sp(z * t, 0.556f))},
      {3, 2209 * tb / (std::sqrt(t * g * z) * pb)},
      {4, 1312.5 * tb / (std::sqrt(z * t * g) * pb)},
      {6, 1845.5 * std::pow(tb, 1.079) / (std::pow(pb, 1.079) * std::pow(g, 0.46) * sp(z * t, 0.539f))},
      {7, 2431 * sp(tb / pb, 1.02f) / (sp(g, 0.49f) * sp(t * z, 0.51f))},
      {8, 1902.73 * tb / (std::sqrt(t * g * z) * pb)},
      {9, 117.38 * tb / (std::sqrt(t * g * z) * pb)},
      {10, 117.38 * tb / (std::sqrt(t * g * z) * pb)},
      {13, 1492.8 * tb / (std::sqrt(t * g * z) * pb)},
      {14, 117.38 * tb / (std::sqrt(t * g * z) * pb)},
      {15, 493.7 * tb / (std::pow(g, 0.425) * pb * std::pow(mu, 0.15) * sp(z * t, 0.575f))},
      {19, 117.3 * tb / (std::sqrt(t * g * z) * pb)},
      {31, 117.3 * tb / (std::sqrt(t * g * z) * pb)},
      {33, 2237 / sp(std::pow(mu / (0.000672 * g), 0.152) * 0.00354 * g * t * z, 0.541f)},
      {38, 741.2 * tb / (std::pow(mu, 0.08223) * pb * sp(std::pow(g, 0.848) * t * z, 0.541f))},
      {50, 739.92 * tb * sp(z, 0.5407f) / (pb * std::pow(mu, 0.08218) * sp(std::pow(g, 0.848) * t, 0.5407f))},
      // 1 psi is 27.684 inches of water.
      {2, std::sqrt(27.684) * 2209 * tb / (std::sqrt(t * g) * pb)},
      {16, 617.6 * tb / (std::sqrt(t * g) * pb)},
      {18, 735.4 * tb * std::pow(pam, 0.575) /
               (std::pow(t, 0.575) * std::pow(g, 0.425) * std::pow(mu, 0.15) * pb)},
      {27, 165.94 * tb / std::sqrt(pb * g * t)},
      {32, 13951 / std::pow(std::pow(mu / (0.000672 * g), 0.152) * 0.00354 * g * t, 0.541)},
      {37, 4619 * tb / (std::pow(mu, 0.08223) * pb * sp(std::pow(g, 0.848) * t, 0.541f))},
      {51, 4607.541 * tb / (pb * std::pow(mu, 0.08218) * std::pow(std::pow(g, 0.848) * t, 0.5407))},
  };
  for (const auto& [code, expected] : k) {
    EXPECT_NEAR(pipe_equation_constant(int16_t(code), tb, pb, g, mu, z, t, pam) / expected, 1, 1e-12) << code;
    EXPECT_TRUE(pipe_equation_known(int16_t(code))) << code;
  }
  EXPECT_NEAR(std::sqrt(27.684) * 2209, 11622.8, 0.1);  // the low-pressure Spitzglass constant
}

TEST_F(PipeEquations, RefusedCodesAndZeroDiameter) {
  for (int16_t code : {int16_t(0), int16_t(-4), int16_t(5), int16_t(17), int16_t(34), int16_t(52)}) {
    PipeSegmentCase c = weymouth();
    c.equation = code;
    EXPECT_EQ(Calc_Pipe_Equation(c), -1) << code;
    EXPECT_EQ(c.flow, 0);
    EXPECT_FALSE(pipe_equation_known(code));
  }
  // D = 0: the outlet takes the inlet, whatever the code; "D" refuses.
  PipeSegmentCase c = weymouth();
  c.equation = 5;
  c.diameter = 0;
  c.solve = "P2";
  EXPECT_EQ(Calc_Pipe_Equation(c), 0);
  EXPECT_EQ(c.p2, 100);
  c.solve = "P1";
  c.p1 = 7;
  EXPECT_EQ(Calc_Pipe_Equation(c), 0);
  EXPECT_EQ(c.p1, 100);
  c.solve = "D";
  EXPECT_EQ(Calc_Pipe_Equation(c), -1);
  // 39 computes nothing but the atmospheric pressures.
  nv::model::header_globals().Patm_Method = 1;
  c = weymouth();
  c.equation = 39;
  c.h1 = 1000;
  EXPECT_EQ(Calc_Pipe_Equation(c), 0);
  EXPECT_EQ(c.flow, 0);
  EXPECT_NEAR(c.patm1, 14.55 * (56267 - 1000.0) / (1000 + 55545.0), 1e-4);
  EXPECT_NEAR(c.patm2, 14.55 * 56267 / 55545.0, 1e-4);
  // An unknown solve text computes nothing.
  c = weymouth();
  c.solve = "q";
  EXPECT_EQ(Calc_Pipe_Equation(c), 0);
  EXPECT_EQ(c.flow, 0);
}

// Gauge pressures under the method "None" stand on the standard
// atmosphere at each end, 14.54 (55457 - z) / (z + 54735), as a new
// model's nodes do; absolute ones on nothing.
TEST_F(PipeEquations, GaugePressuresUnderNoneStandOnTheStandardAtmosphere) {
  PipeSegmentCase c = weymouth();
  c.equation = 39;
  c.h1 = 1000;
  c.gauge = true;
  ASSERT_EQ(Calc_Pipe_Equation(c), 0);
  EXPECT_NEAR(c.patm1, 14.54 * (55457 - 1000.0) / (1000 + 54735.0), 1e-4);
  EXPECT_NEAR(c.patm2, 14.54 * 55457 / 54735.0, 1e-4);
  c.gauge = false;
  ASSERT_EQ(Calc_Pipe_Equation(c), 0);
  EXPECT_EQ(c.patm1, 0);
  EXPECT_EQ(c.patm2, 0);
  // The flow of 100 and 50 psig is that of their absolute pressures.
  PipeSegmentCase g = weymouth(), a = weymouth();
  g.gauge = true;
  const double patm = 14.54 * 55457 / 54735.0;
  a.p1 = float(100 + patm);
  a.p2 = float(50 + patm);
  ASSERT_EQ(Calc_Pipe_Equation(g), 0);
  ASSERT_EQ(Calc_Pipe_Equation(a), 0);
  EXPECT_NEAR(g.flow, a.flow, 1e-4 * a.flow);
  PipeSegmentCase w = weymouth();
  ASSERT_EQ(Calc_Pipe_Equation(w), 0);
  EXPECT_GT(g.flow, 1.05 * w.flow);  // more than the same numbers taken as absolute
}

TEST_F(PipeEquations, GuardsGiveTheMarker) {
  struct Case {
    const char* solve;
    std::function<void(PipeSegmentCase&)> set;
    std::function<float(const PipeSegmentCase&)> result;
    float expected;
  } cases[] = {
      {"Q", [](auto& c) { c.length = 0; }, [](auto& c) { return float(c.flow); }, kPipeUnsolved},
      {"Q",
       [](auto& c) {
         c.equation = 2;
         c.length = 0;
       },
       [](auto& c) { return float(c.flow); }, kPipeUnsolved},
      {"L", [](auto& c) { c.flow = 0; }, [](auto& c) { return c.length; }, kPipeUnsolved},
      {"E", [](auto& c) { c.p2 = c.p1; }, [](auto& c) { return c.efficiency; }, kPipeUnsolved},
      {"E",
       [](auto& c) {
         c.equation = 16;
         c.p2 = c.p1;
       },
       [](auto& c) { return c.efficiency; }, kPipeUnsolved},
      {"D", [](auto& c) { c.efficiency = 0; }, [](auto& c) { return c.diameter; }, kPipeUnsolved},
      {"D", [](auto& c) { c.p2 = c.p1; }, [](auto& c) { return c.diameter; }, kPipeUnsolved},
      {"P1", [](auto& c) { c.efficiency = 0; }, [](auto& c) { return c.p1; }, 50},
      {"P2", [](auto& c) { c.efficiency = 0; }, [](auto& c) { return c.p2; }, 100},
      {"P2",
       [](auto& c) {
         c.equation = 18;
         c.efficiency = 0;
       },
       [](auto& c) { return c.p2; }, 100},
  };
  for (const auto& k : cases) {
    PipeSegmentCase c = weymouth();
    c.flow = 371730.2;
    c.solve = k.solve;
    k.set(c);
    ASSERT_EQ(Calc_Pipe_Equation(c), 0) << k.solve;
    EXPECT_EQ(k.result(c), k.expected) << k.solve << " code " << c.equation;
  }
  // A flow too big for the inlet: the outlet is at absolute zero.
  PipeSegmentCase c = weymouth();
  c.flow = 1e7;
  c.solve = "P2";
  nv::model::header_globals().Patm_Method = 1;
  ASSERT_EQ(Calc_Pipe_Equation(c), 0);
  EXPECT_EQ(c.p2, -c.patm2);
}

TEST_F(PipeEquations, Elevation) {
  PipeSegmentCase level = weymouth();
  Calc_Pipe_Equation(level);
  PipeSegmentCase rise = weymouth();
  rise.h2 = 500;
  Calc_Pipe_Equation(rise);
  const double s = 0.0375 * 0.6 * 500 / 519.67, es = std::exp(s);
  const double w = 100.0 * 100 - 50.0 * 50 * es, le = (es - 1) * 5280 / s;
  EXPECT_LT(rise.flow, level.flow);
  EXPECT_NEAR(rise.flow / (2622.314 * std::pow(6.0, double(2.667f)) * std::sqrt(w / le)), 1, 1e-5);
  // A pressure-difference form ignores the elevations, except for code 18's
  // mean atmospheric pressure.
  nv::model::header_globals().Patm_Method = 1;
  for (int16_t code : {int16_t(2), int16_t(16), int16_t(18)}) {
    PipeSegmentCase a = weymouth(), b = weymouth();
    a.equation = b.equation = code;
    a.p1 = b.p1 = 0.5f;
    a.p2 = b.p2 = 0.25f;
    b.h1 = 300;
    b.h2 = 800;
    Calc_Pipe_Equation(a);
    Calc_Pipe_Equation(b);
    if (code == 18)
      EXPECT_NE(a.flow, b.flow);
    else
      EXPECT_EQ(a.flow, b.flow) << code;
  }
}

TEST_F(PipeEquations, DiameterWithFittingsAndComposite) {
  // The fittings add 20 diameters of length (feet per inch).
  int calls = 0;
  PipeEquationContext ctx;
  ctx.fittings = [&calls](float d) {
    ++calls;
    return 20 * d;
  };
  const double table[4] = {0, 3.068, 4.026, 6.065};
  ctx.table = [&table](int16_t row, int16_t value) -> double {
    if (row == 0) return value == 13 ? 3 : 0;
    if (value == 2) return table[row];
    if (value == 8) return 0.0007;
    if (value == 1) return 1;
    return 0;
  };
  PipeSegmentCase c = weymouth();
  c.solve = "D";
  c.flow = 200000;
  c.length = 1000;
  ASSERT_EQ(Calc_Pipe_Equation(c, ctx), 0);
  EXPECT_GT(calls, 1);
  const double k = 2622.314, n = 0.5, s = double(2.667f);
  const double d =
      std::pow(std::pow(1000 + 20.0 * c.diameter, n) * 200000 / (std::pow(7500.0, n) * k), 1 / s);
  EXPECT_NEAR(c.diameter, d, 2e-3);
  // Between 3.068 and 4.026: the two lengths share the drop over 1000 feet.
  EXPECT_EQ(c.row_below, 1);
  EXPECT_EQ(c.row_above, 2);
  auto per_foot = [&](double di) { return std::pow(200000 / (std::pow(di, s) * k), 1 / n); };
  EXPECT_NEAR(c.length_below + c.length_above, 1000, 1e-3);
  EXPECT_NEAR(c.length_below * per_foot(3.068) + c.length_above * per_foot(4.026), 7500, 0.5);
  // Without fittings one pass, and a diameter above every size.
  PipeSegmentCase big = weymouth();
  big.solve = "D";
  big.flow = 1e7;
  ctx.fittings = {};
  ASSERT_EQ(Calc_Pipe_Equation(big, ctx), 0);
  EXPECT_GT(big.diameter, 6.065f);
  EXPECT_EQ(big.row_below, 0);
  EXPECT_EQ(big.row_above, 3);
  EXPECT_EQ(big.length_above, -1);
  EXPECT_EQ(big.length_below, 0);
  // A split that puts the whole length in one size gives it all to that size.
  PipeSegmentCase edge = weymouth();
  edge.solve = "D";
  edge.flow = 200000;
  edge.length = 1000;
  ctx.fittings = [](float) { return 5000.0f; };
  ASSERT_EQ(Calc_Pipe_Equation(edge, ctx), 0);
  EXPECT_GE(edge.length_below, 0);
  EXPECT_GE(edge.length_above, 0);
  EXPECT_NEAR(edge.length_below + edge.length_above, 1000, 1e-3);
}

TEST_F(PipeEquations, RoughnessLaws) {
  for (int16_t code : {int16_t(10), int16_t(14)}) {
    PipeSegmentCase c = weymouth();
    c.equation = code;
    c.roughness = 0.0007f;
    ASSERT_EQ(Calc_Pipe_Equation(c), 0);
    c.solve = "R";
    c.roughness = 0.5f;
    ASSERT_EQ(Calc_Pipe_Equation(c), 0);
    EXPECT_NEAR(c.roughness / 0.0007, 1, 2e-3) << code;
  }
  PipeSegmentCase c = weymouth();
  c.solve = "R";
  c.roughness = 0.25f;
  EXPECT_EQ(Calc_Pipe_Equation(c), -1);
  EXPECT_EQ(c.roughness, 0.25f);
  EXPECT_TRUE(pipe_equation_takes_roughness(10));
  EXPECT_FALSE(pipe_equation_takes_roughness(4));
}

// The flows of the library's kernel at equal inputs and elevations, for the
// codes both tables hold; 2 and 16 take other constants there, and 27 divides
// by Pb where these forms (and the solver) divide by its square root.
TEST_F(PipeEquations, FlowsAgreeWithTheLibraryKernel) {
  nv::model::header_globals().Patm_Method = 1;
  for (int16_t code : {1, 3, 4, 6, 7, 8, 9, 10, 13, 14, 15, 18, 19, 31, 32, 33, 37, 38}) {
    PipeSegmentCase c = weymouth();
    c.equation = code;
    c.h1 = c.h2 = 400;
    c.roughness = 0.0007f;
    c.z = 0.95f;
    const bool drop = code == 18 || code == 32 || code == 37;
    if (drop) {
      c.p1 = 0.5f;
      c.p2 = 0.3f;
    }
    ASSERT_EQ(Calc_Pipe_Equation(c), 0);
    nv::calc::PipeFlowCase k;
    k.equation = code;
    k.solve = 5;
    k.d = 6;
    k.l = 5280;
    k.e = 1;
    k.k = 0.0007f;
    k.p1 = c.p1;
    k.p2 = c.p2;
    k.el1 = k.el2 = 400;
    k.pb = 14.73f;
    k.tb = 519.67f;
    k.tav = 519.67f;
    k.sg = 0.6f;
    k.mu = 7e-6f;
    k.patm1 = c.patm1;
    k.patm2 = c.patm2;
    k.zf = drop ? 1 : 0.95f;
    ASSERT_EQ(nv::calc::flow_kernel(k), 1) << code;
    EXPECT_NEAR(c.flow / k.q, 1, 2e-5) << code;
  }
}

}  // namespace
}  // namespace nv::analysis
