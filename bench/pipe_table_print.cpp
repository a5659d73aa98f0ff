// The pipe table of the store benchmark's 100,000-pipe model printed as a
// grid report to a PDF printer (about 2,000 pages): the time, the pages
// written, the file's size, and the heap the print adds, sampled while it
// runs, early in the run against its peak, so a heap that grows with the
// pages shows.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "model/default_printer.h"
#include "platform/qt/printer.h"
#include "tables/ViewPipe.h"

namespace {

using namespace nv::bench;
using Clock = std::chrono::steady_clock;

size_t heap_bytes() {
  const auto m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// The heap every 20 ms while the print runs.
class HeapSampler {
 public:
  HeapSampler()
      : thread_([this] {
          while (!stop_) {
            const size_t h = heap_bytes();
            {
              std::lock_guard<std::mutex> l(m_);
              samples_.push_back(h);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  std::vector<size_t> finish() {
    stop_ = true;
    thread_.join();
    return samples_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::mutex m_;
  std::vector<size_t> samples_;
  std::thread thread_;
};

// Page objects of the file: "/Type /Page" not followed by "s".
int64_t pdf_pages(const std::filesystem::path& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string tag = "/Type /Page";
  int64_t n = 0;
  for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
    if (at + tag.size() >= text.size() || text[at + tag.size()] != 's') ++n;
  return n;
}

void load_model() {
  static bool done = false;
  if (done) return;
  done = true;
  generate_model();
  FreeModel();
  read_model();
  DefaultFac();
  ResetPipeFacSettings(1, kPipes, 0, "PSIG", 1);
  nv::shell::settings_globals().Current_Model = model_path();
  nv::shell::settings_globals().Settings_Folder = (bench_dir() / "").string();
}

void BM_PipeTableGridReportToPdf(benchmark::State& state) {
  load_model();
  const std::filesystem::path pdf = bench_dir() / "pipes.pdf";
  nv::platform::clear_pdf_printers();
  nv::platform::add_pdf_printer("Bench PDF", pdf.string(), 0.25);
  nv::model::printer_source().printer_names = [] { return std::vector<std::string>{"Bench PDF"}; };
  nv::platform::current_printer() = {"Bench PDF", 2, 1, 1, 1, 600, 1};
  nv::tables::ViewPipe* v = nv::tables::Show_View_Pipe();
  v->resize(1200, 700);
  QApplication::processEvents();
  double early = 0, peak = 0;
  for (auto _ : state) {
    std::filesystem::remove(pdf);
    const size_t before = heap_bytes();
    HeapSampler sampler;
    int16_t result = 0;
    v->Print_Data(0, result);
    const std::vector<size_t> samples = sampler.finish();
    for (size_t i = 0; i < samples.size(); ++i) {
      const double grown = samples[i] > before ? double(samples[i] - before) : 0;
      if (i <= samples.size() / 10) early = std::max(early, grown);
      peak = std::max(peak, grown);
    }
  }
  state.counters["pages"] = double(pdf_pages(pdf));
  state.counters["pdf_MB"] = std::filesystem::exists(pdf) ? double(std::filesystem::file_size(pdf)) / 1e6 : 0;
  state.counters["heap_growth_first_tenth_MB"] = early / 1e6;
  state.counters["heap_growth_peak_MB"] = peak / 1e6;
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
}
BENCHMARK(BM_PipeTableGridReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(bench_dir(), ec);
  return 0;
}
