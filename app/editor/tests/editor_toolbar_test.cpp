// The toolbar, tool palette, command list and pop-up list through the
// router, the one-click pick inside another command's wait, the resize
// rule, and the data panel's events.
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <set>

#include "base/model_io.h"
#include "editor/move_nodes.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/side_column.h"
#include "editwin/toolbar.h"
#include "panel/data_panel.h"
#include "platform/qt/flex_grid.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

class ToolbarTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  std::vector<std::string> calls;
  struct PaletteCall {
    int16_t index, mode;
  };
  std::vector<PaletteCall> palette;
  void SetUp() override {
    EditorWindowTest::SetUp();
    make_model({{0, 0}, {1000, 1000}}, {{1, 2}});
    g = open_editor();
    ASSERT_NE(g, nullptr);
    // These tests see which command the router calls; the editing
    // commands' own bodies (which wait for picks) are not theirs to run.
    std::map<std::string, std::function<void(MethodCall&)>> editing;
    bind_repair_methods(editing);
    for (const auto& e : editing) editor_seams().methods[e.first] = [](MethodCall&) {};
    editor_seams().on_call = [this](const MethodCall& m) { calls.push_back(m.name); };
    editor_seams().Edit_Tool_Palette = [this](int16_t i, int16_t mode, int32_t, int32_t) {
      palette.push_back({i, mode});
    };
  }
  bool called(const std::string& name) const {
    return std::find(calls.begin(), calls.end(), name) != calls.end();
  }
  // Whether any command's method ran (the highlights are services).
  bool routed() const {
    return std::any_of(calls.begin(), calls.end(),
                       [](const std::string& c) { return c.rfind("CMD_", 0) == 0; });
  }
  static int16_t& dialog() { return nv::shell::settings_globals().Dialog_Result; }
  void key(QWidget* w, int qt_key) {
    QKeyEvent down(QEvent::KeyPress, qt_key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
  }
};

TEST_F(ToolbarTest, ImagesRouteOpenGroupsAndToggleSidePanels) {
  IMG_Click(7);
  EXPECT_TRUE(called("CMD_Del_Pipe"));
  int16_t expanded = -1;
  editor_seams().GDI_Expand = [&](int16_t n) { expanded = n; };
  IMG_Click(505);
  EXPECT_EQ(expanded, 5);
  EXPECT_EQ(g->Open_Flyout, 5);
  IMG_MouseMove(14, 0, 0, 1, 1);  // the cancel image's hover closes it
  EXPECT_EQ(g->Open_Flyout, -1);
  IMG_MouseMove(452, 0, 0, 1, 1);
  EXPECT_EQ(expanded, 7);
  // One side panel at a time; the shown one hides again. The command panel
  // needs room for its list.
  g->resize(1400, 1000);
  QApplication::processEvents();
  IMG_Click(499);
  EXPECT_FALSE(g->TB_CMD->isHidden());
  IMG_Click(498);
  EXPECT_FALSE(g->FRM_TP->isHidden());
  EXPECT_TRUE(g->TB_CMD->isHidden());
  IMG_Click(498);
  EXPECT_TRUE(g->FRM_TP->isHidden());
  // A real left click on an image goes the same way.
  calls.clear();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(g->IMG[7], &press);
  QApplication::sendEvent(g->IMG[7], &release);
  EXPECT_TRUE(called("CMD_Del_Pipe"));
}

// The way from a group's image down to its fly-out crosses the images of
// the groups beside it: the open fly-out stays until the pointer rests on
// another group's image, and a group's name stands clear of its fly-out.
TEST_F(ToolbarTest, AFlyoutStaysOpenOnTheWayToItAndItsTipStandsClear) {
  g->Maximize_Window();
  QApplication::processEvents();
  // The images by their command: a group's image, or one in a fly-out.
  std::map<int16_t, QWidget*> img;
  for (QWidget* w : g->findChildren<QWidget*>())
    if (w->property("nv_command").isValid()) img.emplace(int16_t(w->property("nv_command").toInt()), w);
  for (int16_t n : {502, 503, 504, 10, 35}) ASSERT_EQ(img.count(n), 1u) << n;
  auto send = [](QWidget* w, QEvent::Type t) {
    if (t == QEvent::Leave) {
      QEvent e(QEvent::Leave);
      QApplication::sendEvent(w, &e);
      return;
    }
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(t, at, w->mapToGlobal(at), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  auto settle = [](int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  auto pass_over = [&](int16_t image) {
    send(img[image], QEvent::MouseMove);
    send(img[image], QEvent::Leave);
  };
  // "Display Controls" opens; the pointer goes down and right to its
  // second image over the two groups beside it.
  send(img[502], QEvent::MouseMove);
  EXPECT_EQ(g->Open_Flyout, 2);
  send(img[502], QEvent::Leave);
  pass_over(503);
  pass_over(504);
  send(img[10], QEvent::MouseMove);
  settle(2 * kFlyoutSwitchMs);
  EXPECT_EQ(g->Open_Flyout, 2);
  ASSERT_TRUE(img[10]->isVisible());
  calls.clear();
  send(img[10], QEvent::MouseButtonPress);
  send(img[10], QEvent::MouseButtonRelease);
  EXPECT_TRUE(routed()) << ::testing::PrintToString(calls);
  EXPECT_EQ(g->Open_Flyout, -1);
  // Hovering the open group's image again leaves it open; resting on
  // another group's image opens that one.
  send(img[502], QEvent::MouseMove);
  send(img[502], QEvent::MouseMove);
  EXPECT_EQ(g->Open_Flyout, 2);
  send(img[503], QEvent::MouseMove);
  settle(2 * kFlyoutSwitchMs);
  EXPECT_EQ(g->Open_Flyout, 3);
  // The group's tooltip, shown while its fly-out is open, covers none of
  // the fly-out's images.
  nv::shell::settings_globals().Preferences[2] = 1;
  QWidget* flyout = img[35]->parentWidget();
  ASSERT_TRUE(flyout->isVisible());
  const QPoint at(img[503]->width() / 2, img[503]->height() / 2);
  QHelpEvent tip(QEvent::ToolTip, at, img[503]->mapToGlobal(at));
  QApplication::sendEvent(img[503], &tip);
  QApplication::processEvents();
  QWidget* label = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) label = w;
  ASSERT_NE(label, nullptr) << "no tooltip shown";
  EXPECT_EQ(static_cast<QLabel*>(label)->text().toStdString(), "Undo/Redo Commands Toolbar");
  const QRect tip_place = label->geometry(), fly(flyout->mapToGlobal(QPoint(0, 0)), flyout->size());
  EXPECT_FALSE(tip_place.intersects(fly))
      << tip_place.x() << "," << tip_place.y() << " " << tip_place.width() << "x" << tip_place.height()
      << " over " << fly.x() << "," << fly.y() << " " << fly.width() << "x" << fly.height();
  QToolTip::hideText();
  GDI_Clear_Flown();
}

// Every group's fly-out is one strip of images, opened under its group's
// image and inside the window: the customer group's too, with its second
// row of commands.
TEST_F(ToolbarTest, EachFlyoutIsOneStripAtItsGroup) {
  nv::shell::model_values().Design_Method = 0;
  Apply_Design_Method_Icons();
  for (const QSize size : {QSize(1600, 1000), QSize(1024, 768)}) {
    g->showNormal();
    g->resize(size);
    QApplication::processEvents();
    for (const FlyoutGroup& grp : flyout_groups()) {
      if (grp.image == 511) continue;  // the customer group's second row
      GDI_Clear_Flown();
      IMG_MouseMove(grp.image, 0, 0, 1, 1);
      QApplication::processEvents();
      ASSERT_EQ(g->Open_Flyout, grp.image - 500);
      std::set<QWidget*> strips;
      std::set<int16_t> shown;
      for (QWidget* w : g->client->findChildren<QWidget*>()) {
        const QVariant n = w->property("nv_command");
        if (!n.isValid() || w->parentWidget() == g->client || !w->isVisible()) continue;
        if (w->parentWidget() == g->FRM_TP || g->FRM_TP->isAncestorOf(w)) continue;
        strips.insert(w->parentWidget());
        shown.insert(int16_t(n.toInt()));
      }
      ASSERT_EQ(strips.size(), 1u) << grp.image << " at " << size.width();
      QWidget* strip = *strips.begin();
      EXPECT_TRUE(shown.count(grp.members.back())) << grp.image;
      if (grp.image == 506) {
        for (int16_t n : {53, 143, 144, 132}) EXPECT_TRUE(shown.count(n)) << n;
      }
      const QRect r = strip->geometry();
      EXPECT_GE(r.left(), 0) << grp.image;
      EXPECT_LE(r.right(), g->client->width()) << grp.image << " at " << size.width();
      // Under its group's image when that stands in the window's row.
      QWidget* head = nullptr;
      for (QWidget* w : g->client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->property("nv_command").toInt() == grp.image && w->isVisible()) head = w;
      if (head) {
        EXPECT_LE(r.left(), head->x()) << grp.image;
        EXPECT_GE(r.right(), head->x() + head->width() / 2) << grp.image << " at " << size.width();
      }
    }
  }
  GDI_Clear_Flown();
}

TEST_F(ToolbarTest, RightPressAnswersTheRunningCommand) {
  struct Case {
    int16_t running, click, dialog;
  } cases[] = {{45, 1, 45}, {46, 1, 45}, {72, 1, 45}, {79, 1, 45}, {87, 1, 45}, {1, 2, 0}, {0, 2, 0}};
  for (const Case& c : cases) {
    command_state().Running_Cmd = c.running;
    wait_state().Click_State = 0;
    dialog() = 0;
    IMG_MouseDown(7, 2, 0, 1, 1);
    EXPECT_EQ(wait_state().Click_State, c.click) << c.running;
    EXPECT_EQ(dialog(), c.dialog) << c.running;
  }
  command_state().Running_Cmd = 0;
}

TEST_F(ToolbarTest, PalettePopUpSwallowsTheNextClick) {
  IMG_MouseUp(375, 2, 0, 1, 1);  // the zoom images offer no pop-up
  IMG_MouseUp(14, 2, 0, 1, 1);
  EXPECT_TRUE(palette.empty());
  IMG_MouseUp(7, 2, 0, 1, 1);
  ASSERT_EQ(palette.size(), 1u);
  EXPECT_EQ(palette[0].index, 7);
  EXPECT_EQ(palette[0].mode, 1);
  EXPECT_FALSE(g->FRM_TP->isHidden());  // the palette shows
  IMG_Click(7);
  EXPECT_FALSE(called("CMD_Del_Pipe"));
  IMG_Click(7);
  EXPECT_TRUE(called("CMD_Del_Pipe"));
  // A palette icon: its Tag is the command; the pop-up to remove it.
  calls.clear();
  IMG_TP_MouseUp(3, 2, 5, 5);
  EXPECT_EQ(palette.back().mode, 2);
  IMG_TP_Click("7");
  EXPECT_FALSE(called("CMD_Del_Pipe"));
  IMG_TP_Click("7.4");
  EXPECT_TRUE(called("CMD_Del_Pipe"));
  // A right release after a drag is the drag's end, not the pop-up.
  const size_t n = palette.size();
  IMG_TP_MouseMove("7", 2);
  IMG_TP_MouseUp(3, 2, 5, 5);
  EXPECT_EQ(palette.size(), n);
  EXPECT_EQ(toolbar_state().Palette_Drag, 0);
}

TEST(PaletteDrop, SnapsToTheIconGrid) {
  struct Case {
    double W, X, Y, border, left, top;
  } cases[] = {
      {600, 1000, 700, 15, 720, 345},    // (1000-120)/600 = 1.47, (700+255)/600 = 1.59
      {600, 2000, 1500, 15, 1920, 945},  // 3.13, 2.93
      {600, 100, 0, 15, 120, -255},      // left of the margin: column 0 (truncated toward zero)
      {480, 600, 225, 15, 600, 225},     // exactly on a cell: 1, 1
  };
  for (const Case& c : cases) {
    const PalettePlace p = Palette_Drop_Place(c.W, c.X, c.Y, c.border);
    EXPECT_EQ(p.Left, c.left) << c.X;
    EXPECT_EQ(p.Top, c.top) << c.Y;
  }
  double left = 5, top = 6;
  FRM_TP_DragDrop("IMG", left, top, 600, 1000, 700);  // only palette icons move
  EXPECT_EQ(left, 5);
  EXPECT_EQ(top, 6);
}

TEST_F(ToolbarTest, CommandListRoutesAndOffersThePalette) {
  CMD_LST_MouseUp(1, 7);
  EXPECT_TRUE(called("CMD_Del_Pipe"));
  CMD_LST_MouseUp(2, -1);  // no entry selected
  EXPECT_TRUE(palette.empty());
  editor_seams().Edit_Tool_Palette = [this](int16_t i, int16_t mode, int32_t, int32_t) {
    palette.push_back({i, mode});
    dialog() = -3;  // added
  };
  CMD_LST_MouseUp(2, 43);
  ASSERT_EQ(palette.size(), 1u);
  EXPECT_EQ(palette[0].mode, 3);
  EXPECT_EQ(toolbar_state().Click_Armed, 0);
  EXPECT_FALSE(g->FRM_TP->isHidden());
}

TEST_F(ToolbarTest, PopUpChoices) {
  int16_t modal = 0;
  int16_t choice = 0;
  editor_seams().Pop_GDI_Choose = [&](int32_t, int32_t) {
    modal = wait_state().Modal_Dialog_Shown;
    return choice;
  };
  auto preselect = [] {
    pick_state().Panel_Item_Kind = 2;
    pick_state().Panel_Item_Record = 1;
  };
  // No choice: only the pre-selection goes.
  preselect();
  Show_Pop_GDI(0, 10, 10);
  EXPECT_EQ(modal, 1);
  EXPECT_EQ(wait_state().Modal_Dialog_Shown, 0);
  EXPECT_EQ(pick_state().Panel_Item_Record, 0);
  EXPECT_FALSE(routed());
  // Repeat right after loading has no command to run.
  choice = -99;
  EXPECT_EQ(command_state().Last_Cmd, -1);
  Show_Pop_GDI(0, 10, 10);
  EXPECT_FALSE(routed());
  command_state().Last_Cmd = 7;
  preselect();
  Show_Pop_GDI(0, 10, 10);
  EXPECT_TRUE(called("CMD_Del_Pipe"));
  EXPECT_EQ(pick_state().Panel_Item_Record, 0);
  calls.clear();
  choice = 5;
  Show_Pop_GDI(0, 10, 10);
  EXPECT_TRUE(called("CMD_Zoom_All"));
  calls.clear();
  choice = 7;  // not one of the list's commands
  Show_Pop_GDI(0, 10, 10);
  EXPECT_FALSE(routed());
}

TEST_F(ToolbarTest, OneClickPickInsideAWait) {
  bind_waiting_command();
  int16_t inner = 99;
  std::string inner_prompt;
  // A left press ends the pick alone; the command's own wait goes on
  // with its prompt and band back.
  push(A::run([&] {
    QTimer::singleShot(0, [&] {
      wait_state().Band_Type = 1;
      QTimer::singleShot(30, [&] {
        inner_prompt = gdi()->LBL[1]->text().toStdString();
        EXPECT_EQ(wait_state().Band_Type, 6);
        ScriptedInput::post(A::click(100, 100));
      });
      inner = Transparent_Pick(6, 2, "Select First Corner");
      EXPECT_EQ(wait_state().Wait_Depth, 1);
      EXPECT_EQ(wait_state().Band_Type, 1);
      EXPECT_NE(gdi()->LBL[1]->text().toStdString().find("From Node Location"), std::string::npos);
      ScriptedInput::post(A::click(200, 200));
    });
  }));
  CMD__Router(1, 0);
  EXPECT_EQ(inner, 0);
  EXPECT_NE(inner_prompt.find("Select First Corner"), std::string::npos);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, 0);
  EXPECT_EQ(seen[0].click, 1);
  EXPECT_NEAR(seen[0].x, 200, 2);
  // Esc ends both.
  seen.clear();
  inner = 99;
  push(A::run([&] {
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(30, [] { ScriptedInput::post(A::esc()); });
      inner = Transparent_Pick(6, 2, "Select First Corner");
    });
  }));
  CMD__Router(1, 0);
  EXPECT_NE(inner, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, -1);
}

TEST_F(ToolbarTest, ResizeKeepsScaleAndBottomLeft) {
  ViewState& v = view_state();
  const int16_t t = v.View_Tab;
  v.Pict_Width[t] = 1000;
  v.Pict_Height[t] = 500;
  v.Units_Per_Pixel_X[t] = 2;
  v.Units_Per_Pixel_Y[t] = 2;
  v.View_Extents[t].Left = 100;
  v.View_Extents[t].Bottom = 50;
  g->First_Layout = 0;
  Refit_View_Extents();
  EXPECT_EQ(v.View_Extents[t].Right, 2100);
  EXPECT_EQ(v.View_Extents[t].Top, 1050);
  EXPECT_EQ(v.View_Extents[t].Left, 100);
  EXPECT_EQ(v.View_Extents[t].Bottom, 50);
  // Never past the coordinate limits.
  v.View_Extents[t].Left = nv::model::header_globals().Coord_Limits[1] - 10;
  Refit_View_Extents();
  EXPECT_EQ(v.View_Extents[t].Right, nv::model::header_globals().Coord_Limits[1]);
  // A box the view cannot keep (a width past the singles) leaves it as it was.
  auto& limits = nv::model::header_globals().Coord_Limits;
  const auto kept_limits = limits;
  limits = {-1e300, 1e300, -1e300, 1e300};
  v.View_Extents[t] = {};
  v.View_Extents[t].Left = 0, v.View_Extents[t].Right = 2000, v.View_Extents[t].Bottom = 0,
  v.View_Extents[t].Top = 1000;
  ASSERT_TRUE(Update_View_Scale(t));
  v.Units_Per_Pixel_X[t] = 3e38f;
  Refit_View_Extents();
  limits = kept_limits;
  EXPECT_EQ(v.View_Extents[t].Right, 2000);
  EXPECT_EQ(v.View_Extents[t].Top, 1000);
}

// ---------------------------------------------------------------- data panel

class DataPanelTest : public ToolbarTest {
 protected:
  int16_t refuse = 0;
  int applied = 0;
  void SetUp() override {
    ToolbarTest::SetUp();
    editor_seams().Grd_Apply_Values = [this](int16_t) {
      ++applied;
      return refuse;
    };
  }
};

TEST_F(DataPanelTest, ApplyAnswersTheEntryPage) {
  // A command waiting for a new node's data goes on when it is applied,
  // by the button or by Enter in the grid.
  for (bool by_enter : {false, true}) {
    seen.clear();
    editor_seams().methods["CMD_Add_Pipe"] = [this](MethodCall&) {
      command_state().Panel_Entry_Lock = 1;
      std::string p = "Enter Node Data";
      gdi()->GDI_Make_Cmd_Line(p, "", 0, "", 0);
      Seen s;
      s.result = GDI_Mouse_Wait(0, 2, 0, 1, 0);
      s.click = wait_state().Click_State;
      seen.push_back(s);
    };
    nv::shell::Drop_Model_Changes();
    push(A::run([&, by_enter] {
      QTimer::singleShot(0, [by_enter] {
        if (by_enter) {
          int16_t k = 13;
          GRD_KeyPress(k);
          EXPECT_EQ(k, 0);
        } else {
          gdi()->GRD_CMD->setEnabled(true);
          gdi()->GRD_CMD->click();
        }
      });
    }));
    CMD__Router(1, 0);
    ASSERT_EQ(seen.size(), 1u) << by_enter;
    EXPECT_EQ(seen[0].click, 1) << by_enter;
    EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
    EXPECT_EQ(command_state().Panel_Entry_Lock, 0);  // back on the settings page
  }
  // Refused values change nothing else.
  refuse = 1;
  command_state().Panel_Entry_Lock = 1;
  wait_state().Click_State = 0;
  nv::shell::Drop_Model_Changes();
  GRD_CMD_Click();
  EXPECT_EQ(wait_state().Click_State, 0);
  EXPECT_EQ(command_state().Panel_Entry_Lock, 1);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 1);
}

TEST_F(DataPanelTest, EscInAPanelEditorLeavesTheCommand) {
  bind_waiting_command();
  push(A::run([&] {
    QTimer::singleShot(0, [&] {
      gdi()->GRD_COMBO->show();
      key(gdi()->GRD_COMBO, Qt::Key_Escape);
      EXPECT_TRUE(gdi()->GRD_COMBO->isHidden());
      EXPECT_EQ(wait_state().Wait_Depth, 1);  // still waiting
      EXPECT_EQ(editor_seams().Grd_Edit_Row, 0);
      ScriptedInput::post(A::click(100, 100));
    });
  }));
  editor_seams().Grd_Edit_Row = 4;
  CMD__Router(1, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, 0);
}

TEST_F(DataPanelTest, PageSelector) {
  std::vector<double> args;
  editor_seams().methods["CMD_Edit_Node"] = [&](MethodCall& m) { args = m.args; };
  int16_t shown = 0;
  editor_seams().Show_Item_In_Data_Panel = [&](int32_t, int16_t kind, int16_t) { shown = kind; };
  GRD_HDR_Click(2);
  EXPECT_EQ(args, (std::vector<double>{1, 0}));
  calls.clear();
  GRD_HDR_Click(10);
  EXPECT_TRUE(called("CMD_Edit_UGD"));
  GRD_HDR_Click(98);
  EXPECT_EQ(shown, 98);
  // While a page is being built the selector's filling is no choice.
  calls.clear();
  editor_seams().Grd_Building_Page = 1;
  GRD_HDR_Click(2);
  GRD_HDR_Click(99);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(shown, 98);
  editor_seams().Grd_Building_Page = 0;
  // Inside another command's wait an edit page is refused with a beep.
  const int b = beeps();
  Cmd_Active() = -1;
  GRD_HDR_Click(2);
  Cmd_Active() = 0;
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(beeps(), b + 1);
}

TEST_F(DataPanelTest, DeleteRemovesOnlyAnAttachedFittingRow) {
  auto* grd = g->GRD;
  grd->setFixedRows(1);
  grd->setRows(4);
  grd->setRowData(1, 5);
  grd->setRowData(2, kAttachedFittingRow);
  for (int row : {1, 2}) {
    grd->setRow(row);
    g->GRD_LST->show();
    key(g->GRD_LST, Qt::Key_Delete);
    EXPECT_EQ(grd->Rows(), row == 1 ? 4 : 3) << row;
    EXPECT_EQ(g->GRD_LST->isHidden(), row == 2) << row;
  }
  // Delete in the grid deletes a favourite only on the favourites page.
  int deleted = 0;
  editor_seams().Grd_Delete_Favorite = [&] { ++deleted; };
  key(grd, Qt::Key_Delete);
  EXPECT_EQ(deleted, 0);
  g->GRD_HDR->setCurrentIndex(g->GRD_HDR->findData(98));
  key(grd, Qt::Key_Delete);
  EXPECT_EQ(deleted, 1);
}

}  // namespace
}  // namespace nv::editor::test
