// Intersections, crossings, groups and the generic item access.
#include "annotation_test_util.h"

using namespace records_test;

namespace {

using CrossingsTest = AnnotationTest;

int32_t live_marks() {
  int32_t n = 0;
  for (int32_t i = 1; i <= GetUgdVal(0, 726); ++i)
    if (GetUgdVal(i, 724) == 0 && GetUgdVal(i, 713) == 30006) ++n;
  return n;
}

TEST_F(CrossingsTest, CrossingsAndIntersections) {
  // An X of one facility, a parallel pair, and a pipe of another facility.
  int32_t x1 = add_link(add_node("A", 0, 0), add_node("B", 10, 10));
  int32_t x2 = add_link(add_node("C", 0, 10), add_node("D", 10, 0));
  add_link(add_node("E", 0, 20), add_node("F", 10, 20));
  add_link(add_node("G", 0, 21), add_node("H", 10, 21));
  int32_t other = add_link(add_node("I", 5, -5), add_node("J", 5, 30));
  ResetPipeFacSettings(1, 5, 1, "PSIG", 0);
  SetPdtVal(other, 17, "", 4);  // after the facility pass, which knows no facility 4
  ASSERT_EQ(FindCrossings(0.01f, 0, nullptr, 1), 1);
  // The bearings' cosines and sines are taken to float precision.
  EXPECT_NEAR(GetUgdVal(1, 703), 5, 1e-5);
  EXPECT_NEAR(GetUgdVal(1, 704), 5, 1e-5);
  EXPECT_EQ(GetUgdVal(1, 710), -111);
  EXPECT_EQ(GetUgdVal(1, 712), -3);
  EXPECT_EQ(GetUgdVal(1, 711), -3);
  // Again with the clear-old flag: one set of live marks.
  ASSERT_EQ(FindCrossings(0.01f, 0, nullptr, 1), 1);
  EXPECT_EQ(live_marks(), 1);
  // Pipes meeting at a shared node make no mark.
  int32_t list[3] = {2, x1, add_link(static_cast<int32_t>(GetPdtVal(x1, nullptr, 82)), add_node("K", 20, 0))};
  ResetPipeFacSettings(6, 6, 1, "PSIG", 0);
  EXPECT_EQ(FindCrossings(0.01f, 1, list, 0), 0);
  DeleteCrossings();
  EXPECT_EQ(live_marks(), 0);
  (void)x2;

  // A node 0.5 from the middle of a pipe is flagged; the pipe's own ends never.
  fresh();
  int32_t a = add_node("A", 0, 0), b = add_node("B", 10, 0), mid = add_node("M", 5, 0.5),
          far = add_node("F", 0, 50);
  add_link(a, b);
  ResetPipeFacSettings(1, 1, 1, "PSIG", 0);
  for (int32_t n : {a, b, mid, far}) {
    SetNdtVal(n, 367, "", 0);
    SetFacNodeDflt(n);  // active
  }
  EXPECT_EQ(FindIntersect(1, 0, nullptr), 1);
  EXPECT_EQ(GetNdtVal(mid, nullptr, 367), 3);
  EXPECT_EQ(GetNdtVal(a, nullptr, 367), 0);
  EXPECT_EQ(GetNdtVal(far, nullptr, 367), 0);
}

TEST_F(CrossingsTest, GroupsAndGenericAccess) {
  int32_t t1 = add_text("legend", 0, 0), t2 = add_text("entry", 0, 0);
  for (int32_t t : {t1, t2}) {
    SetGtxVal(t, 610, "", 41);
    SetGtxVal(t, 611, "", 30001);
  }
  for (int i = 0; i < 5; ++i) add_graphic(9, 1, i, 0, i + 1, 0);  // one five-point line
  add_graphic(10, 1, 9, 9, 10, 10);
  int32_t l = add_link(add_node("A", 0, 0), add_node("B", 1, 0));
  SetGrpId(41);
  EXPECT_EQ(GetNextGrpId(), 42);
  int16_t kind = 30001;
  EXPECT_EQ(FindFirstGrpType(&kind), t1);
  EXPECT_EQ(kind, 9);
  SetItemVal(6, 3, 1, 0, 41);  // the third point: the whole line
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(GetUgdVal(i, 714), 41);
  EXPECT_EQ(GetUgdVal(6, 714), 0);
  EXPECT_EQ(GetItemVal(3, 1, 4), 9);
  EXPECT_EQ(GetItemVal(l, 2, 0), 0);  // nodes carry no group
  SetItemVal(6, t1, 9, 1, 7);         // attribute 1 changes nothing
  EXPECT_EQ(GetItemVal(t1, 9, 1), 0);
  DelTXY(t1);
  EXPECT_EQ(FindFirstGrpID(41, 0, 0), t2);
  DelTXY(t2);
  EXPECT_EQ(FindFirstGrpID(41, 0, 0), 1);  // the first graphic member
  ChangeGrpType(41, 30002, 0);
  EXPECT_EQ(GetUgdVal(1, 715), 30002);
  SetPdtVal(l, 83, "", 41);
  EXPECT_EQ(GroupHasPipe(41), 1);
  EXPECT_EQ(GetPdtVal(l, nullptr, 84), 0);
  UnGroup(0, 0, 41);
  EXPECT_EQ(GetUgdVal(1, 714), 41);
  UnGroup(2, 6, 41);
  EXPECT_EQ(GetUgdVal(1, 714), 0);
  EXPECT_EQ(GetGtxVal(t2, nullptr, 610), 0);

  SetGtxVal(t1, 609, "", 3);
  SetGtxVal(t2, 609, "", 3);
  EXPECT_EQ(DelLegend(1, 3), 2);  // deleted ones again included
  EXPECT_EQ(DelLegend(5, 3), 0);
  EXPECT_EQ(DelView(6, 1), 0);  // not marked
  EXPECT_EQ(GetUgdVal(6, 724), 0);
  EXPECT_EQ(DelView(6, 0), 1);
  EXPECT_EQ(GetUgdVal(6, 724), -1);
}

// Pipes from -1e308 to 1e308 (a model file can hold them, though no setter
// takes such a place) are filed in the crossing grid like any other: the
// near pipe across one is marked.
TEST_F(CrossingsTest, PipesOverFarPlacesCrossAsNearOnes) {
  auto far = [&](const char* name, double x, double y) {
    const int32_t n = add_node(name, 0, y);
    GetNdtAddress()[n].X = x;  // as a model file's read puts it
    return n;
  };
  add_link(far("W", -1e308, -1000), far("E", 1e308, -1000));
  add_link(add_node("S", 3, -1005), add_node("N", 3, -995));
  add_link(far("W2", -1e308, -2000), far("E2", 1e308, -2000));
  ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
  ASSERT_EQ(FindCrossings(0.01f, 0, nullptr, 1), 1);
  EXPECT_NEAR(GetUgdVal(1, 703), 3, 1e-9);
  EXPECT_NEAR(GetUgdVal(1, 704), -1000, 1e-9);
}

}  // namespace
