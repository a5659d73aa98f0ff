// Small models for the bill-of-materials tests: nodes, links and fittings
// straight into the store, and a pipe property table of three sizes.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/tests/analysis_test_support.h"
#include "data/attributes/tests/att_fixture.h"
#include "store/nv10gdi.h"

namespace nv::output::test {

struct Link {
  int from, to, kind;
  const char* size;
  double length;
  int facility = 7, group = 0, group_type = 0, fittings = 0;
  bool report = true;
  const char* id = "";
};
struct Node {
  double base_load = 0;
};

inline void build(const std::vector<Node>& nodes, const std::vector<Link>& links,
           const std::vector<std::pair<int, const char*>>& fittings = {}) {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
  FreeFac();
  ReallocFac(2);
  SetFacVal(1, 1, "Mains", 0);
  SetFacVal(1, 2, "", 7);
  SetFacVal(2, 1, "Serv,ices", 0);
  SetFacVal(2, 2, "", 9);
  ReallocNdt(int32_t(nodes.size()));
  ReallocNXY(int32_t(nodes.size()));
  for (const Node& r : nodes) {
    const int32_t n = GetNextNdtCnt();
    InitNXY(n);
    SetNdtVal(n, 377, "", GetNextNid());
    SetNdtVal(n, 305, "", r.base_load);
    SetFacNodeDflt(n);
  }
  ReallocPdt(int32_t(links.size()));
  ReallocPXY(int32_t(links.size()));
  for (const Link& r : links) {
    const int32_t p = GetNextPdtCnt();
    InitPXY(p);
    SetPdtVal(p, 1, "", GetNextPid());
    SetPdtVal(p, 7, r.size, 0);
    SetPdtVal(p, 43, r.id, 0);
    const std::pair<int32_t, double> values[] = {{81, r.from},      {82, r.to},          {4, r.kind},
                                                 {9, r.length},     {94, 1},             {17, r.facility},
                                                 {83, r.group},     {84, r.group_type},  {18, r.fittings},
                                                 {92, 1}};
    for (const auto& [code, v] : values) SetPdtVal(p, code, "", v);
    GetPXYAddress()[p].Report = r.report ? 1 : 0;
  }
  if (!fittings.empty()) {
    ReallocFdt(int32_t(fittings.size()));
    for (size_t i = 0; i < fittings.size(); ++i) {
      char b[64] = {};
      SetFdtVal(int32_t(i + 1), 903, "", GetPdtVal(fittings[i].first, b, 1));
      SetFdtVal(int32_t(i + 1), 901, fittings[i].second, 0);
    }
    SetFdtVal(0, 907, "", double(fittings.size()));
  }
}

// Inside diameters order the rows of one code and type.
inline void load_sizes(const std::string& folder) {
  nv::analysis::test::write_pipe_table(folder + "bom.ppf", {{"2", 2.067}, {"4", 4.026}, {"6", 6.065}});
  ASSERT_GT(ReadPLut((folder + "bom.ppf").c_str()), 0);
}

// Pipe attribute columns: the named ones, then the segment fields of the
// prefixes for segments 1 to 5 (the joints' with their list), then the
// segment lengths.
inline std::vector<nv::data::test::AttColumn> segment_columns(std::vector<nv::data::test::AttColumn> cols,
                                                            const std::vector<const char*>& prefixes,
                                                            const std::string& joint_list = {}) {
  const int16_t s = nv::dbtable::kTypeShort;
  for (int n = 1; n <= 5; ++n)
    for (const char* f : prefixes)
      cols.push_back({f + std::to_string(n), s, 0, "", std::string(f) == "JOINT_" ? joint_list : ""});
  for (int n = 1; n <= 5; ++n) cols.push_back({"LENGTH_" + std::to_string(n), nv::dbtable::kTypeDouble});
  return cols;
}
// One row of those columns from the values named; the others empty.
inline std::vector<std::string> att_row(const std::vector<nv::data::test::AttColumn>& cols,
                                        std::map<std::string, std::string> v) {
  std::vector<std::string> r;
  for (const auto& c : cols) r.push_back(v.count(c.name) ? v[c.name] : "");
  return r;
}

}  // namespace nv::output::test
