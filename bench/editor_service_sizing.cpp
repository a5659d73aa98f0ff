// UK service sizing: Calculate All Service Sizes over the store
// benchmark's 50,000 customers, each linked to its design record with two
// segments in one size group of 8 sizes (and again with composites allowed
// on 300-ft services), one service sized alone, and one trunk of 10
// segments sized with its branch of 10.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>

#include "analysis/design/att_segments.h"
#include "analysis/design/design_method.h"
#include "analysis/design/uk_run_sizing.h"
#include "analysis/design/uk_service_sizing.h"
#include "analysis/design/uk_trunk_branch.h"
#include "analysis/design/tests/design_pipe_table.h"
#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "data/attributes/attach.h"
#include "data/attributes/tests/att_fixture.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"

namespace {

using namespace nv::analysis::design;

void write_pipe_table(const std::string& path) {
  const float sizes[8] = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 3.0f, 4.0f};
  std::vector<nv::analysis::design::test::TableSize> rows;
  for (int i = 0; i < 8; ++i) rows.push_back({"PE " + std::to_string(i + 1), sizes[i], 2, 1});
  nv::analysis::design::test::write_sizing_table(path, rows);
}

// Customer i 25 ft (or `feet`) off pipe 2i, a marker halfway.
void fresh_model(float feet, int16_t mode) {
  nv::data::Close_Att_DB(nv::data::kAttCust, 1);  // the last run's working copy goes
  nv::bench::generate_model();
  auto& v = nv::shell::model_values();
  v.Unit_Names[0] = "IN", v.Unit_Names[2] = "FT", v.Unit_Names[6] = "PSIG";
  v.Base_Pressure_Psi = 14.73f, v.Base_Temperature_R = 519.67f;
  v.Design_Method = 100;
  SetBaseCond(14.73f, 519.67f, "PSIA", "F", "LB/FT-SEC", "");
  nv::model::header_globals().Patm_Method = 1;
  for (int32_t n = 1; n <= nv::bench::kNodes; ++n) {
    SetNdtVal(n, 302, "", 1), SetNdtVal(n, 362, "", 1), SetNdtVal(n, 314, "", 60), SetNdtVal(n, 318, "", 0.6);
  }
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) SetPdtVal(p, 5, "", 4);
  const int32_t base = int32_t(GetVtxVal(0, 807));
  ReallocVtx(base + nv::bench::kCustomers);
  std::vector<std::vector<std::string>> rows;
  std::vector<nv::data::test::AttColumn> cols{{"LINK_ID", 10, 20}};
  for (int n = 1; n <= 2; ++n)
    for (const char* f : {"SEG_IDX", "SIZE_GP"}) cols.push_back({family_field(f, n), 4});
  for (int n = 1; n <= 2; ++n)
    for (const char* f : {"LENGTH", "P1", "P2", "VEL"}) cols.push_back({family_field(f, n), 7});
  for (int n = 1; n <= 2; ++n) cols.push_back({family_field("SIZE", n), 10, 20});
  for (const char* f : {"ALLOW_CALC", "COMP_SEG_1", "COMP_SEG_2"}) cols.push_back({f, 4});
  for (const char* f : {"DP_MAX_1", "HOURLY_Q", "P1", "COMP_L1_1", "COMP_L1_2", "COMP_DEL_1"}) cols.push_back({f, 7});
  for (const char* f : {"HOURLY_QUS", "COMP_D1_1", "COMP_D1_2"}) cols.push_back({f, 10, 20});
  const std::string half = std::to_string(feet / 2);
  for (int32_t c = 1; c <= nv::bench::kCustomers; ++c) {
    char t[8] = {};
    const double x = ((2 * c) % 1000) * 100.0 + 50, y = ((2 * c) / 1000) * 100.0;
    SetCdtVal(c, 416, "", x), SetCdtVal(c, 417, "", y);
    SetCdtVal(c, 406, "", x), SetCdtVal(c, 407, "", y + feet);
    const int32_t m = GetNextVtxCnt();
    SetVtxVal(m, 801, GetCdtVal(c, t, 401)), SetVtxVal(m, 802, 3), SetVtxVal(m, 803, x), SetVtxVal(m, 804, y + feet / 2);
    SetCdtVal(c, 418, "", 4);
    UpdateCXY(c, m, m, 0, 0);
    const std::string link = "C" + std::to_string(c);
    SetCdtVal(c, 422, link.c_str(), 0), SetCdtVal(c, 425, "", 1);
    std::vector<std::string> r(cols.size());
    auto put = [&](const char* name, const std::string& value) {
      for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].name == name) r[i] = value;
    };
    put("LINK_ID", link), put("SEG_IDX_1", "1"), put("SEG_IDX_2", "2"), put("SIZE_GP_1", "1"), put("SIZE_GP_2", "1");
    put("LENGTH_1", half), put("LENGTH_2", half), put("ALLOW_CALC", std::to_string(mode)), put("DP_MAX_1", "0.1");
    put("HOURLY_Q", "150"), put("HOURLY_QUS", "CFH");
    rows.push_back(std::move(r));
  }
  nv::data::test::attach_att_table(nv::data::kAttCust, cols, rows, nv::data::kAttLinkedUK);
  const std::string table = nv::data::test::att_fixture_folder() + "bench_sizes.ppf";
  write_pipe_table(table);
  ReadPLut(table.c_str());
  nv::shell::helper_globals().Solution_Current = 1;
  nv::shell::settings_globals().Preferences[1] = 0;
}

void BM_CalcAllServices50000(benchmark::State& state) {
  fresh_model(25, 1);
  for (auto _ : state) Calc_All_UK_Services();
}
BENCHMARK(BM_CalcAllServices50000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CalcAllComposites50000(benchmark::State& state) {
  fresh_model(300, 2);
  for (auto _ : state) Calc_All_UK_Services();
}
BENCHMARK(BM_CalcAllComposites50000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SizeOneService(benchmark::State& state) {
  fresh_model(300, 2);
  for (auto _ : state) benchmark::DoNotOptimize(Size_UK_Service(1, 0));
}
BENCHMARK(BM_SizeOneService)->Unit(benchmark::kMicrosecond);

// The computation alone: 20 ft segments, the branch tapping at the end of
// the trunk's fifth, 8 sizes read from memory.
void BM_TrunkBranch10And10(benchmark::State& state) {
  nv::model::header_globals().Patm_Method = 1;
  const float sizes[8] = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 3.0f, 4.0f};
  UkRun base;
  base.equation = 4;
  base.p1[1] = 1;
  base.dp_max = 0.1f;
  base.groups = {{}, {8, 1, 2, 3, 4, 5, 6, 7, 8}};
  for (int k = 1; k <= 20; ++k) base.length[size_t(k)] = 20, base.group[size_t(k)] = 1;
  base.rows = [&sizes](int16_t row) {
    PipeRow p;
    if (row >= 1 && row <= 8) p.diameter = sizes[row - 1], p.roughness = 0.0007f, p.name = "PE " + std::to_string(row);
    return p;
  };
  UkTrunkBranch tb;
  tb.trunk_flow = 300, tb.branch_flow = 200, tb.trunk_end = tb.branch_end = 10;
  tb.Lt = 10, tb.Lb = 10, tb.first = 1, tb.tap = 5;
  float code = 0;
  for (auto _ : state) {
    UkRun r = base;
    benchmark::DoNotOptimize(code = Size_UK_Trunk_Branch(r, tb));
  }
  state.counters["code"] = code;
}
BENCHMARK(BM_TrunkBranch10And10)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] { nv::data::Close_Att_DB(nv::data::kAttCust, 1); });
}
