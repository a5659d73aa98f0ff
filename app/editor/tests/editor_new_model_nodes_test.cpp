// A model made with File > New draws the nodes of the pipes drawn in it, as
// the built-in settings draw them: a symbol in the node colour at each end,
// at the editor's opening view and zoomed in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "editor/tests/editor_window_support.h"
#include "editwin/GDI.h"
#include "editwin/command_router.h"
#include "editwin/paint_image.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/qt/win_colour.h"
#include "shell/model_files.h"
#include "shell/tests/shell_test_support.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

class NewModelNodes : public EditorWindowTest {};

// Points of the picture in the colour within r pixels of (x, y).
int coloured_near(const QImage& image, QPoint at, QRgb colour, int r) {
  int n = 0;
  for (int y = at.y() - r; y <= at.y() + r; ++y)
    for (int x = at.x() - r; x <= at.x() + r; ++x)
      if (image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
  return n;
}

TEST_F(NewModelNodes, ANewModelDrawsItsNodes) {
  nv::shell::settings_globals().Reminders_On = 0;
  nv::shell::New_Model(models + "Fresh", 1);
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0) << ::testing::PrintToString(take_messages());
  take_messages();
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  g->Maximize_Window();
  QApplication::processEvents();
  // No data prompt for each new item: the script gives points only.
  nv::model::graphic_settings().Drawing_Options[21] = 0;
  const ViewExtents e = view_state().View_Extents[size_t(current_view())];
  const double w = e.Right - e.Left, h = e.Top - e.Bottom;
  const double ax = e.Left + 0.3 * w, ay = e.Bottom + 0.5 * h, bx = e.Left + 0.7 * w, by = ay;
  push(A::click(ax, ay));
  push(A::click(bx, by));
  CMD__Router(1, 0);
  ASSERT_EQ(int32_t(GetPdtVal(0, nullptr, 100)), 1) << ::testing::PrintToString(take_messages());
  const QRgb node_colour = nv::platform::qcolor_from_win(Get_View_Whole(1)).rgb();
  for (double zoom : {1.0, 0.5}) {
    SCOPED_TRACE(zoom);
    const double cx = (ax + bx) / 2, cy = ay, hw = w * zoom / 2, hh = h * zoom / 2;
    set_view(view_state().View_Tab, cx - hw, cy + hh, cx + hw, cy - hh);
    Paint_Image(0, 0);
    const QImage& image = g->PICT[size_t(current_view())]->image();
    image.save(QString::fromStdString(
        (nv::shell::test::test_output("editor_new_model_nodes") / ("zoom_" + std::to_string(int(zoom * 10)) +
                                                                  ".png"))
            .string()));
    const ViewExtents& v = view_state().View_Extents[size_t(current_view())];
    auto device = [&](double x, double y) {
      return QPoint(int((x - v.Left) / (v.Right - v.Left) * image.width()),
                    int((v.Top - y) / (v.Top - v.Bottom) * image.height()));
    };
    for (const auto& [x, y] : {std::pair(ax, ay), std::pair(bx, by)}) {
      if (zoom < 1 && (x < v.Left || x > v.Right)) continue;
      EXPECT_GE(coloured_near(image, device(x, y), node_colour, 6), 4) << x << " " << y;
    }
  }
  nv::shell::Drop_Model_Changes();
}

}  // namespace
}  // namespace nv::editor::test
