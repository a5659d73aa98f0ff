// The solver's own file readers with bad input, and the calculation
// library binding.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "solver_fixture.h"

using namespace solver_test;

namespace {

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

class SolverFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    release();
    FreeLut();
  }
};

}  // namespace

TEST_F(SolverFiles, TruncatedRecordFilesFailCleanly) {
  TempDir dir;
  const std::string model = dir.path + "/m";
  // Shorter than the node count the caller gives, and half a link record.
  write_bytes(model + ".ndt", std::string(300, '\0'));
  write_bytes(model + ".pdt", std::string(100, '\x7f'));
  Model m;
  m.nodes.resize(4);
  m.links.resize(3);
  const Outcome o = prepare(m, model, true, true);
  EXPECT_EQ(o.nodes, -16);  // a record of zeros has no gas properties
  write_bytes(model + ".ndt", std::string());
  release();
  EXPECT_EQ(prepare(m, model, true, true).nodes, -16);
}

TEST_F(SolverFiles, GarbageLinkRecordsAreRefused) {
  TempDir dir;
  const std::string model = dir.path + "/m";
  Model good;
  good.fixed_node("S", 20);
  good.load_node("A", -10);
  // Node records through the store path first, then a garbage link file.
  std::string ndt;
  for (int i = 1; i <= 2; ++i) {
    std::string r(220, '\0');
    const Ndt& n = good.nodes[i];
    std::memcpy(&r[4], n.Name, 40);
    std::memcpy(&r[44], &n.Pressure, 4);
    const int16_t known = n.PressureKnown;
    std::memcpy(&r[48], &known, 2);
    const float one = 1, visc = 7e-6f, g = 0.6f, k = 1.3f;
    std::memcpy(&r[60], &one, 4);
    std::memcpy(&r[84], &one, 4);
    std::memcpy(&r[114], &visc, 4);
    std::memcpy(&r[118], &g, 4);
    std::memcpy(&r[122], &k, 4);
    ndt += r;
  }
  write_bytes(model + ".ndt", ndt);
  std::string pdt(280, '\x55');
  pdt[16] = pdt[17] = 0;  // in service
  write_bytes(model + ".pdt", pdt);
  Model m;
  m.nodes.resize(3);
  m.links.resize(2);
  const Outcome o = prepare(m, model, true, true);
  EXPECT_EQ(o.nodes, 1);
  EXPECT_EQ(o.links, -5);  // node indices far beyond the count
}

TEST_F(SolverFiles, PropertyTableReaders) {
  TempDir dir;
  const std::string path = dir.path + "/t";
  EXPECT_EQ(ReadPLut((path + ".none").c_str()), -1);
  write_bytes(path + ".ppf", std::string(100, '\0'));
  EXPECT_EQ(ReadPLut((path + ".ppf").c_str()), -2);
  // Header record, two rows and a partial record that is ignored.
  std::string ppf(432 * 3 + 50, '\0');
  auto row = [&](int k, const char* key, float id, float eff, int16_t eq) {
    char* r = &ppf[static_cast<size_t>(k - 1) * 432];
    std::memcpy(r, key, std::strlen(key));
    const float factor = 0.03937f;
    std::memcpy(r + 48, &id, 4);
    std::memcpy(r + 56, &eff, 4);
    std::memcpy(r + 70, &factor, 4);
    std::memcpy(r + 406, &eq, 2);
  };
  row(2, "B 100MM", 89.1f, 97, 4);
  row(3, "A 50MM", 52.5f, 100, 1);
  write_bytes(path + ".ppf", ppf);
  EXPECT_EQ(ReadPLut((path + ".ppf").c_str()), 2);
  // Read through a solve: the key finds its row, in base units.
  Model m;
  m.fixed_node("S", 20);
  m.fixed_node("T", 10);
  const int32_t j = m.link(1, 2, 0, "B 100MM");
  m.links[j].Length = 1000;
  SetHdrData(&m.header.block, 0, 1000, 0, scratch_model().c_str());
  int32_t rec = 0, r1 = 0, r2 = 0, r3 = 0;
  ASSERT_EQ(ReadNodeData(scratch_model().c_str(), nv::fuzz::scratch_dir().c_str(), 2, &rec, m.nodes.data(), nullptr, 0, 6, "NV10.0", 1), 0);
  ASSERT_EQ(ReadPipeData(1, &rec, m.links.data(), nullptr, 4, &r1, &r2, &r3), 0);
  EXPECT_EQ(inspect("LinkCode", 1), 4);
  const double d = 89.1f * 0.03937f;
  const double k = 0.97 * 1312.5 * 519.67f / 14.73f * std::pow(d, 2.667) / std::sqrt(0.6f * 1000 * 519.67f);
  EXPECT_NEAR(inspect("LinkConductance", 1), k, 1e-5 * k);

  std::string rpf(430 * 2, '\0');
  std::memcpy(&rpf[430], "REG 1   ", 8);
  write_bytes(path + ".rpf", rpf);
  EXPECT_EQ(ReadRLut((path + ".rpf").c_str()), 2);
  EXPECT_EQ(ReadVLut((path + ".none").c_str()), -1);
  EXPECT_EQ(ReadWLut((path + ".ppf").c_str()), 4);  // whole records only
  EXPECT_EQ(FreeLut(), 1);
}

TEST(SolverBinding, CalculationLibraryLoadsBesideTheSolver) {
  EXPECT_EQ(SetKVDll(), 0);
  EXPECT_EQ(SetKVDll(), 0);  // a second call keeps the binding
}

TEST(SolverRelease, ReleasesAreSafeAtAnyTime) {
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(FreeNodeArrays(), 1);
    EXPECT_EQ(FreePipeArrays(), 1);
    EXPECT_EQ(FreeHeaderArrays(), 1);
    EXPECT_EQ(FreeAGA8(), -1);
    EXPECT_EQ(FreeSolveArrays(), 1);
    EXPECT_EQ(FreeCattArrays(), 1);
  }
  // Nothing read: the later steps refuse instead of touching null arrays.
  int32_t rec = 0, a = 0, b = 0, c = 0;
  EXPECT_EQ(ReadPipeData(3, &rec, nullptr, nullptr, 4, &a, &b, &c), -10);
  EXPECT_EQ(CalcColumns(), -1);
  char text[NV_CALC_SOLVE_TEXT_SIZE], name[NV_CALC_NODE_NAME_SIZE];
  float err = 0;
  EXPECT_EQ(SaveNV(scratch_model().c_str(), text, &err, name, nullptr), -1);
  EXPECT_EQ(SaveTraceLegs(), -1);
}

TEST(SolverPasses, NothingToDoWithoutANetwork) {
  // After a release the passes and checks find nothing to act on.
  EXPECT_EQ(CheckRegs(0.1f), 0);
  EXPECT_EQ(CheckValves(), 0);
  EXPECT_EQ(CheckComps(1.0f), 0);
  EXPECT_EQ(InitDiversity(), 0);
  EXPECT_EQ(CalcDiversity(), 1);
  EXPECT_EQ(CheckDiversityOptiD(), 0);
  EXPECT_EQ(OptiInitVel(), 0);
  EXPECT_EQ(OptiCheck(), -4);
  EXPECT_EQ(OptiOverCheck() & 0xFFFF, 0xFFFD);
  EXPECT_EQ(OptiLongRun(), -5);
}

TEST(SolverOrder, StepsOutOfOrderAreRefused) {
  Model m;
  m.fixed_node("S", 20);
  m.load_node("A", -10);
  m.pipe(1, 2, 2, 100, 4);
  SetPLutAddress(m.pipe_rows.data(), m.pipe_keys.data(), 0);
  ASSERT_EQ(SetHdrData(&m.header.block, 0, 1000, 0, scratch_model().c_str()), 0);
  int32_t rec = 0, a = 0, b = 0, c = 0;
  ASSERT_EQ(ReadNodeData(scratch_model().c_str(), nv::fuzz::scratch_dir().c_str(), 2, &rec, m.nodes.data(), nullptr, 0, 6, "NV10.0", 1), 1);
  EXPECT_EQ(SetSolveArrays(), 0);  // no numbering yet
  ASSERT_EQ(ReadPipeData(1, &rec, m.links.data(), nullptr, 4, &a, &b, &c), 0);
  ASSERT_EQ(CalcColumns(), 0);
  EXPECT_EQ(CalcColumns(), -1);  // once per read
  ASSERT_EQ(ReadPipeData(1, &rec, m.links.data(), nullptr, 4, &a, &b, &c), 0);
  ASSERT_EQ(CalcColumns(), 0);
  EXPECT_EQ(SetSolveArrays(), 1);
  float err = 0;
  int32_t node = 0, unbalanced = 0;
  EXPECT_EQ(CalcRows(-1, 1, &err, &node, &unbalanced), NV_CALC_ROWS_PROGRESS);
  release();
  FreeSolveArrays();
  EXPECT_EQ(CalcRows(0, 2, &err, &node, &unbalanced), NV_CALC_ROWS_CONVERGED);  // nothing left to solve
}
