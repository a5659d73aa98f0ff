#include "shell/sample_model.h"

#include "base/path_text.h"
#include "model/header_file.h"
#include "store/nv10gdi.h"

namespace nv::shell {

int32_t Add_Sample_Node(int32_t i, const std::string& name, double x, double y, bool fixed, double psig,
                        double load_cfh) {
  ReallocNdt(i);
  ReallocNXY(i);
  GetNextNdtCnt();
  InitNXY(i);
  SetNdtVal(i, 377, "", GetNextNid());
  SetNdtVal(i, 301, name.c_str(), 0);
  SetNdtVal(i, 321, "", x);
  SetNdtVal(i, 322, "", y);
  SetNdtVal(i, 304, "PSIG", 0);
  SetNdtVal(i, 309, "CFH", 0);
  SetNdtVal(i, 362, "", 1);  // psig and cfh are the base units
  SetNdtVal(i, 363, "", 1);
  SetNdtVal(i, 302, "", fixed ? psig : 0);
  SetNdtVal(i, 303, "", fixed ? 0 : 1);
  SetNdtVal(i, 305, "", fixed ? 0 : load_cfh);
  // Natural gas at 60 F.
  SetNdtVal(i, 314, "", 60);
  SetNdtVal(i, 317, "", 7.23e-6);
  SetNdtVal(i, 318, "", 0.6);
  SetNdtVal(i, 319, "", 1.3);
  SetNdtVal(i, 320, "", 1000);
  return i;
}

int32_t Add_Sample_Link(int32_t i, int32_t from, int32_t to, int type, const char* code, double length,
                        int equation) {
  ReallocPdt(i);
  ReallocPXY(i);
  GetNextPdtCnt();
  InitPXY(i);
  SetPdtVal(i, 1, "", GetNextPid());
  SetPdtVal(i, 81, "", from);
  SetPdtVal(i, 82, "", to);
  SetPdtVal(i, 4, "", type);
  SetPdtVal(i, 5, "", equation);
  SetPdtVal(i, 7, code, 0);
  SetPdtVal(i, 9, "", length);
  SetPdtVal(i, 10, "FT", 0);
  SetPdtVal(i, 11, "", 1.0);
  SetPdtVal(i, 13, "CFH", 0);
  SetPdtVal(i, 49, "IN", 0);
  for (int32_t factor : {92, 94, 96, 97}) SetPdtVal(i, factor, "", 1);
  return i;
}

void Add_Sample_Customer(int32_t i, int32_t pipe, double x, double y, double tap_x, double tap_y,
                         double load_cfh) {
  ReallocCdt(i);
  ReallocCXY(i);
  GetNextCdtCnt();
  InitCXY(i);
  SetCdtVal(i, 401, "", GetNextCid());
  SetCdtVal(i, 433, "", pipe);
  SetCdtVal(i, 404, "", load_cfh);
  SetCdtVal(i, 405, "CFH", 0);
  SetCdtVal(i, 444, "", 1);
  SetCdtVal(i, 406, "", x);
  SetCdtVal(i, 407, "", y);
  SetCdtVal(i, 416, "", tap_x);
  SetCdtVal(i, 417, "", tap_y);
  SetCdtVal(i, 421, "", 1);
  SetCdtVal(i, 426, "", 1);
}

bool Begin_Sample_Model(const std::string& base) {
  nv::model::Load_Default_Header("", base + ".hdr");
  std::string native = to_native_path(base);
  const char* m = native.c_str();
  ReadNdt(m, 1, 10.1f);
  ReadVtx(m, 1);
  ReadPdt(m, 1, "PSIG", 1);
  ReadCdt(m, 1);
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
  return true;
}

bool End_Sample_Model(const std::string& base) {
  int32_t r = SavePipe(0, to_native_path(base).c_str());
  FreeModel();
  return r >= 0;
}

bool Write_Sample_Model(const std::string& base, const SampleModelSpec& spec) {
  if (spec.header_only) {
    nv::model::Load_Default_Header("", base + ".hdr");
    return true;
  }
  Begin_Sample_Model(base);
  // Node 1 feeds at 60 psig, every other node draws 100 cfh; 2 in. PE of
  // the shipped pipe table, Weymouth.
  for (int32_t i = 1; i <= spec.nodes; ++i)
    Add_Sample_Node(i, "N" + std::to_string(i), 100.0 * i, 100.0, i == 1, 60, -100);
  for (int32_t i = 1; i < spec.nodes; ++i) Add_Sample_Link(i, i, i + 1, 0, "2 PE", 100, 4);
  for (int32_t i = 1; i <= spec.customers && spec.nodes > 1; ++i)
    Add_Sample_Customer(i, 1, 150.0, 120.0 + 10 * i, 150.0, 100.0, 0);
  return End_Sample_Model(base);
}

}  // namespace nv::shell
