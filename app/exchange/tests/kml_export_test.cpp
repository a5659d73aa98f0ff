// The KML document of a model: the folders by size and their colours,
// points and line strings, an arc across 0 degrees with its heights,
// escaped and UTF-8 names, deleted items left out, nothing to write, the
// settings file missing; read back by GDAL.
#include "exchange/kml/kml_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "editor/tests/edit_test_support.h"
#include "exchange/csv/csv_export.h"
#include "exchange/exchange_dispatch.h"
#include "model/tests/model_test_support.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::TempFolder;

std::string read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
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
std::size_t count(const std::string& t, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = t.find(what); at != std::string::npos; at = t.find(what, at + 1)) ++n;
  return n;
}

class KmlExport : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    nv::shell::settings_globals().Settings_Folder = tmp.dir();
    nv::editor::test::make_model({{-0.5, 51.25}, {0.5, 51.25}, {1.5, 51.25}, {2.5, 51.25}},
                                 {{1, 2}, {2, 3}, {3, 4}}, 2);
    ResetPipeFacSettings(1, 3, 0, "PSIG", 0);
    SetNdtVal(1, 301, "A&B<1>", 0);
    SetNdtVal(2, 301, "K\xf6ln", 0);
    SetPdtVal(1, 7, "4 PE", 0), SetPdtVal(2, 7, "4 pe", 0), SetPdtVal(3, 7, "6 PE", 0);
    for (int32_t c = 1; c <= 2; ++c) {
      SetCdtVal(c, 406, "", 0.1 * c), SetCdtVal(c, 407, "", 51.3), SetCdtVal(c, 416, "", 0.1 * c);
      SetCdtVal(c, 417, "", 51.25), SetCdtVal(c, 422, ("C" + std::to_string(c)).c_str(), 0);
    }
    reset_exchange_log();
  }
  void settings(const std::string& body) { nv::model::test::write_file(tmp / "kmlexp.ini", body); }
};

TEST_F(KmlExport, FoldersPointsAndLines) {
  // Pipes, nodes and customers; rows 4 PE red and 4 PE again; pipe field
  // 7; node field 301; customer link and the services.
  settings("1\r\n1\r\n1\r\n2\r\n4 pe\r\nred\r\n4 PE\r\nnone\r\n1\r\n7\r\n1\r\n301\r\n2\r\n422\r\n1002\r\n");
  DelNode(4);
  DelPipe(3);  // deleted: not written
  const std::string path = tmp / "net.kml";
  Export_KML(path);
  const std::string k = read(path);
  ASSERT_FALSE(k.empty());
  EXPECT_EQ(k.substr(0, 40), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
  EXPECT_NE(k.find("<name>Mains</name>\r\n<Folder>\r\n<name>4 PE</name>\r\n<Placemark>"), std::string::npos);
  // The second row of the same size: its folder with its name alone.
  EXPECT_NE(k.find("</Folder>\r\n<Folder>\r\n<name>4 PE</name>\r\n</Folder>"), std::string::npos);
  EXPECT_NE(k.find("<color>ff0000ff</color>"), std::string::npos);
  // "4 pe" is the same size in other letters: its folder, red; OTHER is left empty.
  EXPECT_EQ(count(k, "<color>ff0000ff</color>"), 2u);
  EXPECT_NE(k.find("<name>OTHER</name>\r\n</Folder>"), std::string::npos);
  EXPECT_EQ(count(k, "<LineString>"), 2u + 2u);                    // two pipes, two services
  EXPECT_NE(k.find("-.5,51.25,0 .5,51.25,0"), std::string::npos);  // no zero before the point
  EXPECT_NE(k.find("<name>A&amp;B&lt;1&gt;</name>"), std::string::npos);
  EXPECT_NE(k.find("<name>K\xc3\xb6ln</name>"), std::string::npos);
  EXPECT_NE(k.find("<description>Size/Type Code:  4 PE\r\n</description>"), std::string::npos);
  EXPECT_EQ(k.find("2.5,51.25"), std::string::npos);  // the deleted node
  EXPECT_NE(k.find("<name>Services</name>"), std::string::npos);
  EXPECT_NE(k.find(".1,51.25,0 .1,51.3,0"), std::string::npos);
  EXPECT_EQ(k.substr(k.size() - 21), "</Document>\r\n</kml>\r\n");
  // GDAL reads it: the folders as layers, the points and lines.
  const std::string info = run("ogrinfo -al -so '" + path + "' 2>&1");
  EXPECT_NE(info.find("Layer name: Nodes"), std::string::npos) << info;
  EXPECT_NE(info.find("Layer name: Customers"), std::string::npos) << info;
  EXPECT_NE(info.find("Layer name: 4 PE"), std::string::npos) << info;
  EXPECT_EQ(info.find("ERROR"), std::string::npos) << info;
  const std::string nodes = run("ogrinfo -q '" + path + "' Nodes 2>&1");
  EXPECT_NE(nodes.find("Name (String) = K\xc3\xb6ln"), std::string::npos) << nodes;
}

TEST_F(KmlExport, TotalLoadInTheNodesUnitsAndServicesOnlyFromATap) {
  // Base 100 in the node's units (factor 2: 200 base units each), external 20 in base units: 100 + 20 / 2.
  SetNdtVal(1, 305, "", 100), SetNdtVal(1, 363, "", 2), SetNdtVal(1, 310, "", 20),
      SetNdtVal(1, 309, "MCFH", 0);
  EXPECT_EQ(KML_Field_Text(1, 335), "Total Load:  110 MCFH");
  // A file's numbers keep "." under a decimal comma.
  SetNdtVal(1, 305, "", 100.5);
  const float decimals = nv::shell::model_values().Decimals_Table[4];
  nv::shell::model_values().Decimals_Table[4] = 2;
  nv::shell::text_conversion_state().Locale_Separators = {'.', ',', true};
  EXPECT_EQ(KML_Field_Text(1, 335), "Total Load:  110.50 MCFH");
  nv::shell::text_conversion_state().Locale_Separators = {};
  nv::shell::model_values().Decimals_Table[4] = decimals;
  SetNdtVal(1, 305, "", 100);
  // An unknown load is not scaled by the design factor, as the store's base load is not.
  SetNdtVal(1, 307, "", 1), SetNdtVal(1, 306, "", 1), SetNdtVal(1, 310, "", 0);
  EXPECT_DOUBLE_EQ(node_total_load(1, 1.5), 100);
  SetNdtVal(1, 306, "", 0);
  EXPECT_DOUBLE_EQ(node_total_load(1, 1.5), 150);
  // Customer 2 on no main and without a tap: no service line from (0, 0).
  SetCdtVal(2, 416, "", 0), SetCdtVal(2, 417, "", 0), SetCdtVal(2, 433, "", 0);
  settings("0\r\n0\r\n1\r\n1\r\n1002\r\n");
  const std::string path = tmp / "s.kml";
  Export_KML(path);
  const std::string k = read(path);
  EXPECT_EQ(count(k, "<LineString>"), 1u);
  EXPECT_EQ(k.find("0,0,0 "), std::string::npos);
}

TEST_F(KmlExport, AnArcAcrossZeroAndNothingIncluded) {
  // An arc from 350 to 10 degrees about (0, 51): 20 points between the ends.
  const double r = 0.1, a = 350 * 3.14159265358979 / 180, b = 10 * 3.14159265358979 / 180;
  nv::editor::test::make_model(
      {{r * std::cos(a), 51 + r * std::sin(a)}, {r * std::cos(b), 51 + r * std::sin(b)}}, {{1, 2}});
  ResetPipeFacSettings(1, 1, 0, "PSIG", 0);
  ReallocVtx(1);
  SetVtxVal(1, 801, 1), SetVtxVal(1, 803, r), SetVtxVal(1, 804, 20 * 3.14159265358979 / 180);
  SetVtxVal(0, 807, 1);
  SetPdtVal(1, 28, "", 2);
  UpdatePXY(1, 1, 1, 0);
  // Its ends at heights 10 and 30: the points between climb evenly, as the
  // drawing export's, none at 0.
  SetNdtVal(1, 313, "", 10), SetNdtVal(2, 313, "", 30);
  const std::string coords = KML_Arc_Coords(1);
  std::vector<double> heights;
  std::istringstream points_in(coords);
  for (std::string p; points_in >> p;) heights.push_back(std::stod(p.substr(p.rfind(',') + 1)));
  ASSERT_EQ(heights.size(), 22u);
  for (size_t i = 0; i <= 20; ++i) EXPECT_NEAR(heights[i], 10 + 20.0 * double(i) / 20, 1e-9) << i;
  EXPECT_EQ(heights[21], 30);
  // Clockwise, from the same from node: its first point beside that node, its last beside the to node.
  SetPdtVal(1, 28, "", 1);
  const std::string cw = KML_Arc_Coords(1);
  double x1 = 0, y1 = 0;
  ASSERT_EQ(std::sscanf(cw.c_str() + cw.find(' ') + 1, "%lf,%lf", &x1, &y1), 2);
  const double to_from = std::hypot(x1 - r * std::cos(a), y1 - 51 - r * std::sin(a));
  const double to_to = std::hypot(x1 - r * std::cos(b), y1 - 51 - r * std::sin(b));
  EXPECT_LT(to_from, to_to);
  SetPdtVal(1, 28, "", 2);
  // Nothing included: nothing written, and the run told so.
  settings("0\r\n0\r\n0\r\n");
  exchange_state().Export_Empty = false;
  Export_KML(tmp / "empty.kml");
  EXPECT_FALSE(std::filesystem::exists(tmp / "empty.kml"));
  EXPECT_TRUE(exchange_state().Export_Empty);
  // Nodes asked for, in a model whose nodes are all deleted: the same.
  settings("0\r\n1\r\n0\r\n0\r\n");
  DelNode(1), DelNode(2);
  exchange_state().Export_Empty = false;
  Export_KML(tmp / "empty.kml");
  EXPECT_FALSE(std::filesystem::exists(tmp / "empty.kml"));
  EXPECT_TRUE(exchange_state().Export_Empty);
  // No settings file: refused, no document.
  std::filesystem::remove(tmp / "kmlexp.ini");
  nv::shell::settings_globals().Dialog_Result = 0;
  Export_KML(tmp / "none.kml");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_FALSE(std::filesystem::exists(tmp / "none.kml"));
  EXPECT_EQ(exchange_log().Export_Log.back(), "Error - " + tmp.dir() + "kmlexp.ini Not Found!");
}

}  // namespace
}  // namespace nv::exchange::test
