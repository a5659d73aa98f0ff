/*
 * Draws one symbol, chosen by its code, about a centre point with the pen and brush the caller has
 * selected. DrawSymbol and DrawSymbolFlat check the code, fill a Painter with the geometry and
 * call paint, which builds the figure from lines, polygons, circles and the shared shapes. The
 * flat flag chooses between two forms of several symbols. The DC, the projection mode and the
 * arrowhead length live in draw_state(), so DrawSymbol switches the mode for the time of the
 * painting. DrawHighlightBox sets up its own pen and goes through DrawSymbol.
 */
#include "store/draw/symbols.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "store/draw/draw_vars.h"
#include "store/draw/link_symbols.h"
#include "store/draw/shapes.h"
#include "store/model/exports_records.h"

namespace nv::store {
namespace {

// Holds the geometry of one symbol for a single paint call; the DC is borrowed and must outlive
// it.
struct Painter {
  nv::platform::DrawDC* dc;
  double x, y;  // the centre C
  // S is the full size, h must be half of it, A is the rotation in radians and z the elevation.
  float S, h, A, z;
  bool flat;
  bool iso = false;  // DrawSymbol in the isometric view

  // Points from pt and polar turn with the symbol; those paint builds directly from x and y stay
  // upright.
  WorldPt pt(double a, double b) const { return symbol_point(x, y, A, a, b); }
  WorldPt polar(double d, float theta) const { return offset(x, y, d, A + theta); }

  void line(std::initializer_list<WorldPt> pts) const {
    DeviceLine l(dc);
    bool first = true;
    for (const WorldPt& p : pts) {
      if (first)
        l.move_world(p.x, p.y);
      else
        l.line_world(p.x, p.y);
      first = false;
    }
  }
  void polygon(std::initializer_list<WorldPt> pts) const {
    std::vector<DcPoint> v;
    for (const WorldPt& p : pts) v.push_back(WorldToDevicePt(p.x, p.y));
    dc->Polygon(v.data(), static_cast<int32_t>(v.size()));
  }
  // A circle of radius r about q; with the guard it is left out when its
  // box is 2 pixels or less either way.
  void circle(const WorldPt& q, double r, bool guard) const {
    // World y grows upwards, so the top left corner takes y + r.
    const DcPoint tl = WorldToDevicePt(q.x - r, q.y + r), br = WorldToDevicePt(q.x + r, q.y - r);
    // The 64-bit subtraction keeps far apart device coordinates from overflowing.
    if (guard && (static_cast<int64_t>(br.x) - tl.x <= 2 || static_cast<int64_t>(br.y) - tl.y <= 2)) return;
    dc->Ellipse(tl.x, tl.y, br.x, br.y);
  }
  // The full circles of the north arrow and the crossed circles.
  void full_circle() const {
    // Ellipse fills the flat form with the caller's brush, while DrawArc gives an outline only.
    // That arc starts and ends at the same point east of the centre, so its view test looks at
    // this point alone.
    if (flat)
      circle({x, y}, h, true);
    else
      DrawArc(z, h, 0, kFullTurn, 1, x, y, 0);
  }
  void valve(const WorldPt& p1, const WorldPt& p2) const {
    if (flat)
      FillValveBodyFlat(0, p1.x, p1.y, p2.x, p2.y);
    else
      FillValveBody(z, p1.x, p1.y, p2.x, p2.y);
  }
  void regulator_top(bool stem, const WorldPt& p1, const WorldPt& p2) const {
    if (flat)
      DrawRegulatorTopFlat(stem ? 1 : 0, 0, p1.x, p1.y, p2.x, p2.y);
    else
      DrawRegulatorTop(z, stem ? 1 : 0, p1.x, p1.y, p2.x, p2.y);
  }
  void regulator(const WorldPt& p1, const WorldPt& p2) const {
    valve(p1, p2);
    regulator_top(true, p1, p2);
  }
  // The four spokes stand at 45, 135, 225 and 315 degrees from the symbol's rotation.
  void spokes(double length) const {
    for (float a : {0.785398163375f, 2.356194490125f, 3.926990816875f, 5.4977871436250005f})
      line({{x, y}, polar(length, a)});
  }

  void paint(int code) const;
};

// A code without a case draws nothing. Where figures overlap, the filled ones come first, since a
// later fill would cover the lines of a mark.
void Painter::paint(int code) const {
  switch (code) {
    case 2:
      if (!iso) circle({x, y}, h, true);
      break;
    case 3:
      FillBox(S, A, x, y);
      break;
    case 4: {
      if (!iso) circle({x, y}, S / 4.0, true);
      // Eight rays, east first and counter-clockwise, not turned with the symbol.
      const double q = S / 4.0, e = 0.707 * S / 4.0;
      // Each ray runs from the edge of the disc to twice its radius: for S = 8 the disc's radius
      // is 2 and the rays end 4 from the centre.
      const double dirs[8][2] = {{q, 0}, {e, e}, {0, q}, {-e, e}, {-q, 0}, {-e, -e}, {0, -q}, {e, -e}};
      for (const auto& d : dirs) line({{x + d[0], y + d[1]}, {x + 2 * d[0], y + 2 * d[1]}});
      break;
    }
    case 5:
      if (flat) {
        // Both forms are equilateral with side S. The flat one points to the left of the forward
        // axis with its tip h from the centre: for S = 2 its corners are (1, -0.732), (0, 1) and
        // (-1, -0.732). The other points forward and is centred on its centroid.
        const double t = 1.732 * h - h, d = std::sqrt(h * h + t * t);
        const float phi = static_cast<float>(std::atan(t / h));
        polygon({polar(d, -phi), polar(h, kQuarterTurn), polar(d, kHalfTurn + phi)});
      } else {
        polygon({polar(0.57735 * S, 0), polar(0.57735 * S, 2.094395161f), polar(0.57735 * S, -2.094395161f)});
      }
      break;
    case 6: {
      // A five-pointed star: the outer radius comes to about h, the inner one to 0.382 * h, and
      // gamma to 36 degrees, halfway between outer points 72 degrees apart.
      const double ro = std::sqrt(0.951 * h * 0.951 * h + 0.309 * h * 0.309 * h);
      const double ri = std::sqrt(0.2246 * h * 0.2246 * h + 0.309 * h * 0.309 * h);
      const float gamma = static_cast<float>(std::atan(0.309 / 0.2246) - std::atan(0.309 / 0.951));
      const float steps[5] = {0, 1.25663708f, 2.51327416f, 3.769911334f, 5.026548321f};
      std::vector<DcPoint> v;
      for (float k : steps) {
        const WorldPt o = polar(ro, k), i = polar(ri, gamma + k);
        v.push_back(WorldToDevicePt(o.x, o.y));
        v.push_back(WorldToDevicePt(i.x, i.y));
      }
      dc->Polygon(v.data(), 10);
      break;
    }
    case 7:
      polygon({pt(0, -S / 4.0), pt(S / 2.0, 0), pt(0, S / 4.0), pt(-S / 2.0, 0)});
      break;
    case 10:
      // The body lies across the forward axis; the plain painter lays it along it.
      if (flat)
        valve(polar(h, kHalfTurn), polar(h, 0));
      else
        valve(pt(0, h), pt(0, -h));
      break;
    case 11:
    case 101:
      // Code 101 lies along the forward axis in both forms, code 11 only in the flat one.
      if (code == 11 && !flat)
        regulator(pt(0, h), pt(0, -h));
      else
        regulator(polar(h, kHalfTurn), polar(h, 0));
      break;
    case 12:
      line({{x, y}, pt(0, h), pt(-h, h)});
      line({{x, y}, pt(0, -h), pt(-h, -h)});
      break;
    case 13:
      // The dome points forward. For S = 2, DrawRegulatorTop puts its centre 0.99 ahead of the two
      // points, so starting them 1 behind brings the dome back to the symbol's centre.
      if (flat)
        regulator_top(false, pt(0, h), pt(0, -h));
      else
        regulator_top(false, pt(-h, h), pt(-h, -h));
      break;
    case 14: {
      full_circle();
      const WorldPt tip = pt(h, 0), tail = pt(0.35 * h, 0);
      // The arrowhead functions take their length from draw_state(), so it is set to the whole
      // distance from tip to tail, 0.65 * h. The value stays there after the symbol is drawn.
      draw_state().ArrowHeadLength = distance_of(tip.x, tip.y, tail.x, tail.y);
      if (flat)
        DrawArrowHeadFlat(tip.x, tip.y, tail.x, tail.y);
      else
        DrawArrowHead(z, tip.x, tip.y, tail.x, tail.y);
      const WorldPt q = pt(-S / 8.0, 0);
      auto n = [&](float a) { return offset(q.x, q.y, S / 4.0, A + a); };
      // The angles are 324, 216, 396 and 504 degrees; the order front right, back right, front
      // left, back left makes the letter N when the forward axis points up.
      line({n(5.6548666f), n(3.7699113f), n(6.9115040f), n(8.7964593f)});
      break;
    }
    case 15:
      regulator({x, y}, pt(S, 0));
      break;
    case 16:
      if (iso) break;
      circle({x, y}, h, flat);
      line({{x - h, y + h}, {x + h, y - h}});
      break;
    case 102:
      FillBox(S, A, x, y);
      DrawMeterMark(S / 2, A, x, y);
      break;
    case 103: {
      // For S = 10 the regulator spans -6 to 0 and the meter's box 0 to 4, so they meet at the
      // symbol's centre.
      const WorldPt q = pt(-h * 1.2f, 0), m = pt(h * 0.4f, 0);
      regulator(q, {x, y});
      FillBox(0.4f * S, A, m.x, m.y);
      DrawMeterMark(0.4f * S, A, m.x, m.y);
      break;
    }
    case 104:
      FillBox(S, A, x, y);
      FillBox(S / 2, A, x, y);
      DrawMeterMark(S / 2, A, x, y);
      break;
    case 105: {
      FillBox(S, A, x, y);
      // For S = 10 the regulator spans -4.25 to 0.75 along the forward axis and the small box
      // follows up to 4.08, inside the outer box's edge at 5.
      const WorldPt q1 = pt(-h * 0.85f, -S * 0.15f), q2 = pt(h * 0.15f, -S * 0.15f);
      regulator(q1, q2);
      const WorldPt m = symbol_point(q2.x, q2.y, A, h * 0.333f, 0);
      FillBox(0.333f * S, A, m.x, m.y);
      DrawMeterMark(0.333f * S, A, m.x, m.y);
      break;
    }
    case 106:
      line({{x, y}, pt(S, 0)});
      line({pt(0.8 * S, 0.2 * S), pt(0.8 * S, -0.2 * S)});
      line({{x, y}, pt(0.5 * S, 0.3 * S), pt(0.5 * S, -0.3 * S), {x, y}});
      break;
    case 107:
      DrawBoxOutline(S, A, x, y);
      break;
    case 108: {
      line({{x, y}, pt(S, 0)});
      // The circle's centre lies 1.5 * S ahead, so its near edge meets the end of the line at S.
      // The strokes below are given in units of S about that centre.
      const double qa = 1.5 * S;
      circle(pt(qa, 0), h, true);
      auto q = [&](double a, double b) { return pt(qa + a * S, b * S); };
      line({q(0.2, -0.1), q(0.2, -0.3), q(-0.2, -0.3), q(-0.2, -0.1)});
      line({q(0.2, 0.1), q(-0.2, 0.1), q(-0.2, 0.3), q(0, 0.3), q(0, 0.1)});
      break;
    }
    case 109:
      FillBox(S, A, x, y);
      line({pt(-0.3 * S, 0), pt(0.3 * S, 0)});
      line({pt(0.3 * S, 0.25 * S), pt(0.3 * S, -0.25 * S)});
      break;
    case 110:
    case 111:
      full_circle();
      // The spokes of 110 end on the circle, those of 111 at twice its radius.
      spokes(code == 110 ? h : S);
      break;
  }
}

// The elevation-aware pieces would otherwise land away from the rest of
// the symbol in the isometric view: the symbol is drawn whole about its
// centre, as the view shows it.
class FlatPieces {
 public:
  // Only mode 1 is replaced; the destructor puts the saved mode back on leaving DrawSymbol.
  FlatPieces() : saved_(draw_state().ProjMode) {
    if (saved_ == 1) draw_state().ProjMode = 0;
  }
  ~FlatPieces() { draw_state().ProjMode = saved_; }

 private:
  int16_t saved_;
};

}  // namespace

int32_t DrawSymbol(int16_t code, float size, float elevation, float rotation, int16_t ground_size, double x,
                   double y) {
  auto* dc = draw_state().DrawDC;
  if (!dc) return 0;
  float S = size;
  if (draw_state().ProjMode == 2 && ground_size != 0) {
    const double f = CalcUnitFactor("LUS", "Metres", 0);
    // Turns a ground length into degrees at the given elevation, using the Earth's mean radius of
    // 6371009 metres. With f = 1 and elevation 0, a size of 111195 becomes about 1.
    S = static_cast<float>(S / (f * 6371009.0 + elevation) / 0.01745329238);
  }
  if (code < -111 || code > 111) return 0;
  // The sign does not reach paint, so a hollow symbol depends on the brush the caller selected.
  // The result is 1 even for a code that paint has no case for.
  const int c = std::abs(code);
  if ((c == 12 || c == 13) && code < 0) return 0;
  // This must be read before FlatPieces sets the mode to 0; afterwards only the Painter's flag
  // tells that the view is isometric.
  const bool iso = draw_state().ProjMode == 1;
  Painter p{dc, x, y, S, S * 0.5f, rotation, elevation, false, iso};
  FlatPieces flat_pieces;
  p.paint(c);
  return 1;
}

int32_t DrawSymbolFlat(int16_t code, float size, float rotation, double x, double y) {
  auto* dc = draw_state().DrawDC;
  if (!dc || code < 2 || code > 111) return 0;
  // Unlike DrawSymbol, this refuses the gaps in the catalogue as well as negative codes, so 1
  // means that the code has a case in paint.
  if ((code > 7 && code < 10) || (code > 16 && code < 101)) return 0;
  Painter p{dc, x, y, size, size * 0.5f, rotation, 0, true, false};
  p.paint(code);
  return 1;
}

int32_t DrawHighlightBox(int16_t highlighted, float z, double x, double y) {
  auto* dc = draw_state().DrawDC;
  if (!dc || draw_state().DrawTarget != 0 || drawing_option(68) == 0) return 0;
  if (highlighted != 0 && drawing_option(69) == 0) return 0;
  // Option 67 counts ten-thousandths of the view's height: 200 in a view 1000 high gives a box of
  // 20.
  const float size = static_cast<float>(drawing_option(67) * 0.0001 * draw_state().ViewHeight);
  const COLORREF color = static_cast<COLORREF>(highlighted != 0 ? drawing_option(66) : view_setting(5));
  const DcObject pen = dc->CreatePen(nv::platform::PS_SOLID, 1, color & 0xFFFFFF);
  const DcObject old_pen = dc->SelectObject(pen);
  const DcObject old_brush = dc->SelectObject(dc->GetStockObject(nv::platform::NULL_BRUSH));
  // The hollow brush leaves what lies under the box visible, and ground size 0 keeps the size
  // unconverted in mode 2.
  DrawSymbol(-3, size, z, 0, 0, x, y);
  dc->SelectObject(old_brush);
  // The pen must be out of the DC before it is deleted, as GDI does not delete a selected object.
  dc->SelectObject(old_pen);
  dc->DeleteObject(pen);
  return 1;
}

}  // namespace nv::store
