// Label drawers of the passes.
#include "store/draw/label_draw.h"

#include <cmath>
#include <cstring>

#include "platform/num_text.h"
#include "store/draw/display_marks.h"
#include "store/draw/draw_vars.h"
#include "store/draw/exports_draw.h"
#include "store/draw/label_layout.h"
#include "store/draw/labels.h"
#include "store/draw/symbols.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"
#include "store/model/records_state.h"

namespace nv::store {
namespace {

// Radians to tenths of a degree, the unit of a font's escapement. The drawers truncate the
// product, so 0.5 gives 286.
constexpr double kTenthsPerRadian = 572.957763671875;
constexpr double kHalfPi = 1.5707963267948966;

// A point exactly on an edge counts as inside. World y grows upwards, so ClipBottom is the lower
// bound.
bool outside_clip(double x, double y) {
  const auto& s = draw_state();
  return x < s.ClipLeft || x > s.ClipRight || y < s.ClipBottom || y > s.ClipTop;
}

// Background mode for the label's text; an opaque one fills with the view's
// background colour (white on paper).
class TextBackground {
 public:
  // The old mode and colour are kept for the destructor. The colour is set even for a transparent
  // label, because opaque() may switch the mode later. DrawDC must not be null here; the drawers
  // return before this point if it is.
  explicit TextBackground(bool transparent) : dc_(draw_state().DrawDC) {
    old_mode_ = dc_->SetBkMode(transparent ? nv::platform::TRANSPARENT : nv::platform::OPAQUE);
    old_colour_ = dc_->SetBkColor(on_paper() ? draw_state().ColorWhite
                                             : static_cast<COLORREF>(view_setting(5)) & 0xFFFFFF);
  }
  // The replaced mode is not saved again, so the destructor still restores the one from before the
  // label.
  void opaque() { dc_->SetBkMode(nv::platform::OPAQUE); }
  ~TextBackground() {
    dc_->SetBkColor(old_colour_);
    dc_->SetBkMode(old_mode_);
  }

 private:
  nv::platform::DrawDC* dc_;
  int32_t old_mode_ = 0;
  COLORREF old_colour_ = 0;
};

void text_at(double x, double y, const char* text) {
  const DcPoint p = WorldToDevicePt(x, y);
  draw_state().DrawDC->TextOutA(p.x, p.y, text, static_cast<int32_t>(std::strlen(text)));
}

// The lines of one label: handed to the picture's label layout, which puts
// them clear of what is drawn, or written at once outside a picture.
class LabelLines {
 public:
  // The colours are worked out now and stored with the label, since a queued label is written
  // later. Outside a picture they are not used: text_at writes with the colour, font and alignment
  // the context has at that moment.
  LabelLines(LabelOwner owner, int colour_setting, bool transparent) {
    const auto& s = draw_state();
    q_.owner = owner;
    q_.colour = on_paper() && drawing_option(7) != 0 ? s.ColorBlack
                                                     : static_cast<COLORREF>(view_setting(colour_setting));
    q_.back = on_paper() ? s.ColorWhite : static_cast<COLORREF>(view_setting(5)) & 0xFFFFFF;
    q_.transparent = transparent;
  }
  // The destructor hands the label over, so a copy would queue it a second time.
  LabelLines(const LabelLines&) = delete;
  LabelLines& operator=(const LabelLines&) = delete;
  void opaque() { q_.transparent = false; }
  // The turn and face the lines are written in, and their alignment.
  void font(const nv::platform::LogFont& f, uint32_t align) {
    // Copied, because the drawers go on changing the pass's LogFont for later labels. Call this
    // after the font has been given its final turn.
    q_.font = f;
    q_.align = align;
  }
  void stored() { q_.around = QueuedLabel::Around::kStored; }
  // Beside a point item: its centre and the clearance round it (world).
  void around_point(double x, double y, double clearance) {
    q_.around = QueuedLabel::Around::kPoint;
    q_.ax = device_x(x), q_.ay = device_y(y);
    // The clearance becomes a pixel distance through the x scale alone; fabs keeps it positive
    // whatever the sign of the scale.
    q_.clearance = std::fabs(clearance * draw_state().PixPerUnitX);
  }
  // Beside a piece of line (world ends).
  void around_piece(double x1, double y1, double x2, double y2) {
    q_.around = QueuedLabel::Around::kPiece;
    q_.ax = device_x(x1), q_.ay = device_y(y1), q_.bx = device_x(x2), q_.by = device_y(y2);
  }
  void add(double x, double y, const char* text) {
    if (!label_layout().active()) {
      text_at(x, y, text);
      return;
    }
    const DcPoint p = WorldToDevicePt(x, y);
    q_.lines.push_back({text, double(p.x), double(p.y)});
  }
  // A label that got no lines, for instance after an early return in a drawer, is not queued at
  // all.
  ~LabelLines() {
    if (!q_.lines.empty()) label_layout().add_label(std::move(q_));
  }

 private:
  QueuedLabel q_;
};

void leader(nv::platform::DcObject pen, double x1, double y1, double x2, double y2) {
  auto* dc = draw_state().DrawDC;
  const nv::platform::DcObject old = dc->SelectObject(pen);
  DrawWorldLine(0, x1, y1, x2, y2);
  dc->SelectObject(old);
}

// The point at d from (x, y) towards (tx, ty).
void towards(double x, double y, double tx, double ty, double d, double& ox, double& oy) {
  GetXY(x, y, GetBrg(x, y, tx, ty), d, &ox, &oy);
}

// Made from the same description, but for the turn.
bool same_but_turn(nv::platform::LogFont a, nv::platform::LogFont b) {
  // The parameters are copies, so clearing the turn leaves the caller's fonts alone. memcmp looks
  // at the whole struct, so differences in unused bytes also count; that costs a new font but
  // never picks a wrong one.
  a.escapement = a.orientation = b.escapement = b.orientation = 0;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// Selects a font of this description at the given escapement, reusing one made earlier in the pass
// when it can. The turn is also written into *font, so the description keeps matching what is
// selected.
bool remake_label_font(nv::platform::LogFont* font, int32_t escapement) {
  auto& s = draw_state();
  auto* dc = s.DrawDC;
  if (!dc || !font) return false;
  font->escapement = font->orientation = escapement;
  // The pass's own font goes; fonts made here stay for the pass.
  if (s.LabelFont && !s.LabelFontKept) {
    // The font must be out of the context before it is deleted, as GDI requires.
    dc->SelectObject(s.LabelFontPrev);
    dc->DeleteObject(s.LabelFont);
    s.LabelFont = 0;
  }
  // LabelFontsOf describes every font in the table, so another height or face empties all of it.
  if (s.LabelFontCount > 0 && !same_but_turn(s.LabelFontsOf, *font)) release_label_fonts();
  // Taking the remainder twice brings negative angles into range: -100 becomes 3500 and 3700
  // becomes 100.
  auto& kept = s.LabelFonts[static_cast<size_t>(((escapement % 3600) + 3600) % 3600)];
  if (kept.font && kept.escapement != escapement) release_label_fonts();  // a turn more or less
  // If the table was just released, kept still refers to the same slot, now empty, and a new font
  // is made.
  const nv::platform::DcObject f = kept.font ? kept.font : dc->CreateFontIndirectA(*font);
  if (!f) return false;
  if (!kept.font) {
    kept = {escapement, f};
    ++s.LabelFontCount;
    s.LabelFontsOf = *font;
  }
  const nv::platform::DcObject prev = dc->SelectObject(f);
  if (!prev) return false;
  // Only the first label font records what was selected before. Later on prev is itself a label
  // font, and putting that back at the end would leave a deleted font in the context.
  if (!s.LabelFont) s.LabelFontPrev = prev;
  s.LabelFont = f;
  s.LabelFontKept = true;
  s.LabelFontAngle = static_cast<int16_t>(escapement);
  return true;
}

// Puts the earlier font back before deleting anything. It works on DrawDC, so it has to run while
// the state still holds the context the fonts were made for.
void release_label_fonts() {
  auto& s = draw_state();
  auto* dc = s.DrawDC;
  if (s.LabelFont && dc) {
    dc->SelectObject(s.LabelFontPrev);
    // A kept font is deleted with the table below; deleting it here as well would free it twice.
    if (!s.LabelFontKept) dc->DeleteObject(s.LabelFont);
  }
  s.LabelFont = 0;
  s.LabelFontKept = false;
  if (s.LabelFontCount > 0)
    for (auto& kept : s.LabelFonts) {
      if (kept.font && dc) dc->DeleteObject(kept.font);
      kept = {};
    }
  s.LabelFontCount = 0;
}

void DrawNodeLabel(int32_t node, nv::platform::LogFont* font, float size, int16_t labels,
                   nv::platform::DcObject leader_pen, int16_t box_erased) {
  auto& r = records();
  Ndt* n = (node >= 1 && node <= r.ndt.count) ? r.ndt.at(node) : nullptr;
  NXY* d = r.nxy.at(node);
  if (!n || !d || !draw_state().DrawDC) return;
  // With setting 146 on, nodes without any load get no label.
  if (view_setting(146) != 0 && n->LoadBase == 0 && n->LoadExternal == 0) return;
  float F = 0, step = 0;
  double dx = 0, dy = 0, x = 0, y = 0;
  CalcTextNXY(node, size, &F, &dx, &dy, &x, &y, &step);
  // This comes before the clip test, so a box already shown is handled even when the label itself
  // is left out.
  if (box_erased != 0 && nxy_box_shown(*d) != 0) DrawHighlightBox(0, 0, x, y);
  if (outside_clip(x, y)) return;
  TextBackground bg(view_setting(39) != 0);
  const int32_t e = nv::platform::to_int_clamped(F * kTenthsPerRadian);
  // Done whatever the angle, because LabelFontAngle tells only the turn: the selected font could
  // have another face or height. The next line then turns it if needed.
  if (!remake_label_font(font, font->escapement)) return;
  if (e != draw_state().LabelFontAngle && !remake_label_font(font, e)) return;
  LabelLines out({300, node}, 47, view_setting(39) != 0);
  out.font(*font, nv::platform::TA_LEFT | nv::platform::TA_TOP);
  // One nonzero offset makes the position a stored one, but the leader below needs both: offsets
  // of (0, 12) give a stored label without a leader.
  const bool stored = n->TextOffsetX != 0 || n->TextOffsetY != 0;
  if (stored) {
    out.stored();
  } else {
    double nx = n->X, ny = n->Y;
    project_point(nx, ny, n->Z, GeoY::kView);
    out.around_point(nx, ny, 0.6 * size);
  }
  if (view_setting(148) != 0 && n->TextOffsetX != 0 && n->TextOffsetY != 0) {
    double nx = n->X, ny = n->Y;
    project_point(nx, ny, n->Z, GeoY::kView);
    // The leader ends halfway down the label's starting edge: with 4 lines, two line steps from
    // the first anchor.
    const double ex = x + labels * dx * 0.5, ey = y - labels * dy * 0.5;
    double sx = 0, sy = 0;
    towards(nx, ny, ex, ey, 0.6 * size, sx, sy);
    leader(leader_pen, sx, sy, ex, ey);
    // bg serves lines written at once and out serves queued ones, so both are switched.
    bg.opaque();
    out.opaque();
  }
  const double x0 = x, y0 = y;
  // The first zero code ends the list. A code that gives no text is skipped without a step, so no
  // blank line appears.
  for (int v = 69; v <= 88; ++v) {
    const int32_t code = view_setting(v);
    if (code == 0) break;
    char buf[kLabelBufferSize] = {};
    if (static_cast<int16_t>(SetTextN(node, code, buf, view_setting(41), view_setting(42))) == 0) continue;
    out.add(x, y, buf);
    x += dx, y -= dy;
  }
  if (d->Highlight != 0) DrawHighlightBox(1, 0, x0, y0);
}

// Positions from CalcTextPXY stay in plan coordinates while lines are stepped, and each point is
// projected just before use. A nonzero result from CalcTextPXY means no label.
void DrawPipeLabel(nv::platform::DcObject leader_pen, int32_t pipe, int16_t pen_width,
                   nv::platform::LogFont* font, int32_t label_vertex, int16_t labels,
                   int16_t highlight_pass) {
  auto& r = records();
  Pdt* p = (pipe >= 1 && pipe <= r.pdt.count) ? r.pdt.at(pipe) : nullptr;
  PXY* d = r.pxy.at(pipe);
  if (!p || !d || !draw_state().DrawDC) return;
  // With setting 68 on, only links of hydraulic type 0 are labelled.
  if (view_setting(68) != 0 && p->HydraulicType != 0) return;
  float angle = 0, z = 0, step = 0;
  int16_t e = 0;
  double dx = 0, dy = 0, x = 0, y = 0, mx = 0, my = 0, ox = 0, oy = 0;
  if (CalcTextPXY(pipe, pen_width, label_vertex, &angle, &e, &dx, &dy, &x, &y, &mx, &my, &z, &step, &ox,
                  &oy) != 0)
    return;
  const bool stored = p->TextOffsetX != 0 || p->TextOffsetY != 0;
  double px = x, py = y;
  project_point(px, py, z, GeoY::kView);
  if (outside_clip(px, py)) return;
  double bx = mx, by = my;
  project_point(bx, by, z, GeoY::kView);
  if (highlight_pass == 1 && pxy_box_shown(*d) != 0) DrawHighlightBox(0, z, bx, by);
  // The pass draws its lines with transparent gaps; the label's own
  // background is set here.
  TextBackground bg(view_setting(130) != 0);
  LabelLines out({0, pipe}, 46, view_setting(130) != 0);
  if (view_setting(137) != 0 && stored) {
    double ex = x + labels * dx * 0.5, ey = y - labels * dy * 0.5;
    project_point(ex, ey, z, GeoY::kView);
    leader(leader_pen, bx, by, ex, ey);
    bg.opaque();
    out.opaque();
  }
  if (e != draw_state().LabelFontAngle && !remake_label_font(font, e)) return;
  out.font(*font, nv::platform::TA_CENTER | nv::platform::TA_TOP);
  if (stored) {
    out.stored();
  } else {
    // The piece the label stands beside, as drawn: half its length each
    // side of its middle, along the label's own direction.
    const float half = pipe_label_half_piece(pipe, label_vertex);
    // The angle is turned back a quarter to get the direction along the piece: pi/2 gives (1, 0),
    // so the ends lie half to the left and right of (mx, my).
    const double c = std::cos(static_cast<double>(angle) - kHalfPi), sn = std::sin(static_cast<double>(angle) - kHalfPi);
    double x1 = mx - c * half, y1 = my - sn * half, x2 = mx + c * half, y2 = my + sn * half;
    project_point(x1, y1, z, GeoY::kView);
    project_point(x2, y2, z, GeoY::kView);
    out.around_piece(x1, y1, x2, y2);
  }
  bool first = true;
  for (int v = 49; v <= 67; ++v) {
    const int32_t code = view_setting(v);
    if (code == 0) break;
    char buf[kLabelBufferSize] = {};
    if (static_cast<int16_t>(SetTextP(pipe, code, buf, view_setting(132), view_setting(133))) == 0) continue;
    // The suffix goes on the first line that has text, whichever code gave it. The limit leaves
    // room for the terminator, so a nearly full line loses part of the suffix.
    if (first && p->Status != 0) {
      const size_t n = std::strlen(buf);
      std::strncat(buf, " (Off)", kLabelBufferSize - 1 - n);
    }
    double tx = x, ty = y;
    project_point(tx, ty, z, GeoY::kView);
    out.add(tx, ty, buf);
    // Beside a pipe the second line has its own place, (ox, oy), and later lines step on from
    // there. A stored label steps evenly from its first line.
    if (first && !stored)
      x = ox, y = oy;
    else
      x += dx, y -= dy;
    first = false;
  }
  if (d->Highlight != 0) DrawHighlightBox(1, z, bx, by);
}

void DrawCustLabel(int32_t cust, nv::platform::LogFont* font, float size, nv::platform::DcObject leader_pen,
                   int16_t box_erased) {
  auto& r = records();
  Cdt* c = (cust >= 1 && cust <= r.cdt.count) ? r.cdt.at(cust) : nullptr;
  CXY* d = r.cxy.at(cust);
  auto* dc = draw_state().DrawDC;
  if (!c || !d || !dc) return;
  float F = 0, step = 0;
  double dx = 0, dy = 0, x = 0, y = 0;
  CalcTextCXY(cust, &F, &dx, &dy, &x, &y, &step);
  // The anchor is on the text's baseline, so the box is set one line step higher than the anchor.
  if (box_erased != 0 && cxy_box_shown(*d) != 0) DrawHighlightBox(0, 0, x, y + step);
  dc->SetTextAlign(nv::platform::TA_LEFT | nv::platform::TA_BASELINE);
  if (outside_clip(x, y)) return;
  TextBackground bg(view_setting(140) != 0);
  int32_t e = nv::platform::to_int_clamped(F * kTenthsPerRadian);
  // The turn is converted after truncation, so CalcIsoDeg gets whole tenths of a degree.
  if (draw_state().IsoView) e = CalcIsoDeg(static_cast<float>(e));
  if (e != draw_state().LabelFontAngle && !remake_label_font(font, e)) return;
  LabelLines out({400, cust}, 48, view_setting(140) != 0);
  out.font(*font, nv::platform::TA_LEFT | nv::platform::TA_BASELINE);
  if (c->TextOffsetX != 0 || c->TextOffsetY != 0) {
    out.stored();
  } else {
    double cx = c->X, cy = c->Y;
    project_point(cx, cy, c->Z, GeoY::kView);
    out.around_point(cx, cy, 0.6 * size);
  }
  if (view_setting(139) != 0 && c->TextOffsetX != 0 && c->TextOffsetY != 0) {
    // A customer's text offsets are used directly as the leader's end in model coordinates, not
    // added to the customer's position.
    double cx = c->X, cy = c->Y, ex = c->TextOffsetX, ey = c->TextOffsetY;
    project_point(cx, cy, c->Z, GeoY::kView);
    project_point(ex, ey, c->Z, GeoY::kView);
    double sx = 0, sy = 0;
    towards(cx, cy, ex, ey, 0.6 * size, sx, sy);
    leader(leader_pen, sx, sy, ex, ey);
    bg.opaque();
    out.opaque();
  }
  const double x0 = x, y0 = y;
  // Unlike the node and pipe loops, a zero code does not end this one: all 20 settings are tried,
  // and those without text are skipped.
  for (int v = 89; v <= 108; ++v) {
    char buf[kLabelBufferSize] = {};
    if (static_cast<int16_t>(SetTextC(cust, view_setting(v), buf, view_setting(142), view_setting(143))) == 0)
      continue;
    out.add(x, y, buf);
    x += dx, y -= dy;
  }
  if (d->Highlight != 0) DrawHighlightBox(1, 0, x0, y0 + step);
}

}  // namespace nv::store
