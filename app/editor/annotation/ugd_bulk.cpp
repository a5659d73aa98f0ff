/*
 * Changes many user graphics in one command, going through the records from 1 to ugd_count() and
 * passing over deleted ones. Delete-all and the size command ask Group_Member_Rule about each
 * record's group fields (714, 715), so members of tables and similar groups can be left alone.
 * Each record is handed to the undo journal before it is changed; copied-in records are journalled
 * after the reader has appended them. Sizes carry their meaning in the sign: a positive value is a
 * length in coordinate units, a negative one a percentage.
 */
#include "editor/annotation/ugd_bulk.h"

#include <cmath>
#include <string>

#include "base/geometry_helpers.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/annotation_records.h"
#include "editing/command_support.h"
#include "editing/group_protection.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/gtx_model_ops.h"
#include "editor/insert_facility.h"
#include "editor/multi_edit_actions.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Codes of the U_SYMBOL and U_LINE lists, also accepted as the `setting` argument of
// CMD_Set_User_Graphics.
constexpr int16_t kSetValue = 0, kScale = 9;
constexpr int32_t kLeaderStyle = 10;

// Resets the prompt line, the pick loop and the active flag together, so that no exit of a command
// leaves one of them set.
void end_command() {
  GDI_Clear_CMD_Line();
  command_state().Multi_Pick_Loop = 0;
  Cmd_Active() = 0;
}

bool live(int32_t g) { return GetUgdDeleted(g) == 0; }

}  // namespace

// Deletes after one confirmation, with a second question at most: the first record whose rule says
// Ask raises it, and the answer then holds for the rest. After a No those records stay while the
// others are still deleted, so the count reported can be lower than the number of records.
void CMD_Del_All_Ugd() {
  if (!Have_User_Graphics("No User Graphics Features Were Found...")) return;
  if (ask("Really Delete All User Graphics...", kTitleMessage,
          NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  int32_t deleted = 0;
  int32_t tables = 0;  // 0 not asked yet, then the answer
  const int32_t n = ugd_count();
  for (int32_t g = 1; g <= n; ++g) {
    if (!live(g)) continue;
    const MemberRule rule = Group_Member_Rule(MemberOp::DeleteAllGraphics, int32_t(GetUgdVal(g, 714)),
                                              int32_t(GetUgdVal(g, 715)));
    if (rule.verdict == MemberVerdict::Skipped) continue;
    if (rule.verdict == MemberVerdict::Ask) {
      if (tables == 0) {
        // The busy pointer is taken off while the question stands and put back for the rest of the
        // loop.
        nv::shell::Set_Busy_Pointer(0);
        tables = ask(rule.message, kTitleMessage, NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION);
        nv::shell::Set_Busy_Pointer(-1);
      }
      if (tables != NV_ID_YES) continue;
    }
    // The journal has to see the record before DelUGDXY, while it still holds the state an undo
    // brings back.
    Undo_Save_Ugd(g, new_step, 0, 0, 0);
    DelUGDXY(g, 0);
    ++deleted;
  }
  nv::shell::Set_Busy_Pointer(0);
  ask(std::to_string(deleted) + " User Graphics Records Were Deleted...", kTitleMessage,
      NV_MB_OK | NV_MB_EXCLAMATION);
}

void CMD_Copy_UGD_From_Model() {
  if (ask("User Graphic Images Will Not Be Copied - Continue...", kTitleWarning,
          NV_MB_YESNO | NV_MB_EXCLAMATION) != NV_ID_YES)
    return;
  std::string other;
  if (!Choose_Other_Model(".ugd", other)) return;
  const std::string version = nv::model::Read_Hdr_File_Value(other + ".hdr", 53);
  // The count before the read marks where the new records begin: with 40 records before and 55
  // after, 41 to 55 are journalled as added.
  const int32_t before = ugd_count();
  // The reader has told the user what went wrong; nothing was copied.
  if (Read_Ugd_File(version, other, 0, 2) < 0) return;
  int16_t new_step = 1;
  for (int32_t g = before + 1; g <= ugd_count(); ++g) Undo_Save_Ugd(g, new_step, 0, 1, 0);
  ask("User Graphics (Lines & Symbols) Copied...", kTitleMessage, NV_MB_OK);
}

void CMD_Set_User_Graphics(int16_t setting, int16_t type) {
  Cmd_Active() = 2;
  if (!Have_User_Graphics("No User Graphics Features Were Found...")) return end_command();
  const char* key = type == 0 ? "U_SYMBOL" : "U_LINE";
  // A setting of 0 or more skips the question; a negative one asks until the answer matches a list
  // entry or the user cancels.
  while (setting < 0) {
    std::string answer;
    if (!prompt_answer("Select Item To Set", "0", 5, key, answer)) return end_command();
    setting = List_Entry_Code(key, answer, {kScale, kSetValue});
    if (setting < 0) show_error("No Item Selected - Try Again...");
  }
  // Symbols keep their size in 712, lines their pattern spacing in 709.
  const int32_t field = type == 0 ? 712 : 709;
  std::string units = nv::shell::model_values().Length_Units;
  std::string label, shown;
  if (setting == kScale) {
    label = "Scale Factor", shown = "1.0";
  } else {
    label = (type == 0 ? "New User Graphic Symbol Size, " : "New Pattern Spacing, ") + units +
            " (Or Use % For Relative Size)";
    // The first live record of the type supplies the default answer. A stored -50 is shown as
    // "50%", a positive value is converted to length units.
    for (int32_t g = 1; g <= ugd_count(); ++g) {
      if (!live(g) || GetUgdVal(g, 702) != type) continue;
      const double v = GetUgdVal(g, field);
      shown = v < 0 ? nv::tables::format_number(-v, nv::shell::Get_Num_Format(2)) + "%"
                    : nv::tables::format_number(
                          nv::shell::Coord_To_Length_Units(float(v), units, view_latitude()),
                          nv::shell::Get_Num_Format(2));
      break;
    }
  }
  double value = 0;
  for (;;) {
    edit_prompt(label, shown);
    if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || dialog_result_ref() != 0) return end_command();
    // The text whole: two pasted lines are no number, not the first line's.
    const std::string t = edit_entry_text();
    const std::string shown_text = nv::shell::Buffer_To_Text(t, 1);
    const size_t last = shown_text.find_last_not_of(" \t\r\n");
    const bool percent = last != std::string::npos && shown_text[last] == '%';
    value = nv::shell::Answer_Number(t);
    if (setting == kScale) {
      // "50%" reads as a half: a factor of a half, not of -50.
      if (std::isfinite(value) && value > 0) break;
    } else if (percent) {
      // Only symbols are drawn at a share of the view's height.
      if (type == 0 && value > 0) {
        // Answer_Number reads "50%" as 0.5, so this stores -50, the form in which the default
        // above reads a percentage back.
        value *= -100;
        break;
      }
    } else {
      value = nv::shell::Length_To_Coord_Units(float(value), units, view_latitude());
      // Zero is accepted here, unlike for a scale factor or a percentage; the finite test also
      // turns away text that is no number.
      if (std::isfinite(value) && value >= 0) break;
    }
    show_error(type == 0 ? "Invalid User Graphic Symbol Size Value - Try Again..."
                         : "Invalid Pattern Spacing Value - Try Again...");
  }
  GDI_Clear_CMD_Line();
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  const int32_t n = ugd_count();
  for (int32_t g = 1; g <= n; ++g) {
    if (!live(g) || GetUgdVal(g, 702) != type) continue;
    // Tables, legends and leaders keep the sizes they were drawn with.
    const MemberRule rule = Group_Member_Rule(MemberOp::SetAllGraphicSizes, int32_t(GetUgdVal(g, 714)),
                                              int32_t(GetUgdVal(g, 715)));
    if (rule.verdict == MemberVerdict::Skipped) continue;
    // In a leader, field 709 holds the arrowhead length instead of a pattern spacing, so it must
    // not be overwritten here.
    if (type == 1 && GetUgdVal(g, 710) == kLeaderStyle) continue;
    Undo_Save_Ugd(g, new_step, 0, 0, 0);
    // The factor is above 0, so scaling keeps the sign and with it the kind of size: -50 scaled by
    // 0.5 becomes -25, still a percentage.
    SetUgdVal(g, field, setting == kScale ? GetUgdVal(g, field) * value : value);
  }
  nv::shell::Set_Busy_Pointer(0);
  ask("Changes Complete...", kTitleMessage, NV_MB_OK);
  end_command();
}

// Setting 119 holds ten times the size, negated for a percentage: "2.5" is stored as 25 and "5%",
// read as 0.05, as -50. The default shown undoes this with the factors 0.1 and -0.1.
void Set_Default_UGD_Symbol_Size() {
  const double v119 = Get_View_Setting(119);
  const std::string shown = v119 >= 0
                                ? nv::tables::format_number(v119 * 0.1, nv::shell::Get_Num_Format(2))
                                : nv::tables::format_number(v119 * -0.1, nv::shell::Get_Num_Format(2)) + "%";
  for (;;) {
    edit_number_prompt("New Default User Graphic Symbol Size (Use % Sign For Relative Size)", shown);
    if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || dialog_result_ref() != 0) return end_command();
    const std::string t = edit_entry_text();
    const float value = float(nv::shell::Answer_Number(t));
    // Written as a negated comparison so that NaN, the result of text that is no number, is
    // refused along with negative sizes.
    if (!(value >= 0)) {
      nv::platform::beep();
      continue;
    }
    const bool percent = t.find('%') != std::string::npos;
    Set_View_Setting(119, std::round(double(value) * (percent ? -1000 : 10)));
    return end_command();
  }
}

void CMD_Edit_Multi_UGD_Symbol() { Edit_Multi_Annotation(kKindUgdSymbol); }
void CMD_Edit_Multi_UGD_Line() { Edit_Multi_Annotation(kKindUgdLine); }
void CMD_Edit_Multi_UGD_Image() { Edit_Multi_Annotation(kKindUgdImage); }

}  // namespace nv::editor
