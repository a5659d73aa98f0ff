#include "editwin/prompt_wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <cctype>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/qt_ansi.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

void set_pointer(int16_t code) { paint_target().set_view_pointer(current_view(), code); }

struct Counter {
  int16_t& v;
  explicit Counter(int16_t& x) : v(x) { ++v; }
  ~Counter() { --v; }
};

}  // namespace

std::function<void()>& wait_started_hook() {
  static std::function<void()> f;
  return f;
}

void wait_for_events() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Set_Idle_Prompt(const std::string& text) {
  std::string& hint = nv::shell::helper_globals().Editor_Hint_Text;
  if (!text.empty())
    hint = text;
  else
    hint = pipe_count() == 0 ? " Select A Command To Add A Feature " : " Click To Edit Or Select A Command ";
  // A hint on show beside the pointer takes the new prompt at once, not at
  // the next move of the mouse.
  if (GDI* g = gdi())
    for (ViewPicture* p : g->PICT)
      if (p && p->hint && p->hint->isVisible()) p->place_hint(nv::platform::qstring_of(hint));
}

void GDI_Clear_CMD_Line() {
  if (GDI* g = gdi()) g->clear_bar();
  Set_Idle_Prompt("");
}

int16_t GDI_Mouse_Wait(int16_t stretch_value, int16_t mouse, int16_t clear_cmd, int16_t wait_flag,
                       int16_t tabfnct) {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  Counter depth(w.Wait_Depth);
  set_pointer(mouse);
  w.Band_Type = stretch_value;
  w.Click_State = 0;
  w.Click_On_View = 0;
  dialog_result() = 0;
  nv::platform::process_events();
  // A click carried from a new item's data entry answers a wait for a point
  // (a pick pointer) at once; any other wait drops it, a prompt for a typed
  // value (no pick pointer) among them, as a click there is no answer.
  const bool carried = w.Carried_Click != 0 && mouse != 1 && mouse != 0 && w.Click_State == 0;
  if (carried) {
    w.Click_Point = w.Carried_Point;
    w.Click_State = 1;
    w.Click_On_View = 1;
  }
  w.Carried_Click = 0;
  const int16_t before = Cmd_Active();
  if (wait_flag != 0) {
    // A command on the router's stack is waiting even when the value was
    // 0 (a transparent command's pick, a wait after an abort): nothing
    // else may start inside it.
    int16_t a = int16_t(std::abs(Cmd_Active()));
    if (a == 0 && c.Depth > 0) a = 1;
    Cmd_Active() = int16_t(-a);
  }
  EditorSeams& s = editor_seams();
  if (!carried && (tabfnct & s.Tablet_On) != 0) {
    double x = 0, y = 0;
    const int16_t button = s.Tablet_Get_Point(x, y);
    if (button == 1) {
      w.Click_Point.X = x;
      w.Click_Point.Y = y;
      w.Click_State = 1;
    } else if (button == 2) {
      if (c.Multi_Pick_Loop != 0) {
        dialog_result() = 45;
        w.Click_State = 1;
      } else {
        w.Click_State = 2;
      }
    } else {
      dialog_result() = -1;
    }
  } else if (!carried) {
    if (auto& hook = wait_started_hook()) hook();
    QPointer<GDI> window = gdi();
    const bool answered =
        run_wait_loop([&] { return wait_state().Click_State != 0 || dialog_result() != 0; }, window.data());
    if (!answered && dialog_result() == 0) dialog_result() = -1;
  }
  if (c.Multi_Pick_Loop != 0 && gdi()) {
    std::string t = edit_entry_line();
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return char(std::toupper(ch)); });
    if (t == "E") dialog_result() = 45;
  }
  if (clear_cmd != 0 || dialog_result() != 0) GDI_Clear_CMD_Line();
  w.Band_Type = 0;
  if (c.Depth > 0) {
    // The command goes on until the router's reset: it runs again, and the
    // value a transparent command found stays that of the outer wait.
    if (wait_flag != 0) Cmd_Active() = before != 0 ? before : 1;
  } else if (dialog_result() != 0) {
    Cmd_Active() = 0;
  }
  set_pointer(1);
  w.Default_Coords_Set = 0;
  return dialog_result() == 45 ? 0 : dialog_result();
}

void Carry_View_Click() {
  WaitState& w = wait_state();
  if (w.Click_State != 1 || w.Click_On_View == 0 || dialog_result() != 0) return;
  w.Carried_Click = 1;
  w.Carried_Point = w.Click_Point;
}

int16_t Transparent_Pick() {
  WaitState& w = wait_state();
  if (w.Transparent_Pick_Depth > 0) {
    nv::platform::beep();
    return -1;
  }
  Counter depth(w.Transparent_Pick_Depth);
  w.Pick_Wait_Flag = -1;
  if (auto& hook = wait_started_hook()) hook();
  const int16_t outer_result = dialog_result();
  run_wait_loop([&] { return wait_state().Pick_Wait_Flag != -1 || dialog_result() != outer_result; }, gdi());
  const bool picked = w.Pick_Wait_Flag != -1;
  w.Pick_Wait_Flag = 0;
  return picked ? 0 : -1;
}

HeldPrompt hold_prompt() {
  HeldPrompt h;
  GDI* g = gdi();
  if (g && g->LBL[1]->isVisible()) {
    h.label = nv::platform::ansi_of(g->LBL[1]->text());
    if (h.label.size() >= 2 && h.label.compare(h.label.size() - 2, 2, ": ") == 0)
      h.label.resize(h.label.size() - 2);
    h.entry = g->entry_text();
    h.shown = true;
  }
  return h;
}

void give_back_prompt(const HeldPrompt& h) {
  if (!gdi()) return;
  GDI_Clear_CMD_Line();
  std::string label = h.label;
  if (h.shown) gdi()->GDI_Make_Cmd_Line(label, h.entry, 0, "", 0);
}

int16_t Transparent_Pick(int16_t band, int16_t pointer, const std::string& prompt_text) {
  WaitState& w = wait_state();
  GDI* g = gdi();
  // The waiting command's prompt comes back, with what was typed so far.
  HeldPrompt outer;
  if (!prompt_text.empty() && g) {
    outer = hold_prompt();
    GDI_Clear_CMD_Line();
    std::string p = prompt_text;
    g->GDI_Make_Cmd_Line(p, "", 0, "", 0);
  }
  const int16_t saved_band = w.Band_Type;
  w.Band_Type = band;
  nv::platform::process_events();
  ViewPicture* pict = g ? g->current_picture() : nullptr;
  const int16_t saved_pointer = pict ? pict->pointer() : 1;
  set_pointer(pointer);
  const int16_t r = Transparent_Pick();
  set_pointer(saved_pointer);
  if (!prompt_text.empty()) give_back_prompt(outer);
  w.Band_Type = saved_band;
  return r;
}

void CMD_CANCEL() {
  WaitState& w = wait_state();
  dialog_result() = -1;
  SetAppCancel(-1);
  // Still on the router's stack the command is ending, not gone: nothing
  // new starts before its reset.
  Cmd_Active() = command_state().Depth > 0 ? 1 : 0;
  w.Node_Snap_Radius = 0;
  w.Band_Type = 0;
  w.Band_Ortho_Mode = 0;
  w.Ortho_Snap_Axis = 0;
  command_state().Temp_Polyline_On = 0;
  set_pointer(1);
  GDI_Clear_CMD_Line();
  editor_seams().Grd_Show_Settings_Page(0);
  paint_target().refresh_view(current_view());
}

}  // namespace nv::editor
