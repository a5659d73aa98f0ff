// Gas mixing and temperature tracking inside the iteration.
#include <gtest/gtest.h>

#include <cmath>

#include "solver_fixture.h"

using namespace solver_test;

namespace {

class SolverThermal : public ::testing::Test {
 protected:
  void TearDown() override { release(); }
};

// Two sources of different gas feeding one consumer.
Model two_sources() {
  Model m;
  const int32_t s1 = m.fixed_node("S1", 30);
  const int32_t s2 = m.fixed_node("S2", 30);
  const int32_t n = m.load_node("N", -4000);
  m.nodes[s1].SpecificGravity = 0.6f;
  m.nodes[s2].SpecificGravity = 0.8f;
  m.nodes[s1].Temperature = 60;
  m.nodes[s2].Temperature = 100;
  m.nodes[n].SpecificGravity = -0.6f;  // no gas of its own
  m.nodes[n].TemperatureKnown = 1;     // computed
  m.pipe(s1, n, 2.067, 1000, 4);
  m.pipe(s2, n, 3.068, 1500, 4);
  return m;
}

}  // namespace

TEST_F(SolverThermal, MixedGravityIsFlowWeighted) {
  Model m = two_sources();
  m.header.set(29, "1");
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_EQ(o.iterate, 1) << o.rows_status;
  const double q1 = m.links[1].FlowRate, q2 = m.links[2].FlowRate;
  ASSERT_GT(q1, 0);
  ASSERT_GT(q2, 0);
  // Stored negative: computed, not given.
  EXPECT_NEAR(-m.nodes[3].SpecificGravity, (0.6 * q1 + 0.8 * q2) / (q1 + q2), 2e-5);
  EXPECT_NEAR(std::fabs(q1 + q2 - 4000), 0, 0.02);
  // The sources keep their own gas.
  EXPECT_FLOAT_EQ(m.nodes[1].SpecificGravity, 0.6f);
}

TEST_F(SolverThermal, NoHeatExchangeKeepsTheGasTemperature) {
  Model m = two_sources();
  m.header.set(28, "1");
  m.header.set(32, "4");  // fixed coefficient
  m.header.set(26, "50");
  m.header.set(27, "0");  // of 0: no exchange with the ground
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_EQ(o.iterate, 1) << o.rows_status;
  const double q1 = m.links[1].FlowRate, q2 = m.links[2].FlowRate;
  EXPECT_NEAR(m.nodes[3].Temperature, (60 * q1 + 100 * q2) / (q1 + q2), 1e-3);
  EXPECT_FLOAT_EQ(m.nodes[1].Temperature, 60.0f);  // given
}

TEST_F(SolverThermal, GroundCoolsTheGasTowardsItsTemperature) {
  Model m = two_sources();
  m.header.set(28, "1");
  m.header.set(32, "4");
  m.header.set(26, "50");
  m.header.set(27, "0.5");
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_EQ(o.iterate, 1) << o.rows_status;
  const double q1 = m.links[1].FlowRate, q2 = m.links[2].FlowRate;
  // Each stream's outlet temperature by the exchange law, written out.
  const double cp = 1.3 * 0.0687 / (0.6f * 0.3), cp2 = 1.3 * 0.0687 / (0.8f * 0.3);
  const double rho_b1 = 28.9625 * 0.6f * 14.73f / (10.7316 * 519.67f);
  const double rho_b2 = 28.9625 * 0.8f * 14.73f / (10.7316 * 519.67f);
  const double t1 = 50 + (60 - 50) * std::exp(-0.5 * M_PI * 2.067 * 1000 / (12 * q1 * rho_b1 * cp));
  const double t2 = 50 + (100 - 50) * std::exp(-0.5 * M_PI * 3.068 * 1500 / (12 * q2 * rho_b2 * cp2));
  EXPECT_NEAR(m.nodes[3].Temperature, (t1 * q1 + t2 * q2) / (q1 + q2), 0.05);
  EXPECT_LT(m.nodes[3].Temperature, (60 * q1 + 100 * q2) / (q1 + q2));
  EXPECT_NEAR(m.links[1].HeatTransferCoeff, 0.5f, 1e-6);
}
