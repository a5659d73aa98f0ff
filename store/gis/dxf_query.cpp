// Searches of the background entity store for the editor: the entity of a
// kind nearest a pick (with the whole run of a polyline), and the next text
// whose value equals or holds a search text.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/ansi.h"
#include "platform/export.h"
#include "store/gis/dxf_store.h"
#include "store/gis/exports_dxf.h"
#include "store/model/search_geom.h"

using namespace nv::store;

namespace {

bool admits(int16_t kind, int16_t type) {
  switch (kind) {
    case 0:
      return true;
    case 1:
      return type == 1;
    case 2:
      return type == 1 || type == 8;
    case 3:
      return type == 3 || type == 13 || type == 23;
    case 4:
      return type == 1 || type == 4 || type == 8;
    case 5:
      return type == 1 || type == 4;
    case 6:  // what becomes a pipe: lines, arcs and both kinds of polyline segment
      return type == 1 || type == 4 || type == 7 || type == 8;
    default:
      return false;
  }
}

bool layer_off(const Img& m, const Dxf& e) {
  return m.LayerType == kImgDxf && m.LayerTable && e.Layer >= 1 && e.Layer <= m.LayerTableCount &&
         e.Layer < m.LayerTableCapacity && m.LayerTable[e.Layer].Off != 0;
}

// An angle in [0, 2 pi): stored arc angles may lie beyond (an arc seen from
// below, a turned insert).
float turn(double a) {
  const float two_pi = static_cast<float>(kTwoPiSearch);
  float f = static_cast<float>(a);
  if (f >= 0 && f <= two_pi) return f;
  f = std::fmod(f, two_pi);
  return f < 0 ? f + two_pi : f;
}

// The pick distance of one entity, or a negative flag when it is passed over.
bool distance(const Dxf& e, double x, double y, float& d) {
  switch (e.Type) {
    case 1:
    case 8:
      d = static_cast<float>(point_to_segment_distance(e.X1, e.Y1, e.X2, e.Y2, x, y));
      return true;
    case 2:
      d = static_cast<float>(std::hypot(x - (e.X1 + e.X2) / 2, y - (e.Y1 + e.Y2) / 2) -
                             std::fabs(e.X2 - e.X1) / 2);
      return true;
    case 3:
    case 5:
    case 6:
    case 13:
      d = static_cast<float>(std::hypot(x - (e.X1 + e.X2) / 2, y - (e.Y1 + e.Y2) / 2));
      return true;
    case 23:
      // Its one position: the insertion point (its second point is a direction).
      d = static_cast<float>(std::hypot(x - e.X1, y - e.Y1));
      return true;
    case 4:
    case 7: {
      const double a = GetBrg(e.X1, e.Y1, x, y);
      if (!on_arc(static_cast<float>(a), turn(e.X2), turn(e.Y2))) return false;
      d = static_cast<float>(
          std::hypot(x - (e.X1 + e.Radius * std::cos(a)), y - (e.Y1 + e.Radius * std::sin(a))));
      return true;
    }
    default:
      return false;
  }
}

// The row's entities that its array holds.
int32_t stored_count(const Img& m) { return m.Entities ? std::min(m.EntityCount, m.EntityCapacity - 1) : 0; }

int32_t find_text(int32_t row, const char* search, double* x, double* y, int32_t after, bool whole) {
  WaitCursor busy;
  const Img* m = dxf_row(row);
  if (row < 1 || !m || !search) return 0;
  const int32_t n = stored_count(*m);
  std::string key(search);
  while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
  const int32_t start = after < 0 || m->EntityCount < after ? 1 : after + 1;
  std::string text;
  for (int32_t i = start; i <= n; ++i) {
    const Dxf& e = m->Entities[i];
    if (e.Type != 3 && e.Type != 13 && e.Type != 23) continue;
    if (layer_off(*m, e) || !e.Text) continue;
    const size_t len = std::strlen(e.Text);
    if (whole ? len != key.size() : len < key.size()) continue;
    text.assign(e.Text, len);
    nv::platform::ascii_upper_in_place(text.data());
    if (whole ? text != key : text.find(key) == std::string::npos) continue;
    if (x) *x = e.X1;
    if (y) *y = e.Y1;
    return i;
  }
  return 0;
}

}  // namespace

NV_EXPORT int32_t FindDXFEnt(int16_t layer_type, int16_t kind, int32_t row, double x, double y,
                             int32_t* out_row, int16_t* out_layer, char* name, int32_t* first,
                             int32_t* last) {
  WaitCursor busy;
  auto& g = img_registry();
  int32_t lo = row, hi = row;
  if (row < 0) lo = 1, hi = g.count;
  float best = static_cast<float>(kFar);
  int32_t best_row = 0, best_index = 0;
  for (int32_t r = std::max(lo, 1); r <= hi; ++r) {
    const Img* m = dxf_row(r);
    if (!m || m->Drawn == 0 || m->LayerType != layer_type) continue;
    const int32_t n = stored_count(*m);
    for (int32_t i = 1; i <= n; ++i) {
      const Dxf& e = m->Entities[i];
      if ((layer_type == kImgDxf && layer_off(*m, e)) || !admits(kind, e.Type)) continue;
      float d;
      if (distance(e, x, y, d) && d < best) best = d, best_row = r, best_index = i;
    }
  }
  if (!best_index) return 0;
  const Img& m = *dxf_row(best_row);
  const Dxf& e = m.Entities[best_index];
  if (out_row) *out_row = best_row;
  int16_t layer = 0;
  if (m.LayerType == kImgDxf) {
    layer = e.Layer;
    if (layer >= 1 && layer <= m.LayerTableCount && layer < m.LayerTableCapacity && m.LayerTable && name) {
      // The name without its line feed.
      const DxfLayer& l = m.LayerTable[layer];
      const int len = std::clamp<int>(l.NameLength - 1, 0, static_cast<int>(sizeof l.Name) - 1);
      std::memcpy(name, l.Name, static_cast<size_t>(len));
      name[len] = '\0';
    }
  }
  if (out_layer) *out_layer = layer;
  int32_t a = best_index, b = best_index;
  if (e.Type == 7 || e.Type == 8) {
    const int32_t n = stored_count(m);
    while (a > 1 && m.Entities[a - 1].Handle == e.Handle) --a;
    while (b < n && m.Entities[b + 1].Handle == e.Handle) ++b;
  }
  if (first) *first = a;
  if (last) *last = b;
  return best_index;
}

NV_EXPORT int32_t FindDXFTextByValue(int32_t row, const char* search, double* x, double* y, int32_t after) {
  return find_text(row, search, x, y, after, true);
}

NV_EXPORT int32_t FindDXFTextByString(int32_t row, const char* search, double* x, double* y, int32_t after) {
  return find_text(row, search, x, y, after, false);
}
