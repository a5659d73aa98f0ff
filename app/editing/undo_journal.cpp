#include "editing/undo_journal.h"

#include "base/library_imports.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {
// The names the callers now running give the steps they open.
std::vector<std::string>& step_names() {
  static std::vector<std::string> names;
  return names;
}

bool undo_on() { return nv::shell::settings_globals().Preferences[4] != 0; }

int32_t count_of(UndoStep& s, int16_t type) {
  switch (type) {
    case kUndoPipe:
      return ++s.Pipe_Entries;
    case kUndoFitting:
      return ++s.Fitting_Entries;
    case kUndoVtx:
      return ++s.Vtx_Entries;
    case kUndoNode:
      return ++s.Node_Entries;
    case kUndoCust:
      return ++s.Cust_Entries;
    case kUndoGtx:
      return ++s.Gtx_Entries;
    case kUndoUgd:
      return ++s.Ugd_Entries;
    default:
      return 0;
  }
}

void save_att_copy(int16_t att_kind, const std::string& link) {
  const int16_t t = Att_File_Type(att_kind);
  // The step's own copy: a row edited again in a later step keeps the
  // value each step found.
  if (t != 6 && t != 7 && t != 9) return;
  const int16_t slot = current_undo_slot();
  if (slot > 0) undo_state().Undo_Steps[size_t(slot)].Att_Copy_Slot = slot;
  Save_Att_Undo_Copy(att_kind, link, slot);
}

}  // namespace

UndoState& undo_state() {
  static UndoState s;
  return s;
}
void reset_undo_state() { undo_state() = UndoState{}; }
int16_t& Undo_Max_Steps() { return nv::shell::startup_globals().Undo_Max_Steps; }

void Undo_Clear_Steps(int16_t slot) {
  UndoState& u = undo_state();
  auto clear = [](UndoStep& s) {
    const int32_t growth = s.Growth_Step;
    s = UndoStep{};
    s.Growth_Step = growth;
  };
  if (slot != 0) {
    if (slot > 0 && size_t(slot) < u.Undo_Steps.size()) clear(u.Undo_Steps[size_t(slot)]);
    return;
  }
  for (size_t i = 1; i < u.Undo_Steps.size(); ++i) clear(u.Undo_Steps[i]);
}

SolutionMark solution_mark() {
  auto item = [](int16_t i) {
    char b[258] = {};
    nv::shell::GetHdrVal(i, b);
    return std::string(b);
  };
  return {nv::shell::helper_globals().Solution_Current, item(98), item(99), item(100)};
}

void put_solution_mark(const SolutionMark& m) {
  nv::shell::SetHdrVal(98, m.solved.c_str());
  nv::shell::SetHdrVal(99, m.error.c_str());
  nv::shell::SetHdrVal(100, m.error_node.c_str());
  nv::shell::Set_Solution_State(m.current);
}

void Undo_Init() {
  UndoState& u = undo_state();
  if (Undo_Max_Steps() <= 0) Undo_Max_Steps() = 10;
  const int16_t max = Undo_Max_Steps();
  u.Undo_Step_Map.assign(size_t(max) + 1, 0);
  u.Undo_Steps.assign(size_t(max) + 1, UndoStep{});
  u.Undo_Cursor = 0;
  u.Undo_Redo_Ready = 0;
  u.Undo_Restoring = 0;
  Undo_Clear_Steps(0);
  AllocateUndo(max);
}

int16_t current_undo_slot() {
  const UndoState& u = undo_state();
  if (u.Undo_Cursor <= 0 || size_t(u.Undo_Cursor) >= u.Undo_Step_Map.size()) return 0;
  return u.Undo_Step_Map[size_t(u.Undo_Cursor)];
}
const UndoStep* current_undo_step() {
  const int16_t s = current_undo_slot();
  return s > 0 ? &undo_state().Undo_Steps[size_t(s)] : nullptr;
}

void Undo_Record(int16_t type, int32_t record, int16_t& new_step, int16_t added) {
  UndoState& u = undo_state();
  // Every change of a record is handed here first, undo on or off, from a
  // command or from a window's own button: the one place the model is
  // marked changed for it.
  nv::shell::model_io_state().Model_Saved = 0;
  if (!undo_on() || u.Undo_Restoring != 0) return;
  if (u.Undo_Steps.empty()) Undo_Init();
  const int16_t max = Undo_Max_Steps();
  int16_t slot = 0;
  if (new_step != 0) {
    u.Undo_Cursor = int16_t(u.Undo_Cursor + 1);
    auto& map = u.Undo_Step_Map;
    if (u.Undo_Cursor <= max) {
      if (map[size_t(u.Undo_Cursor)] == 0) map[size_t(u.Undo_Cursor)] = u.Undo_Cursor;
    } else {
      u.Undo_Cursor = max;
      const int16_t oldest = map[1];
      for (int16_t i = 1; i < max; ++i) map[size_t(i)] = map[size_t(i + 1)];
      map[size_t(max)] = oldest;
    }
    slot = map[size_t(u.Undo_Cursor)];
    Undo_Clear_Steps(slot);
    ReallocUndo(slot);
    new_step = 0;
    UndoStep& s = u.Undo_Steps[size_t(slot)];
    s.Entry_Count = 1;
    s.Entry_Capacity = 100;
    s.Growth_Step = 100;
    s.Entries.assign(101, UndoEntry{});
    s.Att_Copied.clear();
    s.Command = nv::editor::command_state().Running_Cmd;
    s.Coded_Kind = nv::editor::paint_state().Coded_Kind;
    s.Coded_Kind_After = -1;
    s.Name = step_names().empty() ? std::string() : step_names().back();
    s.Solution_Before = solution_mark();
    InitUndo();
  } else {
    slot = current_undo_slot();
    if (slot == 0) return;  // no step open: the caller's flag was never set
    UndoStep& s = u.Undo_Steps[size_t(slot)];
    s.Entry_Count += 1;
    if (s.Entry_Count > s.Entry_Capacity) {
      s.Entry_Capacity += s.Growth_Step;
      s.Entries.resize(size_t(s.Entry_Capacity) + 1);
    }
  }
  u.Undo_Redo_Ready = 0;
  UndoStep& s = u.Undo_Steps[size_t(slot)];
  s.Entries[size_t(s.Entry_Count)] = UndoEntry{added, type, record};
  const int32_t n = count_of(s, type);
  int32_t ok = 1;
  switch (type) {
    case kUndoPipe:
      if (added == 0) ok = SetUndoPipe(n, record, slot);
      break;
    case kUndoFitting:
      // The table is kept whole: the copy of the step's first fitting entry
      // is the table as it was before the command, so later entries keep it.
      if (n == 1) {
        char b[64] = {};
        s.Fitting_Count = int32_t(GetFdtVal(0, b, 907));
        ok = SetUndoFdt(s.Fitting_Count, slot);
      }
      break;
    case kUndoVtx:
      ok = SetUndoVtx(n, record, slot);
      break;
    case kUndoNode:
      if (added == 0) ok = SetUndoNode(n, record, slot);
      break;
    case kUndoCust:
      if (added == 0) ok = SetUndoCust(n, record, slot);
      break;
    case kUndoGtx:
      if (added == 0) ok = SetUndoGtx(n, record, slot);
      break;
    case kUndoUgd:
      ok = SetUndoUGD(n, record, slot);
      break;
    default:
      break;
  }
  if (ok <= 0) s.Unusable = 1;
  const int16_t tab = view_state().View_Tab;
  s.View_Tab = tab;
  const ViewExtents& e = view_state().View_Extents[size_t(tab)];
  s.View_Left = e.Left;
  s.View_Top = e.Top;
  s.View_Right = e.Left + View_Width(tab);
  s.View_Bottom = e.Top + View_Height(tab);
}

namespace {
// Whether this is the step's first entry of the item.
bool first_of_step(int16_t type, int32_t record) {
  const int16_t slot = current_undo_slot();
  if (slot <= 0) return true;
  return undo_state()
      .Undo_Steps[size_t(slot)]
      .Att_Copied.insert((int64_t(type) << 32) | uint32_t(record))
      .second;
}
}  // namespace

void Undo_Save_Pipe(int32_t record, int16_t& new_step, int16_t added) {
  Undo_Record(kUndoPipe, record, new_step, added);
  if (first_of_step(kUndoPipe, record)) save_att_copy(1, pd_text(record, 43));
}
void Undo_Save_Node(int32_t record, int16_t& new_step, int16_t added) {
  Undo_Record(kUndoNode, record, new_step, added);
  if (first_of_step(kUndoNode, record)) save_att_copy(2, std::to_string(ndi(record, 377)));
}
void Undo_Save_Cust(int32_t record, int16_t& new_step, int16_t added) {
  Undo_Record(kUndoCust, record, new_step, added);
  if (first_of_step(kUndoCust, record)) save_att_copy(0, cd_text(record, 422));
}
void Undo_Save_Vtx(int32_t record, int16_t& new_step, int16_t added) {
  Undo_Record(kUndoVtx, record, new_step, added);
}
void Undo_Save_Gtx(int32_t record, int16_t& new_step, int16_t added) {
  Undo_Record(kUndoGtx, record, new_step, added);
}

void Undo_Save_Ugd(int32_t record, int16_t& new_step, int16_t graphic_type, int16_t added,
                   int16_t whole_line) {
  const int16_t type = graphic_type == 3 ? int16_t(3) : int16_t(GetUgdVal(record, 702));
  switch (type) {
    case 0:
    case 3:
    case 5:
      Undo_Record(kUndoUgd, record, new_step, added);
      break;
    case 1:
    case 4: {
      Undo_Record(kUndoUgd, record, new_step, added);
      if (whole_line == 0) break;
      const int32_t id = GetUGDID(record);
      for (int32_t r = record - 1; r >= 1 && GetUGDID(r) == id; --r)
        Undo_Record(kUndoUgd, r, new_step, added);
      const int32_t last = int32_t(GetUgdVal(0, 726));
      for (int32_t r = record + 1; r <= last && GetUGDID(r) == id; ++r)
        Undo_Record(kUndoUgd, r, new_step, added);
      break;
    }
    default:
      break;
  }
}

void Undo_Save_Fitting(int32_t row, int16_t& new_step) { Undo_Record(kUndoFitting, row, new_step, 0); }

void Move_Pipe_Fittings(int32_t old_id, int32_t, int32_t new_id, int16_t& new_step) {
  char b[64] = {};
  const int32_t n = int32_t(GetFdtVal(0, b, 907));
  for (int32_t row = 1; row <= n; ++row) {
    if (int32_t(GetFdtVal(row, b, 903)) != old_id) continue;
    Undo_Save_Fitting(row, new_step);
    SetFdtVal(row, 903, "", new_id);
  }
}

UndoStepName::UndoStepName(std::string name) { step_names().push_back(std::move(name)); }
UndoStepName::~UndoStepName() { step_names().pop_back(); }

void Name_Undo_Step(int16_t command) {
  if (const int16_t slot = current_undo_slot(); slot != 0)
    undo_state().Undo_Steps[size_t(slot)].Command = command;
}

}  // namespace nv::editor
