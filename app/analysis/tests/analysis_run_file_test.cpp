// Solving every model of a run file from and to files, and the run's refusals.
#include <sys/stat.h>

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "analysis/solve_driver.h"
#include "analysis/solve_entry.h"
#include "analysis/tests/analysis_test_support.h"
#include "editing/fittings.h"
#include "platform/kept_files.h"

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
  // A folder beside the models folder, in the test's own tree (one beside
  // its parent stood in the shared temporary folder after every run), where
  // no record may write.
  std::string outside() const { return models + "../run_outside"; }

 protected:
  std::string run;
  std::vector<NodeSpec> nodes = {{"S", 60, 0, true}, {"A", 0, -500, false}, {"B", 0, -300, false}};
  std::vector<PipeSpec> pipes = {{1, 2, 1000}, {2, 3, 500}};

  void SetUp() override {
    SolveTest::SetUp();
    // A model's header read from its file has all six tables in use: the
    // shipped ones beside the fixture's pipe table.
    for (const char* t : {"compressor.cpf", "fitting.fpf", "regulator.rpf", "valve.vpf", "well.wpf"})
      fs::copy_file(fs::path(NV_SOURCE_DIR) / "properties" / t, settings + t);
    fs::create_directories(models + "sub");
    for (const char* m : {"m1", "m2", "sub/m3"}) {
      make_network(m, nodes, pipes, false);
      name_own_units(m);
    }
    make_network("open", nodes, pipes, true);
    run = models + "batch.run";
  }
  // A header file's items, one a line, after the tag.
  std::vector<std::string> header_items(const std::string& name) {
    std::istringstream in(bytes(models + name + ".hdr"));
    std::vector<std::string> items;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      items.push_back(line);
    }
    return items;
  }
  void set_header_items(const std::string& name, const std::map<int, std::string>& set) {
    std::vector<std::string> items = header_items(name);
    for (const auto& [item, text] : set) items.at(static_cast<size_t>(item)) = text;
    std::ofstream out(models + name + ".hdr", std::ios::binary | std::ios::trunc);
    out << "NV10.0\r\n";
    for (const std::string& i : items) out << i << "\r\n";
  }
  // A run model's own header names the units its records are written in,
  // as the open model's does (the fixture's network and pipe table).
  void name_own_units(const std::string& name) {
    set_header_items(name, {{65, "pipes"},
                            {12, "Cfh"},
                            {1, "Psi"},
                            {2, "60"},
                            {3, "Fahrenheit"},
                            {4, "Feet"},
                            {5, "Lbm/Ft-sec"},
                            {7, "Decimal"},
                            {11, "0.01"}});
  }
  // Every file under the folder, by its path inside it.
  std::map<std::string, std::string> folder_files(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
      if (e.is_regular_file()) out[fs::relative(e.path(), folder).string()] = bytes(e.path().string());
    return out;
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
  // The output's header is its model's in the form a save from the menu
  // writes: CR-LF kept, the model's texts kept, the results stamped.
  const std::string hdr = bytes(models + "o1.hdr");
  EXPECT_EQ(std::count(hdr.begin(), hdr.end(), '\n'), std::count(hdr.begin(), hdr.end(), '\r')) << hdr;
  const auto source = header_items("m1"), solved = header_items("o1");
  ASSERT_EQ(solved.size(), source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    // 98 to 100 the results; 120 to 125 are in use whenever a header is read.
    // An item left empty takes its default on any read, as on an open.
    if ((i >= 98 && i <= 100) || (i >= 120 && i <= 125) || source[i].empty()) continue;
    EXPECT_EQ(solved[i], source[i].substr(0, source[i].find_last_not_of(' ') + 1)) << "item " << i;
  }
  EXPECT_EQ(solved[98].rfind("On ", 0), 0u) << solved[98];
  // The largest error as the menu's solve writes it, a plain number.
  EXPECT_TRUE(std::isfinite(std::stod(solved[99]))) << solved[99];
  EXPECT_EQ(solved[99].find(".000000"), std::string::npos) << solved[99];
  // The log as the menu's solve writes it, ending with its closing line.
  const std::string log1 = bytes(models + "o1.slg");
  const std::string tail = "   Solution Complete.\r\n\r\n";
  ASSERT_GE(log1.size(), tail.size());
  EXPECT_EQ(log1.substr(log1.size() - tail.size()), tail) << log1;
}

// Each record is checked and solved by its own model's header and tables,
// whether another model is open or none.
TEST_F(RunFileTest, EachRecordIsSolvedByItsOwnModel) {
  nv::shell::Close_Model(1, 0);
  ASSERT_TRUE(nv::shell::settings_globals().Current_Model.empty());
  write_run(run_record("m1", "alone"));
  solve_run();
  EXPECT_EQ(count_lines("   Solution Complete."), 1) << closed_log();
  // Another model open, whose efficiencies are percentages and whose
  // base pressure unit is not named: neither is the record's.
  make_network("other", nodes, pipes, true);
  nv::model::set_hdr_text(7, "Percent");
  nv::model::set_hdr_text(1, "");
  solve_globals().Solve_Log_Text.clear();
  write_run(run_record("m1", "beside"));
  solve_run();
  EXPECT_EQ(count_lines("   Solution Complete."), 1) << closed_log();
  EXPECT_EQ(bytes(models + "beside.ndt"), bytes(models + "alone.ndt"));
  EXPECT_EQ(bytes(models + "beside.pdt"), bytes(models + "alone.pdt"));
  // The open model's header and units as they were.
  EXPECT_EQ(nv::model::Get_Hdr_Text(7), "Percent");
  EXPECT_EQ(nv::model::Get_Hdr_Text(1), "");
  EXPECT_EQ(nv::shell::settings_globals().Current_Model, models + "other");
  // A record whose own header names no base pressure unit is refused by
  // it, the open model's naming one.
  nv::model::set_hdr_text(1, "Psi");
  set_header_items("m2", {{1, ""}});
  solve_globals().Solve_Log_Text.clear();
  write_run(run_record("m2", "o2"));
  solve_run();
  take_messages();
  EXPECT_EQ(count_lines("   The Base Pressure Unit Of The Model Is Not Named - Model Not Solved..."), 1)
      << closed_log();
  EXPECT_FALSE(fs::exists(models + "o2.ndt"));
}

// A private output model stays private through a run-file solve: each file
// the solve writes into a set of its own and renames over the output (the
// records, header, settings and their backups), and the log and node error
// report beside it, take the output's bits, not the source's.
TEST_F(RunFileTest, APrivateOutputModelKeepsItsBits) {
  set_header_items("m1", {{34, "1"}});  // a node error report too
  write_run(run_record("m1", "o1"));
  solve_run();
  ASSERT_EQ(count_lines("   Solution Complete."), 1) << closed_log();
  auto wide = [&] {
    std::string out;
    for (const auto& e : fs::directory_iterator(models)) {
      const std::string n = e.path().filename().string();
      if (n.rfind("o1.", 0) != 0) continue;
      struct stat st {};
      ::stat(e.path().c_str(), &st);
      if ((st.st_mode & 0777) != 0600) out += " " + n + ":" + std::to_string(st.st_mode & 0777);
    }
    return out;
  };
  for (const auto& e : fs::directory_iterator(models)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("o1.", 0) == 0) fs::permissions(e.path(), fs::perms(0600));
    if (n.rfind("m1.", 0) == 0) fs::permissions(e.path(), fs::perms(0644));
  }
  // Files the first solve did not leave appear under the output's bits too.
  fs::remove(models + "o1.slg");
  fs::remove(models + "o1.err");
  fs::remove(models + "o1.hdr.bak");
  ASSERT_EQ(wide(), "");
  solve_globals().Solve_Log_Text.clear();
  solve_run();
  ASSERT_EQ(count_lines("   Solution Complete."), 1) << closed_log();
  EXPECT_TRUE(fs::exists(models + "o1.slg"));
  EXPECT_TRUE(fs::exists(models + "o1.hdr.bak"));
  EXPECT_EQ(wide(), "");
}

// A run record whose solve ends in a pressure that is not a number leaves
// every file of the output's folder as it was, a solved model there
// included, with another model open and with none.
TEST_F(RunFileTest, FailedSolveLeavesTheOutputFolderAsItWas) {
  fs::create_directories(models + "outs");
  write_run(run_record("m1", "outs\\out"));
  solve_run();
  ASSERT_EQ(count_lines("   Solution Complete."), 1) << closed_log();
  std::ofstream(models + "outs/out.vtx") << "the vertices";
  // The same network with every node's gravity not a number.
  make_network("bad", nodes, pipes, false);
  name_own_units("bad");
  {
    std::fstream f(models + "bad.ndt", std::ios::binary | std::ios::in | std::ios::out);
    const float nan = std::nanf("");
    for (size_t i = 0; i < nodes.size(); ++i) {
      f.seekp(static_cast<std::streamoff>(i * 220 + 118));
      f.write(reinterpret_cast<const char*>(&nan), 4);
    }
  }
  // Writing the record files emptied the store: the other model open again.
  make_network("open", nodes, pipes, true);
  write_run(run_record("bad", "outs\\out"));
  for (const bool open : {true, false}) {
    if (!open) nv::shell::Close_Model(1, 0);
    const auto before = folder_files(models + "outs");
    solve_globals().Solve_Log_Text.clear();
    solve_run();
    take_messages();
    const auto lines = log_lines();
    // The gravity of NaN is named by its record before anything is solved
    // (it once solved to a pressure of NaN, named among the results).
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "   Specific Gravity Is Not A Number - Node Record: 1..."),
        lines.end())
        << open << "\n"
        << closed_log();
    EXPECT_EQ(count_lines("   * Solution Terminated *"), 1) << open;
    const auto after = folder_files(models + "outs");
    EXPECT_EQ(after.size(), before.size()) << open;
    for (const auto& [name, content] : before) {
      auto it = after.find(name);
      ASSERT_NE(it, after.end()) << open << " " << name;
      EXPECT_TRUE(it->second == content) << open << " " << name;
    }
  }
}

// A record solved into a model standing under its output name replaces it
// whole: with each rename of the commit in turn failing, the standing
// model stays as it was, every file of it, and the log says the results
// were not saved; past the last rename the output is the run's model
// alone, none of the standing model's files beside it (its notes, user
// text, settings and reports among them), all of them in the trash.
TEST_F(RunFileTest, TheOutputReplacesAModelStandingThereWholeOrNotAtAll) {
  const std::string data = models + "../data";
  fs::create_directories(data);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  size_t stood = 0;
  for (const char* ext : {".hdr", ".ndt", ".pdt", ".cdt", ".vtx", ".nts", ".gtx", ".ugd", ".chk", ".clg",
                          ".plg", ".exc", ".cmp", ".sum", ".dck", ".nts.bak", ".CHK.BAK"}) {
    std::ofstream(models + "o1" + ext, std::ios::binary) << "standing o1" << ext;
    ++stood;
  }
  auto standing = [&](const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file() && bytes(it->path().string()).rfind("standing ", 0) == 0)
        out.push_back(it->path().filename().string());
    return out;
  };
  write_run(run_record("m1", "o1"));
  const auto before = folder_files(models);
  static int renames, fail_at;
  nv::platform::staged_rename_hook() = [](const std::string&, const std::string&) {
    return ++renames != fail_at;
  };
  for (fail_at = 1;; ++fail_at) {
    SCOPED_TRACE("rename " + std::to_string(fail_at) + " fails");
    renames = 0;
    solve_globals().Solve_Log_Text.clear();
    solve_run();
    take_messages();
    if (renames < fail_at) break;  // every rename made: the set stands
    ASSERT_LT(fail_at, 100);
    EXPECT_EQ(count_lines("   Error Saving Results..."), 1) << closed_log();
    EXPECT_EQ(folder_files(models), before);
  }
  nv::platform::staged_rename_hook() = nullptr;
  EXPECT_GT(fail_at, int(stood));
  ASSERT_EQ(count_lines("   Solution Complete."), 1) << closed_log();
  EXPECT_EQ(standing(models), std::vector<std::string>{});
  EXPECT_EQ(standing(data + "/Trash/files").size(), stood);
  EXPECT_TRUE(fs::exists(models + "o1.hdr"));
  ::unsetenv("XDG_DATA_HOME");
}

// A record whose solve does not complete, here past its iteration limit,
// leaves every file of the output
// folder as a completed solve left it, with the log shown and hidden; the
// run goes on to its next record, which is solved.
TEST_F(RunFileTest, ASolveThatDoesNotCompleteLeavesTheOutputFolderAsItWas) {
  fs::create_directories(models + "outs");
  // A loop, solved by iteration rather than traced.
  const std::vector<PipeSpec> loop = {{1, 2, 1000}, {2, 3, 500}, {1, 3, 800}};
  write_run(run_record("m1", "outs\\out"));
  solve_run();
  ASSERT_EQ(count_lines("   Solution Complete."), 1) << closed_log();
  const struct {
    int item;
    const char* value;
    const char* line;
  } cases[] = {{14, "3", "   * Iteration Limit Exceeded *"}};
  for (const auto& c : cases) {
    make_network("slow", nodes, loop, false);
    name_own_units("slow");
    set_header_items("slow", {{c.item, c.value}});
    make_network("open", nodes, pipes, true);
    // The run's limits are the open model's.
    nv::model::set_hdr_text(static_cast<int16_t>(c.item), c.value);
    for (const int16_t show : {int16_t(0), int16_t(1)}) {
      SCOPED_TRACE(std::string(c.line) + (show ? " shown" : " hidden"));
      write_run(run_record("slow", "outs\\out") + run_record("m2", "o2"));
      fs::remove(models + "o2.hdr");
      const auto before = folder_files(models + "outs");
      solve_globals().Solve_Log_Text.clear();
      if (show) {
        solve_run();
      } else {
        Solve_Model(run, 0, 1, 1, 1);
      }
      take_messages();
      const std::string log = show ? closed_log() : solve_globals().Solve_Log_Text;
      EXPECT_NE(log.find(std::string(c.line) + "\r\n"), std::string::npos) << log;
      // Counted as the user counts: three iterations under a limit of 3.
      EXPECT_NE(log.find("   Iteration 3: "), std::string::npos) << log;
      EXPECT_EQ(log.find("   Iteration 4: "), std::string::npos) << log;
      EXPECT_NE(log.find("   Results Not Saved - The Output Model Is Left As It Was...\r\n"),
                std::string::npos)
          << log;
      EXPECT_TRUE(folder_files(models + "outs") == before);
      // The next record is solved.
      EXPECT_TRUE(fs::exists(models + "o2.hdr")) << log;
    }
  }
}

// A value of a record file at a byte offset.
template <typename T>
T file_value(const std::string& bytes, size_t at) {
  T v{};
  if (at + sizeof v <= bytes.size()) std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}
template <typename T>
void put_file_value(std::string& bytes, size_t at, T v) {
  std::memcpy(bytes.data() + at, &v, sizeof v);
}
// Offsets in a link record (280 bytes).
constexpr size_t kLink = 280, kOkToSize = 52, kSizingGroup = 54, kCode = 18, kFittings = 120, kEqL = 122;
// A fitting file of version 10.0: its 4-byte tag, then 32-byte records of
// owner id, name (20), quantity (here 1), value and option.
std::string fitting_file(const std::vector<std::pair<int32_t, std::string>>& records) {
  std::string fdt = "10.0";
  for (const auto& [owner, name] : records) {
    std::string rec(32, '\0');
    put_file_value<int32_t>(rec, 0, owner);
    rec.replace(4, std::min<size_t>(name.size(), 20), name.substr(0, 20));
    put_file_value<int16_t>(rec, 24, 1);
    fdt += rec;
  }
  return fdt;
}
// The store's fitting records: their count, then each one's name and owner.
std::vector<std::string> store_fittings() {
  std::vector<std::string> out;
  char name[22] = {};
  const double n = GetFdtVal(0, name, 907);
  out.push_back(std::to_string(n));
  for (int32_t k = 1; k <= n; ++k) {
    std::memset(name, 0, sizeof name);
    GetFdtVal(k, name, 901);
    out.push_back(std::string(name) + "/" + std::to_string(GetFdtVal(k, name, 903)));
  }
  return out;
}
// The open model's own elbow, on its link of the id the record's trunk
// has, with a length of its own.
void give_open_model_a_fitting() {
  char buf[300] = {};
  ReallocFdt(1);
  SetFdtVal(1, 903, "", GetPdtVal(1, buf, 1));
  SetFdtVal(1, 901, "ELL 2", 0);
  SetPdtVal(1, 18, "", 1);
  SetPdtVal(1, 19, "", 12.5);
}

// A record whose solve sizes its pipes writes its links' fittings counted on
// the sizes chosen, from the output's own fitting file and the record's
// fitting table, as the menu's sizing does: into another output and into
// its own files, whose link file keeps its backup. The model open beside
// it (or none) keeps its records and fittings. A record whose sizing does
// not complete writes nothing.
TEST_F(RunFileTest, SizingCountsTheFittingsOfTheSizesItChose) {
  // Loads 2 in. pipe carries, though not to the 55 psig asked of the sizing.
  const std::vector<NodeSpec> loads = {
      {"S", 60, 0, true}, {"A", 0, -10000, false}, {"B", 0, -6000, false}, {"C", 0, -4000, false}};
  const std::vector<PipeSpec> tree = {{1, 2, 1000}, {2, 3, 500}, {2, 4, 800}};
  make_network("grow", loads, tree, false);
  name_own_units("grow");
  write_pipe_table(settings + "sizes.ppf", {{"2 STEEL", 2.067}, {"4 STEEL", 4.026}});
  set_header_items("grow", {{65, "sizes"},
                            {48, "sizes"},
                            {33, "1"},
                            {19, "Psi"},
                            {20, "55"},
                            {23, "-1"},
                            {8, "4"},
                            {22, "50"},
                            {47, "0"},
                            {64, "fitting"},
                            {122, "1"},
                            {90, "10.0"}});
  // Every pipe may be sized, from the table rows' sizing group; the trunk
  // carries the shipped elbow "ELL 2", 5.17 ft as given on its 2.067 in.
  // bore, counted on the 2 in. pipe it has.
  std::string links = bytes(models + "grow.pdt");
  ASSERT_EQ(links.size(), 3 * kLink);
  for (size_t r = 0; r < 3; ++r) {
    put_file_value<int16_t>(links, r * kLink + kOkToSize, 1);
    put_file_value<int16_t>(links, r * kLink + kSizingGroup, -1);
  }
  put_file_value<int16_t>(links, kFittings, 1);
  put_file_value<float>(links, kEqL, 5.17f);
  std::ofstream(models + "grow.pdt", std::ios::binary) << links;
  std::ofstream(models + "grow.fdt", std::ios::binary)
      << fitting_file({{file_value<int32_t>(links, 0), "ELL 2"}});
  const std::string source = bytes(models + "grow.pdt");
  fs::create_directories(models + "outs");

  // 5.17 x (4.026 / 2.067)^5 under equation 4.
  constexpr double kOnFour = 144.93;
  const struct {
    const char* what;
    bool open;
    const char* output;  // as the run record names it
    const char* file;    // its link file
  } cases[] = {{"another model open", true, "outs\\sized", "outs/sized.pdt"},
               {"none open", false, "outs\\sized", "outs/sized.pdt"},
               {"into its own files", false, "grow", "grow.pdt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make_network("open", nodes, pipes, true);
    give_open_model_a_fitting();
    if (!c.open) nv::shell::Close_Model(1, 0);
    const std::string records_before = c.open ? store_bytes() : std::string();
    const auto fittings_before = store_fittings();
    for (const auto& e : fs::directory_iterator(models + "outs")) fs::remove(e.path());
    write_run(run_record("grow", c.output));
    solve_globals().Solve_Log_Text.clear();
    close_log_when_done();
    Solve_Model(run, 1, 0, 1, 1);
    take_messages();
    ASSERT_EQ(count_lines("   Performing Final Solution..."), 1) << closed_log();
    ASSERT_EQ(count_lines("   Solution Complete."), 1) << closed_log();
    const std::string sized = bytes(models + c.file);
    ASSERT_EQ(sized.size(), 3 * kLink);
    EXPECT_EQ(std::string(sized.data() + kCode, 7), "4 STEEL");
    EXPECT_NEAR(file_value<float>(sized, kEqL), kOnFour, 0.02);
    // The links without fittings have none counted.
    for (size_t r = 1; r < 3; ++r) EXPECT_EQ(file_value<float>(sized, r * kLink + kEqL), 0) << r;
    EXPECT_TRUE(bytes(models + (std::string(c.file) == "grow.pdt" ? "grow.pdt.bak" : "grow.pdt")) == source);
    EXPECT_FALSE(fs::exists(models + c.file + ".nvcount"));
    EXPECT_EQ(store_fittings(), fittings_before);
    char buf[300] = {};
    if (c.open) {
      EXPECT_TRUE(store_bytes() == records_before);
      EXPECT_EQ(GetPdtVal(1, buf, 19), 12.5);
      EXPECT_EQ(nv::shell::settings_globals().Current_Model, models + "open");
    } else {
      EXPECT_TRUE(nv::shell::settings_globals().Current_Model.empty());
      // No link in the store.
      EXPECT_LE(GetPdtVal(0, buf, 100), 0);
    }
  }

  // Sizing that stops, its results asked to be saved, writes nothing: the
  // solved output stays as it was.
  set_header_items("grow", {{8, "7"}});
  solve_calls().OptiLongRun = [] { return int16_t(-4); };
  make_network("open", nodes, pipes, true);
  write_run(run_record("grow", "outs\\sized"));
  const auto before = folder_files(models + "outs");
  solve_globals().Solve_Log_Text.clear();
  nv::platform::script_answers({NV_ID_YES});
  close_log_when_done();
  Solve_Model(run, 1, 0, 1, 1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Save Before Ending..."});
  EXPECT_EQ(count_lines("   Error Calculating Pipe Sizes - Unable To Achieve Pressure Requirements."), 1)
      << closed_log();
  EXPECT_EQ(count_lines("   * Pipe Sizing Not Complete *"), 1) << closed_log();
  EXPECT_TRUE(folder_files(models + "outs") == before);
}

// The recount of a model's files read from a link file and a fitting file
// that are cut short, missing or hold what no link or table row knows:
// a link file it cannot read whole is left as it was and said so; a
// fitting it cannot place counts nothing. The open model's records and
// fittings stay as they were.
TEST_F(RunFileTest, FittingsRecountOfBadFiles) {
  make_network("bad", nodes, pipes, false);
  // Writing the record files emptied the store: the other model open again.
  make_network("open", nodes, pipes, true);
  nv::model::set_hdr_text(64, "fitting");
  nv::model::set_hdr_text(122, "1");
  nv::model::set_hdr_text(90, "10.0");
  load_tables();
  ASSERT_TRUE(nv::tables::fitting_table_usable());
  give_open_model_a_fitting();
  const std::string records_before = store_bytes();
  const auto fittings_before = store_fittings();
  std::string good = bytes(models + "bad.pdt");
  ASSERT_EQ(good.size(), 2 * kLink);
  put_file_value<int16_t>(good, kFittings, 1);
  put_file_value<float>(good, kEqL, 7.0f);
  const int32_t id = file_value<int32_t>(good, 0);
  const struct {
    const char* what;
    std::string pdt;  // empty: no link file
    std::string fdt;
    bool done;
    float first;  // the first link's length after, when done
  } cases[] = {
      {"link file cut short", good + "xyz", fitting_file({{id, "ELL 2"}}), false, 0},
      {"no link file", "", fitting_file({{id, "ELL 2"}}), false, 0},
      {"fitting record cut short", good, fitting_file({{id, "ELL 2"}}).substr(0, 20), true, 7.0f},
      {"fitting file of its tag alone", good, "10.0", true, 7.0f},
      {"name in no table row", good, fitting_file({{id, "\xff\xfe\x01 NO SUCH"}}), true, 0},
      {"owner that is no link", good, fitting_file({{id + 999999, "ELL 2"}, {-id, "ELL 2"}}), true, 0},
      // The elbow on the 2.067 in. bore it is given on.
      {"a sound pair", good, fitting_file({{id, "ELL 2"}}), true, 5.17f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(models + "bad.pdt");
    if (!c.pdt.empty()) std::ofstream(models + "bad.pdt", std::ios::binary) << c.pdt;
    std::ofstream(models + "bad.fdt", std::ios::binary) << c.fdt;
    EXPECT_EQ(nv::tables::Recount_File_Fitting_EqL(models + "bad"), c.done);
    const std::string after = c.pdt.empty() ? std::string() : bytes(models + "bad.pdt");
    if (c.done) {
      ASSERT_EQ(after.size(), good.size());
      EXPECT_NEAR(file_value<float>(after, kEqL), c.first, 1e-3);
      EXPECT_EQ(file_value<float>(after, kLink + kEqL), 0);
    } else {
      EXPECT_TRUE(after == c.pdt);
    }
    EXPECT_FALSE(fs::exists(models + "bad.pdt.nvcount"));
    EXPECT_TRUE(store_bytes() == records_before);
    EXPECT_EQ(store_fittings(), fittings_before);
  }
}

// A record whose own header names a table that does not exist, and one
// whose table is empty, is refused with one box, its reason the log's line,
// whatever the open model's tables and the record's other tables are.
TEST_F(RunFileTest, ARefusedRecordPutsUpOneBoxWithTheLogsReason) {
  std::ofstream(settings + "hollow.vpf", std::ios::binary).flush();
  const struct {
    int name_item, use_item;
    const char *table, *reason;
  } cases[] = {{66, 122, "none", "The Regulator Property Table (%s) Does Not Exist..."},
               {67, 124, "hollow", "The Valve Property Table (%s) Is Empty..."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // The case's table first: the others are the shipped ones.
    set_header_items("m2", {{c.name_item, c.table}, {c.use_item, "1"}, {66, "regulator"}, {67, "valve"}});
    write_run(run_record("m2", "o2"));
    take_messages();
    solve_globals().Solve_Log_Text.clear();
    solve_run();
    std::string reason = c.reason;
    reason.replace(reason.find("%s"), 2, settings + c.table + (c.name_item == 66 ? ".rpf" : ".vpf"));
    EXPECT_EQ(take_messages(), std::vector<std::string>{reason});
    EXPECT_EQ(count_lines("   " + reason), 1) << closed_log();
    EXPECT_FALSE(fs::exists(models + "o2.hdr"));
  }
}

struct Refusal {
  const char* what;
  std::function<std::string(RunFileTest&)> run_bytes;  // also prepares the files
  std::string line;                                    // the refusal's own line
};

// A run refused at once, after an earlier run named another model's log,
// writes no model's log: every .slg of the models folder is as it was.
TEST_F(RunFileTest, ARefusedRunWritesIntoNoOtherModelsLog) {
  write_run(run_record("m1", "o1"));
  solve_run();
  ASSERT_TRUE(fs::exists(models + "o1.slg"));
  auto logs = [&] {
    std::map<std::string, std::string> out;
    for (const auto& [name, text] : folder_files(models))
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".slg") == 0) out[name] = text;
    return out;
  };
  const auto before = logs();
  write_run(run_record("OPEN", "o2"));
  solve_globals().Solve_Log_Text.clear();
  solve_run();
  EXPECT_NE(closed_log().find("Cannot Be Included In Run File"), std::string::npos) << closed_log();
  EXPECT_EQ(logs(), before);
}

TEST_F(RunFileTest, RefusalsWriteTheirLineAndNothingElse) {
  fs::create_directories(outside());
  const std::string absolute = fs::canonical(outside()).string() + "/Abs";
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
      // Names stay below the models folder, whichever way they climb.
      {"output climbing out", [](RunFileTest&) { return run_record("m1", "../run_outside/OutRel"); },
       " Run File Error. Record 1 Names A Model Outside The Models Folder (../run_outside/OutRel) - Model "
       "Not Solved..."},
      {"output climbing out by backslashes", [](RunFileTest&) { return run_record("m1", "sub\\..\\..\\o3"); },
       " Run File Error. Record 1 Names A Model Outside The Models Folder (sub\\..\\..\\o3) - Model Not "
       "Solved..."},
      {"absolute output", [absolute](RunFileTest&) { return run_record("m1", absolute); },
       " Run File Error. Record 1 Names A Model Outside The Models Folder (" + absolute +
           ") - Model Not Solved..."},
      // A folder link in the models folder is a way out too.
      {"output through a folder link",
       [](RunFileTest& t) {
         fs::create_directory_symlink(fs::canonical(t.outside()), t.models + "lnk");
         return run_record("m1", "lnk\\Out");
       },
       " Run File Error. Record 1 Names A Model Outside The Models Folder (lnk\\Out) - Model Not Solved..."},
      {"source through a folder link",
       [](RunFileTest& t) {
         fs::create_directory_symlink(fs::canonical(t.outside()), t.models + "lnk");
         return run_record("lnk/m1", "o1");
       },
       " Run File Error. Record 1 Names A Model Outside The Models Folder (lnk/m1) - Model Not Solved..."},
      {"source climbing out", [](RunFileTest&) { return run_record("sub/../../Models/m1", "o1"); },
       " Run File Error. Record 1 Names A Model Outside The Models Folder (sub/../../Models/m1) - Model Not "
       "Solved..."},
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
    EXPECT_FALSE(fs::exists(models + "o1.hdr")) << c.what;
    EXPECT_TRUE(fs::is_empty(outside())) << c.what;
    EXPECT_EQ(open_files(), files_before) << c.what;
    ::chmod((models + "o1.ndt").c_str(), 0644);
    fs::remove(models + "o1.ndt");
    fs::remove(models + "lnk");
  }
}

// A model folder from someone else whose node error report is a link (or
// a hard link) to a file of the user's elsewhere: the solve writes its
// report under the name, never into the file outside, and makes none there.
TEST_F(RunFileTest, TheNodeErrorReportNeverWritesThroughALinkAtItsName) {
  set_header_items("m1", {{34, "1"}});
  write_run(run_record("m1", "m1"));
  fs::create_directories(outside());
  const std::string victim = outside() + "/report.txt";
  enum Plant { symlink, dangling, hard };
  for (Plant plant : {symlink, dangling, hard}) {
    SCOPED_TRACE(plant);
    fs::remove(models + "m1.err");
    fs::remove(victim);
    if (plant != dangling) std::ofstream(victim, std::ios::binary) << "mine";
    if (plant == hard)
      fs::create_hard_link(victim, models + "m1.err");
    else
      fs::create_symlink(fs::canonical(outside()) / "report.txt", models + "m1.err");
    solve_globals().Solve_Log_Text.clear();
    solve_run();
    ASSERT_EQ(count_lines("   Solution Complete."), 1) << closed_log();
    if (plant == dangling)
      EXPECT_FALSE(fs::exists(victim));
    else
      EXPECT_EQ(bytes(victim), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside()), fs::directory_iterator()), plant == dangling ? 0 : 1);
    EXPECT_FALSE(fs::is_symlink(models + "m1.err"));
    EXPECT_EQ(bytes(models + "m1.err").rfind("Node Error Report For, ", 0), 0u);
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

// The real link reader, reporting a check valve besides, and a check-valve
// pass that never settles: the multiple iteration loop's limit.
struct ValveLoop {
  static inline int32_t (*real_read_pipes)(int32_t, int32_t*, void*, const void*, int32_t, int32_t*, int32_t*,
                                           int32_t*) = nullptr;
  static int32_t read_pipes(int32_t n, int32_t* rec, void* links, const void* display, int32_t eq, int32_t* r,
                            int32_t* v, int32_t* c) {
    const int32_t result = real_read_pipes(n, rec, links, display, eq, r, v, c);
    *v = 1;
    return result;
  }
  static int32_t never_settles() { return 1; }
};

// Each way a record can fail, first of two records: whether the run goes on
// to the second, and the words that say what failed (never a box about a
// file the record did not name).
TEST_F(RunFileTest, OneRuleSaysWhichFailuresEndTheRun) {
  const std::vector<PipeSpec> loop = {{1, 2, 1000}, {2, 3, 500}, {1, 3, 800}};
  // A record's limits are its own header's: three solves at most.
  make_network("slow", nodes, loop, false);
  make_network("valves", nodes, pipes, false);
  for (const char* m : {"slow", "valves"}) {
    name_own_units(m);
    set_header_items(m, {{14, "3"}});
  }
  const std::string full = fs::path(models).lexically_normal().generic_string();
  const struct {
    const char* what;
    std::string first, output;
    std::function<void()> set_up;
    std::vector<std::string> lines;
    bool goes_on;
  } cases[] = {
      {"missing output folder", "m1", "Out/ok7", [] {},
       {"   Output Folder Not Found (Out). Cannot Solve...", " Run Stopped At Record 1 Of 2 - Record 2 Not Solved...",
        " * Solution Terminated *"},
       false},
      {"name outside the models folder", "m1", "../o1", [] {},
       {" Run File Error. Record 1 Names A Model Outside The Models Folder (../o1) - Model Not Solved...",
        " Run Stopped At Record 1 Of 2 - Record 2 Not Solved...", " * Solution Terminated *"},
       false},
      {"full path inside the models folder", full + (full.back() == '/' ? "" : "/") + "m1",
       full + (full.back() == '/' ? "" : "/") + "sub/o1", [] {},
       {"   Solution Complete."},
       true},
      {"stall at the iteration limit", "slow", "o1", [] {},
       {"   * Iteration Limit Exceeded *"},
       true},
      {"stall on the multiple iteration loop", "valves", "o1",
       [] {
         ValveLoop::real_read_pipes = solve_calls().ReadPipeData;
         solve_calls().ReadPipeData = &ValveLoop::read_pipes;
         solve_calls().CheckValves = &ValveLoop::never_settles;
       },
       {"   * Iteration Limit Exceeded On Multiple Iteration Loop *",
        " Run Stopped At Record 1 Of 2 - Record 2 Not Solved..."},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A run's limits are the open model's; writing a record's files emptied the store.
    make_network("open", nodes, pipes, true);
    bind_solve_calls();
    c.set_up();
    // The second record's model is solved only when the run goes on.
    write_run(run_record(c.first, c.output) + run_record("m2", "o2"));
    fs::remove(models + "o2.hdr");
    take_messages();
    solve_globals().Solve_Log_Text.clear();
    solve_run();
    EXPECT_EQ(take_messages(), std::vector<std::string>{});
    const auto lines = log_lines();
    for (const std::string& l : c.lines)
      EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << l << "\n" << closed_log();
    EXPECT_EQ(fs::exists(models + "o2.hdr"), c.goes_on) << closed_log();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind(" Run Stopped At Record", 0) == 0; }),
              c.goes_on ? 0 : 1);
    if (!c.goes_on) {
      EXPECT_EQ(lines.back(), c.lines.back());
    }
  }
  EXPECT_TRUE(fs::exists(models + "sub/o1.hdr"));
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
