// The design-status images on the open editor's toolbar follow the flag.
#include "analysis/design/design_method.h"
#include "editor/tests/editor_window_support.h"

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

}  // namespace
}  // namespace nv::analysis::design::test
