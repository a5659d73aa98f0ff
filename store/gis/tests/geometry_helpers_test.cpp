// Plane geometry on the model: bearings, safe inverses, arcs, the isometric
// view, pipe lengths and the extents of the model and its layers. Expected
// values are the formulas written out here or hand calculations.
#include <cmath>

#include "../../tests/records_test_util.h"

using records_test::RecordsTest;

namespace {
// The single-precision constant widened to double. It lies about 1.6e-8 below the true cosine, so
// a full double here would miss the exact and 1e-9 comparisons further down.
constexpr double kCos30 = 0.8660254f;

// Haversine on the 6371009 m sphere (plus the mean height), in feet.
double haversine_ft(double lon1, double lat1, double lon2, double lat2, double z = 0) {
  const double k = 0.017453292f;
  double a = std::pow(std::sin((lat2 - lat1) * k / 2), 2) +
             std::cos(lat1 * k) * std::cos(lat2 * k) * std::pow(std::sin((lon2 - lon1) * k / 2), 2);
  // One degree of longitude on the equator comes to about 111195 m, or 364813 ft, the literal the
  // pipe length test also checks.
  return 2 * std::asin(std::sqrt(a)) * (6371009.0 + z) * 3.2808399200439453;
}
}  // namespace

class GeometryHelpersTest : public RecordsTest {
 protected:
  // View settings and layers outlive a test, so they are put back before the base fixture clears
  // up. Otherwise a test that ends in the isometric view would hand it to the next one.
  void TearDown() override {
    SetIso(0);
    // The eleventh argument is the one the extents tests set to 1 for the isometric view.
    SetDrawVars(0, nullptr, nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0);
    FreeImg(1, 1000, 1, 1);
    RecordsTest::TearDown();
  }
  // Shows a link (and its end nodes) the way the facility settings do.
  void show(int32_t link, int facility = 7) {
    SetPdtVal(link, 17, "", facility);
    SetPipeFacSettings(static_cast<int16_t>(facility), 0, 1);
    // Codes 81 and 82 read the link's two end nodes, so the link needs both ends before it is
    // shown.
    SetFacNodePipe(link, static_cast<int32_t>(GetPdtVal(link, nullptr, 81)));
    SetFacNodePipe(link, static_cast<int32_t>(GetPdtVal(link, nullptr, 82)));
  }
};

TEST_F(GeometryHelpersTest, BearingsAndSafeInverses) {
  EXPECT_NEAR(GetBrg(0, 0, -1, 1), 2.3561944901, 1e-10);
  // Compared exactly with a literal about 1.3e-10 below 3 pi / 2, so this pins the constant
  // returned for straight down, not just the angle.
  EXPECT_EQ(GetBrg(0, 0, 0, -1), 4.71238898025);
  EXPECT_EQ(GetBrg(5, 5, 5, 5), 0);
  // Arguments outside -1 to 1 give 0, where std::acos would give NaN. They are not clamped either:
  // -2 gives 0, not -pi / 2.
  EXPECT_EQ(CalcACos(1.5), 0);
  EXPECT_EQ(CalcASin(-2), 0);
  EXPECT_DOUBLE_EQ(CalcACos(0.5), std::acos(0.5));
  EXPECT_DOUBLE_EQ(CalcASin(-1), -M_PI / 2);
}

TEST_F(GeometryHelpersTest, ArcCentresAndDirections) {
  // From (0, 0) to (2, 0) through a quarter circle: radius sqrt 2.
  const float r = std::sqrt(2.0f), q = static_cast<float>(M_PI / 2);
  struct Case {
    int16_t style;
    double cx, cy, start, end;
  };
  // Half the chord is 1, so the centre lies sqrt(2 - 1) = 1 from the chord's midpoint (1, 0),
  // below or above it. The angles run counter-clockwise from start to end for both directions,
  // which is why the clockwise arc starts at point 2.
  const Case cases[] = {
      {1, 1, -1, M_PI / 4, 3 * M_PI / 4},     // clockwise: centre below, from point 2 round to point 1
      {2, 1, 1, 5 * M_PI / 4, 7 * M_PI / 4},  // counter-clockwise: centre above
      {0, 1, 1, 5 * M_PI / 4, 7 * M_PI / 4},  // any style but 1 as 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    double cx = 0, cy = 0;
    float s = 0, e = 0;
    ASSERT_EQ(CalcArcCxy(c.style, r, q, 0, 0, 0, 2, 0, 0, &cx, &cy, &s, &e), 0);
    EXPECT_NEAR(cx, c.cx, 1e-6);
    EXPECT_NEAR(cy, c.cy, 1e-6);
    EXPECT_NEAR(s, c.start, 1e-6);
    EXPECT_NEAR(e, c.end, 1e-6);
    // For an arc the vertex holds radius and included angle in place of a position.
    // CalcArcGeometry reads them from there, while CalcArcCxy takes them as arguments.
    int v = add_vertex(1, 8, r, q);
    double gx, gy, gr, mx, my;
    float gs, ge, gq, mz;
    ASSERT_EQ(CalcArcGeometry(2, 6, &gx, &gy, &gr, &gs, &ge, &gq, &mx, &my, &mz, 0, 0, 2, 0, v, c.style), 0);
    EXPECT_NEAR(gx, c.cx, 1e-6);
    EXPECT_NEAR(gs, c.start, 1e-6);
    EXPECT_FLOAT_EQ(gq, q) << "the included angle";
    EXPECT_DOUBLE_EQ(gr, r);
    double mid = c.start + (c.end - c.start) / 2;
    EXPECT_NEAR(mx, c.cx + r * std::cos(mid), 1e-6);
    EXPECT_NEAR(my, c.cy + r * std::sin(mid), 1e-6);
    // Halfway between the end heights 2 and 6.
    EXPECT_EQ(mz, 4);
  }
  // A sweep through east: from 7/4 pi round to 1/4 pi is a quarter turn too.
  int v = add_vertex(1, 8, r, q);
  double mx, my;
  ASSERT_EQ(CalcArcGeometry(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &mx, &my, nullptr, 2,
                            -2, 2, 0, v, 2),
            0);  // from below round to the right
  // Seen from the centre (1, -1) the middle of the sweep points due east. Averaging 7/4 pi and 1/4
  // pi directly would give pi and put the point on the far side, at 1 - r.
  EXPECT_NEAR(mx, 1 + r, 1e-6);
  EXPECT_NEAR(my, -1, 1e-6);
}

TEST_F(GeometryHelpersTest, CoincidentEndsAreRejectedByOneRoutineEach) {
  int v = add_vertex(1, 8, 1, 1);
  double x = 0, y = 0, d;
  float f;
  // Plan view: only the centre routine refuses.
  EXPECT_EQ(CalcArcCxy(2, 1, 1, 3, 3, 0, 3.0005, 3, 0, &x, &y, &f, &f), -1);
  EXPECT_EQ(CalcArcGeometry(0, 0, &x, &y, &d, &f, &f, &f, &d, &d, &f, 3, 3, 3.0005, 3, v, 2), 0);
  // The isometric view swaps the roles: now the centre routine accepts ends 0.0005 apart and the
  // geometry routine refuses them.
  SetIso(1);
  EXPECT_EQ(CalcArcCxy(2, 1, 1, 3, 3, 0, 3.0005, 3, 0, &x, &y, &f, &f), 0);
  x = 77;
  EXPECT_EQ(CalcArcGeometry(0, 0, &x, &y, &d, &f, &f, &f, &d, &d, &f, 3, 3, 3.0005, 3, v, 2), -1);
  EXPECT_EQ(x, 77) << "nothing written";
}

TEST_F(GeometryHelpersTest, LinkArcsThroughTheStore) {
  int a = add_node("A", 0, 0, 2), b = add_node("B", 2, 0, 6);
  int arc = add_link(a, b);
  int v = add_vertex(static_cast<int>(GetPdtVal(arc, nullptr, 1)), 8, std::sqrt(2.0), M_PI / 2, 9);
  SetPdtVal(arc, 28, "", 2);
  UpdatePXY(arc, 0, v, 0);
  double mx = 0, my = 0;
  float mz = 0;
  EXPECT_EQ(CalcArcMidXY(arc, &mx, &my, &mz), 0);
  EXPECT_NEAR(mx, 1, 1e-6);
  EXPECT_NEAR(my, 1 - std::sqrt(2.0), 1e-6);
  // The midpoint height is the mean of the node heights 2 and 6. The vertex's own height, 9, comes
  // back only through GetArc below.
  EXPECT_EQ(mz, 4);
  int32_t vertex = 0, deg = 0;
  double cx, cy;
  float z, s, e, rad, ang;
  // The result is -1 here although the outputs are filled, so it must not be read as a failure.
  EXPECT_EQ(GetArc(arc, &vertex, &cx, &cy, &z, &s, &e, &rad, &ang, &deg), -1);
  EXPECT_EQ(vertex, v);
  EXPECT_NEAR(cy, 1, 1e-6);
  EXPECT_EQ(z, 9);
  EXPECT_FLOAT_EQ(rad, std::sqrt(2.0f));
  // A quarter turn sits right at 90, where rounding decides what floor returns, so the expected
  // value repeats the division in single precision.
  EXPECT_EQ(deg, static_cast<int>(std::floor(static_cast<float>(M_PI / 2) / 0.017453292f)));
  // Style 0 makes the link no arc, even with the arc vertex still attached.
  SetPdtVal(arc, 28, "", 0);
  EXPECT_EQ(CalcArcMidXY(arc, &mx, &my, &mz), -1);
}

TEST_F(GeometryHelpersTest, IsometricTransforms) {
  double ix, iy, x, y;
  CalcIsoXY(1, 2, 3, &ix, &iy);
  EXPECT_DOUBLE_EQ(ix, 3 * kCos30);
  EXPECT_NEAR(ix, 2.5980762, 1e-7);
  // The view's Y is (y - x) / 2 + z, here (2 - 1) / 2 + 3.
  EXPECT_EQ(iy, 3.5);
  // The height must be passed back in: two view coordinates alone cannot fix three model ones.
  CalcXYIso(ix, iy, 3, &x, &y);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);
  CalcIsoXY(100, 0, 0, &ix, &iy);
  EXPECT_NEAR(ix, 86.60254, 1e-5);
  EXPECT_EQ(iy, -50);
}

TEST_F(GeometryHelpersTest, IsometricAngles) {
  struct Deg {
    float a;
    uint16_t want;
  };
  // Angles are tenths of a degree. Quarters of the plan turn alternately shrink to 60 and stretch
  // to 120 degrees, starting from 330: 135 gives (135 - 90) * 4/3 + 30 = 90, cut to 899. For -45
  // the last quarter's rule gives (-45 - 270) * 4/3 + 210 = -210, and the turn added to that
  // result gives about 150.
  const Deg deg[] = {
      {0, 3300},    {900, 3900},  {900.1f, 300}, {2700, 2100}, {1350, 899}, {1800, 1499},
      {2250, 1800}, {3150, 2699}, {3600, 3299},  {-450, 1501}};  // below zero: raised by a whole turn
  for (const auto& c : deg) EXPECT_EQ(CalcIsoDeg(c.a), c.want) << c.a;
  struct Rad {
    float a;
    double want;
  };
  const double k = M_PI / 180;
  const Rad rad[] = {
      {0, 5.759586532},
      {static_cast<float>(M_PI / 4), M_PI / 4 * 0.66666667 + 5.759586532},
      {static_cast<float>(M_PI * 3 / 4),
       (static_cast<float>(M_PI * 3 / 4) - 1.5707964f) * 1.333333333 + 0.523598775},
      {static_cast<float>(M_PI * 5 / 4),
       (static_cast<float>(M_PI * 5 / 4) - 3.1415926535) * 0.66666667 + 2.617993878},
      {static_cast<float>(M_PI * 7 / 4),
       (static_cast<float>(M_PI * 7 / 4) - 4.712389) * 1.333333333 + 3.665191429},
      {-0.5f, (-0.5 - 4.712389) * 1.333333333 + 3.665191429},
  };
  for (const auto& c : rad) EXPECT_NEAR(CalcIsoRad(c.a), c.want, 2e-6) << c.a;
  // 90 degrees still belongs to the first quarter: 90 * 2/3 + 330 = 390.
  EXPECT_NEAR(CalcIsoRad(static_cast<float>(90 * k)), 390 * k, 1e-6)
      << "not wrapped, as in tenths of degrees";
}

TEST_F(GeometryHelpersTest, PipeLengths) {
  int a = add_node("A", 0, 0, 0), b = add_node("B", 3, 4, 12);
  int straight = add_link(a, b);
  EXPECT_FLOAT_EQ(CalcPipeLength(straight, 0), 5);
  // The flag 1 adds the height difference: 5 in plan and 12 in height make 13.
  EXPECT_FLOAT_EQ(CalcPipeLength(straight, 1), 13);
  SetGlobalUnits("M", "PSIG", "CFH", 1, 1, 3.28084f, 0.001f);
  EXPECT_FLOAT_EQ(CalcPipeLength(straight, 0), 5 * 3.28084f);
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 0, 0.001f);
  EXPECT_FLOAT_EQ(CalcPipeLength(straight, 0), 5) << "factor 0: coordinate units";

  // Polyline: vertex heights count as the node heights do, by the flag.
  int poly = add_polyline(a, b, {{0, 4}});
  SetVtxVal(static_cast<int32_t>(GetPdtVal(poly, nullptr, 106)), 805, 4);
  EXPECT_FLOAT_EQ(CalcPipeLength(poly, 0), 4 + 3);
  // The vertex at height 4 splits the climb: 4 along and 4 up, then 3 along and 8 up.
  EXPECT_FLOAT_EQ(CalcPipeLength(poly, 1), std::sqrt(16.0f + 16) + std::sqrt(9.0f + 64));

  // Arc: radius times included angle.
  int arc = add_link(a, b);
  int v = add_vertex(static_cast<int>(GetPdtVal(arc, nullptr, 1)), 8, 2.5, M_PI);
  SetPdtVal(arc, 28, "", 1);
  UpdatePXY(arc, 0, v, 0);
  EXPECT_NEAR(CalcPipeLength(arc, 0), 2.5 * M_PI, 1e-5);

  // Latitude and longitude: great circles in feet, an arc radius in degrees.
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, -1, 1e-7f);
  // With the factor -1 set above, X is longitude and Y latitude, both in degrees.
  int g1 = add_node("G1", 0, 0), g2 = add_node("G2", 1, 0), g3 = add_node("G3", 1, 1);
  int geo = add_link(g1, g2);
  EXPECT_NEAR(CalcPipeLength(geo, 0), 364813, 1);
  EXPECT_NEAR(CalcPipeLength(geo, 0), haversine_ft(0, 0, 1, 0), 0.05);
  int geo_poly = add_polyline(g1, g3, {{1, 0}});
  EXPECT_NEAR(CalcPipeLength(geo_poly, 0), haversine_ft(0, 0, 1, 0) + haversine_ft(1, 0, 1, 1), 0.1);
  int geo_arc = add_link(g1, g2);
  int gv = add_vertex(static_cast<int>(GetPdtVal(geo_arc, nullptr, 1)), 8, 0.5, M_PI);
  SetPdtVal(geo_arc, 28, "", 2);
  UpdatePXY(geo_arc, 0, gv, 0);
  // The radius of 0.5 degrees is measured as a step along a meridian, then multiplied by the
  // angle.
  EXPECT_NEAR(CalcPipeLength(geo_arc, 0), haversine_ft(0, 0, 0, 0.5) * static_cast<float>(M_PI), 0.1);
}

TEST_F(GeometryHelpersTest, ModelExtentsRuleByRule) {
  double mx, my, nx, ny;
  EXPECT_EQ(CalcMaxXYS(&mx, &my, &nx, &ny), -1);
  EXPECT_EQ(mx, -1e9);
  EXPECT_EQ(nx, 1e9);

  // Nodes count only while the model has no links.
  int a = add_node("A", 10, 20), b = add_node("B", 30, 5), lone = add_node("L", -500, 900);
  // The temporary link exists only to mark the nodes as shown; deleting it leaves three marked
  // nodes and no links.
  int tmp = add_link(a, lone);
  show(tmp);
  SetFacNodePipe(tmp, b);
  DelPipe(tmp);
  EXPECT_EQ(CalcMaxXYS(&mx, &my, &nx, &ny), 1);
  EXPECT_EQ(nx, -500);
  EXPECT_EQ(my, 900);

  int l = add_link(a, b);
  show(l, 8);
  EXPECT_EQ(CalcMaxXYS(&mx, &my, &nx, &ny), 1);
  EXPECT_EQ(nx, 10) << "a node no link touches does not widen them";
  EXPECT_EQ(mx, 30);
  EXPECT_EQ(ny, 5);
  EXPECT_EQ(my, 20);

  int poly = add_polyline(a, b, {{40, 60}});
  show(poly, 9);
  int hidden = add_polyline(a, b, {{-100, -100}});
  (void)hidden;  // its display mark is off
  int arc = add_link(a, b);
  // The radius 1000 would push the maximum X to 1000 if it were taken for a coordinate.
  int v = add_vertex(static_cast<int>(GetPdtVal(arc, nullptr, 1)), 8, 1000, 1);
  SetPdtVal(arc, 28, "", 1);
  UpdatePXY(arc, 0, v, 0);
  show(arc, 10);
  EXPECT_EQ(CalcMaxXYS(&mx, &my, &nx, &ny), 1);
  EXPECT_EQ(mx, 40);
  EXPECT_EQ(my, 60);
  EXPECT_EQ(nx, 10) << "arcs give only their ends";

  add_customer(0, 70, 1);        // attached to nothing: counted
  add_customer(hidden, 99, 99);  // on a hidden link: not counted
  EXPECT_EQ(CalcMaxXYS(&mx, &my, &nx, &ny), 1);
  EXPECT_EQ(mx, 70);
  EXPECT_EQ(ny, 1);
  EXPECT_EQ(my, 60);

  // Shown user texts and graphics; a symbol's or image's second point is not
  // a place on the drawing.
  ASSERT_EQ(ReallocTXY(2), 1);
  GetNextGtxCnt();
  GetNextGtxCnt();
  UpdateTXY(1, 200, -300, 1, 0, 0, 0, 0, 0, 0, "shown");
  UpdateTXY(2, 5000, 5000, 1, 0, 0, 0, 0, 0, 0, "deleted");
  SetGtxVal(1, 627, "", 0);
  SetGtxVal(2, 625, "", 1);
  ASSERT_EQ(ReallocUgd(2), 1);
  GetNextUgdCnt();
  GetNextUgdCnt();
  // Codes 703 and 704 hold the first point, 706 and 707 the second. The line's second point
  // supplies the maximum Y of 500, while the symbol's 9999 must not show up.
  const double line[] = {1, -400, 0, 0, 0, 500}, symbol[] = {0, 10, 10, 0, 9999, 9999};
  const int32_t codes[] = {702, 703, 704, 705, 706, 707};
  for (int k = 0; k < 6; ++k) {
    SetUgdVal(1, codes[k], line[k]);
    SetUgdVal(2, codes[k], symbol[k]);
  }
  SetUgdVal(1, 727, 0);
  SetUgdVal(2, 727, 0);
  EXPECT_EQ(CalcMaxXYS(&mx, &my, &nx, &ny), 1);
  EXPECT_EQ(nx, -400);
  EXPECT_EQ(ny, -300);
  EXPECT_EQ(mx, 200);
  EXPECT_EQ(my, 500);
  ReallocTXY(0);
  ReallocUgd(0);

  // The isometric view transforms every point with its height.
  SetDrawVars(0, nullptr, nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_EQ(CalcMaxXYS(&mx, &my, &nx, &ny), 1);
  EXPECT_NEAR(mx, (40 + 60) * kCos30, 1e-9);
  // The customer at (70, 1) is lowest in the view: (1 - 70) / 2 = -34.5.
  EXPECT_NEAR(ny, (1 - 70) * 0.5, 1e-9);
}

TEST_F(GeometryHelpersTest, LayerExtents) {
  double mx = -1e9, my = -1e9, nx = 1e9, ny = 1e9;
  EXPECT_EQ(CalcMaxIMG(&mx, &my, &nx, &ny, 0), 0);
  ASSERT_EQ(ReallocImg(4), 1);
  // Codes 23 and 24 are width and height for a picture, but the upper right corner for a drawing.
  // Code 8 is the display mark.
  auto layer = [](int r, int kind, double x, double y, double w, double h) {
    SetImgVal(r, 2, "", kind);
    SetImgVal(r, 5, "", x);
    SetImgVal(r, 6, "", y);
    SetImgVal(r, 23, "", w);
    SetImgVal(r, 24, "", h);
    SetImgVal(r, 8, "", 1);
  };
  // A picture's position is its upper left corner, so its height runs down from 500 to 200.
  layer(1, 1, 100, 500, 200, 300);  // picture 100..300 x 200..500
  layer(2, 2, 0, 0, 900, 950);      // drawing extents (-50, -60) to (900, 950) ...
  SetImgVal(2, 21, "", -50);
  SetImgVal(2, 22, "", -60);
  layer(3, 9, 0, 0, 0, 0);  // web map: nothing of its own
  layer(4, 5, -9999, 9999, 1, 1);
  SetImgVal(4, 8, "", 0);
  mx = 0, my = 0, nx = 150, ny = 250;  // the caller's values are widened, not reset
  EXPECT_EQ(CalcMaxIMG(&mx, &my, &nx, &ny, 0), 3);
  EXPECT_EQ(mx, 300);
  EXPECT_EQ(my, 500);
  EXPECT_EQ(nx, 100);
  EXPECT_EQ(ny, 200) << "... but a drawing without entities adds nothing";
  // Once the drawing has an entity count its corners widen the extents.
  SetImgVal(2, 16, "", 5);
  EXPECT_EQ(CalcMaxIMG(&mx, &my, &nx, &ny, -1), 2) << "a web map last yields the layer before it";
  EXPECT_EQ(mx, 900);
  EXPECT_EQ(nx, -50);
  EXPECT_EQ(ny, -60);

  SetDrawVars(0, nullptr, nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 0, 1, 0, 0, 0);
  // Hiding the drawing leaves the picture as the one layer with extents.
  SetImgVal(2, 8, "", 0);
  mx = my = -1e9, nx = ny = 1e9;
  CalcMaxIMG(&mx, &my, &nx, &ny, 0);
  EXPECT_NEAR(nx, 600 * kCos30, 1e-9);
  EXPECT_NEAR(my, 200, 1e-9);
  // Only the upper left corner (100, 500) is transformed; width and height are then applied
  // unrotated in the view.
  EXPECT_NEAR(mx, 600 * kCos30 + 200, 1e-9);
  EXPECT_NEAR(ny, 200 - 300, 1e-9);
}
