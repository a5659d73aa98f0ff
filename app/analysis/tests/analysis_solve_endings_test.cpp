// Every way a solve of the shipped District can end, and what the header's
// solve date, the solution state and the saved results are after each, in
// the open model and in the model saved and opened again; and an edit of
// the header view that makes the solution stale, saved and opened again.
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "analysis/ViewHdr.h"
#include "analysis/solve_entry.h"
#include "analysis/tests/shipped_samples_support.h"
#include "base/engineering_helpers.h"
#include "base/shell_helpers.h"
#include "model/header_file.h"
#include "platform/qt/flex_grid.h"
#include "shell/model_files.h"
#include "shell/tests/window_test_support.h"

namespace nv::analysis::test {
namespace {

namespace fs = std::filesystem;
using nv::model::Get_Hdr_Text;
using nv::model::set_hdr_text;

// The solver's CalcRows, and one that reports a stall from its third call.
struct Stall {
  static inline int32_t (*real)(int32_t, int32_t, float*, int32_t*, int32_t*) = nullptr;
  static inline int calls = 0;
  static int32_t rows(int32_t first, int32_t iteration, float* error, int32_t* node, int32_t* unbalanced) {
    const int32_t r = real(first, iteration, error, node, unbalanced);
    return ++calls >= 3 ? 3 : r;
  }
};

// Presses the log's Cancel once the second iteration is logged.
struct CancelAtSecond {
  static inline bool done = false;
  static void pump() {
    if (done || solve_globals().Solve_Log_Text.find("Iteration 2:") == std::string::npos) return;
    done = true;
    if (SolveLog* w = SolveLog::instance()) w->cmd[1]->click();
  }
};

class SolveEndings : public ShippedSamplesSolve {
 protected:
  // The District under a name of its own, opened.
  void open_copy(const std::string& name) {
    for (const auto& e : fs::directory_iterator(models)) {
      const std::string f = e.path().filename().string();
      if (f.rfind("District.", 0) == 0) fs::copy_file(e.path(), models + name + f.substr(8));
    }
    open(name);
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  }
  static double lowest_pressure() {
    char buf[300];
    double low = 1e30;
    for (int32_t n = 1; n <= static_cast<int32_t>(GetNdtVal(0, buf, 368)); ++n)
      low = std::min(low, nv::shell::Node_Gauge_Pressure(n));
    return low;
  }
};

TEST_F(SolveEndings, EveryEndingDatesOnlyACompletedSolution) {
  struct Case {
    const char* name;
    std::function<void()> set;  // the header or the solver as the case needs them
    int answer;                 // to "Save Before Ending...", 0 none asked
    const char* closing;        // the log's last line
    bool complete;              // dated and current
    bool saved;                 // the results are in the records
  };
  const std::string terminated = "* Solution Terminated *";
  const Case cases[] = {
      {"complete", [] {}, 0, "Solution Complete.", true, true},
      {"iteration limit 1", [] { set_hdr_text(14, "1"); }, 0, "* Solution Not Complete *", false, true},
      {"diverging, saved",
       [] {
         Stall::calls = 0;
         solve_calls().CalcRows = &Stall::rows;
       },
       NV_ID_YES, "* Solution Not Complete *", false, true},
      {"diverging, not saved",
       [] {
         Stall::calls = 0;
         solve_calls().CalcRows = &Stall::rows;
       },
       NV_ID_NO, terminated.c_str(), false, false},
      {"cancelled, saved",
       [] {
         set_hdr_text(11, "0.00001");
         CancelAtSecond::done = false;
       },
       NV_ID_YES, "* Solution Not Complete *", false, true},
      {"cancelled, not saved",
       [] {
         set_hdr_text(11, "0.00001");
         CancelAtSecond::done = false;
       },
       NV_ID_NO, terminated.c_str(), false, false},
      {"refused: iterations -5", [] { set_hdr_text(14, "-5"); }, 0, terminated.c_str(), false, false},
      {"refused: iterations 0", [] { set_hdr_text(14, "0"); }, 0, terminated.c_str(), false, false},
      {"refused: diversity 9", [] { set_hdr_text(42, "9"); }, 0, terminated.c_str(), false, false},
      {"refused: tolerance 1e-30", [] { set_hdr_text(11, "1e-30"); }, 0, terminated.c_str(), false, false},
      {"refused: row reduction 1e30", [] { set_hdr_text(15, "1e30"); }, 0, terminated.c_str(), false, false},
      {"refused: design factor 0", [] { set_hdr_text(10, "0"); }, 0, terminated.c_str(), false, false},
      {"refused: no pipe table", [] { set_hdr_text(65, "nosuch"); }, 0, terminated.c_str(), false, false},
  };
  std::string table =
      "| ending (from a solved District) | log's last line | item 98 after | state after | lowest node, psig "
      "(after the first solve: as before) | saved, reopened: item 98 | item 113 | state |\n"
      "|---|---|---|---|---|---|---|---|\n";
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_copy("End" + std::to_string(++k));
    // Solved first: what each ending does to a solution that was current.
    close_log_when_done();
    Solve_From_Menu(0);
    ASSERT_EQ(solve_globals().Solve_Status, 1) << closed_log();
    ASSERT_NE(nv::shell::helper_globals().Solution_Current, 0);
    Stall::real = solve_calls().CalcRows;
    const std::string before = store_bytes();
    const double low_before = lowest_pressure();
    c.set();
    NvPlatformHooks h{};
    h.process_events = &CancelAtSecond::pump;
    const bool cancels = std::string(c.name).rfind("cancelled", 0) == 0;
    if (cancels) nv::platform::set_hooks(&h);
    if (c.answer != 0) nv::platform::script_answers({c.answer});
    close_log_when_done();
    Solve_From_Menu(0);
    if (cancels) nv::platform::set_hooks(nullptr);
    solve_calls().CalcRows = Stall::real;
    const auto lines = log_lines();
    ASSERT_FALSE(lines.empty());
    const std::string closing = lines.back().substr(lines.back().find_first_not_of(' '));
    EXPECT_EQ(closing, c.closing) << closed_log();
    if (c.answer != 0) {
      EXPECT_TRUE(has(take_messages(), "Save Before Ending..."));
    }
    const std::string date = Get_Hdr_Text(98);
    const int16_t state = nv::shell::helper_globals().Solution_Current;
    const double low = lowest_pressure();
    if (c.complete) {
      EXPECT_EQ(date.rfind("On ", 0), 0u) << date;
      EXPECT_NE(state, 0);
    } else {
      EXPECT_EQ(date.rfind('*', 0), 0u) << date;
      EXPECT_EQ(state, 0);
    }
    // A second complete solve may give the same results: only what a
    // refusal or a termination leaves is checked byte for byte.
    if (!c.saved) {
      EXPECT_EQ(store_bytes(), before);
    }
    if (c.saved && !c.complete) {
      EXPECT_NE(store_bytes(), before);
    }
    // Saved and opened again: the same state.
    nv::shell::Save_Model(nv::shell::settings_globals().Current_Model, 1);
    const std::string saved_113 = Get_Hdr_Text(113);
    open("End" + std::to_string(k));
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    EXPECT_EQ(Get_Hdr_Text(98), date);
    EXPECT_EQ(saved_113, c.complete ? "1" : "0");
    EXPECT_EQ(nv::shell::helper_globals().Solution_Current != 0, c.complete);
    char low_text[64];
    std::snprintf(low_text, sizeof low_text, "%.4f%s", low, low == low_before ? " (as before)" : "");
    table += std::string("| ") + c.name + " | " + closing + " | " + date + " | " +
             (state != 0 ? "current" : "not current") + " | " + low_text + " | " + Get_Hdr_Text(98) + " | " +
             saved_113 + " | " +
             (nv::shell::helper_globals().Solution_Current != 0 ? "current" : "not current") + " |\n";
  }
  std::ofstream(nv::shell::test::test_output("solve_endings") / "endings.md") << table;
  std::printf("%s", table.c_str());
}

// Header Data with the editor closed: three solve items edited make the
// solution stale, and the model saved and opened again says so.
TEST_F(SolveEndings, AHeaderEditMakesTheSavedSolutionStale) {
  open_copy("Stale");
  if (auto* m = nv::shell::main_window()) m->show();
  solve_from_menu();
  ASSERT_EQ(solve_globals().Solve_Status, 1) << closed_log();
  ASSERT_EQ(Get_Hdr_Text(98).rfind("On ", 0), 0u);
  ASSERT_NE(nv::shell::helper_globals().Solution_Current, 0);
  ViewHdr* v = Show_View_Hdr();
  ASSERT_NE(v, nullptr);
  auto row_of = [&](const std::string& caption) {
    for (int r = 0; r < v->GRD_->Rows(); ++r)
      if (v->GRD_->TextMatrix(r, 0).rfind("   " + caption, 0) == 0) return r;
    return -1;
  };
  for (const auto& [caption, typed] : {std::pair<std::string, std::string>{"Maximum Iterations:", "77"},
                                       {"Convergence Tolerance", "0.25"},
                                       {"Design Factor:", "1.1"}}) {
    const int r = row_of(caption);
    ASSERT_GE(r, 0) << caption;
    v->click_cell(r, 1);
    ASSERT_TRUE(v->GRD_DAT_->isVisible()) << caption;
    v->GRD_DAT_->setText(QString::fromStdString(typed));
    int16_t key = 13;
    v->Editor_KeyPress(key);
  }
  EXPECT_EQ(Get_Hdr_Text(14), "77");
  v->unload_now();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  EXPECT_EQ(Get_Hdr_Text(98), "*** Data Was Changed Since Solution");
  nv::shell::Save_Model(nv::shell::settings_globals().Current_Model, 1);
  EXPECT_EQ(Get_Hdr_Text(113), "0");
  open("Stale");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  EXPECT_EQ(Get_Hdr_Text(14), "77");
  EXPECT_EQ(Get_Hdr_Text(98), "*** Data Was Changed Since Solution");
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
}

}  // namespace
}  // namespace nv::analysis::test
