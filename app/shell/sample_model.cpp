#include "shell/sample_model.h"

#include <fstream>
#include <iterator>

#include "base/model_io.h"
#include "base/path_text.h"
#include "model/header_file.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "solver/nv10calc.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

// A sample is built in the store and written to its files, never the open
// model's: the open model's changed mark is kept as it was.
int16_t g_mark_before_sample = 1;

// The samples' atmospheric pressure method (AGA), named in their header:
// gauge pressures then stand above an atmosphere, not above a vacuum.
constexpr int16_t kSamplePatmMethod = 3;

}  // namespace

int32_t Add_Sample_Node(int32_t i, const std::string& name, double x, double y, bool fixed, double psig,
                        double load_cfh) {
  ReallocNdt(i);
  ReallocNXY(i);
  GetNextNdtCnt();
  InitNXY(i);
  SetNdtVal(i, 377, "", GetNextNid());
  SetNdtVal(i, 301, name.c_str(), 0);
  // The default colour (the view's), as a node drawn in the editor has it.
  SetNdtVal(i, 328, "", -1);
  SetNdtVal(i, 321, "", x);
  SetNdtVal(i, 322, "", y);
  SetNdtVal(i, 304, "PSIG", 0);
  SetNdtVal(i, 309, "CFH", 0);
  SetNdtVal(i, 362, "", 1);  // psig and cfh are the base units
  SetNdtVal(i, 363, "", 1);
  SetNdtVal(i, 302, "", fixed ? psig : 0);
  SetNdtVal(i, 303, "", fixed ? 0 : 1);
  SetNdtVal(i, 305, "", fixed ? 0 : load_cfh);
  SetNdtVal(i, 316, "", CalcPatm(kSamplePatmMethod, 0));
  // Natural gas at 60 F, in the header's units (viscosity in centipoise).
  SetNdtVal(i, 314, "", 60);
  SetNdtVal(i, 317, "", 0.0108);
  SetNdtVal(i, 318, "", 0.6);
  SetNdtVal(i, 319, "", 1.3);
  SetNdtVal(i, 320, "", 1000);
  // Labelled as a new node is.
  SetNdtVal(i, 326, "", 1);
  SetNdtVal(i, 325, "", -1);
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
  SetPdtVal(i, 27, "", -1);  // the default line colour
  SetPdtVal(i, 5, "", equation);
  SetPdtVal(i, 7, code, 0);
  // A regulator's or compressor's length field holds its set pressure, a
  // valve's its opening in percent.
  SetPdtVal(i, 9, "", length);
  SetPdtVal(i, 10, type == 1 || type == 2 ? "PSIG" : "FT", 0);
  SetPdtVal(i, 11, "", 100);  // percent, the header's efficiency unit
  SetPdtVal(i, 13, "CFH", 0);
  // The results' pressure units, as a drawn pipe takes them, so that the
  // tables name them before the first solve.
  SetPdtVal(i, 15, "PSIG", 0);
  SetPdtVal(i, 16, "", 1);
  SetPdtVal(i, 49, "IN", 0);
  for (int32_t factor : {92, 94, 96, 97}) SetPdtVal(i, factor, "", 1);
  SetPdtVal(i, 26, "", 1);
  SetPdtVal(i, 25, "", -1);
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
  SetCdtVal(i, 408, "", -1);  // the default symbol colour
  // Counted on its main, as a customer drawn there is: the services'
  // reports and the item counts go by the main's count.
  if (pipe > 0) {
    char t[8] = {};
    SetPdtVal(pipe, 22, "", GetPdtVal(pipe, t, 22) + 1);
  }
  SetCdtVal(i, 404, "", load_cfh);
  SetCdtVal(i, 405, "CFH", 0);
  SetCdtVal(i, 444, "", 1);
  SetCdtVal(i, 406, "", x);
  SetCdtVal(i, 407, "", y);
  SetCdtVal(i, 416, "", tap_x);
  SetCdtVal(i, 417, "", tap_y);
  SetCdtVal(i, 421, "", 1);
  SetCdtVal(i, 426, "", 1);
  SetCdtVal(i, 411, "", 1);
  SetCdtVal(i, 414, "", -1);
}

bool Begin_Sample_Model(const std::string& base) {
  g_mark_before_sample = model_io_state().Model_Saved;
  nv::model::Load_Default_Header("", base + ".hdr");
  // The base pressure is absolute: 14.73 psia. The path factors are the
  // ones an open writes into a header without them.
  Set_Sample_Header_Items(base + ".hdr",
                          {{1, "PSIA"}, {51, "2.5"}, {52, "0.15"}, {95, std::to_string(kSamplePatmMethod)}});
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
  // Each main counts the customers on it, as "Update Customer Count" sets
  // it: the editor's service-line and deletion commands go by that count.
  char none[64] = {};
  for (int32_t k = 1, n = int32_t(GetPdtVal(0, none, 100)); k <= n; ++k)
    SetPdtVal(k, 22, "", GetCustomerCount(k));
  int32_t r = SavePipe(0, to_native_path(base).c_str());
  FreeModel();
  model_io_state().Model_Saved = g_mark_before_sample;
  return r >= 0;
}

bool Set_Sample_Header_Items(const std::string& hdr, const std::vector<std::pair<int, std::string>>& items) {
  const std::string native = to_native_path(hdr);
  std::string text;
  {
    nv::platform::InputFile in(native, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Each line with its own ending, so that only the items change.
  std::vector<std::string> lines;
  for (size_t p = 0; p < text.size();) {
    const size_t q = text.find('\n', p);
    const size_t end = q == std::string::npos ? text.size() : q + 1;
    lines.push_back(text.substr(p, end - p));
    p = end;
  }
  for (const auto& [item, value] : items) {
    const size_t line = static_cast<size_t>(item) + 1;
    if (item < 0 || line >= lines.size()) return false;
    std::string& l = lines[line];
    size_t body = l.size();
    while (body > 0 && (l[body - 1] == '\n' || l[body - 1] == '\r')) --body;
    l = value + l.substr(body);
  }
  nv::platform::ReplacingFile out(native);
  for (const auto& l : lines) out << l;
  return out.commit();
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
  // Each customer's service taps the first pipe at its own point, spread
  // evenly between the pipe's ends, and the house stands 60 ft off the
  // pipe, on alternate sides, so that neighbours stand apart.
  for (int32_t i = 1; i <= spec.customers && spec.nodes > 1; ++i) {
    const double tap_x = 100.0 + 100.0 * i / (spec.customers + 1);
    const double side = i % 2 == 1 ? 1.0 : -1.0;
    Add_Sample_Customer(i, 1, tap_x, 100.0 + 60.0 * side, tap_x, 100.0, 0);
  }
  return End_Sample_Model(base);
}

}  // namespace nv::shell
