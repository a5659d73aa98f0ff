// The multi-segment entities of a DXF drawing: POLYLINE with its VERTEX
// entities, LWPOLYLINE and SPLINE (its control polygon). Each segment is one
// record, straight or an arc from a bulge, all carrying the entity's handle
// so that they are drawn and picked as one run.
#include <cmath>
#include <vector>

#include "store/gis/dxf_reader.h"

namespace nv::store {

// Worked in full double precision: the library's bearing keeps 2 pi as a
// float, which would leave the ends of a long arc off its vertices.
bool bulge_arc(double ax, double ay, double bx, double by, double bulge, BulgeArc& arc) {
  constexpr double kTwoPi = 6.283185307179586;
  const double theta = 4 * std::atan(std::fabs(bulge));
  const double c = std::hypot(bx - ax, by - ay);
  const double r = c / (2 * std::sin(theta / 2));
  if (!(r > 0) || !std::isfinite(r)) return false;
  // From the chord's middle along its left normal (right for a negative
  // bulge) by r cos(theta / 2): beyond a half circle that turns back.
  const double off = r * std::cos(theta / 2) * (bulge > 0 ? 1 : -1);
  arc.cx = (ax + bx) / 2 - (by - ay) / c * off;
  arc.cy = (ay + by) / 2 + (bx - ax) / c * off;
  arc.r = r;
  auto bearing = [&](double x, double y) {
    const double a = std::atan2(y - arc.cy, x - arc.cx);
    return a < 0 ? a + kTwoPi : a;
  };
  // Counter-clockwise from start to end: from A to B, or B to A when the
  // bulge turns clockwise.
  arc.start = bulge > 0 ? bearing(ax, ay) : bearing(bx, by);
  arc.end = bulge > 0 ? bearing(bx, by) : bearing(ax, ay);
  if (arc.start >= kTwoPi) arc.start = 0;
  if (arc.end >= kTwoPi) arc.end = 0;
  return true;
}

namespace {

bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// One segment from a to b of a polyline: straight without a bulge, an arc
// with one. Points before placement; the segment's vertices widen the
// extents when it is stored.
int32_t segment(DxfSection& s, const DxfCommon& e, int32_t handle, double ax, double ay, float az, double bx,
                double by, float bz, double bulge, bool& stored) {
  stored = false;
  double px = ax, py = ay, qx = bx, qy = by;
  s.place(px, py);
  s.place(qx, qy);
  s.place_z(az);
  s.place_z(bz);
  int32_t k;
  if (bulge == 0) {
    k = s.add(handle, e.layer, e.colour, 8, 1, 1.0f, px, py, az, qx, qy, bz, 0, std::hypot(qx - px, qy - py));
  } else {
    BulgeArc a;
    if (!bulge_arc(ax, ay, bx, by, bulge, a)) return 0;
    s.place(a.cx, a.cy);
    const double r = s.placed ? a.r * s.sx : a.r;
    if (!(r > 0)) return 0;
    k = s.add(handle, e.layer, e.colour, 7, 1, 1.0f, a.cx, a.cy, az, a.start, a.end, 0, r,
              r * std::fabs(a.end - a.start));
  }
  if (k < 0) return k;
  if (k == 0) {
    stored = true;
    s.expand(px, py), s.expand(qx, qy);
  }
  return 0;
}

struct Vertex {
  double x = 0, y = 0, bulge = 0;
  float z = 0;
  bool paper = false;
};

}  // namespace

int32_t ReadDxfPolyline(DxfSection& s) {
  DxfCommon e;
  int flags = 0;
  bool mirror = false;
  int code = 0;
  bool got = false;
  while ((got = s.group(code)) && code != 0) {
    if (e.take(s, code)) continue;
    if (code == 70)
      flags = to_int(value_number(s.value));
    else if (code == 230)
      mirror = to_int(value_number(s.value)) < 0;
  }
  if (!got || !s.value_line()) return 0;
  const bool mesh = (flags & (16 | 32 | 64)) != 0, closed = (flags & 1) != 0;
  const bool keep = !e.paper && !mesh;
  const int32_t handle = e.handle != 0 ? e.handle : s.running;
  std::string name = s.value;
  Vertex first, prev;
  bool have = false, stored = false;
  for (;;) {
    if (starts(name, "SEQEND")) {
      SkipDxfEntity(s);
      if (closed && have && keep) {
        if (int32_t k =
                segment(s, e, handle, prev.x, prev.y, prev.z, first.x, first.y, first.z, prev.bulge, stored))
          return k;
      }
      return 0;
    }
    if (!starts(name, "VERTEX")) {
      // An entity without its SEQEND ends the polyline and is read as itself.
      s.in->unread(name);
      return 0;
    }
    Vertex v;
    int vflags = 0;
    while ((got = s.group(code)) && code != 0) {
      const double n = value_number(s.value);
      switch (code) {
        case 10:
          v.x = n;
          break;
        case 20:
          v.y = n;
          break;
        case 30:
          v.z = static_cast<float>(n);
          break;
        case 42:
          v.bulge = static_cast<float>(n);
          break;
        case 70:
          vflags = to_int(n);
          break;
        default:
          break;
      }
    }
    if (!got || !s.value_line()) return 0;
    name = s.value;
    if (vflags != 0 && vflags != 1 && vflags != 8 && vflags != 32) continue;
    if (mirror) {
      // Seen from below: x mirrored, and each arc bends the other way.
      v.x = -v.x;
      v.bulge = -v.bulge;
    }
    if (!have) {
      first = prev = v;
      have = true;
      continue;
    }
    if (keep) {
      if (int32_t k = segment(s, e, handle, prev.x, prev.y, prev.z, v.x, v.y, v.z, prev.bulge, stored))
        return k;
    }
    prev = v;
  }
}

int32_t ReadDxfLwPolyline(DxfSection& s) {
  DxfCommon e;
  int flags = 0;
  bool mirror = false;
  double closing_bulge = 0, pending = 0, x = 0;
  std::vector<Vertex> vertices;
  int code = 0;
  bool ended = true;
  while (s.field(code, ended)) {
    closing_bulge = 0;
    if (e.take(s, code)) continue;
    const double n = value_number(s.value);
    switch (code) {
      case 70:
        flags = to_int(n);
        break;
      case 10:
        x = n;
        break;
      case 20: {
        Vertex v;
        v.x = x, v.y = n, v.bulge = pending, v.paper = e.paper;
        pending = 0;
        vertices.push_back(v);
        break;
      }
      case 42:
        if (n != 0) pending = n;
        closing_bulge = n;
        break;
      case 230:
        mirror = n < 0;
        break;
      default:
        break;
    }
  }
  if (ended) return 1;
  const int32_t handle = e.handle != 0 ? e.handle : s.running;
  const int32_t before = s.count;
  int counted = 0;
  Vertex first, prev;
  bool have = false, stored = false;
  for (Vertex v : vertices) {
    if (v.paper) continue;
    if (mirror) v.x = -v.x, v.bulge = -v.bulge;  // extrusion (0, 0, -1)
    if (!have) {
      first = prev = v;
      have = true;
      continue;
    }
    if (v.bulge != 0) {
      // The bulge read after a vertex bends the segment that leaves it.
      if (int32_t k = segment(s, e, handle, prev.x, prev.y, 0, v.x, v.y, 0, v.bulge, stored)) return k;
      ++counted;
    } else if (std::hypot(v.x - prev.x, v.y - prev.y) >= 1e-6) {
      if (int32_t k = segment(s, e, handle, prev.x, prev.y, 0, v.x, v.y, 0, 0, stored)) return k;
      ++counted;
    }
    prev = v;
  }
  if (!(flags & 1) || e.paper || !have) return 0;
  if (s.count > before && s.last().Type == 7) {
    if (closing_bulge != 0) return 0;
    if (counted <= 1) {
      // Two vertices joined by one bulge: the other half of the circle.
      const Dxf a = s.last();
      const int32_t k =
          s.add(a.Handle, a.Layer, a.Colour, 7, 1, 1.0f, a.X1, a.Y1, a.Z1, a.Y2, a.X2, 0, a.Radius, a.Size);
      return k < 0 ? k : 0;
    }
  }
  const int32_t k = segment(s, e, handle, prev.x, prev.y, 0, first.x, first.y, 0, 0, stored);
  return k < 0 ? k : 0;
}

int32_t ReadDxfSpline(DxfSection& s) {
  DxfCommon e;
  int flags = 0;
  double x = 0, y = 0;
  Vertex first, prev;
  float last_z = 0;
  bool have = false, stored = false;
  int code = 0;
  bool ended = true;
  int32_t handle = 0;
  while (s.field(code, ended)) {
    if (e.take(s, code)) continue;
    const double n = value_number(s.value);
    if (code == 70)
      flags = to_int(n);
    else if (code == 10)
      x = n;
    else if (code == 20)
      y = n;
    else if (code == 30) {
      if (e.paper) continue;
      Vertex v;
      v.x = x, v.y = y, v.z = static_cast<float>(n);
      last_z = v.z;
      if (!have) {
        first = prev = v;
        have = true;
        continue;
      }
      handle = e.handle != 0 ? e.handle : s.running;
      if (int32_t k = segment(s, e, handle, prev.x, prev.y, 0, v.x, v.y, v.z, 0, stored)) return k;
      if (stored) prev = v;
    }
  }
  if (ended) return 1;
  if ((flags & 1) && !e.paper && have) {
    handle = e.handle != 0 ? e.handle : s.running;
    const int32_t k = segment(s, e, handle, prev.x, prev.y, 0, first.x, first.y, last_z, 0, stored);
    if (k < 0) return k;
  }
  return 0;
}

}  // namespace nv::store
