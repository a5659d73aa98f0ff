// Repaint of one 8000 x 6000 picture layer into a 1920 x 1080 view, Combine
// and Replace, on the image-backed device context.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/qt/qt_dc.h"
#include "store/nv10gdi.h"

namespace {

// A 24-bit BMP of w x h written once into the temporary folder.
std::string big_bmp(int w, int h) {
  std::string path = (std::filesystem::temp_directory_path() / "nv_bench_8000x6000.bmp").string();
  if (std::filesystem::exists(path)) return path;
  const int stride = (w * 3 + 3) / 4 * 4;
  std::vector<unsigned char> file(54 + static_cast<size_t>(stride) * h);
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) file[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  file[0] = 'B', file[1] = 'M';
  put(2, static_cast<uint32_t>(file.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, w, 4);
  put(22, h, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &file[54 + static_cast<size_t>(y) * stride + 3 * x];
      p[0] = static_cast<unsigned char>(x), p[1] = static_cast<unsigned char>(y),
      p[2] = static_cast<unsigned char>(x ^ y);
    }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
  return path;
}

void repaint(benchmark::State& st, int16_t style) {
  QImage view(1920, 1080, QImage::Format_RGB32);
  nv::platform::QtDc dc(&view);
  ReallocImg(1);
  SetImgVal(1, 1, "big.bmp", 0);
  SetImgVal(1, 2, "", 1);
  SetImgVal(1, 8, "", 1);
  SetImgVal(1, 6, "", 6000);
  SetImgVal(1, 12, "", style);
  if (ReadBMP(1, &dc, big_bmp(8000, 6000).c_str()) <= 0) {
    st.SkipWithError("picture not read");
    return;
  }
  // The whole picture in the view: a stretched copy down to a quarter.
  SetDrawVars(0, &dc, nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0);
  SetNVGDIScale(0, 6000, 10666.67, 0, 1920, 1080, 0, 0);
  for (auto _ : st) {
    view.fill(Qt::white);
    DrawBackGround(nullptr, nullptr, 0, 0);
    benchmark::ClobberMemory();
  }
  FreeImg(1, 1, 1, 1);
}

void BM_RepaintCombine(benchmark::State& st) { repaint(st, 0); }
void BM_RepaintReplace(benchmark::State& st) { repaint(st, 1); }

}  // namespace

BENCHMARK(BM_RepaintCombine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintReplace)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
