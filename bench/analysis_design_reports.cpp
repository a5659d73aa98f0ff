// The UK design records over the store benchmark's model: the four UK
// reports of 100,000 pipes (two segments each) and 50,000 customers, and
// the segment lengths of every pipe rewritten as after a shift.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/design/att_segments.h"
#include "analysis/design/segment_upkeep.h"
#include "analysis/design/uk_reports.h"
#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "data/attributes/attach.h"
#include "data/attributes/tests/att_fixture.h"
#include "platform/ui_hooks.h"

namespace {

using namespace nv::analysis::design;
using nv::data::test::AttColumn;

// Tables still attached from the previous benchmark are closed before the model is generated
// again. The pipe and customer tables are then rebuilt with link names that match the names given
// to the records.
void fresh_model() {
  nv::data::Close_Att_DB(nv::data::kAttCust, 1);
  nv::data::Close_Att_DB(nv::data::kAttPipe, 1);
  nv::bench::generate_model();
  auto& v = nv::shell::model_values();
  v.Unit_Names[2] = "FT", v.Unit_Names[6] = "PSIG";
  std::vector<AttColumn> pcols{{"LINK_ID", 10, 20}, {"BOM_OK", 4}};
  // Adds three columns per segment, so the table has 2 + 2 * 3 = 8. Each row pushed below must
  // list its eight values in this same order.
  for (int n = 1; n <= 2; ++n) {
    pcols.push_back({family_field("SEG_IDX", n), 4});
    pcols.push_back({family_field("LENGTH", n), 7});
    pcols.push_back({family_field("SURFACE", n), 10, 10});
  }
  std::vector<std::vector<std::string>> prows;
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) {
    const std::string link = "P" + std::to_string(p);
    SetPdtVal(p, 43, link.c_str(), 0);
    // Even pipes get 1 and odd pipes 0, so the reports meet both values.
    SetPdtVal(p, 22, "", p % 2 == 0 ? 1 : 0);
    int32_t first = 0, last = 0;
    GetPXY(p, &first, &last);
    SetVtxVal(first + 1, 802, kVtxPipeAttr);  // the middle vertex: two segments
    prows.push_back({link, "1", "1", "50", "Verge", "2", "50", "Verge"});
  }
  nv::data::test::attach_att_table(nv::data::kAttPipe, pcols, prows, nv::data::kAttLinkedUK);
  std::vector<AttColumn> ccols{{"LINK_ID", 10, 20}, {"BOM_OK", 4},      {"SEG_IDX_1", 4},
                               {"LENGTH_1", 7},     {"SIZE_1", 10, 20}, {"P1_1", 7},
                               {"P2_1", 7},         {"VEL_1", 7},       {"ADD_NUMBER", 10, 10}};
  std::vector<std::vector<std::string>> crows;
  for (int32_t c = 1; c <= nv::bench::kCustomers; ++c) {
    const std::string link = "C" + std::to_string(c);
    SetCdtVal(c, 422, link.c_str(), 0), SetCdtVal(c, 425, "", 1);
    // Nine values in the order of ccols, describing one segment per customer; the last is the
    // customer's own number.
    crows.push_back({link, "1", "1", "25", "PE 3", "1", "0.95", "3", std::to_string(c)});
  }
  nv::data::test::attach_att_table(nv::data::kAttCust, ccols, crows, nv::data::kAttLinkedUK);
  // The cleanup in main builds its file names from this same base, so the two must change
  // together.
  nv::shell::settings_globals().Current_Model = nv::data::test::att_fixture_folder() + "bench_reports";
}

void BM_MakeUKReports(benchmark::State& state) {
  fresh_model();
  for (auto _ : state) Make_UK_Reports();
}
// One iteration, as fresh_model runs only before the loop.
BENCHMARK(BM_MakeUKReports)->Unit(benchmark::kMillisecond)->Iterations(1);

// The link passed for each pipe is the LINK_ID that fresh_model stored, so each call has a row to
// find.
void BM_PipeSegLengthsAfterShift(benchmark::State& state) {
  fresh_model();
  for (auto _ : state)
    for (int32_t p = 1; p <= nv::bench::kPipes; ++p)
      Update_Pipe_Seg_Lengths(p, "P" + std::to_string(p), 1, 1);
}
BENCHMARK(BM_PipeSegLengthsAfterShift)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // The tables are closed first, then the four report files are removed; std::remove just returns
  // an error for one that was not written.
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    nv::data::Close_Att_DB(nv::data::kAttCust, 1);
    nv::data::Close_Att_DB(nv::data::kAttPipe, 1);
    for (const char* ext : {".mas.csv", ".mar.csv", ".cas.csv", ".car.csv"})
      std::remove((nv::data::test::att_fixture_folder() + "bench_reports" + ext).c_str());
  });
}
