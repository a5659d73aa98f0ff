// Items by position: the combined pick under the pointer, node snaps and
// duplicate checks, customers, vertices and user texts. Linear scans in
// world coordinates; distances are rounded to float before they compare.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/export.h"
#include "store/model/exports_annotation.h"
#include "store/model/location_index.h"
#include "store/model/search_geom.h"

using namespace nv::store;

namespace {

// A node without a display record counts as visible; only a negative DataChanged or a DrawState of
// -2 hides it. The index is not checked here, so callers keep it within 1 to node_count.
bool node_visible(const RecordStore& r, int32_t i) {
  const Ndt& n = r.ndt.data[i];
  const NXY* d = r.nxy.at(i);
  return n.DataChanged >= 0 && !(d && d->DrawState == -2);
}

// A customer with no supply main passes as active. A PipeRecord outside the link records, or a
// link without a display record, makes it inactive.
bool customer_link_active(const RecordStore& r, const Cdt& c) {
  if (c.PipeRecord == 0) return true;
  const PXY* d = (c.PipeRecord >= 1 && c.PipeRecord <= r.pdt.count) ? r.pxy.at(c.PipeRecord) : nullptr;
  return d && d->Active != 0;
}

// Default tolerance of a kind from its symbol-size setting.
double kind_default(int setting) {
  // The setting counts tenths. At 25 the tolerance is 2.5 times CoordPerLength; at -20, t is -2
  // and the tolerance is 2% of the view height, so it follows the zoom.
  const float t = static_cast<float>(display_setting(setting) * 0.1);
  if (t < 0) return std::fabs(t) * view_height() * 0.01;
  return t * view().CoordPerLength;
}

// A positive size is already a world distance, zero takes the tolerance of the kind, and a
// negative one counts thousandths of the view height: -5 gives 0.5% of it.
double item_tolerance(double size, double kind_tol) {
  if (size < 0) return std::fabs(size) * view_height() * 0.001;
  if (size == 0) return kind_tol;
  return size;
}

// The axis tests reject most points cheaply, but the distance decides, so the area is a circle.
// With tol 5, offsets of 4 and 4 pass both axis tests and still fail at about 5.66.
bool box(double x, double y, double px, double py, double tol) {
  return std::fabs(px - x) <= tol && std::fabs(py - y) <= tol && fdist(x, y, px, py) <= tol;
}

// Records are numbered from 1, so an array of n slots ends at index n - 1. Taking the smaller of
// the two keeps the scans inside the array, and with no slots the limit is below 1 and no loop
// runs.
int32_t node_count(const RecordStore& r) { return std::min(r.ndt.count, r.ndt.slots - 1); }
int32_t cust_count(const RecordStore& r) { return std::min(r.cdt.count, r.cdt.slots - 1); }
int32_t vtx_count(const RecordStore& r) { return std::min(r.vtx.count, r.vtx.slots - 1); }

// Class 1 takes types 0 and 2, class 2 the odd types, class 0 everything but type 8. With assoc
// set, class 2 leaves out types 5 and 7. Removed vertices and unknown classes match nothing.
bool vertex_in_class(const Vtx& v, int cls, bool assoc) {
  if (v.OwnerID == 0) return false;
  switch (cls) {
    case 0:
      return v.VertexType != 8;
    case 1:
      return v.VertexType == 0 || v.VertexType == 2;
    case 2:
      return assoc ? (v.VertexType == 1 || v.VertexType == 3)
                   : (v.VertexType == 1 || v.VertexType == 3 || v.VertexType == 5 || v.VertexType == 7);
    default:
      return false;
  }
}

// This follows iso_flag(), not view_mode(), and leaves y unconverted in mode 2; callers that need
// latitude convert the pointer instead. The commas keep both assignments under the else.
void iso_if_flag(double x, double y, float z, double& ox, double& oy) {
  if (iso_flag())
    iso_point(x, y, z, ox, oy);
  else
    ox = x, oy = y;
}

// A customer's position as FindCust and FindCustMultiRno compare it.
void customer_seen(const Cdt& c, double& ox, double& oy) {
  // In mode 2 the customer's y is converted here, so the pointer must be passed as it is.
  // FindAnyItemXY and the vertex searches do the reverse: they convert the pointer and compare
  // stored coordinates.
  if (view_mode() == 1)
    iso_point(c.X, c.Y, c.Z, ox, oy);
  else if (view_mode() == 2)
    ox = c.X, oy = geo_y(c.Y);
  else
    ox = c.X, oy = c.Y;
}

}  // namespace

namespace nv::store {

// The nearest user text closer than best (strictly); best is written back.
int32_t FindTextNearXY(int16_t active_only, float& best, double x, double y) {
  auto& a = annotation().gtx;
  int32_t found = 0;
  GroupTextState layout;
  for (int32_t i = 1; i <= a.count && i < a.slots; ++i) {
    const Gtx& t = a.data[i];
    double px, py;
    iso_if_flag(t.X, t.Y, t.Z, px, py);
    // The layout state is handed from text to text, so the position is worked out even for texts
    // skipped on the next line. Skipping first would change what the state has passed through when
    // later texts are placed.
    group_text_pos(layout, t, px, py);
    if (t.Deleted != 0 || (active_only != 0 && t.Active == 0)) continue;
    const float d = fdist(x, y, px, py);
    // Of equally near texts the first is kept. When none beats the incoming best, best stays
    // unchanged and the result is 0.
    if (d < best) best = d, found = i;
  }
  return found;
}

}  // namespace nv::store

// The kinds are searched in a fixed order and share one best distance. A node, customer or vertex
// that is the nearest so far and within its tolerance ends the search at once, so a later item may
// be nearer still. The kind written is 2 for a node, 3 link, 4 customer, 6 vertex, 9 text, or what
// FindUGDXY reports for a graphic; it is -1 with result 0 when nothing is found.
NV_EXPORT int32_t FindAnyItemXY(int16_t nodes, int16_t links, int16_t customers, int16_t texts,
                                int16_t graphics, int16_t vertices, double x, double y, int16_t active_only,
                                int16_t link_filter, int16_t* kind) {
  WaitCursor wait;
  const auto& r = records();
  int16_t k = -1;
  float best = static_cast<float>(kFar);
  int32_t candidate = 0;
  if (view_mode() == 2) y = lat_from_pict(y);
  const double node_tol = kind_default(0);
  // Every return goes through here, and k is read at the moment of the call, so it must be set
  // before done is called.
  auto done = [&](int32_t item) {
    if (kind) *kind = k;
    return item;
  };
  if (nodes != 0) {
    for (int32_t i = 1; i <= node_count(r); ++i) {
      if (!node_visible(r, i)) continue;
      const NXY* d = r.nxy.at(i);
      // Here a missing display record excludes the node, though node_visible lets it through.
      if (active_only != 0 && !(d && d->Active != 0)) continue;
      const Ndt& n = r.ndt.data[i];
      const double tol = item_tolerance(n.SymbolSize, node_tol);
      // True needs both a new best and a hit within tolerance. If a node at distance 3 with
      // tolerance 2 is the candidate, a node at distance 4 with tolerance 5 does not end the
      // search, because it is not nearer.
      auto test = [&](double px, double py) {
        double sx = px, sy = py;
        if (view_mode() == 1) iso_point(px, py, n.Z, sx, sy);
        const float dd = fdist(x, y, sx, sy);
        if (dd < best) {
          best = dd, k = 2, candidate = i;
          return dd <= tol;
        }
        return false;
      };
      if (test(n.X, n.Y)) return done(i);
      // The label's position is tested as a second point of the same node, under the same
      // tolerance. It counts only when both coordinates are nonzero.
      if (n.TextOffsetX != 0 && n.TextOffsetY != 0 && test(n.TextOffsetX, n.TextOffsetY)) return done(i);
    }
  }
  if (customers != 0 && display_setting(kCustomersShown) != 0) {
    const double cust_tol = kind_default(kCustomerSymbolSize);
    for (int32_t i = 1; i <= cust_count(r); ++i) {
      const Cdt& c = r.cdt.data[i];
      const CXY* d = r.cxy.at(i);
      if (c.DataChanged < 0 || !d || d->UpdateMark == 0) continue;
      if (active_only > 0 && !customer_link_active(r, c)) continue;
      const double tol = item_tolerance(c.SymbolSize, cust_tol);
      auto test = [&](double px, double py) {
        double sx, sy;
        iso_if_flag(px, py, c.Z, sx, sy);
        const float dd = fdist(x, y, sx, sy);
        if (dd < best) {
          best = dd, k = 4, candidate = i;
          return dd <= tol;
        }
        return false;
      };
      if (test(c.X, c.Y)) return done(i);
      if (c.TextOffsetX != 0 && c.TextOffsetY != 0 && test(c.TextOffsetX, c.TextOffsetY)) return done(i);
    }
  }
  if (texts != 0 && display_setting(kTextsShown) != 0) {
    // Texts have no tolerance and no early return: one replaces the candidate only by being
    // strictly nearer than the nodes and customers before it.
    if (int32_t t = FindTextNearXY(active_only, best, x, y)) candidate = t, k = 9;
  }
  if (graphics != 0 && display_setting(kGraphicsShown) != 0) {
    // The kind goes through a copy and is taken over only with a found item, so k keeps matching
    // candidate when the search returns 0.
    int16_t gk = k;
    if (int32_t g = FindUGDXY(1, 0, x, y, active_only, &gk, &best)) candidate = g, k = gk;
  }
  if (vertices != 0 && display_setting(kVerticesShown) != 0) {
    // Vertices are picked within half the default node tolerance; they have no size of their own.
    const double vtol = node_tol * 0.5;
    for (int32_t i = 1; i <= vtx_count(r); ++i) {
      const Vtx& v = r.vtx.data[i];
      // Arc vertices hold a radius and an angle, not a point; ownerless
      // vertices belong to nothing that can be picked.
      if (v.OwnerID == 0 || v.VertexType == 8) continue;
      double sx, sy;
      iso_if_flag(v.X, v.Y, v.Z, sx, sy);
      const float dd = fdist(x, y, sx, sy);
      if (dd < best) {
        best = dd, k = 6, candidate = i;
        if (dd <= vtol) return done(i);
      }
    }
  }
  if (links != 0) {
    // Links come last and receive the best distance so far. Any link returned here wins over the
    // candidate without a further comparison.
    if (int32_t l = FindPipeXY(x, y, &best, active_only, link_filter, 1, 0)) {
      k = 3;
      return done(l);
    }
  }
  // No tolerance applies at this point: the candidate is the nearest item seen, however far from
  // the pointer.
  return done(candidate);
}

namespace {

int32_t node_close(double x, double y, float z, bool with_z) {
  WaitCursor wait;
  const auto& r = records();
  const int32_t s = display_setting(kNodeSymbolSize);
  // A positive setting gives the same tolerance as kind_default, a negative one half of it: -20 is
  // 1% of the view height. At 0 only a node at exactly the same plan position can pass.
  const double t = s > 0 ? s * 0.1 * view().CoordPerLength : std::fabs(s) * view_height() * 0.0005;
  int32_t found = 0;
  for (int32_t i = 1; i <= node_count(r); ++i) {
    if (!node_visible(r, i)) continue;
    const Ndt& n = r.ndt.data[i];
    // The shared tolerance bounds each axis before the node's own size is looked at. With t = 2, a
    // node 3 away in x is rejected even if its size is 5.
    if (std::fabs(n.X - x) > t || std::fabs(n.Y - y) > t) continue;
    const double dz = with_z ? double(n.Z - z) : 0;
    const float d = static_cast<float>(std::sqrt((n.X - x) * (n.X - x) + (n.Y - y) * (n.Y - y) + dz * dz));
    // A negative size counts hundredths of the view height here, while item_tolerance counts
    // thousandths, so the two cannot be swapped.
    const double own = n.SymbolSize > 0    ? n.SymbolSize
                       : n.SymbolSize == 0 ? t
                                           : std::fabs(n.SymbolSize) * view_height() * 0.01;
    // The scan goes on after a hit, so the result is the last matching node in record order, not
    // the nearest.
    if (d <= own) found = i;
  }
  return found;
}

}  // namespace

NV_EXPORT int32_t FindNodeClose(double x, double y, float z) { return node_close(x, y, z, true); }
NV_EXPORT int32_t FindNodeClosePlan(double x, double y) { return node_close(x, y, 0, false); }

// Returns the first node in record order within the radius, not the nearest. Height counts only
// when three_d is set.
NV_EXPORT int32_t FindNodeSnap(double x, double y, float z, float radius, int16_t three_d) {
  WaitCursor wait;
  const auto& r = records();
  for (int32_t i = 1; i <= node_count(r); ++i) {
    if (!node_visible(r, i)) continue;
    const Ndt& n = r.ndt.data[i];
    const double dz = three_d != 0 ? double(n.Z - z) : 0;
    const float d = static_cast<float>(std::sqrt((n.X - x) * (n.X - x) + (n.Y - y) * (n.Y - y) + dz * dz));
    if (d <= radius) return i;
  }
  return 0;
}

// Compares with the projected position when iso_flag() is on, so x and y must be given in the
// projected coordinates.
NV_EXPORT int32_t FindNodeSnapPix(double x, double y, float radius) {
  WaitCursor wait;
  const auto& r = records();
  for (int32_t i = 1; i <= node_count(r); ++i) {
    if (!node_visible(r, i)) continue;
    const Ndt& n = r.ndt.data[i];
    double sx, sy;
    iso_if_flag(n.X, n.Y, n.Z, sx, sy);
    if (fdist(x, y, sx, sy) <= radius) return i;
  }
  return 0;
}

NV_EXPORT int32_t FindNodeFuzzy(double x, double y, float tol) {
  WaitCursor wait;
  const auto& r = records();
  auto found = [&](int32_t i) {
    return node_visible(r, i) && box(x, y, r.ndt.data[i].X, r.ndt.data[i].Y, tol);
  };
  // The last node in record order that matches, as the scan finds it.
  static thread_local std::vector<int32_t> near;
  // When the index cannot answer, the scan below does. The index only narrows the choice:
  // visibility and exact distance are still checked for each node, and both ways must give the
  // same result.
  if (location_index().nodes_near(x, y, tol, near)) {
    for (auto it = near.rbegin(); it != near.rend(); ++it)
      if (found(*it)) return *it;
    return 0;
  }
  for (int32_t i = node_count(r); i >= 1; --i)
    if (found(i)) return i;
  return 0;
}

// The given node is left out because it would match itself at distance 0. It need not be visible;
// only the nodes compared with it must be.
NV_EXPORT int32_t FindNodeFuzzyRno(int32_t node, float tol) {
  WaitCursor wait;
  const auto& r = records();
  if (node < 1 || node > node_count(r)) return 0;
  const double x = r.ndt.data[node].X, y = r.ndt.data[node].Y;
  for (int32_t i = 1; i <= node_count(r); ++i)
    if (i != node && node_visible(r, i) && box(x, y, r.ndt.data[i].X, r.ndt.data[i].Y, tol)) return i;
  return 0;
}

// The return value is 0 in every case; the answers are in n1 and n2, 0 for no match. Both may name
// the same node when it lies near both points.
NV_EXPORT int32_t FindNodeFuzzy2x(double x1, double y1, double x2, double y2, float tol, int32_t* n1,
                                  int32_t* n2) {
  const auto& r = records();
  int32_t a = 0, b = 0;
  // The first node in record order that matches each point, as the scan finds it.
  static thread_local std::vector<int32_t> near1, near2;
  auto& index = location_index();
  // Both queries must succeed, or the scan answers for both points. Two lists are needed since the
  // first must outlive the second query.
  if (index.nodes_near(x1, y1, tol, near1) && index.nodes_near(x2, y2, tol, near2)) {
    auto first = [&](const std::vector<int32_t>& near, double x, double y) {
      for (int32_t i : near)
        if (node_visible(r, i) && box(x, y, r.ndt.data[i].X, r.ndt.data[i].Y, tol)) return i;
      return 0;
    };
    if (n1) *n1 = first(near1, x1, y1);
    if (n2) *n2 = first(near2, x2, y2);
    return 0;
  }
  // Once a or b is set it is not overwritten, which keeps the first match for each point, and the
  // loop ends as soon as both are set.
  for (int32_t i = 1; i <= node_count(r) && (!a || !b); ++i) {
    if (!node_visible(r, i)) continue;
    const Ndt& n = r.ndt.data[i];
    if (!a && box(x1, y1, n.X, n.Y, tol)) a = i;
    if (!b && box(x2, y2, n.X, n.Y, tol)) b = i;
  }
  if (n1) *n1 = a;
  if (n2) *n2 = b;
  return 0;
}

NV_EXPORT int32_t FindCust(double x, double y, int16_t active_only) {
  WaitCursor wait;
  const auto& r = records();
  double best = kFar;
  int32_t found = 0;
  for (int32_t i = 1; i <= cust_count(r); ++i) {
    const Cdt& c = r.cdt.data[i];
    const CXY* d = r.cxy.at(i);
    if (c.DataChanged < 0 || !d || d->UpdateMark == 0) continue;
    if (active_only > 0 && !customer_link_active(r, c)) continue;
    double sx, sy;
    customer_seen(c, sx, sy);
    const float dd = fdist(x, y, sx, sy);
    // No tolerance applies, and at equal distance the later record wins.
    if (dd <= best) best = dd, found = i;
  }
  return found;
}

namespace {
// Searches downwards from start; 0 or a number past the end means the last customer. A caller that
// continues with the previous hit less 1 must stop after record 1, as start 0 begins again at the
// end. The skip array is indexed by record number, so it needs count + 1 entries.
int32_t cust_fuzzy(double x, double y, float tol, int32_t start, const uint8_t* skip) {
  const auto& r = records();
  const int32_t n = cust_count(r);
  if (start <= 0 || start > n) start = n;
  auto found = [&](int32_t i) {
    const Cdt& c = r.cdt.data[i];
    const CXY* d = r.cxy.at(i);
    // Looser than FindCust: a customer without a display record or with a mark of 0 still matches,
    // and only a mark of -2 hides it. The comparison uses stored coordinates in every view mode.
    if (c.DataChanged < 0 || (d && d->UpdateMark == -2)) return false;
    if (skip && skip[i] != 0) return false;
    return box(x, y, c.X, c.Y, tol);
  };
  // In a batch the grid gives the customers near the point in record
  // order: the last one not after start that matches is the scan's answer.
  static thread_local std::vector<int32_t> near;
  if (location_index().custs_near(x, y, tol, near)) {
    for (auto it = near.rbegin(); it != near.rend(); ++it)
      if (*it <= start && found(*it)) return *it;
    return 0;
  }
  for (int32_t i = start; i >= 1; --i)
    if (found(i)) return i;
  return 0;
}
}  // namespace

NV_EXPORT int32_t FindCustFuzzy(double x, double y, float tol, int32_t start) {
  return cust_fuzzy(x, y, tol, start, nullptr);
}

NV_EXPORT int32_t FindCustFuzzyOnce(double x, double y, float tol, int32_t start, const uint8_t* done) {
  return cust_fuzzy(x, y, tol, start, done);
}

// Entries start at list[1]; list[0] is not written. The given customer is listed without a
// visibility check, followed by later records only, so a match with a lower number is not
// reported.
NV_EXPORT int32_t FindCustMultiRno(int32_t customer, int32_t* list) {
  WaitCursor wait;
  const auto& r = records();
  if (!list || customer < 1 || customer > cust_count(r)) return 0;
  float t = static_cast<float>(display_setting(kCustomerSymbolSize) * 0.1);
  double tol = t < 0 ? view_height() * std::fabs(t) / 100 : t * view().CoordPerLength;
  // Half the symbol size is the limit: a setting of 30 gives 3 times CoordPerLength, halved to 1.5
  // times.
  tol /= 2;
  double cx, cy;
  customer_seen(r.cdt.data[customer], cx, cy);
  // Each customer is listed at most once, so count + 1 entries always hold
  // the list.
  int32_t n = 1;
  list[1] = customer;
  for (int32_t i = customer + 1; i <= cust_count(r); ++i) {
    const Cdt& c = r.cdt.data[i];
    const CXY* d = r.cxy.at(i);
    if (c.DataChanged < 0 || !d || d->UpdateMark == 0) continue;
    double sx, sy;
    customer_seen(c, sx, sy);
    if (box(cx, cy, sx, sy, tol)) list[++n] = i;
  }
  return n;
}

NV_EXPORT int32_t FindVTXY(int16_t cls, double x, double y) {
  WaitCursor wait;
  const auto& r = records();
  if (view_mode() == 2) y = lat_from_pict(y);
  double best = kFar;
  int32_t found = 0;
  for (int32_t i = 1; i <= vtx_count(r); ++i) {
    const Vtx& v = r.vtx.data[i];
    if (!vertex_in_class(v, cls, false)) continue;
    double sx, sy;
    iso_if_flag(v.X, v.Y, v.Z, sx, sy);
    const float d = fdist(x, y, sx, sy);
    // The nearest vertex wins at any distance, and the later record at equal distance.
    if (d <= best) best = d, found = i;
  }
  return found;
}

NV_EXPORT int32_t FindVTXYFuzzy(int16_t cls, double x, double y, float tol, int32_t* owner) {
  WaitCursor wait;
  const auto& r = records();
  if (view_mode() == 2) y = lat_from_pict(y);
  // Cleared before the scan so that a miss leaves 0. On a hit it receives the owner's Internal ID,
  // which is not a record number.
  if (owner) *owner = 0;
  for (int32_t i = 1; i <= vtx_count(r); ++i) {
    const Vtx& v = r.vtx.data[i];
    if (!vertex_in_class(v, cls, false)) continue;
    double sx, sy;
    iso_if_flag(v.X, v.Y, v.Z, sx, sy);
    if (fdist(x, y, sx, sy) <= tol) {
      if (owner) *owner = v.OwnerID;
      return i;
    }
  }
  return 0;
}

NV_EXPORT int32_t FindVTXYAssoc(int32_t item, int16_t cls, double x, double y) {
  WaitCursor wait;
  const auto& r = records();
  if (view_mode() == 2) y = lat_from_pict(y);
  // These values form an empty range, so an item out of range or without a display record yields
  // 0.
  int32_t first = 0, last = -1;
  if (cls == 1) {
    if (const PXY* d = (item >= 1 && item <= r.pdt.count) ? r.pxy.at(item) : nullptr)
      first = d->FirstVertex, last = d->LastVertex;
  } else if (cls == 2) {
    if (const CXY* d = (item >= 1 && item <= r.cdt.count) ? r.cxy.at(item) : nullptr)
      first = d->FirstVertex, last = d->LastVertex;
  } else {
    return 0;
  }
  // A two-point link has FirstVertex 0, and record 0 is not a vertex; the upper limit keeps the
  // range inside the vertex array.
  first = std::max(first, 1);
  last = std::min(last, vtx_count(r));
  double best = kFar;
  int32_t found = 0;
  for (int32_t i = first; i <= last; ++i) {
    const Vtx& v = r.vtx.data[i];
    // The narrower form of class 2 applies here, so vertices of types 5 and 7 within a customer's
    // range are passed over.
    if (!vertex_in_class(v, cls, true)) continue;
    double sx, sy;
    iso_if_flag(v.X, v.Y, v.Z, sx, sy);
    const float d = fdist(x, y, sx, sy);
    if (d <= best) best = d, found = i;
  }
  return found;
}
