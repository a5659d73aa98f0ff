// The undo journal: a ring of steps, each the list of records an editing
// command changed, added or deleted, with their images kept in the store's
// undo snapshots (one slot per step, slot 0 the redo images). Every
// operation that changes the model hands each record to a save call here
// before changing it; the first save of a command opens its step.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <string>
#include <vector>

namespace nv::editor {

// Entry types.
inline constexpr int16_t kUndoPipe = 0, kUndoFitting = 18, kUndoVtx = 52, kUndoNode = 300, kUndoCust = 400,
                         kUndoGtx = 600, kUndoUgd = 700;

struct UndoEntry {
  int16_t Added = 0;
  int16_t UndoType = 0;
  int32_t Record = 0;
};

// The model's solution state: whether it is current, and the header items
// that say so in the saved file (the solve's date or the stale mark, the
// largest error and its node).
struct SolutionMark {
  int16_t current = 0;
  std::string solved, error, error_node;
};
SolutionMark solution_mark();
// The state put back as the mark holds it, every window showing it told.
void put_solution_mark(const SolutionMark& m);

struct UndoStep {
  int32_t Cust_Entries = 0, Node_Entries = 0, Pipe_Entries = 0, Vtx_Entries = 0, Gtx_Entries = 0,
          Ugd_Entries = 0, Fitting_Entries = 0;
  int32_t Entry_Count = 0, Entry_Capacity = 0, Growth_Step = 100;
  double View_Left = 0, View_Top = 0, View_Right = 0, View_Bottom = 0;
  int16_t View_Tab = 0;
  std::vector<UndoEntry> Entries;  // from index 1
  // A snapshot the store could not take: undoing this step would put back
  // a part of the command only, so the step must not be restored.
  int16_t Unusable = 0;
  // The fitting count when the step kept its copy of the fitting table.
  int32_t Fitting_Count = 0;
  // Items whose attribute row the step copied (type and record): a row is
  // copied once, before the command's first change of it.
  std::unordered_set<int64_t> Att_Copied;
  // The ring slot the step's attribute copies are keyed by; it goes with
  // the step into slot 0, so a redo finds the same copies.
  int16_t Att_Copy_Slot = 0;
  // The editor command that made the step (0 outside the editor's commands),
  // so an undo can say what it took back.
  int16_t Command = 0;
  // The kind the editor's picture was colour coded by when the step began
  // (-1 none): taking a command back codes the picture again as it was.
  int16_t Coded_Kind = -1;
  // The kind it was coded by after the command (noted as an undo takes the
  // step back), which a redo puts back.
  int16_t Coded_Kind_After = -1;
  // What made the step where no editor command did (a solve's colour
  // coding, a window's own edit): the name an undo says it took back.
  std::string Name;
  // The solution state before the command, and after it (noted as an undo
  // takes the step back): an undo puts back the one, a redo the other, so
  // that the records and the state the windows and the saved file show
  // agree (a solved model edited and taken back is solved again).
  SolutionMark Solution_Before, Solution_After;
};

struct UndoState {
  std::vector<UndoStep> Undo_Steps;    // 0..max
  std::vector<int16_t> Undo_Step_Map;  // 1..max (element 0 unused)
  int16_t Undo_Cursor = 0;
  int16_t Undo_Redo_Ready = 0;
  // Set while a restore runs: nothing is journaled then.
  int16_t Undo_Restoring = 0;
};
UndoState& undo_state();
void reset_undo_state();
// The ring size, kept with the program's start-up values.
int16_t& Undo_Max_Steps();

void Undo_Init();
void Undo_Clear_Steps(int16_t slot);
void Undo_Record(int16_t type, int32_t record, int16_t& new_step, int16_t added);
void Undo_Save_Pipe(int32_t record, int16_t& new_step, int16_t added);
void Undo_Save_Node(int32_t record, int16_t& new_step, int16_t added);
void Undo_Save_Cust(int32_t record, int16_t& new_step, int16_t added);
void Undo_Save_Vtx(int32_t record, int16_t& new_step, int16_t added);
void Undo_Save_Gtx(int32_t record, int16_t& new_step, int16_t added);
void Undo_Save_Ugd(int32_t record, int16_t& new_step, int16_t graphic_type, int16_t added,
                   int16_t whole_line);
void Undo_Save_Fitting(int32_t row, int16_t& new_step);
void Move_Pipe_Fittings(int32_t old_id, int32_t ignored, int32_t new_id, int16_t& new_step);

// The slot of the newest step that can be undone, 0 when none (tests and
// the undo command read the journal through these).
int16_t current_undo_slot();
// Names the open step by the command whose work made it, where that work
// ran from a window's button rather than as the command itself.
void Name_Undo_Step(int16_t command);
const UndoStep* current_undo_step();

// Names every step opened while it lives (innermost first) by what the
// caller is doing, for work run outside the editor's commands.
class UndoStepName {
 public:
  explicit UndoStepName(std::string name);
  ~UndoStepName();
  UndoStepName(const UndoStepName&) = delete;
  UndoStepName& operator=(const UndoStepName&) = delete;
};

// What an undo or redo of the step says it took back or did again: its
// own name, the command that made it, or else the records it holds
// ("Changes To 2 Pipes And 1 Node"), so that no step goes unnamed.
std::string Undo_Step_Words(const UndoStep& step);

}  // namespace nv::editor
