// Arc pipes and flow arrows.
#include "store/draw/arcs.h"

#include <algorithm>
#include <cmath>

#include "platform/arc_chords.h"
#include "store/draw/draw_vars.h"
#include "store/draw/shapes.h"
#include "store/draw/symbols.h"
#include "store/model/exports_records.h"
#include "store/model/records_state.h"
#include "store/model/search_geom.h"

namespace nv::store {
namespace {

constexpr double kDegree = 0.017453292;
constexpr double kTwoPi = 6.283185307179586;

using Pt = WorldPt;

bool is_arc(uint8_t style) { return style == 1 || style == 2; }

uint8_t graphic_style(int32_t link) {
  const auto& r = records();
  const Pdt* p = (link >= 1 && link <= r.pdt.count) ? r.pdt.at(link) : nullptr;
  return p ? p->GraphicLineStyle : 0;
}

// Ends handed over projected: in the isometric view the arc is formed in
// plan (the inverse projection with the ends' elevations), so both arrows
// sit on the arc as DrawArcPipe traces it.
void unproject(double& x, double& y, float z) {
  if (draw_state().ProjMode != 1) return;
  const double s = x / 0.8660254, t = 2 * (y - z);
  x = (s - t) / 2;
  y = (s + t) / 2;
}
Pt project(Pt p, float z) {
  if (draw_state().ProjMode == 1) project_point(p.x, p.y, z, GeoY::kNone);
  return p;
}

bool arc_of(int32_t link, double xa, double ya, float za, double xb, double yb, float zb, Arc& arc) {
  unproject(xa, ya, za);
  unproject(xb, yb, zb);
  return link_arc(link, xa, ya, za, xb, yb, zb, arc);
}

Pt on_circle(const Arc& a, double angle) {
  return {a.cx + a.r * std::cos(angle), a.cy + a.r * std::sin(angle)};
}

void line(DcPoint a, DcPoint b) {
  auto* dc = draw_state().DrawDC;
  dc->MoveToEx(a.x, a.y, nullptr);
  dc->LineTo(b.x, b.y);
}

bool under_one_unit(DcPoint a, DcPoint b) {
  return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y)) < 1;
}

}  // namespace

int32_t DrawArcPipe(int16_t arc_type, float z1, float z2, int32_t arc_vertex, uint8_t highlighted, double x1,
                    double y1, double x2, double y2) {
  auto* dc = draw_state().DrawDC;
  if (!dc) return 0;
  double cx = 0, cy = 0, r = 0, mx = 0, my = 0;
  float s = 0, e = 0, w = 0, mz = 0;
  if (CalcArcGeometry(z1, z2, &cx, &cy, &r, &s, &e, &w, &mx, &my, &mz, x1, y1, x2, y2, arc_vertex,
                      arc_type) != 0)
    return 0;
  r = std::fabs(r);
  const int n = nv::platform::arc_chords(w, kDegree);
  if (arc_type == 1) std::swap(z1, z2);
  // An arc under one degree has no whole-degree chords: its elevation runs in the last one.
  const float dz = n > 0 ? (z2 - z1) / static_cast<float>(n) : 0.0f;
  DeviceLine l(dc);
  auto at = [&](double angle, float z) {
    double x = 0, y = 0;
    GetXY(cx, cy, angle, r, &x, &y);
    project_point(x, y, z, GeoY::kView);
    return Pt{x, y};
  };
  const Pt p0 = at(s, z1);
  l.move_world(p0.x, p0.y);
  double angle = s;
  float z = z1;
  for (int k = 0; k < n; ++k) {
    angle += kDegree;
    if (draw_state().IsoView) z += dz;
    const Pt p = at(angle, z);
    l.line_world(p.x, p.y);
  }
  const Pt pe = at(e, z2);
  l.line_world(pe.x, pe.y);
  if (highlighted != 0 && !on_paper() && drawing_option(68) != 0 && drawing_option(69) != 0)
    DrawHighlightBox(1, mz, mx, my);
  return 1;
}

// The middle chevron: barbs a quarter of the head length, opening
// 0.5237035 radians either side of the line.
constexpr double kMidArrowShare = 0.25, kMidArrowSpread = 0.5237035;

bool flow_has_arrow(double flow) { return flow != 0 && std::fabs(flow) >= draw_state().MinArrowFlow; }

double mid_arrow_reach(double head_length) {
  return head_length * kMidArrowShare * std::sin(kMidArrowSpread);
}

int32_t DrawFlowArrow(int32_t link, int16_t arc_type, float z1, float z2, double flow, double xa, double ya,
                      double xb, double yb) {
  const auto& st = draw_state();
  if (!st.DrawDC) return 0;
  if (!flow_has_arrow(flow)) return 0;
  if (st.IsoView && std::fabs(xa - xb) < 0.001 && std::fabs(ya - yb) < 0.001) return 0;
  if (view_setting(36) == 0) return DrawMidFlowArrow(link, z1, z2, flow, xa, ya, xb, yb);
  const Pt T = flow > 0 ? Pt{xb, yb} : Pt{xa, ya};
  if (PointOutsideView(T.x, T.y)) return 0;
  Pt Q = flow > 0 ? Pt{xa, ya} : Pt{xb, yb};
  double L = std::hypot(xb - xa, yb - ya);
  const uint8_t style = graphic_style(link);
  if (is_arc(style)) {
    Arc arc;
    if (!arc_of(link, xa, ya, z1, xb, yb, z2, arc) || arc.r <= 0) return 0;
    const double sweep = arc.e >= arc.s ? arc.e - arc.s : arc.e + (kTwoPi - arc.s);
    L = sweep * arc.r / 2;
    const double m = std::min<double>(st.ArrowHeadLength, L / 2);
    const double phi = 2 * std::asin(std::min(1.0, 0.45 * m / arc.r));
    const int16_t type = static_cast<int16_t>(arc_type != 0 ? arc_type : style);
    const bool from_end = flow > 0 ? type == 2 : type == 1;
    Q = project(on_circle(arc, from_end ? arc.e - phi : arc.s + phi), flow > 0 ? z2 : z1);
  }
  const double theta = GetBrg(T.x, T.y, Q.x, Q.y);
  const double h = std::min<double>(st.ArrowHeadLength, L / 2);
  const DcPoint t = WorldToDevicePt(T.x, T.y);
  const DcPoint b1 =
      WorldToDevicePt(T.x + h * std::cos(theta + 0.15707963), T.y + h * std::sin(theta + 0.15707963));
  const DcPoint b2 =
      WorldToDevicePt(T.x + h * std::cos(theta - 0.15707963), T.y + h * std::sin(theta - 0.15707963));
  const DcPoint c = WorldToDevicePt(T.x + 0.9 * h * std::cos(theta), T.y + 0.9 * h * std::sin(theta));
  if (under_one_unit(b1, t)) return 0;
  line(t, b1);
  line(t, b2);
  auto* dc = st.DrawDC;
  dc->MoveToEx(b1.x, b1.y, nullptr);
  dc->LineTo(c.x, c.y);
  dc->LineTo(b2.x, b2.y);
  return 1;
}

int32_t DrawMidFlowArrow(int32_t link, float z1, float z2, double flow, double xa, double ya, double xb,
                         double yb) {
  const auto& st = draw_state();
  if (!st.DrawDC) return 0;
  Pt M{xa + (xb - xa) * 0.5, ya + (yb - ya) * 0.5};
  if (is_arc(graphic_style(link))) {
    Arc arc;
    if (!arc_of(link, xa, ya, z1, xb, yb, z2, arc)) return 0;
    M = project({arc.mx, arc.my}, (z1 + z2) / 2);
  } else if (PointOutsideView(M.x, M.y)) {
    return 0;
  }
  const double theta = flow > 0 ? GetBrg(xb, yb, xa, ya) : GetBrg(xa, ya, xb, yb);
  const double h = st.ArrowHeadLength * kMidArrowShare;
  const DcPoint m = WorldToDevicePt(M.x, M.y);
  const DcPoint b1 = WorldToDevicePt(M.x + h * std::cos(theta + kMidArrowSpread),
                                     M.y + h * std::sin(theta + kMidArrowSpread));
  const DcPoint b2 = WorldToDevicePt(M.x + h * std::cos(theta - kMidArrowSpread),
                                     M.y + h * std::sin(theta - kMidArrowSpread));
  if (under_one_unit(b1, m)) return 0;
  line(m, b1);
  line(m, b2);
  return 1;
}

}  // namespace nv::store
