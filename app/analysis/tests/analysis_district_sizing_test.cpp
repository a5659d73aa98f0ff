// The shipped District sized from its present sizes with every pipe allowed
// to size, at limits it holds and one no size meets: the figures of each
// run, printed on asking (the runs take a minute and more).
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>

#include "analysis/tests/shipped_samples_support.h"
#include "model/header_file.h"

namespace nv::analysis::test {
namespace {

using nv::model::set_hdr_text;

class DistrictSizing : public ShippedSamplesSolve {
 protected:
  struct Row {
    std::string code;
    double inside = 0;
    int16_t group = 0;
    bool candidate = false;
  };
  std::vector<Row> table;

  int row_of(const std::string& code) {
    for (size_t i = 0; i < table.size(); ++i)
      if (table[i].code == code) return int(i);
    return -1;
  }
  // The next smaller size of a pipe's sizing group, -1 for none.
  int smaller(int32_t r) {
    const int at = row_of(text(r, 7));
    if (at < 0) return -1;
    int best = -1;
    for (size_t i = 0; i < table.size(); ++i) {
      const Row& c = table[i];
      if (!c.candidate || c.group != table[size_t(at)].group || c.inside >= table[size_t(at)].inside)
        continue;
      if (best < 0 || c.inside > table[size_t(best)].inside) best = int(i);
    }
    return best;
  }

  // The District with every pipe allowed to size in the group of its row,
  // from its present sizes, to a limit in psig and 20 ft/s.
  void open_for_sizing(const char* limit, const char* method = "4") {
    open("District");
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    table.clear();
    for (int32_t k = 1; k <= int32_t(GetPLutVal(0, buf, 13)); ++k) {
      Row row;
      GetPLutVal(int16_t(k), buf, 6);
      row.code = buf;
      while (!row.code.empty() && row.code.back() == ' ') row.code.pop_back();
      row.inside = GetPLutVal(int16_t(k), buf, 2);
      row.group = int16_t(GetPLutVal(int16_t(k), buf, 10));
      row.candidate = GetPLutVal(int16_t(k), buf, 1) != 0;
      table.push_back(row);
    }
    for (int32_t r = 1; r <= links(); ++r) {
      if (!live_pipe(r)) continue;
      const int at = row_of(text(r, 7));
      ASSERT_GE(at, 0) << text(r, 7);
      SetPdtVal(r, 8, "", 1);
      SetPdtVal(r, 34, "", table[size_t(at)].group);
    }
    set_hdr_text(19, "PSIG");
    set_hdr_text(20, limit);
    set_hdr_text(23, "1");
    set_hdr_text(8, method);
    set_hdr_text(22, "5000");
    set_hdr_text(45, "20");
    set_hdr_text(46, "Feet/sec");
  }
  std::vector<std::string> size_pipes() {
    close_log_when_done();
    Solve_From_Menu(1);
    return log_lines();
  }
  void solve() {
    close_log_when_done();
    Solve_From_Menu(0);
  }
  std::map<int32_t, std::string> sizes() {
    std::map<int32_t, std::string> out;
    for (int32_t r = 1; r <= links(); ++r)
      if (live_pipe(r)) out[r] = text(r, 7);
    return out;
  }
  // The lowest pressure of the nodes the sizing limits (those of pipes).
  double lowest(std::string* at = nullptr) {
    double low = 1e30;
    for (int32_t r = 1; r <= links(); ++r) {
      if (!live_pipe(r)) continue;
      for (const int32_t code : {81, 82}) {
        const int32_t n = int32_t(GetPdtVal(r, buf, code));
        const double p = GetNdtVal(n, buf, 364);
        if (p < low) {
          low = p;
          if (at) *at = text(n, 301);
        }
      }
    }
    return low;
  }
  bool holds(double limit) {
    if (solve_globals().Solve_Status != 1) return false;
    if (lowest() < limit - 1e-4) return false;
    for (int32_t r = 1; r <= links(); ++r)
      if (live_pipe(r) && std::fabs(GetPdtVal(r, buf, 33)) > 20 + 1e-3) return false;
    return true;
  }
  // Each pipe one candidate smaller, solved: how many still hold the limits.
  std::pair<int, int> one_smaller_holds(double limit) {
    int tried = 0, held = 0;
    for (int32_t r = 1; r <= links(); ++r) {
      if (!live_pipe(r)) continue;
      const int s = smaller(r);
      if (s < 0) continue;
      const std::string was = text(r, 7);
      SetPdtVal(r, 7, table[size_t(s)].code.c_str(), 0);
      solve();
      ++tried;
      held += holds(limit);
      SetPdtVal(r, 7, was.c_str(), 0);
    }
    return {tried, held};
  }
};

// The figures of the District's sizing at 1.5, 1.85 and 1.9 psig: the
// pipes reduced, the lowest node, and how many sized pipes would still hold
// one size smaller; and at 5 psig, above the low-pressure regulators'
// outlets, the ending. Some hundreds of solves, a minute or more: run with
// NV_SIZING_FIGURES=1.
TEST_F(DistrictSizing, FiguresAtItsLimits) {
  if (!std::getenv("NV_SIZING_FIGURES")) GTEST_SKIP() << "NV_SIZING_FIGURES not set";
  for (const char* limit : {"1.5", "1.85", "1.9", "5"}) {
    open_for_sizing(limit);
    const auto before = sizes();
    const auto lines = size_pipes();
    const auto after = sizes();
    int reduced = 0, passes = 0;
    std::string ending;
    for (const auto& [r, code] : after) reduced += code != before.at(r);
    for (const auto& l : lines) {
      passes += l.rfind("   Adjusting Pipes Pass:", 0) == 0;
      if (l.find("Optimization") != std::string::npos) ending = l;
    }
    std::string at;
    const double low = lowest(&at);
    int below = 0, larger = 0;
    for (int32_t n = 1; n <= nodes(); ++n) below += GetNdtVal(n, buf, 364) < std::stod(limit) - 1e-4;
    for (const auto& [r, code] : after) {
      const int was = row_of(before.at(r)), now = row_of(code);
      larger += was >= 0 && now >= 0 && table[size_t(now)].inside > table[size_t(was)].inside;
    }
    std::cout << "limit " << limit << ": " << below << " nodes below it, " << larger << " pipes enlarged\n";
    if (std::string(limit) == "5") {
      std::cout << "limit 5 psig: " << ending << "; log ends \"" << lines.back() << "\"\n";
      continue;
    }
    const auto [tried, held] = one_smaller_holds(std::stod(limit));
    std::cout << "limit " << limit << " psig: " << passes << " passes, " << reduced << " pipes resized ("
              << ending << "), lowest " << at << " " << low << " psig; one smaller: " << held << " of "
              << tried << " hold; log ends \"" << (lines.size() > 1 ? lines[lines.size() - 2] : "")
              << "\" / \"" << lines.back() << "\"\n";
  }
}

}  // namespace
}  // namespace nv::analysis::test
