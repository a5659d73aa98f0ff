// A KML document read into the model: GDAL's one-line layout, the layout of
// lines written over many lines, our own export read back, folder names
// matched whole, lengths on the sphere, the merge's duplicate rule, one
// undo step, and bad documents refused without harm.
#include "exchange/kml/kml_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/kml/kml_export.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"

namespace nv::exchange::test {
namespace {

using nv::editor::cd;
using nv::editor::nd;
using nv::editor::pd;
using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;

class KmlImport : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    nv::editor::test::make_model({}, {});
    nv::shell::settings_globals().Settings_Folder = tmp.dir();
    nv::model::defaults_state().Item_Default_Flags[10] = 1;
    reset_exchange_log();
    start_undo();
  }
  // kmlimp.ini: tolerance, valve folder, units, customer folder, service, text, length unit,
  // regulator, two flags, then folder and size pairs.
  void options(const std::vector<std::pair<std::string, std::string>>& rows,
               const std::string& customers = "", double tolerance = 1,
               const std::string& length_unit = "Feet") {
    std::string s = std::to_string(tolerance) + "\r\n\r\nDegrees L/L\r\n" + customers + "\r\n\r\n\r\n" +
                    length_unit + "\r\n\r\n0\r\n0\r\n";
    for (const auto& [f, size] : rows) s += f + "\r\n" + size + "\r\n";
    write_file(tmp / "kmlimp.ini", s);
  }
  std::string doc(const std::string& bytes) {
    write_file(tmp / "d.kml", bytes);
    return tmp / "d.kml";
  }
  static int32_t count(int code) {
    char b[8] = {};
    return int32_t(code == 100   ? GetPdtVal(0, b, 100)
                   : code == 368 ? GetNdtVal(0, b, 368)
                                 : GetCdtVal(0, b, 448));
  }
  static std::string size(int32_t p) {
    char b[64] = {};
    GetPdtVal(p, b, 7);
    return nv::shell::Buffer_To_Text(std::string(b, 63), 0);
  }
  static const std::vector<std::string>& ilog() { return exchange_log().Import_Log; }
};

TEST_F(KmlImport, GdalsOneLineLayout) {
  // ogr2ogr's document: <Folder><name> on one line, every geometry on one line, a multi-geometry
  // of two line strings, a polygon and points.
  std::string p = std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/kml/ogr.kml";
  std::vector<std::string> names;
  EXPECT_EQ(Read_KML_Folders(p, names), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"", "source"}));
  options({{"SOURCE", "4 PE"}}, "source", 0.001);
  nv::platform::script_answers({NV_ID_NO});
  Import_KML(p, 0);
  EXPECT_EQ(dialog_result(), 0);
  ASSERT_EQ(count(100), 3);  // the line string and both parts; the ring gives nothing
  EXPECT_EQ(count(368), 6);
  EXPECT_EQ(count(448), 3);  // three points
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(size(i), "4 PE");
  EXPECT_EQ(pd(1, 28), 4);  // one inner point: a polyline
  int32_t a = 0, b = 0;
  GetPXY(1, &a, &b);
  ASSERT_EQ(a, b);
  EXPECT_DOUBLE_EQ(GetVtxVal(a, 803), -1.25);
  EXPECT_EQ(GetVtxVal(a, 802), 0);
  EXPECT_EQ(pd(2, 28), 0);
  EXPECT_DOUBLE_EQ(nd(int32_t(pd(3, 82)), 322), 20);
  EXPECT_DOUBLE_EQ(cd(1, 406), -1.5);
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Degrees L/L");
  EXPECT_EQ(nv::shell::model_values().Decimals_Table[15], 6.f);
  EXPECT_EQ(ilog(),
            (std::vector<std::string>{"  Looking For Pipes...", "  Successful...", "  3 Pipes Added...",
                                      "  6 Nodes Created...", "  3 Customers Created..."}));
  const std::string& notes = nv::shell::model_io_state().Notes;
  EXPECT_NE(notes.find(" - Imported From KML File: " + p + "\r\n   Source File Dated: "), std::string::npos);
  EXPECT_NE(
      notes.find(
          "   Fuzzy Tolerance = 0.001\r\n   Pipe Folder: SOURCE = 4 PE\r\n   Customer Folder = source\r\n"),
      std::string::npos);
  // One undo step takes the whole run back.
  nv::editor::CMD_Undo();
  for (int32_t i = 1; i <= 3; ++i) EXPECT_LT(int16_t(GetPdtChanged(i)), 0);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_LT(int16_t(GetCdtChanged(i)), 0);
}

TEST_F(KmlImport, LinesWrittenOverManyLinesAndFolderNamesMatchedWhole) {
  const std::string kml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml>\n<Document>\n"
      "<Folder id=\"f1\">\n<name>4 PE</name>\n"
      "<Placemark>\n<name>a</name>\n<LineString>\n<coordinates>\n"
      "  0,0,0 0.5,0,0\n  1,0,0\n</coordinates>\n</LineString>\n</Placemark>\n"
      "<Folder>\n<name>Inner</name>\n<Placemark><LineString><coordinates>1,0 1,1</coordinates></LineString>"
      "</Placemark>\n</Folder>\n"
      "</Folder>\n"
      "<Folder>\n<name>14 PE</name>\n"
      "<Placemark><LineString><coordinates>5,5 6,6</coordinates></LineString></Placemark>\n</Folder>\n"
      "<Folder><name>A &amp; B</name>\n"
      "<Placemark><description><![CDATA[<Folder><LineString><coordinates>9,9 8,8</coordinates>]]>"
      "</description><LineString><coordinates>2,2 3,3</coordinates></LineString></Placemark>\n"
      "</Folder>\n</Document>\n</kml>\n";
  std::string p = doc(kml);
  std::vector<std::string> names;
  EXPECT_EQ(Read_KML_Folders(p, names), 4);
  EXPECT_EQ(names[4], "A &amp; B");
  options({{"4 pe", "4 PE"}, {"A &amp; B", "2 ST"}}, "", 1, "Metres");
  Import_KML(p, 0);
  // "4 PE" is not part of "14 PE"; the inner folder takes its outer folder's size; the CDATA holds no tags.
  ASSERT_EQ(count(100), 3);
  EXPECT_EQ(size(1), "4 PE");
  EXPECT_EQ(size(2), "4 PE");
  EXPECT_EQ(size(3), "2 ST");
  EXPECT_EQ(pd(2, 81), pd(1, 82));  // within a foot of the first pipe's end
  // On the sphere: 0,0 to 1,0 is 111,195.084 m (GeographicLib, the fixture beside the store's tests).
  EXPECT_NEAR(pd(1, 9), 111195.084, 0.5);
}

// A line whose points lie at one place has no length: no pipe, no node, and
// the log names the item; the lines beside it are made.
TEST_F(KmlImport, ALineOfNoLengthMakesNoPipe) {
  const std::string kml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml><Document><Folder><name>P</name>\n"
      "<Placemark><LineString><coordinates>1,1 1,1</coordinates></LineString></Placemark>\n"
      "<Placemark><LineString><coordinates>2,2,0 2,2,0 2,2,0</coordinates></LineString></Placemark>\n"
      "<Placemark><LineString><coordinates>0,0 0,1</coordinates></LineString></Placemark>\n"
      "</Folder></Document></kml>\n";
  // A length unit that is none (degrees, a coordinate unit) gives feet.
  options({{"P", "4 PE"}}, "", 0.001, "Degrees L/L");
  std::string p = doc(kml);
  Import_KML(p, 0);
  ASSERT_EQ(count(100), 1);
  EXPECT_EQ(count(368), 2);
  EXPECT_NE(pd(1, 81), pd(1, 82));
  EXPECT_EQ(pd(1, 94), 1);
  {
    char unit[32] = {};
    GetPdtVal(1, unit, 10);
    EXPECT_EQ(nv::shell::Buffer_To_Text(unit), "FT") << "feet written under another name than every road's";
  }
  EXPECT_NEAR(pd(1, 9), 111195.084 / 0.3048, 2);  // a degree of latitude on the sphere
  for (const char* line : {"  Record 1 - Length Along Its Points Is 0 - Pipe Not Imported...",
                           "  Record 2 - Length Along Its Points Is 0 - Pipe Not Imported..."})
    EXPECT_NE(std::find(ilog().begin(), ilog().end(), line), ilog().end()) << line;
}

// A line that goes out and comes back to its first point would join one
// node to itself: where no node stands it makes neither pipe nor node,
// where one does it makes no pipe; the log names each. The line beside
// them is made.
TEST_F(KmlImport, ALineBackToItsFirstPointMakesNoPipe) {
  const std::string kml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml><Document><Folder><name>P</name>\n"
      "<Placemark><LineString><coordinates>0,0 0,0.01 0.01,0.01 0,0</coordinates></LineString></Placemark>\n"
      "<Placemark><LineString><coordinates>1,1 1,2</coordinates></LineString></Placemark>\n"
      "<Placemark><LineString><coordinates>1,1 1.01,1 1,1</coordinates></LineString></Placemark>\n"
      "</Folder></Document></kml>\n";
  options({{"P", "4 PE"}}, "", 0.001, "Feet");
  // The ring alone makes nothing: the run says it failed.
  std::string p = doc(kml.substr(0, kml.find("<Placemark><LineString><coordinates>1,1 1,2")) +
                      "</Folder></Document></kml>\n");
  Import_KML(p, 0);
  EXPECT_EQ(count(100) + count(368), 0);
  EXPECT_NE(std::find(ilog().begin(), ilog().end(), "  Failed..."), ilog().end())
      << ::testing::PrintToString(ilog());
  reset_exchange_log();
  p = doc(kml);
  Import_KML(p, 0);
  // The record box ends at the last of the three items (" 4" before).
  EXPECT_EQ(exchange_log().Record_Status, " 3");
  ASSERT_EQ(count(100), 1);
  EXPECT_EQ(count(368), 2);
  EXPECT_NE(pd(1, 81), pd(1, 82));
  for (int32_t v = 1; v <= int32_t(GetVtxVal(0, 807)); ++v)
    EXPECT_EQ(GetVtxVal(v, 801), 0) << "a refused line's bend " << v;
  char name[64] = {};
  GetNdtVal(int32_t(pd(1, 81)), name, 301);
  for (const std::string& line :
       {std::string("  Record 1 - Pipe Has The Same From and To Node At 0, 0 - Pipe Not Imported..."),
        "  Record 3 - Pipe Has The Same From and To Node " + std::string(name) + " - Pipe Not Imported..."})
    EXPECT_NE(std::find(ilog().begin(), ilog().end(), line), ilog().end())
        << line << ::testing::PrintToString(ilog());
}

// A point past the model's coordinate limits (latitude 88 on a model in
// degrees, whose limits stop at 85; longitude 190) is never placed: its
// line or customer is left out, named with the limits and counted; the
// items beside it are made.
TEST_F(KmlImport, APointPastTheModelsLimitsLeavesItsItemOutAndIsNamed) {
  const std::string kml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml><Document><Folder><name>P</name>\n"
      "<Placemark><LineString><coordinates>0,0 0,1</coordinates></LineString></Placemark>\n"
      "<Placemark><LineString><coordinates>0,1 0.5,88 1,1</coordinates></LineString></Placemark>\n"
      "</Folder><Folder><name>C</name>\n"
      "<Placemark><Point><coordinates>190,10</coordinates></Point></Placemark>\n"
      "<Placemark><Point><coordinates>0.5,0.5</coordinates></Point></Placemark>\n"
      "</Folder></Document></kml>\n";
  options({{"P", "4 PE"}}, "C", 0.001);
  nv::platform::script_answers({NV_ID_NO});
  nv::platform::recorded_messages().clear();
  exchange_state().Import_Left_Out = 0;
  std::string p = doc(kml);
  Import_KML(p, 0);
  EXPECT_EQ(dialog_result(), 0);
  ASSERT_EQ(count(100), 1);
  EXPECT_EQ(count(368), 2);
  ASSERT_EQ(count(448), 1);
  EXPECT_DOUBLE_EQ(cd(1, 406), 0.5);
  for (int32_t n = 1; n <= count(368); ++n) EXPECT_LE(nd(n, 322), 1) << n;
  EXPECT_EQ(GetVtxVal(0, 807), 0) << "no bend of the line left out";
  const std::string tail =
      " - Coordinate Past The Model's Limits (X From -180 To 180, Y From -85 To 85) - Item Not Imported...";
  for (const std::string& line : {"  Record 2" + tail, "  Record 3" + tail})
    EXPECT_EQ(std::count(ilog().begin(), ilog().end(), line), 1) << line << ::testing::PrintToString(ilog());
  EXPECT_EQ(exchange_state().Import_Left_Out, 2);
  // The run's closing box still tells of the coordinates met past the limits.
  const auto& m = nv::platform::recorded_messages();
  EXPECT_EQ(std::count_if(m.begin(), m.end(),
                          [](const auto& b) {
                            return b.text.find("Latitudes Between -85 And 85") != std::string::npos;
                          }),
            1);
  // A merge: the line already joined is not made, yet keeps its number, so
  // the one past the limits is named by its own.
  reset_exchange_log();
  nv::platform::script_answers({NV_ID_NO});
  p = doc(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml><Document><Folder><name>P</name>\n"
      "<Placemark><LineString><coordinates>0,0 0,1</coordinates></LineString></Placemark>\n"
      "<Placemark><LineString><coordinates>0,1 1,86</coordinates></LineString></Placemark>\n"
      "</Folder></Document></kml>\n");
  Import_KML(p, 1);
  EXPECT_EQ(count(100), 1);
  EXPECT_EQ(std::count(ilog().begin(), ilog().end(), "  Record 2" + tail), 1)
      << ::testing::PrintToString(ilog());
}

TEST_F(KmlImport, OurOwnExportReadBackAndMergedAgain) {
  nv::editor::test::make_model({{-0.5, 51.25}, {0.5, 51.25}, {1.5, 51.25}}, {{1, 2}, {2, 3}}, 1);
  nv::editor::Set_Coordinate_Units("Degrees L/L");
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  nv::model::Set_Coord_Limits();
  SetPdtVal(1, 7, "4 PE", 0), SetPdtVal(2, 7, "6 PE", 0);
  SetCdtVal(1, 406, "", 0.1), SetCdtVal(1, 407, "", 51.2505);  // 56 m from the first main
  write_file(tmp / "kmlexp.ini", "1\r\n1\r\n1\r\n2\r\n4 PE\r\nRed\r\n6 PE\r\nBlue\r\n0\r\n0\r\n0\r\n");
  const std::string p = tmp / "out.kml";
  Export_KML(p);
  nv::editor::test::make_model({}, {});
  options({{"4 PE", "4 PE"}, {"6 PE", "6 PE"}}, "Customers", 10);
  nv::platform::script_answers({NV_ID_YES});
  std::string path = p;
  Import_KML(path, 0);
  ASSERT_EQ(count(100), 2);
  EXPECT_EQ(size(1), "4 PE");
  EXPECT_EQ(size(2), "6 PE");
  EXPECT_EQ(count(368), 3);  // the pipes meet at one node; the node folder's points are not read
  EXPECT_EQ(count(448), 1);
  EXPECT_EQ(cd(1, 433), 1);  // within 500 feet of the first main
  EXPECT_EQ(ilog().back(), "  1 Customer Services Created...");
  // A merge of the same document: both ends of each line already joined, the customer already there.
  reset_exchange_log();
  nv::platform::script_answers({NV_ID_NO});
  Import_KML(path, 1);
  EXPECT_EQ(count(100), 2);
  EXPECT_EQ(count(448), 1);
  const std::vector<std::string> shown = messages();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(shown.end() - 2, shown.end()),
            (std::vector<std::string>{"No New Pipe Data Found In Specified Folders...",
                                      "No New Customer Data Found In Specified Folder..."}));
}

// No folder assigned to a pipe size or to customers: said, with the
// file's folders to choose from, and nothing changed ("Failed..." alone
// before).
TEST_F(KmlImport, NoFolderAssignedSaysSoAndNamesTheFilesFolders) {
  options({});
  std::string p = doc(
      "<kml><Document><Folder><name>Mains</name><LineString><coordinates>0,0 0.001,0</coordinates>"
      "</LineString></Folder><Folder><name>Houses</name><Point><coordinates>0,0</coordinates></Point>"
      "</Folder></Document></kml>");
  dialog_result() = 0;
  Import_KML(p, 0);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(count(100), 0);
  EXPECT_EQ(count(368), 0);
  const std::vector<std::string> said = messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("No KML Folder Is Assigned To A Pipe Size Or To Customers..."), std::string::npos)
      << said[0];
  EXPECT_NE(said[0].find("The File's Folders: Mains, Houses"), std::string::npos) << said[0];
  ASSERT_GE(ilog().size(), 2u);
  EXPECT_EQ(ilog()[ilog().size() - 2], "Error - No KML Folder Is Assigned To A Pipe Size Or To Customers...");
  EXPECT_EQ(ilog().back(), "  The File's Folders: Mains, Houses");
}

TEST_F(KmlImport, RefusalsAndBadDocuments) {
  std::string p = doc("<kml></kml>");
  Import_KML(p, 0);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(ilog().back(), "Error - " + tmp.dir() + "kmlimp.ini Not Found!");
  // Degrees over a plane model's feet would only look like a network.
  nv::editor::test::make_model({{1000, 1000}}, {});
  options({{"X", "4"}});
  dialog_result() = 0;
  Import_KML(p, 1);
  EXPECT_EQ(count(100), 0);
  EXPECT_EQ(nv::shell::model_values().Coord_Units, "Feet");
  EXPECT_EQ(messages().size(), 1u);
  // A hundred thousand points in one element: all of them, in one pipe.
  nv::editor::test::make_model({}, {});
  std::string big = "<Folder><name>X</name><LineString><coordinates>";
  for (int i = 0; i < 100000; ++i) big += std::to_string(i * 1e-5) + ",0 ";
  big += "</coordinates></LineString></Folder>";
  p = doc(big);
  Import_KML(p, 0);
  ASSERT_EQ(count(100), 1);
  int32_t a = 0, b = 0;
  GetPXY(1, &a, &b);
  EXPECT_EQ(b - a + 1, 99998);
  // Cut at many places, unclosed tags, garbage: no crash.
  const std::string whole = read_file(std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/kml/ogr.kml");
  for (size_t n = 0; n < whole.size(); n += 7) {
    nv::editor::test::make_model({}, {});
    p = doc(whole.substr(0, n));
    dialog_result() = 0;
    Import_KML(p, 0);
    EXPECT_EQ(dialog_result(), 0) << n;
  }
  p = doc(std::string("<Folder><name>X<Folder><<<>>><LineString><coordinates>1,2,3 4,5\0\xff<Point>", 64));
  Import_KML(p, 0);
  std::vector<std::string> names;
  EXPECT_EQ(Read_KML_Folders(p, names), 2);
  messages();
}

}  // namespace
}  // namespace nv::exchange::test
