// Taps and service lines: the point of a link or of a customer's service
// line nearest to a given point, its height and the leg it falls on.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/export.h"
#include "store/model/exports_annotation.h"
#include "store/model/search_geom.h"

using namespace nv::store;

namespace {

// The tap searches put the query point and the points of a line into one plane, measure there, and
// answer through the caller's pointers, which bring the query in and take the tap out. The shared
// draw state picks the plane, so the current view is part of the input. FindPipeTap answers for
// one given link, while FindPipeWithTap compares the links that may carry a tap. FindServiceTap
// builds on the first and stores its answer in the customer record. FindServiceLineTap starts its
// line from that stored tap, so the tap has to be set before it is asked.
float coincident_tol() { return records().unit_number[3]; }

// The test is per axis and strict: with a tolerance of 0.01, offsets of 0.009 in both x and y
// still coincide, while a tolerance of 0 makes nothing coincide.
bool close_xy(double ax, double ay, double bx, double by) {
  const float t = coincident_tol();
  return std::fabs(ax - bx) < t && std::fabs(ay - by) < t;
}

// The tap of an arc link: the circle point at the bearing from the centre,
// or an end when the bearing lies off the arc.
void arc_tap(const Arc& arc, double qx, double qy, const LinkEnds& e, double& tx, double& ty) {
  // The bearing runs counter-clockwise from the x axis, which is what lets cos and sin below turn
  // it straight into a point of the circle.
  const double b = GetBrg(arc.cx, arc.cy, qx, qy);
  // An arc may run through bearing 0: with a start of 5 and an end of 1, a bearing of 6 is on it
  // and one of 3 is not.
  if (on_arc(b, arc.s, arc.e)) {
    tx = arc.cx + arc.r * std::cos(b), ty = arc.cy + arc.r * std::sin(b);
    return;
  }
  bool to;
  if (arc.e >= arc.s) {
    to = b > arc.e;
  } else {
    const double w = (arc.e + kTwoPiSearch - arc.s) / 2;
    to = b < arc.e + w;
  }
  tx = to ? e.bx : e.ax;
  ty = to ? e.by : e.ay;
}

}  // namespace

NV_EXPORT float FindPipeTap(int32_t link, double* x, double* y, float* h, int16_t* leg, int16_t* legs,
                            int16_t* coincident, int16_t keep_tap, int16_t iso_arg) {
  const auto& r = records();
  // The query is copied first because the same pointers receive the result.
  const double qx0 = x ? *x : 0, qy0 = y ? *y : 0;
  const float q = h ? *h : 0;
  double tx = 0, ty = 0;
  float th = 0;
  int16_t best_leg = 0, leg_total = 0, flag = 0;
  double best = kFar;
  // Every return passes through here, so a link without a tap overwrites the caller's point and
  // height with 0 and returns kFar.
  auto out = [&]() {
    if (x) *x = tx;
    if (y) *y = ty;
    if (h) *h = th;
    if (leg) *leg = best_leg;
    if (legs) *legs = leg_total;
    if (coincident) *coincident = flag;
    return static_cast<float>(best);
  };
  // The order of the tests matters: link_ends is false for a link outside the arrays, so the
  // record is indexed only after it has passed.
  LinkEnds e;
  // No link, a deleted one or one without its nodes has no tap at all.
  if (link == 0 || !link_ends(link, e) || r.pdt.data[link].DataChanged < 0) return out();
  const Pdt& p = r.pdt.data[link];
  const bool iso = view_mode() == 1 && iso_arg != 0;
  const bool geo = view_mode() == 2;
  auto tf = [&](double px, double py, float pz, double& ox, double& oy) {
    if (iso)
      iso_point(px, py, pz, ox, oy);
    else if (geo)
      ox = px, oy = geo_y(py);
    else
      ox = px, oy = py;
  };
  double qx, qy, ax, ay, bx, by;
  tf(qx0, qy0, q, qx, qy);
  tf(e.ax, e.ay, e.az, ax, ay);
  tf(e.bx, e.by, e.bz, bx, by);
  switch (p.GraphicLineStyle) {
    case 0:
      nearest_point_on_segment(e.az, e.bz, tx, ty, th, ax, ay, bx, by, qx, qy);
      best = fdist(tx, ty, qx, qy);
      // Coincidence is judged on the stored ends, not the viewed ones. No fraction along such a
      // link means anything, so the height is the mean: ends at 10 and 20 give 15.
      if (close_xy(e.ax, e.ay, e.bx, e.by)) {
        flag = 1;
        th = (e.az + e.bz) / 2;
      }
      break;
    case 1:
    case 2: {
      Arc arc;
      if (!link_arc(link, e.ax, e.ay, e.az, e.bx, e.by, e.bz, arc)) return out();
      double px = qx, py = qy;
      // The arc is formed from the stored ends, so the query has to go back to plan coordinates
      // before its bearing is taken; in the geographic view that is simply the y passed in.
      if (iso && iso_flag()) plan_from_iso(qx, qy, q, px, py);
      if (geo) py = qy0;
      arc_tap(arc, px, py, e, tx, ty);
      // An arc's height is not interpolated: the tap takes the height of the second end wherever
      // it falls.
      th = e.bz;
      best = fdist(tx, ty, px, py);
      break;
    }
    case 4: {
      int32_t f, l;
      const bool has = link_vertices(link, f, l);
      double sx = ax, sy = ay;
      float sz = e.az;
      int16_t n = 0;
      // Measures one leg from the running start (sx, sy, sz) and then moves that start to the
      // leg's end. The last four arguments are the same leg in stored coordinates, for the
      // coincidence test.
      auto leg_to = [&](double ex, double ey, float ez, double rx0, double ry0, double rx1, double ry1) {
        ++n;
        double nx, ny;
        float nz;
        nearest_point_on_segment(sz, ez, nx, ny, nz, sx, sy, ex, ey, qx, qy);
        const float d = fdist(nx, ny, qx, qy);
        // Strictly nearer, so a tap on a shared vertex belongs to the earlier leg. The flag is
        // reset with each new best and so describes the chosen leg alone.
        if (d < best) {
          best = d, tx = nx, ty = ny, th = nz, best_leg = n, flag = 0;
          if (close_xy(rx0, ry0, rx1, ry1)) flag = 1;
        }
        sx = ex, sy = ey, sz = ez;
      };
      double rx = e.ax, ry = e.ay;
      if (has) {
        for (int32_t v = f; v <= l; ++v) {
          const Vtx& vt = r.vtx.data[v];
          double vx, vy;
          tf(vt.X, vt.Y, vt.Z, vx, vy);
          leg_to(vx, vy, vt.Z, rx, ry, vt.X, vt.Y);
          rx = vt.X, ry = vt.Y;
        }
      }
      // The closing leg to the second end is also the sole leg when there are no vertices; three
      // vertices make four legs.
      leg_to(bx, by, e.bz, rx, ry, e.bx, e.by);
      leg_total = n;
      break;
    }
    default:
      return out();
  }
  // Straight and polyline taps were measured in picture y and need turning back to latitude; an
  // arc's tap was found in stored coordinates already.
  if (geo && (p.GraphicLineStyle == 0 || p.GraphicLineStyle == 4)) ty = lat_from_pict(ty);
  // Unless the caller keeps such taps, one within the tolerance of an end gives way to the query
  // point itself. Height, leg and distance stay those of the tap found.
  if (keep_tap == 0) {
    const float t = coincident_tol();
    if (fdist(tx, ty, e.ax, e.ay) <= t || fdist(tx, ty, e.bx, e.by) <= t) tx = qx0, ty = qy0;
  }
  return out();
}

NV_EXPORT int32_t FindPipeWithTap(double* x, double* y, float* h, int32_t exclude) {
  WaitCursor wait;
  const auto& r = records();
  double qx = x ? *x : 0, qy = y ? *y : 0;
  if (x) *x = 0;
  if (y) *y = 0;
  if (h) *h = 0;
  // Here the query's y arrives as picture y and the search runs in latitude, so tf has no
  // geographic case.
  if (view_mode() == 2) qy = lat_from_pict(qy);
  double best = 100000000;
  int32_t found = 0;
  double tx = 0, ty = 0;
  float th = 0;
  auto tf = [&](double px, double py, float pz, double& ox, double& oy) {
    if (iso_flag())
      iso_point(px, py, pz, ox, oy);
    else
      ox = px, oy = py;
  };
  // Offers each point of link k that may be its tap, with whether a tie
  // goes to it, in the order the scan takes them.
  auto visit = [&](int32_t k, auto&& offer) {
    const Pdt& p = r.pdt.data[k];
    const PXY* d = r.pxy.at(k);
    // A link refused here offers nothing, which leaves its least distance at 1e300 in the batch
    // search.
    if (k == exclude || p.HydraulicType != 0 || p.DataChanged < 0 || !d || d->Active == 0) return;
    LinkEnds e;
    if (!link_ends(k, e)) return;
    double ax, ay, bx, by;
    tf(e.ax, e.ay, e.az, ax, ay);
    tf(e.bx, e.by, e.bz, bx, by);
    double px, py;
    float pz;
    if (p.GraphicLineStyle == 0) {
      nearest_point_on_segment(e.az, e.bz, px, py, pz, ax, ay, bx, by, qx, qy);
      offer(fdist(px, py, qx, qy), px, py, pz, true);
    } else if (p.GraphicLineStyle == 4) {
      int32_t f, l;
      double sx = ax, sy = ay;
      float sz = e.az;
      if (link_vertices(k, f, l)) {
        for (int32_t v = f; v <= l; ++v) {
          const Vtx& vt = r.vtx.data[v];
          double vx, vy;
          tf(vt.X, vt.Y, vt.Z, vx, vy);
          nearest_point_on_segment(sz, vt.Z, px, py, pz, sx, sy, vx, vy, qx, qy);
          offer(fdist(px, py, qx, qy), px, py, pz, false);
          sx = vx, sy = vy, sz = vt.Z;
        }
      }
      nearest_point_on_segment(sz, e.bz, px, py, pz, sx, sy, bx, by, qx, qy);
      offer(fdist(px, py, qx, qy), px, py, pz, true);
    } else if (p.GraphicLineStyle == 1 || p.GraphicLineStyle == 2) {
      Arc arc;
      if (!link_arc(k, e.ax, e.ay, e.az, e.bx, e.by, e.bz, arc)) return;
      double cx = qx, cy = qy;
      if (iso_flag()) plan_from_iso(qx, qy, e.az, cx, cy);
      arc_tap(arc, cx, cy, e, px, py);
      offer(fdist(px, py, cx, cy), px, py, e.bz, false);
    }
  };
  auto take = [&](int32_t k) {
    visit(k, [&](double dd, double px, double py, float pz, bool ties) {
      // On a tie a straight link or a polyline's closing leg replaces the earlier find: straight
      // links 7 and 12, both 3.5 away, answer 12. Inner legs and arcs must be strictly nearer.
      if (dd < best || (ties && dd == best)) best = dd, found = k, tx = px, ty = py, th = pz;
    });
  };
  // In a batch the grid names the links at the least distance: a farther
  // link's tap is always replaced later in the scan, so the scan over
  // these in record order answers as the scan over all, ties included.
  static thread_local std::vector<int32_t> near;
  const bool batch = nearest_link_candidates(
      qx, qy,
      [&](int32_t k) {
        double least = 1e300;
        visit(k, [&](double dd, double, double, float, bool) { least = std::min(least, dd); });
        return least;
      },
      near);
  if (batch) {
    for (int32_t k : near) take(k);
  } else {
    const int32_t n = std::min(r.pdt.count, r.pdt.slots - 1);
    for (int32_t k = 1; k <= n; ++k) take(k);
  }
  if (!found) return 0;
  // The inputs are passed by value, so writing the result over tx and ty is sound.
  if (iso_flag()) plan_from_iso(tx, ty, th, tx, ty);
  if (x) *x = tx;
  if (y) *y = ty;
  if (h) *h = th;
  return found;
}

NV_EXPORT int32_t FindServiceTap(int32_t customer, int32_t link, float tol) {
  auto& r = records();
  Cdt* c = (customer >= 1 && customer <= r.cdt.count) ? r.cdt.at(customer) : nullptr;
  // A customer at exactly 0, 0 counts as having no position.
  if (!c || (c->X == 0 && c->Y == 0)) return 0;
  // The tolerance matters only here, when the caller names no link.
  if (link == 0) link = FindPipeClosePno(c->X, c->Y, tol);
  if (link == 0) return 0;
  double x = c->X, y = c->Y;
  float h = c->Z;
  int16_t leg, legs, flag;
  // Keeping the tap leaves it on the link even close to an end, and the last 0 rules out isometric
  // coordinates, since the record holds plan ones.
  FindPipeTap(link, &x, &y, &h, &leg, &legs, &flag, 1, 0);
  c->PipeRecord = link;
  c->TapX = x;
  c->TapY = y;
  return link;
}

// The return value is 0 in all cases; the leg number carries the answer, negative when no leg was
// chosen.
NV_EXPORT int32_t FindServiceLineTap(int32_t customer, double* x, double* y, float* h, int16_t* leg) {
  WaitCursor wait;
  const auto& r = records();
  const Cdt* c = (customer >= 1 && customer <= r.cdt.count) ? r.cdt.at(customer) : nullptr;
  const CXY* d = c ? r.cxy.at(customer) : nullptr;
  if (!c || !d || !x || !y) {
    if (leg) *leg = -1;
    return 0;
  }
  const double qx = *x, qy = *y;
  auto tf = [&](double px, double py, float pz, double& ox, double& oy) {
    if (iso_flag())
      iso_point(px, py, pz, ox, oy);
    else
      ox = px, oy = py;
  };
  // The points of the line from the tap to the customer.
  std::vector<std::array<double, 2>> pts;
  double px, py;
  tf(c->TapX, c->TapY, c->Z, px, py);
  pts.push_back({px, py});
  int32_t first = 0, last = -1;
  if (c->ServiceLineType == 4) {
    first = std::max(1, d->FirstVertex);
    last = std::min({d->LastVertex, r.vtx.count, r.vtx.slots - 1});
    // A first vertex below 1 means there are none, and the line is then a single leg from tap to
    // customer.
    for (int32_t v = first; d->FirstVertex >= 1 && v <= last; ++v) {
      tf(r.vtx.data[v].X, r.vtx.data[v].Y, r.vtx.data[v].Z, px, py);
      pts.push_back({px, py});
    }
  } else if (c->ServiceLineType != 0) {
    // Other line types have no legs to measure.
    *leg = -1;
    return 0;
  }
  tf(c->X, c->Y, c->Z, px, py);
  pts.push_back({px, py});

  int chosen = 0;
  if (c->ServiceLineType == 4) {
    double best = kFar;
    bool resting = false;
    const int n = static_cast<int>(pts.size()) - 1;
    for (int k = 1; k <= n; ++k) {
      const auto& s = pts[k - 1];
      const auto& t = pts[k];
      const double sq = std::hypot(qx - s[0], qy - s[1]);
      // A query resting on the start of a leg belongs to neither neighbour. The tiny best keeps
      // later legs from winning unless the query lies practically on them.
      if (sq <= 0.01) {
        resting = true;
        best = 0.000000001;
        continue;
      }
      const double angle = bearing_gap(s[0], s[1], t[0], t[1], qx, qy);
      const double len = std::hypot(t[0] - s[0], t[1] - s[1]);
      // The foot of the perpendicular must fall within the leg, but the last leg compares the
      // whole distance instead. For a leg of 10 and a query 6 away at angle 0.5, the reach is
      // 5.27, or 6 on the last leg, and the offset is 2.88.
      const double reach = k == n ? sq : std::cos(angle) * sq;
      if (std::cos(angle) >= 0 && len > reach && std::sin(angle) * sq < best) {
        best = std::sin(angle) * sq;
        chosen = k;
        resting = false;
      }
    }
    if (!chosen || resting) {
      // Without a leg the answer is the last vertex negated: a last vertex of 12 gives 13 here and
      // a leg of -12. With no vertices it is -1. The caller's point is left as it was.
      const int32_t after = d->FirstVertex >= 1 ? d->LastVertex + 1 : d->FirstVertex;
      if (leg) *leg = static_cast<int16_t>(std::min(-1, 1 - after));
      return 0;
    }
  }
  if (leg) *leg = static_cast<int16_t>(chosen);
  // A straight service line keeps leg 0 yet is measured between the first two points; numbered
  // legs run from point chosen - 1 to point chosen.
  const auto& s = pts[chosen == 0 ? 0 : chosen - 1];
  const auto& t = pts[chosen == 0 ? 1 : chosen];
  double nx, ny;
  float nz;
  nearest_point_on_segment(c->Z, c->Z, nx, ny, nz, s[0], s[1], t[0], t[1], qx, qy);
  if (iso_flag()) plan_from_iso(nx, ny, c->Z, nx, ny);
  *x = nx;
  *y = ny;
  if (h) *h = nz;
  return 0;
}
