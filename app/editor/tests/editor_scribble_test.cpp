// The scribble on the editor window: strokes dragged over a view land in
// its overlay, the model's picture underneath stays as drawn, and the next
// repaint of the view takes them away.
#include <gtest/gtest.h>

#include <QApplication>

#include "editor/background_commands.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/GDI.h"
#include "editwin/paint_image.h"

namespace nv::editor::test {
namespace {

class ScribbleTest : public EditorWindowTest {};

// Pure red within the edge's smoothing.
bool red(const QColor& c) { return c.red() > 200 && c.green() < 40 && c.blue() < 40; }

TEST_F(ScribbleTest, StrokesShowOverThePictureUntilTheNextRepaint) {
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  nv::editor::bind_background_methods(editor_seams().methods);
  ViewPicture* pict = g->PICT[0];
  ASSERT_FALSE(pict->image().isNull());
  const QImage before = pict->image().copy();
  CMD_Scribble();
  // A drag with the left button held, as the view's mouse handler hands it on.
  g->PICT_MouseMove(0, 1, 0, 40, 30);
  g->PICT_MouseMove(0, 1, 0, 41, 30);
  QApplication::processEvents();
  EXPECT_EQ(pict->image(), before);  // the model's picture is not drawn on
  const QImage shown = pict->grab().toImage();
  EXPECT_TRUE(red(shown.pixelColor(40, 30)));
  EXPECT_TRUE(red(shown.pixelColor(41, 32)));  // six pixels wide
  EXPECT_FALSE(red(shown.pixelColor(60, 60)));
  // The next repaint clears the strokes.
  Paint_Image(1, 0);
  QApplication::processEvents();
  EXPECT_FALSE(red(pict->grab().toImage().pixelColor(40, 30)));
  // Off again: a drag draws nothing.
  CMD_Scribble();
  g->PICT_MouseMove(0, 1, 0, 40, 30);
  QApplication::processEvents();
  EXPECT_FALSE(red(pict->grab().toImage().pixelColor(40, 30)));
}

}  // namespace
}  // namespace nv::editor::test
