// The display and colour commands in the editor window: a typed point out
// of range at Go To XY, the feature-snap images, and a model coloured by
// node pressure beside its legend (pictures of it and of both dialogs go
// to the test's output folder).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>
#include <map>

#include "display/Legend.h"
#include "display/SetColor.h"
#include "display/SetText.h"
#include "display/colour_by_value.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "platform/qt/recording_dc.h"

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

class LabelledModel : public EditorWindowTest {};

TEST_F(LabelledModel, AppliedTextSettingsRepaintWithTheLabels) {
  // The sample's copy, every pipe and node showing its label.
  open_sample();
  for (int32_t p = 1; p <= pipe_count(); ++p) SetPdtVal(p, 26, "", 1);
  for (int32_t n = 1; n <= node_count(); ++n) {
    SetNdtVal(n, 326, "", 1);
    SetNdtVal(n, 301, ("N" + std::to_string(n)).c_str(), 0);
  }
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  Paint_Image(1, 0);
  nv::platform::RecordingDc dc(int32_t(view_state().Pict_Width[0]), int32_t(view_state().Pict_Height[0]));
  paint_target().view_dc = [&dc](int16_t) -> nv::platform::DrawDC* { return &dc; };
  auto texts = [&dc] {
    std::vector<std::string> out;
    for (const auto& c : dc.drawing())
      if (!c.text.empty()) out.push_back(c.text);
    return out;
  };
  auto has_text = [](const std::vector<std::string>& all, const std::string& t) {
    return std::find(all.begin(), all.end(), t) != all.end();
  };
  Paint_Image(1, 0);
  EXPECT_FALSE(dc.drawing().empty());
  // The sample labels results; the names and IDs come only once asked for.
  const std::vector<std::string> before = texts();
  EXPECT_FALSE(has_text(before, "N3"));
  EXPECT_FALSE(has_text(before, std::to_string(int32_t(GetPdtVal(5, nullptr, 1)))));
  // The dialog as a user fills it: pipe IDs and node names, shown up to a
  // view far wider than this one, then Apply.
  drive();
  steps.push_back([](QDialog& dialog) {
    auto* d = dynamic_cast<SetText*>(&dialog);
    ASSERT_NE(d, nullptr);
    d->CK_PIPE_OK->setChecked(true);
    d->CK_NODE_OK->setChecked(true);
    auto check = [](QListWidget* l, int32_t code) {
      for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->data(Qt::UserRole).toInt() == code) set_entry_checked(l, i, true);
    };
    check(d->LST_PIPE, 1);
    check(d->LST_NODE, 301);
    d->DAT_PIPE_LIMIT->setText("100000");
    d->DAT_NODE_LIMIT->setText("100000");
    d->CMD_CLOSE->click();
  });
  dc.clear();
  CMD__Router(10, 0);
  EXPECT_TRUE(steps.empty());
  EXPECT_GE(Get_View_Setting(43), 1);
  EXPECT_GE(Get_View_Setting(44), 1);
  const std::vector<std::string> shown = texts();
  EXPECT_TRUE(has_text(shown, std::to_string(int32_t(GetPdtVal(5, nullptr, 1))))) << shown.size();
  EXPECT_TRUE(has_text(shown, "N3")) << shown.size();
  // Cancel repaints nothing.
  steps.push_back([](QDialog& dialog) { dynamic_cast<SetText&>(dialog).CMD_CANCEL->click(); });
  dc.clear();
  CMD__Router(10, 0);
  EXPECT_TRUE(dc.drawing().empty());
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

// Range Colors on "Node Pressure", Allocate, Apply, with the view's node
// symbols far under a pixel at this scale: every node is drawn in its
// range's colour big enough to see (the legend named eight colours over a
// picture that showed none of them).
TEST_F(ColouredSample, NodesCodedByPressureAreDrawnBigEnoughToSee) {
  open_sample();
  const int32_t nodes = node_count();
  ASSERT_GE(nodes, 2);
  for (int32_t n = 1; n <= nodes; ++n) {
    SetNdtVal(n, 362, "", 1);
    SetNdtVal(n, 302, "", 60 - 8 * (n - 1));
    SetNdtVal(n, 329, "", 0);  // the view's size
  }
  ASSERT_NE(open_editor(), nullptr);
  Set_View_Setting(0, 1);    // a node symbol of 0.1 ft, under a pixel
  Set_View_Setting(149, 0);  // no display limit
  Set_View_Setting(109, 1);
  // The range colours the District keeps, blue (low) to dark red (high).
  const int32_t range[] = {0xFF0000, 0xFF8000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0080FF, 0x0000FF, 0x000080};
  for (int16_t k = 0; k < 8; ++k)
    Set_View_Setting_Text(int16_t(kRangeColourText + k), std::to_string(range[k]));
  Paint_Image(1, 0);
  nv::platform::RecordingDc dc(int32_t(view_state().Pict_Width[0]), int32_t(view_state().Pict_Height[0]));
  paint_target().view_dc = [&dc](int16_t) -> nv::platform::DrawDC* { return &dc; };
  drive();
  steps.push_back([](QDialog& dialog) {
    auto* d = dynamic_cast<SetColor*>(&dialog);
    ASSERT_NE(d, nullptr);
    d->TB->setCurrentIndex(2);
    d->LST_ITEM->setCurrentIndex(d->LST_ITEM->findText("Node Pressure"));
    d->LST_ITEM_Click();
    d->cmd[7]->click();  // Allocate
    d->CMD_APPLY_RANGE->click();
  });
  dc.clear();
  CMD__Router(15, 0);
  EXPECT_TRUE(steps.empty());
  QApplication::processEvents();
  std::vector<int32_t> colours;
  for (int32_t n = 1; n <= nodes; ++n) colours.push_back(GetColorNXY(n));
  EXPECT_NE(colours.front(), colours.back()) << "the highest and lowest pressures share a range";
  // A node's symbol: a filled shape in its colour, at least four pixels
  // across; as many of each colour as nodes it codes.
  std::map<int32_t, int> want, drawn;
  for (int32_t c : colours) ++want[c];
  for (const auto& c : dc.drawing()) {
    const bool filled = c.name == "Ellipse" || c.name == "Polygon" || c.name == "Rectangle";
    if (!filled || c.points.size() < 2 || !want.count(int32_t(c.brush_color))) continue;
    int32_t left = c.points[0].x, right = left, top = c.points[0].y, bottom = top;
    for (const auto& q : c.points) {
      left = std::min(left, q.x), right = std::max(right, q.x);
      top = std::min(top, q.y), bottom = std::max(bottom, q.y);
    }
    if (right - left >= 4 && bottom - top >= 4) ++drawn[int32_t(c.brush_color)];
  }
  for (const auto& [colour, count] : want)
    EXPECT_GE(drawn[colour], count) << "nodes of colour " << colour << " not drawn where they can be seen";
}

// Display Color Legend on a picture that is not coded says so.
TEST_F(ColouredSample, TheLegendCommandSaysWhenNothingIsCoded) {
  open_sample();
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  Set_View_Setting(22, 0);
  nv::platform::recorded_messages().clear();
  CMD__Router(0, 0);
  const auto& m = nv::platform::recorded_messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].text.find("Not Color Coded"), std::string::npos) << m[0].text;
  EXPECT_EQ(Get_View_Setting(22), 0);
  EXPECT_EQ(legend_window(), nullptr);
}

// Limits of a narrow range read apart, so each band says a range of its own.
TEST(RangeLimits, TakeTheDecimalsThatTellThemApart) {
  struct Case {
    std::vector<double> limits;
    std::vector<std::string> texts;
  } cases[] = {
      {{25, 30, 35, 40, 45, 50, 55}, {"25.000", "30.000", "35.000", "40.000", "45.000", "50.000", "55.000"}},
      {{59.9991, 59.9992, 59.9993, 59.9994, 59.9995, 59.9996, 59.9997},
       {"59.9991", "59.9992", "59.9993", "59.9994", "59.9995", "59.9996", "59.9997"}},
      {{0.00001, 0.00002}, {"0.00001", "0.00002"}},
      {{7, 7, 7}, {"7.000", "7.000", "7.000"}},  // one value: nothing to tell apart
  };
  for (const Case& c : cases) EXPECT_EQ(Range_Limit_Texts(c.limits), c.texts);
}

}  // namespace
}  // namespace nv::editor::test
