// Selecting items of one kind through real waits: picks toggle, windows
// drawn either way with items on the edge, polygons, ALL, Escape, kinds
// that select nothing, the previous selection offered again and the
// data panel's pre-selection; the crossing test on its own. (Beside the
// other editor window tests: its repaints leave the store's label sizes
// set, which the editing tests before it expect fresh.)
#include "editing/highlight.h"
#include "editor/selection/selection.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

class SelectionTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  int draws = 0;
  int32_t result = -1;
  int32_t line_first = 0;

  void SetUp() override {
    EditorWindowTest::SetUp();
    open_sample();
    g = open_editor();
    ASSERT_NE(g, nullptr);
    g->Maximize_Window();
    QApplication::processEvents();
    // Nodes 1-4 along y = 100, node 5 above node 2, node 6 deleted; pipe
    // 3 a regulator, pipe 5 deleted; customer 3 deleted.
    make_model({{100, 100}, {200, 100}, {300, 100}, {400, 100}, {200, 300}, {500, 500}},
               {{1, 2}, {2, 3}, {3, 4}, {2, 5}, {4, 6}}, 3);
    SetPdtVal(3, 4, "", 1);
    SetCdtVal(1, 406, "", 150), SetCdtVal(1, 407, "", 160);
    SetCdtVal(2, 406, "", 260), SetCdtVal(2, 407, "", 160);
    SetCdtVal(3, 406, "", 360), SetCdtVal(3, 407, "", 160);
    DelNode(6);
    DelPipe(5);
    DelCust(3);
    ReadUserText(1, 0, "", 0);
    ReadUGData(1, 0, "", 0);
    DefaultFac();
    ResetPipeFacSettings(1, pipe_count(), 0, "PSIG", 0);
    for (double x : {120.0, 220.0, 320.0}) {
      ReallocTXY(gtx_count() + 1);
      UpdateTXY(GetNextGtxCnt(), x, 250, 5, 0, 0, 0, 0, 0, 0, "T");
    }
    SetGtxVal(3, 625, "", 1);  // deleted
    // Records 1-2 symbols (2 deleted), 3-5 a three-segment line, 6 an image.
    add_ugd(0, 600, 200, 600, 200);
    add_ugd(0, 650, 200, 650, 200);
    SetUgdVal(2, 724, 1);
    const int32_t id = GetNextUgdId();
    line_first = add_ugd(1, 600, 300, 650, 300, id);
    add_ugd(1, 650, 300, 700, 300, id);
    add_ugd(1, 700, 300, 750, 350, id);
    add_ugd(5, 800, 200, 800, 200);
    ResetFacSettings();
    set_view(view_state().View_Tab, 0, 600, 1000, -400);
    Paint_Image(0, 0);
    auto drawn = drawing_calls().DrawPict;
    drawing_calls().DrawPict = [this, drawn](int32_t p1, int32_t p2, int32_t n1, int32_t n2, int32_t c1,
                                             int32_t c2, int32_t t1, int32_t t2, int32_t g1, int32_t g2,
                                             int32_t mode, int16_t* a, int16_t* b, int16_t* c, int32_t o) {
      ++draws;
      return drawn ? drawn(p1, p2, n1, n2, c1, c2, t1, t2, g1, g2, mode, a, b, c, o) : 0;
    };
    editor_seams().Grd_Show_Settings_Page = [](int16_t) { command_state().Panel_Entry_Lock = 0; };
  }
  int32_t add_ugd(int16_t type, double x1, double y1, double x2, double y2, int32_t id = 0) {
    ReallocUgd(ugd_count() + 1);
    const int32_t r = GetNextUgdCnt();
    UpdateUGDXY(r, type, x1, y1, 0, x2, y2, 0, 0, 0, 0, 1, 0);
    SetUgdVal(r, 701, id != 0 ? id : GetNextUgdId());
    SetUgdVal(r, 702, type);
    return r;
  }
  void TearDown() override {
    nv::shell::Drop_Model_Changes();
    EditorWindowTest::TearDown();
  }
  // Runs the selection as the running command does.
  void select(int16_t kind, int16_t pipes_only = 0, int16_t preselect = 0) {
    editor_seams().methods["CMD_Add_Pipe"] = [=, this](MethodCall&) {
      command_state().Multi_Pick_Loop = 1;
      result = Select_Features(preselect, kind, pipes_only);
    };
    CMD__Router(1, 0);
  }
  static std::vector<int32_t> set() { return pick_state().Selection_Set; }
  static A window_corner(double x, double y) { return A::click(x, y, Qt::NoModifier, Qt::Key_W); }
  // A click answered at an exact world point (a posted click lands on
  // the nearest pixel), with the state a modifier or held key gives.
  static A exact(double x, double y, int16_t state = 1, std::function<void()> before = {}) {
    return A::run([=] {
      if (before) before();
      wait_state().Click_Point.X = x;
      wait_state().Click_Point.Y = y;
      wait_state().Click_State = state;
    });
  }
  static A polygon_start(double x, double y) { return A::click(x, y, Qt::NoModifier, Qt::Key_P); }
  static A typed_all(double x, double y) {
    return exact(x, y, 2, [] { gdi()->GDI_TXT->setText("ALL"); });  // ALL, then Enter
  }
};

TEST_F(SelectionTest, PicksToggleAndTheSetComesOutAscending) {
  push(A::click(300, 101));  // node 3
  push(A::click(201, 100));  // node 2
  push(A::click(301, 100));  // node 3 again: out
  push(A::click(100, 99));   // node 1
  push(A::right_click(900, 500));
  select(2);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(set(), (std::vector<int32_t>{2, 1, 2}));
  EXPECT_EQ(editor_seams().Selection_Kind, 2);
  // Pipes only: a pick on the regulator beeps and selects nothing.
  const int before = beeps();
  push(A::click(350, 101));
  push(A::click(150, 101));
  push(A::right_click(900, 500));
  select(3, 1);
  EXPECT_EQ(set(), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(beeps(), before + 1);
  EXPECT_EQ(editor_seams().Selection_Kind, 3);
}

TEST_F(SelectionTest, WindowsEitherWayTakePipesWithBothEndsAndRedrawOnce) {
  // Drawn top-right to bottom-left and the other way; nodes 2 and 3 on
  // its edges.
  for (auto corners : {std::pair{std::pair{300.0, 150.0}, std::pair{200.0, 50.0}},
                       std::pair{std::pair{200.0, 50.0}, std::pair{300.0, 150.0}}}) {
    push(exact(corners.first.first, corners.first.second, 4));
    push(exact(corners.second.first, corners.second.second, 1, [this] { draws = 0; }));
    int at_end = -1;
    push(A::run([&] {
      at_end = draws;
      ScriptedInput::post(A::right_click(900, 500));
    }));
    select(3);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(set(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(at_end, 1);  // the whole kind once
  }
  // A real W+click starts a window as well.
  push(window_corner(150, 50));
  push(A::click(350, 150));
  push(A::right_click(900, 500));
  select(3);
  EXPECT_EQ(set(), (std::vector<int32_t>{1, 2}));
  // A window over pipes 1 and 2 after picking pipe 2: pipe 2 leaves.
  push(A::click(250, 101));
  push(window_corner(90, 90));
  push(A::click(310, 110));
  push(A::right_click(900, 500));
  select(3);
  EXPECT_EQ(set(), (std::vector<int32_t>{1, 1}));
  // Nodes: the window takes live nodes only (node 6 is deleted).
  push(window_corner(0, 0));
  push(A::click(999, 599));
  push(A::right_click(900, 500));
  select(2);
  EXPECT_EQ(set(), (std::vector<int32_t>{5, 1, 2, 3, 4, 5}));
}

TEST_F(SelectionTest, PolygonsEncloseWhatLiesInside) {
  // A rectangle with vertical sides around nodes 2 and 3.
  push(polygon_start(150, 50));
  push(A::click(350, 50));
  push(A::click(350, 150));
  push(A::click(150, 150));
  push(A::right_click(900, 500));  // closes
  push(A::right_click(900, 500));  // ends
  select(2);
  EXPECT_EQ(set(), (std::vector<int32_t>{2, 2, 3}));
  // Two vertices make no area.
  push(polygon_start(150, 50));
  push(A::click(350, 150));
  push(A::right_click(900, 500));
  push(A::right_click(900, 500));
  select(2);
  EXPECT_EQ(result, 0);
  // Escape inside a polygon keeps what was picked before it.
  push(A::click(100, 100));
  push(polygon_start(150, 50));
  push(A::click(350, 50));
  push(A::esc());
  select(2);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(set(), (std::vector<int32_t>{1, 1}));
  // A line is taken whole, by every one of its segments.
  push(polygon_start(590, 280));
  push(A::click(760, 280));
  push(A::click(760, 360));
  push(A::click(590, 360));
  push(A::right_click(900, 500));
  push(A::right_click(900, 500));
  select(1);
  EXPECT_EQ(set(), (std::vector<int32_t>{3, line_first, line_first + 1, line_first + 2}));
}

TEST_F(SelectionTest, CrossingTestCountsAVertexAtThePointsHeightOnce) {
  auto& v = selection_state().Polygon_Vertices;
  v = {{5, 0, 0}, {10, 5, 0}, {5, 10, 0}, {0, 5, 0}, {5, 0, 0}};
  const PolygonBox box{0, 0, 10, 10};
  struct Case {
    double x, y;
    int16_t inside;
  } cases[] = {{5, 5, 1}, {1, 5, 1}, {9, 5, 1},  {5, 1, 1},  {5, 9.5, 1}, {9, 9, 0},
               {1, 1, 0}, {0, 5, 0}, {10, 5, 0}, {5, 10, 0}, {-1, 5, 0}};
  for (const Case& c : cases) EXPECT_EQ(Point_In_Polygon(c.x, c.y, box, 4), c.inside) << c.x << "," << c.y;
  // A square with vertical sides.
  v = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  EXPECT_EQ(Point_In_Polygon(5, 5, box, 4), 1);
  EXPECT_EQ(Point_In_Polygon(5, 0, box, 4), 0);  // on the box: outside
}

TEST_F(SelectionTest, AllTakesEveryLiveItemOfTheKind) {
  push(typed_all(900, 500));
  select(3);
  EXPECT_EQ(set(), (std::vector<int32_t>{4, 1, 2, 3, 4}));
  push(typed_all(900, 500));
  select(3, 1);  // pipes only: not the regulator
  EXPECT_EQ(set(), (std::vector<int32_t>{3, 1, 2, 4}));
  push(typed_all(900, 500));
  select(4);
  EXPECT_EQ(set(), (std::vector<int32_t>{2, 1, 2}));
  push(typed_all(900, 500));
  select(9);
  EXPECT_EQ(set(), (std::vector<int32_t>{2, 1, 2}));
  push(typed_all(900, 500));
  select(8);
  EXPECT_EQ(set(), (std::vector<int32_t>{1, 1}));
  push(typed_all(900, 500));
  select(10);
  EXPECT_EQ(set(), (std::vector<int32_t>{1, 6}));
  // Once something is selected the same entry is a pick.
  push(A::click(100, 100));
  push(typed_all(200, 100));
  push(A::right_click(900, 500));
  select(2);
  EXPECT_EQ(set(), (std::vector<int32_t>{2, 1, 2}));
}

TEST_F(SelectionTest, EscapeAndUnknownKindsSelectNothing) {
  push(A::click(100, 100));
  push(A::esc());
  editor_seams().Selection_Kind = 4;
  select(2);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(set(), (std::vector<int32_t>{0}));
  EXPECT_EQ(editor_seams().Selection_Kind, 4);  // kept
  const int before = beeps();
  push(A::click(100, 100));
  push(A::right_click(900, 500));
  select(5);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(beeps(), before + 1);
  EXPECT_EQ(set(), (std::vector<int32_t>{0}));
}

TEST_F(SelectionTest, PreselectionAndThePreviousSelection) {
  pick_state().Panel_Item_Kind = 3;
  pick_state().Panel_Item_Record = 2;
  push(A::right_click(900, 500));
  select(3, 0, 1);
  EXPECT_EQ(set(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(g->LBL[1]->text().toStdString().rfind("1 Selected - Select Another Feature", 0), 0u);
  // The panel's item of the kind: not asked.
  take_messages();
  EXPECT_EQ(Ask_Use_Previous_Selection(3), 7);
  pick_state().Panel_Item_Kind = -1;
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO, NV_ID_CANCEL});
  EXPECT_EQ(Ask_Use_Previous_Selection(3), 6);
  EXPECT_EQ(Ask_Use_Previous_Selection(3), 7);
  EXPECT_EQ(Ask_Use_Previous_Selection(3), 2);
  EXPECT_EQ(take_messages(), std::vector<std::string>(3, "Use Previous Pipe Selection..."));
  // Another kind, a set a query filled, a set whose items were deleted.
  EXPECT_EQ(Ask_Use_Previous_Selection(2), 7);
  editor_seams().Selection_Kind = 0;
  EXPECT_EQ(Ask_Use_Previous_Selection(3), 7);
  editor_seams().Selection_Kind = 3;
  pick_state().Selection_Set = {0};
  EXPECT_EQ(Ask_Use_Previous_Selection(3), 7);
  EXPECT_TRUE(take_messages().empty());
}

}  // namespace
}  // namespace nv::editor::test
