/*
 * Serves the annotation commands with guards, pick loops, record creation, field access and
 * drawing helpers for user text and user graphics. A pick first tries the data panel's item, then
 * loops on prompt, mouse wait and hit test through the shared wait state. A new record is had by
 * growing the store's array and then taking the next count. The drawing helpers go through the
 * paint target's hooks for the current view and do nothing when a hook is unset.
 */
#include "editor/annotation/annotation_support.h"

#include "base/text_conversion.h"
#include "editing/annotation_records.h"
#include "editing/command_support.h"
#include "editing/highlight.h"
#include "editor/selection/selection.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "lists/list_dispatcher.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {

bool Have_User_Graphics(const char* message) {
  if (ugd_count() > 0) return true;
  // Nothing to work on is news, not a failure: a message, as for user text.
  ask(message, kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
  return false;
}

int32_t Pick_Ugd(int16_t kind, int16_t type, const std::string& prompt, int16_t active_only, bool& picked,
                 bool use_panel) {
  picked = false;
  // A panel item returns with `picked` still false; with `use_panel` false the panel is not asked
  // and the prompt loop decides.
  if (const int32_t shown = use_panel ? Get_Panel_Item(kind) : 0; shown > 0) return shown;
  WaitState& w = wait_state();
  for (;;) {
    edit_prompt(prompt);
    // A nonzero wait or dialog result ends the pick with 0, so only a click that hits nothing
    // beeps and prompts again.
    if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0 || dialog_result_ref() != 0) return 0;
    const int32_t g = Find_Ugd_XY(type, w.Click_Point.X, w.Click_Point.Y, active_only);
    if (g > 0) {
      picked = true;
      return g;
    }
    nv::platform::beep();
  }
}

int16_t List_Entry_Code(const std::string& key, const std::string& answer,
                        std::initializer_list<int16_t> codes) {
  const std::string a = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(answer));
  if (a.empty()) return -1;
  for (int16_t code : codes) {
    const std::string caption = nv::lists::List_Text_For_Code(0, key, code);
    // Case does not matter, and codes are tried in the order given. An entry without a caption is
    // passed over, even when its number was typed.
    if (!caption.empty() && (nv::platform::ascii_upper(caption) == a || a == std::to_string(code)))
      return code;
  }
  return -1;
}

bool Have_User_Text() {
  if (gtx_count() > 0) return true;
  ask("No User Text Features Were Found...", kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
  return false;
}

int32_t Pick_Gtx(const std::string& prompt, bool& picked, bool use_panel) {
  picked = false;
  // A deleted text still shown in the panel is not accepted; the user is prompted instead.
  if (const int32_t shown = use_panel ? Get_Panel_Item(kKindGtx) : 0; shown > 0 && GetGtxDeleted(shown) == 0)
    return shown;
  WaitState& w = wait_state();
  for (;;) {
    edit_prompt(prompt);
    if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0 || dialog_result_ref() != 0) return 0;
    const int32_t t = Find_Gtx_XY(w.Click_Point.X, w.Click_Point.Y);
    if (t > 0) {
      picked = true;
      return t;
    }
    nv::platform::beep();
  }
}

// The reference is to one static pointer, so a function assigned through it serves every later
// caller, the table commands included.
int32_t (*&Gtx_Array_Resize())(int32_t) {
  static int32_t (*f)(int32_t) = ReallocTXY;
  return f;
}

int32_t New_Gtx_Record() {
  // Growing comes first: the count is raised only once the array has room for the record.
  if (Gtx_Array_Resize()(gtx_count() + 1) < 1) {
    show_error("Error Creating User Text Array...");
    return 0;
  }
  return GetNextGtxCnt();
}

double gtx_field(int32_t r, int32_t code) {
  char b[4097] = {};
  return GetGtxVal(r, b, code);
}

std::string gtx_value(int32_t r) {
  // Room for 4096 characters and the terminator; the result is cut at the first null so the
  // padding is not returned.
  std::string b(4097, '\0');
  GetGtxVal(r, b.data(), 601);
  return b.substr(0, b.find('\0'));
}

void set_gtx_field(int32_t r, int32_t code, double v) { SetGtxVal(r, code, "", v); }

void draw_text_now(int32_t r, bool erase) {
  if (nv::platform::DrawDC* dc = view_dc()) {
    DrawTempText(dc, view_window(), r, erase ? 1 : 0, 0, 0);
    refresh_current_view();
  }
}

bool auto_repaint() { return drawing_option(30) != 0; }

int32_t New_Ugd_Record() {
  const int32_t n = ugd_count() + 1;
  if (ReallocUgd(n) < 1) {
    show_error("Error Creating Graphic Data Array...");
    return 0;
  }
  return GetNextUgdCnt();
}

int Resolve_Point(double& x, double& y, float& z) {
  int16_t status = 0;
  x = y = 0, z = 0;
  Parse_Typed_Point(x, y, z, status, 0, command_state().Running_Cmd, 0);
  // Giving up is tested before the status, so it wins over a bad entry and callers do not prompt
  // again.
  if (dialog_result_ref() == -1) return -1;
  return status != 0 ? 1 : 0;
}

nv::platform::DrawDC* view_dc() {
  PaintTarget& t = paint_target();
  return t.view_dc ? t.view_dc(current_view()) : nullptr;
}

void* view_window() {
  PaintTarget& t = paint_target();
  return t.view_window ? t.view_window(current_view()) : nullptr;
}

void refresh_current_view() {
  PaintTarget& t = paint_target();
  if (t.refresh_view) t.refresh_view(current_view());
}

double web_y(double y) {
  auto& f = editor_seams().Web_LL_Coord;
  return f ? f(y, current_view()) : y;
}

double view_latitude() { return view_state().View_Extents[size_t(current_view())].Center_Y; }

}  // namespace nv::editor
