#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "shell/tests/shell_test_support.h"

namespace nv::shell {
namespace {

// A dialog named as a form, with the tab control the placement restores.
class GetFileShort : public QDialog {
 public:
  explicit GetFileShort(bool fixed = false) {
    setObjectName("GetFileShort");
    auto* tb = new QTabWidget(this);
    tb->setObjectName("TB");
    tb->addTab(new QWidget, "a");
    tb->addTab(new QWidget, "b");
    tb->addTab(new QWidget, "c");
    auto* txt = new QLineEdit(this);
    txt->setToolTip("type here");
    resize(300, 200);
    if (fixed) setFixedSize(300, 200);
  }
};

// A table window laid out by hand: a row of tool images from the left edge,
// wider than the size the window is made at.
class HandLaidForm : public QWidget {
 public:
  HandLaidForm() {
    setObjectName("ViewPipe");
    for (int i = 0; i < 12; ++i) (new QToolButton(this))->setGeometry(6 + 41 * i, 3, 40, 26);
    resize(300, 200);
  }
  static constexpr int kRowRight = 6 + 41 * 11 + 40;  // the last image's right edge
};

class ShellFormPlacement : public ::testing::Test {
 protected:
  struct AppFirst {
    AppFirst() { test::app(); }
  } app_first;
  test::TempTree tree;
  QMainWindow main;
  void SetUp() override {
    test::app();
    test::reset_all();
    auto& s = form_placement_state();
    s.twips_per_pixel_x = s.twips_per_pixel_y = 15;
    s.screen_width_px = 1024;
    s.screen_height_px = 768;
    settings_globals().Settings_Folder = tree.folder("ini");
    main.setGeometry(100, 50, 800, 600);
    neighbour_seams().Main_Window = [this]() -> QWidget* { return &main; };
    StartupGlobals& g = startup_globals();
    g.Caption_Height = 300;
    g.Menu_Height = 300;
    g.Border_Size_X = g.Border_Size_Y = 15;
    g.Sizing_Frame_X = g.Sizing_Frame_Y = 60;
  }
};

TEST_F(ShellFormPlacement, TwipsAtTheQtBoundary) {
  QWidget w;
  set_outer_geometry_twips(&w, {1500, 750, 4500, 3000});
  EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(100, 50));
  TwipsRect r = outer_geometry_twips(&w);
  EXPECT_EQ(r.left, 1500);
  EXPECT_EQ(r.top, 750);
  EXPECT_EQ(r.width, 4500);
  EXPECT_EQ(r.height, 3000);
  EXPECT_EQ(screen_width_twips(), 15360);
  EXPECT_EQ(screen_height_twips(), 11520);
  EXPECT_EQ(form_placement_file(&w), tree.folder("ini") + "qwidget.ini");
}

TEST_F(ShellFormPlacement, AnUnshownWindowTakesTheKnownFrameOffItsOuterSize) {
  // The size a dialog closed with is its outer size; the next open gives
  // it that outer size again, not that size inside a frame, so a dialog
  // opened again and again stays as large as it was.
  known_window_frame() = QMargins(4, 24, 4, 4);
  GetFileShort unshown;
  set_outer_geometry_twips(&unshown, {1500, 750, 4500, 3000});  // 300 x 200 pixels
  EXPECT_EQ(unshown.geometry().size(), QSize(300 - 8, 200 - 28));
  // A shown window is measured as it stands, frame or none.
  GetFileShort shown;
  shown.show();
  QApplication::processEvents();
  set_outer_geometry_twips(&shown, {1500, 750, 4500, 3000});
  EXPECT_EQ(shown.frameGeometry().size(), QSize(300, 200));
  // Nothing known: an unshown window takes the size as given.
  known_window_frame() = QMargins();
  learnt_frames().clear();
  GetFileShort plain;
  set_outer_geometry_twips(&plain, {1500, 750, 4500, 3000});
  EXPECT_EQ(plain.geometry().size(), QSize(300, 200));
}

TEST_F(ShellFormPlacement, SamePlaceAgainInTheSameRun) {
  GetFileShort f;
  set_outer_geometry_twips(&f, {1200, 900, 4500, 3000});
  Save_Form_Placement(&f, kFormGetFileShort, 2, 0);
  EXPECT_EQ(form_placement_state().Form_Table[kFormGetFileShort].open, 0);
  EXPECT_FALSE(std::filesystem::exists(tree.path("ini/getfileshort.ini")));
  GetFileShort again;
  Restore_Form_Placement(&again, kFormGetFileShort, 0.5f, 0.5f, 0);
  TwipsRect r = outer_geometry_twips(&again);
  EXPECT_EQ(r.left, 1200);
  EXPECT_EQ(r.top, 900);
  EXPECT_EQ(form_placement_state().Form_Table[kFormGetFileShort].open, -1);
  EXPECT_EQ(again.findChild<QTabWidget*>("TB")->currentIndex(), 2);
}

TEST_F(ShellFormPlacement, FileWrittenAndRead) {
  GetFileShort f;
  set_outer_geometry_twips(&f, {1500, 1200, 6000, 4500});
  Save_Form_Placement(&f, kFormGetFileShort, 1, 1);
  EXPECT_EQ(tree.read("ini/getfileshort.ini"), test::crlf_lines({" 1500", " 1200", " 6000", " 4500", " 1"}));
  reset_form_placement_state();
  auto& s = form_placement_state();
  s.twips_per_pixel_x = s.twips_per_pixel_y = 15;
  s.screen_width_px = 1024;
  s.screen_height_px = 768;
  GetFileShort g2;
  Restore_Form_Placement(&g2, kFormGetFileShort, 0.5f, 0.5f, 1);
  TwipsRect r = outer_geometry_twips(&g2);
  EXPECT_EQ(r.left, 1500);
  EXPECT_EQ(r.top, 1200);
  EXPECT_EQ(r.width, 6000);
  EXPECT_EQ(r.height, 4500);
  // A fixed-border form keeps its designed size.
  GetFileShort fixed(true);
  Restore_Form_Placement(&fixed, kFormGetFileShort, 0.5f, 0.5f, 1);
  r = outer_geometry_twips(&fixed);
  EXPECT_EQ(r.left, 1500);
  EXPECT_EQ(r.width, 4500);
  EXPECT_EQ(r.height, 3000);
  // A short or garbage file leaves the rest as it was.
  tree.write("ini/getfileshort.ini", "junk\r\n");
  reset_form_placement_state();
  GetFileShort g3;
  Restore_Form_Placement(&g3, kFormGetFileShort, 0.5f, 0.5f, 1);
  EXPECT_EQ(form_placement_state().Form_Table[kFormGetFileShort].top, 0);
}

TEST_F(ShellFormPlacement, FallbackByFractions) {
  // No saved place (a left or top of 0 counts as none).
  form_placement_state().Form_Table[kFormGetFileShort].left = 0;
  form_placement_state().Form_Table[kFormGetFileShort].top = 900;
  GetFileShort f;
  set_outer_geometry_twips(&f, {0, 0, 4500, 3000});
  Restore_Form_Placement(&f, kFormGetFileShort, 0.5f, 0.5f, 0);
  TwipsRect m = outer_geometry_twips(&main);
  // Free height: 9000 - 300 - 300 - 2 (15 + 60) = 8250; offset (8250 - 3000) / 2.
  int32_t top = m.top + 2625 + 300 + 300 + 60 + 15;
  // Free width: 12000 - 2 (15 + 60) = 11850; offset (11850 - 4500) / 2.
  int32_t left = m.left + 3675 + 60 + 15;
  TwipsRect r = outer_geometry_twips(&f);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.left, left);
  // A form taller than the free height gets the offset 0.
  GetFileShort tall;
  set_outer_geometry_twips(&tall, {0, 0, 4500, 9000});
  Restore_Form_Placement(&tall, kFormGetFileShort, 0.5f, 0.5f, 0);
  EXPECT_EQ(outer_geometry_twips(&tall).top, m.top + 300 + 300 + 60 + 15);
}

// A form left where it opened, centred over the main window, opens again
// centred over the main window at its size then (it came back where the
// earlier size had put it, off the new centre); one the user moved keeps
// its place, in the run and through its file.
TEST_F(ShellFormPlacement, AFormLeftAtItsHomeCentresOnTheMainWindowAsItIsNow) {
  const auto centre_top_left = [this](const QWidget& f) {
    // The free area's middle, written out as FallbackByFractions does.
    const TwipsRect m = outer_geometry_twips(&main), me = outer_geometry_twips(&f);
    const int32_t free_h = m.height - 300 - 300 - 2 * (15 + 60), free_w = m.width - 2 * (15 + 60);
    return QPoint(m.left + (free_w - me.width) / 2 + 60 + 15, m.top + (free_h - me.height) / 2 + 300 + 300 + 60 + 15);
  };
  const auto place = [](const QWidget& f) {
    const TwipsRect r = outer_geometry_twips(&f);
    return QPoint(r.left, r.top);
  };
  for (const int16_t read_file : {0, 1}) {
    SCOPED_TRACE(read_file ? "through its file" : "in the run");
    reset_form_placement_state();
    auto& s = form_placement_state();
    s.twips_per_pixel_x = s.twips_per_pixel_y = 15;
    s.screen_width_px = 1024;
    s.screen_height_px = 768;
    std::filesystem::remove(tree.path("ini/getfileshort.ini"));
    main.setGeometry(100, 50, 800, 600);
    {
      GetFileShort f(true);
      Restore_Form_Placement(&f, kFormGetFileShort, 0.5f, 0.5f, read_file);
      EXPECT_EQ(place(f), centre_top_left(f));
      Save_Form_Placement(&f, kFormGetFileShort, 0, uint8_t(read_file));
    }
    main.setGeometry(40, 30, 960, 700);
    {
      GetFileShort f(true);
      Restore_Form_Placement(&f, kFormGetFileShort, 0.5f, 0.5f, read_file);
      EXPECT_EQ(place(f), centre_top_left(f)) << "it stood where the smaller main window had centred it";
      // Moved by the user, then closed: that place is its own.
      set_outer_geometry_twips(&f, {1800, 1500, 4500, 3000});
      Save_Form_Placement(&f, kFormGetFileShort, 0, uint8_t(read_file));
    }
    main.setGeometry(100, 50, 800, 600);
    GetFileShort f(true);
    Restore_Form_Placement(&f, kFormGetFileShort, 0.5f, 0.5f, read_file);
    EXPECT_EQ(place(f), QPoint(1800, 1500));
  }
}

TEST_F(ShellFormPlacement, OffScreenPlaceUnlessExtendedDesktop) {
  form_placement_state().Form_Table[kFormGetFileShort] = {0, -3000, 900, 4500, 3000, -1};
  GetFileShort f;
  Restore_Form_Placement(&f, kFormGetFileShort, 0.5f, 0.5f, 0);
  EXPECT_NE(outer_geometry_twips(&f).left, -3000);
  settings_globals().Preferences[13] = 1;
  GetFileShort g2;
  Restore_Form_Placement(&g2, kFormGetFileShort, 0.5f, 0.5f, 0);
  EXPECT_EQ(outer_geometry_twips(&g2).left, -3000);
}

TEST_F(ShellFormPlacement, MaximisedFormKeepsItsRecord) {
  form_placement_state().Form_Table[kFormGetFileShort] = {-1, 1500, 1200, 6000, 4500, 0};
  GetFileShort f;
  f.showMaximized();
  Save_Form_Placement(&f, kFormGetFileShort, 1, 1);
  const FormRecord& r = form_placement_state().Form_Table[kFormGetFileShort];
  EXPECT_EQ(r.left, 1500);
  EXPECT_EQ(r.tab_index, 0);
  EXPECT_EQ(r.open, 0);
  EXPECT_EQ(tree.read("ini/getfileshort.ini"), test::crlf_lines({" 1500", " 1200", " 6000", " 4500", " 0"}));
}

TEST_F(ShellFormPlacement, ListVariantsKeepOptions) {
  GetFileShort f;
  set_outer_geometry_twips(&f, {1500, 1200, 6000, 4500});
  Save_Form_Placement_List(&f, kFormSetZip, 0, {"opt one", "", "3"});
  EXPECT_EQ(tree.read("ini/getfileshort.ini"),
            test::crlf_lines({" 1500", " 1200", " 6000", " 4500", " 0", "opt one", "", "3"}));
  reset_form_placement_state();
  auto& s = form_placement_state();
  s.twips_per_pixel_x = s.twips_per_pixel_y = 15;
  std::vector<std::string> options(3, "x");
  GetFileShort g2;
  Restore_Form_Placement_List(&g2, kFormSetZip, 0.5f, 0.5f, options);
  EXPECT_EQ(options, (std::vector<std::string>{"opt one", "", "3"}));
  EXPECT_EQ(outer_geometry_twips(&g2).left, 1500);
}

TEST_F(ShellFormPlacement, PlaceOverAnotherForm) {
  GetFileShort f;
  set_outer_geometry_twips(&f, {0, 0, 3000, 1500});
  QWidget other;
  set_outer_geometry_twips(&other, {1500, 1500, 9000, 6000});
  neighbour_seams().Editor_Mouse_Active = 1;
  Place_Form_Over(&f, kFormSetFuzzy, 0.5f, 0.5f, &other);
  TwipsRect r = outer_geometry_twips(&f);
  EXPECT_EQ(r.top, 1500 + 3000 - 750);
  EXPECT_EQ(r.left, 1500 + 4500 - 1500);
  EXPECT_EQ(form_placement_state().Form_Table[kFormSetFuzzy].open, -1);
  EXPECT_EQ(neighbour_seams().Editor_Mouse_Active, 0);
}

TEST_F(ShellFormPlacement, MdiChildPlacedInsideTheMainWindow) {
  QMainWindow frame;
  auto* area = new QMdiArea;
  frame.setCentralWidget(area);
  frame.resize(800, 600);
  auto* child = new QWidget;
  child->setObjectName("ViewPipe");
  QMdiSubWindow* sub = area->addSubWindow(child);
  sub->resize(300, 200);
  neighbour_seams().Main_Window = [&]() -> QWidget* { return &frame; };
  Restore_Form_Placement(child, kFormViewPipe, 0.5f, 0.33f, 0);
  TwipsRect r = outer_geometry_twips(child);
  // Offsets alone: the document area is the origin.
  int32_t free_h = 9000 - 300 - 300 - 150;
  // One pixel is 15 twips: the offset to the nearest pixel.
  EXPECT_NEAR(r.top, (free_h - 3000) * 0.33, 15);
  EXPECT_NEAR(r.left, (12000 - 150 - 4500) * 0.5, 15);
}

TEST_F(ShellFormPlacement, FirstOpeningShowsEveryControlAndASavedPlaceKeepsToTheScreen) {
  // Nothing saved: a form laid out by hand grows until its tool row shows
  // whole, with the row's own margin at its right.
  HandLaidForm hand;
  Restore_Form_Placement(&hand, kFormViewPipe, 0.5f, 0.5f, 0);
  EXPECT_GE(hand.width(), HandLaidForm::kRowRight + 6);
  EXPECT_EQ(hand.height(), 200);  // tall enough already
  // A laid-out form opens at least at its layout's size.
  QDialog laid;
  laid.setObjectName("GetFileShort");
  auto* row = new QHBoxLayout(&laid);
  for (int i = 0; i < 10; ++i) row->addWidget(new QPushButton(QString("Button %1").arg(i)));
  laid.resize(120, 40);
  Restore_Form_Placement(&laid, kFormGetFileShort, 0.5f, 0.5f, 0);
  EXPECT_GE(laid.width(), row->sizeHint().width());
  EXPECT_GE(laid.height(), row->sizeHint().height());
  // A saved size larger than the screen (1024 x 768 pixels) is cut to it and
  // the window moved in so that it lies on the screen.
  form_placement_state().Form_Table[kFormGetFileShort] = {0, 9000, 6000, 30000, 20000, 0};
  GetFileShort big;
  Restore_Form_Placement(&big, kFormGetFileShort, 0.5f, 0.5f, 0);
  const QRect g = big.frameGeometry();
  EXPECT_LE(g.width(), 1024);
  EXPECT_LE(g.height(), 768);
  EXPECT_GE(g.left(), 0);
  EXPECT_GE(g.top(), 0);
  EXPECT_LE(g.right(), 1023);
  EXPECT_LE(g.bottom(), 767);
  // A place that fits stays exactly as saved.
  form_placement_state().Form_Table[kFormGetFileShort] = {0, 1500, 1200, 6000, 4500, 0};
  GetFileShort fits;
  Restore_Form_Placement(&fits, kFormGetFileShort, 0.5f, 0.5f, 0);
  const TwipsRect r = outer_geometry_twips(&fits);
  EXPECT_EQ(r.left, 1500);
  EXPECT_EQ(r.top, 1200);
  EXPECT_EQ(r.width, 6000);
  EXPECT_EQ(r.height, 4500);
}

TEST_F(ShellFormPlacement, MdiChildKeepsToTheAreaAndReopensAtItsNormalSizeAfterMaximised) {
  QMainWindow frame;
  auto* area = new QMdiArea;
  frame.setCentralWidget(area);
  frame.resize(800, 600);
  frame.show();
  QApplication::processEvents();
  neighbour_seams().Main_Window = [&]() -> QWidget* { return &frame; };
  const QSize room = area->viewport()->size();
  auto open = [&](int16_t read_file) {
    auto* child = new HandLaidForm;
    QMdiSubWindow* sub = area->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    Restore_Form_Placement(child, kFormViewPipe, 0.5f, 0.5f, read_file);
    sub->show();
    QApplication::processEvents();
    return sub;
  };
  QMdiSubWindow* first = open(1);
  EXPECT_GE(first->widget()->width(), HandLaidForm::kRowRight + 6);
  const QRect normal = first->geometry();
  EXPECT_TRUE(QRect(QPoint(), room).contains(normal));
  // Maximised, then closed: the next opening is not maximised and has the
  // size it had before.
  first->showMaximized();
  QApplication::processEvents();
  Save_Form_Placement(first->widget(), kFormViewPipe, 0, 1);
  first->close();
  QApplication::processEvents();
  QMdiSubWindow* again = open(1);
  EXPECT_FALSE(again->isMaximized());
  EXPECT_EQ(again->size(), normal.size());
  again->close();
  QApplication::processEvents();
  // A place saved in a larger main window is kept inside this one.
  form_placement_state().Form_Table[kFormViewPipe] = {0, 3000, 3000, 30000, 30000, 0};
  QMdiSubWindow* large = open(0);
  EXPECT_TRUE(QRect(QPoint(), room).contains(large->geometry()))
      << large->geometry().x() << "," << large->geometry().y() << " " << large->width() << "x"
      << large->height();
  large->close();
  QApplication::processEvents();
}

TEST_F(ShellFormPlacement, SmallFormHelpers) {
  GetFileShort f;
  settings_globals().Preferences[2] = 1;
  Apply_Tooltip_Pref(&f);
  EXPECT_EQ(f.findChild<QLineEdit*>()->toolTip(), "type here");
  settings_globals().Preferences[2] = 0;
  Apply_Tooltip_Pref(&f);
  EXPECT_EQ(f.findChild<QLineEdit*>()->toolTip(), "");
  int16_t key = 9;
  Enter_To_Tab(key);
  EXPECT_EQ(key, 9);
  key = 13;
  Enter_To_Tab(key);
  EXPECT_EQ(key, 0);
  QLineEdit e("some text");
  Select_On_Focus(&e);
  EXPECT_EQ(e.selectedText(), "some text");
  // Unloading leaves the first form.
  auto* a = new QWidget;
  auto* b = new QWidget;
  auto* c = new QWidget;
  for (QWidget* w : {a, b, c}) {
    w->show();
    Register_Loaded_Form(w);
  }
  Unload_All_Forms();
  EXPECT_TRUE(a->isVisible());
  ASSERT_EQ(form_placement_state().loaded_forms.size(), 1u);
  EXPECT_EQ(form_placement_state().loaded_forms[0], a);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete a;
}

}  // namespace
}  // namespace nv::shell
