#include "editwin/command_icons.h"

#include <QToolButton>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "editwin/command_table.h"
#include "editwin/icon_canvas.h"
#include "editwin/toolbar.h"

namespace nv::editor {
namespace {

using namespace icons;

// ---- the items, as the engine draws them

const Pt kDiagA{0.14, 0.86}, kDiagB{0.86, 0.14};

// A link kind on a straight run between two nodes, its glyph in the middle.
void link_run(Icon& ic, int16_t type, double y = 0.6, float span = 0.56, const QColor& fill = QColor()) {
  ic.link(type, {0.08, y}, {0.92, y}, span, kLink, 1.6, 0, fill);
  ic.node({0.08, y}, 0.16);
  ic.node({0.92, y}, 0.16);
}

// A customer on its service line from a tap on the main below.
void customer(Icon& ic, Pt c = {0.32, 0.3}, double main_y = 0.84, double size = 0.3, bool main = true) {
  if (main) ic.line({0.02, main_y}, {0.98, main_y}, kPipe);
  ic.line({c.x, main_y}, c, kService, 1.2);
  ic.symbol(3, size, c, kCust);
}

void polyline(Icon& ic, bool ends = true) {
  const Pt a{0.1, 0.85}, b{0.32, 0.22}, c{0.66, 0.58}, d{0.9, 0.12};
  ic.line(a, b, kPipe);
  ic.line(b, c, kPipe);
  ic.line(c, d, kPipe);
  if (ends) {
    ic.node(a);
    ic.node(d);
  }
}

void arc_pipe(Icon& ic) {
  const int n = 10;
  Pt prev{0.12, 0.84};
  for (int i = 1; i <= n; ++i) {
    const double t = M_PI * (1.0 - double(i) / n);
    const Pt q{0.5 + 0.38 * std::cos(t), 0.84 - 0.62 * std::sin(t)};
    ic.line(prev, q, kPipe);
    prev = q;
  }
  ic.node({0.12, 0.84});
  ic.node({0.88, 0.84});
}

// A service line with a vertex (its marker as the customer pass draws it).
void service_poly(Icon& ic, int32_t marker = 3) {
  const Pt tap{0.14, 0.86}, v{0.14, 0.34}, c{0.7, 0.22};
  ic.line({0.02, 0.86}, {0.98, 0.86}, kPipe);
  ic.line(tap, v, kService, 1.2);
  ic.line(v, c, kService, 1.2);
  if (marker != 0) ic.symbol(marker, 0.2, v, kMark, 45);
  ic.symbol(3, 0.26, c, kCust);
}

void branch_service(Icon& ic, bool two = true) {
  const Pt tap{0.5, 0.86}, fork{0.5, 0.52};
  ic.line({0.02, 0.86}, {0.98, 0.86}, kPipe);
  ic.line(tap, fork, kService, 1.2);
  ic.line(fork, {0.2, 0.24}, kService, 1.2);
  if (two) ic.line(fork, {0.8, 0.24}, kService, 1.2);
  ic.symbol(2, 0.14, fork, kMark);
  ic.symbol(3, 0.24, {0.2, 0.24}, kCust);
  if (two) ic.symbol(3, 0.24, {0.8, 0.24}, kCust);
}

void ug_symbol(Icon& ic, Pt c = {0.38, 0.38}, double s = 0.6) { ic.symbol(6, s, c, kGraphic, 90); }

void ug_line(QPainter& p) {
  QPainterPath l = poly({{0.08, 0.8}, {0.4, 0.2}, {0.9, 0.34}});
  QPen pen = ink(kGraphic, 0.09);
  pen.setDashPattern({2.2, 1.2});
  p.strokePath(l, ink(Qt::white, 0.17));
  p.strokePath(l, pen);
}

void ug_image(QPainter& p, const QRectF& r = QRectF(0.06, 0.1, 0.76, 0.64)) {
  frame_box(p, r, QColor(200, 230, 255), kInk, false);
  p.fillPath(
      poly({at(r, 0.05, 0.92), at(r, 0.38, 0.4), at(r, 0.62, 0.72), at(r, 0.78, 0.55), at(r, 0.95, 0.92)},
           true),
      kGreen);
  QPainterPath sun;
  sun.addEllipse(QPointF(at(r, 0.75, 0.28).x, at(r, 0.75, 0.28).y), 0.07, 0.07);
  p.fillPath(sun, QColor(250, 200, 40));
}

void text_lines(QPainter& p, const QRectF& r, const QColor& c = kGraphic) {
  QPainterPath l;
  for (double fy : {0.2, 0.5, 0.8}) l.addPath(poly({at(r, 0.05, fy), at(r, fy == 0.8 ? 0.6 : 0.95, fy)}));
  stroke(p, l, c, 0.1);
}

void list_lines(QPainter& p, const QRectF& r) {
  frame_box(p, r, kPaper, kInk, false);
  QPainterPath l;
  for (double fy : {0.22, 0.42, 0.62, 0.82}) l.addPath(poly({at(r, 0.18, fy), at(r, 0.82, fy)}));
  p.strokePath(l, ink(kBlue, 0.06));
}

void palette_grid(QPainter& p, const QRectF& r) {
  frame_box(p, r, kPaper, kInk, false);
  const double w = r.width() * 0.34;
  const QColor cells[] = {kPipe, kNode, kCust, kLink};
  for (int i = 0; i < 4; ++i)
    p.fillRect(QRectF(r.left() + r.width() * (0.12 + 0.42 * (i % 2)),
                      r.top() + r.height() * (0.12 + 0.42 * (i / 2)), w, w),
               cells[i]);
}

void ruler(QPainter& p) {
  QPainterPath body = poly({{0.04, 0.62}, {0.62, 0.04}, {0.96, 0.38}, {0.38, 0.96}}, true);
  fill(p, body, QColor(250, 220, 120), kInk, 0.06);
  QPainterPath ticks;
  for (int k = 1; k <= 5; ++k) {
    const double f = k / 6.0, len = k % 2 ? 0.14 : 0.22;
    const Pt base{0.04 + 0.58 * f, 0.62 - 0.58 * f};
    ticks.moveTo(base.x, base.y);
    ticks.lineTo(base.x + len * 0.707, base.y + len * 0.707);
  }
  p.strokePath(ticks, ink(kInk, 0.05));
}

void crosshair(QPainter& p, const QRectF& r, const QColor& c = kInk) {
  QPainterPath l = poly({at(r, 0.5, 0.02), at(r, 0.5, 0.98)});
  l.addPath(poly({at(r, 0.02, 0.5), at(r, 0.98, 0.5)}));
  l.addEllipse(QPointF(at(r, 0.5, 0.5).x, at(r, 0.5, 0.5).y), r.width() * 0.26, r.width() * 0.26);
  stroke(p, l, c, 0.07);
}

void magnet(QPainter& p, bool on) {
  QPainterPath u;
  u.moveTo(0.2, 0.12);
  u.lineTo(0.2, 0.5);
  u.arcTo(QRectF(0.2, 0.2, 0.6, 0.6), 180, 180);
  u.lineTo(0.8, 0.12);
  stroke(p, u, on ? kRed : QColor(150, 150, 150), 0.2);
  p.fillRect(QRectF(0.1, 0.06, 0.2, 0.14), on ? kInk : QColor(150, 150, 150));
  p.fillRect(QRectF(0.7, 0.06, 0.2, 0.14), on ? kInk : QColor(150, 150, 150));
}

void view_frame(QPainter& p, const QRectF& r = QRectF(0.04, 0.1, 0.76, 0.62)) {
  QPainterPath box;
  box.addRect(r);
  QPen dash = ink(kInk, 0.07);
  dash.setDashPattern({1.6, 1.1});
  p.strokePath(box, ink(Qt::white, 0.14));
  p.strokePath(box, dash);
}

void bookmark(QPainter& p, const QRectF& r) {
  fill(p, poly({at(r, 0.2, 0.0), at(r, 0.8, 0.0), at(r, 0.8, 1.0), at(r, 0.5, 0.72), at(r, 0.2, 1.0)}, true),
       QColor(230, 60, 60), QColor(120, 0, 0), 0.05);
}

void hand_pan(QPainter& p) { move_arrows(p, QRectF(0.02, 0.02, 0.96, 0.96), kBlue); }

void zoom_arrow(Icon& ic, bool back) {
  QPainter& p = ic.p();
  magnifier(p, QRectF(0.0, 0.0, 0.76, 0.76));
  stroke(p, back ? arrow({0.98, 0.8}, {0.46, 0.8}, 0.16) : arrow({0.46, 0.8}, {0.98, 0.8}, 0.16), kBlue, 0.1);
}

// ---- the commands

// The action marks on an item, at the badge corner.
enum class Act { None, Delete, Edit, Move, Find, Copy, Add, Remove, Clear, Swap };

void act(Icon& ic, Act a) {
  switch (a) {
    case Act::None:
      return;
    case Act::Delete:
      general(ic, "edit-delete", kBadge);
      return;
    case Act::Edit:
      pencil(ic.p(), kBadge);
      return;
    case Act::Move:
      move_arrows(ic.p(), kBadge);
      return;
    case Act::Find:
      general(ic, "edit-find", kBadge);
      return;
    case Act::Copy:
      general(ic, "edit-copy", kBadge);
      return;
    case Act::Add:
      general(ic, "list-add", kBadge);
      return;
    case Act::Remove:
      general(ic, "list-remove", kBadge);
      return;
    case Act::Clear:
      general(ic, "edit-clear", kBadge);
      return;
    case Act::Swap:
      two_way(ic.p(), kBadge);
      return;
  }
}

// The subjects: the items the commands work on.
enum class Item { Pipe, Node, Customer, Text, UgSymbol, UgLine, UgImage };

void item(Icon& ic, Item i) {
  switch (i) {
    case Item::Pipe:
      ic.pipe(kDiagA, kDiagB);
      return;
    case Item::Node:
      ic.line({0.04, 0.5}, {0.86, 0.5}, kPipe);
      ic.line({0.4, 0.04}, {0.4, 0.86}, kPipe);
      ic.node({0.4, 0.5}, 0.34);
      return;
    case Item::Customer:
      customer(ic);
      return;
    case Item::Text:
      text_a(ic.p(), QRectF(0.04, 0.04, 0.62, 0.66));
      return;
    case Item::UgSymbol:
      ug_symbol(ic);
      return;
    case Item::UgLine:
      ug_line(ic.p());
      return;
    case Item::UgImage:
      ug_image(ic.p());
      return;
  }
}

void on(Icon& ic, Item i, Act a) {
  item(ic, i);
  act(ic, a);
}

// Several of an item: the multiple edits.
void many(Icon& ic, Item i) {
  if (i == Item::Pipe) {
    ic.pipe({0.06, 0.5}, {0.5, 0.06});
    ic.pipe({0.16, 0.86}, {0.84, 0.18});
  } else if (i == Item::Node) {
    for (Pt q : {Pt{0.2, 0.2}, Pt{0.62, 0.2}, Pt{0.2, 0.62}}) ic.node(q, 0.3);
  } else {
    ic.line({0.02, 0.84}, {0.98, 0.84}, kPipe);
    for (double x : {0.18, 0.5}) {
      ic.line({x, 0.84}, {x, 0.3}, kService, 1.2);
      ic.symbol(3, 0.24, {x, 0.3}, kCust);
    }
  }
  act(ic, Act::Edit);
}

void group_image(Icon& ic, int16_t n);

bool paint_command(Icon& ic, int16_t n) {
  if (const char* name = command_theme_name(n)) {
    general(ic, name);
    return true;
  }
  switch (n) {
    // -- drawing the network
    case 1:
      ic.pipe(kDiagA, kDiagB);
      return true;
    case 45:
      polyline(ic);
      return true;
    case 46:
      arc_pipe(ic);
      return true;
    case 167:  // open, its body and dome stay apart at toolbar size
      link_run(ic, 1, 0.6, 0.5f, Qt::white);
      return true;
    case 168:
      link_run(ic, 2);
      return true;
    case 172:
      link_run(ic, 3);
      return true;
    case 169:
      ic.link(4, {0.06, 0.9}, {0.94, 0.9}, 0.46f);
      ic.node({0.06, 0.9}, 0.14);
      ic.node({0.94, 0.9}, 0.14);
      return true;
    case 307:  // the tee stands below its link
      ic.link(5, {0.04, 0.36}, {0.96, 0.36}, 0.7f, kLink, 1.6, 1001);
      ic.node({0.04, 0.36}, 0.14);
      ic.node({0.96, 0.36}, 0.14);
      return true;
    case 2:  // a new node splits the pipe
      ic.pipe(kDiagA, kDiagB);
      ic.symbol(2, 0.3, {0.5, 0.5}, kMark);
      return true;
    case 7:
      on(ic, Item::Pipe, Act::Delete);
      return true;
    case 8:
      on(ic, Item::Pipe, Act::Edit);
      return true;
    case 9:
      on(ic, Item::Node, Act::Edit);
      return true;
    case 18:
      on(ic, Item::Node, Act::Move);
      return true;
    case 21:
      on(ic, Item::Node, Act::Find);
      return true;
    case 22:
      ic.node({0.36, 0.5}, 0.34);
      flag(ic.p(), QRectF(0.1, 0.02, 0.4, 0.4));
      act(ic, Act::Clear);
      return true;
    case 212:
      on(ic, Item::Pipe, Act::Find);
      return true;
    case 202:
      ic.pipe(kDiagA, kDiagB);
      flag(ic.p(), QRectF(0.06, 0.02, 0.4, 0.4));
      act(ic, Act::Clear);
      return true;
    case 72:
      many(ic, Item::Pipe);
      return true;
    case 79:
      many(ic, Item::Node);
      return true;
    case 80:
      ic.node({0.2, 0.66}, 0.3);
      text_lines(ic.p(), QRectF(0.36, 0.08, 0.6, 0.36), kInk);
      act(ic, Act::Move);
      return true;
    case 81:
      ic.pipe({0.06, 0.76}, {0.94, 0.76});
      text_lines(ic.p(), QRectF(0.08, 0.06, 0.6, 0.4), kInk);
      act(ic, Act::Move);
      return true;
    case 17:  // two pipes become one across their node
      ic.line({0.06, 0.5}, {0.94, 0.5}, kPipe);
      ic.node({0.06, 0.5});
      ic.node({0.94, 0.5});
      ic.symbol(-2, 0.26, {0.5, 0.5}, kNode);
      stroke(ic.p(), arrow({0.18, 0.22}, {0.42, 0.22}, 0.12), kInk, 0.07);
      stroke(ic.p(), arrow({0.82, 0.22}, {0.58, 0.22}, 0.12), kInk, 0.07);
      return true;
    case 68:
      ic.pipe(kDiagA, kDiagB);
      ic.symbol(2, 0.3, kDiagB, kMark);
      act(ic, Act::Move);
      return true;
    case 86:
      on(ic, Item::Pipe, Act::Swap);
      return true;
    case 88:
    case 73:
    case 78:
      polyline(ic);
      ic.symbol(3, 0.2, {0.32, 0.22}, kMark, 45);
      act(ic, n == 88 ? Act::Add : n == 73 ? Act::Move : Act::Delete);
      return true;
    case 266:
    case 267:
      ic.pipe({0.06, 0.4}, {0.94, 0.4});
      ic.symbol(-109, 0.3, {0.5, 0.4}, kMark);
      act(ic, n == 266 ? Act::Add : Act::Remove);
      return true;
    case 19:
      polyline(ic, false);
      ic.symbol(3, 0.2, {0.66, 0.58}, kMark, 45);
      return true;
    // -- customers and their service lines
    case 53:
      customer(ic);
      return true;
    case 54:
      on(ic, Item::Customer, Act::Delete);
      return true;
    case 67:
      on(ic, Item::Customer, Act::Move);
      return true;
    case 70:
      on(ic, Item::Customer, Act::Edit);
      return true;
    case 48:
      on(ic, Item::Customer, Act::Find);
      return true;
    case 57:
      ic.symbol(3, 0.34, {0.3, 0.56}, kCust);
      flag(ic.p(), QRectF(0.02, 0.0, 0.4, 0.42));
      act(ic, Act::Clear);
      return true;
    case 87:
      many(ic, Item::Customer);
      return true;
    case 49:
      for (Pt q : {Pt{0.2, 0.24}, Pt{0.58, 0.24}, Pt{0.2, 0.62}}) ic.symbol(3, 0.26, q, kCust);
      eye(ic.p(), kBadge);
      return true;
    case 44:  // a new supply main for the customer
      ic.line({0.02, 0.86}, {0.98, 0.86}, kPipe);
      ic.line({0.02, 0.14}, {0.6, 0.14}, kPipe);
      ic.line({0.3, 0.86}, {0.3, 0.5}, kService, 1.2);
      ic.symbol(3, 0.26, {0.3, 0.5}, kCust);
      stroke(ic.p(), arrow({0.56, 0.5}, {0.56, 0.24}, 0.12), kInk, 0.07);
      return true;
    case 143:
    case 144:
      if (n == 143) {
        customer(ic, {0.3, 0.26}, 0.62);
      } else {
        ic.line({0.02, 0.62}, {0.98, 0.62}, kPipe);
        for (double x : {0.16, 0.48}) {
          ic.line({x, 0.62}, {x, 0.24}, kService, 1.2);
          ic.symbol(3, 0.22, {x, 0.24}, kCust);
        }
      }
      stroke(ic.p(), arrow({0.86, 0.22}, {0.86, 0.56}, 0.14), kGreen, 0.09);
      return true;
    case 142:
      service_poly(ic, 5);
      return true;
    case 141:
      branch_service(ic);
      return true;
    case 134:
      branch_service(ic, false);
      ic.symbol(2, 0.2, {0.5, 0.86}, kMark);
      return true;
    case 135:
      branch_service(ic);
      move_arrows(ic.p(), QRectF(0.56, 0.44, 0.44, 0.44));
      return true;
    case 133:
      customer(ic, {0.32, 0.3});
      ic.symbol(2, 0.22, {0.32, 0.84}, kMark);
      act(ic, Act::Move);
      return true;
    case 75:
      ic.symbol(3, 0.3, {0.2, 0.66}, kCust);
      text_lines(ic.p(), QRectF(0.36, 0.08, 0.6, 0.36), kInk);
      act(ic, Act::Move);
      return true;
    case 130:
    case 131:
    case 132:
      service_poly(ic);
      act(ic, n == 130 ? Act::Add : n == 131 ? Act::Move : Act::Delete);
      return true;
    case 145:
    case 263:
    case 264:
      ic.line({0.02, 0.86}, {0.98, 0.86}, kPipe);
      ic.line({0.3, 0.86}, {0.3, 0.2}, kService, 1.2);
      ic.symbol(3, 0.24, {0.3, 0.2}, kCust);
      ic.symbol(-109, 0.26, {0.3, 0.56}, kMark, 90);
      act(ic, n == 145 ? Act::None : n == 263 ? Act::Add : Act::Remove);
      if (n == 145) stroke(ic.p(), arrow({0.86, 0.56}, {0.5, 0.56}, 0.14), kGreen, 0.09);
      return true;
    case 250:
    case 251:
      customer(ic, {0.3, 0.3});
      gauge(ic.p(), kBadge);
      if (n == 251) asterisk(ic.p(), QRectF(0.56, 0.0, 0.42, 0.42));
      return true;
    // -- user text and user graphics
    case 61:
      item(ic, Item::Text);
      return true;
    case 62:
      on(ic, Item::Text, Act::Delete);
      return true;
    case 65:
      on(ic, Item::Text, Act::Edit);
      return true;
    case 66:
      on(ic, Item::Text, Act::Move);
      return true;
    case 91:
      on(ic, Item::Text, Act::Find);
      return true;
    case 92:
      text_a(ic.p(), QRectF(0.3, 0.04, 0.5, 0.56));
      flag(ic.p(), QRectF(0.02, 0.02, 0.36, 0.4));
      act(ic, Act::Clear);
      return true;
    case 11:
      on(ic, Item::Text, Act::Copy);
      return true;
    case 63:
      text_a(ic.p(), QRectF(0.04, 0.04, 0.62, 0.66), kInk);
      eye(ic.p(), kBadge);
      return true;
    case 150:
      ug_symbol(ic, {0.5, 0.5}, 0.84);
      return true;
    case 151:
      ug_symbol(ic);
      act(ic, Act::Delete);
      return true;
    case 152:
      ug_symbol(ic);
      act(ic, Act::Move);
      return true;
    case 153:
      ug_symbol(ic);
      act(ic, Act::Edit);
      return true;
    case 156:
      item(ic, Item::UgLine);
      return true;
    case 157:
      on(ic, Item::UgLine, Act::Edit);
      return true;
    case 158:
      on(ic, Item::UgLine, Act::Delete);
      return true;
    case 235:
      on(ic, Item::UgLine, Act::Move);
      return true;
    case 159:
      ic.symbol(3, 0.18, {0.9, 0.34}, kMark, 45);
      ug_line(ic.p());
      move_arrows(ic.p(), QRectF(0.5, 0.46, 0.5, 0.5));
      return true;
    case 154:
      ug_symbol(ic, {0.3, 0.3}, 0.5);
      ug_line(ic.p());
      eye(ic.p(), kBadge);
      return true;
    case 244:
      ug_image(ic.p(), QRectF(0.06, 0.14, 0.88, 0.72));
      return true;
    case 245:
      on(ic, Item::UgImage, Act::Delete);
      return true;
    case 246:
      on(ic, Item::UgImage, Act::Edit);
      return true;
    case 247:
      on(ic, Item::UgImage, Act::Move);
      return true;
    // -- display
    case 16:
      link_run(ic, 3, 0.36, 0.5f);
      eye(ic.p(), kBadge);
      return true;
    case 33:
      for (Pt q : {Pt{0.2, 0.2}, Pt{0.62, 0.2}, Pt{0.2, 0.62}}) ic.node(q, 0.26);
      eye(ic.p(), kBadge);
      return true;
    case 24:  // the pipe pass's mid-pipe marker shows the flow's way
      ic.pipe({0.06, 0.36}, {0.94, 0.36});
      ic.symbol(5, 0.3, {0.5, 0.36}, kPipe, -90);
      eye(ic.p(), kBadge);
      return true;
    case 23:
      ug_image(ic.p(), QRectF(0.04, 0.06, 0.72, 0.6));
      eye(ic.p(), kBadge);
      return true;
    case 0: {
      QPainter& p = ic.p();
      frame_box(p, QRectF(0.06, 0.06, 0.7, 0.76), kPaper, kInk, false);
      const QColor swatch[] = {kBlue, kGreen, QColor(250, 200, 40), kRed};
      for (int k = 0; k < 4; ++k) {
        p.fillRect(QRectF(0.14, 0.13 + 0.16 * k, 0.16, 0.12), swatch[k]);
        p.fillRect(QRectF(0.36, 0.17 + 0.16 * k, 0.32, 0.04), kInk);
      }
      eye(p, kBadge);
      return true;
    }
    case 10:
      text_a(ic.p(), QRectF(0.04, 0.04, 0.56, 0.6), kInk);
      text_a(ic.p(), QRectF(0.5, 0.44, 0.46, 0.5), kBlue);
      return true;
    case 15: {
      QPainter& p = ic.p();
      QPainterPath board;
      board.addEllipse(QRectF(0.04, 0.12, 0.92, 0.76));
      fill(p, board, QColor(240, 220, 180), kInk, 0.06);
      const QColor dots[] = {kRed, kGreen, kBlue, QColor(250, 200, 40)};
      const Pt at_[] = {{0.28, 0.36}, {0.5, 0.28}, {0.72, 0.38}, {0.7, 0.62}};
      for (int k = 0; k < 4; ++k) {
        QPainterPath d;
        d.addEllipse(QPointF(at_[k].x, at_[k].y), 0.09, 0.09);
        p.fillPath(d, dots[k]);
      }
      return true;
    }
    // -- views
    case 43:
      view_frame(ic.p(), QRectF(0.04, 0.04, 0.8, 0.6));
      magnifier(ic.p(), kBadge.adjusted(-0.06, -0.06, 0, 0));
      return true;
    case 60:
    case 27:
      zoom_arrow(ic, n == 60);
      return true;
    case 25: {
      QPainter& p = ic.p();
      magnifier(p, QRectF(0.0, 0.0, 0.76, 0.76));
      QPainterPath s;  // 1 : n
      s.addPath(poly({{0.58, 0.66}, {0.58, 0.98}}));
      s.addEllipse(QPointF(0.72, 0.74), 0.025, 0.025);
      s.addEllipse(QPointF(0.72, 0.9), 0.025, 0.025);
      s.addPath(poly({{0.84, 0.98}, {0.84, 0.72}, {0.97, 0.98}, {0.97, 0.7}}));
      stroke(p, s, kBlue, 0.07);
      return true;
    }
    case 26:
    case 71:
      hand_pan(ic.p());
      if (n == 71) {
        QPainterPath dot;
        dot.addEllipse(QPointF(0.5, 0.5), 0.1, 0.1);
        ic.p().fillPath(dot, kInk);
      }
      return true;
    case 38:
      crosshair(ic.p(), QRectF(0.02, 0.02, 0.7, 0.7));
      stroke(ic.p(), poly({{0.62, 0.66}, {0.96, 0.98}}), kBlue, 0.07);
      stroke(ic.p(), poly({{0.96, 0.66}, {0.62, 0.98}}), kBlue, 0.07);
      return true;
    case 117:
      view_frame(ic.p());
      general(ic, "document-save", kBadge);
      return true;
    case 118:
      view_frame(ic.p());
      bookmark(ic.p(), QRectF(0.16, 0.02, 0.3, 0.5));
      act(ic, Act::Delete);
      return true;
    case 140:
      bookmark(ic.p(), QRectF(0.06, 0.02, 0.34, 0.56));
      magnifier(ic.p(), QRectF(0.3, 0.3, 0.7, 0.7), 0);
      return true;
    case 451:
      globe(ic.p(), QRectF(0.16, 0.16, 0.68, 0.68));
      general(ic, "zoom-fit-best", QRectF(0.0, 0.0, 1.0, 1.0));
      return true;
    case 453:
      globe(ic.p(), QRectF(0.02, 0.02, 0.7, 0.7));
      act(ic, Act::Find);
      return true;
    case 454:
      globe(ic.p(), QRectF(0.02, 0.08, 0.64, 0.64));
      flag(ic.p(), QRectF(0.3, 0.0, 0.36, 0.4));
      act(ic, Act::Clear);
      return true;
    case 322: {
      globe(ic.p(), QRectF(0.02, 0.02, 0.58, 0.58));
      QPainterPath grid;
      for (double f : {0.55, 0.72, 0.89}) {
        grid.addPath(poly({{f, 0.46}, {f, 0.98}}));
        grid.addPath(poly({{0.46, f}, {0.98, f}}));
      }
      stroke(ic.p(), grid, kInk, 0.05);
      return true;
    }
    case 452:
    case 455:
      globe(ic.p(), QRectF(0.04, 0.04, 0.92, 0.92));
      if (n == 455) cross(ic.p(), QRectF(0.5, 0.5, 0.5, 0.5), QColor(120, 120, 120));
      return true;
    // -- the window
    case 56: {
      QPainter& p = ic.p();
      frame_box(p, QRectF(0.04, 0.04, 0.64, 0.56));
      view_frame(p, QRectF(0.04, 0.04, 0.92, 0.9));
      stroke(p, arrow({0.52, 0.48}, {0.9, 0.86}, 0.16), kBlue, 0.08);
      return true;
    }
    case 28: {
      QPainter& p = ic.p();
      QPainterPath drum;
      drum.addRect(QRectF(0.14, 0.18, 0.56, 0.6));
      fill(p, drum, QColor(210, 220, 235), kInk, 0.06);
      QPainterPath lids;
      lids.addEllipse(QRectF(0.14, 0.08, 0.56, 0.2));
      fill(p, lids, QColor(230, 236, 245), kInk, 0.06);
      general(ic, "view-refresh", kBadge);
      return true;
    }
    case 32:
      crosshair(ic.p(), QRectF(0.0, 0.0, 1.0, 1.0), kRed);
      return true;
    // -- tools
    case 20:
      ruler(ic.p());
      return true;
    case 34:
    case 39:
      ic.pipe({0.08, 0.86}, {0.4, 0.5});
      ic.link(0, {0.4, 0.5}, {0.9, 0.5}, 0, kMark, 2.4);
      ic.link(0, {0.4, 0.5}, {0.4, 0.06}, 0, kMark, 2.4);
      for (Pt q : {Pt{0.4, 0.5}, Pt{0.9, 0.5}, Pt{0.4, 0.06}}) ic.node(q);
      if (n == 39) {
        frame_box(ic.p(), QRectF(0.5, 0.56, 0.46, 0.42), kPaper, kInk, false);
        text_lines(ic.p(), QRectF(0.56, 0.62, 0.36, 0.3), kInk);
      }
      return true;
    case 96: {
      QPainter& p = ic.p();
      QPainterPath pad;
      pad.addRoundedRect(QRectF(0.04, 0.2, 0.8, 0.7), 0.08, 0.08);
      fill(p, pad, QColor(80, 80, 80), kInk, 0.05);
      p.fillRect(QRectF(0.14, 0.3, 0.6, 0.5), QColor(170, 190, 200));
      stroke(p, poly({{0.5, 0.62}, {0.94, 0.06}}), kInk, 0.1);
      return true;
    }
    case 36:
      palette_grid(ic.p(), QRectF(0.04, 0.04, 0.7, 0.7));
      general(ic, "view-refresh", kBadge);
      return true;
    case 498:
      palette_grid(ic.p(), QRectF(0.06, 0.06, 0.88, 0.88));
      return true;
    case 499:
      list_lines(ic.p(), QRectF(0.1, 0.04, 0.8, 0.92));
      return true;
    case 491: {
      QPainter& p = ic.p();
      frame_box(p, QRectF(0.04, 0.12, 0.92, 0.76), QColor(235, 240, 248), kInk, false);
      p.strokePath(poly({{0.1, 0.8}, {0.4, 0.46}, {0.9, 0.62}}), ink(kPipe, 0.06));
      view_frame(p, QRectF(0.3, 0.3, 0.36, 0.3));
      return true;
    }
    case 324: {
      QPainterPath s;
      s.moveTo(0.06, 0.7);
      s.cubicTo(0.2, 0.1, 0.34, 0.9, 0.5, 0.46);
      s.cubicTo(0.62, 0.12, 0.74, 0.8, 0.94, 0.3);
      stroke(ic.p(), s, kRed, 0.1);
      return true;
    }
    case 50:
    case 51:
      magnet(ic.p(), n == 51);
      return true;
    case 58:
    case 59:
      gauge(ic.p(), QRectF(0.04, 0.04, 0.92, 0.92));
      if (n == 59) asterisk(ic.p(), QRectF(0.54, 0.0, 0.46, 0.46));
      return true;
    case 288: {
      gauge(ic.p(), QRectF(0.0, 0.0, 0.8, 0.8));
      fill(
          ic.p(),
          poly(
              {{0.78, 0.44}, {0.6, 0.74}, {0.74, 0.74}, {0.64, 1.0}, {0.96, 0.64}, {0.8, 0.64}, {0.92, 0.44}},
              true),
          QColor(250, 200, 40), kInk, 0.04);
      return true;
    }
    default:
      break;
  }
  if (n >= 500 && n <= 999) {
    group_image(ic, n);
    return true;
  }
  return false;
}

// A group image: what its commands work on, with the fly-out corner.
void group_image(Icon& ic, int16_t n) {
  switch (n) {
    case 500:
      ic.pipe({0.08, 0.88}, {0.5, 0.46});
      link_run(ic, 3, 0.34, 0.5f);
      break;
    case 501:
      magnifier(ic.p(), QRectF(0.0, 0.0, 0.86, 0.86), 1);
      break;
    case 502:
      eye(ic.p(), QRectF(0.0, 0.14, 0.86, 0.6));
      break;
    case 503:
      general(ic, "edit-undo", QRectF(0.0, 0.0, 0.86, 0.86));
      break;
    case 504:
      ic.node({0.34, 0.34}, 0.44);
      pencil(ic.p(), QRectF(0.3, 0.3, 0.6, 0.6));
      break;
    case 505: {
      // A spanner.
      QPainterPath w = poly({{0.2, 0.8}, {0.58, 0.42}});
      stroke(ic.p(), w, kInk, 0.16);
      QPainterPath head;
      head.addEllipse(QPointF(0.64, 0.36), 0.2, 0.2);
      fill(ic.p(), head, QColor(170, 170, 170), kInk, 0.06);
      ic.p().fillPath(poly({{0.64, 0.36}, {0.9, 0.1}, {0.96, 0.3}}, true), Qt::white);
      break;
    }
    case 506:
      customer(ic, {0.34, 0.3}, 0.76, 0.32);
      break;
    case 507:
      globe(ic.p(), QRectF(0.04, 0.04, 0.8, 0.8));
      break;
    case 508:
      frame_box(ic.p(), QRectF(0.04, 0.08, 0.84, 0.72));
      break;
    case 509:
      text_a(ic.p(), QRectF(0.06, 0.04, 0.72, 0.8));
      break;
    case 510:
      polyline(ic);
      ic.symbol(3, 0.2, {0.66, 0.58}, kMark, 45);
      break;
    case 512:
      ug_symbol(ic, {0.42, 0.42}, 0.74);
      break;
    default:
      frame_box(ic.p(), QRectF(0.1, 0.1, 0.7, 0.7), kPaper, kInk, false);
      break;
  }
  flyout_corner(ic.p());
}

// A command with no picture of its own: a plain square.
void plain(Icon& ic) { frame_box(ic.p(), QRectF(0.14, 0.14, 0.72, 0.72), kPaper, kInk, false); }

// What a kept picture shows: a command by its number, or a tool image of the
// table windows by its kind above the commands' numbers.
struct Key {
  int32_t n;
  int side;
  qreal dpr;
  bool operator<(const Key& o) const { return std::tie(n, side, dpr) < std::tie(o.n, o.side, o.dpr); }
};
std::map<Key, QPixmap>& kept() {
  static std::map<Key, QPixmap> m;
  return m;
}

// The picture of n, painted once for each size and ratio.
QPixmap kept_picture(int32_t n, int side, qreal dpr, void (*paint)(Icon&, int32_t)) {
  if (side <= 0) return {};
  if (dpr <= 0) dpr = 1;
  const Key key{n, side, dpr};
  if (auto it = kept().find(key); it != kept().end()) return it->second;
  Icon ic(side, dpr);
  paint(ic, n);
  QPixmap pm = QPixmap::fromImage(ic.finish());
  pm.setDevicePixelRatio(dpr);
  kept()[key] = pm;
  return pm;
}

}  // namespace

QPixmap command_picture(int16_t number, int side, qreal dpr) {
  return kept_picture(number, side, dpr, [](Icon& ic, int32_t n) {
    if (!paint_command(ic, int16_t(n))) plain(ic);
  });
}

// ---- the tool images of the table and report windows

namespace {

// A table: its heading row and columns; `shade` colours the chosen ones.
void table_grid(QPainter& p, const QRectF& r, std::initializer_list<int> shade, const QColor& c = kBlue) {
  frame_box(p, r, kPaper, kInk, true);
  const double w = r.width() / 3;
  for (int k : shade)
    p.fillRect(QRectF(r.left() + k * w, r.top() + r.height() * 0.2, w, r.height() * 0.8), c.lighter(150));
  QPainterPath l;
  for (int k = 1; k < 3; ++k) l.addPath(poly({at(r, k / 3.0, 0.2), at(r, k / 3.0, 1.0)}));
  for (double fy : {0.47, 0.74}) l.addPath(poly({at(r, 0.0, fy), at(r, 1.0, fy)}));
  p.strokePath(l, ink(kInk, 0.04));
}

// A capital Z as strokes, the same with every font.
void text_z(QPainter& p, const QRectF& r, const QColor& c) {
  stroke(p, poly({at(r, 0.12, 0.08), at(r, 0.88, 0.08), at(r, 0.12, 0.92), at(r, 0.88, 0.92)}), c,
         0.13 * r.width() + 0.02);
}

void sort_order(QPainter& p, bool ascending) {
  const QRectF top(0.04, 0.02, 0.44, 0.44), bottom(0.04, 0.54, 0.44, 0.44);
  text_a(p, ascending ? top : bottom, kInk);
  text_z(p, ascending ? bottom : top, kInk);
  stroke(p, arrow({0.76, 0.06}, {0.76, 0.94}, 0.2), kBlue, 0.1);
}

void star(QPainter& p, const QRectF& r) {
  fill(p, around(r, 10, -90, 0.48, 0.2), QColor(250, 200, 40), QColor(150, 100, 0), 0.05);
}

// The selection set: a dashed window around two items.
void selection(Icon& ic) {
  ic.pipe({0.16, 0.62}, {0.56, 0.24});
  view_frame(ic.p(), QRectF(0.04, 0.08, 0.66, 0.66));
}

// A CSV page: text rows and a comma between its fields.
void csv_page(QPainter& p) {
  const QRectF r(0.12, 0.04, 0.64, 0.88);
  frame_box(p, r, kPaper, kInk, false);
  QPainterPath l;
  for (double fy : {0.2, 0.4, 0.6, 0.8}) {
    l.addPath(poly({at(r, 0.14, fy), at(r, 0.42, fy)}));
    l.addPath(poly({at(r, 0.58, fy), at(r, 0.86, fy)}));
  }
  p.strokePath(l, ink(kBlue, 0.06));
  p.strokePath(poly({at(r, 0.5, 0.34), at(r, 0.46, 0.48)}), ink(kRed, 0.06));
}

// The window at its home size inside the whole screen.
void window_home(QPainter& p) {
  frame_box(p, QRectF(0.04, 0.08, 0.92, 0.84), kPaper, kInk, true);
  frame_box(p, QRectF(0.3, 0.42, 0.46, 0.38), kGlass, kBlue, true);
}

// A padlock, its shackle closed or open.
void padlock(QPainter& p, bool locked) {
  QPainterPath shackle;
  shackle.moveTo(0.32, 0.5);
  shackle.lineTo(0.32, 0.3);
  shackle.arcTo(QRectF(0.32, 0.1, 0.36, 0.36), 180, -180);
  shackle.lineTo(0.68, locked ? 0.5 : 0.34);
  if (!locked) shackle.translate(0.16, -0.06);
  stroke(p, shackle, kInk, 0.09);
  QPainterPath body;
  body.addRoundedRect(QRectF(0.2, 0.48, 0.6, 0.46), 0.06, 0.06);
  fill(p, body, locked ? QColor(230, 180, 40) : QColor(200, 200, 200), kInk, 0.05);
}

// A tick, for the table made the current one.
void tick(QPainter& p, const QRectF& r) {
  stroke(p, poly({at(r, 0.1, 0.55), at(r, 0.4, 0.85), at(r, 0.92, 0.15)}), kGreen, 0.16 * r.width() + 0.02);
}

// The clipboard with its clip, for a paste.
void clipboard(QPainter& p) {
  frame_box(p, QRectF(0.14, 0.12, 0.62, 0.82), QColor(210, 170, 110), kInk, false);
  frame_box(p, QRectF(0.24, 0.26, 0.42, 0.56), kPaper, kInk, false);
  p.fillRect(QRectF(0.3, 0.04, 0.3, 0.14), kInk);
}

enum class Tool {
  None,
  Sort_Up,
  Sort_Down,
  Find,
  Go_To,
  Flag,
  Max,
  Home,
  Cols,
  All_Cols,
  Csv,
  Print,
  Favourite,
  Solve,
  Delete,
  Undo,
  Sel,
  Sel_Reset,
  Sel_Delete,
  Sel_Save,
  Sel_Edit,
  Add,
  Insert,
  Move,
  Open,
  Save,
  Copy,
  Paste,
  Merge,
  Current,
  Spec,
  Locked,
  Unlocked,
  Place,
  Sheet,
  Drawing
};

// The images by their names in the windows; twin names show one picture.
constexpr std::pair<const char*, Tool> kToolNames[] = {
    {"IMG_AZ", Tool::Sort_Up},
    {"IMG_ZA", Tool::Sort_Down},
    {"IMG_FIND", Tool::Find},
    {"IMG_GOTO", Tool::Go_To},
    {"IMG_FIND_XY", Tool::Flag},
    {"IMG_FIND_RNO", Tool::Flag},
    {"IMG_MAX", Tool::Max},
    {"IMG_MIN", Tool::Home},
    {"IMG_COL_SET", Tool::Cols},
    {"IMG_COL_RESET", Tool::All_Cols},
    {"IMG_CSV", Tool::Csv},
    {"IMG_PRINT", Tool::Print},
    {"IMG_FAV", Tool::Favourite},
    {"IMG_SOLVE", Tool::Solve},
    {"IMG_DEL", Tool::Delete},
    {"IMG_UNDO", Tool::Undo},
    {"IMG_SEL_SET", Tool::Sel},
    {"IMG_SEL_RESET", Tool::Sel_Reset},
    {"IMG_SEL_DEL", Tool::Sel_Delete},
    {"IMG_SEL_SAVE", Tool::Sel_Save},
    {"IMG_SEL_MUP", Tool::Sel_Edit},
    {"IMG_ADD", Tool::Add},
    {"IMG_INSERT", Tool::Insert},
    {"IMG_INS", Tool::Insert},
    {"IMG_MOVE", Tool::Move},
    {"IMG_OPEN", Tool::Open},
    {"IMG_SAVE", Tool::Save},
    {"IMG_COPY", Tool::Copy},
    {"IMG_PASTE", Tool::Paste},
    {"IMG_MERGE", Tool::Merge},
    {"IMG_SET_CURRENT", Tool::Current},
    {"IMG_INFO", Tool::Spec},
    {"IMG_LOCKED", Tool::Locked},
    {"IMG_UNLOCKED", Tool::Unlocked},
    {"IMG_XY", Tool::Place},
    {"IMG_SHEET", Tool::Sheet},
    {"IMG_GTX", Tool::Drawing},
};

Tool tool_of(const std::string& name) {
  for (const auto& [n, t] : kToolNames)
    if (name == n) return t;
  return Tool::None;
}

void paint_tool(Icon& ic, Tool t) {
  const QRectF list(0.04, 0.06, 0.7, 0.78);
  switch (t) {
    case Tool::None:
      return;
    case Tool::Sort_Up:
    case Tool::Sort_Down:
      sort_order(ic.p(), t == Tool::Sort_Up);
      return;
    case Tool::Find:
      general(ic, "edit-find");
      return;
    case Tool::Go_To:
      list_lines(ic.p(), QRectF(0.34, 0.06, 0.62, 0.88));
      stroke(ic.p(), arrow({0.02, 0.5}, {0.5, 0.5}, 0.18), kRed, 0.1);
      return;
    case Tool::Flag:
      flag(ic.p(), QRectF(0.1, 0.04, 0.8, 0.92));
      return;
    case Tool::Max:
      paint_command(ic, 47);  // the editor's own maximise
      return;
    case Tool::Home:
      window_home(ic.p());
      return;
    case Tool::Cols:
      table_grid(ic.p(), QRectF(0.04, 0.08, 0.92, 0.84), {1});
      return;
    case Tool::All_Cols:
      table_grid(ic.p(), QRectF(0.04, 0.08, 0.92, 0.84), {0, 1, 2});
      return;
    case Tool::Csv:
      csv_page(ic.p());
      general(ic, "document-save", kBadge);
      return;
    case Tool::Print:
      paint_command(ic, 12);
      return;
    case Tool::Favourite:
      star(ic.p(), QRectF(0.02, 0.02, 0.96, 0.96));
      return;
    case Tool::Solve:
      paint_command(ic, 58);
      return;
    case Tool::Delete:
      list_lines(ic.p(), list);
      general(ic, "edit-delete", kBadge);
      return;
    case Tool::Undo:
      paint_command(ic, 220);
      return;
    case Tool::Sel:
      selection(ic);
      return;
    case Tool::Sel_Reset:
      selection(ic);
      general(ic, "edit-clear", kBadge);
      return;
    case Tool::Sel_Delete:
      selection(ic);
      general(ic, "edit-delete", kBadge);
      return;
    case Tool::Sel_Save:
      selection(ic);
      general(ic, "document-save", kBadge);
      return;
    case Tool::Sel_Edit:
      selection(ic);
      pencil(ic.p(), kBadge);
      return;
    case Tool::Add:
      list_lines(ic.p(), list);
      general(ic, "list-add", kBadge);
      return;
    case Tool::Insert:
      list_lines(ic.p(), QRectF(0.26, 0.06, 0.7, 0.88));
      plus(ic.p(), QRectF(0.0, 0.28, 0.44, 0.44));
      return;
    case Tool::Move:
      list_lines(ic.p(), list);
      stroke(ic.p(), arrow({0.8, 0.96}, {0.8, 0.42}, 0.16), kBlue, 0.09);
      return;
    case Tool::Open:
      general(ic, "document-open");
      return;
    case Tool::Save:
      general(ic, "document-save");
      return;
    case Tool::Copy:
      general(ic, "edit-copy");
      return;
    case Tool::Paste:
      clipboard(ic.p());
      return;
    case Tool::Merge:
      list_lines(ic.p(), QRectF(0.3, 0.06, 0.66, 0.88));
      stroke(ic.p(), arrow({0.02, 0.2}, {0.4, 0.56}, 0.16), kGreen, 0.09);
      plus(ic.p(), QRectF(0.0, 0.56, 0.4, 0.4));
      return;
    case Tool::Current:
      list_lines(ic.p(), list);
      tick(ic.p(), kBadge);
      return;
    case Tool::Spec:
      frame_box(ic.p(), QRectF(0.14, 0.04, 0.64, 0.9), kPaper, kInk, false);
      text_lines(ic.p(), QRectF(0.24, 0.16, 0.44, 0.5), kBlue);
      general(ic, "edit-find", kBadge);
      return;
    case Tool::Locked:
    case Tool::Unlocked:
      padlock(ic.p(), t == Tool::Locked);
      return;
    case Tool::Place:
      customer(ic, {0.34, 0.34}, 0.86, 0.3);
      crosshair(ic.p(), kBadge, kRed);
      return;
    case Tool::Sheet:
      table_grid(ic.p(), QRectF(0.04, 0.08, 0.92, 0.84), {0}, kGreen);
      return;
    case Tool::Drawing:
      ic.pipe({0.04, 0.92}, {0.96, 0.92}, false);
      text_a(ic.p(), QRectF(0.04, 0.04, 0.6, 0.66));
      general(ic, "list-add", kBadge);
      return;
  }
}

constexpr int32_t kToolKinds = 100000;  // above every command number

}  // namespace

bool has_tool_picture(const std::string& name) { return tool_of(name) != Tool::None; }

QPixmap tool_picture(const std::string& name, int side, qreal dpr) {
  const Tool t = tool_of(name);
  if (t == Tool::None) return {};
  return kept_picture(kToolKinds + int32_t(t), side, dpr,
                      [](Icon& ic, int32_t n) { paint_tool(ic, Tool(n - kToolKinds)); });
}

void clear_command_pictures() { kept().clear(); }

void show_tool_picture(QToolButton* b, const std::string& name) {
  if (!b || !has_tool_picture(name)) return;
  // As large as the editor's images, so both toolbars read alike.
  const int side = kToolPictureSide;
  QIcon icon(tool_picture(name, side, b->devicePixelRatioF()));
  b->setIcon(icon);
  b->setIconSize(QSize(side, side));
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

namespace {

// The window's own texts for its special images.
constexpr std::pair<int16_t, const char*> kTips[] = {
    {7, "Click To Delete A Pipe"},
    {43, "Click To Zoom Model By A Selected Window"},
    {14, "Click To Cancel The Current GDI Command"},
    {71, "Scroll - Click An Arrow To Move The GDI Image That Direction"},
    {373, "Click To Zoom In Model (Display Larger)"},
    {374, "Click To Zoom Out Model (Display Smaller)"},
    {375, "Click To Zoom Model To Fit Extents Into GDI Display"},
    {452, "Click To Turn On The GeoMap Functions"},
    {455, "Click To Turn On The GeoMap Functions"},
    {491, "Click To Change Scribble Mode"},
    {498, "Click To Display The Tool Palette"},
    {499, "Click To Display The GDI Command List"},
    {324, "Scribble"},
};

// The general commands' names in the desktop's icon theme.
constexpr std::pair<int16_t, const char*> kThemeNames[] = {
    {3, "zoom-in"},       {373, "zoom-in"},       {4, "zoom-out"},         {374, "zoom-out"},
    {5, "zoom-fit-best"}, {375, "zoom-fit-best"}, {6, "view-refresh"},     {12, "document-print"},
    {14, "process-stop"}, {35, "edit-redo"},      {47, "view-fullscreen"}, {100, "window-close"},
    {220, "edit-undo"},
};

}  // namespace

QString command_tip(int16_t number) {
  for (const auto& [n, tip] : kTips)
    if (n == number) return QString::fromLatin1(tip);
  for (const FlyoutGroup& g : flyout_groups())
    if (g.image == number) return QString::fromLatin1(g.tip);
  // The second image of a pair runs its first's command.
  const int16_t shown = number == 51 ? 50 : number == 59 ? 58 : number == 251 ? 250 : number;
  const CommandRow* row = find_row(shown);
  return row && row->caption ? QString::fromLatin1(row->caption) : QString();
}

const char* command_theme_name(int16_t number) {
  for (const auto& [n, name] : kThemeNames)
    if (n == number) return name;
  return nullptr;
}

}  // namespace nv::editor
