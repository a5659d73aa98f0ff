// Solving every model of a run file from and to files, and the run's refusals.
#include <sys/stat.h>

#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "analysis/solve_driver.h"
#include "analysis/solve_entry.h"
#include "analysis/tests/analysis_test_support.h"

namespace nv::analysis::test {
namespace {

namespace fs = std::filesystem;

std::string run_record(const std::string& model, const std::string& output) {
  std::string rec(kRunRecordSize, ' ');
  rec.replace(0, model.size(), model);
  const float factor = 1;
  std::memcpy(rec.data() + kRunNameSize, &factor, 4);
  rec.replace(kRunNameSize + 4, output.size(), output);
  return rec;
}

class RunFileTest : public SolveTest {
 public:
  using SolveTest::models;

 protected:
  std::string run;
  std::vector<NodeSpec> nodes = {{"S", 60, 0, true}, {"A", 0, -500, false}, {"B", 0, -300, false}};
  std::vector<PipeSpec> pipes = {{1, 2, 1000}, {2, 3, 500}};

  void SetUp() override {
    SolveTest::SetUp();
    fs::create_directories(models + "sub");
    make_network("m1", nodes, pipes, false);
    make_network("m2", nodes, pipes, false);
    make_network("sub/m3", nodes, pipes, false);
    make_network("open", nodes, pipes, true);
    run = models + "batch.run";
  }
  void write_run(const std::string& bytes) {
    std::ofstream o(run, std::ios::binary);
    o << bytes;
  }
  std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::map<std::string, std::string> open_files() {
    std::map<std::string, std::string> out;
    for (const char* ext : {".hdr", ".ndt", ".pdt", ".slg"})
      if (fs::exists(models + "open" + ext)) out[ext] = bytes(models + "open" + ext);
    return out;
  }
  void solve_run() {
    close_log_when_done();
    Solve_Model(run, 1, 1, 1, 1);
  }
  int count_lines(const std::string& text) {
    const auto lines = log_lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }
};

TEST_F(RunFileTest, ThreeRecordsSolveFromFiles) {
  write_run(run_record("m1", "o1") + run_record("m2", "o2") + run_record("sub\\m3", "sub\\m3"));
  const auto before = open_files();
  solve_run();
  EXPECT_EQ(count_lines("   Solution Complete."), 3) << closed_log();
  EXPECT_EQ(count_lines(" Model: " + models + "sub\\m3..."), 1);
  for (const std::string out : {"o1", "o2", "sub/m3"}) {
    for (const char* ext : {".hdr", ".ndt", ".pdt", ".slg", ".ndt.bak", ".pdt.bak", ".hdr.bak"})
      EXPECT_TRUE(fs::exists(models + out + ext)) << out << ext;
  }
  // Each output's log holds the run so far, with CR-LF line ends.
  const std::string slg = bytes(models + "o2.slg");
  EXPECT_NE(slg.find(" Model: " + models + "m1...\r\n"), std::string::npos);
  EXPECT_NE(slg.find(" Model: " + models + "m2...\r\n"), std::string::npos);
  EXPECT_EQ(slg.find("m3..."), std::string::npos);
  // The open model is untouched, its log included.
  EXPECT_EQ(open_files(), before);
  EXPECT_EQ(nv::model::Get_Hdr_Text(33), "0");
}

struct Refusal {
  const char* what;
  std::function<std::string(RunFileTest&)> run_bytes;  // also prepares the files
  std::string line;                                    // the refusal's own line
};

TEST_F(RunFileTest, RefusalsWriteTheirLineAndNothingElse) {
  const std::vector<Refusal> cases = {
      {"open model as source", [](RunFileTest&) { return run_record("OPEN", "o1"); },
       " Run File Error. Current Model (OPEN) Cannot Be Included In Run File - Model Not Solved..."},
      {"open model as output", [](RunFileTest&) { return run_record("m1", "open"); },
       " Run File Error. Current Model (open) Cannot Be Included In Run File - Model Not Solved..."},
      {"header missing",
       [](RunFileTest& t) {
         fs::remove(t.models + "m2.hdr");
         return run_record("m2", "o2");
       },
       "   No Header File Found..."},
      {"output read-only",
       [](RunFileTest& t) {
         std::ofstream(t.models + "o1.ndt") << "x";
         ::chmod((t.models + "o1.ndt").c_str(), 0444);
         return run_record("m1", "o1");
       },
       "   Output File Is Read-only. Cannot Solve..."},
      {"empty run file", [](RunFileTest&) { return std::string(); }, ""},
      {"empty name", [](RunFileTest&) { return run_record("", "o1"); },
       " Run File Error. Record 1 Has No Model Name - Model Not Solved..."},
  };
  for (const Refusal& c : cases) {
    solve_globals().Solve_Log_Text.clear();
    const std::string rb = c.run_bytes(*this);
    write_run(rb);
    const auto files_before = open_files();
    solve_run();
    const auto lines = log_lines();
    if (std::string(c.what) == "empty run file") {
      ASSERT_EQ(lines.size(), 2u) << c.what;
      EXPECT_EQ(lines[0], " Run File Error. No Models Found In " + run + "...");
    } else {
      ASSERT_GE(lines.size(), 2u) << c.what;
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.what << "\n" << closed_log();
      EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.find("Iteration") != std::string::npos; }),
                0)
          << c.what;
    }
    EXPECT_EQ(lines.back(), " * Solution Terminated *") << c.what;
    EXPECT_FALSE(fs::exists(models + "o2.ndt")) << c.what;
    EXPECT_EQ(open_files(), files_before) << c.what;
    ::chmod((models + "o1.ndt").c_str(), 0644);
    fs::remove(models + "o1.ndt");
  }
}

// An output the source's files cannot be copied to is not written, and the
// run stops there.
TEST_F(RunFileTest, FailedCopyOfTheModelFilesSavesNothing) {
  // The solver could still write the output's header, node and link files;
  // its favourites file cannot be made.
  std::ofstream(models + "m1.fav") << "favourites";
  fs::create_directories(models + "o1.fav/in");
  write_run(run_record("m1", "o1") + run_record("m2", "o2"));
  solve_run();
  const auto lines = log_lines();
  EXPECT_EQ(count_lines("   Error Saving Results..."), 1) << closed_log();
  EXPECT_EQ(count_lines("   Solution Complete."), 0);
  EXPECT_EQ(lines.back(), " * Solution Terminated *");
  EXPECT_FALSE(fs::exists(models + "o1.ndt.bak"));
  EXPECT_FALSE(fs::exists(models + "o2.ndt"));
}

TEST_F(RunFileTest, PartialLastRecordIsIgnored) {
  write_run(run_record("m1", "o1") + run_record("m2", "o2").substr(0, 100));
  solve_run();
  EXPECT_EQ(count_lines("   Solution Complete."), 1) << closed_log();
  EXPECT_TRUE(fs::exists(models + "o1.ndt"));
  EXPECT_FALSE(fs::exists(models + "o2.ndt"));
}

}  // namespace
}  // namespace nv::analysis::test
