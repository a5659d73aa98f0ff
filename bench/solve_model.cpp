// The program's solve of the solver benchmark's 100,000-node networks:
// each network written through the store as a model file set, opened as the
// program opens a model, and solved through Solve_Model without and with the
// log window, and from a run file. Compare with bench_solver_networks' bare
// solve of the same network (same generator, same settings). Reports the
// passes, whether it converged and the process's peak memory; run one case
// a process (--benchmark_filter) for its own peak. Beside it, what the save
// question costs on the same grid: the digest of what a save writes (a dry
// save of the whole file set into a private folder, each file hashed),
// against the save itself.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "solver/tests/solver_fixture.h"
// The test fixture's model builder, compiled into this program.
#include "solver/tests/solver_fixture.cpp"
// The generated networks.
#include "bench/solver_network_gen.h"
// The store's exports (the program's own declarations of them).
#include "store/nv10gdi.h"
// The program.
#include "analysis/SolveLog.h"
#include "analysis/solve_driver.h"
#include "analysis/solve_entry.h"
#include "analysis/solve_state.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "model/header_file.h"
#include "model/model_neighbours.h"
#include "platform/qt/app_setup.h"
#include "proptables/property_tables.h"
#include "shell/Norvanta.h"
#include "shell/model_files.h"
#include "shell/wiring.h"
#include "tables/table_bindings.h"

namespace {

namespace fs = std::filesystem;
using namespace solver_bench;

fs::path work_dir() {
  static fs::path d = [] {
    auto p = fs::temp_directory_path() / ("nv_bench_solve_" + std::to_string(::getpid()));
    fs::create_directories(p / "models");
    fs::create_directories(p / "settings");
    return p;
  }();
  return d;
}
std::string folder(const char* name) { return (work_dir() / name).string() + "/"; }

// A pipe table of the generator's diameters, each row keyed by its own text.
void write_pipe_table(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  char rec[432] = {};
  std::memcpy(rec, "NV.10.2", 7);
  out.write(rec, sizeof rec);
  for (double d : {2.067, 2.067 * 1.5, 4.026, 4.026 * 1.5}) {
    std::memset(rec, 0, sizeof rec);
    char code[32];
    std::snprintf(code, sizeof code, "%.6g", d);
    std::memset(rec, ' ', 40);
    std::memcpy(rec, code, std::strlen(code));
    auto put_f = [&](int off, float v) { std::memcpy(rec + off, &v, 4); };
    put_f(48, static_cast<float>(d));
    put_f(56, 100.0f);
    put_f(70, 1.0f);
    std::memcpy(rec + 74, "Inches    ", 10);
    out.write(rec, sizeof rec);
  }
}

// The network's records through the store, saved as <models>/<name>.
void write_model(const Model& m, const std::string& base) {
  nv::model::Load_Default_Header("", base + ".hdr");
  const char* p = base.c_str();
  FreeModel();
  ReadNdt(p, 1, 10.1f);
  ReadVtx(p, 1);
  ReadPdt(p, 1, "PSIG", 1);
  ReadCdt(p, 1);
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
  ReallocNdt(m.node_count());
  ReallocNXY(m.node_count());
  for (int32_t i = 1; i <= m.node_count(); ++i) {
    GetNextNdtCnt();
    std::memcpy(static_cast<Ndt*>(GetNdtAddress()) + i, &m.nodes[static_cast<size_t>(i)], sizeof(Ndt));
    SetNdtVal(i, 377, "", GetNextNid());
    SetNdtVal(i, 321, "", (i % 1000) * 100.0);
    SetNdtVal(i, 322, "", (i / 1000) * 100.0);
  }
  ReallocPdt(m.link_count());
  ReallocPXY(m.link_count());
  for (int32_t i = 1; i <= m.link_count(); ++i) {
    GetNextPdtCnt();
    std::memcpy(static_cast<Pdt*>(GetPdtAddress()) + i, &m.links[static_cast<size_t>(i)], sizeof(Pdt));
    InitPXY(i);
    SetPdtVal(i, 1, "", GetNextPid());
  }
  SavePipe(0, p);
  FreeModel();
}

// The settings of the generator's header, in the open model's header.
void set_solve_items() {
  using nv::model::set_hdr_text;
  for (const auto& [item, value] : std::initializer_list<std::pair<int16_t, const char*>>{{1, "Psi"},
                                                                                          {2, "60"},
                                                                                          {3, "Fahrenheit"},
                                                                                          {4, "Feet"},
                                                                                          {11, "0.1"},
                                                                                          {12, "Cfh"},
                                                                                          {13, "5"},
                                                                                          {14, "200"},
                                                                                          {38, "0"},
                                                                                          {65, "pipes"},
                                                                                          {95, "6"}})
    set_hdr_text(item, value);
  for (int16_t item = 121; item <= 125; ++item) set_hdr_text(item, "0");
  nv::model::header_globals().Patm_Method = 6;
}

void open_model(const std::string& base) {
  nv::shell::settings_globals().Current_Model = base;
  nv::shell::Open_Model(-1, 1);
  set_solve_items();
  int16_t recalc = 0, recolour = 0;
  nv::tables::Load_Property_Tables(recalc, recolour);
}

void set_up_program() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& g = nv::shell::settings_globals();
  g.Settings_Folder = folder("settings");
  g.Model_Folder = folder("models");
  g.Property_Folder = folder("settings");
  auto& sg = nv::shell::startup_globals();
  sg.Revision_Text = "Revision: bench";
  sg.Node_Record_Size = 220;
  sg.Pipe_Record_Size = 280;
  sg.Cust_Record_Size = 214;
  sg.Startup_Done = 1;
  nv::model::bind_model_file_set_seams();
  nv::shell::bind_window_seams();
  nv::tables::bind_table_seams();
  write_pipe_table(g.Property_Folder + "pipes.ppf");
}

// The log as it stood when the window was closed (Close empties it).
std::string closed_log;

// Closes the log window as soon as its solve has ended.
void close_log_when_done() {
  auto* t = new QTimer();
  t->setInterval(0);
  QObject::connect(t, &QTimer::timeout, t, [t] {
    nv::analysis::SolveLog* w = nv::analysis::SolveLog::instance();
    if (w && w->cmd[0]->isEnabled()) {
      t->stop();
      t->deleteLater();
      closed_log = nv::analysis::solve_globals().Solve_Log_Text;
      w->cmd[0]->click();
    }
  });
  t->start();
}

std::string network_name(Shape shape, Pressure p) {
  return std::string(shape == Shape::Grid ? "grid" : "tree") + (p == Pressure::Low ? "_low" : "_medium");
}

// 0 without the log, 1 with it, 2 from a run file.
void solve_model(benchmark::State& st, Shape shape, Pressure p) {
  set_up_program();
  const int mode = static_cast<int>(st.range(1));
  const int nodes = static_cast<int>(st.range(0));
  const std::string name = network_name(shape, p);
  const std::string base = folder("models") + name;
  // Written by a child process, so that the peak below is the program's
  // open and solve, not the generator's copy beside the store's.
  if (const pid_t child = ::fork(); child == 0) {
    Model m = shape == Shape::Grid ? grid(nodes, p) : tree(nodes, p);
    write_model(m, base);
    if (mode == 2) write_model(grid(100, p), folder("models") + "small");
    ::_exit(0);
  } else {
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  std::string run;
  if (mode == 2) {
    // A run file names the network; a small model is open for its header.
    open_model(folder("models") + "small");
    run = folder("models") + "bench.run";
    std::string rec(nv::analysis::kRunRecordSize, ' ');
    rec.replace(0, name.size(), name);
    const float factor = 1;
    std::memcpy(rec.data() + nv::analysis::kRunNameSize, &factor, 4);
    rec.replace(nv::analysis::kRunNameSize + 4, name.size() + 4, name + "_out");
    std::ofstream(run, std::ios::binary) << rec;
  } else {
    open_model(base);
  }
  std::string before;
  char buf[300];
  if (mode != 2) {
    const size_t n = static_cast<size_t>(GetNdtVal(0, buf, 368)) + 1;
    before.assign(reinterpret_cast<const char*>(GetNdtAddress()), n * sizeof(Ndt));
  }
  int passes = 0;
  bool complete = false;
  for (auto _ : st) {
    st.PauseTiming();
    // Each round starts from the unsolved records.
    if (!before.empty()) std::memcpy(GetNdtAddress(), before.data(), before.size());
    nv::analysis::solve_globals().Solve_Log_Text.clear();
    closed_log.clear();
    if (mode == 1 || mode == 2) close_log_when_done();
    st.ResumeTiming();
    if (mode == 2)
      nv::analysis::Solve_Model(run, 1, 1, 1, 1);
    else
      nv::analysis::Solve_Model("", mode, 0, 1, 1);
    st.PauseTiming();
    const std::string& log = mode == 0 ? nv::analysis::solve_globals().Solve_Log_Text : closed_log;
    passes = 0;
    for (size_t at = 0; (at = log.find("   Iteration ", at)) != std::string::npos; ++at) ++passes;
    complete = log.find("Solution Complete.") != std::string::npos;
    st.ResumeTiming();
  }
  st.counters["nodes"] = nodes;
  st.counters["passes"] = passes;
  st.counters["converged"] = complete ? 1 : 0;
  st.counters["peak_MB"] = peak_mb();
}

void write_grid(const std::string& base, int nodes) {
  if (const pid_t child = ::fork(); child == 0) {
    write_model(grid(nodes, Pressure::Low), base);
    ::_exit(0);
  } else {
    int status = 0;
    ::waitpid(child, &status, 0);
  }
}

// 0 the digest alone (the question asked at a close), 1 a save with its
// backups and the digest it takes after.
void model_save(benchmark::State& st) {
  set_up_program();
  const int nodes = static_cast<int>(st.range(0));
  const int what = static_cast<int>(st.range(1));
  const std::string base = folder("models") + "grid";
  write_grid(base, nodes);
  open_model(base);
  std::size_t bytes = 0;
  for (auto _ : st) {
    if (what == 0) {
      benchmark::DoNotOptimize(nv::shell::Model_Changed());
    } else {
      nv::shell::model_io_state().Model_Saved = 0;
      nv::shell::Save_Model(base, 1);
    }
  }
  for (const auto& e : fs::directory_iterator(folder("models")))
    if (e.path().stem() == "grid" && e.is_regular_file()) bytes += e.file_size();
  st.counters["nodes"] = nodes;
  st.counters["file_set_MB"] = double(bytes) / 1e6;
  st.counters["peak_MB"] = peak_mb();
}

}  // namespace

// 100,000 nodes; second argument 0 without the log window, 1 with it, 2
// from a run file.
void cases(benchmark::internal::Benchmark* b) {
  for (int mode : {0, 1, 2}) b->Args({100000, mode});
  b->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK_CAPTURE(solve_model, grid_low, Shape::Grid, Pressure::Low)->Apply(cases);
BENCHMARK_CAPTURE(solve_model, grid_medium, Shape::Grid, Pressure::Medium)->Apply(cases);
BENCHMARK_CAPTURE(solve_model, tree_low, Shape::Tree, Pressure::Low)->Apply(cases);
BENCHMARK_CAPTURE(solve_model, tree_medium, Shape::Tree, Pressure::Medium)->Apply(cases);

void save_cases(benchmark::internal::Benchmark* b) {
  for (int what : {0, 1}) b->Args({100000, what});
  b->Unit(benchmark::kMillisecond)->Iterations(5);
}
BENCHMARK(model_save)->Apply(save_cases);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  nv::platform::prepare_application();
  nv::shell::wire_room_hooks();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(work_dir());
  return 0;
}
