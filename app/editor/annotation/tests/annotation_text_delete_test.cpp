// Deleting one user text, purging texts at invalid places and deleting
// all texts.
#include <gtest/gtest.h>

#include <limits>

#include "editing/undo_restore.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/gtx_delete.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "editwin/coord_entry.h"
#include "editwin/picking.h"
#include "model/header_file.h"

namespace nv::editor::test {
namespace {

// Runs the commands that delete one user text, purge texts at invalid coordinates and delete all
// texts. Deleting marks a record and leaves it in its place, so record numbers stay valid and undo
// can bring the text back. Group fields decide what may go: a single text of type 30001 or 30004
// is refused while it has a group id, and a leader text of type 30003 takes its line records with
// it. Answers to the Yes and No questions must be scripted before the command runs.
class TextDeleteTest : public AnnotationCmdTest {
 protected:
  // Three points make two records, and the first one's number is returned, so callers check line
  // and line + 1. The shared group id and type 30003 tie them to the leader text.
  int32_t add_leader_line(double x, double y, int32_t group) {
    return add_line({{x, y}, {x + 10, y + 5}, {x + 20, y + 10}}, group, 30003);
  }
  static bool gone(int32_t t) { return GetGtxDeleted(t) != 0; }
};

TEST_F(TextDeleteTest, OneTextByTheGroupRules) {
  const int32_t plain = add_text(100, 100, "plain");
  const int32_t member = add_text(200, 100, "member", 4, 7);
  const int32_t other = add_text(200, 150, "other member", 4, 7);
  const int32_t legend = add_text(300, 100, "legend", 5, 30001);
  const int32_t table = add_text(400, 100, "table", 6, 30004);
  const int32_t ungrouped_type = add_text(100, 300, "stale type", 0, 30001);
  // A nonzero argument names the record directly, so no pick is queued.
  for (int32_t t : {plain, member, legend, table, ungrouped_type}) CMD_Del_Gtx(t);
  EXPECT_TRUE(gone(plain));
  EXPECT_TRUE(gone(member));
  EXPECT_FALSE(gone(other));
  EXPECT_FALSE(gone(legend));
  EXPECT_FALSE(gone(table));
  EXPECT_TRUE(gone(ungrouped_type));  // no group ID: no group
  EXPECT_EQ(
      messages(),
      (std::vector<std::string>{
          "The Selected Text Is Part Of The Color Legend. It Cannot Be Individually Deleted...",
          "The Selected Text Is Part Of A Table. It Cannot Be Individually Deleted - Use The Edit Table "
          "Command To Make Changes..."}));
  // Five calls but three steps: the two refused deletions record nothing.
  EXPECT_EQ(undo_steps(), 3);
}

TEST_F(TextDeleteTest, ALeaderTextTakesItsLineAndUndoBringsBothBack) {
  const int32_t t = add_text(200, 200, "Meter", 8, 30003);
  const int32_t line = add_leader_line(150, 150, 8);
  // The argument 0 below makes the command ask for a pick; this click is close to the text at
  // (200, 200), not exactly on it.
  click(202, 201);
  CMD_Del_Gtx(0);
  EXPECT_TRUE(gone(t));
  EXPECT_NE(GetUgdDeleted(line), 0);
  EXPECT_NE(GetUgdDeleted(line + 1), 0);
  // The text and both line records share one step, so a single undo restores them together.
  EXPECT_EQ(undo_steps(), 1);
  CMD_Undo();
  EXPECT_FALSE(gone(t));
  EXPECT_EQ(GetUgdDeleted(line), 0);
  EXPECT_EQ(GetUgdDeleted(line + 1), 0);
}

TEST_F(TextDeleteTest, DeletingTheFoundTextClearsTheFindState) {
  const int32_t a = add_text(100, 100, "a");
  const int32_t b = add_text(200, 200, "b");
  // A reference into the shared paint state, so the checks below see what the command writes
  // there.
  FindMarker& found = paint_state().Gtx_Find_Marker;
  found = FindMarker{b, 200, 200};
  CMD_Del_Gtx(a);
  // Deleting some other text must not disturb the marker.
  EXPECT_EQ(found.on, b);
  CMD_Del_Gtx(b);
  EXPECT_EQ(found.on, 0);
  // A deleted text is not there to delete.
  CMD_Del_Gtx(b);
  // The third call added no step, since b was already deleted.
  EXPECT_EQ(undo_steps(), 2);
}

TEST_F(TextDeleteTest, PurgeTakesTextsAtInvalidPlaces) {
  struct Case {
    double x, y;
    bool purged;
  };
  // A place is invalid when both coordinates are 0, so (0, 0.001) stays. The limit 999999999
  // itself is still valid and 1e9 is past it. NaN compares false with every number, so a plain
  // "greater than the limit" test would let it through.
  const Case feet[] = {{0, 0, true},
                       {1e9, 5, true},
                       {0, 0.001, false},
                       {-999999999, 999999999, false},
                       {std::numeric_limits<double>::quiet_NaN(), 5, true},
                       {10, 10, false}};
  for (const Case& c : feet) add_text(c.x, c.y, "t");
  // This one is at (0, 0) too, but it is already deleted and must not be counted: the report says
  // 3, not 4.
  const int32_t before = add_text(0, 0, "deleted before");
  DelTXY(before);
  nv::platform::script_answers({NV_ID_YES});
  CMD_Purge_Gtx();
  // Records are numbered from 1 and the case table from 0.
  for (size_t i = 0; i < std::size(feet); ++i) EXPECT_EQ(gone(int32_t(i) + 1), feet[i].purged) << i;
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Really Delete All User Text Records With Invalid Coordinates...",
                                      "3 User Text Records Were Deleted..."}));
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(current_undo_step()->Entry_Count, 3);
  // No ends it; nothing to purge still reports its 0.
  nv::platform::script_answers({NV_ID_NO});
  CMD_Purge_Gtx();
  EXPECT_EQ(messages().size(), 1u);
  nv::platform::script_answers({NV_ID_YES});
  CMD_Purge_Gtx();
  EXPECT_EQ(messages().back(), "0 User Text Records Were Deleted...");
  // A purge that finds nothing leaves no empty step.
  EXPECT_EQ(undo_steps(), 1);
}

TEST_F(TextDeleteTest, PurgeInDegreesKeepsLatitudesUpTo85) {
  // The units are set in both places before Set_Coord_Limits runs, so that the limits are those
  // for degrees.
  Set_Coordinate_Units("Degrees L/L");
  nv::shell::model_values().Coord_Units = "Degrees L/L";
  nv::model::Set_Coord_Limits();
  const int32_t north = add_text(10, 86, "86");
  // Latitude 85 is on the limit and counts as inside; 86 is beyond it, as is longitude 181.
  const int32_t inside = add_text(-179, 85, "85");
  const int32_t east = add_text(181, 10, "181");
  nv::platform::script_answers({NV_ID_YES});
  CMD_Purge_Gtx();
  EXPECT_TRUE(gone(north));
  EXPECT_FALSE(gone(inside));
  EXPECT_TRUE(gone(east));
}

TEST_F(TextDeleteTest, DeleteAllAsksOnceForEveryTable) {
  const int32_t plain = add_text(100, 100, "plain");
  const int32_t legend1 = add_text(300, 100, "legend", 5, 30001);
  const int32_t bill = add_text(400, 100, "bill", 6, 30004);
  const int32_t legend2 = add_text(300, 120, "legend 2", 5, 30001);
  const int32_t leader = add_text(200, 200, "leader", 8, 30003);
  const int32_t line = add_leader_line(150, 150, 8);
  const int32_t before = add_text(50, 50, "deleted before");
  DelTXY(before);
  // Yes to deleting all texts, No to the tables. The one No covers two legend rows and a bill
  // text, though another kind stands between the rows.
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  CMD_Del_All_Gtx();
  EXPECT_TRUE(gone(plain));
  EXPECT_TRUE(gone(leader));
  EXPECT_NE(GetUgdDeleted(line), 0);
  EXPECT_NE(GetUgdDeleted(line + 1), 0);
  for (int32_t t : {legend1, bill, legend2}) EXPECT_FALSE(gone(t)) << t;
  // The 2 counts texts alone; the leader's line records are deleted but not reported.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Really Delete All User Text...", "Delete User Table Text...",
                                      "2 User Text Records Were Deleted..."}));
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(current_undo_step()->Entry_Count, 4);  // two texts, two line records
  // Yes to the table question deletes them all.
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
  CMD_Del_All_Gtx();
  for (int32_t t : {legend1, bill, legend2}) EXPECT_TRUE(gone(t)) << t;
  // Only the three table texts were left from the first run.
  EXPECT_EQ(messages().back(), "3 User Text Records Were Deleted...");
}

TEST_F(TextDeleteTest, DeleteAllWithNoOrNoText) {
  CMD_Del_All_Gtx();
  // With no texts the command ends before its question, so no answer is scripted.
  EXPECT_EQ(messages(), std::vector<std::string>{"No User Text Features Were Found..."});
  const int32_t t = add_text(100, 100, "kept");
  nv::platform::script_answers({NV_ID_NO});
  CMD_Del_All_Gtx();
  EXPECT_FALSE(gone(t));
  EXPECT_EQ(undo_steps(), 0);
}

}  // namespace
}  // namespace nv::editor::test
