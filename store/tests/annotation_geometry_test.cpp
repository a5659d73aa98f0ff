// User graphics as the editor handles them: picking, snapping, moving ends
// and lines, rewriting, tables and leaders.
#include "annotation_test_util.h"
#include "store/model/annotation.h"

using namespace records_test;

namespace {

using UgdGeometryTest = AnnotationTest;

TEST_F(UgdGeometryTest, PickingALine) {
  add_graphic(1, 1, 0, 0, 10, 0);
  struct Case {
    double x, y;
    int32_t hit;
    float distance;
  } cases[] = {
      {5, 2, 1, 2},          // beside the line
      {-1, 0, 0, 0},         // behind point 1 by 10 % of the length
      {12, 0, 0, 0},         // past 1.01 times the length
      {-0.05, 0, 1, 0.05f},  // behind point 1 within 1 %
  };
  for (const Case& c : cases) {
    int16_t kind = -1;
    float d = 0;
    EXPECT_EQ(FindUGDXY(0, 1, c.x, c.y, 0, &kind, &d), c.hit) << c.x << "," << c.y;
    if (c.hit) {
      EXPECT_NEAR(d, c.distance, 1e-5);
      EXPECT_EQ(kind, 1);
    }
  }
  // Kinds of the other types; a marked view is measured at its middle.
  add_graphic(2, 0, 20, 20, 0, 0);
  add_graphic(3, 3, 30, 30, 34, 34);
  add_graphic(4, 5, 40, 40, 0, 0);
  struct Kind {
    double x, y;
    int32_t rec;
    int16_t kind;
  } kinds[] = {{20, 21, 2, 8}, {32, 32, 3, 7}, {40, 40.5, 4, 10}};
  for (const Kind& k : kinds) {
    int16_t kind = -1;
    float d = 5;
    EXPECT_EQ(FindUGDXY(1, 0, k.x, k.y, 0, &kind, &d), k.rec);
    EXPECT_EQ(kind, k.kind);
  }
  // The any-type form starts from the distance given.
  int16_t kind = -1;
  float d = 0.5f;
  EXPECT_EQ(FindUGDXY(1, 0, 20, 21, 0, &kind, &d), 0);
  // In the isometric view the point is seen where the view draws it.
  int32_t ds[200] = {};
  SetDrawVars(0, nullptr, nullptr, 1, nullptr, ds, nullptr, 0, 0, 0, 1, 0, 0, 0);
  double ix = (20 + 20) * 0.8660254, iy = 0;
  EXPECT_EQ(FindUGDXY(0, 0, ix, iy, 0, &kind, &(d = 1)), 2);
}

TEST_F(UgdGeometryTest, EditingKeepsPolylinesJoined) {
  add_graphic(1, 1, 0, 0, 1, 0);  // segment 1
  add_graphic(1, 1, 1, 0, 2, 0);  // segment 2
  add_graphic(2, 0, 5, 5, 0, 0);  // a symbol
  MoveUGEndXY(1, -1, -1, 0, 1);   // point 2 of segment 1 to (2, 1)
  EXPECT_EQ(GetUgdVal(2, 703), 2);
  EXPECT_EQ(GetUgdVal(2, 704), 1);
  MoveUGEndXY(2, 1, 1, 0, 2);  // point 1 of segment 2 alone
  EXPECT_EQ(GetUgdVal(1, 706), 2);

  // Only the colour changes: the neighbours keep their points.
  UpdateUGDXY(2, 1, 1, 0, 0, 2, 0, 0, 0, 0, 255, 1, 0);
  EXPECT_EQ(GetUgdVal(1, 711), 255);
  UpdateUGDXY(2, 1, 1, 0, 0, 2, 0, 0, 0, 0, 65280, 1, 0);
  EXPECT_EQ(GetUgdVal(1, 706), 2);
  EXPECT_EQ(GetUgdVal(1, 707), 1);
  // A new point 1 moves the previous record's point 2 with it.
  UpdateUGDXY(2, 1, 1.5, 0, 0, 2, 0, 0, 0, 0, 65280, 1, 0);
  EXPECT_EQ(GetUgdVal(1, 706), 1.5);
  EXPECT_EQ(GetUgdVal(1, 707), 0);
  EXPECT_EQ(GetUgdVal(1, 711), 65280);

  MoveUGDLine(1, 10, 0, 0);
  EXPECT_EQ(GetUgdVal(2, 706), 12);
  EXPECT_EQ(GetUgdVal(3, 703), 5);
  int32_t first = 0, last = 0;
  GetUGDSegments(2, &first, &last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);

  double ax, ay, bx, by;
  // Segment 1 now runs from (10, 0) to (11.5, 0).
  EXPECT_EQ(GetUGMoveEnd(1, 11.4, 0, &ax, &ay, &bx, &by), 1);
  EXPECT_EQ(ax, 11.5);
  EXPECT_EQ(bx, 10);
  EXPECT_EQ(GetUGMoveEnd(1, 10.75, 0, &ax, &ay, &bx, &by), 0);  // half-way: point 1 first
  EXPECT_EQ(ax, 10);
  EXPECT_EQ(GetUGMoveEnd(0, 0, 0, &ax, &ay, &bx, &by), 0);

  DelUGDXY(3, 1);
  EXPECT_EQ(GetUgdVal(3, 724), 1);
  DelUGDXY(1, 1);
  EXPECT_EQ(GetUgdVal(2, 724), 1);
}

TEST_F(UgdGeometryTest, SnapsEndsAndTables) {
  add_graphic(1, 1, 0, 0, 10, 0);
  SetUgdVal(1, 705, 1);
  SetUgdVal(1, 708, 3);
  double x, y;
  float z = -1;
  EXPECT_EQ(FindUGDSnapPix(0.1, 0.1, 0.5f, &x, &y, &z), 1);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(FindUGDSnapPix(5.1, 0.2, 0.5f, &x, &y, &z), 1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(z, 0);
  EXPECT_EQ(FindUGDSnapPix(2.5, 0.3, 0.5f, &x, &y, &z), 1);
  EXPECT_DOUBLE_EQ(x, 2.5);
  EXPECT_FLOAT_EQ(z, 1.5f);
  EXPECT_EQ(FindUGDSnapPix(2.5, 3, 0.5f, &x, &y, &z), 0);
  EXPECT_EQ(x, 2.5);
  EXPECT_EQ(y, 3);

  EXPECT_EQ(FindUGEnd(9, 1, &x, &y), 1);
  EXPECT_EQ(x, 10);

  // Texts 3 (identifier 30003), 4 (deleted), 5 (30003), 6 (other).
  for (int i = 1; i <= 6; ++i) add_text("t", 0, 0);
  for (int i : {3, 4, 5}) SetGtxVal(i, 609, "", 30003);
  DelTXY(4);
  int32_t last = -1;
  EXPECT_EQ(FindTableRec(30003, 1, &last), 3);
  EXPECT_EQ(last, 5);
  EXPECT_EQ(FindTableRec(30003, 2, &last), 0);
  EXPECT_EQ(last, 0);

  // A leader is the first run of its group.
  add_graphic(2, 1, 0, 0, 1, 1);
  add_graphic(2, 1, 1, 1, 2, 1);
  SetUgdVal(2, 714, 6);
  SetUgdVal(3, 714, 6);
  EXPECT_EQ(FindLeaderEnd(6), 3);
  EXPECT_EQ(FindLeaderEnd(7), 0);
  EXPECT_EQ(GetLastUgd(0, 1), 3);
  SetUgdVal(3, 715, 30004);
  EXPECT_EQ(GetLastUgd(0, 1), 2);
  EXPECT_EQ(GetLastUgd(1, 1), 3);
}

TEST_F(UgdGeometryTest, GroupedGraphicsHangFromTheirFirstRecordInIsometric) {
  int32_t ds[200] = {};
  SetDrawVars(0, nullptr, nullptr, 1, nullptr, ds, nullptr, 0, 0, 0, 1, 0, 0, 0);
  // A table: a horizontal line at y 10 and a symbol below it.
  add_graphic(1, 4, 0, 10, 4, 10);
  add_graphic(2, 0, 1, 8, 0, 0);
  for (int i : {1, 2}) {
    SetUgdVal(i, 714, 3);
    SetUgdVal(i, 715, 30002);
  }
  nv::store::GroupGraphicState s;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_EQ(CalcGroupGraphicPos(&s, 1, &x1, &y1, &x2, &y2), 1);
  const double ax = (0 + 10) * 0.8660254, ay = (10 - 0) * 0.5;
  EXPECT_DOUBLE_EQ(x1, ax);
  EXPECT_DOUBLE_EQ(y1, ay);
  EXPECT_DOUBLE_EQ(x2, ax + 4);
  ASSERT_EQ(CalcGroupGraphicPos(&s, 2, &x1, &y1, &x2, &y2), 1);
  EXPECT_DOUBLE_EQ(x1, 1 + ax);
  EXPECT_DOUBLE_EQ(y1, ay - 2);
}

}  // namespace
