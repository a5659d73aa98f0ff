// Facilities inserted into a pipe: both orders of the two points, the
// direction a regulator, compressor or valve takes, the remaining pipe's
// whole length, the node flags, customers leaving the facility's piece;
// the checks, a cancel at each prompt, one undo and its redo; the
// facility's name under the design methods.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/command_support.h"
#include "editing/undo_restore.h"
#include "editor/insert_facility.h"
#include "editor/tap_pipe.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "model/graphic_settings_file.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

// Pipe 1 from node 1 (0,0) to node 2 (100,0), 100 long, drops in PSIG.
class InsertFacilityTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}}, {{1, 2}});
    for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1), set_nd(n, 303, 1), set_nd(n, 306, 1);
    set_pd(1, 32, 1), set_pd(1, 9, 100), set_pd(1, 94, 1);
    set_pd_text(1, 15, "PSIG");
    set_pd(1, 96, 1);
    ResetPipeFacSettings(1, 1, 1, "PSIG", 0);  // the link and its nodes active
    set_pictures(400, 400);
    set_view(0, -50, 100, 150, -100);
    bind_edit_methods(editor_seams().methods);
    pick_state().Panel_Item_Kind = 3;
    pick_state().Panel_Item_Record = 1;
    start_undo();
  }
  void tap_at(double x) {
    click(x, 0);
    yes.push_back(NV_ID_YES);
  }
  void run(int16_t kind) {
    nv::platform::script_answers(yes);
    int16_t k = kind;
    CMD_Insert_Facility(k);
  }
  std::vector<int32_t> yes;
};

struct Order {
  const char* name;
  bool tap_first;
  int32_t existing;  // the end node picked
  // The facility's record after the split and its ends as stored.
  int32_t facility;
  bool facility_from_existing;  // regulator: runs from the existing node
};

TEST_F(InsertFacilityTest, BothOrdersOfThePointsAndEachKindsDirection) {
  // Tap at 40. P keeps the piece from node 1 to the tap node, record 2
  // the piece from the tap node to node 2.
  const Order orders[] = {{"from node, then tap", false, 1, 1, true},
                          {"to node, then tap", false, 2, 2, true},
                          {"tap, then from node", true, 1, 1, false},
                          {"tap, then to node", true, 2, 2, false}};
  for (int16_t kind : {1, 2, 3}) {
    for (const Order& o : orders) {
      SCOPED_TRACE(std::string(o.name) + " kind " + std::to_string(kind));
      SetUp();
      yes.clear();
      const double ex = o.existing == 1 ? 0 : 100;
      if (o.tap_first) {
        tap_at(40);
        click(ex, 0);
      } else {
        click(ex, 0);
        tap_at(40);
      }
      type(kind == 3 ? "V-1" : "S-1");
      type(kind == 3 ? "75" : "60");
      run(kind);
      EXPECT_TRUE(answers.empty());
      EXPECT_EQ(dialog_result(), 0);
      ASSERT_EQ(pipe_count(), 2);
      ASSERT_EQ(node_count(), 3);
      const int32_t tap = 3, f = o.facility, rest = 3 - o.facility;
      EXPECT_EQ(pdi(f, 4), kind);
      EXPECT_EQ(pdi(rest, 4), 0);
      EXPECT_EQ(pd_text(f, 7), kind == 3 ? "V-1" : "S-1");
      EXPECT_FLOAT_EQ(float(pd(f, 9)), kind == 3 ? 75.0f : 60.0f);
      EXPECT_EQ(pd(rest, 9), 100);  // the whole length of the pipe
      // A valve keeps its piece's direction; a regulator or compressor
      // runs from the first point to the second.
      int32_t from = f == 1 ? 1 : tap, to = f == 1 ? tap : 2;
      if (kind != 3) {
        const int32_t first = o.tap_first ? tap : o.existing;
        from = first, to = first == tap ? o.existing : tap;
      }
      EXPECT_EQ(pdi(f, 81), from);
      EXPECT_EQ(pdi(f, 82), to);
      if (kind != 3) {
        EXPECT_EQ(pd_text(f, 10), "PSIG");
        EXPECT_EQ(pd(f, 94), 1);
      }
      const int32_t first = o.tap_first ? tap : o.existing, second = o.tap_first ? o.existing : tap;
      EXPECT_EQ(nd(first, 303), 1);
      EXPECT_EQ(nd(first, 306), 0);
      EXPECT_EQ(nd(second, 303), kind == 3 ? 1 : 0);
      EXPECT_EQ(nd(second, 306), 0);
      EXPECT_EQ(pd(f, 32), 1);
    }
  }
}

TEST_F(InsertFacilityTest, OneUndoGivesBackThePipeAndItsNodesAndRedoTheFacility) {
  const StoreSnapshot before = take_snapshot();
  click(100, 0);
  tap_at(40);
  type("R-2");
  type("55");
  run(1);
  const StoreSnapshot after = take_snapshot();
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_EQ(nd(2, 303), 1);  // the existing end's flag is back
  CMD_Redo();
  EXPECT_SNAPSHOT_EQ(after, take_snapshot());
}

TEST_F(InsertFacilityTest, ACancelOrAFailedCheckLeavesNothingBehind) {
  struct Case {
    const char* name;
    std::function<void()> script;
  };
  const Case cases[] = {
      {"first point", [this] { cancel(); }},
      {"second point after a node",
       [this] {
         click(0, 0);
         cancel();
       }},
      {"second point after a tap",
       [this] {
         tap_at(40);
         cancel();
       }},
      {"size",
       [this] {
         click(0, 0);
         tap_at(40);
         cancel();
       }},
      {"pressure",
       [this] {
         tap_at(40);
         click(100, 0);
         type("R");
         cancel();
       }},
      {"both points existing, then a cancel",
       [this] {
         click(0, 0);
         click(100, 0);  // an existing node where a tap is wanted
         cancel();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    yes.clear();
    const StoreSnapshot before = take_snapshot();
    c.script();
    run(1);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(dialog_result(), -1);
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    const auto m = messages();
    if (std::string(c.name).rfind("both", 0) == 0) {
      EXPECT_NE(std::find(m.begin(), m.end(), "One Of The Nodes Must Be A New Node Location"), m.end());
    }
  }
}

TEST_F(InsertFacilityTest, ANodeOffThePipeIsRefusedWithABeep) {
  ReallocNdt(3);
  ReallocNXY(3);
  const int32_t n = GetNextNdtCnt();
  set_nd(n, 377, GetNextNid()), set_nd(n, 332, 1), set_nd(n, 321, 50), set_nd(n, 322, 80);
  InitNXY(n);
  nv::platform::desktop_record().beeps = 0;
  click(50, 80);  // a node, but not an end of the pipe
  click(0, 0);
  tap_at(40);
  type("V");
  type("100");
  run(3);
  EXPECT_EQ(nv::platform::desktop_record().beeps, 1);
  EXPECT_EQ(pdi(1, 4), 3);
}

TEST_F(InsertFacilityTest, CustomersOfTheFacilitysPieceGoToTheRemainingPipe) {
  // A customer tapped at 20 loads node 1 with 10.
  ReallocCdt(1);
  ReallocCXY(1);
  const int32_t c = GetNextCdtCnt();
  set_cd(c, 401, GetNextCid()), set_cd(c, 433, 1), set_cd(c, 443, 1), set_cd(c, 403, 1);
  set_cd(c, 421, 1), set_cd(c, 404, 10), set_cd(c, 426, 1), set_cd(c, 444, 1);
  set_cd(c, 406, 20), set_cd(c, 407, 10), set_cd(c, 416, 20), set_cd(c, 417, 0);
  set_pd(1, 22, 1);
  set_nd(1, 341, 10);
  start_undo();
  click(0, 0);
  tap_at(40);
  type("R");
  type("50");
  run(1);
  // The facility is pipe 1 (node 1 to the tap node); the customer is on
  // record 2, whose from node is the tap node.
  EXPECT_EQ(pdi(1, 4), 1);
  EXPECT_EQ(cdi(c, 433), 2);
  EXPECT_EQ(pd(1, 22), 0);
  EXPECT_EQ(pd(2, 22), 1);
  EXPECT_EQ(nd(1, 341), 0);
  EXPECT_EQ(nd(3, 341), 10);
}

TEST_F(InsertFacilityTest, AFacilityMadeStraightOwnsNoVertices) {
  // Pipe 1 a polyline through (25,10) and (75,10), tapped at (50,10): the
  // facility's piece leaves its vertex dead, the remaining pipe keeps its
  // own; one undo gives back the polyline, and the facility is drawn in
  // plan.
  auto owned = [](int32_t link) {
    std::vector<double> xs;
    for (int32_t v = 1; v <= int32_t(vx(0, 807)); ++v)
      if (vx(v, 801) == pd(link, 1)) xs.push_back(vx(v, 803));
    return xs;
  };
  for (int32_t existing : {1, 2}) {
    SCOPED_TRACE(existing);
    SetUp();
    yes.clear();
    ReallocVtx(2);
    set_vx(0, 807, 2);
    for (int32_t v = 1; v <= 2; ++v)
      set_vx(v, 801, pd(1, 1)), set_vx(v, 803, v == 1 ? 25 : 75), set_vx(v, 804, 10);
    set_pd(1, 28, 4);
    UpdatePXY(1, 1, 2, 0);
    const StoreSnapshot before = take_snapshot();
    click(existing == 1 ? 0 : 100, 0);
    click(50, 10);
    yes.push_back(NV_ID_YES);
    type("V-1");
    type("75");
    run(3);
    ASSERT_EQ(pipe_count(), 2);
    const int32_t facility = existing == 1 ? 1 : 2, rest = 3 - facility;
    EXPECT_EQ(pdi(facility, 4), 3);
    EXPECT_EQ(pd(facility, 28), 0);
    EXPECT_TRUE(owned(facility).empty());
    EXPECT_EQ(owned(rest), std::vector<double>{existing == 1 ? 75.0 : 25.0});
    EXPECT_FLOAT_EQ(float(pd(facility, 9)), 75);
    EXPECT_NEAR(pd(facility, 119), std::hypot(50.0, 10.0), 1e-3);
    Undo_Restore(-1, 0, 1);
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  }
}

TEST_F(InsertFacilityTest, TheRegulatorIsAGovernorUnderTheUkMethods) {
  nv::model::graphic_settings().Drawing_Options[21] = 1;
  for (int16_t method : {0, 100, 101}) {
    SCOPED_TRACE(method);
    SetUp();
    yes.clear();
    nv::model::graphic_settings().Drawing_Options[21] = 1;
    nv::shell::model_values().Design_Method = method;
    edit_state().Prompts.clear();
    click(0, 0);
    tap_at(40);
    right_click();  // the new tap node's data
    type("R");
    type("50");
    right_click();  // the facility's data
    run(1);
    const auto& p = edit_state().Prompts;
    const std::string want = std::string("Enter The New ") + (method == 0 ? "Regulator" : "Governor") +
                             " Data - Or Right-Click To Finish...";
    EXPECT_NE(std::find(p.begin(), p.end(), want), p.end());
  }
  nv::model::graphic_settings().Drawing_Options[21] = 0;
  nv::shell::model_values().Design_Method = 0;
}

}  // namespace
}  // namespace nv::editor::test
