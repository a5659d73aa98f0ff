#include "display/saved_view_commands.h"

#include <QComboBox>
#include <cmath>

#include "base/chooser_lists.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "editing/undo_journal.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/saved_views.h"
#include "editwin/view_settings.h"
#include "model/file_moves.h"
#include "model/main_settings.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr const char* kWarning = "Norvanta Warning...";
constexpr const char* kError = "Norvanta Error...";
constexpr const char* kMessage = "Norvanta Message...";

bool isometric() { return view_setting(122, current_view()) != 0; }

std::string trimmed(const std::string& s) {
  std::string t = nv::shell::Buffer_To_Text(s);
  size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a);
}

// The name prompt with the saved views of the view's kind; the text of the
// list it shows (LST 1 for mode 3, LST 0 for mode 4) after the wait, or
// nothing on an abort.
bool ask_name(const std::string& text, int16_t mode, std::string& name) {
  GDI* g = gdi();
  if (!g) return false;
  std::string p = text;
  g->GDI_Make_Cmd_Line(p, wait_state().Last_List_Choice, mode, isometric() ? "VIEWS_ISO" : "VIEWS_PLAN", 0);
  if (GDI_Mouse_Wait(0, 0, 0, -1, 0) != 0) return false;
  g = gdi();
  if (!g) return false;
  name = trimmed(nv::shell::combo_text(g->LST[mode == 3 ? 1 : 0]));
  return true;
}

// The first view, deleted ones included when asked, whose trimmed name is
// the name; 0 when none.
int32_t find_view(const std::string& name, bool with_deleted) {
  const auto& v = Saved_Views();
  for (size_t i = 1; i < v.size(); ++i)
    if ((with_deleted || v[i].type != 0) && trimmed(v[i].name) == name) return int32_t(i);
  return 0;
}

bool any_live_view() {
  const auto& v = Saved_Views();
  for (size_t i = 1; i < v.size(); ++i)
    if (v[i].type != 0) return true;
  return false;
}

// The current view's rectangle and kind into a view record.
void take_current_view(SavedView& v) {
  const int16_t cur = current_view();
  const ViewExtents& e = view_state().View_Extents[size_t(cur)];
  v.left = e.Left;
  v.top = e.Top;
  v.right = e.Left + View_Width(cur);
  v.bottom = e.Top + View_Height(cur);
  v.type = isometric() ? 3 : 1;
}

int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

// A marked view that the user graphics' check accepts: its facility's
// sixth value, which the store keeps in the record.
bool marked_view_counts(int32_t i) { return GetUgdVal(i, 728) != 0; }

// The views are written with the model at every save.
void mark_views_changed() { nv::shell::model_io_state().Model_Saved = 0; }

}  // namespace

void CMD_Save_View() {
  for (;;) {
    std::string name;
    if (!ask_name("View Name", 3, name)) return;
    if (name.empty()) {
      nv::platform::beep();
      continue;
    }
    GDI_Clear_CMD_Line();
    const int32_t found = find_view(name, true);
    if (found != 0) {
      const int32_t a = nv::platform::msg_box("View Name Already Exists - Overwrite It...", kMessage,
                                              NV_MB_YESNOCANCEL | NV_MB_DEFBUTTON2 | NV_MB_QUESTION);
      if (a == NV_ID_NO) continue;
      if (a != NV_ID_YES) return;
      take_current_view(Saved_Views()[size_t(found)]);
      mark_views_changed();
      return;
    }
    if (Saved_View_Count() >= kMaxSavedViews) {
      nv::platform::beep();
      return;
    }
    SavedView v;
    v.name = view_name_field(name);
    take_current_view(v);
    Saved_Views().push_back(v);
    mark_views_changed();
    return;
  }
}

void CMD_Zoom_Saved_View() {
  if (!any_live_view()) {
    nv::platform::msg_box("No Saved Views To Display...", kWarning, NV_MB_CRITICAL);
    return;
  }
  WaitState& w = wait_state();
  // Shown inside another command's wait, that command keeps its working
  // points, band and prompt, and the list choice answers this prompt only.
  const bool nested = w.Wait_Depth > 0;
  const Point3 anchor = w.Band_Anchor, entered = w.Entered_Point;
  const int16_t band = w.Band_Type;
  const HeldPrompt outer = nested ? hold_prompt() : HeldPrompt{};
  const int16_t outer_result = dialog_result();
  auto give_back = [&] {
    if (!nested) return;
    w.Band_Anchor = anchor;
    w.Entered_Point = entered;
    w.Band_Type = band;
    w.Click_State = 0;
    dialog_result() = outer_result;
    give_back_prompt(outer);
  };
  int32_t found = 0;
  for (;;) {
    std::string name;
    if (!ask_name("View Name", 4, name)) return give_back();
    if (name.empty()) {
      nv::platform::beep();
      continue;
    }
    GDI_Clear_CMD_Line();
    found = find_view(name, false);
    if (found != 0) break;
    nv::platform::beep();
  }
  const SavedView& v = Saved_Views()[size_t(found)];
  const int16_t cur = current_view();
  // The stored box as it is, unless the picture could not show it: one
  // 1 ft across and 1e9 ft down is widened to the picture's proportion
  // (its marks and symbols were drawn for one scale and seen at another);
  // one of no size is refused.
  double l = v.left, t = v.top, r = v.right, b = v.bottom;
  if (!Showable_View_Box(cur, l, t, r, b)) {
    nv::platform::msg_box(Unshowable_View_Text(nv::shell::Buffer_To_Text(v.name)), kWarning,
                          NV_MB_EXCLAMATION);
    return give_back();
  }
  w.Band_Anchor = Point3{l, t, 0};
  w.Entered_Point = Point3{r, b, 0};
  if (Set_View_Box(cur, ViewExtents{l, t, r, b})) Push_Zoom_History(cur);
  Paint_Image(0, 0);
  give_back();
}

void CMD_Del_Saved_View() {
  if (!any_live_view()) {
    nv::platform::msg_box("No Saved Views To Delete...", kWarning, NV_MB_CRITICAL);
    return;
  }
  for (;;) {
    std::string name;
    if (!ask_name("Name Of Saved View To Delete", 4, name)) return;
    if (name.empty()) {
      nv::platform::beep();
      continue;
    }
    GDI_Clear_CMD_Line();
    const int32_t found = find_view(name, false);
    if (found == 0) {
      nv::platform::beep();
      continue;
    }
    Saved_Views()[size_t(found)].type = 0;
    mark_views_changed();
    Update_View_Scale(current_view());
    return;
  }
}

void CMD_Mark_View() {
  if (isometric()) {
    nv::platform::msg_box("This Function Cannot Be Used In Isometric View...", kWarning, NV_MB_EXCLAMATION);
    return;
  }
  const int32_t n = GetNextUgdCnt();
  if (ReallocUgd(n) != 1) {
    SetUgdVal(0, 726, n - 1);
    nv::platform::beep();
    return;
  }
  int16_t new_step = 1;
  Undo_Save_Ugd(n, new_step, 3, 1, 0);
  const int16_t cur = current_view();
  const ViewExtents& e = view_state().View_Extents[size_t(cur)];
  SetUgdVal(n, 731, 0);
  SetUgdVal(n, 709, 0);
  SetUgdVal(n, 712, 1);
  SetUgdVal(n, 711, kMarkedViewColour);
  SetUgdVal(n, 702, 3);
  SetUgdVal(n, 713, kMarkedViewFacility);
  SetUgdVal(n, 701, GetNextUgdId());
  SetUgdVal(n, 703, e.Left);
  SetUgdVal(n, 704, e.Top);
  SetUgdVal(n, 706, e.Right);
  SetUgdVal(n, 707, e.Bottom);
}

void CMD_Del_Marked_View() {
  if (GetUgdVal(0, 726) <= 0) {
    nv::platform::msg_box("No Marked Views Present...", kError, NV_MB_CRITICAL);
    return;
  }
  for (;;) {
    std::string p = "Select Center Of Marked View To Delete...";
    if (GDI* g = gdi()) g->GDI_Make_Cmd_Line(p, "", 0, "", 0);
    if (GDI_Mouse_Wait(0, 1, -1, -1, 0) != 0) return;
    const ClickPoint& c = wait_state().Click_Point;
    const MethodCall found = call_method("Find_Ugd_XY", {3, c.X, c.Y, 1, 0});
    const int32_t rec = found.args.size() > 4 ? int32_t(found.args[4]) : 0;
    if (rec <= 0) {
      nv::platform::beep();
      continue;
    }
    int16_t new_step = 1;
    Undo_Save_Ugd(rec, new_step, int16_t(GetUgdVal(rec, 702)), 0, 0);
    // The check was made by the search; the store's own check flag reads
    // another mark.
    DelView(rec, 0);
    return;
  }
}

void CMD_Del_Marked_Views() {
  if (nv::platform::msg_box("Really Delete All Marked Views...", kWarning,
                            NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  int16_t new_step = 1;
  const int32_t count = int32_t(GetUgdVal(0, 726));
  for (int32_t i = 1; i <= count; ++i) {
    if (GetUgdDeleted(i) != 0 || GetUgdVal(i, 702) != 3 || !marked_view_counts(i)) continue;
    Undo_Save_Ugd(i, new_step, 3, 0, 0);
    DelView(i, 0);
  }
}

void CMD_Copy_View_From_Model() {
  const std::string model = nv::shell::settings_globals().Current_Model;
  std::string chosen;
  for (;;) {
    chosen = model + ".vew";
    std::string pattern;
    int16_t result = 0;
    nv::shell::Choose_File(chosen, "Filename Of Model To Copy From...", 2, result, nv::shell::kModelChooser,
                           pattern);
    if (result != 0) return;
    chosen = nv::model::Strip_Extension(chosen);
    if (!nv::model::Same_Model(chosen, model)) break;
    nv::platform::msg_box("Cannot Copy From The Currently Open Model...", kError, NV_MB_CRITICAL);
  }
  const std::string target = model + ".vew";
  bool copied = true;
  if (nv::model::File_Exists(target) != 0)
    copied = nv::shell::Copy_File_Chunked(target, target + ".bak", 1) == 1;
  // Without a backup the views in use are not given up; a model without
  // a views file leaves none.
  if (copied)
    copied = nv::shell::Copy_File_Chunked(chosen + ".vew", target, 0) == 1 ||
             nv::model::File_Exists(chosen + ".vew") == 0;
  Read_View_File(model, 0);
  // A failed copy has told the user already.
  if (copied) nv::platform::msg_box("Views Copied...", kMessage);
}

void bind_saved_view_commands(EditorSeams& s) {
  auto put = [&](const char* name, void (*f)()) { s.methods.try_emplace(name, [f](MethodCall&) { f(); }); };
  put("CMD_Save_View", CMD_Save_View);
  put("CMD_Zoom_Saved_View", CMD_Zoom_Saved_View);
  put("CMD_Del_Saved_View", CMD_Del_Saved_View);
  put("CMD_Mark_View", CMD_Mark_View);
  put("CMD_Del_Marked_View", CMD_Del_Marked_View);
  put("CMD_Del_Marked_Views", CMD_Del_Marked_Views);
  put("CMD_Copy_View_From_Model", CMD_Copy_View_From_Model);
}

}  // namespace nv::editor
