// Taps and service lines: the nearest point of a link or a service line,
// its height and leg.
#include "annotation_test_util.h"
#include "store/model/search_geom.h"

using namespace records_test;

namespace {

using TapsTest = AnnotationTest;

TEST_F(TapsTest, NearestPointOnASegment) {
  struct Case {
    double px, py, x, y;
    float h;
  } cases[] = {{4, 2, 4, 0, 1.8f}, {-1, 1, 0, 0, 1}, {12, 1, 10, 0, 3}};
  for (const Case& c : cases) {
    double x, y;
    float h;
    nv::store::nearest_point_on_segment(1, 3, x, y, h, 0, 0, 10, 0, c.px, c.py);
    EXPECT_NEAR(x, c.x, 1e-9);
    EXPECT_NEAR(y, c.y, 1e-9);
    EXPECT_FLOAT_EQ(h, c.h);
  }
}

TEST_F(TapsTest, TapsOnLinks) {
  int32_t a = add_node("A", 0, 0, 1), b = add_node("B", 10, 0, 3);
  int32_t straight = add_link(a, b);
  int32_t c = add_node("C", 20, 0), d = add_node("D", 20.0005, 0.0005, 4);
  int32_t tiny = add_link(c, d);
  int32_t poly = add_polyline(a, c, {{0, 5}, {10, 5}, {20, 5}});
  ResetPipeFacSettings(1, 3, 1, "PSIG", 0);

  double x = 4, y = 2;
  float h = 0;
  int16_t leg = -1, legs = -1, flag = -1;
  EXPECT_FLOAT_EQ(FindPipeTap(straight, &x, &y, &h, &leg, &legs, &flag, 1, 0), 2);
  EXPECT_NEAR(x, 4, 1e-9);
  EXPECT_FLOAT_EQ(h, 1.8f);
  EXPECT_EQ(flag, 0);
  // Ends within the coincident-point tolerance: the flag and the mean height.
  x = 20, y = 1;
  FindPipeTap(tiny, &x, &y, &h, &leg, &legs, &flag, 1, 0);
  EXPECT_EQ(flag, 1);
  EXPECT_FLOAT_EQ(h, 2);
  // Without the keep-tap flag a tap at an end is the point itself.
  x = 0.0002, y = -0.0003;
  FindPipeTap(straight, &x, &y, &h, &leg, &legs, &flag, 0, 0);
  EXPECT_EQ(x, 0.0002);
  EXPECT_EQ(y, -0.0003);
  // Three vertices make four legs; the point lies beside the third.
  x = 15, y = 6;
  EXPECT_FLOAT_EQ(FindPipeTap(poly, &x, &y, &h, &leg, &legs, &flag, 1, 0), 1);
  EXPECT_EQ(legs, 4);
  EXPECT_EQ(leg, 3);
  // A deleted link or none has no tap: the farthest distance, not 0.
  DelPipe(tiny);
  x = 20, y = 0;
  EXPECT_FLOAT_EQ(FindPipeTap(tiny, &x, &y, &h, &leg, &legs, &flag, 1, 0), 9999999);
  EXPECT_EQ(x, 0);
  EXPECT_FLOAT_EQ(FindPipeTap(0, &x, &y, &h, &leg, &legs, &flag, 1, 0), 9999999);

  x = 4, y = -1;
  EXPECT_EQ(FindPipeWithTap(&x, &y, &h, 0), straight);
  EXPECT_NEAR(x, 4, 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
  x = 4, y = -1;
  EXPECT_EQ(FindPipeWithTap(&x, &y, &h, straight), poly);
}

TEST_F(TapsTest, NoPipeLeavesThePointAtTheOrigin) {
  double x = 5, y = 5;
  float h = 1;
  EXPECT_EQ(FindPipeWithTap(&x, &y, &h, 0), 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(TapsTest, ServiceTapsAndServiceLines) {
  int32_t a = add_node("A", -10, 0), b = add_node("B", 10, 0);
  int32_t l = add_link(a, b);
  ResetPipeFacSettings(1, 1, 1, "PSIG", 0);
  int32_t origin = add_customer(0, 0, 0);
  EXPECT_EQ(FindServiceTap(origin, 0, 5), 0);
  EXPECT_EQ(GetCdtVal(origin, nullptr, 433), 0);
  int32_t c = add_customer(0, 3, 4);
  EXPECT_EQ(FindServiceTap(c, 0, 5), l);
  EXPECT_EQ(GetCdtVal(c, nullptr, 433), l);
  EXPECT_NEAR(GetCdtVal(c, nullptr, 416), 3, 1e-9);
  EXPECT_NEAR(GetCdtVal(c, nullptr, 417), 0, 1e-9);

  // A service line of type 4 through (3, 2): legs tap-(3,2) and (3,2)-customer.
  int32_t id = static_cast<int32_t>(GetCdtVal(c, nullptr, 401));
  int32_t v = add_vertex(id, 1, 3, 2);
  SetCdtVal(c, 418, "", 4);
  UpdateCXY(c, v, v, 0, 1);
  double x = 3.5, y = 1;
  float h = 0;
  int16_t leg = 0;
  EXPECT_EQ(FindServiceLineTap(c, &x, &y, &h, &leg), 0);
  EXPECT_EQ(leg, 1);
  EXPECT_NEAR(x, 3, 1e-9);
  EXPECT_NEAR(y, 1, 1e-9);
  // Beside no leg: a negative leg and the point left alone.
  x = 8, y = 8;
  FindServiceLineTap(c, &x, &y, &h, &leg);
  EXPECT_EQ(leg, 1 - (v + 1));
  EXPECT_EQ(x, 8);
  // A line type the store does not draw has no legs.
  SetCdtVal(c, 418, "", 2);
  x = 3.5, y = 1;
  FindServiceLineTap(c, &x, &y, &h, &leg);
  EXPECT_EQ(leg, -1);
  EXPECT_EQ(x, 3.5);
}

}  // namespace
