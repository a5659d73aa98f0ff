// The DXF header scan: extents and layer table count without loading.
#include <cstdio>
#include <string>

#include "gis_test_util.h"

using gis_test::GisTest;
using gis_test::slurp;
using gis_test::spit;

// Writes small drawings to disk, or takes stored ones, and checks what GetDXFMaxMin returns and
// puts in the four extents. The scan is given a path and a row number, so the tests that need a
// row call add_layer first. ReadDxfXYGroups is checked alone on an open file, by where it leaves
// the read position.
class DxfHeaderTest : public GisTest {};

TEST_F(DxfHeaderTest, DrawingsWrittenByOgr) {
  for (const char* name : {"ogr_lines.dxf", "ogr_lines_crlf.dxf"}) {
    SCOPED_TRACE(name);
    FreeImg(1, 10, 1, 1);
    int32_t r = add_layer(2, name);
    // No expected extent is -1, so a value left unwritten fails the checks below.
    double x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    std::string p = (gis_test::data_dir() / name).string();
    EXPECT_EQ(GetDXFMaxMin(p.c_str(), static_cast<int16_t>(r), &x0, &y0, &x1, &y1), 3);
    EXPECT_EQ(x0, 100);
    EXPECT_EQ(y0, -15);
    EXPECT_EQ(x1, 350.5);
    EXPECT_EQ(y1, 420.25);
  }
}

TEST_F(DxfHeaderTest, ResultsByWhatTheHeaderHolds) {
  const std::string extents =
      "  0\nSECTION\n  2\nHEADER\n  9\n$EXTMIN\n 10\n1.5\n 20\n-2.5\n 30\n0.0\n  9\n$EXTMAX\n 10\n10\n "
      "20\n20\n"
      " 30\n0.0\n  0\nENDSEC\n";
  const std::string layers =
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n2\n  0\nLAYER\n  2\nA\n 62\n1\n"
      "  0\nLAYER\n  2\nLAYERX\n 62\n2\n  0\nENDTAB\n  0\nENDSEC\n";
  const std::string entities = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n";
  struct Case {
    std::string text;
    int32_t want;
    bool extents_read;
  };
  // Extents account for 2 of the result and a layer table for 1, so both give 3. The last case has
  // lower-case names and no SECTION groups and still gives 3.
  const Case cases[] = {
      {extents + layers + entities, 3, true},
      {extents + entities + layers, 2, true},  // the scan ends at the entities
      {layers + entities, 1, false},
      {entities, 0, false},
      {"", 0, false},
      {"  9\n$extmin\n 10\n1.5\n 20\n-2.5\n  9\n$extmax\n 10\n10\n 20\n20\n  2\nlayer\n  0\nendtab\n", 3,
       true},
  };
  int32_t r = add_layer(2, "x.dxf");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    spit(path("h.dxf"), c.text);
    // 7 is in none of the extents above, so it shows whether the scan wrote to them.
    double x0 = 7, y0 = 7, x1 = 7, y1 = 7;
    EXPECT_EQ(GetDXFMaxMin(path("h.dxf").c_str(), static_cast<int16_t>(r), &x0, &y0, &x1, &y1), c.want);
    if (c.extents_read) {
      EXPECT_EQ(x0, 1.5);
      EXPECT_EQ(y0, -2.5);
      EXPECT_EQ(x1, 10);
      EXPECT_EQ(y1, 20);
    } else {
      EXPECT_EQ(x0, 7) << "extents untouched";
      EXPECT_EQ(y1, 7);
    }
  }
  double d;
  // A file that cannot be opened gives -1, apart from the 0 of an empty one.
  EXPECT_EQ(GetDXFMaxMin(path("none.dxf").c_str(), 1, &d, &d, &d, &d), -1);
}

TEST_F(DxfHeaderTest, PointGroupsStopAfterTheSecond) {
  spit(path("p.txt"), " 10\n3.25\n 20\n-4\n 30\n9\n");
  std::FILE* f = std::fopen(path("p.txt").c_str(), "rb");
  ASSERT_TRUE(f);
  double x = 0, y = 0;
  ReadDxfXYGroups(f, &x, &y);
  EXPECT_EQ(x, 3.25);
  EXPECT_EQ(y, -4);
  char rest[8] = {0};
  // fgets returns its buffer only when it read something, so this also fails at the end of the
  // file.
  EXPECT_EQ(std::fgets(rest, sizeof rest, f), rest);
  EXPECT_STREQ(rest, " 30\n") << "the Z group is left unread";
  std::fclose(f);
}

TEST_F(DxfHeaderTest, BadDrawingsNeverReadPastTheirEnd) {
  const std::string good = slurp(gis_test::data_dir() / "ogr_lines.dxf");
  int32_t r = add_layer(2, "x.dxf");
  double d[4];
  // Cut at every byte of the header's extents, then every seventh byte up to
  // the entities (the file system makes every byte of 7 kB slow).
  size_t stop = good.find("ENTITIES");
  // Starts with an empty file. The drawing must contain ENTITIES, or stop would be npos and substr
  // would throw past the end.
  for (size_t n = 0; n < stop; n += n < 700 ? 1 : 7) {
    spit(path("cut.dxf"), good.substr(0, n));
    int32_t got = GetDXFMaxMin(path("cut.dxf").c_str(), static_cast<int16_t>(r), d, d + 1, d + 2, d + 3);
    ASSERT_GE(got, 0);
    ASSERT_LE(got, 3);
  }
  spit(path("long.dxf"), "  9\n$EXTMIN\n 10\n" + std::string(5000, '9') + "\n 20\n1\n");
  EXPECT_EQ(GetDXFMaxMin(path("long.dxf").c_str(), 99, d, d + 1, d + 2, d + 3), 0)
      << "record 99 does not exist";
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once and leave an empty file.
  spit(path("junk.dxf"), std::string("\0\xff\x10\n\n\n", 6));
  EXPECT_EQ(GetDXFMaxMin(path("junk.dxf").c_str(), static_cast<int16_t>(r), d, d + 1, d + 2, d + 3), 0);
}
