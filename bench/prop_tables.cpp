// The property-table window's files at 10,000 rows: the open (action 1)
// and the save (action 0, over the previous file, its .bak made) of each
// kind and of all six. Compare the store's own loading of the same sizes,
// bench/store_tables.cpp.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "model/header_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/legacy_table_layouts.h"
#include "proptables/property_tables.h"

#include <cstring>
#include <fstream>
#include "tables/ViewProp.h"

namespace {

using namespace nv::tables;

constexpr int32_t kRows = 10000;

struct Bench {
  std::filesystem::path dir;
  std::unique_ptr<ViewProp> view;
  std::string path[6];
  Bench() {
    dir = std::filesystem::temp_directory_path() / "nv_bench_prop_tables";
    std::filesystem::create_directories(dir);
    nv::shell::model_values().Design_Method = 102;  // the fitting grid with its sizing columns
    view = std::make_unique<ViewProp>();
    for (int16_t k = 0; k < 6; ++k) {
      view->Make_Header(k);
      path[k] = (dir / (std::string("bench") + kPropKinds[k].extension)).string();
      fill(k);
      view->Lookup_IO(0, k, 0, path[k]);
    }
  }
  ~Bench() {
    view.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Rows with a code, numbers in every number column and unit names.
  void fill(int16_t kind) {
    FlexGrid* g = view->grid(kind);
    g->setRows(kRows + 1);
    for (int32_t r = 1; r <= kRows; ++r) {
      g->setTextMatrix(r, 0, std::to_string(r));
      g->setTextMatrix(r, 1, "Yes");
      g->setTextMatrix(r, 2, "SIZE " + std::to_string((r * 7919) % kRows) + " MM");
      for (int32_t c = 3; c < g->Cols(); ++c) g->setTextMatrix(r, c, std::to_string(r % 97) + ".25");
    }
    const auto set = [&](int32_t c, const char* text) {
      for (int32_t r = 1; r <= kRows; ++r) g->setTextMatrix(r, c, text);
    };
    switch (kind) {
      case kPropPipe:
        set(view->pipe.units, "Millimetre");
        set(view->pipe.stress, "KPa");
        set(view->pipe.colour, "Default");
        set(view->pipe.style, "Dashed");
        set(view->pipe.eq, "Pipe Assignment");
        break;
      case kPropReg:
        set(view->reg.eq, "Fisher");
        set(view->reg.dp_units, "KPa");
        break;
      case kPropComp:
        set(view->comp.eq, "Empirical");
        set(view->comp.fuel_units, "MCfh/hp");
        break;
      case kPropValve:
        set(view->valve.eq, "Crane");
        set(view->valve.d_units, "MM");
        break;
      case kPropFit:
        set(view->fit.method, "Equivalent Length");
        set(view->fit.dr_units, "MM");
        set(view->fit.l_units, "Meters");
        set(view->fit.sizing_group, "Any");
        set(view->fit.symbol, "Elbow");
        break;
      default:
        break;
    }
  }
  void save(int16_t kind) {
    std::error_code ec;
    std::filesystem::remove(path[kind] + ".bak", ec);
    view->Lookup_IO(0, kind, 0, path[kind]);
  }
};

std::unique_ptr<Bench>& the_bench() {
  static std::unique_ptr<Bench> b;
  return b;
}
Bench& bench() {
  if (!the_bench()) the_bench() = std::make_unique<Bench>();
  return *the_bench();
}

void BM_OpenOneTable(benchmark::State& state) {
  Bench& b = bench();
  const auto kind = static_cast<int16_t>(state.range(0));
  state.SetLabel(kPropKinds[kind].extension);
  for (auto _ : state) b.view->Lookup_IO(1, kind, 0, b.path[kind]);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenOneTable)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_SaveOneTable(benchmark::State& state) {
  Bench& b = bench();
  const auto kind = static_cast<int16_t>(state.range(0));
  state.SetLabel(kPropKinds[kind].extension);
  b.view->Lookup_IO(1, kind, 0, b.path[kind]);
  for (auto _ : state) b.save(kind);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SaveOneTable)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_OpenSixTables(benchmark::State& state) {
  Bench& b = bench();
  for (auto _ : state)
    for (int16_t k = 0; k < 6; ++k) b.view->Lookup_IO(1, k, 0, b.path[k]);
  state.SetItemsProcessed(state.iterations() * kRows * 6);
}
BENCHMARK(BM_OpenSixTables)->Unit(benchmark::kMillisecond);

void BM_SaveSixTables(benchmark::State& state) {
  Bench& b = bench();
  for (int16_t k = 0; k < 6; ++k) b.view->Lookup_IO(1, k, 0, b.path[k]);
  for (auto _ : state)
    for (int16_t k = 0; k < 6; ++k) b.save(k);
  state.SetItemsProcessed(state.iterations() * kRows * 6);
}
BENCHMARK(BM_SaveSixTables)->Unit(benchmark::kMillisecond);

// An older pipe table of 32,766 rows (the most a table holds): its header
// record, then the record with a numbered code.
template <class Record>
std::string old_pipe_table(const std::string& version, Record p) {
  std::string file(sizeof p, ' ');
  file.replace(0, version.size(), version);
  for (int32_t i = 0; i < 32766; ++i) {
    const std::string code = "SIZE " + std::to_string(i);
    std::memset(p.code, ' ', sizeof p.code);
    std::memcpy(p.code, code.data(), code.size());
    file.append(reinterpret_cast<const char*>(&p), sizeof p);
  }
  return file;
}
template <class Record>
Record pipe_values() {
  Record p{};
  std::memset(&p, ' ', sizeof p);
  const float v[7] = {0.237f, 4.5f, 4.026f, 0.0018f, 95, 12.5f, 35000};
  std::memcpy(p.values, v, sizeof v);
  p.use_when_sizing = 1;
  p.sizing_group = 0;
  p.display = 1;
  p.line_color = -1;
  p.line_style = 2;
  p.line_thickness = 1;
  return p;
}

void open_old_pipe_table(benchmark::State& state, const std::string& name, const std::string& file) {
  Bench& b = bench();
  const std::string path = (b.dir / name).string();
  std::ofstream(path, std::ios::binary) << file;
  for (auto _ : state) b.view->Lookup_IO(1, kPropPipe, 0, path);
  state.SetItemsProcessed(state.iterations() * 32766);
}

void BM_OpenOldPipeTable92(benchmark::State& state) {
  open_old_pipe_table(state, "old92.ppf",
                      old_pipe_table("NV.9.2", pipe_values<nv::tables::legacy::Old_Pipe_9>()));
}
BENCHMARK(BM_OpenOldPipeTable92)->Unit(benchmark::kMillisecond);

// Through the current reader.
void BM_OpenOldPipeTable101(benchmark::State& state) {
  auto p = pipe_values<nv::tables::legacy::Old_Pipe_101>();
  p.equation = 0;
  open_old_pipe_table(state, "old101.ppf", old_pipe_table("NV.10.1", p));
}
BENCHMARK(BM_OpenOldPipeTable101)->Unit(benchmark::kMillisecond);


// The window over the six files: the settings folder's default header
// names them, the model header too (for the store's reload on closing).
struct WindowBench {
  std::unique_ptr<ViewProp> view;
  WindowBench() {
    Bench& b = bench();
    auto& g = nv::shell::settings_globals();
    g.Property_Folder = b.dir.string() + "/";
    g.Settings_Folder = b.dir.string() + "/";
    std::string hdr = "NV10.0\r\n";
    for (int i = 0; i < 201; ++i) hdr += (i >= 63 && i <= 68 ? "bench" : "") + std::string("\r\n");
    FILE* f = std::fopen((b.dir / "dft_header.ini").string().c_str(), "wb");
    std::fwrite(hdr.data(), 1, hdr.size(), f);
    std::fclose(f);
    for (int16_t item = 63; item <= 68; ++item) nv::model::set_hdr_text(item, "bench");
  }
  void load() {
    view = std::make_unique<ViewProp>();
    view->Form_Load();
  }
};

void BM_LoadWindow(benchmark::State& state) {
  WindowBench w;
  nv::shell::settings_globals().Current_Model.clear();
  for (auto _ : state) {
    w.load();
    state.PauseTiming();
    w.view->clear_all_changed();
    w.view.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows * 6);
}
BENCHMARK(BM_LoadWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CloseWithYes(benchmark::State& state) {
  WindowBench w;
  for (auto _ : state) {
    state.PauseTiming();
    nv::shell::settings_globals().Current_Model.clear();
    w.load();
    nv::shell::settings_globals().Current_Model = (bench().dir / "model").string();
    w.view->mark_changed(0);
    nv::platform::script_answers({NV_ID_YES});
    state.ResumeTiming();
    benchmark::DoNotOptimize(w.view->Query_Close());
    state.PauseTiming();
    w.view.reset();
    state.ResumeTiming();
  }
  nv::shell::settings_globals().Current_Model.clear();
}
BENCHMARK(BM_CloseWithYes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SortCopyPaste(benchmark::State& state) {
  WindowBench w;
  nv::shell::settings_globals().Current_Model.clear();
  w.load();
  const auto op = state.range(0);
  state.SetLabel(op == 0 ? "sort" : op == 1 ? "copy" : "paste");
  FlexGrid* g = w.view->grid(kPropPipe);
  w.view->Save_To_Clipboard(kPropPipe);
  const std::string rows = nv::platform::desktop_record().clipboard;
  const std::string body = rows.substr(rows.find("\r\n") + 2);
  for (auto _ : state) {
    if (op == 0) {
      g->setCol(w.view->pipe.code);
      w.view->Sort_Rows(kPropPipe, 1, w.view->pipe.code);
    } else if (op == 1) {
      w.view->Save_To_Clipboard(kPropPipe);
    } else {
      state.PauseTiming();
      g->setRows(kRows + 1);
      g->setRow(1);
      nv::platform::set_clipboard_text(body);
      state.ResumeTiming();
      w.view->Paste_From_Clipboard(kPropPipe);
    }
    nv::platform::recorded_messages().clear();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  w.view->clear_all_changed();
}
BENCHMARK(BM_SortCopyPaste)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] { the_bench().reset(); });
  return 0;
}
