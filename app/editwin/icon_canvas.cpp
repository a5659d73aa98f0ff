#include "editwin/icon_canvas.h"

#include <QIcon>
#include <cmath>
#include <string>

#include "platform/qt/qt_dc.h"
#include "store/nv10gdi.h"

namespace nv::editor::icons {
namespace {

int32_t colorref(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The engine's part is drawn this many times larger and brought down with
// an averaging scale, which smooths its edges at any size.
constexpr int kOversample = 4;

}  // namespace

Icon::Icon(int side, qreal dpr) : side_(side), dpr_(dpr) {
  const int px = std::max(1, int(std::lround(side * dpr)));
  image_ = QImage(px, px, QImage::Format_ARGB32_Premultiplied);
  image_.fill(Qt::transparent);
  image_.setDevicePixelRatio(dpr);
}

Icon::~Icon() = default;

void Icon::link(int16_t type, Pt a, Pt b, float span, const QColor& c, double width, int32_t code,
                const QColor& fill) {
  if (!engine()) return;
  DrawLinkSample(dc_.get(), big_side(), big_side(), type, code, span, a.x, 1 - a.y, b.x, 1 - b.y, pen(width),
                 colorref(c), colorref(fill.isValid() ? fill : c));
}

void Icon::symbol(int32_t style, double size, Pt at, const QColor& c, double rotation, double width) {
  if (!engine()) return;
  DrawSymbolSample(dc_.get(), big_side(), big_side(), style, float(size), float(rotation * M_PI / 180), at.x,
                   1 - at.y, pen(width), colorref(c));
}

void Icon::pipe(Pt a, Pt b, bool ends) {
  line(a, b, kPipe);
  if (ends) {
    node(a);
    node(b);
  }
}

QPainter& Icon::p() {
  if (!painter_) {
    flush_engine();
    painter_.emplace(&image_);
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->scale(side_, side_);
  }
  return *painter_;
}

QImage Icon::finish() {
  if (painter_)
    painter_.reset();
  else
    flush_engine();
  return image_;
}

int32_t Icon::pen(double logical) const {
  return std::max(1, int(std::lround(logical * dpr_ * kOversample)));
}

bool Icon::engine() {
  // The marks lie over the items: nothing of the engine's after them.
  if (painter_) return false;
  if (!dc_) {
    big_ = QImage(image_.width() * kOversample, image_.height() * kOversample,
                  QImage::Format_ARGB32_Premultiplied);
    big_.fill(Qt::transparent);
    dc_ = std::make_unique<nv::platform::QtDc>(&big_);
  }
  return true;
}

void Icon::flush_engine() {
  if (!dc_) return;
  dc_.reset();
  const QImage small = big_.scaled(image_.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter q(&image_);
  q.drawImage(QRectF(0, 0, side_, side_), small);
}

// ---- drawn marks, all in icon units

QPen ink(const QColor& c, double w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A path stroked over a white halo, so a mark reads over the item under it.
void stroke(QPainter& p, const QPainterPath& path, const QColor& c, double w) {
  p.strokePath(path, ink(Qt::white, w + 0.09));
  p.strokePath(path, ink(c, w));
}
void fill(QPainter& p, const QPainterPath& path, const QColor& face, const QColor& edge, double w) {
  p.strokePath(path, ink(Qt::white, w + 0.09));
  p.fillPath(path, face);
  p.strokePath(path, ink(edge, w));
}
QPainterPath poly(std::initializer_list<Pt> pts, bool closed) {
  QPainterPath path;
  bool first = true;
  for (Pt q : pts) {
    if (first)
      path.moveTo(q.x, q.y);
    else
      path.lineTo(q.x, q.y);
    first = false;
  }
  if (closed) path.closeSubpath();
  return path;
}
// r's point at fractions fx, fy.
Pt at(const QRectF& r, double fx, double fy) {
  return {r.left() + fx * r.width(), r.top() + fy * r.height()};
}

QPainterPath around(const QRectF& r, int corners, double first_degrees, double outer, double inner) {
  QPainterPath path;
  const QPointF c = r.center();
  for (int k = 0; k < corners; ++k) {
    const double t = (first_degrees + 360.0 * k / corners) * M_PI / 180;
    const double d = (k % 2 ? inner : outer) * r.width();
    const QPointF q(c.x() + d * std::cos(t), c.y() + d * std::sin(t));
    if (k == 0)
      path.moveTo(q);
    else
      path.lineTo(q);
  }
  path.closeSubpath();
  return path;
}

// An arrow from a to b with its head at b.
QPainterPath arrow(Pt a, Pt b, double head) {
  QPainterPath path = poly({a, b});
  const double ang = std::atan2(b.y - a.y, b.x - a.x);
  for (double side : {-1.0, 1.0}) {
    const double t = ang + M_PI - side * 0.5;
    path.moveTo(b.x, b.y);
    path.lineTo(b.x + head * std::cos(t), b.y + head * std::sin(t));
  }
  return path;
}

void magnifier(QPainter& p, const QRectF& r, int sign) {
  const Pt c = at(r, 0.4, 0.4);
  const double rad = 0.3 * r.width();
  QPainterPath handle = poly({at(r, 0.62, 0.62), at(r, 0.94, 0.94)});
  p.strokePath(handle, ink(Qt::white, 0.2 * r.width() + 0.08));
  p.strokePath(handle, ink(kInk, 0.2 * r.width()));
  QPainterPath lens;
  lens.addEllipse(QPointF(c.x, c.y), rad, rad);
  fill(p, lens, kGlass, kInk, 0.09 * r.width() + 0.02);
  const double s = rad * 0.55;
  QPainterPath mark;
  if (sign != 0) {
    mark.moveTo(c.x - s, c.y);
    mark.lineTo(c.x + s, c.y);
  }
  if (sign > 0) {
    mark.moveTo(c.x, c.y - s);
    mark.lineTo(c.x, c.y + s);
  }
  if (sign != 0) p.strokePath(mark, ink(kInk, 0.07 * r.width() + 0.02));
}

void cross(QPainter& p, const QRectF& r, const QColor& c) {
  QPainterPath x = poly({at(r, 0.2, 0.2), at(r, 0.8, 0.8)});
  x.addPath(poly({at(r, 0.8, 0.2), at(r, 0.2, 0.8)}));
  stroke(p, x, c, 0.2 * r.width());
}

void plus(QPainter& p, const QRectF& r, const QColor& c, bool minus) {
  QPainterPath x = poly({at(r, 0.2, 0.5), at(r, 0.8, 0.5)});
  if (!minus) x.addPath(poly({at(r, 0.5, 0.2), at(r, 0.5, 0.8)}));
  stroke(p, x, c, 0.2 * r.width());
}

void pencil(QPainter& p, const QRectF& r) {
  // A pencil lying from the lower left up to the right: tip, body, cap.
  const Pt tip = at(r, 0.12, 0.88), a = at(r, 0.3, 0.85), b = at(r, 0.15, 0.7);
  const Pt a2 = at(r, 0.88, 0.27), b2 = at(r, 0.73, 0.12);
  fill(p, poly({a, a2, b2, b}, true), QColor(248, 192, 48), kInk, 0.05);
  fill(p, poly({tip, a, b}, true), QColor(240, 220, 180), kInk, 0.05);
  fill(p, poly({a2, at(r, 0.97, 0.18), at(r, 0.82, 0.03), b2}, true), QColor(232, 120, 140), kInk, 0.05);
}

void move_arrows(QPainter& p, const QRectF& r, const QColor& c) {
  const Pt m = at(r, 0.5, 0.5);
  QPainterPath path;
  for (Pt end : {at(r, 0.5, 0.06), at(r, 0.94, 0.5), at(r, 0.5, 0.94), at(r, 0.06, 0.5)})
    path.addPath(arrow(m, end, 0.2 * r.width()));
  stroke(p, path, c, 0.1 * r.width() + 0.02);
}

void pages(QPainter& p, const QRectF& r) {
  QPainterPath back, front;
  back.addRect(QRectF(at(r, 0.1, 0.08).x, at(r, 0.1, 0.08).y, 0.55 * r.width(), 0.62 * r.height()));
  front.addRect(QRectF(at(r, 0.36, 0.3).x, at(r, 0.36, 0.3).y, 0.55 * r.width(), 0.62 * r.height()));
  fill(p, back, kPaper, kBlue, 0.07 * r.width());
  fill(p, front, kPaper, kBlue, 0.07 * r.width());
}

void eraser(QPainter& p, const QRectF& r) {
  fill(p, poly({at(r, 0.1, 0.62), at(r, 0.5, 0.22), at(r, 0.9, 0.56), at(r, 0.5, 0.96)}, true),
       QColor(240, 150, 170), kInk, 0.06);
  p.strokePath(poly({at(r, 0.3, 0.42), at(r, 0.7, 0.78)}), ink(kInk, 0.05));
}

void two_way(QPainter& p, const QRectF& r) {
  QPainterPath path = arrow(at(r, 0.2, 0.3), at(r, 0.9, 0.3), 0.22 * r.width());
  path.addPath(arrow(at(r, 0.8, 0.72), at(r, 0.1, 0.72), 0.22 * r.width()));
  stroke(p, path, kInk, 0.1 * r.width() + 0.02);
}

void flag(QPainter& p, const QRectF& r, const QColor& c) {
  stroke(p, poly({at(r, 0.2, 0.95), at(r, 0.2, 0.05)}), kInk, 0.09 * r.width() + 0.02);
  fill(p, poly({at(r, 0.2, 0.05), at(r, 0.9, 0.25), at(r, 0.2, 0.48)}, true), c, kInk, 0.05);
}

void eye(QPainter& p, const QRectF& r) {
  QPainterPath lid;
  lid.moveTo(at(r, 0.04, 0.5).x, at(r, 0.04, 0.5).y);
  lid.quadTo(at(r, 0.5, 0.0).x, at(r, 0.5, 0.0).y, at(r, 0.96, 0.5).x, at(r, 0.96, 0.5).y);
  lid.quadTo(at(r, 0.5, 1.0).x, at(r, 0.5, 1.0).y, at(r, 0.04, 0.5).x, at(r, 0.04, 0.5).y);
  fill(p, lid, kPaper, kInk, 0.07 * r.width());
  QPainterPath iris;
  iris.addEllipse(QPointF(at(r, 0.5, 0.5).x, at(r, 0.5, 0.5).y), 0.17 * r.width(), 0.17 * r.width());
  p.fillPath(iris, kBlue);
}

void frame_box(QPainter& p, const QRectF& r, const QColor& face, const QColor& edge, bool title) {
  QPainterPath box;
  box.addRect(r);
  fill(p, box, face, edge, 0.065);
  if (title) p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.2), edge);
}

void text_a(QPainter& p, const QRectF& r, const QColor& c) {
  // A serif-less capital A as strokes, so it looks the same with every font.
  QPainterPath a = poly({at(r, 0.12, 0.92), at(r, 0.5, 0.08), at(r, 0.88, 0.92)});
  a.addPath(poly({at(r, 0.27, 0.6), at(r, 0.73, 0.6)}));
  stroke(p, a, c, 0.13 * r.width() + 0.02);
}

void globe(QPainter& p, const QRectF& r) {
  const QPointF c = r.center();
  const double rad = r.width() / 2;
  QPainterPath ball;
  ball.addEllipse(c, rad, rad);
  fill(p, ball, QColor(190, 222, 250), kBlue, 0.07);
  QPainterPath lines;
  lines.addEllipse(c, rad * 0.45, rad);
  lines.moveTo(c.x() - rad, c.y());
  lines.lineTo(c.x() + rad, c.y());
  lines.moveTo(c.x() - rad * 0.87, c.y() - rad * 0.5);
  lines.lineTo(c.x() + rad * 0.87, c.y() - rad * 0.5);
  lines.moveTo(c.x() - rad * 0.87, c.y() + rad * 0.5);
  lines.lineTo(c.x() + rad * 0.87, c.y() + rad * 0.5);
  p.strokePath(lines, ink(kBlue, 0.045));
}

void gauge(QPainter& p, const QRectF& r, const QColor& needle) {
  QPainterPath dial;
  dial.addEllipse(r);
  fill(p, dial, kPaper, kInk, 0.07);
  QPainterPath ticks;
  const QPointF c = r.center();
  for (double a : {200.0, 245.0, 290.0, 335.0}) {
    const double t = a * M_PI / 180, ro = r.width() * 0.42, ri = r.width() * 0.32;
    ticks.moveTo(c.x() + ri * std::cos(t), c.y() + ri * std::sin(t));
    ticks.lineTo(c.x() + ro * std::cos(t), c.y() + ro * std::sin(t));
  }
  p.strokePath(ticks, ink(kInk, 0.045));
  p.strokePath(poly({{c.x(), c.y()}, {c.x() + r.width() * 0.3, c.y() - r.width() * 0.22}}),
               ink(needle, 0.08));
}

void asterisk(QPainter& p, const QRectF& r) {
  QPainterPath s;
  const QPointF c = r.center();
  for (int k = 0; k < 3; ++k) {
    const double t = k * M_PI / 3 + M_PI / 2, d = r.width() * 0.45;
    s.moveTo(c.x() - d * std::cos(t), c.y() - d * std::sin(t));
    s.lineTo(c.x() + d * std::cos(t), c.y() + d * std::sin(t));
  }
  stroke(p, s, kRed, 0.1);
}

// The corner triangle of a group image: it opens a fly-out.
void flyout_corner(QPainter& p) { p.fillPath(poly({{1.0, 0.62}, {1.0, 1.0}, {0.62, 1.0}}, true), kInk); }

// ---- the desktop's icon theme, and the drawing that stands in for it

namespace {
void draw_general(QPainter& p, const char* name, const QRectF& r) {
  const std::string n = name;
  if (n == "zoom-in" || n == "zoom-out" || n == "edit-find") {
    magnifier(p, r, n == "zoom-in" ? 1 : n == "zoom-out" ? -1 : 0);
  } else if (n == "zoom-fit-best") {
    QPainterPath corners;
    for (double fx : {0.04, 0.96})
      for (double fy : {0.04, 0.96}) {
        const double dx = fx < 0.5 ? 0.26 : -0.26, dy = fy < 0.5 ? 0.26 : -0.26;
        corners.addPath(poly({at(r, fx + dx, fy), at(r, fx, fy), at(r, fx, fy + dy)}));
      }
    stroke(p, corners, kInk, 0.08 * r.width() + 0.02);
    magnifier(p, QRectF(at(r, 0.22, 0.22).x, at(r, 0.22, 0.22).y, r.width() * 0.56, r.height() * 0.56));
  } else if (n == "edit-undo" || n == "edit-redo") {
    const bool undo = n == "edit-undo";
    QPainterPath bow;
    const Pt s = at(r, undo ? 0.86 : 0.14, 0.82), c1 = at(r, undo ? 0.95 : 0.05, 0.25),
             e = at(r, undo ? 0.3 : 0.7, 0.32);
    bow.moveTo(s.x, s.y);
    bow.quadTo(c1.x, c1.y, e.x, e.y);
    stroke(p, bow, kInk, 0.11 * r.width() + 0.02);
    const Pt tip = at(r, undo ? 0.08 : 0.92, 0.34);
    fill(p, poly({tip, at(r, undo ? 0.38 : 0.62, 0.1), at(r, undo ? 0.38 : 0.62, 0.56)}, true), kBlue, kInk,
         0.04);
  } else if (n == "document-print") {
    frame_box(p, QRectF(at(r, 0.24, 0.06).x, at(r, 0.24, 0.06).y, r.width() * 0.52, r.height() * 0.4), kPaper,
              kInk, false);
    QPainterPath body;
    body.addRoundedRect(QRectF(at(r, 0.06, 0.36).x, at(r, 0.06, 0.36).y, r.width() * 0.88, r.height() * 0.38),
                        0.05, 0.05);
    fill(p, body, QColor(200, 200, 200), kInk, 0.06);
    frame_box(p, QRectF(at(r, 0.24, 0.62).x, at(r, 0.24, 0.62).y, r.width() * 0.52, r.height() * 0.32),
              kPaper, kInk, false);
    p.fillRect(QRectF(at(r, 0.74, 0.44).x, at(r, 0.74, 0.44).y, 0.08 * r.width(), 0.06 * r.height()), kGreen);
  } else if (n == "view-refresh") {
    QPainterPath ring;
    ring.arcMoveTo(r.adjusted(0.12 * r.width(), 0.12 * r.width(), -0.12 * r.width(), -0.12 * r.width()), 60);
    ring.arcTo(r.adjusted(0.12 * r.width(), 0.12 * r.width(), -0.12 * r.width(), -0.12 * r.width()), 60, 290);
    stroke(p, ring, kGreen, 0.12 * r.width());
    const Pt tip = at(r, 0.92, 0.32);
    fill(p, poly({tip, at(r, 0.58, 0.1), at(r, 0.9, -0.02)}, true), kGreen, kGreen, 0.04);
  } else if (n == "process-stop") {
    fill(p, around(r, 8, 22.5, 0.48, 0.48), kRed, QColor(128, 0, 0), 0.05);
    p.strokePath(poly({at(r, 0.28, 0.5), at(r, 0.72, 0.5)}), ink(Qt::white, 0.14 * r.width()));
  } else if (n == "window-close") {
    frame_box(p, r.adjusted(0.04, 0.08, -0.04, -0.08));
    cross(p, QRectF(at(r, 0.25, 0.3).x, at(r, 0.25, 0.3).y, r.width() * 0.5, r.height() * 0.55));
  } else if (n == "view-fullscreen") {
    frame_box(p, r.adjusted(0.04, 0.08, -0.04, -0.08));
    QPainterPath a = arrow(at(r, 0.5, 0.6), at(r, 0.2, 0.35), 0.18 * r.width());
    a.addPath(arrow(at(r, 0.5, 0.6), at(r, 0.8, 0.82), 0.18 * r.width()));
    stroke(p, a, kBlue, 0.08);
  } else if (n == "edit-delete") {
    cross(p, r);
  } else if (n == "edit-copy") {
    pages(p, r);
  } else if (n == "list-add") {
    plus(p, r);
  } else if (n == "list-remove") {
    plus(p, r, kRed, true);
  } else if (n == "edit-clear") {
    eraser(p, r);
  } else if (n == "document-open") {
    const QColor folder(240, 190, 70), edge(150, 100, 20);
    fill(p,
         poly({at(r, 0.04, 0.2), at(r, 0.36, 0.2), at(r, 0.44, 0.3), at(r, 0.92, 0.3), at(r, 0.92, 0.88),
               at(r, 0.04, 0.88)},
              true),
         folder.darker(115), edge, 0.05);
    fill(p, poly({at(r, 0.18, 0.44), at(r, 0.98, 0.44), at(r, 0.86, 0.88), at(r, 0.04, 0.88)}, true), folder,
         edge, 0.05);
  } else if (n == "document-save") {
    QPainterPath disk =
        poly({at(r, 0.08, 0.08), at(r, 0.78, 0.08), at(r, 0.92, 0.22), at(r, 0.92, 0.92), at(r, 0.08, 0.92)},
             true);
    fill(p, disk, kBlue, QColor(20, 50, 110), 0.06);
    p.fillRect(QRectF(at(r, 0.24, 0.08).x, at(r, 0.24, 0.08).y, 0.48 * r.width(), 0.3 * r.height()), kPaper);
    p.fillRect(QRectF(at(r, 0.2, 0.56).x, at(r, 0.2, 0.56).y, 0.6 * r.width(), 0.3 * r.height()), kPaper);
  }
}

}  // namespace

void general(Icon& ic, const char* name, const QRectF& r) {
  QPainter& p = ic.p();
  const QIcon themed = QIcon::fromTheme(QString::fromLatin1(name));
  if (!themed.isNull()) {
    p.save();
    p.resetTransform();
    const int s = ic.side();
    themed.paint(&p, QRect(int(std::lround(r.left() * s)), int(std::lround(r.top() * s)),
                           int(std::lround(r.width() * s)), int(std::lround(r.height() * s))));
    p.restore();
    return;
  }
  draw_general(p, name, r);
}

}  // namespace nv::editor::icons
