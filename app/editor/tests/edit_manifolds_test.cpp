// Manifolds: ports along an axis at the spacing, links as pipes or
// fittings in a group of their own, a typed count beyond the list, the
// axis from a click, the sizing group without a table row, the facility
// table's equation; refusals, cancels and the undo.
#include <gtest/gtest.h>

#include "editing/undo_restore.h"
#include "editor/manifolds.h"
#include "editor/tap_pipe.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/store_counts.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

// One node at (50, 50) and nothing else.
class ManifoldTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{50, 50}}, {});
    set_nd(1, 332, 1);
    DefaultFac();
    set_pictures(400, 400);
    set_view(0, 0, 100, 100, 0);
    bind_edit_methods(editor_seams().methods);
    start_undo();
  }
  // The answers up to the start point: count, spacing, pipe (0) or
  // fitting (5), size, equation.
  void data(const std::string& count, const std::string& spacing, const std::string& as,
            const std::string& size = "4 PE", const std::string& equation = "3") {
    for (const std::string& t : {count, spacing, as, size, equation}) type(t);
  }
  static void run() { CMD_Add_Manifold(); }
};

TEST_F(ManifoldTest, ThreePortsDownYAtSpacingTwo) {
  data("3", "2", "0");
  click(50, 50);  // the existing node
  type("-Y");
  nv::shell::helper_globals().Solution_Current = 1;
  run();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(dialog_result(), 0);
  ASSERT_EQ(node_count(), 4);
  ASSERT_EQ(pipe_count(), 3);
  for (int32_t k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(nd(1 + k, 321), 50);
    EXPECT_EQ(nd(1 + k, 322), 50 - 2 * k);
    EXPECT_EQ(pdi(k, 81), k);
    EXPECT_EQ(pdi(k, 82), k + 1);
    EXPECT_EQ(pdi(k, 4), 0);
    EXPECT_EQ(pd_text(k, 7), "4 PE");
    EXPECT_EQ(pdi(k, 5), 3);
    EXPECT_EQ(pdi(k, 34), 0);  // no table row for the size
    EXPECT_EQ(pd(k, 32), 1);
    EXPECT_EQ(pd(k, 83), pd(1, 83));
  }
  EXPECT_GT(pd(1, 83), 0);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  // The last port is the next command's last end point.
  EXPECT_EQ(edit_state().Last_End_Point.Y, 44);
  EXPECT_EQ(wait_state().Default_Coords_Set, 1);
  // A second manifold gets a group of its own; one undo takes it away.
  data("1", "1", "0");
  click(50, 50);
  type("X");
  run();
  ASSERT_EQ(pipe_count(), 4);
  EXPECT_NE(pd(4, 83), pd(1, 83));
  EXPECT_EQ(nd(5, 321), 51);
  Undo_Restore(-1, 0, 1);
  EXPECT_EQ(pd(4, 32), -1);
  EXPECT_EQ(nd(5, 332), -1);
  EXPECT_EQ(pd(3, 32), 1);
}

TEST_F(ManifoldTest, FittingsTwelvePortsAndTheAxisFromAClick) {
  data("12", "1", "5", "ELL-90");
  click(20, 20);  // empty ground: a new start node
  click(50, 90);  // up from the start point: Y
  run();
  EXPECT_TRUE(answers.empty());
  ASSERT_EQ(pipe_count(), 12);
  ASSERT_EQ(node_count(), 14);
  const int32_t start = 2;
  EXPECT_EQ(nd(start, 322), 20);
  for (int32_t k = 1; k <= 12; ++k) {
    EXPECT_EQ(pdi(k, 4), 5);
    EXPECT_EQ(pd_text(k, 7), "ELL-90");
    EXPECT_EQ(nd(start + k, 321), 20);
    EXPECT_EQ(nd(start + k, 322), 20 + k);
  }
  const auto& p = edit_state().Prompts;
  EXPECT_NE(std::find(p.begin(), p.end(), "Manifold Fitting Size/Type"), p.end());
}

TEST_F(ManifoldTest, OneUndoTakesTheManifoldAwayAndRedoGivesItBack) {
  const StoreSnapshot before = take_snapshot();
  data("3", "1", "0");
  click(20, 20);
  type("X");
  run();
  ASSERT_EQ(pipe_count(), 3);
  const StoreSnapshot after = take_snapshot();
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  CMD_Redo();
  EXPECT_SNAPSHOT_EQ(after, take_snapshot());
}

TEST_F(ManifoldTest, TheFacilityTablesEquationIsKeptAsTheStoreReadsIt) {
  data("2", "1", "0", "4 PE", "-1");
  click(50, 50);
  type("X");
  run();
  ASSERT_EQ(pipe_count(), 2);
  for (int32_t k = 1; k <= 2; ++k) EXPECT_LE(pdi(k, 5), 0);
}

// A count past a thousand ports (1e30 once ran past a 32-bit count), a
// count or spacing that is no number, is said and asked again.
TEST_F(ManifoldTest, ACountPastItsRangeOrNoNumberIsAskedAgain) {
  for (const char* t : {"1e30", "1001", "abc", "2"}) type(t);
  for (const char* t : {"1e39", "x", "3"}) type(t);
  for (const char* t : {"0", "4 PE", "3"}) type(t);
  click(50, 50);
  type("X");
  nv::platform::recorded_messages().clear();
  run();
  std::vector<std::string> said;
  for (const auto& m : nv::platform::recorded_messages()) said.push_back(m.text);
  // Letters are refused naming the prompt's field.
  const auto invalid = [](const std::string& field) {
    return "Invalid Number For The " + field + " - Enter A Numeric Value...";
  };
  EXPECT_EQ(said, (std::vector<std::string>{
                      "Number Of Manifold Ports Out Of Range (1e30) - The Manifold Keeps Its Number Of "
                      "Manifold Ports...",
                      "Number Of Manifold Ports Out Of Range (1001) - The Manifold Keeps Its Number Of "
                      "Manifold Ports...",
                      invalid("Number Of Manifold Ports"),
                      "Manifold Port Spacing Out Of Range (1e39) - The Manifold Keeps Its Manifold Port "
                      "Spacing...",
                      invalid("Manifold Port Spacing")}));
  EXPECT_EQ(dialog_result(), 0);
  EXPECT_EQ(pipe_count(), 2);
  EXPECT_EQ(nd(3, 321), 56);
}

TEST_F(ManifoldTest, RefusalsAndCancelsLeaveTheModel) {
  struct Case {
    const char* name;
    std::function<void()> script;
  };
  const Case cases[] = {
      {"count 0", [this] { type("0"); }},
      {"spacing 0",
       [this] {
         type("2");
         type("0");
       }},
      {"count cancelled", [this] { cancel(); }},
      {"equation cancelled",
       [this] {
         for (const char* a : {"2", "1", "0", "4 PE"}) type(a);
         cancel();
       }},
      {"start point cancelled",
       [this] {
         data("2", "1", "0");
         cancel();
       }},
      {"orientation cancelled after a new start node",
       [this] {
         data("2", "1", "0");
         click(20, 20);
         cancel();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const StoreSnapshot before = take_snapshot();
    nv::shell::helper_globals().Solution_Current = 1;
    c.script();
    run();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(dialog_result(), -1);
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    EXPECT_EQ(Cmd_Active(), 0);
    EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);  // marked stale in every case
  }
}

TEST_F(ManifoldTest, AlongZWithoutThreeDCoordinatesIsAskedAgain) {
  data("2", "1", "0");
  click(50, 50);
  type("Z");
  type("Q");
  type("-X");
  nv::platform::desktop_record().beeps = 0;
  run();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(nv::platform::desktop_record().beeps, 2);
  ASSERT_EQ(pipe_count(), 2);
  EXPECT_EQ(nd(3, 321), 48);
}

}  // namespace
}  // namespace nv::editor::test
