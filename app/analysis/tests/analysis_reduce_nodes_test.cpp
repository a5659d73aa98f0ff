// Node reduction: the joins and refusals on small chains written through
// the store, the joined pipe's ends and vertices, the customers and their
// loads on the joined pipe, one undo step for a run, and the window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "analysis/reduce_nodes.h"
#include "analysis/short_pipes.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/shell_globals.h"
#include "editing/cust_loads.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "platform/ui_hooks.h"
#include "shell/tests/window_test_support.h"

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
double cdt(int32_t r, int32_t code) {
  char buf[300] = {0};
  return GetCdtVal(r, buf, code);
}

class ReduceNodesTest : public SolveTest {
 protected:
  // Nodes at x 100, 200, ..., pipes i from node i to node i + 1.
  void chain(int pipes, double length = 10) {
    std::vector<NodeSpec> ns = {{"N1", 60, 0, true}};
    std::vector<PipeSpec> ps;
    for (int i = 0; i < pipes; ++i) {
      ns.push_back({"N" + std::to_string(i + 2), 0, 0, false});
      ps.push_back({i + 1, i + 2, length});
    }
    make_network("chain", ns, ps);
    nv::editor::reset_undo_state();
    nv::shell::settings_globals().Preferences[4] = 1;
    nv::editor::Undo_Max_Steps() = 10;
    nv::editor::Undo_Init();
  }
  static int32_t live_pipes() {
    const int32_t n = static_cast<int32_t>(pdt(0, 100));
    int32_t live = 0;
    for (int32_t i = 1; i <= n; ++i) live += GetPdtChanged(i) >= 0;
    return live;
  }
  // A customer of 1 unit drawing `load` cfh on the main.
  static int32_t customer(int32_t main, int16_t application, double load) {
    const int32_t n = static_cast<int32_t>(cdt(0, 448)) + 1;
    ReallocCdt(n);
    ReallocCXY(n);
    const int32_t c = GetNextCdtCnt();
    SetCdtVal(c, 401, "", GetNextCid());
    SetCdtVal(c, 403, "", application);
    SetCdtVal(c, 421, "", 1);
    SetCdtVal(c, 404, "", load);
    SetCdtVal(c, 444, "", 1);
    SetCdtVal(c, 426, "", 1);
    SetCdtVal(c, 427, "", 1);
    SetCdtVal(c, 433, "", main);
    int16_t step = 1;
    nv::editor::Attach_Cust_To_Pipe(c, main, step);
    return c;
  }
  static void polyline(int32_t pipe, const std::vector<std::pair<double, double>>& pts) {
    const int32_t v0 = static_cast<int32_t>(GetVtxVal(0, 807));
    ASSERT_NE(ReallocVtx(v0 + int32_t(pts.size())), 0);
    SetVtxVal(0, 807, v0 + int32_t(pts.size()));
    for (size_t k = 0; k < pts.size(); ++k) {
      const int32_t v = v0 + 1 + int32_t(k);
      SetVtxVal(v, 801, pdt(pipe, 1));
      SetVtxVal(v, 803, pts[k].first);
      SetVtxVal(v, 804, pts[k].second);
    }
    SetPdtVal(pipe, 28, "", 4);
    UpdatePXY(pipe, v0 + 1, v0 + int32_t(pts.size()), 0);
  }
  static std::vector<std::pair<double, double>> vertices(int32_t pipe) {
    int32_t a = 0, b = 0;
    GetPXY(pipe, &a, &b);
    std::vector<std::pair<double, double>> out;
    for (int32_t v = a; v >= 1 && v <= b; ++v) out.push_back({GetVtxVal(v, 803), GetVtxVal(v, 804)});
    return out;
  }
};

TEST_F(ReduceNodesTest, TwoPipesBecomeOnePolylineThroughTheNode) {
  chain(2);
  SetNdtVal(2, 313, "", 5);
  const ReduceResult r = Reduce_Nodes(100, 1, 1);
  EXPECT_EQ(r.eliminated, 1);
  EXPECT_EQ(r.status, "Node Reduction Complete -  1 Nodes Eliminated...");
  EXPECT_EQ(live_pipes(), 1);
  EXPECT_EQ(pdt(1, 81), 1);
  EXPECT_EQ(pdt(1, 82), 3);
  EXPECT_DOUBLE_EQ(pdt(1, 9), 20);
  EXPECT_EQ(pdt(1, 28), 4);
  EXPECT_LT(GetNdtChanged(2), 0);
  EXPECT_EQ(vertices(1), (std::vector<std::pair<double, double>>{{200, 100}}));
  int32_t a = 0, b = 0;
  GetPXY(1, &a, &b);
  EXPECT_FLOAT_EQ(float(GetVtxVal(a, 805)), 5);
  EXPECT_EQ(GetVtxVal(a, 801), pdt(1, 1));
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
}

TEST_F(ReduceNodesTest, AChainOfFiveNodesOverPasses) {
  chain(6);
  std::vector<std::string> seen;
  const ReduceResult r = Reduce_Nodes(1000, 1, 1, [&](const std::string& t) { seen.push_back(t); });
  EXPECT_EQ(r.eliminated, 5);
  EXPECT_GE(r.passes, 3);
  EXPECT_EQ(live_pipes(), 1);
  EXPECT_EQ(pdt(1, 82), 7);
  EXPECT_DOUBLE_EQ(pdt(1, 9), 60);
  EXPECT_EQ(vertices(1).size(), 5u);
  EXPECT_EQ(r.status, "Node Reduction Complete -  5 Nodes Eliminated...");
}

TEST_F(ReduceNodesTest, NodesThatStay) {
  struct Case {
    const char* name;
    std::function<void()> set;
    float max = 100;
  };
  const Case cases[] = {
      {"other sizes", [] { SetPdtVal(2, 7, "4 STEEL", 0); }},
      {"sizes differing in case only", [] { SetPdtVal(2, 7, "2 steel", 0); }},
      {"a base load of 0.0001", [] { SetNdtVal(2, 305, "", 0.0001); }},
      {"a valve node", [] { SetNdtVal(2, 371, "", 1); }},
      {"fittings on the removed pipe", [] { SetPdtVal(2, 18, "", 1); }},
      {"an arc", [] { SetPdtVal(1, 28, "", 2); }},
      {"a valve link with the pipe's size", [] { SetPdtVal(2, 4, "", 3); }},
      {"longer than the maximum", [] {}, 19.99f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chain(2);
    c.set();
    EXPECT_EQ(Reduce_Nodes(c.max, 1, 1).eliminated, 0);
    EXPECT_EQ(live_pipes(), 2);
    nv::shell::Drop_Model_Changes();
    nv::shell::Close_Model(1, 0);
  }
  // Equal to the maximum: joined; fittings on the kept pipe do not matter.
  chain(2);
  SetPdtVal(1, 18, "", 1);
  EXPECT_EQ(Reduce_Nodes(20, 1, 1).eliminated, 1);
  nv::shell::Drop_Model_Changes();
  nv::shell::Close_Model(1, 0);
  // Two pipes between the same two nodes, and three pipes at a node.
  make_network("loop", {{"A", 60, 0, true}, {"B", 0, 0, false}, {"C", 0, 0, false}},
               {{1, 2, 10}, {2, 1, 10}, {2, 3, 10}});
  EXPECT_EQ(Reduce_Nodes(100, 1, 1).eliminated, 0);
}

TEST_F(ReduceNodesTest, PipesRunningOutOfTheNode) {
  // K runs from node 2 out to node 1, R from node 2 out to node 3.
  chain(2);
  SetPdtVal(1, 81, "", 2), SetPdtVal(1, 82, "", 1);
  polyline(1, {{180, 100}, {120, 100}});
  polyline(2, {{250, 100}, {280, 100}});
  ASSERT_EQ(Reduce_Nodes(100, 1, 1).eliminated, 1);
  EXPECT_EQ(pdt(1, 81), 1);
  EXPECT_EQ(pdt(1, 82), 3);
  EXPECT_EQ(vertices(1),
            (std::vector<std::pair<double, double>>{{120, 100}, {180, 100}, {200, 100}, {250, 100}, {280, 100}}));
}

TEST_F(ReduceNodesTest, CustomersAndLoadsFollowAndOneUndoTakesItBack) {
  chain(2);
  const int32_t on_k = customer(1, 2, 40);  // at node 2, the kept pipe's to-node
  const int32_t on_r = customer(2, 1, 30);  // at node 2, the removed pipe's from-node
  const int32_t halves = customer(2, 3, 10);
  nv::editor::Undo_Init();
  const std::string before = store_bytes();
  const double total = ndt(1, 310) + ndt(2, 310) + ndt(3, 310);
  ASSERT_NE(total, 0);
  const ReduceResult r = Reduce_Nodes(100, 0, 1);
  ASSERT_EQ(r.eliminated, 1);
  EXPECT_EQ(r.loads_dropped, 0);
  EXPECT_EQ(cdt(on_r, 433), 1);
  EXPECT_EQ(cdt(halves, 433), 1);
  EXPECT_EQ(cdt(on_k, 433), 1);
  EXPECT_EQ(pdt(1, 22), 3);
  // The loads as the applications place them on the pipe from 1 to 3.
  const double l_k = nv::editor::cust_node_load(on_k), l_r = nv::editor::cust_node_load(on_r),
               l_h = nv::editor::cust_node_load(halves);
  EXPECT_NEAR(ndt(1, 310), l_r + l_h / 2, 1e-6);
  EXPECT_NEAR(ndt(3, 310), l_k + l_h / 2, 1e-6);
  EXPECT_NEAR(ndt(1, 310) + ndt(3, 310), total, 1e-6);
  // The run is one step; undo gives back pipes, vertices, customers and loads.
  EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, 1);
  nv::editor::Undo_Restore(-1, 0, 0);
  EXPECT_EQ(store_bytes(), before);
}

TEST_F(ReduceNodesTest, ANodesOwnLoadIsReported) {
  chain(2);
  SetNdtVal(2, 305, "", -25);
  const ReduceResult r = Reduce_Nodes(100, 0, 1);
  EXPECT_EQ(r.eliminated, 1);
  EXPECT_EQ(r.loads_dropped, 1);
  EXPECT_EQ(r.status,
            "Node Reduction Complete -  1 Nodes Eliminated... The Loads Of 1 Eliminated Nodes Were Removed With "
            "Them...");
}

TEST_F(ReduceNodesTest, TheWindow) {
  chain(2);
  SetReduceNodes w;
  EXPECT_EQ(w.windowTitle(), "Node Reduction Specifications...");
  EXPECT_EQ(w.DAT0->text(), "999999");
  EXPECT_EQ(w.LST0->currentText(), "Feet");
  EXPECT_FALSE(w.CK[0]->isChecked());
  EXPECT_TRUE(w.CK[1]->isChecked());
  w.DAT0->setText("0");
  w.CMD_Click(1);
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "Invalid Maximum Length Value...");
  // Letters typed are refused naming the box by the label over it, and
  // nothing is reduced.
  w.DAT0->clear();
  nv::shell::test::type_on(w.DAT0, "ten");
  ASSERT_EQ(w.DAT0->text(), "ten");
  nv::platform::recorded_messages().clear();
  w.CMD_Click(1);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "Invalid Number For The Maximum Combined Segment Length - Enter A Numeric Value...");
  EXPECT_TRUE(w.PNL->text().isEmpty());
  w.DAT0->setText("100");
  w.CMD_Click(1);
  EXPECT_EQ(w.PNL->text().toStdString(), "Node Reduction Complete -  1 Nodes Eliminated...");
  w.show();
  QApplication::processEvents();
  const auto out = nv::shell::test::test_output("reduce_nodes");
  EXPECT_TRUE(w.grab().save(QString::fromStdString((out / "window.png").string())));
  w.CMD_Click(0);
  EXPECT_EQ(Read_Reducenode_Ini().limit, "100");
}

// The status line says more than its box holds when loads go with the
// nodes: its start is in view (the box showed the end, its start scrolled
// away), and it is no Tab stop, as it takes nothing.
TEST_F(ReduceNodesTest, TheStatusLineShowsItsStartAndTakesNoTabStop) {
  chain(2);
  SetNdtVal(2, 305, "", -25);
  SetReduceNodes w;
  w.show();
  QApplication::processEvents();
  w.DAT0->setText("100");
  w.CMD_Click(1);
  QApplication::processEvents();
  const QString said = w.PNL->text();
  ASSERT_TRUE(said.startsWith("Node Reduction Complete"));
  EXPECT_EQ(w.PNL->cursorPosition(), 0) << "the start is scrolled out of view";
  EXPECT_EQ(w.PNL->focusPolicy() & Qt::TabFocus, 0);
  const auto out = nv::shell::test::test_output("reduce_nodes");
  EXPECT_TRUE(w.grab().save(QString::fromStdString((out / "long_status.png").string())));
}

}  // namespace
}  // namespace nv::analysis::test
