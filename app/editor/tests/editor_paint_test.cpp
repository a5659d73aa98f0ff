// The repaint through a recording fake of the drawing exports.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include "base/qt_platform_hooks.h"
#include "base/shell_globals.h"
#include "editor/tests/editor_test_support.h"
#include "platform/qt/draw_input_guard.h"
#include "platform/qt/recording_dc.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

using nv::model::graphic_settings;

struct DrawVars {
  int16_t target;
  nv::platform::DrawDC* dc;
  void* wnd;
  int32_t* options;
  int32_t* settings;
  float* decimals;
  void* editor;
  int32_t found_node, found_cust;
  int16_t iso, kind, zoom;
  double diagonal;
};
struct Scale {
  double l, t, r, b;
  int32_t w, h;
  float factor, height;
};

struct Log {
  std::vector<std::string> steps;
  std::vector<DrawVars> vars;
  std::vector<Scale> scales;
  std::vector<std::vector<int32_t>> picts;
  std::vector<std::pair<float, int32_t>> grids;
  std::vector<float> flag_sizes;
};
Log& log() {
  static Log l;
  return l;
}

int32_t rec_vars(int16_t target, nv::platform::DrawDC* dc, void* wnd, float, int32_t* o, int32_t* s, float* d,
                 void* e, int32_t fn, int32_t fc, int16_t iso, int16_t kind, int16_t zoom, double diag) {
  log().steps.push_back("SetDrawVars");
  log().vars.push_back(DrawVars{target, dc, wnd, o, s, d, e, fn, fc, iso, kind, zoom, diag});
  return 1;
}
int32_t rec_scale(double l, double t, double r, double b, int32_t w, int32_t h, float f, float hl) {
  log().steps.push_back("SetNVGDIScale");
  log().scales.push_back(Scale{l, t, r, b, w, h, f, hl});
  return -1;
}
int32_t rec_ortho(float s, int32_t c) {
  log().steps.push_back("DrawOrthoGrid");
  log().grids.push_back({s, c});
  return 1;
}
int32_t rec_iso(float s, int32_t c) {
  log().steps.push_back("DrawIsoGrid");
  log().grids.push_back({s, c});
  return 1;
}
int32_t rec_flag(double, double, float size, int32_t, int32_t, int32_t) {
  log().steps.push_back("DrawFlag");
  log().flag_sizes.push_back(size);
  return 1;
}
int32_t rec_back(void*, void*, int16_t, int16_t) {
  log().steps.push_back("DrawBackGround");
  return -1;
}
double rec_img(int32_t, char*, int16_t) { return 0; }

class PaintTest : public EditorTest {
 protected:
  nv::platform::RecordingDc dc{1000, 500};
  int window_token = 0, editor_token = 0, printer_token = 0;
  nv::platform::RecordingDc printer{2000, 1000};
  std::function<void()> on_pict;

  void SetUp() override {
    EditorTest::SetUp();
    log() = Log{};
    DrawingCalls& c = drawing_calls();
    c.SetDrawVars = rec_vars;
    c.SetNVGDIScale = rec_scale;
    c.DrawOrthoGrid = rec_ortho;
    c.DrawIsoGrid = rec_iso;
    c.DrawFlag = rec_flag;
    c.DrawBackGround = rec_back;
    c.GetImgVal = rec_img;
    c.DrawPict = [this](int32_t p1, int32_t p2, int32_t n1, int32_t n2, int32_t c1, int32_t c2, int32_t t1,
                        int32_t t2, int32_t g1, int32_t g2, int32_t mode, int16_t* pf, int16_t* nf,
                        int16_t* cf, int32_t z) {
      log().steps.push_back("DrawPict");
      log().picts.push_back({p1, p2, n1, n2, c1, c2, t1, t2, g1, g2, mode, *pf, *nf, *cf, z});
      if (on_pict) on_pict();
      return -1;
    };
    PaintTarget& t = paint_target();
    t.view_dc = [this](int16_t) -> nv::platform::DrawDC* { return &dc; };
    t.view_window = [this](int16_t) -> void* { return &window_token; };
    t.editor_window = [this]() -> void* { return &editor_token; };
    t.printer_dc = [this]() -> nv::platform::DrawDC* { return &printer; };
    t.clear_view = [](int16_t, int32_t c) { log().steps.push_back("clear " + std::to_string(c)); };
    t.set_status = [](const std::string& s) { log().steps.push_back("status '" + s + "'"); };
    t.set_view_pointer = [](int16_t, int16_t p) { log().steps.push_back("pointer " + std::to_string(p)); };
    t.view_pointer = [](int16_t) -> int16_t { return 2; };
    editor_seams().Paint_Overview = [] { log().steps.push_back("overview"); };
    set_pictures(1000, 500);
    set_view(0, 0, 500, 1000, 0);
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& c : dc.calls_named("TextOutA")) out.push_back(c.text);
    return out;
  }
};

TEST_F(PaintTest, StepOrderOfARepaint) {
  auto& g = graphic_settings();
  g.view(5, 0) = 0xC0C0C0;
  g.view(27, 0) = 1;
  g.view(123, 0) = 1;
  g.view(124, 0) = 5000;  // spacing 50 on a view 1000 wide
  g.Drawing_Options[64] = 1;
  paint_state().Gtx_Find_Marker = FindMarker{1, 10, 10};
  Paint_Image(1, 0);
  const std::vector<std::string> want = {
      "clear 12632256", "SetDrawVars",   "SetNVGDIScale", "status ' Painting Image...'",
      "DrawBackGround", "DrawOrthoGrid", "DrawPict",      "DrawFlag",
      "status ''",      "pointer 2",     "overview"};
  EXPECT_EQ(log().steps, want);
  ASSERT_EQ(log().picts.size(), 1u);
  EXPECT_EQ(log().picts[0][10], 1);  // the mode goes through
  EXPECT_EQ(nv::shell::helper_globals().Mouse_Pointer, 0);
  EXPECT_FALSE(texts().empty());  // the axis icon
}

TEST_F(PaintTest, DrawContextArguments) {
  auto& g = graphic_settings();
  g.view(10, 0) = 2.5;  // halves go to the even neighbour
  g.view(11, 0) = 3.5;
  g.view(122, 0) = 1;
  paint_state().Found_Node = 7;
  paint_state().Found_Cust = 9;
  Set_Draw_Context(0, 1);
  ASSERT_EQ(log().vars.size(), 1u);
  const DrawVars& v = log().vars[0];
  EXPECT_EQ(v.target, 0);
  EXPECT_EQ(v.dc, &dc);
  EXPECT_EQ(v.wnd, &window_token);
  EXPECT_EQ(v.editor, &editor_token);
  EXPECT_EQ(v.options, g.Drawing_Options.data());
  EXPECT_EQ(v.settings, paint_state().Tab_Settings_Copy.data());
  EXPECT_EQ(v.decimals, nv::shell::model_values().Decimals_Table.data());
  EXPECT_EQ(v.settings[10], 2);
  EXPECT_EQ(v.settings[11], 4);
  EXPECT_EQ(v.found_node, 7);
  EXPECT_EQ(v.found_cust, 9);
  EXPECT_EQ(v.iso, 1);
  EXPECT_EQ(v.kind, 0);
  EXPECT_NEAR(v.diagonal, std::sqrt(1000.0 * 1000 + 500 * 500), 1e-3);  // handed over in single precision
  // The scale takes the same picture size the view's scale came from.
  ASSERT_EQ(log().scales.size(), 1u);
  const Scale& s = log().scales[0];
  EXPECT_EQ(s.w, 1000);
  EXPECT_EQ(s.h, 500);
  EXPECT_FLOAT_EQ(s.height, 500);
  EXPECT_DOUBLE_EQ(s.r, 1000);
  // The printer: its own device, no window, no diagonal, no scale asked.
  Set_Draw_Context(1, 0);
  EXPECT_EQ(log().vars[1].dc, &printer);
  EXPECT_EQ(log().vars[1].wnd, nullptr);
  EXPECT_EQ(log().vars[1].diagonal, 0);
  EXPECT_EQ(log().scales.size(), 1u);
}

TEST_F(PaintTest, CoordinateKindsAndGeographicDiagonal) {
  struct {
    const char* units;
    int16_t kind;
  } cases[] = {{"Feet", 0}, {"Web L/L", 1}, {"Degrees L/L", 2}};
  for (auto c : cases) {
    log() = Log{};
    Set_Coordinate_Units(c.units);
    set_view(0, -1, 1, 1, -1);  // two degrees square at the equator
    Set_Draw_Context(0, 0);
    EXPECT_EQ(log().vars[0].kind, c.kind) << c.units;
    if (c.kind == 2) {
      // Degrees are turned into feet too: 2.828 degrees of arc.
      const double feet = std::sqrt(8.0) * 3.1415926535 / 180 * 20903280;
      EXPECT_NEAR(log().vars[0].diagonal, feet, feet * 1e-6);
    }
  }
}

TEST_F(PaintTest, GridThresholdOnAViewThousandWide) {
  auto& g = graphic_settings();
  g.view(123, 0) = 1;
  g.view(125, 0) = 255;
  struct {
    double setting;
    bool drawn;
  } cases[] = {{1000, false}, {1001, true}, {100000, true}};
  for (auto c : cases) {
    log() = Log{};
    g.view(124, 0) = c.setting;
    Paint_Image(0, 0);
    EXPECT_EQ(paint_state().Grid_Drawn, c.drawn ? 1 : 0) << c.setting;
    EXPECT_EQ(log().grids.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_FLOAT_EQ(log().grids[0].first, float(c.setting / 100));
      EXPECT_EQ(log().grids[0].second, 255);
    }
  }
  g.view(122, 0) = 1;
  log() = Log{};
  Paint_Image(0, 0);
  EXPECT_EQ(std::count(log().steps.begin(), log().steps.end(), "DrawIsoGrid"), 1);
}

TEST_F(PaintTest, BusyLayoutAndOptionalRepaints) {
  paint_state().Layout_Busy = 1;
  Paint_Image(1, 0);
  EXPECT_TRUE(log().steps.empty());
  paint_state().Layout_Busy = 0;
  graphic_settings().Drawing_Options[30] = 0;
  Paint_Image(1, 1);
  EXPECT_TRUE(log().steps.empty());
  Paint_Image(1, 0);
  EXPECT_EQ(log().picts.size(), 1u);
  graphic_settings().Drawing_Options[30] = 1;
  Paint_Image(1, 1);
  EXPECT_EQ(log().picts.size(), 2u);
}

TEST_F(PaintTest, AxisIconLabels) {
  graphic_settings().Drawing_Options[64] = 1;
  struct {
    const char* units;
    double iso;
    std::vector<std::string> labels;
  } cases[] = {{"Feet", 0, {"+Y", "+X"}},
               {"Web L/L", 0, {"+Lat", "+Lon"}},
               {"Degrees L/L", 0, {"+Lat", "+Lon"}},
               {"Web L/L", 1, {"+Z", "+Y", "+X"}}};
  for (const auto& c : cases) {
    dc.clear();
    Set_Coordinate_Units(c.units);
    graphic_settings().view(122, 0) = c.iso;
    Draw_Axis_Icon();
    EXPECT_EQ(texts(), c.labels) << c.units << " " << c.iso;
  }
  // The up line of the plan icon: 3% of the width long, from (L, h - L).
  dc.clear();
  graphic_settings().view(122, 0) = 0;
  Draw_Axis_Icon();
  auto lines = dc.calls_named("LineTo");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].points.back(), (nv::platform::DcPoint{30, 440}));
  EXPECT_EQ(lines[1].points.back(), (nv::platform::DcPoint{60, 470}));
}

TEST_F(PaintTest, MarkersAndSingleItems) {
  set_pictures(300, 400);
  set_view(0, 0, 400, 300, 0);
  Draw_Marker(0, 1, 1, 0, 0);
  ASSERT_EQ(log().flag_sizes.size(), 1u);
  EXPECT_FLOAT_EQ(log().flag_sizes[0], 40);
  Draw_Pipe_With_Nodes(12, 0, 0);
  ASSERT_EQ(log().picts.size(), 1u);
  EXPECT_EQ(log().picts[0], (std::vector<int32_t>{12, 12, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0}));
  Draw_Pipe_With_Nodes(0, 0, 5);
  EXPECT_EQ(log().picts[1], (std::vector<int32_t>{1, 0, 5, 5, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0}));
  Draw_Node_Item(0);
  Draw_Cust_Item(-1);
  Draw_Gtx_Item(3);
  ASSERT_EQ(log().picts.size(), 3u);
  EXPECT_EQ(log().picts[2][6], 3);
}

// A running command's figure toward points far past the picture (a file's
// place, a far zoom): each segment is cut to the picture, with the pen's
// room of 64 pixels, before its places are made device integers, and keeps
// its direction (floats past 32 bits were cast as they stood before).
TEST_F(PaintTest, ATemporaryFigureCastsOnlyPlacesCutToThePicture) {
  // The view: 1,000 by 500 pixels, a unit each, Y up.
  command_state().Temp_Polyline_On = 1;
  paint_state().Temp_Points = {TempPoint{2, 100, 250}, TempPoint{0, 500 + 1e12, 250 + 1e12},
                               TempPoint{0, 500 - 1e12, 250 - 1e12}};
  dc.clear();
  Draw_Temp_Figure(0);
  command_state().Temp_Polyline_On = 0;
  const auto moves = dc.calls_named("MoveToEx"), lines = dc.calls_named("LineTo");
  ASSERT_EQ(moves.size(), 2u);
  ASSERT_EQ(lines.size(), 2u);
  // Up and right at 45 degrees to the pen's room past the top edge.
  EXPECT_EQ(moves[0].points[0], (nv::platform::DcPoint{100, 250}));
  ASSERT_EQ(lines[0].points.size(), 2u);  // from, to
  EXPECT_NEAR(lines[0].points[1].x, 414, 1);
  EXPECT_EQ(lines[0].points[1].y, -64);
  // Between two far points across the picture: the part that crosses it,
  // on its line (picture places are singles, so the two far points stand at
  // (1e12, -1e12) and (-1e12, 1e12), the line x + y = 0).
  for (const auto& q : {moves[1].points[0], lines[1].points[1]}) {
    EXPECT_NEAR(q.x + q.y, 0, 2);
    EXPECT_TRUE(q.y == -64 || q.x == -64) << q.x << ", " << q.y;
  }
}

TEST_F(PaintTest, AFailedItemPassTakesTheBusyStateDown) {
  on_pict = [] { throw std::runtime_error("drawing"); };
  Paint_Image(0, 0);
  EXPECT_EQ(log().steps.back(), "pointer 2");
  EXPECT_NE(std::find(log().steps.begin(), log().steps.end(), "status ''"), log().steps.end());
  EXPECT_EQ(nv::shell::helper_globals().Mouse_Pointer, 0);
  EXPECT_EQ(std::count(log().steps.begin(), log().steps.end(), "overview"), 0);
  // An overflow starts the pass again, a bounded number of times.
  int calls = 0;
  on_pict = [&] {
    if (++calls < 3) throw DrawOverflow{};
  };
  log() = Log{};
  Paint_Image(0, 0);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(std::count(log().steps.begin(), log().steps.end(), "overview"), 1);
  calls = 0;
  on_pict = [&] {
    ++calls;
    throw DrawOverflow{};
  };
  Paint_Image(0, 0);
  EXPECT_EQ(calls, kItemDrawAttempts);
}

TEST_F(PaintTest, ARepaintAskedInsideARepaintRunsAfterIt) {
  static int depth = 0, deepest = 0, asked = 0;
  depth = deepest = asked = 0;
  on_pict = [] {
    deepest = std::max(deepest, ++depth);
    --depth;
  };
  // The pump inside the repaint runs a handler that asks for another.
  NvPlatformHooks h{};
  h.process_events = [] {
    if (asked++ == 0) Paint_Image(1, 0);
  };
  nv::platform::set_hooks(&h);
  Paint_Image(0, 0);
  ASSERT_EQ(log().picts.size(), 2u);
  EXPECT_EQ(log().picts[0][10], 0);
  EXPECT_EQ(log().picts[1][10], 1);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(paint_state().Painting, 0);
}

// The map service's notice is a box: asked once for each service, after the
// paint that found it due (never inside it), and the picture drawn again on
// its answer.
TEST_F(PaintTest, TheMapNoticeIsAskedOncePerServiceOutsideThePaint) {
  graphic_settings().view(27, 0) = 1;
  Set_Coordinate_Units("Web L/L");
  nv::model::Set_Coord_Limits();
  int notices = 0, worlds = 0, inside = 0;
  int16_t answer = 1;
  editor_seams().GeoMap_Service = 9;
  editor_seams().GeoMap_Notice = [&] {
    ++notices;
    if (paint_state().Painting != 0 || nv::platform::DrawInputGuard::active()) ++inside;
    return answer;
  };
  editor_seams().CMD_Zoom_World = [&](int16_t all, int16_t draw) {
    EXPECT_EQ(all, 1);
    EXPECT_EQ(draw, 0);
    ++worlds;
  };
  // Until the queued notice has been asked.
  const auto settle = [] {
    QElapsedTimer t;
    t.start();
    do QCoreApplication::processEvents();
    while (paint_state().GeoMap_Notice_Queued != 0 && t.elapsed() < 10000);
  };
  for (const int16_t service : {9, 10}) {
    SCOPED_TRACE(service == 9 ? "accepted" : "refused");
    editor_seams().GeoMap_Service = service;
    answer = service == 9 ? 1 : 0;
    const int before = notices;
    Paint_Image(0, 0);
    const std::size_t painted = log().picts.size();
    settle();
    EXPECT_EQ(notices, before + 1);
    EXPECT_EQ(inside, 0) << "the notice was asked inside the paint";
    EXPECT_EQ(paint_state().GeoMap_Noticed_Service, service);
    EXPECT_GT(log().picts.size(), painted) << "the picture was not drawn again after the answer";
    Paint_Image(0, 0);
    settle();
    EXPECT_EQ(notices, before + 1) << "asked twice for one service";
  }
  EXPECT_EQ(worlds, 1);  // an empty model: the whole world first, once accepted
}

}  // namespace
}  // namespace nv::editor::test

namespace nv::editor::test {
namespace {

// Input during a repaint: the user's keys and clicks wait, an Esc reaches
// the drawing's poll.
TEST_F(PaintTest, InputIsHeldOffWhileDrawingAndEscReachesThePoll) {
  // The desktop's Esc poll, as the drawing engine's copy of the hooks has it.
  NvPlatformHooks h{};
  h.esc_poll = nv::shell::qt_hooks().esc_poll;
  nv::platform::set_hooks(&h);
  InputDuringDrawing input;
  int32_t polled = 0;
  on_pict = [&] { polled = input.post_click_and_esc_then_poll(); };
  Paint_Image(0, 0);
  EXPECT_EQ(polled, -1);
  EXPECT_EQ(input.clicks, 0);
  nv::platform::reset_hooks();
}

// The draw time is told once the repaint is over, by a box that opens with
// no paint, no drawing of a picture and no layout under way: it waits
// through the next repaint's pump, a drawing's and a layout's event loop.
TEST_F(PaintTest, TheDrawTimeIsToldOutsideEveryPaintAndLayout) {
  static int boxes = 0, inside = 0;
  boxes = inside = 0;
  NvPlatformHooks h{};
  h.process_events = [] { QCoreApplication::processEvents(); };
  h.msg_box = [](const char* text, const char*, int32_t) -> int32_t {
    ++boxes;
    if (paint_state().Painting != 0 || nv::platform::DrawInputGuard::active() ||
        nv::platform::in_layout_scope())
      ++inside;
    EXPECT_EQ(std::string(text).rfind("Draw Time =", 0), 0u) << text;
    return NV_ID_OK;
  };
  nv::platform::set_hooks(&h);
  // Each pass pumps for a while, as a long drawing's Esc poll does.
  const auto pump_for = [](int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) nv::platform::process_events();
  };
  on_pict = [&] { pump_for(120); };
  paint_state().Timing_Mode = 1;
  Paint_Image(0, 0);
  Paint_Image(0, 0);
  paint_state().Timing_Mode = 0;
  on_pict = nullptr;
  {
    const nv::platform::DrawInputGuard drawing;
    pump_for(120);
  }
  {
    const nv::platform::LayoutScope layout;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 120) QCoreApplication::processEvents();
  }
  EXPECT_EQ(inside, 0) << "a box opened inside a paint, a drawing or a layout";
  pump_for(300);
  EXPECT_EQ(boxes, 1) << "the draw time was not told once";
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(paint_state().Draw_Time_Queued, 0);
}

}  // namespace
}  // namespace nv::editor::test
