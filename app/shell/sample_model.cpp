#include "shell/sample_model.h"

#include "model/header_file.h"
#include "shell/path_text.h"
#include "store/nv10gdi.h"

namespace nv::shell {

bool Write_Sample_Model(const std::string& base, const SampleModelSpec& spec) {
  nv::model::Load_Default_Header("", base + ".hdr");
  if (spec.header_only) return true;
  std::string native = to_native_path(base);
  const char* m = native.c_str();
  ReadNdt(m, 1, 10.1f);
  ReadVtx(m, 1);
  ReadPdt(m, 1, "PSIG", 1);
  ReadCdt(m, 1);
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
  for (int32_t i = 1; i <= spec.nodes; ++i) {
    ReallocNdt(i);
    ReallocNXY(i);
    GetNextNdtCnt();
    InitNXY(i);
    SetNdtVal(i, 377, "", GetNextNid());
    SetNdtVal(i, 301, ("N" + std::to_string(i)).c_str(), 0);
    SetNdtVal(i, 321, "", 100.0 * i);
    SetNdtVal(i, 322, "", 100.0);
    SetNdtVal(i, 304, "PSIG", 0);
    SetNdtVal(i, 309, "CFH", 0);
    SetNdtVal(i, 302, "", i == 1 ? 60 : 0);
    SetNdtVal(i, 303, "", i == 1 ? 1 : 0);
    SetNdtVal(i, 305, "", i == 1 ? 0 : 100);
  }
  for (int32_t i = 1; i < spec.nodes; ++i) {
    ReallocPdt(i);
    ReallocPXY(i);
    GetNextPdtCnt();
    InitPXY(i);
    SetPdtVal(i, 1, "", GetNextPid());
    SetPdtVal(i, 81, "", i);
    SetPdtVal(i, 82, "", i + 1);
    SetPdtVal(i, 4, "", 0);
    SetPdtVal(i, 7, "4 STEEL", 0);
    SetPdtVal(i, 9, "", 100);
    SetPdtVal(i, 10, "FT", 0);
    SetPdtVal(i, 13, "CFH", 0);
  }
  for (int32_t i = 1; i <= spec.customers && spec.nodes > 1; ++i) {
    ReallocCdt(i);
    ReallocCXY(i);
    GetNextCdtCnt();
    InitCXY(i);
    SetCdtVal(i, 401, "", GetNextCid());
    SetCdtVal(i, 433, "", 1);
    SetCdtVal(i, 406, "", 150.0);
    SetCdtVal(i, 407, "", 120.0 + 10 * i);
    SetCdtVal(i, 405, "CFH", 0);
  }
  int32_t r = SavePipe(0, m);
  FreeModel();
  return r >= 0;
}

}  // namespace nv::shell
