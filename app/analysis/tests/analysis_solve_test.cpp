// Solving the open model from the Analysis menu: the log, the results in
// the store checked against the flow equation written out by hand, and
// Cancel.
#include <sys/stat.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <regex>

#include "analysis/SetSolve.h"
#include "analysis/SolveLog.h"
#include "analysis/solve_driver.h"
#include "analysis/solve_entry.h"
#include "analysis/solve_log.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "editwin/GDI.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "model/graphic_settings_file.h"
#include "output/settings/SetReport.h"
#include "panel/panel.h"
#include "platform/qt/flex_grid.h"
#include "solver/tests/solver_hand.h"
#include "store/model/records.h"
#include "tables/ViewPipe.h"

namespace nv::analysis::test {
namespace {

std::vector<NodeSpec> tree_nodes() {
  // Loads large enough for drops of a few psi: float32 pressures near 60
  // psig then give the squared-pressure differences to a few parts per million.
  return {{"S", 60, 0, true}, {"A", 0, -10000, false}, {"B", 0, -6000, false}, {"C", 0, -4000, false}};
}
std::vector<PipeSpec> tree_pipes() { return {{1, 2, 1000}, {2, 3, 500}, {2, 4, 800}}; }
std::vector<PipeSpec> loop_pipes() { return {{1, 2, 1000}, {2, 3, 500}, {3, 4, 700}, {4, 1, 900}}; }

class SolveMenuTest : public SolveTest {
 protected:
  // Every link's flow is the flow equation of its solved end pressures, and
  // every load node balances.
  void expect_solved_network(const std::vector<NodeSpec>& nodes, const std::vector<PipeSpec>& pipes) {
    char buf[300];
    auto absolute = [&](int32_t n) { return GetNdtVal(n, buf, 364) + GetNdtVal(n, buf, 316); };
    std::vector<double> net(nodes.size() + 1, 0.0);
    for (size_t j = 0; j < pipes.size(); ++j) {
      const int32_t r = static_cast<int32_t>(j + 1);
      const PipeSpec& p = pipes[j];
      const double stored = GetPdtVal(r, buf, 98);
      const double pa = absolute(p.from), pb = absolute(p.to);
      // Equation 4 (the fixture's), level pipes, the table's inside diameter.
      const double hand =
          solver_test::hand_flow(4, solver_test::hand_k(4, kPipeInside, p.length), pa * pa, pb * pb);
      EXPECT_NEAR(stored, hand, 1e-3 * std::fabs(hand) + 0.05) << "pipe " << r;
      net[static_cast<size_t>(p.from)] -= stored;
      net[static_cast<size_t>(p.to)] += stored;
    }
    const double tolerance = nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(11));
    for (size_t n = 0; n < nodes.size(); ++n) {
      if (nodes[n].source) continue;
      EXPECT_LT(std::fabs(net[n + 1] + nodes[n].load), tolerance + std::fabs(nodes[n].load) * 1e-5 + 0.05)
          << nodes[n].name;
    }
  }
};

// The report options' exceptions reach the solver: a pipe to a node without
// load carries no flow, and the log names it only while that exception is
// ticked.
// A log line longer than the log is wide wraps inside it: all of it is read
// without a sideways scroll bar.
TEST_F(SolveMenuTest, ALongLogLineWrapsAtTheLogsWidth) {
  SolveLog* log = SolveLog::open_window();
  ASSERT_NE(log, nullptr);
  // On show, as in the main window.
  if (QWidget* top = log->window()) top->show();
  log->show();
  const std::string line =
      "   Node LP-12-345 Has No Path To A Known Pressure Node - The Node And Its Pipes Are Not Connected To "
      "The System And Were Left Out Of The Solution...";
  log->show_text("Model: District...\r\n" + line + "\r\n", false);
  QApplication::processEvents();
  QPlainTextEdit* text = log->TXT;
  ASSERT_TRUE(text->isVisible());
  ASSERT_GT(text->width(), 100);
  EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0) << "the line runs out of the log sideways";
  const QTextBlock block = text->document()->findBlockByNumber(1);
  ASSERT_TRUE(block.isValid());
  EXPECT_GT(block.layout()->lineCount(), 1) << "the long line is not wrapped";
  log->unload();
  QApplication::processEvents();
}

TEST_F(SolveMenuTest, TheZeroFlowExceptionFollowsTheReportOptions) {
  std::vector<NodeSpec> nodes = tree_nodes();
  nodes[3].load = 0;
  make_network("zero", nodes, tree_pipes());
  nv::model::set_hdr_text(38, "1");  // exceptions in the log
  auto solve = [this](bool listed) {
    nv::output::SetReport options;
    options.Form_Load();
    for (int i = 0; i < options.LST0->count(); ++i)
      if (options.LST0->item(i)->text() == "Zero Flow Pipes")
        options.LST0->item(i)->setCheckState(listed ? Qt::Checked : Qt::Unchecked);
    options.CMD_Click(1);
    nv::shell::modal_driver() = [](QDialog& d) { static_cast<SetSolve&>(d).CMD[0]->click(); };
    close_log_when_done();
    nv::shell::main_window()->mnuA[0]->trigger();
    nv::shell::modal_driver() = nullptr;
    const auto lines = log_lines();
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("Exception: Zero Flow Element - A to C") != std::string::npos;
    });
  };
  EXPECT_TRUE(solve(true)) << closed_log();
  EXPECT_EQ(nv::shell::model_values().Report_Options[12], "1");
  EXPECT_FALSE(solve(false)) << closed_log();
}

TEST_F(SolveMenuTest, MenuSolvesTheOpenModelWithItsLog) {
  make_network("tree", tree_nodes(), tree_pipes());
  nv::model::set_hdr_text(98, "*** Not Solved Yet ***");
  // The open enabled the menu item; the options dialog it shows solves.
  ASSERT_TRUE(nv::shell::main_window()->mnuA[0]->isEnabled());
  nv::shell::modal_driver() = [](QDialog& d) { static_cast<SetSolve&>(d).CMD[0]->click(); };
  close_log_when_done();
  nv::shell::main_window()->mnuA[0]->trigger();
  nv::shell::modal_driver() = nullptr;

  const auto lines = log_lines();
  ASSERT_GE(lines.size(), 6u) << closed_log() << ::testing::PrintToString(take_messages());
  EXPECT_EQ(lines[0], " Model: " + base + "...");
  EXPECT_EQ(lines[1], "   Preparing Data For Solution...");
  EXPECT_EQ(lines[2], "   Performing First Iteration...");
  const std::regex iteration(R"(   Iteration \d+: Max Error = \d+\.\d{3} Cfh - \d+ Nodes Unbalanced)");
  const std::regex last(R"(   Iteration \d+: Max Error = \d+\.\d{3} Cfh)");
  size_t i = 3;
  while (i < lines.size() && std::regex_match(lines[i], iteration)) ++i;
  ASSERT_LT(i + 3, lines.size()) << closed_log();
  EXPECT_TRUE(std::regex_match(lines[i], last)) << lines[i];
  EXPECT_TRUE(std::regex_match(lines[i + 1], std::regex(R"(   Average Iteration Time = \d+\.\d\d Seconds)")));
  EXPECT_EQ(lines[i + 2], "   Saving Results...");
  EXPECT_EQ(lines.back(), "   Solution Complete.");

  expect_solved_network(tree_nodes(), tree_pipes());
  // The options dialog leaves the system pressure unit as the model names it.
  EXPECT_EQ(nv::model::Get_Hdr_Text(19), "PSIG");
  EXPECT_EQ(nv::model::Get_Hdr_Text(96), nv::shell::startup_globals().Revision_Text);
  EXPECT_EQ(nv::model::Get_Hdr_Text(98).rfind("On ", 0), 0u) << nv::model::Get_Hdr_Text(98);
  EXPECT_EQ(nv::model::Get_Hdr_Text(33), "0");
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, -1);
  EXPECT_EQ(SolveLog::instance(), nullptr);
  // Without a model the item is off.
  nv::shell::settings_globals().Current_Model.clear();
  Enable_Solve_Commands();
  EXPECT_FALSE(nv::shell::main_window()->mnuA[0]->isEnabled());
  EXPECT_TRUE(nv::shell::main_window()->mnuA[2]->isEnabled());
  nv::shell::settings_globals().Current_Model = base;
}

// A loop and a tree fed from two sources: flows recomputed by hand, balances.
// The value of a number cell of a grid's row that is near the wanted one.
bool row_shows(nv::platform::FlexGrid* g, int32_t row, double wanted) {
  if (!g || row >= g->Rows()) return false;
  for (int32_t c = 0; c < g->Cols(); ++c) {
    const std::string t = g->TextMatrix(row, c);
    if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-')) continue;
    if (std::fabs(nv::shell::Text_To_Num(t) - wanted) <= 0.5 + 1e-3 * std::fabs(wanted)) return true;
  }
  return false;
}

// A solve from the menu shows its results at once: the editor repaints and
// the open pipe table shows the new flows.
TEST_F(SolveMenuTest, MenuSolveRefreshesTheEditorTheTableAndThePanel) {
  make_network("shown", tree_nodes(), tree_pipes());
  nv::model::graphic_settings().Drawing_Options[30] = 1;
  nv::shell::main_window()->show();
  nv::editor::Show_Editor();
  ASSERT_NE(nv::editor::gdi(), nullptr);
  nv::tables::ViewPipe* table = nv::tables::Show_View_Pipe();
  ASSERT_NE(table, nullptr);
  // Rows are painted while they are in sight.
  table->resize(1200, 600);
  nv::editor::gdi()->resize(1200, 800);
  QApplication::processEvents();
  nv::editor::Grd_Show_Item(3, 1, 1, 0);
  QApplication::processEvents();
  ASSERT_EQ(nv::editor::panel_page(), 3);
  char buf[300];
  ASSERT_EQ(GetPdtVal(1, buf, 98), 0);
  int repaints = 0;
  auto& target = nv::editor::paint_target();
  auto refresh = target.refresh_view;
  target.refresh_view = [&](int16_t view) {
    ++repaints;
    if (refresh) refresh(view);
  };

  nv::shell::modal_driver() = [](QDialog& d) { static_cast<SetSolve&>(d).CMD[0]->click(); };
  close_log_when_done();
  nv::shell::main_window()->mnuA[0]->trigger();
  nv::shell::modal_driver() = nullptr;
  target.refresh_view = refresh;

  const double flow = GetPdtVal(1, buf, 98);
  ASSERT_GT(std::fabs(flow), 1000) << closed_log();
  EXPECT_GT(repaints, 0);
  std::string row1;
  for (int32_t c = 0; table->GRD(0) && table->GRD(0)->Rows() > 1 && c < table->GRD(0)->Cols(); ++c)
    row1 += "|" + table->GRD(0)->TextMatrix(1, c);
  EXPECT_TRUE(row_shows(table->GRD(0), 1, flow))
      << "pipe table row 1 without the flow " << flow << ": " << row1;
  // The panel's pipe page closed during the solve and shows the pipe again.
  EXPECT_EQ(nv::editor::panel_page(), 3);
  EXPECT_EQ(nv::editor::pick_state().Panel_Item_Record, 1);
}

TEST_F(SolveMenuTest, LoopAndTwoSourceTreeSolve) {
  struct Case {
    const char* name;
    std::vector<NodeSpec> nodes;
    std::vector<PipeSpec> pipes;
  };
  const Case cases[] = {
      {"loop", tree_nodes(), loop_pipes()},
      {"two",
       {{"S1", 60, 0, true},
        {"A", 0, -8000, false},
        {"B", 0, -5000, false},
        {"S2", 55, 0, true},
        {"C", 0, -3000, false}},
       {{1, 2, 1200}, {2, 3, 600}, {3, 4, 900}, {3, 5, 400}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_network(c.name, c.nodes, c.pipes);
    close_log_when_done();
    Solve_From_Menu(0);
    EXPECT_EQ(log_lines().back(), "   Solution Complete.") << closed_log();
    expect_solved_network(c.nodes, c.pipes);
  }
}

// Presses Cancel (or Esc) from the event pump once the third iteration is logged.
struct CancelAtThird {
  static inline bool esc = false, done = false;
  static void pump() {
    if (done || solve_globals().Solve_Log_Text.find("Iteration 3:") == std::string::npos) return;
    done = true;
    SolveLog* w = SolveLog::instance();
    if (!w) return;
    if (esc) {
      // The window's Esc shortcut, as the key press reaches it.
      for (QShortcut* sc : w->findChildren<QShortcut*>())
        if (sc->key() == QKeySequence(Qt::Key_Escape)) emit sc->activated();
    } else {
      w->cmd[1]->click();
    }
  }
};

class SolveCancelTest : public SolveMenuTest, public ::testing::WithParamInterface<std::tuple<bool, int>> {};

TEST_P(SolveCancelTest, CancelAtTheThirdIteration) {
  const auto [esc, answer] = GetParam();
  // Tight tolerance: the loop needs more than three iterations.
  make_network("loop", tree_nodes(), loop_pipes());
  nv::model::set_hdr_text(11, "0.00001");
  nv::model::set_hdr_text(98, "On Old Day At Noon");
  nv::model::set_hdr_text(99, "0.5");
  nv::model::set_hdr_text(100, "OLD");
  const std::string before = store_bytes();
  CancelAtThird::esc = esc;
  CancelAtThird::done = false;
  NvPlatformHooks h{};
  h.process_events = &CancelAtThird::pump;
  nv::platform::set_hooks(&h);
  nv::platform::script_answers({answer});
  close_log_when_done();
  Solve_From_Menu(0);

  ASSERT_TRUE(CancelAtThird::done) << closed_log();
  const auto msgs = take_messages();
  EXPECT_TRUE(has(msgs, "Save Before Ending..."));
  const auto lines = log_lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("   Iteration ") == 0; }),
            3);
  if (answer == NV_ID_NO) {
    EXPECT_EQ(lines.back(), "   * Solution Terminated *");
    EXPECT_EQ(store_bytes(), before);
    // The old results stay, no longer called current, in the header too.
    EXPECT_EQ(nv::model::Get_Hdr_Text(98), "*** Data Was Changed Since Solution");
    EXPECT_EQ(nv::model::Get_Hdr_Text(99), "0.5");
    EXPECT_EQ(nv::model::Get_Hdr_Text(100), "OLD");
    EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  } else {
    // Yes saves the interrupted solution at once: no further solve runs.
    EXPECT_EQ(lines.back(), "   * Solution Not Complete *");
    EXPECT_EQ(nv::model::Get_Hdr_Text(98), "* Solution Not Complete *");
    EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  }
}
INSTANTIATE_TEST_SUITE_P(Answers, SolveCancelTest,
                         ::testing::Values(std::make_tuple(false, NV_ID_NO),
                                           std::make_tuple(false, NV_ID_YES),
                                           std::make_tuple(true, NV_ID_NO)));

}  // namespace
}  // namespace nv::analysis::test

namespace nv::analysis::test {
namespace {

// With colour coding on, the picture is recoloured and repainted as soon as
// the solve ends, while its log is still open to read.
TEST_F(SolveMenuTest, ColourCodingShowsWhileTheLogIsOpen) {
  make_network("tree", tree_nodes(), tree_pipes());
  nv::model::set_hdr_text(41, "1");
  auto& table = nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI];
  const int16_t was_open = table.open;
  table.open = 1;
  AnalysisSeams& seams = analysis_seams();
  const AnalysisSeams kept = seams;
  std::vector<std::string> calls;
  seams.Auto_Repaint_On = [] { return int16_t(1); };
  seams.Apply_Color_By_Value = [&] { calls.push_back("colour"); };
  seams.Paint_Image = [&](int16_t, int16_t) { calls.push_back("paint"); };
  std::vector<std::string> seen_at_close;
  auto* t = new QTimer();
  t->setInterval(0);
  QObject::connect(t, &QTimer::timeout, t, [t, &calls, &seen_at_close] {
    SolveLog* w = SolveLog::instance();
    if (!w || !w->cmd[0]->isEnabled()) return;
    t->stop();
    t->deleteLater();
    seen_at_close = calls;
    w->cmd[0]->click();
  });
  t->start();
  Solve_From_Menu(0);
  seams = kept;
  table.open = was_open;
  EXPECT_EQ(seen_at_close, (std::vector<std::string>{"colour", "paint"}));
}

TEST_F(SolveMenuTest, LogWindowPictureAndLongLog) {
  make_network("tree", tree_nodes(), tree_pipes());
  SolveLog* w = SolveLog::open_window();
  w->resize(w->size());
  Solve_Driver("", 1, 0, 1);
  EXPECT_TRUE(w->cmd[0]->isEnabled());
  EXPECT_FALSE(w->cmd[1]->isEnabled());
  // The status line reads the outcome, not the last iteration counted.
  EXPECT_EQ(w->PNL[0]->text(), "Solution Complete.");
  w->grab().save(QString::fromStdString((nv::shell::test::test_output("solve_log") / "log.png").string()));
  // A long log: the window shows its last characters, the file holds all of it.
  std::string filler(120, 'x');
  for (int i = 0; i < 270; ++i) Add_Solve_Log_Line(1, filler);
  const std::string whole = solve_globals().Solve_Log_Text;
  ASSERT_GT(whole.size(), kLogDisplayLimit);
  QString tail = QString::fromStdString(whole.substr(whole.size() - kLogDisplayLimit));
  tail.replace("\r\n", "\n");
  EXPECT_EQ(w->TXT->toPlainText(), tail);
  w->cmd[0]->click();
  std::ifstream in(base + ".slg", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(saved, whole + "\r\n");
  EXPECT_TRUE(solve_globals().Solve_Log_Text.empty());
}

TEST_F(SolveMenuTest, ReadOnlyLogKeepsTheText) {
  make_network("tree", tree_nodes(), tree_pipes());
  SolveLog* w = SolveLog::open_window();
  Solve_Driver("", 1, 0, 1);
  { std::ofstream(base + ".slg") << "old"; }
  ::chmod((base + ".slg").c_str(), 0444);
  const std::string text = solve_globals().Solve_Log_Text;
  w->cmd[0]->click();
  EXPECT_TRUE(
      has(take_messages(), "The Solution Log File Exists And Is Read-only. Cannot Save Log Results..."));
  EXPECT_EQ(solve_globals().Solve_Log_Text, text);
  ::chmod((base + ".slg").c_str(), 0644);
}

TEST_F(SolveMenuTest, ExceptionsFileCopiedInOrderThenDeleted) {
  solve_globals().Solve_Log_Text.clear();
  const std::string m = models + "exc";
  { std::ofstream(m + ".exc", std::ios::binary) << "first\r\nsecond\r\n"; }
  Add_Exceptions_To_Log(m);
  EXPECT_EQ(solve_globals().Solve_Log_Text, "   first\r\n   second\r\n");
  EXPECT_FALSE(std::filesystem::exists(m + ".exc"));
  { std::ofstream(m + ".exc", std::ios::binary); }
  Add_Exceptions_To_Log(m);
  EXPECT_EQ(solve_globals().Solve_Log_Text, "   first\r\n   second\r\n   No Exceptions Found.\r\n");
  EXPECT_TRUE(std::filesystem::exists(m + ".exc"));
}

}  // namespace
}  // namespace nv::analysis::test
