/*
 * Builds, changes, moves, copies, dissolves and deletes groups of user texts, graphics and pipes.
 * In the scans here a group is no record of its own: it consists of the live records that carry
 * the same group ID in their group field, so finding its members means walking all three stores.
 * The interactive commands set Cmd_Active, pick a member or a set of features, ask their
 * questions, and leave through end_command. Records are journaled before their fields change, and
 * one new_step variable runs through all the journal calls of a command. Pipes are moved, copied
 * and deleted through the shared selection set, while texts and graphics are handled field by
 * field.
 */
#include "editor/annotation/group_commands.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/annotation_records.h"
#include "editing/command_support.h"
#include "editing/delete_pipes.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/group_protection.h"
#include "editing/groups.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/group_member_pick.h"
#include "editor/insert_facility.h"
#include "editor/pipe_selection_moves.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Every way out of an interactive command has to pass here once Cmd_Active is set, or the prompt
// and the multi-pick state would outlast the command.
void end_command() {
  GDI_Clear_CMD_Line();
  command_state().Multi_Pick_Loop = 0;
  Cmd_Active() = 0;
}

void settings_page() {
  // The hook may be unset; the command then goes on without the page.
  if (auto& f = editor_seams().Grd_Show_Settings_Page) f(1);
}

bool graphic_kind(int16_t kind) { return kind == kGroupLine || kind == kGroupSymbol || kind == kGroupImage; }

// The member's group field for its kind.
int32_t group_field(int16_t kind) { return graphic_kind(kind) ? 714 : kind == kGroupPipe ? 83 : 610; }

// The field codes differ from kind to kind, so the code passed must suit p.kind; group_field
// supplies the matching one for the group ID.
double member_value(const GroupPick& p, int32_t code) {
  if (graphic_kind(p.kind)) return GetUgdVal(p.record, code);
  if (p.kind == kGroupPipe) return pd(p.record, code);
  return gtx_field(p.record, code);
}

// Call this before the first write to the member, since it is the old values that the journal has
// to keep.
void journal(const GroupPick& p, int16_t& new_step) {
  if (graphic_kind(p.kind)) {
    // A line's group is written into every segment of it, so each is kept.
    Undo_Save_Ugd(p.record, new_step, 0, 0, 1);
  } else if (p.kind == kGroupPipe) {
    Undo_Save_Pipe(p.record, new_step, 0);
  } else {
    Undo_Save_Gtx(p.record, new_step, 0);
  }
}

// Group ID (and type, unless type_code is 0) written in the member.
void set_group(const GroupPick& p, int32_t id, int32_t type, bool with_type) {
  // With with_type false the member's type field stays as it stands and just the ID is written.
  if (graphic_kind(p.kind)) {
    SetUgdVal(p.record, 714, id);
    if (with_type) SetUgdVal(p.record, 715, type);
  } else if (p.kind == kGroupPipe) {
    set_pd(p.record, 83, id);
    if (with_type) set_pd(p.record, 84, type);
  } else {
    set_gtx_field(p.record, 610, id);
    if (with_type) set_gtx_field(p.record, 611, type);
  }
}

// A negative field 32 takes a pipe out of all the scans below.
bool live_pipe_record(int32_t p) { return pd(p, 32) >= 0; }

// Every live member of the group, texts, then graphics, then pipes.
std::vector<GroupPick> members_of(int32_t group) {
  // The result is a finished snapshot, so callers can clear or change group fields while they walk
  // it without losing members.
  std::vector<GroupPick> out;
  for (int32_t t = 1, n = gtx_count(); t <= n; ++t)
    if (GetGtxDeleted(t) == 0 && int32_t(gtx_field(t, 610)) == group) out.push_back({t, kGroupText});
  // All graphics are listed as kGroupSymbol, whatever they really are. The helpers above treat the
  // three graphic kinds alike, and code that needs the real type reads field 702.
  for (int32_t g = 1, n = ugd_count(); g <= n; ++g)
    if (GetUgdDeleted(g) == 0 && int32_t(GetUgdVal(g, 714)) == group) out.push_back({g, kGroupSymbol});
  for (int32_t p = 1, n = pipe_count(); p <= n; ++p)
    if (live_pipe_record(p) && pdi(p, 83) == group) out.push_back({p, kGroupPipe});
  return out;
}

// The pipes of the group into the selection set; their count.
int32_t select_group_pipes(int32_t group) {
  // The set keeps its count in slot 0 and the pipes from slot 1. Pipes 4 and 9 in the group give
  // {2, 4, 9}, and a group without pipes gives {0}. The selection that was there before is lost.
  std::vector<int32_t>& s = pick_state().Selection_Set;
  s.assign(1, 0);
  for (int32_t p = 1, n = pipe_count(); p <= n; ++p)
    if (live_pipe_record(p) && pdi(p, 83) == group) s.push_back(p);
  s[0] = int32_t(s.size()) - 1;
  return s[0];
}

// Clears a member's group fields (a frame line's offset too).
void ungroup(const GroupPick& p, int16_t& new_step) {
  // The journal entry comes first because the writes below wipe the offset, the ID and the type.
  journal(p, new_step);
  if (graphic_kind(p.kind) && GetUgdVal(p.record, 702) == 4) {
    SetUgdVal(p.record, 705, 0);
    SetUgdVal(p.record, 708, 0);
  }
  set_group(p, 0, 0, true);
}

// Callers that repaint later themselves, or not at all, use HilitGrp directly instead.
void hilit_group(int32_t group, int32_t on) {
  HilitGrp(group, on);
  Paint_Image(1, 0);
}

// Prompts until a point is given; false after a cancel.
bool ask_point(const std::string& prompt, int16_t band, double& x, double& y, float& z) {
  for (;;) {
    edit_prompt(prompt);
    if (GDI_Mouse_Wait(band, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return false;
    const int r = Resolve_Point(x, y, z);
    // Resolve_Point has three outcomes here: negative gives up, 0 accepts the point, and positive
    // prompts again.
    if (r < 0) return false;
    if (r == 0) return true;
  }
}

bool user_table_type(int32_t t) {
  return t == kGrpTextTable || t == kGrpBillOfMaterials || t == kGrpLoadSummary;
}
// Copies of these become kGrpTextTable, which is why that type is not in the list. kGrpColorLegend
// is no user table, so mode 1 of CMD_Copy_Group turns it down before this test is reached.
bool retyped_on_copy(int32_t t) {
  return t == kGrpColorLegend || t == kGrpBillOfMaterials || t == kGrpLoadSummary;
}

// The code of the group-type entry answered (its caption or its code), -1
// when the answer names none.
int32_t group_type_code(const std::string& answer) {
  // Both sides are put in upper case, so the case of the answer does not matter. An answer of "3"
  // matches the entry whose code is 3, and the first matching entry in list order wins.
  const std::string a = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(answer));
  if (a.empty()) return -1;
  nv::lists::ListControl& w = nv::lists::work_list();
  nv::lists::Make_List(w, "GRP_TYPE", 1);
  for (int i = 0; i < w.count(); ++i)
    if (nv::platform::ascii_upper(w.caption(i)) == a || a == std::to_string(w.item_data(i)))
      return w.item_data(i);
  return -1;
}

}  // namespace

// No record is written until the selection is made and every question is answered, so leaving at
// any earlier point keeps all memberships as they were. Mode 1 takes the ID and type from a picked
// member; mode 0 settles both after the features are chosen.
void CMD_Add_To_Group(int16_t mode) {
  Cmd_Active() = 2;
  settings_page();
  int32_t id = 0, type = 0;
  if (mode == 1) {
    GroupMember m;
    if (!Pick_Group_Member("Select A Feature In The Desired Group To Add Feature To...", m))
      return end_command();
    id = m.group_id, type = m.group_type;
    hilit_group(id, 1);
  }
  command_state().Multi_Pick_Loop = 1;
  if (Select_Group_Features() < 1) return end_command();
  // Slot 0 of the pick list is not a pick, so the copy starts at slot 1. The count test above
  // ensures there is something to copy.
  const std::vector<GroupPick> chosen(Group_Pick_List().begin() + 1, Group_Pick_List().end());
  if (mode == 0) {
    id = GetNextGrpId();
    for (;;) {
      // Cleared on each round so that a result left by an earlier dialog is not carried into this
      // prompt.
      dialog_result_ref() = 0;
      std::string answer;
      if (!prompt_answer("Group Type", nv::lists::List_Text_For_Code(0, "GRP_TYPE", 0), 5, "GRP_TYPE",
                         answer))
        return end_command();
      GDI_Clear_CMD_Line();
      type = group_type_code(answer);
      // A type of -1 would mark every member with a type no list knows.
      if (type >= 0) break;
      show_error("No Item Selected - Try Again...");
    }
  }
  for (const GroupPick& p : chosen) {
    // One feature with a nonzero group ID is enough to raise the question, and the break below
    // keeps it from being asked again for the others.
    if (int32_t(member_value(p, group_field(p.kind))) == 0) continue;
    if (ask("At Least One Of The Selected Features Is Already Part Of A Group. It Will Be Removed From Its "
            "Current "
            "Group - Continue...",
            kTitleWarning, NV_MB_YESNO | NV_MB_DEFBUTTON2) != NV_ID_YES)
      return end_command();
    break;
  }
  int16_t new_step = 1;
  for (const GroupPick& p : chosen) {
    journal(p, new_step);
    set_group(p, id, type, true);
  }
  ask(std::to_string(chosen.size()) + " Feature(s) Added To Group ID " + std::to_string(id) + "...",
      kTitleMessage, NV_MB_OK);
  end_command();
}

// Repeats the selection until at least one chosen feature has a group. Members of special table
// groups are passed over rather than stopping the command, so the rest of the selection is still
// removed.
void CMD_Remove_From_Group() {
  Cmd_Active() = 2;
  settings_page();
  std::vector<GroupPick> chosen;
  int32_t reference = 0;
  bool different = false, table = false;
  for (;;) {
    command_state().Multi_Pick_Loop = 1;
    if (Select_Group_Features() <= 0) return end_command();
    chosen.assign(Group_Pick_List().begin() + 1, Group_Pick_List().end());
    // Reset on each round, because a rejected selection may already have set the table flag.
    reference = 0, different = table = false;
    for (const GroupPick& p : chosen) {
      const int32_t g = int32_t(member_value(p, group_field(p.kind)));
      if (reference == 0 && g != 0) {
        reference = g;
      } else if (reference != 0 && g != reference) {
        different = true;
      }
      if (Is_Special_Table_Group(Get_Item_Group_Type(p.record, p.kind))) table = true;
    }
    if (reference != 0) break;
    show_error("No Selected Features Were Part Of A Group - Try Again...");
  }
  if (different && ask("Selected Features Were From Different Groups - Continue...", kTitleMessage,
                       NV_MB_YESNO) != NV_ID_YES)
    return end_command();
  if (table && ask("At Least One Feature Was Part Of A Table Group - It Cannot Be Removed From Its Group - "
                   "Continue...",
                   kTitleMessage, NV_MB_YESNO) != NV_ID_YES)
    return end_command();
  int16_t new_step = 1;
  int32_t count = 0;
  for (const GroupPick& p : chosen) {
    // Skipped members are neither journaled nor counted: with five features chosen, two of them in
    // a table group, the message reports 3.
    if (Is_Special_Table_Group(Get_Item_Group_Type(p.record, p.kind))) continue;
    journal(p, new_step);
    set_group(p, 0, 0, false);
    ++count;
  }
  ask(different
          ? std::to_string(count) + " Features Removed From Multiple Groups..."
          : std::to_string(count) + " Features Removed From Group ID " + std::to_string(reference) + "...",
      kTitleMessage, NV_MB_OK);
  end_command();
}

// Changes no record; it goes on reporting IDs until the pick is cancelled or the user declines
// another.
void CMD_Get_Group_ID() {
  Cmd_Active() = 2;
  for (;;) {
    GroupMember m;
    if (!Pick_Group_Member("Select A Feature In The Associated Group...", m)) break;
    if (ask("Selected Group ID = " + std::to_string(m.group_id) + " - Select Another...", kTitleMessage,
            NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
      break;
  }
  end_command();
}

// The highlight is meant to outlast the command, so nothing here turns it off again.
void CMD_Hilit_Group() {
  Cmd_Active() = 2;
  GroupMember m;
  if (Pick_Group_Member("Select A Feature In The Group To Be Highlighted...", m)) hilit_group(m.group_id, 1);
  end_command();
}

void CMD_Dissolve_Group() {
  Cmd_Active() = 2;
  settings_page();
  for (;;) {
    GroupMember m;
    // With false as the last argument, a click that finds nothing ends the command instead of
    // beeping and waiting for another.
    if (!Pick_Group_Member("Select A Feature In The Group To Be Dissolved...", m, false))
      return end_command();
    hilit_group(m.group_id, 1);
    if (ask("Really Dissolve The Features In The Selected Group...", kTitleMessage,
            NV_MB_YESNO | NV_MB_DEFBUTTON2) != NV_ID_YES) {
      // After a No the highlight is taken off first, so that the next pick starts from a plain
      // image.
      hilit_group(m.group_id, 0);
      continue;
    }
    nv::shell::Set_Busy_Pointer(-1);
    int16_t new_step = 1;
    // members_of has gathered the whole group before the first ID is cleared, so clearing IDs
    // cannot cut the walk short.
    for (const GroupPick& p : members_of(m.group_id)) ungroup(p, new_step);
    nv::shell::Set_Busy_Pointer(0);
    return end_command();
  }
}

// Walks the stores directly instead of calling members_of, since any nonzero group ID qualifies
// here. All three loops share new_step and add to the same count.
void CMD_Dissolve_All_Groups() {
  call_method("Grd_Close_Pipe_Page");
  if (ask("Really Dissolve All Of The Groups In The Model...", kTitleMessage,
          NV_MB_YESNO | NV_MB_DEFBUTTON2) != NV_ID_YES)
    return;
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  int32_t count = 0;
  for (int32_t t = 1, n = gtx_count(); t <= n; ++t)
    if (GetGtxDeleted(t) == 0 && int32_t(gtx_field(t, 610)) != 0) ungroup({t, kGroupText}, new_step), ++count;
  for (int32_t g = 1, n = ugd_count(); g <= n; ++g)
    if (GetUgdDeleted(g) == 0 && int32_t(GetUgdVal(g, 714)) != 0)
      ungroup({g, kGroupSymbol}, new_step), ++count;
  for (int32_t p = 1, n = pipe_count(); p <= n; ++p)
    if (live_pipe_record(p) && pdi(p, 83) != 0) ungroup({p, kGroupPipe}, new_step), ++count;
  nv::shell::Set_Busy_Pointer(0);
  ask("All Groups Dissolved - " + std::to_string(count) + " Items Removed From Groups...", kTitleMessage,
      NV_MB_OK);
}

void CMD_Move_Group(int32_t record, int16_t kind) {
  WaitState& w = wait_state();
  Cmd_Active() = 2;
  settings_page();
  // A caller may name the member to start from. If it has no group, or none is given, the ID is 0
  // and the loop below turns to picking.
  int32_t id = record > 0 ? int32_t(GetItemVal(record, kind, 0)) : 0;
  while (id == 0) {
    if (record > 0) show_error("The Selected Feature Is Not Part Of A Group - Try Again...");
    // Cleared so that the message about the given record appears once at most. A successful pick
    // returns a nonzero ID, which ends the loop.
    record = 0;
    GroupMember m;
    if (!Pick_Group_Member("Select A Feature In The Desired Group To Move...", m)) return end_command();
    id = m.group_id;
  }
  hilit_group(id, 1);
  // Used for every exit once the group is highlighted; plain end_command would leave the highlight
  // on.
  auto done = [&] {
    HilitGrp(id, 0);
    end_command();
  };
  if (GroupHasPipe(id) != 0) Set_Node_Snap_Radius();
  w.Ask_Z_On_Click = 0;
  double bx = 0, by = 0, nx = 0, ny = 0;
  float bz = 0, nz = 0;
  if (!ask_point("Select Base Point On Group...", 0, bx, by, bz)) return done();
  // Must be set before the next wait, which runs with band 1 and starts its band at the base
  // point.
  w.Band_Anchor = Point3{bx, by, bz};
  if (!ask_point("Select New Location...", 1, nx, ny, nz)) return done();
  // The group moves by the difference of the two points. With base x 10 and new x 25, dx is 15 and
  // a text at x 12 ends up at 27.
  double dx = nx - bx, dy = ny - by;
  float dz = nz - bz;
  int16_t new_step = 1;
  // Texts and graphics are shifted here record by record. Pipes pass through untouched and are
  // moved afterwards as one selection, so shifting them here as well would move them twice.
  for (const GroupPick& p : members_of(id)) {
    if (p.kind == kGroupText) {
      Undo_Save_Gtx(p.record, new_step, 0);
      set_gtx_field(p.record, 617, gtx_field(p.record, 617) + dx);
      set_gtx_field(p.record, 618, gtx_field(p.record, 618) + dy);
    } else if (p.kind != kGroupPipe) {
      Undo_Save_Ugd(p.record, new_step, 0, 0, 0);
      SetUgdVal(p.record, 703, GetUgdVal(p.record, 703) + dx);
      SetUgdVal(p.record, 704, GetUgdVal(p.record, 704) + dy);
      // An image's second point is its layer's image number.
      if (GetUgdVal(p.record, 702) != 5) {
        SetUgdVal(p.record, 706, GetUgdVal(p.record, 706) + dx);
        SetUgdVal(p.record, 707, GetUgdVal(p.record, 707) + dy);
      }
    }
  }
  // Passing on the same new_step ties the pipe move to the journal entries made above for the
  // texts and graphics.
  if (select_group_pipes(id) > 0) {
    int16_t interactive = 0, report = 1;
    Move_Pipe_Selection(interactive, report, dx, dy, dz, new_step);
  }
  Extend_Model_Extents(nx, ny);
  done();
}

void CMD_Move_BOM_Table() {
  int32_t last = 0;
  const int32_t t = FindTableRec(kFacTableText, 1, &last);
  if (t <= 0) {
    ask("No Bill Of Materials Text Present...", kTitleWarning, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  // The table text serves as the starting member, so no pick is needed as long as it belongs to a
  // group.
  CMD_Move_Group(t, kGroupText);
}

void CMD_Copy_Group(int32_t, int16_t mode) {
  WaitState& w = wait_state();
  Cmd_Active() = 2;
  // The counts are taken before any copy exists, so the loops below stay within the records that
  // were there at the start, however many copies are placed.
  const int32_t texts = gtx_count(), graphics = ugd_count();
  int32_t id = 0, type = 0;
  for (;;) {
    GroupMember m;
    if (!Pick_Group_Member(mode == 0 ? "Select A Feature In The Group To Copy..."
                                     : "Select A Feature In The User Table To Copy...",
                           m))
      return end_command();
    // Mode 1 lets the bill of materials and the load summary through as well as plain text tables;
    // the first two then also meet the question about the new type.
    if (mode == 1 && !user_table_type(m.group_type)) {
      show_error("The Selected Item Is Not Part Of A User Table - Try Again...");
      continue;
    }
    id = m.group_id, type = m.group_type;
    hilit_group(id, 1);
    if (retyped_on_copy(type) && ask("The Selected Item Is Part Of A Special Group. If Group Is Copied, It "
                                     "Will Be Assigned A New Group Type "
                                     "- Continue...",
                                     kTitleMessage, NV_MB_YESNO) != NV_ID_YES) {
      hilit_group(id, 0);
      continue;
    }
    break;
  }
  auto done = [&] {
    HilitGrp(id, 0);
    Paint_Image(1, 0);
    end_command();
  };
  double bx = 0, by = 0;
  float bz = 0;
  if (mode == 0) {
    if (GroupHasPipe(id) != 0) Set_Node_Snap_Radius();
  } else {
    w.Ask_Z_On_Click = 0;
  }
  if (!ask_point(mode == 0 ? "Select Base Point For The Group..." : "Select Base Point On User Table...", 0,
                 bx, by, bz))
    return done();
  // Read once for all copies: this is the facility given to copied members whose type changes.
  const int16_t facility = default_code(9);
  int16_t new_step = 1;
  command_state().Multi_Pick_Loop = 1;
  // Each accepted location makes one more copy, measured from the same base point, until the wait
  // is cancelled or the point is given up.
  for (;;) {
    call_method("Grd_Close_Pipe_Page");
    w.Band_Anchor = Point3{bx, by, bz};
    edit_prompt(std::string("Select New Location") + " - Or Right-Click To End...");
    if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) break;
    double nx = 0, ny = 0;
    float nz = 0;
    const int r = Resolve_Point(nx, ny, nz);
    if (r < 0) break;
    if (r > 0) continue;
    // Fetched anew for each location, so that every copy becomes a group of its own instead of
    // joining the one placed before.
    int32_t copy_id = GetNextGrpId();
    double dx = nx - bx, dy = ny - by;
    float dz = nz - bz;
    for (int32_t t = 1; t <= texts; ++t) {
      if (GetGtxDeleted(t) != 0 || int32_t(gtx_field(t, 610)) != id) continue;
      const int32_t n = New_Gtx_Record();
      if (n == 0) return done();
      Init_Gtx_Record(n);
      CopyGtx(t, n);
      Undo_Save_Gtx(n, new_step, 1);
      // CopyGtx has brought along the source's group ID, which must be replaced or the new text
      // would count as a member of the source group.
      set_gtx_field(n, 610, copy_id);
      set_gtx_field(n, 617, gtx_field(t, 617) + dx);
      set_gtx_field(n, 618, gtx_field(t, 618) + dy);
      // The new record holds the source's type at this point. A special type becomes an ordinary
      // text table on the default facility, so the copy does not pose as a second legend or system
      // table.
      if (retyped_on_copy(int32_t(gtx_field(n, 611)))) {
        set_gtx_field(n, 611, kGrpTextTable);
        set_gtx_field(n, 609, facility);
      }
    }
    // One new graphic ID for each source line, so a copied polyline stays
    // one line.
    std::map<int32_t, int32_t> new_ids;
    for (int32_t g = 1; g <= graphics; ++g) {
      if (GetUgdDeleted(g) != 0 || int32_t(GetUgdVal(g, 714)) != id) continue;
      const int32_t n = New_Ugd_Record();
      if (n == 0) return done();
      CopyUgd(g, n);
      SetUgdVal(n, 730, 0);
      Undo_Save_Ugd(n, new_step, 0, 1, 0);
      const int32_t source_id = int32_t(GetUgdVal(g, 701));
      // Three source segments with IDs 12, 12 and 15 might get 40, 40 and 41: a new ID is fetched
      // just for the first segment of each source line. The map is local to one copy, so the next
      // copy gets fresh IDs.
      auto it = new_ids.find(source_id);
      if (it == new_ids.end()) it = new_ids.emplace(source_id, GetNextUgdId()).first;
      SetUgdVal(n, 701, it->second);
      SetUgdVal(n, 714, copy_id);
      SetUgdVal(n, 703, GetUgdVal(g, 703) + dx);
      SetUgdVal(n, 704, GetUgdVal(g, 704) + dy);
      // Type 5 is an image, whose second pair of fields is no position, so the values from CopyUgd
      // are left as they are.
      if (GetUgdVal(g, 702) != 5) {
        SetUgdVal(n, 706, GetUgdVal(g, 706) + dx);
        SetUgdVal(n, 707, GetUgdVal(g, 707) + dy);
      }
      if (retyped_on_copy(int32_t(GetUgdVal(n, 715)))) {
        SetUgdVal(n, 715, kGrpTextTable);
        SetUgdVal(n, 713, facility);
      }
    }
    // The selection is rebuilt for each copy from the source ID. The new pipes are handed copy_id
    // so that they join the copied texts and graphics.
    if (select_group_pipes(id) > 0) {
      int16_t interactive = 0, report = 0;
      Copy_Pipe_Selection(interactive, report, dx, dy, dz, copy_id, new_step);
    }
    // The highlight is lifted for the repaint and then set again, so that the source group stays
    // marked for the next location.
    HilitGrp(id, 0);
    Paint_Image(1, 0);
    HilitGrp(id, 1);
  }
  done();
}

void CMD_Del_Group(int32_t group, int16_t& new_step, int16_t mode) {
  // Kept in a variable because group is overwritten by the pick, while the end of the function
  // still has to know which way it was called.
  const bool asked = group == 0;
  if (asked) {
    Cmd_Active() = 2;
    for (;;) {
      GroupMember m;
      if (!Pick_Group_Member(mode == 0 ? "Select A Feature In The Group To Delete..."
                                       : "Select A Feature In The User Table To Delete...",
                             m))
        return end_command();
      // Narrower than the test for copying: the bill of materials and the load summary are refused
      // here, and the former has its own command below.
      if (mode == 1 && m.group_type != kGrpTextTable) {
        show_error("The Selected Item Is Not Part Of A User Table - Try Again...");
        continue;
      }
      group = m.group_id;
      break;
    }
    hilit_group(group, 1);
    if (ask("Really Delete The Features In The Selected Group...", kTitleMessage,
            NV_MB_YESNO | NV_MB_DEFBUTTON2) != NV_ID_YES) {
      HilitGrp(group, 0);
      return end_command();
    }
    call_method("Grd_Close_Pipe_Page");
  }
  // The texts and graphics; the pipes go through the pipe deletion with
  // its question, so that their customers are asked about.
  Delete_Group_Members(group, 0, new_step);
  // Mode 0 stops at the first test, so the current pipe selection is not replaced.
  if (mode == 1 && select_group_pipes(group) > 0) {
    int16_t ask_customers = 1, journal_pipes = 1;
    Delete_Pipe_Selection(ask_customers, journal_pipes, new_step);
  }
  // When the group came from the caller, the command state is the caller's and is left alone.
  if (asked) end_command();
}

void CMD_Del_BOM_Table() {
  const int32_t t = FindLegend(kFacTableText);
  if (t <= 0) {
    ask("No Bill Of Materials Table Present...", kTitleWarning, NV_MB_OK | NV_MB_CRITICAL);
    return;
  }
  int16_t new_step = 1;
  // The text leads to its group, and mode 1 takes any pipes of that group too. Given a nonzero ID,
  // CMD_Del_Group neither picks nor asks its own question.
  CMD_Del_Group(int32_t(gtx_field(t, 610)), new_step, 1);
}

void bind_group_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    // A name that is already bound keeps its handler, so whatever is registered first wins.
    if (!m.count(name)) m[name] = std::move(f);
  };
  auto arg = [](MethodCall& c, size_t i) {
    // Missing arguments are filled with 0. CMD_Move_Group called without any thus gets record 0
    // and asks for a member.
    c.args.resize(std::max(c.args.size(), i + 1), 0);
    return c.args[i];
  };
  put("CMD_Add_To_Group", [arg](MethodCall& c) { CMD_Add_To_Group(int16_t(arg(c, 0))); });
  put("CMD_Remove_From_Group", [](MethodCall&) { CMD_Remove_From_Group(); });
  put("CMD_Get_Group_ID", [](MethodCall&) { CMD_Get_Group_ID(); });
  put("CMD_Hilit_Group", [](MethodCall&) { CMD_Hilit_Group(); });
  put("CMD_Dissolve_Group", [](MethodCall&) { CMD_Dissolve_Group(); });
  put("CMD_Dissolve_All_Groups", [](MethodCall&) { CMD_Dissolve_All_Groups(); });
  put("CMD_Move_Group", [arg](MethodCall& c) { CMD_Move_Group(int32_t(arg(c, 0)), int16_t(arg(c, 1))); });
  put("CMD_Move_BOM_Table", [](MethodCall&) { CMD_Move_BOM_Table(); });
  put("CMD_Copy_Group", [arg](MethodCall& c) { CMD_Copy_Group(int32_t(arg(c, 0)), int16_t(arg(c, 1))); });
  put("CMD_Del_Group", [arg](MethodCall& c) {
    int16_t new_step = int16_t(arg(c, 1));
    CMD_Del_Group(int32_t(arg(c, 0)), new_step, int16_t(arg(c, 2)));
    // Hands the changed step back to the caller. Slot 1 exists by now because arg(c, 1) has
    // extended the list.
    c.args[1] = new_step;
  });
  put("CMD_Del_BOM_Table", [](MethodCall&) { CMD_Del_BOM_Table(); });
}

}  // namespace nv::editor
