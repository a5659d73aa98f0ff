// The CSV imports on the store benchmark's model (100,000 nodes): a pipe
// import of 100,000 rows joined by name and by place, a node merge of
// 100,000 lines by name and by place, and 100,000 key lookups in a CSV
// attribute table of 100,000 lines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "data/attributes/csv_att.h"
#include "exchange/csv/csv_import_readers.h"

namespace {

using namespace nv::bench;

// The unnamed stream is flushed and closed when the statement ends, so a reader may open the file
// straight after the call. Binary mode keeps the CR LF pairs exactly as given.
void write(const std::string& name, const std::string& bytes) {
  std::ofstream(bench_dir() / name, std::ios::binary) << bytes;
}
// Puts CR LF after each entry, the last one included. An empty entry becomes a blank line and
// still holds its place in the options file.
std::string lines(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& l : v) s += l + "\r\n";
  return s;
}

// Node i of the generated model stands at ((i % 1000) * 100, (i / 1000) * 100), named i.
std::string node_x(int i) { return std::to_string((i % 1000) * 100); }
// Integer division gives the row and the remainder the column: node 1234 is at x = 23400, y = 100.
// The join by place needs these to agree with the generated model's coordinates.
std::string node_y(int i) { return std::to_string((i / 1000) * 100); }

// Rebuilds the model for each run, so an import never meets what the run before it added or
// changed. It also points Settings_Folder at the folder where write() puts the options files.
void prepare() {
  fresh_store_model();
  auto& g = nv::shell::settings_globals();
  g.Settings_Folder = bench_dir().string() + "/";
  g.Dialog_Result = 0;
}

void BM_CsvPipeImport(benchmark::State& state) {
  const bool by_place = state.range(0) != 0;
  std::vector<std::string> o = {"1", "Feet", "Feet", "0", "1", "0", "0"};
  // Entries come in threes: a field number, a text, and the CSV column as "number - heading". By
  // place uses columns 1 to 4, by name columns 5 and 6, so the same pipes.csv serves both cases.
  const std::vector<std::string> rows =
      by_place ? std::vector<std::string>{"61", "a", "1 - FX", "62", "b", "2 - FY",
                                          "59", "c", "3 - TX", "60", "d", "4 - TY"}
               : std::vector<std::string>{"2", "a", "5 - FROM", "3", "b", "6 - TO"};
  // The number of triples goes in ahead of them: 12 / 3 = 4 by place, 6 / 3 = 2 by name.
  o.push_back(std::to_string(rows.size() / 3));
  o.insert(o.end(), rows.begin(), rows.end());
  write("csvimp_p.ini", lines(o));
  std::string csv = "FX,FY,TX,TY,FROM,TO\r\n";
  for (int r = 1; r <= kPipes; ++r) {
    // Row r joins node r to node r + 1, and the remainder brings the row at kNodes back to node 1,
    // so both ends name a node of the model.
    const int a = r, b = r % kNodes + 1;
    csv += node_x(a) + "," + node_y(a) + "," + node_x(b) + "," + node_y(b) + "," + std::to_string(a) + "," +
           std::to_string(b) + "\r\n";
  }
  write("pipes.csv", csv);
  std::string path = (bench_dir() / "pipes.csv").string();
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    nv::exchange::Import_CSV_Pipe(path, 0, 1);
  }
  char none[8] = {};
  // Read once after the loop, so the counters describe the model left by the last run, not a sum
  // over the runs.
  state.counters["nodes"] = GetNdtVal(0, none, 368);
  state.counters["pipes"] = GetPdtVal(0, none, 100);
}
BENCHMARK(BM_CsvPipeImport)
    ->ArgName("by_place")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_CsvNodeMerge(benchmark::State& state) {
  const bool by_place = state.range(0) != 0;
  // Only the fifth value differs between the two cases. The closing 99 is the number of column
  // triples that follow.
  std::vector<std::string> o = {"1", "Feet", "Feet", "0", by_place ? "1" : "0", "1", "1",
                                "0", "0",    "0",    "99"};
  o.insert(o.end(), {"301", "Name", "1 - NAME", "305", "Load", "2 - LOAD", "321", "X", "3 - X", "322", "Y",
                     "4 - Y", "313", "Z", "5 - Z"});
  // Five triples are filled above; these 94 blank ones bring the total to the 99 announced. A
  // change to the filled ones must move the start of this loop with it.
  for (int i = 6; i <= 99; ++i) o.insert(o.end(), {"", "", ""});
  write("csvimp_n.ini", lines(o));
  std::string csv = "NAME,LOAD,X,Y,Z\r\n";
  for (int i = 1; i <= kNodes; ++i)
    csv += std::to_string(i) + ",2.5," + node_x(i) + "," + node_y(i) + ",12\r\n";
  write("nodes.csv", csv);
  std::string path = (bench_dir() / "nodes.csv").string();
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    nv::exchange::Import_CSV_Node(path, 1, 1);
  }
}
BENCHMARK(BM_CsvNodeMerge)->ArgName("by_place")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CsvAttributeLookups(benchmark::State& state) {
  nv::data::CsvFile file;
  // The middle column has a comma inside its quotes, so splitting on bare commas would put the
  // wrong text in column 3. Row 2 reads L2,"item, 2",6.
  file.bytes = "LINK_ID,DESC,VALUE\r\n";
  for (int i = 1; i <= 100000; ++i)
    file.bytes +=
        "L" + std::to_string(i) + ",\"item, " + std::to_string(i) + "\"," + std::to_string(i * 3) + "\r\n";
  std::vector<nv::data::Att_Field_Def> fields;
  const int16_t n = nv::data::CSV_DB_Read_Fields(file, fields);
  nv::data::CsvIndex index;
  // The index is built once, on column 1, and stays outside the timing; the loop measures lookups
  // and value reads alone.
  const int32_t count = nv::data::CSV_DB_Build_Index(file, 1, index, n);
  size_t read = 0;
  for (auto _ : state) {
    for (int i = 1; i <= 100000; ++i) {
      // The key is asked for with a small l while the file has a capital L, so a match depends on
      // case being ignored.
      const int32_t e = nv::data::CSV_DB_Find_Key("l" + std::to_string(i), count, index);
      read += nv::data::CSV_DB_Read_Value(file, 3, index.entries[size_t(e)], n).size();
    }
  }
  // The summed lengths are handed to the benchmark library so that the compiler cannot drop the
  // reads as unused.
  benchmark::DoNotOptimize(read);
}
BENCHMARK(BM_CsvAttributeLookups)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  });
}
