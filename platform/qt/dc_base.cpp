#include "platform/qt/dc_base.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/num_text.h"

namespace nv::platform {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Registry {
  std::unordered_set<const DcObjectData*> live;
  uint64_t serial = 0;
  DcObjectData stock[18];
  bool stock_made = false;
};

Registry& registry() {
  static Registry r;
  return r;
}

DcObject make(DcObjectData d, const void* maker) {
  auto* o = new DcObjectData(std::move(d));
  o->serial = ++registry().serial;
  o->maker = maker;
  registry().live.insert(o);
  return reinterpret_cast<DcObject>(o);
}

DcObjectData* data(DcObject h) {
  auto* p = reinterpret_cast<DcObjectData*>(h);
  if (!h || !registry().live.count(p)) return nullptr;
  return p;
}

void make_stock() {
  auto& r = registry();
  if (r.stock_made) return;
  r.stock_made = true;
  auto brush = [&](int i, COLORREF c, uint32_t style) {
    r.stock[i].kind = kDcBrush;
    r.stock[i].color = c;
    r.stock[i].brush_style = style;
  };
  brush(WHITE_BRUSH, 0xFFFFFF, BS_SOLID);
  brush(LTGRAY_BRUSH, 0xC0C0C0, BS_SOLID);
  brush(GRAY_BRUSH, 0x808080, BS_SOLID);
  brush(DKGRAY_BRUSH, 0x404040, BS_SOLID);
  brush(BLACK_BRUSH, 0x000000, BS_SOLID);
  brush(NULL_BRUSH, 0, BS_NULL);
  auto pen = [&](int i, COLORREF c, uint32_t style) {
    r.stock[i].kind = kDcPen;
    r.stock[i].color = c;
    r.stock[i].pen_style = style;
    r.stock[i].pen_width = 1;
  };
  pen(WHITE_PEN, 0xFFFFFF, PS_SOLID);
  pen(BLACK_PEN, 0x000000, PS_SOLID);
  pen(NULL_PEN, 0, PS_NULL);
  for (int i : {SYSTEM_FONT, DEFAULT_GUI_FONT}) {
    r.stock[i].kind = kDcFont;
    r.stock[i].font.height = i == SYSTEM_FONT ? 16 : -11;
    r.stock[i].font.weight = i == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
  }
  for (int i = 0; i < 18; ++i) {
    if (r.stock[i].kind == 0) continue;
    r.stock[i].stock = true;
    r.stock[i].serial = ++r.serial;
    r.live.insert(&r.stock[i]);
  }
}

double normalise_degrees(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  return a;
}

}  // namespace

const DcObjectData* dc_object(DcObject handle) { return data(handle); }

DcBase::DcBase() {
  make_stock();
  own_pen_ = GetStockObject(BLACK_PEN);
  own_brush_ = GetStockObject(WHITE_BRUSH);
  own_font_ = GetStockObject(SYSTEM_FONT);
  DcObjectData b;
  b.kind = kDcBitmap;
  b.width = b.height = 1;
  b.pixels.assign(1, 0xFFFFFFFF);
  own_bitmap_ = make(std::move(b), nullptr);
  for (DcObject o : {own_pen_, own_brush_, own_font_, own_bitmap_}) select_in(o);
}

DcBase::~DcBase() {
  for (DcObject o : {state_.pen, state_.brush, state_.font, state_.bitmap})
    if (auto* d = data(o)) --d->selected;
  for (const State& s : saved_)
    for (DcObject o : {s.pen, s.brush, s.font, s.bitmap})
      if (auto* d = data(o)) --d->selected;
  if (auto* d = data(own_bitmap_)) {
    registry().live.erase(d);
    delete d;
  }
}

void DcBase::select_in(DcObject object) {
  DcObjectData* d = data(object);
  DcObject* slot = nullptr;
  uint32_t changes = 0;  // a font is the text's own, not the painter's state
  switch (d->kind) {
    case kDcPen:
      slot = &state_.pen;
      changes = kDirtyPen;
      break;
    case kDcBrush:
      slot = &state_.brush;
      changes = kDirtyBrush;
      break;
    case kDcFont:
      slot = &state_.font;
      break;
    case kDcBitmap:
      slot = &state_.bitmap;
      changes = kDirtyAll;
      break;
  }
  if (DcObjectData* old = data(*slot)) --old->selected;
  *slot = object;
  ++d->selected;
  mark_dirty(changes);
}

DcObject DcBase::CreatePen(uint32_t style, int32_t width, COLORREF color) {
  DcObjectData d;
  d.kind = kDcPen;
  d.pen_style = style & PS_STYLE_MASK;
  if (d.pen_style > PS_INSIDEFRAME) return 0;
  d.pen_width = std::max(width, 0);
  d.color = color & 0xFFFFFF;
  return make(std::move(d), this);
}

DcObject DcBase::ExtCreatePen(uint32_t style, uint32_t width, const LogBrush& brush, uint32_t count,
                              const uint32_t* dashes) {
  const uint32_t s = style & PS_STYLE_MASK;
  const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  // The platform's rules: a cosmetic pen is one pixel wide; a user style
  // needs its array, at most 16 entries, not all zero.
  if (!geometric && width != 1) return 0;
  if (s == PS_USERSTYLE) {
    if (count == 0 || count > 16 || !dashes) return 0;
    if (std::all_of(dashes, dashes + count, [](uint32_t v) { return v == 0; })) return 0;
  } else if (count != 0 || s > PS_ALTERNATE || (s == PS_ALTERNATE && geometric)) {
    return 0;
  }
  DcObjectData d;
  d.kind = kDcPen;
  d.ext_pen = true;
  d.pen_style = style;
  d.pen_width = static_cast<int32_t>(std::min<uint32_t>(width, 1u << 20));
  d.color = brush.color & 0xFFFFFF;
  if (brush.style == BS_NULL) d.pen_style = (style & ~PS_STYLE_MASK) | PS_NULL;
  if (s == PS_USERSTYLE) d.dashes.assign(dashes, dashes + count);
  return make(std::move(d), this);
}

DcObject DcBase::CreateSolidBrush(COLORREF color) { return CreateBrushIndirect({BS_SOLID, color, 0}); }

DcObject DcBase::CreateHatchBrush(int32_t hatch, COLORREF color) {
  return CreateBrushIndirect({BS_HATCHED, color, hatch});
}

DcObject DcBase::CreateBrushIndirect(const LogBrush& brush) {
  if (brush.style > BS_HATCHED) return 0;
  if (brush.style == BS_HATCHED && (brush.hatch < HS_HORIZONTAL || brush.hatch > HS_DIAGCROSS)) return 0;
  DcObjectData d;
  d.kind = kDcBrush;
  d.brush_style = brush.style;
  d.color = brush.color & 0xFFFFFF;
  d.hatch = brush.hatch;
  return make(std::move(d), this);
}

DcObject DcBase::CreateFontIndirectA(const LogFont& font) {
  DcObjectData d;
  d.kind = kDcFont;
  d.font = font;
  d.font.face_name[sizeof(d.font.face_name) - 1] = 0;
  return make(std::move(d), this);
}

DcObject DcBase::CreateCompatibleBitmap(int32_t width, int32_t height) {
  // A bitmap larger than 256 megapixels is refused rather than allocated.
  if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > (int64_t{1} << 28)) return 0;
  DcObjectData d;
  d.kind = kDcBitmap;
  d.width = width;
  d.height = height;
  d.pixels.assign(static_cast<size_t>(width) * height, 0xFFFFFFFF);
  return make(std::move(d), this);
}

DcObject DcBase::GetStockObject(int32_t which) {
  make_stock();
  if (which < 0 || which >= 18 || registry().stock[which].kind == 0) return 0;
  return reinterpret_cast<DcObject>(&registry().stock[which]);
}

DcObject DcBase::SelectObject(DcObject object) {
  DcObjectData* d = data(object);
  if (!d) return 0;
  DcObject old = GetCurrentObject(d->kind);
  if (d->kind == kDcBitmap && d->selected > 0 && object != state_.bitmap) return 0;  // one context at a time
  select_in(object);
  if (d->kind == kDcBitmap) bitmap_changed();
  return old;
}

DcObject DcBase::GetCurrentObject(int32_t kind) {
  switch (kind) {
    case kDcPen:
      return state_.pen;
    case kDcBrush:
      return state_.brush;
    case kDcFont:
      return state_.font;
    case kDcBitmap:
      return state_.bitmap;
  }
  return 0;
}

bool DcBase::DeleteObject(DcObject object) {
  DcObjectData* d = data(object);
  if (!d) return false;
  if (d->stock) return true;
  if (d->selected > 0) return false;
  registry().live.erase(d);
  delete d;
  return true;
}

COLORREF DcBase::SetTextColor(COLORREF color) {
  COLORREF old = state_.text_color;
  state_.text_color = color & 0xFFFFFF;
  return old;
}

COLORREF DcBase::SetBkColor(COLORREF color) {
  COLORREF old = state_.bk_color;
  state_.bk_color = color & 0xFFFFFF;
  if (state_.bk_color != old) mark_dirty(kDirtyBackground);
  return old;
}

int32_t DcBase::SetBkMode(int32_t mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  int32_t old = state_.bk_mode;
  state_.bk_mode = mode;
  if (mode != old) mark_dirty(kDirtyBackground);
  return old;
}

int32_t DcBase::SetROP2(int32_t rop) {
  if (rop < 1 || rop > 16) return 0;
  int32_t old = state_.rop;
  state_.rop = rop;
  if (rop != old) mark_dirty(kDirtyRop);
  return old;
}

uint32_t DcBase::SetTextAlign(uint32_t align) {
  uint32_t old = state_.text_align;
  state_.text_align = align;
  return old;
}

int32_t DcBase::SetPolyFillMode(int32_t mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  int32_t old = state_.fill_mode;
  state_.fill_mode = mode;
  return old;
}

int32_t DcBase::SetArcDirection(int32_t direction) {
  if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) return 0;
  int32_t old = state_.arc_direction;
  state_.arc_direction = direction;
  return old;
}

int32_t DcBase::SaveDC() {
  saved_.push_back(state_);
  for (DcObject o : {state_.pen, state_.brush, state_.font, state_.bitmap})
    if (auto* d = data(o)) ++d->selected;
  return static_cast<int32_t>(saved_.size());
}

bool DcBase::RestoreDC(int32_t saved) {
  const int32_t n = static_cast<int32_t>(saved_.size());
  if (saved < 0) saved = n + 1 + saved;
  if (saved < 1 || saved > n) return false;
  State s = saved_[saved - 1];
  for (int32_t i = n - 1; i >= saved - 1; --i)
    for (DcObject o : {saved_[i].pen, saved_[i].brush, saved_[i].font, saved_[i].bitmap})
      if (auto* d = data(o)) --d->selected;
  saved_.resize(saved - 1);
  const DcObject bitmap = state_.bitmap;
  for (DcObject o : {s.pen, s.brush, s.font, s.bitmap})
    if (data(o)) select_in(o);
  DcObject keep[4] = {state_.pen, state_.brush, state_.font, state_.bitmap};
  state_ = s;
  state_.pen = keep[0];
  state_.brush = keep[1];
  state_.font = keep[2];
  state_.bitmap = keep[3];
  if (bitmap != state_.bitmap) bitmap_changed();
  mark_dirty();
  return true;
}

int32_t DcBase::IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  DcRect r{left, top, right, bottom};
  if (state_.clip) {
    r.left = std::max(r.left, state_.clip->left);
    r.top = std::max(r.top, state_.clip->top);
    r.right = std::min(r.right, state_.clip->right);
    r.bottom = std::min(r.bottom, state_.clip->bottom);
  }
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  state_.clip = r;
  mark_dirty(kDirtyClip);
  return r.width() > 0 && r.height() > 0 ? 2 : 1;  // simple region, or empty
}

int32_t DcBase::SelectClipRect(const DcRect* rect) {
  if (rect)
    state_.clip = *rect;
  else
    state_.clip.reset();
  mark_dirty(kDirtyClip);
  return rect ? 2 : 1;
}

int32_t DcBase::GetClipBox(DcRect* rect) {
  if (!rect) return 0;
  if (state_.clip) {
    *rect = *state_.clip;
    return 2;
  }
  *rect = {0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES)};
  return 2;
}

bool DcBase::MoveToEx(int32_t x, int32_t y, DcPoint* previous) {
  if (previous) *previous = state_.position;
  state_.position = {x, y};
  if (in_path_) path_.push_back({DcPathElement::kMove, {x, y}, {}, 0, 0});
  return true;
}

bool DcBase::LineTo(int32_t x, int32_t y) {
  DcPoint from = state_.position;
  state_.position = {x, y};
  if (in_path_) {
    path_.push_back({DcPathElement::kLine, {x, y}, {}, 0, 0});
    return true;
  }
  paint_line(from, {x, y});
  return true;
}

bool DcBase::GetCurrentPositionEx(DcPoint* point) {
  if (point) *point = state_.position;
  return true;
}

bool DcBase::Polyline(const DcPoint* points, int32_t count) {
  if (!points || count < 2) return false;
  if (in_path_) {
    path_.push_back({DcPathElement::kMove, points[0], {}, 0, 0});
    for (int32_t i = 1; i < count; ++i) path_.push_back({DcPathElement::kLine, points[i], {}, 0, 0});
    return true;
  }
  paint_polyline(points, count);
  return true;
}

bool DcBase::Polygon(const DcPoint* points, int32_t count) {
  if (!points || count < 2) return false;
  if (in_path_) {
    path_.push_back({DcPathElement::kMove, points[0], {}, 0, 0});
    for (int32_t i = 1; i < count; ++i) path_.push_back({DcPathElement::kLine, points[i], {}, 0, 0});
    path_.push_back({DcPathElement::kClose, points[0], {}, 0, 0});
    return true;
  }
  paint_polygon(points, count);
  return true;
}

namespace {
DcRect ordered(int32_t l, int32_t t, int32_t r, int32_t b) {
  return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}
}  // namespace

bool DcBase::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  paint_rectangle(ordered(left, top, right, bottom));
  return true;
}

bool DcBase::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  paint_ellipse(ordered(left, top, right, bottom));
  return true;
}

void DcBase::arc_angles(const DcRect& box, int32_t x1, int32_t y1, int32_t x2, int32_t y2, double* start,
                        double* sweep) const {
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  const double a1 = (x1 == cx && y1 == cy) ? 0 : std::atan2(cy - y1, x1 - cx) * 180.0 / kPi;
  const double a2 = (x2 == cx && y2 == cy) ? 0 : std::atan2(cy - y2, x2 - cx) * 180.0 / kPi;
  *start = normalise_degrees(a1);
  if (state_.arc_direction == AD_COUNTERCLOCKWISE) {
    double s = normalise_degrees(a2 - a1);
    *sweep = s == 0 ? 360.0 : s;
  } else {
    double s = normalise_degrees(a1 - a2);
    *sweep = -(s == 0 ? 360.0 : s);
  }
}

DcPoint DcBase::arc_point(const DcRect& box, double degrees) {
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  const double rx = box.width() / 2.0, ry = box.height() / 2.0;
  const double a = degrees * kPi / 180.0;
  return {to_int_rounded(cx + rx * std::cos(a)), to_int_rounded(cy - ry * std::sin(a))};
}

bool DcBase::Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2) {
  DcRect box = ordered(left, top, right, bottom);
  double start, sweep;
  arc_angles(box, x1, y1, x2, y2, &start, &sweep);
  paint_pie(box, start, sweep);
  return true;
}

bool DcBase::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2) {
  DcRect box = ordered(left, top, right, bottom);
  double start, sweep;
  arc_angles(box, x1, y1, x2, y2, &start, &sweep);
  if (in_path_) {
    path_.push_back({DcPathElement::kMove, arc_point(box, start), {}, 0, 0});
    path_.push_back({DcPathElement::kArc, arc_point(box, start + sweep), box, start, sweep});
    return true;
  }
  paint_arc(box, start, sweep);
  return true;
}

bool DcBase::ArcTo(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1,
                   int32_t x2, int32_t y2) {
  DcRect box = ordered(left, top, right, bottom);
  double start, sweep;
  arc_angles(box, x1, y1, x2, y2, &start, &sweep);
  const DcPoint s = arc_point(box, start), e = arc_point(box, start + sweep);
  if (in_path_) {
    path_.push_back({DcPathElement::kLine, s, {}, 0, 0});
    path_.push_back({DcPathElement::kArc, e, box, start, sweep});
  } else {
    paint_line(state_.position, s);
    paint_arc(box, start, sweep);
  }
  state_.position = e;
  return true;
}

bool DcBase::FillRect(const DcRect& rect, DcObject brush) {
  const DcObjectData* b = data(brush);
  if (!b || b->kind != kDcBrush) return false;
  paint_fill_rect(ordered(rect.left, rect.top, rect.right, rect.bottom), *b);
  return true;
}

bool DcBase::BeginPath() {
  path_.clear();
  in_path_ = true;
  return true;
}

bool DcBase::EndPath() {
  if (!in_path_) return false;
  in_path_ = false;
  return true;
}

bool DcBase::CloseFigure() {
  if (!in_path_) return false;
  path_.push_back({DcPathElement::kClose, state_.position, {}, 0, 0});
  return true;
}

bool DcBase::StrokePath() {
  if (in_path_) return false;
  paint_path(path_, true, false);
  path_.clear();
  return true;
}

bool DcBase::FillPath() {
  if (in_path_) return false;
  paint_path(path_, false, true);
  path_.clear();
  return true;
}

bool DcBase::StrokeAndFillPath() {
  if (in_path_) return false;
  paint_path(path_, true, true);
  path_.clear();
  return true;
}

bool DcBase::AbortPath() {
  in_path_ = false;
  path_.clear();
  return true;
}

bool DcBase::TextOutA(int32_t x, int32_t y, const char* text, int32_t length) {
  if (!text || length < 0) return false;
  const bool cp = (state_.text_align & TA_UPDATECP) != 0;
  if (cp) {
    x = state_.position.x;
    y = state_.position.y;
  }
  int32_t advance = paint_text(x, y, text, length);
  if (cp) state_.position.x = x + advance;
  return true;
}

std::vector<std::string> DcBase::leftovers() const {
  std::vector<std::string> out;
  int made = 0;
  for (const DcObjectData* d : registry().live)
    if (d->maker == this && !d->stock) ++made;
  if (made) out.push_back(std::to_string(made) + " object(s) made and not deleted");
  if (state_.pen != own_pen_) out.push_back("pen not selected back");
  if (state_.brush != own_brush_) out.push_back("brush not selected back");
  if (state_.font != own_font_) out.push_back("font not selected back");
  if (state_.bitmap != own_bitmap_) out.push_back("bitmap not selected back");
  if (in_path_) out.push_back("path not ended");
  return out;
}

bool decode_dib(const void* bits, std::size_t bits_size, const DibInfo& info, std::vector<uint32_t>* pixels) {
  const int32_t w = info.width;
  const int64_t h = info.height < 0 ? -static_cast<int64_t>(info.height) : info.height;
  const int32_t bpp = info.bit_count;
  if (!bits || w <= 0 || h <= 0 || w > 65536 || h > 65536 || w * h > (int64_t{1} << 28)) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (bpp <= 8 && (!info.palette || info.palette_size <= 0)) return false;
  const int64_t stride = ((static_cast<int64_t>(w) * bpp + 31) / 32) * 4;
  if (stride * h > static_cast<int64_t>(bits_size)) return false;
  const auto* src = static_cast<const uint8_t*>(bits);
  pixels->assign(static_cast<size_t>(w) * h, 0xFF000000);
  auto pal = [&](uint32_t i) -> uint32_t {
    return i < static_cast<uint32_t>(info.palette_size) ? (info.palette[i] & 0xFFFFFF) | 0xFF000000
                                                        : 0xFF000000;
  };
  for (int64_t row = 0; row < h; ++row) {
    const uint8_t* p = src + stride * (info.height < 0 ? row : h - 1 - row);
    uint32_t* out = pixels->data() + row * w;
    for (int32_t x = 0; x < w; ++x) {
      uint32_t v;
      switch (bpp) {
        case 1:
          v = pal((p[x >> 3] >> (7 - (x & 7))) & 1);
          break;
        case 4:
          v = pal((p[x >> 1] >> ((x & 1) ? 0 : 4)) & 15);
          break;
        case 8:
          v = pal(p[x]);
          break;
        case 16: {
          uint32_t q = p[2 * x] | (p[2 * x + 1] << 8);
          uint32_t r = (q >> 10) & 31, g = (q >> 5) & 31, b = q & 31;
          v = 0xFF000000 | (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) |
              ((b << 3) | (b >> 2));
          break;
        }
        case 24:
          v = 0xFF000000 | (p[3 * x + 2] << 16) | (p[3 * x + 1] << 8) | p[3 * x];
          break;
        default:
          v = 0xFF000000 | (p[4 * x + 2] << 16) | (p[4 * x + 1] << 8) | p[4 * x];
          break;
      }
      out[x] = v;
    }
  }
  return true;
}

uint32_t blit_pixel(uint32_t rop, uint32_t s, uint32_t d) {
  uint32_t v;
  switch (rop) {
    case SRCCOPY:
      v = s;
      break;
    case SRCPAINT:
      v = s | d;
      break;
    case SRCAND:
      v = s & d;
      break;
    case SRCINVERT:
      v = s ^ d;
      break;
    case NOTSRCCOPY:
      v = ~s;
      break;
    case NOTSRCERASE:
      v = ~(s | d);
      break;
    case DSTINVERT:
      v = ~d;
      break;
    case BLACKNESS:
      v = 0;
      break;
    case WHITENESS:
      v = 0xFFFFFF;
      break;
    default:
      v = s;
      break;
  }
  return v | 0xFF000000;
}

}  // namespace nv::platform
