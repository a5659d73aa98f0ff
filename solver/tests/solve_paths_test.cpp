// The two linear solves of the iteration on the same networks: the envelope
// elimination and the sparse factorisation give the same pressures, statuses
// and pass counts, each solution balances at every node by the flow
// equations written out here, and a rejected pivot or a refused
// factorisation leaves the envelope's results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "solver_fixture.h"
#include "solver_hand.h"
// The benchmark's generated networks, at test sizes.
#include "bench/solver_network_gen.h"

using namespace solver_test;

namespace {

struct Solved {
  Outcome o;
  int path = 0;
  int sparse_passes = 0, fallback_passes = 0, lu_passes = 0, reused_passes = 0, linear_start = 0;
  double upper_size = 0;
  std::vector<double> psq;
  Model m;
};

Solved solve_on(const Model& base, int mode) {
  Solved r;
  r.m = base;
  const int32_t before = NvCalcSolvePath(mode);
  r.o = solve(r.m, scratch_model().c_str());
  NvCalcSolvePath(before);
  r.path = static_cast<int>(inspect("SolvePath"));
  r.sparse_passes = static_cast<int>(inspect("SparsePasses"));
  r.fallback_passes = static_cast<int>(inspect("FallbackPasses"));
  r.lu_passes = static_cast<int>(inspect("LuPasses"));
  r.reused_passes = static_cast<int>(inspect("ReusedFactorPasses"));
  r.linear_start = static_cast<int>(inspect("LinearStart"));
  r.upper_size = inspect("EnvelopeDoubles");
  for (int32_t n = 0; n <= r.m.node_count(); ++n) r.psq.push_back(inspect("NodePsq", n));
  release();
  FreeSolveArrays();
  return r;
}

// Every link's flow from the solved end pressures by the equation written
// out here (level pipes of one gas), then every solved node's balance.
void expect_balanced(const Solved& r, double tolerance) {
  const Model& m = r.m;
  std::vector<double> net(m.nodes.size(), 0.0);
  for (int32_t a = 1; a <= m.link_count(); ++a) {
    const Pdt& p = m.links[a];
    const int code = p.Equation;
    const double k = hand_k(code, std::atof(p.SizeTypeCode), p.Length, p.Efficiency);
    const double q = hand_flow(code, k, r.psq[p.FromNode], r.psq[p.ToNode]);
    net[p.FromNode] -= q;
    net[p.ToNode] += q;
  }
  for (int32_t n = 1; n <= m.node_count(); ++n) {
    if (m.nodes[n].PressureKnown == 0) continue;
    EXPECT_LT(std::fabs(net[n] + m.nodes[n].LoadBase), tolerance * 1.001 + 2e-3) << "node " << n;
  }
}

// The two paths agree: the same status, passes within two, and every node
// pressure within what the flow tolerance leaves open.
void expect_same(const Solved& env, const Solved& sp, double psi) {
  EXPECT_EQ(env.path, 1);
  EXPECT_EQ(sp.path, 2);
  EXPECT_GT(sp.sparse_passes, 0);
  EXPECT_EQ(sp.fallback_passes, 0);
  EXPECT_EQ(sp.upper_size, 0);  // no envelope is stored on the sparse path
  EXPECT_EQ(env.o.iterate, sp.o.iterate);
  EXPECT_EQ(env.o.rows_status, sp.o.rows_status);
  EXPECT_NEAR(env.o.iterations, sp.o.iterations, 2);
  ASSERT_EQ(env.psq.size(), sp.psq.size());
  for (size_t n = 1; n < env.psq.size(); ++n)
    EXPECT_NEAR(std::sqrt(env.psq[n]), std::sqrt(sp.psq[n]), psi) << "node " << n;
}

struct Network {
  const char* name;
  std::function<Model()> make;
  double tolerance;  // header item 11, cfh
};

// A street grid `width` blocks wide and `length` long, fed every 100 blocks.
Model strip(int width, int length) {
  Model m;
  solver_bench::settings(m);
  for (int y = 0; y < length; ++y)
    for (int x = 0; x < width; ++x) {
      const std::string name = std::to_string(y * width + x + 1);
      if (x == width / 2 && y % 100 == 50)
        m.fixed_node(name, 60);
      else
        m.load_node(name, -150);
    }
  for (int y = 0; y < length; ++y)
    for (int x = 0; x < width; ++x) {
      const int id = y * width + x + 1;
      if (x + 1 < width) m.pipe(id, id + 1, 2.067, 300, 4);
      if (y + 1 < length) m.pipe(id, id + width, 2.067, 300, 4);
    }
  return m;
}

class SolvePaths : public ::testing::Test {
 protected:
  void TearDown() override { NvCalcSolvePath(0); }
};

}  // namespace

TEST_F(SolvePaths, GeneratedGridsAndTreesSolveAlikeOnBothPaths) {
  using solver_bench::Pressure;
  const Network nets[] = {
      {"grid low", [] { return solver_bench::grid(900, Pressure::Low); }, 0.1},
      {"grid medium", [] { return solver_bench::grid(900, Pressure::Medium); }, 0.1},
      {"tree low", [] { return solver_bench::tree(1500, Pressure::Low); }, 0.1},
      {"tree medium", [] { return solver_bench::tree(1500, Pressure::Medium); }, 0.1},
      {"grid settling",
       [] {
         // Nodes settle and are taken as known by later rows: the matrix is
         // no longer symmetric and the LU factorisation solves it.
         Model m = solver_bench::grid(900, Pressure::Medium);
         m.header.set(16, "0.1");
         return m;
       },
       0.1},
  };
  for (const Network& net : nets) {
    SCOPED_TRACE(net.name);
    const Model base = net.make();
    const Solved env = solve_on(base, 1);
    const Solved sp = solve_on(base, 2);
    ASSERT_EQ(env.o.iterate, 1);
    expect_same(env, sp, 1e-3);
    EXPECT_EQ(sp.lu_passes > 0, std::string(net.name) == "grid settling");
    expect_balanced(env, net.tolerance);
    expect_balanced(sp, net.tolerance);
  }
}

TEST_F(SolvePaths, TheLuPassesMakeTheEnvelopesCorrections) {
  // Settled nodes taken as known make the rows unsymmetric, and the LU
  // solves them: pass for pass the corrections are the envelope
  // elimination's but for rounding, where the passes' tolerance would hide
  // a matrix taken the wrong way round.
  for (const char* passes : {"20", "30"}) {
    SCOPED_TRACE(passes);
    Model base = solver_bench::grid(900, solver_bench::Pressure::Medium);
    base.header.set(16, "0.1");
    base.header.set(14, passes);
    const Solved env = solve_on(base, 1);
    const Solved sp = solve_on(base, 2);
    EXPECT_GT(sp.lu_passes, 0);
    ASSERT_EQ(env.psq.size(), sp.psq.size());
    double worst = 0;
    for (size_t n = 1; n < env.psq.size(); ++n)
      worst = std::max(worst, std::fabs(env.psq[n] - sp.psq[n]) / std::max(std::fabs(env.psq[n]), 1.0));
    EXPECT_LT(worst, 1e-9);
  }
}

TEST_F(SolvePaths, ALargeMeshSolvedWithEarlierFactorsStillBalances) {
  // A street grid whose factorisation is costly: passes near the solution
  // solve with the factor of an earlier pass, and the solution must still
  // balance at every node by the flow equations, at both pressures.
  using solver_bench::Pressure;
  for (const Pressure p : {Pressure::Low, Pressure::Medium}) {
    SCOPED_TRACE(p == Pressure::Low ? "low" : "medium");
    const Model base = solver_bench::grid(60000, p);
    const Solved sp = solve_on(base, 2);
    ASSERT_EQ(sp.o.iterate, 1);
    EXPECT_EQ(sp.o.rows_status, NV_CALC_ROWS_CONVERGED);
    EXPECT_GT(sp.reused_passes, 0);
    EXPECT_LT(sp.reused_passes, sp.sparse_passes);
    EXPECT_EQ(sp.fallback_passes, 0);
    expect_balanced(sp, 0.1);
    // Such a grid starts from its linearised network's pressures: the solve
    // must end at the solution a tighter tolerance finds too, every node
    // within what the flow tolerance leaves open. The low-pressure grid's
    // usual start, one pressure over whole areas, takes some two dozen
    // passes.
    EXPECT_EQ(sp.linear_start, 1);
    if (p == Pressure::Low) {
      EXPECT_LT(sp.o.iterations, 21);
    }
    Model tight = base;
    tight.header.set(11, "0.001");
    const Solved ref = solve_on(tight, 2);
    ASSERT_EQ(ref.o.iterate, 1);
    ASSERT_EQ(ref.psq.size(), sp.psq.size());
    for (size_t n = 1; n < sp.psq.size(); ++n)
      EXPECT_NEAR(std::sqrt(sp.psq[n]), std::sqrt(ref.psq[n]), 1e-3) << "node " << n;
  }
  // The small grids above never reuse a factor: their factorisation is cheap.
  const Solved small = solve_on(solver_bench::grid(900, Pressure::Low), 2);
  EXPECT_EQ(small.reused_passes, 0);
  EXPECT_EQ(small.linear_start, 0);
}

TEST_F(SolvePaths, RejectedPivotAndRefusedFactorisationKeepTheEnvelopeResults) {
  // A street grid with two unknowns joined only to each other: the first is
  // traced, the second keeps a row with nothing to evaluate, whose pivot is
  // rejected on both paths.
  Model base = solver_bench::grid(400, solver_bench::Pressure::Medium);
  const int32_t a = base.load_node("ISLAND A", 0);
  const int32_t b = base.load_node("ISLAND B", 0);
  base.pipe(a, b, 2.067, 300, 4);
  const Solved env = solve_on(base, 1);
  const Solved sp = solve_on(base, 2);
  ASSERT_EQ(env.o.iterate, 1);
  expect_same(env, sp, 1e-3);
  EXPECT_EQ(env.psq[b], sp.psq[b]);  // never corrected

  // Every factorisation refused: each pass falls back to the envelope
  // elimination of the rows it assembled, so the results are the
  // envelope's to the last bit.
  const Solved refused = solve_on(base, 3);
  EXPECT_EQ(refused.path, 2);
  EXPECT_EQ(refused.fallback_passes, refused.sparse_passes);
  EXPECT_GT(refused.fallback_passes, 0);
  EXPECT_GT(refused.upper_size, 0);
  EXPECT_EQ(refused.o.iterate, env.o.iterate);
  EXPECT_EQ(refused.o.rows_status, env.o.rows_status);
  EXPECT_EQ(refused.o.iterations, env.o.iterations);
  for (size_t n = 1; n < env.psq.size(); ++n) EXPECT_EQ(refused.psq[n], env.psq[n]) << "node " << n;
}

TEST_F(SolvePaths, TheEnvelopeCostChoosesThePath) {
  // Small meshes and trees keep the envelope; a meshed grid whose envelope
  // is costly to eliminate takes the sparse path without being told.
  struct Case {
    Model m;
    int path;
  };
  // The choice itself, whatever path the suite's run forces elsewhere.
  const char* forced = std::getenv("NV_SOLVE_PATH");
  const std::string kept = forced ? forced : "";
  unsetenv("NV_SOLVE_PATH");
  NvCalcSolvePath(0);
  Case cases[] = {{solver_bench::grid(900, solver_bench::Pressure::Low), 1},
                  {solver_bench::tree(10000, solver_bench::Pressure::Low), 1},
                  // A long strip of streets: a costly envelope in all, but
                  // narrow, so each row stays cheap to eliminate.
                  {strip(20, 1000), 1},
                  {solver_bench::grid(4900, solver_bench::Pressure::Low), 2}};
  for (Case& c : cases) {
    ASSERT_TRUE(prepare(c.m, scratch_model().c_str()).prepared());
    ASSERT_EQ(SetSolveArrays(), 1);
    EXPECT_EQ(inspect("SolvePath"), c.path) << c.m.node_count() << " nodes";
    if (c.m.node_count() == 20000) {
      EXPECT_GT(inspect("EnvelopeCost"), 5e6);
    }
    EXPECT_EQ(inspect("EnvelopeDoubles") > 0, c.path == 1);
    FreeSolveArrays();
    release();
  }
  if (forced) setenv("NV_SOLVE_PATH", kept.c_str(), 1);
}
