// Traces from a pipe and from a customer on the shipped District, solved:
// each lists its start link and what a walk along the solved flows from the
// start node reaches, every link once; a walk written here, from the
// records, is the measure.
#include <algorithm>
#include <deque>
#include <fstream>
#include <set>
#include <vector>

#include "analysis/tests/shipped_samples_support.h"
#include "editor/trace_commands.h"
#include "editwin/store_counts.h"
#include "store/nv10gdi.h"

namespace nv::analysis::test {
namespace {

int32_t pdi(int32_t k, int16_t item) { return int32_t(GetPdtVal(k, nullptr, item)); }

// The links a flow-directed walk reaches from a node: a link carries the
// walk on when its flow leaves the node (downstream) or enters it
// (upstream); a turned-off or deleted link and one without flow carry
// nothing; a node of non-zero hydraulic status is reached, not passed.
std::set<int32_t> walk_by_flow(int32_t start, bool down) {
  const int32_t links = nv::editor::pipe_count();
  const int32_t nodes = nv::editor::node_count();
  std::vector<std::vector<int32_t>> at(size_t(nodes) + 1);
  for (int32_t k = 1; k <= links; ++k) {
    const int32_t a = pdi(k, 81), b = pdi(k, 82);
    if (a >= 1 && a <= nodes) at[a].push_back(k);
    if (b >= 1 && b <= nodes) at[b].push_back(k);
  }
  std::set<int32_t> reached;
  std::vector<char> seen(size_t(nodes) + 1, 0);
  std::deque<int32_t> queue{start};
  seen[start] = 1;
  while (!queue.empty()) {
    const int32_t n = queue.front();
    queue.pop_front();
    if (GetNdtVal(n, nullptr, 360) != 0) continue;
    for (int32_t k : at[n]) {
      if (GetPdtChanged(k) == -1 || pdi(k, 6) != 0) continue;
      const double q = GetPdtVal(k, nullptr, 12);
      const bool leaves = pdi(k, 81) == n ? q > 0 : q < 0;
      const bool enters = pdi(k, 81) == n ? q < 0 : q > 0;
      if (!(down ? leaves : enters)) continue;
      reached.insert(k);
      const int32_t far = pdi(k, 81) == n ? pdi(k, 82) : pdi(k, 81);
      if (!seen[far]) seen[far] = 1, queue.push_back(far);
    }
  }
  return reached;
}

class DistrictTrace : public ShippedSamplesSolve {
 protected:
  void SetUp() override {
    ShippedSamplesSolve::SetUp();
    open("District");
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    solve_from_menu();
    ASSERT_EQ(solve_globals().Solve_Status, 1) << closed_log();
    SetGlobalGDI(nv::shell::settings_globals().Settings_Folder.c_str(), "");
  }
  // The trace in list mode from a start kind, as Trace & Update asks it.
  std::vector<int32_t> trace(int style, int kind, int32_t node, int32_t link) {
    std::ofstream(nv::shell::settings_globals().Settings_Folder + "traceup.ini")
        << style << "\n-1\n" << kind << "\n0\n0\n0\n0\n0\n";
    std::vector<int32_t> list(size_t(nv::editor::pipe_count()) + 1, 0);
    if (CalcSystemTrace(node, 0, link, 1, list.data(), 0) < 0) return {};
    return std::vector<int32_t>(list.begin() + 1, list.begin() + 1 + list[0]);
  }
  // What a trace from a link should list: the link, then the walk from the
  // start node (past the link too where its flow carries the walk on).
  static std::set<int32_t> expected(int32_t link, int32_t node, bool down) {
    std::set<int32_t> e = walk_by_flow(node, down);
    e.insert(link);
    return e;
  }
};

TEST_F(DistrictTrace, APipeStartWalksFromItsStartNodeAlone) {
  const int32_t links = nv::editor::pipe_count();
  ASSERT_GT(links, 400);
  // Pipe 8 upstream and pipe 1 downstream, by name and count first.
  struct Named {
    int style;
    int32_t pipe;
  } named[] = {{0, 8}, {1, 1}};
  for (const Named& c : named) {
    const int32_t node = nv::editor::Flow_Start_Node(c.pipe, c.style);
    const std::vector<int32_t> got = trace(c.style, 9, node, c.pipe);
    const std::set<int32_t> want = expected(c.pipe, node, c.style == 1);
    std::printf("style %d pipe %d (flow %.2f): trace %zu links, walk %zu\n", c.style, c.pipe,
                GetPdtVal(c.pipe, nullptr, 12), got.size(), want.size());
    EXPECT_EQ(std::set<int32_t>(got.begin(), got.end()), want) << "style " << c.style << " pipe " << c.pipe;
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), c.pipe);
  }
  // Every pipe, both all-path styles and the upstream style 4.
  int wrong = 0;
  for (int style : {0, 1, 4})
    for (int32_t k = 1; k <= links; ++k) {
      if (GetPdtChanged(k) == -1) continue;
      const int32_t node = nv::editor::Flow_Start_Node(k, style);
      const std::vector<int32_t> got = trace(style, 9, node, k);
      const std::set<int32_t> set(got.begin(), got.end());
      if (set != expected(k, node, style == 1) || set.size() != got.size()) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(DistrictTrace, ACustomerStartListsEachLinkOnce) {
  const int32_t customers = nv::editor::cust_count();
  ASSERT_GT(customers, 0);
  int tried = 0, wrong = 0;
  for (int32_t c = 1; c <= customers; ++c) {
    const int32_t pipe = int32_t(GetCdtVal(c, nullptr, 433));
    if (pipe < 1 || GetCdtChanged(c) == -1) continue;
    for (int style : {0, 1}) {
      const int32_t app = int32_t(GetCdtVal(c, nullptr, 403));
      const int32_t node =
          app == 1 ? pdi(pipe, 81) : app == 2 ? pdi(pipe, 82) : nv::editor::Flow_Start_Node(pipe, style);
      const std::vector<int32_t> got = trace(style, 10, node, pipe);
      const std::set<int32_t> set(got.begin(), got.end());
      ++tried;
      if (set != expected(pipe, node, style == 1) || set.size() != got.size()) ++wrong;
    }
  }
  EXPECT_GT(tried, 100);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace nv::analysis::test
