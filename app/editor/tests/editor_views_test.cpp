// View settings, transforms, the zoom history and the model's extents.
#include <random>

#include "base/form_placement.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/view_commands.h"

namespace nv::editor::test {
namespace {

using nv::model::graphic_settings;

// Zoom previous and next are the window's view commands, bound when it loads.
class ViewsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    bind_view_commands(editor_seams());
  }
};

// The form table holds the open state as a float, -1 for open and 0 for closed. Writing it
// directly lets a test switch the setting accessors between their two cases without creating the
// window.
void open_editor_flag(bool open) {
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open = open ? -1.0f : 0.0f;
}

TEST_F(ViewsTest, SettingAccessorsFollowLinkAndOpenWindow) {
  auto& g = graphic_settings();
  // Linked views: a write goes to all three, a read takes view 0.
  nv::shell::settings_globals().Preferences[18] = 1;
  open_editor_flag(true);
  view_state().View_Tab = 2;
  Set_View_Setting(7, 1);
  for (int v = 0; v < 3; ++v) EXPECT_EQ(g.view(7, v), 1);
  // Views 1 and 2 still hold 1 and the tab is 2, so a read of 5 can only come from view 0.
  g.view(7, 0) = 5;
  EXPECT_EQ(Get_View_Setting(7), 5);
  // Not linked: the current tab's element while the window is open...
  nv::shell::settings_globals().Preferences[18] = 0;
  // The two views get different values so that the reads below show which one was used.
  g.view(30, 2) = 22;
  g.view(30, 0) = 11;
  EXPECT_EQ(Get_View_Setting(30), 22);
  Set_View_Setting(124, 250);
  EXPECT_DOUBLE_EQ(g.view(124, 2), 250.0);
  EXPECT_EQ(g.view(124, 0), 0);
  // ...and view 0 while it is closed.
  open_editor_flag(false);
  // View_Tab is still 2 here; only the closed flag turns the answer from 22 to 11.
  EXPECT_EQ(Get_View_Setting(30), 11);
  Set_View_Setting_Text(3, "a");
  EXPECT_EQ(g.text(3, 0), "a");
  EXPECT_EQ(Get_View_Setting_Text(3), "a");
}

TEST_F(ViewsTest, TransformsOfAPlanView) {
  set_pictures(1000, 500);
  // The arguments after the view are left, top, right and bottom: 1000 units over 1000 pixels and
  // 500 over 500 give a scale of 1 on both axes.
  set_view(0, 0, 500, 1000, 0);
  EXPECT_FLOAT_EQ(view_state().Units_Per_Pixel_X[0], 1);
  EXPECT_FLOAT_EQ(view_state().Units_Per_Pixel_Y[0], 1);
  EXPECT_DOUBLE_EQ(Screen_To_World_X(0), 0);
  // Pixel rows count down from the top edge while world Y grows upward, so row 0 is Y 500 and Y
  // 100 lies at row 500 - 100 = 400.
  EXPECT_DOUBLE_EQ(Screen_To_World_Y(0), 500);
  EXPECT_FLOAT_EQ(World_To_Screen_X(250), 250);
  EXPECT_FLOAT_EQ(World_To_Screen_Y(100), 400);
  EXPECT_FLOAT_EQ(view_state().Hint_Offset_X[0], 25);
  EXPECT_FLOAT_EQ(view_state().Hint_Offset_Y[0], 37.5);
  EXPECT_DOUBLE_EQ(view_state().View_Extents[0].Center_Y, 250);
}

TEST_F(ViewsTest, ZeroSizesAreSafe) {
  // A view without size answers 1 so callers can divide by it.
  view_state().View_Extents[1] = ViewExtents{5, 7, 5, 7, 7};
  EXPECT_EQ(View_Width(1), 1);
  EXPECT_EQ(View_Height(1), 1);
  // A picture of no size keeps the view's old scale instead of an
  // infinite one, and the transforms stay finite.
  set_pictures(100, 100);
  // This first view sets a scale of 1, the value that must survive the zero-sized picture below.
  set_view(0, 0, 100, 100, 0);
  set_pictures(0, 0);
  set_view(0, 0, 300, 300, 0);
  EXPECT_FLOAT_EQ(view_state().Units_Per_Pixel_X[0], 1);
  EXPECT_FLOAT_EQ(view_state().Units_Per_Pixel_Y[0], 1);
  EXPECT_TRUE(std::isfinite(World_To_Screen_X(50)));
  // With no scale at all the transforms answer 0.
  view_state().Units_Per_Pixel_X[0] = view_state().Units_Per_Pixel_Y[0] = 0;
  EXPECT_EQ(World_To_Screen_X(50), 0);
  EXPECT_EQ(World_To_Screen_Y(50), 0);
}

TEST_F(ViewsTest, SmallHelpersByTable) {
  struct {
    double a, b;
    // The sign is ignored and both sizes must pass: -1e-8 is accepted, but a single 1e-9 fails the
    // pair whatever the other is.
    bool ok;
  } sizes[] = {{1e-9, 5, false}, {1e-8, 5, true}, {5, -1e-8, true}, {-1e-9, 1, false}, {0, 0, false}};
  for (auto c : sizes) EXPECT_EQ(Zoom_Size_Ok(c.a, c.b), c.ok) << c.a << " " << c.b;
  struct {
    const char* unit;
    // The unit name is matched with its case, so "web l/l" gets the ordinary 0.001 tolerance, yet
    // the name is still stored as given.
    float tolerance;
  } units[] = {
      {"Web L/L", 1e-7f}, {"Degrees L/L", 1e-7f}, {"Feet", 0.001f}, {"Meters", 0.001f}, {"web l/l", 0.001f}};
  for (auto u : units) {
    Set_Coordinate_Units(u.unit);
    EXPECT_FLOAT_EQ(view_state().Coord_Tolerance, u.tolerance) << u.unit;
    EXPECT_EQ(nv::shell::model_values().Unit_Names[5], u.unit);
  }
  // The relative symbol size: -(setting 0) x 0.0005 x the diagonal.
  set_pictures(400, 300);
  // A view 400 wide and 300 high has a diagonal of 500, so a setting of -20 gives 20 x 0.0005 x
  // 500 = 5.
  set_view(0, 0, 300, 400, 0);
  graphic_settings().view(0, 0) = -20;
  EXPECT_NEAR(Relative_Symbol_Size(0), 20 * 0.0005 * 500, 1e-9);
}

TEST_F(ViewsTest, ExtendModelExtentsTakesAxesApart) {
  view_state().Model_Extents = Extents{0, 0, 10, 10};
  // The X is out of range and is dropped, but the Y of the same point still raises MaxY to 20. The
  // second call does the reverse: X moves MinX to -5 and Y is ignored.
  Extend_Model_Extents(1e12, 20);
  Extents m = view_state().Model_Extents;
  EXPECT_EQ(m.MinX, 0);
  EXPECT_EQ(m.MaxX, 10);
  EXPECT_EQ(m.MaxY, 20);
  Extend_Model_Extents(-5, -1e12);
  m = view_state().Model_Extents;
  EXPECT_EQ(m.MinX, -5);
  EXPECT_EQ(m.MinY, 0);
}

// The history as a plain list: ten entries, a position, the three moves.
struct PlainHistory {
  std::vector<std::array<float, 4>> entries = std::vector<std::array<float, 4>>(10, {0, 0, 0, 0});
  // A push advances before it writes, so the first view lands in slot 1 and slot 0 stays empty
  // until the list overflows.
  int pos = 0;
  std::array<float, 4> view{};
  int beeps = 0;
  // Four zeros mark an unused slot. The test's coordinates start at 1, so no pushed view can be
  // mistaken for one.
  static bool empty(const std::array<float, 4>& s) {
    return s[0] == 0 && s[1] == 0 && s[2] == 0 && s[3] == 0;
  }
  // Slots beyond the new position are not cleared: a push after stepping back overwrites the next
  // slot only, and later views stay reachable.
  void push(std::array<float, 4> r) {
    view = r;
    if (pos == 9) {
      entries.erase(entries.begin());
      entries.push_back({0, 0, 0, 0});
      // Every entry moved down by one, so 8 lets the increment below write to slot 9, the empty
      // one just appended.
      pos = 8;
    }
    entries[size_t(++pos)] = r;
  }
  // Takes -1 or 1. At either end it beeps and leaves the view alone, which also keeps pos + d
  // inside the ten slots. An empty neighbour is not an end: the position stays, nothing beeps, and
  // the current slot is loaded again.
  void step(int d) {
    if ((d < 0 && pos <= 0) || (d > 0 && pos > 8)) {
      ++beeps;
      return;
    }
    if (!empty(entries[size_t(pos + d)])) pos += d;
    view = entries[size_t(pos)];
  }
};

TEST_F(ViewsTest, ZoomHistoryMatchesAPlainList) {
  set_pictures(200, 100);
  // A fixed seed repeats the same operations on each run, so the round and op printed on a failure
  // can be found again.
  std::mt19937 rng(27);
  std::uniform_real_distribution<float> coord(1, 1000);
  for (int round = 0; round < 20; ++round) {
    reset_editor_state();
    // The beep totals are compared at the end of the round, so both counters must start it at 0.
    nv::platform::desktop_record().beeps = 0;
    set_pictures(200, 100);
    PlainHistory plain;
    for (int op = 0; op < 60; ++op) {
      const int what = int(rng() % 3);
      if (what == 0) {
        const float l = coord(rng), b = coord(rng);
        // 100 wide by 50 high has the same 2:1 shape as the 200 by 100 picture.
        std::array<float, 4> r{l, b + 50, l + 100, b};
        view_state().View_Extents[0] = ViewExtents{r[0], r[1], r[2], r[3], 0};
        Push_Zoom_History(0);
        plain.push(r);
      } else {
        call_method(what == 1 ? "CMD_Zoom_Previous" : "CMD_Zoom_Next");
        plain.step(what == 1 ? -1 : 1);
      }
      // The checks in this loop are fatal because one divergence would make each later comparison
      // meaningless.
      ASSERT_EQ(view_state().Zoom_History_Position[0], plain.pos) << "round " << round << " op " << op;
      for (int i = 0; i < 10; ++i) {
        const ZoomRect& z = view_state().Zoom_History[0][size_t(i)];
        ASSERT_EQ(z.Left, plain.entries[size_t(i)][0]);
        ASSERT_EQ(z.Bottom, plain.entries[size_t(i)][3]);
      }
      // Stepping forward from position 0 with slot 1 empty makes the plain list load the all-zero
      // slot 0, which is no view to compare with.
      if (what != 0 && !PlainHistory::empty(plain.view)) {
        ASSERT_FLOAT_EQ(float(view_state().View_Extents[0].Left), plain.view[0]);
        ASSERT_FLOAT_EQ(float(view_state().View_Extents[0].Top), plain.view[1]);
      }
    }
    EXPECT_EQ(nv::platform::desktop_record().beeps, plain.beeps);
  }
}

TEST_F(ViewsTest, ZoomHistoryEdgeCases) {
  set_pictures(100, 100);
  // A push at position 9 drops slot 0 and stays at 9.
  for (int i = 1; i <= 10; ++i) {
    view_state().View_Extents[0] = ViewExtents{double(i), 1, double(i + 1), 0, 0};
    Push_Zoom_History(0);
  }
  EXPECT_EQ(view_state().Zoom_History_Position[0], 9);
  // Slot 0 starts empty: the tenth push drops it and slot 0 holds the first.
  EXPECT_EQ(view_state().Zoom_History[0][0].Left, 1);
  EXPECT_EQ(view_state().Zoom_History[0][9].Left, 10);
  view_state().View_Extents[0].Left = 11;
  Push_Zoom_History(0);
  EXPECT_EQ(view_state().Zoom_History_Position[0], 9);
  EXPECT_EQ(view_state().Zoom_History[0][0].Left, 2);
  EXPECT_EQ(view_state().Zoom_History[0][9].Left, 11);
  // A, B, C; previous; D: D in slot 3, and next finds slot 4 empty.
  reset_editor_state();
  set_pictures(100, 100);
  // These land in slots 1, 2 and 3. Previous then returns to slot 2, so the push of 400 replaces
  // 300 in slot 3.
  for (double a : {100.0, 200.0, 300.0}) {
    view_state().View_Extents[0] = ViewExtents{a, 1, a + 1, 0, 0};
    Push_Zoom_History(0);
  }
  call_method("CMD_Zoom_Previous");
  EXPECT_EQ(view_state().Zoom_History_Position[0], 2);
  EXPECT_EQ(view_state().View_Extents[0].Left, 200);
  view_state().View_Extents[0] = ViewExtents{400, 1, 401, 0, 0};
  Push_Zoom_History(0);
  EXPECT_EQ(view_state().Zoom_History_Position[0], 3);
  EXPECT_EQ(view_state().Zoom_History[0][3].Left, 400);
  call_method("CMD_Zoom_Next");
  EXPECT_EQ(view_state().Zoom_History_Position[0], 3);
}

// Zoom Previous and Zoom Next with no view to go to say so on the prompt line.
TEST_F(ViewsTest, CommandsWithNothingToShowSaySo) {
  PromptLineRecord line;
  std::string& status = line.said;
  set_pictures(100, 100);
  // Position 0 is the end of the list for Previous, while Next fails for another reason, an empty
  // slot 1. Both must give a message.
  call_method("CMD_Zoom_Previous");
  EXPECT_EQ(status, " No Previous View In The Zoom History");
  status.clear();
  call_method("CMD_Zoom_Next");
  EXPECT_EQ(status, " No Next View In The Zoom History");
  view_state().View_Extents[0] = ViewExtents{100, 1, 101, 0, 0};
  Push_Zoom_History(0);
  // A second view is needed: after one push, Previous would find only the empty slot 0.
  view_state().View_Extents[0] = ViewExtents{200, 1, 201, 0, 0};
  Push_Zoom_History(0);
  status.clear();
  call_method("CMD_Zoom_Previous");
  EXPECT_EQ(status, "");
  EXPECT_EQ(view_state().View_Extents[0].Left, 100);
}

TEST_F(ViewsTest, PixelWorldPixelRoundTrips) {
  std::mt19937 rng(8101);
  std::uniform_real_distribution<double> u(0, 1);
  for (const char* units : {"Feet", "Web L/L"}) {
    Set_Coordinate_Units(units);
    nv::model::Set_Coord_Limits();
    const bool web = std::string(units) == "Web L/L";
    for (int k = 0; k < 200; ++k) {
      const int w = 200 + int(rng() % 1800), h = 150 + int(rng() % 900);
      set_pictures(w, h);
      double left, top, width;
      if (web) {
        width = 0.01 + u(rng) * 20;
        left = -170 + u(rng) * 300;
        top = -60 + u(rng) * 120;
      } else {
        width = 1 + u(rng) * 1e6;
        left = -1e7 + u(rng) * 2e7;
        top = -1e7 + u(rng) * 2e7;
      }
      // The height follows the picture's shape, so units per pixel are equal on both axes.
      const double height = width * h / w;
      paint_state().Web_Map_Zoom_Level = int16_t(rng() % 18);
      set_view(0, left, top, left + width, top - height);
      const ViewExtents& e = view_state().View_Extents[0];
      for (int j = 0; j < 20; ++j) {
        const float px = float(u(rng) * w), py = float(u(rng) * h);
        const double wx = Screen_To_World_X(px);
        double wy = Screen_To_World_Y(py);
        // In web units Screen_To_World_Y does not yet give the latitude that World_To_Screen_Y
        // expects; this conversion supplies it from the view's edges. X needs no such step.
        if (web) wy = Web_Lat_From_Y(wy, e.Left, e.Top, e.Right, e.Bottom);
        EXPECT_NEAR(World_To_Screen_X(wx), px, 1e-6);
        EXPECT_NEAR(World_To_Screen_Y(wy), py, 1e-6) << units << " view " << k;
      }
    }
  }
}

}  // namespace
}  // namespace nv::editor::test
