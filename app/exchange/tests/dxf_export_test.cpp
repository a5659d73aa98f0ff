// The model's items as drawing entities (pipes, labels, customers and
// annotation), and the whole drawing written to disk, read back by the
// background reader and by the GDAL tools.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "exchange/tests/run_command.h"
#include "exchange/dxf/dxf_annotation.h"
#include "exchange/dxf/dxf_customers.h"
#include "exchange/dxf/dxf_export.h"
#include "exchange/dxf/dxf_import.h"
#include "exchange/dxf/dxf_labels.h"
#include "exchange/dxf/dxf_nodes.h"
#include "exchange/dxf/dxf_pipes.h"
#include "model/tests/model_test_support.h"
#include "platform/ui_hooks.h"
#include "store/gis/exports_dxf.h"

namespace nv::exchange::test {
namespace {

using nv::model::test::TempFolder;

// A drawing's entities, each the group pairs from its "0" group on.
using Group = std::pair<int, std::string>;
using Entity = std::vector<Group>;
std::vector<Entity> entities_of(const std::string& t) {
  std::vector<Entity> out;
  std::size_t at = 0;
  auto line = [&](std::string& s) {
    const std::size_t e = t.find("\r\n", at);
    if (e == std::string::npos) return false;
    s = t.substr(at, e - at);
    at = e + 2;
    return true;
  };
  std::string c, v;
  while (line(c) && line(v)) {
    const int code = std::stoi(c);
    if (code == 0) out.emplace_back();
    if (!out.empty()) out.back().push_back({code, v});
  }
  return out;
}
std::string val(const Entity& e, int code, int nth = 0) {
  for (const auto& [c, v] : e)
    if (c == code && nth-- == 0) return v;
  return "<none>";
}
double num(const Entity& e, int code, int nth = 0) { return std::stod(val(e, code, nth)); }
std::vector<Entity> of_kind(const std::vector<Entity>& all, const std::string& kind,
                            const std::string& layer = "") {
  std::vector<Entity> out;
  for (const Entity& e : all)
    if (val(e, 0) == kind && (layer.empty() || val(e, 8) == layer)) out.push_back(e);
  return out;
}
// The vertices of the n-th polyline.
std::vector<Entity> vertices(const std::vector<Entity>& all, int n = 0) {
  std::vector<Entity> out;
  int seen = -1;
  bool in = false;
  for (const Entity& e : all) {
    if (val(e, 0) == "POLYLINE") in = ++seen == n;
    if (val(e, 0) == "SEQEND") in = false;
    if (in && val(e, 0) == "VERTEX") out.push_back(e);
  }
  return out;
}
std::vector<std::string> texts(const std::vector<Entity>& all, const std::string& layer) {
  std::vector<std::string> out;
  for (const Entity& e : of_kind(all, "TEXT", layer)) out.push_back(val(e, 1));
  return out;
}

class DxfExport : public nv::editor::test::EditTest {
 protected:
  DxfExportRun run;
  void SetUp() override {
    EditTest::SetUp();
    nv::editor::Set_View_Setting(10, 1);
    for (int16_t s : {120, 121, 137, 139, 148}) nv::editor::Set_View_Setting(s, 0);
  }
  void pipes(const std::vector<std::pair<double, double>>& nodes, const std::vector<nv::editor::test::Pipe>& p,
             int32_t customers = 0) {
    nv::editor::test::make_model(nodes, p, customers);
    ResetPipeFacSettings(1, int32_t(p.size()), 0, "PSIG", 0);
    for (int32_t i = 1; i <= int32_t(p.size()); ++i) SetPdtVal(i, 27, "", -1), SetPdtVal(i, 26, "", 0);
  }
  std::vector<Entity> write_pipes() {
    DxfOut out;
    Write_Pipe_Entities(out, run, 0);
    return entities_of(out.text);
  }
  // An arc pipe: its vertex holds the radius and the included angle.
  void arc(int32_t pipe, int16_t style, double radius, double degrees) {
    const int32_t base = int32_t(GetVtxVal(0, 807));
    ReallocVtx(base + 1);
    SetVtxVal(base + 1, 801, GetPdtVal(pipe, nullptr, 1));
    SetVtxVal(base + 1, 803, radius);
    SetVtxVal(base + 1, 804, degrees * 3.14159265358979 / 180);
    SetVtxVal(0, 807, base + 1);
    SetPdtVal(pipe, 28, "", style);
    UpdatePXY(pipe, base + 1, base + 1, 0);
  }
  void polyline(int32_t pipe, const std::vector<std::array<double, 3>>& pts) {
    const int32_t base = int32_t(GetVtxVal(0, 807));
    ReallocVtx(base + int32_t(pts.size()));
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const int32_t v = base + 1 + int32_t(i);
      SetVtxVal(v, 801, GetPdtVal(pipe, nullptr, 1));
      SetVtxVal(v, 803, pts[i][0]);
      SetVtxVal(v, 804, pts[i][1]);
      SetVtxVal(v, 805, pts[i][2]);
    }
    SetVtxVal(0, 807, base + int32_t(pts.size()));
    SetPdtVal(pipe, 28, "", 4);
    UpdatePXY(pipe, base + 1, base + int32_t(pts.size()), 0);
  }
};

TEST(DxfDirection, TheSegmentRule) {
  struct Case {
    double x1, y1, x2, y2, tol;
    float want;
  };
  for (const Case& c : {Case{0, 0, 0, 10, 0.01, 1.5707964f}, Case{0, 10, 0, 0, 0.01, 4.712389f},
                        Case{5, 5, 5.005, 5.005, 0.01, -2.3561945f}, Case{0, 0, 10, 0, 0.01, 0},
                        Case{10, 0, 0, 0, 0.01, 3.1415927f}, Case{0, 0, 10, 10, 0.01, 0.7853982f},
                        // Degrees: the tolerance is a hundredth of a foot there.
                        Case{-80, 40, -80.0001, 40.0001, 0.01 / 364000, 2.3561945f}})
    EXPECT_NEAR(Segment_Direction(c.x1, c.y1, c.x2, c.y2, c.tol), c.want, 1e-6) << c.x2 << "," << c.y2;
}

TEST_F(DxfExport, StraightPipesWidthsColoursSymbolsAndArrows) {
  pipes({{0, 0}, {0, 10}, {10, 10}, {10, 20}, {20, 20}},
        {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}});
  SetPdtVal(1, 29, "", 3), SetPdtVal(1, 30, "", 2), SetPdtVal(1, 12, "", 5);
  SetPdtVal(2, 29, "", 0), SetPdtVal(2, 12, "", -5);
  SetPdtVal(3, 4, "", 2);                          // a compressor
  SetPdtVal(4, 4, "", 1), SetPdtVal(4, 12, "", 5);  // a regulator: no symbol, no arrow
  SetPdtVal(5, 12, "", 0);                          // no flow, no arrow
  SetPdtVal(2, 27, "", 255), UpdatePXY(2, 0, 0, 1);
  run.options[6] = "2", run.options[16] = "5", run.options[18] = "1.5", run.options[19] = "3";
  run.pipe = {1005, 1006, 1018, 1022, 1024};
  auto all = write_pipes();
  auto polylines = of_kind(all, "POLYLINE");
  ASSERT_EQ(polylines.size(), 5u);
  const Entity& p1 = polylines[0];
  EXPECT_EQ(val(p1, 8), "NV_PIPE");
  EXPECT_EQ(val(p1, 6), "NV_DASHED");
  EXPECT_EQ(val(p1, 48), " 5 ");
  EXPECT_EQ(val(p1, 40), " 6 ");  // 3 x 2 / 1
  EXPECT_EQ(val(p1, 62), "256");  // the default colour
  EXPECT_EQ(val(p1, 70), "<none>");
  EXPECT_EQ(val(polylines[1], 40), " 2 ");  // no thickness of its own
  EXPECT_EQ(val(polylines[1], 48), " 1 ");  // continuous
  EXPECT_EQ(val(polylines[1], 62), "10");   // red
  const auto v = vertices(all, 0);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(val(v[1], 20), "10");
  EXPECT_EQ(val(v[1], 30), " 0 ");
  auto arrows = of_kind(all, "INSERT", "NV_PIPE_FLOW");
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_EQ(val(arrows[0], 2), "NV_FLOW");
  EXPECT_NEAR(num(arrows[0], 10), 0, 1e-5);
  EXPECT_NEAR(num(arrows[0], 20), 5, 1e-5);
  EXPECT_NEAR(num(arrows[0], 50), 90, 1e-4);
  EXPECT_EQ(val(arrows[0], 41), "3");
  EXPECT_NEAR(num(arrows[1], 50), -180, 1e-4);  // against the pipe
  auto symbols = of_kind(all, "INSERT", "NV_PIPE_SYM");
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(val(symbols[0], 2), "NV_COMP_SOLID");
  EXPECT_NEAR(num(symbols[0], 20), 15, 1e-5);
  // Without graphics: the same symbols at the same places, no lines.
  run.pipe.erase(1005);
  auto bare = write_pipes();
  EXPECT_TRUE(of_kind(bare, "POLYLINE").empty());
  EXPECT_TRUE(of_kind(bare, "LINE").empty());
  EXPECT_EQ(val(of_kind(bare, "INSERT", "NV_PIPE_FLOW")[1], 10), val(arrows[1], 10));
  // As lines: a LINE has no width.
  run.pipe = {1005};
  auto lines = of_kind(write_pipes(), "LINE");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(val(lines[0], 11), "0");
  EXPECT_EQ(val(lines[0], 21), "10");
  EXPECT_EQ(val(lines[0], 40), "<none>");
}

TEST_F(DxfExport, ArcsAsArcsAndAsPolylines) {
  const double r = 100, a = 350 * 3.14159265358979 / 180, b = 10 * 3.14159265358979 / 180;
  pipes({{r * std::cos(a), r * std::sin(a)}, {r * std::cos(b), r * std::sin(b)}}, {{1, 2}, {1, 2}});
  arc(1, 2, r, 20);
  arc(2, 1, r, 20);
  SetPdtVal(1, 12, "", 1), SetPdtVal(2, 12, "", 1);
  run.pipe = {1005, 1006};
  auto all = write_pipes();
  auto arcs = of_kind(all, "ARC");
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_NEAR(num(arcs[0], 10), 0, 1e-3);
  EXPECT_NEAR(num(arcs[0], 20), 0, 1e-3);
  EXPECT_EQ(val(arcs[0], 40), "100");
  EXPECT_NEAR(num(arcs[0], 50), 350, 1e-3);
  EXPECT_NEAR(num(arcs[0], 51), 10, 1e-3);
  // The polyline form: the first end, 20 vertices at 351 ... 370 degrees
  // (the last on the second end), then the second end once more.
  run.pipe = {1005, 1006, 1018};
  all = write_pipes();
  auto v = vertices(all, 0);
  ASSERT_EQ(v.size(), 22u);
  for (int k = 1; k <= 20; ++k) {
    const double ang = (350 + k) * 3.14159265358979 / 180;
    EXPECT_NEAR(num(v[size_t(k)], 10), r * std::cos(ang), 1e-3) << k;
    EXPECT_NEAR(num(v[size_t(k)], 20), r * std::sin(ang), 1e-3) << k;
    EXPECT_EQ(val(v[size_t(k)], 30), " 0 ");
  }
  EXPECT_NEAR(num(v[21], 20), r * std::sin(b), 1e-6);
  // Clockwise: written from the to-node end, the arrow still runs from the
  // from-node to the to-node (north here, as on the counter-clockwise one).
  auto cw = vertices(all, 1);
  ASSERT_FALSE(cw.empty());
  EXPECT_NEAR(num(cw[0], 20), r * std::sin(b), 1e-6);
  auto arrows = of_kind(all, "INSERT", "NV_PIPE_FLOW");
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_NEAR(std::fmod(num(arrows[0], 50) + 360, 360), 90, 1e-3);
  EXPECT_NEAR(std::fmod(num(arrows[1], 50) + 360, 360), 90, 1e-3);
}

// A clockwise arc between nodes of different heights, in flat isometric
// (written as its polyline): read back by GDAL, the line starts on the
// to-node and ends on the from-node, each projected with its own height.
TEST_F(DxfExport, ClockwiseArcEndsKeepTheirNodesHeights) {
  const double r = 100, a = 350 * 3.14159265358979 / 180, b = 10 * 3.14159265358979 / 180;
  pipes({{r * std::cos(a), r * std::sin(a)}, {r * std::cos(b), r * std::sin(b)}}, {{1, 2}});
  SetNdtVal(1, 313, "", 0), SetNdtVal(2, 313, "", 40);
  arc(1, 1, r, 20);
  run.pipe = {1005, 1006};
  run.general = {1023};
  DxfOut out;
  Write_Pipe_Entities(out, run, 0);
  TempFolder tmp;
  const std::string path = tmp.dir() + "cw.dxf";
  {
    std::ofstream f(path, std::ios::binary);
    f << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" << out.text << "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  }
  const std::string info = run_command("ogrinfo -q -al '" + path + "' 2>&1");
  const std::size_t at = info.find("LINESTRING");
  ASSERT_NE(at, std::string::npos) << info;
  const std::size_t open = info.find('(', at), close = info.find(')', at);
  std::vector<std::array<double, 2>> pts;
  std::istringstream list(info.substr(open + 1, close - open - 1));
  for (std::string item; std::getline(list, item, ',');) {
    std::istringstream xy(item);
    std::array<double, 2> p{};
    xy >> p[0] >> p[1];
    pts.push_back(p);
  }
  ASSERT_GE(pts.size(), 2u);
  // Flat isometric: X' = (x + y) cos 30, Y' = (y - x) sin 30 + z.
  auto iso = [](double x, double y, double z) {
    return std::array<double, 2>{(x + y) * 0.8660254, (y - x) * 0.5 + z};
  };
  const auto to = iso(r * std::cos(b), r * std::sin(b), 40), from = iso(r * std::cos(a), r * std::sin(a), 0);
  EXPECT_NEAR(pts.front()[0], to[0], 1e-3);
  EXPECT_NEAR(pts.front()[1], to[1], 1e-3);
  EXPECT_NEAR(pts.back()[0], from[0], 1e-3);
  EXPECT_NEAR(pts.back()[1], from[1], 1e-3);
}

TEST_F(DxfExport, PolylinePipesIn3dAndFlatIsometric) {
  pipes({{0, 0}, {30, 0}}, {{1, 2}});
  SetNdtVal(1, 313, "", 2), SetNdtVal(2, 313, "", 2);
  polyline(1, {{10, 0, 5}, {20, 0, 5}});
  SetPdtVal(1, 12, "", 1);
  run.pipe = {1005, 1006};
  auto all = write_pipes();
  const Entity head = of_kind(all, "POLYLINE")[0];
  EXPECT_EQ(val(head, 70), "8");  // 3D, so CAD readers keep the heights
  EXPECT_EQ(val(head, 30), " 2 ");
  auto v = vertices(all);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(val(v[1], 30), " 5 ");
  EXPECT_EQ(val(v[1], 70), "32");
  const Entity arrow = of_kind(all, "INSERT", "NV_PIPE_FLOW")[0];
  EXPECT_NEAR(num(arrow, 10), 15, 1e-5);  // the middle segment's middle
  EXPECT_EQ(val(arrow, 30), "5");
  // Flat isometric: 2D, heights 0, the header keeps the first end's Z.
  run.general = {1023};
  all = write_pipes();
  EXPECT_EQ(val(of_kind(all, "POLYLINE")[0], 70), "<none>");
  EXPECT_EQ(val(of_kind(all, "POLYLINE")[0], 30), " 2 ");
  v = vertices(all);
  EXPECT_NEAR(num(v[1], 10), (10 + 0) * 0.8660254, 1e-5);
  EXPECT_NEAR(num(v[1], 20), (0 - 10) * 0.5 + 5, 1e-5);
  EXPECT_EQ(val(v[1], 30), " 0 ");
}

TEST_F(DxfExport, PipeLabels) {
  const double c120 = std::cos(120 * 3.14159265358979 / 180), s120 = std::sin(120 * 3.14159265358979 / 180);
  const double c92 = std::cos(92 * 3.14159265358979 / 180), s92 = std::sin(92 * 3.14159265358979 / 180);
  pipes({{0, 0}, {100, 0}, {100 * c120, 100 * s120}, {100 * c92, 100 * s92}}, {{1, 2}, {1, 3}, {1, 4}});
  nv::shell::model_values().Decimals_Table[2] = 2;
  nv::shell::model_values().Decimals_Table[4] = 1;
  for (int32_t p = 1; p <= 3; ++p) {
    SetPdtVal(p, 26, "", 1);
    SetPdtVal(p, 9, "", 12.345);
    SetPdtVal(p, 10, "FT", 0);
  }
  SetPdtVal(1, 12, "", -5.04);
  SetPdtVal(1, 13, "ft^3/h", 0);
  run.options[1] = "2";      // text height
  run.options[6] = "2";      // line thickness: the width the offset is a share of
  run.options[198] = "50";   // offset, % of the width
  run.pipe = {9, 12};
  run.pipe_labels = true;
  run.general = {1009, 1010};
  auto all = write_pipes();
  auto t = of_kind(all, "TEXT", "NV_PIPE_TEXT");
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(val(t[0], 1), "L = 12.35 FT");
  EXPECT_EQ(val(t[1], 1), "Q = 5.0 ft 3/h");
  EXPECT_EQ(val(t[0], 50), "0");
  // Centred on the anchor (50, 0) lifted by 50 % of the width 2 at 90 degrees.
  EXPECT_NEAR(num(t[0], 10), 50 - 12 * 0.8 * 2 * 0.5, 1e-4);
  EXPECT_NEAR(num(t[0], 20), 1, 1e-5);
  EXPECT_NEAR(num(t[1], 20), 1 - 2.8, 1e-5);  // the next line 1.4 heights below
  EXPECT_NEAR(num(t[2], 50), 300, 1e-3);      // read from the other side
  EXPECT_NEAR(num(t[4], 50), 0, 1e-6);        // at 92 degrees: level
  // Without identifiers and units, the number alone.
  run.general.clear();
  EXPECT_EQ(texts(write_pipes(), "NV_PIPE_TEXT")[0], "12.35");
  // A moved label with leaders in the plain form: one LINE from the pipe to
  // the first line's start, none for the second.
  SetPdtVal(1, 23, "", 60), SetPdtVal(1, 24, "", 40), SetPdtVal(1, 25, "", -1);
  nv::editor::Set_View_Setting(137, 1);
  all = write_pipes();
  auto leaders = of_kind(all, "LINE", "NV_PIPE_TEXT");
  ASSERT_EQ(leaders.size(), 1u);
  t = of_kind(all, "TEXT", "NV_PIPE_TEXT");
  EXPECT_NEAR(num(leaders[0], 10), 50, 1e-5);
  EXPECT_EQ(val(leaders[0], 11), val(t[0], 10));
  EXPECT_EQ(val(leaders[0], 21), val(t[0], 20));
  EXPECT_NEAR(num(t[0], 20), 40, 1e-5);  // no offset when moved
  // Multi-line text in the template form: three items end with a blank
  // line when not moved, two do not.
  SetPdtVal(1, 23, "", 0), SetPdtVal(1, 24, "", 0);
  run.template_form = true;
  run.pipe = {9, 12, 22, 1020};
  DxfOut out;
  Write_Pipe_Entities(out, run, 0);
  auto m = of_kind(entities_of(out.text), "MTEXT");
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(val(m[0], 1), "12.35\\P5.0\\P0\\P");
  run.pipe = {9, 12, 1020};
  DxfOut two;
  Write_Pipe_Entities(two, run, 0);
  EXPECT_EQ(val(of_kind(entities_of(two.text), "MTEXT")[0], 1), "12.35\\P5.0");
}

TEST_F(DxfExport, NodeLabels) {
  pipes({{0, 0}, {10, 0}}, {{1, 2}});
  nv::shell::model_values().Decimals_Table[7] = 2;
  nv::shell::model_values().Decimals_Table[8] = 1;
  for (int32_t n = 1; n <= 2; ++n) {
    SetNdtVal(n, 326, "", 1);
    SetNdtVal(n, 302, "", 50);
    SetNdtVal(n, 304, "PSIG", 0);
    SetNdtVal(n, 309, "CFH", 0);
    SetNdtVal(n, 363, "", 1);
  }
  SetNdtVal(1, 303, "", 1);  // pressure known
  SetNdtVal(1, 310, "", 4);
  SetNdtVal(2, 341, "", 7);  // a fixed external load
  run.options[3] = "1";
  run.options[9] = "1";
  run.node = {302, 310, 1004};
  run.node_labels = true;
  run.general = {1009, 1010};
  DxfOut out;
  Write_Node_Entities(out, run, 0);
  auto t = texts(entities_of(out.text), "NV_NODE_TEXT");
  EXPECT_EQ(t, (std::vector<std::string>{"P = 50.00* PSIG", "Q (EXT) = 4.0CFH", "P = 50.00 PSIG",
                                         "Q (FXD) = 7.0CFH"}));
  // The total alone, by the node's own rule: the fixed load counts once.
  run.node = {335};
  DxfOut total;
  Write_Node_Entities(total, run, 0);
  t = texts(entities_of(total.text), "NV_NODE_TEXT");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], "Q (TOT) = 4.0 CFH");
  EXPECT_EQ(t[1], "Q (TOT) = 7.0 CFH");
  // Only nodes with a load.
  SetNdtVal(1, 310, "", 0);
  run.node = {302, 358};
  DxfOut loaded;
  Write_Node_Entities(loaded, run, 0);
  EXPECT_EQ(texts(entities_of(loaded.text), "NV_NODE_TEXT").size(), 0u);  // node 2's load is fixed, not base
}

TEST_F(DxfExport, Customers) {
  pipes({{0, 0}, {100, 0}}, {{1, 2}}, 2);
  nv::shell::model_values().Decimals_Table[25] = 2;
  for (int32_t c = 1; c <= 2; ++c) {
    SetCdtVal(c, 433, "", 1);
    SetCdtVal(c, 406, "", 50 * c), SetCdtVal(c, 407, "", 20);
    SetCdtVal(c, 416, "", 50 * c), SetCdtVal(c, 417, "", 0);
    SetCdtVal(c, 408, "", -1);
    SetCdtVal(c, 404, "", 12.5);
    SetCdtVal(c, 421, "", c);  // units
    SetCdtVal(c, 405, "ft^3/h", 0);
  }
  SetCdtVal(2, 412, "", 70), SetCdtVal(2, 413, "", 30);  // a moved label
  nv::editor::Set_View_Setting(112, 2);
  nv::editor::Set_View_Setting(139, 1);
  run.options[2] = "2", run.options[4] = "1", run.options[199] = "50";
  run.cust = {1002, 404};
  run.cust_labels = true;
  run.general = {1009, 1010};
  DxfOut out;
  EXPECT_EQ(Write_Dxf_Customers(out, run, 0), 2);
  auto all = entities_of(out.text);
  // Service lines without symbols carry no colour; two vertices each.
  ASSERT_EQ(of_kind(all, "POLYLINE").size(), 2u);
  EXPECT_EQ(val(of_kind(all, "POLYLINE")[0], 62), "<none>");
  EXPECT_EQ(val(of_kind(all, "POLYLINE")[0], 40), "<none>");  // no thickness
  EXPECT_EQ(vertices(all, 0).size(), 2u);
  EXPECT_EQ(val(vertices(all, 0)[0], 20), "0");  // from the tap
  // The total load: one unit's load times the units, sign reversed.
  EXPECT_EQ(texts(all, "NV_CUST_TEXT"),
            (std::vector<std::string>{"Load = -12.50 ft 3/h", "Load = -25.00 ft 3/h"}));
  auto t = of_kind(all, "TEXT", "NV_CUST_TEXT");
  EXPECT_NEAR(num(t[0], 10), 50 + 1, 1e-5);  // offset 50 % of the symbol size
  EXPECT_NEAR(num(t[1], 10), 70, 1e-5);      // moved: no offset
  auto leader = of_kind(all, "LINE", "NV_CUST_TEXT");
  ASSERT_EQ(leader.size(), 1u);
  EXPECT_EQ(val(leader[0], 10), "100");
  // Symbols: the view's block for style 0, a colour for a coloured one.
  SetCdtVal(1, 408, "", 255), UpdateCXY(1, 0, 0, 1, 0);
  run.cust = {1001, 1002};
  run.options[200] = "0.5";
  DxfOut sym;
  Write_Dxf_Customers(sym, run, 0);
  all = entities_of(sym.text);
  auto ins = of_kind(all, "INSERT", "NV_CUST_SYM");
  ASSERT_EQ(ins.size(), 2u);
  EXPECT_EQ(val(ins[1], 2), "NV_CIRCLE_SOLID");
  EXPECT_EQ(val(ins[0], 62), "10");
  EXPECT_EQ(val(ins[1], 62), "<none>");
  EXPECT_EQ(val(of_kind(all, "POLYLINE")[0], 62), "10");
  EXPECT_EQ(val(of_kind(all, "POLYLINE")[0], 41), " 0.5 ");
  // A selection export: the customers of the selected pipes only.
  auto& sel = nv::editor::pick_state().Selection_Set;
  sel = {0};
  DxfOut none;
  EXPECT_EQ(Write_Dxf_Customers(none, run, 2), 0);
  sel = {1, 1};
  DxfOut one;
  EXPECT_EQ(Write_Dxf_Customers(one, run, 2), 2);
  sel = {0};
}

TEST_F(DxfExport, UserTextTablesSymbolsAndLines) {
  pipes({{0, 0}, {100, 0}}, {{1, 2}});
  ReadUserText(1, 0, "", 0);
  ReadUGData(1, 0, "", 0);
  ReallocTXY(2);
  const int32_t para = GetNextGtxCnt();
  UpdateTXY(para, 10, 50, 2, 0, -1, 0, 0, 0, 0, "one\ntwo\nthree");
  SetGtxVal(para, 604, "", 40), SetGtxVal(para, 608, "", -1);
  const int32_t table = GetNextGtxCnt();
  UpdateTXY(table, 5, 6, 1.1f, 0, -1, 0, 0, 0, 0, "Cell");
  SetGtxVal(table, 610, "", 4), SetGtxVal(table, 611, "", 30002), SetGtxVal(table, 608, "", -1);
  ReallocUgd(4);
  auto graphic = [](int16_t type, double id, double x1, double y1, double x2, double y2, double style,
                    double spacing) {
    const int32_t g = GetNextUgdCnt();
    UpdateUGDXY(g, type, x1, y1, 0, x2, y2, 0, 0, 0, 0, 0, 0);
    SetUgdVal(g, 702, type), SetUgdVal(g, 701, id), SetUgdVal(g, 710, style), SetUgdVal(g, 709, spacing);
    SetUgdVal(g, 703, x1), SetUgdVal(g, 704, y1), SetUgdVal(g, 706, x2), SetUgdVal(g, 707, y2);
    SetUgdVal(g, 711, -1), SetUgdVal(g, 712, 2);
    return g;
  };
  graphic(0, 1, 30, 30, 0, 0, 3, 30);  // a box symbol, 30 degrees clockwise
  for (int k = 0; k < 3; ++k) graphic(1, 2, 10.0 * k, 0, 10.0 * (k + 1), 0, 10, 1.5);  // a leader line
  run.general = {1008, 1012};
  DxfOut out;
  Write_Dxf_User_Text(out, run);
  Write_Dxf_User_Graphics(out, run, 1);
  auto all = entities_of(out.text);
  EXPECT_EQ(texts(all, "NV_USER_TEXT"), (std::vector<std::string>{"one", "two", "three"}));
  auto t = of_kind(all, "TEXT", "NV_USER_TEXT");
  EXPECT_NEAR(num(t[1], 20), 50 - 2.8, 1e-5);  // 1.4 heights below
  EXPECT_NEAR(num(t[1], 10), 10, 1e-5);
  auto cell = of_kind(all, "TEXT", "NV_USER_TABLES");
  ASSERT_EQ(cell.size(), 1u);
  EXPECT_EQ(val(cell[0], 1), "Cell");
  EXPECT_EQ(val(cell[0], 40), "1.10000002384186");  // the single widened
  auto sym = of_kind(all, "INSERT", "NV_USER_GRAPHICS");
  ASSERT_EQ(sym.size(), 2u);
  EXPECT_EQ(val(sym[0], 2), "NV_BOX_SOLID");
  EXPECT_EQ(val(sym[0], 50), "330");
  EXPECT_EQ(vertices(all).size(), 4u);  // three records, one polyline
  EXPECT_EQ(val(sym[1], 2), "NV_ARROWHEAD");
  EXPECT_EQ(val(sym[1], 10), "0");
  EXPECT_NEAR(num(sym[1], 50), 180, 1e-4);  // pointing out of the line
  EXPECT_EQ(val(of_kind(all, "POLYLINE")[0], 48), " 1 ");  // continuous
  // The template form: the paragraph as one multi-line text.
  run.template_form = true;
  DxfOut tmpl;
  Write_Dxf_User_Text(tmpl, run);
  auto m = of_kind(entities_of(tmpl.text), "MTEXT");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(val(m[0], 1), "one\\Ptwo\\Pthree");
}

// The whole export, through its settings file, onto disk.
class DxfFile : public DxfExport {
 protected:
  TempFolder tmp;
  void SetUp() override {
    DxfExport::SetUp();
    auto& g = nv::shell::settings_globals();
    g.Settings_Folder = tmp.dir();
    g.Model_Folder = tmp.dir();
    g.Support_Folder = std::string(NV_SOURCE_DIR) + "/";  // the shipped cad/ drawings
    pipes({{0, 0}, {100, 0}, {100, 100}}, {{1, 2}, {2, 3}}, 1);
    SetCdtVal(1, 433, "", 1);
    SetCdtVal(1, 406, "", 50), SetCdtVal(1, 407, "", 20), SetCdtVal(1, 416, "", 50);
    SetNdtVal(1, 330, "", 3);
    SetNdtVal(2, 301, "Kln\xf6", 0);  // a Windows-1252 name
    SetNdtVal(2, 326, "", 1);
    nv::editor::Set_View_Setting(21, 2);
    nv::editor::Set_View_Setting(112, 2);
    // A leader line of the user graphics, with its arrowhead.
    ReadUGData(1, 0, "", 0);
    ReallocUgd(1);
    const int32_t u = GetNextUgdCnt();
    UpdateUGDXY(u, 1, 10, 10, 0, 20, 20, 0, 0, 10, 0, 1, 0);
    SetUgdVal(u, 702, 1), SetUgdVal(u, 710, 10), SetUgdVal(u, 709, 2), SetUgdVal(u, 701, 1);
  }
  // The settings file: sizes, template, counts and codes as the dialog
  // writes them.
  void settings(bool use_template, const std::string& template_name) {
    std::ofstream f(tmp.dir() + "setdxfexport.dxe", std::ios::binary);
    const char* lines[] = {"1", "1", "1", "1", "1", "", "0", "1", "1", "50", "1", "1", "0", "50", "50"};
    for (int i = 0; i < 15; ++i) f << (i == 5 ? template_name : lines[i]) << "\r\n";
    f << (use_template ? 1 : 0) << "\r\n1\r\n1\r\n1\r\n";
    f << "1\r\n1012\r\n2\r\n1005\r\n1007\r\n2\r\n1003\r\n301\r\n1\r\n1001\r\n";
  }
  std::string read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::string run_tool(const std::string& cmd) { return run_command(cmd); }
};

TEST_F(DxfFile, PlainDrawingReadBack) {
  settings(false, "");
  std::string path = tmp.dir() + "net.dxf";
  Write_Dxf_File(path, 0);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const std::string text = read(path);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.substr(text.size() - 5), "EOF\r\n");
  EXPECT_NE(text.find("BLOCK\r\n  8\r\n0\r\n  2\r\nNV_BOX_SOLID"), std::string::npos);  // copied block
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  // The background reader takes it: two pipe lines, three nodes, a customer.
  ReallocImg(1);
  SetImgVal(1, 1, path.c_str(), 0);
  SetImgVal(1, 2, "", 2), SetImgVal(1, 4, "", 1), SetImgVal(1, 8, "", 1);
  ASSERT_GT(LoadDXF(1, (tmp.dir() + "net").c_str()), 0);
  std::map<std::string, int> per_layer;
  for (int32_t i = 1; i <= int32_t(GetImgVal(1, nullptr, 16)); ++i) {
    char name[300] = {};
    GetDXFLayerName(1, int16_t(GetDxfVal(1, i, nullptr, 2)), name);
    std::string layer = name;
    if (!layer.empty() && layer.back() == '\n') layer.pop_back();  // the reader's stored form
    ++per_layer[layer];
  }
  EXPECT_EQ(per_layer["NV_PIPE_"], 2);  // the two pipes, on their (empty) size's layer
  EXPECT_EQ(per_layer["NV_NODE_TEXT"], 1);
  EXPECT_GT(per_layer["NV_NODE_SYM"], 0);  // the symbols' own entities, by their blocks
  EXPECT_GT(per_layer["NV_CUST_SYM"], 0);
  EXPECT_GT(per_layer["NV_USER_GRAPHICS"], 0);  // the leader and its arrowhead
  EXPECT_EQ(per_layer.size(), 5u);
  // GDAL: layers, counts and coordinates.
  const std::string info = run_tool("ogrinfo -q -al '" + path + "' 2>&1");
  ASSERT_NE(info.find("OGRFeature"), std::string::npos) << info;
  EXPECT_NE(info.find("Layer (String) = NV_PIPE_"), std::string::npos);
  EXPECT_NE(info.find("LINESTRING Z (0 0 0,100 0 0)"), std::string::npos) << info;
  EXPECT_NE(info.find("Layer (String) = NV_NODE_SYM"), std::string::npos);
  EXPECT_EQ(info.find("does not exist"), std::string::npos) << info;  // every block and line type defined
  // The node name in the drawing's code page comes out as the same letters.
  EXPECT_NE(info.find("Kln\xc3\xb6"), std::string::npos) << info;
}

TEST_F(DxfFile, TemplateDrawingWithHandles) {
  settings(true, "C:\\drawings\\NV_TEMPLATE_FEET.DXF");  // found among the shipped ones
  std::string path = tmp.dir() + "net.dxf";
  Write_Dxf_File(path, 0);
  const std::string text = read(path);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("AcDbBlockReference"), std::string::npos);
  EXPECT_EQ(text.find("XXXXXXXXXX"), std::string::npos);  // the seed patched
  const std::string info = run_tool("ogrinfo -q -al '" + path + "' 2>&1");
  EXPECT_NE(info.find("LINESTRING Z (0 0 0,100 0 0)"), std::string::npos) << info;
  EXPECT_EQ(info.find("ERROR"), std::string::npos) << info;
  EXPECT_EQ(info.find("does not exist"), std::string::npos) << info;
}

TEST_F(DxfFile, ACancelledExportLeavesTheOldDrawing) {
  settings(false, "");
  std::string path = tmp.dir() + "net.dxf";
  { std::ofstream(path) << "old"; }
  NvPlatformHooks h{};
  h.process_events = [] { nv::shell::settings_globals().Dialog_Result = 1; };
  nv::platform::set_hooks(&h);
  Write_Dxf_File(path, 0);
  nv::platform::reset_hooks();
  EXPECT_EQ(read(path), "old");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  // Without a settings file: the frame alone, and the caller told.
  std::filesystem::remove(tmp.dir() + "setdxfexport.dxe");
  nv::shell::settings_globals().Dialog_Result = 0;
  Write_Dxf_File(path, 0);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_NE(read(path).find("ENTITIES"), std::string::npos);
}

}  // namespace
}  // namespace nv::exchange::test

namespace nv::exchange::test {
namespace {

// A drawing the export wrote, imported as a network: the same pipe ends,
// and a polyline pipe's heights kept.
TEST_F(DxfFile, ImportedBackAsPipes) {
  SetNdtVal(3, 313, "", 4);
  polyline(2, {{100, 50, 2}});
  {
    std::ofstream f(tmp.dir() + "setdxfexport.dxe", std::ios::binary);
    for (const char* l : {"1", "1", "1", "1", "1", "", "0", "1", "1", "50", "1", "1", "0", "50", "50", "0", "1",
                          "0", "0", "0", "1", "1005", "0", "0"})
      f << l << "\r\n";
  }
  std::string path = tmp.dir() + "net.dxf";
  Write_Dxf_File(path, 0);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  nv::editor::test::make_model({}, {});
  {
    std::ofstream f(tmp.dir() + "dxfimp.ini", std::ios::binary);
    for (const char* l : {"0.01", "0", "", "Feet", "", "", "1", "", "", "", "", "0", "0", "0", "1", "0", "0",
                          "NV_PIPE", "4 ST"})
      f << l << "\r\n";
  }
  nv::shell::settings_globals().Dialog_Result = 0;
  Import_DXF(path, 0);
  char none[64] = {};
  ASSERT_EQ(int32_t(GetPdtVal(0, none, 100)), 2);
  auto end = [&](int32_t p, int code, int field) {
    return GetNdtVal(int32_t(GetPdtVal(p, none, code)), none, field);
  };
  EXPECT_EQ(end(1, 81, 321), 0);
  EXPECT_EQ(end(1, 82, 321), 100);
  EXPECT_EQ(end(2, 82, 322), 100);
  EXPECT_FLOAT_EQ(float(end(2, 82, 313)), 4);
  int32_t a = 0, b = 0;
  GetPXY(2, &a, &b);
  ASSERT_EQ(b - a, 0);
  EXPECT_EQ(GetVtxVal(a, 803), 100);
  EXPECT_EQ(GetVtxVal(a, 804), 50);
  EXPECT_FLOAT_EQ(float(GetVtxVal(a, 805)), 2);
}

}  // namespace
}  // namespace nv::exchange::test
