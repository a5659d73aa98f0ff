// The editor's side column: the layout, the preview file, the overview,
// the tool palette, the command list and tree, the fly-outs and the arc
// band.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/chooser_lists.h"
#include "base/model_io.h"
#include "base/qt_platform_hooks.h"
#include "editor/tests/edit_test_support.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/GDI.h"
#include "editwin/paint_image.h"
#include "editwin/side_column.h"
#include "editwin/toolbar.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/recording_dc.h"
#include "platform/qt/twips.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;
using nv::platform::control_height;
using nv::platform::control_left;
using nv::platform::control_top;

auto& options() { return nv::model::graphic_settings().Drawing_Options; }

class SideColumnTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  std::vector<std::string> menus;  // the pop-up's entries, each time it opens
  int choose_row = 0;              // the row the person clicks

  void SetUp() override {
    EditorWindowTest::SetUp();
    g = open_editor();
    ASSERT_NE(g, nullptr);
    g->resize(1400, 1000);
    QApplication::processEvents();
    nv::shell::modal_driver() = [this](QDialog& d) {
      auto* menu = dynamic_cast<PopList*>(&d);
      if (!menu) return d.reject();
      std::string all;
      for (int i = 0; i < menu->LST->count(); ++i) {
        const std::string t = menu->LST->item(i)->text().toStdString();
        all += (i ? "|" : "") + (t.find_first_not_of('-') == std::string::npos ? std::string("---") : t);
      }
      menus.push_back(all);
      menu->LST_Click(choose_row);
    };
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    EditorWindowTest::TearDown();
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
  int32_t gap() const { return g->Tab_Inset; }
};

TEST_F(SideColumnTest, ColumnWithNoPanelAndWithEachOfTheThree) {
  for (int16_t c : {82, 83, 89}) options()[c] = 0;
  GDI_GRD_Resize();
  const int32_t G = gap();
  const int32_t tb = control_height(g->TB);
  // No panel: the grid takes the whole height less the combo, the button
  // and two gaps (a pixel of rounding either way).
  EXPECT_NEAR(control_height(g->GRD), tb - control_height(g->GRD_HDR) - control_height(g->GRD_CMD) - 2 * G,
              15);
  EXPECT_TRUE(g->TB_CMD->isHidden() && g->FRM_TP->isHidden() && g->Pict_Overview->isHidden());
  EXPECT_EQ(g->GRD->Cols(), 2);
  for (int16_t code : {82, 83, 89}) {
    GDI_GRD_CMD_TP_Toggle(code);
    QWidget* shown = code == 82   ? static_cast<QWidget*>(g->TB_CMD)
                     : code == 83 ? static_cast<QWidget*>(g->FRM_TP)
                                  : static_cast<QWidget*>(g->Pict_Overview);
    EXPECT_FALSE(shown->isHidden()) << code;
    EXPECT_EQ(options()[code], -1);
    for (int16_t other : {82, 83, 89})
      if (other != code) {
        EXPECT_EQ(options()[other], 0) << code;
      }
    EXPECT_NEAR(control_height(g->GRD),
                tb * 2.0 / 3 - control_height(g->GRD_HDR) - control_height(g->GRD_CMD) - 2 * G, 15);
    EXPECT_NEAR(control_top(shown), control_top(g->GRD_CMD) + control_height(g->GRD_CMD) + G, 15);
    EXPECT_NEAR(control_height(shown), tb / 3.0 - G, 15);
  }
  // The shown one hides again; another code changes nothing.
  GDI_GRD_CMD_TP_Toggle(89);
  EXPECT_TRUE(g->Pict_Overview->isHidden());
  EXPECT_EQ(options()[89], 0);
  nv::shell::Drop_Model_Changes();
  GDI_GRD_CMD_TP_Toggle(84);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
}

TEST_F(SideColumnTest, CommandPanelHiddenWhenItsListWouldHaveNoHeight) {
  g->resize(900, 230);
  QApplication::processEvents();
  options()[82] = -1;
  GDI_GRD_Resize();
  EXPECT_TRUE(g->TB_CMD->isHidden());
  EXPECT_EQ(options()[82], -1);
}

TEST_F(SideColumnTest, PaletteAddsIntoTheFirstFreeCellAndKeepsItsFile) {
  options()[83] = -1;
  GDI_GRD_Resize();
  choose_row = 0;  // "Add Command To Tool Palette"
  Edit_Tool_Palette(3, 1, 0, 0);
  Edit_Tool_Palette(4, 1, 0, 0);
  EXPECT_EQ(menus[0], "Add Command To Tool Palette|---|Cancel");
  auto icons = palette_icons();
  ASSERT_EQ(icons.size(), 2u);
  const double w = nv::platform::control_width(g->IMG[1]);
  EXPECT_EQ(icons[0].left, 120);
  EXPECT_EQ(icons[0].top, 240);
  EXPECT_EQ(icons[1].left, 120 + w);
  // A command already shown is refused; removing frees its cell, and the
  // next addition takes it (row by row, left to right).
  Edit_Tool_Palette(3, 3, 0, 0);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"The Selected GDI Command Is Already On The Tool Palette..."});
  Edit_Tool_Palette(1, 2, 0, 0);  // remove element 1 (command 3)
  EXPECT_EQ(menus.back(), "Remove Icon From Tool Palette|---|Cancel");
  Edit_Tool_Palette(5, 1, 0, 0);
  icons = palette_icons();
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_FALSE(icons[0].visible);
  EXPECT_EQ(icons[2].tag, "5");
  EXPECT_EQ(icons[2].left, 120);
  EXPECT_EQ(icons[2].top, 240);
  // Cancel changes nothing.
  choose_row = 2;
  Edit_Tool_Palette(6, 1, 0, 0);
  EXPECT_EQ(palette_icons().size(), 3u);

  // The file holds the visible icons only and reads back equal.
  Tool_Palette_IO(0);
  std::ifstream in(tool_palette_file(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Four lines an icon: top, left (as the old runtime prints a single),
  // the command and its tooltip.
  const std::string first = " 240\r\n " + std::to_string(int(120 + w)) + "\r\n4\r\n";
  EXPECT_EQ(text.substr(0, first.size()), first);
  const auto before = palette_icons();
  Tool_Palette_IO(1);
  const auto after = palette_icons();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].tag, "4");
  EXPECT_EQ(after[1].tag, "5");
  EXPECT_EQ(after[1].left, before[2].left);
  EXPECT_EQ(after[0].tip, before[1].tip);
}

TEST_F(SideColumnTest, PaletteFullAndBadFiles) {
  // A palette too small for one icon is full at once.
  options()[83] = -1;
  GDI_GRD_Resize();
  nv::platform::set_control_width(g->FRM_TP, 300);
  choose_row = 0;
  Edit_Tool_Palette(3, 1, 0, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"The Palette Is Full - Remove A Command And Try Again..."});
  const std::string cases[] = {
      "",                                        // empty
      " 240\r\n 120\r\n",                        // cut after two lines
      "\xff\xfe garbage\r\nabc\r\n-5\r\nx\r\n",  // a command number out of range
      " 240\r\n 120\r\n 70000\r\nbig\r\n",       // one no toolbar image can carry
  };
  for (const std::string& c : cases) {
    std::ofstream(tool_palette_file(), std::ios::binary) << c;
    Tool_Palette_IO(1);
    EXPECT_TRUE(palette_icons().empty()) << c;
  }
  // A bad icon is skipped and the next one still read.
  std::ofstream(tool_palette_file(), std::ios::binary)
      << " 240\r\n 120\r\n 70000\r\nbig\r\n 240\r\n 450\r\n 3\r\nZoom In\r\n";
  Tool_Palette_IO(1);
  ASSERT_EQ(palette_icons().size(), 1u);
  EXPECT_EQ(palette_icons()[0].tag, "3");
  // Far more icons than a palette holds stop at the bound.
  {
    std::ofstream out(tool_palette_file(), std::ios::binary);
    for (int i = 0; i < 5000; ++i) out << " 240\r\n 120\r\n 3\r\nZoom In\r\n";
  }
  Tool_Palette_IO(1);
  EXPECT_LE(palette_icons().size(), 1000u);
  // Return answers the question with its default button, which is No: the
  // palette stays.
  ASSERT_FALSE(palette_icons().empty());
  NvPlatformHooks return_key{};
  return_key.msg_box = [](const char*, const char*, int32_t flags) -> int32_t {
    return (flags & NV_MB_DEFBUTTON2) ? NV_ID_NO : NV_ID_YES;
  };
  nv::platform::set_hooks(&return_key);
  CMD_Reset_TP();
  nv::platform::set_hooks(nullptr);
  EXPECT_FALSE(palette_icons().empty());
  // Reset clears every icon after Yes.
  nv::platform::script_answers({NV_ID_YES});
  CMD_Reset_TP();
  EXPECT_TRUE(palette_icons().empty());
}

TEST_F(SideColumnTest, TypeAheadEnterTwiceAndTheTree) {
  std::vector<int16_t> routed;
  g->CMD_LST->clear();
  for (auto [t, n] : std::vector<std::pair<const char*, int>>{
           {"Add 2-Point Pipe", 1}, {"Zoom In", 3}, {"Zoom Out", 4}, {"Zoom To Fit", 5}}) {
    auto* it = new QListWidgetItem(t);
    it->setData(Qt::UserRole, n);
    g->CMD_LST->addItem(it);
  }
  g->CMD_LST->resize(200, 40);
  g->GDI_CMD_TXT->setText("zoom o");
  EXPECT_EQ(g->CMD_LST->itemAt(2, 2)->text().toStdString(), "Zoom Out");
  EXPECT_EQ(g->CMD_LST->currentItem(), nullptr);
  editor_seams().methods["CMD_Zoom_Out"] = [&](MethodCall&) { routed.push_back(4); };
  int16_t key = 13;
  GDI_CMD_TXT_KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(g->GDI_CMD_TXT->text().toStdString(), "Zoom Out");
  EXPECT_TRUE(routed.empty());
  key = 13;
  GDI_CMD_TXT_KeyPress(key);
  EXPECT_EQ(command_state().Last_Cmd, 4);
  // Text no caption holds empties the list: Enter then runs nothing.
  g->GDI_CMD_TXT->setText("qq");
  command_state().Last_Cmd = -1;
  key = 13;
  GDI_CMD_TXT_KeyPress(key);
  EXPECT_EQ(command_state().Last_Cmd, -1);
  g->GDI_CMD_TXT->setText("");

  // The tree: heads do nothing; a node runs only after a click or Enter.
  int16_t clicked = -1;
  editor_seams().methods["CMD_Zoom_In"] = [&](MethodCall&) { clicked = 3; };
  CMD_TREE_MouseUp();
  CMD_TREE_NodeClick("HDR");
  EXPECT_EQ(clicked, -1);
  CMD_TREE_NodeClick("3");
  EXPECT_EQ(command_state().Last_Cmd, 3);
  command_state().Last_Cmd = -1;
  CMD_TREE_KeyPress('a');
  CMD_TREE_NodeClick("3");
  EXPECT_EQ(command_state().Last_Cmd, -1);
  // The tab choice is kept in the display settings.
  TB_CMD_Click(1);
  EXPECT_EQ(options()[28], 1);
  EXPECT_FALSE(g->CMD_LST->isEnabled());
  TB_CMD_Click(0);
  EXPECT_TRUE(g->CMD_LST->isEnabled());
}

TEST_F(SideColumnTest, FlyoutsOpenSwitchAndStayOpen) {
  GDI_Clear_Flown();
  GDI_Expand(505);
  EXPECT_EQ(g->Open_Flyout, 5);
  QFrame* five = nullptr;
  for (QFrame* f : g->client->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
    if (f->isVisibleTo(g) && f->findChild<QLabel*>() && f != g->FRM_TP &&
        f->findChildren<QLabel*>().size() == 6)
      five = f;
  ASSERT_NE(five, nullptr) << "group 505 holds six commands";
  GDI_Expand(505);  // the same group again: untouched
  EXPECT_TRUE(five->isVisibleTo(g));
  GDI_Expand(503);
  EXPECT_EQ(g->Open_Flyout, 3);
  EXPECT_FALSE(five->isVisibleTo(g));
  nv::shell::startup_globals().GeoMap_On = 1;
  GDI_Clear_Flown();
  GDI_Expand(507);
  EXPECT_FALSE(g->IMG[452]->isHidden());
  EXPECT_TRUE(g->IMG[455]->isHidden());
  GDI_Clear_Flown();
  EXPECT_EQ(g->Open_Flyout, -1);
  // A move over the view, Enter on the idle view and a side panel switched
  // on close the open group, both rows of the customer one, so that the next
  // opens alone.
  editor_seams().methods["CMD_Zoom_In"] = [](MethodCall&) {};
  const std::vector<std::function<void()>> closers = {
      [this] { g->PICT_MouseMove(current_view(), 0, 0, 10, 20); },
      [this] {
        command_state().Last_Cmd = 3;
        int16_t enter = 13;
        g->PICT_KeyPress(current_view(), enter);
      },
      [] { GDI_GRD_CMD_TP_Toggle(83); },
  };
  for (size_t i = 0; i < closers.size(); ++i) {
    SCOPED_TRACE(i);
    GDI_Expand(506);
    QWidget* rows[] = {g->IMG[87]->parentWidget(), g->IMG[263]->parentWidget()};
    ASSERT_TRUE(rows[0]->isVisibleTo(g) && rows[1]->isVisibleTo(g));
    closers[i]();
    EXPECT_EQ(g->Open_Flyout, -1);
    EXPECT_FALSE(rows[0]->isVisibleTo(g));
    EXPECT_FALSE(rows[1]->isVisibleTo(g));
  }
}

TEST_F(SideColumnTest, PreviewIsTheViewScaledAndNoneAfterAFailedWrite) {
  const std::string model = models + "/prev";
  g->current_picture()->image().fill(Qt::red);
  Save_Preview(model);
  QImage back(QString::fromStdString(model + ".pvw"), "BMP");
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), QSize(kPreviewWidth, kPreviewHeight));
  EXPECT_EQ(back.pixelColor(100, 100), QColor(Qt::red));
  // An unwritable folder: the old file is deleted first, so none is left.
  const fs::path ro = fs::path(models) / "ro";
  fs::create_directories(ro);
  std::ofstream(ro / "m.pvw") << "old";
  ::chmod(ro.c_str(), 0555);
  Save_Preview((ro / "m").string());
  const bool writable_anyway = ::geteuid() == 0;  // root writes anywhere
  if (!writable_anyway) {
    EXPECT_TRUE(fs::exists(ro / "m.pvw") && fs::file_size(ro / "m.pvw") == 3);
  }
  ::chmod(ro.c_str(), 0755);
}

TEST_F(SideColumnTest, OverviewFramesPansZoomsAndIsShown) {
  make_model({{0, 0}, {1000, 0}, {1000, 250}}, {{1, 2}, {2, 3}});
  options()[89] = -1;
  GDI_GRD_Resize();
  QApplication::processEvents();
  const QSize size = g->Pict_Overview->size();
  ASSERT_GT(size.width(), 0);
  OverviewState& s = overview_state();
  // The fit written out over the model's extents: the picture's aspect a,
  // the model's W x H, a margin of 1 % of the framed side on every side.
  auto expect_fit = [&](const char* what) {
    double x1, y1, x2, y2;
    Calc_Model_Extents(0, x1, y1, x2, y2, 0);
    const double W = x2 - x1, H = y2 - y1, a = double(size.width()) / size.height();
    const double m = H != 0 ? W / H : a;
    double bw, bh, margin;
    if (a > m)
      bh = H, bw = H * a, margin = 0.01 * H;
    else
      bw = W, bh = W / a, margin = 0.01 * W;
    double l, t, r, b;
    Fit_Overview_Extents(l, t, r, b);
    EXPECT_NEAR(r - l, bw + 2 * margin, 1e-6) << what;
    EXPECT_NEAR(t - b, bh + 2 * margin, 1e-6) << what;
    EXPECT_NEAR((l + r) / 2, (x1 + x2) / 2, 1e-6) << what;
    EXPECT_NEAR((t + b) / 2, (y1 + y2) / 2, 1e-6) << what;
  };
  expect_fit("wide model");
  Paint_Overview();
  EXPECT_GT(s.Units_Per_Pixel_X, 0);
  EXPECT_FALSE(g->Pict_Overview->pixmap().isNull());
  // A click pans the current view's centre to the point; a drag zooms.
  set_view(0, 0, 100, 100, 0);
  Overview_MouseDown(1, size.width() / 2.0, size.height() / 2.0);
  Overview_MouseUp(1, size.width() / 2.0, size.height() / 2.0);
  const ViewExtents& e = view_state().View_Extents[0];
  EXPECT_NEAR((e.Left + e.Right) / 2, s.Left + size.width() / 2.0 * s.Units_Per_Pixel_X, 1e-6);
  EXPECT_NEAR(e.Right - e.Left, 100, 1e-6);
  Overview_MouseDown(1, 0, 0);
  Overview_MouseMove(1, size.width() / 4.0, size.height() / 4.0);
  Overview_MouseUp(1, size.width() / 4.0, size.height() / 4.0);
  EXPECT_LT(e.Left, s.Left + size.width() / 4.0 * s.Units_Per_Pixel_X);
  // A model of zero height takes the picture's aspect and frames the width.
  make_model({{0, 0}, {1000, 0}}, {{1, 2}});
  expect_fit("flat model");
  make_model({{0, 0}, {0, 1000}, {10, 1000}}, {{1, 2}, {2, 3}});
  expect_fit("tall model");

  // The editor with its palette, then its overview, for a person to look at.
  GDI_GRD_CMD_TP_Toggle(83);
  choose_row = 0;
  Edit_Tool_Palette(3, 1, 0, 0);
  Edit_Tool_Palette(5, 1, 0, 0);
  QApplication::processEvents();
  const auto out = nv::shell::test::test_output("editor_side_column");
  g->grab().save(QString::fromStdString((out / "palette.png").string()));
  GDI_GRD_CMD_TP_Toggle(89);
  QApplication::processEvents();
  g->grab().save(QString::fromStdString((out / "overview.png").string()));
  nv::shell::Drop_Model_Changes();
}

// The overview drawn by itself (its panel shown, the editor resized) holds
// the user's clicks off as the view's repaint does, and an Esc reaches its
// drawing's poll.
TEST_F(SideColumnTest, TheOverviewDrawnByItselfHoldsInputOffAndStopsOnEsc) {
  make_model({{0, 0}, {1000, 0}, {1000, 250}}, {{1, 2}, {2, 3}});
  options()[89] = -1;
  GDI_GRD_Resize();
  QApplication::processEvents();
  NvPlatformHooks h = nv::platform::hooks();
  h.esc_poll = nv::shell::qt_hooks().esc_poll;
  h.process_events = nv::shell::qt_hooks().process_events;
  nv::platform::set_hooks(&h);
  InputDuringDrawing input;
  int draws = 0;
  int32_t polled = 0;
  drawing_calls().DrawPict = [&](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                 int32_t, int32_t, int32_t, int16_t*, int16_t*, int16_t*, int32_t overview) {
    EXPECT_EQ(overview, 1);
    ++draws;
    polled = input.post_click_and_esc_then_poll();
    return 0;
  };
  overview_state().Overview_Redraw = 1;
  Paint_Overview();
  QApplication::processEvents();
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(polled, -1) << "Esc did not reach the overview's drawing";
  EXPECT_EQ(input.clicks, 0) << "a click was taken while the overview was drawn";
  nv::shell::Drop_Model_Changes();
}

// The view resized while its picture is drawn (the window manager's change
// of the main window, delivered in the repaint's event pump): the drawing
// goes on on the image and device it began with, and the view is drawn
// again at its new size after.
TEST_F(SideColumnTest, AViewResizedWhileDrawnKeepsItsDeviceTillTheDrawingEnds) {
  make_model({{0, 0}, {1000, 0}, {1000, 250}}, {{1, 2}, {2, 3}});
  ViewPicture* pict = g->PICT[size_t(current_view())];
  const QSize first = pict->size();
  ASSERT_FALSE(first.isEmpty());
  int draws = 0;
  bool kept = true;
  drawing_calls().DrawPict = [&](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                 int32_t, int32_t, int32_t, int16_t*, int16_t*, int16_t*, int32_t overview) {
    if (overview != 0) return 0;
    nv::platform::DrawDC* device = paint_target().view_dc(current_view());
    if (++draws == 1) pict->resize(first.width() - 40, first.height() - 30);
    kept = kept && paint_target().view_dc(current_view()) == device && device != nullptr;
    return 0;
  };
  Paint_Image(0, 0);
  EXPECT_TRUE(kept) << "the view's device was replaced while it was drawn on";
  EXPECT_EQ(draws, 2) << "the view was not drawn again at its new size";
  EXPECT_EQ(pict->image().size(), pict->size());
  nv::shell::Drop_Model_Changes();
}

// The overview asked for again while it is drawn (its panel resized in the
// drawing's event pump): drawn again after, on a picture of the new size,
// never into the picture the drawing under way paints on.
TEST_F(SideColumnTest, TheOverviewAskedWhileDrawnIsDrawnAfter) {
  make_model({{0, 0}, {1000, 0}, {1000, 250}}, {{1, 2}, {2, 3}});
  options()[89] = -1;
  GDI_GRD_Resize();
  QApplication::processEvents();
  OverviewState& s = overview_state();
  std::vector<QSize> drawn;
  drawing_calls().DrawPict = [&](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                 int32_t, int32_t, int32_t, int16_t*, int16_t*, int16_t*, int32_t) {
    drawn.push_back(s.picture.size());
    if (drawn.size() == 1) {
      g->Pict_Overview->resize(g->Pict_Overview->width() - 20, g->Pict_Overview->height() - 10);
      s.Overview_Redraw = 1;
      Paint_Overview();
      EXPECT_EQ(s.picture.size(), drawn.front()) << "the picture under the drawing was replaced";
    }
    return 0;
  };
  s.Overview_Redraw = 1;
  Paint_Overview();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn.back(), g->Pict_Overview->size());
  nv::shell::Drop_Model_Changes();
}

class ArcBandTest : public EditTest {};

TEST_F(ArcBandTest, BulgesTowardThePointer) {
  set_pictures(400, 400);
  set_view(0, 400, 400, 0, 0);
  nv::platform::RecordingDc rec(400, 400);
  paint_target().view_dc = [&](int16_t) -> nv::platform::DrawDC* { return &rec; };
  // Chord from (100, 200) to (300, 200) in picture pixels; the pointer 50
  // pixels above its middle, then below.
  for (int side : {-1, 1}) {
    rec.clear();
    const double py = 200 + side * 50;
    Draw_Arc_Band(100, 200, 300, 200, 200, py);
    double extreme = 200;
    int points = 0;
    for (const auto& c : rec.calls())
      for (const auto& p : c.points) {
        ++points;
        EXPECT_LE((p.y - 200) * -side, 1) << "the arc stays on the pointer's side";
        if (std::abs(p.y - 200) > std::abs(extreme - 200)) extreme = p.y;
      }
    ASSERT_GT(points, 8);
    EXPECT_NEAR(extreme, py, 1.5);
  }
  // A chord of no length draws nothing.
  rec.clear();
  Draw_Arc_Band(100, 200, 100, 200, 150, 150);
  EXPECT_TRUE(rec.calls().empty());
  // A pointer far along the chord's line gives an arc of a radius past any
  // pixel: a bounded number of steps, each cast from a place cut to the
  // picture (a count and places past 32 bits, cast as they were, before).
  rec.clear();
  Draw_Arc_Band(100, 200, 300, 200, 1e12, 200.5);
  EXPECT_LE(rec.calls_named("LineTo").size(), 4096u);
  for (const auto& c : rec.calls())
    for (const auto& p : c.points) {
      EXPECT_GE(p.x, -64);
      EXPECT_LE(p.x, 464);
      EXPECT_GE(p.y, -64);
      EXPECT_LE(p.y, 464);
    }
}

}  // namespace
}  // namespace nv::editor::test
