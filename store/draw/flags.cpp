// Flag markers of nodes, links, customers and user texts.
#include "store/draw/flags.h"

#include <algorithm>
#include <cmath>

#include "platform/export.h"
#include "store/draw/draw_objects.h"
#include "store/draw/draw_vars.h"
#include "store/draw/exports_draw.h"
#include "store/draw/shapes.h"
#include "store/draw/symbols.h"
#include "store/model/exports_records.h"
#include "store/model/records_state.h"
#include "store/model/search_geom.h"

namespace nv::store {
namespace {

// The staff leans 81 degrees from +X; the pennant's last side runs back at 261.
constexpr double kStaff = 1.4137166738510132;
// kStaff plus pi, the same line walked the other way, so a step along it from the pennant's outer
// corner stays parallel to the staff.
constexpr double kStaffBack = 4.555309327351013;

using Pt = WorldPt;
Pt along(Pt p, double d, double angle) { return {p.x + d * std::cos(angle), p.y + d * std::sin(angle)}; }

void draw_lines(std::initializer_list<Pt> pts) { world_polyline(pts); }

// With d = 100 the staff line runs 67 units from (x, y) to P0, P1 lies at 100, P2 is 50 to the
// right of it, and P3 is 33 back down, parallel to the staff. The line can stop at P0 because the
// polygon's edge from P0 to P1 draws the rest of the staff.
void flag_glyph(double x, double y, double d) {
  const Pt F{x, y};
  const double f = 0.33 * d;
  const Pt P0 = along(F, d - f, kStaff);
  const Pt P1 = along(F, d, kStaff);
  const Pt P2{P1.x + d / 2, P1.y};
  const Pt P3 = along(P2, f, kStaffBack);
  draw_lines({F, P0});
  const DcPoint v[4] = {WorldToDevicePt(P0.x, P0.y), WorldToDevicePt(P1.x, P1.y), WorldToDevicePt(P2.x, P2.y),
                        WorldToDevicePt(P3.x, P3.y)};
  // Polygon joins P3 back to P0 itself and fills with the brush selected in the context, so the
  // caller decides the pennant's fill.
  draw_state().DrawDC->Polygon(v, 4);
}

}  // namespace

double flag_size(float size) {
  // Only an exact 0 asks for the default; a view 400 wide and 300 high then gives 40.
  if (size != 0) return size;
  const auto& s = draw_state();
  return 0.1 * std::max(s.ViewRight - s.ViewLeft, s.ViewTop - s.ViewBottom);
}

bool projected_node(int32_t node, double& x, double& y, float& z) {
  const auto& r = records();
  const Ndt* n = (node >= 1 && node <= r.ndt.count) ? r.ndt.at(node) : nullptr;
  // Node numbers start at 1. On false, x, y and z keep their old values, so read them only after
  // true.
  if (!n) return false;
  x = n->X, y = n->Y, z = n->Z;
  project_point(x, y, z, GeoY::kOwnExtents);
  return true;
}

bool projected_vertex(int32_t vertex, double& x, double& y, float& z) {
  const Vtx* v = records().vtx.at(vertex);
  if (!v || vertex < 1) return false;
  x = v->X, y = v->Y, z = v->Z;
  project_point(x, y, z, GeoY::kOwnExtents);
  return true;
}

int32_t DrawFlagSymbol(int16_t pen_width, int32_t colour, float size, int16_t style, double x, double y) {
  auto* dc = draw_state().DrawDC;
  if (!dc) return 0;
  const double d = flag_size(size);
  // Half the pennant's height, which is both the symbol's size and the way to the pennant's
  // middle: for d = 100, m is 16.5 and the centre lies 83.5 up the staff and then 25 to the right,
  // half the pennant's width of 50.
  const double m = 0.5 * 0.33 * d;
  const double cx = x + std::cos(kStaff) * (d - m) + 0.25 * d;
  const double cy = y + std::sin(kStaff) * (d - m);
  if (colour >= 0) {
    ScopedPenBrush pb(dc, nv::platform::PS_SOLID, pen_width, static_cast<COLORREF>(colour));
    DrawSymbolFlat(style, static_cast<float>(m), 0, cx, cy);
  } else {
    DrawSymbolFlat(style, static_cast<float>(m), 0, cx, cy);
  }
  return 1;
}

int32_t DrawCrossedFlag(float size, double x, double y) {
  if (!draw_state().DrawDC) return 0;
  const double d = flag_size(size);
  const double h = 0.33 * d;
  const Pt F{x, y};
  const Pt Q1 = along(F, d - h, kStaff);
  const Pt Q2 = along(Q1, h, kStaff);
  const Pt Q3{Q2.x + 0.5 * d, Q2.y};
  const Pt Q4 = along(Q3, h, 4.5553093);
  // One stroke covers the staff, the outline and the diagonal from Q1 to Q3, which leaves just the
  // other diagonal for the second call.
  draw_lines({F, Q1, Q2, Q3, Q4, Q1, Q3});
  draw_lines({Q2, Q4});
  return 1;
}

int32_t DrawFlagSlash(int32_t pen_width, int32_t colour, int32_t pen_style, float size, double x, double y) {
  auto* dc = draw_state().DrawDC;
  if (!dc) return 0;
  const double d = flag_size(size);
  const Pt F{x, y};
  // 0.67 d is d less the pennant's height of 0.33 d, so the slash runs from the pennant's lower
  // corner at the staff to its upper outer corner and fits a flag drawn with the same point and
  // size.
  const Pt a = along(F, 0.67 * d, kStaff);
  const Pt top = along(F, d, kStaff);
  const Pt b{top.x + 0.5 * d, top.y};
  if (colour >= 0) {
    ScopedPenBrush pb(dc, static_cast<uint16_t>(pen_style), static_cast<int16_t>(pen_width),
                      static_cast<COLORREF>(colour));
    draw_lines({a, b});
  } else {
    draw_lines({a, b});
  }
  return 1;
}

// Finds the two ends of the piece of link the flag belongs to, then sets the flag half their
// distance from the first. The outputs are zeroed at once and filled only after drawing, so a
// return of 0 comes with (0, 0).
int32_t DrawPipeFlag(int32_t vertex, int32_t pipe, float size, double* out_x, double* out_y, int16_t kind,
                     int32_t pen_style, int32_t pen_width, int32_t colour) {
  if (out_x) *out_x = 0;
  if (out_y) *out_y = 0;
  const auto& r = records();
  const Pdt* p = (pipe >= 1 && pipe <= r.pdt.count) ? r.pdt.at(pipe) : nullptr;
  const PXY* d = r.pxy.at(pipe);
  if (!p || !d || !draw_state().DrawDC) return 0;

  double sx = 0, sy = 0, ex = 0, ey = 0;
  float z1 = 0, z2 = 0;
  if (!projected_node(p->FromNode, sx, sy, z1) || !projected_node(p->ToNode, ex, ey, z2)) return 0;
  if (p->GraphicLineStyle == 1 || p->GraphicLineStyle == 2) {
    Arc arc;
    if (!link_arc(pipe, sx, sy, z1, ex, ey, z2, arc)) return 0;
    // Ten length units each way along the tangent, so that in a model in
    // degrees the flag still stands beside its arc.
    const double cpl = draw_state().CoordPerLength;
    const double half = 10.0 * (cpl > 0 && std::isfinite(cpl) ? cpl : 1.0);
    // The bearing from the arc's centre, turned a quarter each way, gives two opposite points on
    // the tangent whose middle is (mx, my) again.
    const double b = GetBrg(arc.cx, arc.cy, arc.mx, arc.my);
    const Pt a = along({arc.mx, arc.my}, half, b + M_PI / 2);
    const Pt e = along({arc.mx, arc.my}, half, b - M_PI / 2);
    sx = a.x, sy = a.y, ex = e.x, ey = e.y;
  } else if (p->GraphicLineStyle == 4 && vertex != 0) {
    float z = 0;
    // The vertex names the piece that ends at it. With vertices 5 to 7, 5 means start node to
    // vertex 5, 6 means vertex 5 to 6, and 8 means vertex 7 to the end node; the node ends are
    // already in place from above.
    if (vertex == d->FirstVertex) {
      if (!projected_vertex(vertex, ex, ey, z)) return 0;
    } else if (vertex == d->LastVertex + 1) {
      if (!projected_vertex(vertex - 1, sx, sy, z)) return 0;
    } else {
      if (!projected_vertex(vertex - 1, sx, sy, z) || !projected_vertex(vertex, ex, ey, z)) return 0;
    }
  }
  // A negative TextRotation takes the piece's own direction. Otherwise the rotation, clockwise
  // from +Y, is turned into an angle from +X: pi/2 becomes 0.
  const double direction = p->TextRotation < 0 ? GetBrg(sx, sy, ex, ey) : M_PI / 2 - p->TextRotation;
  const double len = std::hypot(ex - sx, ey - sy);
  const Pt F = along({sx, sy}, len / 2, direction);
  if (PointOutsideView(F.x, F.y)) return 0;
  // The crossed flag takes no pen arguments and is drawn with the pen already selected in the
  // context.
  if (kind == 4)
    DrawCrossedFlag(size, F.x, F.y);
  else
    DrawFlag(F.x, F.y, size, pen_style, pen_width, colour);
  if (out_x) *out_x = F.x;
  if (out_y) *out_y = F.y;
  return 1;
}

}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t DrawFlag(double x, double y, float size, int32_t pen_style, int32_t pen_width,
                           int32_t colour) {
  auto* dc = draw_state().DrawDC;
  if (!dc) return 0;
  const double d = flag_size(size);
  // A negative colour keeps the context's current pen and brush, and pen_style and pen_width are
  // then ignored.
  if (colour >= 0) {
    ScopedPenBrush pb(dc, static_cast<uint16_t>(pen_style), static_cast<int16_t>(pen_width),
                      static_cast<COLORREF>(colour));
    flag_glyph(x, y, d);
  } else {
    flag_glyph(x, y, d);
  }
  return 1;
}
