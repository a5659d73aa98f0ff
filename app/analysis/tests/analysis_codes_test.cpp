// Every code of the solver's header intake, node reader and link reader as
// its log line (with the record it names), an island without a source and a
// diverging solution, and the iteration loop's edge cases, through the real
// solver and through scripted fakes of its exports.
#include <filesystem>
#include <functional>
#include <regex>

#include "analysis/solve_driver.h"
#include "analysis/solve_entry.h"
#include "analysis/tests/analysis_test_support.h"
#include "store/model/records.h"

namespace nv::analysis::test {
namespace {

using nv::model::Get_Hdr_Text;
using nv::model::set_hdr_text;

// What the fakes answer.
struct Script {
  static inline int32_t node_code = 1, pipe_code = 0, record = 0;
  static inline std::vector<int32_t> rows;  // CalcRows statuses in turn
  static inline size_t row = 0;
  static inline int32_t solve_arrays = 1;
  static int32_t read_nodes(const char*, const char*, int32_t, int32_t* rec, void*, const void*, int32_t,
                            int16_t, const char*, int16_t) {
    *rec = record;
    return node_code;
  }
  static int32_t read_pipes(int32_t, int32_t* rec, void*, const void*, int32_t, int32_t*, int32_t*,
                            int32_t*) {
    *rec = record;
    return pipe_code;
  }
  static int32_t calc_rows(int32_t, int32_t, float* error, int32_t* node, int32_t* unbalanced) {
    *error = 12.5f;
    *node = 1;
    *unbalanced = 2;
    return row < rows.size() ? rows[row++] : 4;
  }
  static int32_t set_solve_arrays() { return solve_arrays; }
};

class SolveCodesTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    make_network("tree", {{"S", 60, 0, true}, {"A", 0, -5000, false}, {"B", 0, -3000, false}},
                 {{1, 2, 1000}, {2, 3, 500}});
    Script::node_code = 1;
    Script::pipe_code = 0;
    Script::record = 0;
    Script::rows.clear();
    Script::row = 0;
    Script::solve_arrays = 1;
  }
  // The line before the closing lines of a solve without its log window.
  std::string failure_line() {
    const auto lines = log_lines();
    return lines.size() >= 2 ? lines[lines.size() - 2] : std::string();
  }
};

TEST_F(SolveCodesTest, EveryHeaderRefusal) {
  // Each change on its own; sizing ones solve with item 33 on.
  const struct {
    std::vector<std::pair<int16_t, const char*>> items;
    bool sizing;
    const char* line;
  } cases[] = {
      {{{0, "0"}}, false, "Invalid Base Pressure..."},
      {{{0, "-14.73"}}, false, "Invalid Base Pressure..."},
      {{{0, "3e38"}}, false, "Invalid Base Pressure..."},
      {{{2, "-500"}}, false, "Invalid Base Temperature..."},
      {{{2, "3e38"}}, false, "Invalid Base Temperature..."},
      {{{10, "0"}}, false, "Invalid Design Factor..."},
      {{{10, "-1"}}, false, "Invalid Design Factor..."},
      {{{10, "1e30"}}, false, "Invalid Design Factor..."},
      {{{11, "0"}}, false, "Invalid Convergence Tolerance..."},
      {{{11, "1e30"}}, false, "Invalid Convergence Tolerance..."},
      {{{13, "0"}}, false, "Invalid Divergence Limit..."},
      {{{14, "0"}}, false, "Invalid Maximum Iteration Value..."},
      {{{15, "-1"}}, false, "Invalid Upper Dampening Factor In Header File..."},
      {{{16, "-1"}}, false, "Invalid Lower Dampening Factor..."},
      {{{23, "0"}}, true, "Invalid Processing Method..."},
      {{{21, "1"}, {70, "B"}, {80, "1"}, {20, "5"}, {19, "Psi"}, {23, "1"}},
       true,
       "Optimization Condition Pressure Less Than System Pressure..."},
      {{{28, "1"}, {26, "-500"}}, false, "Invalid Thermal Data Parameter In Header File..."},
      {{{17, "2"}}, false, "Error Reading The Gas Properties File..."},
  };
  // Sizing chooses from the model's own table.
  set_hdr_text(48, "pipes");
  const std::string before = store_bytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::pair<int16_t, std::string>> keep;
    for (const auto& [item, value] : c.items) {
      keep.emplace_back(item, Get_Hdr_Text(item));
      set_hdr_text(item, value);
    }
    set_hdr_text(33, c.sizing ? "1" : "0");
    set_hdr_text(98, "On Old Day");
    Solve_Driver("", 0, c.sizing ? 0 : 1, 1);
    auto lines = log_lines();
    // A sizing request that ends so says so last.
    if (c.sizing && !lines.empty()) {
      EXPECT_EQ(lines.back(), "   * Pipe Sizing Not Complete *");
      lines.pop_back();
    }
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], std::string("   Error Reading Header Data - ") + c.line)
        << solve_globals().Solve_Log_Text;
    EXPECT_EQ(lines.back(), "   * Solution Terminated *");
    EXPECT_EQ(Get_Hdr_Text(98), "On Old Day");
    EXPECT_EQ(Get_Hdr_Text(33), "0");
    EXPECT_EQ(store_bytes(), before);
    for (const auto& [item, value] : keep) set_hdr_text(item, value);
  }
}

// A few refusals the real readers give, each naming its record.
TEST_F(SolveCodesTest, RealReaderRefusalsNameTheirRecord) {
  char buf[300];
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::string line;
  };
  const Case cases[] = {
      {"gravity 0", [] { SetNdtVal(3, 318, "", 0); }, "Bad Gas Property Value - Node Record: 3..."},
      {"loop on itself", [] { SetPdtVal(2, 81, "", 3); }, "Indentical From And To Node - Pipe Record: 2..."},
      {"no length", [] { SetPdtVal(1, 9, "", 0); }, "Zero Length Value - Pipe Record: 1..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string clean = store_bytes();
    c.spoil();
    const std::string spoiled = store_bytes();
    Solve_Driver("", 0, 1, 1);
    EXPECT_EQ(failure_line(), "   " + c.line) << solve_globals().Solve_Log_Text;
    EXPECT_EQ(store_bytes(), spoiled);
    // Undo the spoiling for the next case.
    std::memcpy(GetNdtAddress(), clean.data(),
                (static_cast<size_t>(GetNdtVal(0, buf, 368)) + 1) * sizeof(::Ndt));
    std::memcpy(GetPdtAddress(),
                clean.data() + (static_cast<size_t>(GetNdtVal(0, buf, 368)) + 1) * sizeof(::Ndt),
                (static_cast<size_t>(GetPdtVal(0, buf, 100)) + 1) * sizeof(::Pdt));
  }
}

// Every node and link code through a scripted reader: its message, and the
// record for the messages that name one.
TEST_F(SolveCodesTest, EveryReaderCodeAsItsLine) {
  solve_calls().ReadNodeData = &Script::read_nodes;
  Script::record = 7;
  const std::string before = store_bytes();
  for (int32_t code :
       {0, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -16, -17, -18, -19, -20, -21, -22, -23, -99}) {
    Script::node_code = code;
    Solve_Driver("", 0, 1, 1);
    std::string expected = node_error_text(code);
    if (expected.back() == ':') expected += " 7...";
    EXPECT_EQ(failure_line(), "   " + expected) << code;
  }
  EXPECT_EQ(node_error_text(-99), "Unknown Error Reading Node File...");
  Script::node_code = 3;
  solve_calls().ReadPipeData = &Script::read_pipes;
  for (int32_t code : {-1,  -2,  -4,  -5,  -6,  -7,  -8,  -9,  -10, -11, -12, -13, -14, -15,
                       -17, -18, -19, -20, -21, -22, -23, -24, -25, -26, -27, -29, -30, -77}) {
    Script::pipe_code = code;
    Solve_Driver("", 0, 1, 1);
    std::string expected = pipe_error_text(code);
    if (expected.back() == ':') expected += " 7...";
    EXPECT_EQ(failure_line(), "   " + expected) << code;
    EXPECT_EQ(log_lines().back(), "   * Solution Terminated *") << code;
  }
  EXPECT_EQ(pipe_error_text(-30), "More Than 100 Regulators, Check Valves Or Compressors - Pipe Record:");
  EXPECT_EQ(header_error_text(-15), "Error Allocating Optimization Condition Node Arrays...");
  EXPECT_EQ(store_bytes(), before);
}

// A pair of load nodes joined to each other but to no source, and a
// diverging solution: the log says so, and the question decides whether the
// unfinished results are kept.
TEST_F(SolveCodesTest, IslandAndDivergingSolutions) {
  make_network("island",
               {{"S", 60, 0, true}, {"A", 0, -500, false}, {"B", 0, -300, false}, {"C", 0, -200, false}},
               {{1, 2, 1000}, {3, 4, 500}});
  for (const int answer : {NV_ID_NO, NV_ID_YES}) {
    SCOPED_TRACE(answer);
    set_hdr_text(98, "On Old Day");
    const std::string before = store_bytes();
    nv::platform::script_answers({answer});
    close_log_when_done();
    Solve_From_Menu(0);
    const auto lines = log_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   Solution Is Diverging Or Stalled..."), lines.end())
        << closed_log();
    EXPECT_TRUE(has(take_messages(), "Save Before Ending..."));
    if (answer == NV_ID_NO) {
      EXPECT_EQ(lines.back(), "   * Solution Terminated *");
      EXPECT_EQ(store_bytes(), before);
      // The old results stay, no longer called current, in the header too.
      EXPECT_EQ(Get_Hdr_Text(98), "*** Data Was Changed Since Solution");
    } else {
      EXPECT_EQ(lines.back(), "   * Solution Not Complete *");
      EXPECT_EQ(Get_Hdr_Text(98).rfind('*', 0), 0u) << Get_Hdr_Text(98);
    }
    EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  }
  // Diverging by script: two iterations, then the solver's stall status.
  solve_calls().CalcRows = &Script::calc_rows;
  Script::rows = {1, 1, 3};
  nv::platform::script_answers({NV_ID_NO});
  close_log_when_done();
  Solve_From_Menu(0);
  const auto lines = log_lines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[3], "   Iteration 1: Max Error = 12.500 Cfh - 2 Nodes Unbalanced");
  EXPECT_EQ(lines[4], "   Iteration 2: Max Error = 12.500 Cfh - 2 Nodes Unbalanced");
  EXPECT_EQ(lines[5], "   Solution Is Diverging Or Stalled...");
  EXPECT_EQ(lines.back(), "   * Solution Terminated *");
}

TEST_F(SolveCodesTest, IterationEdgeCases) {
  solve_calls().CalcRows = &Script::calc_rows;
  auto iterations = [] {
    int n = 0;
    for (const auto& l : log_lines()) n += l.rfind("   Iteration ", 0) == 0 ? 1 : 0;
    return n;
  };
  // Item 14 at 0 still gives one iteration; text items read by their leading number.
  set_hdr_text(14, "0");
  Script::rows = {1, 1, 1};
  EXPECT_EQ(Iterate_Solution(base, 0, 0), 2);
  EXPECT_EQ(Script::row, 1u);
  // A limit of 3 is three iterations, the last numbered 3 (a fourth,
  // "Iteration 4", before).
  set_hdr_text(14, "3 iterations");
  Script::rows = {1, 1, 1, 1, 1};
  Script::row = 0;
  solve_globals().Solve_Log_Text.clear();
  EXPECT_EQ(Iterate_Solution(base, 0, 0), 2);
  EXPECT_EQ(iterations(), 3);
  EXPECT_EQ(Script::row, 3u);
  EXPECT_EQ(log_lines().back(), "   Iteration 3: Max Error = 12.500 Cfh - 2 Nodes Unbalanced");
  // Converged at once: one line without the count, then the time.
  Script::rows = {4};
  Script::row = 0;
  solve_globals().Solve_Log_Text.clear();
  EXPECT_EQ(Iterate_Solution(base, 0, 0), 1);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"   Performing First Iteration...",
                                                   "   Iteration 1: Max Error = 12.500 Cfh",
                                                   "   Average Iteration Time = 0.00 Seconds"}));
  // Status 2 converges silently; 6 is a failed allocation.
  Script::rows = {1, 2};
  Script::row = 0;
  EXPECT_EQ(Iterate_Solution(base, 0, 0), 1);
  Script::rows = {6};
  Script::row = 0;
  solve_globals().Solve_Log_Text.clear();
  EXPECT_EQ(Iterate_Solution(base, 0, 0), 0);
  EXPECT_EQ(log_lines().back(), "   Error: Allocating Flag Array...");
  // The node error report: three lines, only on a model's first solution.
  set_hdr_text(34, "1");
  std::filesystem::remove(base + ".err");
  Script::rows = {4};
  Script::row = 0;
  Iterate_Solution(base, 0, 0);
  EXPECT_FALSE(std::filesystem::exists(base + ".err"));
  Script::row = 0;
  Iterate_Solution(base, 0, 1);
  std::ifstream in(base + ".err", std::ios::binary);
  const std::string err((std::istreambuf_iterator<char>(in)), {});
  const std::regex form("Node Error Report For, " + base + R"(\.\.\.\r\n\r\n.+ at \d\d:\d\d:\d\d\r\n)");
  EXPECT_TRUE(std::regex_match(err, form)) << err;
  // Beside a private model the report is private from the start.
  std::filesystem::remove(base + ".err");
  { std::ofstream(base + ".hdr", std::ios::app); }
  std::filesystem::permissions(base + ".hdr", std::filesystem::perms(0600));
  Script::row = 0;
  Iterate_Solution(base, 0, 1);
  EXPECT_EQ(std::filesystem::status(base + ".err").permissions(), std::filesystem::perms(0600));
}

TEST_F(SolveCodesTest, SolveArraysRefusedTerminates) {
  solve_calls().SetSolveArrays = &Script::set_solve_arrays;
  Script::solve_arrays = 0;
  set_hdr_text(98, "On Old Day");
  Solve_Driver("", 0, 1, 1);
  EXPECT_EQ(log_lines().back(), "   * Solution Terminated *");
  EXPECT_EQ(solve_globals().Solve_Log_Text.find("Iteration"), std::string::npos);
  EXPECT_EQ(Get_Hdr_Text(98), "On Old Day");
}

}  // namespace
}  // namespace nv::analysis::test
