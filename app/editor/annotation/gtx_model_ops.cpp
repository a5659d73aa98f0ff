/*
 * Runs commands over the whole set of user texts: one size or scale for all, one colour for all,
 * an export of first lines, and an append from another model. Records are numbered from 1 to
 * gtx_count(), and a deleted one keeps its number, so sizing and export test GetGtxDeleted as they
 * go. Commands that change records save them to the undo journal, passing one new_step variable
 * through the loop so that the changes form a single step. The multiple-edit entry instead works
 * on a selection and hands the chosen action on by method name.
 */
#include "editor/annotation/gtx_model_ops.h"

#include <cmath>
#include <cstdio>

#include "base/geometry_helpers.h"
#include "base/menu_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "editing/annotation_records.h"
#include "editing/command_support.h"
#include "editing/edit_nodes.h"
#include "editing/group_protection.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editor/insert_facility.h"
#include "editor/multi_edit_actions.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "lists/list_dispatcher.h"
#include "model/file_moves.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Codes of the two U_TEXT list entries, also accepted directly as the `style` argument of
// CMD_Set_Gtx.
constexpr int16_t kSetSize = 0, kScaleSize = 9;

// CMD_Set_Gtx leaves through here on each path, since it marks a command as active before its
// first test.
void end_command() {
  GDI_Clear_CMD_Line();
  Cmd_Active() = 0;
}

// The first line, as far as the first NUL, CR or LF, without trailing
// blanks.
std::string first_line(std::string s) {
  // The length 3 is needed: without it the string would end at its leading NUL and match nothing.
  // When no terminator is found, substr takes the whole text.
  s = s.substr(0, s.find_first_of(std::string("\0\r\n", 3)));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Searches backwards so that the newest undeleted text supplies the default size; 0 when every
// record is deleted.
int32_t last_live_text() {
  for (int32_t t = gtx_count(); t >= 1; --t)
    if (GetGtxDeleted(t) == 0) return t;
  return 0;
}

}  // namespace

void CMD_Set_Gtx(int16_t style) {
  Cmd_Active() = 2;
  if (!Have_User_Text()) return end_command();
  // Runs only for a negative style, so a caller that passes 0 or 9 skips the question.
  while (style < 0) {
    std::string answer;
    if (!prompt_answer("Select Item To Set", std::to_string(kSetSize), 5, "U_TEXT", answer))
      return end_command();
    style = List_Entry_Code("U_TEXT", answer, {kScaleSize, kSetSize});
    if (style < 0) show_error("No Item Selected - Try Again...");
  }
  std::string units = nv::shell::model_values().Length_Units;
  std::string label, shown;
  if (style == kSetSize) {
    // A negative stored height is shown as its magnitude and without unit conversion: -12 is
    // offered as 12.
    const double h = gtx_field(last_live_text(), 603);
    shown = h >= 0 ? nv::tables::format_number(nv::shell::Coord_To_Length_Units(float(h), units, 0),
                                               nv::shell::Get_Num_Format(2))
                   : nv::tables::format_number(-h, nv::shell::Get_Num_Format(2));
    label = "New User Text Size, " + units;
  } else {
    shown = "1.0";
    label = "Scale Factor";
  }
  double value = 0;
  for (;;) {
    edit_prompt(label, shown);
    // Leaving here is harmless to the model, as no record is touched until a usable number has
    // been given.
    if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || dialog_result_ref() != 0) return end_command();
    std::string answer = first_line(edit_entry_text());
    value = nv::shell::Answer_Number(answer);
    // Only a new size is a length to convert. A scale factor has no unit, and a size answer ending
    // in % keeps the number Answer_Number made of it.
    if (style == kSetSize && (answer.empty() || answer.back() != '%'))
      value = nv::shell::Length_To_Coord_Units(float(value), units, 0);
    // A size of nothing, or below it, would hide every text.
    if (std::isfinite(value) && value > 0) break;
    show_error("Bad User Text Size Value...");
  }
  GDI_Clear_CMD_Line();
  int16_t new_step = 1;
  const int32_t n = gtx_count();
  for (int32_t t = 1; t <= n; ++t) {
    if (GetGtxDeleted(t) != 0) continue;
    // Fields 610 and 611 hold the text's group id and group kind. A text whose group rule says
    // Skipped is neither journalled nor resized.
    const MemberRule rule =
        Group_Member_Rule(MemberOp::SetAllTextHeight, int32_t(gtx_field(t, 610)), int32_t(gtx_field(t, 611)));
    if (rule.verdict == MemberVerdict::Skipped) continue;
    // Saved before the height is written, so that the journal holds the old value.
    Undo_Save_Gtx(t, new_step, 0);
    // Scaling works from each text's own height: a factor of 1.5 turns 10 into 15 and 20 into 30,
    // and a negative height keeps its sign. Setting gives every text reached the same height.
    set_gtx_field(t, 603, style == kScaleSize ? gtx_field(t, 603) * value : value);
  }
  ask("Changes Complete...", kTitleMessage, NV_MB_OK);
  end_command();
}

void CMD_Set_Gtx_Color() {
  int32_t colour = 0;
  if (!nv::platform::choose_color(Get_View_Whole(29), nv::platform::NV_CC_RGBINIT, colour)) return;
  // Stored before the question, so answering No still keeps the colour as view setting 29 and only
  // leaves the existing texts alone.
  Set_View_Setting(29, colour);
  if (ask("Change Color Of All User Text...", kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
    return;
  nv::shell::Set_Busy_Pointer(-1);
  // Journalled so that Undo takes it back like any other change.
  int16_t new_step = 1;
  // SetAllTextColor changes the texts in one call, so their old state has to be saved beforehand.
  for (int32_t t = 1; t <= gtx_count(); ++t) Undo_Save_Gtx(t, new_step, 0);
  SetAllTextColor(colour);
  nv::shell::Set_Busy_Pointer(0);
  if (Get_View_Setting(28) == -1 && auto_repaint()) Paint_Image(1, 0);
}

// Each live text gives exactly one line, even when its first line is empty. A text "Pump 1", CR
// LF, "South" adds just "Pump 1" and CR LF.
std::string Gtx_Export_Text() {
  std::string out;
  const int32_t n = gtx_count();
  for (int32_t t = 1; t <= n; ++t) {
    if (GetGtxDeleted(t) != 0) continue;
    out += first_line(gtx_value(t));
    out += "\r\n";
  }
  return out;
}

bool Write_Gtx_Export(const std::string& path) {
  return nv::platform::replace_file_contents(nv::shell::to_native_path(path), Gtx_Export_Text());
}

void CMD_Export_Gtx() {
  if (!Have_User_Text()) return;
  std::string path = nv::shell::settings_globals().Model_Folder;
  std::string pattern = "*.txt";
  int16_t result = 0;
  nv::shell::Choose_File(path, "User Text Filename...", 2, result, nv::shell::kFileChooser, pattern);
  if (result == -1) return;
  // The file written ends in .txt whatever extension was chosen.
  path = nv::model::Strip_Extension(path) + ".txt";
  nv::shell::Set_Busy_Pointer(-1);
  const bool ok = Write_Gtx_Export(path);
  nv::shell::Set_Busy_Pointer(0);
  if (!ok) {
    show_error("Error Writing " + path + " - The Previous File Is Kept...");
    return;
  }
  ask("User Text Saved As Text File...", kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
}

void CMD_Copy_GTX_From_Model() {
  std::string other;
  if (!Choose_Other_Model(".gtx", other)) return;
  // `other` comes back without an extension, so the header and annotation files are found by
  // adding their own.
  const std::string version = nv::model::Read_Hdr_File_Value(other + ".hdr", 54);
  // Taken before the read, because the appended records are known only by their numbers: with 12
  // before and 15 after, records 13 to 15 are the copied ones.
  const int32_t before = gtx_count();
  // The reader has told the user what went wrong.
  if (Read_Gtx_File(version, other, 0, 2) < 0) return;
  int16_t new_step = 1;
  for (int32_t t = before + 1; t <= gtx_count(); ++t) {
    // The last argument is 1 for a record that has just been made and 0 for a change to an
    // existing one.
    Undo_Save_Gtx(t, new_step, 1);
    // A copied legend that became an ordinary group leaves the legend's
    // layer, or the legend search would take it for the model's legend.
    if (int32_t(gtx_field(t, 609)) == kFacLegendText && int32_t(gtx_field(t, 611)) != kGrpColorLegend)
      set_gtx_field(t, 609, default_code(9));
  }
  ask("User Text Features Copied...", kTitleMessage, NV_MB_OK);
}

// `other` is meaningful only when this returns true; after a refused choice and then a cancel it
// still names the open model.
bool Choose_Other_Model(const std::string& ext, std::string& other) {
  const std::string model = nv::shell::settings_globals().Current_Model;
  for (;;) {
    std::string chosen = model + ext, pattern;
    int16_t result = 0;
    // The other model's file must be there: the chooser's reading mode.
    nv::shell::Choose_File(chosen, "Filename Of Model To Copy From...", 0, result, nv::shell::kModelChooser,
                           pattern);
    if (result != 0) return false;
    other = nv::model::Strip_Extension(chosen);
    if (!nv::model::Same_Model(other, model)) return true;
    show_error("Cannot Copy From The Currently Open Model...");
  }
}

void Edit_Multi_Annotation(int16_t kind) {
  if (!Choose_Multi_Edit_Action(kind)) return;
  // Read once the dialog has closed and passed to the align, move and copy actions, which take the
  // running command as their first argument.
  const double running = command_state().Running_Cmd;
  switch (dialog_result_ref()) {
    case 10001:
      call_method("Delete_Selected_Features", {double(kind)});
      // The selected records are gone after a delete, so the selection is reset with them. The
      // other actions leave it as it is here.
      editor_seams().Selection_Kind = 0;
      break;
    case 10003:
      // Lines are not aligned.
      if (kind != kKindUgdLine) call_method("Align_Selected_Features", {running, double(kind)});
      break;
    case 10005:
      call_method("Move_Selected_Features", {running, double(kind)});
      break;
    case 10009:
      call_method("Copy_Selected_Features", {running, double(kind)});
      break;
    case 10015:
      call_method("Ungroup_Selected_Features", {double(kind)});
      break;
    default:
      break;
  }
}

void CMD_Edit_Multi_Gtx() { Edit_Multi_Annotation(kKindGtx); }

void CMD_ViewGTX() { nv::shell::show_form("ViewGtx", false); }

}  // namespace nv::editor
