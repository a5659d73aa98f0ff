// Pictures for a person to look at (NV_SHOT_DIR, under a display): a view
// with a text table, a symbol legend and a converted colour legend.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "display/Legend.h"
#include "editor/annotation/drawn_tables.h"
#include "editor/annotation/legend_commands.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/GDI.h"
#include "editwin/paint_image.h"
#include "editwin/scripted_input.h"
#include "editwin/view_settings.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

// Places a text table, a symbol legend and a converted colour legend with the annotation commands,
// then saves the painted window as annotation_view.png. It runs only when NV_SHOT_DIR is set and
// is skipped otherwise. Answers are pushed before the command that reads them, and the legend
// window must be loaded and filled before it is converted. The picture itself is judged by eye.
TEST_F(EditorWindowTest, AnnotationTablesAndLegendScreenshot) {
  const char* dir = std::getenv("NV_SHOT_DIR");
  if (!dir) GTEST_SKIP();
  make_model({{0, 0}, {400, 0}, {400, 300}, {0, 300}}, {{1, 2}, {2, 3}, {3, 4}});
  ReadUserText(1, 0, "", 0);
  ReadUGData(1, 0, "", 0);
  DefaultFac();
  GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  // X follows from the style: 3, 5 and 7 stand at 140, 200 and 260, and -11 at -280.
  for (int16_t style : {3, 5, 7, -11}) {
    ReallocUgd(int32_t(GetUgdVal(0, 726)) + 1);
    const int32_t s = GetNextUgdCnt();
    UpdateUGDXY(s, 0, 50.0 + 30 * style, 250, 0, 0, 0, 0, 0, style, 0xC00000, 8, 0);
    SetUgdVal(s, 701, GetNextUgdId());
  }
  ResetFacSettings();
  for (const char* t : {"20,280", "140", "8", "2", "2"}) push(A::typed(t));
  CMD_Add_Table_Text(1);
  for (const char* t : {"200,280", "160", "8", "8", "2"}) push(A::typed(t));
  CMD_Add_Table_Sym(1);
  Legend_Key_Source() = Read_Legend_Key;
  if (Legend* l = load_legend()) {
    l->setWindowTitle("Pressure, PSIG");
    for (int k = 0; k < 8; ++k) {
      l->PNL[size_t(k)]->setText(QString("%1 - %2").arg(10 * k).arg(10 * k + 10));
      // Even rows get 0x00A000 and odd rows 0x0000FF, so neighbouring rows can be told apart in
      // the picture.
      l->TXT[size_t(k)]->setProperty("nv_colour", 0x0000FF * (k % 2) + 0x00A000 * ((k + 1) % 2));
    }
  }
  // Location, rotation and text height, in the order the conversion asks for them.
  for (const char* t : {"20,120", "90", "8"}) push(A::typed(t));
  CMD_Convert_Color_Legend();
  unload_legend();
  Set_View_Setting(5, 0xFFFFFF);
  set_view(0, -10, 300, 430, -20);
  Paint_Image(1, 0);
  // Lets queued paint events run before the window is grabbed.
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  nv::shell::main_window()->grab().save(QString(dir) + "/annotation_view.png");
  EXPECT_GT(GetGtxVal(1, nullptr, 615), 20);
}

}  // namespace
}  // namespace nv::editor::test
