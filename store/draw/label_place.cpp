// Where an item's label block goes: its first anchor, its direction and
// escapement and the step from line to line.
#include <cmath>

#include "platform/export.h"
#include "platform/num_text.h"
#include "store/draw/arcs.h"
#include "store/draw/draw_vars.h"
#include "store/draw/exports_draw.h"
#include "store/draw/label_draw.h"
#include "store/model/exports_records.h"
#include "store/model/records_state.h"

using namespace nv::store;

namespace {

constexpr double kTenthsPerRadian = 572.957763671875;  // 1800/π in single precision
constexpr double kQuarter = 1.5707963705062866;        // π/2 in single precision

// Turns a text direction F and a line height h into the offset between lines. F = 0 with h = 2
// gives dx = 0, dy = 2. The length of the pair is h again, so line_step does not depend on the
// direction. Each output may be null.
void steps(float F, float h, double* dx, double* dy, float* line_step) {
  const double x = std::sin(F) * h, y = std::cos(F) * h;
  if (dx) *dx = x;
  if (dy) *dy = y;
  if (line_step) *line_step = static_cast<float>(std::sqrt(x * x + y * y));
}

// Moves the point in place, and leaves it alone when ProjMode is neither 1 nor 2, so callers need
// no test of their own.
void project_label(double& x, double& y, float z) {
  const auto& s = draw_state();
  if (s.ProjMode == 1)
    project_point(x, y, z, GeoY::kNone);
  else if (s.ProjMode == 2)
    project_point(x, y, z, GeoY::kView);
}

}  // namespace

// Indices start at 1. For an index out of range it returns with every output untouched and no
// result to tell, so a caller has to set its variables beforehand. Only the anchor is projected;
// dx, dy and line_step stay in plan units.
NV_EXPORT void CalcTextNXY(int32_t index, float size, float* F_out, double* dx_out, double* dy_out,
                           double* x_out, double* y_out, float* line_step) {
  const auto& r = records();
  const Ndt* n = (index >= 1 && index <= r.ndt.count) ? r.ndt.at(index) : nullptr;
  if (!n) return;
  // A negative TextRotation means the label has no turn of its own and takes the picture-wide
  // angle. Otherwise the rotation is counted back from a quarter turn, so a stored π/2 gives F =
  // 0.
  const float F =
      n->TextRotation < 0 ? draw_state().LabelNorthAngle : static_cast<float>(kQuarter - n->TextRotation);
  double dx = 0, dy = 0;
  steps(F, draw_state().NodeLabelHeight, &dx, &dy, line_step);
  double x = n->TextOffsetX, y = n->TextOffsetY;
  // The stored offsets are a position, not a distance from the node, and both being zero means the
  // label was never moved. One zero alone still counts as a stored position.
  if (x == 0 && y == 0) {
    // The default anchor goes 0.6 of the symbol size along the text and one line step across it.
    // With F = 0, size 10 and a label height of 2 it lands at X + 6, Y + 2.
    const double u = 0.6 * size;
    x = n->X + std::cos(F) * u - dx;
    y = n->Y + std::sin(F) * u + dy;
  }
  project_label(x, y, n->Z);
  if (F_out) *F_out = F;
  if (dx_out) *dx_out = dx;
  if (dy_out) *dy_out = dy;
  if (x_out) *x_out = x;
  if (y_out) *y_out = y;
}

// Works as the node version does, with the customers' own angle and height, but reports: 0 for a
// bad index, with the outputs untouched, and 1 once they are set.
NV_EXPORT int32_t CalcTextCXY(int32_t index, float* F_out, double* dx_out, double* dy_out, double* x_out,
                              double* y_out, float* line_step) {
  const auto& r = records();
  const Cdt* c = (index >= 1 && index <= r.cdt.count) ? r.cdt.at(index) : nullptr;
  if (!c) return 0;
  const float F =
      c->TextRotation < 0 ? draw_state().CustLabelNorthAngle : static_cast<float>(kQuarter - c->TextRotation);
  double dx = 0, dy = 0;
  steps(F, draw_state().CustLabelHeight, &dx, &dy, line_step);
  double x = c->TextOffsetX, y = c->TextOffsetY;
  if (x == 0 && y == 0) x = c->X + dx, y = c->Y + dy;
  project_label(x, y, c->Z);
  if (F_out) *F_out = F;
  if (dx_out) *dx_out = dx;
  if (dy_out) *dy_out = dy;
  if (x_out) *x_out = x;
  if (y_out) *y_out = y;
  return 1;
}

// Returns 0 on success, -1 when the pipe or either end node is missing, or the code of
// CalcArcGeometry when that is not 0. Outputs are set only on success, and ox and oy only for a
// label without a stored position. Unlike the node and customer anchors, these points come back
// unprojected, with z_out as their height.
NV_EXPORT int32_t CalcTextPXY(int32_t pipe, float pen_width, int32_t label_vertex, float* angle_out,
                              int16_t* escapement_out, double* dx_out, double* dy_out, double* x_out,
                              double* y_out, double* mx_out, double* my_out, float* z_out,
                              float* line_step_out, double* ox_out, double* oy_out) {
  const auto& r = records();
  const Pdt* p = (pipe >= 1 && pipe <= r.pdt.count) ? r.pdt.at(pipe) : nullptr;
  const PXY* d = r.pxy.at(pipe);
  if (!p || !d) return -1;
  const Ndt* a = (p->FromNode >= 1 && p->FromNode <= r.ndt.count) ? r.ndt.at(p->FromNode) : nullptr;
  const Ndt* b = (p->ToNode >= 1 && p->ToNode <= r.ndt.count) ? r.ndt.at(p->ToNode) : nullptr;
  if (!a || !b) return -1;
  const auto& s = draw_state();
  const bool stored = p->TextOffsetX != 0 || p->TextOffsetY != 0;

  double x1 = a->X, y1 = a->Y, x2 = b->X, y2 = b->Y, mx = 0, my = 0;
  float z1 = a->Z, z2 = b->Z;
  bool have_mid = false;
  if (p->GraphicLineStyle == 1 || p->GraphicLineStyle == 2) {
    double cx = 0, cy = 0, rad = 0;
    float st = 0, en = 0, w = 0, mz = 0;
    const int32_t rc = CalcArcGeometry(a->Z, b->Z, &cx, &cy, &rad, &st, &en, &w, &mx, &my, &mz, a->X, a->Y,
                                       b->X, b->Y, d->LastVertex, p->GraphicLineStyle);
    if (rc != 0) return rc;
    // The piece becomes a tangent at the arc's middle, 10 units to either side at right angles to
    // the radius. It serves for direction only, since its length says nothing about the arc.
    const double bb = GetBrg(cx, cy, mx, my);
    GetXY(mx, my, bb + M_PI / 2, 10, &x1, &y1);
    GetXY(mx, my, bb - M_PI / 2, 10, &x2, &y2);
    z1 = z2 = mz;
    have_mid = true;
  } else if (p->GraphicLineStyle == 4 && label_vertex != 0) {
    auto vertex = [&](int32_t v, double& x, double& y, float& z) {
      if (const Vtx* t = (v >= 1) ? r.vtx.at(v) : nullptr) x = t->X, y = t->Y, z = t->Z;
    };
    // label_vertex names the vertex that ends the piece. With vertices 5 to 7, 5 is the piece from
    // the first node to vertex 5, 6 runs from vertex 5 to 6, and 8 from vertex 7 to the second
    // node. A vertex that is not found leaves the node's point standing.
    if (label_vertex == d->FirstVertex) {
      vertex(label_vertex, x2, y2, z2);
    } else if (label_vertex == d->LastVertex + 1) {
      vertex(label_vertex - 1, x1, y1, z1);
    } else {
      vertex(label_vertex - 1, x1, y1, z1);
      vertex(label_vertex, x2, y2, z2);
    }
  }
  if (!have_mid) mx = (x1 + x2) / 2, my = (y1 + y2) / 2;

  float F = 0;
  int32_t e = 0;
  if (p->TextRotation < 0) {
    // Two directions are needed: the escapement follows the pipe as projected, while F follows it
    // in plan because the offsets below are plan distances.
    double px1 = x1, py1 = y1, px2 = x2, py2 = y2;
    project_label(px1, py1, z1);
    project_label(px2, py2, z2);
    e = nv::platform::to_int_clamped(GetBrg(px1, py1, px2, py2) * kTenthsPerRadian);
    // Text that would read upside down is turned by half a circle: 2000 tenths of a degree becomes
    // 200. A vertical 900 stays, as the limit lies a degree past it.
    if (e > 910 && e <= 2710) e -= 1800;
    F = static_cast<float>(GetBrg(x1, y1, x2, y2));
  } else {
    F = static_cast<float>(kQuarter - p->TextRotation);
    e = nv::platform::to_int_clamped(F * kTenthsPerRadian);
  }
  // The same half turn for the plan direction. Only a direction taken from the pipe can need it: a
  // stored rotation is not negative, which keeps F at a quarter turn or less.
  if (F > 1.5896458625793457 && F <= 4.731238842010498) F -= 3.1415927f;
  // From here on angle points across the text, not along it, so dx and dy equal what steps() gives
  // for F.
  const float angle = F + 1.5707964f;
  const float h = s.PipeLabelHeight;
  const double dx = -std::cos(angle) * h, dy = std::sin(angle) * h;
  const float line_step = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  double x = 0, y = 0;
  if (stored) {
    // The stored point is not the first anchor itself: the anchor lies one line step from it in
    // the direction of angle.
    x = p->TextOffsetX - dx;
    y = p->TextOffsetY + dy;
  } else {
    // Lines either side of the pipe stand clear of its chevron as of its line.
    const double arrow =
        flow_has_arrow(static_cast<double>(p->FlowRate) * p->FlowUnitsFactor) ? s.PipeArrowClearance : 0.0;
    // A piece without length has no direction to step off from, so the label goes one line step to
    // the left of the point.
    if (x1 == x2 && y1 == y2)
      x = x1 - line_step, y = y1;
    else
      GetXY(mx, my, angle, s.PipeLabelStep + arrow, &x, &y);
    // Distance of the second anchor, on the opposite side of the pipe. Half the pen width,
    // converted from pixels, comes off it: a pen of 6 at 2 pixels per unit takes 1.5. A zero scale
    // skips the division.
    const double gap = s.PipeLabelGap + arrow - (s.PixPerUnitY != 0 ? pen_width / (2 * s.PixPerUnitY) : 0.0);
    double ox = 0, oy = 0;
    GetXY(mx, my, angle + 3.1415926535, gap, &ox, &oy);
    if (ox_out) *ox_out = ox;
    if (oy_out) *oy_out = oy;
  }
  if (angle_out) *angle_out = angle;
  if (escapement_out) *escapement_out = static_cast<int16_t>(e);
  if (dx_out) *dx_out = dx;
  if (dy_out) *dy_out = dy;
  if (x_out) *x_out = x;
  if (y_out) *y_out = y;
  if (mx_out) *mx_out = mx;
  if (my_out) *my_out = my;
  if (z_out) *z_out = (z1 + z2) / 2;
  if (line_step_out) *line_step_out = line_step;
  return 0;
}

namespace nv::store {

// Gives 0 when the pipe or an end node is missing. The choice of ends has to stay in step with
// CalcTextPXY, or the length would belong to another piece than the one labelled.
float pipe_label_half_piece(int32_t pipe, int32_t label_vertex) {
  const auto& r = records();
  const Pdt* p = (pipe >= 1 && pipe <= r.pdt.count) ? r.pdt.at(pipe) : nullptr;
  const PXY* d = r.pxy.at(pipe);
  if (!p || !d) return 0;
  const Ndt* a = (p->FromNode >= 1 && p->FromNode <= r.ndt.count) ? r.ndt.at(p->FromNode) : nullptr;
  const Ndt* b = (p->ToNode >= 1 && p->ToNode <= r.ndt.count) ? r.ndt.at(p->ToNode) : nullptr;
  if (!a || !b) return 0;
  double x1 = a->X, y1 = a->Y, x2 = b->X, y2 = b->Y;
  // An arc's label stands at its middle on a short tangent: the arc's
  // chord measures the room it has. A pipe drawn through vertices labels
  // one of its pieces.
  if (p->GraphicLineStyle == 4 && label_vertex != 0) {
    auto vertex = [&](int32_t v, double& x, double& y) {
      if (const Vtx* t = (v >= 1) ? r.vtx.at(v) : nullptr) x = t->X, y = t->Y;
    };
    if (label_vertex == d->FirstVertex) {
      vertex(label_vertex, x2, y2);
    } else if (label_vertex == d->LastVertex + 1) {
      vertex(label_vertex - 1, x1, y1);
    } else {
      vertex(label_vertex - 1, x1, y1);
      vertex(label_vertex, x2, y2);
    }
  }
  // Measured in plan, heights ignored: ends 30 and 40 apart in x and y give 25.
  return static_cast<float>(std::hypot(x2 - x1, y2 - y1) / 2);
}

}  // namespace nv::store
