// Values written into the fields of a small network by the store's setters,
// as any prompt, cell or box hands them on: each write is refused (-2, the
// record's bytes as they were) or stored as a value its field holds: finite
// where read back, a regulator's or compressor's set pressure with its
// outlet's atmosphere within 100,000 psi, a valve's opening 0 to 100 %, a
// node's pressure within 100,000 psi.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

namespace {

void make_network() {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
  ReallocNdt(3);
  ReallocNXY(3);
  for (int32_t i = 1; i <= 3; ++i) {
    GetNextNdtCnt();
    SetNdtVal(i, 377, "", GetNextNid());
    SetNdtVal(i, 362, "", 1);
    SetNdtVal(i, 316, "", 14.7);
    SetNdtVal(i, 321, "", 100.0 * i);
  }
  ReallocPdt(2);
  ReallocPXY(2);
  for (int32_t i = 1; i <= 2; ++i) {
    GetNextPdtCnt();
    SetPdtVal(i, 1, "", GetNextPid());
    SetPdtVal(i, 81, "", i);
    SetPdtVal(i, 82, "", i + 1);
    SetPdtVal(i, 94, "", 1);
  }
  ReallocCdt(1);
  ReallocCXY(1);
  GetNextCdtCnt();
}

void check(bool ok) {
  if (!ok) std::abort();
}

double nd(int32_t r, int32_t code) {
  char none[64] = {};
  return GetNdtVal(r, none, code);
}
double pd(int32_t r, int32_t code) {
  char none[64] = {};
  return GetPdtVal(r, none, code);
}

// The numeric fields tried: every single, whole and double field the
// setters take, by record kind.
const int32_t kNodeCodes[] = {302, 303, 305, 306, 310, 313, 314, 316, 317, 318, 319,
                              320, 321, 322, 323, 325, 329, 341, 345, 362, 363, 380};
const int32_t kLinkCodes[] = {4, 5, 6, 9, 11, 12, 14, 16, 17, 19, 23, 25, 33, 38, 65, 76, 92, 94, 96, 97};
const int32_t kCustCodes[] = {403, 404, 406, 407, 414, 435, 444};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (NvSetPlatformHooks(nv::fuzz::quiet_hooks()), true);
  (void)quiet;
  make_network();
  Ndt* nodes = GetNdtAddress();
  Pdt* links = GetPdtAddress();
  Cdt* custs = GetCdtAddress();
  // Each step: a kind, a record, a field and a value of 8 bytes.
  for (size_t at = 0; at + 11 <= size; at += 11) {
    const uint8_t kind = data[at] % 3, record = uint8_t(1 + data[at + 1] % 3), pick = data[at + 2];
    double v = 0;
    std::memcpy(&v, data + at + 3, sizeof v);
    if (kind == 0) {
      const int32_t code = kNodeCodes[pick % (sizeof kNodeCodes / sizeof *kNodeCodes)];
      const Ndt before = nodes[record];
      if (SetNdtVal(record, code, "", v) == -2) {
        check(std::memcmp(&before, &nodes[record], sizeof before) == 0);
        continue;
      }
      check(std::isfinite(nd(record, code)));
      if (code == 302)
        check(std::fabs(nd(record, 302) * std::fabs(nd(record, 362))) <= 100000.0 * (1 + 1e-6));
    } else if (kind == 1) {
      const uint8_t link = uint8_t(1 + record % 2);
      const int32_t code = kLinkCodes[pick % (sizeof kLinkCodes / sizeof *kLinkCodes)];
      // The link's kind is a pipe, regulator, compressor or valve.
      const double value = code == 4 ? double(data[at + 3] % 4) : v;
      const Pdt before = links[link];
      if (SetPdtVal(link, code, "", value) == -2) {
        check(std::memcmp(&before, &links[link], sizeof before) == 0);
        continue;
      }
      check(std::isfinite(pd(link, code)));
      const int type = int(pd(link, 4));
      if (code == 9 && (type == 1 || type == 2))
        check(std::fabs(pd(link, 9) * pd(link, 94) + nd(link + 1, 316)) <= 100000.0 * (1 + 1e-6));
      if (code == 9 && type == 3) check(pd(link, 9) >= 0 && pd(link, 9) <= 100);
    } else {
      const int32_t code = kCustCodes[pick % (sizeof kCustCodes / sizeof *kCustCodes)];
      const Cdt before = custs[1];
      if (SetCdtVal(1, code, "", v) == -2) {
        check(std::memcmp(&before, &custs[1], sizeof before) == 0);
        continue;
      }
      char none[64] = {};
      check(std::isfinite(GetCdtVal(1, none, code)));
    }
  }
  FreeModel();
  return 0;
}
