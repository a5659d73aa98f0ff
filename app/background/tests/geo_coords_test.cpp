// Longitudes and latitudes as plane offsets about a reference point, and
// the Y adapter of Web L/L views against spherical Mercator northings
// written by cs2cs.
#include "background/geo_coords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "base/shell_globals.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"

namespace nv::background {
namespace {

constexpr double kDeg = 0.017453292519444445;  // pi as 3.1415926535
constexpr double kK = 20902.06364829396;       // thousands of feet per radian

class GeoCoordsTest : public nv::editor::test::EditorTest {};

TEST_F(GeoCoordsTest, WebAdapterIsTheIdentityOutsideWebUnits) {
  const double values[] = {0.1, -33.123456789012345, 1e-300, 85.00000000000001, std::nan("")};
  for (const char* units : {"Feet", "Metres", "Degrees L/L", "web l/l"}) {
    nv::shell::model_values().Coord_Units = units;
    for (double v : values) {
      const double got = nv::editor::editor_seams().Web_LL_Coord(v, 1);
      EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0) << units << " " << v;
    }
  }
}

TEST_F(GeoCoordsTest, WebAdapterFollowsTheMercatorLaw) {
  std::map<double, double> north;  // latitude -> northing on the 6378137 m sphere
  std::ifstream in(NV_SOURCE_DIR "/store/gis/tests/data/web_mercator.csv");
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string a, b;
    std::getline(s, a, ',');
    std::getline(s, b);
    north[std::stod(a)] = std::stod(b);
  }
  ASSERT_EQ(north.size(), 11u);
  nv::shell::model_values().Coord_Units = "Web L/L";
  nv::editor::paint_state().Web_Map_Zoom_Level = 9;
  // A view from 60 down to -20: its middle, 20, is itself; every other Y
  // lies on the northing that is linear in the view's degrees.
  nv::editor::view_state().View_Extents[2] = {-10, 60, 10, -20, 20};
  const double r = 6378137;
  for (auto [lat, n] : north) {
    if (lat < -20 || lat > 60) continue;
    const double y = 20 + (n - north.at(20)) / r / kDeg;
    EXPECT_NEAR(nv::editor::editor_seams().Web_LL_Coord(y, 2), lat, 1e-7) << lat;
  }
  EXPECT_NEAR(Web_LL_Coord(20, 2), 20, 1e-9);
  // Spaced by the Mercator law, not linearly: a quarter of the way up is
  // not a quarter of the degrees.
  EXPECT_GT(std::fabs(Web_LL_Coord(40, 2) - 40), 1);
}

TEST_F(GeoCoordsTest, PlaneOffsetsAboutAReference) {
  double x = 0, y = 0;
  // -10 is 350 in the 0-360 form: no difference from the reference.
  LatLong_To_XY(-10, 20, x, y, 1, 350, 7, 110, 9, true, false);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
  // At the reference the offsets come back exactly, also for a reference
  // a single would not hold.
  LatLong_To_XY(350.5 - 360, 40.25, x, y, 1, 350.5, 1000, 130.25, 2000, true, false);
  EXPECT_EQ(x, 1000);
  EXPECT_EQ(y, 2000);
  LatLong_To_XY(350.1, 40.1, x, y, 1, 350.1, 0, 130.1, 0, true, false);
  EXPECT_NEAR(x, 0, 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
  // Zero angles give the offsets whatever the point, or 0 without a reference.
  LatLong_To_XY(12.3, -45.6, x, y, 2, 100, 5, 50, 6, true, true);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  LatLong_To_XY(12.3, -45.6, x, y, 2, 100, 5, 50, 6, false, true);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // The east-west scale is the point's own latitude: 1 : 0.5 at 0 and 60.
  double x0 = 0, x60 = 0;
  LatLong_To_XY(11, 0, x0, y, 1, 10, 0, 90, 0, true, false);
  LatLong_To_XY(11, 60, x60, y, 1, 10, 0, 90, 0, true, false);
  EXPECT_NEAR(x60 / x0, 0.5, 1e-9);
  // The formula written out: a degree east at latitude 30, a factor of 0.3048
  // (kilometres from thousands of feet), half a degree north.
  LatLong_To_XY(101, 30.5, x, y, 0.3048f, 100, 0, 120, 0, true, false);
  EXPECT_NEAR(x, 1 * kDeg * std::cos(30.5 * kDeg) * double(0.3048f) * kK, 1e-9);
  EXPECT_NEAR(y, 0.5 * kDeg * double(0.3048f) * kK, 1e-9);
  // Without a reference the angles are taken from 0 and -90.
  LatLong_To_XY(-90, 0, x, y, 1, 0, 0, 0, 0, false, false);
  EXPECT_NEAR(x, 270 * kDeg * kK, 1e-6);
  EXPECT_NEAR(y, 90 * kDeg * kK, 1e-6);
}

TEST_F(GeoCoordsTest, AModelAcrossTheSeamStaysInOnePiece) {
  // Points a tenth of a degree either side of the prime meridian about a
  // reference just west of it land a fifth of a degree apart, not a turn.
  double xw = 0, xe = 0, y = 0;
  LatLong_To_XY(-0.1, 51.5, xw, y, 1, 359.95, 0, 141.5, 0, true, false);
  LatLong_To_XY(0.1, 51.5, xe, y, 1, 359.95, 0, 141.5, 0, true, false);
  const double degree = kDeg * std::cos(51.5 * kDeg) * kK;
  EXPECT_NEAR(xw, -0.05 * degree, 1e-6);
  EXPECT_NEAR(xe, 0.15 * degree, 1e-6);
}

}  // namespace
}  // namespace nv::background
