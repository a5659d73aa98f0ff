#include "editing/group_protection.h"

#include "editing/groups.h"

namespace nv::editor {

bool Is_Reserved_Facility(int32_t f) {
  return f == kFacLegendText || f == kFacTableText || f == kFacMarkedView || f == kFacMarkedCrossing;
}

MemberRule Group_Member_Rule(MemberOp op, int32_t group_id, int32_t type) {
  using V = MemberVerdict;
  if (group_id == 0 || !Is_Special_Table_Group(type)) {
    // Ungrouped or an ordinary group: the member goes its own way.
    return {V::Alone, {}};
  }
  const bool leader = type == kGrpLeader;
  const bool legend = type == kGrpColorLegend;
  switch (op) {
    case MemberOp::DeleteText:
      if (leader) return {V::WholeGroup, {}};
      return {V::Refused,
              legend ? "The Selected Text Is Part Of The Color Legend. It Cannot Be Individually Deleted..."
                     : "The Selected Text Is Part Of A Table. It Cannot Be Individually Deleted - Use "
                       "The Edit Table Command To Make Changes..."};
    case MemberOp::DeleteGraphic:
      if (leader) return {V::Alone, {}};
      return {V::Refused,
              legend
                  ? "The Selected Feature Is Part Of The Color Legend. It Cannot Be Individually Deleted..."
                  : "The Selected Feature Is Part Of A Table. It Cannot Be Individually Deleted - Use "
                    "The Edit Table Command To Make Changes..."};
    case MemberOp::MoveText:
      if (leader) return {V::WholeGroup, {}};
      return {V::Refused, "The Selected Text Is Part Of A Group That Cannot Be Individually Moved..."};
    case MemberOp::DeleteAllTexts:
      if (leader) return {V::WholeGroup, {}};
      return {V::Ask, "Delete User Table Text..."};
    case MemberOp::DeleteAllGraphics:
      if (leader) return {V::Skipped, {}};
      return {V::Ask, "Delete User Table Graphics..."};
    case MemberOp::AssignToGroup:
      return {
          V::Refused,
          "The Selected Item Is Part Of A Special Table Type Group And Cannot Be Assigned To Another Group - "
          "Try Again..."};
    case MemberOp::RemoveFromGroup:
      return {V::Ask, {}};
    case MemberOp::UngroupSelected:
      if (leader) return {V::Alone, {}};
      return {V::Skipped, " Features Were Part Of A Group Or Table And Could Not Be Ungrouped."};
    case MemberOp::DeleteSelected:
      if (leader) return {V::Alone, {}};
      return {V::Skipped, " Features Were Part Of A Group Or Table And Could Not Be Deleted."};
    case MemberOp::SetAllTextHeight:
    case MemberOp::SetAllGraphicSizes:
      return {V::Skipped, {}};
    case MemberOp::PanelStyleRows:
      if (leader) return {V::Alone, {}};
      return {V::Refused, {}};
  }
  return {V::Alone, {}};
}

}  // namespace nv::editor
