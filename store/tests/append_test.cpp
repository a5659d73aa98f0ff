// Model append: merged and appended nodes, raised identifiers, re-pointed
// links and customers, the append readers of text and graphics, and failed
// appends that leave the model as it was.
#include <algorithm>
#include <cmath>
#include <functional>

#include "annotation_test_util.h"

using namespace records_test;

namespace {

class AppendTest : public AnnotationTest {
 protected:
  // The other model: nodes S1 (0,0) and S2 (100, 0) named "1" and "N2",
  // link 1 between them as a polyline, two more straight links, a customer
  // on its link 3, an unassigned one and one far off the map.
  std::string write_source(const std::function<void()>& tweak = {}) {
    int32_t a = add_node("1", 0.0005, 0), b = add_node("N2", 100, 0), c = add_node("N3", 50, 50);
    add_polyline(a, b, {{50, -10}});
    add_link(b, c);
    int32_t l3 = add_link(c, a);
    SetPdtVal(l3, 83, "", 5);  // group 5
    add_customer(l3, 25, 25);
    add_customer(0, 1, 1);
    add_customer(l3, 1.5e9, 4);
    int32_t t = add_text("bound", 0, 0);
    SetGtxVal(t, 632, "", 305);
    SetGtxVal(t, 614, "", GetNdtVal(b, nullptr, 377));
    SetGtxVal(t, 610, "", 5);
    add_graphic(1, 0, 0, 0, 0, 0);
    SetUgdVal(1, 714, 5);
    if (tweak) tweak();
    const std::string src = model_ + "_src";
    EXPECT_GE(SavePipe(0, src.c_str()), 0);
    EXPECT_EQ(SaveUserText(src.c_str(), "10.1"), 1);
    EXPECT_EQ(SaveUGData(src.c_str(), "10.0"), 1);
    fresh();
    return src;
  }
  // The loaded model: a node at the origin named "N2" and ten links.
  void loaded_model() {
    int32_t o = add_node("N2", 0, 0), p = add_node("P", 0, 10);
    for (int i = 0; i < 10; ++i) add_link(o, p);
    SetPdtVal(1, 83, "", 7);
    SetGrpId(7);
    ResetPipeFacSettings(1, 10, 1, "PSIG", 0);
  }
  int32_t count(int code) { return static_cast<int32_t>(GetPdtVal(0, nullptr, code)); }
};

TEST_F(AppendTest, NodesMergeLinksAndCustomersFollow) {
  const std::string src = write_source();
  loaded_model();
  const int32_t max_link_id = count(101);
  ASSERT_EQ(ModelAppend(src.c_str(), 10, 1, "PSIG", 0), 2);
  // "1" lay 0.0005 from the origin node and merged; the other two came in,
  // N2 renamed because the loaded model has one.
  EXPECT_EQ(GetNdtVal(0, nullptr, 368), 4);
  char name[64];
  GetNdtVal(3, name, 301);
  EXPECT_STREQ(name, "10");
  GetNdtVal(4, name, 301);
  EXPECT_STREQ(name, "N3");
  EXPECT_EQ(count(100), 13);
  // The appended links join the merged node 1 and the new nodes.
  std::vector<std::pair<int, int>> ends;
  for (int l = 11; l <= 13; ++l)
    ends.push_back({int(GetPdtVal(l, nullptr, 81)), int(GetPdtVal(l, nullptr, 82))});
  EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{1, 3}, {3, 4}, {4, 1}}));
  EXPECT_EQ(GetPdtVal(11, nullptr, 1), max_link_id + 1);
  EXPECT_EQ(GetPdtVal(11, nullptr, 28), 4);  // its vertex found again
  EXPECT_EQ(GetPdtVal(13, nullptr, 83), 12);
  EXPECT_NEAR(GetPdtVal(11, nullptr, 119), 2 * std::hypot(50.0, 10.0), 1e-3);
  // Customers: link 3 of the other model is link 13; unassigned stays; far
  // off the map goes to the origin.
  EXPECT_EQ(GetCdtVal(1, nullptr, 433), 13);
  EXPECT_EQ(GetCdtVal(2, nullptr, 433), 0);
  EXPECT_EQ(GetCdtVal(3, nullptr, 406), 0);
  EXPECT_EQ(GetCdtVal(3, nullptr, 407), 0);
  // Texts and graphics appended after it bind to the appended node and keep
  // their group with the appended link.
  ASSERT_EQ(ReadUserText(0, 0, src.c_str(), 1), 1);
  ASSERT_EQ(ReadUGData(0, 0, src.c_str(), 1), 1);
  EXPECT_EQ(GetGtxVal(1, nullptr, 633), 3);
  EXPECT_EQ(GetGtxVal(1, nullptr, 610), 12);
  EXPECT_EQ(GetUgdVal(1, 714), 12);

  // The same model again: every node merges into the first append's.
  ASSERT_EQ(ModelAppend(src.c_str(), 10, 1, "PSIG", 0), 2);
  EXPECT_EQ(GetNdtVal(0, nullptr, 368), 4);
  EXPECT_EQ(count(100), 16);
  EXPECT_EQ(GetPdtVal(14, nullptr, 81), 1);
}

// Where several nodes share a place, an appended end joins the loaded node
// it was (by its name), else the highest-indexed one; the other model's own
// nodes at one place stay two nodes; and a link whose two ends merge onto
// one node is not appended, its customer on no main, the link named to the
// caller by its own ID and the node's name.
TEST_F(AppendTest, EachEndJoinsItsOwnNodeAndNoLinkJoinsANodeToItself) {
  const std::string src = [&] {
    int32_t a = add_node("A", 0, 0), x = add_node("X", 200, 0), y = add_node("Y", 0.0003, 0),
            z = add_node("Z", -0.0003, 0), p = add_node("P", 300, 0), q = add_node("Q", 300, 0);
    add_link(a, x);
    add_link(y, z);
    add_link(p, q);
    add_customer(2, 0, 5);
    const std::string path = model_ + "_src";
    EXPECT_GE(SavePipe(0, path.c_str()), 0);
    fresh();
    return path;
  }();
  add_node("A", 0, 0), add_node("B", 0, 0), add_node("C", 500, 0);
  add_link(1, 3);
  const int32_t link_id = count(101);
  ASSERT_EQ(ModelAppend(src.c_str(), 1, 1, "PSIG", 0), 2);
  // A onto A, not onto B after it; X, P and Q new, P and Q apart.
  ASSERT_EQ(GetNdtVal(0, nullptr, 368), 6);
  ASSERT_EQ(count(100), 4);
  EXPECT_EQ(GetPdtVal(2, nullptr, 81), 1);
  EXPECT_EQ(GetPdtVal(2, nullptr, 82), 4);
  EXPECT_EQ(GetPdtVal(4, nullptr, 81), 5);
  EXPECT_EQ(GetPdtVal(4, nullptr, 82), 6);
  // Y and Z both onto B: not appended.
  EXPECT_LT(int16_t(GetPdtChanged(3)), 0);
  EXPECT_GE(int16_t(GetPdtChanged(4)), 0);
  EXPECT_EQ(GetCdtVal(1, nullptr, 433), 0);
  int32_t id = 0;
  char node[64] = {};
  ASSERT_EQ(GetAppendLeftOut(0, nullptr, nullptr), 1);
  EXPECT_EQ(GetAppendLeftOut(1, &id, node), 1);
  EXPECT_EQ(id, 2);  // its own ID in the other model
  EXPECT_STREQ(node, "B");
  EXPECT_GT(count(101), link_id);
}

TEST_F(AppendTest, RenumberAndMissingOptionalFiles) {
  const std::string src = write_source();
  std::filesystem::remove(src + ".vtx");
  std::filesystem::remove(src + ".cdt");
  loaded_model();
  ASSERT_EQ(ModelAppend(src.c_str(), 5, 1, "PSIG", 1), 2);
  char name[64];
  GetNdtVal(3, name, 301);
  EXPECT_STREQ(name, "5");
  GetNdtVal(4, name, 301);
  EXPECT_STREQ(name, "10");
  EXPECT_EQ(GetPdtVal(11, nullptr, 28), 0);  // no vertices: straight
  EXPECT_EQ(GetCdtVal(0, nullptr, 448), 0);
}

// A node the append renames takes a number no node of either model bears,
// whatever the counter holds: names typed since the counter was set, a
// step of 0, names from 2,000,000,000 up (which never raise the counter)
// and a counter at the end of the 32-bit numbers. No name is held twice.
TEST_F(AppendTest, RenamedNodesTakeNumbersNoNodeBears) {
  struct Case {
    const char* what;
    std::vector<std::string> loaded;
    int32_t counter;
    int16_t step, renumber;
    std::vector<std::string> appended;  // the names of the source's nodes 1, N2, N3
  };
  const std::vector<Case> cases = {
      {"typed names", {"1", "2", "3"}, 0, 1, 0, {"4", "N2", "N3"}},
      {"step of 0", {"P", "1"}, 0, 0, 1, {"2", "3", "4"}},
      {"names from 2e9",
       {"2000000001", "2000000003"},
       2000000000,
       1,
       1,
       {"2000000002", "2000000004", "2000000005"}},
      {"counter at the end", {"5", "15"}, 2147483646, 5, 1, {"10", "20", "25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    const std::string src = write_source();
    double y = 0;
    for (const std::string& name : c.loaded) add_node(name.c_str(), 1000, y += 10);
    SetNdtVal(0, 370, "", c.counter);
    ASSERT_EQ(ModelAppend(src.c_str(), c.step, 1, "PSIG", c.renumber), 2);
    const auto n = static_cast<int32_t>(GetNdtVal(0, nullptr, 368));
    ASSERT_EQ(n, int32_t(c.loaded.size() + 3));
    std::vector<std::string> names, appended;
    for (int32_t i = 1; i <= n; ++i) {
      char name[64] = {};
      GetNdtVal(i, name, 301);
      names.push_back(name);
      if (i > int32_t(c.loaded.size())) appended.push_back(name);
    }
    EXPECT_EQ(appended, c.appended);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  }
}

TEST_F(AppendTest, AFailedAppendLeavesEveryArrayAsItWas) {
  const std::string src = write_source();
  loaded_model();
  auto snapshot = [&] {
    std::vector<unsigned char> all;
    auto put = [&](const void* p, size_t n) {
      auto* b = static_cast<const unsigned char*>(p);
      all.insert(all.end(), b, b + n);
    };
    put(GetNdtAddress(), sizeof(Ndt) * (GetNdtVal(0, nullptr, 368) + 1));
    put(GetPdtAddress(), sizeof(Pdt) * (count(100) + 1));
    put(GetPXYAddress(), sizeof(PXY) * (count(100) + 1));
    for (int code : {368, 369, 370}) all.push_back(static_cast<unsigned char>(GetNdtVal(0, nullptr, code)));
    for (int code : {100, 101}) all.push_back(static_cast<unsigned char>(count(code)));
    all.push_back(static_cast<unsigned char>(GetVtxVal(0, 807)));
    all.push_back(static_cast<unsigned char>(GetCdtVal(0, nullptr, 448)));
    all.push_back(static_cast<unsigned char>(GetNextGrpId()));
    SetGrpId(GetNextGrpId() - 2);
    return all;
  };
  const auto before = snapshot();
  std::filesystem::rename(src + ".pdt", src + ".pdt.away");
  EXPECT_EQ(ModelAppend(src.c_str(), 10, 1, "PSIG", 0), -2);
  EXPECT_EQ(snapshot(), before);
  std::filesystem::rename(src + ".pdt.away", src + ".pdt");
  std::filesystem::remove(src + ".vtx");
  std::filesystem::create_directory(src + ".vtx");  // there, but not readable as a file
  EXPECT_EQ(ModelAppend(src.c_str(), 10, 1, "PSIG", 0), -4);
  EXPECT_EQ(snapshot(), before);
  std::filesystem::remove(src + ".vtx");
  // A link naming a node the other model lacks.
  auto pdt = read_bytes(src + ".pdt");
  pdt[4] = 99;
  write_bytes(src + ".pdt", pdt);
  EXPECT_EQ(ModelAppend(src.c_str(), 10, 1, "PSIG", 0), -2);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(ModelAppend((model_ + "_none").c_str(), 10, 1, "PSIG", 0), -2);
}

// Identifiers the append raises past the integer range: the append, or
// the text or graphics read after it, is refused and nothing is added.
TEST_F(AppendTest, IdentifiersPastTheRangeAreRefused) {
  constexpr double top = 2147483647;
  struct Case {
    const char* what;
    std::function<void()> tweak;
    int16_t refused_by;  // 0 the model append, 1 the texts, 2 the graphics
  };
  const std::vector<Case> cases = {
      {"node id", [] { SetNdtVal(2, 377, "", top); }, 0},
      {"link id", [] { SetPdtVal(2, 1, "", top); }, 0},
      {"group", [] { SetPdtVal(3, 83, "", top); }, 0},
      {"customer id", [] { SetCdtVal(1, 401, "", top); }, 0},
      {"vertex owner", [] { SetVtxVal(1, 801, top); }, 0},
      {"text group", [] { SetGtxVal(1, 610, "", top); }, 1},
      {"graphic id", [] { SetUgdVal(1, 701, top); }, 2},
      {"graphic group", [] { SetUgdVal(1, 714, top); }, 2},
  };
  // The next group number without taking it.
  const auto next_group = [] {
    const int32_t g = GetNextGrpId();
    SetGrpId(g - 1);
    return g;
  };
  for (const Case& c : cases) {
    fresh();
    const std::string src = write_source(c.tweak);
    loaded_model();
    add_customer(1, 5, 5);  // a customer identifier to raise by
    ASSERT_EQ(ReadUserText(1, 0, "", 0), 0);
    ASSERT_EQ(ReadUGData(1, 0, "", 0), 0);
    add_graphic(3, 0, 0, 0, 1, 1);  // and a graphic identifier
    SetUgdVal(0, 729, 3);
    const int32_t nodes = int32_t(GetNdtVal(0, nullptr, 368)), links = count(100),
                  custs = int32_t(GetCdtVal(0, nullptr, 448)), group = next_group();
    const int32_t appended = ModelAppend(src.c_str(), 10, 1, "PSIG", 0);
    if (c.refused_by == 0) {
      EXPECT_EQ(appended, -2) << c.what;
      EXPECT_EQ(GetNdtVal(0, nullptr, 368), nodes) << c.what;
      EXPECT_EQ(count(100), links) << c.what;
      EXPECT_EQ(GetCdtVal(0, nullptr, 448), custs) << c.what;
      EXPECT_EQ(next_group(), group) << c.what;
      continue;
    }
    ASSERT_EQ(appended, 2) << c.what;
    const int32_t group_after = next_group();
    EXPECT_EQ(ReadUserText(0, 0, src.c_str(), 1), c.refused_by == 1 ? -2 : 1) << c.what;
    EXPECT_EQ(ReadUGData(0, 0, src.c_str(), 1), c.refused_by == 2 ? -2 : 2) << c.what;
    if (c.refused_by == 1) {
      EXPECT_EQ(GetGtxVal(0, nullptr, 615), 0) << c.what;
      EXPECT_EQ(next_group(), group_after) << c.what;
    } else {
      EXPECT_EQ(GetUgdVal(0, 726), 1) << c.what;
    }
  }
}

}  // namespace

// A record of the other model holding what no setter of this one takes (a
// NaN length once came in as it stood, a base load of 1e30 likewise) is
// not taken: nothing is appended and the record is named by its field.
TEST_F(AppendTest, AValuePastItsFieldsRangeIsNotTaken) {
  const struct {
    const char* what;
    std::function<void()> tweak;
    int32_t kind, record;
    const char* field;
    bool not_a_number;
  } cases[] = {
      {"nan length", [] { GetPdtAddress()[2].Length = std::nanf(""); }, 2, 2, "Length", true},
      {"load", [] { GetNdtAddress()[3].LoadBase = 1e30f; }, 1, 3, "Load - Base", false},
      {"kind", [] { GetPdtAddress()[3].HydraulicType = 6; }, 2, 3, "Hydraulic Type", false},
      {"units", [] { GetCdtAddress()[1].Status = 1e9f; }, 3, 1, "Status", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    const std::string src = write_source(c.tweak);
    loaded_model();
    const int32_t nodes = int32_t(GetNdtVal(0, nullptr, 368)), links = count(100);
    EXPECT_EQ(ModelAppend(src.c_str(), 10, 1, "PSIG", 0), -5);
    EXPECT_EQ(GetNdtVal(0, nullptr, 368), nodes);
    EXPECT_EQ(count(100), links);
    int32_t kind = 0, record = 0, nan = 0;
    char field[64] = {};
    ASSERT_EQ(GetRecordPastRange(1, &kind, &record, field, &nan), 1);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(record, c.record);
    EXPECT_STREQ(field, c.field);
    EXPECT_EQ(nan != 0, c.not_a_number);
  }
}
