// Pipe sizing on small networks whose right sizes follow by hand from the
// velocity formula v = |Q| 0.05092958 Pb T / (P D^2 Tb).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/tests/file_size_limit.h"
#include "solver_fixture.h"

using namespace solver_test;

namespace {

const double kSizes[] = {1.049, 2.067, 3.068, 4.026};

// A model sizing by diameter against a velocity limit (ft/s), with the
// candidate rows of one sizing group.
Model sizing_model(double limit, int candidates = 4) {
  Model m;
  m.header.set(33, "1");
  m.header.set(23, "1");
  m.header.set(8, "0");
  m.header.set(45, std::to_string(limit));
  m.header.set(20, "0");
  m.header.set(21, "0");
  for (int i = 0; i < candidates; ++i) {
    const std::string key = std::to_string(i + 1);
    m.add_pipe_row(key, kSizes[i], 0.0007, 1, 4);
    m.pipe_rows.back().use_when_sizing = 1;
    m.pipe_rows.back().sizing_group = 1;
  }
  return m;
}

int32_t sized_pipe(Model& m, int32_t from, int32_t to, int start_row) {
  const int32_t j = m.link(from, to, 0, std::to_string(start_row));
  m.links[j].Length = 100;
  m.links[j].Equation = 4;
  m.links[j].OKToSize = 1;
  m.links[j].SizingGroup = 1;
  return j;
}

double diameter_of(int32_t j) {
  return inspect("CandidateDiameter", static_cast<int32_t>(inspect("LinkCandidate", j)));
}

// Velocity by hand at the solved pressures (base 14.73 psia, 60 F flowing).
double hand_velocity(double q, double psq_low, double d) {
  return std::fabs(q) * 0.05092958 * 14.73 * 519.67 / (std::sqrt(psq_low) * d * d * 519.67);
}

class Sizing : public ::testing::Test {
 protected:
  void TearDown() override { release(); }
};

}  // namespace

TEST_F(Sizing, TooSmallPipeGrowsToTheFirstCandidateThatHolds) {
  Model m = sizing_model(8);
  m.fixed_node("S", 20);
  m.load_node("A", -2000);
  const int32_t j = sized_pipe(m, 1, 2, 1);
  const Outcome o = size_pipes(m, scratch_model().c_str(), 20);
  ASSERT_TRUE(o.prepared()) << o.header << " " << o.nodes << " " << o.links;
  // 1.049 and 2.067 are too fast for 8 ft/s, 3.068 holds: two enlargements,
  // then the reduction to 2.067 is tried and undone; A is done with (-4)
  // and the source has no path (-1).
  const std::vector<int32_t> expected = {0, 0, -1, 100, 101, 96, 99};
  EXPECT_EQ(o.sizing_trace, expected);
  EXPECT_NEAR(diameter_of(j), 3.068, 1e-5);
  const double psq = inspect("NodePsq", 2);
  EXPECT_GT(hand_velocity(2000, psq, 2.067), 8);
  EXPECT_LT(hand_velocity(2000, psq, 3.068), 8);
}

TEST_F(Sizing, LargestSizeStillTooFastEndsTheRun) {
  Model m = sizing_model(8, 1);  // only 1.049 in
  m.fixed_node("S", 20);
  m.load_node("A", -2000);
  sized_pipe(m, 1, 2, 1);
  const Outcome o = size_pipes(m, scratch_model().c_str(), 20);
  ASSERT_TRUE(o.prepared());
  EXPECT_EQ(o.opti_check, -4);
  EXPECT_EQ(o.sizing_passes, 1);
}

TEST_F(Sizing, OversizedLinksAreReducedOneAtATimeAndTheBreakingStepUndone) {
  Model m = sizing_model(8);
  m.fixed_node("S", 20);
  m.load_node("A", -1000);
  m.load_node("B", -1000);
  const int32_t first = sized_pipe(m, 1, 2, 3);   // carries 2000 cfh
  const int32_t second = sized_pipe(m, 2, 3, 3);  // carries 1000 cfh
  const Outcome o = size_pipes(m, scratch_model().c_str(), 20);
  ASSERT_TRUE(o.prepared());
  // Limits hold at once; the far link is reduced, then the near one, whose
  // reduction breaks the velocity limit and is undone. B's path is then
  // done with (-4) and the source, the last end, has no path (-1).
  const std::vector<int32_t> expected = {-1, 100, 100, 101, 96, 99};
  EXPECT_EQ(o.sizing_trace, expected);
  EXPECT_NEAR(diameter_of(first), 3.068, 1e-5);
  EXPECT_NEAR(diameter_of(second), 2.067, 1e-5);
  EXPECT_LT(hand_velocity(1000, inspect("NodePsq", 3), 2.067), 8);
  EXPECT_GT(hand_velocity(2000, inspect("NodePsq", 2), 2.067), 8);
}

// Each end of the network is worked towards in turn: once every link on the
// path to the lowest end has had its reduction, the run goes on to the
// other end, whose own branch is reduced too.
TEST_F(Sizing, EveryEndIsWorkedTowardsNotOnlyTheLowest) {
  Model m = sizing_model(8);
  m.fixed_node("S", 20);
  m.load_node("A", 0);
  m.load_node("B", -1000);
  m.load_node("C", -500);
  const int32_t trunk = sized_pipe(m, 1, 2, 4);  // 1500 cfh
  const int32_t to_b = sized_pipe(m, 2, 3, 4);   // 1000 cfh
  const int32_t to_c = sized_pipe(m, 2, 4, 4);   // 500 cfh
  const Outcome o = size_pipes(m, scratch_model().c_str(), 50);
  ASSERT_TRUE(o.prepared());
  // B lies lower: its path (B-A, A-S) is reduced first, then B is done with
  // and C's branch is reduced; C done with, the source has no path. One
  // reduction a link: 4.026 to 3.068 each.
  const std::vector<int32_t> expected = {-1, 100, 100, 96, 100, 96, 99};
  EXPECT_EQ(o.sizing_trace, expected);
  for (const int32_t j : {trunk, to_b, to_c}) EXPECT_NEAR(diameter_of(j), 3.068, 1e-5) << j;
  // Each holds 8 ft/s at 3.068 in, by hand.
  EXPECT_LT(hand_velocity(1500, inspect("NodePsq", 2), 3.068), 8);
  EXPECT_LT(hand_velocity(1000, inspect("NodePsq", 3), 3.068), 8);
  EXPECT_LT(hand_velocity(500, inspect("NodePsq", 4), 3.068), 8);
}

TEST_F(Sizing, ChecksWithoutSizingDataReportTheirEnd) {
  Model m = source_and_two_loads();
  ASSERT_TRUE(prepare(m, scratch_model().c_str()).prepared());
  EXPECT_EQ(OptiInitVel(), 0);
  EXPECT_EQ(OptiCheck(), -4);
  EXPECT_EQ(static_cast<int16_t>(OptiOverCheck() & 0xFFFF), -3);
}

namespace {

// One solve of a prepared model, as the sizing driver makes before the
// run-based sizing.
void solve_once() {
  ASSERT_NE(SetSolveArrays(), 0);
  float error = 0;
  int32_t node = 0, unbalanced = 0;
  for (int i = 1; i <= 100; ++i)
    if (CalcRows(i == 1 ? -1 : 0, i, &error, &node, &unbalanced) != 1) break;
  FreeSolveArrays();
}

}  // namespace

TEST_F(Sizing, LongRunsAreSizedFromTheirUpstreamEnd) {
  struct Case {
    int candidates;
    int16_t result;
    double first, second;
  } cases[] = {{4, 0, 3.068, 2.067}, {1, -4, 0, 0}};
  for (const Case& c : cases) {
    Model m = sizing_model(8, c.candidates);
    m.header.set(8, "7");
    m.fixed_node("S", 20);
    m.load_node("A", -1000);
    m.load_node("B", -1000);
    const int32_t first = sized_pipe(m, 1, 2, 1);
    const int32_t second = sized_pipe(m, 2, 3, 1);
    ASSERT_TRUE(prepare(m, scratch_model().c_str()).prepared());
    solve_once();
    EXPECT_EQ(OptiLongRun(), c.result);
    if (c.result == 0) {
      EXPECT_NEAR(diameter_of(first), c.first, 1e-5);
      EXPECT_NEAR(diameter_of(second), c.second, 1e-5);
      EXPECT_EQ(inspect("LinkSizable", first), -1);
      EXPECT_EQ(inspect("LinkSizable", second), -1);
    }
    release();
  }
}

// The sizing log the user reads afterwards is whole, or the run says it is
// not: under a file-size limit its lines are refused and the long run marks
// its log cut (it said nothing, the log stood cut).
TEST_F(Sizing, ALongRunsLogThatCannotBeWrittenWholeIsMarked) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("nv_sizing_log_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const bool limited : {false, true}) {
    SCOPED_TRACE(limited ? "under a limit of 20 bytes" : "room enough");
    const std::string model = (dir / (limited ? "cut" : "whole")).string();
    Model m = sizing_model(8, 4);
    m.header.set(8, "7");
    m.header.set(101, "1");  // the sizing log
    m.fixed_node("S", 20);
    m.load_node("A", -1000);
    m.load_node("B", -1000);
    sized_pipe(m, 1, 2, 1);
    sized_pipe(m, 2, 3, 1);
    ASSERT_TRUE(prepare(m, model).prepared());
    solve_once();
    {
      std::optional<nv::test::FileSizeLimit> limit;
      if (limited) limit.emplace(20);
      EXPECT_EQ(OptiLongRun(), 0);
    }
    EXPECT_EQ(GetSizingLogCut(), limited ? 1 : 0);
    std::error_code ec;
    const auto size = std::filesystem::file_size(model + ".plg", ec);
    if (limited)
      EXPECT_LE(size, 20u);
    else
      EXPECT_GT(size, 20u);
    release();
  }
  std::filesystem::remove_all(dir);
}

TEST_F(Sizing, LongRunWithoutRunsOrBelowItsLimit) {
  {
    Model m = sizing_model(8);
    m.header.set(8, "7");
    m.fixed_node("S", 20);
    m.load_node("A", 0);  // no load and no end link: no run starts
    sized_pipe(m, 1, 2, 1);
    ASSERT_TRUE(prepare(m, scratch_model().c_str()).prepared());
    solve_once();
    EXPECT_EQ(OptiLongRun(), -5);
    release();
  }
  {
    Model m = sizing_model(8);
    m.header.set(8, "7");
    m.header.set(20, "25");  // minimum 25 psig, the source holds 20
    m.fixed_node("S", 20);
    m.load_node("A", -1000);
    sized_pipe(m, 1, 2, 1);
    ASSERT_TRUE(prepare(m, scratch_model().c_str()).prepared());
    solve_once();
    EXPECT_EQ(OptiLongRun(), -6);
  }
}

TEST_F(Sizing, DiversitySizingPutsLinksBackToTheSmallestSize) {
  Model m = sizing_model(8);
  m.header.set(23, "-1");  // a negative sizing kind: back to the smallest between diversity passes
  m.fixed_node("S", 20);
  m.load_node("A", -2000);
  const int32_t j = sized_pipe(m, 1, 2, 3);
  ASSERT_TRUE(prepare(m, scratch_model().c_str()).prepared());
  ASSERT_LT(inspect("SizingOn"), 0);
  EXPECT_NEAR(diameter_of(j), 1.049, 1e-5);  // starts at the group's smallest
  solve_once();
  ASSERT_EQ(OptiCheck(), 0);  // too fast: enlarged
  EXPECT_NEAR(diameter_of(j), 2.067, 1e-5);
  EXPECT_EQ(CheckDiversityOptiD(), 1);
  EXPECT_EQ(CheckDiversityOptiD(), 0);
  CalcDiversityOptiD();
  EXPECT_NEAR(diameter_of(j), 1.049, 1e-5);
  EXPECT_EQ(CheckDiversityOptiD(), 1);
}

// A pipe-table row of no bore above zero stands for its code's number, as
// the store and the lookup take it: a pipe of that code solves as one of a
// code the table lacks. Such a row, and a row whose code an earlier row
// holds, is no size the sizing may give.
TEST_F(Sizing, RowsOfNoBoreOrARepeatedCodeAreNoSize) {
  auto two_nodes = [](bool listed) {
    Model m;
    if (listed) m.add_pipe_row("2", -1, 0.0007, 1, 4);
    m.add_pipe_row("9", 9, 0.0007, 1, 4);
    m.fixed_node("S", 20);
    m.load_node("A", -2000);
    const int32_t j = m.link(1, 2, 0, "2");
    m.links[j].Length = 100;
    m.links[j].Equation = 4;
    return m;
  };
  // The solves write their files in a folder of the test's own.
  TempDir dir;
  const std::string model = dir.path + "/none";
  Model unlisted = two_nodes(false);
  const Outcome a = solve(unlisted, model);
  ASSERT_TRUE(a.prepared()) << a.links;
  const double conductance = inspect("LinkConductance", 1), psq = inspect("NodePsq", 2);
  release();
  Model no_bore = two_nodes(true);
  const Outcome b = solve(no_bore, model);
  ASSERT_TRUE(b.prepared()) << b.links << " record " << b.failed_record;
  EXPECT_DOUBLE_EQ(inspect("LinkConductance", 1), conductance);
  EXPECT_DOUBLE_EQ(inspect("NodePsq", 2), psq);
  release();

  Model m = sizing_model(8, 0);
  for (const auto& [key, bore] : std::vector<std::pair<std::string, double>>{
           {"1", 1.049}, {"2", -1}, {"3", 3.068}, {"3", 2.5}, {"4", 4.026}}) {
    m.add_pipe_row(key, bore, 0.0007, 1, 4);
    m.pipe_rows.back().use_when_sizing = 1;
    m.pipe_rows.back().sizing_group = 1;
  }
  m.fixed_node("S", 20);
  m.load_node("A", -2000);
  const int32_t j = sized_pipe(m, 1, 2, 1);
  const Outcome o = size_pipes(m, model, 20);
  ASSERT_TRUE(o.prepared());
  const int candidates = static_cast<int>(inspect("CandidateDiameter", 0));
  EXPECT_EQ(candidates, 3);
  for (int k = 1; k <= candidates; ++k) {
    EXPECT_GT(inspect("CandidateDiameter", k), 0) << k;
    EXPECT_NE(inspect("CandidateDiameter", k), 2.5f) << k;
  }
  EXPECT_NEAR(diameter_of(j), 3.068, 1e-5);
}
