// Which members of legends and tables may be edited one at a time: one
// answer for every command that deletes, moves, regroups, resizes or shows
// a single grouped item, and the facility types the system keeps for the
// annotation it draws itself.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

// Facility types of system annotation (never group types).
inline constexpr int32_t kFacLegendText = 30002;      // colour legend texts
inline constexpr int32_t kFacTableText = 30003;       // bill-of-materials and load-summary texts and frames
inline constexpr int32_t kFacMarkedView = 30005;      // marked-view symbols
inline constexpr int32_t kFacMarkedCrossing = 30006;  // marked pipe crossings
bool Is_Reserved_Facility(int32_t facility);

// Special group types.
inline constexpr int32_t kGrpColorLegend = 30001, kGrpTextTable = 30002, kGrpLeader = 30003,
                         kGrpBillOfMaterials = 30004, kGrpSymbolTable = 30005, kGrpLoadSummary = 30006;

enum class MemberOp {
  DeleteText,         // delete one user text
  DeleteGraphic,      // delete one user graphic
  MoveText,           // move one user text
  DeleteAllTexts,     // delete all user texts
  DeleteAllGraphics,  // delete all user graphics
  AssignToGroup,      // Create Group, Add Feature To Group
  RemoveFromGroup,    // Remove Feature From Group
  UngroupSelected,    // ungroup the selected features
  DeleteSelected,     // delete the selected features
  SetAllTextHeight,   // set the height of all user texts
  SetAllGraphicSizes, // set the size or pattern spacing of all user graphics
  PanelStyleRows,     // the data panel's style rows
};

enum class MemberVerdict {
  Alone,       // done to the member by itself
  WholeGroup,  // done with its group: the whole leader group, or with the leader end
  Refused,     // refused with the message
  Ask,         // done only after the question in the message
  Skipped,     // left as it is (and counted where the command counts)
};

struct MemberRule {
  MemberVerdict verdict = MemberVerdict::Alone;
  std::string message;  // the refusal or the question, empty when none
};

// A member whose group ID is 0 is ungrouped whatever its type field holds.
MemberRule Group_Member_Rule(MemberOp op, int32_t group_id, int32_t group_type);

}  // namespace nv::editor
