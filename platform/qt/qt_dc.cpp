/*
 * Carries out the program's device-context calls with a QPainter on one of three targets: a
 * caller's image, a memory bitmap or a printer. Setters mark state as dirty, and ready(), called
 * by the painting methods, begins the image painter when needed and passes on only what changed.
 * Fonts, widths, glyph layouts, turned glyphs and small ellipses are cached, and bitmap_changed()
 * and StartDocA() drop the fonts because their metrics belong to a device. Some short lines,
 * turned texts and blits write image pixels directly. A printer paints only between StartDocA()
 * and EndDoc() or AbortDoc().
 */
#include "platform/qt/qt_dc.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/ansi.h"
#include "platform/dc_clip.h"
#include "platform/kept_files.h"
#include "platform/num_text.h"
#include "platform/qt/app_setup.h"
#include "platform/qt/printer.h"

namespace nv::platform {
namespace {

// An angle in degrees as Qt takes it, in sixteenths; one read from a file
// may be any number.
int sixteenths(double degrees) { return to_int_rounded(degrees * 16); }

QColor qcolor(COLORREF c) { return QColor(dc_red(c), dc_green(c), dc_blue(c)); }
// The colour's 0x00RRGGBB, as qcolor(c).rgb() & 0xFFFFFF without making the QColor.
QRgb rgb_of(COLORREF c) { return qRgb(dc_red(c), dc_green(c), dc_blue(c)) & 0xFFFFFFu; }

// The length counts bytes and the text need not end in a zero. A null text or a length of zero or
// less gives an empty string, so callers may pass their arguments on unchecked.
QString qtext(const char* text, int32_t length) {
  if (!text || length <= 0) return {};
  return QString::fromStdString(ansi_to_utf8(std::string_view(text, static_cast<size_t>(length))));
}

// Dash arrays of the platform's styles 1 to 4, in pixels for cosmetic pens
// and in pen widths for geometric ones.
QList<qreal> style_dashes(uint32_t style, bool geometric) {
  // Each list alternates dash and gap, so it must hold an even count of numbers. A geometric dash
  // pen 5 wide, with {6, 2}, draws 30 pixels and skips 10.
  switch (style) {
    case PS_DASH:
      return geometric ? QList<qreal>{6, 2} : QList<qreal>{18, 6};
    case PS_DOT:
      return geometric ? QList<qreal>{1, 1} : QList<qreal>{3, 3};
    case PS_DASHDOT:
      return geometric ? QList<qreal>{3, 2, 1, 2} : QList<qreal>{9, 6, 3, 6};
    case PS_DASHDOTDOT:
      return geometric ? QList<qreal>{3, 1, 1, 1, 1, 1} : QList<qreal>{9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE:
      // qpen() asks for this style only with a cosmetic pen, where it means one pixel on and one
      // off.
      return {1, 1};
  }
  // An empty list stands for no dash pattern.
  return {};
}

// Maps a binary raster operation to Qt's mode, with the pen or brush as source and the image as
// destination.
QPainter::CompositionMode composition(int32_t rop) {
  switch (rop) {
    case R2_NOT:
      return QPainter::RasterOp_NotDestination;
    case R2_XORPEN:
      return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
      return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MASKPEN:
      return QPainter::RasterOp_SourceAndDestination;
    case R2_MASKPENNOT:
      return QPainter::RasterOp_SourceAndNotDestination;
    case R2_MASKNOTPEN:
      return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MERGEPEN:
      return QPainter::RasterOp_SourceOrDestination;
    case R2_MERGENOTPEN:
      return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT:
      return QPainter::RasterOp_SourceOrNotDestination;
    case R2_NOTCOPYPEN:
      return QPainter::RasterOp_NotSource;
    case R2_NOTMERGEPEN:
      return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_NOTMASKPEN:
      return QPainter::RasterOp_NotSourceOrNotDestination;
  }
  // Black, white, copy and no-operation also end here. The first two work because qpen() and
  // qbrush() swap the colour, and the last because ready() sets neither pen nor brush.
  return QPainter::CompositionMode_SourceOver;
}

// Coordinates beyond this reach the painter only after clipping.
constexpr double kSafe = 1 << 20;

// The conversion to double comes before fabs() so that the most negative integer has an absolute
// value too. The limit of 1048576 itself no longer passes.
bool safe(const DcPoint& p) { return std::fabs(double(p.x)) < kSafe && std::fabs(double(p.y)) < kSafe; }

// Sutherland-Hodgman clip of a polygon to a box.
QPolygonF clip_polygon(const DcPoint* pts, int32_t n, const QRectF& box) {
  // The outline is cut by one side of the box at a time, left, right, top, bottom, and what one
  // pass leaves is the input of the next. An outline wholly outside one side becomes empty and
  // ends the loop early.
  QPolygonF poly;
  for (int32_t i = 0; i < n; ++i) poly << QPointF(pts[i].x, pts[i].y);
  for (int edge = 0; edge < 4 && !poly.isEmpty(); ++edge) {
    auto inside = [&](const QPointF& p) {
      switch (edge) {
        case 0:
          return p.x() >= box.left();
        case 1:
          return p.x() <= box.right();
        case 2:
          return p.y() >= box.top();
        default:
          return p.y() <= box.bottom();
      }
    };
    // Finds where the edge from a to b meets the current side. It is called only when the two
    // points lie on different sides of it, so the divisor is not zero. With a.x 0, b.x 10 and the
    // left side at 4, k is 0.4 and the point lies four tenths of the way.
    auto cross = [&](const QPointF& a, const QPointF& b) {
      double k;
      switch (edge) {
        case 0:
          k = (box.left() - a.x()) / (b.x() - a.x());
          break;
        case 1:
          k = (box.right() - a.x()) / (b.x() - a.x());
          break;
        case 2:
          k = (box.top() - a.y()) / (b.y() - a.y());
          break;
        default:
          k = (box.bottom() - a.y()) / (b.y() - a.y());
          break;
      }
      return a + (b - a) * k;
    };
    QPolygonF out;
    for (qsizetype i = 0; i < poly.size(); ++i) {
      const QPointF& cur = poly[i];
      // For the first point this is the last one, so the closing edge is cut like the others.
      // Adding the size before subtracting 1 keeps the index from going negative.
      const QPointF& prev = poly[(i + poly.size() - 1) % poly.size()];
      if (inside(cur)) {
        // The crossing has to go in before the point itself, or the outline would change its order
        // and fold over.
        if (!inside(prev)) out << cross(prev, cur);
        out << cur;
      } else if (inside(prev)) {
        out << cross(prev, cur);
      }
    }
    poly = out;
  }
  return poly;
}

// The box Qt's aliased ellipses and arcs need to cover the platform's
// pixels (right and bottom edge left out); found by measuring.
QRectF qbox(const DcRect& b, bool pen) {
  // For a box from 0 to 10 the pen's variant runs from 0.25 to 9.5 and the variant without a pen
  // from -0.5 to 10.375. The two are not interchangeable, so callers must say whether an outline
  // is drawn.
  if (pen) return QRectF(b.left + 0.25, b.top + 0.25, b.width() - 0.75, b.height() - 0.75);
  return QRectF(b.left - 0.5, b.top - 0.5, b.width() + 0.875, b.height() + 0.875);
}

// An empty or inverted box, or one with a side beyond kSafe, fails, and the rectangle, ellipse,
// pie and arc methods then draw nothing. Such boxes are not clipped as far lines and polygons are.
bool box_ok(const DcRect& b) {
  return b.width() > 0 && b.height() > 0 && std::fabs(double(b.left)) < kSafe &&
         std::fabs(double(b.right)) < kSafe && std::fabs(double(b.top)) < kSafe &&
         std::fabs(double(b.bottom)) < kSafe;
}

}  // namespace

// The image is borrowed: the destructor does not delete it, and it has to outlive the painter that
// ready() begins on it.
QtDc::QtDc(QImage* image) : image_(image) {}

// The printer is borrowed as well. No painter is begun on it before StartDocA().
QtDc::QtDc(QPrinter* printer) : printer_(printer) {}

QtDc::~QtDc() {
  // A document still open, including one kept open by hold_document(), is closed here. The
  // argument is evaluated first, so the painter has finished before the job is ended, and its
  // result tells the job whether painting succeeded.
  if (printer_ && in_doc_) end_file_job(*printer_, painter_.end());
  if (painter_.isActive()) painter_.end();
}

QString QtDc::face_for(const char* ansi_face) {
  std::string face = ansi_face ? from_fixed(ansi_face, 32) : std::string();
  if (face.empty()) face = "Arial";
  return installed_stand_in(QString::fromStdString(ansi_to_utf8(face)));
}

// Builds the Qt font for a description. The escapement is not applied here: the text painting
// methods turn the text themselves. Each field read here must also be part of the key in
// font_entry().
QFont QtDc::qfont(const LogFont& lf) const {
  QFont f(face_for(lf.face_name));
  f.setKerning(false);
  // On images the glyphs must have hard edges, because put_turned() writes each covered pixel in
  // the full text colour and would make blended edges too heavy.
  if (!printer_) f.setStyleStrategy(QFont::NoAntialias);
  // A weight of zero or less counts as 400, the normal weight, and others are held to Qt's range,
  // so 1000 becomes 900.
  f.setWeight(static_cast<QFont::Weight>(std::clamp(lf.weight > 0 ? lf.weight : 400, 100, 900)));
  f.setItalic(lf.italic != 0);
  f.setUnderline(lf.underline != 0);
  f.setStrikeOut(lf.strike_out != 0);
  int32_t h = lf.height == 0 ? 16 : lf.height;
  // A negative height is the pixel size itself: -12 gives 12 pixels. Zero has just become 16 and
  // so takes the other branch, as a cell height.
  if (h < 0) {
    f.setPixelSize(std::clamp(-h, 1, 1 << 16));
  } else {
    // A positive height is the cell (ascent plus descent).
    f.setPixelSize(1000);
    // The font is measured at 1000 pixels to learn how its cell relates to its size, then scaled.
    // If the cell measures 1150 there, a height of 16 gives 16 * 1000 / 1150, rounded to 14
    // pixels.
    QFontMetricsF m(f);
    const double cell = m.ascent() + m.descent();
    f.setPixelSize(
        std::clamp(static_cast<int>(std::lround(h * 1000.0 / (cell > 0 ? cell : 1000))), 1, 1 << 16));
  }
  return f;
}

// A memory context without a bitmap has an empty rectangle, so whatever is intersected with it
// vanishes.
QRect QtDc::device_bounds() const {
  if (printer_) return QRect(0, 0, printer_->width(), printer_->height());
  const QImage* img = memory_ ? bitmap_.get() : image_;
  return img ? img->rect() : QRect();
}

QImage* QtDc::image() { return memory_ ? bitmap_.get() : image_; }

// Fonts are measured for this device because their pixel metrics depend on its resolution. When
// the device changes, drop_fonts() has to follow.
QPaintDevice* QtDc::metrics_device() { return printer_ ? static_cast<QPaintDevice*>(printer_) : image(); }

// Looks in three places, cheapest first: the font used last, the table by object serial, and the
// cache by description. Objects with equal descriptions share one entry. The pointer holds only
// until drop_fonts() runs, which a later call may cause, so it must not be kept across calls for
// other fonts.
QtDc::FontEntry* QtDc::font_entry(const DcObjectData* f) {
  if (f->serial == last_font_serial_ && last_font_) return last_font_;
  if (auto by = font_by_serial_.find(f->serial); by != font_by_serial_.end()) {
    last_font_serial_ = f->serial;
    last_font_ = by->second;
    return last_font_;
  }
  // What qfont() reads of the description, as the key.
  const LogFont& lf = f->font;
  // Height and weight go in as raw bytes of fixed size, then three single bytes, and the face name
  // last because its length varies; this way two different descriptions cannot run together into
  // one key. The escapement is left out, so turned and level texts share an entry.
  std::string key(reinterpret_cast<const char*>(&lf.height), sizeof lf.height);
  key.append(reinterpret_cast<const char*>(&lf.weight), sizeof lf.weight);
  key += static_cast<char>(lf.italic);
  key += static_cast<char>(lf.underline);
  key += static_cast<char>(lf.strike_out);
  key += from_fixed(lf.face_name, sizeof lf.face_name);
  auto it = font_cache_.find(key);
  if (it == font_cache_.end()) {
    constexpr size_t kFonts = 64;
    // The whole cache goes at once, together with the serial table and the remembered pointers
    // into it, which would otherwise point at freed entries.
    if (font_cache_.size() >= kFonts) drop_fonts();
    it = font_cache_.emplace(std::move(key), std::make_unique<FontEntry>(qfont(lf), metrics_device())).first;
  }
  constexpr size_t kObjects = 8192;
  // This table only points at entries that font_cache_ owns, so emptying it frees no font. It
  // merely keeps a program that creates many font objects from growing the table without end.
  if (font_by_serial_.size() >= kObjects) font_by_serial_.clear();
  font_by_serial_.emplace(f->serial, it->second.get());
  last_font_serial_ = f->serial;
  last_font_ = it->second.get();
  return last_font_;
}

// Returns the kept glyphs of a text, or null when the text should go through drawText() instead.
// The pointer lies inside the entry's table, which a later call may empty, so it has to be used at
// once.
const QtDc::FontEntry::Laid* QtDc::laid_text(FontEntry* e, const DcObjectData& f, const char* text,
                                             int32_t length) {
  if (!reuse_ || printer_ || f.font.underline || f.font.strike_out || !text || length <= 0) return nullptr;
  const std::string_view bytes(text, static_cast<size_t>(length));
  if (auto it = e->laid.find(bytes); it != e->laid.end()) return &it->second;
  // Control characters, delete and the soft hyphen (0xAD) may be treated specially by a layout, so
  // texts with them are left to the painter.
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || u == 0xAD) return nullptr;
  }
  QTextLayout layout(qtext(text, length), e->font, metrics_device());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  // The line is made far wider than a text will need, so that it is not broken. A text that still
  // makes another number of lines than one is refused below.
  if (line.isValid()) line.setLineWidth(1e9);
  layout.endLayout();
  if (layout.lineCount() != 1) return nullptr;
  constexpr size_t kTexts = 4096;
  if (e->laid.size() >= kTexts) e->laid.clear();
  return &e->laid
              .emplace(bytes, FontEntry::Laid{layout.glyphRuns(), line.ascent(), line.descent(),
                                              line.naturalTextWidth()})
              .first->second;
}

// The raw pointers must go together with the entries they point into. Clearing painter_font_ also
// makes paint_text() set its font again, even if a new entry should land at the old one's address.
void QtDc::drop_fonts() {
  font_cache_.clear();
  font_by_serial_.clear();
  last_font_serial_ = 0;
  last_font_ = nullptr;
  painter_font_ = nullptr;
}

// Reads glyph numbers and advances of the 95 characters 0x20 to 0x7E into tables indexed by code
// minus 0x20, so 'A' (0x41) is at 33.
void QtDc::read_ascii(FontEntry* e) {
  if (e->ascii_read) return;
  // Set before the font is examined, so one without a valid raw font is not tried again for each
  // text. Callers therefore test raw.isValid() after this call.
  e->ascii_read = true;
  e->raw = QRawFont::fromFont(e->font);
  if (!e->raw.isValid()) return;
  e->raw_ascent = e->raw.ascent();
  e->raw_descent = e->raw.descent();
  QString letters;
  for (char16_t c = 0x20; c < 0x7F; ++c) letters += QChar(c);
  const QList<quint32> g = e->raw.glyphIndexesForString(letters);
  const QList<QPointF> a = e->raw.advancesForGlyphIndexes(g);
  // Both lists are checked as well, since Qt may return fewer entries than letters.
  for (qsizetype i = 0; i < 95 && i < g.size() && i < a.size(); ++i) {
    e->ascii_glyphs[i] = g[i];
    e->ascii_advances[i] = a[i].x();
  }
}

// The width comes from added advances when the font has earned it, else from the width cache or
// from shaping. ascii_checks counts the sums that agreed with shaping; at kAsciiChecks sums are
// used alone, and -1 turns them off for this entry.
int32_t QtDc::text_width(FontEntry* e, const char* text, int32_t length) {
  if (!text || length <= 0) return 0;
  const std::string_view bytes(text, static_cast<size_t>(length));
  // Labels are mostly new texts of figures: their advances added up, where
  // the font's first such texts showed that shaping them gives the same
  // (letters are left to shaping, as fonts kern pairs of them). Added up
  // afresh, they need not be kept.
  int32_t w = -1;
  if (!printer_) read_ascii(e);
  if (!printer_ && e->raw.isValid() && e->ascii_checks >= 0) {
    qreal sum = 0;
    for (char c : bytes) {
      const auto u = static_cast<unsigned char>(c);
      // Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 'a' (0x61).
      const bool letter = (u | 0x20) >= 'a' && (u | 0x20) <= 'z';  // of ASCII, in any locale
      // Glyph 0 means the font lacks the character. Shaping may then take it from another font,
      // with a width these tables do not know.
      if (u < 0x20 || u >= 0x7F || letter || e->ascii_glyphs[u - 0x20] == 0) {
        sum = -1;
        break;
      }
      sum += e->ascii_advances[u - 0x20];
    }
    // Rounding happens once, on the sum. Three figures of 6.4 pixels make 19.2 and so 19, where
    // rounding each would give 18.
    if (sum >= 0) w = static_cast<int32_t>(std::lround(sum));
    if (w >= 0 && e->ascii_checks >= FontEntry::kAsciiChecks) return w;
  }
  // A text found here is not compared again, so a repeated label does not add to the font's count
  // of checks.
  if (auto it = e->widths.find(bytes); it != e->widths.end()) return it->second;
  constexpr size_t kTexts = 8192;
  if (e->widths.size() >= kTexts) e->widths.clear();
  if (w < 0 || e->ascii_checks < FontEntry::kAsciiChecks) {
    const int32_t shaped = e->metrics.horizontalAdvance(qtext(text, length));
    // A single disagreement sets the count to -1, and later texts of this entry skip the sum. In
    // either case the shaped width is the one returned.
    if (w >= 0 && e->ascii_checks >= 0) e->ascii_checks = shaped == w ? e->ascii_checks + 1 : -1;
    w = shaped;
  }
  e->widths.emplace(bytes, w);
  return w;
}

// Builds the Qt pen from the selected pen object and the raster operation, which is why ready()
// calls it again when either is dirty. No pen object and the null style both give no outline.
QPen QtDc::qpen() const {
  const DcObjectData* p = pen();
  if (!p) return QPen(Qt::NoPen);
  const uint32_t style = p->pen_style & PS_STYLE_MASK;
  if (style == PS_NULL) return QPen(Qt::NoPen);
  QColor c = qcolor(p->color);
  // Black and white are drawn as plain painting in that colour, since composition() has no mode of
  // its own for them.
  if (state_.rop == R2_BLACK) c = Qt::black;
  if (state_.rop == R2_WHITE) c = Qt::white;
  // Only an extended pen can be geometric; the type bits of a plain pen are not looked at.
  const bool geometric = p->ext_pen && (p->pen_style & PS_TYPE_MASK) == PS_GEOMETRIC;
  QPen q(c);
  // An extended cosmetic pen is one pixel wide whatever its stored width, a plain pen only up to
  // width 1. Wider plain pens go on to the code below.
  if (!geometric && (p->ext_pen || p->pen_width <= 1)) {
    // One pixel; a flat end leaves out the last pixel as the platform does.
    q.setWidth(0);
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    if (style == PS_USERSTYLE) {
      QList<qreal> d;
      // An entry of zero is raised to a sliver, so the pattern keeps its alternation of dash and
      // gap.
      for (uint32_t v : p->dashes) d << std::max<qreal>(v, 0.001);
      // Qt expects dashes and gaps in pairs, so an odd list is repeated: {5, 2, 3} becomes {5, 2,
      // 3, 5, 2, 3}, and in the second round dashes and gaps change places.
      if (d.size() % 2) d += d;
      q.setDashPattern(d);
    } else if (style != PS_SOLID && style != PS_INSIDEFRAME) {
      q.setDashPattern(style_dashes(style, false));
    }
    return q;
  }
  // At least 1, also because the dash lengths are divided by it further down.
  const int32_t w = std::max(p->pen_width, 1);
  q.setWidth(w);
  if (!geometric) {
    // A wide plain pen is solid with round ends whatever its style.
    q.setCapStyle(Qt::RoundCap);
    q.setJoinStyle(Qt::RoundJoin);
    return q;
  }
  switch (p->pen_style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
      q.setCapStyle(Qt::SquareCap);
      break;
    case PS_ENDCAP_FLAT:
      q.setCapStyle(Qt::FlatCap);
      break;
    default:
      q.setCapStyle(Qt::RoundCap);
      break;
  }
  switch (p->pen_style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
      q.setJoinStyle(Qt::BevelJoin);
      break;
    case PS_JOIN_MITER:
      q.setJoinStyle(Qt::MiterJoin);
      break;
    default:
      q.setJoinStyle(Qt::RoundJoin);
      break;
  }
  if (style == PS_USERSTYLE) {
    // The array is in device units; Qt counts in pen widths.
    QList<qreal> d;
    // With a pen 4 wide, entries of 12 and 8 device units become 3 and 2 pen widths.
    for (uint32_t v : p->dashes) d << std::max<qreal>(qreal(v) / w, 0.001);
    if (d.size() % 2) d += d;
    q.setDashPattern(d);
  } else if (style >= PS_DASH && style <= PS_DASHDOTDOT) {
    // Geometric pens of other styles are given no pattern and stay solid.
    q.setDashPattern(style_dashes(style, true));
  }
  return q;
}

// Takes the brush as an argument because paint_fill_rect() is handed its own, while ready() passes
// the selected one. A missing brush fills nothing.
QBrush QtDc::qbrush(const DcObjectData* b) const {
  if (!b || b->brush_style == BS_NULL) return QBrush(Qt::NoBrush);
  QColor c = qcolor(b->color);
  if (state_.rop == R2_BLACK) c = Qt::black;
  if (state_.rop == R2_WHITE) c = Qt::white;
  if (b->brush_style == BS_HATCHED) {
    static const Qt::BrushStyle kHatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                            Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // The table follows the platform's hatch numbers 0 to 5, so its order matters. Other numbers
    // are held to the ends, 9 becoming 5, and cannot index outside it.
    return QBrush(c, kHatch[std::clamp(b->hatch, 0, 5)]);
  }
  return QBrush(c);
}

// Brings the painter up to date with the state bits named in now. False means there is nothing to
// paint on: a printer without an open document, or a context without an image. It must come before
// any use of the painter's pen, brush or clip.
bool QtDc::ready(uint32_t now) {
  if (!painter_.isActive()) {
    QPaintDevice* dev = nullptr;
    if (printer_) {
      if (!in_doc_) return false;
    } else {
      dev = image();
      // The image painter is begun only when needed, because SetPixelV(), blit() and
      // bitmap_changed() end it. A new painter knows none of the context's state, hence the
      // mark_dirty() below.
      if (!dev || !painter_.begin(dev)) return false;
      painter_.setRenderHint(QPainter::Antialiasing, false);
      painter_.setRenderHint(QPainter::TextAntialiasing, false);
    }
    painter_font_ = nullptr;  // a painter begins with its device's font
    mark_dirty();
  }
  // Only what changed is set again: a pen or a brush made and set costs
  // more than many a line.
  const uint32_t all = take_dirty();
  // Changes the caller did not ask for are handed back and wait for a later call. ready(0) thus
  // begins the painter but sets no pen, brush or clip.
  mark_dirty(all & ~now);
  const uint32_t d = all & now;
  // The operation counts here too, since it can replace the pen's colour or remove the pen
  // altogether. The brush below depends on it in the same way.
  if (d & (kDirtyPen | kDirtyRop)) painter_.setPen(state_.rop == R2_NOP ? QPen(Qt::NoPen) : qpen());
  if (d & (kDirtyBrush | kDirtyRop))
    painter_.setBrush(state_.rop == R2_NOP ? QBrush(Qt::NoBrush) : qbrush(brush()));
  if (d & kDirtyRop)
    painter_.setCompositionMode(printer_ ? QPainter::CompositionMode_SourceOver : composition(state_.rop));
  if (d & kDirtyBackground) {
    painter_.setBackgroundMode(state_.bk_mode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(QBrush(qcolor(state_.bk_color)));
  }
  if (d & kDirtyClip) {
    if (state_.clip)
      painter_.setClipRect(
          QRect(state_.clip->left, state_.clip->top, state_.clip->width(), state_.clip->height()));
    else
      painter_.setClipping(false);
  }
  // The direct pixel steps depend on exactly these settings, so step_ would be stale if a new one
  // led to this call being skipped.
  if (d & (kDirtyPen | kDirtyRop | kDirtyClip)) note_step_pixels();
  return true;
}

// Decides whether steps of a pixel may bypass the painter, and notes their colour and area. step_
// is emptied first: each early return leaves an empty area, which contains no point, so
// paint_step() declines.
void QtDc::note_step_pixels() {
  step_ = {};
  if (!reuse_ || printer_ || state_.rop != R2_COPYPEN) return;
  QImage* img = image();
  if (!img) return;
  const QImage::Format format = img->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return;
  const QPen& pen = painter_.pen();
  // Only a solid pen at most one pixel wide marks a single pixel per step.
  if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.widthF() > 1) return;
  const QRgb colour = pen.color().rgba();
  // With full opacity, overwriting a pixel gives the same result as painting over it.
  if (qAlpha(colour) != 255) return;
  QRect area = img->rect();
  if (state_.clip) area &= QRect(state_.clip->left, state_.clip->top, state_.clip->width(), state_.clip->height());
  if (area.isEmpty()) return;  // a clip of no size holds no pixel, whichever way it is given
  step_ = {pen.capStyle() != Qt::FlatCap, colour, area};
}

// Draws a line whose ends are the same pixel or neighbours by writing the image itself. False
// means nothing was written and paint_line() must go on. Curves made of many tiny steps gain most.
bool QtDc::paint_step(DcPoint from, DcPoint to) {
  // The differences are taken in 64 bits, as two far coordinates of opposite sign could overflow
  // 32.
  const int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
  if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return false;
  // Both ends inside, so no clipping of the painter's moves a pixel.
  if (!step_.area.contains(from.x, from.y) || !step_.area.contains(to.x, to.y)) return false;
  // The painter draws straight into the image's pixels too, so writing
  // them here keeps the order; bits() would detach the painted image.
  const QImage* img = image();
  // The area was noted earlier, so the points are held against the present image once more before
  // its memory is written.
  if (!img || img->depth() != 32 || std::max(from.x, to.x) >= img->width() ||
      std::max(from.y, to.y) >= img->height())
    return false;
  auto* bits = const_cast<uchar*>(img->constBits());
  const qsizetype stride = img->bytesPerLine();
  // The stride is in bytes, so the row is found on the byte pointer and only then is the column
  // counted in pixels.
  auto set = [&](DcPoint p) { reinterpret_cast<QRgb*>(bits + p.y * stride)[p.x] = step_.pixel; };
  // With flat ends a single pixel is written, the one with the smaller x, or the smaller y in a
  // vertical step, whichever way the step runs: (5,5) to (6,5) and (6,5) to (5,5) both write
  // (5,5).
  if (step_.both_ends) {
    set(from);
    set(to);
  } else {
    // A flat end leaves out the pixel the painter steps to last along the
    // line's major axis (across first when the step is diagonal).
    set((dx != 0 ? dx : dy) > 0 ? from : to);
  }
  return true;
}

// Tries the cheapest way first: a direct step, then dropping what cannot show, then the painter,
// and cutting only for far points. ready() has to come first, since both step_ and the painter's
// pen are read below. A line of no length draws nothing.
void QtDc::paint_line(DcPoint from, DcPoint to) {
  if (!ready() || from == to) return;
  if (paint_step(from, to)) return;
  // Wholly beyond one side of the device, with room for the pen's ends:
  // nothing of it can show, and the painter is not asked.
  const QRect b = device_bounds();
  // A pen one pixel wide gives a reach of 5. The sum is in 64 bits, so adding it to the bounds
  // cannot overflow.
  const int64_t reach = 4 + static_cast<int64_t>(std::ceil(painter_.pen().widthF()));
  if (std::max(from.x, to.x) < b.left() - reach || std::min(from.x, to.x) > b.right() + reach ||
      std::max(from.y, to.y) < b.top() - reach || std::min(from.y, to.y) > b.bottom() + reach)
    return;
  if (safe(from) && safe(to)) {
    painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    return;
  }
  // A line towards a far point keeps its direction: cut it at a margin
  // round the device, where the left-out last pixel cannot be seen.
  const double m = 4 + (pen() ? pen()->pen_width : 1);
  double x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
  // The ends are moved in place onto the margin, and false means no part of the line crosses the
  // enlarged device.
  if (!clip_segment(x1, y1, x2, y2, b.left() - m, b.top() - m, b.right() + m, b.bottom() + m)) return;
  painter_.drawLine(QPointF(std::round(x1), std::round(y1)), QPointF(std::round(x2), std::round(y2)));
}

// Each segment goes through paint_line() by itself, so short steps can be written directly and
// only far segments are cut. Fewer than two points draw nothing.
void QtDc::paint_polyline(const DcPoint* points, int32_t count) {
  for (int32_t i = 1; i < count; ++i) paint_line(points[i - 1], points[i]);
}

void QtDc::paint_polygon(const DcPoint* points, int32_t count) {
  if (!ready()) return;
  const Qt::FillRule rule = state_.fill_mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
  // One far point is enough to send the whole outline through clip_polygon(); otherwise the points
  // go to the painter unchanged.
  if (std::all_of(points, points + count, safe)) {
    QPolygon poly;
    poly.reserve(count);
    for (int32_t i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
    painter_.drawPolygon(poly, rule);
    return;
  }
  const QRect b = device_bounds();
  // Cutting adds edges along the box, which the pen would outline. The margin puts them outside
  // the device: a pen 10 wide gives 14 pixels.
  const double m = 4 + (pen() ? pen()->pen_width : 1);
  QPolygonF poly =
      clip_polygon(points, count, QRectF(b.left() - m, b.top() - m, b.width() + 2 * m, b.height() + 2 * m));
  for (QPointF& p : poly) p = QPointF(std::round(p.x()), std::round(p.y()));
  // Clipping may leave nothing, and a single point makes no outline.
  if (poly.size() >= 2) painter_.drawPolygon(poly, rule);
}

void QtDc::paint_rectangle(const DcRect& box) {
  if (!box_ok(box) || !ready()) return;
  if (painter_.pen().style() == Qt::NoPen) {
    // Without a pen the platform fills one pixel less each way.
    painter_.fillRect(QRect(box.left, box.top, box.width() - 1, box.height() - 1), painter_.brush());
    return;
  }
  // With a thin pen, drawRect() marks one pixel more than the rectangle's size. A box from 0 to 10
  // is passed with size 9 and covers pixels 0 to 9, leaving out the right and bottom edge.
  painter_.drawRect(QRect(box.left, box.top, box.width() - 1, box.height() - 1));
}

void QtDc::paint_ellipse(const DcRect& box) {
  if (!box_ok(box) || !ready()) return;
  if (paint_stamped_ellipse(box)) return;
  painter_.drawEllipse(qbox(box, painter_.pen().style() != Qt::NoPen));
}

size_t QtDc::StampHash::operator()(const StampKey& k) const {
  // Width fills the upper half and height the lower; the unsigned cast keeps a negative height
  // from spreading its sign into the width. The pen's width is counted in 64ths so that fractions
  // still spread the hash.
  size_t h = std::hash<int64_t>{}((int64_t{k.width} << 32) | static_cast<uint32_t>(k.height));
  for (uint64_t v : {uint64_t{k.pen_color}, uint64_t{k.brush_color}, static_cast<uint64_t>(k.pen_width * 64),
                     static_cast<uint64_t>(k.pen_style), static_cast<uint64_t>(k.cap),
                     static_cast<uint64_t>(k.join), static_cast<uint64_t>(k.brush_style)})
    h = h * 1000003u ^ std::hash<uint64_t>{}(v);
  return h;
}

bool QtDc::paint_stamped_ellipse(const DcRect& box) {
  // Where a copy is exactly the painting: aliased, opaque colours drawn
  // over what is there (no raster operation, no printer), a plain pen and
  // a solid brush or none (a hatch is laid from the device's origin), and
  // the whole ellipse inside the device and the clip (a clipped outline is
  // cut, which moves its pixels).
  constexpr int32_t kLargest = 64;
  // The pen and brush are read from the painter below, so paint_ellipse() must have called ready()
  // first. Each false leaves the image untouched and lets drawEllipse() do the work.
  if (!reuse_ || printer_ || state_.rop != R2_COPYPEN) return false;
  if (box.width() > kLargest || box.height() > kLargest) return false;
  const QPen& pen = painter_.pen();
  const QBrush& brush = painter_.brush();
  if (pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen) return false;
  if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) return false;
  // A pen 3 wide gives a margin of 5, so a box 10 wide needs a stamp 20 wide. This leaves room for
  // the outline, which reaches beyond the box.
  const int32_t margin = 2 + static_cast<int32_t>(std::ceil(pen.widthF()));
  const QRect area(box.left - margin, box.top - margin, box.width() + 2 * margin, box.height() + 2 * margin);
  if (!device_bounds().contains(area)) return false;
  if (state_.clip &&
      !QRect(state_.clip->left, state_.clip->top, state_.clip->width(), state_.clip->height()).contains(area))
    return false;
  const bool stroked = pen.style() != Qt::NoPen;
  // Properties that cannot show are set to 0, so ellipses without a pen share a stamp whatever cap
  // or join the pen object had. The position is not in the key: a move by whole pixels does not
  // change the shape.
  const StampKey key{box.width(),
                     box.height(),
                     stroked ? pen.color().rgba() : 0,
                     brush.style() == Qt::SolidPattern ? brush.color().rgba() : 0,
                     stroked ? pen.widthF() : 0,
                     static_cast<int32_t>(pen.style()),
                     stroked ? static_cast<int32_t>(pen.capStyle()) : 0,
                     stroked ? static_cast<int32_t>(pen.joinStyle()) : 0,
                     static_cast<int32_t>(brush.style())};
  auto it = stamps_.find(key);
  if (it == stamps_.end()) {
    constexpr size_t kStamps = 256;
    if (stamps_.size() >= kStamps) stamps_.clear();
    QImage stamp(area.size(), QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    QPainter p(&stamp);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(pen);
    p.setBrush(brush);
    // The box is laid at (margin, margin) in the stamp, so drawing the stamp at the corner of area
    // puts the ellipse exactly on its own box.
    p.drawEllipse(qbox({margin, margin, margin + box.width(), margin + box.height()}, stroked));
    p.end();
    it = stamps_.emplace(key, std::move(stamp)).first;
  }
  painter_.drawImage(area.topLeft(), it->second);
  return true;
}

void QtDc::paint_pie(const DcRect& box, double start, double sweep) {
  if (!box_ok(box) || !ready()) return;
  // Qt counts angles in sixteenths of a degree, so 90 becomes 1440. The box depends on the pen, as
  // a pie is filled as well as outlined.
  painter_.drawPie(qbox(box, painter_.pen().style() != Qt::NoPen), sixteenths(start), sixteenths(sweep));
}

void QtDc::paint_arc(const DcRect& box, double start, double sweep) {
  if (!box_ok(box) || !ready()) return;
  // An arc has no inside to fill, so it takes the pen's variant of the box in all cases.
  painter_.drawArc(qbox(box, true), sixteenths(start), sixteenths(sweep));
}

// Fills with the given brush in place of the selected one, and by plain painting whatever
// composition mode is set; restore() puts that mode back, so the dirty flags remain true.
void QtDc::paint_fill_rect(const DcRect& rect, const DcObjectData& brush) {
  if (rect.width() <= 0 || rect.height() <= 0 || !ready()) return;
  const QRect b = device_bounds();
  // Far edges are drawn in to one pixel outside the device. On a device 100 wide, a rectangle from
  // -5000 to 5000 runs from -1 to 100. One wholly beyond an edge ends before it starts and is
  // dropped as empty.
  QRect r =
      QRect(QPoint(std::max<int64_t>(rect.left, b.left() - 1), std::max<int64_t>(rect.top, b.top() - 1)),
            QPoint(std::min<int64_t>(rect.right, b.right() + 2) - 1,
                   std::min<int64_t>(rect.bottom, b.bottom() + 2) - 1));
  if (r.isEmpty()) return;
  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.fillRect(r, qbrush(&brush));
  painter_.restore();
}

void QtDc::paint_path(const std::vector<DcPathElement>& path, bool stroke, bool fill) {
  if (path.empty() || !ready()) return;
  QPainterPath qp;
  qp.setFillRule(state_.fill_mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  for (const DcPathElement& e : path) {
    switch (e.kind) {
      case DcPathElement::kMove:
        qp.moveTo(e.point.x, e.point.y);
        break;
      case DcPathElement::kLine:
        qp.lineTo(e.point.x, e.point.y);
        break;
      case DcPathElement::kArc:
        // Unlike the pie and arc calls, arcTo() takes plain degrees, so sixteenths() is not used.
        // It also joins the current point to the start of the arc with a line.
        qp.arcTo(qbox(e.box, true), e.start, e.sweep);
        break;
      case DcPathElement::kClose:
        qp.closeSubpath();
        break;
    }
  }
  if (fill && stroke)
    painter_.drawPath(qp);
  else if (fill)
    painter_.fillPath(qp, painter_.brush());
  else
    painter_.strokePath(qp, painter_.pen());
}

// Returns the text's width in pixels, or 0 when there is no font or nothing to paint on. The text
// is placed in its own level frame, with dx and dy leading from (x, y) to the start of its
// baseline, and that frame is turned afterwards.
int32_t QtDc::paint_text(int32_t x, int32_t y, const char* text, int32_t length) {
  const DcObjectData* f = font();
  // A turned text from kept glyphs needs none of the painter's state.
  if (!f || !ready(0)) return 0;
  FontEntry* e = font_entry(f);
  const int32_t width = text_width(e, text, length);
  int32_t dx = 0, dy = 0;
  switch (state_.text_align & TA_HMASK) {
    case TA_CENTER:
      // Integer division cuts towards zero, so a width of 31 shifts the text left by 15.
      dx = -width / 2;
      break;
    case TA_RIGHT:
      dx = -width;
      break;
  }
  switch (state_.text_align & TA_VMASK) {
    case TA_BASELINE:
      dy = 0;
      break;
    case TA_BOTTOM:
      // The baseline rises by the descent, so the cell's lower edge meets y. In the default case
      // it drops by the ascent and the upper edge meets y.
      dy = -e->descent;
      break;
    default:
      dy = e->ascent;
      break;
  }
  // Only what is changed here is put back (saving the painter's whole state
  // costs more than many a text), and the painter keeps the font while the
  // texts share it (setting a font resolves it again).
  if (f->font.escapement != 0 && paint_turned(e, *f, text, length, x, y, dx, dy, width)) return width;
  ready();
  // Text is painted plainly whatever the raster operation, and the mode is put back at the end
  // because ready() believes it is still set.
  const QPainter::CompositionMode mode = painter_.compositionMode();
  if (mode != QPainter::CompositionMode_SourceOver)
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  QTransform at = QTransform::fromTranslate(x, y);
  // Escapement is in tenths of a degree counter-clockwise, while Qt turns clockwise on a device
  // whose y grows downwards. An escapement of 900 therefore becomes -90.
  if (f->font.escapement != 0) at.rotate(-f->font.escapement / 10.0);
  painter_.setTransform(at);
  if (state_.bk_mode == OPAQUE)
    painter_.fillRect(QRect(dx, dy - e->ascent, width, e->ascent + e->descent), qcolor(state_.bk_color));
  if (painter_font_ != e) {
    painter_.setFont(e->font);
    painter_font_ = e;
  }
  // The text colour replaces the pen without any dirty flag being set. The old pen must be put
  // back, or later lines would come out in the text's colour.
  const QPen pen = painter_.pen();
  painter_.setPen(qcolor(state_.text_color));
  // Glyphs drawn again leave out the box Qt fills behind an opaque text.
  const FontEntry::Laid* laid = state_.bk_mode == OPAQUE ? nullptr : laid_text(e, *f, text, length);
  if (laid) {
    // Kept runs are placed from the top of their line, so the layout's ascent is taken off.
    // drawText() below takes the baseline itself.
    for (const QGlyphRun& run : laid->runs) painter_.drawGlyphRun(QPointF(dx, dy - laid->ascent), run);
  } else {
    painter_.drawText(QPoint(dx, dy), qtext(text, length));
  }
  painter_.setPen(pen);
  // The other painting methods give device coordinates and rely on there being no transform.
  painter_.resetTransform();
  if (mode != QPainter::CompositionMode_SourceOver) painter_.setCompositionMode(mode);
  return width;
}

namespace {

// The turn of a text by whole degrees, counter-clockwise on the device.
const QTransform& turn_of(int32_t degrees) {
  // Built once, at the first call. The index is not checked, so callers must bring the angle into
  // 0 to 359 first, as paint_turned() does.
  static const std::array<QTransform, 360> turns = [] {
    std::array<QTransform, 360> t;
    for (int32_t d = 0; d < 360; ++d) t[d].rotate(-d);
    return t;
  }();
  return turns[static_cast<size_t>(degrees)];
}

}  // namespace

bool QtDc::paint_turned(FontEntry* e, const DcObjectData& f, const char* text, int32_t length, int32_t x,
                        int32_t y, int32_t dx, int32_t dy, int32_t width) {
  // Paints a turned text from kept glyph images. Each refusal comes before the first pixel is
  // written, so after false paint_text() can draw the whole text without doubling any part. A new
  // refusal has to keep to that order.
  if (!reuse_ || printer_ || f.font.underline || f.font.strike_out || !text || length <= 0) return false;
  // Kept images serve texts of the picture's size: a text or its box
  // larger than the picture is the painter's to clip.
  const QImage* img = image();
  const qreal most = img ? 2.0 * std::max(img->width(), img->height()) : 0;
  if (!(width <= most) || !(e->ascent + e->descent <= most)) return false;
  read_ascii(e);
  if (!e->raw.isValid()) return false;
  qreal advance = 0;
  // The whole text is examined before anything is painted: one character outside the table, or
  // missing from the font, sends all of it to the painter. The summed advance also sizes the
  // background box.
  for (int32_t i = 0; i < length; ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u < 0x20 || u >= 0x7F || e->ascii_glyphs[u - 0x20] == 0) return false;
    advance += e->ascii_advances[u - 0x20];
  }
  // A degree's turn more or less does not show in a label.
  const int32_t degrees = ((static_cast<int32_t>(std::lround(f.font.escapement / 10.0)) % 360) + 360) % 360;
  // The two remainders bring any angle into the table's range: an escapement of -900 gives -90,
  // then 270, and 3600 gives 0.
  const QTransform& turn = turn_of(degrees);
  if (state_.bk_mode == OPAQUE) {
    // The box of the text's cell, with the one Qt's text fills.
    const qreal top = std::min<qreal>(dy - e->ascent, dy - e->raw_ascent);
    const qreal bottom = std::max<qreal>(dy + e->descent, dy + e->raw_descent);
    paint_turned_box(QRectF(dx, top, std::max<qreal>(width, advance), bottom - top), degrees, x, y);
  }
  const QRgb colour = rgb_of(state_.text_color);
  constexpr size_t kGlyphs = 16384;
  // The pen's place stays fractional along the text and only each glyph's own position is rounded,
  // so rounding errors do not add up over a long label.
  qreal pen_x = dx;
  for (int32_t i = 0; i < length; ++i) {
    const int letter = static_cast<unsigned char>(text[i]) - 0x20;
    const quint32 glyph = e->ascii_glyphs[letter];
    // The turn and then the move to (x, y), as QTransform maps a point.
    const QPointF o(turn.m11() * pen_x + turn.m21() * dy + x, turn.m12() * pen_x + turn.m22() * dy + y);
    pen_x += e->ascii_advances[letter];
    // The colour fills bits 0 to 23, which is why rgb_of() strips the alpha; the degrees take the
    // nine bits from 24 to 32, enough for 359, and the glyph number starts at 33. Since the colour
    // is in the key, each text colour has its own images.
    const uint64_t key =
        (static_cast<uint64_t>(glyph) << 33) | (static_cast<uint64_t>(degrees) << 24) | colour;
    auto it = e->turned.find(key);
    if (it == e->turned.end()) {
      if (e->turned.size() >= kGlyphs) e->turned.clear();
      FontEntry::Turned t;
      const QRectF bounds = e->raw.boundingRect(glyph);
      // A glyph without ink, such as a space, keeps a null image. It is still stored, so it is not
      // measured again, and it is passed over when painting.
      if (!bounds.isEmpty()) {
        // The turned bounds are widened to whole pixels and by two more on each side, so ink that
        // rounding pushes outwards is not lost.
        const QRect box = turn.mapRect(bounds).toAlignedRect().adjusted(-2, -2, 2, 2);
        t.image = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
        t.image.fill(Qt::transparent);
        t.offset = box.topLeft();
        QPainter p(&t.image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        // Qt applies the left factor first: the glyph is turned about its origin and then shifted
        // so that the box's corner lies at the image's corner. t.offset undoes that shift when the
        // image is placed.
        p.setTransform(turn * QTransform::fromTranslate(-box.left(), -box.top()));
        p.setPen(QColor::fromRgb(colour));
        QGlyphRun one;
        one.setRawFont(e->raw);
        one.setGlyphIndexes({glyph});
        one.setPositions({QPointF(0, 0)});
        p.drawGlyphRun(QPointF(0, 0), one);
        p.end();
        t.read_runs();
      }
      it = e->turned.emplace(key, std::move(t)).first;
    }
    if (it->second.image.isNull()) continue;
    put_turned(it->second, static_cast<int32_t>(std::lround(o.x())) + it->second.offset.x(),
               static_cast<int32_t>(std::lround(o.y())) + it->second.offset.y(), colour);
  }
  return true;
}

void QtDc::paint_turned_box(const QRectF& box, int32_t degrees, int32_t x, int32_t y) {
  const QRgb colour = rgb_of(state_.bk_color);
  // Sizes are held in 64ths of a pixel, so a width of 31.5 is stored as 2016. The position (x, y)
  // is not part of the key, and labels of the same size and turn share an image.
  const BoxKey key{static_cast<int32_t>(std::lround(box.left() * 64)),
                   static_cast<int32_t>(std::lround(box.top() * 64)),
                   static_cast<int32_t>(std::lround(box.width() * 64)),
                   static_cast<int32_t>(std::lround(box.height() * 64)),
                   degrees,
                   colour};
  auto it = boxes_.find(key);
  if (it == boxes_.end()) {
    constexpr size_t kBoxes = 4096;
    if (boxes_.size() >= kBoxes) boxes_.clear();
    const QTransform& turn = turn_of(degrees);
    // The rectangle is rebuilt from the key and not taken from box, so the kept image does not
    // depend on which of several nearly equal boxes came first.
    const QRectF exact(key.left / 64.0, key.top / 64.0, key.width / 64.0, key.height / 64.0);
    const QRect bounds = turn.mapRect(exact).toAlignedRect().adjusted(-2, -2, 2, 2);
    FontEntry::Turned t;
    t.image = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    t.image.fill(Qt::transparent);
    t.offset = bounds.topLeft();
    QPainter p(&t.image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setTransform(turn * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
    p.fillRect(exact, QColor::fromRgb(colour));
    p.end();
    t.read_runs();
    it = boxes_.emplace(key, std::move(t)).first;
  }
  put_turned(it->second, x + it->second.offset.x(), y + it->second.offset.y(), colour);
}

// Lists the covered stretches of each row, from the first column up to but not including the last:
// a row with alpha 0, 255, 255, 0 gives the run 1 to 3. Runs are appended, so it is called once
// for an image, after its painter has ended.
void QtDc::FontEntry::Turned::read_runs() {
  for (int r = 0; r < image.height(); ++r) {
    const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(r));
    for (int c = 0; c < image.width();) {
      if (qAlpha(px[c]) == 0) {
        ++c;
        continue;
      }
      const int from = c;
      while (c < image.width() && qAlpha(px[c]) != 0) ++c;
      runs.push_back({static_cast<int16_t>(r), static_cast<int16_t>(from), static_cast<int16_t>(c)});
    }
  }
}

// Copies a kept image's covered pixels onto the device with its top left corner at (x, y). The
// direct way needs four bytes a pixel in one of three formats; other images go through the
// painter.
void QtDc::put_turned(const FontEntry::Turned& t, int32_t x, int32_t y, QRgb colour) {
  QImage* img = image();
  const QImage::Format format = img ? img->format() : QImage::Format_Invalid;
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied) {
    ready();  // the clip
    const QPainter::CompositionMode mode = painter_.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver)
      painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(QPoint(x, y), t.image);
    if (mode != QPainter::CompositionMode_SourceOver) painter_.setCompositionMode(mode);
    return;
  }
  // The clip is taken from the context's state and not from the painter, since paint_text() may
  // have called only ready(0) by now.
  QRect c = img->rect();
  if (state_.clip)
    c &= QRect(state_.clip->left, state_.clip->top, state_.clip->width(), state_.clip->height());
  if (c.isEmpty()) return;
  // The painter draws straight into the image's pixels too, so writing
  // them here keeps the order; bits() would detach the painted image.
  auto* bits = const_cast<uchar*>(img->constBits());
  const qsizetype stride = img->bytesPerLine();
  // The alpha byte is set to full, since rgb_of() removed it and the formats with alpha would
  // otherwise show nothing.
  const QRgb pixel = 0xFF000000u | colour;
  if (x >= c.left() && y >= c.top() && x + t.image.width() <= c.right() + 1 &&
      y + t.image.height() <= c.bottom() + 1) {
    // Wholly inside, as most are: no run needs cutting. A box of white or
    // black paper, most of the pixels, is bytes all alike.
    const auto byte = static_cast<uchar>(pixel);
    const bool alike = pixel == 0x01010101u * byte;
    for (const FontEntry::Turned::Run& r : t.runs) {
      auto* line = reinterpret_cast<QRgb*>(bits + (y + r.y) * stride) + x;
      if (alike)
        std::memset(line + r.x0, byte, static_cast<size_t>(r.x1 - r.x0) * sizeof(QRgb));
      else
        for (int32_t i = r.x0; i < r.x1; ++i) line[i] = pixel;
    }
    return;
  }
  for (const FontEntry::Turned::Run& r : t.runs) {
    const int32_t row = y + r.y;
    if (row < c.top() || row > c.bottom()) continue;
    // Cuts the run to the clip, whose right() is the last column inside. With the last column 99,
    // x 95 and a run from 2 to 10, columns 97 to 99 are written.
    const int32_t from = std::max(x + r.x0, c.left()), to = std::min(x + r.x1, c.right() + 1);
    if (from >= to) continue;
    auto* line = reinterpret_cast<QRgb*>(bits + row * stride);
    std::fill(line + from, line + to, pixel);
  }
}

bool QtDc::SetPixelV(int32_t x, int32_t y, COLORREF color) {
  QImage* img = image();
  if (!img) return false;
  // A point off the image reports failure, while one that only the clip hides reports success
  // further down.
  if (!img->rect().contains(x, y)) return false;
  if (state_.clip &&
      !(x >= state_.clip->left && x < state_.clip->right && y >= state_.clip->top && y < state_.clip->bottom))
    return true;
  // The image is written through QImage here, so the painter is ended first. The next ready()
  // begins it again and sets its state anew.
  if (painter_.isActive()) painter_.end();
  img->setPixel(x, y, qcolor(color).rgb());
  return true;
}

COLORREF QtDc::GetPixel(int32_t x, int32_t y) {
  QImage* img = image();
  // This is the platform's value for an invalid colour; its high byte keeps it apart from any real
  // one. The clip plays no part in reading.
  if (!img || !img->rect().contains(x, y)) return 0xFFFFFFFF;
  const QRgb p = img->pixel(x, y);
  return dc_rgb(qRed(p), qGreen(p), qBlue(p));
}

bool QtDc::GetTextExtentPoint32A(const char* text, int32_t length, DcSize* size) {
  const DcObjectData* f = font();
  if (!f || !size || length < 0) return false;
  FontEntry* e = font_entry(f);
  // A null or empty text measures 0 wide but keeps the height of the font's cell.
  size->cx = text_width(e, text, length);
  size->cy = e->ascent + e->descent;
  return true;
}

// Either measures the text (DT_CALCRECT) and writes the size into rect, or paints it there. Both
// ways return the text's height, and measuring needs no painter.
int32_t QtDc::DrawTextA(const char* text, int32_t length, DcRect* rect, uint32_t format) {
  const DcObjectData* f = font();
  if (!f || !rect || !text) return 0;
  // A negative length means that the text ends in a zero.
  if (length < 0) length = static_cast<int32_t>(std::strlen(text));
  std::string bytes(text, static_cast<size_t>(length));
  if (!(format & DT_NOPREFIX)) {
    // A single '&' marks the next letter; "&&" stands for one '&'.
    std::string out;
    // Skipping the mark and copying what follows handles both forms: "&File" gives "File" and
    // "A&&B" gives "A&B". A mark at the very end has nothing to follow it and is dropped. The
    // marked letter is not underlined.
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '&' && i + 1 < bytes.size())
        ++i;
      else if (bytes[i] == '&')
        continue;
      out += bytes[i];
    }
    bytes = out;
  }
  // Conversion waits until it is needed, so a measurement found in the cache costs none.
  const auto qbytes = [&] { return qtext(bytes.data(), static_cast<int32_t>(bytes.size())); };
  int flags = 0;
  flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  // Centring and bottom alignment apply only to single-line text; with several lines the text
  // starts at the top.
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop;
  }
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  if (format & DT_NOCLIP) flags |= Qt::TextDontClip;
  FontEntry* e = font_entry(f);
  const QFont& qf = e->font;
  const QRect r(rect->left, rect->top, rect->width(), rect->height());
  if (format & DT_CALCRECT) {
    // The box's size does not depend on where it is, and without word
    // breaks not on the given width either.
    const int32_t wrap = (flags & Qt::TextWordWrap) && r.width() > 0 ? r.width() : 0;
    // Flags and wrap width have a fixed size and come first, so the text may follow without a
    // separator.
    std::string key(reinterpret_cast<const char*>(&flags), sizeof flags);
    key.append(reinterpret_cast<const char*>(&wrap), sizeof wrap);
    key += bytes;
    auto it = e->calc_rects.find(key);
    if (it == e->calc_rects.end()) {
      constexpr size_t kTexts = 4096;
      if (e->calc_rects.size() >= kTexts) e->calc_rects.clear();
      // The alignment flags are removed because only the size is kept. The height, and the width
      // too if none was given, is made 1048576, so that the box does not limit the result.
      const QRect br = e->metrics.boundingRect(
          QRect(r.left(), r.top(), r.width() > 0 ? r.width() : 1 << 20, 1 << 20),
          flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), qbytes());
      it = e->calc_rects.emplace(std::move(key), br.size()).first;
    }
    // The top left corner stays where the caller put it; only the right and bottom edges move.
    rect->right = rect->left + it->second.width();
    rect->bottom = rect->top + it->second.height();
    return it->second.height();
  }
  if (!ready()) return 0;
  // Mode, font and pen are changed below without dirty flags. restore() brings them back, which
  // keeps both ready() and painter_font_ right.
  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setFont(qf);
  const QString s = qbytes();
  // Measured before painting, because the background has to lie under the text. drawText() then
  // overwrites br with the box it really used.
  QRect br = e->metrics.boundingRect(r, flags, s);
  if (state_.bk_mode == OPAQUE) painter_.fillRect(br.intersected(r), qcolor(state_.bk_color));
  painter_.setPen(qcolor(state_.text_color));
  painter_.drawText(r, flags, s, &br);
  painter_.restore();
  // bottom() is the last row inside, hence the 1: text on rows 10 to 24 of a rectangle starting at
  // 10 returns 15.
  return br.bottom() + 1 - r.top();
}

bool QtDc::GetCharABCWidthsA(uint32_t first, uint32_t last, AbcWidth* widths) {
  const DcObjectData* f = font();
  // Only single bytes can be asked for. The caller's array must have room for last - first + 1
  // entries.
  if (!f || !widths || last < first || last > 255) return false;
  const QFontMetrics& fm = font_entry(f)->metrics;
  for (uint32_t c = first; c <= last; ++c) {
    const char b = static_cast<char>(c);
    const QString s = qtext(&b, 1);
    // A code that converts to no text is measured as a space.
    const QChar ch = s.isEmpty() ? QChar(' ') : s[0];
    const int a = fm.leftBearing(ch), cc = fm.rightBearing(ch), adv = fm.horizontalAdvance(ch);
    // The three parts add up to the advance: with an advance of 10, a left bearing of 1 and a
    // right one of -1, the middle is 10. It is unsigned, so a negative remainder becomes 0 before
    // the cast.
    widths[c - first] = {a, static_cast<uint32_t>(std::max(adv - a - cc, 0)), cc};
  }
  return true;
}

bool QtDc::GetTextMetricsA(TextMetric* metric) {
  const DcObjectData* f = font();
  if (!f || !metric) return false;
  FontEntry* e = font_entry(f);
  const QFont& qf = e->font;
  const QFontMetrics& fm = e->metrics;
  metric->ascent = fm.ascent();
  metric->descent = fm.descent();
  metric->height = fm.ascent() + fm.descent();
  // The part of the cell beyond the font's own size: a height of 15 at a pixel size of 13 gives 2.
  metric->internal_leading = std::max(metric->height - qf.pixelSize(), 0);
  metric->external_leading = std::max(fm.leading(), 0);
  metric->ave_char_width = fm.averageCharWidth();
  metric->max_char_width = fm.maxWidth();
  // The weight asked for, not that of the font Qt found.
  metric->weight = f->font.weight;
  return true;
}

int32_t QtDc::GetDeviceCaps(int32_t index) {
  const QRect b = device_bounds();
  // An image has no resolution of its own here and counts as 96 dots to the inch. At that, 960
  // pixels report a width of 254 millimetres.
  const int dpi_x = printer_ ? printer_->resolution() : 96, dpi_y = dpi_x;
  switch (index) {
    case TECHNOLOGY:
      return printer_ ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZRES:
      return b.width();
    case VERTRES:
      return b.height();
    case HORZSIZE:
      return static_cast<int32_t>(std::lround(b.width() * 25.4 / dpi_x));
    case VERTSIZE:
      return static_cast<int32_t>(std::lround(b.height() * 25.4 / dpi_y));
    case LOGPIXELSX:
      return dpi_x;
    case LOGPIXELSY:
      return dpi_y;
    case BITSPIXEL:
      return printer_ ? 24 : 32;
    case PLANES:
      return 1;
    case RASTERCAPS:
      return RC_BITBLT | RC_STRETCHBLT;
  }
  // The measures below exist only for paper, so an image answers 0, as for any index not listed.
  if (!printer_) return 0;
  const QRect paper = printer_->paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = printer_->pageRect(QPrinter::DevicePixel).toRect();
  switch (index) {
    case PHYSICALWIDTH:
      return paper.width();
    case PHYSICALHEIGHT:
      return paper.height();
    case PHYSICALOFFSETX:
      // The distance from the paper's edge to the printable page, in device pixels.
      return page.left() - paper.left();
    case PHYSICALOFFSETY:
      return page.top() - paper.top();
  }
  return 0;
}

std::unique_ptr<DrawDC> QtDc::CreateCompatibleDC() {
  std::unique_ptr<QtDc> dc(new QtDc());
  dc->memory_ = true;
  // Takes up whatever bitmap the new state names. Without one, image() is null and the painting
  // methods do nothing until a bitmap is selected.
  dc->bitmap_changed();
  return dc;
}

void QtDc::bitmap_changed() {
  if (!memory_) return;
  // The painter works on the image replaced below, so it has to end first.
  if (painter_.isActive()) painter_.end();
  // The metrics were taken at the previous bitmap.
  drop_fonts();
  const DcObjectData* b = dc_object(state_.bitmap);
  if (!b || b->kind != kDcBitmap) {
    bitmap_.reset();
    return;
  }
  // The image paints straight into the bitmap object's pixels.
  auto* px = const_cast<uint32_t*>(b->pixels.data());
  // A QImage made on existing memory neither copies nor frees it. The bitmap object must therefore
  // keep its pixels in place for as long as bitmap_ exists. Rows follow each other without gaps,
  // four bytes a pixel.
  bitmap_ = std::make_unique<QImage>(reinterpret_cast<uchar*>(px), b->width, b->height, b->width * 4,
                                     QImage::Format_RGB32);
  mark_dirty();
}

// Lends the image's pixels to a blit without copying them. The stride is given in pixels, not in
// bytes, and other pixel formats are refused.
bool QtDc::source_pixels(const uint32_t** px, int32_t* w, int32_t* h, int32_t* stride) {
  QImage* img = image();
  if (!img || (img->format() != QImage::Format_RGB32 && img->format() != QImage::Format_ARGB32 &&
               img->format() != QImage::Format_ARGB32_Premultiplied))
    return false;
  *px = reinterpret_cast<const uint32_t*>(img->constBits());
  *w = img->width();
  *h = img->height();
  *stride = static_cast<int32_t>(img->bytesPerLine() / 4);
  return true;
}

// Copies or combines a source block into a target block for all the bitmap calls. Printers get a
// finished image through the painter, while images are written directly, by whole runs for a plain
// copy of equal size and by single pixels otherwise.
bool QtDc::blit(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* src, int32_t src_w,
                int32_t src_h, int32_t src_stride, int32_t sx, int32_t sy, int32_t swidth, int32_t sheight,
                uint32_t rop) {
  if (width <= 0 || height <= 0) return false;
  // These three operations work on the target alone, so a null source is allowed for them.
  const bool needs_source = rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS;
  if (needs_source && (!src || swidth <= 0 || sheight <= 0)) return false;
  QRect area = device_bounds().intersected(QRect(x, y, width, height));
  if (state_.clip)
    area = area.intersected(
        QRect(state_.clip->left, state_.clip->top, state_.clip->width(), state_.clip->height()));
  // A block wholly outside the device or the clip is a success with nothing to do.
  if (area.isEmpty()) return true;
  auto source_at = [&](int32_t i, int32_t j, uint32_t* out) {
    if (!needs_source) return true;
    // Takes the source pixel under the middle of the target pixel. Stretching 2 columns to 4 picks
    // 0, 0, 1, 1. The product is in 64 bits, so large pictures do not overflow.
    const int64_t u = sx + (static_cast<int64_t>(i - x) * 2 + 1) * swidth / (2 * int64_t{width});
    const int64_t v = sy + (static_cast<int64_t>(j - y) * 2 + 1) * sheight / (2 * int64_t{height});
    // A target pixel with no source beneath it is left as it is.
    if (u < 0 || v < 0 || u >= src_w || v >= src_h) return false;
    *out = src[v * src_stride + u] | 0xFF000000;
    return true;
  };
  if (printer_) {
    // No raster operations on paper: the source is printed as it is.
    if (!ready()) return false;
    // ANDed onto the page, white leaves what is printed beneath: it becomes
    // transparent.
    const bool and_white = rop == SRCAND;
    QImage part(area.size(), and_white ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    part.fill(and_white ? Qt::transparent : Qt::white);
    for (int32_t j = area.top(); j <= area.bottom(); ++j)
      for (int32_t i = area.left(); i <= area.right(); ++i) {
        uint32_t s = 0xFFFFFFFF;
        if (!source_at(i, j, &s) || (and_white && (s & 0xFFFFFF) == 0xFFFFFF)) continue;
        // What lies on the page cannot be read back, so the operation is worked out against white
        // paper.
        part.setPixel(i - area.left(), j - area.top(), blit_pixel(rop, s, 0xFFFFFFFF));
      }
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(area.topLeft(), part);
    painter_.restore();
    return true;
  }
  QImage* img = image();
  if (!img) return false;
  if (painter_.isActive()) painter_.end();  // direct writes below
  if (rop == SRCCOPY && swidth == width && sheight == height) {
    // A copy at its own size (a picture into its layer bitmap): whole runs
    // of each row, the same pixels as the general case gives.
    const int64_t i0 = std::max<int64_t>(area.left(), int64_t{x} - sx);
    // These are the first and last target columns whose source column, sx + i - x, exists. With x
    // 10, sx 0 and a source 5 wide the last is 14.
    const int64_t i1 = std::min<int64_t>(area.right(), int64_t{x} - sx + src_w - 1);
    for (int32_t j = area.top(); j <= area.bottom(); ++j) {
      const int64_t v = int64_t{sy} + j - y;
      if (v < 0 || v >= src_h) continue;
      auto* row = reinterpret_cast<uint32_t*>(img->scanLine(j));
      // The pointer is shifted so that the target's column i indexes the matching source pixel
      // directly.
      const uint32_t* s = src + v * src_stride + (int64_t{sx} - x);
      for (int64_t i = i0; i <= i1; ++i) row[i] = s[i] | 0xFF000000;
    }
    return true;
  }
  for (int32_t j = area.top(); j <= area.bottom(); ++j) {
    auto* row = reinterpret_cast<uint32_t*>(img->scanLine(j));
    for (int32_t i = area.left(); i <= area.right(); ++i) {
      uint32_t s = 0;
      if (!source_at(i, j, &s)) continue;
      row[i] = blit_pixel(rop, s, row[i]);
    }
  }
  return true;
}

bool QtDc::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, DrawDC* source, int32_t sx, int32_t sy,
                  uint32_t rop) {
  return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
}

bool QtDc::StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, DrawDC* source, int32_t sx,
                      int32_t sy, int32_t swidth, int32_t sheight, uint32_t rop) {
  const uint32_t* px = nullptr;
  int32_t w = 0, h = 0, stride = 0;
  auto* src = dynamic_cast<QtDc*>(source);
  // A null source passes this test with px still null, and blit() then accepts only the operations
  // that need no source.
  if (src && !src->source_pixels(&px, &w, &h, &stride)) return false;
  if (src == this && px) {
    // Overlapping copy within one image: take the source first.
    const QImage copy = image()->copy();
    // Without the copy, pixels already written would be read again as source where the two blocks
    // overlap.
    return blit(x, y, width, height, reinterpret_cast<const uint32_t*>(copy.constBits()), w, h, stride, sx,
                sy, swidth, sheight, rop);
  }
  return blit(x, y, width, height, px, w, h, stride, sx, sy, swidth, sheight, rop);
}

int32_t QtDc::StretchDIBits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sx, int32_t sy,
                            int32_t swidth, int32_t sheight, const void* bits, std::size_t bits_size,
                            const DibInfo& info, uint32_t rop) {
  // 32-bit top-down rows are read where they lie (large pictures).
  if (info.bit_count == 32 && info.height < 0 && bits && info.width > 0 && info.width <= 65536 &&
      -int64_t{info.height} <= 65536 &&
      int64_t{info.width} * 4 * -int64_t{info.height} <= int64_t(bits_size)) {
    // The test above has compared the rows' full size with bits_size in 64 bits, so blit() cannot
    // read past the data: 100 by 50 pixels need 20000 bytes.
    const int32_t h = -info.height;
    if (!blit(x, y, width, height, static_cast<const uint32_t*>(bits), info.width, h, info.width, sx, sy,
              swidth, sheight, rop))
      return 0;
    return sheight;
  }
  std::vector<uint32_t> px;
  if (!decode_dib(bits, bits_size, info, &px)) return 0;
  const int32_t h = info.height < 0 ? -info.height : info.height;
  // A bottom-up bitmap counts its source rows from the bottom.
  const int32_t top = info.height < 0 ? sy : h - sy - sheight;
  // With a height of 100, sy 10 and sheight 20, a bottom-up bitmap is read from decoded row 70.
  // The number of source rows is returned, or 0 on failure.
  if (!blit(x, y, width, height, px.data(), info.width, h, info.width, sx, top, swidth, sheight, rop))
    return 0;
  return sheight;
}

// While on, EndDoc() leaves the job open and the next StartDocA() carries on with it, so several
// documents become one print job. Turning it off ends a job that is waiting.
void QtDc::hold_document(bool on) {
  held_ = on;
  if (on || !held_open_) return;
  // held_ is already false here, so EndDoc() really closes the job and does not mark it as waiting
  // again. Its result is not returned; failed_ records a failure.
  held_open_ = false;
  EndDoc();
}

// Returns 1 when a job is open, 0 when start_file_job() declines and -1 on failure. Without a
// printer this and the other document calls succeed and do nothing, so the same drawing code can
// run on an image.
int32_t QtDc::StartDocA(const DocInfo& doc) {
  if (!printer_) return 1;
  // The page count is not reset, so the next StartPage() adds a page to the job that was held
  // open.
  if (held_open_) {
    held_open_ = false;
    return 1;
  }
  if (in_doc_) return -1;
  // The names go to the printer before painter_.begin(), because Qt starts the job there.
  if (doc.output) printer_->setOutputFileName(QString::fromStdString(ansi_to_utf8(doc.output)));
  if (doc.doc_name) printer_->setDocName(QString::fromStdString(ansi_to_utf8(doc.doc_name)));
  // No file named for a file job: the user cancelled, nothing to say.
  refused_file_.clear();
  failed_ = false;
  if (!start_file_job(*printer_)) return 0;
  if (!painter_.begin(printer_)) {
    refused_file_ = job_file(*printer_);
    end_file_job(*printer_, false);
    return -1;
  }
  // The printer's resolution may have changed since fonts were measured.
  drop_fonts();
  // Set only after the painter has begun, since ready() takes it as the sign that the printer can
  // be painted on.
  in_doc_ = true;
  pages_ = 0;
  mark_dirty();
  return 1;
}

int32_t QtDc::StartPage() {
  if (!printer_) return 1;
  if (!in_doc_) return -1;
  // begin() has already opened the first page, so a new one is asked for only once a page has been
  // counted. Doing it for the first page too would print a blank sheet.
  if (pages_ > 0 && !printer_->newPage()) return -1;
  return 1;
}

int32_t QtDc::EndPage() {
  if (!printer_) return 1;
  if (!in_doc_) return -1;
  // Counted at the end of a page; StartPage() depends on this call coming between two pages.
  ++pages_;
  return 1;
}

int32_t QtDc::EndDoc() {
  if (!printer_) return 1;
  if (!in_doc_) return -1;
  // in_doc_ stays true while the job waits, so the painter remains usable and the destructor still
  // closes the job.
  if (held_) {
    held_open_ = true;
    return 1;
  }
  in_doc_ = false;
  // The file's name is fetched before the job ends, to be at hand if ending fails.
  const QString file = job_file(*printer_);
  // Ending the painter may fail as well, and that result goes into the job's own. Only when both
  // are done is it known whether the output was written.
  if (end_file_job(*printer_, painter_.end())) return 1;
  failed_ = true;
  if (printer_->outputFormat() == QPrinter::PdfFormat) refused_file_ = file;
  return -1;
}

int32_t QtDc::AbortDoc() {
  if (!printer_) return 1;
  if (!in_doc_) return -1;
  // The printer is told to abort before the painter ends, because ending it would complete the job
  // in the normal way.
  printer_->abort();
  if (painter_.isActive()) painter_.end();
  end_file_job(*printer_, false);
  // A job held open is dropped too, so the next StartDocA() begins a new one.
  in_doc_ = held_open_ = false;
  return 1;
}

}  // namespace nv::platform
