/*
 * Draws symbols through DrawSymbol, in plan and isometric views, and through the plain painter
 * DrawSymbolFlat, then checks what reached the device. The fixture hands a RecordingDc and a view
 * to the shared draw state, and the tests read back call names, points and colours. That state,
 * not an argument, carries the device and settings, so a view must be handed over before drawing,
 * and the recording is cleared where one drawing is judged alone. One table of codes serves the
 * full sweep, the far-coordinate test and the picture sheet, which paints into a QImage and
 * compares it with a stored image.
 */
#include "store/draw/symbols.h"

#include <map>

#include "draw_test_util.h"
#include "store/draw/link_symbols.h"
#include "store/draw/shapes.h"

using namespace nv::store;
using nv::platform::DcCall;
using nv::platform::DcPoint;
using nv::platform::QtDc;
using nv::platform::RecordingDc;

namespace {

// One pixel per unit, device (x, 800 - y); centres off the pixel edges.
class SymbolsTest : public draw_test::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    // Must follow the base SetUp; tests that need another projection or device hand over again,
    // which replaces this view.
    view(0);
  }
  void view(int16_t iso, int16_t coord = 0) { hand_over(&dc_, 0, 800, 1000, 0, 1000, 800, iso, coord); }
  // Truncates toward zero instead of rounding, so expected points match only if the painters
  // truncate too: (500.5, 400.5) gives (500, 399).
  static DcPoint dev(double x, double y) {
    return {static_cast<int32_t>(x), static_cast<int32_t>((y - 800) * -1)};
  }
  // The primitives drawn, as "Name×count" runs: "Polygon LineTo×2 Pie".
  std::string shape() const {
    std::string out, last;
    int n = 0;
    // Writes out the finished run and leaves resetting to the caller. With n still 0, at the first
    // primitive or in an empty recording, it adds nothing, so no drawing gives "".
    auto flush = [&] {
      if (n == 0) return;
      if (!out.empty()) out += ' ';
      out += last;
      if (n > 1) out += "x" + std::to_string(n);
    };
    for (const DcCall& c : dc_.drawing()) {
      const std::string name = c.name == "LineTo" ? "L" : c.name;
      if (name == last) {
        ++n;
      } else {
        flush();
        last = name;
        n = 1;
      }
    }
    // The loop flushes only when the name changes, so the last run is still pending here.
    flush();
    return out;
  }
  RecordingDc dc_{1000, 800};
};

// Expected shape() strings for one code: DrawSymbol in plan, DrawSymbol in isometric, and
// DrawSymbolFlat. An empty string means that nothing may be drawn, as for codes 2 and 16 in the
// isometric view. Code 110 is 360 chords and 4 strokes from DrawSymbol, but a single Ellipse and 4
// strokes from the plain painter.
struct ShapeCase {
  int16_t code;
  const char *plan, *iso, *flat;
};

// The primitives of every code, from the catalogue's constructions: a
// full DrawArc is 360 chords; the regulator top a stem and a pie.
const ShapeCase kShapes[] = {
    {2, "Ellipse", "", "Ellipse"},
    {3, "Polygon", "Polygon", "Polygon"},
    {4, "Ellipse Lx8", "Lx8", "Ellipse Lx8"},
    {5, "Polygon", "Polygon", "Polygon"},
    {6, "Polygon", "Polygon", "Polygon"},
    {7, "Polygon", "Polygon", "Polygon"},
    {10, "Polygon", "Polygon", "Polygon"},
    {11, "Polygon L Pie", "Polygon L Pie", "Polygon L Pie"},
    {12, "Lx4", "Lx4", "Lx4"},
    {13, "Pie", "Pie", "Pie"},
    {14, "Lx360 Polygon Lx3", "Lx360 Polygon Lx3", "Ellipse Polygon Lx3"},
    {15, "Polygon L Pie", "Polygon L Pie", "Polygon L Pie"},
    {16, "Ellipse L", "", "Ellipse L"},
    {101, "Polygon L Pie", "Polygon L Pie", "Polygon L Pie"},
    {102, "Polygon Lx4", "Polygon Lx4", "Polygon Lx4"},
    {103, "Polygon L Pie Polygon Lx4", "Polygon L Pie Polygon Lx4", "Polygon L Pie Polygon Lx4"},
    {104, "Polygonx2 Lx4", "Polygonx2 Lx4", "Polygonx2 Lx4"},
    {105, "Polygonx2 L Pie Polygon Lx4", "Polygonx2 L Pie Polygon Lx4", "Polygonx2 L Pie Polygon Lx4"},
    {106, "Lx5", "Lx5", "Lx5"},
    {107, "Lx4", "Lx4", "Lx4"},
    {108, "L Ellipse Lx7", "L Ellipse Lx7", "L Ellipse Lx7"},
    {109, "Polygon Lx2", "Polygon Lx2", "Polygon Lx2"},
    {110, "Lx364", "Lx364", "Ellipse Lx4"},
    {111, "Lx364", "Lx364", "Ellipse Lx4"},
};

TEST_F(SymbolsTest, EveryCodeInBothPaintersAndViews) {
  for (const ShapeCase& k : kShapes) {
    for (int16_t sign : {1, -1}) {
      const int16_t code = static_cast<int16_t>(k.code * sign);
      // In DrawSymbol these two codes have no negative form, while the other codes in the table
      // draw the same primitives under either sign. The plain painter draws nothing for a negative
      // code.
      const bool positive_only = k.code == 12 || k.code == 13;
      view(0);
      dc_.clear();
      DrawSymbol(code, 40, 0, kQuarterTurn, 0, 500.5, 400.5);
      EXPECT_EQ(shape(), positive_only && sign < 0 ? "" : k.plan) << code << " plan";
      view(1);
      dc_.clear();
      DrawSymbol(code, 40, 5, kQuarterTurn, 0, 500.5, 400.5);
      EXPECT_EQ(shape(), positive_only && sign < 0 ? "" : k.iso) << code << " isometric";
      dc_.clear();
      // The isometric view is still in force here, yet the plain painter is held to its one
      // column: code 2 must give its Ellipse although DrawSymbol has just drawn nothing for it.
      DrawSymbolFlat(code, 40, 0, 500.5, 400.5);
      EXPECT_EQ(shape(), sign < 0 ? "" : k.flat) << code << " plain";
    }
  }
  // Gaps between the known codes, the two missing negatives, and both ends of int16_t. The lowest
  // is a case of its own, because 32768, its negation, does not fit the type.
  for (int16_t code : {1, 0, 8, 9, 17, 50, 100, -12, -13, 112, -114, 32767, -32768}) {
    view(0);
    dc_.clear();
    DrawSymbol(code, 40, 0, 0, 0, 500.5, 400.5);
    DrawSymbolFlat(code, 40, 0, 500.5, 400.5);
    EXPECT_TRUE(dc_.drawing().empty()) << code;
  }
  EXPECT_TRUE(dc_.leftovers().empty());
}

TEST_F(SymbolsTest, TrianglesOfBothPainters) {
  const double S = 40, x = 500.5, y = 400.5, h = S / 2;
  DrawSymbol(5, static_cast<float>(S), 0, kQuarterTurn, 0, x, y);
  DrawSymbol(-5, static_cast<float>(S), 0, kQuarterTurn, 0, x, y);
  auto p = dc_.calls_named("Polygon");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].points, p[1].points) << "the sign only changes the caller's brush";
  // 0.57735 is 1 / √3, so d is about 23.09 for a side of 40 and the first vertex falls on device
  // point (500, 376).
  const double d = 0.57735 * S;              // centre to vertex of a side-S triangle
  EXPECT_EQ(p[0].points[0], dev(x, y + d));  // pointing up
  // The second vertex is a third of a turn (2.094395161 rad) counterclockwise from the apex, at
  // the lower left: 20 left of the centre and about 11.55 below it.
  EXPECT_EQ(p[0].points[1],
            dev(x + d * std::cos(M_PI / 2 + 2.094395161), y + d * std::sin(M_PI / 2 + 2.094395161)));
  dc_.clear();
  // The plain triangle: apex h above the centre, base 0.732 h below.
  DrawSymbolFlat(5, static_cast<float>(S), 0, x, y);
  p = dc_.calls_named("Polygon");
  ASSERT_EQ(p.size(), 1u);
  // With h = 20 the base lies 14.64 below the centre. The apex is then only 20 above it, against
  // 23.09 in DrawSymbol, so the two painters' triangles do not coincide.
  const double t = 1.732 * h - h;
  EXPECT_EQ(p[0].points, (std::vector<DcPoint>{dev(x + h, y - t), dev(x, y + h), dev(x - h, y - t)}));
}

TEST_F(SymbolsTest, ValvesLieAcrossThePageAndRegulatorDomesRiseAbove) {
  const double S = 40, x = 500.5, y = 400.5, h = S / 2, r = 0.33 * S;
  for (int flat = 0; flat < 2; ++flat) {
    dc_.clear();
    if (flat)
      DrawSymbolFlat(11, static_cast<float>(S), 0, x, y);
    else
      DrawSymbol(11, static_cast<float>(S), 0, kQuarterTurn, 0, x, y);
    const auto body = dc_.calls_named("Polygon");
    ASSERT_EQ(body.size(), 1u);
    // A bow-tie 26.4 wide at its ends (2 × 0.33 S), its ends h left and right.
    std::vector<DcPoint> want{dev(x - h, y + r), dev(x + h, y - r), dev(x + h, y + r), dev(x - h, y - r)};
    auto got = body[0].points;
    // Both lists are sorted by x, then y, so that only the set of corners counts and either
    // painter may begin the bow-tie at a different one.
    std::sort(got.begin(), got.end(),
              [](DcPoint a, DcPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::sort(want.begin(), want.end(),
              [](DcPoint a, DcPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    EXPECT_EQ(got, want) << flat;
    const auto stem = dc_.calls_named("LineTo");
    ASSERT_EQ(stem.size(), 1u);
    EXPECT_EQ(stem[0].points[1], dev(x, y + 1.5 * r)) << "stem up from the centre";
    const auto pie = dc_.calls_named("Pie");
    ASSERT_EQ(pie.size(), 1u);
    // r is 13.2, so k is about 18.67; the pie's box is centred on the stem's end, 19.8 above the
    // valve's centre.
    const double k = r / 0.707;
    EXPECT_EQ(pie[0].points[0], dev(x - k, y + 1.5 * r + k));
    // The sweep is recorded in thousandths of a degree, so the tolerance is 5 degrees.
    EXPECT_NEAR(pie[0].values[1], 180000, 5000) << "a half disc (radials through whole pixels)";
  }
  // Codes 11 and 101 of the plain painter are one symbol.
  dc_.clear();
  DrawSymbolFlat(11, 40, 0.3f, x, y);
  const auto a = dc_.drawing();
  dc_.clear();
  DrawSymbolFlat(101, 40, 0.3f, x, y);
  const auto b = dc_.drawing();
  // Has to be an ASSERT, since the loop below indexes b by the size of a.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].points, b[i].points);
}

TEST_F(SymbolsTest, NorthArrowSetsTheArrowHeadLength) {
  DrawSymbol(-14, 40, 0, kQuarterTurn, 0, 500.5, 400.5);
  // Drawing the symbol changes shared state: the head length it sets, 0.325 of the size, stays
  // behind after the call.
  EXPECT_FLOAT_EQ(draw_state().ArrowHeadLength, 0.325f * 40);
  const auto head = dc_.calls_named("Polygon");
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(head[0].points[0], dev(500.5, 420.5)) << "tip on the circle, pointing north";
  // Cleared so that the 13 expected below can only come from the plain painter and not from the
  // call above.
  draw_state().ArrowHeadLength = 0;
  dc_.clear();
  DrawSymbolFlat(14, 40, 0, 500.5, 400.5);
  EXPECT_FLOAT_EQ(draw_state().ArrowHeadLength, 13);
  EXPECT_EQ(dc_.calls_named("Polygon")[0].points[0], dev(520.5, 400.5)) << "the plain one points right";
  // Tip outside the view: circle and N, no head.
  dc_.clear();
  // The circle's radius is 20, which puts the tip at x = 1010.5, past the view's right edge at
  // 1000.
  DrawSymbolFlat(14, 40, 0, 990.5, 400.5);
  EXPECT_EQ(shape(), "Ellipse Lx3");
}

TEST_F(SymbolsTest, SizeGuardsOfTheCircles) {
  // h = 1: a box of 2 pixels is left out; h = 1.5 gives 3 pixels.
  DrawSymbol(2, 2, 0, 0, 0, 500.5, 400.5);
  // This also lets the next call go without a clear, as the recording is still empty.
  EXPECT_TRUE(dc_.drawing().empty());
  DrawSymbol(2, 3, 0, 0, 0, 500.5, 400.5);
  EXPECT_EQ(shape(), "Ellipse");
  dc_.clear();
  DrawSymbol(16, 2, 0, 0, 0, 500.5, 400.5);
  EXPECT_EQ(shape(), "Ellipse L") << "the slashed circle has no guard";
  dc_.clear();
  DrawSymbolFlat(16, 2, 0, 500.5, 400.5);
  EXPECT_EQ(shape(), "L") << "except in the plain painter";
}

TEST_F(SymbolsTest, SunRaysAndSlashDoNotTurn) {
  DrawSymbol(4, 40, 0, 1.0f, 0, 500.5, 400.5);
  const auto rays = dc_.calls_named("LineTo");
  ASSERT_EQ(rays.size(), 8u);
  // Despite the turn of 1.0 passed in, the first ray runs due east, from half the radius (10) to
  // the full radius (20).
  EXPECT_EQ(rays[0].points, (std::vector<DcPoint>{dev(510.5, 400.5), dev(520.5, 400.5)}));
  // The second ray lies at 45 degrees, so its ends are about 7.07 and 14.14 from the centre on
  // both axes.
  const double e = 0.707 * 10;
  EXPECT_EQ(rays[1].points,
            (std::vector<DcPoint>{dev(500.5 + e, 400.5 + e), dev(500.5 + 2 * e, 400.5 + 2 * e)}));
}

TEST_F(SymbolsTest, GroundSizesInTheWebMap) {
  // 1000 feet on the earth's sphere is about 0.00274 degrees.
  hand_over(&dc_, 10, 50.01, 10.01, 50, 1000, 1000, 0, 1);  // 1e-5 degrees a pixel
  DrawSymbol(3, 1000, 0, 0, 1, 10.005, 50.005);
  auto p = dc_.calls_named("Polygon");
  ASSERT_EQ(p.size(), 1u);
  int lo = INT32_MAX, hi = INT32_MIN;
  for (const DcPoint& q : p[0].points) lo = std::min(lo, q.x), hi = std::max(hi, q.x);
  // Feet to metres, divided by the earth's radius for radians, then to degrees. There is no factor
  // for latitude, so at 50 degrees north the expected width is still about 274 pixels.
  const double degrees = 1000 / (3.2808399 * 6371009.0) / 0.01745329238;
  EXPECT_NEAR(degrees, 0.00274, 0.00001);
  EXPECT_NEAR(hi - lo, degrees * 1e5, 2);
  dc_.clear();
  DrawSymbol(3, 1000, 0, 0, 0, 10.005, 50.005);  // no ground size: 1000 degrees, off the device
  ASSERT_EQ(dc_.calls_named("Polygon").size(), 1u);
}

TEST_F(SymbolsTest, HighlightBoxFollowsTheSettings) {
  // The box is sized from this height, so it is set before any box is drawn.
  draw_state().ViewHeight = 800;
  s_.options[67] = 250;  // 0.025 of the view height: 20 units
  s_.options[66] = 0x0000FF;
  s_.view[5] = 0xFFFFFF;
  EXPECT_EQ(DrawHighlightBox(1, 0, 500.5, 400.5), 0) << "boxes off";
  s_.options[68] = 1;
  EXPECT_EQ(DrawHighlightBox(1, 0, 500.5, 400.5), 0) << "not on highlighted items";
  s_.options[69] = 1;
  EXPECT_EQ(DrawHighlightBox(1, 0, 500.5, 400.5), 1);
  EXPECT_EQ(DrawHighlightBox(0, 0, 500.5, 400.5), 1);
  const auto boxes = dc_.calls_named("Polygon");
  // Nothing was cleared since the start, so this also proves that the two refused calls drew
  // nothing.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].pen_color, 0x0000FFu);
  EXPECT_EQ(boxes[1].pen_color, 0xFFFFFFu) << "erased in the background colour";
  EXPECT_EQ(boxes[0].brush_style, nv::platform::BS_NULL);
  EXPECT_EQ(boxes[0].pen_width, 1);
  EXPECT_NEAR(boxes[0].points[2].x - boxes[0].points[0].x, 20, 1);
  EXPECT_TRUE(dc_.leftovers().empty());
  // Both switches are still on, so the target alone must cause the refusal.
  draw_state().DrawTarget = 1;
  EXPECT_EQ(DrawHighlightBox(1, 0, 500.5, 400.5), 0) << "never on paper";
}

TEST_F(SymbolsTest, FarCentresRaiseNothing) {
  for (double y : {1e12, -1e12, -99999999.0}) {
    for (const ShapeCase& k : kShapes) {
      // 1e12 pixels is far beyond int32_t, and converting such a double to an integer is undefined
      // in C++, so positions have to be limited before they are converted.
      DrawSymbol(k.code, 40, 0, 0.5f, 0, 1e12, y);
      DrawSymbolFlat(k.code, 1e9f, 0.5f, 500, y);
    }
  }
  view(0, 1);  // the web map's conversion of a far latitude
  DrawSymbol(110, 40, 0, 0, 1, 500, 1e12);
  DrawArc(0, 10, 0, 1, 0, 500, 1e12, 1);
  DrawArc(0, 10, 0, 1, 0, 500, -99999999.0, 1);
  // The recording was not cleared when the view changed, so this covers the plan and web map calls
  // together.
  for (const DcCall& c : dc_.drawing())
    for (const DcPoint& p : c.points) ASSERT_LE(std::abs(static_cast<double>(p.x)), kDeviceLimit);
}

// The symbol sheet: every code, both painters, plan and isometric.
TEST_F(SymbolsTest, SymbolSheetGolden) {
  QImage img(740, 4 * 150, QImage::Format_RGB32);
  img.fill(Qt::white);
  QtDc q(&img);
  const DcObject pen = q.CreatePen(nv::platform::PS_SOLID, 1, 0x000000);
  const DcObject brush = q.CreateSolidBrush(0x60A0E0);
  const DcObject op = q.SelectObject(pen), ob = q.SelectObject(brush);
  for (int panel = 0; panel < 4; ++panel) {
    // Panels from the top: DrawSymbol in plan, DrawSymbol isometric, then the plain painter under
    // the same two views.
    const bool flat = panel >= 2, iso = panel % 2 == 1;
    // One pixel a world unit, y growing upwards; room for the long codes.
    hand_over(&q, 0, 600, 740, 0, 740, 600, iso ? 1 : 0);
    for (size_t i = 0; i < std::size(kShapes); ++i) {
      // The 24 codes fill two rows of 12 in a panel 150 high. For panel 2 and i = 13, x is 80.5
      // and y is 600 - 300 - 55 - 70.5 = 174.5.
      const double x = 20 + (i % 12) * 60.5, y = 600 - panel * 150 - 55 - (i / 12) * 70.5;
      if (flat)
        DrawSymbolFlat(kShapes[i].code, 20, 0, x, y);
      else
        DrawSymbol(kShapes[i].code, 20, 0, kQuarterTurn, 0, x, y);
    }
  }
  // The former pen and brush go back first, because an object still selected into a device context
  // must not be deleted.
  q.SelectObject(op);
  q.SelectObject(ob);
  q.DeleteObject(pen);
  q.DeleteObject(brush);
  EXPECT_TRUE(q.leftovers().empty());
  EXPECT_TRUE(draw_test::matches_golden(*q.image(), "symbol_sheet"));
}

}  // namespace
