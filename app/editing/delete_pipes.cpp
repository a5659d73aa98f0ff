#include "editing/delete_pipes.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "base/shell_helpers.h"
#include "editing/change_log.h"
#include "editing/cust_loads.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editwin/picking.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {

namespace {

// A deletion over many pipes finds each pipe's customers in one list made
// by a single pass over the customers, instead of a pass per pipe.
// The live links at each node are counted the same way once, so that an
// orphaned end node is found without a pass over every link per pipe.
struct CustIndex {
  bool on = false;
  std::unordered_map<int32_t, std::vector<int32_t>> by_main;
  std::vector<int32_t> node_uses;
};
CustIndex& cust_index() {
  static CustIndex i;
  return i;
}
int32_t last_deleted = 0;

}  // namespace

PipeDeletionBatch::PipeDeletionBatch() {
  CustIndex& idx = cust_index();
  idx.by_main.clear();
  const int32_t ncust = cdi(1, 448);
  for (int32_t c = 1; c <= ncust; ++c)
    if (GetCdtChanged(c) >= 0)
      if (const int32_t m = cdi(c, 433); m > 0) idx.by_main[m].push_back(c);
  idx.node_uses.assign(size_t(std::max(0, ndi(0, 368))) + 1, 0);
  const int32_t npipes = pdi(0, 100);
  for (int32_t p = 1; p <= npipes; ++p) {
    if (GetPdtChanged(p) < 0) continue;
    for (int32_t code : {81, 82})
      if (const int32_t n = pdi(p, code); n > 0 && size_t(n) < idx.node_uses.size())
        ++idx.node_uses[size_t(n)];
  }
  idx.on = true;
}

PipeDeletionBatch::~PipeDeletionBatch() {
  CustIndex& idx = cust_index();
  idx.on = false;
  idx.by_main.clear();
  idx.node_uses.clear();
}

std::vector<int32_t> customers_on(int32_t pipe) {
  std::vector<int32_t> out;
  CustIndex& idx = cust_index();
  if (idx.on) {
    auto it = idx.by_main.find(pipe);
    if (it != idx.by_main.end())
      for (int32_t c : it->second)
        if (GetCdtChanged(c) >= 0 && cdi(c, 433) == pipe) out.push_back(c);
    return out;
  }
  const int32_t n = cdi(1, 448);
  for (int32_t c = 1; c <= n; ++c)
    if (GetCdtChanged(c) >= 0 && cdi(c, 433) == pipe) out.push_back(c);
  return out;
}

void Delete_Pipe_Rec(int32_t& pipe, int16_t& journal, int16_t& orphan_nodes, int16_t& delete_customers,
                     int16_t& new_step, int16_t& take_off) {
  last_deleted = 0;
  if (pipe < 1) return;
  nv::shell::Set_Busy_Pointer(-1);
  if (journal != 0) Undo_Save_Pipe(pipe, new_step, 0);
  // Read before the store marks the link: the customers are found by the
  // main they name, and a stale count must not leave some of them naming a
  // link that is gone.
  const int32_t count = pdi(pipe, 22);
  const std::vector<int32_t> custs = count != 0 ? customers_on(pipe) : std::vector<int32_t>{};
  if (delete_customers == 0 && take_off != 0) {
    // Taken off while the main still stands, so that their load leaves its
    // end nodes: left there, a later assignment would count it twice.
    for (int32_t c : custs) Detach_Cust_From_Pipe(c, 0, 1, new_step);
  }
  // The end nodes are kept as they are before the store may delete them as
  // orphans: an undo then gives them back with their own state, not a
  // revived one.
  if (orphan_nodes != 0)
    for (int32_t code : {81, 82})
      if (const int32_t n = pdi(pipe, code); n > 0) Undo_Save_Node(n, new_step, 0);
  CustIndex& idx = cust_index();
  if (idx.on && orphan_nodes != 0) {
    DelPipePXY(pipe, 0, 0, journal == 2 ? -2 : -1);
    for (int32_t code : {81, 82}) {
      const int32_t n = pdi(pipe, code);
      if (n > 0 && size_t(n) < idx.node_uses.size() && --idx.node_uses[size_t(n)] == 0) DelNode(n);
    }
  } else {
    DelPipePXY(pipe, orphan_nodes, 0, journal == 2 ? -2 : -1);
  }
  const int32_t fittings = pdi(pipe, 18);
  if (fittings != 0) edit_seams().Delete_Pipe_Fittings(pdi(pipe, 1), fittings, 1, new_step);
  const int16_t att = Att_File_Type(1);
  if (att == 6 || att == 7 || att == 9) Delete_Att_Record(1, Get_Pipe_Str(pipe, 43));
  int32_t deleted = 0;
  for (int32_t c : custs) {
    if (delete_customers != 0) {
      Delete_Cust_Rec(c, 1, new_step);
      ++deleted;
    } else if (take_off != 0) {
      Undo_Save_Cust(c, new_step, 0);
      set_cd(c, 433, 0);
      set_cd(c, 416, 0);
      set_cd(c, 417, 0);
    }
  }
  last_deleted = deleted;
  nv::shell::Set_Solution_State(0);
  nv::shell::Set_Busy_Pointer(0);
  Log_Pipe_Change(7, pipe, 0);
}

void Delete_Pipe_Selection(int16_t& ask, int16_t& journal, int16_t& new_step) {
  int16_t answer = 1;
  if (ask != 0) {
    answer = 0;
    if (cdi(1, 448) != 0) {
      const int32_t a = nv::platform::msg_box("Delete Any Attached Customers...", "Norvanta Message...",
                                              NV_MB_YESNOCANCEL | NV_MB_QUESTION | NV_MB_DEFBUTTON2);
      if (a == NV_ID_CANCEL) return;
      if (a == NV_ID_YES) answer = 1;
    }
  }
  nv::shell::Set_Busy_Pointer(-1);
  nv::shell::Set_Solution_State(0);
  const std::vector<int32_t> set = pick_state().Selection_Set;
  const int32_t count = set.empty() ? 0 : set[0];
  int32_t deleted = 0, custs = 0;
  int16_t orphans = 1, take_off = 1;
  {
    PipeDeletionBatch batch;
    for (int32_t i = 1; i <= count && size_t(i) < set.size(); ++i) {
      int32_t p = set[size_t(i)];
      if (GetFacActivePipe(p) == 0) continue;
      if (journal == 0) Undo_Save_Pipe(p, new_step, 0);
      ++deleted;
      Delete_Pipe_Rec(p, journal, orphans, answer, new_step, take_off);
      custs += last_deleted;
    }
  }
  nv::shell::Set_Busy_Pointer(0);
  if (ask != 0) {
    std::string text = std::to_string(count) + " Pipes Selected - " + std::to_string(deleted);
    text +=
        custs == 0 ? " Pipes Deleted..." : " Pipes And " + std::to_string(custs) + " Customers Deleted...";
    nv::platform::msg_box(text, "Norvanta Message...", NV_MB_OK | NV_MB_INFORMATION);
  }
  nv::shell::Set_Solution_State(0);
}

}  // namespace nv::editor
