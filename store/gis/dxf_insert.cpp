// INSERT: a block's records copied into the drawing, moved from the block's
// base point to the insertion point, scaled, mirrored and turned. Blocks are
// expanded one level deep: an INSERT inside a block definition copies
// nothing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/ansi.h"
#include "store/gis/dxf_reader.h"
#include "store/model/exports_records.h"

namespace nv::store {

namespace {

struct Placement {
  double bx = 0, by = 0;  // the block's base point
  double sx = 1, sy = 1;  // effective scales, the sign a mirror
  double cos_r = 1, sin_r = 0, rotation = 0;
  double ix = 0, iy = 0;

  void point(double& x, double& y) const {
    const double u = (x - bx) * sx, v = (y - by) * sy;
    x = u * cos_r - v * sin_r + ix;
    y = u * sin_r + v * cos_r + iy;
  }
  // A direction: scaled and turned, not moved.
  void direction(double& x, double& y) const {
    const double u = x * (sx < 0 ? -1 : 1), v = y * (sy < 0 ? -1 : 1);
    x = u * cos_r - v * sin_r;
    y = u * sin_r + v * cos_r;
  }
  // The angles of an arc running counter-clockwise from start to end; a
  // mirror turns it round, so the two change places.
  void angles(double& start, double& end) const {
    if (sx > 0 && sy > 0) {
      start += rotation, end += rotation;
      return;
    }
    auto map = [&](double a) {
      return GetBrg(0, 0, std::cos(a) * (sx < 0 ? -1 : 1), std::sin(a) * (sy < 0 ? -1 : 1)) + rotation;
    };
    const double s = map(start), e = map(end);
    if ((sx < 0) != (sy < 0))
      start = e, end = s;
    else
      start = s, end = e;
  }
};

}  // namespace

int32_t ReadDxfInsert(DxfSection& s) {
  std::string name;
  int16_t layer = 0;
  int32_t colour = 0;
  bool paper = false;
  double ix = 0, iy = 0;
  float xs = 1, ys = 1, rotation = 0;
  int code = 0;
  while (s.group(code) && code != 0) {
    switch (code) {
      case 2:
        name = s.value;
        break;
      case 8:
        FindDxfLayer(s, s.value, layer, colour);
        break;
      case 10:
        ix = value_number(s.value);
        break;
      case 20:
        iy = value_number(s.value);
        break;
      case 41:
        xs = static_cast<float>(value_number(s.value));
        break;
      case 42:
        ys = static_cast<float>(value_number(s.value));
        break;
      case 50:
        rotation = static_cast<float>(value_number(s.value));
        break;
      case 67:
        paper = to_int(value_number(s.value)) != 0;
        break;
      default:
        break;
    }
  }
  if (paper || !s.blocks || s.blocks->list.empty()) return 0;
  name = dxf_text(s, name);
  if (name.size() > kDxfLineLimit) name.resize(kDxfLineLimit);
  auto found = s.blocks->by_name.find(nv::platform::ascii_upper(name));
  if (found == s.blocks->by_name.end()) return 0;
  const DxfBlock& b = *found->second;
  s.place(ix, iy);
  Placement p;
  p.bx = b.base_x, p.by = b.base_y;
  p.sx = xs * (s.placed ? s.sx : 1.0);
  p.sy = ys * (s.placed ? s.sy : 1.0);
  p.rotation = rotation * kDxfDegree;
  p.cos_r = std::cos(p.rotation), p.sin_r = std::sin(p.rotation);
  p.ix = ix, p.iy = iy;
  const double size_scale = std::max(std::fabs(p.sx), std::fabs(p.sy));
  const Dxf* rec = b.rec.Entities;
  const int32_t n = std::min(b.rec.EntityCount, b.rec.EntityCapacity - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const Dxf& from = rec[i];
    // The records of one block entity (a polyline's segments, a solid's
    // halves) stay one run in the copy.
    if (i == 1 || from.Handle != rec[i - 1].Handle) ++s.running;
    if (s.count + 1 > s.limit) return -1;
    ++s.count;
    if (s.count >= s.capacity || s.count >= s.row->EntityCapacity) {
      if (GrowDxfEntities(s.capacity, s.increment, *s.row) != 0) {
        --s.count;
        return -1;
      }
    }
    Dxf& to = s.row->Entities[s.count];
    to = from;
    to.Layer = layer;
    to.Colour = colour;
    to.Handle = s.running;
    to.Highlight = 0;
    to.Text = nullptr;
    if (from.Text) {
      const size_t len = std::strlen(from.Text);
      to.Text = static_cast<char*>(std::malloc(len + 1));
      if (!to.Text) {
        --s.count;
        return -1;
      }
      std::memcpy(to.Text, from.Text, len + 1);
    }
    switch (from.Type) {
      case 2: {
        // A circle is rebuilt round its moved centre: turning its corners
        // would change its radius.
        double cx = (from.X1 + from.X2) / 2, cy = (from.Y1 + from.Y2) / 2;
        const double r = std::fabs(from.X2 - from.X1) / 2 * std::fabs(p.sx);
        p.point(cx, cy);
        to.X1 = cx - r, to.Y1 = cy + r, to.X2 = cx + r, to.Y2 = cy - r;
        s.expand(to.X1, to.Y1), s.expand(to.X2, to.Y2);
        break;
      }
      case 1:
      case 5:
      case 8:
      case 9:
      case 3:
      case 13:
        p.point(to.X1, to.Y1);
        p.point(to.X2, to.Y2);
        s.expand(to.X1, to.Y1), s.expand(to.X2, to.Y2);
        break;
      case 23:
        p.point(to.X1, to.Y1);
        p.direction(to.X2, to.Y2);
        s.expand(to.X1, to.Y1);
        break;
      case 4:
      case 7:
        p.point(to.X1, to.Y1);
        to.Radius = static_cast<float>(from.Radius * std::fabs(p.sx));
        p.angles(to.X2, to.Y2);
        s.expand(to.X1, to.Y1);
        break;
      default:
        break;
    }
    // Texts turn with the insertion (tenths of a degree).
    if (from.Type == 3 || from.Type == 13 || from.Type == 23) {
      to.Radius = from.Radius + rotation * 10;
      to.TextHeight = static_cast<float>(from.TextHeight * size_scale);
    }
    to.Size = from.Size * size_scale;
  }
  return 0;
}

}  // namespace nv::store
