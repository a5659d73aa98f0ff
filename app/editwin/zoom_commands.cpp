#include "editwin/zoom_commands.h"

#include <algorithm>

#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editwin/GDI.h"
#include "editwin/command_table.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_commands.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"

namespace nv::editor {
namespace {

void prompt(const std::string& text, const std::string& default_text) {
  std::string p = text;
  if (GDI* g = gdi())
    g->GDI_Make_Cmd_Line(p, default_text, 0, "", 0);
  else
    edit_state().Typed_Text = default_text;
  edit_state().Prompts.push_back(text);
}

double zoom_ratio() {
  int32_t& stored = nv::model::graphic_settings().Drawing_Options[18];
  if (stored == 0) stored = 10;
  return stored / 10.0;
}

// The view's extents scaled by 1/factor about C, C keeping its place.
void zoom_about(int16_t v, double cx, double cy, double factor, bool check) {
  const ViewExtents& e = view_state().View_Extents[size_t(v)];
  const double w = View_Width(v), h = View_Height(v);
  const double fx = (cx - e.Left) / w, fy = (cy - e.Top) / h;
  const double nw = w / factor, nh = h / factor;
  if (check && !Zoom_Size_Ok(nw, nh)) return;
  const double left = cx - fx * nw, top = cy - fy * nh;
  // Zoomed out past what the view's scales hold, the view stays.
  if (!Set_View_Box(v, ViewExtents{left, top, left + nw, top + nh})) return;
  Push_Zoom_History(v);
  Paint_Image(0, 0);
  nv::platform::process_events();
}

void pointer_world(double& x, double& y) {
  const WaitState& w = wait_state();
  x = Screen_To_World_X(float(w.Last_Pointer_Pos.X));
  y = Screen_To_World_Y(float(w.Last_Pointer_Pos.Y));
}

void middle(int16_t v, double& x, double& y) {
  const ViewExtents& e = view_state().View_Extents[size_t(v)];
  x = e.Left + View_Width(v) / 2;
  y = e.Top + View_Height(v) / 2;
}

}  // namespace

void CMD_Zoom_In(int16_t mode) {
  CommandState& c = command_state();
  const bool idle = c.Running_Cmd == 0;
  if (idle) c.Running_Cmd = -1;
  const int16_t v = current_view();
  double x = 0, y = 0;
  bool go = true;
  if (mode == -1) {
    prompt("Select Center Of Zoom Area...", "");
    if (GDI_Mouse_Wait(0, 2, 1, 1, 0) != 0) {
      go = false;
    } else {
      x = wait_state().Click_Point.X;
      y = wait_state().Click_Point.Y;
    }
  } else if (mode == 0) {
    middle(v, x, y);
  } else {
    pointer_world(x, y);
  }
  if (go) zoom_about(v, x, y, zoom_ratio(), true);
  if (idle) c.Running_Cmd = 0;
}

void CMD_Zoom_Out(int16_t at_pointer) {
  const int16_t v = current_view();
  double x = 0, y = 0;
  if (at_pointer != 0)
    pointer_world(x, y);
  else
    middle(v, x, y);
  zoom_about(v, x, y, 1 / zoom_ratio(), false);
}

namespace {

// One slot of the view's zoom history back (step -1) or forward (+1),
// only onto a slot that is not empty; the view then takes the slot it is
// on. The history itself stays as it is.
void zoom_history_step(int16_t step) {
  ViewState& s = view_state();
  const int16_t v = current_view();
  int16_t& pos = s.Zoom_History_Position[size_t(v)];
  // With no view to go to the prompt line says so: a beep or an unchanged
  // picture alone looks like a command that was not taken.
  const char* none = step < 0 ? " No Previous View In The Zoom History" : " No Next View In The Zoom History";
  if ((step < 0 && pos <= 0) || (step > 0 && pos > 8)) {
    nv::platform::beep();
    or_say(false, none);
    return;
  }
  const bool moved = !s.Zoom_History[size_t(v)][size_t(pos + step)].empty();
  if (moved) pos = int16_t(pos + step);
  const ZoomRect& r = s.Zoom_History[size_t(v)][size_t(pos)];
  // An empty slot would give the view no size.
  if (r.empty()) {
    or_say(false, none);
    return;
  }
  if (!Set_View_Box(v, ViewExtents{r.Left, r.Top, r.Right, r.Bottom})) {
    or_say(false, none);
    return;
  }
  Paint_Image(0, 0);
  or_say(moved, none);
}

}  // namespace

void CMD_Zoom_Previous() { zoom_history_step(-1); }
void CMD_Zoom_Next() { zoom_history_step(1); }

void CMD_Grid_Snap() {
  if (Get_View_Setting(15) != 0) {
    Set_View_Setting(15, 0);
    nv::platform::msg_box("Grid Snap Is Turned 'Off'...");
    return;
  }
  Set_View_Setting(15, 1);
  nv::platform::msg_box("Grid Snap Is Turned 'On'...");
  if (Get_View_Setting(123) == 0) {
    Set_View_Setting(123, 1);
    Paint_Image(0, 0);
  }
}

void CMD_Grid_Display() { Set_View_Setting(123, Get_View_Setting(123) != 0 ? 0 : 1); }

void CMD_Match_Tab_Settings() {
  auto& g = nv::model::graphic_settings();
  const int16_t cur = settings_view();
  for (int16_t v = 0; v < kViewCount; ++v) {
    if (v == cur) continue;
    for (int16_t s = 0; s <= 200 && s < nv::model::kViewSettings; ++s) g.view(s, v) = g.view(s, cur);
  }
  nv::platform::msg_box("All Panel Values Changed To Match The Current Tab...", "Norvanta Message...",
                        NV_MB_OK | NV_MB_INFORMATION);
}

void CMD_Fac_Settings() { nv::shell::main_window_hooks().Edit_Menu_Click(14); }

void Set_Panel_Width() {
  float& width = nv::shell::settings_globals().Panel_Width;
  double value = 0;
  for (;;) {
    prompt("Data Panel Width (% Screen Width)", nv::tables::format_single(width));
    if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0) return;
    std::string t = gdi() ? gdi()->entry_text() : edit_state().Typed_Text;
    value = nv::shell::Answer_Number(t);  // NaN for no number: asked again
    if (value > 0) break;
    nv::platform::beep();
  }
  GDI_Clear_CMD_Line();
  width = float(value);
  if (GDI* g = gdi()) g->Form_Resize();
}

void Show_Graphic_Settings() {
  wait_state().Modal_Dialog_Shown = 1;
  nv::shell::menu_seams().Show_Form("SetGraphics", true);
  wait_state().Modal_Dialog_Shown = 0;
}

void Show_Background_Settings() {
  paint_state().GeoMap_Noticed_Service = editor_seams().GeoMap_Service;
  wait_state().Modal_Dialog_Shown = 1;
  nv::shell::menu_seams().Show_Form("SetBackground", true);
  wait_state().Modal_Dialog_Shown = 0;
  // Apply asks for the layers it reloaded to be shown at once.
  if (auto& changed = nv::shell::menu_seams().Take_Background_Changed; changed && changed())
    Paint_Image(1, 0);
}

void CMD_Set_Flat_Iso() {
  const double mode = Get_View_Setting(14);
  if (Get_View_Setting(122) == 0) {
    Set_View_Setting(14, mode == 0 || mode == 1 || mode == 2 ? 3 : 0);
  } else if (mode == 3) {
    Set_View_Setting(14, 0);
  } else {
    nv::platform::beep();
  }
}

void CMD_Goto_Location() {
  prompt("Address, or Location Name", "");
  if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0) return;
  std::string t = gdi() ? gdi()->entry_text() : edit_state().Typed_Text;
  GDI_Clear_CMD_Line();
  // The map service locates the place (trimmed, upper case, blanks as
  // "+"), marks it and shows it.
  if (t.find_first_not_of(' ') != std::string::npos) call_method("Get_Google_Map", {}, t);
  paint_target().refresh_view(current_view());
}

void Zoom_Window_Corners() {
  // The window zoom of the view commands does the corners, the aspect and
  // the history.
  call_method("CMD_Zoom_W", {0, 0, 0, 0});
}

bool CMD__Router_Running(int16_t command, int16_t) {
  if (edit_state().New_Feature_Entry != 0) {
    nv::platform::beep();
    return false;
  }
  switch (command) {
    case 258:
      CMD_Set_Ortho();
      return true;
    case 259:
      CMD_Set_Ortho_Plus();
      return true;
    case 376:
      CMD_Set_Flat_Iso();
      return true;
    default:
      return false;
  }
}

std::string GDI_Default_Coords() {
  const auto& p = edit_state().Last_End_Point;
  const std::string f = nv::shell::Get_Num_Format(32);
  std::string t = nv::tables::format_number(p.X, f) + ", " + nv::tables::format_number(p.Y, f);
  if (Get_View_Setting(20) != 0) t += ", " + nv::tables::format_number(p.Z, "0.00");
  return t;
}

void bind_zoom_commands(EditorSeams& s) {
  auto put = [&s](const char* name, std::function<void(MethodCall&)> f) {
    if (!s.methods.count(name)) s.methods[name] = std::move(f);
  };
  auto arg = [](const MethodCall& c, size_t i) { return c.args.size() > i ? c.args[i] : 0.0; };
  put("CMD_Zoom_In", [arg](MethodCall& c) { CMD_Zoom_In(int16_t(arg(c, 0))); });
  put("CMD_Zoom_Out", [arg](MethodCall& c) { CMD_Zoom_Out(int16_t(arg(c, 0))); });
  put("CMD_Zoom_Previous", [](MethodCall&) { CMD_Zoom_Previous(); });
  put("CMD_Zoom_Next", [](MethodCall&) { CMD_Zoom_Next(); });
  put("CMD_Grid_Snap", [](MethodCall&) { CMD_Grid_Snap(); });
  put("CMD_Grid_Display", [](MethodCall&) { CMD_Grid_Display(); });
  put("CMD_Match_Tab_Settings", [](MethodCall&) { CMD_Match_Tab_Settings(); });
  put("CMD_Fac_Settings", [](MethodCall&) { CMD_Fac_Settings(); });
  put("CMD_Set_Panel_Width", [](MethodCall&) { Set_Panel_Width(); });
  put("CMD_Graphics_Settings", [](MethodCall&) { Show_Graphic_Settings(); });
  put("CMD_Background_Settings", [](MethodCall&) { Show_Background_Settings(); });
  put("CMD_Set_Flat_Iso", [](MethodCall&) { CMD_Set_Flat_Iso(); });
  put("CMD_Goto_Location", [](MethodCall&) { CMD_Goto_Location(); });
  put("GDI_Default_Coords", [](MethodCall& c) { c.text = GDI_Default_Coords(); });
  s.CMD__Router_Running = [](int16_t idx, int16_t focus) { return CMD__Router_Running(idx, focus); };
}

}  // namespace nv::editor
