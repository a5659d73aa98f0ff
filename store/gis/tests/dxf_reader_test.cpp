// The DXF reader's frame: header extents and point size, the layer table
// with the .lyr file, blocks kept aside, entity names, handles, line ends
// and long lines, and the failure codes a file can cause.
#include "store/gis/dxf_reader.h"

#include <cstring>
#include <string>

#include "store/gis/tests/dxf_test_util.h"

using namespace dxf_test;
using namespace nv::store;

namespace {

class DxfReaderTest : public DxfTest {};

TEST_F(DxfReaderTest, HeaderExtentsUsedPlacedOrTakenFromTheEntities) {
  const std::string body = line(1, 2, 3, 4) + line(-5, 7, 0, 0);
  double x0, y0, x1, y1;
  // From the header, whatever the entities hold.
  ASSERT_EQ(load(header(ext(-100, -50, 100, 50)) + entities(body)), 2);
  extents(x0, y0, x1, y1);
  EXPECT_DOUBLE_EQ(x0, -100);
  EXPECT_DOUBLE_EQ(y0, -50);
  EXPECT_DOUBLE_EQ(x1, 100);
  EXPECT_DOUBLE_EQ(y1, 50);
  // Placed by the row's scale and offsets.
  ASSERT_EQ(load(header(ext(-100, -50, 100, 50)) + entities(body), nullptr, 2, 10, 20), 2);
  extents(x0, y0, x1, y1);
  EXPECT_DOUBLE_EQ(x0, -190);
  EXPECT_DOUBLE_EQ(y0, -80);
  EXPECT_DOUBLE_EQ(x1, 210);
  EXPECT_DOUBLE_EQ(y1, 120);
  EXPECT_DOUBLE_EQ(ent(1).x1, 12);
  EXPECT_DOUBLE_EQ(ent(1).y1, 24);
  // Only one of the two header points: the entities' placed points count.
  ASSERT_EQ(load(header(g(9, "$EXTMIN") + g(10, -100.0) + g(20, -50.0)) + entities(body), nullptr, 2, 10, 20),
            2);
  extents(x0, y0, x1, y1);
  EXPECT_DOUBLE_EQ(x0, 0);
  EXPECT_DOUBLE_EQ(y0, 20);
  EXPECT_DOUBLE_EQ(x1, 16);
  EXPECT_DOUBLE_EQ(y1, 34);
}

// Polyline segments, polyline arcs and inserted copies widen the extents
// too: a drawing of nothing else would otherwise keep the empty bounds.
TEST_F(DxfReaderTest, ExtentsWithoutHeaderTakeEveryKindOfRecord) {
  struct Case {
    const char* what;
    std::string body;
    double x0, y0, x1, y1;
  } cases[] = {
      {"POLYLINE",
       g(0, "POLYLINE") + g(66, 1) + g(70, 0) + g(0, "VERTEX") + g(10, 1.0) + g(20, 2.0) + g(0, "VERTEX") +
           g(10, 5.0) + g(20, -3.0) + g(0, "SEQEND"),
       1, -3, 5, 2},
      {"LWPOLYLINE arcs", lwpolyline({{0, 0, 1}, {4, 0, 1}, {4, 4}}), 0, 0, 4, 4},
      {"INSERT",
       section("BLOCKS",
               g(0, "BLOCK") + g(2, "B") + g(10, 0.0) + g(20, 0.0) + line(0, 0, 1, 1) + g(0, "ENDBLK")) +
           section("ENTITIES", g(0, "INSERT") + g(2, "B") + g(10, 10.0) + g(20, 20.0)),
       10, 20, 11, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = c.body.rfind("  0\nSECTION", 0) == 0 ? c.body + g(0, "EOF") : entities(c.body);
    ASSERT_GT(load(file), 0);
    double x0, y0, x1, y1;
    extents(x0, y0, x1, y1);
    EXPECT_NEAR(x0, c.x0, 1e-9);
    EXPECT_NEAR(y0, c.y0, 1e-9);
    EXPECT_NEAR(x1, c.x1, 1e-9);
    EXPECT_NEAR(y1, c.y1, 1e-9);
  }
}

TEST_F(DxfReaderTest, PointSizeFromTheHeaderAndAFloorForZero) {
  const std::string point = g(0, "POINT") + g(10, 5.0) + g(20, 6.0) + g(30, 0.0);
  struct Case {
    std::string head;
    double s;
  } cases[] = {{"", 0.0001},
               {g(9, "$PDSIZE") + g(40, 0.5), 0.5},
               // 0 (which GDAL writes) and negative sizes are relative to
               // a view: the points keep the default size.
               {g(9, "$PDSIZE") + g(40, 0.0), 0.0001},
               {g(9, "$PDSIZE") + g(40, -5.0), 0.0001}};
  for (const Case& c : cases) {
    ASSERT_EQ(load(header(c.head) + entities(point)), 1);
    Ent e = ent(1);
    EXPECT_EQ(e.type, 5);
    EXPECT_NEAR(e.x1, 5 - c.s, 1e-7);
    EXPECT_NEAR(e.y1, 6 + c.s, 1e-7);
    EXPECT_NEAR(e.x2, 5 + c.s, 1e-7);
    EXPECT_NEAR(e.y2, 6 - c.s, 1e-7);
    EXPECT_NEAR(e.size, 2 * c.s, 1e-7);
  }
}

TEST_F(DxfReaderTest, LayerTableColoursFlagsAndTheLyrFile) {
  const std::string table =
      layer_table(layer("0", 7) + layer("Mains", 1) + layer("Gas", 5) + layer("Off", -3) +
                  layer("Frozen", 3, 1) + layer("Locked", 4, 4) + layer("Xref", 2, 16) + layer("Both", 6, 3));
  const std::string file =
      table + entities(line(0, 0, 1, 1, g(8, "Mains")) + line(0, 0, 2, 2, g(8, "mains")) +
                       line(0, 0, 3, 3, g(8, "Gas") + g(62, 256)) + line(0, 0, 4, 4, g(8, "Gas") + g(62, 3)));
  ASSERT_EQ(load(file), 4);
  ASSERT_EQ(GetDXFLayerCount(static_cast<int16_t>(r_)), 8);
  struct Layer {
    const char* name;
    int colour, off;
  } want[] = {{"0", 0, 0},           {"Mains", 0x0000FF, 0},  {"Gas", 0xFF0000, 0},
              {"Off", 0, 1},         {"Frozen", 0x00FF00, 1}, {"Locked", 0xFFFF00, 0},
              {"Xref", 0x00FFFF, 1}, {"Both", 0xFF00FF, 0}};
  Img* m = dxf_row(r_);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(layer_name(i + 1), std::string(want[i].name) + "\n");
    EXPECT_EQ(m->LayerTable[i + 1].Colour, want[i].colour);
    EXPECT_EQ(layer_off(i + 1), want[i].off);
  }
  // Group 8 matches case-sensitively; 256 keeps the layer's colour.
  EXPECT_EQ(ent(1).layer, 2);
  EXPECT_EQ(ent(1).colour, 0x0000FF);
  EXPECT_EQ(ent(2).layer, 0);
  EXPECT_EQ(ent(2).colour, 0);
  EXPECT_EQ(ent(3).colour, 0xFF0000);
  EXPECT_EQ(ent(4).colour, 0x00FF00);

  // The .lyr file: its layers off, every other on (frozen and negative
  // colour included); a trailing space or another case matches nothing.
  ASSERT_EQ(load(file, "Gas\nMains \nlocked\n"), 4);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(layer_off(i), i == 3 ? 1 : 0) << i;
  ASSERT_EQ(load(file, ""), 4);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(layer_off(i), 0) << i;
}

// The .lyr lines that SaveLyr writes and names read from a drawing with
// CR LF line ends compare alike.
TEST_F(DxfReaderTest, CrLfDrawingsMatchTheirLayersAndLyrLines) {
  std::string file = layer_table(layer("Mains", 1) + layer("Gas", 5)) +
                     entities(line(0, 0, 1, 1, g(8, "Gas")) + line(0, 0, 2, 2, g(8, "Mains")));
  std::string crlf;
  for (char c : file) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_EQ(load(crlf, "Gas\r\n"), 2);
  EXPECT_EQ(layer_name(2), "Gas\n");
  EXPECT_EQ(ent(1).layer, 2);
  EXPECT_EQ(layer_off(2), 1);
  EXPECT_EQ(layer_off(1), 0);
  ASSERT_EQ(SaveLyr((base_ + ".lyr").c_str(), r_), 0);
  EXPECT_EQ(gis_test::slurp(base_ + ".lyr"), "Gas\n");
  ASSERT_EQ(load(crlf), 2);  // the saved file, read back
  EXPECT_EQ(layer_off(2), 1);
}

TEST_F(DxfReaderTest, LongLinesKeepTheirGroupsInStep) {
  const std::string long_name(300, 'N');
  const std::string file = layer_table(layer(long_name, 1) + layer("After", 5)) +
                           entities(line(0, 0, 1, 1, g(8, long_name)) + g(999, std::string(1 << 20, 'c')) +
                                    line(0, 0, 2, 2, g(8, "After")));
  ASSERT_EQ(load(file), 2);
  EXPECT_EQ(layer_name(1), std::string(255, 'N') + "\n");
  EXPECT_EQ(layer_name(2), "After\n");
  EXPECT_EQ(ent(1).layer, 1);
  EXPECT_EQ(ent(2).layer, 2);
  EXPECT_DOUBLE_EQ(ent(2).x2, 2);
}

TEST_F(DxfReaderTest, AnEmptyOrRepeatedLayerTableIsCountedOnce) {
  // Empty: read once and on; the drawing loads (it used to rewind for ever).
  ASSERT_EQ(load(layer_table("") + entities(line(0, 0, 1, 1))), 1);
  EXPECT_EQ(GetDXFLayerCount(static_cast<int16_t>(r_)), 0);
  // A second table never stores past the entries counted in the first.
  const std::string twice = layer_table(layer("A", 1)) + layer_table(layer("B", 2) + layer("C", 3)) +
                            entities(line(0, 0, 1, 1, g(8, "A")));
  ASSERT_EQ(load(twice), 1);
  EXPECT_EQ(GetDXFLayerCount(static_cast<int16_t>(r_)), 1);
  EXPECT_EQ(layer_name(1), "A\n");
}

TEST_F(DxfReaderTest, BlockRowsAreGoneAfterEveryLoad) {
  const std::string blocks =
      section("BLOCKS", g(0, "BLOCK") + g(2, "B1") + line(0, 0, 1, 0) + g(0, "ENDBLK") + g(0, "BLOCK") +
                            g(2, "B2") + line(0, 0, 0, 1) + g(0, "ENDBLK"));
  const std::string good = blocks + entities(g(0, "INSERT") + g(2, "B2") + g(10, 5.0) + g(20, 5.0));
  ASSERT_EQ(load(good), 1);
  const double registered = GetImgVal(r_, nullptr, 15);
  EXPECT_EQ(registered, r_);
  EXPECT_EQ(load(good), 1);
  EXPECT_EQ(load(blocks + entities(g(0, "CIRCLE") + g(40, -1.0))), -4);
  EXPECT_EQ(load(blocks), -17);
  EXPECT_EQ(GetImgVal(r_, nullptr, 15), registered);
  EXPECT_EQ(GetImgVal(r_ + 1, nullptr, 2), -1);
}

TEST_F(DxfReaderTest, EntityNamesMatchByTheirStartAndOthersAreSkipped) {
  const std::string file = entities(g(0, "HATCH") + g(8, "0") + g(10, 99.0) + g(20, 99.0) + g(91, 1) +
                                    g(0, "ARCHED") + g(10, 1.0) + g(20, 1.0) + g(40, 2.0) + g(50, 0.0) +
                                    g(51, 90.0) + g(0, "DIMENSION") + g(1, "LINE") + line(0, 0, 3, 4) +
                                    g(0, "LINEAR") + g(10, 0.0) + g(20, 0.0) + g(11, 1.0) + g(21, 0.0));
  ASSERT_EQ(load(file), 3);
  EXPECT_EQ(ent(1).type, 4);
  EXPECT_EQ(ent(2).type, 1);
  EXPECT_DOUBLE_EQ(ent(2).size, 5);
  EXPECT_EQ(ent(3).type, 1);
  // Running numbers count what parsers read: ARC 1, LINE 2, LINEAR 3.
  EXPECT_EQ(ent(1).handle, 1);
  EXPECT_EQ(ent(3).handle, 3);
}

TEST_F(DxfReaderTest, HandlesAreHexKeepingTheLow32Bits) {
  struct Case {
    const char* value;
    uint32_t want;
  } cases[] = {{"1A", 0x1A},    {"ff  ", 0xFF}, {"80000001", 0x80000001u}, {"FEDCBA9876543210", 0x76543210u},
               {"12G34", 0x34}, {"", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<uint32_t>(nv::store::ParseDxfHandle(c.value)), c.want) << c.value;
  ASSERT_EQ(load(entities(line(0, 0, 1, 1, g(5, "FEDCBA9876543210")))), 1);
  EXPECT_EQ(static_cast<uint32_t>(GetDxfVal(r_, 1, nullptr, 15)), 0x76543210u);
}

TEST_F(DxfReaderTest, GroupCodesWithBlanksAndTheirLow16Bits) {
  EXPECT_EQ(nv::store::group_code("  10"), 10);
  EXPECT_EQ(nv::store::group_code("\t 0"), 0);
  EXPECT_EQ(nv::store::group_code("65546"), 10);                 // 65536 + 10
  EXPECT_EQ(nv::store::group_code("99999999999999999999"), -1);  // 65535 in the low 16 bits
  EXPECT_EQ(nv::store::group_code("-10"), -10);
  EXPECT_EQ(nv::store::group_code("abc"), 0);
}

TEST_F(DxfReaderTest, Utf8DrawingsAreStoredInTheStoresCodePage) {
  const std::string name =
      "Stra\xc3\x9f"
      "e";  // UTF-8
  const std::string file = header(g(9, "$ACADVER") + g(1, "AC1027")) + layer_table(layer(name, 1)) +
                           entities(line(0, 0, 1, 1, g(8, name)) + g(0, "TEXT") + g(10, 0.0) + g(20, 0.0) +
                                    g(40, 1.0) + g(1, "25\xc2\xb0"));
  ASSERT_EQ(load(file), 2);
  EXPECT_EQ(layer_name(1),
            "Stra\xdf"
            "e\n");
  EXPECT_EQ(ent(1).layer, 1);
  EXPECT_EQ(ent(2).text, "25\xb0");
}

TEST_F(DxfReaderTest, FailureCodesThatAFileCauses) {
  EXPECT_EQ(LoadDXF(add_layer(2, "x"), path("missing").c_str()), -10);
  struct Case {
    const char* what;
    std::string file;
    int32_t code;
  } cases[] = {
      {"no ENTITIES", header(ext(0, 0, 1, 1)) + g(0, "EOF"), -17},
      {"ends in the header", g(0, "SECTION") + g(2, "HEADER") + g(9, "$EXTMIN"), -17},
      {"empty entities", entities(""), 0},
      {"negative circle", entities(line(0, 0, 1, 1) + g(0, "CIRCLE") + g(10, 0.0) + g(20, 0.0) + g(40, -4.0)),
       -4},
      {"ends in a SOLID", g(0, "SECTION") + g(2, "ENTITIES") + g(0, "SOLID") + g(10, 1.0), -13},
      {"ends in a LWPOLYLINE", g(0, "SECTION") + g(2, "ENTITIES") + g(0, "LWPOLYLINE") + g(10, 1.0), -3},
      {"ends in a SPLINE", g(0, "SECTION") + g(2, "ENTITIES") + g(0, "SPLINE") + g(10, 1.0), -11},
      {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string("\0\x02\x00SECTION", 11), -18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load(c.file), c.code);
    EXPECT_EQ(count(), 0);
    // The row loads again.
    EXPECT_EQ(load(entities(line(0, 0, 1, 1))), 1);
  }
}

// Memory that runs out while storing ends the load with the entity's code;
// the limit on a row's records stands in for it.
TEST_F(DxfReaderTest, EachParserReportsItsOwnCodeWhenStoringFails) {
  const std::string blocks = section("BLOCKS", g(0, "BLOCK") + g(2, "B") + line(0, 0, 1, 0) + g(0, "ENDBLK"));
  struct Case {
    const char* what;
    std::string entity;
    int32_t code;
  } cases[] = {
      {"LINE", line(0, 0, 5, 5), -1},
      {"POLYLINE",
       g(0, "POLYLINE") + g(70, 0) + g(0, "VERTEX") + g(10, 0.0) + g(20, 0.0) + g(0, "VERTEX") + g(10, 5.0) +
           g(20, 5.0) + g(0, "SEQEND"),
       -2},
      {"LWPOLYLINE", lwpolyline({{0, 0}, {5, 5}}), -3},
      {"CIRCLE", g(0, "CIRCLE") + g(10, 0.0) + g(20, 0.0) + g(40, 1.0), -4},
      {"TEXT", g(0, "TEXT") + g(10, 0.0) + g(20, 0.0) + g(40, 1.0) + g(1, "A"), -5},
      {"MTEXT", g(0, "MTEXT") + g(10, 0.0) + g(20, 0.0) + g(40, 1.0) + g(1, "A"), -6},
      {"ARC", g(0, "ARC") + g(10, 0.0) + g(20, 0.0) + g(40, 1.0) + g(50, 0.0) + g(51, 90.0), -7},
      {"ATTRIB", g(0, "ATTRIB") + g(10, 0.0) + g(20, 0.0) + g(40, 1.0) + g(1, "A"), -8},
      {"POINT", g(0, "POINT") + g(10, 0.0) + g(20, 0.0), -9},
      {"SHAPE", g(0, "SHAPE") + g(10, 0.0) + g(20, 0.0), -10},
      {"SPLINE",
       g(0, "SPLINE") + g(70, 0) + g(10, 0.0) + g(20, 0.0) + g(30, 0.0) + g(10, 5.0) + g(20, 5.0) +
           g(30, 0.0),
       -11},
      {"INSERT", g(0, "INSERT") + g(2, "B"), -12},
      {"SOLID", g(0, "SOLID") + g(10, 0.0) + g(20, 0.0) + g(11, 5.0) + g(21, 5.0), -13},
  };
  int32_t& limit = nv::store::dxf_entity_limit();
  const int32_t was = limit;
  limit = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load(blocks + entities(line(10, 10, 11, 11) + c.entity)), c.code);
    EXPECT_EQ(count(), 0);
  }
  limit = was;
}

// A block inserted without end gives a clear code long before memory runs
// out, and the row loads again afterwards.
TEST_F(DxfReaderTest, ABlockInsertedAMillionTimesStopsAtTheLimit) {
  std::string block = g(0, "BLOCK") + g(2, "BIG");
  for (int i = 0; i < 64; ++i) block += line(i, 0, i, 1);
  std::string body;
  const std::string insert = g(0, "INSERT") + g(2, "BIG") + g(10, 1.0) + g(20, 1.0);
  body.reserve(insert.size() * 1'000'000);
  for (int i = 0; i < 1'000'000; ++i) body += insert;
  // The limit lowered, so that the test needs a twentieth of the memory.
  int32_t& limit = nv::store::dxf_entity_limit();
  const int32_t was = limit;
  ASSERT_LE(was, 4'000'000);
  limit = 200'000;
  EXPECT_EQ(load(section("BLOCKS", block + g(0, "ENDBLK")) + entities(body)), -12);
  limit = was;
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(load(entities(line(0, 0, 1, 1))), 1);
}

// GDAL's DXF writer (data/dxf/source.csv): its 2-D lines are LWPOLYLINEs,
// its 3-D line a POLYLINE with VERTEX and SEQEND, the polygon a HATCH
// (skipped) and the point a POINT, with $PDSIZE 0.
TEST_F(DxfReaderTest, GdalWrittenDrawingLoadsAtTheWktCoordinates) {
  const std::string base = (gis_test::data_dir() / "dxf" / "ogr_drawing").string();
  r_ = add_layer(2, (base + ".dxf").c_str());
  const int32_t n = LoadDXF(r_, base.c_str());
  ASSERT_EQ(n, 6);
  struct Seg {
    int type;
    double x1, y1, z1, x2, y2, z2;
    const char* layer;
  } want[] = {
      {8, 100, 200, 0, 350.5, 420.25, 0, "Mains"},
      {8, 350.5, 420.25, 0, 400, 380, 0, "Mains"},
      {8, 120, 210, 0, 300, -15, 0, "Services"},
      {8, 10, 20, 1.5, 30, 40, 2.5, "Mains3D"},
      {8, 30, 40, 2.5, 55.25, 12.75, 3, "Mains3D"},
      {5, 250 - 1e-4, 125 + 1e-4, 0, 250 + 1e-4, 125 - 1e-4, 0, "Valves"},
  };
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i + 1);
    Ent e = ent(i + 1);
    EXPECT_EQ(e.type, want[i].type);
    EXPECT_NEAR(e.x1, want[i].x1, 1e-9);
    EXPECT_NEAR(e.y1, want[i].y1, 1e-9);
    EXPECT_NEAR(e.x2, want[i].x2, 1e-9);
    EXPECT_NEAR(e.y2, want[i].y2, 1e-9);
    EXPECT_FLOAT_EQ(static_cast<float>(e.z1), static_cast<float>(want[i].z1));
    EXPECT_FLOAT_EQ(static_cast<float>(e.z2), static_cast<float>(want[i].z2));
    EXPECT_EQ(layer_name(e.layer), std::string(want[i].layer) + "\n");
  }
  // One run per polyline: its segments share the handle.
  EXPECT_EQ(ent(1).handle, ent(2).handle);
  EXPECT_NE(ent(2).handle, ent(3).handle);
  EXPECT_EQ(ent(4).handle, ent(5).handle);
  double x0, y0, x1, y1;
  extents(x0, y0, x1, y1);
  EXPECT_DOUBLE_EQ(x0, 0);
  EXPECT_DOUBLE_EQ(y0, -15);
  EXPECT_DOUBLE_EQ(x1, 400);
  EXPECT_DOUBLE_EQ(y1, 420.25);
}

}  // namespace
