// The shapefile exports: headers, records and index as bytes, records
// numbered in file order after deletions, the empty set, straight, vertex
// and arc links (the arc's points worked out here), service lines beside
// the model, the tables read back row by row, a stop that keeps the old
// set, and every file read back by the background reader and by GDAL's
// ogrinfo when it is installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "base/shell_globals.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_seams.h"
#include "exchange/shp/shp_files.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;

int32_t be(const std::string& b, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return static_cast<int32_t>(uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
}
int32_t le(const std::string& b, std::size_t at) {
  int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
double f64(const std::string& b, std::size_t at) {
  double v;
  std::memcpy(&v, b.data() + at, 8);
  return v;
}
std::string run(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char b[4096];
    std::size_t n;
    while ((n = fread(b, 1, sizeof b, p)) > 0) out.append(b, n);
    pclose(p);
  }
  return out;
}
bool have_ogrinfo() { return std::system("ogrinfo --version >/dev/null 2>&1") == 0; }

// The points of polyline record k (0-based) of a main file, walking the
// records by their content lengths.
std::vector<std::pair<double, double>> points_of(const std::string& shp, int k) {
  std::size_t at = 100;
  for (int i = 0; i < k; ++i) at += 8 + 2 * static_cast<std::size_t>(be(shp, at + 4));
  std::vector<std::pair<double, double>> out;
  const int32_t n = le(shp, at + 48);
  for (int32_t i = 0; i < n; ++i) out.emplace_back(f64(shp, at + 56 + 16 * i), f64(shp, at + 64 + 16 * i));
  return out;
}

// The entities the background reader makes of a written file: a point
// each, a segment for each pair of neighbouring points.
int32_t background_entities(const std::string& base) {
  const int32_t row = GetNextImgCnt();
  ReallocImg(row);
  SetImgVal(row, 1, (base + ".shp").c_str(), 0);
  SetImgVal(row, 2, "", 3);
  SetImgVal(row, 4, "", 1);
  SetImgVal(row, 8, "", 1);
  return LoadSHP(static_cast<int16_t>(row), base.c_str());
}

std::string dbf_value(const std::string& path, int32_t row, const char* field) {
  int16_t h = 0;
  if (DBFOpen(path.c_str(), &h) < 0) return "(no table)";
  char text[256] = {};
  DBFGetRec(h, row, 0, field, text);
  DBFClose(h);
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}
int32_t dbf_rows(const std::string& path) {
  int16_t h = 0;
  const int32_t n = DBFOpen(path.c_str(), &h);
  if (n >= 0) DBFClose(h);
  return n;
}

class ShpExport : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    nv::model::test::FakeHeader::install();
    reset_exchange_log();
    nv::shell::settings_globals().Dialog_Result = 0;
  }
  void TearDown() override {
    // The background layers read back from the written files go with the
    // test: a later picture would look for them.
    FreeImg(1, static_cast<int32_t>(GetImgVal(0, nullptr, 15)), 1, 1);
    ReallocImg(0);
    nv::model::bind_library_calls();
    EditTest::TearDown();
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
};

TEST_F(ShpExport, NodePointsNumberedInFileOrderAfterDeletions) {
  nv::editor::test::make_model({{1, 2}, {50, 60}, {70, 80}, {-3.5, 4}, {10, -20}}, {});
  for (int n = 1; n <= 5; ++n) SetNdtVal(n, 301, ("N" + std::to_string(n)).c_str(), 0);
  DelNode(2), DelNode(3);
  const std::string target = tmp / "m_n.shp";
  Export_SHP_Node(target, 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const std::string shp = read_file(target), shx = read_file(tmp / "m_n.shx");
  ASSERT_EQ(shp.size(), 100u + 3 * 28);
  ASSERT_EQ(shx.size(), 100u + 3 * 8);
  for (const std::string* f : {&shp, &shx}) {
    EXPECT_EQ(be(*f, 0), 9994);
    EXPECT_EQ(f->substr(28, 4), std::string("\xE8\x03\x00\x00", 4));
    EXPECT_EQ(le(*f, 32), 1);
    EXPECT_EQ(f64(*f, 36), -3.5);
    EXPECT_EQ(f64(*f, 44), -20);
    EXPECT_EQ(f64(*f, 52), 10);
    EXPECT_EQ(f64(*f, 60), 4);
    for (std::size_t z = 68; z < 100; z += 8) EXPECT_EQ(f64(*f, z), 0);
  }
  EXPECT_EQ(be(shp, 24), 50 + 14 * 3);
  EXPECT_EQ(be(shx, 24), 62);
  const double xy[3][2] = {{1, 2}, {-3.5, 4}, {10, -20}};
  for (int k = 0; k < 3; ++k) {
    const std::size_t at = 100 + 28 * static_cast<std::size_t>(k);
    EXPECT_EQ(be(shp, at), k + 1);  // 1, 2, 3 as the table's rows
    EXPECT_EQ(be(shp, at + 4), 10);
    EXPECT_EQ(le(shp, at + 8), 1);
    EXPECT_EQ(f64(shp, at + 12), xy[k][0]);
    EXPECT_EQ(f64(shp, at + 20), xy[k][1]);
    EXPECT_EQ(be(shx, 100 + 8 * static_cast<std::size_t>(k)), 50 + 14 * k);
    EXPECT_EQ(be(shx, 104 + 8 * static_cast<std::size_t>(k)), 10);
  }
  EXPECT_EQ(background_entities(tmp / "m_n"), 3);
  // Row k of the table is record k + 1.
  EXPECT_EQ(dbf_rows(tmp / "m_n.dbf"), 3);
  EXPECT_EQ(dbf_value(tmp / "m_n.dbf", 1, "NODENAME"), "N4");
  EXPECT_EQ(exchange_log().Export_Log, (std::vector<std::string>{"  " + (tmp / "m_n") + ".shp Created...",
                                                                 "  " + (tmp / "m_n") + ".dbf Created..."}));
  if (!have_ogrinfo()) {
    GTEST_FAIL() << "ogrinfo is not installed: GDAL's reading not checked";
  }
  const std::string info = run("ogrinfo -ro -al " + target + " 2>&1");
  EXPECT_NE(info.find("Geometry: Point"), std::string::npos) << info;
  EXPECT_NE(info.find("Feature Count: 3"), std::string::npos) << info;
  EXPECT_NE(info.find("Extent: (-3.500000, -20.000000) - (10.000000, 4.000000)"), std::string::npos) << info;
  EXPECT_NE(info.find("NODENAME (String) = N4"), std::string::npos) << info;
  EXPECT_NE(info.find("POINT (-3.5 4.0)"), std::string::npos) << info;
}

TEST_F(ShpExport, EmptySetAndAStopKeepTheOldSet) {
  nv::editor::test::make_model({{1, 2}}, {});
  DelNode(1);
  const std::string target = tmp / "e.shp";
  write_file(tmp / "e.dbf", "old table");
  write_file(tmp / "e.prj", "old projection");
  Export_SHP_Node(target, 1);
  const std::string shp = read_file(target), shx = read_file(tmp / "e.shx");
  ASSERT_EQ(shp.size(), 100u);
  EXPECT_EQ(shx.size(), 100u);
  EXPECT_EQ(be(shp, 24), 50);
  EXPECT_EQ(be(shx, 24), 50);
  for (std::size_t z = 36; z < 100; z += 8) EXPECT_EQ(f64(shp, z), 0);  // an empty box
  // No live node: no table, and the old table and projection went with the old geometry.
  EXPECT_FALSE(std::filesystem::exists(tmp / "e.dbf"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "e.prj"));

  // A stop before the end leaves the files as they were, and no part files.
  nv::editor::test::make_model({{1, 2}, {3, 4}}, {{1, 2}});
  write_file(tmp / "e.dbf", "old table");
  nv::shell::settings_globals().Dialog_Result = -1;
  Export_SHP_Pipe(target, 1);
  EXPECT_EQ(read_file(target), shp);
  EXPECT_EQ(read_file(tmp / "e.dbf"), "old table");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.dir()), {}), 3);
  EXPECT_TRUE(exchange_log().Export_Log.size() == 1);  // only the first run's line
  if (have_ogrinfo()) {
    const std::string info = run("ogrinfo -ro -al " + target + " 2>&1");
    EXPECT_NE(info.find("Feature Count: 0"), std::string::npos) << info;
  }
}

TEST_F(ShpExport, LinksStraightVertexAndArcs) {
  // 1 straight; 2 through three vertices; 3 and 4 quarter arcs about (0, 0)
  // from (0, 10) to (10, 0), clockwise and counter-clockwise; 5 of style 3;
  // 6 of style 4 without vertices.
  nv::editor::test::make_model({{0, 10}, {10, 0}, {20, 5}, {30, 5}},
                               {{1, 2}, {3, 4}, {1, 2}, {1, 2}, {3, 4}, {3, 4}});
  ReallocVtx(5);
  SetVtxVal(0, 807, 5);
  const double vx[3][2] = {{22, 7}, {25, 9}, {28, 6}};
  for (int k = 0; k < 3; ++k) SetVtxVal(k + 1, 803, vx[k][0]), SetVtxVal(k + 1, 804, vx[k][1]);
  SetPdtVal(2, 28, "", 4);
  UpdatePXY(2, 1, 3, 0);
  // An arc keeps its radius and swept angle in its vertex; the store finds the centre.
  for (int p : {3, 4}) {
    SetVtxVal(p + 1, 803, 10), SetVtxVal(p + 1, 804, 3.14159265358979 / 2);
    SetPdtVal(p, 28, "", p == 3 ? 1 : 2);
    UpdatePXY(p, 0, p + 1, 0);
  }
  SetPdtVal(5, 28, "", 3);
  SetPdtVal(6, 28, "", 4);
  SetPdtVal(1, 43, "L1", 0), SetPdtVal(6, 43, "L6", 0);
  const std::string target = tmp / "p.shp";
  Export_SHP_Pipe(target, 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const std::string shp = read_file(target), shx = read_file(tmp / "p.shx");
  EXPECT_EQ(le(shp, 32), 3);
  // The counter-clockwise arc's centre as the store finds it.
  int32_t vertex = 0, degrees = 0;
  double cx = 0, cy = 0;
  float z = 0, a0 = 0, a1 = 0, radius = 0, angle = 0;
  GetArc(4, &vertex, &cx, &cy, &z, &a0, &a1, &radius, &angle, &degrees);
  const double deg = 3.14159265358979 / 180;
  const double f = std::atan2(10 - cy, 0 - cx), t = std::atan2(0 - cy, 10 - cx);
  const double ccw_sweep = std::fmod(t - f + 4 * 3.14159265358979, 2 * 3.14159265358979);
  const int ccw_points = static_cast<int>(std::ceil(ccw_sweep / deg - 1e-3)) - 1;
  const std::vector<int> counts = {2, 5, 91, ccw_points + 2, 2, 2};
  int32_t words = 50;
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(static_cast<int>(points_of(shp, k).size()), counts[k]);
    EXPECT_EQ(be(shp, 100 + 2 * static_cast<std::size_t>(words - 50)), k + 1);
    EXPECT_EQ(be(shx, 100 + 8 * static_cast<std::size_t>(k)), words);
    EXPECT_EQ(be(shx, 104 + 8 * static_cast<std::size_t>(k)), 24 + 8 * counts[k]);
    words += 28 + 8 * counts[k];
  }
  EXPECT_EQ(be(shp, 24), words);
  EXPECT_EQ(be(shp, 100 + 4), 40);  // a straight link: content of 40 words
  EXPECT_EQ(points_of(shp, 1)[1], std::make_pair(22.0, 7.0));
  EXPECT_EQ(points_of(shp, 1)[3], std::make_pair(28.0, 6.0));
  EXPECT_EQ(points_of(shp, 1)[4], std::make_pair(30.0, 5.0));
  // Clockwise about (0, 0): one point a degree from 89 down to 1, radius 10.
  const auto cw = points_of(shp, 2);
  EXPECT_EQ(cw.front(), std::make_pair(0.0, 10.0));
  EXPECT_EQ(cw.back(), std::make_pair(10.0, 0.0));
  for (int i = 1; i <= 89; ++i) {
    EXPECT_NEAR(cw[static_cast<std::size_t>(i)].first, 10 * std::cos((90 - i) * deg), 1e-4) << i;
    EXPECT_NEAR(cw[static_cast<std::size_t>(i)].second, 10 * std::sin((90 - i) * deg), 1e-4) << i;
  }
  // Counter-clockwise about its own centre: a degree a point from the from-node's bearing.
  const auto ccw = points_of(shp, 3);
  const double r = std::hypot(10 - cx, 0 - cy);
  for (int i = 1; i <= ccw_points; ++i) {
    EXPECT_NEAR(ccw[static_cast<std::size_t>(i)].first, cx + r * std::cos(f + i * deg), 1e-3) << i;
    EXPECT_NEAR(ccw[static_cast<std::size_t>(i)].second, cy + r * std::sin(f + i * deg), 1e-3) << i;
  }
  int32_t segments = 0;
  for (int n : counts) segments += n - 1;
  EXPECT_EQ(background_entities(tmp / "p"), segments);
  EXPECT_EQ(dbf_rows(tmp / "p.dbf"), 6);
  EXPECT_EQ(dbf_value(tmp / "p.dbf", 5, "LINK_ID"), "L6");
  if (!have_ogrinfo()) GTEST_FAIL() << "ogrinfo is not installed: GDAL's reading not checked";
  const std::string info = run("ogrinfo -ro -al " + target + " 2>&1");
  EXPECT_NE(info.find("Geometry: Line String"), std::string::npos) << info;
  EXPECT_NE(info.find("Feature Count: 6"), std::string::npos) << info;
  EXPECT_NE(info.find("LINESTRING (20 5,22 7,25 9,28 6,30 5)"), std::string::npos) << info;
  EXPECT_NE(info.find("LINESTRING (0 10,0.17452"), std::string::npos) << info;  // 10 cos 89 degrees
}

TEST_F(ShpExport, CustomersWithServiceLinesBesideTheModel) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 3);
  const double c[3][4] = {{10, 20, 10, 0}, {30, 40, 30, 0}, {60, 25, 60, 0}};
  for (int i = 0; i < 3; ++i) {
    SetCdtVal(i + 1, 406, "", c[i][0]), SetCdtVal(i + 1, 407, "", c[i][1]);
    SetCdtVal(i + 1, 416, "", c[i][2]), SetCdtVal(i + 1, 417, "", c[i][3]);
    SetCdtVal(i + 1, 422, ("C" + std::to_string(i + 1)).c_str(), 0);
  }
  // Customer 3's service line bends through two vertices.
  ReallocVtx(2);
  SetVtxVal(0, 807, 2);
  SetVtxVal(1, 801, GetCdtVal(3, nullptr, 401)), SetVtxVal(1, 802, 1);
  SetVtxVal(1, 803, 60), SetVtxVal(1, 804, 10);
  SetVtxVal(2, 801, GetCdtVal(3, nullptr, 401)), SetVtxVal(2, 802, 1);
  SetVtxVal(2, 803, 65), SetVtxVal(2, 804, 20);
  UpdateCXY(3, 1, 2, 0, 0);
  SetCdtVal(3, 418, "", 4);
  DelCust(2);
  std::filesystem::create_directories(tmp / "out");
  const std::string model = tmp / "Main", target = tmp / "out/cust.shp";
  nv::platform::script_answers({NV_ID_NO});
  Export_SHP_Cust(model, target, 1);
  EXPECT_EQ(messages(), std::vector<std::string>{"Export Service Lines..."});
  EXPECT_TRUE(std::filesystem::exists(tmp / "out/cust.dbf"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "out/Main_s.shp"));
  nv::platform::script_answers({NV_ID_YES});
  Export_SHP_Cust(model, target, 1);
  // Every file of the export in the folder the user chose, none beside
  // the model.
  for (const char* ext : {".shp", ".shx", ".dbf"}) {
    EXPECT_TRUE(std::filesystem::exists(tmp / (std::string("out/Main_s") + ext))) << ext;
    EXPECT_FALSE(std::filesystem::exists(tmp / (std::string("Main_s") + ext))) << ext;
  }
  // The tables carry the day they were written (or the day before, when
  // the export ran across midnight).
  for (const std::string& dbf : {tmp / "out/cust.dbf", tmp / "out/Main_s.dbf"}) {
    const std::string head = read_file(dbf);
    ASSERT_GE(head.size(), 4u);
    const std::time_t now = std::time(nullptr);
    bool dated = false;
    for (std::time_t t : {now, now - 86400}) {
      std::tm day{};
      localtime_r(&t, &day);
      dated = dated || (uint8_t(head[1]) == day.tm_year && uint8_t(head[2]) == day.tm_mon + 1 &&
                        uint8_t(head[3]) == day.tm_mday);
    }
    EXPECT_TRUE(dated) << dbf << " " << int(uint8_t(head[1])) << "-" << int(head[2]) << "-" << int(head[3]);
  }
  const std::string cust = read_file(target), svc = read_file(tmp / "out/Main_s.shp");
  EXPECT_EQ(be(cust, 24), 50 + 14 * 2);
  EXPECT_EQ(f64(cust, 100 + 28 + 12), 60);
  EXPECT_EQ(le(svc, 32), 3);
  EXPECT_EQ(points_of(svc, 0), (std::vector<std::pair<double, double>>{{10, 0}, {10, 20}}));
  EXPECT_EQ(points_of(svc, 1),
            (std::vector<std::pair<double, double>>{{60, 0}, {60, 10}, {65, 20}, {60, 25}}));
  EXPECT_EQ(dbf_rows(tmp / "out/cust.dbf"), 2);
  EXPECT_EQ(dbf_value(tmp / "out/cust.dbf", 1, "LINK_ID"), "C3");
  EXPECT_EQ(dbf_rows(tmp / "out/Main_s.dbf"), 2);
  if (!have_ogrinfo()) GTEST_FAIL() << "ogrinfo is not installed: GDAL's reading not checked";
  const std::string info = run("ogrinfo -ro -al " + (tmp / "out/Main_s.shp") + " 2>&1");
  EXPECT_NE(info.find("Feature Count: 2"), std::string::npos) << info;
  EXPECT_NE(info.find("LINESTRING (60 0,60 10,65 20,60 25)"), std::string::npos) << info;
}

}  // namespace
}  // namespace nv::exchange::test
