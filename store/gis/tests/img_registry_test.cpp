// The background layer registry: field codes, counters, release, picking.
#include <cmath>
#include <string>

#include "gis_test_util.h"

using gis_test::GisTest;

// Adds nothing to the shared fixture. Several tests begin by asserting what the calls return
// before any layer exists, so each one needs an empty registry at its start.
class ImgRegistryTest : public GisTest {};

TEST_F(ImgRegistryTest, NewRecordDefaults) {
  // With no array a read gives -1, the same answer as for an unknown field code or a record out of
  // range.
  EXPECT_EQ(GetImgVal(1, nullptr, 2), -1) << "no array yet";
  ASSERT_EQ(ReallocImg(2), 1);
  // Code 15 is the record count and belongs to the registry, so record 0 can answer it; the layers
  // themselves are numbered from 1.
  EXPECT_EQ(GetImgVal(0, nullptr, 15), 2);
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(GetImgVal(r, nullptr, 4), 1);
    EXPECT_EQ(GetImgVal(r, nullptr, 11), 1);
    EXPECT_EQ(GetImgVal(r, nullptr, 8), 0);
    EXPECT_EQ(GetImgVal(r, nullptr, 2), 0);
    EXPECT_EQ(GetImgVal(r, nullptr, 16), 0);
    // The buffer starts as "x" so that an empty result proves the call wrote to it. For code 1 the
    // text goes into the buffer and the return value is only 1.
    char name[258] = "x";
    EXPECT_EQ(GetImgVal(r, name, 1), 1);
    EXPECT_STREQ(name, "");
  }
}

TEST_F(ImgRegistryTest, EveryFieldCode) {
  ASSERT_EQ(ReallocImg(1), 1);
  struct Case {
    int16_t code;
    double write, read;
  };
  // The differences between write and read show how each field is held. Code 2 turns 3.9 into 3
  // and code 7 turns -2.5 into -2, so whole-number fields cut toward zero. Codes 4 and 9 give 0.1
  // back at single precision, while code 5 keeps 1234567.891 exactly.
  const Case cases[] = {
      {2, 3.9, 3},
      {3, 70000.7, 70000},
      {4, 0.1, 0.10000000149011612},
      {5, 1234567.891, 1234567.891},
      {6, -0.25, -0.25},
      {7, -2.5, -2},
      {8, 1, 1},
      {9, 0.1, static_cast<double>(0.1f)},
      {10, 65537, 32767},  // past 16 bits: the nearest it holds, never wrapped (once 1)
      {11, 2.7, 2},
      {12, 1, 1},
      {13, 1, 1},
      {16, 12, 12},
      {17, 3, 0},   // counted from the image graphics placed from it, not written
      {18, 5, -1},  // Rescale reads as -1
      {19, -1, -1},
      {20, 1, 1},
      {21, -10.5, -10.5},
      {22, -20.5, -20.5},
      {23, 640, 640},
      {24, 480, 480},
      {25, 7, 0},  // not writable
      {26, 1, 1},
      {27, 9, 9},  // units per pixel of a layer placed by its scale ratio
      {28, 9, -1},
      {0, 9, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Code 18 works from the scale already stored, which the code 4 row has left at about 0.1, so
    // it is put back to 1 first.
    if (c.code == 18) SetImgVal(1, 4, "", 1);  // Rescale from a known scale
    SetImgVal(1, c.code, "", c.write);
    EXPECT_EQ(GetImgVal(1, nullptr, c.code), c.read);
  }
  // Code 14 is one value for the whole registry: it is cut to 42 and then read through record 5,
  // which lies past the one-record array.
  SetImgVal(1, 14, "", 42.9);
  EXPECT_EQ(GetImgVal(5, nullptr, 14), 42) << "registry codes answer for any record";
  EXPECT_EQ(GetImgVal(0, nullptr, 14), 42);
  SetImgVal(0, 14, "", 5);
  EXPECT_EQ(GetImgVal(1, nullptr, 14), 42) << "record 0 is never written";
  SetImgVal(1, 15, "", 65535);  // past 16 bits: held at the most they hold, never wrapped to -1
  EXPECT_EQ(GetImgVal(0, nullptr, 15), 32767);
  SetImgVal(1, 15, "", -1);
  EXPECT_EQ(GetImgVal(0, nullptr, 15), -1);
  // The count now stands at -1, and the next one is 1, not 0. These calls move only the counter.
  EXPECT_EQ(GetNextImgCnt(), 1);
  EXPECT_EQ(GetNextImgCnt(), 2) << "the array is not resized";
  // One more than the 42 written above, which the write through record 0 left alone.
  EXPECT_EQ(GetNextImgId(), 43);
}

TEST_F(ImgRegistryTest, RecordRangeAndText) {
  int32_t r = add_layer(1, "a.bmp");
  EXPECT_EQ(GetImgVal(r + 1, nullptr, 2), -1);
  EXPECT_EQ(GetImgVal(-1, nullptr, 2), -1);
  SetImgVal(r + 5, 2, "", 4);  // past the array: nothing happens
  std::string long_name(300, 'n');
  SetImgVal(r, 1, long_name.c_str(), 0);
  // 400 bytes hold the whole 300-character name, so a name that was not cut would fail the
  // comparison below instead of overrunning the buffer.
  char buf[400];
  GetImgVal(r, buf, 1);
  EXPECT_EQ(std::string(buf), std::string(257, 'n'));
}

// Code 18 multiplies the size by new scale over old scale, so the layer keeps its pixel count: 640
// x 2 / 1 = 1280 and 480 x 2 / 1 = 960. Writing code 4 changes the scale alone.
TEST_F(ImgRegistryTest, RescaleKeepsThePixels) {
  int32_t r = add_layer(1, "a.bmp", 0, 0, 640, 480);
  SetImgVal(r, 18, "", 2.0);
  EXPECT_EQ(GetImgVal(r, nullptr, 23), 1280);
  EXPECT_EQ(GetImgVal(r, nullptr, 24), 960);
  EXPECT_EQ(GetImgVal(r, nullptr, 4), 2);
  SetImgVal(r, 18, "", 0);  // no scale of 0: nothing changes
  EXPECT_EQ(GetImgVal(r, nullptr, 23), 1280);
  SetImgVal(r, 4, "", 0);  // reads as 1, as a scale line of 0 does
  EXPECT_EQ(GetImgVal(r, nullptr, 4), 1);
  // The old scale is now 1 and the width still 1280, so 1280 x 0.5 / 1 = 640. Had the scale stayed
  // at 2, the result would be 320.
  SetImgVal(r, 18, "", 0.5);
  EXPECT_EQ(GetImgVal(r, nullptr, 23), 640);
}

TEST_F(ImgRegistryTest, FreeImgByKind) {
  EXPECT_EQ(FreeImg(1, 1, 0, 0), 0) << "no array";
  int32_t dxf = add_layer(2, "d.dxf");
  int32_t shp = add_layer(3, "s.shp");
  int32_t kml = add_layer(8, "k.kml");
  int32_t bmp = add_layer(1, "b.bmp");
  // Each record claims 50 graphics though none were loaded, so the release has to cope with a
  // count that has nothing behind it.
  for (int32_t r : {dxf, shp, kml}) SetImgVal(r, 16, "", 50);  // counts over no array
  SetImgVal(shp, 19, "", 2);
  EXPECT_EQ(FreeImg(1, 1000, 0, 1), 1) << "bounded by the array";
  for (int32_t r : {dxf, shp, kml}) EXPECT_EQ(GetImgVal(r, nullptr, 16), 0) << r;
  EXPECT_EQ(GetImgVal(shp, nullptr, 19), 2) << "other fields keep their values";
  EXPECT_EQ(GetImgVal(bmp, nullptr, 2), 1);
  EXPECT_EQ(GetImgVal(0, nullptr, 15), 4);
  EXPECT_EQ(FreeImg(3, 1, 0, 0), 1) << "last below first: nothing";
  // With the third argument 1 and a range covering all four records the array itself goes; the
  // earlier call with 0 there kept the records.
  EXPECT_EQ(FreeImg(1, 4, 1, 1), 1);
  EXPECT_EQ(GetImgVal(0, nullptr, 15), -1) << "released all: no array";
  EXPECT_EQ(GetNextImgCnt(), 1);
}

TEST_F(ImgRegistryTest, LoadImageOffClearsWithoutRelease) {
  // Every value set here differs from what a cleared record holds, so each reset can be seen.
  int32_t r = add_layer(6, "p.jpg", 10, 20, 30, 40);
  SetImgVal(r, 13, "", 1);
  SetImgVal(r, 4, "", 0.5);
  LoadImageOff(r);
  EXPECT_EQ(GetImgVal(r, nullptr, 2), 0);
  EXPECT_EQ(GetImgVal(r, nullptr, 11), 0) << "unlike a new record";
  EXPECT_EQ(GetImgVal(r, nullptr, 4), 1);
  EXPECT_EQ(GetImgVal(r, nullptr, 23), 0);
  EXPECT_EQ(GetImgVal(r, nullptr, 13), 1) << "Model Path kept";
  char name[258];
  GetImgVal(r, name, 1);
  EXPECT_STREQ(name, "p.jpg");
}

TEST_F(ImgRegistryTest, FindImagePicksTheNearerCornersAndSkipsHidden) {
  EXPECT_EQ(FindImage(1, 1), 0) << "no layers";
  int32_t big = add_layer(1, "big.bmp", 0, 100, 100, 100);    // 0..100 x 0..100
  int32_t small = add_layer(6, "small.jpg", 40, 60, 20, 20);  // 40..60 x 40..60
  int32_t hidden = add_layer(7, "tiny.tif", 49, 51, 2, 2);
  SetImgVal(hidden, 8, "", 0);
  // Spans -1000..4000 by -4000..1000 and so contains every point tried before the drawing is
  // added; a pick of it would show at once.
  add_layer(3, "shape.shp", -1000, 1000, 5000, 5000);  // never picked
  // The corners of the small box are about 14 units away and those of the big one about 71. The
  // hidden box has corners about 1.4 away and would win if it were considered.
  EXPECT_EQ(FindImage(50, 50), small);
  EXPECT_EQ(FindImage(10, 10), big);
  EXPECT_EQ(FindImage(100, 0), big) << "edges included";
  EXPECT_EQ(FindImage(100.01, 0), 0);
  // Two equal boxes: the lower record wins.
  int32_t twin = add_layer(1, "twin.bmp", 40, 60, 20, 20);
  EXPECT_EQ(FindImage(50, 50), small);
  EXPECT_NE(twin, small);
  // A drawing is picked on its placed extents.
  int32_t dxf = add_layer(2, "plan.dxf", 5000, 5000);
  // Codes 21 to 24 hold the lowest X and Y, then the highest X and Y: here 1000..1100 by
  // 2000..2200, far from the insertion point at 5000, 5000.
  SetImgVal(dxf, 21, "", 1000);
  SetImgVal(dxf, 22, "", 2000);
  SetImgVal(dxf, 23, "", 1100);
  SetImgVal(dxf, 24, "", 2200);
  EXPECT_EQ(FindImage(1050, 2100), dxf);
  EXPECT_EQ(FindImage(1050, 1999), 0);
}

TEST_F(ImgRegistryTest, MapServiceLookup) {
  EXPECT_EQ(GetGeoMapIdx(10), 0);
  int32_t a = add_layer(11, "Bing roads");
  SetImgVal(a, 7, "", 10);
  SetImgVal(a, 8, "", 0);
  int32_t b = add_layer(11, "Bing aerial");
  SetImgVal(b, 7, "", 10);
  int32_t c = add_layer(11, "OSM");
  SetImgVal(c, 7, "", 13);
  // Both layers carry service number 10 in code 7, but the first is hidden, so the second answers.
  // A result of 0 means no match, since no record has that number.
  EXPECT_EQ(GetGeoMapIdx(10), b);
  EXPECT_EQ(GetGeoMapIdx(13), c);
  EXPECT_EQ(GetGeoMapIdx(9), 0);
}
