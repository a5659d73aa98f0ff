// The PD/XY export of the store benchmark's model (100,000 nodes and
// pipes) and the import of those files into an empty model; a model
// database of 100,000 nodes and elements, with two graphic points an
// element, imported from tables in memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "exchange/other/stoner_export.h"
#include "exchange/other/stoner_import.h"
#include "exchange/other/synergi_import.h"

namespace {

using namespace nv::bench;

// Reads the file in binary mode, so line ends reach the importer as they stand on disk. A file
// that cannot be opened gives an empty string.
std::string read(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Both output files go first, so an export does not start with an earlier result in place. The
// error_code overloads keep a failed removal from throwing.
void export_model() {
  std::error_code ec;
  std::filesystem::remove(bench_dir() / "net.pd", ec);
  std::filesystem::remove(bench_dir() / "net.xy", ec);
  std::string path = (bench_dir() / "net.pd").string();
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::Export_Stoner_PD(path);
}

// The model is rebuilt with the clock stopped; the removal of the old files in export_model is
// inside the timed part. The size is that of the last pass, in units of 1e6 bytes.
void BM_PdExport(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_store_model();
    state.ResumeTiming();
    export_model();
  }
  state.counters["pd_MB"] = std::filesystem::file_size(bench_dir() / "net.pd") / 1e6;
}
BENCHMARK(BM_PdExport)->Unit(benchmark::kMillisecond)->Iterations(2);

void empty_model() {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
}

// The PD and XY texts are produced and read into memory once, before the loop, so the time covers
// import_stoner_text and not the reading of the two files.
void BM_PdImport(benchmark::State& state) {
  fresh_store_model();
  export_model();
  const std::string pd = read(bench_dir() / "net.pd"), xy = read(bench_dir() / "net.xy");
  for (auto _ : state) {
    state.PauseTiming();
    // Without this the second pass would import onto the nodes and links the first one left in the
    // store.
    empty_model();
    nv::shell::settings_globals().Dialog_Result = 0;
    state.ResumeTiming();
    nv::exchange::import_stoner_text(pd, &xy);
  }
  // Record 0 stands for the whole table here: the calls return totals, while the records
  // themselves count from 1. The buffer is passed because the getters take one; its text is not
  // used.
  char none[64] = {};
  state.counters["nodes"] = GetNdtVal(0, none, 368);
  state.counters["links"] = GetPdtVal(0, none, 100);
}
BENCHMARK(BM_PdImport)->Unit(benchmark::kMillisecond)->Iterations(2);

// Builds n nodes in a row and n elements that join them into a ring. Cells are strings, and a
// row's values must follow the order of the column names given to add() for that table, so the two
// have to be changed together.
nv::dbtable::MemorySource model_database(int n) {
  using Rows = std::vector<std::vector<std::string>>;
  nv::dbtable::MemorySource m;
  m.add("versioninfo", {"schemaversion"}, {{"4.4"}});
  m.add("systembaseentries", {"pressure", "temperature"}, {{"14.73", "60"}});
  m.add("systemchapter", {"viscosity", "maximumiterations"}, {{"7.2E-06", "50"}});
  m.add("xyunits", {"unitabbreviation"}, {{"FT"}});
  // The pipe rows below carry equationtypeid 2, which this table turns into WE.
  m.add("gasequationtypeidmap", {"idval", "stringval"}, {{"1", "FM"}, {"2", "WE"}, {"3", "RG"}});
  Rows node, gasnode, tracing, names, demand, control, element, pipe, points;
  for (int i = 0; i < n; ++i) {
    // Nodes stand 10 apart on the x axis, which agrees with the pipe length of 10 below: node 3 is
    // at 30, node 4 at 40.
    const std::string id = std::to_string(i), x = std::to_string(i * 10);
    node.push_back({id, x, "0"});
    gasnode.push_back({id, "10", "60"});
    tracing.push_back({id, "0.6", "1000", "60"});
    names.push_back({id, "N" + id});
    demand.push_back({id, "5"});
    // Node 0 alone has a known pressure; the known flow is TRUE for all of them.
    control.push_back({id, "TRUE", i == 0 ? "TRUE" : "FALSE"});
    // The modulo closes the ring: with n = 100000, element 99999 runs from node 99999 back to node
    // 0, so no element names a missing node.
    const std::string to = std::to_string((i + 1) % n);
    element.push_back({id, id, to, "1"});
    pipe.push_back({id, "2", "4.026", "0", "0", "10", "1", "0.0018"});
    // Stored out of order: the second point first.
    points.push_back({id, x, "3", "1"});
    // Taken by sequence number, the line of an element passes y = 1 and then y = 3, both at the x
    // of its from node.
    points.push_back({id, x, "1", "0"});
  }
  // Node tables in reverse: every row found by its ID.
  std::reverse(gasnode.begin(), gasnode.end());
  m.add("node", {"nodeid", "x", "y"}, node);
  m.add("gasnode", {"nodeid", "elevation", "pressure"}, gasnode);
  m.add("gasnodetracing", {"nodeid", "specificgravity", "heatcontent", "temperature"}, tracing);
  m.add("nodenameidmap", {"nodeid", "stringval"}, names);
  m.add("gasnodedemand", {"nodeid", "flow"}, demand);
  m.add("gasnodecontrol", {"nodeid", "isknownflow", "isknownpressure"}, control);
  m.add("element", {"elementid", "fromnodeid", "tonodeid", "elementtype"}, element);
  m.add("gaspipe",
        {"elementid", "equationtypeid", "insidediameter", "outsidediameter", "wallthickness", "length",
         "efficiency", "roughness"},
        pipe);
  m.add("gnodes", {"elementid", "x", "y", "sequencenumber"}, points);
  return m;
}

void BM_MdbImport(benchmark::State& state) {
  const nv::dbtable::MemorySource source = model_database(100000);
  for (auto _ : state) {
    state.PauseTiming();
    empty_model();
    // The import gets a copy made with the clock stopped, so nothing it does to its argument can
    // reach the next pass. The copy is destroyed at the end of the loop body with the clock
    // running, so freeing its rows counts in the time.
    nv::dbtable::MemorySource db = source;
    nv::shell::settings_globals().Dialog_Result = 0;
    state.ResumeTiming();
    nv::exchange::import_synergi(db);
  }
  char none[64] = {};
  state.counters["nodes"] = GetNdtVal(0, none, 368);
  state.counters["links"] = GetPdtVal(0, none, 100);
  state.counters["vertices"] = GetVtxVal(0, 807);
}
BENCHMARK(BM_MdbImport)->Unit(benchmark::kMillisecond)->Iterations(2);

// One link of 20,000 bends numbered from the argument (1: no line, as a
// line starts at 0; 0: the whole line), stored last number first.
void BM_MdbImportBends(benchmark::State& state) {
  constexpr int kBends = 20000;
  const int from = int(state.range(0));
  // Two is the smallest n whose ring has no element from a node to itself: 0 to 1 and 1 to 0.
  nv::dbtable::MemorySource source = model_database(2);
  std::vector<std::vector<std::string>> points;
  // The numbers fall as k rises: with from = 1 they run from 20000 down to 1, with from = 0 from
  // 19999 down to 0. The rows are thus in exactly the reverse of line order, and all belong to
  // element 0.
  for (int k = 0; k < kBends; ++k)
    points.push_back({"0", std::to_string(k), "7", std::to_string(kBends - 1 - k + from)});
  source.add("gnodes", {"elementid", "x", "y", "sequencenumber"}, points);
  for (auto _ : state) {
    state.PauseTiming();
    empty_model();
    nv::dbtable::MemorySource db = source;
    nv::shell::settings_globals().Dialog_Result = 0;
    state.ResumeTiming();
    nv::exchange::import_synergi(db);
  }
  state.counters["vertices"] = GetVtxVal(0, 807);
}
BENCHMARK(BM_MdbImportBends)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  });
}
