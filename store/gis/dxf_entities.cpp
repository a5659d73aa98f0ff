// The simple entities of a DXF drawing: LINE, CIRCLE, ARC, POINT (and
// SHAPE) and SOLID, each stored as one record (a SOLID as two).
#include <cmath>

#include "store/gis/dxf_reader.h"

namespace nv::store {

namespace {

double plan_length(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// A circle or a point kept as the corners of its box, half a side h round
// (x, y), both placed.
int32_t store_box(DxfSection& s, const DxfCommon& e, int16_t type, double x, double y, double h,
                  double size) {
  double x1 = x - h, y1 = y + h, x2 = x + h, y2 = y - h;
  s.place(x1, y1);
  s.place(x2, y2);
  const int32_t k = s.add(e.handle, e.layer, e.colour, type, 1, 1.0f, x1, y1, 0, x2, y2, 0, 0, size);
  if (k < 0) return k;
  if (k == 0) s.expand(x1, y1), s.expand(x2, y2);
  return 0;
}

}  // namespace

int32_t ReadDxfLine(DxfSection& s) {
  DxfCommon e;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float z1 = 0, z2 = 0;
  int code = 0;
  while (s.group(code) && code != 0) {
    if (e.take(s, code)) continue;
    const double v = value_number(s.value);
    switch (code) {
      case 10:
        x1 = v;
        break;
      case 20:
        y1 = v;
        break;
      case 30:
        z1 = static_cast<float>(v);
        break;
      case 11:
        x2 = v;
        break;
      case 21:
        y2 = v;
        break;
      case 31:
        z2 = static_cast<float>(v);
        break;
      default:
        break;
    }
  }
  if (e.paper) return 0;
  s.place(x1, y1);
  s.place(x2, y2);
  s.place_z(z1);
  s.place_z(z2);
  const int32_t r =
      s.add(e.handle, e.layer, e.colour, 1, 1, 1.0f, x1, y1, z1, x2, y2, z2, 0, plan_length(x1, y1, x2, y2));
  if (r < 0) return r;
  if (r == 0) s.expand(x1, y1), s.expand(x2, y2);
  return 0;
}

int32_t ReadDxfCircle(DxfSection& s) {
  DxfCommon e;
  double cx = 0, cy = 0;
  float r = 0;
  int code = 0;
  while (s.group(code) && code != 0) {
    if (e.take(s, code)) continue;
    if (code == 10)
      cx = value_number(s.value);
    else if (code == 20)
      cy = value_number(s.value);
    else if (code == 40)
      r = static_cast<float>(value_number(s.value));
  }
  if (e.paper) return 0;
  if (r < 0) return -1;
  return store_box(s, e, 2, cx, cy, r, 2.0 * r);
}

int32_t ReadDxfArc(DxfSection& s) {
  DxfCommon e;
  double cx = 0, cy = 0, extrusion_z = 0;
  float r = 0, a0 = 0, a1 = 0;
  int code = 0;
  while (s.group(code) && code != 0) {
    if (e.take(s, code)) continue;
    const double v = value_number(s.value);
    switch (code) {
      case 10:
        cx = v;
        break;
      case 20:
        cy = v;
        break;
      case 40:
        r = static_cast<float>(v);
        break;
      case 50:
        a0 = static_cast<float>(v);
        break;
      case 51:
        a1 = static_cast<float>(v);
        break;
      case 230:
        extrusion_z = v;
        break;
      default:
        break;
    }
  }
  if (e.paper) return 0;
  double start = a0 * kDxfDegree, end = a1 * kDxfDegree;
  if (extrusion_z == -1) {
    // Seen from below: mirrored in x, and so running the other way round.
    cx = -cx;
    const double s0 = 540 * kDxfDegree - end, e0 = 540 * kDxfDegree - start;
    start = s0, end = e0;
  }
  if (!(r > 0)) return 0;
  s.place(cx, cy);
  const double placed_r = s.placed ? r * s.sx : r;
  const int32_t k = s.add(e.handle, e.layer, e.colour, 4, 1, 1.0f, cx, cy, 0, start, end, 0, placed_r,
                          placed_r * std::fabs(end - start));
  if (k < 0) return k;
  if (k == 0) s.expand(cx, cy);
  return 0;
}

int32_t ReadDxfPoint(DxfSection& s) {
  DxfCommon e;
  double x = 0, y = 0;
  int code = 0;
  while (s.group(code) && code != 0) {
    if (e.take(s, code)) continue;
    if (code == 10)
      x = value_number(s.value);
    else if (code == 20)
      y = value_number(s.value);
  }
  const double p = s.point_size;
  if (e.paper || !(p > 0)) return 0;
  return store_box(s, e, 5, x, y, p, 2 * p);
}

int32_t ReadDxfSolid(DxfSection& s) {
  DxfCommon e;
  constexpr int kCorners = 10;
  double cx[kCorners + 1] = {}, cy[kCorners + 1] = {};
  int n = 0, current = 0;  // current 0: no corner to give a y to
  int code = 0;
  bool ended = true;
  while (s.field(code, ended)) {
    if (e.take(s, code)) continue;
    if (code >= 10 && code <= 19) {
      // Corners past the table's end are passed over with their y.
      current = n < kCorners ? ++n : 0;
      if (current) cx[current] = value_number(s.value);
    } else if (code >= 20 && code <= 29) {
      if (current) cy[current] = value_number(s.value);
    }
  }
  if (ended) return 1;
  if (e.paper) return 0;
  const int32_t handle = e.handle != 0 ? e.handle : s.running;
  for (int c = 1; c <= n; c += 2) {
    // A corner not given repeats the one before, as a triangle's fourth does.
    const int d = c + 1 <= n ? c + 1 : c;
    double x1 = cx[c], y1 = cy[c], x2 = cx[d], y2 = cy[d];
    s.place(x1, y1);
    s.place(x2, y2);
    const int32_t k =
        s.add(handle, e.layer, e.colour, 9, 1, 1.0f, x1, y1, 0, x2, y2, 0, 0, plan_length(x1, y1, x2, y2));
    if (k < 0) return k;
    if (k == 1) break;
    s.expand(x1, y1), s.expand(x2, y2);
  }
  return 0;
}

}  // namespace nv::store
