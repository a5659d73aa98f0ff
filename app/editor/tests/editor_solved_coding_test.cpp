// The shipped District solved with "Update Color Coding" on: whenever the
// editor draws it, its pipes are drawn in the range colours of the flow
// definition and the legend shows those colours, however the solve and the
// editor's opening came in turn; the legend is a part of the editor, inside
// its picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyle>
#include <set>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/shell_helpers.h"
#include "base/shell_globals.h"
#include "display/Legend.h"
#include "display/colour_by_value.h"
#include "display/display_commands.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/tests/shipped_samples_editor.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "platform/qt/win_colour.h"
#include "shell/Norvanta.h"
#include "shell/model_files.h"
#include "shell/tests/shell_test_support.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

class SolvedCoding : public ShippedSamplesEditorTest {
 protected:
  // The eight range colours the District's view defines, as the picture
  // shows them (read from the settings, not from the drawing).
  static std::set<QRgb> range_colours() {
    std::set<QRgb> out;
    for (int16_t k = 0; k < 8; ++k)
      out.insert(nv::platform::qcolor_from_win(
                     int32_t(nv::shell::Text_To_Num(Get_View_Setting_Text(int16_t(kRangeColourText + k)))))
                     .rgb());
    return out;
  }
  // The District opened in the editor and solved from the menu.
  void open_solved_district(GDI*& g) {
    open("District");
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    take_messages();
    g = open_editor();
    ASSERT_NE(g, nullptr);
    solve_from_menu();
    ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1);
  }
  // The range colours found in the picture.
  static std::set<QRgb> coloured_in(const QImage& image, const std::set<QRgb>& colours) {
    std::set<QRgb> found;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (const QRgb c = image.pixel(x, y) | 0xFF000000u; colours.count(c)) found.insert(c);
    return found;
  }
};

TEST_F(SolvedCoding, TheEditorDrawsASolvedModelCodedWithItsLegend) {
  struct Case {
    const char* what;
    bool open_during_solve;  // the editor open while the solve runs
    bool reopen;             // closed and opened again after it
  } cases[] = {
      {"solved with the editor closed, then opened", false, false},
      {"solved with the editor open", true, false},
      {"solved with the editor open, closed and opened again", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open("District");
    ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
    // The sample's solve settings update the colour coding.
    ASSERT_NE(nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(41)), 0);
    take_messages();
    if (c.open_during_solve) {
      ASSERT_NE(open_editor(), nullptr);
    }
    solve_from_menu();
    ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1) << ::testing::PrintToString(take_messages());
    if (c.reopen) close_editor();
    GDI* g = c.open_during_solve && !c.reopen ? gdi() : open_editor();
    ASSERT_NE(g, nullptr);
    g->Maximize_Window();
    Paint_Image(0, 0);
    QApplication::processEvents();
    const QImage& image = g->PICT[size_t(current_view())]->image();
    const std::set<QRgb> colours = range_colours();
    const std::set<QRgb> drawn = coloured_in(image, colours);
    // The flows of the district's streets span several ranges.
    EXPECT_GE(drawn.size(), 3u);
    Legend* l = legend_window();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isVisible());
    // Its bands are the picture's colours.
    for (int16_t k = 0; k < 8; ++k)
      EXPECT_TRUE(colours.count(nv::platform::qcolor_from_win(l->box_colour(k)).rgb())) << k;
    nv::shell::test::test_output("editor_solved_coding");
    image.save(QString::fromStdString(
        (nv::shell::test::test_output("editor_solved_coding") /
         (std::string(c.open_during_solve ? "open" : "closed") + (c.reopen ? "_reopened" : "") + ".png"))
            .string()));
    close_editor();
    EXPECT_EQ(legend_window(), nullptr) << "the legend closes with the editor";
    nv::shell::Drop_Model_Changes();
  }
}

TEST_F(SolvedCoding, NoLegendForAPictureNotCoded) {
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  take_messages();
  // Asked for on the view, but the model has no solution to code.
  nv::shell::helper_globals().Solution_Current = 0;
  Set_View_Setting(22, 1);
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  const QImage& image = g->PICT[size_t(current_view())]->image();
  const std::set<QRgb> drawn = coloured_in(image, range_colours());
  EXPECT_TRUE(drawn.empty());
  // The items' own colours: the default pipe colour the settings name (the
  // "Default Colors" of the colour settings), not black.
  const QRgb pipe_colour = nv::platform::qcolor_from_win(Get_View_Whole(2)).rgb();
  int pipe_points = 0, black_points = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y) & 0xFFFFFF;
      pipe_points += c == (pipe_colour & 0xFFFFFF);
      black_points += c == 0;
    }
  EXPECT_GT(pipe_points, 1000);
  EXPECT_LT(black_points, pipe_points / 10);
  EXPECT_EQ(legend_window(), nullptr);
  EXPECT_EQ(Show_Legend_If_Set(), 0);
}

TEST_F(SolvedCoding, TheLegendBelongsToTheEditorAndStaysInItsPicture) {
  GDI* g = nullptr;
  ASSERT_NO_FATAL_FAILURE(open_solved_district(g));
  g->Maximize_Window();
  QApplication::processEvents();
  Legend* l = legend_window();
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->isVisible());
  // A part of the editor: what covers the editor covers it too.
  EXPECT_TRUE(g->isAncestorOf(l));
  // The window that carries its frame.
  QWidget* frame =
      qobject_cast<QMdiSubWindow*>(l->parentWidget()) ? l->parentWidget() : static_cast<QWidget*>(l);
  auto inside_picture = [&] {
    QWidget* pict = g->PICT[size_t(current_view())];
    const QRect room(pict->mapToGlobal(QPoint(0, 0)), pict->size());
    const QRect place(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    return room.contains(place);
  };
  EXPECT_TRUE(inside_picture());
  // The editor made smaller: the legend stays inside the smaller picture,
  // off the side column.
  g->showNormal();
  g->resize(g->width() / 2, g->height() / 2);
  QApplication::processEvents();
  EXPECT_TRUE(inside_picture());
  // It moves with the editor.
  const QPoint before = frame->mapToGlobal(QPoint(0, 0));
  g->move(g->pos() + QPoint(40, 30));
  QApplication::processEvents();
  EXPECT_EQ(frame->mapToGlobal(QPoint(0, 0)), before + QPoint(40, 30));
  // Minimised with it.
  g->showMinimized();
  QApplication::processEvents();
  EXPECT_FALSE(l->isVisible());
  g->showNormal();
  QApplication::processEvents();
  EXPECT_TRUE(l->isVisible());
}

// The legend's first place weighs only what the picture shows: zoomed far
// into the District, or onto a place where nothing is drawn, it weighs no
// more than the whole model seen at once, and nothing outside.
TEST_F(SolvedCoding, TheLegendWeighsOnlyWhatThePictureShows) {
  GDI* g = nullptr;
  ASSERT_NO_FATAL_FAILURE(open_solved_district(g));
  const int16_t v = current_view();
  const QSize picture = g->PICT[size_t(v)]->size();
  ASSERT_GT(picture.width(), 100);
  ViewState& s = view_state();
  const Extents m = s.Model_Extents;
  auto view = [&](double cx, double cy, double width) {
    const double height = width * picture.height() / picture.width();
    s.View_Extents[v] = ViewExtents{cx - width / 2, cy + height / 2, cx + width / 2, cy - height / 2, cy};
    Update_View_Scale(v);
    return Legend_Weighed_Points(picture);
  };
  const double cx = (m.MinX + m.MaxX) / 2, cy = (m.MinY + m.MaxY) / 2;
  const double whole = std::max(m.MaxX - m.MinX, m.MaxY - m.MinY) * 1.2;
  const int64_t all = view(cx, cy, whole);
  EXPECT_GT(all, 100);
  const int64_t pipes = pipe_count();
  // A pipe crosses the picture once at most, sampled every 6 pixels; a
  // device, node, label point or customer is one point each.
  const int64_t bound = pipes * ((picture.width() + picture.height()) / 6 + 3) + 10 * node_count() +
                        cust_count() + pipes;
  for (const double zoom : {1e3, 1e5}) {
    const int64_t n = view(cx, cy, whole / zoom);
    EXPECT_LE(n, all) << "zoomed " << zoom << " times";
    EXPECT_LE(n, bound) << "zoomed " << zoom << " times";
  }
  EXPECT_EQ(view(m.MaxX + 10 * whole, m.MaxY + 10 * whole, whole / 1e3), 0) << "a view beside the model";
  // Nodes at places no picture can hold: their pipes are weighed along no
  // pixel, the rest as before.
  SetNdtVal(1, 321, "", 1e300);
  SetNdtVal(2, 322, "", std::nan(""));
  const int64_t far = view(cx, cy, whole);
  EXPECT_LE(far, all);
  EXPECT_GT(far, all / 2);
}

// Dragged by its title towards the prompt line below the picture, at a
// small screen, the legend stops at the picture's edge: its Apply row stays
// on the picture, clear of the prompt and the typed-command box.
TEST_F(SolvedCoding, TheLegendDraggedByItsTitleStaysInsideThePicture) {
  nv::shell::main_window()->resize(1024, 768);
  open("District");
  ASSERT_EQ(nv::shell::startup_globals().Model_Loaded, 1);
  take_messages();
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  g->Maximize_Window();
  QApplication::processEvents();
  solve_from_menu();
  ASSERT_EQ(nv::analysis::solve_globals().Solve_Status, 1);
  QApplication::processEvents();
  Legend* l = legend_window();
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->isVisible());
  auto* frame = qobject_cast<QMdiSubWindow*>(l->parentWidget());
  ASSERT_NE(frame, nullptr);
  // The picture as it is seen: what of it its tab page and the window
  // around it leave uncovered, above the prompt line.
  QWidget* pict = g->PICT[size_t(current_view())];
  QRect room(pict->mapToGlobal(QPoint(0, 0)), pict->size());
  for (QWidget* w = pict->parentWidget(); w && w != g; w = w->parentWidget())
    room &= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  room.setBottom(std::min(room.bottom(), g->PNL0->mapToGlobal(QPoint(0, 0)).y() - 1));
  EXPECT_EQ(room.size(), pict->size()) << "the picture's foot lies hidden";
  auto place = [&] { return QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()); };
  ASSERT_TRUE(room.contains(place()));
  g->grab().save(QString::fromStdString(
      (nv::shell::test::test_output("editor_solved_coding") / "legend_opened_1024.png").string()));
  // Where it opens it hides none of the district's regulators and valves.
  {
    char none[257] = {};
    auto seen_at = [&](double x, double y) {
      return pict->mapToGlobal(QPoint(int(World_To_Screen_X(x)), int(World_To_Screen_Y(y))));
    };
    int devices = 0;
    for (int32_t p = 1; p <= int32_t(GetPdtVal(0, none, 100)); ++p) {
      if (GetPdtVal(p, none, 4) == 0) continue;
      const int32_t a = int32_t(GetPdtVal(p, none, 81)), b = int32_t(GetPdtVal(p, none, 82));
      const QPoint at = seen_at((GetNdtVal(a, none, 321) + GetNdtVal(b, none, 321)) / 2,
                                (GetNdtVal(a, none, 322) + GetNdtVal(b, none, 322)) / 2);
      ++devices;
      EXPECT_FALSE(place().contains(at)) << "link " << p << " under the legend";
    }
    for (int32_t n = 1; n <= int32_t(GetNdtVal(0, none, 368)); ++n) {
      if (GetNdtVal(n, none, 371) == 0) continue;
      ++devices;
      EXPECT_FALSE(place().contains(seen_at(GetNdtVal(n, none, 321), GetNdtVal(n, none, 322))))
          << "valve node " << n << " under the legend";
    }
    EXPECT_GE(devices, 2);
  }
  // It hides no more of the drawn picture than it would at any of its
  // corners (the top left one the old place), counted in the picture's own
  // pixels that are not its background.
  {
    const QImage image = static_cast<ViewPicture*>(pict)->image().convertToFormat(QImage::Format_RGB32);
    const QRgb background = image.pixel(2, 2);
    auto drawn_under = [&](QRect r) {
      r = r.translated(-pict->mapToGlobal(QPoint(0, 0))) & image.rect();
      int n = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) != background;
      return n;
    };
    const QSize size = place().size();
    const int here = drawn_under(place());
    for (const QPoint corner :
         {room.topLeft() + QPoint(12, 36), room.topRight() + QPoint(-12 - size.width(), 36),
          room.bottomLeft() + QPoint(12, -12 - size.height()),
          room.bottomRight() + QPoint(-12 - size.width(), -12 - size.height())})
      EXPECT_LE(here, drawn_under(QRect(corner, size))) << corner.x() << "," << corner.y();
    // As wide as its bands: the frame's edge close right of the last column.
    const QPoint band_end = l->PNL[7]->mapToGlobal(QPoint(l->PNL[7]->width(), 0));
    EXPECT_LE(place().right() - band_end.x(), 16) << "an empty strip right of the bands";
  }
  // The mouse as a hand drags the title: onto it, pressed, moved in steps
  // past the picture's lower right corner, released there.
  auto send = [&](QEvent::Type t, QPoint at, Qt::MouseButton b, Qt::MouseButtons held) {
    const QPoint local = frame->mapFromGlobal(at);
    QMouseEvent e(t, QPointF(local), QPointF(at), b, held, Qt::NoModifier);
    QApplication::sendEvent(frame, &e);
    QApplication::processEvents();
  };
  const QPoint grip = frame->mapToGlobal(
      QPoint(frame->width() / 3, frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame) / 2));
  const QPoint target = room.bottomRight() + QPoint(120, 90);
  send(QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
  for (int k = 1; k <= 8; ++k)
    send(QEvent::MouseMove, grip + (target - grip) * k / 8, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
  // It did move: to the picture's lower right corner, not past it.
  EXPECT_TRUE(room.contains(place()))
      << "legend at " << place().x() << "," << place().y() << " " << place().width() << "x"
      << place().height() << ", picture at " << room.x() << "," << room.y() << " " << room.width() << "x"
      << room.height();
  EXPECT_EQ(place().bottom(), room.bottom());
  EXPECT_EQ(place().right(), room.right());
  g->grab().save(QString::fromStdString(
      (nv::shell::test::test_output("editor_solved_coding") / "legend_dragged_1024.png").string()));
}

// Reset Feature Colors takes the coding and its legend away together; its
// undo brings both back together and says what it took back, whether the
// command ran from the editor or from a settings window's button. And the
// editor that Calculate XY's closes comes back maximised as it was, its
// picture coded with its legend.
TEST_F(SolvedCoding, UndoOfAColourResetAndACommandThatClosesTheEditorLeaveItAsItWas) {
  GDI* g = nullptr;
  ASSERT_NO_FATAL_FAILURE(open_solved_district(g));
  QApplication::processEvents();
  const std::set<QRgb> colours = range_colours();
  auto picture = [&] {
    Paint_Image(0, 0);
    QApplication::processEvents();
    return static_cast<ViewPicture*>(g->PICT[size_t(current_view())])->image();
  };
  auto coded = [&] { return coloured_in(picture(), colours).size() >= 3; };
  auto legend_shown = [] { return legend_window() != nullptr && legend_window()->isVisible(); };
  ASSERT_TRUE(coded());
  ASSERT_TRUE(legend_shown());
  nv::shell::settings_globals().Preferences[4] = 1;  // undo on
  for (const bool from_a_window : {false, true}) {
    if (from_a_window)
      CMD_ResetColorAll();  // the colour settings' button
    else
      CMD__Router(163, 0);
    QApplication::processEvents();
    EXPECT_FALSE(coded()) << from_a_window;
    EXPECT_FALSE(legend_shown()) << from_a_window;
    CMD__Router(220, 0);
    QApplication::processEvents();
    EXPECT_TRUE(coded()) << from_a_window;
    EXPECT_TRUE(legend_shown()) << from_a_window;
    EXPECT_EQ(nv::shell::main_window()->statusBar()->currentMessage().toStdString(),
              "Undo - Reset Feature Colors - Taken Back")
        << from_a_window;
  }
  // Utilities > Miscellaneous > Calculate XY's, its window closed at once.
  g->showMaximized();
  QApplication::processEvents();
  // The window shown runs the events a shown window would (the closed
  // editor goes), then is closed.
  nv::shell::modal_driver() = [](QDialog& dialog) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog.reject();
  };
  bind_editor_seams();  // the main window's road back to the editor
  int16_t calc_xy = 6;
  nv::shell::main_window()->mnuM_Click(calc_xy);
  nv::shell::modal_driver() = nullptr;
  QApplication::processEvents();
  g = gdi();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->isMaximized());
  EXPECT_TRUE(coded());
  EXPECT_TRUE(legend_shown());
}

// The solve's own colouring is a step of its own: each undo names the step
// it takes back, the colouring's undo leaves the items' own colours with no
// legend (it left the picture coded), its redo codes it again, and the
// model is solved or not as the step left it.
TEST_F(SolvedCoding, EachUndoNamesItsStepAndTheSolvesColouringGoesWithItsOwn) {
  nv::shell::settings_globals().Preferences[4] = 1;  // undo on
  GDI* g = nullptr;
  ASSERT_NO_FATAL_FAILURE(open_solved_district(g));
  QApplication::processEvents();
  const std::set<QRgb> colours = range_colours();
  auto coded = [&] {
    Paint_Image(0, 0);
    QApplication::processEvents();
    return coloured_in(static_cast<ViewPicture*>(g->PICT[size_t(current_view())])->image(), colours).size() >= 3;
  };
  auto legend_shown = [] { return legend_window() != nullptr && legend_window()->isVisible(); };
  auto status = [] { return nv::shell::main_window()->statusBar()->currentMessage().toStdString(); };
  auto solved = [] {
    char b[258] = {};
    GetHdrVal(98, b);
    return nv::shell::helper_globals().Solution_Current != 0 &&
           std::string(b) != "*** Data Was Changed Since Solution";
  };
  ASSERT_TRUE(coded());
  ASSERT_TRUE(legend_shown());
  ASSERT_TRUE(solved());
  // An edit made outside the editor's commands (a table's cell): the node
  // journaled, changed, the solution stale.
  int16_t step = 1;
  Undo_Save_Node(2, step, 0);
  SetNdtVal(2, 305, "", GetNdtVal(2, nullptr, 305) + 7);
  nv::shell::Set_Solution_State(0);
  struct Step {
    bool redo;
    const char* status;
    bool coded, solved;
  } steps[] = {
      {false, "Undo - Changes To 1 Node - Taken Back", true, true},
      {true, "Redo - Changes To 1 Node - Done Again", true, false},
      {false, "Undo - Changes To 1 Node - Taken Back", true, true},
      {false, "Undo - Color Coding Of The Solution - Taken Back", false, true},
      {true, "Redo - Color Coding Of The Solution - Done Again", true, true},
  };
  for (const Step& s : steps) {
    if (s.redo)
      CMD_Redo();
    else
      CMD__Router(220, 0);
    QApplication::processEvents();
    EXPECT_EQ(status(), s.status);
    EXPECT_EQ(coded(), s.coded) << s.status;
    EXPECT_EQ(legend_shown(), s.coded) << s.status;
    EXPECT_EQ(solved(), s.solved) << s.status;
  }
  nv::shell::Drop_Model_Changes();
}

}  // namespace
}  // namespace nv::editor::test
