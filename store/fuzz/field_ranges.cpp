// Values written into the fields of a small network by the store's setters,
// as any prompt, cell or box hands them on: each write is refused (-2, the
// record's bytes as they were) or stored as a value its field holds: finite
// where read back, a regulator's or compressor's set pressure with its
// outlet's atmosphere within 100,000 psi, a valve's opening 0 to 100 %, a
// node's pressure within 100,000 psi, and a whole-number field the value
// truncated toward zero, never another number.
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
const int32_t kNodeCodes[] = {302, 303, 305, 306, 307, 308, 310, 311, 312, 313, 314, 315, 316, 317,
                              318, 319, 320, 321, 322, 323, 325, 326, 328, 329, 330, 331, 332, 341,
                              345, 346, 348, 360, 362, 363, 367, 371, 376, 377, 380, 381};
const int32_t kLinkCodes[] = {1,  4,  5,  6,  8,  9,  11, 12, 14, 16, 17, 18, 19, 22, 23, 25, 26,  27,  28,
                              29, 30, 32, 33, 34, 38, 58, 65, 76, 83, 84, 92, 94, 96, 97, 99, 106, 107, 128};
// (The ends are left as made: the set pressure's check reads the outlet.)
const int32_t kCustCodes[] = {401, 403, 404, 406, 407, 408, 409, 410, 411, 414, 418, 419, 420, 421,
                              425, 426, 427, 431, 433, 435, 436, 437, 443, 444, 446, 451, 452, 458};
// The whole-number ones among them: a value taken is the value truncated
// toward zero, never another number (a status of 256 was once stored as 0).
bool whole(int32_t code) {
  static const int32_t kWhole[] = {303, 306, 307, 308, 311, 312, 315, 326, 328, 330, 331, 332, 346, 348,
                                   360, 367, 371, 376, 377, 381, 1,   4,   5,   6,   8,   17,  18,  22,
                                   26,  27,  28,  29,  30,  32,  34,  58,  81,  82,  83,  84,  99,  106,
                                   107, 128, 401, 403, 408, 409, 410, 411, 418, 419, 420, 421, 425, 426,
                                   427, 431, 433, 436, 437, 443, 446, 451, 452, 458};
  for (int32_t c : kWhole)
    if (c == code) return true;
  return false;
}
void check_held(int32_t code, double typed, double held) {
  if (whole(code)) check(held == std::trunc(typed));
}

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
      check_held(code, v, nd(record, code));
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
      check_held(code, value, pd(link, code));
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
      check_held(code, v, GetCdtVal(1, none, code));
    }
  }
  FreeModel();
  return 0;
}
