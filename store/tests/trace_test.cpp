// The network trace on a solved tree: source S, a valve node, a regulator
// with a set pressure, and a hub node of eight links.
#include <fstream>
#include <sstream>

#include "annotation_test_util.h"

using namespace records_test;

namespace {

class TraceTest : public AnnotationTest {
 protected:
  void SetUp() override {
    AnnotationTest::SetUp();
    SetGlobalGDI((dir_.string() + "\\").c_str(), "");
    s_ = add_node("S", 0, 0);
    n2_ = add_node("N2", 10, 0);
    n3_ = add_node("N3", 20, 0);
    n4_ = add_node("N4", 30, 0);
    n5_ = add_node("N5", 10, -10);
    hub_ = add_node("HUB", 10, -20);
    SetNdtVal(n3_, 371, "", 1);  // a valve node
    p1_ = pipe(s_, n2_, 300);
    p2_ = pipe(n2_, n3_, 100);
    p3_ = pipe(n3_, n4_, 100);
    reg_ = pipe(n2_, n5_, 200, 1);
    SetPdtVal(reg_, 9, "", 25);  // the set pressure and its units
    SetPdtVal(reg_, 10, "PSIG", 0);
    p5_ = pipe(n5_, hub_, 200);
    for (int i = 0; i < 7; ++i)
      leaves_.push_back(pipe(hub_, add_node(("L" + std::to_string(i)).c_str(), i, -30), i == 6 ? 0 : 10));
    ResetPipeFacSettings(1, static_cast<int32_t>(GetPdtVal(0, nullptr, 100)), 1, "PSIG", 0);
  }
  int32_t pipe(int32_t a, int32_t b, double flow, int type = 0) {
    int32_t l = add_link(a, b, type);
    SetPdtVal(l, 12, "", flow);
    return l;
  }
  void spec(int style, int color, int start_kind, std::vector<int> files, bool results = true) {
    std::ofstream f(dir_ / "nvtrace.ini");
    f << style << "\n"
      << color << "\n"
      << (results ? 1 : 0) << "\n"
      << "caption\n"
      << start_kind << "\n0\n0\n"
      << files.size() << "\n";
    for (int c : files) f << c << "\n";
  }
  std::string result(const char* name) { return slurp((dir_ / name).string()); }
  int32_t color(int32_t l) { return GetColorPXY(l); }

  int32_t s_, n2_, n3_, n4_, n5_, hub_, p1_, p2_, p3_, reg_, p5_;
  std::vector<int32_t> leaves_;
};

TEST_F(TraceTest, DownstreamFollowsEveryLinkOfTheHub) {
  spec(1, 255, 8, {1, 4});
  // p1, p2, p3, the regulator, p5 and six of the hub's leaves (the seventh
  // has no flow): every link of the eight-link node is followed.
  EXPECT_EQ(CalcSystemTrace(s_, 0, 0, 0, nullptr, 0), 11);
  EXPECT_EQ(color(leaves_[5]), 255);
  EXPECT_EQ(color(leaves_[6]), -1);
  std::istringstream pip(result("trace.pip"));
  std::vector<int> lines;
  for (int v; pip >> v;) lines.push_back(v);
  EXPECT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines.front(), p1_);
  EXPECT_EQ(result("trace.sum"),
            "Pipes Found: 11\nCustomers Found: 0\nControl Devices Found: 1\nTurned 'Off' Elements: 0\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "trace.vlv"));
}

TEST_F(TraceTest, TheStylesTable) {
  struct Case {
    int style;
    int32_t start;
    int32_t count;
  } cases[] = {
      {0, 0, 4},   // upstream from leaf 0: leaf, p5, regulator, p1
      {2, 1, 12},  // every link
      {3, 1, 2},   // stops at the valve node and the regulator
      {5, 1, 3},   // N3 is not a maintained valve
      {6, 1, 4},   // the primary path downstream: p1, regulator, p5, the first leaf
      {8, 0, 3},   // upstream to the first regulator
      {20, 1, 3},  // p1, p2, p3; the regulator stops it
  };
  for (const Case& c : cases) {
    // Fresh colours for each run.
    for (int32_t l = 1; l <= GetPdtVal(0, nullptr, 100); ++l) InitPXY(l);
    ResetPipeFacSettings(1, static_cast<int32_t>(GetPdtVal(0, nullptr, 100)), 1, "PSIG", 0);
    spec(c.style, 255, 8, {});
    const int32_t start = c.start == 1 ? s_ : static_cast<int32_t>(GetPdtVal(leaves_[0], nullptr, 82));
    EXPECT_EQ(CalcSystemTrace(start, 0, 0, 0, nullptr, 0), c.count) << "style " << c.style;
  }
}

TEST_F(TraceTest, DeviceFilesAndTheRegulatorLine) {
  spec(3, 255, 8, {3});
  EXPECT_EQ(CalcSystemTrace(s_, 0, 0, 0, nullptr, 0), 2);
  const std::string vlv = result("trace.vlv");
  EXPECT_NE(vlv.find("Valve Node - Node Number: 3   Valve Number: N3\n"), std::string::npos) << vlv;
  EXPECT_NE(vlv.find("Regulator - ID: 4   From: N2   To: N5\n"), std::string::npos) << vlv;
  // From the hub side the regulator is met at its to-node: its set pressure.
  spec(20, 255, 8, {5});
  CalcSystemTrace(hub_, 0, 0, 0, nullptr, 0);
  EXPECT_EQ(result("trace.reg"), "Regulator - ID: 4   From: N2   To: N5   Set P = 25.000000 PSIG\n");
}

TEST_F(TraceTest, StopNodeListsThePathAndColoursBlend) {
  std::ofstream(dir_ / "traceup.ini") << "1\n255\n8\n0\n0\n0\n0\n0";  // the last line has no line feed
  std::vector<int32_t> list(40, -1);
  EXPECT_EQ(CalcSystemTrace(s_, n5_, 0, 1, list.data(), 0), 4);
  // The walk stops at N5; the list is the path back from it.
  EXPECT_EQ(list[0], 2);
  EXPECT_EQ(list[1], reg_);
  EXPECT_EQ(list[2], p1_);
  EXPECT_EQ(color(p5_), -1);
  // A stop node equal to the start node traces nothing.
  EXPECT_EQ(CalcSystemTrace(s_, s_, 0, 1, list.data(), 0), 0);
  // Another colour over the first blends; the same start link again with
  // the blend flag clear overwrites. Downstream from the pipe's downstream
  // end, as the flow rule gives it.
  spec(1, 0xFF0000, 9, {});
  EXPECT_EQ(CalcSystemTrace(n2_, 0, p1_, 0, nullptr, 1), 11);
  EXPECT_EQ(color(p2_), 127 | (127 << 16));  // each byte the mean of 255 and 0
  CalcSystemTrace(n2_, 0, p1_, 0, nullptr, 0);
  EXPECT_EQ(color(p2_), 0xFF0000);
}

TEST_F(TraceTest, ShortAndMissingSpecifications) {
  struct Case {
    const char* text;
    int32_t code;
  } cases[] = {{nullptr, -1},
               {"1\n", -2},
               {"1\n255\n", -3},
               {"1\n255\n0\nx\n8\n", -4},
               {"1\n255\n1\nx\n8\n0\n0\n2\n1\n", -4}};
  for (const Case& c : cases) {
    std::filesystem::remove(dir_ / "nvtrace.ini");
    if (c.text) std::ofstream(dir_ / "nvtrace.ini") << c.text;
    EXPECT_EQ(CalcSystemTrace(s_, 0, 0, 0, nullptr, 0), c.code) << (c.text ? c.text : "none");
  }
  std::ofstream(dir_ / "traceup.ini") << "1\n255\n8\n0\n";
  EXPECT_EQ(CalcSystemTrace(s_, 0, 0, 1, nullptr, 0), -4);
  // A results file that cannot be made fails before anything is coloured.
  std::filesystem::create_directory(dir_ / "trace.sum");
  spec(1, 255, 8, {1, 4});
  EXPECT_EQ(CalcSystemTrace(s_, 0, 0, 0, nullptr, 0), -2);
  EXPECT_EQ(color(p1_), -1);
}

}  // namespace
