// One equipment catalogue, chosen by NV_FUZZ_CATALOGUE at build time (Pipe,
// Reg, Rlf or Mtr): the reader, every getter over every entry and list as
// the selection windows walk them, and for regulators and relief valves the
// selection, which runs each entry's equation with its parameters.
#include <array>

#include "calc/kv50_calcs.h"
#include "platform/fuzz/fuzz_input.h"

namespace {

using Text = std::array<char, 512>;

[[maybe_unused]] void walk_pipe(int16_t n) {
  Text t{};
  for (int16_t i = 0; i <= n + 1; ++i) {
    GetPipeType(i, t.data());
    GetPipeMtrl(i, t.data());
    GetPipeSize(i, t.data());
    GetPipeDus(i, t.data());
    GetPipeID(i);
    GetPipeOD(i);
    GetPipeWT(i);
    GetPipeR(i);
  }
  for (int16_t i = 0; i <= GetPipeMtrlCount() + 1; ++i) GetPipeMtrlType(i, t.data());
  for (int16_t i = 0; i <= GetPipeDusCount() + 1; ++i) GetPipeDusType(i, t.data());
  if (n > 0 && GetPipeType(1, t.data()) > 0) FindPipeIdx(t.data());
}

[[maybe_unused]] void walk_reg(int16_t n) {
  Text t{};
  for (int16_t i = 0; i <= n + 1; ++i) {
    GetRegType(i, t.data());
    GetRegMake(i, t.data());
    GetRegModel(i, t.data());
    GetRegSize(i, t.data());
    GetRegOrf(i, t.data());
    GetRegD(i);
    GetRegDisplay(i);
    GetRegMinDp(i);
    for (int16_t code = 0; code <= 12; ++code) GetRegValue(i, code);
    for (int16_t set = 0; set <= 2; ++set) {
      GetRegFactor(i, set);
      GetRegEq(i, set);
      GetRegTablename(i, set, t.data());
      for (int16_t parm = 0; parm <= 5; ++parm) GetRegParm(i, set, parm);
    }
  }
  for (int16_t i = 0; i <= GetRegMakeCount() + 1; ++i) GetRegMakeType(i, t.data());
  if (n > 0 && GetRegType(1, t.data()) > 0) FindRegIdx(t.data());
  std::vector<int16_t> entries(static_cast<size_t>(n) + 2);
  MatchReg(0, "ANY/ALL", 0.1f, 1.0f, 1000, 60, 60, 20, 100, 14.73f, 520, 0, 0.6f, 0, 1.3f, entries.data());
}

[[maybe_unused]] void walk_rlf(int16_t n) {
  Text t{};
  for (int16_t i = 0; i <= n + 1; ++i) {
    GetRlfType(i, t.data());
    GetRlfMake(i, t.data());
    GetRlfModel(i, t.data());
    GetRlfSize(i, t.data());
    GetRlfOrf(i, t.data());
    GetRlfFactor(i);
    GetRlfArea(i);
    GetRlfD(i, 1);
    GetRlfD(i, 2);
    GetRlfDisplay(i);
    GetRlfMinDp(i);
    GetRlfEq(i);
    for (int16_t code = 0; code <= 12; ++code) GetRlfValue(i, code);
    for (int16_t parm = 0; parm <= 5; ++parm) GetRlfParm(i, parm);
  }
  for (int16_t i = 0; i <= GetRlfMakeCount() + 1; ++i) GetRlfMakeType(i, t.data());
  if (n > 0 && GetRlfType(1, t.data()) > 0) FindRlfIdx(t.data());
  std::vector<int16_t> entries(static_cast<size_t>(n) + 2);
  MatchRlf(0, "ANY/ALL", 0.1f, 1.0f, 1000, 100, 110, 0, 14.73f, 520, 0, 0.6f, 0, 1.3f, entries.data());
}

[[maybe_unused]] void walk_mtr(int16_t n) {
  Text t{};
  for (int16_t i = 0; i <= n + 1; ++i) {
    GetMtrType(i, t.data());
    GetMtrMake(i, t.data());
    GetMtrModel(i, t.data());
    GetMtrStyle(i);
    for (int16_t code = 0; code <= 12; ++code) GetMtrValue(i, code);
  }
  for (int16_t i = 0; i <= GetMtrMakeCount() + 1; ++i) GetMtrMakeType(i, t.data());
  if (n > 0 && GetMtrType(1, t.data()) > 0) FindMtrIdx(t.data());
}

#define NV_CAT2(a, b) a##b
#define NV_CAT3(a, b, c) a##b##c
#define NV_READ(c) NV_CAT3(Read, c, Lut)
#define NV_COUNT(c) NV_CAT3(Get, c, Count)
#define NV_WALK(c) NV_CAT2(walk_, c)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (NvSetPlatformHooks(nv::fuzz::quiet_hooks()), true);
  (void)quiet;
  NvResetCatalogues();
  const std::string path = nv::fuzz::write_file("catalogue.lut", data, size);
  if (NV_READ(NV_FUZZ_CATALOGUE)(path.c_str()) > 0) NV_WALK(NV_FUZZ_WALK)(NV_COUNT(NV_FUZZ_CATALOGUE)());
  return 0;
}
