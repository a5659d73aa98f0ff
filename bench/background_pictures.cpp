// The background picture loaders on large files made at start in a
// temporary folder: a 2384 x 1684-point PDF page at 300 dpi, a 10,000 x
// 10,000 16-bit grey TIFF (deflated) and an 8,000 x 6,000 JPEG. Each load
// decodes the file and draws it into the layer's two bitmaps; the counter
// "bitmaps_MB" is their memory, "peak_rss_MB" the process's peak so far.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <tiffio.h>

#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <vector>

#include "background/image_loaders.h"
#include "bench/qt_bench_main.h"
#include "store/nv10gdi.h"

namespace {

QTemporaryDir& folder() {
  static QTemporaryDir d;
  return d;
}
std::string file(const char* name) { return folder().filePath(name).toStdString(); }

void write_pdf(const std::string& path) {
  const std::string content = "1 0 0 rg 0 0 1192 842 re f\n0 0 1 RG 8 w 0 0 m 2384 1684 l S\n";
  const std::vector<std::string> objs = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 2384 1684] /Contents 4 0 R /Resources << >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream"};
  std::string out = "%PDF-1.4\n";
  std::vector<size_t> offs;
  for (size_t i = 0; i < objs.size(); ++i) {
    offs.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
  }
  const size_t x = out.size();
  out += "xref\n0 5\n0000000000 65535 f \n";
  char line[32];
  for (size_t o : offs) {
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
    out += line;
  }
  out += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(x) + "\n%%EOF\n";
  std::ofstream(path, std::ios::binary) << out;
}

void write_tif(const std::string& path) {
  TIFF* t = TIFFOpen(path.c_str(), "w");
  const uint32_t n = 10000;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, n);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, n);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 16);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 64);
  std::vector<uint16_t> row(n);
  for (uint32_t y = 0; y < n; ++y) {
    for (uint32_t x = 0; x < n; ++x) row[x] = uint16_t((x * 6 + y) & 0xFFFF);
    TIFFWriteScanline(t, row.data(), y, 0);
  }
  TIFFClose(t);
}

void write_jpg(const std::string& path) {
  QImage img(8000, 6000, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* p = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) p[x] = 0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8;
  }
  img.save(QString::fromStdString(path), "JPG", 85);
}

void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  write_pdf(file("page.pdf"));
  write_tif(file("grey16.tif"));
  write_jpg(file("photo.jpg"));
}

void layer(int kind, int dpi) {
  FreeImg(1, 1, 1, 1);
  ReallocImg(1);
  SetImgVal(1, 2, "", kind);
  SetImgVal(1, 4, "", 1);
  SetImgVal(1, 11, "", dpi);
}

void counters(benchmark::State& state) {
  const double w = GetImgVal(1, nullptr, 23), h = GetImgVal(1, nullptr, 24);
  state.counters["bitmaps_MB"] = 2 * w * h * 4 / (1024.0 * 1024.0);
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_rss_MB"] = double(u.ru_maxrss) / 1024.0;
  FreeImg(1, 1, 1, 1);
}

void BM_PdfPage300Dpi(benchmark::State& state) {
  prepare();
  for (auto _ : state) {
    layer(4, 300);
    if (nv::background::Load_PDF_Image(1, file("page.pdf")) != 1) state.SkipWithError("not loaded");
  }
  counters(state);
}
BENCHMARK(BM_PdfPage300Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Tiff16BitGrey(benchmark::State& state) {
  prepare();
  for (auto _ : state) {
    layer(7, 0);
    if (nv::background::Load_TIF_Image(1, file("grey16.tif")) != 0) state.SkipWithError("not loaded");
  }
  counters(state);
}
BENCHMARK(BM_Tiff16BitGrey)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Jpeg8000x6000(benchmark::State& state) {
  prepare();
  for (auto _ : state) {
    layer(6, 0);
    if (nv::background::Load_JPG_Image(1, file("photo.jpg")) != 0) state.SkipWithError("not loaded");
  }
  counters(state);
}
BENCHMARK(BM_Jpeg8000x6000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { nv::bench::run_qt_benchmarks(argc, argv); }
