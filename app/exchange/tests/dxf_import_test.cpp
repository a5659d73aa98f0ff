// A drawing imported as a network: pipes, nodes and vertices from each
// entity type on a drawing written by ogr2ogr and on hand-made ones, the
// options file, the run log and the note, one undo step, and bad drawings
// refused without harm.
#include "exchange/dxf/dxf_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>

#include "editing/edit_customers.h"
#include "editing/edit_nodes.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_seams.h"
#include "model/tests/model_test_support.h"
#include "platform/num_text.h"

namespace nv::exchange::test {
namespace {

using nv::editor::nd;
using nv::editor::pd;
using nv::model::test::TempFolder;
using nv::model::test::write_file;

constexpr double kPi = std::numbers::pi;

struct Group {
  int code;
  std::string value;
};
std::string dxf(const std::vector<Group>& entities, const std::string& eol = "\n",
                const std::string& version = "") {
  std::string s;
  auto put = [&](int c, const std::string& v) { s += std::to_string(c) + eol + v + eol; };
  if (!version.empty()) {
    put(0, "SECTION"), put(2, "HEADER"), put(9, "$ACADVER"), put(1, version), put(0, "ENDSEC");
  }
  put(0, "SECTION");
  put(2, "ENTITIES");
  for (const auto& g : entities) put(g.code, g.value);
  put(0, "ENDSEC");
  put(0, "EOF");
  return s;
}

class DxfImport : public nv::editor::test::EditTest {
 protected:
  TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    nv::editor::test::make_model({}, {});
    nv::shell::settings_globals().Settings_Folder = tmp.dir();
    nv::shell::model_values().Coord_Units = "Feet";
    nv::model::defaults_state().Item_Default_Flags[10] = 1;
    reset_exchange_log();
    start_undo();
    options();
  }
  // dxfimp.ini: tolerance, arc step (degrees), handles to link IDs, then layer and size pairs.
  void options(double tolerance = 0.01, double arc = 0, int handle = 1,
               const std::vector<std::pair<std::string, std::string>>& layers = {{"Mains", "4 ST"},
                                                                                 {"mains3d", "6 PE"}},
               const std::string& units = "", double scale = 1, double sx = 0, double sy = 0) {
    std::string s;
    auto line = [&](const std::string& v) { s += v + "\r\n"; };
    line(nv::platform::format_double(tolerance));
    line(nv::platform::format_double(arc));
    line(""), line("Feet"), line(""), line(""), line("1"), line(""), line(""), line(units), line("");
    line(std::to_string(handle)), line("0"), line("0");
    line(nv::platform::format_double(scale)), line(nv::platform::format_double(sx)),
        line(nv::platform::format_double(sy));
    for (const auto& [l, size] : layers) line(l), line(size);
    write_file(tmp / "dxfimp.ini", s);
  }
  void run(const std::string& drawing) {
    write_file(tmp / "d.dxf", drawing);
    std::string p = tmp / "d.dxf";
    dialog_result() = 0;
    Import_DXF(p, 0);
  }
  static int32_t pipes() {
    char b[8] = {};
    return int32_t(GetPdtVal(0, b, 100));
  }
  static int32_t nodes() {
    char b[8] = {};
    return int32_t(GetNdtVal(0, b, 368));
  }
  static std::string text(int32_t p, int code) {
    char b[64] = {};
    GetPdtVal(p, b, code);
    return nv::shell::Buffer_To_Text(std::string(b, sizeof b - 1), 0);
  }
  static double node_x(int32_t p, int end) { return nd(int32_t(pd(p, end == 0 ? 81 : 82)), 321); }
  static double node_y(int32_t p, int end) { return nd(int32_t(pd(p, end == 0 ? 81 : 82)), 322); }
  static std::vector<std::array<double, 3>> vertices(int32_t p) {
    int32_t a = 0, b = 0;
    GetPXY(p, &a, &b);
    std::vector<std::array<double, 3>> out;
    for (int32_t v = a; v > 0 && v <= b; ++v)
      out.push_back({GetVtxVal(v, 803), GetVtxVal(v, 804), GetVtxVal(v, 805)});
    return out;
  }
  static const std::vector<std::string>& ilog() { return exchange_log().Import_Log; }
};

TEST_F(DxfImport, TheOgrDrawing) {
  // The drawing ogr2ogr wrote from source.csv: two LWPOLYLINEs, a 3D POLYLINE, a POINT, a HATCH.
  const std::string path = std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/dxf/ogr_drawing.dxf";
  std::filesystem::copy_file(path, tmp / "d.dxf");
  std::string p = tmp / "d.dxf";
  nv::model::defaults_state().Item_Default_Flags[10] = 10;
  Import_DXF(p, 0);
  EXPECT_EQ(dialog_result(), 0);
  ASSERT_EQ(pipes(), 2);  // "Services" is not a pipe layer; the lower-case table row still matches "Mains3D"
  EXPECT_EQ(nodes(), 4);
  EXPECT_EQ(text(1, 7), "4 ST");
  EXPECT_EQ(text(1, 43), "20000");
  EXPECT_EQ(pd(1, 28), 4);
  EXPECT_EQ(node_x(1, 0), 100);
  EXPECT_EQ(node_y(1, 0), 200);
  EXPECT_EQ(node_x(1, 1), 400);
  EXPECT_EQ(node_y(1, 1), 380);
  EXPECT_EQ(vertices(1), (std::vector<std::array<double, 3>>{{350.5, 420.25, 0}}));
  EXPECT_NEAR(pd(1, 9), std::hypot(250.5, 220.25) + std::hypot(49.5, 40.25), 1e-3);
  EXPECT_EQ(text(2, 7), "6 PE");
  EXPECT_EQ(text(2, 43), "20002");
  EXPECT_EQ(vertices(2), (std::vector<std::array<double, 3>>{{30, 40, 2.5}}));
  EXPECT_FLOAT_EQ(float(nd(int32_t(pd(2, 81)), 313)), 1.5f);
  EXPECT_FLOAT_EQ(float(nd(int32_t(pd(2, 82)), 345)), 3.0f);
  EXPECT_NEAR(pd(2, 9), std::sqrt(400 + 400 + 1) + std::sqrt(25.25 * 25.25 + 27.25 * 27.25 + 0.25), 1e-3);
  EXPECT_EQ(text(1, 10), "FT");  // a blank pipe length unit: as every road writes feet
  // New nodes are numbered by the increment.
  EXPECT_EQ(nv::shell::Buffer_To_Text(
                [&] {
                  char b[64] = {};
                  GetNdtVal(1, b, 301);
                  return std::string(b, 63);
                }(),
                0),
            "10");
  EXPECT_EQ(ilog(), (std::vector<std::string>{"  Looking For Entities Section...", "  Looking For Pipes...",
                                              "  Successful - 2 Pipes & 4 Nodes Created..."}));
  const std::string& notes = nv::shell::model_io_state().Notes;
  EXPECT_NE(notes.find(" - Imported From DXF File: " + p +
                       "\r\n   Fuzzy Tolerance: 0.01\r\n   Source File Dated: "),
            std::string::npos);
  // The whole import is one undo step.
  nv::editor::CMD_Undo();
  for (int32_t i = 1; i <= 2; ++i) EXPECT_LT(GetPdtChanged(i), 0);
  for (int32_t i = 1; i <= 4; ++i) EXPECT_LT(int16_t(GetNdtChanged(i)), 0);
}

TEST_F(DxfImport, ArcsFromTheirCentreWithAndWithoutSteps) {
  const std::vector<Group> arc = {{0, "ARC"}, {5, "A1"},  {8, "MAINS"}, {10, "0"}, {20, "0"},
                                  {30, "2"},  {40, "10"}, {50, "0"},    {51, "90"}};
  options(0.01, 10);
  run(dxf(arc));
  ASSERT_EQ(pipes(), 1);
  EXPECT_EQ(pd(1, 28), 4);
  const auto v = vertices(1);
  ASSERT_EQ(v.size(), 8u);  // 10 to 80 degrees from the start
  for (int i = 0; i < 8; ++i) {
    const double a = (i + 1) * 10 * kPi / 180;
    EXPECT_NEAR(v[size_t(i)][0], 10 * std::cos(a), 1e-6);
    EXPECT_NEAR(v[size_t(i)][1], 10 * std::sin(a), 1e-6);
    EXPECT_EQ(v[size_t(i)][2], 2);  // the arc's elevation, not 0
  }
  EXPECT_NEAR(pd(1, 9), 10 * kPi / 2, 1e-4);
  EXPECT_NEAR(node_x(1, 0), 10, 1e-9);
  EXPECT_NEAR(node_y(1, 1), 10, 1e-9);
  // Without steps: one arc vertex at the centre holding radius and sweep.
  options(0.01, 0);
  run(dxf(arc));
  ASSERT_EQ(pipes(), 2);
  EXPECT_EQ(pd(2, 28), 2);
  int32_t a = 0, b = 0;
  GetPXY(2, &a, &b);
  ASSERT_EQ(a, b);
  EXPECT_EQ(GetVtxVal(a, 802), 8);
  EXPECT_EQ(GetVtxVal(a, 803), 10);
  EXPECT_NEAR(GetVtxVal(a, 804), kPi / 2, 1e-6);
  EXPECT_EQ(pd(2, 81), pd(1, 81));  // the ends found the nodes of the first
  // Mirrored by its extrusion: from 540 - 90 to 540 - 0 degrees about x -5.
  std::vector<Group> mirrored = arc;
  mirrored[3].value = "5";
  mirrored.push_back({230, "-1"});
  run(dxf(mirrored));
  ASSERT_EQ(pipes(), 3);
  EXPECT_NEAR(node_x(3, 0), -5, 1e-6);
  EXPECT_NEAR(node_y(3, 0), 10, 1e-6);
  EXPECT_NEAR(node_x(3, 1), -15, 1e-6);
  EXPECT_NEAR(node_y(3, 1), 0, 1e-6);
  // A sweep of at most 0.01 radian is a straight pipe of the arc's length.
  std::vector<Group> tiny = {{0, "ARC"},   {8, "MAINS"}, {10, "100"}, {20, "0"},
                             {40, "1000"}, {50, "0"},    {51, "0.5"}};
  run(dxf(tiny));
  ASSERT_EQ(pipes(), 4);
  EXPECT_EQ(pd(4, 28), 0);
  EXPECT_NEAR(pd(4, 9), 1000 * 0.5 * kPi / 180, 1e-3);
}

TEST_F(DxfImport, PolylinesBulgesAndSplines) {
  options(0.01, 10);
  // A semicircle by a bulge of 1 from (0,0) to (10,0): counter-clockwise below the axis.
  run(dxf(
      {{0, "LWPOLYLINE"}, {8, "Mains"}, {90, "2"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"}}));
  ASSERT_EQ(pipes(), 1);
  auto v = vertices(1);
  ASSERT_EQ(v.size(), 17u);
  for (int i = 0; i < 17; ++i) {
    const double a = kPi + (i + 1) * 10 * kPi / 180;
    EXPECT_NEAR(v[size_t(i)][0], 5 + 5 * std::cos(a), 1e-6);
    EXPECT_NEAR(v[size_t(i)][1], 5 * std::sin(a), 1e-6);
  }
  EXPECT_NEAR(pd(1, 9), 5 * kPi, 1e-4);
  // A bulge of 0 is a straight segment; the last point is the end node, not a vertex.
  run(dxf({{0, "LWPOLYLINE"}, {8, "Mains"}, {10, "0"}, {20, "100"}, {42, "0"}, {10, "30"}, {20, "140"}}));
  ASSERT_EQ(pipes(), 2);
  EXPECT_EQ(pd(2, 28), 0);
  EXPECT_TRUE(vertices(2).empty());
  EXPECT_NEAR(pd(2, 9), 50, 1e-4);
  // A POLYLINE: flags 16 and 9 passed over, the header's elevation for
  // vertices without their own, its colour from the header.
  run(dxf({{0, "POLYLINE"}, {8, "Mains"},  {30, "7"},  {62, "3"},     {0, "VERTEX"}, {10, "0"},
           {20, "200"},     {0, "VERTEX"}, {10, "99"}, {20, "99"},    {70, "16"},    {0, "VERTEX"},
           {10, "5"},       {20, "200"},   {70, "9"},  {0, "VERTEX"}, {10, "10"},    {20, "200"},
           {70, "32"},      {0, "VERTEX"}, {10, "10"}, {20, "210"},   {0, "SEQEND"}, {8, "Mains"}}));
  ASSERT_EQ(pipes(), 3);
  EXPECT_EQ(vertices(3), (std::vector<std::array<double, 3>>{{10, 200, 7}}));
  EXPECT_EQ(pd(3, 27), 65280);
  EXPECT_NEAR(pd(3, 9), 20, 1e-4);
  // A vertex on another layer: no pipe, and the scan goes on.
  run(dxf({{0, "POLYLINE"},
           {8, "Mains"},
           {0, "VERTEX"},
           {10, "0"},
           {20, "300"},
           {0, "VERTEX"},
           {8, "Other"},
           {10, "10"},
           {20, "300"},
           {0, "SEQEND"},
           {0, "LINE"},
           {8, "Mains"},
           {10, "0"},
           {20, "400"},
           {11, "5"},
           {21, "400"}}));
  ASSERT_EQ(pipes(), 4);
  EXPECT_EQ(node_y(4, 0), 400);
  // No SEQEND: the polyline ends at the section's end.
  run(dxf({{0, "POLYLINE"},
           {8, "Mains"},
           {0, "VERTEX"},
           {10, "0"},
           {20, "500"},
           {0, "VERTEX"},
           {10, "8"},
           {20, "500"}}));
  ASSERT_EQ(pipes(), 5);
  // A SPLINE follows its control points.
  run(dxf({{0, "SPLINE"},
           {8, "Mains"},
           {10, "0"},
           {20, "600"},
           {10, "5"},
           {20, "605"},
           {10, "10"},
           {20, "600"}}));
  ASSERT_EQ(pipes(), 6);
  EXPECT_EQ(vertices(6), (std::vector<std::array<double, 3>>{{5, 605, 0}}));
  EXPECT_NEAR(pd(6, 9), 2 * std::sqrt(50.0), 1e-4);
}

TEST_F(DxfImport, EndsNodesAndLengths) {
  options(0.5, 0, 0);
  // Both ends within the tolerance of one node: nothing; too short, its
  // ends within the tolerance of one place: no pipe and no node either.
  run(dxf({{0, "LINE"}, {5, "H1"}, {8, "Mains"}, {10, "0"}, {20, "0"}, {11, "100"}, {21, "0"}}));
  ASSERT_EQ(pipes(), 1);
  EXPECT_EQ(text(1, 43), "");  // handles not taken
  run(dxf({{0, "LINE"}, {8, "Mains"}, {10, "0.1"}, {20, "0"}, {11, "0.2"}, {21, "0.1"}}));
  EXPECT_EQ(pipes(), 1);
  EXPECT_EQ(nodes(), 2);
  run(dxf({{0, "LINE"}, {8, "Mains"}, {10, "200"}, {20, "0"}, {11, "200.3"}, {21, "0"}}));
  EXPECT_EQ(pipes(), 1);
  EXPECT_EQ(nodes(), 2);
  // The nearest node within the tolerance, not the first one in the box
  // (two nodes the model has, 0.3 apart: no drawing's ends make such).
  int16_t step = 1;
  nv::editor::Add_New_Node(200, 0, 0, step);
  nv::editor::Add_New_Node(200.3, 0, 0, step);
  run(dxf({{0, "LINE"}, {8, "Mains"}, {10, "200.2"}, {20, "0"}, {11, "200.2"}, {21, "50"}}));
  ASSERT_EQ(pipes(), 2);
  EXPECT_EQ(node_x(2, 0), 200.3);
  // Scale, shift and a metre pipe unit: lengths in metres of the placed drawing.
  options(0.01, 0, 0, {{"MAINS", "2 PE"}}, "Metres", 2, 1000, 2000);
  run(dxf({{0, "LINE"}, {8, "Mains"}, {10, "0"}, {20, "0"}, {11, "3"}, {21, "4"}}));
  ASSERT_EQ(pipes(), 3);
  EXPECT_EQ(node_x(3, 0), 1000);
  EXPECT_EQ(node_y(3, 1), 2008);
  EXPECT_NEAR(pd(3, 9), 10 * 0.3048, 1e-5);
  EXPECT_EQ(text(3, 10), "M");  // the option's "Metres" in its records' spelling
  // A point past the model's limits (a drawing in millimetres, or in
  // another projection) makes no pipe: its entity is named with the limits,
  // never moved onto them.
  options(0.01, 0, 0, {{"MAINS", "2 PE"}}, "", 1, 0, 0);
  messages();
  run(dxf({{0, "LINE"}, {8, "Mains"}, {10, "0"}, {20, "0"}, {11, "2e9"}, {21, "0"}}));
  EXPECT_EQ(pipes(), 3);
  EXPECT_EQ(std::count_if(ilog().begin(), ilog().end(),
                          [](const std::string& l) {
                            return l.find(" - Coordinate Past The Model's Limits (X From -999999999 To "
                                          "999999999, Y From -999999999 To 999999999) - Item Not "
                                          "Imported...") != std::string::npos;
                          }),
            1)
      << ::testing::PrintToString(ilog());
  // Negative coordinates inside the limits are not reported.
  run(dxf({{0, "LINE"}, {8, "Mains"}, {10, "-5000"}, {20, "-7000"}, {11, "-5100"}, {21, "-7000"}}));
  EXPECT_TRUE(messages().empty());
}

// The imports' one rule of ends and lengths: an entity back to its first
// place is no pipe and makes no node (two nodes at one place before), nor
// one through a place the store does not keep (a pipe of 0 ft before,
// unsaid); the log
// names each entity, by its handle or its number among the pipe entities.
TEST_F(DxfImport, LoopsAndLengthsPastARecordMakeNothingAndAreNamed) {
  run(dxf({{0, "LWPOLYLINE"}, {8, "Mains"}, {10, "0"}, {20, "0"}, {10, "100"}, {20, "0"}, {10, "0"}, {20, "0"},
           {0, "LINE"}, {5, "2A"}, {8, "Mains"}, {10, "0"}, {20, "0"}, {11, "1e39"}, {21, "0"},
           {0, "LINE"}, {8, "Mains"}, {10, "0"}, {20, "0"}, {11, "30"}, {21, "40"}}));
  ASSERT_EQ(pipes(), 1);
  EXPECT_EQ(nodes(), 2);
  EXPECT_EQ(GetVtxVal(0, 807), 0);  // the loop's bend was never made
  EXPECT_NEAR(pd(1, 9), 50, 1e-9);
  EXPECT_EQ(node_x(1, 1), 30);
  const std::vector<std::string> want = {
      "  Entity 1 - Pipe Has The Same From and To Node At 0, 0 - Pipe Not Imported...",
      // A point at 1e39 is past the store's range of a place before the
      // length along it is past a single's.
      "  Entity 2A - Coordinate Out Of Range - Item Not Imported...",
      "  Successful - 1 Pipes & 2 Nodes Created..."};
  for (const std::string& line : want)
    EXPECT_NE(std::find(ilog().begin(), ilog().end(), line), ilog().end())
        << line << ::testing::PrintToString(ilog());
  // A loop through a node the model has: no pipe, the node named.
  run(dxf({{0, "LWPOLYLINE"}, {5, "3B"}, {8, "Mains"}, {10, "30"}, {20, "40"}, {10, "90"}, {20, "40"},
           {10, "30.001"}, {20, "40"}}));
  EXPECT_EQ(pipes(), 1);
  EXPECT_EQ(nodes(), 2);
  EXPECT_EQ(ilog().back(), "  Failed - 0 Pipes & 0 Nodes Created...") << ::testing::PrintToString(ilog());
  char name[64] = {};
  GetNdtVal(int32_t(pd(1, 82)), name, 301);
  EXPECT_NE(std::find(ilog().begin(), ilog().end(),
                      "  Entity 3B - Pipe Has The Same From and To Node " + std::string(name) +
                          " - Pipe Not Imported..."),
            ilog().end())
      << ::testing::PrintToString(ilog());
}

// A polyline flagged closed (group 70, bit 1) is a pipe from its first point
// to its last, and the log says its closing segment was left out; one whose
// last point is its first says nothing more than that its ends are one node.
TEST_F(DxfImport, AClosedPolylineSaysItsClosingSegmentIsLeftOut) {
  run(dxf({{0, "LWPOLYLINE"}, {5, "2F"}, {8, "Mains"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "100"}, {20, "0"},
           {10, "100"}, {20, "100"}, {0, "POLYLINE"}, {8, "Mains"}, {70, "1"}, {0, "VERTEX"}, {10, "500"},
           {20, "0"}, {0, "VERTEX"}, {10, "600"}, {20, "0"}, {0, "SEQEND"}, {0, "LWPOLYLINE"}, {5, "4A"},
           {8, "Mains"}, {70, "0"}, {10, "0"}, {20, "300"}, {10, "100"}, {20, "300"}}));
  ASSERT_EQ(pipes(), 3);
  EXPECT_NEAR(pd(1, 9), 200, 1e-9);
  for (const std::string line : {"  Entity 2F - Closed Polyline - Its Closing Segment Not Imported...",
                                 "  Entity 2 - Closed Polyline - Its Closing Segment Not Imported..."})
    EXPECT_NE(std::find(ilog().begin(), ilog().end(), line), ilog().end())
        << line << ::testing::PrintToString(ilog());
  EXPECT_EQ(std::count_if(ilog().begin(), ilog().end(),
                          [](const std::string& l) { return l.find("Closed Polyline") != std::string::npos; }),
            2);
}

TEST_F(DxfImport, TextsOfLaterReleasesAndLineEnds) {
  // A UTF-8 layer name of a 2007 drawing matches the table's Windows-1252 name.
  options(0.01, 0, 0, {{"M\xe4ins", "4 ST"}});
  const std::vector<Group> line = {{0, "LINE"}, {8, "M\xc3\xa4ins"}, {10, "0"},
                                   {20, "0"},   {11, "10"},          {21, "0"}};
  run(dxf(line, "\n", "AC1018"));
  EXPECT_EQ(pipes(), 0);
  run(dxf(line, "\r\n", "AC1021"));
  EXPECT_EQ(pipes(), 1);
  // A table that matches nothing: the scan runs, the line says it made
  // nothing ("Successful - 0 Pipes" before).
  reset_exchange_log();
  options(0.01, 0, 0, {{"NONE", "4 ST"}});
  run(dxf(line));
  EXPECT_EQ(ilog().back(), "  Failed - 0 Pipes & 0 Nodes Created...");
  // An empty table: no scan, no line.
  reset_exchange_log();
  options(0.01, 0, 0, {});
  run(dxf(line));
  EXPECT_EQ(ilog().back(), "  Looking For Pipes...");
  EXPECT_EQ(pipes(), 1);
}

TEST_F(DxfImport, FailuresAndBadDrawings) {
  // Through the dispatcher: a missing options file, a drawing without entities.
  reset_exchange_seams();
  // The options dialog has its own tests; here it goes on as it found things.
  exchange_seams().SetDXFImport = [](const std::string&) {};
  std::filesystem::remove(tmp / "dxfimp.ini");
  write_file(tmp / "d.dxf", dxf({}));
  Import_Dispatch(7, tmp / "d.dxf", 0, 1);
  EXPECT_EQ(ilog()[0], "Processing " + (tmp / "d.dxf"));
  EXPECT_EQ(ilog()[1], "Error - " + tmp.dir() + "dxfimp.ini Not Found!");
  EXPECT_EQ(ilog().back(), "Error - Import Failed!!!");
  options();
  reset_exchange_log();
  write_file(tmp / "d.dxf", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n");
  Import_Dispatch(7, tmp / "d.dxf", 0, 1);
  EXPECT_NE(std::find(ilog().begin(), ilog().end(), "Error - ENTITIES Section Not Found"), ilog().end());
  EXPECT_EQ(ilog().back(), "Error - Import Failed!!!");
  // A code line that is not a number, a binary drawing, an arc of too many points.
  for (const std::string& bad :
       {std::string("0\nSECTION\n2\nENTITIES\n0\nLINE\nxx\n8\n"), std::string("AutoCAD Binary DXF\r\n\x1a"),
        dxf({{0, "LWPOLYLINE"}, {8, "Mains"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"}})}) {
    options(0.01, 0.001);
    reset_exchange_log();
    messages();
    write_file(tmp / "d.dxf", bad);
    Import_Dispatch(7, tmp / "d.dxf", 0, 1);
    EXPECT_EQ(ilog().back(), "Error - Import Failed!!!");
    EXPECT_EQ(messages(), std::vector<std::string>{"An Error Has Occured During The Import Operation ..."});
  }
  // A drawing cut at every byte, a megabyte line and garbage: refused or read, never a crash.
  options();
  const std::string whole = dxf({{0, "POLYLINE"},
                                 {8, "Mains"},
                                 {0, "VERTEX"},
                                 {10, "0"},
                                 {20, "0"},
                                 {42, "0.5"},
                                 {0, "VERTEX"},
                                 {10, "8"},
                                 {20, "1"},
                                 {0, "SEQEND"},
                                 {0, "ARC"},
                                 {8, "Mains"},
                                 {10, "3"},
                                 {20, "3"},
                                 {40, "2"},
                                 {50, "10"},
                                 {51, "200"},
                                 {230, "-1"}});
  std::vector<std::string> drawings;
  for (std::size_t n = 0; n <= whole.size(); ++n) drawings.push_back(whole.substr(0, n));
  drawings.push_back("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n" + std::string(1 << 20, 'M') + "\n0\nENDSEC\n");
  std::mt19937 rng(7);
  for (int i = 0; i < 50; ++i) {
    std::string g(400, ' ');
    for (char& c : g) c = "0123456789\n-.eE ABC"[rng() % 20];
    drawings.push_back("0\nSECTION\n2\nENTITIES\n" + g);
  }
  for (const auto& d : drawings) {
    write_file(tmp / "d.dxf", d);
    std::string p = tmp / "d.dxf";
    dialog_result() = 0;
    try {
      Import_DXF(p, 0);
    } catch (const DxfReadFailure&) {
    }
  }
  messages();
  // A garbled options file reads as zeros and empty texts.
  std::string junk(300, '\0');
  for (char& c : junk) c = char(rng());
  write_file(tmp / "dxfimp.ini", junk);
  DxfImportOptions o;
  EXPECT_TRUE(read_dxf_import_options(tmp / "dxfimp.ini", o));
  run(dxf({{0, "LINE"}, {8, "Mains"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}}));
}

// dxfimp.ini with the customer, service and valve layers named.
std::string pass_options(const std::string& valve, const std::string& cust, int entity,
                         const std::string& service, int multiple, int text_id) {
  std::string s;
  for (const std::string& l :
       {std::string("0.5"), std::string("0"), valve, std::string("Feet"), std::string(""), cust,
        std::to_string(entity), service, std::string(""), std::string(""), std::string(""), std::string("0"),
        std::to_string(multiple), std::to_string(text_id), std::string("1"), std::string("0"),
        std::string("0"), std::string("MAINS"), std::string("4 ST")})
    s += l + "\r\n";
  return s;
}

TEST_F(DxfImport, CustomersServiceLinesAndValves) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
  ResetPipeFacSettings(1, 1, 0, "PSIG", 0);
  // Customers from TEXT entities: the text as link ID, the layer tested on the
  // whole entity, no value carried from the entity before.
  write_file(tmp / "dxfimp.ini", pass_options("", "cust", 1, "", 0, 1));
  nv::platform::script_answers({NV_ID_NO});  // no supply mains
  run(dxf({{0, "TEXT"},
           {8, "CUST"},
           {1, "C-1"},
           {10, "10"},
           {20, "30"},
           {30, "4"},
           {0, "TEXT"},
           {10, "50"},
           {20, "30"},
           {1, "C-2"},
           {8, "OTHER"},
           {0, "TEXT"},
           {8, "Cust"},
           {1, "C-3"},
           {10, "60"},
           {0, "INSERT"},
           {8, "CUST"},
           {10, "1"},
           {20, "1"}}));
  char b[8] = {};
  ASSERT_EQ(int32_t(GetCdtVal(0, b, 448)), 2);
  EXPECT_EQ(nv::editor::cd(1, 406), 10);
  EXPECT_EQ(nv::editor::cd(1, 407), 30);
  EXPECT_FLOAT_EQ(float(nv::editor::cd(1, 435)), 4);
  EXPECT_EQ(nv::editor::Get_Cust_Str(1, 422), "C-1");
  EXPECT_EQ(nv::editor::cd(2, 406), 60);
  EXPECT_EQ(nv::editor::cd(2, 407), 0);  // not the 30 of the entity before
  EXPECT_EQ(ilog().back(), "  Successful - 2 New Customers Created...");
  // A merge over the same drawing makes none; one past the model's limits
  // is left out and named.
  const std::vector<Group> again = {{0, "TEXT"}, {8, "CUST"}, {10, "10.2"}, {20, "30"},
                                    {0, "TEXT"}, {8, "CUST"}, {10, "5e9"},  {20, "30"}};
  write_file(tmp / "d.dxf", dxf(again));
  std::string p = tmp / "d.dxf";
  nv::platform::script_answers({NV_ID_NO});
  Import_DXF(p, 1);
  ASSERT_EQ(int32_t(GetCdtVal(0, b, 448)), 2);
  EXPECT_NE(ilog().end(), std::find(ilog().begin(), ilog().end(),
                                    "  Customer TEXT - Coordinate Past The Model's Limits (X From -999999999 To "
                                    "999999999, Y From -999999999 To 999999999) - Item Not Imported..."))
      << ::testing::PrintToString(ilog());
  // Two customers drawn at one point, several allowed: both made in a merge.
  write_file(tmp / "dxfimp.ini", pass_options("", "CUST", 1, "", 1, 0));
  write_file(tmp / "d.dxf", dxf({{0, "TEXT"},
                                 {8, "CUST"},
                                 {10, "70"},
                                 {20, "30"},
                                 {0, "TEXT"},
                                 {8, "CUST"},
                                 {10, "70"},
                                 {20, "30"}}));
  nv::platform::script_answers({NV_ID_YES});  // supply mains: the nearest pipe
  Import_DXF(p, 1);
  ASSERT_EQ(int32_t(GetCdtVal(0, b, 448)), 4);
  EXPECT_EQ(nv::editor::cd(4, 433), 1);
  EXPECT_EQ(nv::editor::cd(4, 416), 70);
  EXPECT_EQ(nv::editor::cd(4, 417), 0);

  // Service lines: only on the service layer; vertices run from the tap towards the customer.
  write_file(tmp / "dxfimp.ini", pass_options("", "CUST", 1, "SERV", 0, 0));
  run(dxf({{0, "LWPOLYLINE"}, {8, "SERV"}, {10, "10"}, {20, "30"}, {10, "12"},  {20, "20"},
           {10, "14"},        {20, "10"},  {10, "15"}, {20, "0"},  {0, "LINE"}, {8, "serv"},
           {10, "60"},        {20, "-5"},  {11, "60"}, {21, "0"},  {0, "LINE"}, {8, "MAINS2"},
           {10, "70"},        {20, "30"},  {11, "80"}, {21, "0"}}));
  EXPECT_EQ(nv::editor::cd(1, 416), 15);
  EXPECT_EQ(nv::editor::cd(1, 417), 0);
  int32_t first = 0, last = 0;
  double x = 0, y = 0, tx = 0, ty = 0;
  GetCXY(1, &x, &y, &tx, &ty, &first, &last);
  ASSERT_EQ(last - first, 1);
  EXPECT_EQ(GetVtxVal(first, 803), 14);
  EXPECT_EQ(GetVtxVal(last, 803), 12);
  EXPECT_EQ(GetVtxVal(first, 801), nv::editor::cd(1, 401));
  EXPECT_EQ(nv::editor::cd(1, 418), 4);
  EXPECT_EQ(nv::editor::cd(1, 433), 1);  // tapped into the pipe at its end
  // The customer at the line's last end: tap at the first, no vertices.
  EXPECT_EQ(nv::editor::cd(2, 417), -5);
  EXPECT_EQ(nv::editor::cd(2, 418), 0);
  EXPECT_EQ(nv::editor::cd(3, 416), 70);  // the line on another layer made no service line
  EXPECT_EQ(ilog().back(), "  Successful - 2 Service Lines Created...");
  nv::editor::CMD_Undo();  // the tap and line of customer 1 come back
  EXPECT_EQ(nv::editor::cd(1, 416), 0);

  // Valves: a node marked, a pipe tapped, the tapped node found again.
  write_file(tmp / "dxfimp.ini", pass_options("VALVES", "", 1, "", 0, 0));
  reset_exchange_log();
  run(dxf({{0, "POINT"},  {8, "VALVES"}, {10, "0.1"},  {20, "0"},     {0, "INSERT"},
           {8, "VALVES"}, {10, "40"},    {20, "0.2"},  {0, "INSERT"}, {8, "VALVES"},
           {10, "40"},    {20, "0.2"},   {0, "POINT"}, {8, "VALVES"}, {10, "500"},
           {20, "500"},   {0, "POINT"},  {8, "OTHER"}, {10, "100"},   {20, "0"}}));
  EXPECT_EQ(nd(1, 371), 1);
  EXPECT_EQ(nd(2, 371), 0);
  EXPECT_EQ(ilog().back(), "  Successful - 2 New Valve Nodes Created...");
  EXPECT_EQ(nodes(), 3);
}

TEST_F(DxfImport, ServicesNeedPipesAndCustomers) {
  write_file(tmp / "dxfimp.ini", pass_options("", "CUST", 2, "SERV", 0, 0));
  messages();
  run(dxf({}));
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Unable To Import Services. No Pipes Were Found In The Model."});
}

}  // namespace
}  // namespace nv::exchange::test
