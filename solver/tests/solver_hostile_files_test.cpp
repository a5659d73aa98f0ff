// Inputs that once broke the solver's readers (kept in its fuzz corpus) and
// the codes they give now; each is followed by a good model that must still
// read and solve right.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "solver_fixture.h"

using namespace solver_test;

namespace {

const std::string kCorpus = std::string(NV_SOURCE_DIR) + "/solver/fuzz/corpus/";

// The parts of a corpus input, split at the fuzz targets' marker line.
std::vector<std::string> corpus_parts(const std::string& name) {
  std::ifstream in(kCorpus + name, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(all.empty()) << name;
  const std::string marker = "\n--NVFUZZ--\n";
  std::vector<std::string> parts;
  for (size_t at; (at = all.find(marker)) != std::string::npos; all.erase(0, at + marker.size()))
    parts.push_back(all.substr(0, at));
  parts.push_back(all);
  return parts;
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Writes <model>.ndt, .pdt, .cdt from a run-file input and sizes the
// model's counts to them.
Model run_files(const std::string& name, const std::string& model) {
  const auto parts = corpus_parts(name);
  EXPECT_EQ(parts.size(), 3u);
  write_bytes(model + ".ndt", parts[0]);
  write_bytes(model + ".pdt", parts[1]);
  write_bytes(model + ".cdt", parts[2]);
  Model m;
  m.header.set(42, "1");
  m.nodes.resize(parts[0].size() / 220 + 1);
  m.links.resize(parts[1].size() / 280 + 1);
  m.customers.resize(parts[2].size() / 214 + 1);
  return m;
}

class SolverHostileFiles : public ::testing::Test {
 protected:
  void TearDown() override { release(); }
};

}  // namespace

TEST_F(SolverHostileFiles, RunFileLinkNamingNodesOutsideTheModelIsRefused) {
  TempDir dir;
  const std::string model = dir.path + "/m";
  // An out-of-service link 3 whose ends are node 1000000 and node -7: the
  // diversity sweep once read them past the node arrays.
  Model bad = run_files("run_file/deleted_link_outside_nodes.bin", model);
  ASSERT_EQ(bad.link_count(), 3);
  const Outcome o = solve(bad, model, true, nullptr, false);
  EXPECT_EQ(o.nodes, 2);
  EXPECT_EQ(o.links, -5);
  EXPECT_EQ(o.failed_record, 3);
  EXPECT_FALSE(o.saved);
  release();

  Model good = run_files("run_file/two_loads.bin", model);
  const Outcome g = solve(good, model, true, nullptr, false);
  EXPECT_EQ(g.links, 0);
  EXPECT_EQ(g.customers, 0);
  EXPECT_EQ(g.iterate, 1);
  EXPECT_EQ(g.diversity, 1);
  EXPECT_TRUE(g.saved);
}

TEST_F(SolverHostileFiles, StoreLinkOutOfServiceWithStaleEndsIsSkipped) {
  // The same link handed over by address: skipped as before, with ends that
  // no longer index the node arrays.
  Model m = source_and_two_loads();
  m.header.set(42, "1");
  const int32_t j = m.pipe(1, 2, 2, 100, 4);
  m.links[static_cast<size_t>(j)].Status = 1;
  m.links[static_cast<size_t>(j)].FromNode = 1000000;
  m.links[static_cast<size_t>(j)].ToNode = -7;
  Cdt c{};
  c.PipeRecord = 1;
  c.NodeLoadApplication = 11;
  c.LoadPerUnit = 60;
  c.LoadUnitsFactor = 1;
  c.UnitCount = 4;
  c.Status = 1;
  m.customers.push_back(c);
  const Outcome o = solve(m, "", false);
  EXPECT_EQ(o.links, 0);
  EXPECT_EQ(o.iterate, 1);
  EXPECT_EQ(o.diversity, 1);
  EXPECT_EQ(inspect("LinkCode", j), 0);
  EXPECT_EQ(inspect("LinkFrom", j), 0);
  EXPECT_EQ(inspect("LinkTo", j), 0);
  EXPECT_EQ(inspect("LinkFrom", 2), 2);  // links in service keep theirs
}

TEST_F(SolverHostileFiles, HeaderNumbersBeyondTheIntegerFields) {
  // A whole-number item beyond its field, or no finite number, reads as 0
  // (once undefined: a cast of 1e300), which the divergence and iteration
  // limits refuse with their codes.
  struct Case {
    int item;
    const char* text;
    int16_t result;
    double iteration_limit;
  } cases[] = {
      {37, "1e300", 0, 300}, {101, "-1e300", 0, 300},    {37, "nan", 0, 300},     {101, "inf", 0, 300},
      {14, "65537", -10, 0}, {14, "7777777777", -10, 0}, {14, "32767", 0, 32767}, {14, "1e300", -10, 0},
      {14, "-inf", -10, 0},  {13, "1e19", -9, 0},
  };
  for (const Case& c : cases) {
    Model m = source_and_two_loads();
    m.header.set(c.item, c.text);
    EXPECT_EQ(SetHdrData(&m.header.block, 0, 1000.0f, 0, ""), c.result) << c.item << " " << c.text;
    if (c.result == 0) {
      EXPECT_EQ(inspect("IterationLimit"), c.iteration_limit) << c.item << " " << c.text;
    }
    FreeHeaderArrays();
  }
}

TEST_F(SolverHostileFiles, RelatedModelFlagBeyondAnInteger) {
  TempDir dir;
  for (const char* name : {"related/flag_line33_huge.bin", "related/far_node.bin"}) {
    const auto parts = corpus_parts(name);
    ASSERT_EQ(parts.size(), 2u);
    write_bytes(dir.path + "/other.hdr", parts[0]);
    write_bytes(dir.path + "/other.ndt", parts[1]);
    Model m = related_to_other();
    const Outcome o = prepare(m, dir.path + "/main", false, false);
    EXPECT_EQ(o.nodes, 0) << name;
    release();
  }
}
