// The searches of the background entity store: the entity of a kind nearest
// a pick with its polyline's run, and texts by value or by part.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "store/gis/tests/dxf_test_util.h"

using namespace dxf_test;

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<int32_t>& cursor_calls() {
  static std::vector<int32_t> calls;
  return calls;
}

class DxfQueryTest : public DxfTest {
 protected:
  void SetUp() override {
    DxfTest::SetUp();
    static const NvPlatformHooks hooks{nullptr, [](int32_t busy) { cursor_calls().push_back(busy); }, nullptr,
                                       nullptr, nullptr};
    NvSetPlatformHooks(&hooks);
    cursor_calls().clear();
  }

  struct Found {
    int32_t index = 0, row = -9, first = -9, last = -9;
    int16_t layer = -9;
    std::string name;
  };
  Found find(int kind, double x, double y, int16_t type = 2, int32_t row = -1) {
    Found f;
    char name[300];
    std::memset(name, '#', sizeof name);
    f.index =
        FindDXFEnt(type, static_cast<int16_t>(kind), row, x, y, &f.row, &f.layer, name, &f.first, &f.last);
    name[299] = '\0';
    f.name = name;
    return f;
  }

  // A drawing of every kind on two layers:
  //  1 LINE (0,0)-(10,0)                 layer Mains
  //  2-4 LWPOLYLINE (20,0)-(30,0)-(30,10)-(40,10), one run, layer Mains
  //  5 ARC about (50,0), r 5, 0-90 deg   layer Gas
  //  6 CIRCLE about (70,0), r 5          layer Gas
  //  7 TEXT "Main Street" at (0,20)      layer Gas
  //  8 MTEXT "Valve  V1" at (20,20)
  //  9 POINT (40,20)
  //  10 polyline arc: bulge 1 from (60,20) to (70,20)
  //  11 TEXT "MAIN" at (80,20)           layer Mains
  std::string drawing() {
    return layer_table(layer("Mains", 1) + layer("Gas", 5)) +
           entities(line(0, 0, 10, 0, g(8, "Mains")) +
                    lwpolyline({{20, 0}, {30, 0}, {30, 10}, {40, 10}}, 0, "", g(8, "Mains")) + g(0, "ARC") +
                    g(8, "Gas") + g(10, 50.0) + g(20, 0.0) + g(40, 5.0) + g(50, 0.0) + g(51, 90.0) +
                    g(0, "CIRCLE") + g(8, "Gas") + g(10, 70.0) + g(20, 0.0) + g(40, 5.0) + g(0, "TEXT") +
                    g(8, "Gas") + g(10, 0.0) + g(20, 20.0) + g(40, 1.0) + g(1, "Main Street") +
                    g(0, "MTEXT") + g(10, 20.0) + g(20, 20.0) + g(40, 1.0) + g(1, "Valve  V1") +
                    g(0, "POINT") + g(10, 40.0) + g(20, 20.0) + lwpolyline({{60, 20, 1}, {70, 20}}) +
                    g(0, "TEXT") + g(8, "Mains") + g(10, 80.0) + g(20, 20.0) + g(40, 1.0) + g(1, "MAIN"));
  }
};

TEST_F(DxfQueryTest, KindsPickTheirTypes) {
  ASSERT_EQ(load(drawing()), 11);
  struct Case {
    int kind;
    double x, y;
    int32_t want;
  } cases[] = {
      {0, 5, 1, 1},
      {1, 9, 2, 1},
      {2, 25, 1, 2},
      {2, 35, 11, 4},
      {3, 21, 21, 8},
      {3, 1, 19, 7},
      {4, 53.6, 3.6, 5},
      {5, 9, 2, 1},
      {5, 53, 4, 5},
      {0, 70, 6, 6},
      {0, 40, 21, 9},
      {0, 65, 16, 10},
      // Kind 4 takes no polyline arcs; beyond a line's reach it is not picked.
      {4, 65, 16, 5},
      // Kind 6, what becomes a pipe, takes them too.
      {6, 65, 16, 10},
      {6, 53.6, 3.6, 5},
      {1, 25, 1, 0},
      {7, 5, 0, 0},
      {-1, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.x << "," << c.y);
    EXPECT_EQ(find(c.kind, c.x, c.y).index, c.want);
  }
}

TEST_F(DxfQueryTest, NoDistanceLimitAndCirclesOverLines) {
  ASSERT_EQ(load(drawing()), 11);
  EXPECT_EQ(find(3, 5000, -4000).index, 11);  // the nearest text, however far
  // Inside the circle (r 5 about (70, 0)) a line passing closer loses.
  ASSERT_EQ(load(entities(g(0, "CIRCLE") + g(10, 70.0) + g(20, 0.0) + g(40, 5.0) + line(60, 1, 80, 1))), 2);
  EXPECT_EQ(find(0, 70, 0.5).index, 1);
}

TEST_F(DxfQueryTest, RunsLayersAndTheLayerName) {
  ASSERT_EQ(load(drawing()), 11);
  Found f = find(2, 30.2, 5);
  EXPECT_EQ(f.index, 3);
  EXPECT_EQ(f.first, 2);
  EXPECT_EQ(f.last, 4);
  EXPECT_EQ(f.row, r_);
  EXPECT_EQ(f.layer, 1);
  EXPECT_EQ(f.name, "Mains");
  f = find(0, 40, 20.1);  // the POINT, on no layer: the name buffer untouched
  EXPECT_EQ(f.index, 9);
  EXPECT_EQ(f.layer, 0);
  EXPECT_EQ(f.first, 9);
  EXPECT_EQ(f.last, 9);
  EXPECT_EQ(f.name.substr(0, 3), "###");
  // A layer that is off hides its entities from the pick.
  SetDXFLayer(static_cast<int16_t>(r_), 1, 1);
  EXPECT_EQ(find(2, 30.2, 5).index, 0);
  SetDXFLayer(static_cast<int16_t>(r_), 1, 0);
  // A row that is hidden or of another type is not searched.
  SetImgVal(r_, 8, "", 0);
  EXPECT_EQ(find(0, 5, 1).index, 0);
  SetImgVal(r_, 8, "", 1);
  EXPECT_EQ(find(0, 5, 1, 3).index, 0);
  EXPECT_EQ(find(0, 5, 1, 2, r_).index, 1);
  EXPECT_EQ(find(0, 5, 1, 2, r_ + 1).index, 0);
}

// The back scan stops at record 1 and a layer without a name copies nothing.
TEST_F(DxfQueryTest, RunsStopAtTheArrayAndEmptyNamesCopyNothing) {
  ASSERT_EQ(load(layer_table(layer("A", 1) + g(0, "LAYER") + g(70, 0)) +
                 entities(lwpolyline({{0, 0}, {1, 0}, {2, 0}}, 0, "", g(8, "A")))),
            2);
  SetDxfVal(r_, 1, 15, "", 0);
  SetDxfVal(r_, 2, 15, "", 0);  // record 0, before the array's first, is all zero too
  SetDxfVal(r_, 2, 2, "", 2);   // the layer entry without a name
  Found f = find(2, 1.5, 0.1);
  EXPECT_EQ(f.index, 2);
  EXPECT_EQ(f.first, 1);
  EXPECT_EQ(f.last, 2);
  EXPECT_EQ(f.layer, 2);
  EXPECT_EQ(f.name, "");
}

// Arcs stored with angles past a whole turn (seen from below, turned by an
// insert) are found at their place.
TEST_F(DxfQueryTest, ArcsBeyondAWholeTurnAreFound) {
  const std::string blocks =
      section("BLOCKS", g(0, "BLOCK") + g(2, "Q") + g(10, 0.0) + g(20, 0.0) + g(0, "ARC") + g(10, 0.0) +
                            g(20, 0.0) + g(40, 1.0) + g(50, 270.0) + g(51, 350.0) + g(0, "ENDBLK"));
  ASSERT_EQ(load(blocks + entities(g(0, "ARC") + g(10, 5.0) + g(20, 0.0) + g(40, 2.0) + g(50, 0.0) +
                                   g(51, 90.0) + g(230, -1.0) + g(0, "INSERT") + g(2, "Q") + g(10, 100.0) +
                                   g(20, 0.0) + g(50, 180.0))),
            2);
  ASSERT_GT(ent(1).x2, 2 * kPi);  // 450 degrees, kept as stored
  ASSERT_GT(ent(2).y2, 2 * kPi);  // 350 + 180 degrees
  // (-5, 0) + 2 at 135 degrees lies on the first; (100, 0) + 1 at 100 degrees on the second.
  EXPECT_EQ(find(5, -5 + 2 * std::cos(3 * kPi / 4), 2 * std::sin(3 * kPi / 4)).index, 1);
  EXPECT_EQ(find(5, 100 + std::cos(100 * kPi / 180), std::sin(100 * kPi / 180)).index, 2);
}

TEST_F(DxfQueryTest, TextSearchesByValueAndByPart) {
  ASSERT_EQ(load(drawing()), 11);
  double x = -1, y = -1;
  EXPECT_EQ(FindDXFTextByValue(r_, "MAIN STREET   ", &x, &y, 0), 7);
  EXPECT_DOUBLE_EQ(x, 0);
  EXPECT_DOUBLE_EQ(y, 20);
  EXPECT_EQ(FindDXFTextByValue(r_, "MAIN", &x, &y, 0), 11);
  EXPECT_EQ(FindDXFTextByValue(r_, "main", &x, &y, 0), 0);  // the caller upper-cases
  EXPECT_EQ(FindDXFTextByString(r_, "MAIN", &x, &y, 0), 7);
  EXPECT_EQ(FindDXFTextByString(r_, "MAIN", &x, &y, 7), 11);  // after the last found
  EXPECT_EQ(FindDXFTextByString(r_, "MAIN", &x, &y, 11), 0);
  EXPECT_EQ(FindDXFTextByString(r_, "MAIN", &x, &y, 12), 7);  // past the count: from the first again
  EXPECT_EQ(FindDXFTextByString(r_, "MAIN", &x, &y, -5), 7);
  EXPECT_EQ(FindDXFTextByString(r_, "E  V", &x, &y, 0), 8);  // multi-line texts too
  EXPECT_DOUBLE_EQ(x, 20);
  // Off layers hide texts of a drawing.
  SetDXFLayer(static_cast<int16_t>(r_), 2, 1);
  EXPECT_EQ(FindDXFTextByString(r_, "MAIN", &x, &y, 0), 11);
  // Rows that hold no drawing find nothing.
  x = y = -1;
  EXPECT_EQ(FindDXFTextByValue(r_ + 5, "MAIN", &x, &y, 0), 0);
  EXPECT_EQ(FindDXFTextByValue(0, "MAIN", &x, &y, 0), 0);
  EXPECT_EQ(FindDXFTextByValue(-1, "MAIN", &x, &y, 0), 0);
  EXPECT_EQ(x, -1);
}

TEST_F(DxfQueryTest, TheBusyCursorIsShownAndRestored) {
  ASSERT_EQ(load(drawing()), 11);
  find(0, 1, 1);
  double x, y;
  FindDXFTextByValue(r_, "X", &x, &y, 0);
  FindDXFTextByString(r_ + 9, "X", &x, &y, 0);
  EXPECT_EQ(cursor_calls(), (std::vector<int32_t>{1, 0, 1, 0, 1, 0}));
}

// What the conversion of lines to pipes reads: kind 4, the run from first
// to last, and each record's geometry, in a drawing and a shapefile.
TEST_F(DxfQueryTest, WalkingAPickedRunGivesItsGeometryInOrder) {
  ASSERT_EQ(load(entities(lwpolyline({{0, 0}, {10, 0, 1}, {20, 0}, {20, 10}}))), 3);
  Found f = find(4, 5, 0.5);
  ASSERT_EQ(f.first, 1);
  ASSERT_EQ(f.last, 3);
  std::vector<std::vector<double>> got;
  for (int32_t i = f.first; i <= f.last; ++i) {
    double x1, y1, x2, y2, a = -7, b = -7;
    int16_t type;
    int32_t handle;
    GetDXFEntXY(r_, i, &x1, &y1, &x2, &y2, &a, &b, &type, &handle);
    got.push_back({static_cast<double>(type), x1, y1, x2, y2, a, b});
  }
  EXPECT_EQ(got[0], (std::vector<double>{8, 0, 0, 10, 0, -7, -7}));
  // The arc: centre, start and end angles, radius (bulge 1 from (10, 0) to (20, 0)).
  EXPECT_EQ(got[1][0], 7);
  EXPECT_NEAR(got[1][1], 15, 1e-9);
  EXPECT_NEAR(got[1][2], 0, 1e-9);
  EXPECT_NEAR(got[1][3], kPi, 1e-9);
  EXPECT_NEAR(got[1][4], 0, 1e-9);
  EXPECT_FLOAT_EQ(static_cast<float>(got[1][5]), 5.0f);
  EXPECT_EQ(got[1][6], 0);
  EXPECT_EQ(got[2], (std::vector<double>{8, 20, 0, 20, 10, -7, -7}));

  // A shapefile's line parts: one run per shape (source.csv, "Two parts").
  const int32_t s = add_layer(3, "lines");
  ASSERT_GT(LoadSHP(static_cast<int16_t>(s), (gis_test::data_dir() / "shp" / "ogr_lines").string().c_str()),
            0);
  f = find(4, 5, 0.5, 3);
  ASSERT_EQ(f.row, s);
  EXPECT_EQ(f.layer, 0);
  std::vector<double> xy;
  for (int32_t i = f.first; i <= f.last; ++i) {
    double x1, y1, x2, y2, a, b;
    int16_t type;
    int32_t handle;
    GetDXFEntXY(s, i, &x1, &y1, &x2, &y2, &a, &b, &type, &handle);
    EXPECT_EQ(type, 8);
    xy.insert(xy.end(), {x1, y1, x2, y2});
  }
  EXPECT_EQ(xy, (std::vector<double>{0, 0, 10, 0, 10, 0, 10, 10, 20, 20, 30, 30}));
}

// A text of a shapefile row is found whatever its layer index says.
TEST_F(DxfQueryTest, ShapefileTextsIgnoreLayerFlags) {
  ASSERT_EQ(load(drawing()), 11);
  SetImgVal(r_, 2, "", 3);  // the same records, as a shapefile row
  SetDXFLayer(static_cast<int16_t>(r_), 2, 1);
  double x, y;
  EXPECT_EQ(FindDXFTextByString(r_, "MAIN", &x, &y, 0), 7);
  EXPECT_EQ(find(3, 0, 20, 3).index, 7);
  SetImgVal(r_, 2, "", 2);
}

}  // namespace
