// Service-line pipes turned into customers: which end becomes the tap, the
// tolerance in length units and in coordinate units, a customer matched at
// the far end moving its load, bends carried from the tap end with their
// service-line types, the pipes deleted, the service-line facility kept out
// of the main search and given back on every way out; aborts, undo, redo.
#include <gtest/gtest.h>

#include <algorithm>

#include "editing/undo_restore.h"
#include "editor/service_pipes_to_customers.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/command_table.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

constexpr int32_t kMains = 1, kServices = 5;

// Main pipe 1 (0,0)-(200,0) and main pipe 5 (0,300)-(200,300), facility 1.
// Service-line pipes, facility 5:
//   2 (50,0)-(50,40), a polyline bent at (45,20), tapped at its from end;
//   3 (120,50)-(120,0.5), bent at (130,40) then (125,20) (a marker), tapped
//     at its to end;
//   4 (170,0)-(170,30), straight, with customer 1 standing at (171,30) on
//     main 5 (2 units of 10, half on each of nodes 9 and 10);
//   6 (50,0)-(58,40), straight, from the same node as pipe 2.
class ServicePipesTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0},
                {200, 0},
                {50, 0},
                {50, 40},
                {120, 50},
                {120, 0.5},
                {170, 0},
                {170, 30},
                {0, 300},
                {200, 300},
                {58, 40}},
               {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {3, 11}}, 1);
    for (int32_t n = 1; n <= node_count(); ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= pipe_count(); ++p) {
      set_pd(p, 32, 1), set_pd(p, 94, 1);
      set_pd(p, 17, p == 1 || p == 5 ? kMains : kServices);
      GetPXYAddress()[p].Active = 1;
    }
    FreeFac();
    ReallocFac(3);
    const struct {
      const char* name;
      int32_t id;
    } facs[] = {{"UnSpecified", 0}, {"Mains", kMains}, {"Services", kServices}};
    for (int16_t r = 1; r <= 3; ++r) {
      SetFacVal(r, 1, facs[r - 1].name, 0);
      SetFacVal(r, 2, "", facs[r - 1].id);
      SetFacVal(r, 6, "", 1);
    }
    bend(2, {{45, 20, 0, 1.5f}});
    bend(3, {{130, 40, 0, 2.5f}, {125, 20, 2, 3.5f}});
    set_cd(1, 406, 171), set_cd(1, 407, 30);
    set_cd(1, 433, 5), set_cd(1, 421, 2), set_cd(1, 404, 10), set_cd(1, 444, 1);
    set_cd(1, 403, 3), set_cd(1, 427, 0), set_cd(1, 426, 1), set_cd(1, 443, 1);
    set_cd(1, 416, 171), set_cd(1, 417, 300);
    UpdateCXY(1, -1, -1, 0, 1);
    set_pd(5, 22, 1);
    set_nd(9, 341, 10), set_nd(10, 341, 10);
    set_view(0, -50, 350, 250, -50);
    nv::shell::model_values().Report_Options[21] = "0.5";
    edit_seams().Prompt_List_Code = [] { return kServices; };
    start_undo();
  }
  // The facility table made here is no later test's.
  void TearDown() override {
    FreeFac();
    EditTest::TearDown();
  }
  struct Bend {
    double x, y;
    int16_t type;
    float z;
  };
  void bend(int32_t pipe, const std::vector<Bend>& pts) {
    const int32_t v0 = int32_t(vx(0, 807));
    ReallocVtx(v0 + int32_t(pts.size()));
    for (size_t i = 0; i < pts.size(); ++i) {
      const int32_t v = v0 + 1 + int32_t(i);
      set_vx(v, 801, pd(pipe, 1)), set_vx(v, 802, pts[i].type);
      set_vx(v, 803, pts[i].x), set_vx(v, 804, pts[i].y), set_vx(v, 805, pts[i].z);
    }
    set_vx(0, 807, v0 + int32_t(pts.size()));
    set_pd(pipe, 28, 4);
    UpdatePXY(pipe, v0 + 1, v0 + int32_t(pts.size()), 0);
  }
  // The customer standing at the point, 0 none.
  static int32_t cust_at(double x, double y) {
    for (int32_t c = 1; c <= cust_count(); ++c)
      if (GetCdtChanged(c) >= 0 && cd(c, 406) == x && cd(c, 407) == y) return c;
    return 0;
  }
  static std::vector<Bend> bends_of(int32_t c) {
    std::vector<Bend> out;
    if (cdi(c, 418) != 4) return out;
    for (int32_t v = cdi(c, 451); v > 0 && v <= cdi(c, 452); ++v) {
      EXPECT_EQ(vx(v, 801), cd(c, 401)) << "vertex " << v;
      out.push_back({vx(v, 803), vx(v, 804), int16_t(vx(v, 802)), float(vx(v, 805))});
    }
    return out;
  }
  static int16_t active(int32_t p) { return GetPXYAddress()[p].Active; }
  // Notes the default the prompt offered, then types over it.
  void type_over(std::string& offered, const std::string& text) {
    answers.push_back([&offered, text] {
      offered = edit_state().Typed_Text;
      edit_state().Typed_Text = text;
      wait_state().Click_State = 2;
    });
  }
  void run_2(const std::string& tolerance) {
    type("Services");
    type(tolerance);
    int16_t match = 0;
    CMD_Convert_Service_Lines_2(match);
  }
};

TEST_F(ServicePipesTest, PipesOfTheFacilityBecomeCustomersAndGo) {
  run_2("2");
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "Processing Complete - 4 Service Lines Processed, - 3 Customers Added..."});
  EXPECT_EQ(dialog_result(), 0);
  EXPECT_EQ(cust_count(), 4);
  struct Want {
    double x, y, tap_x, tap_y;
    std::vector<Bend> bends;
  };
  const Want wants[] = {
      // Pipe 2: the from end touches the main; one ordinary bend.
      {50, 40, 50, 0, {{45, 20, 1, 1.5f}}},
      // Pipe 3: tapped at its to end, so its bends come last to first;
      // the pipe's segment marker is a service-line marker.
      {120, 50, 120, 0, {{125, 20, 3, 3.5f}, {130, 40, 1, 2.5f}}},
      // Pipe 6: it shares its tap with pipe 2, but a service line is never
      // taken for the main.
      {58, 40, 50, 0, {}},
      // Pipe 4: customer 1 within 2 of its far end is taken and keeps its
      // place.
      {171, 30, 170, 0, {}},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(testing::Message() << "customer at " << w.x << "," << w.y);
    const int32_t c = cust_at(w.x, w.y);
    ASSERT_GT(c, 0);
    EXPECT_DOUBLE_EQ(cd(c, 416), w.tap_x);
    EXPECT_DOUBLE_EQ(cd(c, 417), w.tap_y);
    EXPECT_EQ(cd(c, 433), 1);
    EXPECT_EQ(cd(c, 418), w.bends.empty() ? 0 : 4);
    const auto got = bends_of(c);
    ASSERT_EQ(got.size(), w.bends.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, w.bends[i].x);
      EXPECT_EQ(got[i].y, w.bends[i].y);
      EXPECT_EQ(got[i].type, w.bends[i].type);
      EXPECT_EQ(got[i].z, w.bends[i].z);
    }
  }
  EXPECT_EQ(cust_at(50, 40) > 1 && cust_at(171, 30) == 1, true);
  // Customer 1 took its 2 x 10 off nodes 9 and 10 and onto the new
  // main's nodes, 10 on each; the counts follow.
  EXPECT_DOUBLE_EQ(nd(9, 341), 0);
  EXPECT_DOUBLE_EQ(nd(10, 341), 0);
  EXPECT_DOUBLE_EQ(nd(1, 341), 10);
  EXPECT_DOUBLE_EQ(nd(2, 341), 10);
  EXPECT_EQ(pd(5, 22), 0);
  EXPECT_EQ(pd(1, 22), 4);
  for (int32_t p : {2, 3, 4, 6}) EXPECT_EQ(pd(p, 32), -1) << p;
  for (int32_t n : {3, 4, 5, 6, 7, 8, 11}) EXPECT_EQ(nd(n, 332), -1) << n;
  for (int32_t p : {1, 5}) EXPECT_EQ(active(p), 1) << p;
}

TEST_F(ServicePipesTest, OneUndoStepAndRedo) {
  const StoreSnapshot before = take_snapshot();
  run_2("2");
  messages();
  const StoreSnapshot after = take_snapshot();
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 1);
  // Every pipe back, still found by the main search.
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  for (int32_t p = 1; p <= 6; ++p) EXPECT_EQ(active(p), 1) << p;
  CMD_Redo();
  EXPECT_SNAPSHOT_EQ(after, take_snapshot());
}

TEST_F(ServicePipesTest, TheSearchSettingComesBackOnEveryWayOut) {
  // Each pipe keeps its own flag, the one that was off included.
  GetPXYAddress()[4].Active = 0;
  struct Way {
    const char* name;
    std::function<void()> answers;
    std::string message;
  };
  const Way ways[] = {
      {"abort at the facility", [this] { cancel(); },
       "Processing Complete - 0 Service Lines Processed, - 0 Customers Added..."},
      {"abort at the tolerance",
       [this] {
         type("Services");
         cancel();
       },
       "Processing Complete - 0 Service Lines Processed, - 0 Customers Added..."},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    const StoreSnapshot before = take_snapshot();
    w.answers();
    int16_t match = 0;
    CMD_Convert_Service_Lines_2(match);
    EXPECT_EQ(dialog_result(), -1);
    EXPECT_EQ(messages(), std::vector<std::string>{w.message});
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    EXPECT_EQ(undo_state().Undo_Cursor, 0);
    for (int32_t p = 1; p <= 6; ++p) EXPECT_EQ(active(p), p == 4 ? 0 : 1) << p;
  }
  // A facility the table does not hold is asked for again.
  int calls = 0;
  edit_seams().Prompt_List_Code = [&calls] { return ++calls == 1 ? 77 : kServices; };
  type("Nothing");
  type("Services");
  cancel();
  int16_t match = 0;
  CMD_Convert_Service_Lines_2(match);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(active(4), 0);
  EXPECT_EQ(active(2), 1);
}

TEST_F(ServicePipesTest, ToleranceInCoordinateUnitsDecidesTheMatch) {
  // 0.5 leaves customer 1 (1 away from pipe 4's far end) alone: a new
  // customer is added there and customer 1 stays on main 5.
  nv::shell::model_values().Length_Units = "Inches";
  std::string offered;
  type("Services");
  type_over(offered, "0.5");
  int16_t match = 0;
  CMD_Convert_Service_Lines_2(match);
  EXPECT_EQ(offered, "0.5");
  EXPECT_EQ(messages().back(), "Processing Complete - 4 Service Lines Processed, - 4 Customers Added...");
  EXPECT_EQ(cd(1, 433), 5);
  EXPECT_DOUBLE_EQ(nd(9, 341), 10);
  EXPECT_GT(cust_at(170, 30), 1);
  const auto& p = edit_state().Prompts;
  EXPECT_NE(std::find(p.begin(), p.end(), "Customer Location Fuzzy Tolerance"), p.end());
}

TEST_F(ServicePipesTest, SelectedPipesWithoutAFacility) {
  pick_state().Selection_Set = {2, 3, 4};
  type("2");
  int16_t match = 1;
  CMD_Convert_Service_Lines_2(match);
  EXPECT_EQ(messages().back(), "Processing Complete - 2 Service Lines Processed, - 1 Customers Added...");
  EXPECT_EQ(pd(2, 32), 1);
  EXPECT_EQ(pd(3, 32), -1);
  EXPECT_EQ(pd(4, 32), -1);
  EXPECT_EQ(cd(1, 433), 1);
  const int32_t c = cust_at(120, 50);
  ASSERT_GT(c, 0);
  EXPECT_EQ(bends_of(c).size(), 2u);
}

// A tolerance that is no number is refused in words naming the prompt's
// field (its unit dropped), and nothing is converted.
TEST_F(ServicePipesTest, AToleranceThatIsNoNumberIsRefusedNamingItsPrompt) {
  nv::shell::model_values().Length_Units = "Inches";
  const int32_t customers = cust_count();
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first);
    std::string offered;
    type("Services");
    type_over(offered, "abc");
    int16_t match = 0;
    if (first)
      CMD_Convert_Service_Lines();
    else
      CMD_Convert_Service_Lines_2(match);
    const auto said = messages();
    ASSERT_FALSE(said.empty());
    // The second command then reports what it did: nothing.
    EXPECT_EQ(said[0], std::string("Invalid Number For The ") +
                           (first ? "Fuzzy Tolerance" : "Customer Location Fuzzy Tolerance") +
                           " - Enter A Numeric Value...");
    EXPECT_EQ(cust_count(), customers);
  }
}

TEST_F(ServicePipesTest, TheFirstCommandKeepsThePipes) {
  // 540 inches is 45 feet: pipe 3's customer end is 50 from a main, its
  // tap end 0.5; pipes 2, 4 and 6 have both ends within 45 and are left.
  nv::shell::model_values().Length_Units = "Inches";
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    std::string offered;
    type("Services");
    type_over(offered, "540");
    CMD_Convert_Service_Lines();
    EXPECT_EQ(messages().back(), "Processing Complete - 4 Service Lines Processed, - 1 Customers Added...");
    EXPECT_EQ(cust_count(), 1 + run);
    const int32_t c = cust_count();
    EXPECT_EQ(cd(c, 406), 120);
    EXPECT_EQ(cd(c, 407), 50);
    EXPECT_DOUBLE_EQ(cd(c, 416), 120);
    EXPECT_DOUBLE_EQ(cd(c, 417), 0);
    EXPECT_EQ(cd(c, 433), 1);
    for (int32_t p = 1; p <= 6; ++p) EXPECT_EQ(pd(p, 32), 1) << p;
    for (int32_t p = 1; p <= 6; ++p) EXPECT_EQ(active(p), 1) << p;
    // The kept setting, 0.5 in coordinate units (feet), offered in the
    // prompt's inches.
    EXPECT_EQ(offered, "6");
  }
  EXPECT_NE(std::find(edit_state().Prompts.begin(), edit_state().Prompts.end(), "Fuzzy Tolerance, Inches"),
            edit_state().Prompts.end());
  EXPECT_EQ(undo_state().Undo_Cursor, 2);

  // A name that is no facility type converts nothing, and an abort at
  // either prompt reports zero counts.
  const StoreSnapshot before = take_snapshot();
  for (int k = 0; k < 3; ++k) {
    if (k == 0) type("No Such Type"), type("540");
    if (k == 1) cancel();
    if (k == 2) type("Services"), cancel();
    CMD_Convert_Service_Lines();
    EXPECT_EQ(messages().back(), "Processing Complete - 0 Service Lines Processed, - 0 Customers Added...")
        << k;
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  }
}

// The type offered for the service-line pipes is a service line's, never
// the mains' own; a table with no type but the mains' says so and asks
// nothing.
TEST_F(ServicePipesTest, TheTypeOfferedIsAServiceLinesType) {
  nv::shell::model_values().Length_Units = "Inches";
  std::string offered, tolerance;
  type_over(offered, "Services");
  type_over(tolerance, "540");
  CMD_Convert_Service_Lines();
  EXPECT_EQ(offered, "Services");
  EXPECT_EQ(messages().back(), "Processing Complete - 4 Service Lines Processed, - 1 Customers Added...");

  FreeFac();
  ReallocFac(1);
  SetFacVal(1, 1, "UnSpecified", 0);
  SetFacVal(1, 2, "", 0);
  const StoreSnapshot before = take_snapshot();
  const size_t prompts = edit_state().Prompts.size();
  CMD_Convert_Service_Lines();
  EXPECT_EQ(edit_state().Prompts.size(), prompts);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(ServicePipesTest, AMatchedCustomerLosesItsOldBends) {
  // Customer 1 had a bent service line to main 5; pipe 4 is straight, so
  // its old run goes and it keeps a straight line to its new tap.
  const int32_t v0 = int32_t(vx(0, 807));
  ReallocVtx(v0 + 2);
  for (int32_t k = 1; k <= 2; ++k)
    set_vx(v0 + k, 801, cd(1, 401)), set_vx(v0 + k, 802, 1), set_vx(v0 + k, 803, 171 + k),
        set_vx(v0 + k, 804, 100 * k);
  set_vx(0, 807, v0 + 2);
  set_cd(1, 418, 4);
  UpdateCXY(1, v0 + 1, v0 + 2, 0, 1);
  const StoreSnapshot before = take_snapshot();
  run_2("2");
  messages();
  EXPECT_EQ(cd(1, 418), 0);
  EXPECT_EQ(cd(1, 451), 0);
  EXPECT_EQ(cd(1, 452), 0);
  for (int32_t k = 1; k <= 2; ++k) EXPECT_EQ(vx(v0 + k, 801), 0) << k;
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(ServicePipesTest, TheFirstCommandIsOneUndoStep) {
  const StoreSnapshot before = take_snapshot();
  type("Services");
  type("1");
  CMD_Convert_Service_Lines();
  EXPECT_EQ(messages().back(), "Processing Complete - 4 Service Lines Processed, - 4 Customers Added...");
  const StoreSnapshot after = take_snapshot();
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  CMD_Redo();
  EXPECT_SNAPSHOT_EQ(after, take_snapshot());
}

TEST_F(ServicePipesTest, RouterRows) {
  std::vector<MethodCall> calls;
  editor_seams().on_call = [&](const MethodCall& c) { calls.push_back(c); };
  bind_service_pipe_methods(editor_seams().methods);
  cancel();
  RouteContext ctx;
  run_row(*find_row(284), ctx);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].name, "CMD_Convert_Service_Lines_2");
  EXPECT_EQ(calls[0].args, std::vector<double>{0});
  EXPECT_EQ(find_row(282)->method, std::string("CMD_Convert_Service_Lines"));
  messages();
}

}  // namespace
}  // namespace nv::editor::test
