// A copy of every live record of every kind in the store, with its display
// record, read field by field through the store's accessors, and a
// comparison that names each field that differs. Counters of drawn IDs are
// left aside: an abandoned edit may use up an ID without changing a record.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {

struct FieldValue {
  double num = 0;
  std::string text;
  bool operator==(const FieldValue& o) const {
    return ((std::isnan(num) && std::isnan(o.num)) || num == o.num) && text == o.text;
  }
};
using RecordImage = std::map<int, FieldValue>;  // field code -> value
struct StoreSnapshot {
  std::map<std::string, std::map<int32_t, RecordImage>> kinds;  // kind -> record -> image
};

namespace snapshot_detail {
inline std::string cut(const char* b) { return std::string(b, strnlen(b, 256)); }
// The codes of a range that the store knows: an unknown code shows its
// message, which the probe takes back out of the record.
template <class Get>
std::vector<int> known_codes(const char* kind, int first, int last, Get get) {
  static std::map<std::string, std::vector<int>> cache;
  auto it = cache.find(kind);
  if (it != cache.end()) return it->second;
  std::vector<int> codes;
  auto& rec = nv::platform::recorded_messages();
  for (int code = first; code <= last; ++code) {
    const size_t before = rec.size();
    char b[257] = {};
    get(b, code);
    if (rec.size() == before) codes.push_back(code);
    rec.resize(before);
  }
  // Every range holds codes the store refuses: when none was heard, the
  // store's messages did not reach this module yet (its hooks not bound),
  // and the probe is not kept for the tests after.
  if (codes.size() == size_t(last - first + 1)) return codes;
  return cache[kind] = codes;
}
template <class Get>
RecordImage read_codes(const std::vector<int>& codes, Get get) {
  RecordImage r;
  for (int code : codes) {
    char b[257] = {};
    FieldValue v;
    v.num = get(b, code);
    v.text = cut(b);
    r[code] = v;
  }
  return r;
}
inline int32_t count(double v) { return std::isfinite(v) && v > 0 ? int32_t(std::lround(v)) : 0; }
// Counters that any draw of a new ID or name moves.
inline bool id_counter(const std::string& kind, int code) {
  return (kind == "node" && (code == 368 || code == 369 || code == 370 || code == 378)) ||
         (kind == "pipe" && (code == 100 || code == 101 || code == 126)) ||
         (kind == "cust" && (code == 448 || code == 447)) || (kind == "vtx" && code == 807) ||
         // Texts the store formats from other fields and program-wide
         // factors: the fields themselves are compared.
         (kind == "cust" && (code == 454 || code == 456));
}
}  // namespace snapshot_detail

// A fixture's links measured as the store measures them from their points:
// an undo that puts back a node has its links' drawn lengths measured
// again, so the image taken before compares with lengths their points give
// (a fixture built record by record leaves them 0).
inline void measure_drawn_lengths() {
  char b[257] = {};
  const int32_t links = snapshot_detail::count(GetPdtVal(0, b, 100));
  for (int32_t p = 1; p <= links; ++p)
    if (GetPdtChanged(p) != -1) SetPdtVal(p, 119, "", 0);
}

inline StoreSnapshot take_snapshot() {
  using namespace snapshot_detail;
  StoreSnapshot s;
  char b[257] = {};
  const int32_t nodes = count(GetNdtVal(0, b, 368));
  for (int32_t i = 1; i <= nodes; ++i) {
    if (GetNdtVal(i, b, 332) == -1) continue;
    RecordImage r =
        read_codes(known_codes("node", 301, 399, [](char* t, int c) { return GetNdtVal(0, t, c); }),
                   [&](char* t, int c) { return GetNdtVal(i, t, c); });
    r[1000] = FieldValue{double(GetColorNXY(i)), {}};
    s.kinds["node"][i] = r;
  }
  const int32_t pipes = count(GetPdtVal(0, b, 100));
  const PXY* pxy = GetPXYAddress();
  for (int32_t i = 1; i <= pipes; ++i) {
    const double st = GetPdtVal(i, b, 32);
    if (st == -1 || st == -2) continue;
    RecordImage r = read_codes(known_codes("pipe", 1, 199, [](char* t, int c) { return GetPdtVal(0, t, c); }),
                               [&](char* t, int c) { return GetPdtVal(i, t, c); });
    if (pxy) {
      const PXY& d = pxy[i];
      const double f[] = {
          double(d.FirstVertex),    double(d.LastVertex),   double(d.Color),     double(d.LineThicknessInUse),
          double(d.LineStyleInUse), double(d.Display),      double(d.Report),    double(d.Solution),
          double(d.Active),         double(d.SearchFilter), double(d.Highlight), double(d.DrawMark),
          double(d.DrawnLength),    double(d.TraceColor)};
      for (int k = 0; k < int(std::size(f)); ++k) r[1000 + k] = FieldValue{f[k], {}};
    }
    s.kinds["pipe"][i] = r;
  }
  const int32_t custs = count(GetCdtVal(1, b, 448));
  for (int32_t i = 1; i <= custs; ++i) {
    if (GetCdtVal(i, b, 443) == -1) continue;
    RecordImage r =
        read_codes(known_codes("cust", 401, 499, [](char* t, int c) { return GetCdtVal(1, t, c); }),
                   [&](char* t, int c) { return GetCdtVal(i, t, c); });
    double x = 0, y = 0, tx = 0, ty = 0;
    int32_t f = 0, l = 0;
    GetCXY(i, &x, &y, &tx, &ty, &f, &l);
    const double d[] = {x, y, tx, ty, double(f), double(l), double(GetColorCXY(i))};
    for (int k = 0; k < int(std::size(d)); ++k) r[1000 + k] = FieldValue{d[k], {}};
    s.kinds["cust"][i] = r;
  }
  const int32_t vtx = count(GetVtxVal(0, 807));
  for (int32_t i = 1; i <= vtx; ++i) {
    if (GetVtxVal(i, 801) == 0) continue;
    RecordImage r;
    for (int c : {801, 802, 803, 804, 805}) r[c] = FieldValue{GetVtxVal(i, c), {}};
    s.kinds["vtx"][i] = r;
  }
  const int32_t texts = count(GetGtxVal(0, b, 615));
  for (int32_t i = 1; i <= texts; ++i)
    s.kinds["gtx"][i] =
        read_codes(known_codes("gtx", 601, 640, [](char* t, int c) { return GetGtxVal(0, t, c); }),
                   [&](char* t, int c) { return GetGtxVal(i, t, c); });
  const int32_t ugd = count(GetUgdVal(0, 726));
  for (int32_t i = 1; i <= ugd; ++i)
    s.kinds["ugd"][i] = read_codes(known_codes("ugd", 701, 740, [](char*, int c) { return GetUgdVal(0, c); }),
                                   [&](char*, int c) { return GetUgdVal(i, c); });
  const int32_t fits = count(GetFdtVal(0, b, 907));
  for (int32_t i = 1; i <= fits; ++i)
    s.kinds["fdt"][i] = read_codes(std::vector<int>{901, 902, 903, 904, 905},
                                   [&](char* t, int c) { return GetFdtVal(i, t, c); });
  return s;
}

// Empty when equal; else one line per difference (kind, record, field).
inline std::vector<std::string> snapshot_differences(const StoreSnapshot& a, const StoreSnapshot& b) {
  std::vector<std::string> out;
  auto note = [&](const std::string& k, int32_t r, int code, const std::string& what) {
    std::ostringstream o;
    o << k << " " << r << " field " << code << ": " << what;
    out.push_back(o.str());
  };
  for (const auto& [kind, recs] : a.kinds) {
    const auto it = b.kinds.find(kind);
    for (const auto& [r, img] : recs) {
      if (it == b.kinds.end() || !it->second.count(r)) {
        note(kind, r, 0, "gone");
        continue;
      }
      const RecordImage& other = it->second.at(r);
      for (const auto& [code, v] : img) {
        if (snapshot_detail::id_counter(kind, code)) continue;
        const auto o = other.find(code);
        if (o == other.end() || !(o->second == v)) {
          std::ostringstream w;
          w << v.num << " '" << v.text << "' -> " << (o == other.end() ? 0 : o->second.num) << " '"
            << (o == other.end() ? "" : o->second.text) << "'";
          note(kind, r, code, w.str());
        }
      }
    }
  }
  for (const auto& [kind, recs] : b.kinds)
    for (const auto& [r, img] : recs) {
      const auto it = a.kinds.find(kind);
      if (it == a.kinds.end() || !it->second.count(r)) note(kind, r, 0, "new");
    }
  return out;
}

#define EXPECT_SNAPSHOT_EQ(a, b)                                              \
  do {                                                                        \
    const auto nv_diffs = ::nv::editor::test::snapshot_differences((a), (b)); \
    EXPECT_TRUE(nv_diffs.empty()) << ::testing::PrintToString(nv_diffs);      \
  } while (0)

}  // namespace nv::editor::test
