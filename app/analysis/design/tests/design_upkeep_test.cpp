// Segment upkeep after geometry edits: lengths written from the geometry,
// field sets freed, and the field sets of reversed, split and joined pipes.
#include <cmath>

#include "analysis/design/segment_upkeep.h"
#include "analysis/design/tests/design_test_support.h"

namespace nv::analysis::design::test {
namespace {

std::vector<nv::data::test::AttColumn> pipe_columns() {
  std::vector<nv::data::test::AttColumn> c{{"LINK_ID", 10, 20}};
  for (int n = 1; n <= 5; ++n) {
    c.push_back({family_field("SEG_IDX", n), 4});
    c.push_back({family_field("LENGTH", n), 7});
    c.push_back({family_field("SURFACE", n), 10, 10});
  }
  return c;
}

// Field set n of a pipe row: its segment number and surface.
using Sets = std::vector<std::pair<int, std::string>>;
std::vector<std::string> pipe_row(const std::string& link, const Sets& sets) {
  std::vector<std::string> row(pipe_columns().size());
  row[0] = link;
  for (size_t n = 0; n < sets.size(); ++n) {
    row[1 + 3 * n] = std::to_string(sets[n].first);
    row[3 + 3 * n] = sets[n].second;
  }
  return row;
}

class UpkeepTest : public DesignTest {
 public:
  // Pipe p a polyline through the points, each a marker or not.
  static void polyline(int32_t p, const std::vector<Vx>& vs, const std::string& link) {
    char t[8] = {};
    SetPdtVal(p, 43, link.c_str(), 0);
    if (vs.empty()) return;
    const int32_t first = add_vertices(GetPdtVal(p, t, 1), vs);
    SetPdtVal(p, 28, "", 4);
    UpdatePXY(p, first, first + int32_t(vs.size()) - 1, 0);
  }
  static bool attach(const std::vector<std::vector<std::string>>& rows) {
    return nv::data::test::attach_att_table(nv::data::kAttPipe, pipe_columns(), rows, nv::data::kAttLinkedUK);
  }
  // Segment number and surface of every field set of a pipe's record.
  static Sets sets(const std::string& link) {
    Sets out;
    if (!nv::data::Find_Att_Record(nv::data::kAttPipe, link, 1)) return out;
    for (int n = 1; n <= 5; ++n)
      out.push_back({int(att_num(kSegPipe, family_field("SEG_IDX", n))),
                     att_text(kSegPipe, family_field("SURFACE", n))});
    return out;
  }
  static double length(const std::string& link, int n) {
    nv::data::Find_Att_Record(nv::data::kAttPipe, link, 1);
    return att_num(kSegPipe, family_field("LENGTH", n));
  }
};

TEST_F(UpkeepTest, PipeLengthsGoToTheSetsNamingTheirSegments) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}, {1, 0}});
  // Legs: 50 to the first marker, 30 + 20 to the second, then to (100,0).
  polyline(1, {{30, 40, kVtxPipeAttr}, {60, 40, 0}, {60, 20, kVtxPipeAttr}}, "P");
  polyline(2, {}, "Q");
  ASSERT_TRUE(attach(
      {pipe_row("P", {{1, "a"}, {3, "c"}, {2, "b"}, {2, "dup"}, {4, "gone"}}), pipe_row("Q", {{1, "q"}})}));
  EXPECT_EQ(Update_Pipe_Seg_Lengths(1, "P", 1, 0), 3);
  EXPECT_DOUBLE_EQ(length("P", 1), 50);
  EXPECT_DOUBLE_EQ(length("P", 3), 50);
  EXPECT_NEAR(length("P", 2), std::hypot(40.0, 20.0), 1e-4);
  // The duplicate is freed; the set after the last segment gets 0 and is
  // freed only by the clean-up.
  EXPECT_EQ(sets("P"), (Sets{{1, "a"}, {3, "c"}, {2, "b"}, {0, "dup"}, {4, "gone"}}));
  EXPECT_DOUBLE_EQ(length("P", 5), 0);
  EXPECT_EQ(Update_Pipe_Seg_Lengths(1, "P", 1, 1), 3);
  EXPECT_EQ(sets("P")[4].first, 0);
  // A pipe without its to-node measures nothing and keeps its first set.
  EXPECT_EQ(Update_Pipe_Seg_Lengths(2, "Q", 1, 1), 0);
  EXPECT_EQ(sets("Q")[0], (std::pair<int, std::string>{1, "q"}));
  EXPECT_DOUBLE_EQ(length("Q", 1), 0);
  // No record: nothing.
  EXPECT_EQ(Update_Pipe_Seg_Lengths(1, "NONE", 1, 1), 0);
}

TEST_F(UpkeepTest, ServiceLengthsAndTheirTidy) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
  // Tap (0,0), markers at 10 and 10 again (a zero segment), customer at 40.
  service(1, 0, 40, 0, 0, 1, {{0, 10, kVtxServiceAttr}, {0, 10, kVtxServiceAttr}}, "A");
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "1"},
                                               {"SEG_IDX_2", "3"},
                                               {"SEG_IDX_3", "2"},
                                               {"COMP_SEG_1", "1"},
                                               {"COMP_L1_1", "12"}})}));
  std::vector<int32_t> cleared;
  design_state().Set_CXY_Change = [&](int32_t c, int32_t, float, int32_t, float) { cleared.push_back(c); };
  Update_Service_Seg_Lengths(1, "A", 1, 1);
  EXPECT_EQ(field("A", "LENGTH_1"), "10");
  EXPECT_EQ(field("A", "LENGTH_2"), "30");
  // Segment 2 measures nothing: its set is freed.
  EXPECT_EQ(field("A", "SEG_IDX_3"), "0");
  EXPECT_EQ(field("A", "COMP_SEG_1"), "-1");
  EXPECT_EQ(cleared, std::vector<int32_t>{1});
  // Without the reset the composite stays.
  nv::data::Update_Att_Value(nv::data::kAttCust, "A", "COMP_SEG_1", 0, "1");
  Update_Service_Seg_Lengths(1, "A", 0, 1);
  EXPECT_EQ(field("A", "COMP_SEG_1"), "1");
}

TEST_F(UpkeepTest, ReversedPipesCountFromTheOtherEnd) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
  polyline(1, {{30, 0, kVtxPipeAttr}, {60, 0, kVtxPipeAttr}}, "P");
  ASSERT_TRUE(attach({pipe_row("P", {{1, "a"}, {2, "b"}, {0, "free"}, {3, "c"}, {5, "stale"}})}));
  Reverse_Pipe_Segments(1, "P");
  EXPECT_EQ(sets("P"), (Sets{{3, "a"}, {2, "b"}, {0, "free"}, {1, "c"}, {0, "stale"}}));
}

TEST_F(UpkeepTest, SplitSharesTheSetsAtTheCut) {
  // The cut pipe keeps (0,0)-(50,0) with one marker at 20: two segments;
  // the new pipe (50,0)-(100,0) has markers at 70 and 80: three.
  nv::editor::test::make_model({{0, 0}, {100, 0}, {50, 0}}, {{1, 3}, {3, 2}});
  polyline(1, {{20, 0, kVtxPipeAttr}}, "P");
  polyline(2, {{70, 0, kVtxPipeAttr}, {80, 0, kVtxPipeAttr}}, "N");
  const Sets before{{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {0, "free"}};
  ASSERT_TRUE(attach({pipe_row("P", before), pipe_row("N", before)}));
  Split_Pipe_Segments(1, 2, "P", "N");
  EXPECT_EQ(sets("P"), (Sets{{1, "a"}, {2, "b"}, {0, "c"}, {0, "d"}, {0, "free"}}));
  EXPECT_EQ(sets("N"), (Sets{{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {0, "free"}}));
  EXPECT_DOUBLE_EQ(length("P", 2), 30);
  EXPECT_DOUBLE_EQ(length("N", 2), 20);
  EXPECT_DOUBLE_EQ(length("N", 3), 10);
  EXPECT_DOUBLE_EQ(length("N", 4), 20);
}

TEST_F(UpkeepTest, JoinAppendsTheOtherPipesSegments) {
  struct Case {
    int16_t join_case, N, M;
    Sets mine, other, want;
  };
  const Case cases[] = {
      // End to end: the other's segments follow as 4 and 5.
      {1,
       3,
       2,
       {{1, "a"}, {2, "b"}, {3, "c"}},
       {{1, "x"}, {2, "y"}},
       {{1, "a"}, {2, "b"}, {3, "c"}, {4, "x"}, {5, "y"}}},
      // The other reversed: its segment 2 comes first.
      {2,
       3,
       2,
       {{1, "a"}, {2, "b"}, {3, "c"}},
       {{1, "x"}, {2, "y"}},
       {{1, "a"}, {2, "b"}, {3, "c"}, {4, "y"}, {5, "x"}}},
      // The surviving pipe reversed as well.
      {3,
       2,
       2,
       {{1, "a"}, {2, "b"}},
       {{1, "x"}, {2, "y"}},
       {{2, "a"}, {1, "b"}, {3, "y"}, {4, "x"}, {0, ""}}},
      {4, 2, 1, {{1, "a"}, {2, "b"}}, {{1, "x"}}, {{2, "a"}, {1, "b"}, {3, "x"}, {0, ""}, {0, ""}}},
      // Four and two: only the first fits.
      {1,
       4,
       2,
       {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}},
       {{1, "x"}, {2, "y"}},
       {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "x"}}},
      // Five already: nothing merged.
      {1,
       5,
       1,
       {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}},
       {{1, "x"}},
       {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}}},
      // No free set left (stale sets): nothing is overwritten.
      {1,
       2,
       1,
       {{1, "a"}, {2, "b"}, {7, "s"}, {8, "t"}, {9, "u"}},
       {{1, "x"}},
       {{1, "a"}, {2, "b"}, {7, "s"}, {8, "t"}, {9, "u"}}},
  };
  for (const Case& c : cases) {
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}, {1, 2}});
    polyline(1, {}, "P");
    polyline(2, {}, "O");
    Sets mine = c.mine;
    mine.resize(5, {0, ""});
    ASSERT_TRUE(attach({pipe_row("P", mine), pipe_row("O", c.other)}));
    Join_Pipe_Segments(1, "P", "O", c.N, c.M, c.join_case);
    EXPECT_EQ(sets("P"), c.want) << "case " << c.join_case << " N " << c.N;
  }
  // Without the other's record nothing changes, lengths included.
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
  polyline(1, {}, "P");
  ASSERT_TRUE(attach({pipe_row("P", {{1, "a"}})}));
  Join_Pipe_Segments(1, "P", "O", 1, 1, 1);
  EXPECT_EQ(sets("P")[1].first, 0);
  EXPECT_DOUBLE_EQ(length("P", 1), 0);
}

}  // namespace
}  // namespace nv::analysis::design::test
