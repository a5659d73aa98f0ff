// The shipped District sample, solved from the menu as a new user solves it,
// then saved: what reaches the files is what the model held.
#include <QCoreApplication>
#include <cmath>
#include <fstream>
#include <map>
#include <vector>

#include "analysis/ViewHdr.h"
#include "analysis/tests/shipped_samples_support.h"
#include "base/unit_factors.h"
#include "editor/measure.h"
#include "model/header_file.h"
#include "shell/model_files.h"

namespace nv::analysis::test {
namespace {

// The items of a header file, by number (line 2 on).
std::vector<std::string> header_items(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> items;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    items.push_back(line);
  }
  return items;
}

using DistrictRoundTrip = ShippedSamplesSolve;

// Solving and saving keeps every header item the solve and the save do not
// own as the file held it: the heat transfer values the sample's method does
// not use, the sizing material, the unit spellings, the empty condition
// pressures.
TEST_F(DistrictRoundTrip, SolvingAndSavingKeepsTheHeaderItems) {
  const std::vector<std::string> before = header_items(std::string(NV_SOURCE_DIR) + "/samples/District.hdr");
  ASSERT_EQ(before.size(), 201u);
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  solve_from_menu();
  ASSERT_EQ(solve_globals().Solve_Status, 1) << closed_log();
  nv::shell::Save_Model(nv::shell::settings_globals().Current_Model, 1);
  const std::vector<std::string> after = header_items(base + ".hdr");
  ASSERT_EQ(after.size(), 201u);
  // What the solve and the save write on purpose: the sizing flag, the
  // design method, the revision, the last solution and its flags.
  const std::map<size_t, const char*> owned = {
      {33, "sizing flag"},   {92, "design method"}, {96, "revision"},        {98, "solve date"},
      {99, "largest error"}, {100, "its node"},     {112, "design current"}, {113, "solution current"}};
  size_t kept = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    if (owned.count(i)) continue;
    EXPECT_EQ(after[i], before[i]) << "item " << i;
    kept += !before[i].empty();
  }
  EXPECT_GT(kept, 60u);
  EXPECT_EQ(after[113], "1");
  EXPECT_EQ(after[98].rfind("*", 0), std::string::npos) << after[98];
}

// Right after a converged solve the header view names the largest node
// error and its node, within the tolerance, beside the solve's date.
TEST_F(DistrictRoundTrip, TheHeaderViewShowsTheLargestNodeErrorOfASolution) {
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  solve_from_menu();
  ASSERT_EQ(solve_globals().Solve_Status, 1) << closed_log();
  const std::string node = nv::model::Get_Hdr_Text(100);
  ASSERT_FALSE(node.empty());
  char buf[300];
  bool named = false;
  for (int32_t n = 1; n <= static_cast<int32_t>(GetNdtVal(0, buf, 368)); ++n) {
    GetNdtVal(n, buf, 301);
    named = named || node == buf;
  }
  EXPECT_TRUE(named) << node;
  const double error = nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(99));
  EXPECT_GE(error, 0);
  EXPECT_LE(error, nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(11)));
  if (auto* m = nv::shell::main_window()) m->show();
  ViewHdr* v = Show_View_Hdr();
  ASSERT_NE(v, nullptr);
  std::string last_solved, largest;
  for (int r = 0; r < v->GRD_->Rows(); ++r) {
    if (v->GRD_->TextMatrix(r, 0) == "   Last Solved:") last_solved = v->GRD_->TextMatrix(r, 1);
    if (v->GRD_->TextMatrix(r, 0) == "   Largest Node Error:") largest = v->GRD_->TextMatrix(r, 1);
  }
  v->unload_now();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(last_solved.rfind("On ", 0), 0u) << last_solved;
  EXPECT_NE(largest.find(" At Node " + node), std::string::npos) << largest;
  EXPECT_EQ(largest.find('*'), std::string::npos) << largest;
}

// Calculate Delta P between two neighbouring nodes of the solved District:
// the difference of their pressures, written out by hand, with the decimals
// that show it and labelled as a difference.
TEST_F(DistrictRoundTrip, DeltaPShowsTheDifferenceOfNeighbours) {
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  solve_from_menu();
  ASSERT_EQ(solve_globals().Solve_Status, 1) << closed_log();
  char buf[300];
  // The pipe whose ends differ least, but do differ.
  int32_t best = 0;
  double best_dp = 1e9;
  for (int32_t p = 1; p <= static_cast<int32_t>(GetPdtVal(0, buf, 100)); ++p) {
    const int32_t a = static_cast<int32_t>(GetPdtVal(p, buf, 81)),
                  b = static_cast<int32_t>(GetPdtVal(p, buf, 82));
    const double dp = std::fabs(GetNdtVal(a, buf, 302) - GetNdtVal(b, buf, 302));
    if (dp > 1e-4 && dp < best_dp) best = p, best_dp = dp;
  }
  ASSERT_NE(best, 0);
  ASSERT_LT(best_dp, 0.01);
  const int32_t a = static_cast<int32_t>(GetPdtVal(best, buf, 81)),
                b = static_cast<int32_t>(GetPdtVal(best, buf, 82));
  const std::string text = nv::editor::Delta_P_Text(a, b, 105);
  ASSERT_EQ(text.rfind("Delta P = ", 0), 0u) << text;
  const std::size_t unit_at = text.rfind(' ');
  const std::string number = text.substr(10, unit_at - 10);
  EXPECT_EQ(text.substr(unit_at + 1), "PSI") << text;
  const double shown = std::stod(number);
  EXPECT_GT(shown, 0) << text;
  EXPECT_NEAR(shown, best_dp, 0.05 * best_dp) << text;
}

}  // namespace
}  // namespace nv::analysis::test
