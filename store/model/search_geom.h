// Geometry the position searches, taps and crossings share: the view
// transforms, the nearest point of a segment and the pick distance to one,
// and the shape of a link.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui_hooks.h"
#include "store/draw/draw_vars.h"
#include "store/model/annotation.h"
#include "store/model/exports_records.h"

namespace nv::store {

inline constexpr double kFar = 9999999;
inline constexpr double kPiSearch = 3.1415926535;
inline constexpr double kTwoPiSearch = 6.2831855;
inline constexpr double kHalfPi = 1.5707964;

inline float fdist(double ax, double ay, double bx, double by) {
  return static_cast<float>(std::hypot(bx - ax, by - ay));
}

// The angle between the bearings a->p and a->b, folded into [0, pi].
inline double bearing_gap(double ax, double ay, double bx, double by, double px, double py) {
  double t = std::fabs(GetBrg(ax, ay, px, py) - GetBrg(ax, ay, bx, by));
  if (t > kPiSearch) t = kTwoPiSearch - t;
  return t;
}

// Point of segment AB nearest to P, with its height interpolated.
inline void nearest_point_on_segment(float ha, float hb, double& ox, double& oy, float& oh, double ax,
                                     double ay, double bx, double by, double px, double py) {
  const double d = std::hypot(px - ax, py - ay), l = std::hypot(bx - ax, by - ay);
  const double angle = bearing_gap(ax, ay, bx, by, px, py);
  if (angle > kHalfPi) {
    ox = ax, oy = ay, oh = ha;
    return;
  }
  const double p = std::cos(angle) * d;
  if (p >= l) {
    ox = bx, oy = by, oh = hb;
    return;
  }
  GetXY(ax, ay, GetBrg(ax, ay, bx, by), p, &ox, &oy);
  const float frac = static_cast<float>(p / l);
  oh = ha + frac * (hb - ha);
}

// The pick distance of the link searches: perpendicular within the
// segment's reach, kFar beyond it.
inline double point_to_segment_distance(double x1, double y1, double x2, double y2, double x, double y) {
  const float h = fdist(x1, y1, x, y), l = fdist(x1, y1, x2, y2);
  if (l * 1.01 < h) return kFar;
  double angle =
      std::fabs(static_cast<float>(GetBrg(x1, y1, x, y)) - static_cast<float>(GetBrg(x1, y1, x2, y2)));
  if (angle > kPiSearch) angle = kTwoPiSearch - angle;
  if (angle > kHalfPi) {
    if (h / l > 0.01) return kFar;
    angle = kHalfPi;
  }
  return static_cast<float>(h * std::sin(angle));
}

inline const DrawState& view() { return draw_state(); }
inline bool iso_flag() { return draw_state().IsoView != 0; }
inline int16_t view_mode() { return draw_state().ProjMode; }
inline double view_height() { return draw_state().ViewTop - draw_state().ViewBottom; }
inline int32_t display_setting(int k) { return view_setting(k); }
inline double geo_y(double y) {
  const auto& s = draw_state();
  return CalcGeoY(y, s.ViewLeft, s.ViewTop, s.ViewRight, s.ViewBottom, s.WebMapZoom);
}
inline double lat_from_pict(double y) {
  const auto& s = draw_state();
  return CalcLatFromPictY(y, s.ViewLeft, s.ViewTop, s.ViewRight, s.ViewBottom, s.WebMapZoom);
}
// Back from the isometric plane to plan coordinates, at height h.
inline void plan_from_iso(double xi, double yi, float h, double& x, double& y) {
  const double u = xi / 0.8660254;
  y = (u + 2 * (yi - h)) / 2;
  x = u - y;
}

// The wait cursor while a long search runs.
struct WaitCursor {
  WaitCursor() { nv::platform::set_wait_cursor(true); }
  ~WaitCursor() { nv::platform::set_wait_cursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// A bearing b on the arc from start s to end e (counter-clockwise).
inline bool on_arc(double b, double s, double e) { return e >= s ? (b >= s && b <= e) : (b >= s || b <= e); }

}  // namespace nv::store

namespace nv::store {

// A link's end nodes as stored.
struct LinkEnds {
  double ax = 0, ay = 0, bx = 0, by = 0;
  float az = 0, bz = 0;
};
// False when the link or one of its nodes is not in the arrays.
bool link_ends(int32_t link, LinkEnds& e);

struct Arc {
  double cx = 0, cy = 0, r = 0;
  double s = 0, e = 0;  // start and end bearings, counter-clockwise
  double mx = 0, my = 0;
};
// The arc of an arc link between the ends given; false when it cannot be
// formed.
bool link_arc(int32_t link, double ax, double ay, float az, double bx, double by, float bz, Arc& arc);

// The vertex range of a polyline link, clamped to the vertex array; false
// when it holds none.
bool link_vertices(int32_t link, int32_t& first, int32_t& last);

// In a batch of nearest-link searches (BeginNearestLinkSearch): the links
// at the least distance from (x, y) by dist (a link's least distance, or a
// huge one for a link left out), in record order; every other link is
// farther. False outside a batch: scan all.
bool nearest_link_candidates(double x, double y, const std::function<double(int32_t)>& dist,
                             std::vector<int32_t>& out);

}  // namespace nv::store
