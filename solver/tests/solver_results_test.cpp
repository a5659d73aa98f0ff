// Results in both input modes, the exceptions report and its cap, and the
// networks that cannot be solved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "platform/tests/file_size_limit.h"
#include "solver_fixture.h"
#include "solver_hand.h"

using namespace solver_test;
namespace fs = std::filesystem;

namespace {

class SolverResults : public ::testing::Test {
 protected:
  void TearDown() override { release(); }
};

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  std::string line;
  while (std::getline(s, line)) out.push_back(line);
  return out;
}

// Record files of a model written at the offsets of the file layout.
template <class T>
void put(std::string& r, int off, T v) {
  std::memcpy(&r[off], &v, sizeof v);
}
std::string node_record(const std::string& name, float psig, bool solved, float load) {
  std::string r(220, '\0');
  std::memcpy(&r[4], name.data(), name.size());
  put<float>(r, 44, psig);
  put<int16_t>(r, 48, solved ? 1 : 0);
  put<float>(r, 60, 1.0f);
  put<float>(r, 64, load);
  put<float>(r, 84, 1.0f);
  put<float>(r, 108, 60.0f);
  put<float>(r, 114, 7.23e-6f);
  put<float>(r, 118, 0.6f);
  put<float>(r, 122, 1.3f);
  put<float>(r, 126, 1000.0f);
  put<int16_t>(r, 198, 1);
  return r;
}
std::string link_record(int32_t from, int32_t to, const std::string& size, float length, int16_t equation) {
  std::string r(280, '\0');
  put<int32_t>(r, 0, from * 100 + to);
  put<int32_t>(r, 4, from);
  put<int32_t>(r, 8, to);
  put<int16_t>(r, 14, equation);
  std::memcpy(&r[18], size.data(), size.size());
  put<float>(r, 48, 1.0f);
  put<float>(r, 56, length);
  put<float>(r, 70, 1.0f);
  put<float>(r, 74, 1.0f);
  put<float>(r, 92, 1.0f);
  put<int16_t>(r, 254, 1);
  return r;
}
template <class T>
T get(const std::string& r, size_t off) {
  T v;
  std::memcpy(&v, r.data() + off, sizeof v);
  return v;
}

}  // namespace

TEST_F(SolverResults, StoreModeWritesTheRecords) {
  Model m;
  const int32_t s = m.fixed_node("SOURCE", 40);
  const int32_t a = m.load_node("A", -8000);
  const int32_t b = m.fixed_node("ISOLATED", 10);  // named by no link
  const int32_t c = m.load_node("C", -2000);
  m.nodes[a].DataChanged = 3;
  m.pipe(s, a, 3.068, 2000, 4);
  m.pipe(a, c, 2.067, 1000, 4);
  m.pipe(c, s, 2.067, 1500, 4);
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_EQ(o.iterate, 1);
  EXPECT_EQ(m.nodes[b].DataChanged, -1);
  EXPECT_EQ(m.nodes[a].DataChanged, 0);
  EXPECT_NEAR(m.nodes[a].AtmPressure, patm6(0), 1e-4);
  for (int32_t j = 1; j <= 3; ++j) {
    const Pdt& p = m.links[j];
    const double pf = std::sqrt(inspect("NodePsq", p.FromNode)), pt = std::sqrt(inspect("NodePsq", p.ToNode));
    EXPECT_NEAR(p.PressureDrop, pf - pt, 1e-4) << j;
    EXPECT_EQ(std::string(p.PressureDropUnits), "psig");
    EXPECT_FLOAT_EQ(p.Compressibility, 1.0f);
    // Velocity from the flow at the lower end's pressure.
    const double d = std::atof(p.SizeTypeCode);
    const double v = std::fabs(p.FlowRate) * 0.05092958 * kPb * kT / (std::min(pf, pt) * d * d * kTb);
    EXPECT_NEAR(p.Velocity, v, 1e-4 * v) << j;
    const double re = std::fabs(p.FlowRate) * 0.011466 * kPb / kTb * kGravity / (kViscosity * d);
    EXPECT_NEAR(p.ReynoldsNumber, re, 1e-4 * re) << j;
  }
}

// A node whose pressure unit is absolute ("PSIA", factor 1 as "PSIG"'s)
// gets no atmosphere added, under a method that computes one and under
// "None": 60 psia through 2,000 ft of 3.068 in at 5,000 cfh by the
// Weymouth form, K = 1312.5 E (Tb / Pb) D^2.667 / sqrt(g L T).
TEST_F(SolverResults, AnAbsoluteNodePressureTakesNoAtmosphere) {
  for (int16_t method : {int16_t(6), int16_t(0)}) {
    SCOPED_TRACE(method);
    Model m;
    m.patm_method = method;
    const int32_t s = m.fixed_node("SOURCE", 60);
    std::strcpy(m.nodes[s].PressureUnits, "psia");
    const int32_t a = m.load_node("A", -5000);
    m.pipe(s, a, 3.068, 2000, 4);
    const double patm = method == 6 ? 14.55 * 56267.0 / 55545.0 : 0;
    for (Ndt& n : m.nodes) n.AtmPressure = static_cast<float>(patm);
    const Outcome o = solve(m, scratch_model().c_str());
    ASSERT_EQ(o.iterate, 1);
    const double K = 1312.5 * (kTb / kPb) * std::pow(3.068, 2.667) / std::sqrt(kGravity * 2000 * kT);
    const double p1 = 60, p2 = std::sqrt(p1 * p1 - (5000 / K) * (5000 / K));
    EXPECT_NEAR(std::sqrt(inspect("NodePsq", s)), p1, 1e-6);
    EXPECT_NEAR(m.nodes[a].Pressure, p2 - patm, 2e-4);
    EXPECT_NEAR(m.nodes[s].Pressure, 60, 1e-5);  // written back absolute, as given
    EXPECT_NEAR(m.links[1].PressureDrop, p1 - p2, 2e-4);
  }
}

// An entered atmosphere is read and written back in the base pressure's
// unit (header item 1), whatever unit the sizing limits take (item 19):
// 101.325 kPa is 14.692 psi by the table's 0.145, and 60 psig through
// 2,000 ft of 3.068 in at 5,000 cfh drops by the Weymouth form.
TEST_F(SolverResults, AnEnteredAtmosphereIsInTheBasePressuresUnit) {
  for (const char* sizing_unit : {"psi", "IN-WC", "", "ATM"}) {
    SCOPED_TRACE(sizing_unit);
    Model m;
    m.patm_method = 11;              // "None - Entered"
    m.header.set(0, "101.5862069");  // 14.73 psi in kPa: the base conditions as before
    m.header.set(1, "KPA");
    m.header.set(19, sizing_unit);
    const int32_t s = m.fixed_node("SOURCE", 60);
    const int32_t a = m.load_node("A", -5000);
    m.pipe(s, a, 3.068, 2000, 4);
    for (Ndt& n : m.nodes) n.AtmPressure = 101.325f;
    const Outcome o = solve(m, scratch_model().c_str());
    ASSERT_EQ(o.iterate, 1);
    const double patm = 101.325 * 0.145;
    const double K = 1312.5 * (kTb / kPb) * std::pow(3.068, 2.667) / std::sqrt(kGravity * 2000 * kT);
    const double p1 = 60 + patm, p2 = std::sqrt(p1 * p1 - (5000 / K) * (5000 / K));
    EXPECT_NEAR(std::sqrt(inspect("NodePsq", s)), p1, 1e-4);
    EXPECT_NEAR(m.nodes[a].Pressure, p2 - patm, 2e-4);
    EXPECT_NEAR(m.nodes[a].AtmPressure, 101.325, 1e-3);
    EXPECT_NEAR(m.nodes[s].AtmPressure, 101.325, 1e-3);
  }
}

TEST_F(SolverResults, LongestNodeNameFitsItsBuffer) {
  Model m;
  const std::string name(40, 'N');
  m.header.set(14, "1");  // stops before convergence
  m.fixed_node("S", 40);
  m.load_node(name, -50000);
  m.load_node("MID", -10);
  m.pipe(1, 3, 2.067, 3000, 4);
  m.pipe(3, 2, 2.067, 3000, 4);
  m.pipe(1, 2, 2.067, 3000, 4);
  const Outcome o = solve(m, scratch_model().c_str());
  EXPECT_EQ(o.node_name, name);
  EXPECT_EQ(o.solve_text, "* Solution Not Complete *\n");
}

// A solution within the tolerance at its first pass (a coarse tolerance
// here) still names its largest node error and that node.
TEST_F(SolverResults, AConvergedSolutionNamesItsLargestErrorNode) {
  Model m;
  m.header.set(11, "100000");
  m.fixed_node("S", 40);
  m.load_node("A", -8000);
  m.load_node("B", -2000);
  // A loop: its nodes are solved by iteration, not traced.
  m.pipe(1, 2, 3.068, 2000, 4);
  m.pipe(2, 3, 2.067, 1000, 4);
  m.pipe(3, 1, 2.067, 1500, 4);
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_EQ(o.iterate, 1);
  EXPECT_EQ(o.iterations, 1);
  EXPECT_EQ(o.solve_text.rfind("On ", 0), 0u) << o.solve_text;
  EXPECT_TRUE(o.node_name == "A" || o.node_name == "B") << "[" << o.node_name << "]";
  EXPECT_GT(o.largest_error, 0);
  EXPECT_LT(o.largest_error, 100000);
}

TEST_F(SolverResults, ExceptionsReportLinesInOrder) {
  TempDir dir;
  const std::string model = dir.path + "/m";
  Model m;
  nv::store::RLut r{};
  std::strcpy(r.key, "REG");
  m.regulator_rows.push_back(r);
  const int32_t s = m.fixed_node("S", 40);
  const int32_t z1 = m.fixed_node("Z1", 20);
  const int32_t z2 = m.fixed_node("Z2", 20);
  const int32_t zero = m.fixed_node("ZP", 0);
  const int32_t neg = m.fixed_node("NP", -1);
  const int32_t big = m.fixed_node("BIG", 6000);
  const int32_t low = m.load_node("LOW", -0.005);
  const int32_t o1 = m.load_node("OUT", -100);
  m.pipe(s, z1, 2, 100, 4);                     // 1
  m.pipe(z1, z2, 2, 100, 4);                    // 2: zero flow
  m.pipe(s, low, 1, 100, 4);                    // 3: low flow (traced)
  const int32_t reg = m.link(s, o1, 1, "REG");  // 4: set 50 psig above a 40 psig inlet
  m.links[reg].Length = 50;
  m.pipe(zero, neg, 2, 100, 4);    // 5
  m.pipe(big, s, 0.5, 100000, 4);  // 6
  const Outcome o = solve(m, model);
  ASSERT_TRUE(o.saved);
  EXPECT_EQ(o.save & 0xFFFF, 1);
  const std::vector<std::string> lines = lines_of(read_file(model + ".exc"));
  const std::vector<std::string> expected = {
      "Exception: Zero Flow Element - Z1 to Z2",
      "Exception: Low Flow Element - S to LOW",
      "Exception: Regulator Inlet Less Than Set P - S to OUT",
      "Exception: Zero Pressure Node - ZP",
      "Exception: Negative Pressure Node - NP",
      "Exception: Large Pressure Value Node - BIG",
  };
  for (const std::string& e : expected) EXPECT_NE(std::find(lines.begin(), lines.end(), e), lines.end()) << e;
  // Links first, in index order, then nodes.
  auto pos = [&](const std::string& e) { return std::find(lines.begin(), lines.end(), e) - lines.begin(); };
  EXPECT_LT(pos(expected[0]), pos(expected[1]));
  EXPECT_LT(pos(expected[2]), pos(expected[3]));
  // Switches off: no report lines of that kind.
  release();
  int16_t only_nodes[10] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 0};
  Model m2 = m;
  solve(m2, model, false, only_nodes);
  const std::vector<std::string> l2 = lines_of(read_file(model + ".exc"));
  EXPECT_EQ(l2.size(), 3u);
}

TEST_F(SolverResults, LargeErrorAtNodeIsReported) {
  TempDir dir;
  const std::string model = dir.path + "/m";
  Model m;
  m.header.set(14, "1");
  m.fixed_node("S", 40);
  m.load_node("FAR", -50000);
  m.load_node("MID", -10);
  m.pipe(1, 3, 2.067, 3000, 4);
  m.pipe(3, 2, 2.067, 3000, 4);
  m.pipe(1, 2, 2.067, 3000, 4);
  solve(m, model);
  const std::string text = read_file(model + ".exc");
  EXPECT_NE(text.find("Exception: Large Error At Node - FAR, "), std::string::npos) << text;
  EXPECT_NE(text.find(" cfh\n"), std::string::npos) << text;
}

TEST_F(SolverResults, ExceptionCountIsCapped) {
  for (int links : {500, 501}) {
    TempDir dir;
    const std::string model = dir.path + "/m";
    Model m;
    m.fixed_node("S", 40);
    m.load_node("U", -100);
    m.pipe(1, 2, 2, 100, 4);
    // Zero-flow links between fixed nodes at equal pressure.
    for (int i = 0; i < links; ++i) {
      const int32_t a = m.fixed_node("A" + std::to_string(i), 20);
      const int32_t b = m.fixed_node("B" + std::to_string(i), 20);
      m.pipe(a, b, 2, 100, 4);
    }
    const int16_t zero_flow_only[10] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    solve(m, model, false, zero_flow_only);
    const std::vector<std::string> lines = lines_of(read_file(model + ".exc"));
    if (links == 500) {
      EXPECT_EQ(lines.size(), 500u);
    } else {
      ASSERT_EQ(lines.size(), 502u);
      EXPECT_EQ(lines[500], "Exception: Zero Flow Element - A500 to B500");
      EXPECT_EQ(lines[501], "***Exception Count Exceeded. Additional Exceptions Will Not Be Reported...");
    }
    release();
  }
}

TEST_F(SolverResults, RunFileModeRewritesFilesAndKeepsBackups) {
  TempDir dir;
  const std::string model = dir.path + "/run";
  {
    std::ofstream n(model + ".ndt", std::ios::binary);
    n << node_record("SRC", 30, false, 0);
    n << node_record("DROPPED", 10, false, 0);  // named by no link
    n << node_record("END", 0, true, -5000);
    std::ofstream p(model + ".pdt", std::ios::binary);
    p << link_record(1, 3, "3.068", 2000, 4);
    std::ofstream h(model + ".hdr", std::ios::binary);
    h << "NV10.0\n";
    for (int i = 0; i <= 200; ++i) h << "item" << i << "\n";
  }
  const std::string old_ndt = read_file(model + ".ndt"), old_pdt = read_file(model + ".pdt");
  Model m;  // the header settings only; the records come from the files
  m.nodes.resize(4);
  m.links.resize(2);
  const Outcome o = solve(m, model, /*run_file=*/true);
  ASSERT_EQ(o.iterate, 1);
  EXPECT_EQ(read_file(model + ".ndt.bak"), old_ndt);
  EXPECT_EQ(read_file(model + ".pdt.bak"), old_pdt);
  const std::string ndt = read_file(model + ".ndt"), pdt = read_file(model + ".pdt");
  ASSERT_EQ(ndt.size(), 2u * 220);
  ASSERT_EQ(pdt.size(), 280u);
  EXPECT_EQ(std::string(ndt.data() + 220 + 4), "END");
  // The link now names the renumbered node.
  EXPECT_EQ(get<int32_t>(pdt, 4), 1);
  EXPECT_EQ(get<int32_t>(pdt, 8), 2);
  const double K = hand_k(4, 3.068, 2000);
  const double p1 = 30 + patm6(0);
  const double p2 = std::sqrt(p1 * p1 - (5000 / K) * (5000 / K));
  EXPECT_NEAR(get<float>(ndt, 220 + 44), p2 - patm6(0), 2e-4);
  EXPECT_NEAR(get<float>(pdt, 78), 5000, 0.05);
  const std::vector<std::string> hdr = lines_of(read_file(model + ".hdr"));
  ASSERT_EQ(hdr.size(), 202u);
  EXPECT_EQ(hdr[0], "NV10.0");
  EXPECT_EQ(hdr[1 + 10], "1.000000");
  EXPECT_EQ(hdr[1 + 98].rfind("On ", 0), 0u);
  EXPECT_EQ(hdr[1 + 100], o.node_name);
  EXPECT_EQ(hdr[1 + 97], "item97");
  EXPECT_TRUE(fs::exists(model + ".hdr.bak"));
}

// A run file's solve whose result is not a number (a gas of no gravity at
// the far end) fails without touching the model's files: records, header and
// exceptions as they were, no backups made, the solve not dated.
TEST_F(SolverResults, RunFileWithAResultThatIsNotANumberWritesNothing) {
  TempDir dir;
  const std::string model = dir.path + "/run";
  {
    std::ofstream n(model + ".ndt", std::ios::binary);
    std::string end = node_record("END", 0, true, -5000);
    put<float>(end, 118, std::numeric_limits<float>::quiet_NaN());
    n << node_record("SRC", 30, false, 0) << node_record("MID", 0, true, -100) << end;
    std::ofstream p(model + ".pdt", std::ios::binary);
    p << link_record(1, 2, "3.068", 2000, 4) << link_record(2, 3, "3.068", 2000, 4);
    std::ofstream h(model + ".hdr", std::ios::binary);
    h << "NV10.0\n";
    for (int i = 0; i <= 200; ++i) h << (i == 38 ? std::string("1") : "item" + std::to_string(i)) << "\n";
    std::ofstream x(model + ".exc", std::ios::binary);
    x << "the last solve's\n";
  }
  const std::string old_ndt = read_file(model + ".ndt"), old_pdt = read_file(model + ".pdt"),
                    old_hdr = read_file(model + ".hdr");
  Model m;
  m.nodes.resize(4);
  m.links.resize(3);
  const Outcome o = solve(m, model, /*run_file=*/true);
  // The gravity of NaN is named by its record before anything is solved
  // (it once solved to results that were none, refused at the save).
  EXPECT_EQ(o.nodes, NV_CALC_NODE_FIELD_OUT_OF_RANGE);
  EXPECT_FALSE(o.saved);
  int32_t record = 0;
  EXPECT_EQ(GetRefusedField(nullptr, &record, nullptr), 1);
  EXPECT_EQ(record, 3);
  EXPECT_EQ(read_file(model + ".ndt"), old_ndt);
  EXPECT_EQ(read_file(model + ".pdt"), old_pdt);
  EXPECT_EQ(read_file(model + ".hdr"), old_hdr);
  EXPECT_EQ(read_file(model + ".exc"), "the last solve's\n");
  for (const char* end : {".ndt.bak", ".pdt.bak", ".hdr.bak", ".exc.new"})
    EXPECT_FALSE(fs::exists(model + end)) << end;
}

// A run's output that cannot be written whole (no file may grow past a
// limit, each of the three in turn the first too big) leaves the model's
// files as they were, with no backup or half-written file beside them.
TEST_F(SolverResults, RunFileOutputThatCannotBeWrittenLeavesTheFilesAsTheyWere) {
  TempDir dir;
  const std::string model = dir.path + "/run";
  {
    std::ofstream n(model + ".ndt", std::ios::binary);
    n << node_record("SRC", 30, false, 0) << node_record("DROPPED", 10, false, 0)
      << node_record("END", 0, true, -5000);
    std::ofstream p(model + ".pdt", std::ios::binary);
    p << link_record(1, 3, "3.068", 2000, 4);
    std::ofstream h(model + ".hdr", std::ios::binary);
    h << "NV10.0\n";
    for (int i = 0; i <= 200; ++i) h << "item" << i << "\n";
  }
  std::map<std::string, std::string> before;
  for (const auto& e : fs::directory_iterator(dir.path)) before[e.path().filename()] = read_file(e.path());
  std::set<rlim_t> limits = {0, 100};
  for (const auto& [name, bytes] : before) limits.insert(rlim_t(bytes.size() / 2));
  for (const rlim_t limit : limits) {
    SCOPED_TRACE(limit);
    Model m;
    m.nodes.resize(4);
    m.links.resize(2);
    Outcome o;
    {
      nv::test::FileSizeLimit l(limit);
      o = solve(m, model, /*run_file=*/true);
    }
    ASSERT_EQ(o.iterate, 1);
    EXPECT_EQ(o.save, -1);
    // The exceptions report is the run's own, not the model's.
    std::map<std::string, std::string> now;
    for (const auto& e : fs::directory_iterator(dir.path))
      if (e.path().extension() != ".exc") now[e.path().filename()] = read_file(e.path());
    EXPECT_EQ(now, before);
  }
}

TEST_F(SolverResults, RunFileWithoutItsLinkFile) {
  TempDir dir;
  const std::string model = dir.path + "/run";
  {
    std::ofstream n(model + ".ndt", std::ios::binary);
    n << node_record("SRC", 30, false, 0) << node_record("END", 0, true, -5000);
  }
  Model m;
  m.nodes.resize(3);
  m.links.resize(2);
  const Outcome o = solve(m, model, true);
  EXPECT_EQ(o.links, -1);
  EXPECT_FALSE(fs::exists(model + ".ndt.bak"));
}

TEST_F(SolverResults, UnsolvableNetworksLeaveTheRecordsAlone) {
  struct Case {
    const char* what;
    void (*spoil)(Model&);
  } cases[] = {
      {"zero-length link", [](Model& m) { m.links[2].Length = 0; }},
      {"zero-diameter link", [](Model& m) { std::strcpy(m.links[2].SizeTypeCode, "0"); }},
      {"more links than a node holds",
       [](Model& m) {
         for (int i = 0; i < 6; ++i) m.pipe(2, 3, 2, 100 + i, 4);
       }},
  };
  for (const Case& c : cases) {
    Model m = source_and_two_loads();
    c.spoil(m);
    const std::vector<Ndt> nodes = m.nodes;
    const std::vector<Pdt> links = m.links;
    const Outcome o = solve(m, scratch_model().c_str());
    EXPECT_FALSE(o.saved) << c.what;
    EXPECT_EQ(std::memcmp(nodes.data(), m.nodes.data(), nodes.size() * sizeof(Ndt)), 0) << c.what;
    EXPECT_EQ(std::memcmp(links.data(), m.links.data(), links.size() * sizeof(Pdt)), 0) << c.what;
  }
}

TEST_F(SolverResults, IslandWithoutSourceStallsInsteadOfHanging) {
  Model m;
  m.fixed_node("S", 20);
  m.load_node("A", -100);
  m.pipe(1, 2, 2, 100, 4);
  // A meshed island with a load and no source.
  const int32_t x = m.load_node("X", -50);
  const int32_t y = m.load_node("Y", -50);
  const int32_t z = m.load_node("Z", 0);
  m.pipe(x, y, 2, 100, 4);
  m.pipe(y, z, 2, 100, 4);
  m.pipe(z, x, 2, 100, 4);
  m.header.set(14, "50");
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_TRUE(o.prepared());
  // Stalled, or still unbalanced at the iteration limit: never converged.
  EXPECT_TRUE(o.iterate == 3 || o.iterate == 2) << o.iterate;
  EXPECT_LE(o.iterations, 51);
  EXPECT_EQ(o.solve_text, "* Solution Not Complete *\n");
}

TEST_F(SolverResults, TreeIslandStallsAtOnce) {
  Model m;
  m.fixed_node("S", 20);
  m.load_node("A", -100);
  m.pipe(1, 2, 2, 100, 4);
  m.load_node("X", -50);  // two unknowns joined only to each other
  m.load_node("Y", -50);
  m.pipe(3, 4, 2, 100, 4);
  const Outcome o = solve(m, scratch_model().c_str());
  EXPECT_EQ(o.iterate, 3);
  EXPECT_EQ(o.rows_status, NV_CALC_ROWS_STALLED);
}

TEST_F(SolverResults, OverloadedNetworkEndsBounded) {
  Model m;
  m.header.set(14, "60");
  m.fixed_node("S", 2);
  for (int i = 0; i < 5; ++i) m.load_node("L" + std::to_string(i), -1e6);
  for (int i = 1; i <= 5; ++i) m.pipe(i, i + 1, 0.5, 5000, 4);
  m.pipe(1, 4, 0.5, 5000, 4);
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_TRUE(o.prepared());
  // Squared pressures go negative and are carried through their signed
  // roots: whatever the outcome, the iteration count stays bounded.
  EXPECT_LE(o.iterations, 61);
  EXPECT_TRUE(o.saved);
}

// The write-back lists the nodes it leaves at or below zero absolute
// pressure, in node order, for the driver to name; sound nodes are not
// among them, and the list goes with the node arrays.
TEST_F(SolverResults, NodesAtZeroAbsolutePressureAreListed) {
  Model m;
  m.patm_method = 4;  // no atmosphere: gauge pressures are absolute
  const int32_t s = m.fixed_node("S", 2);
  const int32_t zero = m.fixed_node("ZP", 0);
  const int32_t a = m.load_node("A", -10);
  const int32_t starved = m.load_node("STARVED", -1e6);
  m.pipe(s, a, 4, 100, 4);
  m.pipe(a, zero, 0.5, 100000, 4);
  m.pipe(s, starved, 0.5, 5000, 4);
  char name[NV_CALC_NODE_NAME_SIZE] = {};
  EXPECT_EQ(GetZeroPressureNode(1, name), 0);
  const Outcome o = solve(m, scratch_model().c_str());
  ASSERT_TRUE(o.saved);
  EXPECT_GT(inspect("NodePsq", a), 0);
  ASSERT_EQ(GetZeroPressureNode(0, nullptr), 2);
  EXPECT_EQ(GetZeroPressureNode(1, name), 2);
  EXPECT_STREQ(name, "ZP");
  GetZeroPressureNode(2, name);
  EXPECT_STREQ(name, "STARVED");
  // Out of range: the count, the buffer untouched.
  std::strcpy(name, "kept");
  EXPECT_EQ(GetZeroPressureNode(3, name), 2);
  EXPECT_EQ(GetZeroPressureNode(-1, name), 2);
  EXPECT_STREQ(name, "kept");
  release();
  EXPECT_EQ(GetZeroPressureNode(1, name), 0);
}

TEST_F(SolverResults, StallLimitOfOneStillConverges) {
  Model m;
  m.header.set(13, "1");
  m.fixed_node("S", 40);
  m.load_node("A", -10);
  m.pipe(1, 2, 4, 100, 4);
  const Outcome o = solve(m, scratch_model().c_str());
  EXPECT_EQ(o.rows_status, NV_CALC_ROWS_CONVERGED);
}

TEST_F(SolverResults, LargestErrorInModelFlowUnits) {
  Model m;
  m.header.set(12, "MCFH");
  m.header.set(11, "0.0001");
  m.header.set(14, "2");
  m.fixed_node("S", 40);
  m.load_node("A", -20000);
  m.pipe(1, 2, 2, 1000, 4);
  const Outcome o = solve(m, scratch_model().c_str());
  EXPECT_NEAR(o.largest_error, inspect("LargestError") / 1000.0, 1e-6 * inspect("LargestError"));
}
