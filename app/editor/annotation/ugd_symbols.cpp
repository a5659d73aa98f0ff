#include "editor/annotation/ugd_symbols.h"

#include <cmath>
#include <string>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/annotation_records.h"
#include "editing/command_support.h"
#include "editing/edit_seams.h"
#include "editing/group_protection.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editor/insert_facility.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "lists/list_dispatcher.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr double kDegree = 0.017453292519444445;

bool iso_view() { return Get_View_Setting(122) != 0; }

std::string typed() { return edit_entry_line(); }

void end_command() {
  GDI_Clear_CMD_Line();
  command_state().Multi_Pick_Loop = 0;
  Cmd_Active() = 0;
}

// The template from the newest symbol (its style kept), or the defaults.
void symbol_template() {
  const int32_t last = GetLastUgd(0, 0);
  if (last > 0) {
    CopyUgd(last, 0);
    const double style = GetUgdVal(0, 710);
    SetUgdVal(0, 731, 0);
    SetUgdVal(0, 710, style);
  } else {
    Init_Ugd_Record(0);
  }
}

int16_t chosen_style() {
  const std::string t = typed();
  if (t.empty()) return int16_t(GetUgdVal(0, 710));
  int32_t code = nv::lists::List_Code_For_Text(0, "US", t);
  if (code == 0) code = edit_seams().Prompt_List_Code();
  // The scale bar is drawn with every north arrow.
  return int16_t(code == -114 ? -14 : code);
}

// Degrees from north, or false after a cancel.
bool symbol_rotation(double default_rotation, double shown_x, double shown_y, double& rotation) {
  WaitState& w = wait_state();
  for (;;) {
    edit_number_prompt("User Graphic Symbol Rotation (Degrees From North)",
                nv::tables::format_number(default_rotation, nv::shell::Get_Num_Format(2)));
    if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return false;
    if (w.Click_State == 1) {
      double a = GetBrg(shown_x, shown_y, w.Click_Point.X, w.Click_Point.Y) / kDegree;
      if (iso_view()) a = CalcIsoDeg(float(a * 10)) / 10.0;
      rotation = 90 - a;
      return true;
    }
    const double v = nv::shell::Answer_Number(typed());
    if (v < 360) {
      rotation = v;
      return true;
    }
    show_error("Bad Rotation Value...");
  }
}

// Coordinate units, negative for a share of the view's height; false after
// a cancel.
bool symbol_size(double& size) {
  WaitState& w = wait_state();
  std::string units = nv::shell::model_values().Length_Units;
  const double current = GetUgdVal(0, 712);
  const std::string shown =
      current < 0 ? nv::tables::format_number(-current, nv::shell::Get_Num_Format(2)) + "%"
                  : nv::tables::format_number(
                        nv::shell::Coord_To_Length_Units(float(current), units, view_latitude()),
                        nv::shell::Get_Num_Format(2));
  for (;;) {
    edit_number_prompt("User Graphic Symbol Size, " + units + " (Or Use % Symbol For Relative Size)", shown);
    if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return false;
    double v = 0;
    if (w.Click_State == 1) {
      v = nv::shell::Point_Distance(w.Band_Anchor.X, w.Band_Anchor.Y, w.Click_Point.X,
                                    web_y(w.Click_Point.Y));
    } else {
      const std::string t = typed();
      const double n = nv::shell::Answer_Number(t);
      if (std::isnan(n)) {
        v = 0;  // no number whole: asked again
      } else if (t.find('%') != std::string::npos) {
        v = -100 * n;
      } else if (n > 0) {
        v = nv::shell::Length_To_Coord_Units(float(n), units, view_latitude());
      }
      // A negative number without "%" would read back as a percentage.
      if (n < 0 && t.find('%') == std::string::npos) v = 0;
    }
    if (v != 0) {
      size = v;
      return true;
    }
    show_error("Invalid User Graphic Symbol Size Value - Try Again...");
  }
}

}  // namespace

void CMD_Add_UGD_Symbol() {
  WaitState& w = wait_state();
  Cmd_Active() = 2;
  if (Get_View_Setting(33) == 0) {
    Set_View_Setting(33, -1);
    Paint_Image(1, 0);
  }
  symbol_template();
  const double default_rotation = GetUgdVal(0, 709);
  double x = 0, y = 0, shown_x = 0, shown_y = 0;
  for (;;) {
    const std::string style = nv::lists::List_Text_For_Code(0, "US", int16_t(GetUgdVal(0, 710)));
    edit_prompt("User Graphic Symbol Style", style, 4, "US");
    if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || dialog_result_ref() != 0) return end_command();
    SetUgdVal(0, 710, chosen_style());
    Set_Node_Snap_Radius();
    edit_prompt("User Graphic Symbol Location");
    if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return end_command();
    const bool clicked = w.Click_State == 1;
    const double cx = w.Click_Point.X, cy = w.Click_Point.Y;
    float z = 0;
    int16_t status = 0;
    Parse_Typed_Point(x, y, z, status, 0, command_state().Running_Cmd, 0);
    if (dialog_result_ref() == -1) return end_command();
    if (status != 0) continue;
    shown_x = x, shown_y = y;
    if (iso_view() && z != 0) {
      // The plan point at elevation 0 that the view shows at this place.
      CalcIsoXY(x, y, z, &shown_x, &shown_y);
      CalcXYIso(shown_x, shown_y, 0, &x, &y);
    }
    if (clicked) shown_x = cx, shown_y = cy;
    break;
  }
  w.Band_Anchor = Point3{x, y, 0};
  SetUgdVal(0, 703, x);
  SetUgdVal(0, 704, y);
  double rotation = 0, size = 0;
  if (!symbol_rotation(default_rotation, shown_x, shown_y, rotation)) return end_command();
  if (!symbol_size(size)) return end_command();
  SetUgdVal(0, 712, size);
  SetUgdVal(0, 720, 0);
  if (iso_view()) {
    std::string answer;
    const bool ok =
        prompt_answer("Display User Graphic Symbol As 'Aligned' In Isometeric View", "", 4, "Y/N", answer);
    if (!ok || dialog_result_ref() != 0) return end_command();
    if (nv::platform::ascii_upper(answer) == "NO") SetUgdVal(0, 720, 1);
  }
  const int32_t n = New_Ugd_Record();
  if (n == 0) return end_command();
  SetUgdVal(0, 701, GetNextUgdId());
  SetUgdVal(0, 709, rotation);
  CopyUgd(0, n);
  int16_t new_step = 1;
  Undo_Save_Ugd(n, new_step, 0, 1, 0);
  Extend_Model_Extents(x, y);
  end_command();
}

void CMD_Copy_UGD_Symbol() {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  Cmd_Active() = 2;
  if (!Have_User_Graphics()) return end_command();
  bool picked = false;
  int32_t symbol = Pick_Ugd(kKindUgdSymbol, 0, "Select User Graphic Symbol To Copy...", 1, picked);
  if (symbol <= 0) return end_command();
  if (picked) Hilit_Ugd_On(symbol, 1);
  auto done = [&] {
    if (picked) Hilit_Ugd_Off(symbol, 1);
    end_command();
  };
  edit_prompt("Select Base Point On User Graphic Symbol...");
  if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return done();
  const Point3 base{w.Click_Point.X, web_y(w.Click_Point.Y), 0};
  int16_t new_step = 1;
  c.Multi_Pick_Loop = 1;
  for (;;) {
    Set_Node_Snap_Radius();
    w.Band_Anchor = base;
    edit_prompt(std::string("Select New Location") + " - Or Right-Click To End...");
    if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0) break;
    if (dialog_result_ref() != 0) break;
    if (w.Click_State == 4 || w.Click_State == 5) w.Click_State = 6;
    double x = 0, y = 0;
    float z = 0;
    int16_t status = 0;
    Parse_Typed_Point(x, y, z, status, 0, c.Running_Cmd, 0);
    if (dialog_result_ref() == -1) break;
    if (status != 0) continue;
    const int32_t n = New_Ugd_Record();
    if (n == 0) break;
    CopyUgd(symbol, n);
    Undo_Save_Ugd(n, new_step, 0, 1, 0);
    SetUgdVal(n, 701, GetNextUgdId());
    SetUgdVal(n, 703, GetUgdVal(n, 703) + (x - base.X));
    SetUgdVal(n, 704, GetUgdVal(n, 704) + (y - base.Y));
    SetUgdVal(n, 705, GetUgdVal(n, 705) + (z - base.Z));
    // A copy is in no group, so it carries no group's type either.
    SetUgdVal(n, 714, 0);
    SetUgdVal(n, 715, 0);
    SetUgdVal(n, 724, 0);
    if (nv::platform::DrawDC* dc = view_dc()) {
      DrawTempUGSym(dc, view_window(), n);
      refresh_current_view();
    }
  }
  done();
}

void CMD_Match_UGD_Symbol() {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  Cmd_Active() = 2;
  if (!Have_User_Graphics()) return end_command();
  bool picked = false;
  int32_t base = Pick_Ugd(kKindUgdSymbol, 0, "Select Base User Graphic Symbol...", 0, picked);
  if (base <= 0) return end_command();
  if (picked) Hilit_Ugd_On(base, 1);
  c.Multi_Pick_Loop = 1;
  for (;;) {
    edit_prompt(std::string("Select User Graphic Symbol To Change") +
                " - Or Right-Click Or Type 'E' To End...");
    if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0 || dialog_result_ref() != 0) break;
    const int32_t t = Find_Ugd_XY(0, w.Click_Point.X, w.Click_Point.Y, 1);
    if (t <= 0) {
      nv::platform::beep();
      continue;
    }
    int16_t new_step = 1;
    Undo_Save_Ugd(t, new_step, 0, 0, 0);
    for (int32_t code : {709, 711, 712, 720}) SetUgdVal(t, code, GetUgdVal(base, code));
    // System annotation's layers stay with the system's own items.
    const int32_t facility = int32_t(GetUgdVal(base, 713));
    if (!Is_Reserved_Facility(facility)) SetUgdVal(t, 713, facility);
    Paint_Image(1, 0);
  }
  if (picked) Hilit_Ugd_Off(base, 1);
  end_command();
}

}  // namespace nv::editor
