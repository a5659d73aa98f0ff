// The design-status images on the open editor's toolbar follow the flag.
#include "analysis/design/att_segments.h"
#include "analysis/design/design_method.h"
#include "data/attributes/att_types.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/side_column.h"
#include "panel/panel.h"
#include "platform/qt/flex_grid.h"
#include "shell/preferences.h"

namespace nv::analysis::design::test {
namespace {

using StatusWindowTest = nv::editor::test::EditorWindowTest;

TEST_F(StatusWindowTest, ExactlyOneImageShows) {
  nv::editor::GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  ASSERT_NE(nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open, 0);
  nv::shell::model_values().Design_Method = 100;
  nv::data::att_state().kinds[nv::data::kAttCust].settings.File_Type = nv::data::kAttLinkedUK;
  for (int16_t current : {1, 0, 1}) {
    Set_Design_Status_Icon(current);
    // isVisibleTo leaves out whether the window itself is on screen, so the check also holds when
    // the editor isn't shown.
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

// The images belong to a sizing method at work on its own customer table:
// they come and go with the method and the table, in their own place on
// the prompt row, left of the web map and quick solve icons.
TEST_F(StatusWindowTest, TheImageFollowsTheMethodAndTheCustomerTable) {
  nv::editor::GDI* g = open_editor();
  ASSERT_NE(g, nullptr);
  auto& cust = nv::data::att_state().kinds[nv::data::kAttCust].settings;
  cust.File_Type = nv::data::kAttLinkedUK;
  nv::shell::Set_Design_Method(100);
  // The flag stays 0 through the rest of the test, so 251 is the image that comes and goes, and
  // 250 has to stay hidden in each step.
  Set_Design_Status_Icon(0);
  ASSERT_TRUE(g->IMG[251]->isVisibleTo(g));
  const QRect image = g->IMG[251]->geometry();
  for (int16_t other : {452, 455, 288, 58}) {
    EXPECT_FALSE(image.intersects(g->IMG[other]->geometry())) << other;
    EXPECT_LT(image.left(), g->IMG[other]->geometry().left()) << other;
  }
  EXPECT_LE(g->CMD_LINE->geometry().right(), image.left());
  // Methods 100 and 101 need the UK table and 102 the US one; a step with another table, or with
  // method 0, hides the image. The order matters, because a step that repeats the previous method
  // changes the table alone.
  struct Step {
    int16_t method, table;
    bool shown;
  } steps[] = {{0, nv::data::kAttLinkedUK, false},   {100, nv::data::kAttLinkedUK, true},
               {102, nv::data::kAttLinkedUK, false}, {102, nv::data::kAttLinkedUS, true},
               {101, nv::data::kAttLinkedUK, true},  {101, nv::data::kAttNone, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.method) + " " + std::to_string(s.table));
    cust.File_Type = s.table;
    // Assigning File_Type redraws nothing by itself. The fourth and sixth steps keep the method,
    // so they ask for the update directly.
    if (s.method == nv::shell::model_values().Design_Method)
      nv::editor::Apply_Design_Status_Icon();
    else
      nv::shell::Set_Design_Method(s.method);
    EXPECT_EQ(g->IMG[251]->isVisibleTo(g), s.shown);
    EXPECT_FALSE(g->IMG[250]->isVisibleTo(g));
  }
  nv::shell::Set_Design_Method(0);
}

TEST_F(StatusWindowTest, PipeLengthRowsTakeTheirSegmentsLengths) {
  ASSERT_NE(open_editor(), nullptr);
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}});
  char t[8] = {};
  ReallocVtx(1);
  // One marker at (40, 0) cuts the pipe from (0, 0) to (100, 0) into segments of 40 and 60.
  SetVtxVal(1, 801, GetPdtVal(1, t, 1)), SetVtxVal(1, 802, kVtxPipeAttr), SetVtxVal(1, 803, 40),
      SetVtxVal(1, 804, 0);
  // Vertex 0 holds the vertex count in field 807; UpdatePXY then gives the pipe its range, here
  // from vertex 1 to 1.
  SetVtxVal(0, 807, 1);
  SetPdtVal(1, 28, "", 4);
  UpdatePXY(1, 1, 1, 0);
  nv::platform::FlexGrid* g = nv::editor::panel_grid();
  ASSERT_NE(g, nullptr);
  g->setRows(6);
  g->setCols(2);
  const char* captions[] = {"Pipe", "Pipe Length - 1", "Surface - 1", "Pipe Length - 2", "Pipe Length - x",
                            "end"};
  // Each row starts as "old", so a row the refresh passes over can be told from one it writes.
  for (int r = 0; r < 6; ++r) g->setTextMatrix(r, 0, captions[r]), g->setTextMatrix(r, 1, "old");
  Refresh_Pipe_Seg_Lengths(1);
  // The number in the caption picks the segment, not the row: row 3 gets segment 2. Comparing
  // numbers keeps the text format out of the check.
  EXPECT_EQ(nv::shell::Text_To_Num(g->TextMatrix(1, 1)), 40);
  EXPECT_EQ(g->TextMatrix(2, 1), "old");
  EXPECT_EQ(nv::shell::Text_To_Num(g->TextMatrix(3, 1)), 60);
  EXPECT_EQ(g->TextMatrix(4, 1), "old");  // no segment digit: no length
}

}  // namespace
}  // namespace nv::analysis::design::test
