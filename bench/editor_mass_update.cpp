// The field update and item search engine on the 100,000-pipe model: a
// mass update of every pipe's efficiency with undo on (one journal step;
// its entry count reported), a "Like" search over the link IDs, and the
// item summary of the pipes' length; and the same update and search driven
// through the mass update dialog, with the journal's size.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QRadioButton>
#include <string>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/undo_journal.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "platform/ui_hooks.h"
#include "tables/SetItemSum.h"
#include "tables/SetMassUpdate.h"
#include "tables/fnct_calc.h"

namespace {

void fresh_model() {
  nv::bench::generate_model();
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) {
    SetPdtVal(p, 43, ("L" + std::to_string(p)).c_str(), 0);
    SetPdtVal(p, 11, "", 1);
  }
  DefaultFac();
  ResetPipeFacSettings(1, nv::bench::kPipes, 0, "PSIG", 0);
  nv::shell::settings_globals().Preferences[4] = 1;
  nv::shell::settings_globals().Preferences[8] = 1;
  nv::editor::editor_seams().Query_Caller = 69;
}

void select_all_pipes() {
  auto& sel = nv::editor::pick_state().Selection_Set;
  sel.assign(1, nv::bench::kPipes);
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) sel.push_back(p);
}

void BM_MassUpdateEfficiencyUndoOn(benchmark::State& state) {
  fresh_model();
  for (auto _ : state) {
    state.PauseTiming();
    nv::editor::Undo_Init();
    select_all_pipes();
    nv::platform::recorded_messages().clear();
    state.ResumeTiming();
    nv::tables::Apply_Field_Update(11, "*0.99", 12, 0, "");
  }
  const nv::editor::UndoStep* step = nv::editor::current_undo_step();
  state.counters["journal_entries"] = step ? double(step->Entry_Count) : 0;
  state.counters["journal_entry_bytes"] =
      step ? double(step->Entries.capacity() * sizeof(nv::editor::UndoEntry)) : 0;
}
BENCHMARK(BM_MassUpdateEfficiencyUndoOn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LikeSearchLinkIds(benchmark::State& state) {
  fresh_model();
  int32_t found = 0;
  for (auto _ : state) {
    int16_t relation = 8, mode = 3;
    nv::tables::Run_Item_Search(11, 43, relation, "99", -1, mode);
    found = nv::editor::pick_state().Selection_Set[0];
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_LikeSearchLinkIds)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ItemSummaryPipeLength(benchmark::State& state) {
  fresh_model();
  select_all_pipes();
  std::string text;
  for (auto _ : state) text = nv::tables::Item_Sum_Text(9, "Feet");
  benchmark::DoNotOptimize(text);
}
BENCHMARK(BM_ItemSummaryPipeLength)->Unit(benchmark::kMillisecond)->Iterations(5);

// Record sizes of the store's node and link images, which the journal's
// snapshots copy.
constexpr double kPipeImageBytes = 296, kNodeImageBytes = 240;

void choose(QComboBox* c, int32_t code) {
  for (int i = 0; i < c->count(); ++i)
    if (c->itemData(i).toInt() == code) c->setCurrentIndex(i);
}

// The dialog set to multiply every pipe's efficiency, or only the
// efficiency of the pipes whose link ID is like `like`.
void set_dialog(nv::tables::SetMassUpdate& d, const char* like) {
  choose(d.LST_MUP_TYPE, nv::tables::kMupPipes);
  d.LST_MUP_TYPE_Click();
  choose(d.LST_SET, 11);
  d.LST_SET_Click();
  d.LST_EQUAL->setEditText("*0.99");
  (like ? d.OPT_WHERE : d.OPT_ALL)->setChecked(true);
  d.Set_Where(like ? 1 : 0);
  if (!like) return;
  choose(d.LST_WHERE, 43);
  d.LST_WHERE_Click();
  choose(d.LST_IS, 8);
  d.LST_TO->setEditText(like);
}

void BM_DialogMassUpdateAllPipesUndoOn(benchmark::State& state) {
  fresh_model();
  nv::tables::SetMassUpdate d;
  d.Form_Load();
  set_dialog(d, nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    nv::editor::Undo_Init();
    nv::platform::recorded_messages().clear();
    state.ResumeTiming();
    d.CMD_APPLY_Click();
  }
  const nv::editor::UndoStep* step = nv::editor::current_undo_step();
  state.counters["journal_entries"] = step ? double(step->Entry_Count) : 0;
  state.counters["journal_entry_bytes"] =
      step ? double(step->Entries.capacity() * sizeof(nv::editor::UndoEntry)) : 0;
  state.counters["journal_image_bytes"] =
      step ? step->Pipe_Entries * kPipeImageBytes + step->Node_Entries * kNodeImageBytes : 0;
}
BENCHMARK(BM_DialogMassUpdateAllPipesUndoOn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DialogMassUpdateLikeSearch(benchmark::State& state) {
  fresh_model();
  nv::tables::SetMassUpdate d;
  d.Form_Load();
  set_dialog(d, "99");
  for (auto _ : state) {
    state.PauseTiming();
    nv::editor::Undo_Init();
    nv::platform::recorded_messages().clear();
    state.ResumeTiming();
    d.CMD_APPLY_Click();
  }
  state.counters["found"] = nv::editor::pick_state().Selection_Set[0];
}
BENCHMARK(BM_DialogMassUpdateLikeSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  return 0;
}
