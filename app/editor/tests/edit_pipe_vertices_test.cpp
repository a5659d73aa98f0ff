// Pipe vertices: adding to a two-point pipe and into a segment, refused
// places, moving, deleting, straightening in either pick order; runs
// appended and old records dead, markers unset first and not at all when a
// later vertex is refused, customers following; each command one undo
// step, undone exactly.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/undo_restore.h"
#include "editor/pipe_vertices.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

// Pipe 1 from (0,10) to (100,10); pipe 2 from (100,10) to (400,10) a
// polyline through (175,10), (250,10), (325,10). A customer on pipe 1 at
// (50,40).
class VertexTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{1, 10}, {100, 10}, {400, 10}}, {{1, 2}, {2, 3}}, 1);
    for (int32_t n = 1; n <= 3; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), set_pd(p, 94, 1), GetPXYAddress()[p].Active = 1;
    set_pd(1, 9, 99), set_pd(2, 9, 300);
    ReallocVtx(3);
    set_vx(0, 807, 3);
    for (int32_t v = 1; v <= 3; ++v)
      set_vx(v, 801, pd(2, 1)), set_vx(v, 803, 100 + 75.0 * v), set_vx(v, 804, 10), set_vx(v, 802, 0);
    set_pd(2, 28, 4);
    UpdatePXY(2, 1, 3, 0);
    set_cd(1, 406, 50), set_cd(1, 407, 40), set_cd(1, 416, 50), set_cd(1, 417, 10);
    set_cd(1, 433, 1), set_cd(1, 421, 1), set_cd(1, 443, 1);
    set_pd(1, 22, 1);
    set_pictures(400, 400);
    set_view(0, -10, 210, 410, -190);
    start_undo();
  }
  static void preselect(int16_t kind, int32_t r) {
    pick_state().Panel_Item_Kind = kind;
    pick_state().Panel_Item_Record = r;
  }
  static std::vector<double> run_of(int32_t pipe) {
    int32_t f = 0, l = 0;
    GetPXY(pipe, &f, &l);
    std::vector<double> xs;
    for (int32_t v = f; v >= 1 && v <= l; ++v) xs.push_back(vx(v, 803));
    return xs;
  }
};

TEST_F(VertexTest, AddingToATwoPointPipeAndIntoASegment) {
  const StoreSnapshot before = take_snapshot();
  preselect(3, 1);
  click(50, 30);
  CMD_Add_Vtx();
  EXPECT_EQ(pd(1, 28), 4);
  EXPECT_EQ(run_of(1), std::vector<double>{50});
  EXPECT_EQ(vx(0, 807), 4);
  // The length follows the new shape: (1,10)-(50,30)-(100,10).
  EXPECT_NEAR(pd(1, 9), std::hypot(49.0, 20.0) + std::hypot(50.0, 20.0), 1e-3);
  // The customer's tap moves onto the new line: (50,40) falls beyond the
  // end of the first leg and before the start of the second, so its
  // nearest point is the vertex itself.
  EXPECT_NEAR(cd(1, 416), 50, 1e-4);
  EXPECT_NEAR(cd(1, 417), 30, 1e-4);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  // Near the middle of the second segment of three vertices: the second of
  // four, the old run dead, the new one appended.
  preselect(3, 2);
  click(210, 20);
  CMD_Add_Vtx();
  EXPECT_EQ(run_of(2), (std::vector<double>{175, 210, 250, 325}));
  for (int32_t v = 1; v <= 3; ++v) EXPECT_EQ(vx(v, 801), 0) << v;
  EXPECT_EQ(vx(0, 807), 4 + 4);
}

TEST_F(VertexTest, RefusedPlaces) {
  const double places[][2] = {{0, 30}, {50, 0}, {1, 10}, {250, 10}};
  for (const auto& p : places) {
    SetUp();
    preselect(3, p[0] == 250 ? 2 : 1);
    click(p[0], p[1]);
    cancel();
    const StoreSnapshot before = take_snapshot();
    CMD_Add_Vtx();
    EXPECT_EQ(messages().back(), "Bad Vertex Location - Try Again...") << p[0];
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  }
}

// A facility takes no vertex: Add Vertex on a regulator is refused with
// words and changes nothing (it was taken and saved, drawn straight, and no
// pick could reach it to delete it); a vertex a model's files give one is
// left out, its run dead and the link straight, a pipe's kept.
TEST_F(VertexTest, AFacilityTakesNoVertex) {
  set_pd(1, 4, 1);  // pipe 1 is a regulator
  preselect(3, 1);
  click(50, 30);
  cancel();
  const StoreSnapshot before = take_snapshot();
  CMD_Add_Vtx();
  EXPECT_EQ(messages().front(), kFacilityTakesNoVertex);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  // As a file gives it: the regulator holds a run of its own.
  ReallocVtx(4);
  set_vx(4, 801, pd(1, 1)), set_vx(4, 803, 50), set_vx(4, 804, 40), set_vx(4, 802, 0);
  set_vx(0, 807, 4);
  set_pd(1, 28, 4);
  UpdatePXY(1, 4, 4, 0);
  EXPECT_EQ(Drop_Facility_Vertices(), 1);
  EXPECT_TRUE(run_of(1).empty());
  EXPECT_EQ(vx(4, 801), 0);
  EXPECT_EQ(pd(1, 28), 0);
  EXPECT_EQ(run_of(2), (std::vector<double>{175, 250, 325}));
  EXPECT_EQ(Drop_Facility_Vertices(), 0);
}

// With the view's 3D coordinates on, a vertex deleted measures the pipe by
// its points' Z as a vertex moved does (a delete wrote the length in plan),
// and a vertex moved by a click keeps its Z (it became 0).
TEST_F(VertexTest, ThreeDimensionsOnEveryVertexCommandMeasuresWithZ) {
  paint_state().Tab_Settings_Copy[20] = 1;
  set_vx(1, 805, 40), set_vx(3, 805, 40);
  nv::platform::script_answers({NV_ID_YES});
  preselect(3, 2);
  click(251, 11);
  CMD_Del_Vtx();
  ASSERT_EQ(run_of(2), (std::vector<double>{175, 325}));
  // (100,10,0) (175,10,40) (325,10,40) (400,10,0): 85 + 150 + 85.
  EXPECT_NEAR(pd(2, 9), 320, 1e-3);
  SetUp();
  paint_state().Tab_Settings_Copy[20] = 1;
  set_vx(2, 805, 60);
  nv::platform::script_answers({NV_ID_YES});
  preselect(6, 2);
  click(250, 10);
  int32_t pipe = 0, v = 0;
  CMD_Move_Vtx(pipe, v);
  EXPECT_EQ(vx(2, 805), 60) << "the clicked vertex lost its Z";
  paint_state().Tab_Settings_Copy[20] = 0;
}

TEST_F(VertexTest, MovingInPlace) {
  nv::platform::script_answers({NV_ID_YES});
  preselect(6, 2);
  click(250, 60);
  int32_t pipe = 0, v = 0;
  CMD_Move_Vtx(pipe, v);
  EXPECT_EQ(vx(2, 803), 250);
  EXPECT_EQ(vx(2, 804), 60);
  EXPECT_EQ(vx(0, 807), 3);
  EXPECT_NEAR(pd(2, 9), 75 + 2 * std::hypot(75.0, 50.0) + 75, 1e-3);
  EXPECT_EQ(messages(), std::vector<std::string>{"Update Pipe Length..."});
  // Answered No: the length stays.
  SetUp();
  nv::platform::script_answers({NV_ID_NO});
  preselect(6, 2);
  click(250, 60);
  pipe = 0, v = 0;
  CMD_Move_Vtx(pipe, v);
  EXPECT_EQ(pd(2, 9), 300);
}

TEST_F(VertexTest, DeletingAndStraightening) {
  // The only vertex of a polyline: the pipe is a two-point line again.
  preselect(3, 1);
  click(50, 30);
  CMD_Add_Vtx();
  const StoreSnapshot one = take_snapshot();
  nv::platform::script_answers({NV_ID_NO});
  preselect(3, 1);
  click(51, 29);
  CMD_Del_Vtx();
  EXPECT_EQ(pd(1, 28), 0);
  EXPECT_TRUE(run_of(1).empty());
  EXPECT_NEAR(pd(1, 9), std::hypot(49.0, 20.0) + std::hypot(50.0, 20.0), 1e-3);  // No: kept
  Undo_Restore(-1, 0, 0);
  EXPECT_SNAPSHOT_EQ(one, take_snapshot());
  // Cancel at the length question deletes nothing.
  nv::platform::script_answers({NV_ID_CANCEL});
  preselect(3, 1);
  click(51, 29);
  CMD_Del_Vtx();
  EXPECT_SNAPSHOT_EQ(one, take_snapshot());
  // Straightening from the last vertex back to the first removes them all.
  for (bool reverse : {false, true}) {
    SetUp();
    const StoreSnapshot before = take_snapshot();
    nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
    preselect(3, 2);
    click(reverse ? 325 : 175, 11);
    click(reverse ? 175 : 325, 11);
    CMD_Straighten_Pipe();
    EXPECT_EQ(pd(2, 28), 0);
    EXPECT_NEAR(pd(2, 9), 300, 1e-3);
    EXPECT_EQ(undo_state().Undo_Cursor, 1);
    Undo_Restore(-1, 0, 0);
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  }
}

TEST_F(VertexTest, DeletingAVertexMeasuresAPipeOrFittingAndNoFacility) {
  // Pipe 2 as each kind, its middle vertex raised to (250,60); the first
  // vertex deleted with the length to be updated, through the command as a
  // person runs it. A pipe's and a fitting's length is measured along
  // (100,10) (250,60) (325,10) (400,10); the other kinds keep their value.
  const double measured = std::hypot(150.0, 50.0) + std::hypot(75.0, 50.0) + 75;
  struct Case {
    int16_t kind;
    double value, after;
  };
  const Case cases[] = {{0, 300, measured}, {1, 60, 60}, {2, 60, 60},
                        {3, 75, 75},        {4, 1, 1},   {5, 300, measured}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    set_vx(2, 804, 60);
    set_pd(2, 4, c.kind);
    set_pd(2, 9, c.value);
    nv::platform::script_answers({NV_ID_YES});
    preselect(3, 2);
    click(176, 11);
    CMD_Del_Vtx();
    EXPECT_EQ(run_of(2), (std::vector<double>{250, 325}));
    EXPECT_NEAR(pd(2, 9), c.after, 1e-3);
  }
}

TEST_F(VertexTest, EditingOpensTheNearestVertexInThePanel) {
  std::vector<std::pair<int32_t, int16_t>> shown;
  editor_seams().Show_Item_In_Data_Panel = [&](int32_t r, int16_t kind, int16_t) {
    shown.push_back({r, kind});
  };
  click(251, 11);
  int32_t v = 0;
  CMD_Edit_Vtx(1, v);
  EXPECT_EQ(edit_state().Prompts.back(), "Select A Polyline Pipe Vertex...");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (std::pair<int32_t, int16_t>{2, 6}));
  // Given by the caller: no prompt.
  v = 3;
  CMD_Edit_Vtx(0, v);
  EXPECT_EQ(shown.back(), (std::pair<int32_t, int16_t>{3, 6}));
}

TEST_F(VertexTest, MarkersAndRefusedLists) {
  std::vector<std::vector<double>> unset;
  editor_seams().methods["Set_Att_Marker"] = [&](MethodCall& c) { unset.push_back(c.args); };
  // A list with a vertex of another pipe: refused before any marker.
  set_vx(2, 802, 2);
  ReallocVtx(4);
  set_vx(0, 807, 4);
  set_vx(4, 801, pd(1, 1));
  const StoreSnapshot before = take_snapshot();
  int32_t pipe = 2;
  int16_t step = 1;
  EXPECT_EQ(Delete_Pipe_Vertices(pipe, {2, 2, 4}, 2, 0, step), -2);
  EXPECT_TRUE(unset.empty());
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  // A marker vertex is unset before it goes.
  int32_t v = 2;
  pipe = 0;
  EXPECT_EQ(Delete_Pipe_Vertex(pipe, v, 0, step), 0);
  EXPECT_EQ(pipe, 2);
  ASSERT_EQ(unset.size(), 1u);
  EXPECT_EQ(unset[0][0], 0);
  EXPECT_EQ(unset[0][3], 2);
  EXPECT_EQ(run_of(2), (std::vector<double>{175, 325}));
  // A vertex whose owner is no pipe.
  set_vx(4, 801, 999);
  v = 4, pipe = 0;
  EXPECT_EQ(Delete_Pipe_Vertex(pipe, v, 0, step), -1);
}

}  // namespace
}  // namespace nv::editor::test
