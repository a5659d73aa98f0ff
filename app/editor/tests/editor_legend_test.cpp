// The colour legend window: its place from legend.ini (missing, unusable
// and off-screen places give the default one), the four arrangements at
// their boundary widths, its labels and caption, and the file written when
// it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <memory>

#include "base/form_placement.h"
#include "display/Legend.h"
#include "display/colour_by_value.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/view_settings.h"
#include "platform/qt/twips.h"
#include "shell/tests/shell_test_support.h"

namespace nv::editor::test {
namespace {

class LegendTest : public EditorTest {
 protected:
  nv::shell::test::TempTree tree;
  std::unique_ptr<QWidget> owner_;
  QWidget* owner = nullptr;
  static constexpr int32_t kBorder = 15, kFrame = 60;

  void SetUp() override {
    EditorTest::SetUp();
    auto& f = nv::shell::form_placement_state();
    f.twips_per_pixel_x = f.twips_per_pixel_y = 15;
    f.screen_width_px = 1024;
    f.screen_height_px = 768;
    auto& m = nv::shell::startup_globals();
    m.Border_Size_X = m.Border_Size_Y = kBorder;
    m.Sizing_Frame_X = m.Sizing_Frame_Y = kFrame;
    m.Menu_Height = 300;
    nv::shell::settings_globals().Settings_Folder = tree.folder("settings");
    owner_ = std::make_unique<QWidget>();
    owner = owner_.get();
    nv::shell::set_outer_geometry_twips(owner, {0, 0, 12000, 9000});
    for (int16_t k = 0; k < 7; ++k)
      Set_View_Setting_Text(int16_t(kRangeLimitText + k), std::to_string((k + 1) * 10));
    Set_View_Setting_Text(kRangeTitleText, "Node Pressure, PSIG");
    Set_View_Setting_Text(kRangeColourText + 2, "255");
  }
  static nv::shell::TwipsRect place(const Legend& l) { return nv::shell::outer_geometry_twips(&l); }
};

TEST_F(LegendTest, PlacesFromTheFileOrByDefault) {
  struct Case {
    const char* file;  // nullptr: no file
    int32_t wide_desktop;
    bool kept;
  } cases[] = {
      {nullptr, 0, false},
      {"600\r\n900\r\n3000\r\n1500\r\n", 0, true},
      {"0\r\n900\r\n3000\r\n1500\r\n", 0, false},
      {"600\r\n-5\r\n3000\r\n1500\r\n", 0, false},
      {"90000\r\n900\r\n3000\r\n1500\r\n", 0, false},
      {"90000\r\n900\r\n3000\r\n1500\r\n", 1, true},
      {"600\r\n900\r\n", 0, false},
      {"", 0, false},
      {"left\r\ntop\r\n", 0, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(tree.path("settings/legend.ini"));
    if (c.file) tree.write("settings/legend.ini", c.file);
    nv::shell::settings_globals().Preferences[13] = c.wide_desktop;
    Legend l(owner);
    l.Form_Load();
    const nv::shell::TwipsRect r = place(l);
    const std::string what = c.file ? c.file : "(none)";
    if (c.kept) {
      EXPECT_EQ(r.top, 900) << what;
      EXPECT_EQ(r.left, c.wide_desktop ? 90000 : 600) << what;
    } else {
      // Inside the owner's top right corner (no editor open), 12 pixels in
      // from its right edge and 36 down, where it is seen beside the picture.
      EXPECT_NEAR(r.left + r.width, 12000 - 12 * 15, 15) << what;
      EXPECT_NEAR(r.top, 36 * 15, 15) << what;
    }
    EXPECT_EQ(nv::shell::form_placement_state().Form_Table[nv::shell::kFormLegend].open, 1);
    l.Form_Unload();
  }
}

TEST_F(LegendTest, TheTitleNamesTheUnitAndShowsWhole) {
  Legend l(owner);
  l.Form_Load();
  EXPECT_EQ(l.windowTitle().toStdString(), "Node Pressure, PSIG...");
  QFont bold = QApplication::font();
  bold.setBold(true);
  // With room for the frame's icon and close button, each a title bar high.
  const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  EXPECT_GT(place(l).width / 15, QFontMetrics(bold).horizontalAdvance(l.windowTitle()) + 2 * bar);
  l.Form_Unload();
}

TEST_F(LegendTest, ASolvesColourCodingOpensTheLegend) {
  Set_View_Setting(22, 0);
  Apply_Solved_Color_Coding();
  ASSERT_NE(legend_window(), nullptr);
  // Shown in what holds it (the editor, here the main window of the test).
  EXPECT_FALSE(nv::shell::frame_of(legend_window())->isHidden());
  EXPECT_FALSE(legend_window()->isHidden());
  EXPECT_NE(Get_View_Setting(22), 0);
  unload_legend();
}

TEST_F(LegendTest, FourArrangementsAtTheirBoundaries) {
  Legend l(owner);
  l.Form_Load();
  // A row's width: its colour box and its label as wide as the widest
  // label's text and two blanks need (TheWidestLabelIsShownWhole).
  const int32_t a =
      nv::platform::control_width(l.TXT[0]) + int32_t(std::lround(l.label_width_twips())) + 2 * kBorder;
  const int32_t h = nv::platform::control_height(l.PNL[0]);
  struct Case {
    int32_t width;
    int16_t columns;
  } cases[] = {
      {kBorder + 2 * a + kFrame - 15, 1}, {kBorder + 2 * a + kFrame, 2},
      {kBorder + 4 * a + kFrame - 15, 2}, {kBorder + 4 * a + kFrame, 4},
      {kBorder + 7 * a + kFrame - 15, 4}, {kBorder + 7 * a + kFrame, 8},
  };
  for (const Case& c : cases) {
    nv::shell::TwipsRect r = place(l);
    r.width = c.width;
    nv::shell::set_outer_geometry_twips(&l, r);
    l.Form_Resize();
    EXPECT_EQ(l.columns(), c.columns) << c.width;
    const int16_t lines = int16_t(8 / c.columns);
    // The window takes the arrangement's own size, or more where its title
    // (with the frame's icon, close button and edges) needs it.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QStyle* st = QApplication::style();
    const int32_t title = (QFontMetrics(bold).horizontalAdvance(l.windowTitle()) +
                           2 * st->pixelMetric(QStyle::PM_TitleBarHeight) +
                           2 * st->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) + 8) *
                          15;
    EXPECT_NEAR(place(l).width, std::max(2 * kFrame + c.columns * a, title), 15) << c.width;
    // A title wider than the bands widens their labels: no empty strip.
    const int32_t grown = a + std::max(0, (title - (2 * kFrame + c.columns * a) + c.columns - 1) / c.columns);
    EXPECT_NEAR(2 * kFrame + c.columns * grown, place(l).width, 15 + c.columns) << c.width;
    EXPECT_NEAR(place(l).height,
                2 * kBorder + lines * h + 2 * kFrame + 300 + nv::platform::control_height(l.CMD_APPLY) + 60,
                15);
    // The last row: the last column's last line.
    EXPECT_NEAR(nv::platform::control_left(l.TXT[7]), (c.columns - 1) * grown, 15) << c.width;
    EXPECT_EQ(nv::platform::control_top(l.TXT[7]), (lines - 1) * h) << c.width;
    EXPECT_EQ(nv::platform::control_top(l.CMD_APPLY), lines * h + 60);
  }
}

TEST_F(LegendTest, LabelsCaptionAndColours) {
  Legend l(owner);
  l.Form_Load();
  EXPECT_EQ(l.caption_text(), "Node Pressure, PSIG...");
  EXPECT_EQ(l.label_text(0), "Below 10");
  EXPECT_EQ(l.label_text(3), "30 <= 40");
  EXPECT_EQ(l.label_text(7), "Above 70");
  EXPECT_EQ(l.box_colour(2), 255);
  EXPECT_EQ(l.box_colour(1), 0);
  // Every label fits its box.
  for (QLineEdit* p : l.PNL) EXPECT_GE(p->width(), p->fontMetrics().horizontalAdvance(p->text()));
  const auto empty = legend_labels({});
  EXPECT_EQ(empty[0], "Below ");
  EXPECT_EQ(empty[4], " <= ");
  EXPECT_EQ(empty[7], "Above ");
}

// A label box shows its whole text: drawn in its box, the widest label's
// pixels are those of the same text in a box with room to spare.
TEST_F(LegendTest, TheWidestLabelIsShownWhole) {
  const char* limits[] = {"1.5", "1.95", "1.9610312", "2", "2.5", "3", "4"};
  for (int16_t k = 0; k < 7; ++k) Set_View_Setting_Text(int16_t(kRangeLimitText + k), limits[k]);
  Legend l(owner);
  l.Form_Load();
  l.show();
  ASSERT_EQ(l.label_text(2), "1.95 <= 1.9610312");
  for (QLineEdit* p : l.PNL) {
    SCOPED_TRACE(p->text().toStdString());
    QLineEdit wide(p->text());
    wide.setFont(p->font());
    wide.setReadOnly(true);
    wide.setFrame(p->hasFrame());
    wide.resize(p->width() + 400, p->height());
    wide.setCursorPosition(0);
    p->setCursorPosition(0);
    const QImage in_box = p->grab().toImage();
    const QImage roomy = wide.grab().toImage().copy(0, 0, in_box.width(), in_box.height());
    // The frame's right edge differs; the text stands left of it.
    const int text_right = in_box.width() - 4;
    int differ = 0;
    for (int y = 0; y < in_box.height(); ++y)
      for (int x = 0; x < text_right; ++x) differ += in_box.pixel(x, y) != roomy.pixel(x, y);
    EXPECT_EQ(differ, 0);
    // And the text ends with room to spare (two blanks' worth, less a pixel of rounding).
    int last_ink = -1;
    for (int x = 0; x < roomy.width(); ++x)
      for (int y = 3; y < roomy.height() - 3; ++y)
        if (qGray(roomy.pixel(x, y)) < 128) last_ink = std::max(last_ink, x);
    EXPECT_LT(last_ink, text_right - p->fontMetrics().horizontalAdvance("  ") + 2);
  }
}

TEST_F(LegendTest, ApplyColoursTheModelAgain) {
  make_model({{0, 0}, {1, 0}}, {{1, 2}});
  SetNdtVal(1, 362, "", 1);
  SetNdtVal(1, 302, "", 25);
  Set_View_Setting_Text(kRangeCodeText, "302");
  Legend l(owner);
  l.Form_Load();
  l.CMD_APPLY->click();
  EXPECT_EQ(GetColorNXY(1), 255);  // 25 psi: above 20 up to 30, range 3
  EXPECT_EQ(GetColorNXY(2), 0);
  l.Form_Unload();
}

TEST_F(LegendTest, ClosingWritesItsPlace) {
  tree.write("settings/legend.ini", "600\r\n900\r\n3000\r\n1500\r\n");
  Legend l(owner);
  l.Form_Load();
  const nv::shell::TwipsRect r = place(l);
  l.Form_Unload();
  EXPECT_EQ(tree.read("settings/legend.ini"),
            " 600\r\n 900\r\n " + std::to_string(r.width) + "\r\n " + std::to_string(r.height) + "\r\n");
  EXPECT_EQ(nv::shell::form_placement_state().Form_Table[nv::shell::kFormLegend].open, 0);
}

}  // namespace
}  // namespace nv::editor::test
