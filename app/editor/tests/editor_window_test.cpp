// The editor window: load, layout, the first paint's views, the view
// switch and closing.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "analysis/solve_entry.h"
#include "base/form_placement.h"
#include "choosers/GetFileShort.h"
#include "editor/tests/editor_window_support.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"
#include "shell/Norvanta.h"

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
  // Nothing saved: the window fills the main window's work area.
  const nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(g);
  const QWidget* area = g->mdiArea()->viewport();
  EXPECT_NEAR(r.left, 0, 15);
  EXPECT_NEAR(r.top, 0, 15);
  EXPECT_NEAR(r.width, nv::platform::twips_from_px_x(area->width()), 15);
  EXPECT_NEAR(r.height, nv::platform::twips_from_px_y(area->height()), 15);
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

// The editor on a two-node model, its first view from (1000, 1000) to
// (2000, 1600), for the resize tests.
class EditorResizeTest : public EditorWindowTest {
 protected:
  GDI* open_editor_on_a_pipe() {
    auto& o = graphic_settings().Drawing_Options;
    o[23] = 0, o[24] = 0, o[25] = 5220, o[26] = 7620;
    auto& g = graphic_settings();
    g.view(151, 0) = 1000, g.view(152, 0) = 1600, g.view(153, 0) = 2000, g.view(154, 0) = 1000;
    make_model({{1200, 1100}, {1800, 1500}}, {{1, 2}});
    return open_editor();
  }
};

TEST_F(EditorResizeTest, AResizeKeepsEachViewsScaleAndCorner) {
  GDI* w = open_editor_on_a_pipe();
  ASSERT_NE(w, nullptr);
  ViewState& s = view_state();
  const float upp_x = s.Units_Per_Pixel_X[0], upp_y = s.Units_Per_Pixel_Y[0];
  const int width = s.Pict_Width[0], height = s.Pict_Height[0];
  ASSERT_GT(upp_x, 0);
  // The first resize after opening is a resize like any other: a larger
  // window shows more of the model at the same scale, the bottom-left
  // corner where it was; a smaller one shows less.
  for (double factor : {1.6, 0.8}) {
    w->resize(int(w->width() * factor), int(w->height() * factor));
    QApplication::processEvents();
    const ViewExtents& e = s.View_Extents[0];
    EXPECT_NE(s.Pict_Width[0], width) << factor;
    EXPECT_NE(s.Pict_Height[0], height) << factor;
    EXPECT_FLOAT_EQ(s.Units_Per_Pixel_X[0], upp_x) << factor;
    EXPECT_FLOAT_EQ(s.Units_Per_Pixel_Y[0], upp_y) << factor;
    EXPECT_DOUBLE_EQ(e.Left, 1000) << factor;
    EXPECT_DOUBLE_EQ(e.Bottom, 1000) << factor;
    EXPECT_NEAR(e.Right - e.Left, s.Pict_Width[0] * upp_x, 1e-3 * (e.Right - e.Left)) << factor;
    EXPECT_NEAR(e.Top - e.Bottom, s.Pict_Height[0] * upp_y, 1e-3 * (e.Top - e.Bottom)) << factor;
  }
  EXPECT_EQ(w->First_Layout, 0);
}

// A drag sends its resizes one after another, and the next can arrive
// while the window is still laying itself out for the last: the picture
// must end fitted to the final size, as after a single resize to it.
TEST_F(EditorResizeTest, ResizesArrivingDuringTheLayoutEndFittedToTheLast) {
  GDI* w = open_editor_on_a_pipe();
  ASSERT_NE(w, nullptr);
  ViewState& s = view_state();
  const QSize big = w->size(), small(big.width() * 6 / 10, big.height() * 6 / 10);
  const float upp_x = s.Units_Per_Pixel_X[0], upp_y = s.Units_Per_Pixel_Y[0];
  // One resize straight to the small size: what the picture must come to.
  w->resize(small);
  QApplication::processEvents();
  const QSize fitted = w->PICT[0]->size();
  w->resize(big);
  QApplication::processEvents();
  ASSERT_NE(w->PICT[0]->size(), fitted);
  // The drag: a step part way, and the last step queued behind it.
  QTimer::singleShot(0, w, [w, small] { w->resize(small); });
  w->resize((big + small) / 2);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_EQ(w->size(), small);
  EXPECT_EQ(w->PICT[0]->size(), fitted);
  EXPECT_EQ(s.Pict_Width[0], fitted.width());
  EXPECT_EQ(s.Pict_Height[0], fitted.height());
  EXPECT_EQ(w->PICT[0]->image().size(), fitted);
  EXPECT_FLOAT_EQ(s.Units_Per_Pixel_X[0], upp_x);
  EXPECT_FLOAT_EQ(s.Units_Per_Pixel_Y[0], upp_y);
  const ViewExtents& e = s.View_Extents[0];
  EXPECT_DOUBLE_EQ(e.Left, 1000);
  EXPECT_DOUBLE_EQ(e.Bottom, 1000);
  EXPECT_NEAR(e.Right - e.Left, fitted.width() * upp_x, 1e-3 * (e.Right - e.Left));
  EXPECT_NEAR(e.Top - e.Bottom, fitted.height() * upp_y, 1e-3 * (e.Top - e.Bottom));
}

TEST_F(EditorWindowTest, TheViewSavedAsABitmapOpensInAReader) {
  open_sample();
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  Paint_Image(0, 0);
  QApplication::processEvents();
  const QImage shown = g->current_picture()->image().copy();
  drive();
  steps.push_back([this](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::GetFileShort&>(d);
    nv::shell::set_combo_text(c.DAT_FILENAME, models + "view.png");
    c.Press_Continue();
  });
  int16_t item = 12;
  nv::shell::main_window()->mnug_Click(item);
  ASSERT_TRUE(steps.empty());
  EXPECT_EQ(take_messages(), (std::vector<std::string>{"GDI Image Saved As Bitmap File..."}));
  const std::string path = models + "view.bmp";
  std::ifstream in(path, std::ios::binary);
  char magic[2] = {};
  in.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "BM");
  QImage back(QString::fromStdString(path), "BMP");
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), shown.size());
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
  // The system's own reader agrees, where it is installed.
  if (std::system("command -v file > /dev/null 2>&1") == 0) {
    const std::string out = models + "view.type";
    ASSERT_EQ(std::system(("file -b '" + path + "' > '" + out + "'").c_str()), 0);
    std::ifstream t(out);
    std::string type;
    std::getline(t, type);
    EXPECT_EQ(type.rfind("PC bitmap", 0), 0u) << type;
  }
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
  // A model with nodes: one without is zoomed to its extents at each layout.
  make_model({{50, 50}, {150, 60}}, {{1, 2}});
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
  make_model({{20, 20}, {90, 50}}, {{1, 2}});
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
  nv::shell::Drop_Model_Changes();
  CMD__Router(1, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, -1);
  EXPECT_EQ(Cmd_Active(), 0);
  // Another view looked at, nothing changed: nothing to save.
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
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
  // Small, yet whole: the icons of the top row apart and inside the window,
  // the side column's page chooser whole, the view not crowded out.
  QApplication::processEvents();
  std::vector<QRect> row;
  for (const QLabel* icon : g->client->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (icon->isVisibleTo(g->client) && icon->y() == g->IMG[498]->y()) row.push_back(icon->geometry());
  ASSERT_GT(row.size(), 10u);
  for (size_t i = 0; i < row.size(); ++i) {
    EXPECT_TRUE(g->client->rect().contains(row[i])) << i;
    for (size_t k = i + 1; k < row.size(); ++k) EXPECT_FALSE(row[i].intersects(row[k])) << i << " " << k;
  }
  EXPECT_GE(g->GRD_HDR->width(), g->GRD_HDR->sizeHint().width());
  EXPECT_TRUE(g->client->rect().contains(g->GRD_HDR->geometry()));
  EXPECT_GT(g->PICT[0]->width(), g->GRD->width());
}

}  // namespace
}  // namespace nv::editor::test
