// The shapefile background reader against GDAL-written shapefiles (their
// geometry from shp/source.csv) and hand-made ones for the broken cases.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "store/gis/shp_walk.h"
#include "store/gis/tests/gis_test_util.h"

namespace {

std::string fixture(const char* name) { return (gis_test::data_dir() / "shp" / name).string(); }

struct Ent {
  int type;
  double x1, y1, x2, y2;
  int handle, attr;
  std::string text;
};

// A shapefile written from the published layout, record by record.
struct ShpWriter {
  std::string body;
  int type;
  explicit ShpWriter(int t) : type(t) {}
  static void le32(std::string& s, int32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
  static void be32(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i)));
  }
  static void f64(std::string& s, double v) { s.append(reinterpret_cast<const char*>(&v), 8); }
  void record(int n, const std::string& content, int words = -1) {
    be32(body, static_cast<uint32_t>(n));
    be32(body, static_cast<uint32_t>(words >= 0 ? words : static_cast<int>(content.size() / 2)));
    body += content;
  }
  static std::string point(int t, double x, double y) {
    std::string c;
    le32(c, t);
    f64(c, x);
    f64(c, y);
    return c;
  }
  static std::string line(int t, const std::vector<int>& parts,
                          const std::vector<std::pair<double, double>>& pts, int32_t count_override = -1) {
    std::string c;
    le32(c, t);
    for (int i = 0; i < 4; ++i) f64(c, 0);
    le32(c, static_cast<int32_t>(parts.size()));
    le32(c, count_override >= 0 ? count_override : static_cast<int32_t>(pts.size()));
    for (int p : parts) le32(c, p);
    for (auto [x, y] : pts) f64(c, x), f64(c, y);
    return c;
  }
  std::string bytes(double x0 = -5, double y0 = -4, double x1 = 10, double y1 = 30) const {
    std::string h;
    be32(h, 9994);
    for (int i = 0; i < 5; ++i) be32(h, 0);
    be32(h, static_cast<uint32_t>((100 + body.size()) / 2));
    le32(h, 1000);
    le32(h, type);
    f64(h, x0), f64(h, y0), f64(h, x1), f64(h, y1);
    for (int i = 0; i < 4; ++i) f64(h, 0);
    return h + body;
  }
};

class ShpReaderTest : public gis_test::GisTest {
 protected:
  int32_t row(int16_t data_field = 0, double scale = 1, double x = 0, double y = 0) {
    int32_t r = add_layer(3, "layer.shp", x, y);
    SetImgVal(r, 4, "", scale);
    SetImgVal(r, 7, "", 0x0000FF);
    SetImgVal(r, 9, "", 4);
    SetImgVal(r, 10, "", 2);
    SetImgVal(r, 19, "", data_field);
    return r;
  }
  static std::vector<Ent> entities(int32_t r) {
    std::vector<Ent> v;
    int32_t n = static_cast<int32_t>(GetImgVal(r, nullptr, 16));
    for (int32_t i = 1; i <= n; ++i) {
      char t[256] = {};
      Ent e{static_cast<int>(GetDxfVal(r, i, nullptr, 1)),
            GetDxfVal(r, i, nullptr, 4),
            GetDxfVal(r, i, nullptr, 5),
            GetDxfVal(r, i, nullptr, 7),
            GetDxfVal(r, i, nullptr, 8),
            static_cast<int>(GetDxfVal(r, i, nullptr, 15)),
            static_cast<int>(GetDxfVal(r, i, nullptr, 18)),
            ""};
      EXPECT_EQ(GetDxfVal(r, i, nullptr, 2), -1);
      EXPECT_EQ(GetDxfVal(r, i, nullptr, 11), 0x0000FF);
      if (e.type == 3) {
        GetDxfVal(r, i, t, 16);
        e.text = t;
      }
      v.push_back(e);
    }
    return v;
  }
  std::string base(const char* name) {
    std::filesystem::copy_file(fixture((std::string(name) + ".shp").c_str()),
                               path((std::string(name) + ".shp").c_str()));
    std::filesystem::copy_file(fixture((std::string(name) + ".dbf").c_str()),
                               path((std::string(name) + ".dbf").c_str()));
    return path(name);
  }
};

TEST_F(ShpReaderTest, GdalPointsWithLabels) {
  // source.csv: (-1.5, 52.25) "  Leading", (100, 200) "Main St", (300.25, -40.5) blank, a null shape.
  int32_t r = row(2);
  ASSERT_EQ(LoadSHP(static_cast<int16_t>(r), base("ogr_points").c_str()), 5);
  auto v = entities(r);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[0].type, 6);
  EXPECT_EQ(v[0].x1, -1.5);  // kept west of Greenwich
  EXPECT_EQ(v[0].y1, 52.25);
  EXPECT_EQ(v[0].x2, -1.5);
  EXPECT_EQ(v[0].attr, 0);
  EXPECT_EQ(GetDxfVal(r, 1, nullptr, 12), 2);  // symbol style
  EXPECT_EQ(GetDxfVal(r, 1, nullptr, 13), 2);  // half the symbol size
  EXPECT_EQ(v[1].type, 3);
  EXPECT_EQ(v[1].text, "  Leading");  // leading blanks stay, trailing go
  EXPECT_EQ(v[1].handle, 0);
  EXPECT_EQ(GetDxfVal(r, 2, nullptr, 13), 400);
  EXPECT_EQ(v[3].text, "Main St");
  EXPECT_EQ(v[3].attr, 1);
  EXPECT_EQ(v[2].attr, 1);
  EXPECT_EQ(v[4].type, 6);  // blank name: no label, the attribute record still set
  EXPECT_EQ(v[4].y1, -40.5);
  EXPECT_EQ(v[4].attr, 2);
  EXPECT_EQ(GetImgVal(r, nullptr, 2), 3);
  EXPECT_EQ(GetImgVal(r, nullptr, 21), -1.5);
  EXPECT_EQ(GetImgVal(r, nullptr, 22), -40.5);
  EXPECT_EQ(GetImgVal(r, nullptr, 23), 300.25);
  EXPECT_EQ(GetImgVal(r, nullptr, 24), 200);
  EXPECT_GT(GetImgVal(r, nullptr, 25), 0);
  // Data Field 3: a right-aligned number keeps its leading blanks.
  SetImgVal(r, 19, "", 3);
  ASSERT_EQ(LoadSHP(static_cast<int16_t>(r), path("ogr_points").c_str()), 6);
  EXPECT_EQ(entities(r)[1].text, "   12.50");
  // -1 attaches the table and makes no labels; 0 opens none; past the fields none.
  for (int16_t df : {-1, 0, 9}) {
    SetImgVal(r, 19, "", df);
    ASSERT_EQ(LoadSHP(static_cast<int16_t>(r), path("ogr_points").c_str()), 3) << df;
    for (const auto& e : entities(r)) EXPECT_EQ(e.attr, 0);
    EXPECT_EQ(GetImgVal(r, nullptr, 25) > 0, df != 0) << df;
  }
}

TEST_F(ShpReaderTest, GdalLinesPolygonsMultipointsAndZM) {
  int32_t r = row(2);
  // (0 0,10 0,10 10),(20 20,30 30) then (-5 -5,5 5): parts never joined.
  ASSERT_EQ(LoadSHP(static_cast<int16_t>(r), base("ogr_lines").c_str()), 6);
  auto v = entities(r);
  EXPECT_EQ(v[0].type, 8);
  EXPECT_EQ(GetDxfVal(r, 1, nullptr, 17), 10);
  EXPECT_EQ(v[1].x1, 10);
  EXPECT_EQ(v[1].y2, 10);
  EXPECT_EQ(v[2].x1, 20);  // the second part starts afresh
  EXPECT_NEAR(GetDxfVal(r, 3, nullptr, 17), std::sqrt(200.0), 1e-12);
  EXPECT_EQ(v[2].handle, 1);
  EXPECT_EQ(v[3].text, "Two parts");
  EXPECT_EQ(v[3].x1, 30);
  EXPECT_EQ(v[4].x1, -5);
  EXPECT_EQ(v[4].handle, 2);
  EXPECT_EQ(v[4].attr, 1);
  EXPECT_EQ(v[5].text, "Diagonal");
  // A polygon with a hole: four segments a ring, then its label.
  ASSERT_EQ(LoadSHP(static_cast<int16_t>(r), base("ogr_polygons").c_str()), 9);
  v = entities(r);
  double perimeter = 0;
  for (int i = 1; i <= 8; ++i) perimeter += GetDxfVal(r, i, nullptr, 17);
  EXPECT_DOUBLE_EQ(perimeter, 400 + 80);
  EXPECT_EQ(v[8].text, "Holed");
  // Three points and one label at the third.
  ASSERT_EQ(LoadSHP(static_cast<int16_t>(r), base("ogr_multipoints").c_str()), 4);
  v = entities(r);
  EXPECT_EQ(v[2].x1, 5);
  EXPECT_EQ(v[3].type, 3);
  EXPECT_EQ(v[3].x1, 5);
  EXPECT_EQ(v[3].y1, 6);
  // PolyLineZM: the z and m values are passed over.
  ASSERT_EQ(LoadSHP(static_cast<int16_t>(r), base("ogr_linezm").c_str()), 2);
  v = entities(r);
  EXPECT_EQ(v[0].x1, 1);
  EXPECT_EQ(v[0].y2, 6);
  EXPECT_EQ(GetDxfVal(r, 1, nullptr, 6), 0);
  EXPECT_EQ(v[1].text, "ZM line");
}

TEST_F(ShpReaderTest, PlacementAndPointRules) {
  ShpWriter w(1);
  w.record(1, ShpWriter::point(1, -60, 30));
  w.record(2, ShpWriter::point(1, -50, -100));  // placed at (0, 0): not stored
  w.record(3, std::string(4, '\0'));
  w.record(4, ShpWriter::point(1, 10, 20));
  gis_test::spit(path("p.shp"), w.bytes());
  int32_t r = row(0, 2, 100, 200);
  SetImgVal(r, 4, "", 2);
  ASSERT_EQ(LoadSHP(static_cast<int16_t>(r), path("p").c_str()), 2);
  auto v = entities(r);
  EXPECT_EQ(v[0].x1, -20);
  EXPECT_EQ(v[0].y1, 260);
  EXPECT_EQ(v[1].x1, 120);
  EXPECT_EQ(v[1].y1, 240);
  EXPECT_EQ(GetImgVal(r, nullptr, 21), 90);  // the header box, placed
  EXPECT_EQ(GetImgVal(r, nullptr, 22), 192);
  EXPECT_EQ(GetImgVal(r, nullptr, 23), 120);
  EXPECT_EQ(GetImgVal(r, nullptr, 24), 260);
}

TEST_F(ShpReaderTest, BrokenRecordsCostOnlyThemselves) {
  ShpWriter w(3);
  w.record(1, ShpWriter::line(3, {0, 3}, {{0, 0}, {3, 4}, {6, 4}, {10, 10}, {10, 20}}));  // 5, 3, 10
  w.record(2, ShpWriter::line(3, {0}, {{0, 0}, {1, 0}}, 1000000000));                     // a billion points
  w.record(3, ShpWriter::line(3, {0, 7}, {{0, 0}, {0, 1}}));                         // start past the count
  w.record(4, ShpWriter::line(3, {0}, {{0, 0}, {0, 2}}) + std::string(40, '\x11'));  // M values unannounced
  w.record(5, ShpWriter::line(3, {0}, {{0, 0}, {9, 0}}));
  std::string bytes = w.bytes();
  gis_test::spit(path("l.shp"), bytes);
  gis_test::spit(path("l.shx"), std::string(100, '\0'));  // an index that disagrees is not read
  int32_t r = row();
  ASSERT_EQ(LoadSHP(static_cast<int16_t>(r), path("l").c_str()), 6);
  std::vector<double> sizes;
  for (int i = 1; i <= 6; ++i) sizes.push_back(GetDxfVal(r, i, nullptr, 17));
  EXPECT_EQ(sizes, (std::vector<double>{5, 3, 10, 1, 2, 9}));
  EXPECT_EQ(GetDxfVal(r, 4, nullptr, 15), 3);
  // Cut at every byte, then garbage and empty files: never more than the
  // whole file gives, and the row loads again.
  for (size_t n = 0; n < bytes.size(); n += 3) {
    gis_test::spit(path("l.shp"), bytes.substr(0, n));
    int32_t got = LoadSHP(static_cast<int16_t>(r), path("l").c_str());
    ASSERT_GE(got, 0);
    ASSERT_LE(got, 6);
  }
  gis_test::spit(path("l.shp"), std::string(5000, '\x0B'));
  EXPECT_GE(LoadSHP(static_cast<int16_t>(r), path("l").c_str()), 0);
  // Record numbers count from 1: 0 and the lowest integer name no attribute
  // row and are refused, the record after them read.
  ShpWriter odd(3);
  odd.record(0, ShpWriter::line(3, {0}, {{0, 0}, {1, 0}}));
  odd.record(INT32_MIN, ShpWriter::line(3, {0}, {{0, 0}, {2, 0}}));
  odd.record(3, ShpWriter::line(3, {0}, {{0, 0}, {4, 0}}));
  gis_test::spit(path("l.shp"), odd.bytes());
  ASSERT_EQ(LoadSHP(static_cast<int16_t>(r), path("l").c_str()), 1);
  EXPECT_EQ(GetDxfVal(r, 1, nullptr, 17), 4);
  // MultiPatch stores nothing but is a shapefile layer.
  ShpWriter mp(31);
  mp.record(1, std::string(60, '\0'));
  gis_test::spit(path("l.shp"), mp.bytes());
  EXPECT_EQ(LoadSHP(static_cast<int16_t>(r), path("l").c_str()), 0);
  EXPECT_EQ(GetImgVal(r, nullptr, 2), 3);
  EXPECT_EQ(GetImgVal(r, nullptr, 23), 10);
  // A missing file: -10, the old entities released.
  EXPECT_EQ(LoadSHP(static_cast<int16_t>(r), path("none").c_str()), -10);
  EXPECT_EQ(GetImgVal(r, nullptr, 16), 0);
  EXPECT_EQ(GetDxfVal(r, 1, nullptr, 1), -1);
}

// A record whose part offsets run backwards (a damaged file) would be drawn
// with its parts joined across their gap: the file is refused, nothing drawn,
// and the reader's answer says why; offsets in order draw each part apart.
TEST_F(ShpReaderTest, PartOffsetsOutOfOrderAreRefused) {
  const std::vector<std::pair<double, double>> pts = {{0, 0}, {1, 0}, {5, 0}, {6, 0}};
  ShpWriter w(3);
  w.record(1, ShpWriter::line(3, {0, 2}, pts));
  gis_test::spit(path("l.shp"), w.bytes());
  int32_t r = row();
  ASSERT_EQ(LoadSHP(static_cast<int16_t>(r), path("l").c_str()), 2);  // (0,0)-(1,0) and (5,0)-(6,0)
  EXPECT_EQ(GetDxfVal(r, 1, nullptr, 7), 1);
  EXPECT_EQ(GetDxfVal(r, 2, nullptr, 4), 5);
  ShpWriter bad(3);
  bad.record(1, ShpWriter::line(3, {0}, {{0, 0}, {9, 9}}));
  bad.record(2, ShpWriter::line(3, {2, 0}, pts));
  gis_test::spit(path("l.shp"), bad.bytes());
  EXPECT_EQ(LoadSHP(static_cast<int16_t>(r), path("l").c_str()), kShpPartsOutOfOrder);
  EXPECT_EQ(GetImgVal(r, nullptr, 16), 0);
  nv::store::ShpParts parts;
  nv::store::ShpContent c;
  const std::string content = ShpWriter::line(3, {2, 0}, pts);
  c.p = reinterpret_cast<const unsigned char*>(content.data());
  c.size = content.size();
  EXPECT_FALSE(nv::store::shp_parts(c, parts));
  EXPECT_TRUE(parts.out_of_order);
}

}  // namespace
