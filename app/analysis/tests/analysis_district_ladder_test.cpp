// The shipped District made a ladder: the cross streets of every column but
// 1, 4, 13 and 16 taken out, the customers gone and the nodes between those
// columns without load, so each row between two of them is a chain of
// pipes carrying one flow. One chain has a pipe turned off, one a pipe of
// half the efficiency, one a Weymouth pipe among the Spitzglass ones. Node
// reduction and pipe combining join each chain where its pipes agree: the
// joined model solves to the flows of the ladder it came from.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "analysis/reduce_nodes.h"
#include "analysis/short_pipes.h"
#include "analysis/tests/shipped_samples_support.h"
#include "editing/delete_pipes.h"
#include "editwin/store_counts.h"
#include "store/nv10gdi.h"

namespace nv::analysis::test {
namespace {

double pd(int32_t k, int16_t item) { return GetPdtVal(k, nullptr, item); }
int32_t pdi(int32_t k, int16_t item) { return int32_t(pd(k, item)); }

// A street node's row and column from its name, "LP-row-col"; 0 for others.
struct Place {
  int row = 0, col = 0;
};
Place place(int32_t node) {
  char b[64] = {};
  GetNdtVal(node, b, 301);
  Place p;
  if (std::sscanf(b, "LP-%d-%d", &p.row, &p.col) != 2) p = {};
  return p;
}

constexpr int kRails[] = {1, 4, 13, 16};
bool rail(int col) { return col == 1 || col == 4 || col == 13 || col == 16; }
// The chain of a row a span of columns lies in: 0 (1-4), 1 (4-13), 2 (13-16).
int chain_of(int a, int b) {
  for (int k = 0; k < 3; ++k)
    if (std::min(a, b) >= kRails[k] && std::max(a, b) <= kRails[k + 1]) return k;
  return -1;
}
constexpr const char* kChainName[] = {"1-4", "4-13", "13-16"};

// The rows whose middle chain holds the odd pipe.
constexpr int kOffRow = 3, kHalfRow = 7, kWeymouthRow = 9;

class DistrictLadder : public ShippedSamplesSolve {
 protected:
  void SetUp() override {
    ShippedSamplesSolve::SetUp();
    open("District");
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    int16_t step = 1;
    for (int32_t k = 1; k <= nv::editor::pipe_count(); ++k) {
      if (GetPdtChanged(k) == -1) continue;
      const Place a = place(pdi(k, 81)), b = place(pdi(k, 82));
      if (a.row == 0 || b.row == 0) continue;
      if (a.col == b.col && !rail(a.col)) {
        int32_t pipe = k;
        int16_t journal = 0, orphans = 0, customers = 0, off = 0;
        nv::editor::Delete_Pipe_Rec(pipe, journal, orphans, customers, step, off);
      }
    }
    for (int32_t c = 1; c <= nv::editor::cust_count(); ++c)
      if (GetCdtChanged(c) != -1) DelCust(c);
    for (int32_t k = 1; k <= nv::editor::pipe_count(); ++k) SetPdtVal(k, 22, "", 0);
    for (int32_t n = 1; n <= nv::editor::node_count(); ++n) {
      const Place p = place(n);
      if (p.row != 0 && !rail(p.col)) SetNdtVal(n, 305, "", 0);
    }
    // The odd pipes: the first street pipe of each such row's middle chain.
    for (int32_t k = 1; k <= nv::editor::pipe_count(); ++k) {
      if (GetPdtChanged(k) == -1 || pdi(k, 4) != 0) continue;
      const Place a = place(pdi(k, 81)), b = place(pdi(k, 82));
      if (a.row == 0 || a.row != b.row || std::min(a.col, b.col) != 6) continue;
      if (a.row == kOffRow) SetPdtVal(k, 6, "", 1);
      if (a.row == kHalfRow) SetPdtVal(k, 11, "", pd(k, 11) / 2);
      if (a.row == kWeymouthRow) {
        ASSERT_EQ(pdi(k, 5), 2);  // the streets' Spitzglass
        SetPdtVal(k, 5, "", 4);
      }
    }
    solve();
    full_ = row_flows();
  }

  void solve() {
    solve_from_menu();
    ASSERT_EQ(solve_globals().Solve_Status, 1) << closed_log();
  }

  // Each row's chains, the flow east of every street pipe in it; a chain
  // that does not carry one flow throughout (to the solve's balance of a
  // hundredth of a cubic foot an hour at a node) is marked by NaN.
  static std::map<std::pair<int, int>, double> row_flows() {
    std::map<std::pair<int, int>, double> flows;
    for (int32_t k = 1; k <= nv::editor::pipe_count(); ++k) {
      if (GetPdtChanged(k) == -1) continue;
      const int32_t f = pdi(k, 81), t = pdi(k, 82);
      const Place a = place(f), b = place(t);
      if (a.row == 0 || a.row != b.row) continue;
      const int chain = chain_of(a.col, b.col);
      if (chain < 0) continue;
      const double east = b.col > a.col ? pd(k, 12) : -pd(k, 12);
      auto [it, fresh] = flows.emplace(std::make_pair(a.row, chain), east);
      if (!fresh && std::fabs(it->second - east) > 0.05) it->second = NAN;
    }
    return flows;
  }

  // The joined model's chains against the ladder's: each one flow, the
  // ladder's to the solve's tolerance; a table for the reader.
  void expect_flows_kept(const char* what) {
    const auto joined = row_flows();
    ASSERT_EQ(joined.size(), full_.size());
    std::printf("%s\n  row chain     ladder cfh    joined cfh\n", what);
    for (const auto& [key, q] : full_) {
      const double after = joined.at(key);
      const bool odd = key.second == 1 && (key.first == kOffRow || key.first == kHalfRow ||
                                           key.first == kWeymouthRow);
      if (odd || key.first % 4 == 1)
        std::printf("  %3d %-6s %12.3f %13.3f\n", key.first, kChainName[key.second], q, after);
      EXPECT_NEAR(after, q, 0.05 + 1e-4 * std::fabs(q)) << what << " row " << key.first << " chain "
                                                        << kChainName[key.second];
    }
  }

  int32_t live_street_pipes(int row) const {
    int32_t n = 0;
    for (int32_t k = 1; k <= nv::editor::pipe_count(); ++k)
      if (GetPdtChanged(k) != -1 && place(pdi(k, 81)).row == row && place(pdi(k, 82)).row == row) ++n;
    return n;
  }

  std::map<std::pair<int, int>, double> full_;
};

TEST_F(DistrictLadder, NodeReductionKeepsTheFlowOfEveryRow) {
  // What the ladder carries: nothing through the turned-off pipe.
  EXPECT_EQ(full_.at({kOffRow, 1}), 0);
  EXPECT_GT(std::fabs(full_.at({kWeymouthRow, 1})), 1);
  std::string status;
  const ReduceResult r = Reduce_Nodes(1e6f, 1, 1, [&](const std::string& t) { status = t; });
  EXPECT_EQ(status.rfind("Node Reduction Complete - ", 0), 0u) << status;
  // Each odd pipe is left out from its two neighbours, and said so.
  EXPECT_EQ(r.left_out, 6) << status;
  EXPECT_NE(status.find("6 Joins Left Out"), std::string::npos) << status;
  for (const char* why : {"Status 2", "Flow Equation 2", "Efficiency 2"})
    EXPECT_NE(status.find(why), std::string::npos) << why << ": " << status;
  std::printf("%s\n", status.c_str());
  // A plain row becomes a pipe a chain; an odd chain keeps its odd pipe
  // apart from the joined runs on its two sides.
  EXPECT_EQ(live_street_pipes(2), 3);
  for (int row : {kOffRow, kHalfRow, kWeymouthRow}) EXPECT_EQ(live_street_pipes(row), 5) << row;
  solve();
  expect_flows_kept("Reduce Nodes");
}

TEST_F(DistrictLadder, PipeCombiningKeepsTheFlowOfEveryRow) {
  std::string status;
  const CombineResult r = Combine_Pipes(1e6f, 1, 1, [&](const std::string& t) { status = t; });
  EXPECT_EQ(status.rfind("Pipe Combination Complete - ", 0), 0u) << status;
  EXPECT_EQ(r.left_out, 6) << status;
  EXPECT_NE(status.find("6 Joins Left Out"), std::string::npos) << status;
  std::printf("%s\n", status.c_str());
  // The turned-off pipe stays off whichever of a pair is longer.
  bool off_found = false;
  for (int32_t k = 1; k <= nv::editor::pipe_count(); ++k)
    if (GetPdtChanged(k) != -1 && pdi(k, 6) != 0 && place(pdi(k, 81)).row == kOffRow) off_found = true;
  EXPECT_TRUE(off_found);
  for (int row : {kOffRow, kHalfRow, kWeymouthRow}) EXPECT_EQ(live_street_pipes(row), 5) << row;
  solve();
  expect_flows_kept("Combine Pipes");
}

}  // namespace
}  // namespace nv::analysis::test
