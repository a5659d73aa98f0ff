// Drawn lengths of links, bearings, arcs, web-map latitudes, unit factors,
// temperature conversion and the drawing state the store reads.
#include <cmath>

#include "records_test_util.h"

using records_test::Hooks;
using records_test::RecordsTest;

namespace {
// Haversine on the 6371009 m sphere, in feet.
double great_circle_ft(double lon1, double lat1, double lon2, double lat2) {
  const double k = 0.017453292;
  double a = std::pow(std::sin((lat2 - lat1) * k / 2), 2) +
             std::cos(lat1 * k) * std::cos(lat2 * k) * std::pow(std::sin((lon2 - lon1) * k / 2), 2);
  return 2 * std::asin(std::sqrt(a)) * 6371009.0 * 3.2808399200439453;
}
}  // namespace

class GeometryTest : public RecordsTest {};

TEST_F(GeometryTest, DrawnLengthsInPlanCoordinates) {
  int a = add_node("A", 0, 0, 0), b = add_node("B", 30, 40, 12);
  int straight = add_link(a, b);
  EXPECT_FLOAT_EQ(CalcPipeLength(straight, 0), 50);
  EXPECT_FLOAT_EQ(CalcPipeLength(straight, 1), std::sqrt(30.0 * 30 + 40 * 40 + 12 * 12));
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 3.2808399f, 0);
  EXPECT_FLOAT_EQ(CalcPipeLength(straight, 0), 50 * 3.2808399f);
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0);

  int poly = add_polyline(a, b, {{0, 10}, {30, 10}});
  EXPECT_FLOAT_EQ(CalcPipeLength(poly, 0), 10 + 30 + 30);

  int arc = add_link(a, b);
  int id = static_cast<int>(GetPdtVal(arc, nullptr, 1));
  int v = add_vertex(id, 8, 25, M_PI);  // a half circle of radius 25
  SetPdtVal(arc, 28, "", 1);
  UpdatePXY(arc, 0, v, 0);
  EXPECT_NEAR(CalcPipeLength(arc, 0), 25 * M_PI, 1e-4);
  SetPdtVal(arc, 28, "", 3);
  EXPECT_EQ(CalcPipeLength(arc, 0), 0) << "no such line style";

  SetPdtVal(straight, 119, "", 0);
  EXPECT_FLOAT_EQ(GetPdtVal(straight, nullptr, 119), 50);
}

// Whatever writes a node's place, the drawn lengths of its links follow:
// the field writer, a record copied over it, an undo that puts it back.
// A link whose ends stood together is drawn again once they part.
TEST_F(GeometryTest, DrawnLengthsFollowEveryWriterOfANodesPlace) {
  int a = add_node("A", 0, 0, 0), b = add_node("B", 0, 0, 0), c = add_node("C", 0, 0, 0);
  int ab = add_link(a, b), bc = add_link(b, c);
  int spare = add_node("D", 0, 0, 0);
  UpdatePXY(ab, -1, -1, 0);
  UpdatePXY(bc, -1, -1, 0);
  ASSERT_EQ(GetPdtVal(ab, nullptr, 119), 0);

  SetNdtVal(b, 321, "", 30);
  SetNdtVal(b, 322, "", 40);
  EXPECT_FLOAT_EQ(GetPdtVal(ab, nullptr, 119), 50);
  EXPECT_FLOAT_EQ(GetPdtVal(bc, nullptr, 119), 50);
  EXPECT_FLOAT_EQ(GetPXYAddress()[ab].DrawnLength, 50) << "read by address, as the solve and the picture do";

  ASSERT_EQ(AllocateUndo(3), 0);
  ASSERT_EQ(SetUndoNode(1, c, 1), 1);
  SetNdtVal(spare, 321, "", 30);
  SetNdtVal(spare, 322, "", 0);
  CopyNdt(spare, c);
  EXPECT_FLOAT_EQ(GetPdtVal(bc, nullptr, 119), 40);
  ASSERT_EQ(RestoreUndoNode(c, 1, 1), 1);
  EXPECT_FLOAT_EQ(GetPdtVal(bc, nullptr, 119), 50);
  FreeUndo(3);
}

// A step begun while a link's length still waits to be measured (an end
// moved by the field writer, nothing read since) journals the link with
// the length its points give then: the restore keeps what it puts back,
// and kept the length from before the move (100 where the points give 50).
// A move the step itself makes after its snapshot leaves it the length
// from before that move.
TEST_F(GeometryTest, AnUndoStepBegunAfterAMoveHoldsTheMeasuredDrawnLength) {
  int a = add_node("A", 0, 0, 0), b = add_node("B", 100, 0, 0);
  int ab = add_link(a, b);
  ASSERT_FLOAT_EQ(GetPdtVal(ab, nullptr, 119), 100);
  SetNdtVal(b, 321, "", 30);
  SetNdtVal(b, 322, "", 40);
  ASSERT_EQ(AllocateUndo(3), 0);
  // As the editor's journal begins a step.
  ASSERT_EQ(ReallocUndo(1), 0);
  ASSERT_EQ(InitUndo(), 1);
  ASSERT_EQ(SetUndoNode(1, b, 1), 1);
  ASSERT_EQ(SetUndoPipe(1, ab, 1), 1);
  SetPdtVal(ab, 27, "", 255);  // the step's own change: a colour
  ASSERT_EQ(RestoreUndoPipe(ab, 1, 1), 1);
  ASSERT_EQ(RestoreUndoNode(b, 1, 1), 1);
  EXPECT_FLOAT_EQ(GetPdtVal(ab, nullptr, 119), 50);
  EXPECT_FLOAT_EQ(GetPXYAddress()[ab].DrawnLength, 50);
  // Redone and undone again, the length stays the points' own.
  ASSERT_EQ(RestoreUndoPipe(ab, 1, 0), 1);
  EXPECT_FLOAT_EQ(GetPdtVal(ab, nullptr, 119), 50);

  // The step's own move, made before the link is journalled: undone, the
  // link has its length from before it.
  ASSERT_EQ(ReallocUndo(2), 0);
  ASSERT_EQ(SetUndoNode(1, b, 2), 1);
  SetNdtVal(b, 321, "", 60);
  SetNdtVal(b, 322, "", 80);
  ASSERT_EQ(SetUndoPipe(1, ab, 2), 1);
  ASSERT_EQ(RestoreUndoPipe(ab, 1, 2), 1);
  ASSERT_EQ(RestoreUndoNode(b, 1, 2), 1);
  EXPECT_FLOAT_EQ(GetPdtVal(ab, nullptr, 119), 50);
  FreeUndo(3);
}

// A step journalled before its own move (a node moved 224 ft by the field
// writer), then undone and redone with nothing read between, in either
// order of its images: the redo puts back the length the moved points give
// (124 where the length from before the move was 100), and undone again the
// length from before it. Once the undo took the redo's image of the link
// while its length still waited to be measured.
TEST_F(GeometryTest, ARedoAfterAnUnreadMovePutsBackTheMeasuredDrawnLength) {
  for (const bool link_first : {true, false}) {
    SCOPED_TRACE(link_first ? "link image first" : "node image first");
    if (!link_first) TearDown(), SetUp();  // a fresh model for the other order
    int a = add_node("A", 0, 0, 0), b = add_node("B", 100, 0, 0);
    int ab = add_link(a, b);
    ASSERT_FLOAT_EQ(GetPdtVal(ab, nullptr, 119), 100);
    ASSERT_EQ(AllocateUndo(3), 0);
    // As the editor's journal begins a step, then its move.
    ASSERT_EQ(ReallocUndo(1), 0);
    ASSERT_EQ(InitUndo(), 1);
    ASSERT_EQ(SetUndoNode(1, a, 1), 1);
    ASSERT_EQ(SetUndoPipe(1, ab, 1), 1);
    ASSERT_EQ(SetNdtVal(a, 321, "", 224), 0);
    auto restore = [&](int16_t s) {
      if (link_first) {
        ASSERT_EQ(RestoreUndoPipe(ab, 1, s), 1);
        ASSERT_EQ(RestoreUndoNode(a, 1, s), 1);
      } else {
        ASSERT_EQ(RestoreUndoNode(a, 1, s), 1);
        ASSERT_EQ(RestoreUndoPipe(ab, 1, s), 1);
      }
    };
    restore(1);
    EXPECT_EQ(GetNdtVal(a, nullptr, 321), 0);
    EXPECT_FLOAT_EQ(GetPXYAddress()[ab].DrawnLength, 100);
    restore(0);
    EXPECT_EQ(GetNdtVal(a, nullptr, 321), 224);
    EXPECT_FLOAT_EQ(GetPXYAddress()[ab].DrawnLength, 124) << "read by address, as the solve reads it";
    EXPECT_FLOAT_EQ(GetPdtVal(ab, nullptr, 119), 124);
    restore(1);
    EXPECT_EQ(GetNdtVal(a, nullptr, 321), 0);
    EXPECT_FLOAT_EQ(GetPdtVal(ab, nullptr, 119), 100);
    FreeUndo(3);
  }
}

TEST_F(GeometryTest, DrawnLengthsInGeographicCoordinates) {
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, -1, 0);
  int a = add_node("A", -1.5, 52.0), b = add_node("B", -1.4, 52.05);
  int straight = add_link(a, b);
  double want = great_circle_ft(-1.5, 52.0, -1.4, 52.05);
  EXPECT_NEAR(CalcPipeLength(straight, 0), want, want * 1e-6);
  int poly = add_polyline(a, b, {{-1.45, 52.0}});
  double want2 = great_circle_ft(-1.5, 52.0, -1.45, 52.0) + great_circle_ft(-1.45, 52.0, -1.4, 52.05);
  EXPECT_NEAR(CalcPipeLength(poly, 0), want2, want2 * 1e-6);
}

TEST_F(GeometryTest, Bearings) {
  struct Case {
    double x2, y2, want;
  };
  const Case cases[] = {{1, 0, 0},
                        {0, 1, 1.57079632675},
                        {-1, 0, 3.1415926535},
                        {0, -1, 4.71238898025},
                        {1, 1, M_PI / 4},
                        {-1, 1, 3.1415926535 - M_PI / 4},
                        {-1, -1, 3.1415926535 + M_PI / 4},
                        {1, -1, 6.2831855 - M_PI / 4},
                        {0, 0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(GetBrg(0, 0, c.x2, c.y2), c.want, 1e-9) << c.x2 << "," << c.y2;
}

TEST_F(GeometryTest, ArcGeometryQuarterCircle) {
  // A (0,0) to B (2,0), central angle 90 degrees: radius sqrt 2.
  int v = add_vertex(1, 8, std::sqrt(2.0), M_PI / 2);
  double cx, cy, r, mx, my;
  float sa, ea, ca, mh;
  ASSERT_EQ(CalcArcGeometry(1, 3, &cx, &cy, &r, &sa, &ea, &ca, &mx, &my, &mh, 0, 0, 2, 0, v, 2), 0);
  EXPECT_NEAR(cx, 1, 1e-6);
  EXPECT_NEAR(cy, 1, 1e-6);
  EXPECT_NEAR(sa, 5 * M_PI / 4, 1e-5);
  EXPECT_NEAR(ea, 7 * M_PI / 4, 1e-5);
  EXPECT_NEAR(ca, M_PI / 2, 1e-5);
  EXPECT_NEAR(mx, 1, 1e-6);
  EXPECT_NEAR(my, 1 - std::sqrt(2.0), 1e-6);
  EXPECT_EQ(mh, 2);
  ASSERT_EQ(CalcArcGeometry(1, 3, &cx, &cy, &r, &sa, &ea, &ca, &mx, &my, &mh, 0, 0, 2, 0, v, 1), 0);
  EXPECT_NEAR(cy, -1, 1e-6);
  EXPECT_NEAR(my, -1 + std::sqrt(2.0), 1e-6);

  SetIso(1);
  EXPECT_EQ(CalcArcGeometry(1, 3, &cx, &cy, &r, &sa, &ea, &ca, &mx, &my, &mh, 0, 0, 0.0001, 0, v, 2), -1)
      << "isometric view, ends within the tolerance";
  SetIso(0);
}

TEST_F(GeometryTest, WebMapLatitudes) {
  const double top = 52.5, bottom = 51.5, m = 52.0;
  const double k = M_PI / 180;
  const double want =
      m + (std::log(std::tan(M_PI / 4 + 52.2 * k / 2)) - std::log(std::tan(M_PI / 4 + m * k / 2))) / k;
  double y = CalcGeoY(52.2, 0, top, 1, bottom, 12);
  EXPECT_NEAR(y, want, 1e-6);
  EXPECT_NEAR(CalcLatFromPictY(y, 0, top, 1, bottom, 3), 52.2, 1e-9);
  EXPECT_EQ(CalcGeoY(10, 0, 200, 1, 200, 1), -99999999) << "mean latitude beyond the pole";
}

TEST_F(GeometryTest, UnitFactors) {
  const double m3 = std::pow(3.2808399200439453, 3);
  struct Case {
    const char* cls;
    const char* unit;
    float x;
    double want;
  };
  const Case cases[] = {
      {"PUS", "psig", 0, 1},
      {"P", "kPa", 0, 0.145},
      {"P", "MPA", 0, 145},
      {"P", "Pa", 0, 0.000145},
      {"P", "mbar", 0, 0.0145},
      {"P", "atm", 0, 14.7},
      {"P", "bar", 0, 14.5},
      {"P", "in-wc", 0, 1 / 27.707},
      {"P", "MM-HG", 0, 0.01933673298},
      {"P", "Unknown", 0, 1},
      {"T", "C", 0, 1},
      {"T", "F", 0, 0},
      {"T", "K", 0, 2},
      {"T", "R", 0, 3},
      {"LUS", "ft", 0, 1},
      {"L", "miles", 0, 5280},
      {"L", "metres", 0, 3.2808399200439453},
      {"L", "km", 0, 3280.83984375},
      {"DUS", "in", 0, 1},
      {"DUS", "mm", 0, 0.03937},
      {"DUS", "microns", 0, 0.00003937},
      {"DUS", "ft", 0, 12},
      {"E", "%", 0, 0.01},
      {"VEL", "mps", 0, 3.28084},
      {"VEL", "mph", 0, 5280.0 / 3600},
      {"Q", "cfh", 0, 1},
      {"Q", "M3/HR", 0, m3},
      {"Q", "MMCFD", 0, 41667},
      {"Q", "MM3H", 0, 1000 * m3},
      {"Q", "M3/MO", 0, m3 / 730.512},
      {"Q", "KW", 2, 3415.2 / 2},
      {"FUEL", "MCFH/HP", 0, 1000},
      {"VIS", "LBM/FT-SEC", 0, 1},
      {"VIS", "CP", 0, 0.000672},
      {"HV", "BTU/CF", 0, 1},
      {"HV", "BTU/M3", 0, 1 / m3},
      {"HV", "MJ/M3", 0, 1e6 / (1055.056 * 35.31466672148858)},
      {"HV", "MBTU/M3", 0, 1000 / m3},  // a thousand Btu per cubic metre
      {"MUS", "CP", 0, 0},
      {"X", "FT", 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CalcUnitFactor(c.cls, c.unit, c.x), c.want, std::fabs(c.want) * 1e-7)
        << c.cls << " " << c.unit;
}

TEST_F(GeometryTest, TemperatureConversions) {
  SetBaseCond(14.73f, 60, "PSIA", "F", "CP", "");
  EXPECT_FLOAT_EQ(TempToRankine(60), 519.67f);
  SetBaseCond(14.73f, 15, "PSIA", "Celsius", "CP", "");
  EXPECT_FLOAT_EQ(TempToRankine(15), static_cast<float>((15 + 17.78) * 1.8 + 459.67));
  SetBaseCond(14.73f, 288, "PSIA", "Kelvin", "CP", "");
  EXPECT_FLOAT_EQ(TempToRankine(288.15f), static_cast<float>(288.15f * 1.8));
  SetBaseCond(14.73f, 520, "PSIA", "Rankine", "CP", "");
  EXPECT_FLOAT_EQ(TempToRankine(520), 520);
  EXPECT_FLOAT_EQ(TempUnitToRankine("F", 32), 491.67f);
  EXPECT_FLOAT_EQ(TempUnitToRankine("K", 100), 180);
  EXPECT_FLOAT_EQ(TempUnitToRankine("C", 100), 100);
}

TEST_F(GeometryTest, DrawingStateAndEscape) {
  float dec[41] = {};
  int32_t options[101] = {}, view[201] = {};
  EXPECT_EQ(SetDrawVars(0, nullptr, nullptr, 1.25f, options, view, dec, nullptr, 0, 0, 1, 0, 0, 0), 1);
  EXPECT_EQ(SetIso(0), 1);
  EXPECT_EQ(SetNVGDIScale(0, 100, 100, 0, 640, 480, 1, 480), -1);
  Hooks::esc_after() = 2;
  EXPECT_EQ(CheckEscapeKey(), 0);
  EXPECT_EQ(CheckEscapeKey(), 0);
  EXPECT_EQ(CheckEscapeKey(), -1);
  EXPECT_EQ(CheckEscapeKey(), 0);
}

TEST_F(GeometryTest, IsometricDirectionsAndTheWebMapYOfTheKeptExtents) {
  struct Deg {
    float a;
    uint16_t iso;
  } degs[] = {{0, 3300}, {900, 3900}, {900.1f, 300}, {1350, 899}, {1800, 1499}, {2700, 2100}, {3600, 3299}};
  // Truncated: the products of the 4/3 rows fall just short (1350 gives 899).
  for (const Deg& d : degs) EXPECT_EQ(CalcIsoDeg(d.a), d.iso) << d.a;
  const double half_pi = 1.5707964f;
  EXPECT_FLOAT_EQ(CalcIsoRad(0), 5.759586532f);
  EXPECT_FLOAT_EQ(CalcIsoRad(static_cast<float>(half_pi)),
                  static_cast<float>(half_pi * 0.66666667 + 5.759586532));
  EXPECT_FLOAT_EQ(CalcIsoRad(3), static_cast<float>((3 - half_pi) * 1.333333333 + 0.523598775));
  EXPECT_FLOAT_EQ(CalcIsoRad(4), static_cast<float>((4 - 3.1415926535) * 0.66666667 + 2.617993878));
  EXPECT_FLOAT_EQ(CalcIsoRad(-1), static_cast<float>((-1 - 4.712389) * 1.333333333 + 3.665191429));
  SetNVGDIScale(-1, 52, 1, 50, 100, 100, 1, 2);
  EXPECT_DOUBLE_EQ(CalcGeoY_(51.5), CalcGeoY(51.5, -1, 52, 1, 50, 0));
}
