// Whole-model conversion by Lambert, transverse Mercator and the British
// grid, forward and back, against points cs2cs wrote: every kind of item,
// the unset points, arcs, lengths, rotations, sizes, units and one undo
// step; and the records refused before anything changes.
#include "background/model_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "background/projection_files.h"
#include "background/tests/model_points.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/tests/editor_test_support.h"
#include "editor/tests/store_snapshot.h"
#include "editor/tests/undo_step_support.h"
#include "model/graphic_settings_file.h"

namespace nv::background {
namespace {

using namespace nv::editor;
using namespace nv::editor::test;

const std::string kData = NV_SOURCE_DIR "/store/gis/tests/data/";
constexpr double kPi = 3.1415926535;

using nv::background::test::Row;
using nv::background::test::rows_of;

// One conversion to check: the projection file to read and the table of points that gives the same
// eight places both in degrees and on the grid.
struct Case {
  const char* name;
  const char* file;  // projection file and reader
  bool wkt;
  const char* points;
  // 0.01 US survey foot is about 3 mm, so the foot case is held as tightly as the metre cases at
  // 0.003.
  double unit_tol;     // plane tolerance, a few millimetres in the grid's unit
  const char* target;  // the window's unit
};
// The order matters: later tests take entry 0 as the Lambert record and entry 1 as the one that
// goes with the "utm18" points. The two British entries share one table of points, so both ways of
// describing the grid must give the same answers.
const Case kCases[] = {
    {"Lambert, US feet", "prj/lambert_ftus.prj", false, "lcc_ftus", 0.01, "Feet"},
    {"transverse Mercator, UTM", "prj/utm18_nad83.prj", false, "utm18", 0.003, "Metres"},
    {"British grid series", "prj/british_grid.wkt", true, "osgb", 0.003, "Metres"},
    {"British grid by its method", "prj/british_grid.prj", false, "osgb", 0.003, "Metres"},
};

// A failed read is reported but does not stop the test, so the record comes back as far as it was
// filled and later checks may fail as a consequence.
Projection_Params read(const Case& c) {
  Projection_Params p;
  std::string unit;
  const int16_t r = c.wkt ? Read_WKT_File(kData + c.file, p, unit) : Read_PRJ_File(kData + c.file, p, unit);
  EXPECT_EQ(r, 0);
  return p;
}

// Sends a record whose Crs is 2 to the British routine and the others to the general one. A
// conversion of 0 goes from degrees to the plane, 1 goes back. The target is read and written: a
// successful reverse run leaves "Degrees L/L" in it.
int16_t run(const Projection_Params& p, int16_t conversion, std::string& target, int16_t lengths = 1) {
  if (p[Crs].value == 2) return Project_Model_Mercator_UK(p, lengths, conversion, target);
  return Project_Model(p, lengths, conversion, target);
}

class ModelConversionTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    nv::shell::settings_globals().Preferences[4] = 1;
    Undo_Max_Steps() = 10;
    Undo_Init();
  }
  // The fixture model on the eight points, geographic (lon, lat) or plane.
  void build(const std::vector<Row>& r, bool plane) {
    // Picks the pair for point i, counted from 0, so one fixture serves both directions. It has no
    // range check; callers make sure that the table has its eight rows.
    auto P = [&](int i) {
      return plane ? std::pair{r[size_t(i)].x, r[size_t(i)].y}
                   : std::pair{r[size_t(i)].lon, r[size_t(i)].lat};
    };
    Set_Coordinate_Units(plane ? "Feet" : "Degrees L/L");
    // Nodes 1 to 3 are ordinary. Node 4 at 0, 0 stands for an unset position, while node 5 has
    // only its first value zero and is a real place. Only node 1 gets a label position below, so
    // node 2's must stay zero.
    make_model({P(0), P(1), P(2), {0, 0}, {0, P(3).second}}, {{1, 2}, {2, 3}, {1, 3}}, 2);
    set_nd(1, 323, P(6).first), set_nd(1, 324, P(6).second);
    ReallocVtx(2);
    set_vx(0, 807, 2);
    // Link 1 becomes a polyline with one vertex at point 3, so its drawn path runs from point 0 by
    // point 3 to point 1.
    set_vx(1, 801, pd(1, 1)), set_vx(1, 803, P(3).first), set_vx(1, 804, P(3).second);
    set_pd(1, 28, 4);
    UpdatePXY(1, 1, 1, 0);
    // Link 2 becomes an arc: 803 holds its radius here and 804 its angle of 1 radian. The radius
    // of 123 fits no chord on purpose, so a right radius afterwards must have been worked out
    // anew.
    set_vx(2, 801, pd(2, 1)), set_vx(2, 802, 8), set_vx(2, 803, 123), set_vx(2, 804, 1.0);
    set_pd(2, 28, 1);
    UpdatePXY(2, 2, 2, 0);
    // 999 is a planted length that no link has as drawn, which tells a length that was measured
    // again from one that was kept.
    for (int p = 1; p <= 3; ++p) set_pd(p, 94, 1), set_pd(p, 9, 999);
    set_pd(3, 4, 1);  // a regulator
    set_pd(3, 23, P(7).first), set_pd(3, 24, P(7).second);
    set_cd(1, 406, P(4).first), set_cd(1, 407, P(4).second);
    set_cd(1, 416, P(5).first), set_cd(1, 417, P(5).second);
    // Customer 2 lies at 0, 0 and gets no tap; the two cases are treated differently by the
    // conversion.
    set_cd(2, 406, 0), set_cd(2, 407, 0);
    ReadUGData(1, 0, "", 0);
    // The four types become records 1 to 4. Record n starts at point n - 1 and ends at point n, so
    // the numbering has to begin at 1 for each build. Type 5 gets 7 and 9 in place of an end
    // point, to show that these values are not converted.
    for (int type : {0, 1, 3, 5}) {
      const int32_t n = GetNextUgdCnt();
      ReallocUgd(n);
      SetUgdVal(n, 731, 0);
      SetUgdVal(n, 702, type);
      SetUgdVal(n, 703, P(n - 1).first), SetUgdVal(n, 704, P(n - 1).second);
      SetUgdVal(n, 706, type == 5 ? 7 : P(n).first), SetUgdVal(n, 707, type == 5 ? 9 : P(n).second);
      // For the symbol this is a rotation of 30 degrees, for the others a width of 2, so the same
      // field is turned in one record and scaled in another.
      SetUgdVal(n, 709, type == 0 ? 30 : 2);
      SetUgdVal(n, 712, plane ? 100 : 0.001);
    }
    ReadUserText(1, 0, "", 0);
    const int32_t t = GetNextGtxCnt();
    ReallocTXY(t);
    SetGtxVal(t, 630, "", 0);
    SetGtxVal(t, 601, "ABCD\r\nsecond line", 0);
    SetGtxVal(t, 617, "", P(5).first), SetGtxVal(t, 618, "", P(5).second);
    // Rotation in tenths of a degree: 450 is 45 degrees.
    SetGtxVal(t, 602, "", 450);
    SetGtxVal(t, 603, "", plane ? 10 : 0.0001);
    auto& g = nv::model::graphic_settings();
    for (int v = 0; v < 3; ++v) {
      // The sizes differ from one another, so a value scaled into the wrong field shows up. The
      // zero in 30 has to stay zero.
      g.view(0, v) = 2, g.view(30, v) = 0, g.view(117, v) = 3;
      g.view(145, v) = 1, g.view(116, v) = 4, g.view(150, v) = 0, g.view(6, v) = 5;
      g.view(135, v) = 1, g.view(115, v) = 6;
    }
  }
};

TEST_F(ModelConversionTest, ForwardAgainstCs2cs) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto r = rows_of(c.points);
    ASSERT_EQ(r.size(), 8u);
    build(r, false);
    const Projection_Params p = read(c);
    std::string target = c.target;
    EXPECT_EQ(run(p, 0, target), 0);
    EXPECT_EQ(target, c.target);
    const double tol = c.unit_tol;
    auto at = [&](double x, double y, int i, const char* what) {
      EXPECT_NEAR(x, r[size_t(i)].x, tol) << what;
      EXPECT_NEAR(y, r[size_t(i)].y, tol) << what;
    };
    at(nd(1, 321), nd(1, 322), 0, "node 1");
    at(nd(2, 321), nd(2, 322), 1, "node 2");
    at(nd(3, 321), nd(3, 322), 2, "node 3");
    at(nd(1, 323), nd(1, 324), 6, "node label");
    at(vx(1, 803), vx(1, 804), 3, "vertex");
    at(pd(3, 23), pd(3, 24), 7, "link label");
    at(cd(1, 406), cd(1, 407), 4, "customer");
    at(cd(1, 416), cd(1, 417), 5, "tap");
    at(GetUgdVal(1, 703), GetUgdVal(1, 704), 0, "symbol");
    at(GetUgdVal(2, 703), GetUgdVal(2, 704), 1, "line start");
    at(GetUgdVal(2, 706), GetUgdVal(2, 707), 2, "line end");
    at(GetUgdVal(3, 706), GetUgdVal(3, 707), 3, "marked view's second corner");
    char b[4097];
    at(GetGtxVal(1, b, 617), GetGtxVal(1, b, 618), 5, "text");
    // Unset points keep their zeros; a point on the prime meridian converts.
    EXPECT_EQ(nd(4, 321), 0);
    EXPECT_EQ(nd(4, 322), 0);
    EXPECT_EQ(nd(2, 323), 0);
    EXPECT_EQ(nd(2, 324), 0);
    // An unset tap is skipped, unlike the customer's own position, which is converted even from 0,
    // 0.
    EXPECT_EQ(cd(2, 416), 0);
    EXPECT_NE(nd(5, 321), 0);
    EXPECT_NE(cd(2, 406), 0);         // customers have no test
    EXPECT_EQ(GetUgdVal(4, 706), 7);  // an image's values are no point
    EXPECT_EQ(GetUgdVal(4, 707), 9);
    // The arc keeps its angle; its radius spans the new chord.
    const double chord = std::hypot(r[2].x - r[1].x, r[2].y - r[1].y);
    EXPECT_NEAR(vx(2, 803), chord / 2 / std::sin(0.5), tol);
    EXPECT_EQ(vx(2, 804), 1.0);
    // The polyline's length by hand, in the new unit's feet; the regulator keeps its own.
    const double metres_or_feet =
        std::hypot(r[3].x - r[0].x, r[3].y - r[0].y) + std::hypot(r[1].x - r[3].x, r[1].y - r[3].y);
    // Link lengths are expected in feet whatever the grid's unit, so a path of 1000 metres has to
    // read about 3280.84.
    const double ft = std::string(c.target) == "Metres" ? 3.280839895013123 : 1;
    EXPECT_NEAR(pd(1, 9), metres_or_feet * ft, metres_or_feet * ft * 1e-6);
    EXPECT_EQ(pd(3, 9), 999);
    // Units, decimals and the sizes of the views.
    EXPECT_EQ(nv::shell::model_values().Coord_Units, c.target);
    EXPECT_EQ(nv::shell::model_values().Decimals_Table[15], 2);
    // The size factor is read back from the symbol, built at 0.001, and the other sizes must share
    // it. The floor of 1e4 only shows that degrees became ground units, since a degree of latitude
    // is about 111 km.
    const double ratio = GetUgdVal(1, 712) / 0.001;
    EXPECT_GT(ratio, 1e4);
    auto& g = nv::model::graphic_settings();
    for (int v = 0; v < 3; ++v) {
      EXPECT_NEAR(g.view(0, v), 2 * ratio, 1e-6 * ratio);
      EXPECT_EQ(g.view(30, v), 0);
      EXPECT_NEAR(g.view(117, v), 3 * ratio, 1e-6 * ratio);
      EXPECT_NEAR(g.view(116, v), 4 * ratio, 1e-6 * ratio);
      EXPECT_EQ(g.view(6, v), 5);  // its style is 0
      EXPECT_NEAR(g.view(115, v), 6 * ratio, 1e-6 * ratio);
    }
    EXPECT_NEAR(GetUgdVal(2, 709), 2 * ratio, 1e-6 * ratio);  // a line's width
    EXPECT_NEAR(GetGtxVal(1, b, 603), 0.0001 * ratio, 1e-9 * ratio);
    EXPECT_EQ(GetGtxVal(1, b, 604), 0);  // no width stays none
  }
}

// Works out the expected angles apart from the model conversion: it projects an item's position
// and a second point a short way along its direction, then takes the angle between the two
// results.
TEST_F(ModelConversionTest, RotationsFollowTheProjectedDirection) {
  const Case& c = kCases[0];
  const auto r = rows_of(c.points);
  build(r, false);
  const Projection_Params p = read(c);
  // The record's Lambert constants, worked here from the file's values.
  const double k = p[Angular_Unit].value, lf = p[Linear_Unit].value;
  // The eccentricity squared follows from the flattening as 2f - f * f, and the flattening is the
  // inverse of the value in the record.
  const double a = p[Semi_Major_Axis].value, f = 1 / p[Inverse_Flattening].value, e2 = 2 * f - f * f;
  double n, af, rho0;
  LambertCoeffs(&n, &af, &rho0, p[Southern_Parallel].value * k, p[Northern_Parallel].value * k,
                p[Latitude_Of_Origin].value * k, a, std::sqrt(e2), e2);
  // The false offsets are multiplied by the linear unit to match the axis, and the last argument,
  // 1 / lf, brings the result back to the grid's unit.
  auto T = [&](double lon, double lat, double& x, double& y) {
    CalcLambert(lon, lat, &x, &y, n, af, rho0, std::sqrt(e2), p[Central_Meridian].value * k,
                p[False_Northing].value * lf, p[False_Easting].value * lf, a, k, 1 / lf);
  };
  // The symbol: its direction point 0.001 degree along 60 degrees from east.
  const double sx = r[0].lon, sy = r[0].lat;
  // The step is the symbol's own size, 0.001. Its rotation of 30 runs clockwise from north, which
  // is 60 degrees counted from east.
  const double dx = sx + double(float(0.001f * std::cos(float(60 * kPi / 180))));
  const double dy = sy + double(float(0.001f * std::sin(float(60 * kPi / 180))));
  double px, py, qx, qy;
  T(sx, sy, px, py);
  T(dx, dy, qx, qy);
  // Turns an angle from east back into one clockwise from north: 60 gives 390, then 30. As atan2
  // lies within -180 to 180, the difference lies within 270 to 630 and one subtraction is enough.
  double want = 450 - std::atan2(qy - py, qx - px) * 180 / kPi;
  if (want > 360) want -= 360;
  // The text: 45 degrees, along its estimated width (half the height a character).
  const double w = 0.0001 / 2 * 4;
  double tx, ty, ux, uy;
  T(r[5].lon, r[5].lat, tx, ty);
  T(r[5].lon + double(float(w) * std::cos(float(45 * kPi / 180))),
    r[5].lat + double(float(w) * std::sin(float(45 * kPi / 180))), ux, uy);
  double text_want = std::atan2(uy - ty, ux - tx);
  if (text_want < 0) text_want += 2 * kPi;
  std::string target = "Feet";
  ASSERT_EQ(run(p, 0, target), 0);
  EXPECT_NEAR(GetUgdVal(1, 709), want, 1e-3);
  EXPECT_NEAR(GetUgdVal(1, 706), GetUgdVal(1, 703), 1e-9);  // its second point is its first
  char b[4097];
  // Radians times 1800 / pi are tenths of a degree, so 0.785 gives about 450.
  EXPECT_NEAR(GetGtxVal(1, b, 602), text_want * 1800 / kPi, 1.0);  // whole tenths
}

TEST_F(ModelConversionTest, ReverseAgainstCs2cs) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto r = rows_of(c.points);
    build(r, true);
    std::string target = c.target;
    EXPECT_EQ(run(read(c), 1, target), 0);
    EXPECT_EQ(target, "Degrees L/L");
    auto at = [&](double x, double y, int i, const char* what) {
      // 1e-7 degree is about a centimetre on the ground.
      EXPECT_NEAR(x, r[size_t(i)].lon, 1e-7) << what;
      EXPECT_NEAR(y, r[size_t(i)].lat, 1e-7) << what;
    };
    at(nd(1, 321), nd(1, 322), 0, "node 1");
    at(nd(3, 321), nd(3, 322), 2, "node 3");
    at(vx(1, 803), vx(1, 804), 3, "vertex");
    at(cd(1, 406), cd(1, 407), 4, "customer");
    at(cd(1, 416), cd(1, 417), 5, "tap");
    at(pd(3, 23), pd(3, 24), 7, "link label");
    EXPECT_EQ(nv::shell::model_values().Coord_Units, "Degrees L/L");
    EXPECT_EQ(nv::shell::model_values().Decimals_Table[15], 6);
    // The size was built as 100 ground units; even 100 metres are only about 0.0009 degree.
    EXPECT_LT(GetUgdVal(1, 712), 0.01);  // metres of symbol into degrees
  }
}

TEST_F(ModelConversionTest, OneUndoStepRestoresEveryRecord) {
  const auto r = rows_of("utm18");
  build(r, false);
  // Runs before the snapshot, so whatever it changes belongs to the state that the undo has to
  // bring back.
  measure_drawn_lengths();
  const StoreSnapshot before = take_snapshot();
  const int16_t cursor = undo_state().Undo_Cursor;
  std::string target = "Metres";
  ASSERT_EQ(run(read(kCases[1]), 0, target), 0);
  // The whole conversion, across all kinds of record, may take just one step; otherwise a single
  // undo would leave the model half converted.
  EXPECT_EQ(undo_state().Undo_Cursor, cursor + 1);
  undo_last_step();
  EXPECT_EQ(snapshot_differences(before, take_snapshot()), std::vector<std::string>{});
}

TEST_F(ModelConversionTest, DeletedRecordsAndAnEmptyModel) {
  const auto r = rows_of("utm18");
  build(r, false);
  DelNode(3);
  set_pd(3, 32, -1);  // the regulator deleted
  std::string target = "Metres";
  ASSERT_EQ(run(read(kCases[1]), 0, target), 0);
  // A deleted node is converted; a deleted link keeps everything.
  EXPECT_NEAR(nd(3, 321), r[2].x, 0.003);
  EXPECT_EQ(pd(3, 23), r[7].lon);
  EXPECT_EQ(pd(3, 9), 999);
  // An empty model converts nothing and still takes the new units.
  Set_Coordinate_Units("Degrees L/L");
  make_model({}, {});
  // 4 is neither the 2 of a plane unit nor the 6 of degrees, so the check below proves that the
  // value was written.
  nv::shell::model_values().Decimals_Table[15] = 4;
  target = "Metres";
  EXPECT_EQ(run(read(kCases[1]), 0, target), 0);
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Metres");
  EXPECT_EQ(nv::shell::model_values().Decimals_Table[15], 2);
}

TEST_F(ModelConversionTest, RefusedRecordsChangeNothing) {
  const auto r = rows_of("lcc_ftus");
  const Projection_Params good = read(kCases[0]);
  struct Refusal {
    const char* what;
    void (*spoil)(Projection_Params&);
    int16_t result;
  };
  // The result tells the kinds of refusal apart: -1 for the method, -2 for a parallel at the pole,
  // -3 for values that leave the formulas undefined. Equal parallels belong to the last, because
  // the two-parallel cone constant becomes 0 / 0.
  const Refusal refusals[] = {
      {"no method", [](Projection_Params& p) { p[Method].value = 0; }, -1},
      {"an unknown method", [](Projection_Params& p) { p[Method].value = -1; }, -1},
      {"a parallel of 90", [](Projection_Params& p) { p[Northern_Parallel].value = 90; }, -2},
      {"no linear unit", [](Projection_Params& p) { p[Linear_Unit].value = 0; }, -3},
      {"no flattening", [](Projection_Params& p) { p[Inverse_Flattening].value = 0; }, -3},
      {"equal parallels",
       [](Projection_Params& p) { p[Southern_Parallel].value = p[Northern_Parallel].value; }, -3},
  };
  for (const Refusal& f : refusals) {
    SCOPED_TRACE(f.what);
    build(r, false);
    nv::shell::model_values().Decimals_Table[15] = 4;
    const StoreSnapshot before = take_snapshot();
    const int16_t cursor = undo_state().Undo_Cursor;
    // Each pass spoils a fresh copy, so one refusal cannot hide behind the fault of the pass
    // before.
    Projection_Params p = good;
    f.spoil(p);
    std::string target = "Feet";
    // The reverse direction is asked for because a run that went through would change the target
    // to "Degrees L/L" and the decimals to 6, so the checks below would notice it.
    EXPECT_EQ(run(p, 1, target), f.result);
    EXPECT_EQ(target, "Feet");
    EXPECT_EQ(nv::shell::model_values().Decimals_Table[15], 4);
    EXPECT_EQ(nv::shell::model_values().Coord_Units, "Degrees L/L");
    EXPECT_EQ(undo_state().Undo_Cursor, cursor);
    EXPECT_EQ(snapshot_differences(before, take_snapshot()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace nv::background
