// The display and colour commands in the editor window: a typed point out
// of range at Go To XY, the feature-snap images, and a model coloured by
// node pressure beside its legend (pictures of it and of both dialogs go
// to the test's output folder).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>

#include "display/Legend.h"
#include "display/SetColor.h"
#include "display/SetText.h"
#include "display/colour_by_value.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

class DisplayWindowTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  void SetUp() override {
    EditorWindowTest::SetUp();
    // A small grid: nine nodes, twelve pipes.
    std::vector<std::pair<double, double>> nodes;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) nodes.push_back({1000.0 + c * 500, 2000.0 + r * 400});
    std::vector<Pipe> pipes;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        const int n = r * 3 + c + 1;
        if (c < 2) pipes.push_back({n, n + 1});
        if (r < 2) pipes.push_back({n, n + 3});
      }
    make_model(nodes, pipes);
    for (int n = 1; n <= 9; ++n) {
      SetNdtVal(n, 362, "", 1);
      SetNdtVal(n, 302, "", 60 - 5 * (n - 1));  // 60 psi falling to 20
    }
    g = open_editor();
    ASSERT_NE(g, nullptr);
    set_view(view_state().View_Tab, 600, 3200, 2400, 1600);
  }
};

TEST_F(DisplayWindowTest, GoToARefusedPointAsksAgain) {
  const ViewExtents before = view_state().View_Extents[0];
  push(A::typed("2000000000,0"));
  nv::platform::script_answers({NV_ID_OK, NV_ID_NO});
  CMD__Router(38, 0);
  EXPECT_EQ(take_messages(),
            (std::vector<std::string>{"Bad Coordinate - Values Must Be Less Than 99,999,999...",
                                      "Bad Coordinate Pair - Try Again?"}));
  EXPECT_EQ(view_state().View_Extents[0].Left, before.Left);
  EXPECT_EQ(view_state().View_Extents[0].Top, before.Top);

  push(A::typed("2000000000,0"));
  push(A::typed("1500,2500"));
  nv::platform::script_answers({NV_ID_OK, NV_ID_YES});
  CMD__Router(38, 0);
  take_messages();
  EXPECT_DOUBLE_EQ(view_state().View_Extents[0].Left, 1500);
  EXPECT_DOUBLE_EQ(view_state().View_Extents[0].Top, 2500);
  EXPECT_DOUBLE_EQ(view_state().View_Extents[0].Right - 1500, before.Right - before.Left);
}

TEST_F(DisplayWindowTest, FeatureSnapTwiceRestoresSettingAndImages) {
  Set_View_Setting(7, 0);
  CMD__Router(50, 0);
  EXPECT_EQ(Get_View_Setting(7), -1);
  EXPECT_FALSE(g->IMG[51]->isHidden());
  EXPECT_TRUE(g->IMG[50]->isHidden());
  CMD__Router(50, 0);
  EXPECT_EQ(Get_View_Setting(7), 0);
  EXPECT_TRUE(g->IMG[51]->isHidden());
  EXPECT_FALSE(g->IMG[50]->isHidden());
}

class ColouredSample : public EditorWindowTest {};

TEST_F(ColouredSample, ModelColouredByNodePressureWithItsLegend) {
  open_sample();
  ASSERT_EQ(node_count(), 6);
  for (int n = 1; n <= 6; ++n) {
    SetNdtVal(n, 362, "", 1);
    SetNdtVal(n, 302, "", 60 - 8 * (n - 1));  // 60 psi falling to 20
  }
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  nv::shell::main_window()->resize(1000, 560);
  g->Maximize_Window();
  QApplication::processEvents();
  // Blue (low) to red (high), 0x00BBGGRR.
  const int32_t colours[] = {0xFF0000, 0xFF8000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0080FF, 0x0000FF, 0x000080};
  Set_View_Setting_Text(kRangeCodeText, "302");
  Set_View_Setting_Text(kRangeCaptionText, "Node Pressure");
  Set_View_Setting_Text(kRangeUnitText, "Psi");
  Set_View_Setting_Text(kRangeTitleText, "Node Pressure, Psi");
  for (int16_t k = 0; k < 7; ++k)
    Set_View_Setting_Text(int16_t(kRangeLimitText + k), std::to_string(25 + 5 * k));
  for (int16_t k = 0; k < 8; ++k)
    Set_View_Setting_Text(int16_t(kRangeColourText + k), std::to_string(colours[k]));
  Apply_Color_By_Value();
  // 60 psi above 55: range 8; 20 psi at or below 25: range 1; 44 psi above 40 up to 45.
  EXPECT_EQ(GetColorNXY(1), colours[7]);
  EXPECT_EQ(GetColorNXY(6), colours[0]);
  EXPECT_EQ(GetColorNXY(3), colours[4]);
  Set_View_Setting(22, 1);
  ASSERT_EQ(Show_Legend_If_Set(), 1);
  Legend* l = legend_window();
  ASSERT_NE(l, nullptr);
  Paint_Image(0, 0);
  QApplication::processEvents();
  EXPECT_EQ(GetColorNXY(1), colours[7]);  // the repaint keeps the range colours
  const QPixmap editor = nv::shell::main_window()->grab(), legend = l->grab();
  // The legend's caption is its title bar, which a grab leaves out: written above it.
  QImage shot(editor.width() + legend.width() + 20, std::max(editor.height(), legend.height() + 24),
              QImage::Format_RGB32);
  shot.fill(Qt::white);
  {
    QPainter p(&shot);
    p.drawPixmap(0, 0, editor);
    p.setFont(l->font());
    p.drawText(editor.width() + 10, 16, l->windowTitle());
    p.drawPixmap(editor.width() + 10, 24, legend);
  }
  const auto out = nv::shell::test::test_output("colour_by_value");
  EXPECT_TRUE(shot.save(QString::fromStdString((out / "node_pressure.png").string())));
  // Under a real display server, the whole screen as a person sees it.
  if (QGuiApplication::platformName() == "xcb")
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QString::fromStdString((out / "screen.png").string()));
  // Every label is shown whole.
  for (QLineEdit* p : l->PNL) EXPECT_GE(p->width(), p->fontMetrics().horizontalAdvance(p->text()));
  unload_legend();

  SetColor c(nv::shell::main_window());
  c.TB->setCurrentIndex(2);
  c.show();
  QApplication::processEvents();
  EXPECT_TRUE(c.grab().save(QString::fromStdString((out / "set_color.png").string())));
  c.TB->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_TRUE(c.grab().save(QString::fromStdString((out / "set_color_defaults.png").string())));
  c.CMD_Click(0);
  SetText t(nv::shell::main_window());
  t.show();
  QApplication::processEvents();
  EXPECT_TRUE(t.grab().save(QString::fromStdString((out / "set_text.png").string())));
  t.CMD_CANCEL_Click();
}

}  // namespace
}  // namespace nv::editor::test
