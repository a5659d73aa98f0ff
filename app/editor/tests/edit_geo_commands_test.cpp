// Longitudes and latitudes into plane feet or metres: every converted field
// against the projection's steps worked out here, the computed median, a
// negative longitude, labels at their default place, an arc's radius, the
// refusal of plane units, one undo step; and Z reset.
#include <gtest/gtest.h>

#include <cmath>

#include "base/unit_factors.h"
#include "editing/undo_restore.h"
#include "editor/geo_commands.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/store_counts.h"
#include "model/header_file.h"
#include "model/model_neighbours.h"

namespace nv::editor::test {
namespace {

class LatLongTest : public EditTest {
 protected:
  // The units and limits the command switches, given back for the tests after.
  nv::model::HeaderGlobals kept_header;
  nv::shell::ModelValues kept_values;
  double kept_tolerance = 0;
  float kept_view_tolerance = 0;

  void SetUp() override {
    EditTest::SetUp();
    kept_header = nv::model::header_globals();
    kept_values = nv::shell::model_values();
    kept_tolerance = nv::model::model_neighbours().Coord_Tolerance;
    kept_view_tolerance = view_state().Coord_Tolerance;
    nv::shell::settings_globals().Preferences[1] = 1;
    make_model({{-100, 40}, {-99.5, 40.5}}, {{1, 2}}, 2);
    nv::shell::model_values().Coord_Units = "Degrees L/L";
    nv::model::Set_Coord_Limits();
    set_nd(2, 323, -99.4), set_nd(2, 324, 40.6);  // node 2's label moved; node 1's at its default
    set_cd(1, 406, -99.9), set_cd(1, 407, 40.1);
    set_cd(1, 416, -99.8), set_cd(1, 417, 40.2);
    set_cd(2, 406, 0), set_cd(2, 407, 0);  // a customer at 0, 0: converted all the same
    ReallocVtx(2);
    set_vx(1, 801, pdi(1, 1)), set_vx(1, 802, 0), set_vx(1, 803, -99.7), set_vx(1, 804, 0);
    set_vx(2, 801, pdi(1, 1)), set_vx(2, 802, 8), set_vx(2, 803, 0.01), set_vx(2, 804, 1.2);
    set_vx(0, 807, 2);
    set_pd(1, 94, 1);
    start_undo();
  }
  void TearDown() override {
    nv::model::header_globals() = kept_header;
    nv::shell::model_values() = kept_values;
    nv::model::model_neighbours().Coord_Tolerance = kept_tolerance;
    view_state().Coord_Tolerance = kept_view_tolerance;
    EditTest::TearDown();
  }
  // The projection's steps: lambda' = lambda (+360 below 0), differences
  // from the median in radians, R = scale x 1000 x the radius constant,
  // X = dlambda cos(|phi|) R + 90, Y = dphi R + 42.5.
  static std::pair<double, double> plane(double lon, double lat, double m_lon, double m_lat, double scale) {
    const double k = 0.017453292519444445, R = scale * 1000 * 20902.06364829396;
    const double l = lon < 0 ? lon + 360 : lon;
    // The shorter way round the 0/360 seam, as a model across it stays one piece.
    return {std::remainder(l - m_lon, 360.0) * k * std::cos(std::fabs(lat) * k) * R + 90, ((lat + 90) - m_lat) * k * R + 42.5};
  }
  void expect_point(double x, double y, std::pair<double, double> want) {
    EXPECT_NEAR(x, want.first, 1e-6 * std::max(1.0, std::fabs(want.first)));
    EXPECT_NEAR(y, want.second, 1e-6 * std::max(1.0, std::fabs(want.second)));
  }
};

TEST_F(LatLongTest, ComputedMedianAndEveryFieldInFeet) {
  const StoreSnapshot before = take_snapshot();
  type("0,0");
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES});  // lengths, the median
  CMD_Lat_Long();
  const auto m = messages();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], "Update Pipe Length...");
  EXPECT_EQ(m[1], "The Median Longitude,Latitude Was Calculated To Be: 260.250000, 130.250000 - Continue...");
  EXPECT_EQ(m[2], "Calculation Complete...");
  const double ml = 260.25, mp = 130.25;
  expect_point(nd(1, 321), nd(1, 322), plane(-100, 40, ml, mp, 1));
  expect_point(nd(2, 321), nd(2, 322), plane(-99.5, 40.5, ml, mp, 1));
  expect_point(nd(2, 323), nd(2, 324), plane(-99.4, 40.6, ml, mp, 1));
  EXPECT_EQ(nd(1, 323), 0);
  EXPECT_EQ(nd(1, 324), 0);
  expect_point(cd(1, 406), cd(1, 407), plane(-99.9, 40.1, ml, mp, 1));
  expect_point(cd(1, 416), cd(1, 417), plane(-99.8, 40.2, ml, mp, 1));
  expect_point(cd(2, 406), cd(2, 407), plane(0, 0, ml, mp, 1));
  // A vertex on the equator is a point like any other.
  expect_point(vx(1, 803), vx(1, 804), plane(-99.7, 0, ml, mp, 1));
  // The arc's radius in feet (a degree of latitude), its angle kept.
  EXPECT_NEAR(vx(2, 803), 0.01 * 0.017453292519444445 * 1000 * 20902.06364829396, 1e-6);
  EXPECT_NEAR(vx(2, 804), 1.2, 1e-12);
  // Half a degree of latitude is some 30 miles: the length is in feet.
  EXPECT_GT(pd(1, 9), 150000);
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Feet");
  EXPECT_EQ(nv::shell::model_values().Unit_Names[5], "Feet");
  ASSERT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(LatLongTest, OnlyPipesAndFittingsAreMeasuredAgain) {
  // The link as each kind, its length field holding the kind's value; the
  // lengths updated: a pipe's and a fitting's are measured in feet (half a
  // degree is some 30 miles), the others keep theirs.
  for (int16_t kind = 0; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    TearDown();
    SetUp();
    set_pd(1, 4, kind);
    set_pd(1, 9, 60);
    type("0,0");
    nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
    CMD_Lat_Long();
    messages();
    if (kind == 0 || kind == 5) {
      EXPECT_GT(pd(1, 9), 150000);
    } else {
      EXPECT_FLOAT_EQ(float(pd(1, 9)), 60);
    }
  }
}

TEST_F(LatLongTest, TypedMedianInMetresAndTheRefusals) {
  nv::shell::model_values().Unit_Names[2] = "m";
  nv::model::graphic_settings().Drawing_Options[38] = 1;  // lengths without asking
  type("260,130");
  CMD_Lat_Long();
  const double scale = 1 / nv::shell::Get_Unit_Factor("LUS", "m");
  expect_point(nd(1, 321), nd(1, 322), plane(-100, 40, 260, 130, scale));
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Metres");
  EXPECT_EQ(messages(), std::vector<std::string>{"Calculation Complete..."});
  // Now in plane units: refused, nothing changes.
  const double x = nd(1, 321);
  CMD_Lat_Long();
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "The Model Coordinates Are Not Longitudes And Latitudes - Cannot Calculate Coordinates..."});
  EXPECT_EQ(nd(1, 321), x);
  // A cancelled prompt and a No to the median leave the model alone.
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  cancel();
  CMD_Lat_Long();
  type("0,0");
  nv::platform::script_answers({NV_ID_NO});
  CMD_Lat_Long();
  EXPECT_EQ(nd(1, 321), x);
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Degrees L/L");
}

TEST_F(LatLongTest, ResetZIsOneStep) {
  set_nd(1, 313, 5), set_cd(1, 435, 6), set_vx(1, 805, 7);
  int16_t a = 1, b = 1;
  CMD_ResetZ(a, b);
  EXPECT_EQ(nd(1, 313), 0);
  EXPECT_EQ(cd(1, 435), 0);
  EXPECT_EQ(vx(1, 805), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Z Coordinates Reset To Zero..."});
  ASSERT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 1);
  EXPECT_EQ(nd(1, 313), 5);
  EXPECT_EQ(cd(1, 435), 6);
  EXPECT_FLOAT_EQ(float(vx(1, 805)), 7);
}

}  // namespace
}  // namespace nv::editor::test
