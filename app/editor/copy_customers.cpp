#include "editor/copy_customers.h"

#include <string>

#include "base/shell_helpers.h"
#include "editing/command_support.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editwin/coord_entry.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// The pipe under a point that can take a customer: 0 after a beep (none)
// or the error (not a pipe).
int32_t supply_main_at(double x, double y) {
  const int32_t main = edit_seams().Find_Pipe_At_XY(x, y);
  if (main == 0) {
    nv::platform::beep();
    return 0;
  }
  if (pdi(main, 4) != 0) {
    show_error("Cannot Attach Customer To This Pipe Type...");
    return 0;
  }
  return main;
}

// The source's service-line vertices moved by (dx, dy) as the copy's own
// run, journaled as added, each keeping its type and elevation.
void copy_service_line(int32_t source, int32_t copy, double dx, double dy, int16_t& new_step) {
  const int32_t first = int32_t(cd(source, 451)), last = int32_t(cd(source, 452));
  const int32_t k = last - first + 1;
  if (first <= 0 || k <= 0) return;
  const int32_t n = int32_t(vx(0, 807));
  ReallocVtx(n + k);
  set_vx(0, 807, n + k);
  const double id = cd(copy, 401);
  for (int32_t i = 0; i < k; ++i) {
    const int32_t s = first + i, v = n + 1 + i;
    set_vx(v, 801, id);
    set_vx(v, 802, vx(s, 802));
    set_vx(v, 803, vx(s, 803) + dx);
    set_vx(v, 804, vx(s, 804) + dy);
    set_vx(v, 805, vx(s, 805));
    set_vx(v, 808, 0);
    Undo_Save_Vtx(v, new_step, 1);
  }
  set_cd(copy, 418, 4);
  UpdateCXY(copy, n + 1, n + k, 0, 0);
  set_vx(0, 807, n + k);
}

}  // namespace

void CMD_Copy_Cust(int16_t& mode) {
  WaitState& w = wait_state();
  CommandState& cs = command_state();
  int16_t& result = dialog_result_ref();
  int16_t new_step = 1;
  if (cdi(1, 448) == 0) {
    nv::platform::beep();
    return;
  }
  int32_t source = Pick_Cust("Select Customer To Copy...", "", 1);
  if (source == 0) return;
  const int32_t picked = source;
  bool pair = false;
  if (mode == 1 && cdi(source, 419) != 0) {
    const int32_t a = ask("The Selected Customer Is Part Of A Branch Service - Copy Both Customers...",
                          kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) {
      Hilit_Cust_Off(source, 1);
      return;
    }
    if (a == NV_ID_YES) {
      pair = true;
      if (cdi(source, 419) == 2) {
        const int32_t trunk = cdi(source, 460);
        if (trunk > 0) source = trunk;
      }
    }
  }
  int32_t last_poly = 0;
  for (;;) {
    Cmd_Active() = 1;
    cs.Multi_Pick_Loop = 1;
    if (mode == 1) {
      edit_prompt("Select New Tap Location - Or Right-Click To End...");
      w.Entered_Point = {cd(source, 416), cd(source, 417), 0};
    } else {
      edit_prompt("Select New Customer Location - Or Right-Click To End...");
      w.Entered_Point = {cd(source, 406), cd(source, 407), 0};
    }
    w.Band_Anchor = w.Entered_Point;
    const int16_t r = GDI_Mouse_Wait(1, 2, 0, 1, 0);
    if (result == 45 || r != 0) break;
    const double qx = w.Click_Point.X, qy = w.Click_Point.Y;
    if (Check_Coordinate_Range(qx, qy, 0, 1) != 0) {
      nv::platform::beep();
      continue;
    }
    double lx = qx, ly = qy;
    int32_t main = 0;
    if (mode == 0) {
      call_method("DrawTempCust", {lx, ly, lx, ly, 0});
      bool aborted = false;
      while (main == 0) {
        w.Entered_Point = {qx, qy, 0};
        w.Band_Anchor = w.Entered_Point;
        cs.Multi_Pick_Loop = 0;
        edit_prompt("Select Supply Main...");
        if (GDI_Mouse_Wait(1, 1, 0, 1, 0) != 0) {
          aborted = true;
          break;
        }
        main = supply_main_at(w.Click_Point.X, w.Click_Point.Y);
      }
      if (aborted) break;
    } else {
      main = supply_main_at(qx, qy);
      if (main == 0) continue;
    }
    double tx = qx, ty = qy;
    float tz = float(cd(source, 435));
    int16_t seg = 0, segs = 0;
    edit_seams().Find_Pipe_Tap_Point(main, tx, ty, tz, seg, segs, 1, 0, 0);
    double dx = 0, dy = 0;
    if (mode == 1) {
      dx = tx - cd(source, 416), dy = ty - cd(source, 417);
      lx = cd(source, 406) + dx, ly = cd(source, 407) + dy;
    }
    int16_t type = 0;
    const int32_t copy = Add_New_Cust(lx, ly, tz, tx, ty, type, main, 0, 1, new_step, source, 0);
    if (copy <= 0) break;
    if (mode == 1 && (cd(source, 451) != 0 || cd(source, 452) != 0)) {
      copy_service_line(source, copy, dx, dy, new_step);
      last_poly = copy;
    }
    if (pair) {
      const int32_t partner = cdi(source, 460);
      if (partner > 0) {
        int16_t t = 0;
        const int32_t other =
            Add_New_Cust(cd(partner, 406) + dx, cd(partner, 407) + dy, tz, cd(partner, 416) + dx,
                         cd(partner, 417) + dy, t, main, 0, 1, new_step, partner, 0);
        if (other > 0) {
          const int32_t trunk = cdi(source, 419) == 1 ? copy : other;
          const int32_t branch = trunk == copy ? other : copy;
          set_cd(trunk, 419, 1);
          set_cd(trunk, 420, cd(branch, 401));
          set_cd(branch, 419, 2);
          set_cd(branch, 420, cd(trunk, 401));
        }
      }
    }
    Extend_Model_Extents(lx, ly);
    if (drawing_option(30) != 0) {
      if (Get_View_Setting(45) != 0)
        Paint_Image(1, 1);
      else
        Draw_Cust_Item(cdi(1, 448));
    }
    if (result != 0) break;
  }
  Cmd_Active() = 0;
  cs.Multi_Pick_Loop = 0;
  nv::shell::Set_Solution_State(0);
  if (last_poly > 0) Hilit_Cust_Off(last_poly, 1);
  int32_t p = picked;
  Hilit_Cust_Off(p, 1);
}

}  // namespace nv::editor
