// Short pipe combining: the cases on small chains written through the store,
// the combined pipe's vertices, the loads that move, one undo step for a
// run, the settings file and the dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include "analysis/short_pipes.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "platform/ui_hooks.h"

namespace nv::analysis::test {
namespace {

double pdt(int32_t r, int32_t code) {
  char buf[300] = {0};
  return GetPdtVal(r, buf, code);
}
double ndt(int32_t r, int32_t code) {
  char buf[300] = {0};
  return GetNdtVal(r, buf, code);
}

class ShortPipesTest : public SolveTest {
 protected:
  // A chain of n + 1 nodes at x 100, 200, ... joined by pipes 1 to n.
  void chain(const std::vector<double>& lengths) {
    std::vector<NodeSpec> ns = {{"N1", 60, 0, true}};
    std::vector<PipeSpec> ps;
    for (size_t i = 0; i < lengths.size(); ++i) {
      ns.push_back({"N" + std::to_string(i + 2), 0, 0, false});
      ps.push_back({static_cast<int32_t>(i + 1), static_cast<int32_t>(i + 2), lengths[i]});
    }
    make_network("chain", ns, ps);
  }
  static int32_t live_pipes() {
    char buf[300] = {0};
    const int32_t n = static_cast<int32_t>(GetPdtVal(0, buf, 100));
    int32_t live = 0;
    for (int32_t i = 1; i <= n; ++i) live += GetPdtChanged(i) >= 0;
    return live;
  }
};

TEST_F(ShortPipesTest, AChainOfThreeBecomesRecordTwoAtTripleLength) {
  chain({10, 10, 10});
  SetNdtVal(2, 313, "", 5);
  SetNdtVal(3, 313, "", 7);
  std::string last;
  const CombineResult r = Combine_Pipes(50, 1, 1, [&](const std::string& t) { last = t; });
  EXPECT_EQ(r.eliminated, 2);
  EXPECT_EQ(r.passes, 2);
  EXPECT_EQ(last, "Pipe Combination Complete -  2 Nodes Eliminated...");
  EXPECT_EQ(live_pipes(), 1);
  EXPECT_GE(GetPdtChanged(2), 0);
  EXPECT_DOUBLE_EQ(pdt(2, 95), 30);
  EXPECT_EQ(pdt(2, 28), 4);
  EXPECT_EQ(pdt(2, 81), 1);
  EXPECT_EQ(pdt(2, 82), 4);
  EXPECT_LT(GetNdtChanged(2), 0);
  EXPECT_LT(GetNdtChanged(3), 0);
  // Vertices in order from node 1 to node 4: node 2's place, then node 3's.
  int32_t first = 0, last_v = 0;
  GetPXY(2, &first, &last_v);
  ASSERT_EQ(last_v - first, 1);
  const double id = pdt(2, 1);
  const double expect[2][3] = {{200, 100, 5}, {300, 100, 7}};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(GetVtxVal(first + k, 801), id);
    EXPECT_DOUBLE_EQ(GetVtxVal(first + k, 803), expect[k][0]);
    EXPECT_DOUBLE_EQ(GetVtxVal(first + k, 804), expect[k][1]);
    EXPECT_FLOAT_EQ(static_cast<float>(GetVtxVal(first + k, 805)), static_cast<float>(expect[k][2]));
  }
  EXPECT_EQ(GetVtxVal(0, 807), last_v);
  // The solution is stale.
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
}

TEST_F(ShortPipesTest, CasesThatKeepTheNode) {
  struct Case {
    const char* name;
    std::vector<double> lengths;
    std::function<void()> set;
    int16_t same_size, no_load;
    int32_t eliminated;
  };
  const Case cases[] = {
      {"neither shorter than the limit", {60, 60}, [] {}, 0, 0, 0},
      {"one shorter", {60, 10}, [] {}, 0, 0, 1},
      {"load kept with the box", {10, 10}, [] { SetNdtVal(2, 305, "", -100); }, 0, 1, 0},
      {"load dropped without the box", {10, 10}, [] { SetNdtVal(2, 305, "", -100); }, 0, 0, 1},
      {"external fixed load", {10, 10}, [] { SetNdtVal(2, 341, "", 5); }, 0, 1, 0},
      {"size codes differ in case", {10, 10}, [] { SetPdtVal(2, 7, "2 steel", 0); }, 1, 0, 0},
      {"size codes differ, box off", {10, 10}, [] { SetPdtVal(2, 7, "2 steel", 0); }, 0, 0, 1},
      {"a valve on one side", {10, 10}, [] { SetPdtVal(2, 4, "", 3); }, 0, 0, 0},
      {"an arc pipe", {10, 10}, [] { SetPdtVal(1, 28, "", 1); }, 0, 0, 0},
      {"fittings", {10, 10}, [] { SetPdtVal(1, 18, "", 1); }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chain(c.lengths);
    c.set();
    EXPECT_EQ(Combine_Pipes(50, c.same_size, c.no_load).eliminated, c.eliminated);
    nv::shell::Drop_Model_Changes();
    nv::shell::Close_Model(1, 0);
  }
}

TEST_F(ShortPipesTest, ParallelPipesAndEqualLengthsKeepTheHigherRecord) {
  make_network("loop", {{"A", 60, 0, true}, {"B", 0, 0, false}}, {{1, 2, 10}, {2, 1, 10}});
  EXPECT_EQ(Combine_Pipes(50, 0, 0).eliminated, 0);
  nv::shell::Drop_Model_Changes();
  nv::shell::Close_Model(1, 0);
  chain({10, 10});
  SetPdtVal(2, 7, "OTHER", 0);
  EXPECT_EQ(Combine_Pipes(50, 0, 0).eliminated, 1);
  EXPECT_GE(GetPdtChanged(2), 0);
  EXPECT_LT(GetPdtChanged(1), 0);
  char buf[300] = {0};
  GetPdtVal(2, buf, 7);
  EXPECT_EQ(nv::shell::Buffer_To_Text(buf), "OTHER");
  EXPECT_DOUBLE_EQ(pdt(2, 95), 20);
}

// The kept pipe turned round by the join carries its solved flow and drop
// turned round too: both point from the source, whichever way each pipe
// was drawn.
TEST_F(ShortPipesTest, AKeptPipeTurnedRoundCarriesItsFlowTheOtherWay) {
  const struct {
    int32_t from2, to2;  // the second pipe's ends
  } cases[] = {{2, 3}, {3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from2);
    make_network("turn", {{"A", 60, 0, true}, {"B", 0, 0, false}, {"C", 0, -500, false}},
                 {{1, 2, 10}, {c.from2, c.to2, 10}});
    // Gas from A to C: each pipe's flow and drop signed by its direction.
    SetPdtVal(1, 12, "", 500);
    SetPdtVal(1, 14, "", 1.5);
    const double sign2 = c.from2 == 2 ? 1 : -1;
    SetPdtVal(2, 12, "", 500 * sign2);
    SetPdtVal(2, 14, "", 1.5 * sign2);
    ASSERT_EQ(Combine_Pipes(50, 0, 0).eliminated, 1);
    const int32_t kept = GetPdtChanged(2) >= 0 ? 2 : 1;
    const double along = pdt(kept, 81) == 1 ? 1 : -1;  // +1 when the pipe runs from A
    EXPECT_EQ(pdt(kept, 81) + pdt(kept, 82), 4);
    EXPECT_DOUBLE_EQ(pdt(kept, 12), 500 * along);
    EXPECT_FLOAT_EQ(static_cast<float>(pdt(kept, 14)), static_cast<float>(1.5 * along));
    nv::shell::Drop_Model_Changes();
    nv::shell::Close_Model(1, 0);
  }
}

// A source, then 100 ft, 10 ft and 100 ft of pipe: combined below 50 ft,
// node 2 goes and pipe 1 runs on to node 3.
class ShortPipeLoadsTest : public ShortPipesTest {
 protected:
  void SetUp() override {
    ShortPipesTest::SetUp();
    nv::editor::reset_undo_state();
    nv::shell::settings_globals().Preferences[4] = 1;
    nv::editor::Undo_Max_Steps() = 10;
  }
  void make() {
    chain({100, 10, 100});
    nv::editor::Undo_Init();
    // Node 2: 500 cfh base, 30 external, 20 fixed; node 3 counts in
    // thousands of cfh.
    SetNdtVal(2, 305, "", -500);
    SetNdtVal(2, 310, "", 30);
    SetNdtVal(2, 341, "", 20);
    SetNdtVal(3, 305, "", -4);
    SetNdtVal(3, 363, "", 1000);
    SetNdtVal(3, 310, "", 5);
  }
  // A node's loads in cfh: base, external, fixed.
  static std::array<double, 3> loads(int32_t n) {
    return {ndt(n, 305) * ndt(n, 363), ndt(n, 310), ndt(n, 341)};
  }
};

TEST_F(ShortPipeLoadsTest, LoadsMoveToTheNodeThatStays) {
  const struct {
    const char* name;
    std::function<void()> set;
    int32_t heir;  // 0: the node stays
  } cases[] = {
      {"the nearer neighbour", [] {}, 3},
      {"its base load switched off: the kept pipe's far end", [] { SetNdtVal(3, 308, "", 1); }, 1},
      {"neither counts the base load alike",
       [] {
         SetNdtVal(3, 308, "", 1);
         SetNdtVal(1, 308, "", 1);
       },
       0},
      {"external loads scaled otherwise", [] { SetNdtVal(3, 311, "", 1); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make();
    c.set();
    const auto two = loads(2), heir = c.heir ? loads(c.heir) : std::array<double, 3>{};
    const CombineResult r = Combine_Pipes(50, 0, 0);
    EXPECT_EQ(r.eliminated, c.heir ? 1 : 0);
    EXPECT_EQ(r.loads_moved, c.heir ? 1 : 0);
    if (c.heir) {
      EXPECT_LT(GetNdtChanged(2), 0);
      const auto after = loads(c.heir);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(after[k], heir[k] + two[k], 1e-3) << "load " << k;
      EXPECT_EQ(ndt(c.heir, 332), 1);
    } else {
      EXPECT_GE(GetNdtChanged(2), 0);
      EXPECT_EQ(live_pipes(), 3);
    }
    nv::shell::Drop_Model_Changes();
    nv::shell::Close_Model(1, 0);
  }
}

TEST_F(ShortPipeLoadsTest, OneUndoTakesTheWholeRunBack) {
  make();
  // Pipe 1, the one kept, is a polyline of two vertices.
  const int32_t v0 = static_cast<int32_t>(GetVtxVal(0, 807));
  ASSERT_NE(ReallocVtx(v0 + 2), 0);
  SetVtxVal(0, 807, v0 + 2);
  const double id1 = pdt(1, 1);
  for (int32_t k = 1; k <= 2; ++k) {
    SetVtxVal(v0 + k, 801, id1);
    SetVtxVal(v0 + k, 802, 0);
    SetVtxVal(v0 + k, 803, 100 + 30 * k);
    SetVtxVal(v0 + k, 804, 120);
  }
  SetPdtVal(1, 28, "", 4);
  UpdatePXY(1, v0 + 1, v0 + 2, 0);
  const std::string before = store_bytes();
  double total = 0;
  for (int32_t n = 1; n <= 4; ++n)
    for (double l : loads(n)) total += l;

  const CombineResult r = Combine_Pipes(50, 0, 0);
  ASSERT_EQ(r.eliminated, 1);
  EXPECT_LT(GetPdtChanged(2), 0);
  EXPECT_EQ(pdt(1, 82), 3);
  double after = 0;
  for (int32_t n : {1, 3, 4})
    for (double l : loads(n)) after += l;
  EXPECT_NEAR(after, total, 1e-3);
  // The run is one step.
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  ASSERT_NE(nv::editor::current_undo_step(), nullptr);
  EXPECT_EQ(nv::editor::current_undo_step()->Unusable, 0);
  const std::string combined = store_bytes();

  nv::editor::Undo_Restore(-1, 0, 0);
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 0);
  EXPECT_GE(GetNdtChanged(2), 0);
  EXPECT_GE(GetPdtChanged(2), 0);
  EXPECT_EQ(live_pipes(), 3);
  EXPECT_EQ(store_bytes(), before);
  // The kept pipe's own vertices are back and its own again.
  int32_t first = 0, last = 0;
  GetPXY(1, &first, &last);
  EXPECT_EQ(first, v0 + 1);
  EXPECT_EQ(last, v0 + 2);
  for (int32_t v = first; v <= last; ++v) EXPECT_EQ(GetVtxVal(v, 801), id1) << v;

  nv::editor::Undo_Restore(-1, 1, 0);
  EXPECT_LT(GetNdtChanged(2), 0);
  EXPECT_LT(GetPdtChanged(2), 0);
  EXPECT_EQ(store_bytes(), combined);
}

TEST_F(ShortPipesTest, SettingsFileRoundTripsAndTheDialogRefusesAZeroLimit) {
  std::filesystem::remove(reducenode_ini_path());
  const ReduceNodeSettings d = Read_Reducenode_Ini();
  EXPECT_EQ(d.limit, "999999");
  EXPECT_EQ(d.unit, "Feet");
  EXPECT_EQ(d.box0, 0);
  EXPECT_EQ(d.box1, 1);
  Write_Reducenode_Ini({"25.5", "Meters", 1, 0});
  const ReduceNodeSettings r = Read_Reducenode_Ini();
  EXPECT_EQ(r.limit, "25.5");
  EXPECT_EQ(r.unit, "Meters");
  EXPECT_EQ(r.box0, 1);
  EXPECT_EQ(r.box1, 0);
  // A length typed as no number keeps the file's length, not its leading
  // part; one number around blanks is that number.
  for (const char* typed : {"12abc", "5\n7", "+-1", "1,5", "1e400"}) {
    Write_Reducenode_Ini({typed, "Feet", 1, 0});
    EXPECT_EQ(Read_Reducenode_Ini().limit, "25.5") << typed;
  }
  Write_Reducenode_Ini({" 12 ", "Meters", 1, 0});
  EXPECT_EQ(Read_Reducenode_Ini().limit, "12");
  Write_Reducenode_Ini({"25.5", "Meters", 1, 0});
  // Bad values are skipped; the last group wins.
  std::ofstream(reducenode_ini_path(), std::ios::trunc) << "abc\nFeet\nx\n0\n12\nFeet\n1\n1\n";
  const ReduceNodeSettings b = Read_Reducenode_Ini();
  EXPECT_EQ(b.limit, "12");
  EXPECT_EQ(b.box0, 1);

  chain({10, 10});
  nv::shell::modal_driver() = [&](QDialog& dialog) {
    auto& s = static_cast<SetShortPipes&>(dialog);
    EXPECT_EQ(s.windowTitle().toStdString(), "Pipe Combination Specifications...");
    EXPECT_GT(s.LST0->count(), 1);
    EXPECT_EQ(s.LST0->currentText().toStdString(), "Feet");
    s.DAT0->setText("0");
    s.CMD[1]->click();
    s.CMD[0]->click();
  };
  Show_SetShortPipes();
  nv::shell::modal_driver() = nullptr;
  auto messages = take_messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Invalid Maximum Length Value...");
  EXPECT_EQ(live_pipes(), 2);
  EXPECT_EQ(Read_Reducenode_Ini().limit, "0");

  // Without the no-load box an eliminated node's load moves to a neighbour;
  // the open editor shows the combined pipes at once.
  SetNdtVal(2, 305, "", -100);
  std::vector<std::pair<int16_t, int16_t>> paints;
  analysis_seams().Paint_Image = [&](int16_t a, int16_t b) { paints.emplace_back(a, b); };
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open = 1;
  nv::shell::modal_driver() = [&](QDialog& dialog) {
    auto& s = static_cast<SetShortPipes&>(dialog);
    s.DAT0->setText("50");
    s.CK[1]->setChecked(false);
    s.CMD[1]->click();
    EXPECT_EQ(s.last.loads_moved, 1);
    EXPECT_EQ(paints.size(), 1u);
    EXPECT_EQ(s.PNL->text().toStdString(), "Pipe Combination Complete -  1 Nodes Eliminated...");
    s.show();
    QCoreApplication::processEvents();
    s.grab().save(
        QString::fromStdString((nv::shell::test::test_output("short_pipes") / "dialog.png").string()));
    s.CMD[0]->click();
  };
  Show_SetShortPipes();
  nv::shell::modal_driver() = nullptr;
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(live_pipes(), 1);
  // The node that stays across the removed pipe carries the load.
  EXPECT_FLOAT_EQ(static_cast<float>(ndt(1, 305)), -100.0f);
  // Close repaints too.
  const std::vector<std::pair<int16_t, int16_t>> both = {{1, 1}, {1, 1}};
  EXPECT_EQ(paints, both);
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open = 0;
}

}  // namespace
}  // namespace nv::analysis::test

#include <chrono>
#include <cstdio>
#include <random>

#include "shell/model_files.h"

namespace nv::analysis::test {
namespace {

// Run by hand (--gtest_also_run_disabled_tests): the benchmarks' tree rule
// at 100,000 nodes, every third pipe a 20 ft service, combined below 50 ft.
TEST_F(ShortPipesTest, DISABLED_TreeOfOneHundredThousandNodes) {
  const int nodes = 100000;
  std::mt19937 rng(12345);
  std::vector<NodeSpec> ns;
  std::vector<PipeSpec> ps;
  std::vector<int> degree(nodes + 1, 0);
  for (int i = 1; i <= nodes; ++i) ns.push_back({std::to_string(i), 60, 0, i % 400 == 1});
  for (int i = 2; i <= nodes; ++i) {
    int parent = i - 1;
    for (int t = 0; t < 8; ++t) {
      const int cand = std::max(1, i - 1 - static_cast<int>(rng() % 30));
      if (degree[cand] < 5) {
        parent = cand;
        break;
      }
    }
    if (degree[parent] >= 5) continue;
    ps.push_back({parent, i, i % 3 == 0 ? 20.0 : 150.0 + static_cast<double>(rng() % 200)});
    ++degree[parent];
    ++degree[i];
  }
  make_network("tree", ns, ps);
  const auto t0 = std::chrono::steady_clock::now();
  const CombineResult r = Combine_Pipes(50, 0, 0);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("[ figure ] Combine_Pipes, %d nodes, %zu pipes: %.2f s, %d passes, %d nodes eliminated\n",
              nodes, ps.size(), s, r.passes, r.eliminated);
}

// A settings folder that refuses the file is said, with why, once.
TEST_F(ShortPipesTest, ASettingsFileTheFolderRefusesIsSaid) {
  const std::string kept = nv::shell::settings_globals().Settings_Folder;
  nv::shell::settings_globals().Settings_Folder = settings + "none/";
  take_messages();
  Write_Reducenode_Ini({"25.5", "Meters", 1, 0});
  Write_Reducenode_Ini({"26", "Meters", 1, 0});
  const auto said = take_messages();
  nv::shell::settings_globals().Settings_Folder = kept;
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind("Error Reading Or Writing " + settings + "none/reducenode.ini - ", 0), 0u) << said[0];
  EXPECT_FALSE(std::filesystem::exists(settings + "none"));
}

}  // namespace
}  // namespace nv::analysis::test
