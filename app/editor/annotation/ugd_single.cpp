#include "editor/annotation/ugd_single.h"

#include <string>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/group_protection.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/ugd_images.h"
#include "editor/selection/selection.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/typed_point.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

struct TypeInfo {
  int16_t kind;
  const char* pick;
  const char* move_pick;
};

TypeInfo info(int16_t type) {
  if (type == 1)
    return {kKindUgdLine, "Select User Graphic Line...",
            "Select User Graphic Line Segment To Move End For..."};
  if (type == 5)
    return {kKindUgdImage, "Select User Graphic Image...", "Select User Graphic Image To Move..."};
  return {kKindUgdSymbol, "Select User Graphic Symbol...", "Select User Graphic Symbol To Move..."};
}

void end_command() {
  GDI_Clear_CMD_Line();
  command_state().Multi_Pick_Loop = 0;
  Cmd_Active() = 0;
}

bool live(int32_t g) { return g > 0 && g <= ugd_count() && GetUgdDeleted(g) == 0; }

// A plan point (its elevation not wanted) from the last wait.
int resolve_xy(double& x, double& y) {
  float z = 0;
  return Resolve_Point(x, y, z);
}

}  // namespace

void CMD_Del_UGD(int16_t type) {
  Cmd_Active() = 2;
  if (!Have_User_Graphics()) return end_command();
  const TypeInfo t = info(type);
  bool use_panel = true;
  int32_t g = 0;
  for (;;) {
    bool picked = false;
    g = Pick_Ugd(t.kind, type, t.pick, 1, picked, use_panel);
    if (g <= 0) return end_command();
    if (GetUgdVal(g, 728) != 0) break;
    ask("The Selected Feature Is Assigned To A Non-Active Facility Type - Try Again...", kTitleWarning,
        NV_MB_OK);
    // The panel would hand the same item again: the next one is clicked.
    use_panel = false;
  }
  const MemberRule rule =
      Group_Member_Rule(MemberOp::DeleteGraphic, int32_t(GetUgdVal(g, 714)), int32_t(GetUgdVal(g, 715)));
  if (rule.verdict == MemberVerdict::Refused) {
    ask(rule.message, kTitleWarning, NV_MB_OK | NV_MB_EXCLAMATION);
    return end_command();
  }
  int16_t whole = 0;
  if (type == 1 && GetUgdVal(g, 735) == 1) {
    const int32_t a = ask("The Selected Segment Is Part Of A Multi-Segment Line - Delete All Segments...",
                          kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_DEFBUTTON2 | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) return end_command();
    whole = a == NV_ID_YES ? 1 : 0;
  }
  int16_t new_step = 1;
  Undo_Save_Ugd(g, new_step, type, 0, 1);
  DelUGDXY(g, whole);
  Paint_Image(1, 0);
  end_command();
}

void CMD_Move_UGD(int16_t skip_base, int16_t type) {
  WaitState& w = wait_state();
  Cmd_Active() = 2;
  // The press that started a drag, before any pick moves the click.
  const ClickPoint drag_start = w.Click_Point;
  if (!Have_User_Graphics()) return end_command();
  const TypeInfo t = info(type);
  int32_t g = 0;
  bool picked = false;
  if (skip_base != 0 && Last_Hilit_Kind() == 700 && live(Last_Hilit_Item())) g = Last_Hilit_Item();
  if (g <= 0) {
    g = Pick_Ugd(t.kind, type, t.move_pick, 1, picked);
    if (g <= 0) return end_command();
    if (picked) Hilit_Ugd_On(g, 1);
  }
  auto done = [&] {
    if (picked) Hilit_Ugd_Off(g, 1);
    end_command();
  };
  double bx = drag_start.X, by = web_y(drag_start.Y);
  if (skip_base == 0) {
    edit_prompt(type == 1 ? "Select End To Move..." : "Select Base Point...");
    if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return done();
    bx = w.Click_Point.X, by = web_y(w.Click_Point.Y);
  }
  int16_t end = 2;
  double fixed_x = bx, fixed_y = by;
  if (type == 1) {
    double mx = 0, my = 0;
    end = int16_t(GetUGMoveEnd(g, bx, by, &mx, &my, &fixed_x, &fixed_y));
    bx = mx, by = my;
  }
  double x = 0, y = 0;
  for (;;) {
    w.Band_Anchor = Point3{fixed_x, fixed_y, 0};
    if (type == 1) {
      const std::string f = nv::shell::Get_Num_Format(32);
      edit_prompt("New Location", nv::tables::format_number(bx, f) + "," + nv::tables::format_number(by, f));
      Set_Node_Snap_Radius();
      if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return done();
    } else {
      if (type == 0) Set_Node_Snap_Radius();
      edit_prompt("Select New Location...");
      if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return done();
    }
    const int r = resolve_xy(x, y);
    if (r < 0) return done();
    if (r == 0) break;
  }
  int16_t new_step = 1;
  // The store moves by the difference it is given taken away.
  if (type == 1) {
    Undo_Save_Ugd(g, new_step, 1, 0, 1);
    const float z = float(GetUgdVal(g, end == 1 ? 708 : 705));
    MoveUGEndXY(g, bx - x, by - y, z, end);
  } else {
    Undo_Save_Ugd(g, new_step, type, 0, 0);
    MoveUGEndXY(g, bx - x, by - y, 0, 2);
  }
  Paint_Image(1, 0);
  done();
}

void CMD_Edit_UGD(int16_t type_or_kind, int16_t, int32_t record) {
  Cmd_Active() = 2;
  if (!Have_User_Graphics()) return end_command();
  if (auto& f = editor_seams().Grd_Show_Settings_Page) f(1);
  int16_t kind = type_or_kind;
  if (record <= 0) {
    const TypeInfo t = info(type_or_kind);
    bool picked = false;
    record = Pick_Ugd(t.kind, type_or_kind, t.pick, 1, picked, false);
    if (record <= 0) return end_command();
    kind = t.kind;
  }
  end_command();
  Show_Item_In_Data_Panel(record, kind, 1, 0, "", 0);
}

}  // namespace nv::editor
