// View commands: zooms, pan, the isometric switch and the ortho toggles.
#include "editwin/view_commands.h"

#include <algorithm>
#include <cmath>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "editwin/zoom_commands.h"
#include "model/graphic_settings_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"

namespace nv::editor {

namespace {

void prompt(const std::string& text, const std::string& default_text) {
  if (GDI* g = gdi()) {
    std::string p = text;
    g->GDI_Make_Cmd_Line(p, default_text, 0, "", 0);
  }
}

// A pick for a command that may run inside another's wait: the waiting
// command's band comes back afterwards.
bool corner_pick(const std::string& text, int16_t band) { return Transparent_Pick(band, 2, text) == 0; }

void fit(int16_t model_only, bool twice_for_web) {
  Extents& m = view_state().Model_Extents;
  Calc_Model_Extents(0, m.MinX, m.MinY, m.MaxX, m.MaxY, model_only);
  const int16_t v = current_view();
  if (twice_for_web && web_units()) Zoom_Tab_To_Extents(v, 1);
  Zoom_Tab_To_Extents(v, 1);
  Push_Zoom_History(v);
}

void set_ortho(int16_t value) { Set_View_Setting(14, value); }

}  // namespace

float& Zoom_Scale_Factor() {
  static float f = 0;
  return f;
}

void CMD_Zoom_All() {
  fit(0, true);
  paint_state().Overview_Refresh = 1;
  Paint_Image(0, 0);
}

void CMD_Zoom_All_Model() {
  fit(1, false);
  Paint_Image(0, 0);
}

void CMD_Zoom_W(double x1, double y1, double x2, double y2) {
  WaitState& w = wait_state();
  // A zoom inside another command's wait gives that command its working
  // points back: the anchor, the entered point and the drag start.
  const Point3 anchor = w.Band_Anchor, entered = w.Entered_Point;
  const auto drag = w.Drag_Start;
  auto restore = [&] {
    if (Cmd_Active() < 0) {
      w.Band_Anchor.X = anchor.X, w.Band_Anchor.Y = anchor.Y;
      w.Entered_Point = entered;
      w.Drag_Start = drag;
    }
  };
  double ax = x1, ay = y1;
  if (x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0) {
    if (!corner_pick("Select First Corner Of Zoom Window...", 0)) return restore();
    ax = w.Click_Point.X, ay = w.Click_Point.Y;
    w.Drag_Start.X = w.Click_Point.PX, w.Drag_Start.Y = w.Click_Point.PY;
    if (!corner_pick("Select Opposite Corner Of Zoom Window...", 6)) return restore();
    w.Entered_Point.X = w.Click_Point.X, w.Entered_Point.Y = w.Click_Point.Y;
  } else {
    w.Entered_Point.X = x2, w.Entered_Point.Y = y2;
  }
  w.Entered_Point.Z = 0;
  GDI_Clear_CMD_Line();
  const int16_t v = current_view();
  double by = w.Entered_Point.Y;
  if (web_units()) {
    const double e = (ay - by) / 2;
    const double c = editor_seams().Web_LL_Coord((ay + by) / 2, v);
    ay = c - e, by = c + e;
  }
  w.Band_Anchor.X = std::min(ax, w.Entered_Point.X);
  w.Band_Anchor.Y = std::min(ay, by);
  w.Entered_Point.X = std::max(ax, w.Entered_Point.X);
  w.Entered_Point.Y = std::max(ay, by);
  const double ww = w.Entered_Point.X - w.Band_Anchor.X, wh = w.Entered_Point.Y - w.Band_Anchor.Y;
  if (ww == 0 || wh == 0 || !Zoom_Size_Ok(ww, wh)) return restore();
  const ViewExtents& e = view_state().View_Extents[size_t(v)];
  const double W = View_Width(v), H = e.Top - e.Bottom;
  const double sx = W / ww, sy = H / wh;
  if (!Zoom_Size_Ok(sx, sy)) return restore();
  ViewExtents n = e;
  if (sy >= sx) {
    n.Left = w.Band_Anchor.X, n.Right = w.Entered_Point.X, n.Bottom = w.Band_Anchor.Y;
    n.Top = n.Bottom + H * ww / W;
  } else {
    n.Left = w.Band_Anchor.X, n.Bottom = w.Band_Anchor.Y, n.Top = w.Entered_Point.Y;
    n.Right = n.Left + W * wh / H;
  }
  // A typed box past what the view's scales hold leaves the view.
  if (!Set_View_Box(v, n)) return restore();
  Push_Zoom_History(v);
  Paint_Image(0, 0);
  restore();
}

void CMD_Zoom_Scale() {
  float& f = Zoom_Scale_Factor();
  if (!(f > 0)) f = float(nv::model::graphic_settings().Drawing_Options[18] / 10.0);
  for (;;) {
    prompt("Scale Factor", nv::tables::format_single(f));
    if (GDI_Mouse_Wait(0, 0, 0, -1, 0) != 0) return;
    const std::string text = gdi() ? gdi()->entry_text() : std::string();
    f = float(nv::shell::Answer_Number(text));  // NaN for no number: asked again
    GDI_Clear_CMD_Line();
    if (f > 0) break;
    nv::platform::beep();
  }
  const int16_t v = current_view();
  const ViewExtents& e = view_state().View_Extents[size_t(v)];
  const double W = View_Width(v), H = View_Height(v), L = e.Left, T = e.Top;
  const double w = W / f, h = H / f;
  if (!Zoom_Size_Ok(w, h)) return;
  const double left = L + W / 2 - w / 2, top = T + H / 2 - h / 2;
  if (!Set_View_Box(v, ViewExtents{left, top, left + w, top + h})) return;
  Push_Zoom_History(v);
  GDI_Clear_CMD_Line();
  Paint_Image(0, 0);
}

void CMD_Pan() {
  WaitState& w = wait_state();
  prompt("Select Base Point On The GDI Image...", "");
  if (GDI_Mouse_Wait(0, 2, -1, -1, 0) != 0) return;
  w.Drag_Start.X = w.Click_Point.PX, w.Drag_Start.Y = w.Click_Point.PY;
  w.Band_Anchor.X = w.Click_Point.X, w.Band_Anchor.Y = w.Click_Point.Y;
  prompt("Select New Location...", "");
  if (GDI_Mouse_Wait(13, 2, -1, -1, 0) != 0) return;
  End_Pan(current_view());
}

void CMD_Set_Ortho() { set_ortho(Get_View_Setting(14) == 1 ? 0 : 1); }
void CMD_Set_Ortho_Plus() { set_ortho(Get_View_Setting(14) == 2 ? 0 : 2); }

void CMD_ISO(int16_t action) {
  const int16_t v = current_view();
  const bool iso_now = Get_View_Setting(122) != 0;
  if (action == 1 ? !iso_now : iso_now) {
    Set_View_Setting(122, action == 1 ? 1 : 0);
    if (action == 1 && Get_View_Setting(14) == 3) Set_View_Setting(14, 0);
    Set_Draw_Context(v, 0);
    Update_View_Scale(v);
    CMD_Zoom_All();
  }
  const char* const title = "Norvanta Message...";
  const bool on3d = paint_state().Tab_Settings_Copy[20] != 0;
  if (action == 1) {
    if (on3d) {
      nv::platform::msg_box("Isometric View Turned 'On'...", title, NV_MB_INFORMATION);
    } else if (nv::platform::msg_box("Isometric View Turned 'On'. The 3D Coordinate Option Is Not Currently "
                                     "Selected - Turn It 'On' "
                                     "Now...",
                                     title, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
      Set_View_Setting(20, 1);
      paint_state().Tab_Settings_Copy[20] = 1;
    }
  } else {
    if (!on3d) {
      nv::platform::msg_box("Plan View Turned 'On'...", title, NV_MB_INFORMATION);
    } else if (nv::platform::msg_box("Plan View Turned 'On'. The 3D Coordinate Option Is Currently Selected "
                                     "- Turn It 'Off' Now...",
                                     title, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
      Set_View_Setting(20, 0);
      paint_state().Tab_Settings_Copy[20] = 0;
    }
  }
}

void bind_view_commands(EditorSeams& s) {
  // A body a test or a later module put in place stays.
  auto put = [&s](const char* name, std::function<void(MethodCall&)> f) {
    if (!s.methods.count(name)) s.methods[name] = std::move(f);
  };
  auto arg = [](const MethodCall& c, size_t i) { return c.args.size() > i ? c.args[i] : 0.0; };
  s.CMD_Zoom_All = [] { nv::editor::CMD_Zoom_All(); };
  put("CMD_Zoom_All_Model", [](MethodCall&) { CMD_Zoom_All_Model(); });
  put("CMD_Zoom_W", [arg](MethodCall& c) { CMD_Zoom_W(arg(c, 0), arg(c, 1), arg(c, 2), arg(c, 3)); });
  put("CMD_Zoom_Scale", [](MethodCall&) { CMD_Zoom_Scale(); });
  put("CMD_Pan", [](MethodCall&) { CMD_Pan(); });
  put("CMD_Set_Ortho", [](MethodCall&) { CMD_Set_Ortho(); });
  put("CMD_Set_Ortho_Plus", [](MethodCall&) { CMD_Set_Ortho_Plus(); });
  put("CMD_ISO", [arg](MethodCall& c) { CMD_ISO(int16_t(arg(c, 0))); });
  bind_zoom_commands(s);
}

}  // namespace nv::editor
