// The transparent view commands: zoom in and out about the middle, a
// picked point and the pointer, the ratio of 0, the history at its ends
// and when full, zoom world, the toggles and their messages, matching the
// views, and the last end point as the next prompt's default.
#include <gtest/gtest.h>

#include "editor/tests/edit_test_support.h"
#include "editwin/edit_state.h"
#include "editwin/view_commands.h"
#include "editwin/zoom_commands.h"

namespace nv::editor::test {
namespace {

class ZoomTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {200, 0}}, {{1, 2}});
    set_pictures(400, 400);
    // Left 0, Top 100, Right 200, Bottom -100 (the height is negative).
    set_view(0, 0, 100, 200, -100);
    nv::model::graphic_settings().Drawing_Options[18] = 20;  // ratio 2
    bind_view_commands(editor_seams());
  }
  static const ViewExtents& ext() { return view_state().View_Extents[0]; }
  // Where a world point sits on the view, as fractions of its size.
  static std::pair<double, double> place(double x, double y) {
    return {(x - ext().Left) / (ext().Right - ext().Left), (y - ext().Top) / (ext().Bottom - ext().Top)};
  }
};

TEST_F(ZoomTest, ZoomInKeepsItsCentreInPlace) {
  // About the middle: half the size around (100, 0).
  CMD_Zoom_In(0);
  EXPECT_DOUBLE_EQ(ext().Left, 50);
  EXPECT_DOUBLE_EQ(ext().Right, 150);
  EXPECT_DOUBLE_EQ(ext().Top, 50);
  EXPECT_DOUBLE_EQ(ext().Bottom, -50);
  // About a picked point near the corner: it keeps its place on the view.
  SetUp();
  const auto before = place(190, 90);
  click(190, 90);
  CMD_Zoom_In(-1);
  EXPECT_EQ(edit_state().Prompts.back(), "Select Center Of Zoom Area...");
  EXPECT_DOUBLE_EQ(ext().Right - ext().Left, 100);
  const auto after = place(190, 90);
  EXPECT_NEAR(after.first, before.first, 1e-12);
  EXPECT_NEAR(after.second, before.second, 1e-12);
  EXPECT_DOUBLE_EQ(ext().Left, 190 - 0.95 * 100);  // hand: C - fx x new width
  EXPECT_EQ(command_state().Running_Cmd, 0);
  // A cancelled pick changes nothing.
  const ViewExtents e = ext();
  cancel();
  CMD_Zoom_In(-1);
  EXPECT_EQ(ext().Left, e.Left);
  // Zoom out about the middle doubles the size.
  SetUp();
  CMD_Zoom_Out(0);
  EXPECT_DOUBLE_EQ(ext().Left, -100);
  EXPECT_DOUBLE_EQ(ext().Right, 300);
  EXPECT_DOUBLE_EQ(ext().Bottom, -200);
}

TEST_F(ZoomTest, RatioZeroAndTheHistory) {
  nv::model::graphic_settings().Drawing_Options[18] = 0;
  const int16_t pos = view_state().Zoom_History_Position[0];
  CMD_Zoom_In(0);
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[18], 10);
  EXPECT_DOUBLE_EQ(ext().Left, 0);
  EXPECT_DOUBLE_EQ(ext().Right, 200);
  EXPECT_EQ(view_state().Zoom_History_Position[0], pos + 1);
  // A full history drops its oldest entry and stays at position 9.
  nv::model::graphic_settings().Drawing_Options[18] = 20;
  for (int i = 0; i < 12; ++i) CMD_Zoom_In(0);
  EXPECT_EQ(view_state().Zoom_History_Position[0], 9);
  const float last_width = view_state().Zoom_History[0][9].Right - view_state().Zoom_History[0][9].Left;
  const float before_width = view_state().Zoom_History[0][8].Right - view_state().Zoom_History[0][8].Left;
  EXPECT_FLOAT_EQ(before_width, 2 * last_width);
  // Next at the end beeps; previous steps back without changing the history.
  const int beeps = nv::platform::desktop_record().beeps;
  call_method("CMD_Zoom_Next");
  EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 1);
  call_method("CMD_Zoom_Previous");
  EXPECT_EQ(view_state().Zoom_History_Position[0], 8);
  EXPECT_FLOAT_EQ(float(ext().Right - ext().Left), before_width);
  // At position 0 previous beeps.
  view_state().Zoom_History_Position[0] = 0;
  call_method("CMD_Zoom_Previous");
  EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 2);
}

TEST_F(ZoomTest, ZoomWorldOnlyForGeographicUnits) {
  call_method("CMD_Zoom_World", {0, 1});
  EXPECT_DOUBLE_EQ(ext().Right, 200);
  Set_Coordinate_Units("Degrees L/L");
  call_method("CMD_Zoom_World", {1, 1});
  // A square picture: latitudes to 85 and as many degrees of longitude.
  for (int16_t v = 0; v < kViewCount; ++v) {
    const ViewExtents& e = view_state().View_Extents[v];
    EXPECT_NEAR(e.Left, -85, 1e-4) << v;
    EXPECT_NEAR(e.Right, 85, 1e-4) << v;
    EXPECT_NEAR(e.Top, 85, 1e-4) << v;
  }
}

TEST_F(ZoomTest, TogglesAndTheirMessages) {
  Set_View_Setting(123, 0);
  CMD_Grid_Snap();
  EXPECT_EQ(Get_View_Setting(15), 1);
  EXPECT_EQ(Get_View_Setting(123), 1);
  CMD_Grid_Snap();
  EXPECT_EQ(Get_View_Setting(15), 0);
  EXPECT_EQ(Get_View_Setting(123), 1);
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Grid Snap Is Turned 'On'...", "Grid Snap Is Turned 'Off'..."}));
  // Flat isometric: on from 0, 1 or 2 in the plan view, off from 3; in
  // the isometric view only off.
  for (int mode : {0, 1, 2}) {
    Set_View_Setting(14, mode);
    EXPECT_TRUE(CMD__Router_Running(376, 0));
    EXPECT_EQ(Get_View_Setting(14), 3);
  }
  CMD_Set_Flat_Iso();
  EXPECT_EQ(Get_View_Setting(14), 0);
  Set_View_Setting(122, 1);
  const int beeps = nv::platform::desktop_record().beeps;
  CMD_Set_Flat_Iso();
  EXPECT_EQ(Get_View_Setting(14), 0);
  EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 1);
  EXPECT_FALSE(CMD__Router_Running(60, 0));
  edit_state().New_Feature_Entry = 1;
  EXPECT_FALSE(CMD__Router_Running(258, 0));
  EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 2);
  // Match: every numeric setting of the current view copied to the others.
  auto& g = nv::model::graphic_settings();
  g.view(44, 0) = 7, g.view(44, 1) = 1, g.view(200, 0) = 3;
  CMD_Match_Tab_Settings();
  EXPECT_EQ(g.view(44, 1), 7);
  EXPECT_EQ(g.view(44, 2), 7);
  EXPECT_EQ(g.view(200, 2), 3);
  EXPECT_EQ(messages(), std::vector<std::string>{"All Panel Values Changed To Match The Current Tab..."});
}

TEST_F(ZoomTest, DefaultCoordsTwoOrThreeNumbers) {
  edit_state().Last_End_Point = {12.5, -3.25, 7.25f};
  Set_View_Setting(20, 0);
  EXPECT_EQ(GDI_Default_Coords(), "12.500, -3.250");
  Set_View_Setting(20, 1);
  EXPECT_EQ(GDI_Default_Coords(), "12.500, -3.250, 7.25");
}

}  // namespace
}  // namespace nv::editor::test
