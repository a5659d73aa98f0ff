// Pipe sizing on a real network and every optimiser code through scripted
// fakes, the sizing table swap, and the diversity, device, customer-load and
// starved-node passes of the solve loop.
#include <QTabWidget>
#include <cmath>
#include <filesystem>
#include <functional>

#include "analysis/SetSolve.h"
#include "analysis/solve_driver.h"
#include "analysis/solve_entry.h"
#include "analysis/tests/analysis_test_support.h"
#include "editing/fittings.h"
#include "solver/tests/solver_hand.h"

namespace nv::analysis::test {
namespace {

using nv::model::Get_Hdr_Text;
using nv::model::set_hdr_text;

// Scripted answers of the optimiser and pass exports; a list runs out into
// its last value.
struct Fakes {
  static inline std::vector<int32_t> check, over, long_run, diversity, regs;
  static inline size_t i_check = 0, i_over = 0, i_long = 0, i_div = 0, i_regs = 0;
  static inline int32_t (*real_read_pipes)(int32_t, int32_t*, void*, const void*, int32_t, int32_t*, int32_t*,
                                           int32_t*) = nullptr;
  static int32_t next(const std::vector<int32_t>& v, size_t& i) {
    if (v.empty()) return 0;
    const int32_t r = v[std::min(i, v.size() - 1)];
    ++i;
    return r;
  }
  static void reset() {
    check = over = long_run = diversity = regs = {};
    i_check = i_over = i_long = i_div = i_regs = 0;
  }
  static int16_t opti_check() { return static_cast<int16_t>(next(check, i_check)); }
  // The status in the low 16 bits; the high bits carry something else.
  static int64_t opti_over_check() {
    return (int64_t{0x1234} << 32) | static_cast<uint16_t>(static_cast<int16_t>(next(over, i_over)));
  }
  static int16_t opti_long_run() { return static_cast<int16_t>(next(long_run, i_long)); }
  static int16_t calc_diversity() { return static_cast<int16_t>(next(diversity, i_div)); }
  static int32_t init_diversity() { return 0; }
  static int32_t read_cust(int32_t, const char*, void*) { return 0; }
  static int32_t check_regs(float) { return next(regs, i_regs); }
  // The real link reader, reporting one regulator besides.
  static int32_t read_pipes_with_regulator(int32_t n, int32_t* rec, void* links, const void* display,
                                           int32_t eq, int32_t* r, int32_t* v, int32_t* c) {
    const int32_t result = real_read_pipes(n, rec, links, display, eq, r, v, c);
    *r = 1;
    return result;
  }
};

const std::vector<std::pair<std::string, double>> kSizes = {
    {"2 STEEL", 2.067}, {"3 STEEL", 3.068}, {"4 STEEL", 4.026}, {"6 STEEL", 6.065}};

class SolvePassesTest : public SolveTest {
 protected:
  // Loads the 2-inch pipes carry with every node above the atmosphere,
  // though not above the 55 psig minimum the sizing is asked for.
  std::vector<NodeSpec> nodes = {
      {"S", 60, 0, true}, {"A", 0, -10000, false}, {"B", 0, -6000, false}, {"C", 0, -4000, false}};
  std::vector<PipeSpec> pipes = {{1, 2, 1000}, {2, 3, 500}, {2, 4, 800}};
  void SetUp() override {
    SolveTest::SetUp();
    Fakes::reset();
    make_network("tree", nodes, pipes);
    write_pipe_table(settings + "pipes.ppf", kSizes);
    load_tables();
    // Every pipe may be sized, from the table rows' sizing group.
    for (int32_t r = 1; r <= 3; ++r) {
      SetPdtVal(r, 8, "", 1);
      SetPdtVal(r, 34, "", -1);
    }
    set_hdr_text(48, "pipes");
    set_hdr_text(19, "Psi");
    set_hdr_text(20, "55");
    set_hdr_text(23, "-1");
    set_hdr_text(8, "4");
    set_hdr_text(22, "50");
    set_hdr_text(47, "0");
  }
  std::vector<std::string> solve_with_sizing(int16_t size = 1) {
    close_log_when_done();
    Solve_From_Menu(size);
    return log_lines();
  }
  static bool has_line(const std::vector<std::string>& lines, const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  }
};

TEST_F(SolvePassesTest, SizingOnARealNetwork) {
  nv::shell::modal_driver() = [](QDialog& dialog) {
    auto& d = static_cast<SetSolve&>(dialog);
    d.TB->setCurrentIndex(1);  // the button's tab
    d.CMD_SIZE->click();
  };
  close_log_when_done();
  Analysis_Menu_Click(0);
  nv::shell::modal_driver() = nullptr;
  const auto lines = log_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(has_line(lines, "   Adjusting Pipes Pass: 1")) << closed_log();
  EXPECT_TRUE(has_line(lines, "   Performing Final Solution..."));
  EXPECT_EQ(lines.back(), "   Solution Complete.");
  EXPECT_EQ(Get_Hdr_Text(33), "0");
  // Every node at or above the minimum, and some pipe larger than the smallest.
  char buf[300];
  for (int32_t n = 2; n <= 4; ++n) EXPECT_GE(GetNdtVal(n, buf, 364), 55 - 0.01) << n;
  bool grown = false;
  std::vector<double> inside(4, 0);
  for (int32_t r = 1; r <= 3; ++r) {
    GetPdtVal(r, buf, 7);
    const std::string code(buf);
    for (const auto& [c, d] : kSizes)
      if (code.rfind(c, 0) == 0) inside[static_cast<size_t>(r)] = d;
    ASSERT_GT(inside[static_cast<size_t>(r)], 0) << code;
    grown = grown || code.rfind("2 STEEL", 0) != 0;
  }
  EXPECT_TRUE(grown);
  // The final solution is the solution of the chosen sizes.
  auto absolute = [&](int32_t n) { return GetNdtVal(n, buf, 364) + GetNdtVal(n, buf, 316); };
  for (int32_t r = 1; r <= 3; ++r) {
    const PipeSpec& p = pipes[static_cast<size_t>(r - 1)];
    const double pa = absolute(p.from), pb = absolute(p.to);
    const double hand = solver_test::hand_flow(
        4, solver_test::hand_k(4, inside[static_cast<size_t>(r)], p.length), pa * pa, pb * pb);
    EXPECT_NEAR(GetPdtVal(r, buf, 98), hand, 1e-3 * std::fabs(hand) + 0.05) << r;
  }
}

// A limit no size of the table meets (59.99 psig a node can only reach
// through pipes larger than 6 inches): the optimiser ends the run, the
// sizes it chose are solved and saved, and the log's last word says the
// sizing is not complete.
TEST_F(SolvePassesTest, ALimitNoSizeMeetsEndsSayingTheSizingIsNotComplete) {
  set_hdr_text(20, "59.99");
  set_hdr_text(98, "On Old Day");
  const auto lines = solve_with_sizing();
  bool terminated = false;
  for (const auto& l : lines) terminated = terminated || l.rfind("   Optimization Terminated - ", 0) == 0;
  EXPECT_TRUE(terminated) << closed_log();
  EXPECT_TRUE(has_line(lines, "   Performing Final Solution..."));
  EXPECT_TRUE(has_line(lines, "   Saving Results..."));
  EXPECT_NE(Get_Hdr_Text(98), "On Old Day");
  EXPECT_EQ(lines.back(), "   * Pipe Sizing Not Complete *") << closed_log();
  // The limit cannot be met: 1,000 ft of 6-inch pipe from 60 to 59.99 psig
  // carries less than the 20,000 cfh of the three loads, by hand.
  char buf[300];
  const double patm = GetNdtVal(1, buf, 316), p1 = 60 + patm, p2 = 59.99 + patm;
  const double most = solver_test::hand_flow(4, solver_test::hand_k(4, 6.065, 1000), p1 * p1, p2 * p2);
  EXPECT_LT(most, 20000) << most;
  double lowest = 60;
  for (int32_t n = 2; n <= 4; ++n) lowest = std::min(lowest, GetNdtVal(n, buf, 364));
  EXPECT_LT(lowest, 59.99);
}

// The sizes a sizing solve chooses carry their pipes' fittings at once:
// each pipe's elbow (the shipped "ELL 2", 5.17 ft at 2.067 in.) is counted
// on the size chosen, by the fifth power of the bores under equation 4.
TEST_F(SolvePassesTest, SizingCountsTheFittingsOfTheSizesItChose) {
  // The fitting table is in use with the regulator table.
  for (const char* t : {"fitting.fpf", "regulator.rpf"})
    std::filesystem::copy_file(std::filesystem::path(NV_SOURCE_DIR) / "properties" / t, settings + t);
  set_hdr_text(64, "fitting");
  set_hdr_text(66, "regulator");
  set_hdr_text(122, "1");
  load_tables();
  ReallocFdt(3);
  char buf[300];
  for (int32_t r = 1; r <= 3; ++r) {
    SetFdtVal(r, 903, "", GetPdtVal(r, buf, 1));
    SetFdtVal(r, 901, "ELL 2", 0);
    SetFdtVal(r, 902, "", 1);
    SetPdtVal(r, 18, "", 1);
  }
  nv::tables::Recalc_All_Fitting_EqL();
  ASSERT_NEAR(GetPdtVal(1, buf, 19), 5.17, 1e-3);
  const auto lines = solve_with_sizing();
  ASSERT_TRUE(has_line(lines, "   Performing Final Solution...")) << closed_log();
  bool grown = false;
  for (int32_t r = 1; r <= 3; ++r) {
    const double d = GetPdtVal(r, buf, 93);
    grown = grown || d > 2.1;
    EXPECT_NEAR(GetPdtVal(r, buf, 19), 5.17 * std::pow(d / 2.067, 5.0),
                2e-3 * 5.17 * std::pow(d / 2.067, 5.0))
        << r << " at " << d;
  }
  EXPECT_TRUE(grown);
}

TEST_F(SolvePassesTest, SizingTableSwappedInAndBack) {
  // The sizing table offers only 6-inch pipe; the model's own keeps four sizes.
  write_pipe_table(settings + "big.ppf", {{"2 STEEL", 2.067}, {"6 STEEL", 6.065}});
  set_hdr_text(48, "big");
  char buf[300];
  const double own_rows = GetPLutVal(0, buf, 13);
  ASSERT_EQ(own_rows, 4);
  double rows_during = 0;
  solve_calls().OptiInitVel = [] {
    char b[300];
    Fakes::over = {static_cast<int32_t>(GetPLutVal(0, b, 13))};
    return int32_t{0};
  };
  const auto lines = solve_with_sizing();
  rows_during = Fakes::over.empty() ? 0 : Fakes::over[0];
  EXPECT_EQ(rows_during, 2) << closed_log();
  EXPECT_EQ(GetPLutVal(0, buf, 13), own_rows);
  EXPECT_EQ(Get_Hdr_Text(33), "0");
}

TEST_F(SolvePassesTest, EveryOptimiserCode) {
  solve_calls().OptiCheck = &Fakes::opti_check;
  solve_calls().OptiOverCheck = &Fakes::opti_over_check;
  solve_calls().OptiLongRun = &Fakes::opti_long_run;
  struct Case {
    const char* what;
    std::function<void()> script;
    std::string line;
    const char* closing;
  };
  const Case cases[] = {
      // A run the optimiser ends short of a limit is solved and saved, and
      // its log says the sizing is not complete.
      {"largest", [] { Fakes::check = {-4}; },
       "   Optimization Terminated - All Pipes Sizes Set To Largest Size...",
       "   * Pipe Sizing Not Complete *"},
      {"lowest node", [] { Fakes::check = {-3}; },
       "   Optimization Terminated - Error Finding Lowest Pressure Node...",
       "   * Pipe Sizing Not Complete *"},
      {"no pipes", [] { Fakes::check = {-2}; },
       "   Optimization Terminated - No Pipes Allowed For Sizing Along Flow Path...",
       "   * Pipe Sizing Not Complete *"},
      {"over check done",
       [] {
         Fakes::check = {-1};
         Fakes::over = {-2};
       },
       "   Optimization Complete.", "   Solution Complete."},
      {"pass limit while enlarging",
       [] {
         Fakes::check = {0};
         set_hdr_text(22, "2");
       },
       "   Optimization Pass Limit Exceeded...", "   * Pipe Sizing Not Complete *"},
      {"pass limit while reducing",
       [] {
         Fakes::check = {-1};
         Fakes::over = {0};
         set_hdr_text(22, "2");
       },
       "   Optimization Pass Limit Exceeded...", "   Solution Complete."},
      {"long run",
       [] {
         set_hdr_text(8, "8");
         Fakes::long_run = {0};
       },
       "   Optimization Complete.", "   Solution Complete."},
      {"long run short",
       [] {
         set_hdr_text(8, "7");
         Fakes::long_run = {-4};
       },
       "   Error Calculating Pipe Sizes - Unable To Achieve Pressure Requirements.",
       "   * Pipe Sizing Not Complete *"},
      {"long run no runs",
       [] {
         set_hdr_text(8, "7");
         Fakes::long_run = {-5};
       },
       "   Error Calculating Pipe Sizes - No Pipe Runs Found For Sizing.", "   * Pipe Sizing Not Complete *"},
      {"long run below",
       [] {
         set_hdr_text(8, "7");
         Fakes::long_run = {-6};
       },
       "   Error Calculating Pipe Sizes - Initial Solution Below Pressure Requirements.",
       "   * Pipe Sizing Not Complete *"},
      {"long run other",
       [] {
         set_hdr_text(8, "7");
         Fakes::long_run = {-9};
       },
       "   Error Calculating Pipe Sizes - Optimization Not Complete.", "   * Pipe Sizing Not Complete *"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fakes::reset();
    set_hdr_text(8, "4");
    set_hdr_text(22, "50");
    c.script();
    // A failed run-based sizing asks whether to keep what it has: Yes.
    nv::platform::script_answers({NV_ID_YES});
    const auto lines = solve_with_sizing();
    EXPECT_TRUE(has_line(lines, c.line)) << closed_log();
    EXPECT_EQ(lines.back(), c.closing) << closed_log();
    EXPECT_EQ(Get_Hdr_Text(33), "0");
    // Every run but a failed run-based one ends with the final solution, saved.
    const bool failed_run = c.line.rfind("   Error Calculating Pipe Sizes", 0) == 0;
    EXPECT_EQ(has_line(lines, "   Performing Final Solution..."), !failed_run) << closed_log();
    EXPECT_EQ(has_line(lines, "   Saving Results..."), true) << closed_log();
  }
}

// After a diverging solution a first "no pipes changed" tries again; a
// second ends the run.
TEST_F(SolvePassesTest, NoPipesChangedAfterADivergingSolution) {
  solve_calls().OptiCheck = &Fakes::opti_check;
  solve_calls().CalcRows = [](int32_t, int32_t, float* e, int32_t* n, int32_t* u) -> int32_t {
    *e = 1;
    *n = 1;
    *u = 1;
    return 3;
  };
  Fakes::check = {-2};
  set_hdr_text(13, "1");
  nv::platform::script_answers({NV_ID_YES});
  const auto lines = solve_with_sizing();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "   Reattempting Solution - 1"), 1) << closed_log();
  EXPECT_TRUE(has_line(lines, "   No Pipes Changed This Pass - Trying Again..."));
  EXPECT_TRUE(has_line(lines, "   Optimization Terminated - No Pipes Allowed For Sizing Along Flow Path..."));
  EXPECT_EQ(Fakes::i_check, 2u);
  EXPECT_TRUE(has_line(lines, "   Performing Final Solution..."));
  EXPECT_EQ(Get_Hdr_Text(33), "0");
}

TEST_F(SolvePassesTest, SizingStoppedAsksWhetherToSave) {
  // The solution arrays refused during sizing: Yes keeps the results, No ends.
  static int calls = 0;
  solve_calls().SetSolveArrays = [] { return int32_t{++calls > 0 ? 0 : 1}; };
  for (const int answer : {NV_ID_YES, NV_ID_NO}) {
    SCOPED_TRACE(answer);
    set_hdr_text(98, "On Old Day");
    nv::platform::script_answers({answer});
    const auto lines = solve_with_sizing();
    if (answer == NV_ID_YES) {
      EXPECT_EQ(lines.back(), "   * Pipe Sizing Not Complete *") << closed_log();
      EXPECT_NE(Get_Hdr_Text(98), "On Old Day");
    } else {
      EXPECT_EQ(lines[lines.size() - 2], "   * Solution Terminated *") << closed_log();
      EXPECT_EQ(lines.back(), "   * Pipe Sizing Not Complete *");
      // The old results stay, no longer called current, in the header too.
      EXPECT_EQ(Get_Hdr_Text(98), "*** Data Was Changed Since Solution");
    }
    EXPECT_EQ(Get_Hdr_Text(33), "0");
  }
}

TEST_F(SolvePassesTest, DiversityPasses) {
  set_hdr_text(42, "1");
  set_hdr_text(13, "2");
  set_hdr_text(14, "3");
  solve_calls().CalcDiversity = &Fakes::calc_diversity;
  solve_calls().InitDiversity = &Fakes::init_diversity;
  solve_calls().ReadCustDivData = &Fakes::read_cust;
  auto count = [](const std::vector<std::string>& lines, const std::string& l) {
    return std::count(lines.begin(), lines.end(), l);
  };
  // Settles at the third pass.
  Fakes::diversity = {0, 0, 1};
  auto lines = solve_with_sizing(0);
  EXPECT_EQ(count(lines, "   Initializing Diversity..."), 1) << closed_log();
  EXPECT_EQ(count(lines, "   Calculating Diversity..."), 3);
  EXPECT_EQ(lines.back(), "   Solution Complete.");
  // Never settles: the pass limit restarts the solve once, then gives up.
  // (The solve count's own limit would come first but for the starved-node
  // pass, which lifts it; with none starved the pass does nothing.)
  Fakes::reset();
  Fakes::diversity = {0};
  set_hdr_text(133, "1");
  lines = solve_with_sizing(0);
  EXPECT_EQ(count(lines, "   Optimization Unstable - Reinitializing Solution..."), 1) << closed_log();
  EXPECT_TRUE(has_line(lines, "   Solution Terminated - Diversity Loop Exceeds Iteration Limit..."));
  EXPECT_EQ(count(lines, "   Initializing Diversity..."), 2);
  set_hdr_text(133, "0");
  // The arrays cannot be made: the question decides.
  for (const int answer : {NV_ID_YES, NV_ID_NO}) {
    Fakes::reset();
    Fakes::diversity = {-1};
    nv::platform::script_answers({answer});
    lines = solve_with_sizing(0);
    EXPECT_TRUE(has(take_messages(), "Error Creating Diversity Arrays - Save Before Ending..."));
    EXPECT_EQ(lines.back(),
              answer == NV_ID_YES ? "   * Solution Not Complete *" : "   * Solution Terminated *")
        << closed_log();
  }
}

TEST_F(SolvePassesTest, RegulatorAndCustomerLoadPasses) {
  Fakes::real_read_pipes = solve_calls().ReadPipeData;
  solve_calls().ReadPipeData = &Fakes::read_pipes_with_regulator;
  solve_calls().CheckRegs = &Fakes::check_regs;
  set_hdr_text(130, "1");
  set_hdr_text(14, "30");
  // Settles at the third check.
  Fakes::regs = {1, 1, 0};
  auto lines = solve_with_sizing(0);
  for (const char* l : {"   Adjusting Regulators - Pass 1...", "   Adjusting Regulators - Pass 2...",
                        "   Adjusting Regulators - Pass 3..."})
    EXPECT_TRUE(has_line(lines, l)) << l << closed_log();
  EXPECT_FALSE(has_line(lines, "   Adjusting Regulators - Pass 4..."));
  EXPECT_EQ(lines.back(), "   Solution Complete.");
  // Never settles: the solve count's limit ends the loop and saves.
  Fakes::reset();
  Fakes::regs = {1};
  set_hdr_text(14, "2");
  lines = solve_with_sizing(0);
  EXPECT_TRUE(has_line(lines, "   Adjusting Regulators - Pass 2...")) << closed_log();
  EXPECT_FALSE(has_line(lines, "   Adjusting Regulators - Pass 3..."));
  EXPECT_TRUE(has_line(lines, "   * Iteration Limit Exceeded On Multiple Iteration Loop *"));
  EXPECT_EQ(lines.back(), "   * Solution Not Complete *");
  // Item 130 off: no regulator pass.
  set_hdr_text(130, "0");
  lines = solve_with_sizing(0);
  EXPECT_FALSE(has_line(lines, "   Adjusting Regulators - Pass 1..."));

  // The customer-load pass prepares again while the loads move.
  set_hdr_text(14, "30");
  set_hdr_text(132, "1");
  static int moves = 0;
  moves = 2;
  analysis_seams().Update_External_Loads = [](int16_t, int16_t, int16_t) -> int16_t {
    return moves-- > 0 ? 1 : 0;
  };
  lines = solve_with_sizing(0);
  for (const char* l : {"   Adjusting Customer Downstream Loads - Pass 1...",
                        "   Adjusting Customer Downstream Loads - Pass 2...",
                        "   Adjusting Customer Downstream Loads - Pass 3..."})
    EXPECT_TRUE(has_line(lines, l)) << l << closed_log();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "   Preparing Data For Solution..."), 1);
  EXPECT_EQ(lines.back(), "   Solution Complete.");
}

TEST_F(SolvePassesTest, StarvedNodesTurnedOff) {
  // A weak source: with the atmosphere counted the far nodes would need
  // pressures below it.
  make_network("starved",
               {{"S", 3, 0, true}, {"A", 0, -5000, false}, {"B", 0, -5000, false}, {"C", 0, -5000, false}},
               {{1, 2, 1000}, {2, 3, 1000}, {3, 4, 1000}});
  set_hdr_text(95, "3");
  nv::model::header_globals().Patm_Method = 3;
  set_hdr_text(133, "1");
  const auto lines = solve_with_sizing(0);
  EXPECT_TRUE(has_line(lines, "   Adjusting (Turning Off) Starved Nodes - Pass 2...")) << closed_log();
  EXPECT_EQ(lines.back(), "   Solution Complete.");
  char buf[300];
  auto off = [&](int32_t n) { return GetNdtVal(n, buf, 308) != 0 && GetNdtVal(n, buf, 312) != 0; };
  // The lowest first; whatever stays on is not starved.
  EXPECT_TRUE(off(4));
  for (int32_t n = 2; n <= 3; ++n) {
    if (!off(n)) {
      EXPECT_GE(GetNdtVal(n, buf, 364), 0) << n;
    }
  }
}

// A solve that ends in Terminate after the starved-node pass leaves the
// records as they were, the turned-off nodes on again.
TEST_F(SolvePassesTest, StarvedNodesPutBackOnTerminate) {
  make_network("starved",
               {{"S", 3, 0, true}, {"A", 0, -5000, false}, {"B", 0, -5000, false}, {"C", 0, -5000, false}},
               {{1, 2, 1000}, {2, 3, 1000}, {3, 4, 1000}});
  set_hdr_text(95, "3");
  nv::model::header_globals().Patm_Method = 3;
  set_hdr_text(133, "1");
  const std::string before = store_bytes();
  // The second preparation's node reader fails.
  static int32_t (*real)(const char*, const char*, int32_t, int32_t*, void*, const void*, int32_t, int16_t,
                         const char*, int16_t) = nullptr;
  static int reads = 0;
  real = solve_calls().ReadNodeData;
  reads = 0;
  solve_calls().ReadNodeData = [](const char* a, const char* b, int32_t n, int32_t* rec, void* nodes_,
                                  const void* r, int32_t rc, int16_t pm, const char* v,
                                  int16_t f) -> int32_t {
    if (++reads > 1) return -11;
    return real(a, b, n, rec, nodes_, r, rc, pm, v, f);
  };
  const auto lines = solve_with_sizing(0);
  EXPECT_TRUE(has_line(lines, "   Adjusting (Turning Off) Starved Nodes - Pass 1...")) << closed_log();
  EXPECT_TRUE(has_line(lines, "   Error Initializing Arrays..."));
  EXPECT_EQ(lines.back(), "   * Solution Terminated *");
  EXPECT_EQ(store_bytes(), before);
}

}  // namespace
}  // namespace nv::analysis::test
