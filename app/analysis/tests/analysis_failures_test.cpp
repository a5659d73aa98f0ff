// A solve that cannot start: each header refusal of the solver and each
// model the solver's readers refuse, as its log line; the store unchanged.
#include <algorithm>
#include <limits>

#include "analysis/solve_driver.h"
#include "analysis/tests/analysis_test_support.h"
#include "store/model/records.h"

namespace nv::analysis::test {
namespace {

class SolveFailureTest : public SolveTest {};

TEST_F(SolveFailureTest, HeaderRefusalsAsTheirLines) {
  const struct {
    int16_t item;
    const char* value;
    const char* line;
  } cases[] = {
      {10, "0", "   Error Reading Header Data - Invalid Design Factor..."},
      {11, "0", "   Error Reading Header Data - Invalid Convergence Tolerance..."},
      {13, "0", "   Error Reading Header Data - Invalid Divergence Limit..."},
      {14, "0", "   Error Reading Header Data - Invalid Maximum Iteration Value..."},
      // Beyond any whole number the solver keeps: the item's own refusal.
      {13, "7777777777", "   Error Reading Header Data - Invalid Divergence Limit..."},
      {14, "7777777777", "   Error Reading Header Data - Invalid Maximum Iteration Value..."},
      {14, "-1e300", "   Error Reading Header Data - Invalid Maximum Iteration Value..."},
      {15, "-1", "   Error Reading Header Data - Invalid Upper Dampening Factor In Header File..."},
      {16, "-1", "   Error Reading Header Data - Invalid Lower Dampening Factor..."},
      // A limit below 1 runs no iteration: the start values are no solution.
      {14, "-5", "   Error Reading Header Data - Invalid Maximum Iteration Value..."},
      {14, "0.4", "   Error Reading Header Data - Invalid Maximum Iteration Value..."},
      // Past what the solve can use: nothing reduced, nothing ever balanced.
      {15, "1e30", "   Error Reading Header Data - Invalid Upper Dampening Factor In Header File..."},
      {11, "1e-30", "   Error Reading Header Data - Invalid Convergence Tolerance..."},
      // Only the methods there are: 0 none, 1 and 2.
      {42, "9", "   Error Reading Header Data - Invalid Diversity Method..."},
      {42, "-1", "   Error Reading Header Data - Invalid Diversity Method..."},
      {42, "1.5", "   Error Reading Header Data - Invalid Diversity Method..."},
      {42, "7777777777", "   Error Reading Header Data - Invalid Diversity Method..."},
  };
  make_network("tree", {{"S", 60, 0, true}, {"A", 0, -500, false}}, {{1, 2, 1000}});
  const std::string before = store_bytes();
  for (const auto& c : cases) {
    const std::string keep = nv::model::Get_Hdr_Text(c.item);
    nv::model::set_hdr_text(c.item, c.value);
    nv::model::set_hdr_text(98, "On Old Day");
    Solve_Driver("", 0, 1, 1);
    const auto lines = log_lines();
    ASSERT_GE(lines.size(), 3u) << c.line;
    EXPECT_EQ(lines[lines.size() - 2], c.line) << solve_globals().Solve_Log_Text;
    EXPECT_EQ(lines.back(), "   * Solution Terminated *");
    EXPECT_EQ(nv::model::Get_Hdr_Text(98), "On Old Day");
    EXPECT_EQ(store_bytes(), before) << c.line;
    nv::model::set_hdr_text(c.item, keep);
  }
}

// A switch of the header beyond any whole number (pipe sizing) is its
// default, off: the solve is the one of "0", never one of what a cast made
// of it. (A diversity method past its codes is refused, above.)
TEST_F(SolveFailureTest, HeaderSwitchesBeyondAnyWholeNumberAreTheirDefaults) {
  make_network("tree", {{"S", 60, 0, true}, {"A", 0, -500, false}, {"B", 0, -300, false}},
               {{1, 2, 1000}, {2, 3, 800}});
  auto solve_log = [](int16_t item, const char* value) {
    const std::string keep = nv::model::Get_Hdr_Text(item);
    nv::model::set_hdr_text(item, value);
    Solve_Driver("", 0, 0, 1);
    nv::model::set_hdr_text(item, keep);
    return log_lines();
  };
  for (const int16_t item : {33}) {
    SCOPED_TRACE(item);
    const auto off = solve_log(item, "0");
    ASSERT_GE(off.size(), 3u);
    EXPECT_EQ(off.back(), "   Solution Complete.") << solve_globals().Solve_Log_Text;
    for (const char* beyond : {"7777777777", "-7777777777", "1e300"})
      EXPECT_EQ(solve_log(item, beyond), off) << beyond;
  }
}

TEST_F(SolveFailureTest, ModelRefusals) {
  // Every node's pressure fixed: nothing to solve.
  make_network("fixed", {{"S", 60, 0, true}, {"T", 50, 0, true}}, {{1, 2, 1000}});
  Solve_Driver("", 0, 1, 1);
  auto lines = log_lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "   No Unknown Pressures To Calculate...")
      << solve_globals().Solve_Log_Text;
  // A missing table in use stops before the solver.
  nv::model::set_hdr_text(122, "1");
  nv::model::set_hdr_text(66, "none");
  Solve_Driver("", 0, 1, 1);
  // Said as the table loader says it: a missing file does not exist.
  const std::string missing = "The Regulator Property Table (" + settings + "none.rpf) Does Not Exist...";
  EXPECT_TRUE(has(take_messages(), missing));
  // The log keeps the reason the box gave, after the preparation's line.
  auto logged = [](const std::string& reason) {
    const auto l = log_lines();
    return l.size() >= 2 && l[l.size() - 2] == "   Preparing Data For Solution..." &&
           l.back() == "   " + reason;
  };
  EXPECT_TRUE(logged(missing)) << solve_globals().Solve_Log_Text;
  nv::model::set_hdr_text(122, "0");
  // An old, an empty and a missing pipe table, each as the table loader found it.
  const std::string table = settings + "pipes.ppf";
  // A table refused on opening for a row that is not a number: the solve
  // says which table and why, not that its version is old.
  for (const char* kind : {"old", "empty", "missing", "refused"}) {
    SCOPED_TRACE(kind);
    std::filesystem::remove(table);
    if (std::string(kind) == "old") write_pipe_table(table, {{kPipeCode, kPipeInside}}, "NV.9.0");
    if (std::string(kind) == "empty") std::ofstream(table, std::ios::binary).flush();
    if (std::string(kind) == "refused")
      write_pipe_table(table, {{"2 PE", 1.943}, {kPipeCode, std::numeric_limits<double>::quiet_NaN()}});
    load_tables();
    take_messages();
    Solve_Driver("", 0, 1, 1);
    const std::string expected =
        std::string(kind) == "old"
            ? "The Pipe Property Table Version Is Not Current. Import It Before Continuing..."
        : std::string(kind) == "refused"
            ? "The Pipe Property Table (" + table +
                  ") Cannot Be Used - Row 2 Holds A Value That Is Not A Number..."
        : std::string(kind) == "empty" ? "The Pipe Property Table (" + table + ") Is Empty..."
                                       : "The Pipe Property Table (" + table + ") Does Not Exist...";
    EXPECT_TRUE(has(take_messages(), expected)) << expected;
    EXPECT_TRUE(logged(expected)) << solve_globals().Solve_Log_Text;
    EXPECT_EQ(solve_globals().Solve_Log_Text.find("Iteration"), std::string::npos);
    EXPECT_EQ(nv::model::Get_Hdr_Text(33), "0");
  }
}

// Sizes and results that are not numbers: a pipe of the code "nan", once
// solved as a diameter of NaN to "Solution Complete." over pressures of
// NaN, has no diameter and is refused by its record, as is one of an
// efficiency no pipe has (NaN, -1), and one of a gas of gravity NaN.
TEST_F(SolveFailureTest, SizesAndResultsThatAreNotNumbersAreNoSolution) {
  make_network("tree", {{"S", 60, 0, true}, {"A", 0, -500, false}, {"B", 0, -300, false}},
               {{1, 2, 1000}, {2, 3, 800}});
  auto lines_have = [](const std::string& line) {
    const auto l = log_lines();
    return std::find(l.begin(), l.end(), line) != l.end();
  };
  SetPdtVal(2, 7, "nan", 0);
  Solve_Driver("", 0, 1, 1);
  EXPECT_TRUE(lines_have("   Zero Diameter - Pipe Record: 2...")) << solve_globals().Solve_Log_Text;
  EXPECT_FALSE(lines_have("   Solution Complete."));
  SetPdtVal(2, 7, kPipeCode, 0);
  for (const float e : {std::numeric_limits<float>::quiet_NaN(), -1.0f}) {
    GetPdtAddress()[2].Efficiency = e;
    Solve_Driver("", 0, 1, 1);
    EXPECT_TRUE(lines_have("   Efficiency Out Of Range - Pipe Record: 2..."))
        << solve_globals().Solve_Log_Text;
    EXPECT_FALSE(lines_have("   Solution Complete."));
  }
  GetPdtAddress()[2].Efficiency = 1;
  // A gravity of NaN, which no setter takes, is named by its record and
  // field before anything is solved on it (it once solved to a pressure of
  // NaN at B, named only once the results were in).
  GetNdtAddress()[3].SpecificGravity = std::numeric_limits<float>::quiet_NaN();
  const std::string before = store_bytes();
  Solve_Driver("", 0, 1, 1);
  EXPECT_TRUE(lines_have("   Specific Gravity Is Not A Number - Node Record: 3..."))
      << solve_globals().Solve_Log_Text;
  EXPECT_FALSE(lines_have("   Solution Complete."));
  EXPECT_EQ(log_lines().back(), "   * Solution Terminated *");
  EXPECT_EQ(store_bytes(), before);
}

}  // namespace
}  // namespace nv::analysis::test
