#include "store/draw/arcs.h"

#include "draw_model_util.h"
#include "store/model/exports_records.h"

using namespace nv::store;
using nv::platform::DcPoint;
using nv::platform::RecordingDc;

namespace {

// A view of 100 x 40 world units on 1000 x 400 pixels: ten pixels a unit.
DcPoint dev(double x, double y) {
  return {static_cast<int32_t>(x * 10), static_cast<int32_t>((y - 40) * -10)};
}

class ArcTest : public draw_test::DrawModelTest {
 protected:
  void SetUp() override {
    DrawModelTest::SetUp();
    hand_over(&dc_, 0, 40, 100, 0, 1000, 400);
  }
  // An arc pipe of the given included angle (degrees) from (10, 20) to (30, 20).
  int32_t arc(double degrees, int style, float za = 0, float zb = 0) {
    const int32_t a = add_node("A", 10, 20, za), b = add_node("B", 30, 20, zb);
    const int32_t l = add_link(a, b);
    const double th = degrees * M_PI / 180;
    const int32_t v =
        add_vertex(static_cast<int32_t>(GetPdtVal(l, nullptr, 1)), 2, 10 / std::sin(th / 2), th);
    SetPdtVal(l, 28, "", style);
    UpdatePXY(l, v, v, 0);
    arc_vertex_ = v;
    return l;
  }
  int32_t arc_vertex_ = 0;
  RecordingDc dc_{1000, 400};
};

TEST_F(ArcTest, ChordsOfOneDegreeAndALastOne) {
  arc(90.5, 2);
  DrawArcPipe(2, 0, 0, arc_vertex_, 0, 10, 20, 30, 20);
  const auto lines = dc_.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 91u);  // 90 whole degrees and the last half degree
  const DcPoint end = lines.back().points.back();
  // The arc ends at one of the chord's ends.
  EXPECT_TRUE((std::abs(end.x - 100) <= 1 || std::abs(end.x - 300) <= 1) && std::abs(end.y - 200) <= 1)
      << end.x << "," << end.y;
}

// A stored angle past a turn (a million radians, a single's largest), below
// 0 or not a number: no more chords than one turn holds, the last to an end.
TEST_F(ArcTest, ChordsNeverPastOneTurn) {
  for (double th : {1e6, 3.0e38, 20.0, -5.0, std::nan("")}) {
    dc_.clear();
    arc(90, 2);
    SetVtxVal(arc_vertex_, 804, th);
    DrawArcPipe(2, 0, 0, arc_vertex_, 0, 10, 20, 30, 20);
    const auto lines = dc_.calls_named("LineTo");
    if (!std::isnan(th)) {
      EXPECT_GE(lines.size(), 1u) << th;  // a point of no number is not drawn
    }
    EXPECT_LE(lines.size(), 362u) << th;
  }
}

TEST_F(ArcTest, ArcUnderOneDegreeInTheIsometricView) {
  hand_over(&dc_, 0, 40, 100, 0, 1000, 400, 1);
  arc(0.5, 1, 0, 10);
  DrawArcPipe(1, 0, 10, arc_vertex_, 0, 10, 20, 30, 20);
  const auto lines = dc_.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 1u);
  for (const auto& c : dc_.calls_named("MoveToEx"))
    EXPECT_LT(std::abs(c.points[0].x), 100000);  // no point from a division by zero
}

TEST_F(ArcTest, TypeOneRunsItsElevationFromTheToNode) {
  hand_over(&dc_, -100, 100, 100, -100, 1000, 1000, 1);
  arc(90, 1, 0, 10);
  DrawArcPipe(1, 0, 10, arc_vertex_, 0, 10, 20, 30, 20);
  // The start lies at the to-node (30, 20) with its elevation 10; the end at the from-node with 0.
  const DcPoint start = dc_.calls_named("MoveToEx")[0].points[0];
  const DcPoint end = dc_.calls_named("LineTo").back().points.back();
  auto iso = [](double x, double y, double z) {
    return DcPoint{static_cast<int32_t>(((x + y) * 0.8660254 + 100) * 5),
                   static_cast<int32_t>(((y - x) * 0.5 + z - 100) * -5)};
  };
  EXPECT_NEAR(start.x, iso(30, 20, 10).x, 1);
  EXPECT_NEAR(start.y, iso(30, 20, 10).y, 1);
  EXPECT_NEAR(end.x, iso(10, 20, 0).x, 1);
  EXPECT_NEAR(end.y, iso(10, 20, 0).y, 1);
}

class ArrowTest : public ArcTest {
 protected:
  void SetUp() override {
    ArcTest::SetUp();
    s_.view[36] = 1;
    draw_state().ArrowHeadLength = 3;
    const int32_t a = add_node("A", 10, 20), b = add_node("B", 14, 20);
    link_ = add_link(a, b);
  }
  int32_t link_ = 0;
};

TEST_F(ArrowTest, HeadAtTheDownstreamEnd) {
  // A segment 4 long with a head length of 3: the head is 2 (half the segment).
  const double h = 2, a = 9 * M_PI / 180;
  struct Case {
    double flow;
    double tx, ty, theta;
  } cases[] = {{5, 14, 20, M_PI}, {-5, 10, 20, 0}};
  for (const Case& c : cases) {
    dc_.clear();
    ASSERT_EQ(DrawFlowArrow(link_, 0, 0, 0, c.flow, 10, 20, 14, 20), 1) << c.flow;
    const auto lines = dc_.calls_named("LineTo");
    ASSERT_EQ(lines.size(), 4u);
    const DcPoint b1 = dev(c.tx + h * std::cos(c.theta + a), c.ty + h * std::sin(c.theta + a));
    const DcPoint b2 = dev(c.tx + h * std::cos(c.theta - a), c.ty + h * std::sin(c.theta - a));
    const DcPoint back = dev(c.tx + 0.9 * h * std::cos(c.theta), c.ty);
    EXPECT_EQ(dc_.calls_named("MoveToEx")[0].points[0], dev(c.tx, c.ty));
    EXPECT_EQ(lines[0].points.back(), b1);
    EXPECT_EQ(lines[1].points.back(), b2);
    // The back point lies on the axis: within the transform's truncation of it.
    EXPECT_NEAR(lines[2].points.back().x, back.x, 1);
    EXPECT_NEAR(lines[2].points.back().y, back.y, 1);
    EXPECT_EQ(lines[3].points.back(), b2);
  }
}

TEST_F(ArrowTest, FlowThresholds) {
  draw_state().MinArrowFlow = 2;
  struct Case {
    double flow;
    int32_t drawn;
  } cases[] = {{0, 0}, {1.99, 0}, {-1.99, 0}, {2, 1}, {-2, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(DrawFlowArrow(link_, 0, 0, 0, c.flow, 10, 20, 14, 20), c.drawn) << c.flow;
}

TEST_F(ArrowTest, ChevronInTheMiddle) {
  s_.view[36] = 0;
  draw_state().ArrowHeadLength = 8;
  ASSERT_EQ(DrawFlowArrow(link_, 0, 0, 0, 5, 10, 20, 14, 20), 1);
  const auto lines = dc_.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 2u);
  const double h = 2, a = 0.5237035;
  EXPECT_EQ(dc_.calls_named("MoveToEx")[0].points[0], dev(12, 20));
  EXPECT_EQ(lines[0].points.back(), dev(12 + h * std::cos(M_PI + a), 20 + h * std::sin(M_PI + a)));
  EXPECT_EQ(lines[1].points.back(), dev(12 + h * std::cos(M_PI - a), 20 + h * std::sin(M_PI - a)));
}

TEST_F(ArrowTest, ArcArrowSitsOnTheArc) {
  const int32_t l = arc(90, 2);
  ASSERT_EQ(DrawFlowArrow(l, 2, 0, 0, 5, 10, 20, 30, 20), 1);
  EXPECT_EQ(dc_.calls_named("MoveToEx")[0].points[0], dev(30, 20));
  s_.view[36] = 0;
  dc_.clear();
  ASSERT_EQ(DrawFlowArrow(l, 2, 0, 0, 5, 10, 20, 30, 20), 1);
  // The chevron at the arc's midpoint, 10 units off the chord's middle.
  const DcPoint m = dc_.calls_named("MoveToEx")[0].points[0];
  EXPECT_EQ(m.x, 200);
  EXPECT_TRUE(std::abs(m.y - 200) >= 40) << m.y;
}

}  // namespace
