/*
 * Edits, moves, copies and restyles user texts picked in the view. Clicks arrive in view
 * coordinates while records hold plan coordinates, so a text's insertion point is first converted
 * to the view, shifted there by the pointer's travel, and turned back by to_plan before it is
 * stored. Moving asks the group rule first, and copying cuts the new text loose from any group.
 * Commands that highlight a text take the highlight off again on their way out.
 */
#include "editor/annotation/gtx_edit.h"

#include <string>

#include "editing/annotation_records.h"
#include "editing/command_support.h"
#include "editing/group_protection.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editor/insert_facility.h"
#include "editor/selection/selection.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/rubber_band.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr int16_t kBandTextOutline = 17;

bool iso_view() { return Get_View_Setting(122) != 0; }

void end_command() {
  GDI_Clear_CMD_Line();
  command_state().Multi_Pick_Loop = 0;
  Cmd_Active() = 0;
}

// The insertion point as the view shows it.
Point3 shown_insertion(int32_t text) {
  double x = gtx_field(text, 617), y = gtx_field(text, 618);
  if (iso_view()) {
    const double px = x, py = y;
    CalcIsoXY(px, py, 0, &x, &y);
  }
  return {x, y, 0};
}

// The text's outline for the band that follows the pointer from the base
// point.
void outline_from(int32_t text, const Point3& shown, double base_x, double base_y) {
  // The outline keeps its distance from the pointer: with the insertion point at screen x 120 and
  // the base at 100, ox is 20 and the outline stays 20 to the right. base_y comes from a click and
  // so passes through web_y; shown.Y comes from the record and does not.
  const float ox = World_To_Screen_X(shown.X) - World_To_Screen_X(base_x);
  const float oy = World_To_Screen_Y(shown.Y) - World_To_Screen_Y(web_y(base_y));
  Get_Gtx_Corners(text, ox, oy, band_state().Band_Outline_Offsets);
}

// A view point turned back into the plan.
void to_plan(double& x, double& y) {
  if (!iso_view()) return;
  const double px = x, py = y;
  CalcXYIso(px, py, 0, &x, &y);
}

// The text under the pointer, or a beep.
int32_t text_at_click() {
  const WaitState& w = wait_state();
  const int32_t t = Find_Gtx_XY(w.Click_Point.X, w.Click_Point.Y);
  if (t <= 0) nv::platform::beep();
  return t;
}

}  // namespace

void CMD_Edit_User_Text(int16_t select_ok, int32_t rno) {
  if (!Have_User_Text()) return;
  int32_t text = rno;
  if (text == 0) {
    if (select_ok != 0) {
      bool picked = false;
      text = Pick_Gtx("Select User Text...", picked);
      GDI_Clear_CMD_Line();
    } else {
      // Without select_ok the command does not wait: it uses the click already recorded.
      text = text_at_click();
    }
  }
  if (text <= 0) return;
  int16_t kind = kKindGtx;
  Show_Item_In_Data_Panel(text, kind, 1, 0, "", 0);
}

void CMD_Move_Gtx(int16_t skip_base) {
  WaitState& w = wait_state();
  Cmd_Active() = 2;
  // The press that started a drag, before any pick moves the click.
  const ClickPoint drag_start = w.Click_Point;
  if (!Have_User_Text()) return end_command();
  int32_t text = 0;
  bool picked = false;
  if (skip_base != 0) {
    // A drag starts on the highlighted text.
    text = Get_Panel_Item(kKindGtx);
    if (text <= 0 && Last_Hilit_Kind() == 600) text = Last_Hilit_Item();
    // The remembered item may be gone by now. The range is tested before the deleted flag is read,
    // and a stale number falls back to 0 so that the loop below asks for a text.
    if (text > gtx_count() || (text > 0 && GetGtxDeleted(text) != 0)) text = 0;
  }
  bool use_panel = true;
  for (;;) {
    if (text <= 0) text = Pick_Gtx("Select User Text To Move...", picked, use_panel);
    if (text <= 0) return end_command();
    const MemberRule rule =
        Group_Member_Rule(MemberOp::MoveText, int32_t(gtx_field(text, 610)), int32_t(gtx_field(text, 611)));
    if (rule.verdict != MemberVerdict::Refused) break;
    ask(rule.message, kTitleWarning, NV_MB_OK | NV_MB_EXCLAMATION);
    // The next text comes from a click, whatever the panel shows.
    text = 0;
    use_panel = false;
  }
  if (picked) Hilit_Gtx_On(text, 1);
  // A text taken over from the panel or the highlight was not highlighted by this command, so its
  // highlight is not removed here either.
  auto done = [&] {
    if (picked) Hilit_Gtx_Off(text, 0);
    end_command();
  };
  double base_x = drag_start.X, base_y = drag_start.Y;
  // A drag that found no usable text ends in a pick. Its starting point then has nothing to do
  // with the picked text, and a base point is asked for after all.
  if (skip_base == 0 || picked) {
    edit_prompt("Select Base Point On User Text...");
    if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return done();
    base_x = w.Click_Point.X, base_y = w.Click_Point.Y;
  }
  const Point3 shown = shown_insertion(text);
  outline_from(text, shown, base_x, base_y);
  edit_prompt("Select New Location...");
  if (GDI_Mouse_Wait(kBandTextOutline, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return done();
  call_method("Grd_Close_Gtx_Page");
  if (!auto_repaint()) draw_text_now(text, true);
  // The click now holds the new location. With base x 10, new x 25 and the insertion shown at 12,
  // dx is 15 and the text goes to view x 27. The sum is made in the view because that is where the
  // pointer travelled; to_plan follows afterwards.
  const double dx = w.Click_Point.X - base_x;
  const double dy = web_y(w.Click_Point.Y) - web_y(base_y);
  double x = shown.X + dx, y = shown.Y + dy;
  to_plan(x, y);
  int16_t new_step = 1;
  Undo_Save_Gtx(text, new_step, 0);
  MoveTXY(text, x, y);
  // Only a leader's end follows its text: the graphics of other groups
  // (an image's layer number among them) keep their places.
  const int32_t group = int32_t(gtx_field(text, 610));
  if (group != 0 && int32_t(gtx_field(text, 611)) == kGrpLeader) {
    std::string answer;
    if (!prompt_answer("Move Leader End", "Yes", 4, "Y/N", answer)) return done();
    const std::string a = nv::platform::ascii_upper(answer);
    // Anything but NO or N, in either case of letters, counts as yes.
    if (a != "NO" && a != "N") {
      if (const int32_t end = FindLeaderEnd(group); end > 0) {
        Undo_Save_Ugd(end, new_step, 1, 0, 0);
        SetUgdVal(end, 706, GetUgdVal(end, 706) + dx);
        SetUgdVal(end, 707, GetUgdVal(end, 707) + dy);
      }
    }
  }
  Extend_Model_Extents(x, y);
  if (!auto_repaint()) draw_text_now(text, false);
  done();
}

void CMD_Copy_Gtx() {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  Cmd_Active() = 2;
  if (!Have_User_Text()) return end_command();
  bool picked = false;
  int32_t source = Pick_Gtx("Select User Text To Copy...", picked);
  if (source <= 0) return end_command();
  if (picked) Hilit_Gtx_On(source, 1);
  auto done = [&] {
    if (picked) Hilit_Gtx_Off(source, 0);
    end_command();
  };
  edit_prompt("Select Base Point On User Text...");
  if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return done();
  const double base_x = w.Click_Point.X, base_y = w.Click_Point.Y;
  const Point3 shown = shown_insertion(source);
  // Distance from the base point to the insertion point in the view, fixed once so that every copy
  // lands in the same relation to its click.
  const double ox = shown.X - base_x, oy = shown.Y - web_y(base_y);
  outline_from(source, shown, base_x, base_y);
  // A copy of system annotation goes on the layer of new texts, so that
  // the legend and table searches do not take it for their own.
  const int32_t facility = int32_t(gtx_field(source, 609));
  int16_t new_step = 1;
  c.Multi_Pick_Loop = 1;
  for (;;) {
    edit_prompt(std::string("Select New Location") + " - Or Right-Click To End...");
    if (GDI_Mouse_Wait(kBandTextOutline, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) break;
    if (w.Click_State != 1) break;
    const int32_t n = New_Gtx_Record();
    if (n == 0) break;
    Init_Gtx_Record(n);
    // Has to be read before CopyGtx overwrites field 609 with the source's layer.
    const int32_t default_facility = int32_t(gtx_field(n, 609));
    double x = w.Click_Point.X + ox, y = web_y(w.Click_Point.Y) + oy;
    to_plan(x, y);
    CopyGtx(source, n);
    Undo_Save_Gtx(n, new_step, 1);
    set_gtx_field(n, 617, x);
    set_gtx_field(n, 618, y);
    // The copy belongs to no group; with the source's ID it would be moved and deleted along with
    // the source's group.
    set_gtx_field(n, 610, 0);
    set_gtx_field(n, 611, 0);
    if (Is_Reserved_Facility(facility)) set_gtx_field(n, 609, default_facility);
    draw_text_now(n, false);
    Extend_Model_Extents(x, y);
  }
  done();
}

void CMD_Match_Gtx() {
  CommandState& c = command_state();
  Cmd_Active() = 2;
  if (!Have_User_Text()) return end_command();
  bool picked = false;
  int32_t base = Pick_Gtx("Select Base User Text...", picked);
  if (base <= 0) return end_command();
  Hilit_Gtx_On(base, 1);
  // Just these fields are carried over. Position and group are not among them, so a changed text
  // stays where it is and keeps its membership. The values are read once, before the loop, and
  // serve every text clicked.
  static constexpr int32_t kStyle[] = {603, 602, 608, 605, 606, 607, 623, 624};
  double style[std::size(kStyle)];
  for (size_t i = 0; i < std::size(kStyle); ++i) style[i] = gtx_field(base, kStyle[i]);
  const int32_t facility = int32_t(gtx_field(base, 609));
  int16_t new_step = 1;
  c.Multi_Pick_Loop = 1;
  for (;;) {
    edit_prompt(std::string("Select User Text To Change") + " - Or Right-Click Or Type 'E' To End...");
    if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0 || dialog_result_ref() != 0) break;
    const int32_t t = text_at_click();
    // A miss has already beeped and does not end the command.
    if (t <= 0) continue;
    Undo_Save_Gtx(t, new_step, 0);
    for (size_t i = 0; i < std::size(kStyle); ++i) set_gtx_field(t, kStyle[i], style[i]);
    // The layers of system annotation stay with the system's own texts:
    // a legend or table text neither gives its layer nor loses its own.
    if (!Is_Reserved_Facility(facility) && !Is_Reserved_Facility(int32_t(gtx_field(t, 609))))
      set_gtx_field(t, 609, facility);
    if (auto_repaint()) Paint_Image(1, 0);
  }
  // The base is highlighted whether it was clicked or not, so the highlight is removed without
  // testing picked.
  Hilit_Gtx_Off(base, 0);
  end_command();
}

}  // namespace nv::editor
