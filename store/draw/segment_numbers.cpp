// Segment numbers of pipes and service lines.
#include "store/draw/segment_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "store/draw/draw_vars.h"
#include "store/draw/label_draw.h"
#include "store/model/exports_records.h"
#include "store/model/records_state.h"

namespace nv::store {
namespace {

constexpr double kTenthsPerRadian = 572.957763671875;

struct Piece {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The longest piece of the segment being walked, and the number it gets.
class SegmentWalk {
 public:
  SegmentWalk(double x, double y) : x_(x), y_(y) {}
  // The piece from the previous point to (x, y); true when it is the
  // segment's longest so far.
  bool to(double x, double y) {
    const float len = static_cast<float>(std::hypot(x - x_, y - y_));
    // The strict comparison keeps the earlier of two equal pieces, and a piece of zero length
    // never wins.
    const bool longer = len > longest_;
    if (longer) longest_ = len, best_ = {x_, y_, x, y};
    x_ = x, y_ = y;
    return longer;
  }
  void write(nv::platform::LogFont* font, int16_t side) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", number_);
    DrawSegmentText(text, best_.x1, best_.y1, best_.x2, best_.y2, font, side);
    ++number_;
    // The current point is kept, so the next segment starts where this one ended and its first
    // piece longer than zero replaces best_.
    longest_ = 0;
  }

 private:
  double x_, y_;
  float longest_ = 0;
  Piece best_;
  int number_ = 1;
};

}  // namespace

void DrawSegmentText(const char* text, double x1, double y1, double x2, double y2,
                     nv::platform::LogFont* font, int16_t side) {
  auto& s = draw_state();
  auto* dc = s.DrawDC;
  if (!dc || !text) return;
  const float b = static_cast<float>(GetBrg(x1, y1, x2, y2));
  int32_t e = to_device(b * kTenthsPerRadian);
  // Text that would read upside down is turned by half a turn: 1800 becomes 0 and 2700 becomes
  // 900, while 900 stays. The test on b below covers the same band in radians, so the offset turns
  // with the text.
  if (e >= 911 && e <= 2710) e -= 1800;
  const double half = std::hypot(x2 - x1, y2 - y1) / 2;
  const double mx = x1 + half * std::cos(b), my = y1 + half * std::sin(b);
  float t = b;
  if (b > 1.5896458625793457 && b <= 4.731238842010498) t -= 3.1415927f;
  // Only the size of side counts, in label heights. The offset points a quarter turn clockwise
  // from the reading direction: for b = 0 and side -3 the anchor lies three heights under the
  // midpoint.
  const double d = std::abs(side) * s.PipeLabelHeight;
  const double px = mx + d * std::cos(t - 1.5707963705062866), py = my + d * std::sin(t - 1.5707963705062866);
  if (px < s.ClipLeft || px > s.ClipRight || py < s.ClipBottom || py > s.ClipTop) return;
  // The font is remade only when the angle changes; if that fails, the text is dropped before the
  // DC's alignment is touched.
  if (e != s.LabelFontAngle && !remake_label_font(font, e)) return;
  const uint32_t old = dc->SetTextAlign(nv::platform::TA_CENTER | nv::platform::TA_BASELINE);
  const DcPoint p = WorldToDevicePt(px, py);
  dc->TextOutA(p.x, p.y, text, static_cast<int32_t>(std::strlen(text)));
  dc->SetTextAlign(old);
}

void DrawPipeSegmentNumbers(int32_t label_vertex, int32_t pipe, int16_t, nv::platform::LogFont* font,
                            int16_t label_lines) {
  const auto& r = records();
  const Pdt* p = (pipe >= 1 && pipe <= r.pdt.count) ? r.pdt.at(pipe) : nullptr;
  const PXY* d = r.pxy.at(pipe);
  if (!p || !d || p->GraphicLineStyle == 1 || p->GraphicLineStyle == 2) return;
  const Ndt* a = (p->FromNode >= 1 && p->FromNode <= r.ndt.count) ? r.ndt.at(p->FromNode) : nullptr;
  const Ndt* b = (p->ToNode >= 1 && p->ToNode <= r.ndt.count) ? r.ndt.at(p->ToNode) : nullptr;
  if (!a || !b) return;
  const bool through = p->GraphicLineStyle == 4;
  // Pieces count from 1 at the from node. With vertices 10 to 12, label vertex 11 gives piece 2,
  // and the piece into the to node is 12 - 10 + 2 = 4.
  const int32_t label_piece = through ? label_vertex - d->FirstVertex + 1 : 1;
  // A number on the label's own piece must clear the label's lines: two lines give -3, where other
  // pieces use -1.
  const int16_t below = static_cast<int16_t>(-(label_lines + 1));
  SegmentWalk walk(a->X, a->Y);
  int32_t best = 1;
  if (through) {
    for (int32_t v = d->FirstVertex; v >= 1 && v <= d->LastVertex; ++v) {
      const Vtx* t = r.vtx.at(v);
      if (!t) break;
      if (walk.to(t->X, t->Y)) best = v - d->FirstVertex + 1;
      // An owned vertex of type 2 closes a segment; the last segment is closed by the to node
      // after the loop.
      if (t->OwnerID != 0 && t->VertexType == 2) walk.write(font, best == label_piece ? below : -1);
    }
  }
  if (walk.to(b->X, b->Y)) best = through ? d->LastVertex - d->FirstVertex + 2 : 1;
  walk.write(font, best == label_piece ? below : -1);
}

void DrawCustSegmentNumbers(int32_t cust, int16_t, nv::platform::LogFont* font) {
  const auto& r = records();
  const Cdt* c = (cust >= 1 && cust <= r.cdt.count) ? r.cdt.at(cust) : nullptr;
  const CXY* d = r.cxy.at(cust);
  if (!c || !d) return;
  // The walk runs from the tap through the vertices, for line type 4 only, to the customer's own
  // point, which closes the last segment.
  SegmentWalk walk(c->TapX, c->TapY);
  if (c->ServiceLineType == 4) {
    for (int32_t v = d->FirstVertex; v >= 1 && v <= d->LastVertex; ++v) {
      const Vtx* t = r.vtx.at(v);
      if (!t) break;
      walk.to(t->X, t->Y);
      if (t->OwnerID != 0 && (t->VertexType == 3 || t->VertexType == 5 || t->VertexType == 7))
        walk.write(font, -1);
    }
  }
  walk.to(c->X, c->Y);
  walk.write(font, -1);
}

}  // namespace nv::store
