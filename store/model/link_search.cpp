// Links by position: the link under the pointer, the link joining two
// places, the nearest pipe within a tolerance and the midpoint snap. Each
// measures the drawn shape: a straight line, a circular arc or a polyline.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/export.h"
#include "platform/place_grid.h"
#include "store/model/exports_annotation.h"
#include "store/model/location_index.h"
#include "store/model/search_geom.h"

namespace nv::store {

bool link_ends(int32_t link, LinkEnds& e) {
  const auto& r = records();
  const Pdt* p = (link >= 1 && link <= r.pdt.count) ? r.pdt.at(link) : nullptr;
  if (!p) return false;
  const Ndt* a = (p->FromNode >= 1 && p->FromNode <= r.ndt.count) ? r.ndt.at(p->FromNode) : nullptr;
  const Ndt* b = (p->ToNode >= 1 && p->ToNode <= r.ndt.count) ? r.ndt.at(p->ToNode) : nullptr;
  if (!a || !b) return false;
  e.ax = a->X, e.ay = a->Y, e.az = a->Z;
  e.bx = b->X, e.by = b->Y, e.bz = b->Z;
  return true;
}

bool link_arc(int32_t link, double ax, double ay, float az, double bx, double by, float bz, Arc& arc) {
  const auto& r = records();
  const Pdt* p = r.pdt.at(link);
  const PXY* d = r.pxy.at(link);
  if (!p || !d) return false;
  double radius = 0, mx = 0, my = 0;
  float s = 0, e = 0, w = 0, mh = 0;
  if (CalcArcGeometry(az, bz, &arc.cx, &arc.cy, &radius, &s, &e, &w, &mx, &my, &mh, ax, ay, bx, by,
                      d->LastVertex, p->GraphicLineStyle) != 0)
    return false;
  arc.r = std::fabs(radius);
  arc.s = s, arc.e = e;
  arc.mx = mx, arc.my = my;
  return true;
}

bool link_vertices(int32_t link, int32_t& first, int32_t& last) {
  const auto& r = records();
  const PXY* d = r.pxy.at(link);
  if (!d) return false;
  first = std::max(1, d->FirstVertex);
  last = std::min({d->LastVertex, r.vtx.count, r.vtx.slots - 1});
  return d->FirstVertex >= 1 && first <= last;
}

}  // namespace nv::store

using namespace nv::store;

namespace {

bool live(const Pdt& p) { return p.DataChanged >= 0; }

// The end or vertex as the pick search sees it.
void pick_point(double x, double y, float z, double& ox, double& oy) {
  if (iso_flag())
    iso_point(x, y, z, ox, oy);
  else
    ox = x, oy = y;
}

// The off-arc end that the nearest-point searches take.
void off_arc_end(const Arc& arc, double b, const LinkEnds& e, double& x, double& y) {
  bool from;
  if (arc.e >= arc.s) {
    from = b > arc.e;
  } else {
    const double w = (arc.e + kTwoPiSearch - arc.s) / 2;
    from = b < arc.e + w;
  }
  x = from ? e.ax : e.bx;
  y = from ? e.ay : e.by;
}

}  // namespace

namespace {

// The distance of link k from (x, y) as the pick search measures it: its
// ends, its drawn shape and (with label) its label; false for a link the
// filters leave out.
bool link_pick_distance(int32_t k, double x, double y, int16_t active_only, int16_t filter, int16_t label,
                        int32_t excluded_node, double& out) {
  const auto& r = records();
  const Pdt& p = r.pdt.data[k];
  const PXY* d = r.pxy.at(k);
  if (!live(p) || !d) return false;
  if (filter != 0 && d->SearchFilter == 0) return false;
  if (active_only != 0 && d->Active == 0) return false;
  if (excluded_node != 0 && (p.FromNode == excluded_node || p.ToNode == excluded_node)) return false;
  LinkEnds e;
  if (!link_ends(k, e)) return false;
  double best = kFar * 16;
  auto test = [&](double dd) {
    if (dd < best) best = dd;
  };
  double ax, ay, bx, by;
  pick_point(e.ax, e.ay, e.az, ax, ay);
  pick_point(e.bx, e.by, e.bz, bx, by);
  test(fdist(x, y, ax, ay));
  test(fdist(x, y, bx, by));
  out = best;
  switch (p.GraphicLineStyle) {
    case 0:
      test(point_to_segment_distance(ax, ay, bx, by, x, y));
      break;
    case 1:
    case 2: {
      Arc arc;
      // Off its arc only the ends count, and not the label.
      if (!link_arc(k, ax, ay, e.az, bx, by, e.bz, arc)) return true;
      double cx = arc.cx, cy = arc.cy;
      if (iso_flag()) iso_point(arc.cx, arc.cy, 0, cx, cy);
      const double b = GetBrg(cx, cy, x, y);
      if (!on_arc(b, arc.s, arc.e)) return true;
      test(fdist(x, y, cx + arc.r * std::cos(b), cy + arc.r * std::sin(b)));
      break;
    }
    case 4: {
      int32_t f, l;
      double px = ax, py = ay;
      if (link_vertices(k, f, l)) {
        for (int32_t v = f; v <= l; ++v) {
          const Vtx& vt = r.vtx.data[v];
          double qx, qy;
          pick_point(vt.X, vt.Y, vt.Z, qx, qy);
          test(point_to_segment_distance(px, py, qx, qy, x, y));
          px = qx, py = qy;
        }
      }
      test(point_to_segment_distance(px, py, bx, by, x, y));
      break;
    }
    default:
      break;
  }
  if (label != 0 && p.TextOffsetX != 0 && p.TextOffsetY != 0) {
    double lx = p.TextOffsetX, ly = p.TextOffsetY;
    if (iso_flag()) {
      lx = (p.TextOffsetX + p.TextOffsetY) * 0.8660254;
      ly = (p.TextOffsetY - p.TextOffsetX) * 0.5 + GetPipeTextZ(k);
    }
    test(fdist(x, y, lx, ly));
  }
  out = best;
  return true;
}

// A grid over the links' extents in plan view, for a batch of nearest-link
// searches while the links stay as they are: a search looks at the cells
// around its point, ring after ring, until no farther link can be nearer,
// and answers what the scan answers (the first link in record order at
// the least distance).
class NearestLinkIndex {
 public:
  void begin() {
    end();
    const auto& r = records();
    links_ = std::min(r.pdt.count, r.pdt.slots - 1);
    if (iso_flag() || links_ < 64) return;
    std::vector<Box>& boxes = boxes_;
    boxes.assign(size_t(links_) + 1, Box{});
    std::vector<char>& has = has_box_;
    has.assign(size_t(links_) + 1, 0);
    double gx0 = 1e300, gy0 = 1e300, gx1 = -1e300, gy1 = -1e300;
    for (int32_t k = 1; k <= links_; ++k) {
      const Pdt& p = r.pdt.data[k];
      LinkEnds e;
      if (!live(p) || !r.pxy.at(k) || !link_ends(k, e)) continue;
      Box b{std::min(e.ax, e.bx), std::min(e.ay, e.by), std::max(e.ax, e.bx), std::max(e.ay, e.by)};
      auto add = [&](double x, double y) {
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x),
        b.y1 = std::max(b.y1, y);
      };
      if (p.GraphicLineStyle == 1 || p.GraphicLineStyle == 2) {
        Arc arc;
        if (link_arc(k, e.ax, e.ay, e.az, e.bx, e.by, e.bz, arc)) {
          add(arc.cx - arc.r, arc.cy - arc.r);
          add(arc.cx + arc.r, arc.cy + arc.r);
        }
      } else if (p.GraphicLineStyle == 4) {
        int32_t f, l;
        if (link_vertices(k, f, l))
          for (int32_t v = f; v <= l; ++v) add(r.vtx.data[v].X, r.vtx.data[v].Y);
      }
      if (p.TextOffsetX != 0 && p.TextOffsetY != 0) add(p.TextOffsetX, p.TextOffsetY);
      if (!std::isfinite(b.x0) || !std::isfinite(b.y0) || !std::isfinite(b.x1) || !std::isfinite(b.y1)) {
        always_.push_back(k);
        continue;
      }
      boxes[size_t(k)] = b;
      has[size_t(k)] = 1;
      gx0 = std::min(gx0, b.x0), gy0 = std::min(gy0, b.y0), gx1 = std::max(gx1, b.x1),
      gy1 = std::max(gy1, b.y1);
    }
    if (!(gx1 >= gx0 && gy1 >= gy0)) return;
    const double w = std::max(nv::platform::place_span(gx0, gx1), 1e-9),
                 h = std::max(nv::platform::place_span(gy0, gy1), 1e-9);
    // About four links a cell, and never many more cells than links.
    const auto shape = nv::platform::place_grid_shape(
        w, h, std::max(std::sqrt(w * h / double(links_)) * 2, std::max(w, h) / 1024), 4.0 * links_ + 16);
    cell_ = shape.cell;
    x0_ = gx0, y0_ = gy0;
    nx_ = shape.cols, ny_ = shape.rows;
    cells_.assign(size_t(nx_) * size_t(ny_), {});
    for (int32_t k = 1; k <= links_; ++k) {
      if (!has[size_t(k)]) continue;
      const Box& b = boxes[size_t(k)];
      const int32_t i0 = col(b.x0), i1 = col(b.x1), j0 = row(b.y0), j1 = row(b.y1);
      // A link across many cells is looked at by every search.
      if ((i1 - i0 + 1) * int64_t(j1 - j0 + 1) > 256) {
        always_.push_back(k);
        continue;
      }
      for (int32_t j = j0; j <= j1; ++j)
        for (int32_t i = i0; i <= i1; ++i) cells_[size_t(j) * size_t(nx_) + size_t(i)].push_back(k);
    }
    stamp_.assign(size_t(links_) + 1, 0);
    active_ = true;
  }
  // Every link whose box may reach into [x0, x1] x [y0, y1], in record
  // order; false when the index cannot answer (off, fewer links than it
  // knows, or a box over many cells): scan all. A link split meanwhile
  // keeps within its old box, and links appended since (the second halves)
  // go to every such search.
  bool links_in(double x0, double y0, double x1, double y1, std::vector<int32_t>& out) {
    const auto& r = records();
    const int32_t now = std::min(r.pdt.count, r.pdt.slots - 1);
    if (!active_ || iso_flag() || now < links_ || !std::isfinite(x0) || !std::isfinite(y0) ||
        !std::isfinite(x1) || !std::isfinite(y1) || x1 < x0 || y1 < y0)
      return false;
    for (int32_t k = std::max(seen_, links_) + 1; k <= now; ++k) appended_.push_back(k);
    seen_ = std::max(seen_, now);
    const int32_t i0 = col(x0), i1 = col(x1), j0 = row(y0), j1 = row(y1);
    if ((i1 - i0 + 1) * int64_t(j1 - j0 + 1) > 1024) return false;
    out.assign(always_.begin(), always_.end());
    out.insert(out.end(), appended_.begin(), appended_.end());
    for (int32_t j = j0; j <= j1; ++j)
      for (int32_t i = i0; i <= i1; ++i) {
        const auto& cell = cells_[size_t(j) * size_t(nx_) + size_t(i)];
        out.insert(out.end(), cell.begin(), cell.end());
      }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
  }
  void end() {
    active_ = false;
    seen_ = 0;
    appended_.clear();
    cells_.clear();
    always_.clear();
    stamp_.clear();
    boxes_.clear();
    has_box_.clear();
  }
  bool usable() const {
    const auto& r = records();
    return active_ && !iso_flag() && std::min(r.pdt.count, r.pdt.slots - 1) == links_;
  }
  // The nearest link nearer than best (which it lowers), 0 when none.
  int32_t nearest(double x, double y, double& best, int16_t active_only, int16_t filter, int16_t label,
                  int32_t excluded_node) {
    int32_t found = 0;
    walk(x, y, [&](int32_t k) {
      double d;
      if (found != 0 && nearer_than(k, x, y) > best) return best;
      if (link_pick_distance(k, x, y, active_only, filter, label, excluded_node, d) &&
          (d < best || (d == best && found != 0 && k < found)))
        best = d, found = k;
      return found != 0 ? best : kNone;
    });
    return found;
  }
  // The links at the least distance from (x, y) by dist (a link's least
  // distance, kNone for one left out), in record order. A link whose box
  // lies farther than the nearest found so far is not measured.
  void candidates(double x, double y, const std::function<double(int32_t)>& dist, std::vector<int32_t>& out) {
    out.clear();
    double best = kNone;
    walk(x, y, [&](int32_t k) {
      if (nearer_than(k, x, y) > best) return best;
      const double d = dist(k);
      if (d < best) {
        best = d;
        out.clear();
      }
      if (d == best && d < kNone) out.push_back(k);
      return best;
    });
    std::sort(out.begin(), out.end());
  }

 private:
  struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  static constexpr double kNone = 1e300;
  // No distance of link k from (x, y) is less than this: the distance to
  // its box, less the reach of the pick distance past a leg's end (a
  // hundredth of the leg) and a margin for single precision.
  double nearer_than(int32_t k, double x, double y) const {
    if (!has_box_[size_t(k)]) return -1;
    const Box& b = boxes_[size_t(k)];
    const double dx = std::max({b.x0 - x, 0.0, x - b.x1}), dy = std::max({b.y0 - y, 0.0, y - b.y1});
    return std::hypot(dx, dy) * (1 - 1e-6) - 0.0101 * std::hypot(b.x1 - b.x0, b.y1 - b.y0);
  }
  // Looks at each link of the cells around (x, y), ring after ring, once,
  // until the least distance look gives is nearer than any farther ring.
  template <class Look>
  void walk(double x, double y, Look look) {
    if (++generation_ == 0) std::fill(stamp_.begin(), stamp_.end(), 0), generation_ = 1;
    double best = kNone;
    auto once = [&](int32_t k) {
      if (stamp_[size_t(k)] == generation_) return;
      stamp_[size_t(k)] = generation_;
      best = look(k);
    };
    for (int32_t k : always_) once(k);
    const int32_t ci = col(x), cj = row(y);
    const int32_t rings = std::max({ci, nx_ - 1 - ci, cj, ny_ - 1 - cj});
    for (int32_t ring = 0; ring <= rings; ++ring) {
      // Every cell of a ring lies at least (ring - 1) cells from the point.
      // (A margin for distances rounded to single precision.)
      if (best < double(ring - 1) * cell_ * (1 - 1e-6)) break;
      for (int32_t j = cj - ring; j <= cj + ring; ++j) {
        if (j < 0 || j >= ny_) continue;
        const bool edge = j == cj - ring || j == cj + ring;
        for (int32_t i = ci - ring; i <= ci + ring; i += edge ? 1 : 2 * ring) {
          if (i >= 0 && i < nx_)
            for (int32_t k : cells_[size_t(j) * size_t(nx_) + size_t(i)]) once(k);
          if (ring == 0) break;
        }
      }
    }
  }
  // A place's cell, held within the grid before the cast: a point past any
  // whole number (or not a number) is in an edge cell.
  static int32_t cell_index(double v, double origin, double cell, int32_t n) {
    return int32_t(nv::platform::place_cell(v, origin, cell, 0, n - 1));
  }
  int32_t col(double x) const { return cell_index(x, x0_, cell_, nx_); }
  int32_t row(double y) const { return cell_index(y, y0_, cell_, ny_); }
  bool active_ = false;
  int32_t links_ = 0, nx_ = 0, ny_ = 0, seen_ = 0;
  std::vector<int32_t> appended_;
  double x0_ = 0, y0_ = 0, cell_ = 1;
  std::vector<std::vector<int32_t>> cells_;
  std::vector<int32_t> always_;
  std::vector<uint32_t> stamp_;
  uint32_t generation_ = 0;
  std::vector<Box> boxes_;
  std::vector<char> has_box_;
};

NearestLinkIndex& nearest_link_index() {
  static NearestLinkIndex index;
  return index;
}

}  // namespace

namespace nv::store {

bool nearest_link_candidates(double x, double y, const std::function<double(int32_t)>& dist,
                             std::vector<int32_t>& out) {
  NearestLinkIndex& index = nearest_link_index();
  if (!index.usable() || !std::isfinite(x) || !std::isfinite(y)) return false;
  index.candidates(x, y, dist, out);
  return true;
}

}  // namespace nv::store

NV_EXPORT int32_t BeginNearestLinkSearch() {
  nearest_link_index().begin();
  return 0;
}

NV_EXPORT int32_t EndNearestLinkSearch() {
  nearest_link_index().end();
  return 0;
}

NV_EXPORT int32_t FindPipeXY(double x, double y, float* best_in_out, int16_t active_only, int16_t filter,
                             int16_t label, int32_t excluded_node) {
  const auto& r = records();
  double best = best_in_out ? *best_in_out : kFar;
  int32_t found = 0;
  NearestLinkIndex& index = nearest_link_index();
  if (index.usable() && std::isfinite(x) && std::isfinite(y)) {
    found = index.nearest(x, y, best, active_only, filter, label, excluded_node);
  } else {
    const int32_t n = std::min(r.pdt.count, r.pdt.slots - 1);
    for (int32_t k = 1; k <= n; ++k) {
      double d;
      if (link_pick_distance(k, x, y, active_only, filter, label, excluded_node, d) && d < best)
        best = d, found = k;
    }
  }
  if (best_in_out) *best_in_out = static_cast<float>(best);
  return found;
}

NV_EXPORT int32_t FindPipeByLocation(double x1, double y1, float z1, double x2, double y2, float z2,
                                     const double* vx, const double* vy, int32_t vertex_count, float tol) {
  const auto& r = records();
  auto near3 = [&](const Ndt* n, double x, double y, float z) {
    return n && static_cast<float>(std::sqrt((n->X - x) * (n->X - x) + (n->Y - y) * (n->Y - y) +
                                             double(n->Z - z) * double(n->Z - z))) <= tol;
  };
  auto matches = [&](int32_t k) {
    const Pdt& p = r.pdt.data[k];
    if (!live(p)) return false;
    const Ndt* a = (p.FromNode >= 1 && p.FromNode <= r.ndt.count) ? r.ndt.at(p.FromNode) : nullptr;
    const Ndt* b = (p.ToNode >= 1 && p.ToNode <= r.ndt.count) ? r.ndt.at(p.ToNode) : nullptr;
    if (!near3(a, x1, y1, z1) || !near3(b, x2, y2, z2)) return false;
    if (p.GraphicLineStyle <= 2) return true;
    if (p.GraphicLineStyle != 4 || vertex_count == 0 || !vx || !vy) return false;
    int32_t f, l;
    if (!link_vertices(k, f, l) || l - f + 1 != vertex_count) return false;
    bool all = true;
    for (int32_t v = f; v <= l && all; ++v)
      all = fdist(r.vtx.data[v].X, r.vtx.data[v].Y, vx[v - f], vy[v - f]) <= tol;
    return all;
  };
  // The first link in record order that matches, as the scan finds it.
  static thread_local std::vector<int32_t> near;
  if (location_index().links_near(x1, y1, tol, near)) {
    for (int32_t k : near)
      if (matches(k)) return k;
    return 0;
  }
  const int32_t n = std::min(r.pdt.count, r.pdt.slots - 1);
  for (int32_t k = 1; k <= n; ++k)
    if (matches(k)) return k;
  return 0;
}

NV_EXPORT int32_t FindPipeClosePno(double x, double y, double tol) {
  WaitCursor wait;
  const auto& r = records();
  double best = kFar;
  int32_t found = 0;
  const double m = 1.1 * tol;
  auto take = [&](double px, double py, int32_t k) {
    const double d = std::hypot(px - x, py - y);
    if (d <= tol && d <= best) best = d, found = k;
  };
  auto leg = [&](double ax, double ay, double bx, double by, int32_t k, bool boxed) {
    if (boxed && (x < std::min(ax, bx) - m || x > std::max(ax, bx) + m || y < std::min(ay, by) - m ||
                  y > std::max(ay, by) + m))
      return;
    double px, py;
    float h;
    nearest_point_on_segment(0, 0, px, py, h, ax, ay, bx, by, x, y);
    take(px, py, k);
  };
  auto visit = [&](int32_t k) {
    const Pdt& p = r.pdt.data[k];
    const PXY* d = r.pxy.at(k);
    if (!live(p) || p.HydraulicType != 0 || !d || d->Active == 0) return;
    LinkEnds e;
    if (!link_ends(k, e)) return;
    switch (p.GraphicLineStyle) {
      case 0:
        leg(e.ax, e.ay, e.bx, e.by, k, false);
        break;
      case 1:
      case 2: {
        Arc arc;
        // A link whose arc cannot be formed is passed over; the others are
        // still searched.
        if (!link_arc(k, e.ax, e.ay, e.az, e.bx, e.by, e.bz, arc)) return;
        const double b = GetBrg(arc.cx, arc.cy, x, y);
        double px, py;
        if (on_arc(b, arc.s, arc.e)) {
          px = arc.cx + arc.r * std::cos(b), py = arc.cy + arc.r * std::sin(b);
        } else {
          off_arc_end(arc, b, e, px, py);
        }
        take(px, py, k);
        break;
      }
      case 4: {
        int32_t f, l;
        double px = e.ax, py = e.ay;
        if (link_vertices(k, f, l)) {
          for (int32_t v = f; v <= l; ++v) {
            leg(px, py, r.vtx.data[v].X, r.vtx.data[v].Y, k, true);
            px = r.vtx.data[v].X, py = r.vtx.data[v].Y;
          }
        }
        leg(px, py, e.bx, e.by, k, true);
        break;
      }
      default:
        break;
    }
  };
  // In a batch the grid gives the links whose extents reach the point's
  // box, in record order: the scan's answer, ties to the later link included.
  static thread_local std::vector<int32_t> near;
  if (nearest_link_index().links_in(x - m, y - m, x + m, y + m, near)) {
    for (int32_t k : near) visit(k);
    return found;
  }
  const int32_t n = std::min(r.pdt.count, r.pdt.slots - 1);
  for (int32_t k = 1; k <= n; ++k) visit(k);
  return found;
}

NV_EXPORT int32_t FindPipeCloseMid(double x, double y, double tol, double* ox, double* oy, float* oz) {
  WaitCursor wait;
  const auto& r = records();
  auto hit = [&](double mx, double my) {
    if (std::hypot(mx - x, my - y) > tol) return false;
    if (ox) *ox = mx;
    if (oy) *oy = my;
    if (oz) *oz = 0;
    return true;
  };
  const int32_t n = std::min(r.pdt.count, r.pdt.slots - 1);
  for (int32_t k = 1; k <= n; ++k) {
    const Pdt& p = r.pdt.data[k];
    const PXY* d = r.pxy.at(k);
    if (!live(p) || p.HydraulicType != 0 || !d || d->Active == 0) continue;
    LinkEnds e;
    if (!link_ends(k, e)) continue;
    if (p.GraphicLineStyle == 0) {
      if (hit((e.ax + e.bx) / 2, (e.ay + e.by) / 2)) return k;
    } else if (p.GraphicLineStyle == 1 || p.GraphicLineStyle == 2) {
      Arc arc;
      if (link_arc(k, e.ax, e.ay, e.az, e.bx, e.by, e.bz, arc) && hit(arc.mx, arc.my)) return k;
    } else if (p.GraphicLineStyle == 4) {
      int32_t f, l;
      double px = e.ax, py = e.ay;
      if (link_vertices(k, f, l)) {
        for (int32_t v = f; v <= l; ++v) {
          if (hit((px + r.vtx.data[v].X) / 2, (py + r.vtx.data[v].Y) / 2)) return k;
          px = r.vtx.data[v].X, py = r.vtx.data[v].Y;
        }
      }
      if (hit((px + e.bx) / 2, (py + e.by) / 2)) return k;
    }
  }
  return 0;
}
