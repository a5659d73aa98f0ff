// Quick Solve and quick pipe sizing on the shipped sample: the header items
// a step borrows given back exactly, the summary's counts against the
// nodes and links worked out here, the log's step lines, the confirm path
// with Yes then Cancel, and Quick Solve never sizing. Then the efficiency
// calibration: its law table, the factor against the formula written out,
// the units of the reset and the candidates, and the automatic run.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>

#include "analysis/quick_size.h"
#include "analysis/solve_entry.h"
#include "analysis/specs/ViewQwkSize.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/main_window_hooks.h"
#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "base/window_seams.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "model/header_file.h"
#include "proptables/facility_types.h"
#include "proptables/property_tables.h"
#include "store/nv10gdi.h"

namespace nv::analysis::test {
namespace {

namespace fs = std::filesystem;
using nv::editor::nd;
using nv::editor::pd;

class QuickSizeTest : public SolveTest {
 protected:
  std::string tables;
  std::vector<int32_t> report_clicks;
  std::deque<std::string> typed;

  void SetUp() override {
    SolveTest::SetUp();
    reset_quick_size_state();
    tables = tree.folder("tables");
    for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/samples"))
      if (e.path().filename().string().rfind("Sample.", 0) == 0)
        fs::copy_file(e.path(), models + e.path().filename().string());
    for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/properties"))
      fs::copy_file(e.path(), tables + e.path().filename().string());
    auto& g = nv::shell::settings_globals();
    g.Property_Folder = tables;
    g.Support_Settings_Folder = tree.folder("support");
    g.Reminders_On = 0;
    nv::shell::window_seams().Load_Property_Tables = [] {
      int16_t recalc = 0, recolour = 0;
      return nv::tables::Load_Property_Tables(recalc, recolour) != 0;
    };
    base = models + "Sample";
    g.Current_Model = base;
    g.Dialog_Result = 0;
    nv::shell::Open_Model(-1, 1);
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    take_messages();
    nv::shell::main_window_hooks().Report_Menu_Click = [this](int16_t i) { report_clicks.push_back(i); };
    nv::editor::wait_started_hook() = [this] {
      if (typed.empty()) {
        nv::shell::settings_globals().Dialog_Result = -1;
        return;
      }
      nv::editor::edit_state().Typed_Text = typed.front();
      typed.pop_front();
      nv::editor::wait_state().Click_State = 2;
    };
  }
  void TearDown() override {
    nv::editor::wait_started_hook() = nullptr;
    nv::shell::reset_main_window_hooks();
    SolveTest::TearDown();
  }
  void write_spec(const std::string& name, const std::vector<QwkStep>& steps) {
    ASSERT_TRUE(Write_Qwk_File(nv::shell::settings_globals().Support_Settings_Folder + name + ".qwk", steps));
  }
  std::vector<std::string> header(std::initializer_list<int16_t> items) {
    std::vector<std::string> out;
    for (int16_t i : items) out.push_back(nv::model::Get_Hdr_Text(i));
    return out;
  }
  static int32_t links() { return int32_t(GetPdtVal(0, nullptr, 100)); }
  static int32_t nodes() { return int32_t(GetNdtVal(0, nullptr, 368)); }
  // The summary's expected node count: distinct end nodes of the on links
  // of the facility types, below the pressure in base units.
  static int32_t nodes_below(const std::vector<int32_t>& facilities, double limit) {
    std::set<int32_t> seen;
    int32_t below = 0;
    for (int32_t f : facilities)
      for (int32_t k = 1; k <= links(); ++k) {
        if (GetPdtChanged(k) < 0 || int32_t(pd(k, 17)) != f || pd(k, 6) != 0) continue;
        for (int32_t code : {81, 82}) {
          const int32_t n = int32_t(pd(k, code));
          if (!seen.insert(n).second) continue;
          if (nd(n, 364) < limit) ++below;
        }
      }
    return below;
  }
  static std::string summary(int32_t steps, int32_t assigned, int32_t failed, int32_t low, bool bad) {
    std::string t =
        "Pipe Size Processing Complete.\r\n\r\n    " + std::to_string(steps) + " Facility Types Processed";
    if (failed != steps)
      t += "\r\n    " + std::to_string(assigned) + " Facilities Had Pipes Assigned To Them";
    t += "\r\n    " + std::to_string(failed) + " Facilities Had Processing Errors";
    if (low > 0)
      t += "\r\n\r\n   *** " + std::to_string(low) +
           " Nodes Were Below Allowable Pressure Limits\r\n   *** Review Pressure Results For Errors.";
    if (bad) t += "\r\n\r\n   *** Pipe Sizing Errors Exist\r\n   *** Review Results For Errors";
    return t + "\r\n\r\nView Solution Log Report For Detailed Process Results.";
  }
};

TEST_F(QuickSizeTest, EmptySpecificationSolvesNothingAndGivesTheHeaderBack) {
  nv::model::set_hdr_text(33, "1");
  const auto before = header({8, 19, 20, 21, 22, 47, 51, 52});
  write_spec("Empty", {});
  typed = {"Empty"};
  CMD_Qwk_Size(1);
  EXPECT_EQ(header({8, 19, 20, 21, 22, 47, 51, 52}), before);
  EXPECT_EQ(nv::model::Get_Hdr_Text(33), "0");
  std::ifstream in(base + ".slg", std::ios::binary);
  ASSERT_TRUE(in);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "\r\n");
  EXPECT_EQ(quick_size_state().Last_Size_Spec, "Empty");
  const auto m = take_messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], summary(0, 0, 0, 0, false));
}

TEST_F(QuickSizeTest, StepsRunInTurnAndTheChecksCountEachNodeOnce) {
  const int32_t fac = int32_t(pd(1, 17));
  // One link off: its nodes count only through the links still on.
  SetPdtVal(links(), 6, "", 1);
  const auto before = header({8, 19, 20, 21, 22, 47, 51, 52});
  // An unlisted method code and the same facility type twice; a limit no
  // node reaches.
  write_spec("Twice", {{fac, 77, 5000, "Psig"}, {fac, 1, 5000, "Psig"}});
  typed = {"Twice"};
  CMD_Qwk_Size(1);
  EXPECT_EQ(header({8, 19, 20, 21, 22, 47, 51, 52}), before);
  EXPECT_EQ(nv::model::Get_Hdr_Text(33), "0");
  const double limit = 5000 * nv::shell::Get_Unit_Factor("PUS", "Psig");
  const int32_t low = nodes_below({fac}, limit);
  EXPECT_GT(low, 0);
  EXPECT_LT(low, nodes());  // the off link's far node is not counted
  const auto m = take_messages();
  ASSERT_FALSE(m.empty());
  const std::string& s = m.back();
  EXPECT_NE(s.find("    2 Facility Types Processed"), std::string::npos) << s;
  EXPECT_NE(s.find("   *** " + std::to_string(low) + " Nodes Were Below Allowable Pressure Limits"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("   *** Pipe Sizing Errors Exist"), std::string::npos) << s;
  // Both steps' lines are in the log, the first one included.
  std::ifstream in(base + ".slg", std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  const std::string line = "Processing Facility (" + nv::tables::Fac_Name(fac) + ") For Pipe Sizing...";
  const size_t first = log.find(line);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log.find(line, first + 1), std::string::npos);
}

TEST_F(QuickSizeTest, ConfirmYesThenCancelRunsOneSolveAndStillChecksEveryStep) {
  const int32_t fac = int32_t(pd(1, 17));
  const auto before = header({8, 19, 20, 21, 22, 47, 51, 52});
  write_spec("Two", {{fac, 1, 5000, "Psig"}, {fac, 1, 5000, "Psig"}});
  nv::shell::modal_driver() = [](QDialog& d) { static_cast<ViewQwkSize&>(d).CMD_RUN_ONE->click(); };
  nv::platform::script_answers({NV_ID_YES, NV_ID_CANCEL});
  close_log_when_done();
  typed = {"Two"};
  CMD_Qwk_Size(0);
  nv::shell::modal_driver() = nullptr;
  EXPECT_EQ(header({8, 19, 20, 21, 22, 47, 51, 52}), before);
  const auto m = take_messages();
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[m.size() - 3], "About To Size Facility Type: " + nv::tables::Fac_Name(fac) + " - Continue...");
  EXPECT_EQ(m[m.size() - 2], m[m.size() - 3]);
  // The confirmed solve's outcome counts; the summary checks both steps.
  const int16_t status = solve_globals().Solve_Status;
  const int32_t failed = status != 1 && status != -23 ? 1 : 0;
  const int32_t low = nodes_below({fac}, 5000 * nv::shell::Get_Unit_Factor("PUS", "Psig"));
  EXPECT_EQ(m.back().rfind("Pipe Size Processing Complete.\r\n\r\n    2 Facility Types Processed", 0), 0u)
      << m.back();
  EXPECT_NE(m.back().find("\r\n    " + std::to_string(failed) + " Facilities Had Processing Errors"),
            std::string::npos)
      << m.back();
  EXPECT_NE(m.back().find("*** " + std::to_string(low) + " Nodes"), std::string::npos);
}

TEST_F(QuickSizeTest, RefusalsBeforeAnyChange) {
  const auto before = header({8, 19, 20, 21, 22, 33, 47, 51, 52});
  // Style 1 beeps at an empty name and asks again; a cancel ends it.
  typed = {"", "Missing"};
  CMD_Qwk_Size(1);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Quick Sizing Specification Not Found - Cannot Continue..."});
  EXPECT_EQ(header({8, 19, 20, 21, 22, 33, 47, 51, 52}), before);
  typed = {};
  CMD_Qwk_Size(1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
}

TEST_F(QuickSizeTest, QuickSolveNeverSizesAndReportsAFailure) {
  std::vector<std::string> sizes;
  for (int32_t k = 1; k <= links(); ++k) sizes.push_back(nv::editor::pd_text(k, 7));
  nv::model::set_hdr_text(33, "1");
  CMD_Qwk_Solve();
  for (int32_t k = 1; k <= links(); ++k) EXPECT_EQ(nv::editor::pd_text(k, 7), sizes[size_t(k - 1)]);
  EXPECT_EQ(solve_globals().Solve_Status, 1);
  EXPECT_TRUE(fs::exists(base + ".slg"));
  EXPECT_TRUE(report_clicks.empty());
  // A source with no pressure fails the solve: the log report opens.
  for (int32_t n = 1; n <= nodes(); ++n) SetNdtVal(n, 303, "", 1);
  CMD_Qwk_Solve();
  EXPECT_LT(solve_globals().Solve_Status, 0);
  EXPECT_EQ(report_clicks, std::vector<int32_t>{52});
  EXPECT_EQ(nv::editor::command_state().Front_Window_Request, 91);
  const auto m = take_messages();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back(), "Solution Failed Or Incomplete - View The Solution Log Report...");
}

// The factor against the formula written out: k = (D(now) / D(target))^n.
TEST(EfficiencyLawTest, TableAndFactorByHand) {
  struct Row {
    int32_t code;
    bool squared;
    float n;
  };
  const Row rows[] = {{1, true, 0.556f},   {-1, true, 0.556f},  {6, true, 0.539f},   {7, true, 0.51f},
                      {15, true, 0.575f},  {18, false, 0.575f}, {32, false, 0.541f}, {33, true, 0.541f},
                      {37, false, 0.541f}, {38, true, 0.541f},  {50, true, 0.5407f}, {2, false, 0.5f},
                      {16, false, 0.5f},   {27, false, 0.5f},   {28, false, 0.5f},   {29, false, 0.5f},
                      {39, false, 0.5f},   {51, false, 0.5f},   {4, true, 0.5f},     {0, true, 0.5f}};
  for (const Row& r : rows) {
    const EfficiencyLaw l = efficiency_law(r.code);
    EXPECT_EQ(l.squared, r.squared) << r.code;
    EXPECT_EQ(l.n, r.n) << r.code;
  }
  // First node 60 psig + 14.7; second at 40 should be 50.
  const double a = 74.7, atm = 14.7;
  const double squared =
      std::pow(std::fabs(a * a - 54.7 * 54.7) / std::fabs(a * a - 64.7 * 64.7), double(0.556f));
  EXPECT_NEAR(efficiency_factor(efficiency_law(1), a, atm, 40, 50), squared, 1e-12);
  EXPECT_GT(squared, 1);
  const double linear = std::pow(20.0 / 10.0, 0.5);
  EXPECT_NEAR(efficiency_factor(efficiency_law(2), a, atm, 40, 50), linear, 1e-12);
  EXPECT_LT(efficiency_factor(efficiency_law(2), a, atm, 40, 30), 1);
  EXPECT_DOUBLE_EQ(efficiency_factor(efficiency_law(2), a, atm, 40, 40), 1);
  EXPECT_TRUE(std::isnan(efficiency_factor(efficiency_law(2), a, atm, 40, 60)));
}

}  // namespace
}  // namespace nv::analysis::test

namespace nv::analysis::test {
namespace {

// Calculate Efficiency on the sample: the source and the far end picked,
// a measured pressure below the solved one, every pipe selected.
class CalcEffTest : public QuickSizeTest {
 protected:
  std::deque<std::function<void()>> answers;
  int32_t source = 0, far_end = 0;

  void SetUp() override {
    QuickSizeTest::SetUp();
    nv::shell::settings_globals().Preferences[1] = 1;
    nv::shell::settings_globals().Preferences[4] = 1;  // undo on
    nv::shell::startup_globals().Undo_Max_Steps = 10;
    nv::editor::Undo_Max_Steps() = 10;
    nv::editor::Undo_Init();
    nv::editor::wait_started_hook() = [this] {
      if (answers.empty()) {
        nv::shell::settings_globals().Dialog_Result = -1;
        return;
      }
      auto a = std::move(answers.front());
      answers.pop_front();
      a();
    };
    for (int32_t n = 1; n <= nodes(); ++n)
      if (nd(n, 303) == 0) source = n;
    // The node farthest along the row from the source.
    double far = -1;
    for (int32_t n = 1; n <= nodes(); ++n) {
      const double d = std::fabs(nd(n, 321) - nd(source, 321));
      if (d > far) far = d, far_end = n;
    }
    CMD_Qwk_Solve();
    take_messages();
  }
  void click_node(int32_t n) {
    const double x = nd(n, 321), y = nd(n, 322);
    answers.push_back([x, y] {
      auto& w = nv::editor::wait_state();
      w.Click_Point.X = x;
      w.Click_Point.Y = y;
      w.Click_State = 1;
    });
  }
  void type(const std::string& t) {
    answers.push_back([t] {
      nv::editor::edit_state().Typed_Text = t;
      nv::editor::wait_state().Click_State = 2;
    });
  }
  // ALL takes every pipe and ends the selection.
  void select_all_pipes() { type("ALL"); }
  // The efficiencies of the links, in the model's units.
  std::vector<double> efficiencies() {
    std::vector<double> out;
    for (int32_t k = 1; k <= links(); ++k) out.push_back(pd(k, 11));
    return out;
  }
};

TEST_F(CalcEffTest, AutomaticRunConvergesOnTheMeasuredPressureInOneUndoStep) {
  const double now = nd(far_end, 302);
  ASSERT_GT(nd(source, 302), now);
  const double target = now - std::max(2.0, nd(source, 302) - now);
  const auto before = efficiencies();
  click_node(source);
  click_node(far_end);
  type(std::to_string(target));
  select_all_pipes();
  type("0.01");
  // Apply: Yes; automatic: Yes; reset: No.
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES, NV_ID_NO});
  CMD_Calc_E();
  EXPECT_TRUE(answers.empty());
  EXPECT_NEAR(nd(far_end, 302), target, 0.01 + 1e-6);
  const auto after = efficiencies();
  for (size_t i = 0; i < after.size(); ++i) EXPECT_LT(after[i], before[i]) << i;
  const auto m = take_messages();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back(), "Efficiency Calculation Complete...");
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  // The tolerance is kept for the next run, in base units.
  EXPECT_NEAR(quick_size_state().Efficiency_Pressure_Tolerance, 0.01 * std::fabs(nd(far_end, 362)), 1e-6);
}

TEST_F(CalcEffTest, AppliedOnceTheSelectedPipesTakeTheShownFactor) {
  const auto before = efficiencies();
  click_node(source);
  click_node(far_end);
  // A target a little below the solved pressure: the factor shows as a
  // number the pipes can take (a whole psi on this near-still model needs
  // a factor that shows as 0.0, an efficiency no law takes).
  type(std::to_string(nd(far_end, 302) - 0.0005));
  select_all_pipes();
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});  // apply; not automatically
  CMD_Calc_E();
  const auto m = take_messages();
  ASSERT_GE(m.size(), 2u);
  const std::string head = "Efficiency Needs To Change By A Factor Of ";
  ASSERT_EQ(m[0].rfind(head, 0), 0u) << m[0];
  const double K = nv::shell::Text_To_Num(m[0].substr(head.size()));
  EXPECT_LT(K, 1);
  EXPECT_GT(K, 0);
  const auto after = efficiencies();
  for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], before[i] * K, 1e-4 * before[i]) << i;
}

// A factor too small for the efficiency's decimals (a whole psi on this
// near-still model) is shown to four significant digits and applied as
// shown, not as the "0.0" that would leave no efficiency.
TEST_F(CalcEffTest, ASmallFactorIsShownAndAppliedToFourDigits) {
  const auto before = efficiencies();
  click_node(source);
  click_node(far_end);
  type(std::to_string(nd(far_end, 302) - 1));
  select_all_pipes();
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});  // apply; not automatically
  CMD_Calc_E();
  const auto m = take_messages();
  ASSERT_GE(m.size(), 1u);
  const std::string head = "Efficiency Needs To Change By A Factor Of ";
  ASSERT_EQ(m[0].rfind(head, 0), 0u) << m[0];
  const std::string shown = m[0].substr(head.size(), m[0].find('\r') - head.size());
  const double K = nv::shell::Text_To_Num(shown);
  ASSERT_GT(K, 0) << shown;
  ASSERT_LT(K, 1) << shown;
  // Four significant digits: the first one and three after it.
  const size_t first = shown.find_first_of("123456789");
  ASSERT_NE(first, std::string::npos) << shown;
  EXPECT_GE(shown.size() - first, 4u) << shown;
  const auto after = efficiencies();
  for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], before[i] * K, 1e-4 * before[i]) << i;
}

TEST_F(CalcEffTest, ResetIsOneInTheModelsUnitsAndNoPassIsNotCompletion) {
  nv::model::set_hdr_text(14, "0");
  for (const char* units : {"Percent", "Decimal"}) {
    SCOPED_TRACE(units);
    nv::shell::model_values().Efficiency_Unit_Factor = float(nv::shell::Get_Unit_Factor("EUS", units));
    click_node(source);
    click_node(far_end);
    type(std::to_string(nd(far_end, 302) - 1));
    select_all_pipes();
    type("0.01");
    nv::platform::script_answers({NV_ID_YES, NV_ID_YES, NV_ID_YES});
    CMD_Calc_E();
    for (double e : efficiencies()) EXPECT_NEAR(e, std::string(units) == "Percent" ? 100 : 1, 1e-4);
    const auto m = take_messages();
    ASSERT_FALSE(m.empty());
    // Not reaching the pressure is an error, shown with reminders off too.
    EXPECT_EQ(m.back(), "Efficiency Calculation Was Not Completed...");
    nv::shell::settings_globals().Preferences[1] = 0;
  }
}

TEST_F(CalcEffTest, TheFirstNodesPressureAsTargetIsRefusedAndAskedAgain) {
  click_node(source);
  click_node(far_end);
  // The target equals the source's pressure (same atmosphere): no factor.
  type(std::to_string(nd(source, 302) * std::fabs(nd(source, 362)) / std::fabs(nd(far_end, 362))));
  answers.push_back([] { nv::shell::settings_globals().Dialog_Result = -1; });
  CMD_Calc_E();
  const auto m = take_messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], "Invalid Pressure - It Equals The Pressure Of The First Node - Try Again...");
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 0);
}

}  // namespace
}  // namespace nv::analysis::test
