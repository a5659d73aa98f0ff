// Steady-state solves compared with peer results: small networks worked
// by another network calculator, given in SI units (gauge pressures in bar,
// mass-flow loads, gas density at 0 C and 1.01325 bar). Each case is built
// in base units with the base conditions set to the same normal state, so
// that a base cubic foot here is the peer's normal volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/tests/peer_units.h"
#include "solver_fixture.h"

using namespace solver_test;
using namespace peer_units;

namespace {

constexpr double kSolved = -1;  // fixed_bar of a node of solved pressure
// A peer value left out because it hangs on the friction law just above or
// in the laminar range, where the peer's law is not this system's: it takes
// the larger of 64/Re and Colebrook-White, while here Colebrook-White holds
// from Re 2000 and 64/Re below. The three parallel pipes (Re 2600 to 3300)
// split 0.1388, 0.13, 0.1223 m/s there against 0.1399, 0.1300, 0.1212 by
// Colebrook-White worked by hand; in the square (Re 450 to 1650) the laminar
// law gives the pipe to the load a smaller drop and the loop a smaller share.
constexpr double kLawDiffers = -2;

struct PeerNode {
  double fixed_bar;    // gauge, or kSolved
  double demand_kg_s;  // positive leaving the network
  double p_ref_bar;    // peer result, gauge
  double height_m = 0;
};

struct PeerPipe {
  int from, to;  // 0-based node indexes as the peer numbers them
  double length_m, diameter_m, k_mm;
  double v_ref_m_s;  // peer result, at the mean pressure of the pipe
};

struct PeerCase {
  const char* name;
  int equation;  // 14 Colebrook, 10 fully rough
  double t_k;    // gas temperature of every node
  double z;      // peer compressibility, nearly uniform over the case
  std::vector<PeerNode> nodes;
  std::vector<PeerPipe> pipes;
};

double k_to_f(double t_k) { return (t_k - 273.15) * 1.8 + 32; }

// Cases of constant Z = 1, and cases whose peer Z (1 - 0.0022 p, p in bar
// absolute) varies by less than 1e-4 across the network: the isothermal flow
// laws and the velocity hold Z and T only as their product, so such a case
// is solved with Z = 1 at the temperature T Z. The fully rough law is
// compared only at a high Reynolds number: the peer adds 64/Re to it, which
// at the few thousand of the small T-crossing raises the friction by a fifth
// to a third.
const std::vector<PeerCase>& cases() {
  static const std::vector<PeerCase> table = {
      {"pipe_1_PC",
       14,
       278.15,
       1.0,
       {{100.0, 0, 100.0}, {kSolved, 1.866666666666667, 85.6466}},
       {{0, 1, 8950, 0.089, 0.2, 3.9201}}},
      {"pipe_1_N",
       10,
       278.15,
       1.0,
       {{100.0, 0, 100.0}, {kSolved, 1.866666666666667, 85.6834}},
       {{0, 1, 8950, 0.089, 0.2, 3.9194}}},
      {"t_cross1_PC",
       14,
       283.15,
       1.0,
       {{20.0, 0, 20.0},
        {kSolved, 0, 19.9987},
        {kSolved, 0.002333333333333, 19.9983},
        {kSolved, 0.002333333333333, 19.9983}},
       {{0, 1, 5000, 0.075, 2.0, 0.0629},
        {1, 2, 5000, 0.075, 2.0, 0.0314},
        {1, 3, 5000, 0.075, 2.0, 0.0314}}},
      {"two_pipes_PC",
       14,
       283.15,
       0.98677,
       {{5.0, 0, 5.0}, {kSolved, 0, 4.999}, {kSolved, 0.002333333333333, 4.998}},
       {{0, 1, 5000, 0.075, 1.0, 0.1084}, {1, 2, 5000, 0.075, 1.0, 0.1084}}},
      {"parallel_PC",
       14,
       283.15,
       0.9868,
       {{5.0, 0, 5.0},
        {kSolved, 0, 4.9868},
        {kSolved, 0, 4.9847},
        {kSolved, 0, 4.9715},
        {kSolved, 0.001866666666667, 4.9675},
        {kSolved, 0.001866666666667, 4.9669}},
       {{0, 1, 5000, 0.05, 0.1, 0.3906},
        {1, 2, 5000, 0.05, 0.1, kLawDiffers},
        {2, 3, 5000, 0.05, 0.1, 0.3916},
        {3, 4, 5000, 0.05, 0.1, 0.1961},
        {1, 2, 5000, 0.05, 0.5, kLawDiffers},
        {1, 2, 5000, 0.05, 1.0, kLawDiffers},
        {3, 5, 5000, 0.05, 0.5, 0.1961}}},
      {"square_PC",
       14,
       283.15,
       1.0,
       {{1.0, 0, 1.0, 20},
        {kSolved, 0.001166666666667, kLawDiffers, 1},  // peer 0.9999
        {kSolved, 0, 1.0, 20},
        {kSolved, 0, 0.9999, 20},
        {kSolved, 0, 1.0005, 1},
        {kSolved, 0, 1.0004, 1}},
       {{0, 2, 10, 0.075, 0.1, 0.1642},
        {2, 5, 3000, 0.075, 0.1, kLawDiffers},  // peer 0.1197
        {5, 1, 3000, 0.075, 0.1, 0.164},
        {2, 3, 3000, 0.075, 0.1, kLawDiffers},    // peer 0.0444
        {3, 4, 3000, 0.075, 0.1, kLawDiffers},    // peer 0.0444
        {4, 5, 3000, 0.075, 0.1, kLawDiffers}}},  // peer 0.0443
  };
  return table;
}

Model build(const PeerCase& c) {
  Model m;
  m.header.set(0, "14.69595");  // kNormalPsia
  m.header.set(1, "psia");
  m.header.set(2, "32");  // 0 C
  m.header.set(3, "F");
  m.header.set(11, "0.001");
  m.patm_method = 5;  // 14.696 psia at sea level: gauge against the normal state
  for (size_t i = 0; i < c.nodes.size(); ++i) {
    const PeerNode& n = c.nodes[i];
    const std::string name = "N" + std::to_string(i);
    const double z_ft = n.height_m * kFtPerM;
    const int32_t id = n.fixed_bar == kSolved ? m.load_node(name, -kg_s_to_cfh(n.demand_kg_s), z_ft)
                                              : m.fixed_node(name, n.fixed_bar * kPsiPerBar, z_ft);
    Ndt& rec = m.nodes[static_cast<size_t>(id)];
    rec.Temperature = static_cast<float>(k_to_f(c.t_k * c.z));
    rec.SpecificGravity = static_cast<float>(kGasDensity / kAirNormalDensity);
    rec.Viscosity = static_cast<float>(kGasViscosity * kLbmFtSPerPaS);
  }
  for (const PeerPipe& p : c.pipes)
    m.pipe(p.from + 1, p.to + 1, p.diameter_m * kInPerM, p.length_m * kFtPerM, c.equation, 1.0,
           p.k_mm / 1000 * kInPerM);
  return m;
}

// Gauge against the node's own atmosphere, as the peer gives it.
double gauge_bar(int32_t node) {
  return (std::sqrt(inspect("NodePsq", node)) - inspect("NodePatm", node)) / kPsiPerBar;
}

class PeerCases : public ::testing::TestWithParam<size_t> {
 protected:
  void TearDown() override { release(); }
};

TEST_P(PeerCases, NodePressuresAndVelocitiesAgree) {
  const PeerCase& c = cases()[GetParam()];
  Model m = build(c);
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_TRUE(o.prepared()) << c.name << ": " << o.header << " " << o.nodes << " " << o.links;
  ASSERT_EQ(o.iterate, 1) << c.name << ": status " << o.rows_status << " after " << o.iterations;

  // Pressures: 0.5 % of the largest drop of the case for the differences in
  // the friction laws' constants and in the gas constant behind the base
  // volume, plus 1e-4 bar for the peer's rounding to 4 decimals (half a unit
  // on the result and on the source pressure it was reached from).
  double source = 0, lowest = 1e9;
  for (const PeerNode& n : c.nodes) {
    if (n.p_ref_bar == kLawDiffers) continue;
    source = std::max(source, n.p_ref_bar);
    lowest = std::min(lowest, n.p_ref_bar);
  }
  const double tol = 0.005 * (source - lowest) + 1e-4;
  for (size_t i = 0; i < c.nodes.size(); ++i) {
    if (c.nodes[i].p_ref_bar == kLawDiffers) continue;
    EXPECT_NEAR(gauge_bar(static_cast<int32_t>(i + 1)), c.nodes[i].p_ref_bar, tol) << c.name << " node " << i;
  }

  // Velocities: the solver reports them at the lower end's pressure, the
  // peer at the mean pressure; scaled to the mean.
  // Tolerance 0.5 % and the peer's rounding.
  for (size_t j = 0; j < c.pipes.size(); ++j) {
    const PeerPipe& p = c.pipes[j];
    if (p.v_ref_m_s == kLawDiffers) continue;
    const double a = std::sqrt(inspect("NodePsq", p.from + 1)), b = std::sqrt(inspect("NodePsq", p.to + 1));
    const double v = m.links[j + 1].Velocity / kFtPerM * std::min(a, b) / mean_pressure(a, b);
    EXPECT_NEAR(v, p.v_ref_m_s, 0.005 * p.v_ref_m_s + 1e-4) << c.name << " pipe " << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Peer, PeerCases, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(cases()[info.param].name);
                         });

}  // namespace
