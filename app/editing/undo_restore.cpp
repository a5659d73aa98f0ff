#include "editing/undo_restore.h"

#include <QTabWidget>
#include <array>
#include <unordered_map>

#include "base/main_window_hooks.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "editing/cust_loads.h"
#include "editing/delete_pipes.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editwin/GDI.h"
#include "editwin/command_table.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/view_settings.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr const char* kWarning = "Norvanta Warning...";
void warn(const char* text) { nv::platform::msg_box(text, kWarning, NV_MB_OK | NV_MB_EXCLAMATION); }

bool att_linked(int16_t kind) {
  const int16_t t = Att_File_Type(kind);
  return t == 6 || t == 7 || t == 9;
}

// Running positions of the seven kinds.
struct Positions {
  int32_t pipe = 0, fit = 0, vtx = 0, node = 0, cust = 0, gtx = 0, ugd = 0;
  int32_t* of(int16_t type) {
    switch (type) {
      case kUndoPipe:
        return &pipe;
      case kUndoFitting:
        return &fit;
      case kUndoVtx:
        return &vtx;
      case kUndoNode:
        return &node;
      case kUndoCust:
        return &cust;
      case kUndoGtx:
        return &gtx;
      case kUndoUgd:
        return &ugd;
      default:
        return nullptr;
    }
  }
};

// For each node and pipe record, the index of its last changed entry in
// the step: an added customer's load on a node (and its place in the
// main's count) is the business of that record's image when the record
// was kept after the customer was added.
struct LaterImages {
  std::unordered_map<int32_t, int32_t> node, pipe, first_pipe, first_node, first_cust;
  explicit LaterImages(const UndoStep& s) {
    for (int32_t e = 1; e <= s.Entry_Count; ++e) {
      const UndoEntry& x = s.Entries[size_t(e)];
      if (x.UndoType == kUndoPipe) first_pipe.emplace(x.Record, e);
      if (x.UndoType == kUndoNode) first_node.emplace(x.Record, e);
      if (x.UndoType == kUndoCust) first_cust.emplace(x.Record, e);
      if (x.Added != 0) continue;
      if (x.UndoType == kUndoNode) node[x.Record] = e;
      if (x.UndoType == kUndoPipe) pipe[x.Record] = e;
    }
  }
  // An item journaled twice in a step has one attribute copy, taken at its
  // first entry: only that entry swaps it back.
  static bool first(const std::unordered_map<int32_t, int32_t>& m, int32_t rec, int32_t e) {
    auto it = m.find(rec);
    return it == m.end() || it->second == e;
  }
  static bool after(const std::unordered_map<int32_t, int32_t>& m, int32_t rec, int32_t e) {
    auto it = m.find(rec);
    return it != m.end() && it->second > e;
  }
};

// What an added customer did to records that keep no image of their own.
void shift_added_cust(int32_t c, int32_t e, const LaterImages& later, double sign) {
  const int32_t main = cdi(c, 433);
  if (main < 1) return;
  const bool from = !LaterImages::after(later.node, pdi(main, 81), e);
  const bool to = !LaterImages::after(later.node, pdi(main, 82), e);
  shift_cust_load(c, main, from, to, sign);
  if (!LaterImages::after(later.pipe, main, e) && cd(c, 421) > 0) {
    const double n = pd(main, 22) + sign;
    set_pd(main, 22, n < 0 ? 0 : n);
  }
}

void restore_view(const UndoStep& s) {
  const int16_t tab = s.View_Tab;
  view_state().View_Tab = tab;
  if (GDI* g = gdi())
    if (g->TB && g->TB->currentIndex() != tab) g->TB->setCurrentIndex(tab);
  if (Set_View_Box(tab, ViewExtents{s.View_Left, s.View_Top, s.View_Right, s.View_Bottom}))
    Push_Zoom_History(tab);
}

bool wanted(int16_t filter, int16_t type) {
  if (filter == -1 || filter == 0 || filter == type) return true;
  // The customer table's undo also puts back the node loads and the main's
  // customer count that its customers' edits changed.
  return filter == kUndoCust && (type == kUndoNode || type == kUndoPipe);
}

void restore_changed(const UndoEntry& x, int32_t pos, int16_t slot, int16_t filter, bool redo,
                     const UndoStep& step, int32_t e, const LaterImages& later) {
  const int32_t r = x.Record;
  switch (x.UndoType) {
    case kUndoPipe: {
      if (!wanted(filter, kUndoPipe)) return;
      RestoreUndoPipe(r, pos, slot);
      if (att_linked(1) && LaterImages::first(later.first_pipe, r, e))
        Restore_Att_Undo_Copy(1, Get_Pipe_Str(r, 43), step.Att_Copy_Slot);
      // An image kept while the command showed the pipe highlighted must
      // not bring the highlight back.
      HilitPipe(r, 0);
      // A live pipe put back gets its deleted end nodes back; a deleted one
      // (a redone deletion) leaves them as its step left them.
      if (GetPdtChanged(r) >= 0)
        for (int32_t code : {81, 82})
          if (const int32_t n = pdi(r, code); n > 0 && nd(n, 332) < 0) set_nd(n, 332, 0);
      if (redo)
        if (const int32_t st = GetPdtChanged(r); st < 0) {
          // End nodes the step kept have their own redo images; only for
          // the others must the store look for orphans, a pass over every
          // link.
          const bool kept = later.node.count(pdi(r, 81)) && later.node.count(pdi(r, 82));
          DelPipePXY(r, int16_t(kept ? 0 : 1), 0, st);
        }
      break;
    }
    case kUndoFitting:
      if (!wanted(filter, kUndoFitting) || pos != 1) return;
      // One copy of the whole table per step, at its first fitting entry.
      {
        char b[64] = {};
        const int32_t now = int32_t(GetFdtVal(0, b, 907));
        const int32_t count = step.Fitting_Count;
        if (RestoreUndoFdt(now, slot) > 0) {
          SetFdtVal(0, 907, "", count);
          undo_state().Undo_Steps[0].Fitting_Count = now;
        }
      }
      break;
    case kUndoVtx:
      if (!wanted(filter, kUndoVtx)) return;
      RestoreUndoVtx(r, pos, slot);
      break;
    case kUndoNode:
      if (!wanted(filter, kUndoNode)) return;
      RestoreUndoNode(r, pos, slot);
      if (att_linked(2) && LaterImages::first(later.first_node, r, e))
        Restore_Att_Undo_Copy(2, std::to_string(ndi(r, 377)), step.Att_Copy_Slot);
      break;
    case kUndoCust: {
      if (filter == 0) {
        // A pipe-table undo puts back only the customers deleted with
        // their main.
        if (GetCdtChanged(r) >= 0) return;
        const int32_t main = cdi(r, 433);
        const auto it = later.first_pipe.find(main);
        const bool main_in_step = it != later.first_pipe.end() && it->second < e;
        if (!main_in_step || GetPdtChanged(main) >= 0) return;
      } else if (filter != -1 && filter != kUndoCust) {
        return;
      }
      RestoreUndoCust(r, pos, slot);
      if (att_linked(0) && LaterImages::first(later.first_cust, r, e))
        Restore_Att_Undo_Copy(0, Get_Cust_Str(r, 422), step.Att_Copy_Slot);
      break;
    }
    case kUndoGtx:
      if (!wanted(filter, kUndoGtx)) return;
      RestoreUndoGtx(r, pos, slot);
      break;
    case kUndoUgd:
      if (!wanted(filter, kUndoUgd)) return;
      RestoreUndoUGD(r, pos, slot);
      break;
    default:
      break;
  }
}

// Undo of an added record: its live image kept for a redo, then it goes.
void undo_added(const UndoEntry& x, int32_t pos, int32_t e, const LaterImages& later) {
  const int32_t r = x.Record;
  switch (x.UndoType) {
    case kUndoPipe: {
      if (GetPdtChanged(r) == -1) return;
      SetUndoPipe(pos, r, 0);
      int32_t p = r;
      // The nodes the step made go with their own images; a node that was
      // there before stays.
      int16_t journal = 0, orphans = 0, del = 0, none = -1, take_off = 1;
      Delete_Pipe_Rec(p, journal, orphans, del, none, take_off);
      break;
    }
    case kUndoVtx:
      // Its owner's image gives the owner its old run back: killing the
      // vertex is all that is left to do.
      SetUndoVtx(pos, r, 0);
      KillVtx(r);
      break;
    case kUndoCust: {
      if (GetCdtChanged(r) == -1) return;
      SetUndoCust(pos, r, 0);
      shift_added_cust(r, e, later, -1);
      const std::string link = Get_Cust_Str(r, 422);
      DelCust(r);
      if (att_linked(0)) Delete_Att_Record(0, link);
      break;
    }
    case kUndoGtx:
      SetUndoGtx(pos, r, 0);
      DelTXY(r);
      break;
    case kUndoUgd:
      SetUndoUGD(pos, r, 0);
      DelUGDXY(r, 0);
      break;
    default:
      break;
  }
}

void redo_added(const UndoEntry& x, int32_t pos, int32_t e, const LaterImages& later) {
  const int32_t r = x.Record;
  switch (x.UndoType) {
    case kUndoPipe:
      RestoreUndoPipe(r, pos, 0);
      break;
    case kUndoVtx:
      RestoreUndoVtx(r, pos, 0);
      break;
    case kUndoCust:
      if (RestoreUndoCust(r, pos, 0) > 0 && GetCdtChanged(r) >= 0) shift_added_cust(r, e, later, +1);
      break;
    case kUndoGtx:
      RestoreUndoGtx(r, pos, 0);
      break;
    case kUndoUgd:
      RestoreUndoUGD(r, pos, 0);
      break;
    default:
      break;
  }
}

}  // namespace

void Undo_Restore(int16_t filter, int16_t redo, int16_t restore_view_flag) {
  UndoState& u = undo_state();
  if (nv::shell::settings_globals().Preferences[4] == 0) {
    warn("Nothing To Restore - Undo Is Turned 'Off'...");
    return;
  }
  if (u.Undo_Steps.empty()) Undo_Init();
  int16_t slot = 0;
  if (redo != 0) {
    u.Undo_Redo_Ready = 0;
  } else {
    const int16_t s = current_undo_slot();
    if (s == 0 || u.Undo_Steps[size_t(s)].Entry_Count < 1 || u.Undo_Steps[size_t(s)].Unusable != 0) {
      warn("Nothing To Restore...");
      return;
    }
    slot = s;
    u.Undo_Cursor = int16_t(u.Undo_Cursor - 1);
    u.Undo_Redo_Ready = 1;
    u.Undo_Steps[size_t(slot)].Solution_After = solution_mark();
    u.Undo_Steps[size_t(slot)].Coded_Kind_After = paint_state().Coded_Kind;
    u.Undo_Steps[0] = u.Undo_Steps[size_t(slot)];
    // Slot 0 takes only this undo's images: one left from an earlier undo
    // must not come back with a redo.
    ReallocUndo(0);
  }
  const UndoStep step = u.Undo_Steps[size_t(slot)];
  nv::shell::Set_Busy_Pointer(-1);
  u.Undo_Restoring = 1;
  // Records put back are a change to save, whichever window asked.
  nv::shell::model_io_state().Model_Saved = 0;
  const LaterImages later(step);
  if (redo == 0) {
    Positions run{step.Pipe_Entries, step.Fitting_Entries, step.Vtx_Entries, step.Node_Entries,
                  step.Cust_Entries, step.Gtx_Entries,     step.Ugd_Entries};
    for (int32_t e = step.Entry_Count; e >= 1; --e) {
      const UndoEntry& x = step.Entries[size_t(e)];
      int32_t* p = run.of(x.UndoType);
      if (!p) continue;
      const int32_t pos = (*p)--;
      if (pos < 1) continue;
      if (x.Added == 0)
        restore_changed(x, pos, slot, filter, false, step, e, later);
      else if (x.Added == 1)
        undo_added(x, pos, e, later);
    }
  } else {
    // Slot 0 holds the state each entry had just before the undo put its
    // image back: walked from the first entry on, the last image of each
    // record, the state after the command, is the one that stays.
    Positions run{};
    for (int32_t e = 1; e <= step.Entry_Count; ++e) {
      const UndoEntry& x = step.Entries[size_t(e)];
      int32_t* p = run.of(x.UndoType);
      if (!p) continue;
      const int32_t pos = ++*p;
      if (x.Added == 0)
        restore_changed(x, pos, 0, filter, true, step, e, later);
      else if (x.Added == 1)
        redo_added(x, pos, e, later);
    }
    // The step is back on the ring: the next undo takes it back again.
    const int16_t max = Undo_Max_Steps();
    if (u.Undo_Cursor < max) u.Undo_Cursor = int16_t(u.Undo_Cursor + 1);
  }
  if (restore_view_flag != 0) restore_view(step);
  // The picture is coded as the step began (undo) or ended (redo), with its
  // legend or none: a colour reset taken back codes it again, a colouring
  // taken back (the solve's own among them) leaves the items' own colours.
  const int16_t coded = redo != 0 ? step.Coded_Kind_After : step.Coded_Kind;
  if (coded >= 0 && paint_state().Coded_Kind < 0)
    Code_Picture_With_Legend();
  else if (coded < 0 && paint_state().Coded_Kind >= 0)
    Uncode_Picture();
  u.Undo_Restoring = 0;
  nv::shell::Set_Busy_Pointer(0);
  put_solution_mark(redo != 0 ? step.Solution_After : step.Solution_Before);
  // The status line said what the command did: it now says what undo did,
  // naming the step.
  const std::string what = Undo_Step_Words(step);
  nv::shell::Show_Status(redo != 0 ? "Redo - " + what + " - Done Again" : "Undo - " + what + " - Taken Back");
}

std::string Undo_Step_Words(const UndoStep& step) {
  if (!step.Name.empty()) return step.Name;
  if (const CommandRow* row = step.Command > 0 ? find_row(step.Command) : nullptr; row && row->caption && *row->caption)
    return row->caption;
  // Each record once, by its kind, in the order the kinds are named.
  struct Kind {
    int16_t type;
    const char *one, *many;
  };
  static const Kind kinds[] = {{kUndoPipe, "Pipe", "Pipes"},         {kUndoNode, "Node", "Nodes"},
                               {kUndoCust, "Customer", "Customers"}, {kUndoVtx, "Vertex", "Vertices"},
                               {kUndoGtx, "Text", "Texts"},          {kUndoUgd, "Graphic", "Graphics"},
                               {kUndoFitting, "Fitting", "Fittings"}};
  std::vector<std::string> parts;
  for (const Kind& k : kinds) {
    std::unordered_set<int32_t> records;
    for (int32_t e = 1; e <= step.Entry_Count && size_t(e) < step.Entries.size(); ++e)
      if (step.Entries[size_t(e)].UndoType == k.type) records.insert(step.Entries[size_t(e)].Record);
    if (!records.empty())
      parts.push_back(std::to_string(records.size()) + " " + (records.size() == 1 ? k.one : k.many));
  }
  if (parts.empty()) return "The Last Change";
  std::string words = "Changes To " + parts[0];
  for (size_t i = 1; i < parts.size(); ++i) words += (i + 1 == parts.size() ? " And " : ", ") + parts[i];
  return words;
}

void CMD_Undo() { Undo_Restore(-1, 0, 1); }

void CMD_Redo() {
  if (undo_state().Undo_Redo_Ready != 0)
    Undo_Restore(-1, 1, 1);
  else
    warn("Nothing To Redo...");
}

}  // namespace nv::editor
