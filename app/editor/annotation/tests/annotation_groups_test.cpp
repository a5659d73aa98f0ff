// The protection of legend and table members, and the group-member pick.
#include <gtest/gtest.h>

#include "editing/group_protection.h"
#include "editor/annotation/group_member_pick.h"
#include "editor/annotation/tests/annotation_test_support.h"

namespace nv::editor::test {
namespace {

using V = MemberVerdict;

// Compares the verdict and message for each listed operation with a table of expected answers, one
// column per class of group. Leaders, type 30003, need their own column because their number lies
// between table types yet they are often treated differently: deleting a leader's text takes the
// whole group, while a table's text is refused. Every row is tried with fifteen combinations of
// group ID and type, so a new operation needs only a new row here.
TEST(GroupMemberRule, AnswersEveryOperationByGroupType) {
  const std::string text_table =
      "The Selected Text Is Part Of A Table. It Cannot Be Individually Deleted - Use The Edit Table Command "
      "To "
      "Make Changes...";
  const std::string feature_table =
      "The Selected Feature Is Part Of A Table. It Cannot Be Individually Deleted - Use The Edit Table "
      "Command "
      "To Make Changes...";
  const std::string assign =
      "The Selected Item Is Part Of A Special Table Type Group And Cannot Be Assigned To Another Group - Try "
      "Again...";
  struct Row {
    MemberOp op;
    MemberRule ordinary, leader, legend, table;  // 30001 legend, 30002/4/5/6 table
  };
  // Messages are compared in full, including the leading space in those that start with "
  // Features". An empty string means the rule must give no text, even where the verdict is Ask,
  // Skipped or Refused.
  const Row rows[] = {
      {MemberOp::DeleteText,
       {V::Alone, ""},
       {V::WholeGroup, ""},
       {V::Refused, "The Selected Text Is Part Of The Color Legend. It Cannot Be Individually Deleted..."},
       {V::Refused, text_table}},
      {MemberOp::DeleteGraphic,
       {V::Alone, ""},
       {V::Alone, ""},
       {V::Refused, "The Selected Feature Is Part Of The Color Legend. It Cannot Be Individually Deleted..."},
       {V::Refused, feature_table}},
      {MemberOp::MoveText,
       {V::Alone, ""},
       {V::WholeGroup, ""},
       {V::Refused, "The Selected Text Is Part Of A Group That Cannot Be Individually Moved..."},
       {V::Refused, "The Selected Text Is Part Of A Group That Cannot Be Individually Moved..."}},
      {MemberOp::DeleteAllTexts,
       {V::Alone, ""},
       {V::WholeGroup, ""},
       {V::Ask, "Delete User Table Text..."},
       {V::Ask, "Delete User Table Text..."}},
      {MemberOp::DeleteAllGraphics,
       {V::Alone, ""},
       {V::Skipped, ""},
       {V::Ask, "Delete User Table Graphics..."},
       {V::Ask, "Delete User Table Graphics..."}},
      {MemberOp::AssignToGroup,
       {V::Alone, ""},
       {V::Refused, assign},
       {V::Refused, assign},
       {V::Refused, assign}},
      {MemberOp::RemoveFromGroup, {V::Alone, ""}, {V::Ask, ""}, {V::Ask, ""}, {V::Ask, ""}},
      {MemberOp::UngroupSelected,
       {V::Alone, ""},
       {V::Alone, ""},
       {V::Skipped, " Features Were Part Of A Group Or Table And Could Not Be Ungrouped."},
       {V::Skipped, " Features Were Part Of A Group Or Table And Could Not Be Ungrouped."}},
      {MemberOp::DeleteSelected,
       {V::Alone, ""},
       {V::Alone, ""},
       {V::Skipped, " Features Were Part Of A Group Or Table And Could Not Be Deleted."},
       {V::Skipped, " Features Were Part Of A Group Or Table And Could Not Be Deleted."}},
      {MemberOp::SetAllTextHeight, {V::Alone, ""}, {V::Skipped, ""}, {V::Skipped, ""}, {V::Skipped, ""}},
      {MemberOp::PanelStyleRows, {V::Alone, ""}, {V::Alone, ""}, {V::Refused, ""}, {V::Refused, ""}},
  };
  // Verdicts are compared as integers so that a failure prints plain numbers, along with the
  // operation and type that caused it.
  auto expect = [](const MemberRule& got, const MemberRule& want, int op, int32_t type) {
    EXPECT_EQ(int(got.verdict), int(want.verdict)) << "op " << op << " type " << type;
    EXPECT_EQ(got.message, want.message) << "op " << op << " type " << type;
  };
  for (const Row& r : rows) {
    const int op = int(r.op);
    // 29999, 30000 and 30007 lie just outside the special types 30001 to 30006 and must behave
    // like ordinary groups, which catches a range check that is off by one.
    for (int32_t type : {0, 7, 12, 29999, 30000, 30007})
      expect(Group_Member_Rule(r.op, 5, type), r.ordinary, op, type);
    expect(Group_Member_Rule(r.op, 5, 30003), r.leader, op, 30003);
    expect(Group_Member_Rule(r.op, 5, 30001), r.legend, op, 30001);
    // 30003 is missing from this list because it is the leader type, checked on its own above.
    for (int32_t type : {30002, 30004, 30005, 30006})
      expect(Group_Member_Rule(r.op, 5, type), r.table, op, type);
    // Not in a group: the type field does not count.
    for (int32_t type : {30001, 30003, 30004})
      expect(Group_Member_Rule(r.op, 0, type), {V::Alone, ""}, op, type);
  }
}

// This set is not the same as the special group types: 30001 and 30004 have member rules of their
// own but are not reserved as facilities. One shared range check for both would fail here.
TEST(GroupMemberRule, ReservedFacilities) {
  for (int32_t f : {30002, 30003, 30005, 30006}) EXPECT_TRUE(Is_Reserved_Facility(f)) << f;
  for (int32_t f : {0, 1, 30001, 30004, 30007}) EXPECT_FALSE(Is_Reserved_Facility(f)) << f;
}

class GroupMemberPickTest : public AnnotationCmdTest {};

// The first two clicks hit a pipe and a text without a group, and each must give the message and
// ask again. Only the third ends the pick, which returns the symbol's record and kind together
// with its group ID 9 and type 6.
TEST_F(GroupMemberPickTest, AsksAgainUntilAGroupedItemIsClicked) {
  const int32_t loose = add_text(200, 200, "loose");
  const int32_t grouped = add_symbol(300, 300, 9, 6);
  ASSERT_GT(loose, 0);
  click(440, 20);   // nearest is ungrouped pipe 1
  click(200, 200);  // an ungrouped text
  click(300, 300);  // the grouped symbol
  GroupMember m;
  ASSERT_TRUE(Pick_Group_Member("Select Group Feature...", m));
  EXPECT_EQ(m.item.record, grouped);
  EXPECT_EQ(m.item.kind, kGroupSymbol);
  EXPECT_EQ(m.group_id, 9);
  EXPECT_EQ(m.group_type, 6);
  EXPECT_EQ(messages(),
            std::vector<std::string>(2, "The Selected Feature Is Not Part Of A Group - Try Again..."));
  EXPECT_EQ(last_prompt(), "Select Group Feature...");
}

// Pipes hold their group ID in field 83 and the type in 84, and the pick must read these as it
// does the fields of drawn items. A leader type is accepted, since the pick only requires that the
// item be grouped.
TEST_F(GroupMemberPickTest, PipesCountAndACancelEnds) {
  SetPdtVal(2, 83, "", 4);
  SetPdtVal(2, 84, "", 30003);
  click(100, 50);
  GroupMember m;
  ASSERT_TRUE(Pick_Group_Member("p", m));
  EXPECT_EQ(m.item.kind, kGroupPipe);
  EXPECT_EQ(m.item.record, 2);
  EXPECT_EQ(m.group_type, 30003);
  // A cancel makes the pick return false, so callers must test the result before using the member;
  // here m still belongs to an earlier successful pick when it is passed in.
  cancel();
  EXPECT_FALSE(Pick_Group_Member("p", m));
}

}  // namespace
}  // namespace nv::editor::test
