/*
 * Turns the legend window's key into a group of nine user texts, a caption and eight rows, and
 * moves or deletes that group later. The group type stored in the texts is what ties the commands
 * together: the first live text carrying it yields the group number, and the work is then done on
 * the whole group. Converting asks all its questions before it adds a record, so a cancelled
 * conversion adds no text. Each command passes one new_step through its journal calls, which keeps
 * its changes in a single undo step.
 */
#include "editor/annotation/legend_commands.h"

#include <cmath>
#include <string>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/annotation_records.h"
#include "editing/command_support.h"
#include "editing/edit_nodes.h"
#include "editing/group_protection.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/group_commands.h"
#include "editor/annotation/gtx_place.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr double kDegree = 0.017453292519444445;

// Once Cmd_Active has been set, each way out has to come through here, or the command would still
// count as running.
void end_command() {
  GDI_Clear_CMD_Line();
  command_state().Multi_Pick_Loop = 0;
  Cmd_Active() = 0;
}

std::string typed() { return edit_entry_line(); }

bool no_legend(int32_t f) {
  if (f > 0) return false;
  ask("No Color Legend Text Present...", kTitleWarning, NV_MB_OK | NV_MB_CRITICAL);
  return true;
}


void set_text(int32_t r, const std::string& value) {
  SetGtxVal(r, 601, nv::shell::Make_Dll_Buffer(value).c_str(), 0);
}

// A plan point (its elevation not wanted) from the last wait.
int resolve_xy(double& x, double& y) {
  float z = 0;
  return Resolve_Point(x, y, z);
}

}  // namespace

std::function<bool(ColorLegendKey&)>& Legend_Key_Source() {
  // Created on first use, so it can be set during start-up in any order. It is empty until then,
  // and has to be tested before it is called.
  static std::function<bool(ColorLegendKey&)> f;
  return f;
}

int32_t Find_Color_Legend() {
  // By its group, wherever it stands: a legend below Y = 0, or one whose
  // rows stack above its caption, is still this legend.
  for (int32_t t = 1, n = gtx_count(); t <= n; ++t)
    if (GetGtxDeleted(t) == 0 && int32_t(gtx_field(t, 611)) == kGrpColorLegend && gtx_field(t, 610) != 0) return t;
  return 0;
}

void CMD_Convert_Color_Legend() {
  WaitState& w = wait_state();
  Cmd_Active() = 2;
  if (Get_View_Setting(28) == 0) {
    Set_View_Setting(28, -1);
    Paint_Image(1, 0);
  }
  ColorLegendKey key;
  // Calling an empty std::function throws, hence the test before the call.
  if (!Legend_Key_Source() || !Legend_Key_Source()(key)) return end_command();
  const int32_t old = Find_Color_Legend();
  // Stays 0 when there is no old legend, so neither branch at the end runs. The answer is acted on
  // only after the new legend exists; cancelling a later prompt leaves the old one as it was.
  int32_t old_answer = 0;
  if (old > 0) {
    old_answer = ask("Existing Color Legend Text Was Found - Delete The Text After Adding The New Legend...",
                     kTitleWarning, NV_MB_YESNOCANCEL | NV_MB_DEFBUTTON2 | NV_MB_QUESTION);
    if (old_answer == NV_ID_CANCEL) return end_command();
  }
  double rotation = 90;
  std::string units = nv::shell::model_values().Length_Units;
  double height = Default_Text_Height(1);
  double lx = 0, ly = 0;
  for (;;) {
    edit_prompt("Select Location For Color Legend Text (Upper-Left Corner)...");
    if (GDI_Mouse_Wait(0, 2, -1, -1, 0) != 0 || dialog_result_ref() != 0) return end_command();
    const int r = resolve_xy(lx, ly);
    if (r < 0) return end_command();
    if (r == 0) break;
  }
  // Both the rotation and the height may be shown by a second click measured from this one, and
  // each wait replaces Click_Point.
  const ClickPoint at = w.Click_Point;
  w.Band_Anchor = Point3{lx, ly, 0};
  double a = 0;
  for (;;) {
    edit_number_prompt("Text Rotation (Degrees From North)",
                nv::tables::format_number(rotation, nv::shell::Get_Num_Format(2)));
    if (GDI_Mouse_Wait(1, 2, 0, -1, 0) != 0 || dialog_result_ref() != 0) return end_command();
    // Here a runs counterclockwise from east, while the prompt speaks of degrees from north. A
    // typed 90 gives a = 0, level text, and a typed 0 gives a = 90.
    if (w.Click_State == 1) {
      const double d = GetBrg(at.X, at.Y, w.Click_Point.X, w.Click_Point.Y) / kDegree;
      rotation = 90 - d;
      if (rotation < 0) rotation += 360;
      a = d;
      break;
    }
    const double r = nv::shell::Answer_Number(typed());
    if (r < 360) {  // not a number: refused below
      rotation = r;
      a = 90 - r;
      break;
    }
    ask("Bad Rotation Value...", kTitleError, NV_MB_OK | NV_MB_CRITICAL);
  }
  GDI_Clear_CMD_Line();
  edit_number_prompt("Text Height, " + units,
                     nv::tables::format_number(height, nv::shell::Get_Num_Format(2)));
  if (GDI_Mouse_Wait(1, 2, 0, -1, 0) != 0 || dialog_result_ref() != 0) return end_command();
  if (w.Click_State == 1) {
    // A click gives the height as its distance from the location click; a typed length is
    // converted from the model's units at the view's latitude.
    height = nv::shell::Point_Distance(at.X, web_y(at.Y), w.Click_Point.X, web_y(w.Click_Point.Y));
  } else {
    height = nv::shell::Length_To_Coord_Units(float(nv::shell::Answer_Number(typed())), units, view_latitude());
  }
  GDI_Clear_CMD_Line();
  // Written as a negation so that NaN, for which every comparison is false, is refused along with
  // zero and negative heights.
  if (!(height > 0)) return end_command();
  // Also the last record that can belong to an old legend, used as the limit when its texts are
  // released.
  const int32_t before = gtx_count();
  // Room for the caption and eight rows is secured before any of them is written.
  if (Gtx_Array_Resize()(before + 9) < 1) {
    show_error("Error Creating User Text Array...");
    return end_command();
  }
  SetGtxVal(0, 615, "", before + 9);
  const int32_t f = before + 1;
  const int32_t group = GetNextGrpId();
  // Field 602 holds tenths of a degree, so 45 degrees are stored as 450.
  const double stored_rotation = std::round(a * 10);
  auto common = [&](int32_t r) {
    set_gtx_field(r, 609, kFacLegendText);
    set_gtx_field(r, 610, group);
    set_gtx_field(r, 611, kGrpColorLegend);
    set_gtx_field(r, 602, stored_rotation);
    set_gtx_field(r, 603, height);
    set_gtx_field(r, 605, 1);
    set_gtx_field(r, 623, 0);
  };
  Init_Gtx_Record(f);
  common(f);
  set_text(f, key.caption);
  set_gtx_field(f, 608, 0);
  set_gtx_field(f, 607, 1);
  set_gtx_field(f, 617, lx);
  set_gtx_field(f, 618, ly);
  set_gtx_field(f, 619, 0);
  int16_t new_step = 1;
  // New records are journalled after they are filled, with 1 as the last argument; existing ones
  // before they change, with 0.
  Undo_Save_Gtx(f, new_step, 1);
  draw_text_now(f, false);
  Extend_Model_Extents(lx, ly);
  // Record 0 serves as the template for the rows. The searches start at 1, so it is never taken
  // for a legend text.
  Init_Gtx_Record(0);
  common(0);
  set_gtx_field(0, 607, 0);
  // A quarter turn clockwise from the text direction, so that the rows step down below the caption
  // at any rotation.
  const float direction = float((stored_rotation * 0.1 - 90) * kDegree);
  double x = lx, y = ly;
  for (int32_t i = 1; i <= 8; ++i) {
    const int32_t r = f + i;
    Init_Gtx_Record(r);
    CopyGtx(0, r);
    // x and y are both start and result, so the steps add up. Level text of height 10 below a
    // caption at Y = 500 puts the rows at 486, 472 and so on to 388.
    nv::shell::Polar_Point(x, y, direction, float(1.4 * height), x, y);
    set_gtx_field(r, 617, x);
    set_gtx_field(r, 618, y);
    set_gtx_field(r, 608, key.colours[size_t(i - 1)]);
    set_text(r, key.labels[size_t(i - 1)]);
    Undo_Save_Gtx(r, new_step, 1);
    draw_text_now(r, false);
    Extend_Model_Extents(x, y);
  }
  if (old_answer == NV_ID_YES) {
    CMD_Del_Group(int32_t(gtx_field(old, 610)), new_step, 0);
  } else if (old_answer == NV_ID_NO) {
    const int32_t old_group = int32_t(gtx_field(old, 610));
    // Journalled with the new legend, and off the legend's layer, so that
    // the legend commands never take the old texts again.
    for (int32_t t = 1; t <= before; ++t) {
      if (GetGtxDeleted(t) != 0 || int32_t(gtx_field(t, 610)) != old_group) continue;
      Undo_Save_Gtx(t, new_step, 0);
      set_gtx_field(t, 611, 0);
      // Only texts still on the legend's layer change it; a text moved to another layer stays
      // there.
      if (int32_t(gtx_field(t, 609)) == kFacLegendText) set_gtx_field(t, 609, default_code(9));
    }
    ChangeGrpType(old_group, 0, 0);
    ask("The Existing Legend Was Changed To A Group Of Text Values...", kTitleMessage,
        NV_MB_OK | NV_MB_INFORMATION);
  }
  end_command();
}

// Deletes the whole group through the number found in its first live text. The question has No as
// its default button, so a stray Enter deletes nothing.
void CMD_Del_Color_Legend() {
  const int32_t f = Find_Color_Legend();
  if (no_legend(f)) return;
  if (ask("Really Delete Color Legend Text...", kTitleMessage, NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) !=
      NV_ID_YES)
    return;
  int16_t new_step = 1;
  CMD_Del_Group(int32_t(gtx_field(f, 610)), new_step, 0);
}

void CMD_Move_Color_Legend() {
  WaitState& w = wait_state();
  const int32_t f = Find_Color_Legend();
  if (no_legend(f)) return;
  Cmd_Active() = 2;
  edit_prompt("Select Base Point On Color Legend Text...");
  if (GDI_Mouse_Wait(0, 2, -1, -1, 0) != 0 || dialog_result_ref() != 0) return end_command();
  double bx = w.Click_Point.X, by = w.Click_Point.Y;
  w.Band_Anchor = Point3{bx, by, 0};
  double nx = 0, ny = 0;
  for (;;) {
    edit_prompt("Select New Location...");
    if (GDI_Mouse_Wait(1, 2, -1, -1, 0) != 0 || dialog_result_ref() != 0) return end_command();
    const int r = resolve_xy(nx, ny);
    if (r < 0) return end_command();
    if (r == 0) break;
  }
  // The new point is in plan, so the base has to be brought there before the two are subtracted.
  // The anchor holds the same click and serves as input while bx and by receive the result.
  if (Get_View_Setting(122) != 0) CalcXYIso(w.Band_Anchor.X, w.Band_Anchor.Y, 0, &bx, &by);
  // A new place on an axis moves the legend too.
  const double dx = nx - bx, dy = ny - by;
  const int32_t group = int32_t(gtx_field(f, 610));
  int16_t new_step = 1;
  for (int32_t t = f, n = gtx_count(); t <= n; ++t) {
    if (GetGtxDeleted(t) != 0 || int32_t(gtx_field(t, 610)) != group) continue;
    // Has to run while the record still holds the old place; the text is drawn again after the
    // move.
    if (!auto_repaint()) draw_text_now(t, true);
    Undo_Save_Gtx(t, new_step, 0);
    const double x = gtx_field(t, 617) + dx, y = gtx_field(t, 618) + dy;
    MoveTXY(t, x, y);
    draw_text_now(t, false);
    Extend_Model_Extents(x, y);
  }
  end_command();
}

}  // namespace nv::editor
