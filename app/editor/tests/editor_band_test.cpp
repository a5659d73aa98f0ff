// Rubber bands and the ortho snap: the snap tables at their bounds, the
// axis names, the vertex band's points, the customer anchor, the running
// length, and on the window the band over the sample drawn only on the
// overlay.
#include <QImage>
#include <QPainter>
#include <cmath>

#include "base/shell_globals.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/rubber_band.h"
#include "model/graphic_settings_file.h"

namespace nv::editor::test {
namespace {

// Puts the ortho snap and the rubber band drawing through tables of cases, without a window first
// and then on the open editor. The tests write the mode, anchor and band type into the shared
// wait_state(), band_state() and view settings, call one function, and read the point, text or
// strokes it leaves. That state has to be in place before the call, because the functions take
// little more than the pointer position. The two window tests send pointer moves through
// PICT_MouseMove and compare the picture and the overlay strokes before and after.
constexpr double kPi = 3.14159265358979;

class EditorBand : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    set_pictures(800, 600);
    // Left 0, top 600, right 800, bottom 0 on an 800 by 600 picture: one world unit is one pixel,
    // with Y turned over. World (100, 500) therefore lies at picture (100, 600 - 500) = (100,
    // 100), which FiguresByBandType counts on.
    set_view(0, 0, 600, 800, 0);
  }
  // Sets the ortho mode and the isometric switch (view setting 122) together, since the same mode
  // number snaps differently in the two views. Passing both keeps a case from inheriting the
  // switch of the case before.
  static void set_mode(int16_t ortho, bool iso) {
    wait_state().Band_Ortho_Mode = ortho;
    Set_View_Setting(122, iso ? 1 : 0);
  }
  // The point at `deg` degrees and distance 10 from the origin, snapped.
  static std::pair<double, double> snap_at(double deg) {
    double x = 10 * std::cos(deg * kPi / 180), y = 10 * std::sin(deg * kPi / 180);
    // The snap overwrites x and y in place, so the pair returned is the snapped point and not the
    // pointer.
    Apply_Ortho_Snap(0, 0, x, y);
    return {x, y};
  }
  static double angle_of(std::pair<double, double> p) {
    double a = std::atan2(p.second, p.first) * 180 / kPi;
    // atan2 gives -180 to 180 degrees while the case tables count from 0 to 360: a point at 210
    // degrees comes back as -150 and is turned into 210.
    return a < 0 ? a + 360 : a;
  }
};

TEST_F(EditorBand, OrthoPlanKeepsOneCoordinateOrTurnsOntoTheDiagonal) {
  struct Case {
    int16_t mode;
    double x, y;  // the pointer, anchor at the origin
    double want_x, want_y;
  };
  // Points at distance 10: a turned point keeps that distance.
  auto at = [](int16_t mode, double deg, double want_deg) {
    // For at(2, 30, 45) the pointer is (8.66, 5) and the wanted point (7.07, 7.07). A projection
    // onto the diagonal would give (6.83, 6.83), well outside the tolerance of 1e-4, so the two
    // ways can't be confused.
    const double r = deg * kPi / 180, w = want_deg * kPi / 180;
    return Case{mode, 10 * std::cos(r), 10 * std::sin(r), 10 * std::cos(w), 10 * std::sin(w)};
  };
  const double c225 = 10 * std::cos(22.5 * kPi / 180), s225 = 10 * std::sin(22.5 * kPi / 180);
  // Mode 1 replaces one coordinate by the anchor's: (3, 8) lies nearer the vertical and becomes
  // (0, 8). Mode 2 has the diagonals as well, so a pointer at 140 degrees turns to 135, while
  // (0.5, 9), about 3 degrees off the vertical, still becomes (0, 9).
  const Case cases[] = {
      {1, 10, 10, 10, 0},   // exactly 45 degrees snaps horizontally
      {1, -10, 10, 0, 10},  // exactly 135 degrees vertically
      {1, 3, 8, 0, 8},     {1, -8, -3, -8, 0},       {1, 3, -8, 0, -8},
      {1, 8, -1, 8, 0},    {2, c225, s225, c225, 0},  // 22.5 degrees keeps Y
      at(2, 30, 45),                                  // turned onto 45 degrees, not projected
      {2, 0.5, 9, 0, 9},   at(2, 140, 135),          {2, -9, 1, -9, 0},
      at(2, 220, 225),     {2, 1, -9, 0, -9},        at(2, 300, 315),
      {2, 9, -1, 9, 0},
  };
  for (const Case& c : cases) {
    set_mode(c.mode, false);
    double x = c.x, y = c.y;
    Apply_Ortho_Snap(0, 0, x, y);
    EXPECT_NEAR(x, c.want_x, 1e-4) << c.mode << " at " << c.x << ", " << c.y;
    EXPECT_NEAR(y, c.want_y, 1e-4) << c.mode << " at " << c.x << ", " << c.y;
    // In the plan view the snap names no axis, so the value stays -1; the isometric snaps below
    // give 1 to 6.
    EXPECT_EQ(wait_state().Ortho_Snap_Axis, -1);
  }
  // Mode 0 is no snap: the point must come back bit for bit, hence the exact comparison.
  set_mode(0, false);
  double x = 3, y = 8;
  Apply_Ortho_Snap(0, 0, x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 8);
}

TEST_F(EditorBand, FlatIsoUsesItsRadianBoundsAndLeavesTheIsometricViewAlone) {
  set_mode(3, false);
  struct Case {
    double rad;
    double want_deg;  // -1 keeps Y, -2 keeps X
  };
  // Cases stand in pairs just either side of a bound: 1.0461 is still turned and 1.0463 already
  // goes vertical. The wanted angles are not round: 0.5237035 radians is 30.006 degrees, and since
  // the check allows 0.001 degrees, a snap to exactly 30 would fail here.
  const Case cases[] = {{0.2616, -1},
                        {0.2618, 0.5237035 * 180 / kPi},
                        {1.0461, 0.5237035 * 180 / kPi},
                        {1.0463, -2},
                        {2.0954, -2},
                        {2.0956, 2.6169467 * 180 / kPi},
                        {2.8799, -1},
                        {3.4032, -1},
                        {3.4034, 3.6652961 * 180 / kPi},
                        {4.1878, -2},
                        {5.2371, 5.7585392 * 180 / kPi},
                        {6.0216, -1}};
  for (const Case& c : cases) {
    double x = 10 * std::cos(c.rad), y = 10 * std::sin(c.rad);
    const double x0 = x, y0 = y;
    Apply_Ortho_Snap(0, 0, x, y);
    // Keeping Y means the anchor's Y: at 0.2616 the pointer (9.66, 2.59) becomes (9.66, 0), its X
    // untouched. The next branch is the same with X and Y exchanged.
    if (c.want_deg == -1) {
      EXPECT_NEAR(x, x0, 1e-9) << c.rad;
      EXPECT_EQ(y, 0) << c.rad;
    } else if (c.want_deg == -2) {
      EXPECT_EQ(x, 0) << c.rad;
      EXPECT_NEAR(y, y0, 1e-9) << c.rad;
    } else {
      EXPECT_NEAR(angle_of({x, y}), c.want_deg, 1e-3) << c.rad;
      EXPECT_NEAR(std::hypot(x, y), 10, 1e-4) << c.rad;
    }
  }
  // Mode 3 has no effect once the view is isometric: the point stays as it was and no axis is
  // named.
  set_mode(3, true);
  double x = 3, y = 8;
  Apply_Ortho_Snap(0, 0, x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(wait_state().Ortho_Snap_Axis, -1);
}

TEST_F(EditorBand, IsometricSnapsTurnOntoTheAxesAndNameThem) {
  struct Case {
    int16_t mode;
    double deg, want_deg;
    int16_t axis;
  };
  // Mode 1 cuts the circle into six sectors of 60 degrees and turns the point to the middle of its
  // sector: 0 and 59.9 both go to 30. Mode 2 goes to the nearest multiple of 30, so 40 goes to 30
  // and 50 to 60. Opposite directions share an axis number: 30 and 210 are both 2.
  const Case cases[] = {
      {1, 0, 30, 2},      {1, 59.9, 30, 2}, {1, 61, 90, 3},   {1, 119.9, 90, 3}, {1, 121, 150, 1},
      {1, 179.9, 150, 1}, {1, 200, 210, 2}, {1, 260, 270, 3}, {1, 301, 330, 1},  {1, 359, 330, 1},
      {2, 10, 0, 4},      {2, 40, 30, 2},   {2, 50, 60, 5},   {2, 100, 90, 3},   {2, 110, 120, 6},
      {2, 160, 150, 1},   {2, 190, 180, 4}, {2, 220, 210, 2}, {2, 250, 240, 5},  {2, 280, 270, 3},
      {2, 310, 300, 6},   {2, 340, 330, 1}, {2, 350, 0, 4},
  };
  for (const Case& c : cases) {
    set_mode(c.mode, true);
    const auto p = snap_at(c.deg);
    double got = angle_of(p);
    // A point snapped to 0 degrees can come out a rounding error below the X axis, which angle_of
    // reports as nearly 360. Taking 360 off lets it compare with 0.
    if (c.want_deg == 0 && got > 359) got -= 360;
    EXPECT_NEAR(got, c.want_deg, 1e-3) << c.mode << " at " << c.deg;
    EXPECT_NEAR(std::hypot(p.first, p.second), 10, 1e-4);
    EXPECT_EQ(wait_state().Ortho_Snap_Axis, c.axis) << c.mode << " at " << c.deg;
  }
}

TEST_F(EditorBand, DirectionAxisNames) {
  struct Case {
    bool iso;
    double deg;
    const char* name;
  };
  // In the plan view a bound belongs to the sector before it: 45 is still X and 135 still Y. The
  // isometric sectors are 60 degrees wide, so 59 gives Y and 61 gives Z.
  const Case cases[] = {{false, 0, "X"},    {false, 45, "X"},   {false, 46, "Y"},  {false, 135, "Y"},
                        {false, 136, "-X"}, {false, 226, "-Y"}, {false, 350, "X"}, {true, 59, "Y"},
                        {true, 61, "Z"},    {true, 121, "-X"},  {true, 181, "-Y"}, {true, 241, "-Z"},
                        {true, 301, "X"}};
  // Direction_Axis_Name is given the pointer alone; the direction runs from this anchor, which
  // must be the origin for the angles of the table to hold.
  wait_state().Band_Anchor = {0, 0, 0};
  for (const Case& c : cases) {
    // Mode 0 shows that the name does not depend on a snap being on.
    set_mode(0, c.iso);
    EXPECT_EQ(Direction_Axis_Name(10 * std::cos(c.deg * kPi / 180), 10 * std::sin(c.deg * kPi / 180)), c.name)
        << c.deg << (c.iso ? " iso" : "");
  }
}

TEST_F(EditorBand, VertexBandJoinsItsNeighboursOrTheGivenEnds) {
  make_model({{0, 0}, {100, 0}}, {{1, 2}});
  ReallocVtx(3);
  for (int i = 1; i <= 3; ++i) {
    // The cases below name the vertices 1 to 3, so they count on the new rows being numbered in
    // that order: (10, 20), (20, 40) and (30, 60).
    const int32_t v = GetNextVtxCnt();
    SetVtxVal(v, 803, 10.0 * i);
    SetVtxVal(v, 804, 20.0 * i);
  }
  struct Case {
    int32_t vertex, first, last;
    double x1, y1, x2, y2;
  };
  // An end of the range takes the given point on its outer side: vertex 1 of 1 to 3 is joined to
  // (-1, -2) and to vertex 2 at (20, 40). In the first case the range is vertex 2 alone, so rows 1
  // and 3 are not its neighbours although they exist.
  const Case cases[] = {{2, 2, 2, -1, -2, -3, -4},  // the only vertex
                        {1, 1, 3, -1, -2, 20, 40},
                        {2, 1, 3, 10, 20, 30, 60},
                        {3, 1, 3, 20, 40, -3, -4}};
  for (const Case& c : cases) {
    Set_Vertex_Band_Points(c.vertex, c.first, c.last, -1, -2, 0, -3, -4, 0);
    const BandState& b = band_state();
    // The points are counted from 1, and the count has to be right before they are read.
    ASSERT_EQ(b.Band_Point_Count, 2);
    EXPECT_EQ(b.Band_Points[1].X, c.x1) << c.vertex;
    EXPECT_EQ(b.Band_Points[1].Y, c.y1) << c.vertex;
    EXPECT_EQ(b.Band_Points[2].X, c.x2) << c.vertex;
    EXPECT_EQ(b.Band_Points[2].Y, c.y2) << c.vertex;
  }
}

TEST_F(EditorBand, CustomerAnchorIsTheTapOrItsOwnSpot) {
  make_model({{0, 0}, {100, 0}}, {{1, 2}}, 2);
  SetCdtVal(1, 406, "", 55);
  SetCdtVal(1, 407, "", 66);
  InitCXY(1);
  SetColorCXY(1, 255);
  // Customer 2 has its own spot at (5, 6) and a tap at (40, 0), and the tap wins. Customer 1 is
  // given no tap, so its own spot (55, 66) is the anchor.
  SetCdtVal(2, 406, "", 5);
  SetCdtVal(2, 407, "", 6);
  SetCdtVal(2, 416, "", 40);
  SetCdtVal(2, 417, "", 0);
  Anchor_Band_At_Cust(1);
  EXPECT_EQ(wait_state().Band_Anchor.X, 55);
  EXPECT_EQ(wait_state().Band_Anchor.Y, 66);
  EXPECT_EQ(band_state().Band_Cust_Color, 255);
  Anchor_Band_At_Cust(2);
  EXPECT_EQ(wait_state().Band_Anchor.X, 40);
  EXPECT_EQ(wait_state().Band_Anchor.Y, 0);
}

TEST_F(EditorBand, RunningLengthIsToThePointerInThePlanViewOnly) {
  auto& opts = nv::model::graphic_settings().Drawing_Options;
  // Option 58 switches the text on. Entry 2 of the unit names and of the decimals gives the "Ft"
  // and the two decimals of the text.
  opts[58] = 1;
  nv::shell::model_values().Unit_Names[2] = "Ft";
  nv::shell::model_values().Decimals_Table[2] = 2;
  WaitState& w = wait_state();
  w.Band_Type = 1;
  w.Band_Anchor = {0, 0, 0};
  EXPECT_EQ(Running_Length_Text(30, 40), "   L = 50.00 Ft");
  w.Band_Type = 5;
  // Band type 5 measures from the last vertex instead of the anchor and adds the length already
  // drawn: 50 for the 30 by 40 step, and 25 + 50 = 75 for the total.
  band_state().Band_Last_Vertex = {0, 0, 0};
  EXPECT_EQ(Running_Length_Text(30, 40), "   L = 50.00 Ft");  // a first segment shows no total
  band_state().Band_Total_Length = 25;
  EXPECT_EQ(Running_Length_Text(30, 40), "   L = 50.00   Total L = 75.00 Ft");
  Set_View_Setting(122, 1);
  EXPECT_EQ(Running_Length_Text(30, 40), "");
  Set_View_Setting(122, 0);
  opts[58] = 0;
  EXPECT_EQ(Running_Length_Text(30, 40), "");
}

TEST_F(EditorBand, FiguresByBandType) {
  WaitState& w = wait_state();
  auto& opts = nv::model::graphic_settings().Drawing_Options;
  // With the crosshairs off, the strokes counted are the band's own.
  opts[59] = 0;
  w.Band_Anchor = {100, 500, 0};  // picture (100, 100)
  struct Case {
    int16_t band, ortho;
    size_t strokes;
    double end_x, end_y;  // the first stroke's second end
    int16_t mode;
  };
  // From the anchor at (100, 100) to the pointer at (300, 150) the run is 200 by 50, so ortho ends
  // the band at (300, 100). Type 14 ignores ortho and ends at 150. Type 6 starts from Drag_Start,
  // so its first side ends at (300, 20).
  const Case cases[] = {{1, 0, 1, 300, 150, kModeInvert},
                        {1, 1, 1, 300, 100, kModeInvert},
                        {8, 1, 1, 300, 100, kModeCopyPen},
                        {14, 1, 1, 300, 150, kModeInvert},
                        {6, 0, 4, 300, 20, kModeInvert},
                        {13, 0, 1, 300, 150, kModeInvert},
                        {2, 0, 0, 0, 0, 0},
                        {16, 0, 4, 310, 155, kModeInvert}};
  w.Drag_Start = {20, 20};
  // X and Y offsets from the pointer in turn. The first stroke of type 16 ends at the second pair:
  // (300 + 10, 150 + 5) = (310, 155).
  band_state().Band_Outline_Offsets = {10, 0, 10, 5, 0, 5, 0, 0};
  for (const Case& c : cases) {
    // Three stale strokes show that a move replaces the figure instead of adding to it; type 2
    // must leave none.
    band_state().Overlay[0].strokes.assign(3, BandStroke{});  // the last move's figure
    Set_View_Setting(14, c.ortho);
    w.Band_Type = c.band;
    Draw_Band(0, 300, 150);
    const auto& s = band_state().Overlay[0].strokes;
    ASSERT_EQ(s.size(), c.strokes) << c.band;
    if (s.empty()) continue;
    EXPECT_NEAR(s[0].x2, c.end_x, 1e-3) << c.band;
    EXPECT_NEAR(s[0].y2, c.end_y, 1e-3) << c.band;
    EXPECT_EQ(s[0].mode, c.mode) << c.band;
    EXPECT_TRUE(s[0].dotted);
  }
  // Crosshairs and the snap marker in mask-pen-not; the marker's radius
  // is the snap radius in pixels (1 world unit a pixel here).
  w.Band_Type = 0;
  opts[59] = 1;
  w.Node_Snap_Radius = 8;
  Draw_Band(0, 300, 150);
  const auto& s = band_state().Overlay[0].strokes;
  ASSERT_EQ(s.size(), 5u);
  for (const auto& k : s) EXPECT_EQ(k.mode, kModeMaskPenNot);
  EXPECT_EQ(s[0].x2, 800);
  EXPECT_EQ(s[2].kind, BandStroke::Circle);
  // A circle keeps its radius in x2, where a line has an end point.
  EXPECT_EQ(s[2].x2, 8);
  EXPECT_NEAR(s[3].x1, 300 - 1.15 * 8, 1e-9);
  // A coordinate outside the drawing range stops the move's drawing and
  // leaves the drawing mode for the next complete move.
  w.Band_Type = 0;
  Draw_Band(0, 1e12, 150);
  EXPECT_EQ(band_state().Draw_Mode, kModeMaskPenNot);
  Draw_Band(0, 300, 150);
  EXPECT_EQ(band_state().Draw_Mode, kModeCopyPen);
}

TEST_F(EditorBand, OverlayInvertsOverACopyOfTheImage) {
  QImage backing(40, 20, QImage::Format_RGB32);
  backing.fill(Qt::white);
  const QImage before = backing.copy();
  band_state().Overlay[0].strokes = {
      {BandStroke::Line, 0, 10, 39, 10, kModeInvert, 0xFF, false, true},
      {BandStroke::Line, 20, 0, 20, 19, kModeMaskPenNot, 0xFFFFFF, false, false}};
  wait_state().Band_Type = 1;
  // Nothing is painted here beforehand, so the white expected at (5, 3) has to come from the
  // overlay copying the backing image.
  QImage shown(40, 20, QImage::Format_RGB32);
  {
    QPainter p(&shown);
    paint_band_overlay(p, backing, 0, true);
  }
  EXPECT_EQ(backing, before);
  EXPECT_EQ(shown.pixel(5, 10), qRgb(0, 0, 0));  // white inverted
  EXPECT_EQ(shown.pixel(20, 3), qRgb(0, 0, 0));  // white masked by not-white
  EXPECT_EQ(shown.pixel(5, 3), qRgb(255, 255, 255));
  // The crossing shows the order of the strokes: white inverted is black, and black stays black
  // under the mask. Masked first and inverted second, it would be white.
  EXPECT_EQ(shown.pixel(20, 10), qRgb(0, 0, 0));  // inverted, then masked
}

class EditorBandWindow : public EditorWindowTest {};

TEST_F(EditorBandWindow, HundredMovesLeaveTheBackingImageAndModelAlone) {
  open_sample();
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  g->Maximize_Window();
  QApplication::processEvents();
  // The picture is brought up to date at its maximised size before it is copied, so that a late
  // repaint isn't taken for a change made by the moves.
  Paint_Image(0, 0);
  QApplication::processEvents();
  ViewPicture* pict = g->PICT[0];
  const QImage before = pict->image().copy();
  int draws = 0;
  auto real = drawing_calls().DrawPict;
  // Counts the calls and passes them on, so a redraw would show in the image as well as in the
  // count.
  drawing_calls().DrawPict = [&](auto... a) {
    ++draws;
    return real(a...);
  };
  auto& opts = nv::model::graphic_settings().Drawing_Options;
  opts[59] = 1;
  WaitState& w = wait_state();
  const int W = pict->width(), H = pict->height();
  w.Band_Anchor.X = Screen_To_World_X(float(W / 3));
  w.Band_Anchor.Y = Screen_To_World_Y(float(H / 2));
  w.Band_Type = 1;
  w.Node_Snap_Radius = 12 * view_state().Units_Per_Pixel_X[0];
  // -1 stands for a command waiting for a point, the state in which a move draws its band; it goes
  // back to 0 after the moves.
  Cmd_Active() = -1;
  for (int i = 0; i < 100; ++i) g->PICT_MouseMove(0, 0, 0, float(W / 3 + 2 * i), float(H / 2 - i));
  Cmd_Active() = 0;
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(pict->image(), before);
  // What the view shows: the band, the crosshairs and the marker over the picture.
  QImage shown(pict->size(), QImage::Format_RGB32);
  {
    QPainter p(&shown);
    p.drawImage(0, 0, pict->image());
    paint_band_overlay(p, pict->image(), 0, true);
  }
  // Without this the test would also pass if the moves had drawn nothing.
  EXPECT_NE(shown, before);
  const auto out = nv::shell::test::test_output("editor_band");
  shown.save(QString::fromStdString((out / "band.png").string()));
  // The whole window with the band, as a person sees it.
  pict->update();
  QApplication::processEvents();
  nv::shell::main_window()->grab().save(QString::fromStdString((out / "window.png").string()));
  nv::shell::Drop_Model_Changes();
}

TEST_F(EditorBandWindow, ARepaintTakesTheCrosshairsAwayAndLeavesTheBand) {
  open_sample();
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  nv::model::graphic_settings().Drawing_Options[59] = 1;
  WaitState& w = wait_state();
  ViewPicture* pict = g->PICT[0];
  // A stroke not marked as part of the band belongs to the pointer: crosshairs or snap marker.
  auto pointer_marks = [] {
    int n = 0;
    for (const BandStroke& s : band_state().Overlay[0].strokes) n += s.band ? 0 : 1;
    return n;
  };
  auto band_lines = [&] { return int(band_state().Overlay[0].strokes.size()) - pointer_marks(); };
  // Idle: the crosshairs follow the pointer; a repaint (a solve's, say)
  // leaves none behind at the spot the pointer last crossed.
  g->PICT_MouseMove(0, 0, 0, float(pict->width() / 2), float(pict->height() / 2));
  // The two crosshair lines alone, without the three strokes of the snap marker.
  EXPECT_EQ(pointer_marks(), 2);
  Paint_Image(1, 0);
  EXPECT_EQ(pointer_marks(), 0);
  // A waiting command's band stays for the command; its crosshairs go.
  w.Band_Anchor.X = Screen_To_World_X(10);
  w.Band_Anchor.Y = Screen_To_World_Y(10);
  w.Band_Type = 1;
  Cmd_Active() = -1;
  g->PICT_MouseMove(0, 0, 0, float(pict->width() / 3), float(pict->height() / 3));
  Cmd_Active() = 0;
  ASSERT_EQ(pointer_marks(), 2);
  const int band = band_lines();
  // With no band lines the comparison after the repaint would hold as 0 == 0 and prove nothing.
  ASSERT_GT(band, 0);
  Paint_Image(1, 0);
  EXPECT_EQ(pointer_marks(), 0);
  EXPECT_EQ(band_lines(), band);
  w.Band_Type = 0;
  nv::shell::Drop_Model_Changes();
}

}  // namespace
}  // namespace nv::editor::test
