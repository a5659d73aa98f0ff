// The entity store of drawing layers: adding and growing, field codes,
// geometry by type, the colour palette, layers and the visibility file.
#include "store/gis/dxf_store.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "store/gis/tests/gis_test_util.h"

using namespace nv::store;

namespace {

class DxfStoreTest : public gis_test::GisTest {
 protected:
  // A drawing row with n entities of type 1 on layers cycling 1..layers.
  int32_t drawing(int n, int layers = 0) {
    int32_t r = add_layer(kImgDxf, path("a.dxf").c_str());
    Img* m = dxf_row(r);
    int32_t count = 0, cap = 1000;
    EXPECT_EQ(GrowDxfEntities(cap, 0 + 1, *m), 0);  // a first array, as readers start
    cap = 1000;
    for (int i = 0; i < n; ++i) {
      int16_t layer = layers ? static_cast<int16_t>(1 + i % layers) : 0;
      EXPECT_EQ(
          AddDxfEntity(*m, count, cap, 1000, i + 1, 0, layer, 255, 1, 1, 1.0f, i, 0, 0, i + 3, 4, 0, 0, 5),
          0);
    }
    m->EntityCount = count;
    if (layers) {
      m->LayerTable = static_cast<DxfLayer*>(std::calloc(static_cast<size_t>(layers) + 1, sizeof(DxfLayer)));
      m->LayerTableCapacity = layers + 1;
      m->LayerTableCount = static_cast<int16_t>(layers);
      for (int l = 1; l <= layers; ++l) {
        std::string name = "L" + std::to_string(l) + "  \n";
        std::memcpy(m->LayerTable[l].Name, name.data(), name.size());
        m->LayerTable[l].NameLength = static_cast<int16_t>(name.size());
      }
    }
    return r;
  }
};

TEST_F(DxfStoreTest, AddKeepsCountsHandlesAndSkipsTinyEntities) {
  int32_t r = add_layer(kImgDxf, "d.dxf");
  Img* m = dxf_row(r);
  int32_t count = 0, cap = 0;
  // Too small: not stored, not counted.
  EXPECT_EQ(AddDxfEntity(*m, count, cap, 10, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1e-7), 1);
  EXPECT_EQ(count, 0);
  for (int i = 1; i <= 25; ++i)
    ASSERT_EQ(AddDxfEntity(*m, count, cap, 10, i, i == 3 ? 0x1A : 0, 2, 7, 8, 1, 1.0f, i, 2, 0.5f, i + 1, 3,
                           1.5f, 0.1, 1),
              0);
  EXPECT_EQ(count, 25);
  EXPECT_EQ(cap, 30);  // grown in steps of the increment, always a record beyond the count
  EXPECT_GE(m->EntityCapacity, 31);
  m->EntityCount = count;
  EXPECT_EQ(GetDxfVal(r, 3, nullptr, 15), 0x1A);
  EXPECT_EQ(GetDxfVal(r, 4, nullptr, 15), 4);  // running number when the file gives none
  EXPECT_EQ(GetDxfVal(r, 25, nullptr, 4), 25);
  EXPECT_FLOAT_EQ(GetDxfVal(r, 25, nullptr, 10), 0.1f);
  EXPECT_EQ(GetDxfVal(r, 25, nullptr, 14), 0);
  EXPECT_EQ(GetDxfVal(r, 25, nullptr, 18), 0);
  EXPECT_EQ(GetDxfVal(r, 0, nullptr, 1), -1);
  EXPECT_EQ(GetDxfVal(r, 26, nullptr, 1), -1);
}

TEST_F(DxfStoreTest, FieldCodesReadAndWrite) {
  int32_t r = drawing(2);
  struct Case {
    int16_t code;
    double set, got;
  } cases[] = {
      {1, 4.9, 4},          {2, -1.7, -1}, {3, 7, 7},      {4, 1.25, 1.25}, {5, -2.5, -2.5},
      {6, 0.1, 0.1f},       {7, 9, 9},     {8, 10, 10},    {9, 0.3, 0.3f},  {10, 45.5, 45.5},
      {11, 65280.9, 65280}, {12, 0, 0},    {13, 250, 250}, {14, 1, 1},      {15, 123456789, 123456789},
      {17, 3.5, 3.5}};
  for (const auto& c : cases) {
    EXPECT_EQ(SetDxfVal(r, 2, c.code, "", c.set), -1) << c.code;  // -1 even after a write
    EXPECT_DOUBLE_EQ(GetDxfVal(r, 2, nullptr, c.code), c.got) << c.code;
  }
  EXPECT_EQ(SetDxfVal(r, 2, 16, "new", 0), 1);
  char text[32] = "x";
  EXPECT_EQ(GetDxfVal(r, 2, text, 16), 1);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(SetDxfVal(r, 2, 18, "", 5), -1);
  EXPECT_EQ(GetDxfVal(r, 2, nullptr, 18), 0);
  for (int16_t bad : {0, 19, -1}) EXPECT_EQ(GetDxfVal(r, 1, nullptr, bad), -1);
  EXPECT_EQ(SetDxfVal(r, 3, 4, "", 1), -1);
  EXPECT_EQ(GetDxfVal(r + 1, 1, nullptr, 1), -1);
  EXPECT_EQ(GetDxfVal(-1, 1, nullptr, 1), -1);
  // A text entity's own copy comes back with its terminator.
  Img* m = dxf_row(r);
  m->Entities[1].Text = strdup("Main St");
  EXPECT_EQ(GetDxfVal(r, 1, text, 16), 1);
  EXPECT_STREQ(text, "Main St");
}

TEST_F(DxfStoreTest, GeometryByType) {
  int32_t r = drawing(1);
  Img* m = dxf_row(r);
  Dxf& e = m->Entities[1];
  e.X1 = 10, e.Y1 = 20, e.X2 = 14, e.Y2 = 16, e.Radius = 2, e.Handle = 77;
  struct Case {
    int16_t type;
    double x1, y1, x2, y2;
  } cases[] = {{1, 10, 20, 14, 16}, {8, 10, 20, 14, 16}, {2, 12, 18, 2, 0},
               {3, 12, 18, 0, 0},   {5, 12, 18, 0, 0},   {13, 12, 18, 0, 0},
               {6, 10, 20, 0, 0},   {9, 0, 0, 0, 0},     {23, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    e.Type = c.type;
    double x1 = 9, y1 = 9, x2 = 9, y2 = 9, a = -5, b = -5;
    int16_t t = 0;
    int32_t h = 0;
    GetDXFEntXY(r, 1, &x1, &y1, &x2, &y2, &a, &b, &t, &h);
    EXPECT_EQ(t, c.type);
    EXPECT_EQ(h, 77);
    EXPECT_DOUBLE_EQ(x1, c.x1) << c.type;
    EXPECT_DOUBLE_EQ(y1, c.y1) << c.type;
    EXPECT_DOUBLE_EQ(x2, c.x2) << c.type;
    EXPECT_DOUBLE_EQ(y2, c.y2) << c.type;
    EXPECT_EQ(a, -5);
    EXPECT_EQ(b, -5);
  }
  // An ARC gives its end points and centre; a polyline arc segment its
  // centre, angles and radius.
  e.Type = 4, e.X2 = 0, e.Y2 = M_PI / 2;
  double x1, y1, x2, y2, a = 0, b = 0;
  int16_t t;
  int32_t h;
  GetDXFEntXY(r, 1, &x1, &y1, &x2, &y2, &a, &b, &t, &h);
  double ex, ey, sx, sy;
  GetXY(10, 20, 0, 2, &sx, &sy);
  GetXY(10, 20, static_cast<float>(M_PI / 2), 2, &ex, &ey);
  EXPECT_DOUBLE_EQ(x1, sx);
  EXPECT_DOUBLE_EQ(y1, sy);
  EXPECT_DOUBLE_EQ(x2, ex);
  EXPECT_DOUBLE_EQ(y2, ey);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 20);
  e.Type = 7;
  GetDXFEntXY(r, 1, &x1, &y1, &x2, &y2, &a, &b, &t, &h);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y2, static_cast<double>(M_PI / 2));
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 0);
  // Out of range: zeros, no entity.
  GetDXFEntXY(r, 2, &x1, &y1, &x2, &y2, &a, &b, &t, &h);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(t, -1);
  SetDXFHilit(r, 1, 1);
  SetDXFHilit(r, 9, 1);
  EXPECT_EQ(GetDxfVal(r, 1, nullptr, 14), 1);
}

TEST_F(DxfStoreTest, AciPalette) {
  ResetAciPalette();
  const int32_t cur = 0x123456;
  struct Case {
    int32_t aci, rgb;
  } cases[] = {{1, 0x0000FF},   {10, 0x0000FF},  {39, 0x0000FF},  {245, 0x0000FF}, {2, 0x00FFFF},
               {79, 0x00FFFF},  {3, 0x00FF00},   {119, 0x00FF00}, {4, 0xFFFF00},   {159, 0xFFFF00},
               {5, 0xFF0000},   {199, 0xFF0000}, {6, 0xFF00FF},   {239, 0xFF00FF}, {8, 0x7F7F7F},
               {252, 0x7F7F7F}, {256, cur},      {0, 0},          {7, 0},          {9, 0},
               {-3, 0},         {257, 0}};
  for (const auto& c : cases) EXPECT_EQ(AciToRgb(c.aci, cur), c.rgb) << c.aci;
}

TEST_F(DxfStoreTest, LayersAndVisibilityFile) {
  int32_t r = drawing(5, 2);  // entities on layers 1,2,1,2,1
  EXPECT_EQ(GetDXFLayerCount(static_cast<int16_t>(r)), 2);
  char name[300];
  std::memset(name, 'z', sizeof name);
  EXPECT_EQ(GetDXFLayerName(static_cast<int16_t>(r), 1, name), 0);
  EXPECT_STREQ(name, "L1  \n");  // as read, line feed included, terminated
  EXPECT_EQ(SetDXFLayer(static_cast<int16_t>(r), 1, 1), -1);
  EXPECT_EQ(GetDXFLayerName(static_cast<int16_t>(r), 1, name), 1);
  // Layers past the table answer -1 and change nothing, from code 2 too.
  EXPECT_EQ(GetDXFLayerName(static_cast<int16_t>(r), 3, name), -1);
  EXPECT_EQ(SetDXFLayer(static_cast<int16_t>(r), 3, 1), -1);
  EXPECT_EQ(GetDXFLayerName(static_cast<int16_t>(r), 0, name), -1);
  SetDxfVal(r, 5, 2, "", 30000);
  std::string lyr = path("a.lyr");
  gis_test::spit(lyr, "old\n");
  ASSERT_EQ(SaveLyr(lyr.c_str(), r), 0);
  EXPECT_EQ(gis_test::slurp(lyr), "L1\n");  // each off layer once, trimmed
  // The stored name and its length stay as read.
  EXPECT_EQ(GetDXFLayerName(static_cast<int16_t>(r), 1, name), 1);
  EXPECT_STREQ(name, "L1  \n");
  SetDXFLayer(static_cast<int16_t>(r), 2, 1);
  ASSERT_EQ(SaveLyr(lyr.c_str(), r), 0);
  EXPECT_EQ(gis_test::slurp(lyr), "L1\nL2\n");
  // A file that cannot be made leaves the old one whole.
  EXPECT_EQ(SaveLyr(path("no/such/dir/a.lyr").c_str(), r), -1);
  EXPECT_FALSE(std::filesystem::exists(lyr + ".tmp"));
  EXPECT_EQ(GetDXFLayerCount(99), 0);
}

TEST_F(DxfStoreTest, FreeImgReleasesTextsAndTables) {
  int32_t r = drawing(3, 1);
  dxf_row(r)->Entities[2].Text = strdup("text");  // freed by the release (checked by the sanitizer)
  EXPECT_EQ(FreeImg(r, r, 0, 1), 1);
  EXPECT_EQ(GetDxfVal(r, 1, nullptr, 1), -1);
  EXPECT_EQ(GetDXFLayerCount(static_cast<int16_t>(r)), 0);
}

}  // namespace
