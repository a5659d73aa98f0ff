// Model extents, fitting, the ends of drags, the compass and the arrow keys.
#include "editor/tests/editor_test_support.h"

namespace nv::editor::test {
namespace {

using nv::model::graphic_settings;

class ExtentsTest : public EditorTest {
 protected:
  Extents calc(int16_t warn = 0, int16_t mode = 0) {
    Extents m;
    Calc_Model_Extents(warn, m.MinX, m.MinY, m.MaxX, m.MaxY, mode);
    return m;
  }
  static void expect_extents(const Extents& m, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(m.MinX, x0, 1e-6);
    EXPECT_NEAR(m.MinY, y0, 1e-6);
    EXPECT_NEAR(m.MaxX, x1, 1e-6);
    EXPECT_NEAR(m.MaxY, y1, 1e-6);
  }
  static void expect_view(int16_t v, double l, double t, double r, double b, double tol = 1e-6) {
    const ViewExtents& e = view_state().View_Extents[v];
    EXPECT_NEAR(e.Left, l, tol);
    EXPECT_NEAR(e.Top, t, tol);
    EXPECT_NEAR(e.Right, r, tol);
    EXPECT_NEAR(e.Bottom, b, tol);
  }
};

TEST_F(ExtentsTest, EmptyModelDefaults) {
  set_pictures(1000, 500);
  make_model({}, {});
  expect_extents(calc(), 0, 0, 5000, 5000);
  graphic_settings().view(123, 0) = 1;
  graphic_settings().view(124, 0) = 1000;  // spacing 10
  expect_extents(calc(), -450, -225, 450, 225);
  graphic_settings().view(123, 0) = 0;
  Set_Coordinate_Units("Degrees L/L");
  nv::model::Set_Coord_Limits();
  // The web map's world for a picture of 2:1: latitudes to 85, longitudes
  // as far as the picture's width takes them.
  expect_extents(calc(), -170, -85, 170, 85);
  expect_view(1, -170, 85, 170, -85);
}

TEST_F(ExtentsTest, ItemsOutOfRangeAreClampedWithAWarning) {
  set_pictures(1000, 500);
  make_model({{10, 20}, {2e9, 30}}, {});
  // The engine's item extents of those two nodes.
  drawing_calls().CalcMaxXYS = [](double* max_x, double* max_y, double* min_x, double* min_y) {
    *max_x = 2e9, *max_y = 30, *min_x = 10, *min_y = 20;
    return 1;
  };
  Extents m = calc(1);
  EXPECT_EQ(m.MaxX, 999999999);
  EXPECT_EQ(m.MinX, 10);
  EXPECT_EQ(m.MaxY, 30);
  EXPECT_EQ(messages(), (std::vector<std::string>{"X-Coordinate Out-Of-Range (Too Large)..."}));
  // Without warn the same clamp, silently.
  m = calc(0);
  EXPECT_EQ(m.MaxX, 999999999);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(view_state().Overview_Extents.MaxX, 2e9);
}

TEST_F(ExtentsTest, LayersWithNothingShownGiveTheDefaults) {
  set_pictures(1000, 500);
  make_model({}, {});
  drawing_calls().GetImgVal = [](int32_t record, char*, int16_t code) { return record == 0 && code == 15 ? 1.0 : 0.0; };
  ASSERT_LT(drawing_calls().CalcMaxXYS(nullptr, nullptr, nullptr, nullptr), 0);
  // Mode 1 leaves the layers out, and no item counts: no inverted extents.
  expect_extents(calc(0, 1), 0, 0, 5000, 5000);
}

TEST_F(ExtentsTest, FittingAViewByTable) {
  set_pictures(200, 100);
  struct {
    Extents m;
    int16_t margin;
    double w, h, cx, cy;
  } cases[] = {{{0, 0, 100, 100}, 0, 200, 100, 50, 50},
               {{0, 0, 100, 100}, 1, 240, 120, 50, 50},
               {{0, 0, 1000, 10}, 0, 1000, 500, 500, 5},
               {{0, 0, 1000, 0}, 0, 1000, 500, 500, 0},
               // One node: a unit square about it, not a point.
               {{7, 3, 7, 3}, 0, 2, 1, 7, 3},
               {{7, 3, 7, 3}, 1, 2.4, 1.2, 7, 3}};
  for (const auto& c : cases) {
    view_state().Model_Extents = c.m;
    Zoom_Tab_To_Extents(0, c.margin);
    const ViewExtents& e = view_state().View_Extents[0];
    EXPECT_NEAR(e.Right - e.Left, c.w, 1e-9);
    EXPECT_NEAR(e.Top - e.Bottom, c.h, 1e-9);
    EXPECT_NEAR((e.Left + e.Right) / 2, c.cx, 1e-9);
    EXPECT_NEAR((e.Top + e.Bottom) / 2, c.cy, 1e-9);
    EXPECT_GT(view_state().Units_Per_Pixel_X[0], 0);
  }
}

TEST_F(ExtentsTest, DragZooms) {
  set_pictures(200, 100);
  auto drag = [](double x0, double y0, double x1, double y1) {
    set_view(0, 0, 100, 200, 0);
    view_state().Zoom_History_Position[0] = 0;
    WaitState& w = wait_state();
    w.Drag_Start.X = x0;
    w.Drag_Start.Y = y0;
    w.Click_Point.PX = x1;
    w.Click_Point.PY = y1;
    w.Click_Point.X = Screen_To_World_X(float(x1));
    w.Click_Point.Y = Screen_To_World_Y(float(y1));
    w.Band_Type = 6;
    End_Drag_Zoom(0);
    EXPECT_EQ(w.Band_Type, 0);
  };
  int refreshes = 0;
  paint_target().refresh_view = [&](int16_t) { ++refreshes; };
  drag(10, 10, 110, 60);
  expect_view(0, 10, 90, 110, 40);
  EXPECT_EQ(view_state().Zoom_History_Position[0], 1);
  // Rightwards but not down: nothing but the band taken away.
  refreshes = 0;
  drag(10, 10, 110, 5);
  expect_view(0, 0, 100, 200, 0);
  EXPECT_EQ(view_state().Zoom_History_Position[0], 0);
  EXPECT_GE(refreshes, 1);
  // Leftwards a quarter of the diagonal: 4/3 the size about the centre.
  const double d = std::sqrt(200.0 * 200 + 100 * 100) / 4;
  const double dx = d * 2 / std::sqrt(5.0), dy = d / std::sqrt(5.0);
  drag(150, 20, 150 - dx, 20 + dy);
  const ViewExtents& e = view_state().View_Extents[0];
  EXPECT_NEAR(e.Right - e.Left, 200 * 4.0 / 3, 1e-6);
  EXPECT_NEAR(e.Top - e.Bottom, 100 * 4.0 / 3, 1e-6);
  EXPECT_NEAR((e.Left + e.Right) / 2, 100, 1e-6);
  // As long as the diagonal or longer (the pointer left the picture): no
  // unbounded zoom out.
  drag(199, 0, -1, 101);
  expect_view(0, 0, 100, 200, 0);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
}

TEST_F(ExtentsTest, PansKeepSizeAndLimits) {
  set_pictures(200, 100);
  auto& limits = nv::model::header_globals().Coord_Limits;
  graphic_settings().Drawing_Options[19] = 50;
  graphic_settings().Drawing_Options[20] = 25;
  struct {
    float x, y;
    double l, t;
  } compass[] = {{300, 250, 50, 100}, {250, 300, 0, 50}, {247, 247, 0, 50}, {100, 250, -50, 100}, {250, 100, 0, 150}};
  for (auto c : compass) {
    set_view(0, 0, 100, 200, 0);
    Pan_By_Compass(c.x, c.y);
    expect_view(0, c.l, c.t, c.l + 200, c.t - 100);
  }
  // Against the limits: the view stops at them.
  limits = {-1000, 1000, -1000, 1000};
  set_view(0, 0, 990, 200, 890);
  Pan_By_Compass(250, 0);
  expect_view(0, 0, 1000, 200, 900);
  set_view(0, 0, -890, 200, -990);
  Pan_By_Arrow_Key(40);
  expect_view(0, 0, -900, 200, -1000);
  set_view(0, 900, 100, 1100, 0);
  Pan_By_Arrow_Key(39);
  expect_view(0, 800, 100, 1000, 0);
  // Other keys do nothing.
  Pan_By_Arrow_Key(41);
  expect_view(0, 800, 100, 1000, 0);
  // Centred on a point, the size kept.
  Pan_View_To_Point(500, 500, 1);
  expect_view(0, 400, 550, 600, 450);
  Pan_View_To_Point(10, 20, 0);
  expect_view(0, 10, 20, 210, -80);
}

TEST_F(ExtentsTest, EndPan) {
  set_pictures(200, 100);
  set_view(0, 0, 100, 200, 0);
  WaitState& w = wait_state();
  w.Band_Anchor = Point3{50, 50, 0};
  w.Click_Point.X = 80;
  w.Click_Point.Y = 40;
  w.Band_Type = 13;
  w.Wheel_Zoom_Ready = 0;
  End_Pan(0);
  expect_view(0, -30, 110, 170, 10);
  EXPECT_EQ(w.Entered_Point.X, 80);
  EXPECT_EQ(w.Band_Type, 0);
  EXPECT_EQ(w.Wheel_Zoom_Ready, 1);
  EXPECT_EQ(view_state().Zoom_History_Position[0], 1);
  // No distance: no change, but the drag still ends.
  w.Band_Anchor = Point3{80, 40, 0};
  w.Band_Type = 13;
  End_Pan(0);
  expect_view(0, -30, 110, 170, 10);
  EXPECT_EQ(w.Band_Type, 0);
  EXPECT_EQ(view_state().Zoom_History_Position[0], 1);
}

}  // namespace
}  // namespace nv::editor::test
