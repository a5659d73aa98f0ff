// Model sort: the records themselves (nodes by name, links by their end
// nodes, customers by link identifier) with every reference by record index
// kept, the index-list sorts of the tables, and turning a link's vertices
// round.
//
// The sorts are stable and O(n log n): equal keys keep their order, so a
// model with many blank identifiers sorts as fast as any other.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <numeric>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "store/model/annotation.h"
#include "store/model/exports_annotation.h"
#include "store/model/node_numbers.h"
#include "store/model/write_mark.h"

using namespace nv::store;

namespace {

// A name as the sorts see it: its leading decimal number, when it has one
// other than 0, makes it a Numeric Name. A negative leading number counts
// as numeric too, so it has one place: below the positive ones.
struct Key {
  std::string_view text;
  double value = 0;
  bool numeric = false;
};

Key make_key(const char* s, size_t width) {
  Key k;
  k.text = std::string_view(s, strnlen(s, width));
  const char* p = k.text.data();
  const char* end = p + k.text.size();
  while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')) ++p;
  const char* b = p;
  if (p < end && (*p == '+' || *p == '-')) ++p;
  const char* digits = p;
  while (p < end && *p >= '0' && *p <= '9') ++p;
  if (p < end && *p == '.') {
    ++p;
    while (p < end && *p >= '0' && *p <= '9') ++p;
  }
  if (p == digits || (p == digits + 1 && *digits == '.')) return k;
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e < end && (*e == '+' || *e == '-')) ++e;
    if (e < end && *e >= '0' && *e <= '9') {
      while (e < end && *e >= '0' && *e <= '9') ++e;
      p = e;
    }
  }
  double v = 0;
  std::from_chars(*b == '+' ? b + 1 : b, p, v);
  k.value = v;
  k.numeric = v != 0;
  return k;
}

// True when a sorts before b under the sort type.
bool before(const Key& a, const Key& b, int type) {
  auto text_lt = [](const Key& x, const Key& y) { return x.text < y.text; };
  switch (type) {
    case 0:
      return text_lt(a, b);
    case 1:
      return text_lt(b, a);
    case 2:
    case 3: {
      if (a.numeric != b.numeric) return !a.numeric;
      if (!a.numeric) return type == 2 ? text_lt(a, b) : text_lt(b, a);
      return type == 2 ? a.value < b.value : a.value > b.value;
    }
    case 4:
    case 5: {
      if (a.numeric != b.numeric) return a.numeric;
      if (!a.numeric) return type == 4 ? text_lt(a, b) : text_lt(b, a);
      return type == 4 ? a.value < b.value : a.value > b.value;
    }
    default:
      return false;
  }
}

// The order of SortPipe's types: Numeric Names first, then texts; 2 and 5
// descending, 3 and 4 ascending.
int pipe_type(int type) { return (type == 2 || type == 5) ? 5 : 4; }

// Records 1..n of an array and its display array in the order `order`
// (old indexes); `where` receives the new index of every old one.
template <class T, class D>
bool permute(RecordArray<T>& a, RecordArray<D>& d, const std::vector<int32_t>& order,
             std::vector<int32_t>& where) {
  const int32_t n = static_cast<int32_t>(order.size());
  std::vector<T> rec;
  std::vector<D> disp;
  try {
    rec.resize(n);
    disp.resize(n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int32_t k = 0; k < n; ++k) {
    rec[k] = a.data[order[k]];
    disp[k] = order[k] < d.slots ? d.data[order[k]] : D{};
    where[order[k]] = k + 1;
  }
  bool moved = false;
  for (int32_t k = 0; k < n; ++k) {
    moved = moved || order[k] != k + 1;
    a.data[k + 1] = rec[k];
    if (k + 1 < d.slots) d.data[k + 1] = disp[k];
  }
  // Records saved in another order are a change of the model.
  if (moved) note_record_written();
  return true;
}

template <class F>
bool sorted_order(int32_t n, std::vector<int32_t>& order, F less) {
  try {
    order.resize(n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), less);
  return true;
}

std::vector<Key> node_keys() {
  const auto& r = records();
  const int32_t n = std::min(r.ndt.count, r.ndt.slots - 1);
  std::vector<Key> k(static_cast<size_t>(n) + 1);
  for (int32_t i = 1; i <= n; ++i) k[i] = make_key(r.ndt.data[i].Name, sizeof r.ndt.data[i].Name);
  return k;
}

std::vector<Key> cust_keys() {
  const auto& r = records();
  const int32_t n = std::min(r.cdt.count, r.cdt.slots - 1);
  std::vector<Key> k(static_cast<size_t>(n) + 1);
  for (int32_t i = 1; i <= n; ++i) k[i] = make_key(r.cdt.data[i].LinkID, sizeof r.cdt.data[i].LinkID);
  return k;
}

// A caller's list of record indexes sorted by the keys; an index outside
// the kind sorts as an empty key.
int32_t sort_list(const std::vector<Key>& keys, int type, int32_t count, int32_t* list) {
  if (!list || count <= 0) return 0;
  std::vector<int32_t> copy;
  try {
    copy.assign(list + 1, list + 1 + count);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  static const Key kEmpty{};
  auto key = [&](int32_t i) -> const Key& {
    return (i >= 1 && i < static_cast<int32_t>(keys.size())) ? keys[i] : kEmpty;
  };
  std::stable_sort(copy.begin(), copy.end(),
                   [&](int32_t a, int32_t b) { return before(key(a), key(b), type); });
  std::copy(copy.begin(), copy.end(), list + 1);
  return 0;
}

}  // namespace

NV_EXPORT int32_t SortModel(int16_t type) {
  auto& r = records();
  const int32_t nn = std::min(r.ndt.count, r.ndt.slots - 1);
  const int32_t nl = std::min(r.pdt.count, r.pdt.slots - 1);
  const int32_t nc = std::min(r.cdt.count, r.cdt.slots - 1);
  std::vector<int32_t> node_order, link_order, cust_order, node_at, link_at, cust_at;
  std::vector<Key> nkeys, ckeys;
  try {
    node_at.assign(static_cast<size_t>(nn) + 1, 0);
    link_at.assign(static_cast<size_t>(nl) + 1, 0);
    cust_at.assign(static_cast<size_t>(nc) + 1, 0);
    nkeys = node_keys();
    ckeys = cust_keys();
  } catch (const std::bad_alloc&) {
    return -1;
  }
  std::iota(link_at.begin(), link_at.end(), 0);
  if (nn > 0) {
    if (!sorted_order(nn, node_order, [&](int32_t a, int32_t b) { return before(nkeys[a], nkeys[b], type); }))
      return -1;
    if (!permute(r.ndt, r.nxy, node_order, node_at)) return -1;
    forget_node_names();  // the index keeps where each name is first borne
    for (int32_t k = 1; k <= nl; ++k) {
      Pdt& p = r.pdt.data[k];
      if (p.FromNode >= 1 && p.FromNode <= nn) p.FromNode = node_at[p.FromNode];
      if (p.ToNode >= 1 && p.ToNode <= nn) p.ToNode = node_at[p.ToNode];
    }
    if (!sorted_order(nl, link_order, [&](int32_t a, int32_t b) {
          const Pdt& x = r.pdt.data[a];
          const Pdt& y = r.pdt.data[b];
          return x.FromNode != y.FromNode ? x.FromNode < y.FromNode : x.ToNode < y.ToNode;
        }))
      return -1;
    if (!permute(r.pdt, r.pxy, link_order, link_at)) return -1;
    for (int32_t k = 1; k <= nc; ++k) {
      Cdt& c = r.cdt.data[k];
      if (c.PipeRecord >= 1 && c.PipeRecord <= nl) c.PipeRecord = link_at[c.PipeRecord];
    }
  }
  if (nc > 0) {
    if (!sorted_order(nc, cust_order, [&](int32_t a, int32_t b) { return before(ckeys[a], ckeys[b], type); }))
      return -1;
    if (!permute(r.cdt, r.cxy, cust_order, cust_at)) return -1;
  }
  // Texts bound to an item follow it to its new record.
  auto& a = annotation().gtx;
  for (int32_t i = 1; i <= a.count && i < a.slots; ++i) {
    Gtx& t = a.data[i];
    const int32_t k = t.LinkedItemRecord;
    if (t.LinkedItemKind == 399 && k >= 1 && k <= nn && nn > 0) t.LinkedItemRecord = node_at[k];
    if (t.LinkedItemKind == 199 && k >= 1 && k <= nl) t.LinkedItemRecord = link_at[k];
    if (t.LinkedItemKind == 499 && k >= 1 && k <= nc && nc > 0) t.LinkedItemRecord = cust_at[k];
  }
  return 0;
}

NV_EXPORT int32_t SortNode(int16_t type, int32_t count, int32_t* list) {
  if (records().ndt.count <= 0) return 0;
  try {
    return sort_list(node_keys(), type, count, list);
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

NV_EXPORT int32_t SortCust(int16_t type, int32_t count, int32_t* list) {
  if (count == 0) return 0;
  try {
    return sort_list(cust_keys(), type, count, list);
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

NV_EXPORT int32_t SortPipe(int16_t type, int32_t count, int32_t* list) {
  const auto& r = records();
  const int32_t nl = std::min(r.pdt.count, r.pdt.slots - 1);
  if (nl <= 0) return 0;
  try {
    std::vector<Key> keys(static_cast<size_t>(nl) + 1);
    for (int32_t k = 1; k <= nl; ++k) {
      const Pdt& p = r.pdt.data[k];
      if (type == 4 || type == 5) {
        const Ndt* n = (p.FromNode >= 1 && p.FromNode <= r.ndt.count) ? r.ndt.at(p.FromNode) : nullptr;
        if (n) keys[k] = make_key(n->Name, sizeof n->Name);
      } else {
        keys[k] = make_key(p.LinkID, sizeof p.LinkID);
      }
    }
    return sort_list(keys, pipe_type(type), count, list);
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

NV_EXPORT int32_t SwapVertices(int32_t link) {
  auto& r = records();
  const PXY* d = (link >= 1 && link <= r.pdt.count) ? r.pxy.at(link) : nullptr;
  if (!d) return 1;
  const int32_t f = std::max(1, d->FirstVertex), l = std::min({d->LastVertex, r.vtx.count, r.vtx.slots - 1});
  if (d->FirstVertex < 1 || f >= l) return 1;
  struct P {
    double x, y;
    float z;
  };
  std::vector<P> pts;
  try {
    pts.reserve(static_cast<size_t>(l - f + 1));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  for (int32_t v = f; v <= l; ++v) pts.push_back({r.vtx.data[v].X, r.vtx.data[v].Y, r.vtx.data[v].Z});
  for (int32_t v = f; v <= l; ++v) {
    const P& p = pts[static_cast<size_t>(l - v)];
    put_marked(r.vtx.data[v].X, p.x), put_marked(r.vtx.data[v].Y, p.y), put_marked(r.vtx.data[v].Z, p.z);
  }
  return 1;
}
