// The simple entities (LINE, CIRCLE, ARC, POINT, SOLID) and the
// multi-segment ones (POLYLINE, LWPOLYLINE, SPLINE) as the reader stores
// them.
#include <cmath>
#include <string>

#include "store/gis/tests/dxf_test_util.h"

using namespace dxf_test;

namespace {

constexpr double kDeg = 0.017453292;
constexpr double kPi = 3.14159265358979323846;

class DxfEntitiesTest : public DxfTest {};

double norm(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

// The arc a bulge b makes from A to B, worked out here from the included
// angle theta = 4 atan|b|: the chord's middle, the centre off it along the
// chord's left normal by r cos(theta / 2) (right for a negative bulge), and
// the arc counter-clockwise from A to B (from B to A when b < 0).
void expect_bulge_arc(const Ent& e, double ax, double ay, double bx, double by, double b) {
  const double theta = 4 * std::atan(std::fabs(b));
  const double c = std::hypot(bx - ax, by - ay), r = c / (2 * std::sin(theta / 2));
  const double nx = -(by - ay) / c, ny = (bx - ax) / c, off = r * std::cos(theta / 2) * (b > 0 ? 1 : -1);
  const double cx = (ax + bx) / 2 + nx * off, cy = (ay + by) / 2 + ny * off;
  EXPECT_EQ(e.type, 7);
  EXPECT_NEAR(e.x1, cx, 1e-9);
  EXPECT_NEAR(e.y1, cy, 1e-9);
  EXPECT_NEAR(e.radius, r, 1e-6 * r);  // stored in single precision
  const double s = b > 0 ? std::atan2(ay - cy, ax - cx) : std::atan2(by - cy, bx - cx);
  const double t = b > 0 ? std::atan2(by - cy, bx - cx) : std::atan2(ay - cy, ax - cx);
  EXPECT_NEAR(std::remainder(e.x2 - s, 2 * kPi), 0, 1e-9);
  EXPECT_NEAR(std::remainder(e.y2 - t, 2 * kPi), 0, 1e-9);
  EXPECT_GE(e.x2, 0);
  EXPECT_LT(e.x2, 2 * kPi);
  EXPECT_GE(e.y2, 0);
  EXPECT_LT(e.y2, 2 * kPi);
  // Both ends on the arc, at its stored angles.
  const double sx = b > 0 ? ax : bx, sy = b > 0 ? ay : by, tx = b > 0 ? bx : ax, ty = b > 0 ? by : ay;
  EXPECT_NEAR(e.x1 + r * std::cos(e.x2), sx, 1e-9);
  EXPECT_NEAR(e.y1 + r * std::sin(e.x2), sy, 1e-9);
  EXPECT_NEAR(e.x1 + r * std::cos(e.y2), tx, 1e-9);
  EXPECT_NEAR(e.y1 + r * std::sin(e.y2), ty, 1e-9);
  // The included angle: counter-clockwise from start to end.
  EXPECT_NEAR(norm(e.y2 - e.x2), theta, 1e-9);
}

TEST_F(DxfEntitiesTest, LinesArePlacedAndZeroPlanLengthsDropped) {
  ASSERT_EQ(load(entities(line(1, 1, 1, 1, g(30, 5.0)) + g(0, "LINE") + g(10, 1.0) + g(20, 2.0) + g(30, 1.5) +
                          g(11, 4.0) + g(21, 6.0) + g(31, 2.5) + g(0, "LINE") + g(67, 1) + g(10, 0.0) +
                          g(20, 0.0) + g(11, 9.0) + g(21, 9.0)),
                 nullptr, 2, 10, 20),
            1);
  Ent e = ent(1);
  EXPECT_EQ(e.type, 1);
  EXPECT_DOUBLE_EQ(e.x1, 12);
  EXPECT_DOUBLE_EQ(e.y1, 24);
  EXPECT_DOUBLE_EQ(e.x2, 18);
  EXPECT_DOUBLE_EQ(e.y2, 32);
  EXPECT_FLOAT_EQ(static_cast<float>(e.z1), 1.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(e.z2), 2.5f);
  EXPECT_DOUBLE_EQ(e.size, 10);  // the placed plan length
  EXPECT_EQ(GetDxfVal(r_, 1, nullptr, 12), 1);
  EXPECT_FLOAT_EQ(static_cast<float>(e.height), 1.0f);
}

TEST_F(DxfEntitiesTest, CirclesByTheirCornersAndNegativeRadiiFail) {
  ASSERT_EQ(load(entities(g(0, "CIRCLE") + g(10, 3.0) + g(20, 4.0) + g(40, 1.0) + g(0, "CIRCLE") +
                          g(10, 0.0) + g(20, 0.0) + g(40, 0.0)),
                 nullptr, 2),
            1);
  Ent e = ent(1);
  EXPECT_EQ(e.type, 2);
  // Scale 2: the centre (6, 8), corners 2 units off it, the size as in the file.
  EXPECT_DOUBLE_EQ(e.x1, 4);
  EXPECT_DOUBLE_EQ(e.y1, 10);
  EXPECT_DOUBLE_EQ(e.x2, 8);
  EXPECT_DOUBLE_EQ(e.y2, 6);
  EXPECT_DOUBLE_EQ(e.size, 2);
  double x1, y1, x2, y2, a = -7, b = -7;
  int16_t type;
  int32_t handle;
  GetDXFEntXY(r_, 1, &x1, &y1, &x2, &y2, &a, &b, &type, &handle);
  EXPECT_DOUBLE_EQ(x1, 6);
  EXPECT_DOUBLE_EQ(y1, 8);
  EXPECT_DOUBLE_EQ(x2, 2);
  EXPECT_EQ(load(entities(g(0, "CIRCLE") + g(10, 0.0) + g(20, 0.0) + g(40, -4.0))), -4);
}

TEST_F(DxfEntitiesTest, ArcsKeepTheirAnglesAndFlipWhenSeenFromBelow) {
  ASSERT_EQ(load(entities(g(0, "ARC") + g(10, 1.0) + g(20, 2.0) + g(40, 3.0) + g(50, 350.0) + g(51, 10.0) +
                          g(0, "ARC") + g(10, 5.0) + g(20, 0.0) + g(40, 2.0) + g(50, 0.0) + g(51, 90.0) +
                          g(210, 0.0) + g(220, 0.0) + g(230, -1.0) + g(0, "ARC") + g(10, 5.0) + g(20, 0.0) +
                          g(40, 0.0) + g(50, 0.0) + g(51, 90.0))),
            2);
  Ent a = ent(1);
  EXPECT_EQ(a.type, 4);
  EXPECT_NEAR(a.x2, 350 * kDeg, 1e-12);
  EXPECT_NEAR(a.y2, 10 * kDeg, 1e-12);
  EXPECT_NEAR(a.size, 3 * 340 * kDeg, 1e-9);
  Ent b = ent(2);
  EXPECT_DOUBLE_EQ(b.x1, -5);
  EXPECT_DOUBLE_EQ(b.y1, 0);
  EXPECT_NEAR(b.x2, 450 * kDeg, 1e-12);
  EXPECT_NEAR(b.y2, 540 * kDeg, 1e-12);
}

TEST_F(DxfEntitiesTest, SolidsOfFourAndThreeCornersAndStrayGroups) {
  const auto solid = [](const std::string& corners) { return g(0, "SOLID") + g(5, "2F") + corners; };
  std::string eleven;
  for (int i = 0; i < 11; ++i)
    eleven += g(10 + (i % 4), static_cast<double>(i)) + g(20 + (i % 4), 1.0 + i * i);
  ASSERT_EQ(load(entities(solid(g(10, 0.0) + g(20, 0.0) + g(11, 4.0) + g(21, 0.0) + g(12, 0.0) + g(22, 3.0) +
                                g(13, 4.0) + g(23, 3.0)) +
                          // A triangle: the fourth corner repeats the third.
                          solid(g(10, 10.0) + g(20, 10.0) + g(11, 14.0) + g(21, 10.0) + g(12, 12.0) +
                                g(22, 13.0) + g(13, 12.0) + g(23, 13.0)) +
                          // Three corners given: no stray line to the origin.
                          solid(g(20, 99.0) + g(10, 20.0) + g(20, 20.0) + g(11, 24.0) + g(21, 20.0) +
                                g(12, 22.0) + g(22, 23.0)) +
                          solid(eleven))),
            2 + 1 + 1 + 5);
  Ent e1 = ent(1), e2 = ent(2);
  EXPECT_EQ(e1.type, 9);
  EXPECT_EQ(e2.type, 9);
  EXPECT_EQ(e1.handle, 0x2F);
  EXPECT_EQ(e2.handle, 0x2F);
  EXPECT_DOUBLE_EQ(e1.x2, 4);
  EXPECT_DOUBLE_EQ(e2.x1, 0);
  EXPECT_DOUBLE_EQ(e2.y1, 3);
  EXPECT_DOUBLE_EQ(e2.size, 4);
  EXPECT_DOUBLE_EQ(ent(3).x1, 10);
  EXPECT_DOUBLE_EQ(ent(3).x2, 14);
  EXPECT_DOUBLE_EQ(ent(4).x1, 20);
  EXPECT_DOUBLE_EQ(ent(4).y1, 20);  // the stray y before any corner is passed over
  // Ten corners kept of eleven: five records, the last from corner 9 to 10.
  EXPECT_DOUBLE_EQ(ent(9).x1, 8);
  EXPECT_DOUBLE_EQ(ent(9).y1, 65);
  EXPECT_DOUBLE_EQ(ent(9).x2, 9);
  EXPECT_DOUBLE_EQ(ent(9).y2, 82);
}

TEST_F(DxfEntitiesTest, BulgeArcsOfPolylines) {
  const double bulges[] = {1, -1, 0.25, -0.25, 2, -3, 0.015625};
  for (double b : bulges) {
    SCOPED_TRACE(b);
    // POLYLINE and LWPOLYLINE alike, from (1, 2) to (7, -1).
    ASSERT_EQ(load(entities(g(0, "POLYLINE") + g(66, 1) + g(70, 0) + g(0, "VERTEX") + g(10, 1.0) +
                            g(20, 2.0) + g(42, b) + g(0, "VERTEX") + g(10, 7.0) + g(20, -1.0) +
                            g(0, "SEQEND") + lwpolyline({{1, 2, b}, {7, -1}}))),
              2);
    expect_bulge_arc(ent(1), 1, 2, 7, -1, b);
    expect_bulge_arc(ent(2), 1, 2, 7, -1, b);
    EXPECT_NEAR(ent(1).size, ent(1).radius * std::fabs(ent(1).y2 - ent(1).x2), 1e-5);
  }
}

TEST_F(DxfEntitiesTest, ClosingSegmentsAndBulges) {
  // A closed square: four straight records, one handle.
  ASSERT_EQ(load(entities(lwpolyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 1))), 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(ent(i).type, 8);
    EXPECT_EQ(ent(i).handle, ent(1).handle);
  }
  EXPECT_DOUBLE_EQ(ent(4).x1, 0);
  EXPECT_DOUBLE_EQ(ent(4).y1, 4);
  EXPECT_DOUBLE_EQ(ent(4).x2, 0);
  EXPECT_DOUBLE_EQ(ent(4).y2, 0);
  // Two vertices, the first with bulge 1, closed: a whole circle of two
  // halves; with a final group 42 of 1 the closing half is not added.
  ASSERT_EQ(load(entities(lwpolyline({{0, 0, 1}, {2, 0}}, 1))), 2);
  expect_bulge_arc(ent(1), 0, 0, 2, 0, 1);
  EXPECT_EQ(ent(2).type, 7);
  EXPECT_DOUBLE_EQ(ent(2).x2, ent(1).y2);
  EXPECT_DOUBLE_EQ(ent(2).y2, ent(1).x2);
  ASSERT_EQ(load(entities(lwpolyline({{0, 0, 1}, {2, 0}}, 1, g(42, 1.0)))), 1);
  // A closed POLYLINE closes with its last vertex's bulge.
  ASSERT_EQ(load(entities(g(0, "POLYLINE") + g(70, 1) + g(0, "VERTEX") + g(10, 0.0) + g(20, 0.0) +
                          g(0, "VERTEX") + g(10, 4.0) + g(20, 0.0) + g(42, -0.5) + g(0, "SEQEND"))),
            2);
  EXPECT_EQ(ent(1).type, 8);
  expect_bulge_arc(ent(2), 4, 0, 0, 0, -0.5);
}

TEST_F(DxfEntitiesTest, MeshesRepeatedVerticesAndSplines) {
  const std::string mesh = g(0, "POLYLINE") + g(70, 16) + g(0, "VERTEX") + g(10, 0.0) + g(20, 0.0) +
                           g(0, "VERTEX") + g(10, 5.0) + g(20, 5.0) + g(0, "SEQEND") + g(8, "0");
  std::string spline = g(0, "SPLINE") + g(70, 8) + g(71, 3);
  for (double x : {0.0, 1.0, 3.0, 6.0}) spline += g(10, x) + g(20, x * x) + g(30, x / 2);
  ASSERT_EQ(load(entities(mesh + line(9, 9, 10, 10) + lwpolyline({{0, 0}, {3, 0}, {3, 0}, {3, 4}}) + spline)),
            1 + 2 + 3);
  EXPECT_EQ(ent(1).type, 1);  // the mesh stores nothing; the LINE after it is read
  EXPECT_DOUBLE_EQ(ent(3).x1, 3);
  EXPECT_DOUBLE_EQ(ent(3).y2, 4);  // past the repeated vertex
  EXPECT_DOUBLE_EQ(ent(6).x1, 3);
  EXPECT_DOUBLE_EQ(ent(6).y2, 36);
  EXPECT_FLOAT_EQ(static_cast<float>(ent(6).z2), 3.0f);
  EXPECT_EQ(ent(4).handle, ent(6).handle);
  spline.replace(spline.find("\n8\n"), 3, "\n9\n");  // closed
  ASSERT_EQ(load(entities(spline)), 4);
  EXPECT_DOUBLE_EQ(ent(4).x1, 6);
  EXPECT_DOUBLE_EQ(ent(4).x2, 0);
  EXPECT_DOUBLE_EQ(ent(4).y2, 0);
}

// Seen from below (extrusion z -1) x is mirrored, and so each arc must bend
// the other way: the half circle of bulge 1 from (0, 0) to (2, 0), below
// the chord in its own plane, lies below the mirrored chord too.
TEST_F(DxfEntitiesTest, MirroredPolylinesBendTheirArcsTheOtherWay) {
  const std::string poly = g(0, "POLYLINE") + g(70, 0) + g(230, -1.0) + g(0, "VERTEX") + g(10, 0.0) +
                           g(20, 0.0) + g(42, 1.0) + g(0, "VERTEX") + g(10, 2.0) + g(20, 0.0) +
                           g(0, "SEQEND");
  const std::string lw = lwpolyline({{0, 0, 1}, {2, 0}}, 0, g(210, 0.0) + g(220, 0.0) + g(230, -1.0));
  for (const std::string& body : {poly, lw}) {
    ASSERT_EQ(load(entities(body)), 1);
    Ent e = ent(1);
    EXPECT_NEAR(e.x1, -1, 1e-9);
    EXPECT_NEAR(e.y1, 0, 1e-9);
    // The arc's middle, counter-clockwise half way from start to end.
    const double mid = e.x2 + norm(e.y2 - e.x2) / 2;
    EXPECT_NEAR(e.x1 + e.radius * std::cos(mid), -1, 1e-6);
    EXPECT_NEAR(e.y1 + e.radius * std::sin(mid), -1, 1e-6);
  }
}

}  // namespace
