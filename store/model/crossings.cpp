// Two checks of the drawn network: nodes lying on a pipe they are not
// joined to (flagged 3), and pipes of one facility crossing without a node
// (marked with crossing symbols of facility 30006).
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/export.h"
#include "platform/place_grid.h"
#include "store/model/exports_annotation.h"
#include "store/model/exports_tables.h"
#include "store/model/search_geom.h"

using namespace nv::store;

namespace {

constexpr int16_t kCrossingFacility = 30006;

struct Seg {
  double x1, y1, x2, y2;
};

// The drawn segments of a straight or polyline link.
void link_segments(int32_t k, std::vector<Seg>& out) {
  // The caller's vector is reused, so it is emptied first; a link whose ends cannot be found
  // leaves it empty, and FindCrossings drops such links on that sign.
  out.clear();
  const auto& r = records();
  LinkEnds e;
  if (!link_ends(k, e)) return;
  double px = e.ax, py = e.ay;
  int32_t f, l;
  // A polyline style without vertices falls through to the single segment below, so it is handled
  // as a straight link.
  if (r.pdt.data[k].GraphicLineStyle == 4 && link_vertices(k, f, l)) {
    for (int32_t v = f; v <= l; ++v) {
      out.push_back({px, py, r.vtx.data[v].X, r.vtx.data[v].Y});
      px = r.vtx.data[v].X, py = r.vtx.data[v].Y;
    }
  }
  // Closes the path at the far end: a link with two vertices gives three segments, a straight one
  // gives one, in drawing order from the first end.
  out.push_back({px, py, e.bx, e.by});
}

// Snaps rounding residue to an exact zero, which intersect tests for with ==. The cosine of a
// right angle comes out near 6e-17 in floating point; without this a vertical pipe would miss its
// own branch and be divided by that residue.
float small_zero(double v) {
  const float f = static_cast<float>(v);
  return std::fabs(f) < 0.0000005f ? 0.0f : f;
}

// Finds where the endless lines through two segments meet; whether the point lies on the segments
// is left to in_box. False for parallel lines, which includes pipes lying on top of each other.
bool intersect(const Seg& a, const Seg& b, double& x, double& y) {
  const double ta = GetBrg(a.x1, a.y1, a.x2, a.y2), tb = GetBrg(b.x1, b.y1, b.x2, b.y2);
  const double ca = small_zero(std::cos(ta)), sa = small_zero(std::sin(ta));
  const double cb = small_zero(std::cos(tb)), sb = small_zero(std::sin(tb));
  // A vertical b fixes x at once, and y follows along a. With a from (0,0) to (10,10) and b from
  // (4,0) to (4,8), x is 4 and y is 0 + 4 = 4.
  if (cb == 0) {
    if (ca == 0) return false;
    x = b.x1;
    y = a.y1 + sa * (b.x1 - a.x1) / ca;
  } else if (sb == 0) {
    if (sa == 0) return false;
    y = b.y1;
    x = a.x1 + ca * (b.y1 - a.y1) / sa;
  } else {
    // Here s is the distance along a, found by eliminating b's own distance. For a from (0,0) to
    // (10,0) and b from (4,-4) to (12,4), k is 1.414 and s is 8, so the point is (8,0). Parallel
    // directions, opposite ones too, make both quotients equal and k zero.
    const double k = ca / cb - sa / sb;
    if (k == 0) return false;
    const double s = ((b.x1 - a.x1) / cb + (a.y1 - b.y1) / sb) / k;
    x = a.x1 + ca * s;
    y = a.y1 + sa * s;
  }
  return true;
}

// Enough to place a point on a segment only because the point is already on its line. The edges
// count as inside, so a touch at an end passes.
bool in_box(const Seg& s, double x, double y) {
  return x >= std::min(s.x1, s.x2) && x <= std::max(s.x1, s.x2) && y >= std::min(s.y1, s.y2) &&
         y <= std::max(s.y1, s.y2);
}

bool add_mark(double x, double y) {
  auto& a = annotation().ugd;
  // Records count from 1, so the new one goes at count + 1. The size asked for is never below what
  // the array already has, and count moves only after the resize succeeds, so a failure leaves the
  // records as they were.
  const int32_t n = a.count + 1;
  if (!resize_array(a, std::max(n, a.slots - 1))) return false;
  a.count = n;
  // The reference is taken after the resize, which may move the array. The record is then reset so
  // that no values of an earlier use of the slot remain.
  Ugd& g = a.data[n];
  g = Ugd{};
  g.GraphicID = ++annotation().max_graphic_id;
  g.X1 = x, g.Y1 = y;
  g.SymbolStyle = -111;
  g.LineWidth = -3;
  g.LineColor = -3;
  g.FacilityType = kCrossingFacility;
  graphic_facility_flags(g);
  return true;
}

// Items by the cells of a uniform grid their boxes cover, so that the pair
// and nearest-pipe tests look only at items that can meet; the results are
// those of testing every pair.
class BoxGrid {
 public:
  // Called once on a fresh grid, since it adds to the cells without emptying them. An item's
  // number is its place in boxes, so callers must keep their own arrays in the same order.
  void build(const std::vector<std::array<double, 4>>& boxes) {
    double w = 0;
    x0_ = y0_ = 1e300;
    double x1 = -1e300, y1 = -1e300;
    for (const auto& b : boxes) {
      w += (b[2] - b[0]) + (b[3] - b[1]);
      x0_ = std::min(x0_, b[0]), y0_ = std::min(y0_, b[1]);
      x1 = std::max(x1, b[2]), y1 = std::max(y1, b[3]);
    }
    if (boxes.empty()) return;
    // The cell side is the mean box side: boxes of 10 by 2 and 6 by 6 give 24 / 4 = 6. The span /
    // 256 terms keep a few tiny boxes in a wide model from needing a huge number of cells, and
    // 1e-9 keeps the side above zero when every box is the same point.
    cell_ = std::min(std::max({w / (2.0 * boxes.size()), nv::platform::place_span(x0_, x1) / 256,
                               nv::platform::place_span(y0_, y1) / 256, 1e-9}),
                     DBL_MAX);
    for (size_t i = 0; i < boxes.size(); ++i) {
      const auto& b = boxes[i];
      const int64_t ax = ix(b[0]), bx = ix(b[2]), ay = ix_y(b[1]), by = ix_y(b[3]);
      for (int64_t x = ax; x <= bx; ++x)
        for (int64_t y = ay; y <= by; ++y) cells_[key(x, y)].push_back(static_cast<int32_t>(i));
    }
  }
  // Items whose cells the box covers, ascending, each once.
  void query(double qx0, double qy0, double qx1, double qy1, std::vector<int32_t>& out) const {
    out.clear();
    if (cells_.empty()) return;
    const int64_t ax = ix(qx0), bx = ix(qx1), ay = ix_y(qy0), by = ix_y(qy1);
    for (int64_t x = ax; x <= bx; ++x)
      for (int64_t y = ay; y <= by; ++y) {
        auto it = cells_.find(key(x, y));
        if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
      }
    // A box covering several cells is found once in each of them, so repeats must go. The
    // ascending order also lets FindCrossings take its pairs in the order of its items.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }

 private:
  int64_t ix(double x) const { return nv::platform::place_cell(x, x0_, cell_, -1, 300); }
  int64_t ix_y(double y) const { return nv::platform::place_cell(y, y0_, cell_, -1, 300); }
  static uint64_t key(int64_t a, int64_t b) {
    // Adding 2 makes the lowest index, -1, positive before the unsigned cast. With indices from -1
    // to 300 the second term is at most 302, far below the multiplier, so two cells never share a
    // key.
    return static_cast<uint64_t>(a + 2) * 1000003ull + static_cast<uint64_t>(b + 2);
  }
  double x0_ = 0, y0_ = 0, cell_ = 1;
  std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
};

// The index is checked before any record is read, because it may come straight from a caller's
// list. Only active links drawn straight or as polylines pass; arcs take no part in the crossing
// search.
bool crossing_candidate(const RecordStore& r, int32_t k) {
  if (k < 1 || k > r.pdt.count) return false;
  const Pdt& p = r.pdt.data[k];
  const PXY* d = r.pxy.at(k);
  return p.DataChanged >= 0 && p.HydraulicType == 0 && d && d->Active != 0 &&
         (p.GraphicLineStyle == 0 || p.GraphicLineStyle == 4);
}

}  // namespace

// The marks are only flagged as deleted: they keep their places and count does not shrink, so
// indices held elsewhere still point to the same records.
NV_EXPORT int32_t DeleteCrossings() {
  auto& a = annotation().ugd;
  for (int32_t i = 1; i <= a.count && i < a.slots; ++i)
    if (a.data[i].FacilityType == kCrossingFacility) a.data[i].Deleted = 1;
  return 1;
}

// Flags each node whose nearest pipe, among those it does not end, is closer than tol, and returns
// how many. The pipes are gathered once, then each node is measured against the few the grid
// offers plus every arc. No Flag is reset here, so a 3 from an earlier run stays.
NV_EXPORT int32_t FindIntersect(float tol, int16_t use_list, const int32_t* list) {
  WaitCursor wait;
  auto& r = records();
  // Slightly wider than tol, so that the box tests never drop a pipe that the strict distance test
  // at the end would accept.
  const double m = 1.1 * tol;
  // A list holds its length in element 0 and its node numbers from element 1.
  const int32_t nn = use_list && list ? list[0] : std::min(r.ndt.count, r.ndt.slots - 1);
  const int32_t nl = std::min(r.pdt.count, r.pdt.slots - 1);
  // The pipes that can hold a node, with their drawn boxes grown by the margin.
  struct Pipe {
    int32_t k;
    bool arc;
    Arc a;
    LinkEnds e;
    std::vector<Seg> segs;
  };
  std::vector<Pipe> pipes;
  std::vector<std::array<double, 4>> boxes;
  for (int32_t k = 1; k <= nl; ++k) {
    const Pdt& p = r.pdt.data[k];
    const PXY* d = r.pxy.at(k);
    if (p.HydraulicType != 0 || p.DataChanged < 0 || !d || !d->Display || !d->Report || !d->Active) continue;
    Pipe pi{k, false, {}, {}, {}};
    if (!link_ends(k, pi.e)) continue;
    std::array<double, 4> box;
    if (p.GraphicLineStyle == 1 || p.GraphicLineStyle == 2) {
      if (!link_arc(k, pi.e.ax, pi.e.ay, pi.e.az, pi.e.bx, pi.e.by, pi.e.bz, pi.a)) continue;
      pi.arc = true;
      box = {pi.a.cx - pi.a.r, pi.a.cy - pi.a.r, pi.a.cx + pi.a.r, pi.a.cy + pi.a.r};
      box = {std::min({box[0], pi.e.ax, pi.e.bx}), std::min({box[1], pi.e.ay, pi.e.by}),
             std::max({box[2], pi.e.ax, pi.e.bx}), std::max({box[3], pi.e.ay, pi.e.by})};
    } else if (p.GraphicLineStyle == 0 || p.GraphicLineStyle == 4) {
      link_segments(k, pi.segs);
      box = {1e300, 1e300, -1e300, -1e300};
      for (const Seg& sg : pi.segs)
        box = {std::min({box[0], sg.x1, sg.x2}), std::min({box[1], sg.y1, sg.y2}),
               std::max({box[2], sg.x1, sg.x2}), std::max({box[3], sg.y1, sg.y2})};
    } else {
      continue;
    }
    // An arc's nearest point may be an end far off its circle's box: such
    // pipes are tested from every node, as the pairwise walk does.
    if (pi.arc) box = {-1e300, -1e300, 1e300, 1e300};
    // Growing the boxes here lets each node be looked up as a bare point. One box is pushed for
    // each pipe, arcs included, so that boxes and pipes share their indices.
    boxes.push_back({box[0] - m, box[1] - m, box[2] + m, box[3] + m});
    pipes.push_back(std::move(pi));
  }
  std::vector<int32_t> arcs;
  for (size_t i = 0; i < pipes.size(); ++i)
    if (pipes[i].arc) arcs.push_back(static_cast<int32_t>(i));
  std::vector<std::array<double, 4>> grid_boxes;
  std::vector<int32_t> grid_items;
  for (size_t i = 0; i < pipes.size(); ++i)
    if (!pipes[i].arc) grid_boxes.push_back(boxes[i]), grid_items.push_back(static_cast<int32_t>(i));
  BoxGrid grid;
  grid.build(grid_boxes);
  std::vector<int32_t> near, cand;
  int32_t flagged = 0;
  for (int32_t j = 1; j <= nn; ++j) {
    const int32_t i = use_list && list ? list[j] : j;
    if (i < 1 || i > r.ndt.count) continue;
    Ndt& n = r.ndt.data[i];
    const NXY* nd = r.nxy.at(i);
    if (n.DataChanged < 0 || !nd || nd->Active == 0 || n.Flag < 0) continue;
    grid.query(n.X, n.Y, n.X, n.Y, near);
    cand.clear();
    // The grid numbers only the pipes that are not arcs, so its answers are turned back into
    // places in pipes.
    for (int32_t g : near) cand.push_back(grid_items[g]);
    cand.insert(cand.end(), arcs.begin(), arcs.end());
    std::sort(cand.begin(), cand.end());
    double best = kFar;
    int32_t pipe = 0;
    for (int32_t c : cand) {
      const Pipe& pi = pipes[c];
      const Pdt& p = r.pdt.data[pi.k];
      // A pipe that starts or ends at this node is at distance zero by design and would otherwise
      // always win.
      if (p.FromNode == i || p.ToNode == i) continue;
      double cx, cy;
      float h;
      if (pi.arc) {
        const double b = GetBrg(pi.a.cx, pi.a.cy, n.X, n.Y);
        // Within the arc's sweep the nearest point lies on the ray from the centre through the
        // node: for centre (0,0), radius 10 and a node at (0,12) it is (0,10), 2 away.
        if (on_arc(b, pi.a.s, pi.a.e)) {
          cx = pi.a.cx + pi.a.r * std::cos(b), cy = pi.a.cy + pi.a.r * std::sin(b);
        } else {
          bool from;
          if (pi.a.e >= pi.a.s)
            from = b > pi.a.e;
          else
            from = b < pi.a.e + (pi.a.e + kTwoPiSearch - pi.a.s) / 2;
          cx = from ? pi.e.ax : pi.e.bx, cy = from ? pi.e.ay : pi.e.by;
        }
        const double dd = std::hypot(cx - n.X, cy - n.Y);
        if (dd <= best) best = dd, pipe = pi.k;
        continue;
      }
      for (const Seg& sg : pi.segs) {
        // The grid compares whole cells and whole pipes, so a long polyline may come up for a node
        // far from most of its segments; this skips those cheaply.
        if (n.X < std::min(sg.x1, sg.x2) - m || n.X > std::max(sg.x1, sg.x2) + m ||
            n.Y < std::min(sg.y1, sg.y2) - m || n.Y > std::max(sg.y1, sg.y2) + m)
          continue;
        nearest_point_on_segment(0, 0, cx, cy, h, sg.x1, sg.y1, sg.x2, sg.y2, n.X, n.Y);
        const double dd = std::hypot(cx - n.X, cy - n.Y);
        if (dd <= best) best = dd, pipe = pi.k;
      }
    }
    // The comparison is strict: a node exactly tol away is not flagged, and a tol of 0 flags
    // nothing.
    if (pipe && best < tol) {
      n.Flag = 3;
      ++flagged;
    }
    // Stopping early keeps the flags already set, and the return value counts just those.
    if (CheckEscapeKey() == -1) break;
  }
  return flagged;
}

// Marks the points where two pipes of the same facility cross in plan and returns the number of
// marks added. With clear_old 0 the earlier marks stay, so a repeated run adds a second mark at
// the same point. A list should name each link once, as a link named twice is compared with
// itself.
NV_EXPORT int32_t FindCrossings(float tol, int16_t use_list, const int32_t* list, int16_t clear_old) {
  WaitCursor wait;
  auto& r = records();
  if (clear_old != 0) DeleteCrossings();
  std::vector<int32_t> links;
  if (use_list && list) {
    for (int32_t j = 1; j <= list[0]; ++j) links.push_back(list[j]);
  } else {
    for (int32_t k = 1; k <= std::min(r.pdt.count, r.pdt.slots - 1); ++k) links.push_back(k);
  }
  // Each candidate's segments and box, made once.
  struct Item {
    int32_t k;
    std::vector<Seg> segs;
    double x0, y0, x1, y1;
  };
  std::vector<Item> items;
  for (int32_t k : links) {
    if (!crossing_candidate(r, k)) continue;
    Item it{k, {}, 0, 0, 0, 0};
    link_segments(k, it.segs);
    if (it.segs.empty()) continue;
    it.x0 = it.y0 = kFar * 1e9;
    it.x1 = it.y1 = -kFar * 1e9;
    for (const Seg& s : it.segs) {
      it.x0 = std::min({it.x0, s.x1, s.x2}), it.x1 = std::max({it.x1, s.x1, s.x2});
      it.y0 = std::min({it.y0, s.y1, s.y2}), it.y1 = std::max({it.y1, s.y1, s.y2});
    }
    items.push_back(std::move(it));
  }
  // Pairs in order; pipes whose boxes are apart cannot cross, so only the
  // pairs the grid brings together are tested (the marks are the same).
  std::vector<std::array<double, 4>> boxes;
  // Pushed in the order of items, so that a number returned by the grid is directly an index into
  // items.
  for (const Item& it : items) boxes.push_back({it.x0, it.y0, it.x1, it.y1});
  BoxGrid grid;
  grid.build(boxes);
  std::vector<int32_t> near;
  int32_t marks = 0;
  for (size_t a = 0; a < items.size(); ++a) {
    const Item& A = items[a];
    const int16_t fac = r.pdt.data[A.k].FacilityType;
    grid.query(A.x0, A.y0, A.x1, A.y1, near);
    for (int32_t bi : near) {
      // Takes each pair once, from its lower item, and keeps a pipe from being paired with itself;
      // a polyline that crosses itself therefore gets no mark.
      if (bi <= static_cast<int32_t>(a)) continue;
      const Item& B = items[bi];
      if (r.pdt.data[B.k].FacilityType != fac) continue;
      // Sharing a grid cell does not mean the boxes meet, so they are compared exactly before the
      // segments are.
      if (B.x0 > A.x1 || B.x1 < A.x0 || B.y0 > A.y1 || B.y1 < A.y0) continue;
      for (size_t si = 0; si < A.segs.size(); ++si) {
        const Seg& sa = A.segs[si];
        for (const Seg& sb : B.segs) {
          double x, y;
          if (!intersect(sa, sb, x, y)) continue;
          // Pipes joined at a node meet at an end of the path, which is no crossing. Only the
          // start of A's first segment and the end of its last are exempt, not the vertices
          // between; the tolerance applies to x and y separately.
          if (si == 0 && std::fabs(x - sa.x1) <= tol && std::fabs(y - sa.y1) <= tol) continue;
          if (si + 1 == A.segs.size() && std::fabs(x - sa.x2) <= tol && std::fabs(y - sa.y2) <= tol) continue;
          // The point comes from endless lines, so it must lie on both segments. Two polylines may
          // cross several times, and each crossing gets its own mark.
          if (in_box(sa, x, y) && in_box(sb, x, y)) {
            // When no room can be made for another mark the search ends, and the marks already
            // added stay and are counted.
            if (!add_mark(x, y)) return marks;
            ++marks;
          }
        }
      }
    }
    if (CheckEscapeKey() == -1) break;
  }
  return marks;
}
