// Which links meet at a node, where a link's label sits, and deleting a link
// with what hangs on it.
#include <cmath>
#include <iterator>
#include <vector>

#include "platform/export.h"
#include "platform/ui_hooks.h"
#include "store/model/exports_records.h"
#include "store/model/records_state.h"

using namespace nv::store;

namespace {

// Wait cursor for the length of a walk.
struct WaitCursor {
  WaitCursor() { nv::platform::set_wait_cursor(true); }
  ~WaitCursor() { nv::platform::set_wait_cursor(false); }
};

struct Point3 {
  double x = 0, y = 0;
  float z = 0;
};

Point3 node_point(int32_t i) {
  auto& r = records();
  Point3 p;
  if (i >= 0 && i <= r.ndt.count)
    if (const Ndt* n = r.ndt.at(i)) p = {n->X, n->Y, n->Z};
  return p;
}

Point3 vertex_point(int32_t i) {
  Point3 p;
  if (const Vtx* v = records().vtx.at(i)) p = {v->X, v->Y, v->Z};
  return p;
}

}  // namespace

NV_EXPORT int32_t PipeConnects(int32_t node, int32_t* list, double* x, double* y, float* z) {
  WaitCursor wait;
  auto& r = records();
  int32_t k = 0;
  auto add = [&](int32_t link, const Point3& p) {
    ++k;
    if (list) list[k] = link;
    if (x) x[k] = p.x;
    if (y) y[k] = p.y;
    if (z) z[k] = p.z;
  };
  for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots && k < 6; ++i) {
    const Pdt& p = r.pdt.data[i];
    if (p.DataChanged < 0) continue;
    const PXY* d = r.pxy.at(i);
    const bool poly = p.GraphicLineStyle == 4 && d;
    if (p.FromNode == node) add(i, poly ? vertex_point(d->FirstVertex) : node_point(p.ToNode));
    if (k < 6 && p.ToNode == node) add(i, poly ? vertex_point(d->LastVertex) : node_point(p.FromNode));
  }
  if (list) list[0] = k;
  return k;
}

NV_EXPORT int32_t GetPipeCount(int32_t node) {
  WaitCursor wait;
  auto& r = records();
  int32_t k = 0;
  for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i) {
    const Pdt& p = r.pdt.data[i];
    if (p.DataChanged < 0) continue;
    k += (p.FromNode == node) + (p.ToNode == node);
  }
  return static_cast<int16_t>(k);
}

NV_EXPORT int32_t GetPXY(int32_t link, int32_t* first, int32_t* last) {
  if (const PXY* d = records().pxy.at(link)) {
    if (first) *first = d->FirstVertex;
    if (last) *last = d->LastVertex;
  }
  return -1;
}

NV_EXPORT int32_t GetPolyMidVtx(int32_t link) {
  auto& r = records();
  const Pdt* p = r.pdt.at(link);
  const PXY* d = r.pxy.at(link);
  if (!p || !d) return 0;
  const int32_t f = d->FirstVertex, l = d->LastVertex;
  // A run given backwards (or not at all) has no inner vertex to end a segment.
  if (l < f || f < 1 || l >= r.vtx.slots) return f;
  // Segment lengths; a pipe's few on the stack (every labelled pipe of a
  // picture asks).
  const size_t count = static_cast<size_t>(l - f + 2);
  float few[64];
  std::vector<float> many;
  float* seg = few;
  if (count > std::size(few)) {
    try {
      many.resize(count);
    } catch (...) {
      return f;
    }
    seg = many.data();
  }
  size_t n = 0;
  Point3 a = node_point(p->FromNode);
  float total = 0;
  auto step = [&](const Point3& b) {
    double dx = b.x - a.x, dy = b.y - a.y, dz = static_cast<double>(b.z) - a.z;
    float s = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    seg[n++] = s;
    total += s;
    a = b;
  };
  for (int32_t i = f; i <= l; ++i) step(vertex_point(i));
  step(node_point(p->ToNode));
  const float half = total / 2;
  float run = 0;
  for (size_t j = 0; j < n; ++j) {
    run += seg[j];
    if (run >= half) return f + static_cast<int32_t>(j);
  }
  return l + 1;
}

NV_EXPORT float GetPipeTextZ(int32_t link) {
  auto& r = records();
  const Pdt* p = r.pdt.at(link);
  if (!p) return 0;
  float a = node_point(p->FromNode).z;
  float b = node_point(p->ToNode).z;
  const PXY* d = r.pxy.at(link);
  if (p->GraphicLineStyle == 4 && d) {
    int32_t c = GetPolyMidVtx(link);
    if (c <= d->FirstVertex)
      b = vertex_point(d->FirstVertex).z;
    else if (c > d->LastVertex)
      a = vertex_point(d->LastVertex).z;
    else {
      a = vertex_point(c - 1).z;
      b = vertex_point(c).z;
    }
  }
  return (a + b) / 2;
}

NV_EXPORT int32_t DelPipePXY(int32_t link, int16_t nodes_flag, int16_t customers_flag, int32_t state) {
  WaitCursor wait;
  auto& r = records();
  Pdt* p = r.pdt.at(link);
  if (!p) return 1;
  p->DataChanged = static_cast<int16_t>(state);
  if (nodes_flag != 0) {
    const int32_t a = p->FromNode, b = p->ToNode;
    int32_t uses_a = 0, uses_b = 0;
    if (r.pdt.count >= 1) {
      for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i) {
        const Pdt& q = r.pdt.data[i];
        if (q.DataChanged < 0) continue;
        if (q.FromNode == a || q.ToNode == a) ++uses_a;
        if (q.FromNode == b || q.ToNode == b) ++uses_b;
      }
    }
    if (uses_a == 0) DelNode(a);
    if (uses_b == 0) DelNode(b);
  }
  if (customers_flag != 0) {
    const int32_t wanted = p->CustomerCount;
    int32_t deleted = 0;
    for (int32_t i = 1; i <= r.cdt.count && i < r.cdt.slots; ++i) {
      Cdt& c = r.cdt.data[i];
      if (c.PipeRecord != link) continue;
      if (wanted <= 0 || deleted < wanted) {
        c.DataChanged = -1;
        ++deleted;
      } else if (state < 0 && c.DataChanged >= 0) {
        // Customers beyond the link's count would hang on a deleted link and
        // vanish with the next save; they stay, unassigned, instead.
        c.PipeRecord = 0;
      }
    }
  }
  return 1;
}
