// Background layers brought into the model's coordinates through the
// loader: a UTM drawing with its own projection file into a geographic
// model and a geographic shapefile into a Lambert one, against cs2cs; and
// every result code of the fit.
#include "background/project_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "background/tests/model_points.h"
#include "base/model_io.h"
#include "display/background_layers.h"
#include "editor/tests/editor_test_support.h"
#include "shell/tests/shell_test_support.h"

namespace nv::background {
namespace {

using namespace nv::editor;
const std::string kData = NV_SOURCE_DIR "/store/gis/tests/data/";

using nv::background::test::Row;
using nv::background::test::rows_of;

char b[257];
double dxf(int32_t layer, int32_t e, int16_t code) { return GetDxfVal(layer, e, b, code); }

class ProjectImageTest : public nv::editor::test::EditorTest {
 protected:
  nv::shell::test::TempTree tree;
  void SetUp() override {
    EditorTest::SetUp();
    auto& g = nv::shell::settings_globals();
    g.Current_Model = tree.folder("models") + "Town";
    g.Model_Folder = tree.folder("models");
    nv::shell::model_io_state().Pending_Projection_File.clear();
    FreeImg(1, 100, 1, 1);
  }
  int32_t layer(int kind, const std::string& file) {
    const int32_t n = std::max(int32_t(GetImgVal(0, nullptr, 15)), 0) + 1;
    ReallocImg(n);
    SetImgVal(n, 1, file.c_str(), 0);
    SetImgVal(n, 2, "", kind);
    SetImgVal(n, 8, "", 1);
    SetImgVal(n, 20, "", 1);
    return n;
  }
  std::string copy(const std::string& from, const std::string& name) {
    const std::string to = tree.folder("models") + name;
    std::filesystem::copy_file(kData + from, to, std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  // Every line and point of the layer, in entity order.
  static std::vector<std::pair<double, double>> points(int32_t layer) {
    std::vector<std::pair<double, double>> out;
    const int32_t n = int32_t(GetImgVal(layer, b, 16));
    for (int32_t i = 1; i <= n; ++i) {
      const int32_t kind = int32_t(dxf(layer, i, 1));
      if (kind != 1 && kind != 6 && kind != 8) continue;
      out.push_back({dxf(layer, i, 4), dxf(layer, i, 5)});
      if (kind != 6) out.push_back({dxf(layer, i, 7), dxf(layer, i, 8)});
    }
    return out;
  }
};

TEST_F(ProjectImageTest, UtmDrawingIntoAGeographicModel) {
  Set_Coordinate_Units("Degrees L/L");
  copy("georef/utm_lines.prj", "utm_lines.prj");
  const int32_t l = layer(2, copy("georef/utm_lines.dxf", "utm_lines.dxf"));
  Load_Background_Image(l);
  const auto r = rows_of("utm18");
  const auto p = points(l);
  ASSERT_FALSE(p.empty());
  // Each converted point is one of the drawing's points in longitude and
  // latitude (the reader keeps a DXF point as a box, which is no point here).
  int matched = 0;
  for (auto [x, y] : p) {
    for (int i = 0; i < 3; ++i)
      if (std::fabs(x - r[size_t(i)].lon) < 1e-7 && std::fabs(y - r[size_t(i)].lat) < 1e-7) ++matched;
    EXPECT_LT(std::fabs(x), 180);
  }
  EXPECT_EQ(matched, int(p.size()));
  // The stored extent is the converted points'.
  EXPECT_NEAR(GetImgVal(l, b, 21), -74.51, 1e-7);
  EXPECT_NEAR(GetImgVal(l, b, 24), 40.005, 1e-7);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ProjectImageTest, GeographicShapefileIntoALambertModel) {
  Set_Coordinate_Units("Feet");
  copy("prj/lambert_ftus.prj", "Town.prj");
  const std::string shp = copy("georef/ll_lines.shp", "ll_lines.shp");
  copy("georef/ll_lines.shx", "ll_lines.shx");
  copy("georef/ll_lines.dbf", "ll_lines.dbf");
  const int32_t l = layer(3, shp);
  Load_Background_Image(l);
  const auto r = rows_of("lcc_ftus");
  const auto p = points(l);
  ASSERT_FALSE(p.empty());
  for (auto [x, y] : p) {
    double best = 1e30;
    for (int i = 0; i < 3; ++i) best = std::min(best, std::hypot(x - r[size_t(i)].x, y - r[size_t(i)].y));
    EXPECT_LT(best, 0.01) << x << " " << y;
  }
  // The pending projection comes before the model's own.
  FreeImg(1, 100, 1, 1);
  const int32_t again = layer(3, shp);
  nv::shell::model_io_state().Pending_Projection_File = copy("prj/utm18_nad83.prj", "pending.prj");
  Load_Background_Image(again);
  for (auto [x, y] : points(again)) EXPECT_LT(x, -1e6) << "UTM eastings far west of zone 18";
}

TEST_F(ProjectImageTest, KmlStaysAsItIsInAGeographicModel) {
  Set_Coordinate_Units("Degrees L/L");
  const std::string kml = copy("kml/ogr.kml", "roads.kml");
  const int32_t l = layer(8, kml);
  Load_Background_Image(l);
  EXPECT_TRUE(messages().empty());  // no projection file is asked for
  for (auto [x, y] : points(l)) EXPECT_LE(std::fabs(x), 180);
}

TEST_F(ProjectImageTest, EveryResultCode) {
  // A layer of its own: a line (-121, 37.5)-(-120.99, 37.49), a point (kept
  // by the reader as a box, not converted), an arc.
  const int32_t l = layer(2, "");
  const std::string drawing = tree.folder("models") + "d.dxf";
  {
    std::ofstream f(drawing);
    f << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n-121\n20\n37.5\n11\n-120.99\n21\n37.49\n"
         "0\nPOINT\n8\n0\n10\n-121.005\n20\n37.52\n0\nARC\n8\n0\n10\n-121\n20\n37\n40\n1\n50\n0\n51\n90\n"
         "0\nENDSEC\n0\nEOF\n";
  }
  ASSERT_GT(LoadDXF(l, (tree.folder("models") + "d").c_str()), 0);
  auto reload = [&] { LoadDXF(l, (tree.folder("models") + "d").c_str()); };
  SetImgVal(l, 21, "", 1), SetImgVal(l, 22, "", 2), SetImgVal(l, 23, "", 3), SetImgVal(l, 24, "", 4);
  const auto before = points(l);
  auto write = [&](const std::string& name, const std::string& text) {
    const std::string p = tree.folder("models") + name;
    std::ofstream(p, std::ios::trunc) << text;
    return p;
  };
  const std::string geo =
      "GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378137,298.257222101]],PRIMEM[\"Greenwich\",0],"
      "UNIT[\"Degree\",0.0174532925199433]],";
  struct Case {
    const char* what;
    std::string path;
    int16_t result;
    bool changes;
  };
  const Case cases[] = {
      {"no file", tree.folder("models") + "none.prj", kImageNoFile, false},
      {"unreadable", write("bad.prj", "PROJCS[\"NAD\","), kImageUnreadable, false},
      {"another extension", write("x.txt", "PROJCS"), kImageNoLinearUnit, false},
      {"no class",
       write("c0.prj", "PROJCS[\"Grid\"," + geo + "PROJECTION[\"Albers\"],UNIT[\"Foot\",0.3048]]"),
       kImageConverted, false},
      {"no method",
       write("m.prj", "PROJCS[\"NAD Albers\"," + geo + "PROJECTION[\"Albers\"],UNIT[\"Foot\",0.3048]]"),
       kImageUnknownMethod, false},
      {"parallel of 90",
       write("p90.prj", "PROJCS[\"NAD\"," + geo +
                            "PROJECTION[\"Lambert_Conformal_Conic\"],PARAMETER[\"Standard_Parallel_1\",90],"
                            "PARAMETER[\"Standard_Parallel_2\",45],UNIT[\"Foot\",0.3048]]"),
       kImageBadParallel, false},
      // PROJ reads a Lambert with no second parallel as the Lambert of one,
      // which the program's own transformations do not take.
      {"one parallel",
       write("p1.prj",
             "PROJCS[\"NAD\"," + geo + "PROJECTION[\"Lambert_Conformal_Conic\"],UNIT[\"Foot\",0.3048]]"),
       kImageUnknownMethod, false},
      {"no flattening",
       write("f0.prj",
             "PROJCS[\"NAD\",GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378137,0]],UNIT[\"Degree\",0.01]],"
             "PROJECTION[\"Transverse_Mercator\"],UNIT[\"Foot\",0.3048]]"),
       kImageNoFlattening, false},
      {"converted", kData + "prj/lambert_ftus.prj", kImageConverted, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reload();
    SetImgVal(l, 21, "", 1), SetImgVal(l, 22, "", 2), SetImgVal(l, 23, "", 3), SetImgVal(l, 24, "", 4);
    EXPECT_EQ(Project_Image(l, c.path), c.result);
    if (c.changes) {
      const auto r = rows_of("lcc_ftus");
      const auto p = points(l);
      ASSERT_EQ(p.size(), 2u);
      EXPECT_NEAR(p[0].first, r[0].x, 0.01);
      EXPECT_NEAR(p[0].second, r[0].y, 0.01);
      EXPECT_NEAR(p[1].first, r[2].x, 0.01);
      EXPECT_NEAR(GetImgVal(l, b, 23), r[2].x, 0.01);
    } else {
      EXPECT_EQ(points(l), before);
      EXPECT_EQ(GetImgVal(l, b, 21), 1);  // the layer keeps its extent
      EXPECT_EQ(GetImgVal(l, b, 24), 4);
    }
    messages();
  }
  // A projected line goes back to longitude and latitude.
  reload();
  const auto r = rows_of("lcc_ftus");
  SetDxfVal(l, 1, 4, "", r[4].x), SetDxfVal(l, 1, 5, "", r[4].y);
  SetDxfVal(l, 1, 7, "", r[5].x), SetDxfVal(l, 1, 8, "", r[5].y);
  EXPECT_EQ(Project_Image(l, kData + "prj/lambert_ftus.prj"), 0);
  EXPECT_NEAR(dxf(l, 1, 4), r[4].lon, 1e-8);
  EXPECT_NEAR(dxf(l, 1, 5), r[4].lat, 1e-8);
  EXPECT_NEAR(dxf(l, 1, 7), r[5].lon, 1e-8);
  EXPECT_NEAR(dxf(l, 1, 8), r[5].lat, 1e-8);
}

}  // namespace
}  // namespace nv::background
