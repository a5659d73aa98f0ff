// What the command pictures are made with: a square whose network items
// the drawing engine paints through the device context (four times larger,
// brought down smoothly), with marks drawn over them by an antialiased
// painter in icon units, (0, 0) top left to (1, 1) bottom right; the marks
// themselves; and the desktop theme's icons with the drawing that stands
// in for them where the theme has none.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

namespace nv::platform {
class QtDc;
}

namespace nv::editor::icons {

// The network in the picture's own manner, the marks around it.
inline const QColor kPipe{32, 88, 176};
inline const QColor kNode{176, 32, 32};
inline const QColor kLink{16, 120, 72};
inline const QColor kCust{224, 128, 0};
inline const QColor kService{120, 88, 40};
inline const QColor kMark{208, 0, 160};      // highlighted vertices, taps and markers
inline const QColor kGraphic{112, 48, 160};  // user graphics and user text
inline const QColor kInk{48, 48, 48};
inline const QColor kRed{208, 32, 32};
inline const QColor kGreen{32, 144, 48};
inline const QColor kBlue{40, 112, 200};
inline const QColor kGlass{200, 228, 250};
inline const QColor kPaper{250, 250, 250};

struct Pt {
  double x, y;
};

// The badge: the lower right corner, where an action sits on its item.
inline const QRectF kBadge(0.44, 0.44, 0.56, 0.56);

class Icon {
 public:
  Icon(int side, qreal dpr);
  ~Icon();
  Icon(const Icon&) = delete;
  Icon& operator=(const Icon&) = delete;

  // The drawing engine's part, drawn before any mark. A link of hydraulic
  // type `type` from a to b, its glyph over `span`, filled with the line's
  // colour unless `fill` names another; widths in pixels of the icon.
  void link(int16_t type, Pt a, Pt b, float span = 0, const QColor& c = kLink, double width = 1.6,
            int32_t code = 0, const QColor& fill = QColor());
  void line(Pt a, Pt b, const QColor& c, double width = 1.6) { link(0, a, b, 0, c, width); }
  // A symbol of the catalogue (negative style: hollow), rotation in degrees.
  void symbol(int32_t style, double size, Pt at, const QColor& c, double rotation = 0, double width = 1.2);
  void node(Pt at, double size = 0.2) { symbol(2, size, at, kNode); }
  void pipe(Pt a, Pt b, bool ends = true);

  // The marks' painter, in icon units over the engine's part.
  QPainter& p();
  int side() const { return side_; }
  QImage finish();

 private:
  int big_side() const { return big_.width(); }
  int32_t pen(double logical) const;
  bool engine();
  void flush_engine();

  int side_;
  qreal dpr_;
  QImage image_, big_;
  std::unique_ptr<nv::platform::QtDc> dc_;
  std::optional<QPainter> painter_;
};

// Marks.
QPen ink(const QColor& c, double w = 0.085);
// A path stroked over a white halo, so a mark reads over the item under it.
void stroke(QPainter& p, const QPainterPath& path, const QColor& c, double w = 0.085);
void fill(QPainter& p, const QPainterPath& path, const QColor& face, const QColor& edge, double w = 0.06);
QPainterPath poly(std::initializer_list<Pt> pts, bool closed = false);
// r's point at fractions fx, fy.
Pt at(const QRectF& r, double fx, double fy);
// A closed path around r's centre: `corners` corners from first_degrees
// (clockwise from east), at outer and inner fractions of r's width in turn.
QPainterPath around(const QRectF& r, int corners, double first_degrees, double outer, double inner);
// An arrow from a to b with its head at b.
QPainterPath arrow(Pt a, Pt b, double head = 0.16);
void magnifier(QPainter& p, const QRectF& r, int sign = 0);  // sign: + zoom in, - zoom out
void cross(QPainter& p, const QRectF& r, const QColor& c = kRed);
void plus(QPainter& p, const QRectF& r, const QColor& c = kGreen, bool minus = false);
void pencil(QPainter& p, const QRectF& r);
void move_arrows(QPainter& p, const QRectF& r, const QColor& c = kInk);
void pages(QPainter& p, const QRectF& r);
void eraser(QPainter& p, const QRectF& r);
void two_way(QPainter& p, const QRectF& r);
void flag(QPainter& p, const QRectF& r, const QColor& c = kRed);
void eye(QPainter& p, const QRectF& r);
void frame_box(QPainter& p, const QRectF& r, const QColor& face = kPaper, const QColor& edge = kInk,
               bool title = true);
// A capital A as strokes, the same with every font.
void text_a(QPainter& p, const QRectF& r, const QColor& c = kGraphic);
void globe(QPainter& p, const QRectF& r);
void gauge(QPainter& p, const QRectF& r, const QColor& needle = kRed);
void asterisk(QPainter& p, const QRectF& r);
// The corner triangle of a group image: it opens a fly-out.
void flyout_corner(QPainter& p);

// The desktop theme's icon `name` over r, or the drawing that stands in
// for it when the theme has none.
void general(Icon& ic, const char* name, const QRectF& r = QRectF(0, 0, 1, 1));

}  // namespace nv::editor::icons
