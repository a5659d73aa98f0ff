// The newest user text and user graphic that the add commands take as the
// template for the next one, looked up once per add, over arrays of
// 100,000 records: the best case (the newest record qualifies) and the
// worst (only the first does, so the whole array is walked). Each lookup
// should stay under 5 ms.
#include <benchmark/benchmark.h>

#include "store/nv10gdi.h"

namespace {

constexpr int32_t kRecords = 100000;

// Texts and graphics where every record but the first is of the kind the
// lookup passes over (a legend's texts, lines when symbols are asked for),
// or, with `all_plain`, where every record qualifies.
void fill(bool all_plain) {
  ReadUserText(1, 0, "", 0);
  ReadUGData(1, 0, "", 0);
  ReallocTXY(kRecords);
  ReallocUgd(kRecords);
  for (int32_t i = 1; i <= kRecords; ++i) {
    const int32_t t = GetNextGtxCnt();
    const int16_t facility = !all_plain && i > 1 ? 30002 : 0;
    UpdateTXY(t, i, i, 5, 0, 0, 0, 0, 0, facility, "Text");
    const int32_t g = GetNextUgdCnt();
    const int16_t type = all_plain || i == 1 ? 0 : 1;
    UpdateUGDXY(g, type, i, i, 0, i + 1, i + 1, 0, 0, 3, 0, 1, 0);
    SetUgdVal(g, 701, i);
  }
}

void BM_GetLastGtx(benchmark::State& state) {
  fill(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(GetLastGtx(0));
  state.SetLabel(state.range(0) != 0 ? "newest qualifies" : "whole array walked");
}
BENCHMARK(BM_GetLastGtx)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_GetLastUgd(benchmark::State& state) {
  fill(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(GetLastUgd(0, 0));
  state.SetLabel(state.range(0) != 0 ? "newest qualifies" : "whole array walked");
}
BENCHMARK(BM_GetLastUgd)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One add as the user-text command runs it: the template lookup, then a
// new record at the end of the array (a legend's text, so that the next
// lookup walks the whole array again).
void BM_AddTextAfterLookup(benchmark::State& state) {
  fill(false);
  int32_t n = kRecords;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetLastGtx(0));
    ReallocTXY(++n);
    const int32_t t = GetNextGtxCnt();
    UpdateTXY(t, n, n, 5, 0, 0, 0, 0, 0, 0, "Text");
    SetGtxVal(t, 611, "", 30002);
  }
}
BENCHMARK(BM_AddTextAfterLookup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
