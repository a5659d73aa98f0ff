// Items by name, identifier and text: nodes by name, links and customers by
// their Link ID Number, items by Internal ID, user texts by their value,
// legends, vertex runs by owner, and the sorted index of customer link
// identifiers that bulk imports use.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "store/model/exports_annotation.h"
#include "store/model/header_io.h"
#include "store/model/search_geom.h"

using namespace nv::store;

namespace {

// The record's text trimmed on the right and upper-cased.
std::string key_of(const char* text, size_t width) {
  std::string s(text, strnlen(text, width));
  trim_right(s);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool matches(const char* text, size_t width, std::string_view pattern, bool contains) {
  const std::string k = key_of(text, width);
  if (contains) return k.size() >= pattern.size() && k.find(pattern) != std::string::npos;
  return k.size() == pattern.size() && k == pattern;
}

std::string_view trimmed(const char* p) {
  std::string_view s(p ? p : "");
  while (!s.empty() && is_blank_byte(s.back())) s.remove_suffix(1);
  return s;
}

// Start to last, then 1 to start - 1.
template <class F>
int32_t wrap_search(int32_t count, int32_t start, F hit) {
  if (start < 1) start = 1;
  for (int32_t i = start; i <= count; ++i)
    if (hit(i)) return i;
  for (int32_t i = 1; i < start && i <= count; ++i)
    if (hit(i)) return i;
  return 0;
}

bool vertex_class(const Vtx& v, int16_t cls, bool last_form) {
  if (v.OwnerID == 0) return false;
  switch (cls) {
    case 0:
      return v.VertexType != 8;
    case 1:
      return v.VertexType == 0 || v.VertexType == 2 || (!last_form && v.VertexType == 8);
    case 2:
      return v.VertexType == 1 || v.VertexType == 3 || v.VertexType == 5 || v.VertexType == 7;
    default:
      return false;
  }
}

struct CidEntry {
  int32_t reserved;
  char key[48];
  int32_t customer;
};

struct CidIndex {
  std::vector<CidEntry> entries;  // entry 0 holds no customer
};
CidIndex& cid_index() {
  static CidIndex c;
  return c;
}

int key_cmp(const char* a, const char* b) {
  return std::strcmp(a, b) < 0 ? -1 : std::strcmp(a, b) > 0 ? 1 : 0;  // strcmp compares unsigned bytes
}

}  // namespace

NV_EXPORT int32_t FindNodeByName(const char* pattern, int16_t length, int32_t start, int16_t contains) {
  WaitCursor wait;
  const auto& r = records();
  const std::string_view pat(pattern ? pattern : "",
                             pattern ? strnlen(pattern, std::max<int16_t>(length, 0)) : 0);
  const int32_t n = std::min(r.ndt.count, r.ndt.slots - 1);
  return wrap_search(n, start, [&](int32_t i) {
    const Ndt& d = r.ndt.data[i];
    return d.DataChanged >= 0 && matches(d.Name, sizeof d.Name, pat, contains != 0);
  });
}

NV_EXPORT int32_t FindNodeByID(int32_t id) {
  const auto& r = records();
  for (int32_t i = 1; i <= r.ndt.count && i < r.ndt.slots; ++i)
    if (r.ndt.data[i].DataChanged >= 0 && r.ndt.data[i].InternalID == id) return i;
  return 0;
}

NV_EXPORT int32_t FindPipeByID(int32_t id) {
  const auto& r = records();
  for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i)
    if (r.pdt.data[i].DataChanged >= 0 && r.pdt.data[i].InternalID == id) return i;
  return 0;
}

NV_EXPORT int32_t FindPipeByNodeName(const char* name1, const char* name2) {
  WaitCursor wait;
  const auto& r = records();
  const std::string a(name1 ? name1 : "", name1 ? strnlen(name1, 40) : 0);
  const std::string b(name2 ? name2 : "", name2 ? strnlen(name2, 40) : 0);
  auto name = [&](int32_t node) -> const char* {
    const Ndt* n = (node >= 1 && node <= r.ndt.count) ? r.ndt.at(node) : nullptr;
    return n ? n->Name : "";
  };
  for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i) {
    const Pdt& p = r.pdt.data[i];
    if (p.DataChanged < 0) continue;
    const char* f = name(p.FromNode);
    const char* t = name(p.ToNode);
    if ((a == f && b == t) || (a == t && b == f)) return i;
  }
  return 0;
}

NV_EXPORT int32_t FindPipeByLinkID(const char* pattern, int32_t start, int16_t contains) {
  WaitCursor wait;
  const auto& r = records();
  const std::string_view pat = trimmed(pattern);
  const int32_t n = std::min(r.pdt.count, r.pdt.slots - 1);
  return wrap_search(n, start, [&](int32_t i) {
    const Pdt& p = r.pdt.data[i];
    return p.DataChanged >= 0 && matches(p.LinkID, sizeof p.LinkID, pat, contains != 0);
  });
}

NV_EXPORT int32_t FindCustByLinkID(const char* pattern, int32_t start, int16_t contains) {
  WaitCursor wait;
  const auto& r = records();
  const std::string_view pat = trimmed(pattern);
  const int32_t n = std::min(r.cdt.count, r.cdt.slots - 1);
  return wrap_search(n, start, [&](int32_t i) {
    const Cdt& c = r.cdt.data[i];
    return c.DataChanged >= 0 && matches(c.LinkID, sizeof c.LinkID, pat, contains != 0);
  });
}

NV_EXPORT int32_t CreateCidIndex() {
  const auto& r = records();
  auto& ix = cid_index();
  ix.entries.clear();
  const int32_t n = std::min(r.cdt.count, r.cdt.slots - 1);
  if (n <= 0) return -1;
  try {
    ix.entries.assign(static_cast<size_t>(n) + 1, CidEntry{});
  } catch (const std::bad_alloc&) {
    return -1;
  }
  for (int32_t i = 1; i <= n; ++i) {
    CidEntry& e = ix.entries[i];
    std::memcpy(e.key, r.cdt.data[i].LinkID, strnlen(r.cdt.data[i].LinkID, sizeof r.cdt.data[i].LinkID));
    e.customer = i;
  }
  std::sort(ix.entries.begin() + 1, ix.entries.end(),
            [](const CidEntry& a, const CidEntry& b) { return key_cmp(a.key, b.key) < 0; });
  return 0;
}

NV_EXPORT int32_t FindCustByLinkIDIndex(const char* key) {
  const auto& e = cid_index().entries;
  // Without an index there is nothing to find.
  if (e.size() < 2 || !key) return 0;
  char k[48] = {};
  std::memcpy(k, key, strnlen(key, sizeof k - 1));
  if (key_cmp(k, e.back().key) > 0 || key_cmp(k, e[1].key) < 0) return 0;
  if (key_cmp(k, e.back().key) == 0) return e.back().customer;
  auto it = std::lower_bound(e.begin() + 1, e.end(), k,
                             [](const CidEntry& a, const char* b) { return key_cmp(a.key, b) < 0; });
  return (it != e.end() && key_cmp(it->key, k) == 0) ? it->customer : 0;
}

NV_EXPORT int32_t FreeCidIdx() {
  std::vector<CidEntry>().swap(cid_index().entries);
  return 0;
}

NV_EXPORT int32_t FindTextValue(int32_t start, double* x, double* y, char* pattern, int16_t mode) {
  WaitCursor wait;
  const auto& a = annotation().gtx;
  const int32_t n = std::min(a.count, a.slots - 1);
  if (n <= 0 || !pattern) return 0;
  TrimRight(pattern);
  const std::string_view pat(pattern);
  auto hit = [&](int32_t i) {
    const Gtx& t = a.data[i];
    if (t.Deleted != 0 || !t.Value) return false;
    // The whole value is compared, however long.
    const std::string_view own(t.Value);
    if (own.size() < pat.size()) return false;
    if (mode == 2) return own.substr(0, pat.size()) == pat;
    std::string up(own);
    for (char& c : up)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (mode == 1) return up.find(pat) != std::string::npos;
    return std::string_view(up).substr(0, pat.size()) == pat;
  };
  const int32_t s = std::max(0, std::min(start, n));
  int32_t found = 0;
  for (int32_t i = s + 1; i <= n && !found; ++i)
    if (hit(i)) found = i;
  for (int32_t i = 1; i <= s && !found; ++i)
    if (hit(i)) found = i;
  if (found) {
    if (x) *x = a.data[found].X;
    if (y) *y = a.data[found].Y;
  }
  return found;
}

NV_EXPORT int32_t FindLegend(int16_t facility) {
  const auto& a = annotation().gtx;
  int32_t found = 0, raised = 0;
  double top = 0;
  for (int32_t i = 1; i <= a.count && i < a.slots && raised < 9; ++i) {
    const Gtx& t = a.data[i];
    if (t.Deleted != 0 || t.FacilityType != facility) continue;
    // The first text counts wherever it lies, below the origin too.
    if (!found || t.Y > top) {
      top = t.Y;
      found = i;
      ++raised;
    }
  }
  return found;
}

NV_EXPORT int32_t FindFirstVtxById(int32_t owner, int16_t cls) {
  const auto& r = records();
  for (int32_t i = 1; i <= r.vtx.count && i < r.vtx.slots; ++i)
    if (r.vtx.data[i].OwnerID == owner && vertex_class(r.vtx.data[i], cls, false)) return i;
  return 0;
}

NV_EXPORT int32_t FindLastVtxById(int32_t owner, int16_t cls) {
  const auto& r = records();
  for (int32_t i = std::min(r.vtx.count, r.vtx.slots - 1); i >= 1; --i)
    if (r.vtx.data[i].OwnerID == owner && vertex_class(r.vtx.data[i], cls, true)) return i;
  return 0;
}

NV_EXPORT int32_t FindVtxGroupEnd(int32_t vertex, int16_t cls) {
  const auto& r = records();
  const int32_t n = std::min(r.vtx.count, r.vtx.slots - 1);
  if (vertex < 1 || vertex > n) return 0;
  const int32_t owner = r.vtx.data[vertex].OwnerID;
  // The run ends at its owner's last vertex of the class: records of
  // another class or of no owner after it (a service line's points behind
  // a link's) are not inside, whether the next run or the array's end
  // follows.
  int32_t last = vertex;
  for (int32_t i = vertex + 1; i <= n; ++i) {
    const Vtx& v = r.vtx.data[i];
    if (!vertex_class(v, cls, false)) continue;
    if (v.OwnerID != owner) break;
    last = i;
  }
  return last;
}
