// The network record files as the program opens a model: ReadNdt, ReadVtx,
// ReadPdt and ReadCdt in that order, then the field and topology calls that
// walk what was read, and FreeModel. NV_FUZZ_FILE names the one file taken
// from the input (ndt, vtx, pdt or cdt; the others are the sample model's);
// without it the input holds all four, split at the part marker.
#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

namespace {

const char* const kExt[4] = {"ndt", "vtx", "pdt", "cdt"};

// A file of the committed sample model, read once.
[[maybe_unused]] const std::string& sample(int k) {
  static std::string kept[4];
  static bool read[4] = {};
  if (!read[k]) {
    std::ifstream in(std::string(NV_SOURCE_DIR) + "/samples/Sample." + kExt[k], std::ios::binary);
    kept[k].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    read[k] = true;
  }
  return kept[k];
}

// Every field code of the records' getters, for the first records.
void walk(int32_t nodes, int32_t links, int32_t customers, int32_t vertices) {
  std::array<char, 512> t{};
  const int32_t kWalked = 12;
  for (int32_t i = 0; i <= std::min(nodes, kWalked) + 1; ++i) {
    for (int32_t code = 0; code <= 400; ++code) GetNdtVal(i, t.data(), code);
    GetPipeCount(i);
    std::vector<int32_t> list(64);
    std::vector<double> x(64), y(64);
    std::vector<float> z(64);
    if (GetPipeCount(i) < 60) PipeConnects(i, list.data(), x.data(), y.data(), z.data());
  }
  for (int32_t j = 0; j <= std::min(links, kWalked) + 1; ++j) {
    for (int32_t code = 0; code <= 140; ++code) GetPdtVal(j, t.data(), code);
    int32_t first = 0, last = 0;
    GetPXY(j, &first, &last);
    GetPolyMidVtx(j);
    CalcPipeLength(j, 1);
    GetPipeTextZ(j);
    const int32_t n = GetCustomerCount(j);
    std::vector<int32_t> list(static_cast<size_t>(std::max(n, 0)) + customers + 2);
    GetAttachedCustomers(j, list.data());
  }
  for (int32_t c = 0; c <= std::min(customers, kWalked) + 1; ++c) {
    for (int32_t code = 400; code <= 460; ++code) GetCdtVal(c, t.data(), code);
    double x, y, tx, ty;
    int32_t first, last;
    GetCXY(c, &x, &y, &tx, &ty, &first, &last);
  }
  for (int32_t v = 0; v <= std::min(vertices, kWalked) + 1; ++v) {
    for (int32_t code = 800; code <= 812; ++code) GetVtxVal(v, code);
    double x, y;
    float z;
    GetVTXY(v, &x, &y, &z);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (NvSetPlatformHooks(nv::fuzz::quiet_hooks()), true);
  (void)quiet;
  std::vector<std::string> files(4);
#ifdef NV_FUZZ_FILE
  for (int k = 0; k < 4; ++k)
    files[static_cast<size_t>(k)] = std::string(kExt[k]) == NV_FUZZ_FILE
                                        ? std::string(reinterpret_cast<const char*>(data), size)
                                        : sample(k);
#else
  const auto parts = nv::fuzz::split_parts(data, size, 4);
  for (size_t k = 0; k < 4; ++k) files[k] = std::string(parts[k]);
#endif
  for (int k = 0; k < 4; ++k)
    nv::fuzz::write_file(std::string("model.") + kExt[k], files[static_cast<size_t>(k)]);
  const std::string model = nv::fuzz::scratch_path("model");
  char units[257] = "psig";
  const bool read = ReadNdt(model.c_str(), 0, 10.1f) >= 0 && ReadVtx(model.c_str(), 0) >= 0 &&
                    ReadPdt(model.c_str(), 4, units, 0) >= 0 && ReadCdt(model.c_str(), 0) >= 0;
  if (read) walk(GetLastNdt(), GetLastPdt(), GetLastCdt(), GetNextVtxCnt() - 1);
  FreeModel();
  return 0;
}
