// The network record files as the program opens a model: ReadNdt, ReadVtx,
// ReadPdt and ReadCdt in that order, then the field and topology calls that
// walk what was read, and FreeModel. NV_FUZZ_FILE names the one file taken
// from the input (ndt, vtx, pdt or cdt; the others are the sample model's);
// without it the input holds all four, split at the part marker. A value
// past its field's range read from the files is named by the same table
// the setters hold (GetRecordPastRange).
#include <algorithm>
#include <array>
#include <cstdlib>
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

// What the open says of values past their field's range is what the
// setters refuse: a live record of the first ones whose own value a setter
// refuses (its field's range) is among the records the look names.
void check_past_range(int32_t nodes, int32_t links, int32_t customers) {
  const int32_t count = GetRecordPastRange(0, nullptr, nullptr, nullptr, nullptr);
  auto named = [&](int32_t kind, int32_t record) {
    for (int32_t k = 1; k <= std::min(count, 100); ++k) {
      int32_t kk = 0, rr = 0;
      GetRecordPastRange(k, &kk, &rr, nullptr, nullptr);
      if (kk == kind && rr == record) return true;
    }
    return count > 100;  // only the first hundred are kept
  };
  std::array<char, 512> t{};
  // Fields whose getter gives the record's own value.
  static const int32_t kNode[] = {302, 303, 305, 306, 307, 308, 310, 311, 312, 314, 315, 316, 317,
                                  318, 319, 320, 321, 322, 323, 324, 325, 326, 328, 329, 330, 331,
                                  332, 341, 345, 346, 348, 360, 362, 363, 367, 371, 377, 380, 381};
  static const int32_t kLink[] = {1,  4,  5,  6,  8,  9,  11, 12, 14, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27,
                                  28, 29, 30, 32, 33, 34, 58, 65, 76, 81, 82, 83, 84, 92, 94, 96, 97, 99};
  static const int32_t kCust[] = {401, 403, 404, 406, 407, 408, 409, 410, 411, 412, 413, 414, 416, 417,
                                  418, 419, 420, 421, 425, 426, 427, 431, 433, 435, 436, 437, 444, 446};
  const int32_t kLooked = 12;
  for (int32_t i = 1; i <= std::min(nodes, kLooked); ++i) {
    if (GetNdtVal(i, t.data(), 332) < 0) continue;
    for (int32_t code : kNode) {
      const double v = GetNdtVal(i, t.data(), code);
      if (SetNdtVal(i, code, "", v) == -2 && !named(1, i)) std::abort();
    }
  }
  for (int32_t j = 1; j <= std::min(links, kLooked); ++j) {
    if (GetPdtVal(j, t.data(), 32) < 0) continue;
    for (int32_t code : kLink) {
      const double v = GetPdtVal(j, t.data(), code);
      if (SetPdtVal(j, code, "", v) == -2 && !named(2, j)) std::abort();
    }
  }
  for (int32_t c = 1; c <= std::min(customers, kLooked); ++c) {
    if (GetCdtVal(c, t.data(), 443) < 0) continue;
    for (int32_t code : kCust) {
      const double v = GetCdtVal(c, t.data(), code);
      if (SetCdtVal(c, code, "", v) == -2 && !named(3, c)) std::abort();
    }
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
  if (read) {
    walk(GetLastNdt(), GetLastPdt(), GetLastCdt(), GetNextVtxCnt() - 1);
    check_past_range(GetLastNdt(), GetLastPdt(), GetLastCdt());
  }
  FreeModel();
  return 0;
}
