#include "editor/annotation/batch_annotation.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/annotation_records.h"
#include "editing/command_support.h"
#include "editing/group_protection.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editwin/edit_state.h"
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

constexpr int32_t kUgdX1 = 703, kUgdY1 = 704, kUgdX2 = 706, kUgdY2 = 707, kUgdSize = 712, kUgdGroup = 714,
                  kUgdGroupType = 715;
constexpr int32_t kGtxX = 617, kGtxY = 618, kGtxHeight = 603, kGtxGroup = 610, kGtxGroupType = 611;
constexpr const char* kTitleBatch = "Norvanta Warning...";

bool is_text(int16_t kind) { return kind == kKindGtx; }

// The records of the set (element 0 the count); a set longer than its
// count keeps the rest for whoever filled it.
std::vector<int32_t> selected() {
  const auto& set = pick_state().Selection_Set;
  const int32_t n = set.empty() ? 0 : set[0];
  std::vector<int32_t> out;
  for (int32_t i = 1; i <= n && size_t(i) < set.size(); ++i) out.push_back(set[size_t(i)]);
  return out;
}
int32_t selected_count() {
  const auto& set = pick_state().Selection_Set;
  return set.empty() ? 0 : set[0];
}

// A record of the kind's array that is there and not deleted.
bool live(int16_t kind, int32_t r) {
  if (is_text(kind)) return r >= 1 && r <= gtx_count() && GetGtxDeleted(r) == 0;
  return r >= 1 && r <= ugd_count() && GetUgdDeleted(r) == 0;
}

// The live records of the line through `g`, in order: the walk passes
// over deleted records and stops at a live record of another line.
std::vector<int32_t> line_records(int32_t g) {
  const int32_t id = GetUGDID(g), n = ugd_count();
  auto same = [id](int32_t r) { return GetUgdDeleted(r) != 0 || GetUGDID(r) == id; };
  int32_t lo = g, hi = g;
  while (lo > 1 && same(lo - 1)) --lo;
  while (hi < n && same(hi + 1)) ++hi;
  std::vector<int32_t> out;
  for (int32_t r = lo; r <= hi; ++r)
    if (GetUgdDeleted(r) == 0 && GetUGDID(r) == id) out.push_back(r);
  return out;
}

// Every record of the run of consecutive records with the line's ID.
std::vector<int32_t> line_run(int32_t g) {
  const int32_t id = GetUGDID(g), n = ugd_count();
  int32_t lo = g, hi = g;
  while (lo > 1 && GetUGDID(lo - 1) == id) --lo;
  while (hi < n && GetUGDID(hi + 1) == id) ++hi;
  std::vector<int32_t> out;
  for (int32_t r = lo; r <= hi; ++r) out.push_back(r);
  return out;
}

bool resolve_point(int16_t entry, Point3& p, int16_t& status) {
  double x = 0, y = 0;
  float z = 0;
  status = 0;
  Parse_Typed_Point(x, y, z, status, 0, entry, 0);
  if (dialog_result_ref() == -1) return false;
  p = Point3{x, y, z};
  return true;
}

// The base and target points; false when the user gave up at either.
bool offset_from_user(int16_t entry, const char* verb, double& dx, double& dy) {
  WaitState& w = wait_state();
  for (;;) {
    dialog_result_ref() = 0;
    edit_prompt(std::string(verb) + " From (Base) Location");
    if (GDI_Mouse_Wait(0, 2, 0, 1, 1) != 0 || dialog_result_ref() != 0) return false;
    Point3 base, target;
    int16_t status = 0;
    if (!resolve_point(entry, base, status)) return false;
    if (status != 0) continue;
    w.Entered_Point = base;
    w.Band_Anchor = base;
    dialog_result_ref() = 0;
    edit_prompt(std::string(verb) + " To Location");
    if (GDI_Mouse_Wait(1, 2, 0, 1, 1) != 0 || dialog_result_ref() != 0) return false;
    if (!resolve_point(entry, target, status)) return false;
    if (status != 0) continue;
    dx = target.X - base.X;
    dy = target.Y - base.Y;
    return true;
  }
}

void shift_ugd(int32_t r, int32_t xc, int32_t yc, double dx, double dy) {
  SetUgdVal(r, xc, GetUgdVal(r, xc) + dx);
  SetUgdVal(r, yc, GetUgdVal(r, yc) + dy);
}

// Busy pointer for the loop over the set.
struct Busy {
  Busy() { nv::shell::Set_Busy_Pointer(-1); }
  ~Busy() { nv::shell::Set_Busy_Pointer(0); }
};

// The group test of ungroup and delete: true when the item's group may
// not lose it (legend and table members).
bool protected_member(int16_t kind, int32_t r, MemberOp op) {
  const int32_t group = int32_t(is_text(kind) ? gtx_field(r, kGtxGroup) : GetUgdVal(r, kUgdGroup));
  if (group == 0) return false;
  const int32_t type = int32_t(is_text(kind) ? gtx_field(r, kGtxGroupType) : GetUgdVal(r, kUgdGroupType));
  return Group_Member_Rule(op, group, type).verdict == MemberVerdict::Skipped;
}

void report(int32_t refused, const std::string& refusal, int32_t done, const char* what) {
  if (refused > 0) ask(std::to_string(refused) + refusal, kTitleBatch, NV_MB_OK | NV_MB_EXCLAMATION);
  ask(std::to_string(selected_count()) + " Features Selected - " + std::to_string(done) + what, kTitleBatch,
      NV_MB_OK | NV_MB_INFORMATION);
  nv::shell::Set_Solution_State(0);
}

// Calls `one` for every live item of the set, a line once, by the first
// of its records in the set; `one` returns false to stop.
template <class F>
void each_item(int16_t kind, F one) {
  std::set<int32_t> lines_done;
  for (int32_t r : selected()) {
    if (!live(kind, r)) continue;
    if (kind == kKindUgdLine && !lines_done.insert(GetUGDID(r)).second) continue;
    if (!one(r)) return;
  }
}

}  // namespace

void Move_Selected_Features(int16_t entry, int16_t kind) {
  double dx = 0, dy = 0;
  if (!offset_from_user(entry, "Move", dx, dy)) return;
  Busy busy;
  int16_t new_step = 1;
  each_item(kind, [&](int32_t r) {
    if (is_text(kind)) {
      Undo_Save_Gtx(r, new_step, 0);
      set_gtx_field(r, kGtxX, gtx_field(r, kGtxX) + dx);
      set_gtx_field(r, kGtxY, gtx_field(r, kGtxY) + dy);
    } else if (kind == kKindUgdLine) {
      for (int32_t k : line_records(r)) {
        Undo_Save_Ugd(k, new_step, 0, 0, 0);
        shift_ugd(k, kUgdX1, kUgdY1, dx, dy);
        shift_ugd(k, kUgdX2, kUgdY2, dx, dy);
      }
    } else {
      Undo_Save_Ugd(r, new_step, 0, 0, 0);
      shift_ugd(r, kUgdX1, kUgdY1, dx, dy);
    }
    return true;
  });
}

void Copy_Selected_Features(int16_t entry, int16_t kind) {
  double dx = 0, dy = 0;
  if (!offset_from_user(entry, "Copy", dx, dy)) return;
  Busy busy;
  int16_t new_step = 1;
  // A record that cannot be had ends the copy (its error was shown).
  each_item(kind, [&](int32_t r) {
    if (is_text(kind)) {
      // A copied text keeps its group, so it joins it.
      const int32_t n = New_Gtx_Record();
      if (n == 0) return false;
      Init_Gtx_Record(n);
      CopyGtx(r, n);
      Undo_Save_Gtx(n, new_step, 1);
      set_gtx_field(n, kGtxX, gtx_field(r, kGtxX) + dx);
      set_gtx_field(n, kGtxY, gtx_field(r, kGtxY) + dy);
    } else if (kind == kKindUgdLine) {
      const int32_t id = GetNextUgdId();
      for (int32_t k : line_records(r)) {
        const int32_t n = New_Ugd_Record();
        if (n == 0) return false;
        CopyUgd(k, n);
        Undo_Save_Ugd(n, new_step, 0, 1, 0);
        shift_ugd(n, kUgdX1, kUgdY1, dx, dy);
        shift_ugd(n, kUgdX2, kUgdY2, dx, dy);
        SetUgdVal(n, 701, id);
        // A copied line is in no group, so it carries no group's type
        // either (a kept table type would protect it from ungroup and delete).
        SetUgdVal(n, kUgdGroup, 0);
        SetUgdVal(n, kUgdGroupType, 0);
      }
    } else {
      const int32_t n = New_Ugd_Record();
      if (n == 0) return false;
      CopyUgd(r, n);
      Undo_Save_Ugd(n, new_step, 0, 1, 0);
      // Its own graphic ID, or the copy would be taken for part of its source.
      SetUgdVal(n, 701, GetNextUgdId());
      shift_ugd(n, kUgdX1, kUgdY1, dx, dy);
    }
    return true;
  });
}

void Align_Selected_Features(int16_t entry, int16_t kind) {
  if (kind != kKindGtx && kind != kKindUgdSymbol && kind != kKindUgdImage) return;
  command_state().Multi_Pick_Loop = 0;
  std::vector<int32_t> items;
  for (int32_t r : selected())
    if (live(kind, r)) items.push_back(r);
  if (items.empty()) return;
  const int32_t first = items.front();
  const int32_t xc = is_text(kind) ? kGtxX : kUgdX1, yc = is_text(kind) ? kGtxY : kUgdY1;
  auto get = [kind](int32_t r, int32_t code) {
    return is_text(kind) ? gtx_field(r, code) : GetUgdVal(r, code);
  };
  const std::string f = nv::shell::Get_Num_Format(32);
  const std::string shown =
      nv::tables::format_number(get(first, xc), f) + "," + nv::tables::format_number(get(first, yc), f);
  Point3 p;
  for (;;) {
    dialog_result_ref() = 0;
    edit_prompt("Vertical Alignment Location", shown);
    if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return;
    int16_t status = 0;
    if (!resolve_point(entry, p, status)) return;
    if (status == 0) break;
  }
  wait_state().Entered_Point = p;
  Busy busy;
  int16_t new_step = 1;
  const int32_t size_code = is_text(kind) ? kGtxHeight : kUgdSize;
  double y = p.Y;
  for (int32_t r : items) {
    const double size = get(r, size_code);
    if (is_text(kind)) {
      Undo_Save_Gtx(r, new_step, 0);
      set_gtx_field(r, xc, p.X);
      set_gtx_field(r, yc, y);
    } else {
      Undo_Save_Ugd(r, new_step, 0, 0, 0);
      SetUgdVal(r, xc, p.X);
      SetUgdVal(r, yc, y);
    }
    // The next one stands 1.2 times this one's size below it.
    y -= 1.2 * size;
  }
}

void Ungroup_Selected_Features(int16_t kind) {
  int32_t refused = 0, ungrouped = 0;
  std::string refusal;
  {
    Busy busy;
    int16_t new_step = 1;
    for (int32_t r : selected()) {
      if (!live(kind, r)) continue;
      if (protected_member(kind, r, MemberOp::UngroupSelected)) {
        ++refused;
        continue;
      }
      if (is_text(kind)) {
        Undo_Save_Gtx(r, new_step, 0);
        set_gtx_field(r, kGtxGroup, 0);
        set_gtx_field(r, kGtxGroupType, 0);
      } else {
        Undo_Save_Ugd(r, new_step, 0, 0, 0);
        SetUgdVal(r, kUgdGroup, 0);
        SetUgdVal(r, kUgdGroupType, 0);
      }
      ++ungrouped;
    }
  }
  report(refused, Group_Member_Rule(MemberOp::UngroupSelected, 1, kGrpTextTable).message, ungrouped,
         " Features Ungrouped...");
}

void Delete_Selected_Features(int16_t kind) {
  int32_t refused = 0, deleted = 0;
  {
    Busy busy;
    int16_t new_step = 1;
    std::set<int32_t> lines_done;
    FindMarker& found = paint_state().Gtx_Find_Marker;
    for (int32_t r : selected()) {
      // The other records of a line already deleted still count.
      if (kind == kKindUgdLine && r >= 1 && r <= ugd_count() && lines_done.count(GetUGDID(r))) {
        ++deleted;
        continue;
      }
      if (!live(kind, r)) continue;
      if (protected_member(kind, r, MemberOp::DeleteSelected)) {
        ++refused;
        continue;
      }
      ++deleted;
      if (is_text(kind)) {
        if (found.on != 0 && found.X == gtx_field(r, kGtxX) && found.Y == gtx_field(r, kGtxY)) found.on = 0;
        Undo_Save_Gtx(r, new_step, 0);
        DelTXY(r);
      } else if (kind == kKindUgdLine) {
        lines_done.insert(GetUGDID(r));
        for (int32_t k : line_run(r)) {
          Undo_Save_Ugd(k, new_step, 0, 0, 0);
          DelUGDXY(k, 0);
        }
      } else {
        Undo_Save_Ugd(r, new_step, 0, 0, 0);
        DelUGDXY(r, 0);
      }
    }
  }
  report(refused, Group_Member_Rule(MemberOp::DeleteSelected, 1, kGrpTextTable).message, deleted,
         " Features Deleted...");
}

void bind_batch_annotation_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  auto arg = [](MethodCall& c, size_t i) {
    c.args.resize(std::max(c.args.size(), i + 1), 0);
    return int16_t(c.args[i]);
  };
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  put("Move_Selected_Features", [arg](MethodCall& c) { Move_Selected_Features(arg(c, 0), arg(c, 1)); });
  put("Copy_Selected_Features", [arg](MethodCall& c) { Copy_Selected_Features(arg(c, 0), arg(c, 1)); });
  put("Align_Selected_Features", [arg](MethodCall& c) { Align_Selected_Features(arg(c, 0), arg(c, 1)); });
  put("Ungroup_Selected_Features", [arg](MethodCall& c) { Ungroup_Selected_Features(arg(c, 0)); });
  put("Delete_Selected_Features", [arg](MethodCall& c) { Delete_Selected_Features(arg(c, 0)); });
}

}  // namespace nv::editor
