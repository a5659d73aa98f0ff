// The design-status images on the open editor's toolbar follow the flag.
#include "analysis/design/design_method.h"
#include "analysis/design/att_segments.h"
#include "editor/tests/editor_window_support.h"
#include "panel/panel.h"
#include "platform/qt/flex_grid.h"

namespace nv::analysis::design::test {
namespace {

using StatusWindowTest = nv::editor::test::EditorWindowTest;

TEST_F(StatusWindowTest, ExactlyOneImageShows) {
  nv::editor::GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  ASSERT_NE(nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open, 0);
  nv::shell::model_values().Design_Method = 100;
  for (int16_t current : {1, 0, 1}) {
    Set_Design_Status_Icon(current);
    EXPECT_EQ(g->IMG[250]->isVisibleTo(g), current != 0);
    EXPECT_EQ(g->IMG[251]->isVisibleTo(g), current == 0);
    EXPECT_EQ(nv::shell::model_values().Design_Results_Current, current);
  }
  // Without a design method neither image shows.
  nv::shell::model_values().Design_Method = 0;
  Set_Design_Status_Icon(0);
  EXPECT_FALSE(g->IMG[250]->isVisibleTo(g));
  EXPECT_FALSE(g->IMG[251]->isVisibleTo(g));
}

TEST_F(StatusWindowTest, PipeLengthRowsTakeTheirSegmentsLengths) {
  ASSERT_NE(open_editor(), nullptr);
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
  char t[8] = {};
  ReallocVtx(1);
  SetVtxVal(1, 801, GetPdtVal(1, t, 1)), SetVtxVal(1, 802, kVtxPipeAttr), SetVtxVal(1, 803, 40), SetVtxVal(1, 804, 0);
  SetVtxVal(0, 807, 1);
  SetPdtVal(1, 28, "", 4);
  UpdatePXY(1, 1, 1, 0);
  nv::platform::FlexGrid* g = nv::editor::panel_grid();
  ASSERT_NE(g, nullptr);
  g->setRows(6);
  g->setCols(2);
  const char* captions[] = {"Pipe", "Pipe Length - 1", "Surface - 1", "Pipe Length - 2", "Pipe Length - x", "end"};
  for (int r = 0; r < 6; ++r) g->setTextMatrix(r, 0, captions[r]), g->setTextMatrix(r, 1, "old");
  Refresh_Pipe_Seg_Lengths(1);
  EXPECT_EQ(nv::shell::Text_To_Num(g->TextMatrix(1, 1)), 40);
  EXPECT_EQ(g->TextMatrix(2, 1), "old");
  EXPECT_EQ(nv::shell::Text_To_Num(g->TextMatrix(3, 1)), 60);
  EXPECT_EQ(g->TextMatrix(4, 1), "old");  // no segment digit: no length
}

}  // namespace
}  // namespace nv::analysis::design::test
