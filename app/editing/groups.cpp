#include "editing/groups.h"

#include <QLineEdit>
#include <algorithm>

#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "editing/delete_pipes.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editwin/GDI.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr const char* kError = "Norvanta Error...";

int16_t& result() { return nv::shell::settings_globals().Dialog_Result; }

double gtx(int32_t r, int32_t code) {
  char b[4097] = {};
  return GetGtxVal(r, b, code);
}

void set_panel_line(const char* text) {
  if (GDI* g = gdi()) g->PNL0->setText(text);
}

void hilit(const GroupPick& p, bool on) {
  int32_t r = p.record;
  switch (p.kind) {
    case kGroupLine:
      on ? Hilit_Ugd_Group_On(r, 1) : Hilit_Ugd_Group_Off(r, 1);
      break;
    case kGroupSymbol:
    case kGroupImage:
      on ? Hilit_Ugd_On(r, 1) : Hilit_Ugd_Off(r, 1);
      break;
    case kGroupText:
      on ? Hilit_Gtx_On(r, 1) : Hilit_Gtx_Off(r, 1);
      break;
    case kGroupPipe:
      on ? Hilit_Pipe_On(r, 1, 1, 1) : Hilit_Pipe_Off(r, 1);
      break;
    default:
      break;
  }
}

}  // namespace

std::vector<GroupPick>& Group_Pick_List() {
  static std::vector<GroupPick> list(1);
  return list;
}

std::function<void(int32_t, int16_t&)>& Group_Delete_Pipe() {
  // Journaled, with its orphaned end nodes and its customers.
  static std::function<void(int32_t, int16_t&)> f = [](int32_t pipe, int16_t& new_step) {
    int16_t journal = 1, orphans = 1, customers = 1, take_off = 0;
    Delete_Pipe_Rec(pipe, journal, orphans, customers, new_step, take_off);
  };
  return f;
}

bool Is_Special_Table_Group(int32_t t) { return t >= 30001 && t <= 30006; }

bool Is_Group_Type_Editable(int32_t t) { return !Is_Special_Table_Group(t) || t == 30003; }

int32_t Get_Item_Group_Type(int32_t record, int16_t kind) {
  if (kind == kGroupLine || kind == kGroupSymbol) return int32_t(GetUgdVal(record, 715));
  if (kind == kGroupText) return int32_t(gtx(record, 611));
  return -1;
}

int32_t Select_Group_Features() {
  WaitState& w = wait_state();
  CommandState& c = command_state();
  std::vector<GroupPick> list(1);
  list.reserve(101);
  const int16_t multi = c.Multi_Pick_Loop;
  c.Multi_Pick_Loop = 1;
  bool cancelled = false;
  for (;;) {
    result() = 0;
    const int32_t n = int32_t(list.size()) - 1;
    edit_prompt(n == 0 ? std::string("Select First Feature...")
                       : std::to_string(n) + " Selected - Select Another Feature" +
                             " - Or Right-Click To End...");
    set_panel_line(" Press Enter Key or Right Mouse Button To End Selection");
    GDI_Mouse_Wait(0, 1, 1, 1, 0);
    if (result() == -1) {
      cancelled = true;
      break;
    }
    if (n == 0 && w.Click_State == 1 && result() == 0) {
      w.Entered_Point.X = w.Click_Point.X;
      w.Entered_Point.Y = w.Click_Point.Y;
      edit_seams().Parse_Typed_Point();
    }
    if (result() == 45 || result() == 47) break;
    if (result() == -1) {
      cancelled = true;
      break;
    }
    int16_t kind = 0;
    const int32_t item = FindAnyItemXY(0, 1, 0, 1, 1, 0, w.Click_Point.X, w.Click_Point.Y, 1, 0, &kind);
    if (item <= 0) {
      nv::platform::beep();
      continue;
    }
    if (Is_Special_Table_Group(int32_t(GetItemVal(item, kind, 2)))) {
      nv::platform::msg_box(
          "The Selected Item Is Part Of A Special Table Type Group And Cannot Be Assigned To Another Group - "
          "Try "
          "Again...",
          kError, NV_MB_OK | NV_MB_CRITICAL);
      continue;
    }
    if (kind == kGroupSymbol && int32_t(GetUgdVal(item, 713)) == 30006) {
      nv::platform::msg_box(
          "The Selected Item Is Part Of A Special Facility Type And Cannot Be Assigned To A Group - Try "
          "Again...",
          kError, NV_MB_OK | NV_MB_CRITICAL);
      continue;
    }
    const int32_t line_id = kind == kGroupLine ? int32_t(GetUgdVal(item, 701)) : 0;
    auto listed = std::find_if(list.begin() + 1, list.end(), [&](const GroupPick& p) {
      if (p.kind == kind && p.record == item) return true;
      return kind == kGroupLine && p.kind == kGroupLine && int32_t(GetUgdVal(p.record, 701)) == line_id;
    });
    if (listed != list.end()) {
      hilit(*listed, false);
      list.erase(listed);
      continue;
    }
    list.push_back(GroupPick{item, kind});
    hilit(list.back(), true);
  }
  c.Multi_Pick_Loop = multi;
  set_panel_line("");
  std::vector<GroupPick>& out = Group_Pick_List();
  if (cancelled) {
    result() = -1;
    return 0;
  }
  list[0].record = int32_t(list.size()) - 1;
  out = list;
  result() = 0;
  return list[0].record;
}

void Set_Group_Type(int32_t group, int32_t type, int32_t, int16_t with_pipes, int16_t& new_step) {
  if (group == 0) return;
  const int32_t texts = gtx_count();
  for (int32_t i = 1; i <= texts; ++i) {
    if (GetGtxDeleted(i) != 0 || int32_t(gtx(i, 610)) != group) continue;
    Undo_Save_Gtx(i, new_step, 0);
    SetGtxVal(i, 611, "", type);
  }
  const int32_t graphics = ugd_count();
  for (int32_t i = 1; i <= graphics; ++i) {
    if (GetUgdDeleted(i) != 0 || int32_t(GetUgdVal(i, 714)) != group) continue;
    Undo_Save_Ugd(i, new_step, int16_t(GetUgdVal(i, 702)), 0, 0);
    SetUgdVal(i, 715, type);
  }
  if (with_pipes == 0) return;
  const int32_t pipes = pipe_count();
  for (int32_t i = 1; i <= pipes; ++i) {
    if (pd(i, 32) < 0 || pdi(i, 83) != group) continue;
    Undo_Save_Pipe(i, new_step, 0);
    set_pd(i, 84, type);
  }
}

void Delete_Group_Members(int32_t group, int16_t delete_pipes, int16_t& new_step) {
  nv::shell::Set_Busy_Pointer(-1);
  const int32_t texts = gtx_count();
  for (int32_t i = 1; i <= texts; ++i) {
    if (GetGtxDeleted(i) != 0 || int32_t(gtx(i, 610)) != group) continue;
    Undo_Save_Gtx(i, new_step, 0);
    DelTXY(i);
  }
  const int32_t graphics = ugd_count();
  for (int32_t i = 1; i <= graphics; ++i) {
    if (GetUgdDeleted(i) != 0 || int32_t(GetUgdVal(i, 714)) != group) continue;
    Undo_Save_Ugd(i, new_step, int16_t(GetUgdVal(i, 702)), 0, 0);
    DelUGDXY(i, 0);
  }
  if (delete_pipes != 0) {
    const int32_t pipes = pipe_count();
    for (int32_t i = 1; i <= pipes; ++i) {
      if (pd(i, 32) < 0 || pdi(i, 83) != group) continue;
      Group_Delete_Pipe()(i, new_step);
    }
  }
  nv::shell::Set_Busy_Pointer(0);
}

}  // namespace nv::editor
