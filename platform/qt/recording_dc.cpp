/*
 * Turns device context calls into a list of records instead of pixels, so a drawing can be
 * examined afterwards call by call. Object creation, selection and modes go through DcBase, which
 * keeps the state; the overrides here add an entry for the call, and the paint hooks only record.
 * Every entry passes through log(), which copies the current pen, brush, font, modes and clip into
 * it, so it can be read without replaying what came before. Text measures are worked out by
 * arithmetic from the font height, not from a real font, so they are the same on every machine.
 */
#include "platform/qt/recording_dc.h"

#include <cmath>
#include <cstring>

namespace nv::platform {

namespace {
// The names that count as output for drawing(). They must match the strings given to log()
// exactly; a new paint call that is not added here is still logged but drawing() leaves it out.
const char* const kDrawing[] = {"LineTo",    "Polyline",  "Polygon",    "Rectangle",    "Ellipse",
                                "Pie",       "Arc",       "FillRect",   "Path",         "TextOutA",
                                "DrawTextA", "SetPixelV", "StretchBlt", "StretchDIBits"};
}

// Copies the pen, brush and font descriptions as well as their handles, so an entry still tells
// what was in use after the object is deleted. With nothing selected those fields keep their
// DcCall defaults. The reference returned is to the stored entry; callers fill in text or brush
// through it at once, before anything else is logged.
DcCall& RecordingDc::log(std::string name, std::vector<DcPoint> points, std::vector<int64_t> values) {
  DcCall c;
  c.name = std::move(name);
  c.points = std::move(points);
  c.values = std::move(values);
  c.pen = state_.pen;
  c.brush = state_.brush;
  c.font = state_.font;
  if (const DcObjectData* p = pen()) {
    c.pen_style = p->pen_style;
    c.pen_width = p->pen_width;
    c.pen_color = p->color;
    c.pen_dashes = p->dashes;
  }
  if (const DcObjectData* b = brush()) {
    c.brush_style = b->brush_style;
    c.brush_color = b->color;
    c.brush_hatch = b->hatch;
  }
  if (const DcObjectData* f = font()) c.log_font = f->font;
  c.rop = state_.rop;
  c.bk_mode = state_.bk_mode;
  c.text_color = state_.text_color;
  c.bk_color = state_.bk_color;
  c.text_align = state_.text_align;
  c.clip = state_.clip;
  calls_.push_back(std::move(c));
  return calls_.back();
}

std::vector<DcCall> RecordingDc::calls_named(const std::string& name) const {
  std::vector<DcCall> out;
  for (const DcCall& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

std::vector<DcCall> RecordingDc::drawing() const {
  std::vector<DcCall> out;
  for (const DcCall& c : calls_)
    for (const char* n : kDrawing)
      if (c.name == n) {
        out.push_back(c);
        break;
      }
  return out;
}

DcObject RecordingDc::CreatePen(uint32_t style, int32_t width, COLORREF color) {
  DcObject h = DcBase::CreatePen(style, width, color);
  log("CreatePen", {}, {style, width, color, static_cast<int64_t>(h)});
  return h;
}

DcObject RecordingDc::ExtCreatePen(uint32_t style, uint32_t width, const LogBrush& brush, uint32_t count,
                                   const uint32_t* dashes) {
  // The base call comes first in the creating methods because the new handle is part of the entry.
  DcObject h = DcBase::ExtCreatePen(style, width, brush, count, dashes);
  std::vector<int64_t> v{style, width, brush.color, count};
  // The dashes sit between the count and the handle, so the handle is found as the last value, not
  // at a fixed index: two dashes put it at index 6, null dashes at index 4 even when count is not
  // zero.
  for (uint32_t i = 0; dashes && i < count; ++i) v.push_back(dashes[i]);
  v.push_back(static_cast<int64_t>(h));
  log("ExtCreatePen", {}, v);
  return h;
}

DcObject RecordingDc::CreateBrushIndirect(const LogBrush& brush) {
  DcObject h = DcBase::CreateBrushIndirect(brush);
  log("CreateBrush", {}, {brush.style, brush.color, brush.hatch, static_cast<int64_t>(h)});
  return h;
}

DcObject RecordingDc::CreateFontIndirectA(const LogFont& font) {
  DcObject h = DcBase::CreateFontIndirectA(font);
  DcCall& c = log("CreateFont", {}, {font.height, font.escapement, font.weight, static_cast<int64_t>(h)});
  // The face name may fill its array with no terminator, so the length is bounded by the array.
  c.text = std::string(font.face_name, strnlen(font.face_name, sizeof(font.face_name)));
  return h;
}

DcObject RecordingDc::CreateCompatibleBitmap(int32_t width, int32_t height) {
  DcObject h = DcBase::CreateCompatibleBitmap(width, height);
  log("CreateCompatibleBitmap", {}, {width, height, static_cast<int64_t>(h)});
  return h;
}

DcObject RecordingDc::SelectObject(DcObject object) {
  DcObject old = DcBase::SelectObject(object);
  log("SelectObject", {}, {static_cast<int64_t>(object), static_cast<int64_t>(old)});
  return old;
}

bool RecordingDc::DeleteObject(DcObject object) {
  bool ok = DcBase::DeleteObject(object);
  log("DeleteObject", {}, {static_cast<int64_t>(object), ok});
  return ok;
}

int32_t RecordingDc::SetROP2(int32_t rop) {
  int32_t old = DcBase::SetROP2(rop);
  log("SetROP2", {}, {rop, old});
  return old;
}

int32_t RecordingDc::SetBkMode(int32_t mode) {
  int32_t old = DcBase::SetBkMode(mode);
  log("SetBkMode", {}, {mode, old});
  return old;
}

int32_t RecordingDc::IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  int32_t r = DcBase::IntersectClipRect(left, top, right, bottom);
  log("IntersectClipRect", {{left, top}, {right, bottom}}, {r});
  return r;
}

int32_t RecordingDc::SelectClipRect(const DcRect* rect) {
  int32_t r = DcBase::SelectClipRect(rect);
  // A null rectangle is logged without points, which tells it from an empty rectangle, logged with
  // two.
  if (rect)
    log("SelectClipRect", {{rect->left, rect->top}, {rect->right, rect->bottom}}, {r});
  else
    log("SelectClipRect", {}, {r});
  return r;
}

bool RecordingDc::MoveToEx(int32_t x, int32_t y, DcPoint* previous) {
  // Logged before the base call, unlike the setters above, so the entry holds the state from
  // before the move.
  log("MoveToEx", {{x, y}});
  return DcBase::MoveToEx(x, y, previous);
}

void RecordingDc::paint_line(DcPoint from, DcPoint to) { log("LineTo", {from, to}); }

void RecordingDc::paint_polyline(const DcPoint* points, int32_t count) {
  log("Polyline", std::vector<DcPoint>(points, points + count));
}

void RecordingDc::paint_polygon(const DcPoint* points, int32_t count) {
  log("Polygon", std::vector<DcPoint>(points, points + count), {state_.fill_mode});
}

void RecordingDc::paint_rectangle(const DcRect& b) {
  log("Rectangle", {{b.left, b.top}, {b.right, b.bottom}});
}

void RecordingDc::paint_ellipse(const DcRect& b) { log("Ellipse", {{b.left, b.top}, {b.right, b.bottom}}); }

void RecordingDc::paint_pie(const DcRect& b, double start, double sweep) {
  // Angles are kept as whole thousandths, rounded to nearest: 22.5 becomes 22500.
  log("Pie", {{b.left, b.top}, {b.right, b.bottom}},
      {static_cast<int64_t>(std::llround(start * 1000)), static_cast<int64_t>(std::llround(sweep * 1000))});
}

void RecordingDc::paint_arc(const DcRect& b, double start, double sweep) {
  log("Arc", {{b.left, b.top}, {b.right, b.bottom}},
      {static_cast<int64_t>(std::llround(start * 1000)), static_cast<int64_t>(std::llround(sweep * 1000))});
}

void RecordingDc::paint_fill_rect(const DcRect& r, const DcObjectData& brush) {
  DcCall& c = log("FillRect", {{r.left, r.top}, {r.right, r.bottom}});
  // This brush is an argument, not the selected one, so it replaces the description log() copied;
  // the entry's brush handle remains the selected one.
  c.brush_style = brush.brush_style;
  c.brush_color = brush.color;
  c.brush_hatch = brush.hatch;
}

void RecordingDc::paint_path(const std::vector<DcPathElement>& path, bool stroke, bool fill) {
  std::vector<DcPoint> pts;
  // The two flags come first, so the kind of point i is values[i + 2].
  std::vector<int64_t> kinds{stroke, fill};
  for (const DcPathElement& e : path) {
    pts.push_back(e.point);
    kinds.push_back(e.kind);
  }
  log("Path", pts, kinds);
}

// The basis of every text measure here. A negative height is taken as it stands, -13 giving 13; a
// positive one is cut to four fifths, 20 giving 16. Zero or no font counts as 16 and so gives 12.
int32_t RecordingDc::pixel_size() const {
  const DcObjectData* f = font();
  int32_t h = f ? f->font.height : 16;
  if (h == 0) h = 16;
  return h < 0 ? -h : (h * 4) / 5;
}

int32_t RecordingDc::paint_text(int32_t x, int32_t y, const char* text, int32_t length) {
  DcCall& c = log("TextOutA", {{x, y}});
  c.text.assign(text, static_cast<size_t>(length));
  // Each character advances half the pixel size, rounded down before multiplying, as in the other
  // measures: 3 characters at 13 pixels give 18, not 19.
  return length * (pixel_size() / 2);
}

bool RecordingDc::SetPixelV(int32_t x, int32_t y, COLORREF color) {
  log("SetPixelV", {{x, y}}, {color});
  return true;
}

bool RecordingDc::GetTextExtentPoint32A(const char*, int32_t length, DcSize* size) {
  if (!size || length < 0) return false;
  // The text itself is never read, so an empty one has zero width but full line height.
  const int32_t px = pixel_size();
  *size = {length * (px / 2), px + px / 4};
  return true;
}

int32_t RecordingDc::DrawTextA(const char* text, int32_t length, DcRect* rect, uint32_t format) {
  if (!text || !rect) return 0;
  if (length < 0) length = static_cast<int32_t>(std::strlen(text));
  const int32_t px = pixel_size();
  // Measuring only changes the rectangle and leaves no entry; drawing logs and leaves the
  // rectangle alone. Line breaks are not considered, so the height is always one line: 16 at 13
  // pixels.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + length * (px / 2);
    rect->bottom = rect->top + px + px / 4;
  } else {
    DcCall& c = log("DrawTextA", {{rect->left, rect->top}, {rect->right, rect->bottom}}, {format});
    c.text.assign(text, static_cast<size_t>(length));
  }
  return px + px / 4;
}

bool RecordingDc::GetCharABCWidthsA(uint32_t first, uint32_t last, AbcWidth* widths) {
  // The range includes last, so widths needs last - first + 1 elements.
  if (!widths || last < first || last > 255) return false;
  for (uint32_t c = first; c <= last; ++c)
    widths[c - first] = {0, static_cast<uint32_t>(pixel_size() / 2), 0};
  return true;
}

bool RecordingDc::GetTextMetricsA(TextMetric* m) {
  if (!m) return false;
  const int32_t px = pixel_size();
  m->ascent = px;
  m->descent = px / 4;
  // Equal to ascent plus descent, and to the height the text measures give.
  m->height = px + px / 4;
  m->internal_leading = px / 4;
  m->external_leading = 0;
  m->ave_char_width = m->max_char_width = px / 2;
  m->weight = font() ? font()->font.weight : FW_NORMAL;
  return true;
}

int32_t RecordingDc::GetDeviceCaps(int32_t index) {
  switch (index) {
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZRES:
      return width_;
    case VERTRES:
      return height_;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return dpi_;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case RASTERCAPS:
      return RC_BITBLT | RC_STRETCHBLT;
  }
  return 0;
}

std::unique_ptr<DrawDC> RecordingDc::CreateCompatibleDC() {
  log("CreateCompatibleDC");
  return std::make_unique<RecordingDc>(1, 1, dpi_);
}

bool RecordingDc::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, DrawDC* source, int32_t sx,
                         int32_t sy, uint32_t rop) {
  // Recorded under the name StretchBlt with equal source and destination sizes; no entry is named
  // BitBlt.
  return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
}

bool RecordingDc::StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, DrawDC*, int32_t sx,
                             int32_t sy, int32_t swidth, int32_t sheight, uint32_t rop) {
  // Points are the destination corners, then the source corners. The source context is not
  // recorded.
  log("StretchBlt", {{x, y}, {x + width, y + height}, {sx, sy}, {sx + swidth, sy + sheight}}, {rop});
  return true;
}

int32_t RecordingDc::StretchDIBits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sx,
                                   int32_t sy, int32_t swidth, int32_t sheight, const void* bits,
                                   std::size_t bits_size, const DibInfo& info, uint32_t rop) {
  std::vector<uint32_t> px;
  // The bits are decoded only to learn whether they are valid; the pixels are dropped. A failed
  // decode is still logged, with 0 as its second value, and returns 0 rows.
  const bool ok = decode_dib(bits, bits_size, info, &px);
  log("StretchDIBits", {{x, y}, {x + width, y + height}, {sx, sy}, {sx + swidth, sy + sheight}}, {rop, ok});
  return ok ? sheight : 0;
}

int32_t RecordingDc::StartDocA(const DocInfo& doc) {
  DcCall& c = log("StartDocA");
  if (doc.doc_name) c.text = doc.doc_name;
  return 1;
}
int32_t RecordingDc::StartPage() {
  log("StartPage");
  return 1;
}
int32_t RecordingDc::EndPage() {
  log("EndPage");
  return 1;
}
int32_t RecordingDc::EndDoc() {
  log("EndDoc");
  return 1;
}
int32_t RecordingDc::AbortDoc() {
  log("AbortDoc");
  return 1;
}

}  // namespace nv::platform
