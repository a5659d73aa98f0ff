// Label placement of one picture: obstacles in a grid of device cells, the
// candidate places of each label tried in order, and the labels written
// last, over everything the item passes drew.
#include "store/draw/label_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/num_text.h"
#include "platform/place_grid.h"

namespace nv::store {
namespace {

using nv::platform::DcObject;
using nv::platform::DcSize;
using nv::platform::LogFont;

constexpr double kCell = 32;  // device units a side on the screen
constexpr double kScreenDpi = 96;
constexpr double kMargin = 64;  // obstacles a little outside still count
constexpr double kPi = 3.14159265358979323846;
// A line of text keeps this far from what it must clear (device units).
constexpr double kPad = 1;

// The cell of a coordinate, held within -1 .. n so that no figure (a huge
// one from a model's own coordinates) reaches the cast.
int32_t cell_of(double v, double origin, double cell, int32_t n) {
  return static_cast<int32_t>(nv::platform::place_cell(v, origin, cell, -1, n));
}

bool same_font(const LogFont& a, const LogFont& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The segment p + t (q - p), t in 0..1, meets the box |x| <= hw, |y| <= hh.
bool segment_meets_box(double px, double py, double qx, double qy, double hw, double hh) {
  double t0 = 0, t1 = 1;
  const double dx = qx - px, dy = qy - py;
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  return clip(-dx, px + hw) && clip(dx, hw - px) && clip(-dy, py + hh) && clip(dy, hh - py) && t0 <= t1;
}

}  // namespace

LabelLayout& label_layout() {
  static LabelLayout layout;
  return layout;
}

void LabelLayout::begin(nv::platform::DrawDC* dc, bool whole, bool screen) {
  dc_ = dc;
  whole_ = whole || !screen;
  screen_ = screen;
  obstacles_.clear();
  labels_.clear();
  next_memo_.clear();
  cells_ = {};
  cols_ = rows_ = 0;
  if (!dc) return;
  nv::platform::DcRect r;
  dc->GetClipBox(&r);
  clip_ = r;
  left_ = r.left - kMargin;
  top_ = r.top - kMargin;
  // Cells of a third of an inch of the target, as 32 pixels are of the
  // screen: a label's line or more at any resolution, so a sheet at a
  // printer's holds as many cells as the screen's picture of it. A page
  // beyond this many has larger ones.
  constexpr double kMostCells = 4'000'000;
  cell_ = kCell * std::max(1.0, dc->GetDeviceCaps(nv::platform::LOGPIXELSY) / kScreenDpi);
  const double w = std::max(0.0, double(r.width()) + 2 * kMargin),
               h = std::max(0.0, double(r.height()) + 2 * kMargin);
  while ((w / cell_) * (h / cell_) > kMostCells) cell_ *= 2;
  cols_ = std::max(1, static_cast<int32_t>(std::ceil(w / cell_)));
  rows_ = std::max(1, static_cast<int32_t>(std::ceil(h / cell_)));
  cells_.assign(static_cast<size_t>(cols_) * rows_, {});
}

LabelLayout::Bounds LabelLayout::extent(const Obstacle& o) {
  switch (o.type) {
    case Obstacle::Type::kSegment:
      return {std::min(o.x1, o.x2) - o.r, std::min(o.y1, o.y2) - o.r, std::max(o.x1, o.x2) + o.r,
              std::max(o.y1, o.y2) + o.r};
    case Obstacle::Type::kDisc:
      return {o.x1 - o.r, o.y1 - o.r, o.x1 + o.r, o.y1 + o.r};
    case Obstacle::Type::kBox:
      break;
  }
  const Box& b = o.box;
  const double ex = std::fabs(b.ux) * b.hw + std::fabs(b.uy) * b.hh;
  const double ey = std::fabs(b.uy) * b.hw + std::fabs(b.ux) * b.hh;
  return {b.cx - ex, b.cy - ey, b.cx + ex, b.cy + ey};
}

void LabelLayout::insert(Obstacle o) {
  if (cells_.empty()) return;
  const Bounds e = extent(o);
  // An item at no number's place is no obstacle a label could meet.
  if (!std::isfinite(e.x0) || !std::isfinite(e.x1) || !std::isfinite(e.y0) || !std::isfinite(e.y1)) return;
  // Cells cover the clip box and its margin; what lies wholly outside is
  // never met by a label that is drawn.
  const double cell_w = cell_;
  const int32_t c0 = cell_of(e.x0, left_, cell_w, cols_), c1 = cell_of(e.x1, left_, cell_w, cols_);
  const int32_t r0 = cell_of(e.y0, top_, cell_w, rows_), r1 = cell_of(e.y1, top_, cell_w, rows_);
  if (c1 < 0 || r1 < 0 || c0 >= cols_ || r0 >= rows_) return;
  const int32_t n = static_cast<int32_t>(obstacles_.size());
  obstacles_.push_back(o);
  if (c0 == c1 && r0 == r1) {
    // Within one cell, which it meets.
    cells_[static_cast<size_t>(r0) * cols_ + c0].push_back(n);
    return;
  }
  const double half = cell_w / 2;
  for (int32_t r = std::max(r0, 0); r <= std::min(r1, rows_ - 1); ++r)
    for (int32_t c = std::max(c0, 0); c <= std::min(c1, cols_ - 1); ++c) {
      // Only the cells the item covers, not every cell of its box: a long
      // line's, a large symbol's, a turned label's.
      const double cx = left_ + (c + 0.5) * cell_w, cy = top_ + (r + 0.5) * cell_w;
      bool meets = true;
      switch (o.type) {
        case Obstacle::Type::kSegment:
          meets = segment_meets_box(o.x1 - cx, o.y1 - cy, o.x2 - cx, o.y2 - cy, half + o.r, half + o.r);
          break;
        case Obstacle::Type::kDisc: {
          const double dx = std::max(std::fabs(o.x1 - cx) - half, 0.0),
                       dy = std::max(std::fabs(o.y1 - cy) - half, 0.0);
          meets = dx * dx + dy * dy <= o.r * o.r;
          break;
        }
        case Obstacle::Type::kBox: {
          // Apart along one of the label's own axes (its box already
          // meets the cell along the page's).
          const Box& b = o.box;
          const double reach = half * (std::fabs(b.ux) + std::fabs(b.uy));
          const double along = std::fabs((cx - b.cx) * b.ux + (cy - b.cy) * b.uy);
          const double down = std::fabs(-(cx - b.cx) * b.uy + (cy - b.cy) * b.ux);
          meets = along <= b.hw + reach && down <= b.hh + reach;
          break;
        }
      }
      if (meets) cells_[static_cast<size_t>(r) * cols_ + c].push_back(n);
    }
}

void LabelLayout::add_segment(LabelOwner owner, double x1, double y1, double x2, double y2,
                              double half_width) {
  if (!active()) return;
  Obstacle o{Obstacle::Type::kSegment, owner, x1, y1, x2, y2, std::max(half_width, 0.5), {}};
  insert(o);
}

void LabelLayout::add_disc(LabelOwner owner, double x, double y, double radius) {
  if (!active() || !(radius > 0)) return;
  insert(Obstacle{Obstacle::Type::kDisc, owner, x, y, 0, 0, radius, {}});
}

void LabelLayout::add_label(QueuedLabel label) {
  if (!active() || label.lines.empty()) return;
  labels_.push_back(std::move(label));
}

bool LabelLayout::clear(const std::vector<Box>& boxes, const LabelOwner& owner) const {
  if (cells_.empty()) return true;
  for (const Box& b : boxes) {
    const double ex = std::fabs(b.ux) * b.hw + std::fabs(b.uy) * b.hh;
    const double ey = std::fabs(b.uy) * b.hw + std::fabs(b.ux) * b.hh;
    // Half a label at the picture's edge is no label, nor one at no number's place.
    if (!std::isfinite(b.cx - ex) || !std::isfinite(b.cx + ex) || !std::isfinite(b.cy - ey) ||
        !std::isfinite(b.cy + ey))
      return false;
    if (b.cx - ex < clip_.left || b.cx + ex > clip_.right || b.cy - ey < clip_.top ||
        b.cy + ey > clip_.bottom)
      return false;
    const int32_t c0 = std::max(0, cell_of(b.cx - ex, left_, cell_, cols_));
    const int32_t c1 = std::min(cols_ - 1, cell_of(b.cx + ex, left_, cell_, cols_));
    const int32_t r0 = std::max(0, cell_of(b.cy - ey, top_, cell_, rows_));
    const int32_t r1 = std::min(rows_ - 1, cell_of(b.cy + ey, top_, cell_, rows_));
    // The box's own axes: along the text (u) and down it (n).
    const double nx = -b.uy, ny = b.ux;
    auto local = [&](double x, double y, double& s, double& t) {
      s = (x - b.cx) * b.ux + (y - b.cy) * b.uy;
      t = (x - b.cx) * nx + (y - b.cy) * ny;
    };
    for (int32_t r = r0; r <= r1; ++r)
      for (int32_t c = c0; c <= c1; ++c)
        for (int32_t k : cells_[static_cast<size_t>(r) * cols_ + c]) {
          const Obstacle& o = obstacles_[static_cast<size_t>(k)];
          // A label keeps to its own line but clear of every symbol.
          if (o.type == Obstacle::Type::kSegment && o.owner == owner) continue;
          switch (o.type) {
            case Obstacle::Type::kSegment: {
              double s1 = 0, t1 = 0, s2 = 0, t2 = 0;
              local(o.x1, o.y1, s1, t1);
              local(o.x2, o.y2, s2, t2);
              if (segment_meets_box(s1, t1, s2, t2, b.hw + o.r, b.hh + o.r)) return false;
              break;
            }
            case Obstacle::Type::kDisc: {
              double s = 0, t = 0;
              local(o.x1, o.y1, s, t);
              const double qs = std::clamp(s, -b.hw, b.hw), qt = std::clamp(t, -b.hh, b.hh);
              if (std::hypot(s - qs, t - qt) < o.r) return false;
              break;
            }
            case Obstacle::Type::kBox: {
              // Separating axes: the two boxes' four.
              const Box& a = o.box;
              const double axes[4][2] = {{b.ux, b.uy}, {nx, ny}, {a.ux, a.uy}, {-a.uy, a.ux}};
              bool apart = false;
              for (const auto& ax : axes) {
                auto reach = [&](const Box& x) {
                  return x.hw * std::fabs(x.ux * ax[0] + x.uy * ax[1]) +
                         x.hh * std::fabs(-x.uy * ax[0] + x.ux * ax[1]);
                };
                const double d = std::fabs((a.cx - b.cx) * ax[0] + (a.cy - b.cy) * ax[1]);
                if (d >= reach(a) + reach(b)) {
                  apart = true;
                  break;
                }
              }
              if (!apart) return false;
              break;
            }
          }
        }
  }
  return true;
}

void LabelLayout::write(const QueuedLabel& l, double dx, double dy) {
  for (const QueuedLabel::Line& line : l.lines)
    dc_->TextOutA(nv::platform::to_int_clamped(line.x + dx), nv::platform::to_int_clamped(line.y + dy),
                  line.text.c_str(), static_cast<int32_t>(line.text.size()));
}

void LabelLayout::finish() {
  nv::platform::DrawDC* dc = dc_;
  dc_ = nullptr;
  if (!dc) return;
  if (labels_.empty()) {
    // No label to place: what the passes noted was for none.
    if (whole_ && screen_) memo_.clear();
    obstacles_.clear();
    return;
  }
  const uint32_t old_align = dc->SetTextAlign(0);
  const nv::platform::COLORREF old_colour = dc->SetTextColor(0);
  const nv::platform::COLORREF old_back = dc->SetBkColor(0xFFFFFF);
  const int32_t old_mode = dc->SetBkMode(nv::platform::TRANSPARENT);
  DcObject prev_font = 0;
  struct Made {
    LogFont font;
    DcObject object;
    int32_t ascent, descent;
  };
  // Each face the labels are written in, made once.
  std::vector<Made> made;
  DcObject selected = 0;
  for (const QueuedLabel& l : labels_) {
    if (std::any_of(made.begin(), made.end(), [&](const Made& m) { return same_font(m.font, l.font); }))
      continue;
    Made m{l.font, dc->CreateFontIndirectA(l.font), 0, 0};
    if (m.object) {
      const DcObject before = dc->SelectObject(selected = m.object);
      if (!prev_font) prev_font = before;
      nv::platform::TextMetric tm;
      dc->GetTextMetricsA(&tm);
      m.ascent = tm.ascent, m.descent = tm.descent;
    }
    made.push_back(m);
  }
  dc_ = dc;  // obstacles of placed labels are noted as they are written

  // Each label's boxes, the places it tries and its boxes moved there, in
  // buffers kept from label to label.
  std::vector<Box> boxes, trial;
  std::vector<std::pair<double, double>> moves;
  for (const QueuedLabel& l : labels_) {
    const Made* f = nullptr;
    for (const Made& m : made)
      if (same_font(m.font, l.font)) f = &m;
    if (!f || !f->object) continue;  // a face that could not be made
    if (f->object != selected) dc->SelectObject(selected = f->object);
    // The text's own axes on the device (y down): along the baseline, and
    // down from it.
    const double a = l.font.escapement * kPi / 1800.0;
    const double ux = std::cos(a), uy = -std::sin(a);
    const double nx = -uy, ny = ux;
    const bool centred = (l.align & nv::platform::TA_CENTER) == nv::platform::TA_CENTER;
    const bool baseline = (l.align & nv::platform::TA_BASELINE) == nv::platform::TA_BASELINE;
    const double top = baseline ? -f->ascent : 0, bottom = baseline ? f->descent : f->ascent + f->descent;
    // Each line's box, and the block's extents in the first line's frame.
    boxes.clear();
    double s0 = 1e300, s1 = -1e300, t0 = 1e300, t1 = -1e300;
    const double ox = l.lines[0].x, oy = l.lines[0].y;
    for (const QueuedLabel::Line& line : l.lines) {
      DcSize size;
      dc->GetTextExtentPoint32A(line.text.c_str(), static_cast<int32_t>(line.text.size()), &size);
      const double w = size.cx;
      const double left = centred ? -w / 2 : 0;
      const double cs = left + w / 2, ct = (top + bottom) / 2;
      boxes.push_back({line.x + cs * ux + ct * nx, line.y + cs * uy + ct * ny, ux, uy, w / 2 + kPad,
                       (bottom - top) / 2 + kPad});
      const double ls = (line.x - ox) * ux + (line.y - oy) * uy, lt = (line.x - ox) * nx + (line.y - oy) * ny;
      s0 = std::min(s0, ls + left), s1 = std::max(s1, ls + left + w);
      t0 = std::min(t0, lt + top), t1 = std::max(t1, lt + bottom);
    }
    // The places to try, as moves along (s) and down (t) the text.
    moves.assign(1, {0.0, 0.0});
    bool omit_when_blocked = true;
    switch (l.around) {
      case QueuedLabel::Around::kStored:
        omit_when_blocked = false;
        break;
      case QueuedLabel::Around::kPoint: {
        const double cs = (l.ax - ox) * ux + (l.ay - oy) * uy, ct = (l.ax - ox) * nx + (l.ay - oy) * ny;
        const double mid_s = cs - (s0 + s1) / 2, mid_t = ct - (t0 + t1) / 2;
        // Beside the item, then above and below it, then in its corners;
        // each ring again a block's height further out, clear of the
        // labels of the lines that meet there.
        for (int ring = 0; ring < 4; ++ring) {
          const double R = l.clearance + ring * (t1 - t0);
          const double right = cs + R - s0, left = cs - R - s1;
          const double up = ct - R - t1, down = ct + R - t0;
          moves.insert(moves.end(), {{right, ct - t1},
                                     {right, ct - t0},
                                     {right, mid_t},
                                     {left, ct - t1},
                                     {left, ct - t0},
                                     {left, mid_t},
                                     {mid_s, up},
                                     {mid_s, down},
                                     {right, up},
                                     {right, down},
                                     {left, up},
                                     {left, down}});
        }
        break;
      }
      case QueuedLabel::Around::kPiece: {
        const double length = std::hypot(l.bx - l.ax, l.by - l.ay);
        const double width = s1 - s0;
        // A label longer than its piece of line cannot say which line it
        // belongs to: it is left out, as at a scale too small for it.
        if (width > length) {
          moves.clear();
          break;
        }
        const double room = (length - width) / 2;
        // The line's place down the text, to put the label on its other side.
        const double mt = ((l.ax + l.bx) / 2 - ox) * nx + ((l.ay + l.by) / 2 - oy) * ny;
        const double flip = 2 * mt - t0 - t1;
        for (double f : {0.0, 1.0 / 3, -1.0 / 3, 2.0 / 3, -2.0 / 3, 1.0, -1.0}) {
          if (f != 0) moves.push_back({f * room, 0});
          moves.push_back({f * room, flip});
        }
        break;
      }
    }
    auto shifted = [&](double ds, double dt) -> const std::vector<Box>& {
      trial = boxes;
      for (Box& b : trial) b.cx += ds * ux + dt * nx, b.cy += ds * uy + dt * ny;
      return trial;
    };
    std::optional<std::pair<double, double>> chosen;
    bool decided = false;
    if (!whole_) {
      // Drawn again over a whole picture: where that picture put it, or
      // left out as there; a label it did not have keeps its own place.
      decided = true;
      bool known = false;
      for (const Memo& m : memo_)
        if (m.owner == l.owner) {
          known = true;
          if (m.shown) chosen = std::pair(m.dx, m.dy);
          break;
        }
      if (!known && !moves.empty()) chosen = std::pair(0.0, 0.0);
    }
    if (!decided)
      for (const auto& [ds, dt] : moves)
        if (!omit_when_blocked || clear(shifted(ds, dt), l.owner)) {
          chosen = std::pair(ds * ux + dt * nx, ds * uy + dt * ny);
          break;
        }
    if (whole_ && screen_)
      next_memo_.push_back(
          {l.owner, chosen ? chosen->first : 0, chosen ? chosen->second : 0, chosen.has_value()});
    if (!chosen) continue;
    dc->SetTextAlign(l.align);
    dc->SetTextColor(l.colour & 0xFFFFFF);
    dc->SetBkMode(l.transparent ? nv::platform::TRANSPARENT : nv::platform::OPAQUE);
    dc->SetBkColor(l.back & 0xFFFFFF);
    write(l, chosen->first, chosen->second);
    for (Box b : boxes) {
      b.cx += chosen->first, b.cy += chosen->second;
      insert(Obstacle{Obstacle::Type::kBox, l.owner, 0, 0, 0, 0, 0, b});
    }
  }
  dc_ = nullptr;
  if (prev_font) dc->SelectObject(prev_font);
  for (const Made& m : made) dc->DeleteObject(m.object);
  dc->SetTextAlign(old_align);
  dc->SetTextColor(old_colour);
  dc->SetBkColor(old_back);
  dc->SetBkMode(old_mode);
  if (whole_ && screen_) memo_ = std::move(next_memo_);
  labels_.clear();
  obstacles_.clear();
  cells_ = {};
}

}  // namespace nv::store
