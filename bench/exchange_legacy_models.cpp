// Release 7.0 and 8.x models of 100,000 nodes, 100,000 links with 300,000
// vertices and 50,000 customers, with their customer and link attribute
// files, imported into an empty model: the time, and the undo step left.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "data/attributes/att_types.h"
#include "editing/undo_journal.h"
#include "exchange/v70/v70_model.h"
#include "exchange/v70/v70_records.h"
#include "exchange/v9_seams.h"

namespace {

using namespace nv::bench;
using namespace nv::model::v70;

// 316 x 316 is 99,856, so 100,000 nodes fill 316 rows and put the last 144 in one more.
constexpr int kSide = 316;  // nodes on a grid, 100 feet apart

// Fills a fixed-width field: blanks first, then the text over them. There is no closing zero, and
// text longer than the field is cut at N characters.
template <std::size_t N>
void put(char (&field)[N], const std::string& text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text.data(), std::min(N, text.size()));
}

// Writes n records as their raw bytes in memory, so T must be a plain struct laid out as the file
// format has it. Each is zeroed first, padding included, so fill sets only the fields that matter.
// The index passed to fill starts at 1.
template <typename T>
void write_records(const std::string& path, int n, const std::function<void(int, T&)>& fill) {
  std::ofstream f(path, std::ios::binary);
  for (int i = 1; i <= n; ++i) {
    T r;
    std::memset(&r, 0, sizeof r);
    fill(i, r);
    f.write(reinterpret_cast<const char*>(&r), sizeof r);
  }
}

// Base paths without an extension; the generators add one for each file, and the benchmarks add
// .hdr to name the model to import.
std::string old_model() { return (bench_dir() / "old70").string(); }
std::string old_model_82() { return (bench_dir() / "old82").string(); }

// Two lines of heading, the second the column count, then seven lines for each column with its
// name on the first and fourth. Five columns give 2 + 35 = 37 lines.
std::string ddf(const std::vector<std::string>& cols) {
  std::string s = "9.0\r\n" + std::to_string(cols.size()) + "\r\n";
  for (const auto& c : cols) s += c + "\r\n10\r\n40\r\n" + c + "\r\n1\r\n1\r\n\r\n";
  return s;
}

void write_text(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

void generate_old_model() {
  const std::string p = old_model();
  std::string hdr = "NV70\r\n";
  // Blank lines fill out the header after its version line.
  for (int i = 0; i < 46; ++i) hdr += "\r\n";
  write_text(p + ".hdr", hdr);
  write_records<Node70>(p + ".ndt", kNodes, [](int i, Node70& r) {
    put(r.name, std::to_string(i));
    // Node 316 ends the first row at x = 31500; node 317 starts the second at x = 0, y = 100.
    r.x = ((i - 1) % kSide) * 100.0;
    r.y = ((i - 1) / kSide) * 100.0;
    r.load_factor = 1;
    put(r.load_units, "CFH");
  });
  // Link i runs from node i to node i + 1 (the last back to node 1), a
  // polyline of three bends.
  write_records<Link70>(p + ".pdt", kPipes, [](int i, Link70& r) {
    put(r.id, std::to_string(i));
    r.from = i;
    r.to = i < kNodes ? i + 1 : 1;
    r.status = 1;
    r.length = 100;
    r.drawing = 4;
    put(r.length_units, "FEET");
    r.length_factor = 1;
  });
  write_records<Vertex70>(p + ".vtx", kPipes * kVerticesPerPipe, [](int v, Vertex70& r) {
    // Vertices go link by link, and the link's ID in each record ties it to its owner. With three
    // to a link, vertex 4 is the first of link 2, at x = 100 + 25 = 125, y = 10.
    const int link = (v - 1) / kVerticesPerPipe + 1;
    put(r.link, std::to_string(link));
    r.x = float(((link - 1) % kSide) * 100.0 + 25 * ((v - 1) % kVerticesPerPipe + 1));
    r.y = float(((link - 1) / kSide) * 100.0 + 10);
  });
  write_records<Cust70>(p + ".cdt", kCustomers, [](int i, Cust70& r) {
    put(r.id, "C" + std::to_string(i));
    // Customers sit on the even links, the last one on link 2 x kCustomers, so there must be at
    // least that many pipes.
    put(r.link, std::to_string(2 * i));
    r.application = 1;
    r.load = 50;
    r.load_factor = 1;
    put(r.load_units, "CFH");
  });
  // One attribute record for each customer, in the same order as the .cdt file; the pipe
  // attributes below follow the order of the links in the same way.
  write_records<Cust_Att_Record_4x>(p + ".tvf", kCustomers, [](int i, Cust_Att_Record_4x& r) {
    put(r.address, std::to_string(i) + " Main Street");
    r.heat_q = 10;
    r.heat_u = 5;
    put(r.q_unit, "CFH");
    put(r.u_unit, "DECIMAL");
  });
  write_records<Pipe_Att_Record_4x>(p + ".att", kPipes, [](int i, Pipe_Att_Record_4x& r) {
    put(r.alias, "Main " + std::to_string(i));
    r.maop_seg = 60;
    r.material = 'P';
  });
  const std::string dir = bench_dir().string() + "/";
  // The column definitions go into the folder that prepare() names as Definitions_Folder, so the
  // two must stay the same.
  write_text(dir + "tv_4x_c.ddf", ddf({"LINK_ID", "ADDRESS", "ALIAS", "TOTAL_Q", "COMMENTS"}));
  write_text(dir + "tv_4x_p.ddf", ddf({"LINK_ID", "ADDRESS", "ALIAS", "PIPE_MTRL", "MAOP_SEG", "COMMENTS"}));
}

// Builds the same network as generate_old_model in the later record types. The differences are a
// longer header, vertices that have a kind and also hold the service lines, and other attribute
// files.
void generate_old_model_82() {
  const std::string p = old_model_82();
  std::string hdr = "NV82\r\n";
  for (int i = 0; i < 101; ++i) hdr += "\r\n";
  write_text(p + ".hdr", hdr);
  write_records<Node82>(p + ".ndt", kNodes, [](int i, Node82& r) {
    put(r.name, std::to_string(i));
    r.x = ((i - 1) % kSide) * 100.0;
    r.y = ((i - 1) / kSide) * 100.0;
    r.load_factor = 1;
    put(r.load_units, "CFH");
  });
  write_records<Link82>(p + ".pdt", kPipes, [](int i, Link82& r) {
    put(r.id, std::to_string(i));
    r.from = i;
    r.to = i < kNodes ? i + 1 : 1;
    r.status = 1;
    r.length = 100;
    r.drawing = 4;
    put(r.length_units, "FEET");
    r.length_factor = 1;
  });
  // The links' bends, two of them attribute markers, then the service lines.
  write_records<Vertex82>(p + ".vtx", kPipes * kVerticesPerPipe + kCustomers, [](int v, Vertex82& r) {
    if (v <= kPipes * kVerticesPerPipe) {
      const int link = (v - 1) / kVerticesPerPipe + 1;
      put(r.owner, std::to_string(link));
      // The first vertex of each link gets kind 0 and the other two kind 2, so link 1 has 0, 2, 2.
      r.kind = (v - 1) % kVerticesPerPipe == 0 ? 0 : 2;
      r.x = float(((link - 1) % kSide) * 100.0 + 25 * ((v - 1) % kVerticesPerPipe + 1));
      r.y = float(((link - 1) / kSide) * 100.0 + 10);
    } else {
      // Past the links' vertices the count starts again at 1 for the customers: vertex 300,001
      // belongs to customer 1. Link 1 has the same owner text, so the kind alone tells them apart.
      // The position stays zero.
      put(r.owner, std::to_string(v - kPipes * kVerticesPerPipe));
      r.kind = 1;
    }
  });
  write_records<Cust82>(p + ".cdt", kCustomers, [](int i, Cust82& r) {
    put(r.id, std::to_string(i));
    put(r.link, std::to_string(2 * i));
    r.application = 1;
    r.load = 50;
    r.load_factor = 1;
    put(r.load_units, "CFH");
    r.service_type = 4;
  });
  write_records<UK_Pipe_Att_Record>(p + ".pt1", kPipes, [](int i, UK_Pipe_Att_Record& r) {
    put(r.address, std::to_string(i) + " High Street");
    r.length[0] = 10;
    r.restate[0] = 1;
  });
  write_records<UK_Cust_Att_Record>(p + ".ct1", kCustomers, [](int i, UK_Cust_Att_Record& r) {
    put(r.address, std::to_string(i) + " Low Road");
    r.diversity = 2;
    r.load = 40;
    put(r.load_units, "CFH");
    r.ftg_seg[0] = 1;
  });
  const std::string dir = bench_dir().string() + "/";
  std::vector<std::string> pipe = {"LINK_ID", "ADDRESS", "CON_SIZE"}, cust = {"LINK_ID", "ADDRESS", "HOURLY_Q"};
  // Numbered columns are added in groups of three: 5 groups bring the pipe table to 18 columns,
  // and the 10 groups below bring the customer table to 33.
  for (int n = 1; n <= 5; ++n)
    for (const char* c : {"SEG_IDX_", "LENGTH_", "RESTATE_"}) pipe.push_back(c + std::to_string(n));
  for (int n = 1; n <= 10; ++n)
    for (const char* c : {"SEG_IDX_", "SIZE_", "FTG_CNT_"}) cust.push_back(c + std::to_string(n));
  write_text(dir + "ukdm_def_p.ddf", ddf(pipe));
  write_text(dir + "ukdm_def_c.ddf", ddf(cust));
}

// Both old models are written on the first call only, whichever benchmark makes it. The rest runs
// each time, because an import changes the model, the undo journal and the attribute state.
void prepare() {
  static bool generated = false;
  if (!generated) {
    generate_old_model();
    generate_old_model_82();
    generated = true;
  }
  empty_model();
  auto& g = nv::shell::settings_globals();
  const std::string dir = bench_dir().string() + "/";
  g.Settings_Folder = dir;
  g.Definitions_Folder = dir;
  // The imported model gets a name of its own in the same folder, apart from the old70 and old82
  // files it is read from.
  g.Current_Model = dir + "new10";
  g.Preferences[4] = 1;
  // Replaced by a function that does nothing, so checking the property tables adds no time to the
  // import.
  nv::model::v9_seams().Check_Property_Tables = [](int16_t) {};
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
  nv::data::reset_att_state();
}

// The second number in Linux's statm is the resident size in pages, counted here as 4 kB each.
// Where the file cannot be opened, the result is 0 and the growth reported is 0 too.
long resident_kb() {
  std::ifstream f("/proc/self/statm");
  long size = 0, resident = 0;
  f >> size >> resident;
  return resident * 4;
}

// Shared by both releases, which differ only in the import function and the header path. Memory is
// read just before and just after the import with the clock stopped, so the generated files and
// the emptied model do not count as growth.
void import_and_report(benchmark::State& state, void (*import)(const std::string&, int16_t),
                       const std::string& header) {
  long grown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    const long before = resident_kb();
    state.ResumeTiming();
    import(header, 0);
    state.PauseTiming();
    grown = resident_kb() - before;
    state.ResumeTiming();
  }
  char none[64] = {};
  state.counters["nodes"] = GetNdtVal(0, none, 368);
  state.counters["links"] = GetPdtVal(0, none, 100);
  state.counters["vertices"] = GetVtxVal(0, 807);
  state.counters["customers"] = GetCdtVal(0, none, 448);
  state.counters["result"] = nv::shell::settings_globals().Dialog_Result;
  // With no undo step there are no undo counters in the output at all, which differs from a step
  // with 0 entries.
  if (const nv::editor::UndoStep* step = nv::editor::current_undo_step()) {
    state.counters["undo_entries"] = step->Entry_Count;
    // Uses the capacity, not the size, so it shows the memory the list has reserved, including
    // room not yet filled.
    state.counters["undo_list_MB"] = double(step->Entries.capacity() * sizeof(nv::editor::UndoEntry)) / 1e6;
  }
  // The growth is in kB, so dividing by 1024 gives binary megabytes, while the undo list above is
  // in units of 1,000,000 bytes.
  state.counters["rss_growth_MB"] = double(grown) / 1024;
}

void BM_Import70(benchmark::State& state) { import_and_report(state, Import_Model_70, old_model() + ".hdr"); }
BENCHMARK(BM_Import70)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Import82(benchmark::State& state) { import_and_report(state, Import_Model_80, old_model_82() + ".hdr"); }
BENCHMARK(BM_Import82)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  run_qt_benchmarks(argc, argv);
  // The model is freed and the folder removed here, after the runner has returned. A failed
  // removal is left in ec and does not change the exit code.
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(bench_dir(), ec);
  return 0;
}
