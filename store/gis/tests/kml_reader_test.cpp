// The KML background reader, the coordinates splitter and the line reader:
// GDAL-written KML (whole geometries on one line, two-value tuples) and KML
// in the older form (tags on their own lines, three-value tuples).
#include <cmath>
#include <string>
#include <vector>

#include "store/gis/tests/gis_test_util.h"

namespace {

class KmlReaderTest : public gis_test::GisTest {
 protected:
  int32_t row(double scale = 1, double x = 0, double y = 0) {
    int32_t r = add_layer(8, "layer.kml", x, y);
    SetImgVal(r, 4, "", scale);
    SetImgVal(r, 7, "", 0x00FF00);
    SetImgVal(r, 9, "", 3);
    SetImgVal(r, 10, "", 1);
    return r;
  }
  int32_t load(int32_t r, const std::string& text) {
    gis_test::spit(path("a.kml"), text);
    return LoadKML(r, path("a.kml").c_str());
  }
  static double f(int32_t r, int32_t i, int16_t code) { return GetDxfVal(r, i, nullptr, code); }
};

TEST_F(KmlReaderTest, GdalFileLoadsPointsAndLines) {
  int32_t r = row();
  ASSERT_EQ(LoadKML(r, (gis_test::data_dir() / "kml" / "ogr.kml").c_str()), 7);
  // Valve, Main's two segments, the two parts, the pair; the polygon passed over.
  struct Case {
    int type;
    double x1, y1, x2, y2;
    int handle;
  } cases[] = {{6, -1.5, 52.25, -1.5, 52.25, 1},
               {8, -1.5, 52.25, -1.25, 52.5, 2},
               {8, -1.25, 52.5, -1, 52.5, 2},
               {8, 0, 0, 3, 4, 3},
               {8, 10, 10, 10, 20, 4},
               {6, 5, 6, 5, 6, 5},
               {6, 7, 8, 7, 8, 6}};
  for (int i = 0; i < 7; ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(f(r, i + 1, 1), c.type) << i;
    EXPECT_EQ(f(r, i + 1, 4), c.x1) << i;
    EXPECT_EQ(f(r, i + 1, 5), c.y1) << i;
    EXPECT_EQ(f(r, i + 1, 7), c.x2) << i;
    EXPECT_EQ(f(r, i + 1, 8), c.y2) << i;
    EXPECT_EQ(f(r, i + 1, 15), c.handle) << i;
    EXPECT_EQ(f(r, i + 1, 2), -1);
    EXPECT_EQ(f(r, i + 1, 11), 0x00FF00);
  }
  EXPECT_EQ(f(r, 1, 12), 1);  // symbol style
  EXPECT_EQ(f(r, 1, 13), 3);  // the full symbol size
  EXPECT_EQ(f(r, 4, 17), 5);
  EXPECT_EQ(f(r, 4, 13), 1);
  EXPECT_EQ(GetImgVal(r, nullptr, 21), -1.5);
  EXPECT_EQ(GetImgVal(r, nullptr, 22), 0);
  EXPECT_EQ(GetImgVal(r, nullptr, 23), 10);
  EXPECT_EQ(GetImgVal(r, nullptr, 24), 52.5);
  EXPECT_EQ(GetImgVal(r, nullptr, 2), 8);
}

TEST_F(KmlReaderTest, TagsOnTheirOwnLines) {
  int32_t r = row();
  const std::string kml =
      "<Placemark>\r\n<point>\r\n<coordinates>\r\n  -1.5,52.25,10  \r\n</coordinates>\r\n</POINT>\r\n"
      "<LineString>\n<coordinates>\n1,2,3 4,6,7\n7,10,1\n</coordinates>\n</LineString>\n"
      "<LineString>\n<coordinates>\n5,5,5\n</coordinates>\n</LineString>\n"
      "<Point>\n<coordinates>\n9\n</coordinates>\n</Point>\n";
  ASSERT_EQ(load(r, kml), 3);
  EXPECT_EQ(f(r, 1, 4), -1.5);
  EXPECT_EQ(f(r, 1, 6), 10);
  EXPECT_EQ(f(r, 1, 15), 1);
  EXPECT_EQ(f(r, 2, 6), 3);
  EXPECT_EQ(f(r, 2, 9), 7);
  EXPECT_EQ(f(r, 3, 4), 4);  // the join of the two lines gives a segment
  EXPECT_EQ(f(r, 3, 17), 5);
  EXPECT_EQ(f(r, 3, 15), 2);
  // A one-tuple line string stores nothing but widens the extents.
  EXPECT_EQ(GetImgVal(r, nullptr, 21), -1.5);
  EXPECT_EQ(GetImgVal(r, nullptr, 24), 52.25);
  EXPECT_EQ(GetImgVal(r, nullptr, 23), 7);
  // Placement, and no placement keeps negatives.
  r = row(2, 100, 200);
  SetImgVal(r, 4, "", 2);
  ASSERT_EQ(load(r, "<Point><coordinates>-1,52,0</coordinates></Point>"), 1);
  EXPECT_EQ(f(r, 1, 4), 98);
  EXPECT_EQ(f(r, 1, 5), 304);
  r = row();
  ASSERT_EQ(load(r, "<Point><coordinates>-60,-30,0</coordinates></Point>"), 1);
  EXPECT_EQ(f(r, 1, 5), -30);
}

TEST_F(KmlReaderTest, NothingToReadAndBadInput) {
  int32_t r = row();
  EXPECT_EQ(load(r, "<kml><Document><name>x</name></Document></kml>"), 0);
  EXPECT_EQ(GetImgVal(r, nullptr, 21), 999999999);
  EXPECT_EQ(GetImgVal(r, nullptr, 23), -999999999);
  EXPECT_EQ(LoadKML(r, path("none.kml").c_str()), -10);
  EXPECT_EQ(GetImgVal(r, nullptr, 16), 0);
  // Unclosed tags end at the end of the file; a new geometry ends the last.
  EXPECT_EQ(load(r, "<Point><coordinates>1,2 <LineString><coordinates>0,0 0,3 4,3"), 3);
  EXPECT_EQ(f(r, 3, 17), 4);
  // A megabyte line string on one line, deep nesting, garbage.
  std::string big = "<LineString><coordinates>";
  for (int i = 0; i < 60000; ++i) big += std::to_string(i) + ",1 ";
  big += "</coordinates></LineString>";
  EXPECT_EQ(load(r, big), 59999);
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "<Folder>";
  deep += "<Point><coordinates>1,1</coordinates></Point>";
  EXPECT_EQ(load(r, deep), 1);
  std::string junk;
  for (int i = 0; i < 20000; ++i)
    junk += static_cast<char>("<>,/ POINTLINESTRINGCOORDINATES0123456789.-\n"[i * 7919 % 45]);
  EXPECT_GE(load(r, junk), 0);
  const std::string good =
      "<Point><coordinates>1,2,3</coordinates></Point><LineString><coordinates>0,0 "
      "1,1</coordinates></LineString>";
  for (size_t n = 0; n <= good.size(); ++n) {
    int32_t got = load(r, good.substr(0, n));
    ASSERT_GE(got, 0);
    ASSERT_LE(got, 2);
  }
  EXPECT_EQ(load(r, good), 2);
}

TEST_F(KmlReaderTest, ReadKMLCoords) {
  double x[4] = {-9, -9, -9, -9}, y[4] = {};
  float z[4] = {};
  EXPECT_EQ(ReadKMLCoords("1,2,3 4,5,6", x, y, z, 4), 2);
  EXPECT_EQ(x[0], -9);  // index 0 is never written
  EXPECT_EQ(x[2], 4);
  EXPECT_EQ(z[2], 6);
  EXPECT_EQ(ReadKMLCoords("1,2,3 4", x, y, z, 4), 1);
  EXPECT_EQ(ReadKMLCoords("7", x, y, z, 4), 0);
  EXPECT_EQ(ReadKMLCoords("", x, y, z, 4), -1);
  EXPECT_EQ(ReadKMLCoords(nullptr, x, y, z, 4), 0);
  // Pairs are tuples at altitude 0; tabs and line ends separate.
  EXPECT_EQ(ReadKMLCoords("1,2\t3,4\n5,6", x, y, z, 4), 3);
  EXPECT_EQ(y[3], 6);
  // Past the capacity the tuples are counted, not written.
  EXPECT_EQ(ReadKMLCoords("1,1 2,2 3,3 4,4 5,5", x, y, z, 4), 5);
  EXPECT_EQ(x[3], 3);
  // "nan" and "inf" are no numbers: the tuples end there, as at garbage;
  // a height past a single's range is no height.
  const struct {
    const char* text;
    int32_t tuples;
  } not_numbers[] = {{"1,2 nan,3 4,5", 1}, {"1,2 3,inf", 1}, {"-inf,2", 0}, {"1,2,nan", 0}};
  for (const auto& c : not_numbers) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadKMLCoords(c.text, x, y, z, 4), c.tuples);
    for (int i = 1; i <= c.tuples; ++i) EXPECT_TRUE(std::isfinite(x[i]) && std::isfinite(y[i]));
  }
  EXPECT_EQ(ReadKMLCoords("1,2,1e39", x, y, z, 4), 1);
  EXPECT_EQ(z[1], 0);
}

TEST_F(KmlReaderTest, LineReader) {
  gis_test::spit(path("t.txt"), "first\r\nsecond\nlast");
  int32_t h = FnctFileOpen(path("t.txt").c_str());
  ASSERT_GT(h, 0);
  char buf[16];
  EXPECT_EQ(FnctFileRead(h, 10, buf), 1);
  EXPECT_STREQ(buf, "first\n");  // the CR before the line feed dropped
  EXPECT_EQ(FnctFileRead(h, 3, buf), 1);
  EXPECT_STREQ(buf, "sec");
  EXPECT_EQ(FnctFileRead(h, 10, buf), 1);
  EXPECT_STREQ(buf, "ond\n");
  EXPECT_EQ(FnctFileRead(h, 10, buf), -1);
  EXPECT_STREQ(buf, "last");  // no last line end: the line with -1
  EXPECT_EQ(FnctFileRead(h, 10, buf), -1);
  EXPECT_STREQ(buf, "last");
  EXPECT_EQ(FnctFileClose(h), 0);
  gis_test::spit(path("u.txt"), "a\n");
  h = FnctFileOpen(path("u.txt").c_str());
  EXPECT_EQ(FnctFileRead(h, 10, buf), 1);
  EXPECT_STREQ(buf, "a\n");
  EXPECT_EQ(FnctFileRead(h, 10, buf), -1);
  EXPECT_STREQ(buf, "a\n");
  FnctFileClose(h);
  EXPECT_EQ(FnctFileOpen(path("none").c_str()), -10);
  EXPECT_EQ(FnctFileRead(999, 10, buf), -1);
  EXPECT_EQ(FnctFileClose(999), -1);
}

}  // namespace
