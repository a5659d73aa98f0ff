// Background entities turned into pipes and services and inspected: the
// offset geometry against hand-worked points, a line, an arc and a
// polyline converted (on the lines and offset), picks taken back, a
// service line from a polyline that starts on a main, the entity report
// and a drawing layer turned off in its .lyr file.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <tuple>

#include "base/chooser_lists.h"
#include "editing/edit_fields.h"
#include "editor/SetFuzzy.h"
#include "editor/background_entities.h"
#include "editor/find_text.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/store_counts.h"
#include "model/header_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/gis/exports_dbf.h"
#include "store/gis/exports_dxf.h"
#include "store/gis/exports_gis.h"

namespace nv::editor::test {
namespace {

// Hand-made drawings: groups as a CAD program writes them.
std::string g(int code, const std::string& value) {
  std::string c = std::to_string(code);
  return std::string(c.size() < 3 ? 3 - c.size() : 0, ' ') + c + "\n" + value + "\n";
}
std::string g(int code, double value) {
  char b[64];
  std::snprintf(b, sizeof b, "%.17g", value);
  return g(code, std::string(b));
}
std::string section(const char* name, const std::string& body) {
  return g(0, "SECTION") + g(2, name) + body + g(0, "ENDSEC");
}
std::string layer(const std::string& name, int colour) {
  return g(0, "LAYER") + g(2, name) + g(70, 0.0) + g(62, double(colour)) + g(6, "CONTINUOUS");
}
std::string layers(const std::string& entries) {
  return section("TABLES", g(0, "TABLE") + g(2, "LAYER") + g(70, 1.0) + entries + g(0, "ENDTAB"));
}
std::string entities(const std::string& body) { return section("ENTITIES", body) + g(0, "EOF"); }
std::string line(double x1, double y1, double x2, double y2, const std::string& more) {
  return g(0, "LINE") + more + g(10, x1) + g(20, y1) + g(30, 0.0) + g(11, x2) + g(21, y2) + g(31, 0.0);
}
std::string lwpolyline(const std::vector<std::pair<double, double>>& v, const std::string& more) {
  std::string s = g(0, "LWPOLYLINE") + more + g(90, double(v.size())) + g(70, 0.0);
  for (const auto& p : v) s += g(10, p.first) + g(20, p.second);
  return s;
}

// Vertices with the bulge that leads from each to the next.
std::string lwpolyline_bulged(const std::vector<std::tuple<double, double, double>>& v,
                              const std::string& more) {
  std::string s = g(0, "LWPOLYLINE") + more + g(90, double(v.size())) + g(70, 0.0);
  for (const auto& [x, y, bulge] : v) s += g(10, x) + g(20, y) + (bulge != 0 ? g(42, bulge) : "");
  return s;
}

constexpr double kTol = 1e-4;

TEST(BackgroundOffsets, LinesCornersAndArcs) {
  struct LineCase {
    int16_t side;
    double sx, sy, ex, ey;
  } lines[] = {{0, 0, 2, 10, 2}, {1, 0, -2, 10, -2}, {5, 0, 0, 10, 0}};
  for (const LineCase& c : lines) {
    double sx = 0, sy = 0, ex = 10, ey = 0;
    Offset_Line_Segment(2, c.side, sx, sy, ex, ey);
    EXPECT_NEAR(sx, c.sx, kTol) << c.side;
    EXPECT_NEAR(sy, c.sy, kTol) << c.side;
    EXPECT_NEAR(ex, c.ex, kTol) << c.side;
    EXPECT_NEAR(ey, c.ey, kTol) << c.side;
  }
  // (0,0) (10,0) (10,10) by 1: the corner goes to (9,1) on the left, (11,-1) on the right.
  double x = 10, y = 0;
  Offset_Polyline_Corner(1, 0, 0, 0, x, y, 10, 10);
  EXPECT_NEAR(x, 9, kTol);
  EXPECT_NEAR(y, 1, kTol);
  x = 10, y = 0;
  Offset_Polyline_Corner(1, 1, 0, 0, x, y, 10, 10);
  EXPECT_NEAR(x, 11, kTol);
  EXPECT_NEAR(y, -1, kTol);
  // Straight on: the perpendicular offset. Doubling back: no division by
  // sin 0, the corner moves as a line end.
  x = 5, y = 0;
  Offset_Polyline_Corner(1, 0, 0, 0, x, y, 10, 0);
  EXPECT_NEAR(x, 5, kTol);
  EXPECT_NEAR(y, 1, kTol);
  x = 10, y = 0;
  Offset_Polyline_Corner(1, 0, 0, 0, x, y, 0, 0);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  EXPECT_NEAR(x, 10, kTol);
  EXPECT_NEAR(y, 1, kTol);
  // An arc of radius 5 about the origin from (5,0) to (0,5).
  struct ArcCase {
    float d;
    double rx, ry, radius;
  } arcs[] = {{2, 10, 10, 7}, {2, 1, 1, 3}, {6, 1, 1, 5}};
  for (const ArcCase& c : arcs) {
    double sx = 5, sy = 0, ex = 0, ey = 5;
    Offset_Arc_Ends(c.d, c.rx, c.ry, sx, sy, ex, ey, 0, 0);
    EXPECT_NEAR(std::hypot(sx, sy), c.radius, kTol) << c.d;
    EXPECT_NEAR(sy, 0, kTol);
    EXPECT_NEAR(ex, 0, kTol);
    EXPECT_NEAR(ey, c.radius, kTol);
  }
  EXPECT_EQ(Entity_Handle_Text(47), "2F");
  EXPECT_EQ(Entity_Handle_Text(0xABC), "ABC");
}

using P = std::pair<double, double>;

class BackgroundEntityTest : public EditTest {
 protected:
  nv::shell::test::TempTree tree;
  int32_t row = 0;
  std::string drawing;
  int fuzzy_asked = 0;
  std::vector<std::string> fuzzy_answers;

  void SetUp() override {
    EditTest::SetUp();
    nv::shell::settings_globals().Settings_Folder = tree.folder("settings");  // the tolerance dialog's file
    FreeImg(1, 100, 1, 1);
    ReallocImg(0);
    set_pictures(1000, 1000);
    for (int16_t v = 0; v < 3; ++v) set_view(v, -50, 250, 250, -50);
    background_entity_state() = {};
    nv::shell::modal_driver() = [this](QDialog& d) {
      auto& f = dynamic_cast<SetFuzzy&>(d);
      const std::string a =
          size_t(fuzzy_asked) < fuzzy_answers.size() ? fuzzy_answers[size_t(fuzzy_asked)] : "";
      ++fuzzy_asked;
      if (a.empty()) {
        f.CMD_CANCEL_Click();
      } else {
        f.DAT->setText(QString::fromStdString(a));
        f.CMD_CONTINUE_Click();
      }
    };
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    FreeImg(1, 100, 1, 1);
    ReallocImg(0);
    EditTest::TearDown();
  }
  // A drawing of the given entities on the layers MAINS and TEXT, loaded as row 1.
  void load(const std::string& body, int16_t model_path = 0) {
    drawing = tree.path("plan.dxf");
    std::ofstream(drawing) << layers(layer("MAINS", 1) + layer("TEXT", 2)) + entities(body);
    row = GetNextImgCnt();
    ReallocImg(row);
    SetImgVal(row, 1, drawing.c_str(), 0);
    SetImgVal(row, 2, "", 2);
    SetImgVal(row, 4, "", 1);
    SetImgVal(row, 8, "", 1);
    SetImgVal(row, 13, "", model_path);
    ASSERT_GT(LoadDXF(row, tree.path("plan").c_str()), 0);
  }
  static std::string on(const char* layer, const char* handle) { return g(8, layer) + g(5, handle); }
  static int32_t pipes() { return pipe_count(); }
  static int32_t nodes() { return node_count(); }
  static std::pair<double, double> node_xy(int32_t n) { return {nd(n, 321), nd(n, 322)}; }
  static std::pair<double, double> end_xy(int32_t pipe, int32_t code) { return node_xy(pdi(pipe, code)); }
  static int hilited() {
    int n = 0;
    for (int32_t i = 1; i <= int32_t(GetImgVal(1, nullptr, 16)); ++i) n += GetDxfVal(1, i, nullptr, 14) != 0;
    return n;
  }
  static int16_t undo_steps() { return undo_state().Undo_Cursor; }
  // The pipe's vertices in their order.
  static std::vector<P> vertices_of(int32_t pipe) {
    std::vector<P> out;
    for (int32_t v = 1; v <= int32_t(GetVtxVal(0, 807)); ++v)
      if (GetVtxVal(v, 801) == pdi(pipe, 1)) out.emplace_back(GetVtxVal(v, 803), GetVtxVal(v, 804));
    return out;
  }
  // The length along the pipe's drawn points, end to end.
  static double length_over_points(int32_t pipe) {
    std::vector<P> pts{end_xy(pipe, 81)};
    for (const P& v : vertices_of(pipe)) pts.push_back(v);
    pts.push_back(end_xy(pipe, 82));
    double sum = 0;
    for (size_t k = 1; k < pts.size(); ++k)
      sum += std::hypot(pts[k].first - pts[k - 1].first, pts[k].second - pts[k - 1].second);
    return sum;
  }
  static std::vector<std::string> message_texts() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    return out;
  }
  static bool prompted_once(const std::string& p) {
    const auto& v = edit_state().Prompts;
    return std::count(v.begin(), v.end(), p) == 1;
  }
  std::string lyr_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(BackgroundEntityTest, LinesArcsAndPolylinesBecomePipesInOneStep) {
  make_model({{0, 0}}, {});
  start_undo();
  load(line(0, 0, 100, 0, on("MAINS", "2F")) +
       lwpolyline({{0, 50}, {100, 50}, {100, 150}}, on("MAINS", "30")) + g(0, "ARC") + on("MAINS", "31") +
       g(10, 200.0) + g(20, 0.0) + g(30, 0.0) + g(40, 20.0) + g(50, 0.0) + g(51, 90.0));
  click(50, 1);     // the line
  click(50, 51);    // a segment of the polyline: both segments
  click(100, 100);  // the other segment again: the polyline is left out whole
  click(100, 100);  // and picked once more
  click(220, 0.5);  // the arc
  right_click();
  nv::platform::script_answers({NV_ID_YES});
  CMD_Convert_Lines_To_Pipes(0, 2);
  EXPECT_EQ(last_prompt(), "3 Selected - Select Another DXF Line - Or Right-Click Or Type 'E' To End...");
  ASSERT_EQ(pipes(), 3);
  // The line ends on the existing node: no second node there.
  EXPECT_EQ(pdi(1, 81), 1);
  EXPECT_EQ(end_xy(1, 82), P(100, 0));
  EXPECT_EQ(pdi(1, 28), 0);
  // The polyline: one pipe with its corner as a vertex.
  EXPECT_EQ(end_xy(2, 81), P(0, 50));
  EXPECT_EQ(end_xy(2, 82), P(100, 150));
  EXPECT_EQ(pdi(2, 28), 4);
  // The arc: from its start to its end.
  EXPECT_EQ(pdi(3, 28), 2);
  EXPECT_NEAR(end_xy(3, 81).first, 220, kTol);
  EXPECT_NEAR(end_xy(3, 82).second, 20, kTol);
  EXPECT_EQ(nodes(), 6);
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(hilited(), 0);
  for (int32_t p = 1; p <= 3; ++p) EXPECT_EQ(pdi(p, 32), 1);
}

// A straight segment into an arc turns at the corner they share; a line of
// arcs alone can be picked; each pipe's length is the length over the
// drawing's own points.
TEST_F(BackgroundEntityTest, PolylinesOfArcsTurnAtTheirCornersAndArcsAloneArePicked) {
  make_model({}, {});
  start_undo();
  // (0,0)-(100,0), then a half circle of radius 20 to (100,40).
  load(lwpolyline_bulged({{0, 0, 0}, {100, 0, 1}, {100, 40, 0}}, on("MAINS", "50")) +
       lwpolyline_bulged({{0, 200, 0.5}, {40, 200, 0.5}, {80, 200, 0}}, on("MAINS", "51")));
  click(50, 0.5);
  click(20, 193.5);  // on the first arc, below its chord
  right_click();
  nv::platform::script_answers({NV_ID_YES});
  CMD_Convert_Lines_To_Pipes(0, 2);
  ASSERT_EQ(pipes(), 2);
  const std::vector<P> v = vertices_of(1);
  ASSERT_FALSE(v.empty());
  EXPECT_NEAR(v.front().first, 100, kTol);
  EXPECT_NEAR(v.front().second, 0, kTol);
  // 100 + a half circle by 180 chords of one degree.
  EXPECT_NEAR(length_over_points(1), 100 + 180 * 40 * std::sin(M_PI / 360), 1e-3);
  EXPECT_NEAR(end_xy(2, 81).first, 0, kTol);
  EXPECT_NEAR(end_xy(2, 82).first, 80, kTol);
  EXPECT_NEAR(end_xy(2, 82).second, 200, kTol);
  // Two arcs of bulge 0.5 over chords of 40: radius 25, each swept 2 atan 0.5.
  const double sweep = 4 * std::atan(0.5);
  EXPECT_NEAR(length_over_points(2), 2 * 25 * sweep, 0.01);
  EXPECT_EQ(undo_steps(), 1);
}

// A closed line and a line too long for a pipe are named and left; the
// other picks are made, in one step, and nothing made opens no step.
TEST_F(BackgroundEntityTest, WhatCannotBeMadeIsNamedAndTheRestIsMade) {
  make_model({}, {});
  start_undo();
  std::vector<std::pair<double, double>> many;
  for (int k = 0; k <= 40000; ++k) many.emplace_back(k * 0.005, 100 + (k % 2) * 0.001);
  load(lwpolyline({{0, 0}, {50, 0}, {50, 50}, {0, 0}}, on("MAINS", "60")) +
       line(100, 0, 200, 0, on("MAINS", "61")) + lwpolyline(many, on("MAINS", "62")));
  click(25, 0.2);
  click(150, 0.2);
  click(100, 100);
  right_click();
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  CMD_Convert_Lines_To_Pipes(0, 2);
  ASSERT_EQ(pipes(), 1);
  EXPECT_EQ(end_xy(1, 81), P(100, 0));
  EXPECT_EQ(undo_steps(), 1);
  const std::vector<std::string> m = message_texts();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1],
            "2 Of The Selected Lines Could Not Be Made Into Pipes:\n"
            "Line 96 - Its Ends Meet (A Closed Line Or One Shorter Than The Joining Tolerance)\n"
            "Line 98 - 39999 Vertices, More Than A Pipe Holds (32766)");
  nv::platform::recorded_messages().clear();
  // The closed line alone: nothing made, no step.
  click(25, 0.2);
  right_click();
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  CMD_Convert_Lines_To_Pipes(0, 2);
  EXPECT_EQ(pipes(), 1);
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(message_texts().size(), 2u);
}

// A line reaching past the model's coordinate limits (a drawing placed by
// a scale or shift that takes it there) makes no pipe nor service line: it
// is named with the limits, never moved onto them; the other picks are made.
TEST_F(BackgroundEntityTest, ALinePastTheModelsLimitsIsNamedAndMakesNothing) {
  auto& limits = nv::model::header_globals().Coord_Limits;
  // The limits come back however the test ends.
  struct Kept {
    std::array<double, 4> was = nv::model::header_globals().Coord_Limits;
    ~Kept() { nv::model::header_globals().Coord_Limits = was; }
  } kept;
  limits = {-150, 150, -150, 150};
  make_model({{0, -100}, {0, 100}}, {{1, 2}});
  ResetPipeFacSettings(1, 3, 1, "PSIG", 0);  // the main shown, so it can be found
  start_undo();
  load(line(10, 0, 100, 0, on("MAINS", "60")) + line(100, 100, 200, 100, on("MAINS", "61")) +
       lwpolyline({{10, -20}, {50, 200}, {100, -20}}, on("MAINS", "62")) +
       line(0, -50, 200, -50, on("MAINS", "63")));
  click(50, 0.2);
  click(150, 100.2);
  click(30, 90);  // the polyline's first segment, up to its bend past the limits
  right_click();
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  CMD_Convert_Lines_To_Pipes(0, 2);
  EXPECT_EQ(pipes(), 2) << "the main and the line inside the limits";
  EXPECT_EQ(end_xy(2, 82), P(100, 0));
  for (int32_t n = 1; n <= nodes(); ++n) EXPECT_LE(std::fabs(nd(n, 321)), 150) << n;
  const std::string words = " - Coordinate Past The Model's Limits (X From -150 To 150, Y From -150 To 150)";
  std::vector<std::string> m = message_texts();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1],
            "2 Of The Selected Lines Could Not Be Made Into Pipes:\nLine 97" + words + "\nLine 98" + words);
  // A service line from the main to a customer past the limits.
  nv::platform::recorded_messages().clear();
  fuzzy_answers = {"1"};
  click(100, -49.8);
  CMD_Convert_Lines_To_Services(2);
  EXPECT_EQ(cust_count(), 0);
  m = message_texts();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], "The Selected Line Could Not Be Made Into A Service Line:\nLine 99" + words);
}

TEST_F(BackgroundEntityTest, OffsetPolylineAndCancelledQuestion) {
  make_model({}, {});
  load(lwpolyline({{0, 0}, {10, 0}, {10, 10}}, on("MAINS", "40")));
  click(5, 0.1);
  type("1");
  click(5, 3);  // the left side
  CMD_Convert_Lines_To_Pipes(1, 2);
  ASSERT_EQ(pipes(), 1);
  EXPECT_NEAR(end_xy(1, 81).first, 0, kTol);
  EXPECT_NEAR(end_xy(1, 81).second, 1, kTol);
  EXPECT_NEAR(end_xy(1, 82).first, 9, kTol);
  EXPECT_NEAR(end_xy(1, 82).second, 10, kTol);
  EXPECT_NEAR(GetVtxVal(1, 803), 9, kTol);
  EXPECT_NEAR(GetVtxVal(1, 804), 1, kTol);
  EXPECT_FLOAT_EQ(background_entity_state().Offset_Distance, 1);
  // A negative distance beeps and asks again; the kept one is offered.
  std::string offered;
  click(5, 0.1);
  answers.push_back([&offered] {
    offered = edit_state().Typed_Text;
    edit_state().Typed_Text = "-3";
    wait_state().Click_State = 2;
  });
  cancel();
  CMD_Convert_Lines_To_Pipes(1, 2);
  EXPECT_EQ(offered, "1");
  EXPECT_EQ(nv::platform::desktop_record().beeps, 1);
  EXPECT_EQ(pipes(), 1);
  // The question answered Cancel converts nothing.
  click(5, 0.1);
  right_click();
  nv::platform::script_answers({NV_ID_CANCEL});
  CMD_Convert_Lines_To_Pipes(0, 2);
  EXPECT_EQ(pipes(), 1);
  EXPECT_EQ(hilited(), 0);
}

TEST_F(BackgroundEntityTest, ADataPromptRightClickDropsThePipeAndItsNodes) {
  make_model({}, {});
  nv::model::graphic_settings().Drawing_Options[21] = 1;
  load(line(0, 0, 100, 0, on("MAINS", "2F")));
  click(50, 1);
  right_click();
  nv::platform::script_answers({NV_ID_YES});
  click(0, 0);  // the first node's data: go on
  click(0, 0);  // the second node's
  cancel();     // the pipe's data: right click
  CMD_Convert_Lines_To_Pipes(0, 2);
  ASSERT_EQ(pipes(), 1);
  EXPECT_EQ(pdi(1, 32), -1);
  EXPECT_EQ(ndi(pdi(1, 81), 332), -1);
  EXPECT_EQ(ndi(pdi(1, 82), 332), -1);
  nv::model::graphic_settings().Drawing_Options[21] = 0;
}

TEST_F(BackgroundEntityTest, APolylineFromAMainBecomesAServiceLine) {
  make_model({{0, -100}, {0, 100}}, {{1, 2}});
  ResetPipeFacSettings(1, 3, 1, "PSIG", 0);  // the main shown, so it can be found
  start_undo();
  load(lwpolyline({{0, 0}, {50, 0}, {50, 50}, {100, 50}}, on("MAINS", "50")));
  fuzzy_answers = {"1", "1", "1"};
  click(25, 0.5);
  CMD_Convert_Lines_To_Services(2);
  EXPECT_EQ(fuzzy_asked, 3);
  ASSERT_EQ(cust_count(), 1);
  EXPECT_NEAR(cd(1, 406), 100, kTol);
  EXPECT_NEAR(cd(1, 407), 50, kTol);
  EXPECT_NEAR(cd(1, 416), 0, kTol);
  EXPECT_NEAR(cd(1, 417), 0, kTol);
  EXPECT_EQ(cdi(1, 433), 1);
  EXPECT_EQ(cdi(1, 418), 4);
  // Two vertices, from the main towards the customer.
  double cx = 0, cy = 0, tx = 0, ty = 0;
  int32_t first = 0, last = 0;
  GetCXY(1, &cx, &cy, &tx, &ty, &first, &last);
  EXPECT_EQ(last - first, 1);
  EXPECT_NEAR(GetVtxVal(first, 803), 50, kTol);
  EXPECT_NEAR(GetVtxVal(first, 804), 0, kTol);
  EXPECT_NEAR(GetVtxVal(first + 1, 803), 50, kTol);
  EXPECT_NEAR(GetVtxVal(first + 1, 804), 50, kTol);
  EXPECT_EQ(undo_steps(), 1);
  // The tolerance cancelled at the second segment: no customer.
  fuzzy_asked = 0;
  fuzzy_answers = {"1", ""};
  click(25, 0.5);
  CMD_Convert_Lines_To_Services(2);
  EXPECT_EQ(fuzzy_asked, 2);
  EXPECT_EQ(cust_count(), 1);
}

TEST_F(BackgroundEntityTest, ALineAwayFromAnyMainAsksForTheTap) {
  make_model({{0, -100}, {0, 100}}, {{1, 2}});
  ResetPipeFacSettings(1, 3, 1, "PSIG", 0);  // the main shown, so it can be found
  load(line(40, 0, 120, 0, on("MAINS", "60")));
  fuzzy_answers = {"1"};
  click(80, 0.5);
  click(0, 10);  // the tap on the main
  CMD_Convert_Lines_To_Services(2);
  EXPECT_EQ(last_prompt(), "Main Not Found - Select Supply Main Tap Location...");
  ASSERT_EQ(cust_count(), 1);
  // The customer at the end farther from the tap.
  EXPECT_NEAR(cd(1, 406), 120, kTol);
  EXPECT_EQ(cdi(1, 418), 0);
}

TEST_F(BackgroundEntityTest, TheEntityReportAndTheLayerCommands) {
  make_model({}, {});
  load(line(0, 0, 100, 0, on("MAINS", "2F")) + line(0, 50, 100, 50, on("TEXT", "30")));
  click(50, 1);
  click(50, 49);
  click(50, 1);  // again: left out
  right_click();
  CMD_Hilit_Entity(2, 1);
  const auto& m = nv::platform::recorded_messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].text, "Entity Association:\n\n   Entity Type - Line\n   File - " + drawing +
                           "\n   Layer - MAINS\n   Record Number - 1\n   ID/Handle - 2F");
  EXPECT_EQ(m[0].title, "Norvanta Message...");
  EXPECT_NE(m[1].text.find("Layer - TEXT"), std::string::npos);
  EXPECT_EQ(hilited(), 0);
  nv::platform::recorded_messages().clear();
  // Naming the layer.
  click(50, 49);
  CMD_DXF_Layer(1);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].text, "Filename = " + drawing + "\n\nLayer = TEXT");
  // Turning it off: the .lyr file beside the drawing gets it once; a name
  // listed there in other letter case is another name.
  std::ofstream(tree.path("plan.lyr"), std::ios::binary) << "text\r\n";
  click(50, 49);
  nv::platform::script_answers({NV_ID_YES});
  CMD_DXF_Layer(0);
  EXPECT_EQ(lyr_text(tree.path("plan.lyr")), "text\r\nTEXT\r\n");
  char name[300] = {};
  EXPECT_NE(GetDXFLayerName(int16_t(row), 2, name), 0);  // off in the store
}

// The commands that pick in a drawing, with none attached, say so on the
// prompt line at once instead of waiting for a pick that finds nothing.
TEST_F(BackgroundEntityTest, DrawingCommandsWithoutADrawingSaySo) {
  make_model({}, {});
  PromptLineRecord line;
  std::string& status = line.said;
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"Find DXF Text",
       [] {
         int16_t kind = 2;
         CMD_Find_DXF_Text(kind);
       }},
      {"DXF Layer Identification", [] { CMD_DXF_Layer(1); }},
      {"Turn DXF Layer Off", [] { CMD_DXF_Layer(0); }},
      {"Highlight DXF Entity", [] { CMD_Hilit_Entity(2, 1); }},
  };
  for (const auto& [name, run] : commands) {
    SCOPED_TRACE(name);
    status.clear();
    run();
    EXPECT_EQ(status, " No DXF Drawing Is Attached");
    EXPECT_TRUE(nv::platform::recorded_messages().empty());
  }
}

TEST_F(BackgroundEntityTest, ALayerOfADrawingInTheModelFolderIsListedThere) {
  make_model({}, {});
  const std::string models = tree.folder("models");
  nv::shell::settings_globals().Current_Model = models + "net";
  load(line(0, 0, 100, 0, on("MAINS", "2F")), 1);
  click(50, 1);
  nv::platform::script_answers({NV_ID_YES});
  CMD_DXF_Layer(0);
  EXPECT_EQ(lyr_text(models + "plan.lyr"), "MAINS\r\n");
}

// The streets shapefile written by GDAL, loaded as a shapefile layer.
class ShapefileEntityTest : public BackgroundEntityTest {
 protected:
  std::vector<std::tuple<int32_t, int16_t, int32_t>> shown;
  void load_streets(int16_t data_field, const char* name = "streets") {
    row = GetNextImgCnt();
    ReallocImg(row);
    const std::string base = std::string(NV_SOURCE_DIR) + "/app/background/tests/data/" + name;
    SetImgVal(row, 1, (base + ".shp").c_str(), 0);
    SetImgVal(row, 2, "", 3);
    SetImgVal(row, 4, "", 1);
    SetImgVal(row, 8, "", 1);
    SetImgVal(row, 19, "", data_field);
    ASSERT_GT(LoadSHP(int16_t(row), base.c_str()), 0);
    editor_seams().Show_Item_In_Data_Panel = [this](int32_t r, int16_t kind, int16_t sub) {
      shown.emplace_back(r, kind, sub);
    };
  }
};

TEST_F(ShapefileEntityTest, StreetsBecomePipesAndShowTheirRecords) {
  make_model({}, {});
  load_streets(2);
  click(50, 1);    // the one-segment street: a straight pipe
  click(100, 90);  // the other: one pipe with a vertex
  right_click();
  nv::platform::script_answers({NV_ID_YES});
  CMD_Convert_Lines_To_Pipes(0, 3);
  EXPECT_TRUE(prompted_once("Select A SHP Line..."));
  ASSERT_EQ(pipes(), 2);
  EXPECT_EQ(pdi(1, 28), 0);
  EXPECT_EQ(end_xy(1, 82), P(100, 0));
  EXPECT_EQ(pdi(2, 28), 4);
  EXPECT_EQ(end_xy(2, 82), P(100, 150));
  // The record of a picked street in the data panel.
  click(50, 1);
  CMD_Show_SHP_Info();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(std::get<1>(shown[0]), 13);
  EXPECT_EQ(std::get<2>(shown[0]), row);
}

// A record of two parts that do not meet: each part is picked and made
// alone, along the drawing, never across the gap.
TEST_F(ShapefileEntityTest, EachPartOfARecordIsItsOwnPipe) {
  make_model({}, {});
  load_streets(0, "parts");
  click(175, -39.5);  // the first part
  click(200, -20);    // the second: added, not the first taken back
  right_click();
  nv::platform::script_answers({NV_ID_YES});
  CMD_Convert_Lines_To_Pipes(0, 3);
  EXPECT_EQ(last_prompt(), "2 Selected - Select Another SHP Line - Or Right-Click Or Type 'E' To End...");
  ASSERT_EQ(pipes(), 2);
  EXPECT_EQ(end_xy(1, 81), P(150, -40));
  EXPECT_EQ(end_xy(1, 82), P(200, -40));
  EXPECT_NEAR(length_over_points(1), 50, kTol);
  EXPECT_EQ(end_xy(2, 81), P(150, -30));
  EXPECT_EQ(end_xy(2, 82), P(200, -10));
  EXPECT_EQ(vertices_of(2), std::vector<P>{P(200, -30)});
  EXPECT_NEAR(length_over_points(2), 70, kTol);
}

TEST_F(ShapefileEntityTest, AStreetWithoutItsTableIsReported) {
  make_model({}, {});
  load_streets(0);
  click(50, 1);
  cancel();
  CMD_Show_SHP_Info();
  EXPECT_TRUE(shown.empty());
  const auto& m = nv::platform::recorded_messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].text, "The Selected Entity Is Not Associated With An Attribute Database - Try Again...");
  EXPECT_EQ(m[0].title, "Norvanta Warning...");
  // A table that could not be opened.
  SetImgVal(row, 19, "", -1);
  click(50, 1);
  cancel();
  CMD_Show_SHP_Info();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].text, "Cannot Access The Associated Attribute Database - Try Again...");
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace nv::editor::test
