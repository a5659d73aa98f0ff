// Ordering of the unknowns, dead-end tracing and the envelope of the nodal
// matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "solver_fixture.h"

using namespace solver_test;

namespace {

class SolverOrdering : public ::testing::Test {
 protected:
  void TearDown() override { release(); }
};

// Row-by-row fill of the elimination: each row reaches the last column of
// every earlier row inside its envelope.
std::vector<int> expected_fill(const std::vector<int>& first, const std::vector<int>& last) {
  std::vector<int> widened = last;
  for (size_t k = 1; k < first.size(); ++k)
    for (int m = first[k]; m < static_cast<int>(k); ++m) widened[k] = std::max(widened[k], widened[m]);
  return widened;
}

}  // namespace

TEST_F(SolverOrdering, WorkedExampleBreadthFirst) {
  Model m;
  for (int i = 1; i <= 4; ++i) m.fixed_node("F" + std::to_string(i), 20);
  for (int i = 5; i <= 10; ++i) m.load_node("U" + std::to_string(i), -10);
  m.pipe(1, 5, 2, 100, 4);
  m.pipe(5, 9, 2, 100, 4);
  m.pipe(5, 7, 2, 100, 4);
  m.pipe(9, 6, 2, 100, 4);
  m.pipe(9, 10, 2, 100, 4);
  m.pipe(7, 8, 2, 100, 4);
  m.pipe(2, 6, 2, 100, 4);
  m.pipe(3, 8, 2, 100, 4);
  m.pipe(4, 10, 2, 100, 4);
  const Outcome o = prepare(m, scratch_model().c_str(), false, /*trace=*/false);
  ASSERT_EQ(o.columns, 0);
  EXPECT_EQ(inspect("NodeColumn", 5), 1);
  EXPECT_EQ(inspect("NodeColumn", 9), 2);
  EXPECT_EQ(inspect("NodeColumn", 7), 3);
  EXPECT_EQ(inspect("NodeColumn", 6), 4);  // the neighbours of 9 before those of 7
  EXPECT_EQ(inspect("NodeColumn", 10), 5);
  EXPECT_EQ(inspect("NodeColumn", 8), 6);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(inspect("NodeColumn", i), 0);
  EXPECT_EQ(inspect("UnknownCount"), 6);
  // Envelope of column 1 (node 5): neighbours in columns 2 and 3.
  EXPECT_EQ(inspect("RowFirst", 1), 1);
  // Column 4 (node 6) touches only column 2 (node 9).
  EXPECT_EQ(inspect("RowFirst", 4), 2);
  // Two-step reach of column 1: the neighbours of 9 and 7 reach column 6.
  EXPECT_GE(inspect("MaxRowLength"), 6);
}

TEST_F(SolverOrdering, EnvelopeHoldsTheFillOfAMeshedGrid) {
  Model m;
  const int n = 8;
  m.fixed_node("SRC", 30);
  for (int i = 0; i < n * n; ++i) m.load_node("G" + std::to_string(i), -5);
  m.pipe(1, 2, 4, 300, 4);
  for (int r = 0; r < n; ++r)
    for (int q = 0; q < n; ++q) {
      const int id = 2 + r * n + q;
      if (q + 1 < n) m.pipe(id, id + 1, 2, 300, 4);
      if (r + 1 < n) m.pipe(id, id + n, 2, 300, 4);
    }
  const Outcome o = prepare(m, scratch_model().c_str(), false, true);
  ASSERT_EQ(o.columns, 0);
  const int u = static_cast<int>(inspect("UnknownCount"));
  ASSERT_EQ(u, n * n);
  // Envelope from the neighbours alone, then its fill, computed here.
  std::vector<int> first(u + 1), last(u + 1);
  for (int k = 1; k <= u; ++k) {
    first[k] = static_cast<int>(inspect("RowFirst", k));
    last[k] = static_cast<int>(inspect("RowLast", k));
  }
  const std::vector<int> fill = expected_fill(first, last);
  int longest = 0, widest = 0;
  for (int k = 1; k <= u; ++k) {
    EXPECT_EQ(last[k], fill[k]) << "row " << k << " must hold its fill";
    longest = std::max(longest, fill[k] - k + 1);
    widest = std::max(widest, fill[k] - first[k] + 1);
  }
  EXPECT_GE(inspect("MaxRowLength"), longest);
  EXPECT_GE(inspect("MaxBandWidth"), widest);
}

TEST_F(SolverOrdering, TracedChainCarriesTheLoadsBeyond) {
  Model m;
  const int32_t s = m.fixed_node("S", 20);
  const int32_t a = m.load_node("A", -100);
  const int32_t b = m.load_node("B", -100);
  const int32_t c = m.load_node("C", -10);
  const int32_t d = m.load_node("D", -20);
  const int32_t e = m.load_node("E", -30);
  m.pipe(s, a, 2, 100, 4);  // 1
  m.pipe(a, b, 2, 100, 4);  // 2
  m.pipe(b, s, 2, 100, 4);  // 3: the meshed core S-A-B
  m.pipe(a, c, 2, 100, 4);  // 4: chain A-C-D-E
  m.pipe(d, c, 2, 100, 4);  // 5 (drawn towards the core)
  m.pipe(d, e, 2, 100, 4);  // 6
  const Outcome o = prepare(m, scratch_model().c_str(), false, true);
  EXPECT_EQ(o.trace, 1);
  EXPECT_EQ(inspect("UnknownCount"), 2);
  EXPECT_EQ(inspect("LinkCode", 6), 104);
  EXPECT_DOUBLE_EQ(inspect("LinkFlow", 6), 30);
  EXPECT_EQ(inspect("LinkCode", 5), 104);
  EXPECT_DOUBLE_EQ(inspect("LinkFlow", 5), -50);  // from D to C is against the flow
  EXPECT_EQ(inspect("LinkCode", 4), 104);
  EXPECT_DOUBLE_EQ(inspect("LinkFlow", 4), 60);
  for (int32_t n : {c, d, e}) {
    EXPECT_EQ(inspect("NodeKind", n), 5);
    EXPECT_EQ(inspect("NodeColumn", n), 0);
  }
  EXPECT_EQ(inspect("TraceLinks", 0), 3);
  EXPECT_EQ(inspect("TraceLinks", 1), 6);
  EXPECT_EQ(inspect("TraceLinks", 3), 4);
  EXPECT_EQ(inspect("LinkCode", 1), 4);
}

TEST_F(SolverOrdering, DevicesAndPairsAreNotTracedThrough) {
  Model m;
  nv::store::RLut r{};
  std::strcpy(r.key, "R");
  m.regulator_rows.push_back(r);
  m.fixed_node("S", 60);
  m.load_node("O", -10);  // behind a regulator: not traced
  m.load_node("P1", -5);  // two unknowns joined only to each other
  m.load_node("P2", -5);
  m.link(1, 2, 1, "R");
  m.links[1].Length = 20;
  m.pipe(3, 4, 2, 100, 4);
  m.load_node("LONE", -1);  // an unknown without links
  const Outcome o = prepare(m, scratch_model().c_str(), false, true);
  EXPECT_EQ(inspect("LinkCode", 1), 11);
  EXPECT_EQ(inspect("LinkCode", 2), 104);
  EXPECT_EQ(inspect("NodeKind", 3), 5);
  EXPECT_NE(inspect("NodeColumn", 4), 0);  // keeps its row, with nothing to evaluate
  EXPECT_EQ(inspect("NodeColumn", 5), 0);
  EXPECT_NE(inspect("NodeColumn", 2), 0);  // held by the regulator, still a column
  EXPECT_EQ(inspect("UnknownCount"), 2);
}

TEST_F(SolverOrdering, NoUnknownsNoNumbering) {
  Model m;
  m.fixed_node("S", 20);
  m.fixed_node("T", 10);
  m.pipe(1, 2, 2, 100, 4);
  const Outcome o = prepare(m, scratch_model().c_str(), false, true);
  EXPECT_EQ(o.nodes, 0);
  EXPECT_EQ(o.columns, 0);
  EXPECT_EQ(inspect("MaxRowLength"), 0);
  EXPECT_EQ(inspect("MaxBandWidth"), 0);
  // Both ends fixed: the starting flow of the link's equation.
  EXPECT_GT(inspect("LinkFlow", 1), 0);
}
