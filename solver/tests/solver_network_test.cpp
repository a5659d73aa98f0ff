// Steady-state solves checked independently: every link's flow recomputed
// from the solved end pressures with the flow equation written out here,
// and every node's balance to the solve tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "solver_fixture.h"
#include "solver_hand.h"

using namespace solver_test;

namespace {

// Solve tolerance that check_solution assumes, so a test calling it must leave the header at a
// tolerance no looser than this. LowPressureNetwork sets item 11 to 0.001 and therefore runs its
// own checks instead.
constexpr double kTolerance = 0.01;  // cfh, header item 11

// Filled by each test as it adds pipes, keyed by the link index that pipe() returns.
// check_solution reads both maps with at(), so a link without an entry throws instead of being
// passed over.
struct Check {
  // Hand conductance of each link (index 1..links).
  std::map<int32_t, double> k;
  std::map<int32_t, int> code;
};

// Squared absolute pressure of node n, read from the solver's own state. Its square root less
// patm6(0) is compared with the pressure written back to the node record.
double psq(int32_t n) { return inspect("NodePsq", n); }

// Recomputes every link flow and checks it against the written-back flow,
// then checks every solved node's balance.
void check_solution(const Model& m, const Check& c) {
  // Sized like m.nodes and indexed by node number from 1, so slot 0 stays unused.
  std::vector<double> net(m.nodes.size(), 0.0);
  for (int32_t a = 1; a <= m.link_count(); ++a) {
    const Pdt& p = m.links[a];
    const double q = hand_flow(c.code.at(a), c.k.at(a), psq(p.FromNode), psq(p.ToNode));
    // The relative part covers large flows and the constant keeps the bound above zero when a link
    // is nearly still. At 20000 the allowance is 2.002.
    EXPECT_NEAR(p.FlowRate, q, 1e-4 * std::fabs(q) + 2e-3) << "link " << a;
    // The balance sums the recomputed q, not FlowRate, so it tests the solved pressures
    // independently of the written-back flows. Flow leaves FromNode and enters ToNode; a negative
    // q reverses both.
    net[p.FromNode] -= q;
    net[p.ToNode] += q;
  }
  for (int32_t n = 1; n <= m.node_count(); ++n) {
    const Ndt& rec = m.nodes[n];
    if (rec.PressureKnown == 0) continue;
    // Demands are negative loads, so inflow and load cancel: a node drawing 20000 has net 20000
    // and LoadBase -20000. The bound comes to 0.01201.
    EXPECT_LT(std::fabs(net[n] + rec.LoadBase), kTolerance * 1.001 + 2e-3) << "node " << n;
    // The written-back pressure is the solved one.
    EXPECT_NEAR(rec.Pressure, std::sqrt(psq(n)) - patm6(0), 2e-4 * std::sqrt(psq(n))) << "node " << n;
  }
}

class SolverNetwork : public ::testing::Test {
 protected:
  void TearDown() override { release(); }
};

}  // namespace

TEST_F(SolverNetwork, SinglePipeMatchesClosedForm) {
  Model m;
  const int32_t src = m.fixed_node("SRC", 50.0);
  const int32_t end = m.load_node("END", -20000.0);
  m.pipe(src, end, 4.026, 5280, 4);
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_TRUE(o.prepared()) << o.header << " " << o.nodes << " " << o.links;
  ASSERT_EQ(o.iterate, 1);
  EXPECT_EQ(o.rows_status, NV_CALC_ROWS_CONVERGED);
  const double K = hand_k(4, 4.026, 5280);
  const double p1 = 50.0 + patm6(0);
  // The flow law q = K sqrt(p1^2 - p2^2) solved for p2 in absolute pressure, hence the added
  // patm6(0) above.
  const double p2 = std::sqrt(p1 * p1 - (20000.0 / K) * (20000.0 / K));
  EXPECT_NEAR(std::sqrt(psq(end)), p2, 1e-4);
  EXPECT_NEAR(m.nodes[end].Pressure, p2 - patm6(0), 2e-4);
  EXPECT_NEAR(m.links[1].FlowRate, 20000.0, 0.05);
  Check c;
  c.k[1] = K;
  c.code[1] = 4;
  check_solution(m, c);
  // rfind with position 0 can only match at the very start, so this is a prefix test.
  EXPECT_EQ(o.solve_text.rfind("On ", 0), 0u) << o.solve_text;
}

TEST_F(SolverNetwork, LoopOfFourPipes) {
  Model m;
  const int32_t s = m.fixed_node("S", 60.0);
  const int32_t a = m.load_node("A", -3000.0);
  const int32_t b = m.load_node("B", -5000.0);
  const int32_t d = m.load_node("D", -4000.0);
  Check c;
  auto add = [&](int32_t f, int32_t t, double dia, double len) {
    const int32_t j = m.pipe(f, t, dia, len, 4);
    c.k[j] = hand_k(4, dia, len);
    c.code[j] = 4;
  };
  add(s, a, 3.068, 2000);
  add(a, b, 2.067, 1500);
  add(b, d, 2.067, 1800);
  add(d, s, 3.068, 2500);
  // A chord across the ring S-A-B-D, which splits it into the loops S-A-D and A-B-D. Flows must
  // then satisfy two loops at once.
  add(a, d, 1.61, 3000);
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_TRUE(o.prepared());
  ASSERT_EQ(o.iterate, 1) << "status " << o.rows_status << " after " << o.iterations;
  check_solution(m, c);
}

TEST_F(SolverNetwork, GridWithTwoSourcesAndMixedEquations) {
  Model m;
  // A 4 x 4 street grid, sources at two corners, every block another law.
  const int n = 4;
  std::vector<int32_t> id(n * n);
  for (int r = 0; r < n; ++r)
    for (int q = 0; q < n; ++q) {
      const std::string name = "N" + std::to_string(r) + std::to_string(q);
      const bool source = (r == 0 && q == 0) || (r == n - 1 && q == n - 1);
      // Loads vary with the diagonal: at r = 1, q = 1 the remainder is 2 and the load is -1000.
      id[r * n + q] = source ? m.fixed_node(name, r == 0 ? 45.0 : 40.0)
                             : m.load_node(name, -800.0 - 100.0 * ((r + q) % 3));
    }
  const int codes[] = {4, 1, 6, 7, 3, 8, 10, 13, 15};
  Check c;
  int next = 0;
  auto add = [&](int32_t f, int32_t t) {
    // next is advanced here, before the size and length use it. The first pipe gets code 4, then
    // with next = 1 a diameter of 2.567 and a length of 640.
    const int code = codes[next++ % 9];
    const double dia = 2.067 + 0.5 * (next % 3), len = 600 + 40 * (next % 5);
    const int32_t j = m.pipe(f, t, dia, len, code, 1.0, 0.0006);
    c.k[j] = hand_k(code, dia, len, 1.0, 0.0006);
    c.code[j] = code;
  };
  for (int r = 0; r < n; ++r)
    for (int q = 0; q < n; ++q) {
      // Linking only to the right and downwards adds each block once, 24 pipes in all, so the nine
      // codes each occur at least twice.
      if (q + 1 < n) add(id[r * n + q], id[r * n + q + 1]);
      if (r + 1 < n) add(id[r * n + q], id[(r + 1) * n + q]);
    }
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_TRUE(o.prepared());
  ASSERT_EQ(o.iterate, 1) << "status " << o.rows_status << " after " << o.iterations;
  check_solution(m, c);
  // Both sources deliver.
  double out = 0;
  for (int32_t j = 1; j <= m.link_count(); ++j) {
    if (m.links[j].FromNode == id[0]) out += m.links[j].FlowRate;
    if (m.links[j].ToNode == id[0]) out -= m.links[j].FlowRate;
  }
  EXPECT_GT(out, 0.0);
}

TEST_F(SolverNetwork, LowPressureNetwork) {
  Model m;
  // Must be set before solve(). The balance check at the end of this test uses the same 0.001.
  m.header.set(11, "0.001");
  const int32_t s = m.fixed_node("S", 0.25);  // about 7 inches of water
  std::vector<int32_t> ids{s};
  for (int i = 1; i <= 6; ++i) ids.push_back(m.load_node("L" + std::to_string(i), -60.0));
  const int codes[] = {2, 16, 18, 32, 37, 51, 2, 16};
  // Positions in ids counted from 1, hence the - 1 below; 1 is the source. The pairs form a ring
  // of seven nodes with 2-6 as a chord.
  const int32_t pairs[][2] = {{1, 2}, {2, 3}, {3, 4}, {1, 5}, {5, 6}, {6, 7}, {4, 7}, {2, 6}};
  Check c;
  for (int i = 0; i < 8; ++i) {
    const int code = codes[i];
    const int32_t j = m.pipe(ids[pairs[i][0] - 1], ids[pairs[i][1] - 1], 2.067, 300 + 50 * i, code);
    c.k[j] = hand_k(code, 2.067, 300 + 50 * i);
    c.code[j] = code;
  }
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_TRUE(o.prepared());
  ASSERT_EQ(o.iterate, 1) << "status " << o.rows_status << " after " << o.iterations;
  std::vector<double> net(m.nodes.size(), 0.0);
  for (int32_t a = 1; a <= m.link_count(); ++a) {
    const Pdt& p = m.links[a];
    const double q = hand_flow(c.code[a], c.k[a], psq(p.FromNode), psq(p.ToNode));
    EXPECT_NEAR(p.FlowRate, q, 1e-4 * std::fabs(q) + 1e-3) << a;
    net[p.FromNode] -= q;
    net[p.ToNode] += q;
  }
  // Starts at 2 because the source was created first and has no fixed load to balance. Each other
  // node draws 60.
  for (int32_t n = 2; n <= m.node_count(); ++n)
    EXPECT_LT(std::fabs(net[n] - 60.0), 0.001 * 1.001 + 1e-3) << n;
}

TEST_F(SolverNetwork, BranchesWithDeadEndsAreTracedAndFilledIn) {
  Model m;
  const int32_t s = m.fixed_node("S", 30.0);
  const int32_t a = m.load_node("A", -1000.0);
  const int32_t b = m.load_node("B", -1000.0);
  const int32_t c1 = m.load_node("C1", -200.0);
  const int32_t c2 = m.load_node("C2", -300.0);
  const int32_t c3 = m.load_node("C3", -400.0);
  const int32_t d = m.load_node("D", -150.0);
  Check c;
  auto add = [&](int32_t f, int32_t t, double dia, double len, int code) {
    const int32_t j = m.pipe(f, t, dia, len, code);
    c.k[j] = hand_k(code, dia, len);
    c.code[j] = code;
    return j;
  };
  add(s, a, 3.068, 1000, 4);
  add(a, b, 2.067, 800, 4);
  add(b, s, 2.067, 1200, 4);
  // Carries everything beyond A on this chain: 200 + 300 + 400 = 900. The next link carries 300 +
  // 400 = 700.
  const int32_t l1 = add(a, c1, 1.61, 400, 4);  // chain A - C1 - C2 - C3
  const int32_t l2 = add(c1, c2, 1.38, 300, 1);
  const int32_t l3 = add(c3, c2, 1.049, 250, 6);  // drawn towards the core
  const int32_t l4 = add(b, d, 1.049, 150, 4);    // a single dead end
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_TRUE(o.prepared());
  ASSERT_EQ(o.iterate, 1);
  // The traced links carry the loads beyond them.
  EXPECT_NEAR(m.links[l1].FlowRate, 900.0, 1e-3);
  EXPECT_NEAR(m.links[l2].FlowRate, 700.0, 1e-3);
  // The link runs from C3 to C2 while gas flows out to C3, so its 400 is negative.
  EXPECT_NEAR(m.links[l3].FlowRate, -400.0, 1e-3);
  EXPECT_NEAR(m.links[l4].FlowRate, 150.0, 1e-3);
  // Their end pressures were filled in from the drops: the law gives the flow back.
  check_solution(m, c);
}

TEST_F(SolverNetwork, ValveAndColebrookPipeInSeries) {
  Model m;
  nv::store::VLut v{};
  std::strcpy(v.key, "GATE 2");
  v.equation = 1;
  v.equivalent_d = 2;
  v.valve_factor = 4;
  m.valve_rows.push_back(v);
  const int32_t s = m.fixed_node("S", 50);
  // With no load here, the valve flow is exactly what the two pipes leaving A carry.
  const int32_t a = m.load_node("A", 0);
  const int32_t b = m.load_node("B", -30000);
  const int32_t c = m.load_node("C", -100);
  const int32_t valve = m.link(s, a, 3, "GATE 2");
  m.links[valve].Length = 100;  // fully open
  m.pipe(a, b, 3.068, 2000, 14, 1.0, 0.0018);
  m.pipe(a, c, 2.067, 1000, 4);
  m.pipe(c, b, 2.067, 1000, 4);
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_EQ(o.iterate, 1) << o.rows_status;
  // Valve: K / sqrt(T g) sqrt(U^2 - U P_lo), U the higher end's pressure.
  const double pu = std::sqrt(psq(s)), pl = std::sqrt(psq(a));
  // Works out to 81312 from the figures in the valve row above.
  const double kv = 2.0 * 2.0 * 40656 / std::sqrt(4.0);
  const double qv = kv / std::sqrt(kT * kGravity) * std::sqrt(pu * pu - pu * pl);
  EXPECT_NEAR(m.links[valve].FlowRate, qv, 1e-4 * qv + 0.01);
  // The valve is the only way out of the source, so it must pass both loads, 30000 + 100.
  EXPECT_NEAR(qv, 30100, 0.1);
  // Colebrook: K F sqrt(Pa^2 - Pb^2), F from -4 log10(e / 3.7 D + 1.255 F / Re).
  const double D = 3.068, e = 0.0018;
  const double K = hand_k(14, D, 2000);
  const double dp = psq(a) - psq(b);
  // Reynolds number per unit of flow, so q * r below is Re.
  const double r = kGravity * 0.011466 * kPb / kTb / (D * kViscosity);
  double F = 10, q = 0;
  // F cancels in F / q because q is proportional to F, so the bracket is constant and the values
  // settle by the second pass. The starting 10 only has to be nonzero.
  for (int i = 0; i < 200; ++i) {
    q = K * F * std::sqrt(dp);
    F = -4 * std::log10(e / (3.7 * D) + 1.255 * F / (q * r));
  }
  // The law's factor is refined to 1 % per evaluation.
  EXPECT_NEAR(m.links[2].FlowRate, q, 0.01 * q);
}

TEST_F(SolverNetwork, MeshedStreetGridOfFourHundredNodes) {
  Model m;
  const int n = 20;
  Check c;
  for (int r = 0; r < n; ++r)
    for (int q = 0; q < n; ++q) {
      const std::string name = "G" + std::to_string(r * n + q);
      // Two sources inside the grid feed the other 398 nodes, a total demand of 59700.
      if ((r == 5 && q == 5) || (r == 14 && q == 12))
        m.fixed_node(name, 25);
      else
        m.load_node(name, -150);
    }
  for (int r = 0; r < n; ++r)
    for (int q = 0; q < n; ++q) {
      // Relies on nodes being numbered from 1 in the row order in which the loop above created
      // them: r = 5, q = 5 is node 106.
      const int id = r * n + q + 1;
      auto add = [&](int other) {
        const int32_t j = m.pipe(id, other, 2.067, 300, 4);
        c.k[j] = hand_k(4, 2.067, 300);
        c.code[j] = 4;
      };
      if (q + 1 < n) add(id + 1);
      if (r + 1 < n) add(id + n);
    }
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_EQ(o.iterate, 1) << o.rows_status;
  check_solution(m, c);
}
