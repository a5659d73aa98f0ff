// A sizing saves only sizes it solved: the shipped Sample and District
// sized from their present sizes and from the smallest, with the pipes'
// present row made one the sizing may not pick (Size OK 0), one of no bore,
// or a pipe given a code the table lacks; a plain solve of each sized model
// gives its saved pressures again and holds the limit the sizing reports
// met, and the log names each pipe whose present size is no candidate.
// A pipe solved on a row of no bore is named in a plain solve's log too.
#include <cmath>
#include <iostream>
#include <map>

#include "analysis/tests/shipped_samples_support.h"
#include "analysis/solve_items.h"
#include "model/header_file.h"
#include "store/model/records_tables.h"

namespace nv::analysis::test {
namespace {

using nv::model::set_hdr_text;

class SizingSaves : public ShippedSamplesSolve {
 protected:
  int32_t rows() { return int32_t(GetPLutVal(0, buf, 13)); }
  std::string row_code(int32_t k) {
    std::fill(std::begin(buf), std::end(buf), 0);
    GetPLutVal(int16_t(k), buf, 6);
    std::string s = buf;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  int32_t row_of(const std::string& code) {
    for (int32_t k = 1; k <= rows(); ++k)
      if (row_code(k) == code) return k;
    return 0;
  }
  // The model opened with every pipe allowed to size in its row's group,
  // from its present sizes (by 1) or the smallest (by -1), to a limit in
  // psig and 20 ft/s.
  void open_for_sizing(const std::string& model, const char* limit, const char* by) {
    open(model);
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    nv::store::PLut* table = GetPLutAddress();
    ASSERT_NE(table, nullptr);
    for (int32_t r = 1; r <= links(); ++r) {
      if (!live_pipe(r)) continue;
      const int32_t at = row_of(text(r, 7));
      ASSERT_GT(at, 0) << text(r, 7);
      SetPdtVal(r, 8, "", 1);
      SetPdtVal(r, 34, "", table[at].sizing_group);
    }
    set_hdr_text(19, "PSIG");
    set_hdr_text(20, limit);
    set_hdr_text(23, by);
    set_hdr_text(8, "4");
    set_hdr_text(22, "5000");
    set_hdr_text(45, "20");
    set_hdr_text(46, "Feet/sec");
  }
  std::vector<std::string> run(int16_t sizing) {
    close_log_when_done();
    Solve_From_Menu(sizing);
    return log_lines();
  }
  std::vector<double> pressures() {
    std::vector<double> out(size_t(nodes()) + 1, 0);
    for (int32_t n = 1; n <= nodes(); ++n) out[size_t(n)] = GetNdtVal(n, buf, 364);
    return out;
  }
  // The lowest pressure of the nodes the sizing limits (those of pipes).
  double lowest() {
    double low = 1e30;
    for (int32_t r = 1; r <= links(); ++r)
      if (live_pipe(r))
        for (const int32_t code : {81, 82}) low = std::min(low, GetNdtVal(int32_t(GetPdtVal(r, buf, code)), buf, 364));
    return low;
  }
  static int count(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
};

struct Variant {
  const char* what;
  int kind;  // 0 the row may not be picked, 1 the row has no bore, 2 one pipe's code is in no row
};

TEST_F(SizingSaves, APlainSolveOfTheSizedModelGivesItsSavedPressuresAndLimit) {
  struct Model {
    const char* name;
    const char* limit;
  };
  const Model models_[] = {{"Sample", "59.99"}, {"District", "1.5"}};
  const Variant variants[] = {{"Size OK 0", 0}, {"bore 0", 1}, {"code the table lacks", 2}};
  std::cout << "model     start     present size made     largest difference (psig)  lowest / limit  named\n";
  for (const Model& m : models_) {
    for (const char* by : {"1", "-1"}) {
      for (const Variant& v : variants) {
        SCOPED_TRACE(std::string(m.name) + " by " + by + " " + v.what);
        open_for_sizing(m.name, m.limit, by);
        // The present size of the model's first pipe: its row, or the pipe
        // itself given a code no row holds (its number a size).
        int32_t first = 1;
        while (!live_pipe(first)) ++first;
        const std::string code = text(first, 7);
        const int32_t row = row_of(code);
        int expect_named = 0;
        nv::store::PLut* table = GetPLutAddress();
        if (v.kind == 0) table[row].use_when_sizing = 0;
        if (v.kind == 1) table[row].inside_diameter = 0;
        if (v.kind == 2) {
          SetPdtVal(first, 7, "2 NOSUCH", 0);
          expect_named = 1;
        } else {
          for (int32_t r = 1; r <= links(); ++r) expect_named += live_pipe(r) && text(r, 7) == code;
        }
        const auto lines = run(1);
        // A sizing that ends short of its limits reports none met.
        const bool complete = solve_globals().Solve_Status == 1;
        const auto saved = pressures();
        const double limit = std::stod(m.limit);
        const int named = count(lines, ": Its Size ");
        // From the present sizes each pipe on no candidate is named, with the
        // size it was solved and saved on; from the smallest none need be.
        if (std::string(by) == "1") {
          EXPECT_EQ(named, std::min(expect_named, 50));
        } else {
          EXPECT_EQ(named, 0);
        }
        if (!complete) {
          // No limit is reported met; what it leaves is marked unsolved.
          EXPECT_EQ(nv::model::Get_Hdr_Text(kSolveDate).rfind("* Solution Not Complete *", 0), 0u) << nv::model::Get_Hdr_Text(kSolveDate);
          std::printf("%-9s %-9s %-22s ends \"%s\", marked not solved  %d\n", m.name,
                      std::string(by) == "1" ? "present" : "smallest", v.what, lines.back().c_str(), named);
          continue;
        }
        run(0);
        ASSERT_EQ(solve_globals().Solve_Status, 1);
        const auto again = pressures();
        double most = 0;
        for (size_t n = 1; n < saved.size(); ++n) most = std::max(most, std::fabs(saved[n] - again[n]));
        EXPECT_LT(most, 1e-3);
        EXPECT_GE(lowest(), limit - 1e-3);
        std::printf("%-9s %-9s %-22s %-26.6f %.6f / %s  %d\n", m.name,
                    std::string(by) == "1" ? "present" : "smallest", v.what, most, lowest(), m.limit, named);
      }
    }
  }
}

// A plain solve on a row of no bore takes its code's number and says so,
// naming the row and the pipes.
TEST_F(SizingSaves, APlainSolveOnARowOfNoBoreNamesTheRowAndItsPipes) {
  open("Sample");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  const int32_t row = row_of(text(1, 7));
  ASSERT_GT(row, 0);
  GetPLutAddress()[row].inside_diameter = 0;
  const auto lines = run(0);
  ASSERT_EQ(solve_globals().Solve_Status, 1);
  EXPECT_EQ(count(lines, "Pipe Table Row " + std::to_string(row) + " (" + row_code(row) +
                             ") Has No Inside Diameter Above Zero - Its Code's Number Is Taken As The Inside "
                             "Diameter Of 5 Pipes: Pipe Records 1, 2, 3, 4, 5"),
            1);
}

}  // namespace
}  // namespace nv::analysis::test
