// Every field the query lists offer, queried on the shipped District: each
// is compared on its value, so a value and its negation between them take
// every record the field applies to; none is offered that never matches.
// The volume and the roughness against the values written out here.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "analysis/tests/shipped_samples_support.h"
#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "editing/edit_fields.h"
#include "editor/selection/query_engine.h"
#include "editwin/picking.h"
#include "lists/item_vocabulary.h"
#include "editing/edit_pipes.h"
#include "lists/list_control.h"
#include "platform/ansi.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

using Set = std::vector<int32_t>;

class QueryDistrict : public nv::analysis::test::ShippedSamplesSolve {
 protected:
  static Set search(int16_t kind, int16_t field, int16_t relation, const std::string& value, int32_t code) {
    Run_Item_Search(field, field, relation, value, code, kind);
    const Set& s = pick_state().Selection_Set;
    if (s.empty()) return {};
    return Set(s.begin() + 1, s.begin() + 1 + s[0]);
  }
  // The fields a list offers, by its builder.
  template <class Make>
  static std::vector<std::pair<std::string, int16_t>> offered(Make make, std::initializer_list<const char*> keys) {
    std::vector<std::pair<std::string, int16_t>> out;
    for (const char* key : keys) {
      nv::lists::MemoryList l;
      make(l, key, 1);
      for (int i = 0; i < l.count(); ++i) out.emplace_back(l.caption(i), int16_t(l.item_data(i)));
    }
    return out;
  }
};

TEST_F(QueryDistrict, EveryOfferedFieldIsQueriedOnItsValue) {
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  const int32_t links = pdi(0, 100), nodes = ndi(0, 368);
  int32_t by_type[6] = {};
  for (int32_t p = 1; p <= links; ++p)
    if (GetPdtChanged(p) >= 0 && pdi(p, 4) >= 0 && pdi(p, 4) < 6) ++by_type[pdi(p, 4)];
  // Fields of link kinds the District has none of, or of a setting none of
  // its links holds: no record they apply to.
  std::set<int16_t> none_applies;
  if (by_type[2] == 0) none_applies.insert({54, 72, 118});
  if (by_type[3] == 0) none_applies.insert(56);
  if (by_type[4] == 0) none_applies.insert(57);
  if (by_type[5] == 0) none_applies.insert(55);
  // The sizing group of pipes none may size; calibration of nodes none
  // calibrates; a node whose pipes differ in facility type.
  int32_t sizable = 0, calibrated = 0, mixed = 0;
  for (int32_t p = 1; p <= links; ++p) sizable += GetPdtChanged(p) >= 0 && pdi(p, 4) == 0 && pdi(p, 8) != 0;
  std::vector<std::set<int32_t>> facilities(size_t(nodes) + 1);
  for (int32_t p = 1; p <= links; ++p)
    if (GetPdtChanged(p) >= 0)
      for (int32_t end : {pdi(p, 81), pdi(p, 82)})
        if (end >= 1 && end <= nodes) facilities[size_t(end)].insert(pdi(p, 17));
  for (int32_t n = 1; n <= nodes; ++n) {
    if (GetNdtChanged(n) < 0) continue;
    calibrated += ndi(n, 381) != 0;
    mixed += facilities[size_t(n)].size() > 1;
  }
  std::set<int16_t> no_node;
  if (sizable == 0) none_applies.insert(34);
  if (calibrated == 0) no_node.insert({380, 382, 383});
  if (mixed == 0) no_node.insert(374);
  struct List {
    int16_t kind;
    std::vector<std::pair<std::string, int16_t>> fields;
  } const lists[] = {
      {3, offered(nv::lists::Make_Pipe_List, {"PDT_ITEM", "PDT_GRPH"})},
      {2, offered(nv::lists::Make_Node_List, {"NDT_ITEM", "NDT_GRPH"})},
  };
  for (const List& l : lists) {
    ASSERT_FALSE(l.fields.empty());
    for (const auto& [caption, field] : l.fields) {
      if ((l.kind == 3 ? none_applies : no_node).count(field)) continue;
      const Set equal = search(l.kind, field, kRelEqual, "0", 0), other = search(l.kind, field, kRelNotEqual, "0", 0);
      EXPECT_GT(equal.size() + other.size(), 0u) << caption << " (" << field << ") never matches";
      std::set<int32_t> both(equal.begin(), equal.end());
      for (int32_t r : other) EXPECT_TRUE(both.insert(r).second) << caption << ": record " << r << " in both";
    }
  }
}

// Pipe Volume and Pipe Roughness compare what the pipe table shows: the
// store's line pack at base conditions (cubic feet) in the volume unit of
// the model's pipe flow unit (Cfh: cubic feet, Mcfh: Mcf), and the roughness the solve takes
// in the pipe's diameter unit (its size's row's, its own for a code of no
// row, the solver's 0.0007 in. for none).
TEST_F(QueryDistrict, VolumeAndRoughnessAgainstTheirValues) {
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  // Cubic feet in the volume unit of the flow unit.
  const std::string flow = nv::platform::ascii_upper(nv::shell::model_values().Unit_Names[4]);
  const double per_cf = flow == "CFH" ? 1 : flow == "MCFH" ? 1e-3 : flow == "MMCFH" ? 1e-6 : 0;
  ASSERT_NE(per_cf, 0) << flow;
  const int32_t links = pdi(0, 100);
  std::vector<std::pair<int32_t, double>> volumes, roughness;
  int32_t live = 0, positive = 0;
  for (int32_t p = 1; p <= links; ++p) {
    if (GetPdtChanged(p) < 0) continue;
    ++live;
    positive += pd(p, 39) > 0;
    if (pdi(p, 4) != 0) continue;
    volumes.emplace_back(p, pd(p, 39) * per_cf);
    const double duf = std::fabs(pd(p, 92));
    const int16_t row = int16_t(pdi(p, 104));
    char none[64] = {};
    double inches = row >= 1 ? GetPLutVal(row, none, 8) : pd(p, 38) * duf;
    if (!(inches > 0)) inches = 0.0007;
    roughness.emplace_back(p, inches / duf);
  }
  RecordProperty("links", live);
  RecordProperty("links_of_volume_above_0", positive);
  EXPECT_GT(positive, live / 2);
  auto expect = [](const std::vector<std::pair<int32_t, double>>& values, double above) {
    Set want;
    for (const auto& [p, v] : values)
      if (float(v) > float(above)) want.push_back(p);
    return want;
  };
  for (const char* t : {"0", "0.5", "5"}) {
    const Set got = search(3, 39, kRelGreater, t, -1);
    EXPECT_EQ(got, expect(volumes, std::stod(t))) << t;
    EXPECT_FALSE(got.empty()) << t;
  }
  for (const char* t : {"0", "0.0005", "0.001"})
    EXPECT_EQ(search(3, 38, kRelGreater, t, -1), expect(roughness, std::stod(t))) << t;
  EXPECT_FALSE(search(3, 38, kRelGreater, "0", -1).empty());
}

}  // namespace
}  // namespace nv::editor::test
