#include "editwin/command_router.h"

#include <cmath>
#include <exception>

#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editwin/command_table.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"

namespace nv::editor {
namespace {

bool count_ok(char check) {
  const char* text = nullptr;
  if (check == 'P' && pipe_count() == 0) text = kNoPipes;
  if (check == 'N' && node_count() == 0) text = kNoNodes;
  if (check == 'C' && cust_count() == 0) text = kNoCusts;
  if (!text) return true;
  nv::platform::msg_box(text, kTitleWarning, NV_MB_EXCLAMATION);
  return false;
}

int32_t page_code() { return router_window().page_code ? router_window().page_code() : -1; }

// The post-command reset; `from_third` leaves Last_Cmd and the temporary
// node marker as they are.
void post_command_reset(bool from_third, bool keep_last) {
  CommandState& c = command_state();
  WaitState& w = wait_state();
  if (!from_third) {
    if (!keep_last) c.Last_Cmd = c.Running_Cmd;
    c.Temp_Node_Marker = 0;
  }
  c.Multi_Pick_Loop = 0;
  c.Running_Cmd = 0;
  Cmd_Active() = 0;
  // A click kept for a next point the command never asked for is no one's.
  w.Carried_Click = 0;
  w.Node_Snap_Radius = 0;
  w.Band_Type = 0;
  w.Band_Ortho_Mode = 0;
  w.Band_Anchor.X = 0;
  w.Band_Anchor.Y = 0;
  c.Temp_Polyline_On = 0;
  nv::shell::Set_Busy_Pointer(0);
  PaintState& p = paint_state();
  if (p.Overview_Refresh != 0 && nv::model::graphic_settings().Drawing_Options[30] == 0)
    p.Overview_Refresh = 0;
}

// The router marks the model changed after a command that changed a display
// setting the model keeps (a record changed is marked by the undo journal,
// which every change passes). Where the views look (their extents, the
// window's place, the tab in front) is no change; nor is a command that
// found nothing to do.
class ChangeWatch {
 public:
  ChangeWatch() : settings_(kept()) {}
  ~ChangeWatch() {
    if (!same(kept(), settings_)) nv::shell::model_io_state().Model_Saved = 0;
  }
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;

 private:
  static nv::model::GraphicSettings kept() {
    nv::model::GraphicSettings g = nv::model::graphic_settings();
    for (int o : {23, 24, 25, 26, 37}) g.Drawing_Options[size_t(o)] = 0;
    for (int v = 0; v < nv::model::kViews; ++v)
      for (int e = 151; e <= 154; ++e) g.view(e, v) = 0;
    return g;
  }
  static bool same(const nv::model::GraphicSettings& a, const nv::model::GraphicSettings& b) {
    return a.Drawing_Options == b.Drawing_Options && a.View_Settings == b.View_Settings &&
           a.View_Setting_Texts == b.View_Setting_Texts && a.Plot_Font_Name == b.Plot_Font_Name &&
           a.Plot_Printer_Name == b.Plot_Printer_Name &&
           a.Title_Block_Definition == b.Title_Block_Definition &&
           a.Title_Block_Format == b.Title_Block_Format;
  }
  nv::model::GraphicSettings settings_;
};

struct DepthScope {
  DepthScope() { ++command_state().Depth; }
  ~DepthScope() { --command_state().Depth; }
};

}  // namespace

RouterWindow& router_window() {
  static RouterWindow w;
  return w;
}

void CMD__Router(int16_t IDX, int16_t FOCUS_OK) {
  const int16_t n = IDX;
  CommandState& c = command_state();
  WaitState& w = wait_state();
  EditorSeams& s = editor_seams();
  auto& options = nv::model::graphic_settings().Drawing_Options;
  auto& dialog_result = nv::shell::settings_globals().Dialog_Result;

  if (c.Panel_Entry_Lock != 0) {
    nv::platform::beep();
    return;
  }
  if (s.CMD__Router_Running(n, FOCUS_OK)) return;
  if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormPop_Cust_X].open != 0 &&
      router_window().close_customer_chooser)
    router_window().close_customer_chooser();
  options[69] = 0;
  nv::shell::Set_Busy_Pointer(0);

  const CommandRow* row = find_row(n);
  if (row && !count_ok(row->check)) return;

  DepthScope depth;
  RouteContext ctx;
  ctx.n = n;
  const ChangeWatch change;
  nv::shell::helper_globals().Auto_Save_Hold = 0;
  w.Pending_Mouse_Down = 0;
  w.Press_In_Command = 0;
  w.Ask_Z_On_Click = 0;

  if (n == 58 || n == 59 || n == 288) {
    const int32_t page = page_code();
    if (page == 2 || page == 3) {
      ctx.panel_refresh = 0;
      if (s.Grd_Apply_Values(0) != 0) return;
    } else if (page == 98) {
      ctx.panel_refresh = 0;
    } else {
      s.Grd_Show_Settings_Page(1);
    }
    if (nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(102)) != 0) ctx.panel_refresh = 0;
  }
  if (page_code() == 98) ctx.panel_refresh = 0;

  // What the routing finds: a command waiting (a transparent one then runs
  // inside its wait and leaves its state alone) or none.
  const int16_t outer_running = c.Running_Cmd;
  const int16_t outer_active = Cmd_Active();
  const bool nested = outer_active < 0;
  bool reset = true, from_third = false, refused = false;

  const int16_t outer_result = dialog_result;
  if (is_transparent(n) || outer_active == 0) {
    // A refused command leaves the prompt line and the waiting command's
    // abort code as they were.
    paint_target().set_status("");
    dialog_result = 0;
  }
  if (is_transparent(n)) {
    w.Click_State = 0;
    // From idle it counts as active while it runs, so nothing else starts
    // inside a pick it waits for.
    if (outer_active == 0) Cmd_Active() = 1;
  } else if (outer_active != 0) {
    nv::platform::beep();
    // Said where the prompt line shows, so a refused click is no silent one.
    const CommandRow* waiting = find_row(outer_running);
    const std::string name = waiting && waiting->caption && *waiting->caption ? waiting->caption : "The Current Command";
    paint_target().set_status(" " + name + " Is Waiting For An Answer - Finish It Or Press Esc First");
    refused = true;
    reset = false;
  } else {
    Cmd_Active() = 1;
  }

  if (!refused) {
    c.Running_Cmd = n;
    c.Running_Stack.push_back(n);
    try {
      if (n == 100) {
        Cmd_Active() = 0;
        c.Closing_Code = -99;
        c.Running_Stack.pop_back();
        if (router_window().close_window) router_window().close_window();
        return;
      }
      if (row)
        run_row(*row, ctx);
      else
        // A number with no work (typed by one of its names, say) does
        // nothing: it says so rather than nothing at all.
        paint_target().set_status(kNoWork);
    } catch (...) {
      nv::platform::beep();
      nv::shell::Set_Busy_Pointer(0);
      paint_target().set_view_pointer(current_view(), 1);
    }
    c.Running_Stack.pop_back();
    if (ctx.exit == RowExit::ReturnNow) return;
    if (nested) {
      // Inside another command's wait: its state stays as it was (an
      // error in the nested command included), and it reads its own
      // number again.
      if (n == 16 || n == 24 || n == 33 || n == 63 || n == 98 || n == 99) Paint_Image(1, 0);
      reset = false;
      c.Running_Cmd = outer_running;
      Cmd_Active() = outer_active;
      if (dialog_result == 0) dialog_result = outer_result;
    } else if (ctx.exit == RowExit::ToFocus) {
      reset = false;
      c.Running_Cmd = 0;
      Cmd_Active() = 0;
    } else if (ctx.exit == RowExit::ResetFromThird) {
      from_third = true;
    }
  }

  if (reset) {
    post_command_reset(from_third, ctx.keep_last_cmd);
    if (ctx.repaint == 1 || ctx.repaint == 2) Paint_Image(1, 0);
    if (ctx.repaint == 3) Paint_Image(1, 1);
  }
  nv::shell::helper_globals().Auto_Save_Hold = 0;
  if (ctx.focus == 1 && router_window().focus_view) router_window().focus_view();
  const auto& table = nv::shell::form_placement_state().Form_Table;
  if (table[nv::shell::kFormLegend].open != 0 && router_window().bring_front)
    router_window().bring_front(nv::shell::kFormLegend);
  const int16_t front = c.Front_Window_Request;
  if (front == 79 || front == 91 || front == 105 || front == 132) {
    if (router_window().bring_front) router_window().bring_front(front);
    c.Front_Window_Request = 0;
  }
  if (ctx.panel_refresh == 1) s.Grd_Show_Settings_Page(0);
}

}  // namespace nv::editor
