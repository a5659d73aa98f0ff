// The shipped samples written to a PD file, read into a new model and
// solved: every node's pressure is the one the model solved to, through its
// check valve, its line valve, its regulators and a link turned off.
#include <cmath>
#include <iostream>
#include <map>

#include "analysis/tests/shipped_samples_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/other/stoner_export.h"
#include "shell/model_files.h"

namespace nv::exchange::test {
namespace {

class PdRoundTrip : public nv::analysis::test::ShippedSamplesSolve {
 protected:
  char buf[300] = {};
  std::string text(int32_t n, int32_t code) {
    if (code < 300)
      GetPdtVal(n, buf, code);
    else
      GetNdtVal(n, buf, code);
    std::string s = buf;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  int32_t count(int32_t code) {
    return int32_t(code < 300 ? GetPdtVal(0, buf, code) : GetNdtVal(0, buf, code));
  }
  std::map<std::string, double> pressures() {
    std::map<std::string, double> out;
    for (int32_t n = 1; n <= count(368); ++n)
      if (int16_t(GetNdtChanged(n)) >= 0) out[text(n, 301)] = GetNdtVal(n, buf, 364);
    return out;
  }
  // Each live link by its end names: kind, size, set pressure or opening, status.
  struct Link {
    int kind = -1;
    std::string size;
    double length = 0;
    int status = 0;
  };
  std::map<std::string, Link> links() {
    std::map<std::string, Link> out;
    for (int32_t p = 1; p <= count(100); ++p) {
      if (int16_t(GetPdtChanged(p)) < 0) continue;
      const std::string ends =
          text(int32_t(GetPdtVal(p, buf, 81)), 301) + " " + text(int32_t(GetPdtVal(p, buf, 82)), 301);
      out[ends] = {int(GetPdtVal(p, buf, 4)), text(p, 7), GetPdtVal(p, buf, 95), int(GetPdtVal(p, buf, 6))};
    }
    return out;
  }
  int32_t link_between(const std::string& a, const std::string& b) {
    for (int32_t p = 1; p <= count(100); ++p)
      if (text(int32_t(GetPdtVal(p, buf, 81)), 301) == a && text(int32_t(GetPdtVal(p, buf, 82)), 301) == b)
        return p;
    return 0;
  }
};

TEST_F(PdRoundTrip, TheShippedSamplesSolveAsTheyDidAfterAPdExportAndImport) {
  struct Case {
    const char* model;
    const char* off_from;  // a link turned off, "" none
    const char* off_to;
    int valves, regulators;
  } cases[] = {
      {"District", "", "", 2, 2}, {"Sample", "N5", "N6", 0, 0}, {"UKServices", "ML-2", "CC-1", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    open(c.model);
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    if (*c.off_from) {
      const int32_t p = link_between(c.off_from, c.off_to);
      ASSERT_NE(p, 0);
      SetPdtVal(p, 6, "", 1);
    }
    solve_from_menu();
    ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1) << nv::analysis::test::closed_log();
    const auto before = pressures();
    const auto kinds = links();
    int valves = 0, regulators = 0;
    for (const auto& [ends, l] : kinds) valves += l.kind == 3, regulators += l.kind == 1;
    ASSERT_EQ(valves, c.valves);
    ASSERT_EQ(regulators, c.regulators);

    std::string path = models + c.model + "_pd.pd";
    reset_exchange_log();
    Export_Stoner_PD(path);
    ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
    nv::shell::New_Model(models + c.model + "Back", 1);
    take_messages();
    reset_exchange_log();
    Import_Dispatch(1, models + c.model + "_pd.pd", 0, 1);
    take_messages();
    const auto& log = exchange_log().Import_Log;
    EXPECT_EQ(log.back(), "Import Complete") << ::testing::PrintToString(log);
    // Every link back as the kind it was, of its size, with its set
    // pressure or opening and its status.
    const auto back = links();
    ASSERT_EQ(back.size(), kinds.size());
    for (const auto& [ends, l] : kinds) {
      SCOPED_TRACE(ends);
      const auto it = back.find(ends);
      ASSERT_NE(it, back.end());
      EXPECT_EQ(it->second.kind, l.kind);
      EXPECT_EQ(it->second.status, l.status);
      if (l.kind != 0) {
        EXPECT_EQ(it->second.size, l.size);
        EXPECT_NEAR(it->second.length, l.length, 1e-4 * std::fabs(l.length));
      }
    }
    // The file carries the solved pressures: the solve starts from none.
    for (int32_t n = 1; n <= count(368); ++n)
      if (GetNdtVal(n, buf, 303) != 0) SetNdtVal(n, 302, "", 0);
    solve_from_menu();
    ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1) << nv::analysis::test::closed_log();
    const auto after = pressures();
    ASSERT_EQ(after.size(), before.size());
    double worst = 0;
    std::string at;
    for (const auto& [name, p] : before) {
      const auto it = after.find(name);
      ASSERT_NE(it, after.end()) << name;
      const double d = std::fabs(it->second - p);
      // 0.1 % of the pressure the model solved to; a node the link turned
      // off cuts from the supply is at none.
      EXPECT_LE(d, std::max(1e-3 * std::fabs(p), 1e-9)) << name << ": " << p << " psig, back " << it->second;
      if (d > worst) worst = d, at = name;
    }
    std::cout << c.model << ": the largest pressure difference is " << worst << " psi at " << at << " ("
              << before.at(at.empty() ? before.begin()->first : at) << " psig)\n";
    RecordProperty(std::string(c.model) + "_largest_difference_psi", std::to_string(worst));
  }
}

}  // namespace
}  // namespace nv::exchange::test
