// The editor window: load, layout, the first paint's views, the view
// switch and closing.
#include "analysis/solve_entry.h"
#include "base/form_placement.h"
#include "editor/tests/editor_window_support.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"

namespace nv::editor::test {
namespace {

using nv::model::graphic_settings;

TEST_F(EditorWindowTest, LoadPlacesAndPreparesTheWindow) {
  // The first paint reloads every item's colours.
  std::vector<int16_t> first_flags;
  drawing_calls().DrawPict = [&](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                 int32_t, int32_t, int32_t, int16_t* p, int16_t* n, int16_t* c, int32_t) {
    if (first_flags.empty()) first_flags = {*p, *n, *c};
    return -1;
  };
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  const nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(g);
  EXPECT_NEAR(r.width, 7620, 15);
  EXPECT_NEAR(r.height, 5220, 15);
  EXPECT_EQ(g->windowTitle().toStdString(), "Graphic Data Interface...");
  EXPECT_EQ(command_state().Last_Cmd, -1);
  EXPECT_EQ(Cmd_Active(), 0);
  EXPECT_EQ(paint_state().Layout_Busy, 0);
  EXPECT_EQ(g->First_Paint_Pending, 0);
  EXPECT_NE(nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open, 0);
  ASSERT_EQ(g->GRD_HDR->count(), 11);
  EXPECT_EQ(g->GRD_HDR->itemText(3).toStdString(), "Node Data & Results...");
  EXPECT_EQ(g->GRD_HDR->itemData(3).toInt(), 2);
  EXPECT_EQ(g->GRD_HDR->itemData(10).toInt(), 6);
  // No design method: the entries that always show.
  EXPECT_EQ(g->CMD_LST->count(), 294);
  // An empty model fits the default extents.
  const ViewExtents& e = view_state().View_Extents[0];
  EXPECT_LT(e.Left, 0);
  EXPECT_GT(e.Right, 5000);
  EXPECT_EQ(first_flags, (std::vector<int16_t>{1, 1, 1}));
}

TEST_F(EditorWindowTest, SolveCommandsEnableTheSolveImages) {
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  for (int16_t i : {58, 59, 288}) {
    ASSERT_TRUE(g->IMG.count(i)) << i;
    g->IMG[i]->setEnabled(false);
  }
  nv::analysis::Enable_Solve_Commands();
  for (int16_t i : {58, 59, 288}) EXPECT_FALSE(g->IMG[i]->testAttribute(Qt::WA_Disabled)) << i;
}

TEST_F(EditorWindowTest, SavedRectangleAndTab) {
  auto& o = graphic_settings().Drawing_Options;
  o[23] = 300, o[24] = 450, o[25] = 6000, o[26] = 9000, o[37] = 2;
  GDI* g = open_editor();
  const nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(g);
  EXPECT_NEAR(r.left, 300, 15);
  EXPECT_NEAR(r.top, 450, 15);
  EXPECT_NEAR(r.width, 9000, 15);
  EXPECT_NEAR(r.height, 6000, 15);
  EXPECT_EQ(g->TB->currentIndex(), 2);
  delete g;
  // A tab outside the strip opens the first view.
  o[37] = 7;
  g = open_editor();
  EXPECT_EQ(g->TB->currentIndex(), 0);
}

TEST_F(EditorWindowTest, PanelWidthIsBounded) {
  GDI* g = open_editor();
  struct {
    float percent, share;
  } cases[] = {{5, 0.2f}, {15, 0.2f}, {30, 0.3f}, {80, 0.5f}};
  for (auto c : cases) {
    nv::shell::settings_globals().Panel_Width = c.percent;
    g->Form_Resize();
    const double W = nv::shell::outer_geometry_twips(g).width;
    EXPECT_NEAR(nv::platform::control_width(g->GRD), c.share * W - g->Tab_Inset, 16) << c.percent;
  }
}

TEST_F(EditorWindowTest, SavedExtentsComeBackByTheirRules) {
  auto& g = graphic_settings();
  const double saved[3][4] = {{0, 100, 200, 0}, {5, 5, 5, 5}, {0, 0, 0, 0}};
  for (int v = 0; v < 3; ++v)
    for (int k = 0; k < 4; ++k) g.view(151 + k, v) = saved[v][k];
  open_editor();
  const auto& e = view_state().View_Extents;
  EXPECT_EQ(e[0].Left, 0);
  EXPECT_EQ(e[0].Top, 100);
  EXPECT_EQ(e[0].Right, 200);
  // One point saved: a view one unit wide and tall.
  EXPECT_EQ(e[1].Left, 5);
  EXPECT_EQ(e[1].Right, 6);
  EXPECT_EQ(e[1].Top, 6);
  EXPECT_EQ(e[1].Bottom, 5);
  EXPECT_GT(view_state().Units_Per_Pixel_X[1], 0);
  // Nothing saved: a copy of view 0.
  EXPECT_EQ(e[2].Left, e[0].Left);
  EXPECT_EQ(e[2].Top, e[0].Top);
  // The history's first slot holds each view.
  EXPECT_FLOAT_EQ(view_state().Zoom_History[0][0].Right, 200);
}

TEST_F(EditorWindowTest, AFailedLayerStillRestoresTheViews) {
  auto& g = graphic_settings();
  g.view(151, 0) = 10, g.view(152, 0) = 60, g.view(153, 0) = 110, g.view(154, 0) = 10;
  drawing_calls().GetImgVal = [](int32_t record, char*, int16_t code) {
    return record == 0 && code == 15 ? 2.0 : 0.0;
  };
  int loaded = 0;
  // The second layer fails (a cancelled projection chooser, say).
  editor_seams().Load_Background_Image = [&](int32_t layer) {
    ++loaded;
    if (layer == 2) nv::shell::settings_globals().Dialog_Result = -1;
  };
  open_editor();
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(view_state().View_Extents[0].Left, 10);
  EXPECT_GT(view_state().Units_Per_Pixel_X[0], 0);
  EXPECT_GT(view_state().Units_Per_Pixel_X[1], 0);
}

TEST_F(EditorWindowTest, CloseKeepsTheWindowAndViews) {
  GDI* g = open_editor();
  set_view(0, 1, 2, 3, 0);
  QPointer<GDI> p(g);
  g->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(p.isNull());
  EXPECT_EQ(graphic_settings().view(151, 0), 1);
  EXPECT_EQ(graphic_settings().view(153, 0), 3);
  EXPECT_GT(graphic_settings().Drawing_Options[26], 0);
  EXPECT_EQ(nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open, 0);
}

TEST_F(EditorWindowTest, ATabSwitchCancelsAWaitingCommand) {
  open_editor();
  bind_waiting_command();
  push(ScriptedAnswer::run([] { gdi()->TB->setCurrentIndex(1); }));
  nv::shell::model_io_state().Model_Saved = 1;
  CMD__Router(1, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, -1);
  EXPECT_EQ(Cmd_Active(), 0);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  EXPECT_EQ(graphic_settings().Drawing_Options[37], 1);
  EXPECT_FALSE(gdi()->LBL[1]->isVisible());
}

TEST_F(EditorWindowTest, WindowSizeCommands) {
  GDI* g = open_editor();
  CMD__Router(47, 0);
  const auto big = nv::shell::outer_geometry_twips(g);
  EXPECT_GT(big.width, 7620);
  CMD__Router(56, 0);
  const auto small = nv::shell::outer_geometry_twips(g);
  EXPECT_NEAR(small.width, 1.33 * small.height, 20);
  EXPECT_EQ(small.left, 0);
}

}  // namespace
}  // namespace nv::editor::test
