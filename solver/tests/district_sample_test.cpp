// The samples that the repository ships (samples/, with the tables of
// properties/ that they name, written by tools/make_sample): read as the
// program reads them, solved in store mode, and every node with a solved
// pressure balanced by the flows the solver writes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "solver_fixture.h"
#include "store/model/lut_codec.h"
#include "store/model/records_codec.h"

using namespace solver_test;

namespace {

const std::string kFolder = std::string(NV_SOURCE_DIR) + "/samples/";
const std::string kTables = std::string(NV_SOURCE_DIR) + "/properties/";

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class Rec>
std::vector<Rec> read_records(const std::string& path, size_t size) {
  std::string b = bytes_of(path);
  std::vector<Rec> out(1);
  for (size_t at = 0; at + size <= b.size(); at += size) {
    Rec r{};
    if (!nv::store::decode_record(reinterpret_cast<const unsigned char*>(b.data() + at), size, r)) break;
    out.push_back(r);
  }
  return out;
}

template <class Row>
std::vector<Row> data_rows(const std::string& path) {
  std::vector<Row> rows, data;
  if (nv::store::read_table_file(path.c_str(), rows) <= 0) return data;
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].key[0] != 0) data.push_back(rows[i]);
  return data;
}

std::string library(const char* name) { return std::string(NV_LIB_DIR) + "/" + name; }

}  // namespace

struct SampleCase {
  const char* name;
  int32_t min_nodes, min_links, regulators, check_valves;
  double min_demand;
  const char* low_pressure_prefix;  // nodes held between 0.5 psig and the 2 psig set pressure
};

class Samples : public ::testing::TestWithParam<SampleCase> {};

TEST_P(Samples, SolveAndBalanceAtEveryNode) {
  const SampleCase& c = GetParam();
  // The solve writes its reports beside the model: a copy is solved.
  TempDir dir;
  const std::string kBase = dir.path + "/" + c.name;
  for (const char* ext : {".hdr", ".ndt", ".pdt", ".cdt", ".vtx", ".fdt"})
    std::filesystem::copy_file(kFolder + c.name + ext, kBase + ext);
  ASSERT_EQ(NvLoadKVDll(library("libkv50_calcs.so").c_str()), 0);
  SetBaseCond(14.73f, 519.67f, "psia", "R", "lbm/ft-s", "Btu/cf");
  Model m;
  m.nodes = read_records<Ndt>(kBase + ".ndt", 220);
  m.links = read_records<Pdt>(kBase + ".pdt", 280);
  ASSERT_GE(m.node_count(), c.min_nodes);
  ASSERT_GE(m.link_count(), c.min_links);
  // The tables the model names, shipped in the program's table folder.
  std::vector<PLut> rows;
  ASSERT_GT(nv::store::read_table_file((kTables + "pipe.ppf").c_str(), rows), 0);
  m.pipe_rows = rows;
  m.pipe_keys.assign(1, PPType{});
  for (size_t k = 1; k < rows.size(); ++k) {
    PPType key{};
    std::memcpy(key.key, rows[k].size_type_code, 40);
    key.row = static_cast<int16_t>(k);
    m.pipe_keys.push_back(key);
  }
  std::sort(m.pipe_keys.begin() + 1, m.pipe_keys.end(),
            [](const PPType& a, const PPType& b) { return std::memcmp(a.key, b.key, 40) < 0; });
  m.regulator_rows = data_rows<nv::store::RLut>(kTables + "regulator.rpf");
  m.valve_rows = data_rows<nv::store::VLut>(kTables + "valve.vpf");
  ASSERT_EQ(m.regulator_rows.size(), 2u);
  ASSERT_EQ(m.valve_rows.size(), 3u);
  // The model's own header: its units, its atmospheric pressure method.
  {
    std::ifstream in(kBase + ".hdr", std::ios::binary);
    std::string line;
    std::getline(in, line);  // the version tag
    for (int item = 0; item < 201 && std::getline(in, line); ++item) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      m.header.set(item, line);
      if (item == 95) m.patm_method = static_cast<int16_t>(std::atoi(line.c_str()));
    }
  }
  ASSERT_EQ(m.patm_method, 3);
  m.header.set(130, "1");  // regulator passes

  // Every pipe names a row of the table; every item carries its gas. The
  // district has a line valve besides its check valve.
  int valves = 0;
  for (int32_t a = 1; a <= m.link_count(); ++a) valves += m.links[a].HydraulicType == 3;
  EXPECT_EQ(valves, c.check_valves == 0 ? 0 : 2);
  for (int32_t a = 1; a <= m.link_count(); ++a) {
    const Pdt& p = m.links[a];
    if (p.HydraulicType != 0) continue;
    bool found = false;
    for (size_t k = 1; k < rows.size(); ++k)
      found |= std::strncmp(rows[k].size_type_code, p.SizeTypeCode, 20) == 0;
    EXPECT_TRUE(found) << p.SizeTypeCode;
    EXPECT_GT(p.Efficiency, 0) << a;
  }
  for (int32_t n = 1; n <= m.node_count(); ++n) {
    EXPECT_GT(m.nodes[n].SpecificGravity, 0) << n;
    EXPECT_GT(m.nodes[n].Viscosity, 0) << n;
  }

  const Outcome o = solve(m, kBase);
  ASSERT_TRUE(o.prepared()) << o.header << " " << o.nodes << " " << o.links;
  EXPECT_EQ(o.regulators, c.regulators);
  EXPECT_EQ(o.check_valves, c.check_valves);
  EXPECT_EQ(o.iterate, 1);
  EXPECT_FALSE(o.solve_limit);
  EXPECT_GE(o.save, 0) << o.solve_text;

  // Kirchhoff at every solved node: what the links bring equals the load.
  std::vector<double> net(m.nodes.size(), 0.0);
  for (int32_t a = 1; a <= m.link_count(); ++a) {
    const Pdt& p = m.links[a];
    net[p.FromNode] -= p.FlowRate;
    net[p.ToNode] += p.FlowRate;
  }
  double demand = 0, supplied = 0;
  for (int32_t n = 1; n <= m.node_count(); ++n) {
    const Ndt& node = m.nodes[n];
    if (node.PressureKnown == 0) {
      supplied -= net[n];
      continue;
    }
    demand -= node.LoadBase;
    EXPECT_NEAR(net[n] + node.LoadBase, 0.0, 0.05) << node.Name;
    // Low-pressure nodes hold between the set pressure and a usable floor.
    if (std::strncmp(node.Name, c.low_pressure_prefix, 3) == 0) {
      EXPECT_LE(node.Pressure, 2.0 + 1e-3) << node.Name;
      EXPECT_GT(node.Pressure, 0.5) << node.Name;
    }
  }
  EXPECT_GT(demand, c.min_demand);
  EXPECT_NEAR(supplied, demand, 0.05 * m.node_count());
  release();
}

INSTANTIATE_TEST_SUITE_P(Shipped, Samples,
                         ::testing::Values(SampleCase{"District", 200, 400, 2, 1, 7000, "LP-"},
                                           SampleCase{"Sample", 6, 5, 0, 0, 400, "---"}),
                         [](const auto& info) { return std::string(info.param.name); });
