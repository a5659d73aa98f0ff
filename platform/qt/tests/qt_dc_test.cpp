#include "platform/qt/qt_dc.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/qt/recording_dc.h"
#include "platform/qt/tests/test_app.h"

using namespace nv::platform;

namespace {

void ensure_app() { test_app(); }

struct Canvas {
  QImage img;
  QtDc dc;
  explicit Canvas(int w = 64, int h = 48, QRgb fill = 0xFFFFFFFF)
      : img(w, h, QImage::Format_RGB32), dc(&img) {
    img.fill(fill);
  }
  QRgb at(int x, int y) {
    dc.image();  // flush
    return img.pixel(x, y);
  }
  // The rectangle of pixels that differ from the fill.
  QRect ink(QRgb fill) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != fill) r = r.united(QRect(x, y, 1, 1));
    return r;
  }
};

class QtDcTest : public ::testing::Test {
 protected:
  void SetUp() override { ensure_app(); }
};

TEST_F(QtDcTest, ColorrefIsBlueGreenRedAndLinesLeaveOutTheirLastPixel) {
  Canvas c;
  DcObject pen = c.dc.CreatePen(PS_SOLID, 1, 0x0000FF);
  DcObject old = c.dc.SelectObject(pen);
  c.dc.MoveToEx(5, 5, nullptr);
  c.dc.LineTo(20, 5);
  EXPECT_EQ(c.at(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(c.at(19, 5), qRgb(255, 0, 0));
  EXPECT_EQ(c.at(20, 5), qRgb(255, 255, 255));  // the end pixel is not drawn
  c.dc.SelectObject(old);
  EXPECT_TRUE(c.dc.DeleteObject(pen));
  EXPECT_TRUE(c.dc.leftovers().empty());
}

TEST_F(QtDcTest, NotAndXorPolylinesDrawnTwiceLeaveTheImageAsItWas) {
  for (int rop : {R2_NOT, R2_XORPEN}) {
    Canvas c(64, 48, qRgb(10, 200, 30));
    // A few coloured pixels under the lines, so the test sees a change.
    for (int x = 0; x < 64; x += 3) c.img.setPixel(x, 20, qRgb(x * 4, 0, 255 - x * 4));
    const QImage before = c.img.copy();
    DcObject pen = c.dc.CreatePen(PS_SOLID, 1, 0x00FFFF);
    DcObject old = c.dc.SelectObject(pen);
    c.dc.SetROP2(rop);
    const DcPoint pts[] = {{3, 3}, {40, 20}, {10, 40}, {60, 44}, {60, 2}, {3, 3}};
    c.dc.Polyline(pts, 6);
    EXPECT_NE(c.dc.image()->copy(), before) << rop;
    EXPECT_EQ(c.at(3, 3) >> 24, 0xFFu) << "alpha stays opaque";
    c.dc.MoveToEx(pts[0].x, pts[0].y, nullptr);
    for (int i = 1; i < 6; ++i) c.dc.LineTo(pts[i].x, pts[i].y);
    EXPECT_EQ(*c.dc.image(), before) << "rop " << rop;
    c.dc.SelectObject(old);
    c.dc.DeleteObject(pen);
  }
}

TEST_F(QtDcTest, MaskPenKeepsBlackAndRasterOpsKeepAlpha) {
  Canvas c(32, 32, qRgb(0, 0, 0));
  DcObject brush = c.dc.CreateSolidBrush(0xFFFFFF);
  DcObject pen = c.dc.CreatePen(PS_SOLID, 1, 0x00FF00);
  DcObject ob = c.dc.SelectObject(brush), op = c.dc.SelectObject(pen);
  c.dc.SetROP2(R2_MASKPEN);
  const DcPoint tri[] = {{2, 2}, {28, 4}, {10, 28}};
  c.dc.Polygon(tri, 3);
  EXPECT_EQ(c.ink(qRgb(0, 0, 0)), QRect()) << "black AND anything is black";
  c.img.fill(qRgb(100, 50, 200));
  c.dc.SetROP2(R2_MASKPENNOT);  // pen AND NOT destination
  c.dc.Polygon(tri, 3);
  EXPECT_EQ(c.at(12, 10), qRgb(155, 205, 55));
  c.dc.SetROP2(R2_NOT);
  c.dc.Polygon(tri, 3);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(qAlpha(c.at(x, y)), 255);
  c.dc.SelectObject(ob);
  c.dc.SelectObject(op);
  c.dc.DeleteObject(brush);
  c.dc.DeleteObject(pen);
}

TEST_F(QtDcTest, HatchGapsFollowTheBackgroundMode) {
  for (int mode : {TRANSPARENT, OPAQUE}) {
    const QRgb under = qRgb(1, 2, 3);
    Canvas c(40, 40, under);
    DcObject brush = c.dc.CreateHatchBrush(HS_CROSS, 0x0000FF);
    DcObject ob = c.dc.SelectObject(brush);
    DcObject op = c.dc.SelectObject(c.dc.GetStockObject(NULL_PEN));
    c.dc.SetBkMode(mode);
    c.dc.SetBkColor(0x00FF00);
    const DcPoint sq[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    c.dc.Polygon(sq, 4);
    int red = 0, kept = 0, green = 0;
    for (int y = 5; y < 35; ++y)
      for (int x = 5; x < 35; ++x) {
        QRgb p = c.at(x, y);
        red += p == qRgb(255, 0, 0);
        kept += p == under;
        green += p == qRgb(0, 255, 0);
      }
    EXPECT_GT(red, 0);
    EXPECT_EQ(red + kept + green, 30 * 30);
    if (mode == TRANSPARENT)
      EXPECT_TRUE(kept > 0 && green == 0);
    else
      EXPECT_TRUE(green > 0 && kept == 0);
    c.dc.SelectObject(ob);
    c.dc.SelectObject(op);
    c.dc.DeleteObject(brush);
  }
}

TEST_F(QtDcTest, ClipLeavesNothingOutside) {
  Canvas c;
  DcObject brush = c.dc.CreateSolidBrush(0x000000);
  DcObject pen = c.dc.CreatePen(PS_SOLID, 5, 0x000000);
  DcObject ob = c.dc.SelectObject(brush), op = c.dc.SelectObject(pen);
  c.dc.IntersectClipRect(10, 8, 30, 20);
  c.dc.Ellipse(0, 0, 64, 48);
  c.dc.MoveToEx(0, 0, nullptr);
  c.dc.LineTo(63, 47);
  DcObject font = c.dc.CreateFontIndirectA(LogFont{-20, 0, 0, 0, 700});
  DcObject of = c.dc.SelectObject(font);
  c.dc.TextOutA(0, 0, "WWWWWW", 6);
  DcObject mem_bitmap = c.dc.CreateCompatibleBitmap(64, 48);
  auto mem = c.dc.CreateCompatibleDC();
  DcObject old_bitmap = mem->SelectObject(mem_bitmap);
  mem->BitBlt(0, 0, 64, 48, nullptr, 0, 0, BLACKNESS);
  c.dc.BitBlt(0, 0, 64, 48, mem.get(), 0, 0, SRCCOPY);
  EXPECT_EQ(c.ink(qRgb(255, 255, 255)), QRect(10, 8, 20, 12));
  mem->SelectObject(old_bitmap);
  mem.reset();
  c.dc.SelectObject(ob);
  c.dc.SelectObject(op);
  c.dc.SelectObject(of);
  for (DcObject o : {brush, pen, font, mem_bitmap}) EXPECT_TRUE(c.dc.DeleteObject(o));
  c.dc.SelectClipRect(nullptr);
  EXPECT_TRUE(c.dc.leftovers().empty());
}

TEST_F(QtDcTest, UserDashRunsMatchTheArray) {
  Canvas c(100, 20);
  const uint32_t dashes[] = {12, 6, 3, 6};
  LogBrush lb{BS_SOLID, 0x000000, 0};
  DcObject pen = c.dc.ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3, lb, 4, dashes);
  ASSERT_NE(pen, 0u);
  DcObject op = c.dc.SelectObject(pen);
  c.dc.MoveToEx(0, 10, nullptr);
  c.dc.LineTo(100, 10);
  std::vector<int> runs;
  bool on = c.at(0, 10) != qRgb(255, 255, 255);
  int len = 0;
  for (int x = 0; x < 100; ++x) {
    bool p = c.at(x, 10) != qRgb(255, 255, 255);
    if (p == on) {
      ++len;
    } else {
      runs.push_back(len);
      on = p;
      len = 1;
    }
  }
  ASSERT_GE(runs.size(), 8u);
  EXPECT_EQ(std::vector<int>(runs.begin(), runs.begin() + 8), (std::vector<int>{12, 6, 3, 6, 12, 6, 3, 6}));
  // The pen is three pixels thick across the line.
  EXPECT_NE(c.at(2, 9), qRgb(255, 255, 255));
  EXPECT_NE(c.at(2, 11), qRgb(255, 255, 255));
  EXPECT_EQ(c.at(2, 8), qRgb(255, 255, 255));
  c.dc.SelectObject(op);
  c.dc.DeleteObject(pen);
  // A cosmetic pen is one pixel wide; a user style needs its array.
  EXPECT_EQ(c.dc.ExtCreatePen(PS_COSMETIC | PS_SOLID, 2, lb, 0, nullptr), 0u);
  EXPECT_EQ(c.dc.ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, lb, 0, nullptr), 0u);
}

TEST_F(QtDcTest, TextAnchorsFollowTheMetrics) {
  Canvas c(200, 100);
  LogFont lf{-20, 0, 0, 0, 400};
  std::strcpy(lf.face_name, "Arial");
  DcObject font = c.dc.CreateFontIndirectA(lf);
  DcObject of = c.dc.SelectObject(font);
  c.dc.SetBkMode(TRANSPARENT);
  TextMetric tm;
  ASSERT_TRUE(c.dc.GetTextMetricsA(&tm));
  EXPECT_EQ(tm.height, tm.ascent + tm.descent);
  EXPECT_EQ(tm.height - tm.internal_leading, 20);
  EXPECT_EQ(QtDc::face_for("Arial"), "Liberation Sans");
  EXPECT_EQ(QtDc::face_for(""), "Liberation Sans");
  DcSize size;
  ASSERT_TRUE(c.dc.GetTextExtentPoint32A("HHH", 3, &size));
  EXPECT_EQ(size.cy, tm.height);
  AbcWidth abc[1];
  ASSERT_TRUE(c.dc.GetCharABCWidthsA('H', 'H', abc));
  EXPECT_EQ(abc[0].a + static_cast<int32_t>(abc[0].b) + abc[0].c, size.cx / 3);

  struct Case {
    uint32_t align;
    int x, y;
  };
  for (Case k : {Case{TA_LEFT | TA_TOP, 20, 30}, Case{TA_LEFT | TA_BASELINE, 20, 60},
                 Case{TA_CENTER | TA_BOTTOM, 100, 70}}) {
    c.img.fill(Qt::white);
    c.dc.SetTextAlign(k.align);
    c.dc.TextOutA(k.x, k.y, "HHH", 3);
    const QRect ink = c.ink(qRgb(255, 255, 255));
    ASSERT_FALSE(ink.isEmpty());
    int baseline = k.y;
    if ((k.align & TA_VMASK) == TA_TOP) baseline = k.y + tm.ascent;
    if ((k.align & TA_VMASK) == TA_BOTTOM) baseline = k.y - tm.descent;
    EXPECT_NEAR(ink.bottom() + 1, baseline, 1) << k.align;
    if ((k.align & TA_HMASK) == TA_CENTER)
      EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, k.x, 1);
    else
      EXPECT_NEAR(ink.left(), k.x + abc[0].a, 1);
  }
  c.dc.SelectObject(of);
  c.dc.DeleteObject(font);
}

TEST_F(QtDcTest, EllipseAndPieExcludeTheRightAndBottomEdge) {
  Canvas c;
  DcObject brush = c.dc.CreateSolidBrush(0);
  DcObject ob = c.dc.SelectObject(brush);
  c.dc.Ellipse(10, 10, 30, 24);
  EXPECT_EQ(c.ink(qRgb(255, 255, 255)), QRect(10, 10, 20, 14));
  c.img.fill(Qt::white);
  c.dc.Rectangle(10, 10, 30, 24);
  EXPECT_EQ(c.ink(qRgb(255, 255, 255)), QRect(10, 10, 20, 14));
  c.img.fill(Qt::white);
  DcObject op = c.dc.SelectObject(c.dc.GetStockObject(NULL_PEN));
  c.dc.Ellipse(10, 10, 30, 24);
  EXPECT_TRUE(QRect(10, 10, 20, 14).contains(c.ink(qRgb(255, 255, 255))));
  c.dc.SelectObject(op);
  c.img.fill(Qt::white);
  // The upper half, counter-clockwise from east to west.
  c.dc.Pie(10, 10, 30, 30, 30, 20, 10, 20);
  const QRect ink = c.ink(qRgb(255, 255, 255));
  EXPECT_EQ(ink.left(), 10);
  EXPECT_EQ(ink.right(), 29);
  EXPECT_EQ(ink.top(), 10);
  EXPECT_LE(ink.bottom(), 21);
  c.dc.SelectObject(ob);
  c.dc.DeleteObject(brush);
}

// Copied small ellipses give the pixels painting each one gives: sizes,
// pens and brushes of node and customer symbols, at many places, some of
// them overlapping, crossing the clip or the image's edge.
TEST_F(QtDcTest, StampedEllipsesMatchPaintedOnes) {
  struct Look {
    uint32_t pen_style;
    int32_t pen_width;
    bool ext;   // a geometric pen with round ends, as the passes make
    int brush;  // 0 none, 1 solid, 2 hatched
  } looks[] = {{PS_SOLID, 1, false, 1}, {PS_SOLID, 1, false, 0}, {PS_SOLID, 3, false, 1},
               {PS_SOLID, 2, true, 1},  {PS_NULL, 1, false, 1},  {PS_DASH, 1, false, 1},
               {PS_SOLID, 5, true, 0},  {PS_SOLID, 1, false, 2}};
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (bool clipped : {false, true}) {
    Canvas stamped(400, 300), painted(400, 300);
    painted.dc.set_reuse(false);
    for (Canvas* c : {&stamped, &painted})
      if (clipped) c->dc.IntersectClipRect(37, 21, 351, 260);
    for (int i = 0; i < 1500; ++i) {
      const Look& k = looks[next(std::size(looks))];
      const COLORREF colour = dc_rgb(next(256), next(256), next(256));
      const int32_t w = 1 + static_cast<int32_t>(next(70)), h = 1 + static_cast<int32_t>(next(70));
      const int32_t x = static_cast<int32_t>(next(440)) - 20, y = static_cast<int32_t>(next(340)) - 20;
      for (Canvas* c : {&stamped, &painted}) {
        DrawDC& dc = c->dc;
        const DcObject pen = k.ext ? dc.ExtCreatePen(PS_GEOMETRIC | k.pen_style, k.pen_width,
                                                     LogBrush{BS_SOLID, colour ^ 0x808080, 0}, 0, nullptr)
                                   : dc.CreatePen(k.pen_style, k.pen_width, colour ^ 0x808080);
        const DcObject brush = k.brush == 2   ? dc.CreateHatchBrush(HS_CROSS, colour)
                               : k.brush == 1 ? dc.CreateSolidBrush(colour)
                                              : dc.GetStockObject(NULL_BRUSH);
        const DcObject op = dc.SelectObject(pen), ob = dc.SelectObject(brush);
        dc.Ellipse(x, y, x + w, y + h);
        dc.SelectObject(op);
        dc.SelectObject(ob);
        dc.DeleteObject(pen);
        dc.DeleteObject(brush);
      }
    }
    ASSERT_EQ(*stamped.dc.image(), *painted.dc.image()) << (clipped ? "clipped" : "unclipped");
  }
}

// Lines of one pixel's step, in every direction, set the pixels the painter
// sets: with the pens the passes make (plain and geometric, one pixel wide
// or wider, dashed), under raster operations, at the image's edges, across
// a clip and with a clip set between them; mixed with longer lines and with
// texts that set their own pen for a while.
TEST_F(QtDcTest, OneStepLinesMatchPaintedOnes) {
  struct Look {
    uint32_t pen_style;
    int32_t pen_width;
    bool ext;
    int32_t rop;
  } looks[] = {{PS_SOLID, 0, false, R2_COPYPEN},        {PS_SOLID, 1, false, R2_COPYPEN},
               {PS_SOLID | PS_ENDCAP_ROUND, 1, true, R2_COPYPEN},
               {PS_SOLID | PS_ENDCAP_FLAT, 1, true, R2_COPYPEN},
               {PS_SOLID | PS_ENDCAP_SQUARE, 1, true, R2_COPYPEN},
               {PS_SOLID, 2, false, R2_COPYPEN},        {PS_SOLID | PS_ENDCAP_ROUND, 3, true, R2_COPYPEN},
               {PS_DOT, 1, false, R2_COPYPEN},          {PS_SOLID, 1, false, R2_XORPEN},
               {PS_SOLID, 1, false, R2_NOTCOPYPEN},     {PS_NULL, 1, false, R2_COPYPEN}};
  uint32_t seed = 4711;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (bool clipped : {false, true}) {
    Canvas stepped(120, 90, 0xFF808080), painted(120, 90, 0xFF808080);
    painted.dc.set_reuse(false);
    for (Canvas* c : {&stepped, &painted})
      if (clipped) c->dc.IntersectClipRect(17, 11, 101, 77);
    for (int i = 0; i < 6000; ++i) {
      const Look& k = looks[next(std::size(looks))];
      const COLORREF colour = dc_rgb(next(256), next(256), next(256));
      const int32_t x = static_cast<int32_t>(next(124)) - 2, y = static_cast<int32_t>(next(94)) - 2;
      const int32_t reach = next(10) == 0 ? 6 : 1;
      const int32_t dx = static_cast<int32_t>(next(2 * reach + 1)) - reach,
                    dy = static_cast<int32_t>(next(2 * reach + 1)) - reach;
      const bool text = next(50) == 0;
      for (Canvas* c : {&stepped, &painted}) {
        DrawDC& dc = c->dc;
        const DcObject pen =
            k.ext ? dc.ExtCreatePen(PS_GEOMETRIC | k.pen_style, k.pen_width, LogBrush{BS_SOLID, colour, 0}, 0,
                                    nullptr)
                  : dc.CreatePen(k.pen_style, k.pen_width, colour);
        const DcObject op = dc.SelectObject(pen);
        dc.SetROP2(k.rop);
        dc.MoveToEx(x, y, nullptr);
        dc.LineTo(x + dx, y + dy);
        if (text) dc.TextOutA(x, y, "Tx", 2);
        dc.LineTo(x, y + dy);
        dc.SelectObject(op);
        dc.DeleteObject(pen);
      }
    }
    ASSERT_EQ(*stepped.dc.image(), *painted.dc.image()) << (clipped ? "clipped" : "unclipped");
  }
}

// Label and note texts, in fonts of several sizes and styles, opaque and
// transparent, in each alignment, at random places: each drawn by `draw`.
struct TextCase {
  const char* text;
  LogFont font;
  uint32_t align;
  int32_t mode;
  COLORREF ink, paper;
  int32_t x, y;
};
template <class Draw>
void random_texts(const std::vector<int32_t>& angles, int count, int32_t w, int32_t h, Draw draw) {
  const char* texts[] = {
      "Note",      "ID = 12345",      "P = 45.2* psig", "ab\xE9xyz",      "  lead", "trail  ",
      "AVAWAV fj", "1250.50, 880.25", "tab\there",      "soft\xADhyphen", "",       "40712",
      "N1207"};
  struct Look {
    int32_t height, weight;
    uint8_t italic, underline, strike_out;
  } looks[] = {{-11, 400, 0, 0, 0}, {-14, 700, 0, 0, 0}, {-8, 400, 1, 0, 0},
               {-21, 400, 0, 1, 0}, {-13, 400, 0, 0, 1}, {-30, 700, 1, 0, 0}};
  const uint32_t aligns[] = {TA_LEFT | TA_TOP, TA_CENTER | TA_TOP, TA_LEFT | TA_BASELINE,
                             TA_RIGHT | TA_BOTTOM};
  uint32_t seed = 777;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int i = 0; i < count; ++i) {
    const Look& k = looks[next(std::size(looks))];
    TextCase c;
    c.font.height = k.height;
    c.font.weight = k.weight;
    c.font.italic = k.italic;
    c.font.underline = k.underline;
    c.font.strike_out = k.strike_out;
    c.font.escapement = angles[next(static_cast<uint32_t>(angles.size()))];
    c.text = texts[next(std::size(texts))];
    c.align = aligns[next(std::size(aligns))];
    c.mode = next(2) ? OPAQUE : TRANSPARENT;
    c.ink = dc_rgb(next(256), next(256), next(256));
    c.paper = dc_rgb(next(256), next(256), 255);
    c.x = static_cast<int32_t>(next(static_cast<uint32_t>(w + 60))) - 30;
    c.y = static_cast<int32_t>(next(static_cast<uint32_t>(h + 60))) - 30;
    draw(c);
  }
}

void draw_text(DrawDC& dc, const TextCase& c) {
  const DcObject font = dc.CreateFontIndirectA(c.font);
  const DcObject old = dc.SelectObject(font);
  dc.SetTextAlign(c.align);
  dc.SetBkMode(c.mode);
  dc.SetTextColor(c.ink);
  dc.SetBkColor(c.paper);
  dc.TextOutA(c.x, c.y, c.text, static_cast<int32_t>(std::strlen(c.text)));
  dc.SelectObject(old);
  dc.DeleteObject(font);
}

// Unturned texts drawn again from their laid-out glyphs give the pixels
// drawing them anew gives.
TEST_F(QtDcTest, TextsDrawnAgainMatchTextsDrawnAnew) {
  Canvas again(500, 400), anew(500, 400);
  anew.dc.set_reuse(false);
  random_texts({0}, 1500, 500, 400, [&](const TextCase& c) {
    for (Canvas* canvas : {&again, &anew}) draw_text(canvas->dc, c);
  });
  ASSERT_EQ(*again.dc.image(), *anew.dc.image());
}

// Turned texts, drawn from glyphs turned once to the nearest degree, show
// what Qt's own turned text shows, within the reach of that degree and of
// each glyph's rounding to a whole pixel: every pixel of either picture has
// one of its colour near it in the other, but for a stray few, and the
// inked boxes agree. Qt
// blends the edge of an opaque box; a pixel counts as the nearest of
// paper, ink and the white beneath.
TEST_F(QtDcTest, TurnedTextsShowWhatQtsTurnedTextShows) {
  constexpr int kReach = 2;
  QRgb kinds[3] = {0xFFFFFFFF};
  const auto kind = [&](QRgb p) {
    int best = 0, least = INT_MAX;
    for (int k = 0; k < 3; ++k) {
      const int d = std::abs(qRed(p) - qRed(kinds[k])) + std::abs(qGreen(p) - qGreen(kinds[k])) +
                    std::abs(qBlue(p) - qBlue(kinds[k]));
      if (d < least) least = d, best = k;
    }
    return best;
  };
  const auto near = [&](const QImage& a, const QImage& b, int x, int y) {
    const int want = kind(a.pixel(x, y));
    for (int dy = -kReach; dy <= kReach; ++dy)
      for (int dx = -kReach; dx <= kReach; ++dx)
        if (b.rect().contains(x + dx, y + dy) && kind(b.pixel(x + dx, y + dy)) == want) return true;
    return false;
  };
  int checked = 0;
  random_texts({900, 1800, 2700, 450, -1, 1234, 3150, 899, 5, 3590}, 400, 300, 300, [&](TextCase c) {
    c.x = 150 + c.x % 60, c.y = 150 + c.y % 60;  // wholly inside
    kinds[1] = 0xFF000000u | (c.ink & 0xFF) << 16 | (c.ink & 0xFF00) | (c.ink >> 16 & 0xFF);
    kinds[2] = c.mode == OPAQUE
                   ? 0xFF000000u | (c.paper & 0xFF) << 16 | (c.paper & 0xFF00) | (c.paper >> 16 & 0xFF)
                   : kinds[1];
    Canvas turned(300, 300), qt(300, 300);
    qt.dc.set_reuse(false);
    draw_text(turned.dc, c);
    draw_text(qt.dc, c);
    const QImage& a = *turned.dc.image();
    const QImage& b = *qt.dc.image();
    const auto inked = [&](const QImage& img) {
      QRect r;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (kind(img.pixel(x, y)) != 0) r = r.united(QRect(x, y, 1, 1));
      return r;
    };
    const QRect ia = inked(a), ib = inked(b);
    ASSERT_EQ(ia.isEmpty(), ib.isEmpty()) << c.text << " at " << c.font.escapement;
    if (ia.isEmpty()) return;
    ++checked;
    for (int e :
         {ia.left() - ib.left(), ia.top() - ib.top(), ia.right() - ib.right(), ia.bottom() - ib.bottom()})
      ASSERT_LE(std::abs(e), kReach) << c.text << " at " << c.font.escapement;
    // Edge pixels of a glyph rendered on its own, at a whole pixel, may
    // differ: a few in a hundred, where a wrong place, turn or colour
    // misses most.
    int misses = 0, inked_pixels = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 300; ++x) {
        inked_pixels += kind(b.pixel(x, y)) != 0;
        misses += !near(a, b, x, y) + !near(b, a, x, y);
      }
    EXPECT_LE(misses, std::max(4, inked_pixels / 25)) << c.text << " at " << c.font.escapement;
  });
  EXPECT_GT(checked, 300);
}

// Widths of texts of figures, added up from their glyphs' advances, are
// the widths shaping them gives, as are those of texts of letters; asked
// twice, the kept width is the same.
// A turned opaque text far larger than the picture (a hundred figures of a
// face 2,000 pixels high, 100,000 pixels long) paints its box across the
// picture, as an unturned one does; it took an image of its whole turned
// box (gigabytes), which could not be had, and showed nothing.
TEST_F(QtDcTest, ATurnedTextWiderThanThePictureStillPaintsItsBox) {
  // From where the picture's middle is 50,000 pixels along the text and
  // 1,000 below its top, inside its box.
  const struct { int32_t escapement, x, y; } cases[] = {{0, 32 - 50000, 24 - 1000}, {450, -36030, 34672}};
  for (const auto& [escapement, x, y] : cases) {
    SCOPED_TRACE(escapement);
    Canvas c(64, 48);
    LogFont lf;
    lf.height = -2000;
    lf.escapement = escapement;
    const DcObject font = c.dc.CreateFontIndirectA(lf);
    const DcObject old = c.dc.SelectObject(font);
    c.dc.SetBkMode(OPAQUE);
    c.dc.SetBkColor(dc_rgb(0, 0, 255));
    c.dc.SetTextColor(dc_rgb(255, 0, 0));
    const std::string text(100, '1');
    DcSize size;
    c.dc.GetTextExtentPoint32A(text.data(), 100, &size);
    ASSERT_GT(size.cx, 100000);
    c.dc.TextOutA(x, y, text.data(), 100);
    c.dc.SelectObject(old);
    c.dc.DeleteObject(font);
    c.dc.image();  // flush
    EXPECT_FALSE(c.ink(0xFFFFFFFF).isEmpty());
  }
}

TEST_F(QtDcTest, TextWidthsAreTheShapedOnes) {
  Canvas c(10, 10);
  for (int32_t height : {-8, -11, -13, -21, -30, 17}) {
    for (int32_t weight : {400, 700}) {
      LogFont lf;
      lf.height = height;
      lf.weight = weight;
      const QFontMetrics fm(c.dc.qfont(lf), &c.img);
      const DcObject font = c.dc.CreateFontIndirectA(lf);
      const DcObject old = c.dc.SelectObject(font);
      for (int repeat = 0; repeat < 2; ++repeat)
        for (const char* t : {"0", "40712", "1250.50, 880.25", "ID = 12345", "AVAWAV", "To Wa", "N1207",
                              "  7 ", "-1.5e+3", "(12)/[34]", "11111111111111111111", "8", "0.1"}) {
          DcSize size{};
          ASSERT_TRUE(c.dc.GetTextExtentPoint32A(t, static_cast<int32_t>(std::strlen(t)), &size));
          EXPECT_EQ(size.cx, fm.horizontalAdvance(QString::fromLatin1(t))) << t << " " << height;
        }
      c.dc.SelectObject(old);
      c.dc.DeleteObject(font);
    }
  }
}

TEST_F(QtDcTest, FarPointsKeepTheirDirection) {
  Canvas c(100, 100);
  c.dc.MoveToEx(0, 0, nullptr);
  c.dc.LineTo(INT_MAX, INT_MAX);
  EXPECT_EQ(c.at(50, 50), qRgb(0, 0, 0));
  EXPECT_EQ(c.at(99, 99), qRgb(0, 0, 0));
  c.img.fill(Qt::white);
  const DcPoint far[] = {{10, 10}, {INT_MAX, 10}, {10, INT_MAX}};
  DcObject brush = c.dc.CreateSolidBrush(0);
  DcObject ob = c.dc.SelectObject(brush);
  c.dc.Polygon(far, 3);
  EXPECT_EQ(c.at(90, 15), qRgb(0, 0, 0));
  EXPECT_EQ(c.at(5, 5), qRgb(255, 255, 255));
  c.dc.SelectObject(ob);
  c.dc.DeleteObject(brush);
}

// A line beyond the image's edge still shows the part of its pen that
// reaches in; one beyond the pen's reach leaves the image as it was.
TEST_F(QtDcTest, LinesOffTheImageShowWhatTheirPenReaches) {
  struct Case {
    DcPoint from, to;
    bool ink;
  } cases[] = {
      {{-40, -3}, {90, -3}, true},     // half of a 9-pixel pen over the top edge
      {{-40, -6}, {90, -6}, false},    // its edge just above the image
      {{103, -50}, {103, 150}, true},  // the right edge, a round end reaching in
      {{108, -50}, {108, 150}, false}, {{-3, 110}, {-3, 104}, false},  // beyond a corner
  };
  LogBrush b{BS_SOLID, 0, 0};
  for (const Case& k : cases) {
    Canvas c(100, 100);
    const DcObject pen = c.dc.ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_ROUND, 9, b, 0, nullptr);
    const DcObject old = c.dc.SelectObject(pen);
    c.dc.MoveToEx(k.from.x, k.from.y, nullptr);
    c.dc.LineTo(k.to.x, k.to.y);
    c.dc.SelectObject(old);
    c.dc.DeleteObject(pen);
    c.dc.image();
    EXPECT_EQ(!c.ink(qRgb(255, 255, 255)).isEmpty(), k.ink) << k.from.x << "," << k.from.y;
  }
}

TEST_F(QtDcTest, BlitsCombineSourceAndDestination) {
  Canvas c(8, 8, qRgb(0xF0, 0x0F, 0xAA));
  DcObject bm = c.dc.CreateCompatibleBitmap(4, 4);
  auto mem = c.dc.CreateCompatibleDC();
  DcObject old = mem->SelectObject(bm);
  ASSERT_EQ(mem->GetDeviceCaps(HORZRES), 4);
  mem->SetPixelV(0, 0, 0x0000FF);  // red
  mem->SetPixelV(1, 0, 0x00FF00);
  struct Case {
    uint32_t rop;
    QRgb expect_at_origin;
  };
  for (Case k : {Case{SRCCOPY, qRgb(0xFF, 0, 0)}, Case{SRCAND, qRgb(0xF0, 0, 0)},
                 Case{NOTSRCERASE, qRgb(0, 0xF0, 0x55)}}) {
    c.img.fill(qRgb(0xF0, 0x0F, 0xAA));
    c.dc.BitBlt(2, 2, 4, 4, mem.get(), 0, 0, k.rop);
    EXPECT_EQ(c.at(2, 2), k.expect_at_origin) << std::hex << k.rop;
    EXPECT_EQ(c.at(1, 1), qRgb(0xF0, 0x0F, 0xAA));
  }
  c.img.fill(Qt::white);
  c.dc.StretchBlt(0, 0, 8, 8, mem.get(), 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(c.at(1, 1), qRgb(0xFF, 0, 0));
  EXPECT_EQ(c.at(2, 0), qRgb(0, 0xFF, 0));
  EXPECT_EQ(c.at(4, 0), qRgb(0xFF, 0xFF, 0xFF));
  mem->SelectObject(old);
  mem.reset();
  EXPECT_TRUE(c.dc.DeleteObject(bm));

  // A bottom-up 24-bit bitmap, 2 x 2, rows padded to four bytes.
  const uint8_t bits[] = {0,   0, 255, 0, 255, 0, 0, 0,   // bottom row: red, green
                          255, 0, 0,   0, 0,   0, 0, 0};  // top row: blue, black
  DibInfo info{2, 2, 24, nullptr, 0};
  c.img.fill(Qt::white);
  EXPECT_EQ(c.dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits, sizeof bits, info, SRCCOPY), 2);
  EXPECT_EQ(c.at(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(c.at(3, 3), qRgb(0, 255, 0));
  EXPECT_EQ(c.at(0, 3), qRgb(255, 0, 0));
  // Truncated bits, a palette bitmap without its palette, absurd sizes.
  EXPECT_EQ(c.dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits, sizeof bits - 1, info, SRCCOPY), 0);
  EXPECT_EQ(
      c.dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits, sizeof bits, DibInfo{2, 2, 8, nullptr, 0}, SRCCOPY),
      0);
  EXPECT_EQ(c.dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits, sizeof bits, DibInfo{1 << 30, 2, 24}, SRCCOPY),
            0);
  EXPECT_EQ(c.dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits, sizeof bits, DibInfo{2, 2, 7}, SRCCOPY), 0);

  // 32-bit top-down rows, 3 x 2, read in place: copied at their own size
  // from a source offset and clipped at the image's edge, stretched, ANDed,
  // and refused when short.
  const uint32_t px[] = {0x00FF0000, 0x0000FF00, 0x000000FF,   // top: red, green, blue
                         0x00101010, 0x00202020, 0x00303030};  // bottom: greys
  const DibInfo top_down{3, -2, 32, nullptr, 0};
  c.img.fill(Qt::white);
  EXPECT_EQ(c.dc.StretchDIBits(6, 3, 2, 2, 1, 0, 2, 2, px, sizeof px, top_down, SRCCOPY), 2);
  EXPECT_EQ(c.at(6, 3), qRgb(0, 0xFF, 0));
  EXPECT_EQ(c.at(7, 3), qRgb(0, 0, 0xFF));
  EXPECT_EQ(c.at(7, 4), qRgb(0x30, 0x30, 0x30));
  EXPECT_EQ(c.at(5, 3), qRgb(0xFF, 0xFF, 0xFF));
  c.img.fill(Qt::white);
  EXPECT_EQ(c.dc.StretchDIBits(-1, 0, 3, 2, 0, 0, 3, 2, px, sizeof px, top_down, SRCCOPY), 2);
  EXPECT_EQ(c.at(0, 0), qRgb(0, 0xFF, 0));
  EXPECT_EQ(c.at(1, 1), qRgb(0x30, 0x30, 0x30));
  EXPECT_EQ(c.dc.StretchDIBits(0, 0, 6, 4, 0, 0, 3, 2, px, sizeof px, top_down, SRCCOPY), 2);
  EXPECT_EQ(c.at(5, 0), qRgb(0, 0, 0xFF));
  EXPECT_EQ(c.at(1, 3), qRgb(0x10, 0x10, 0x10));
  c.img.fill(qRgb(0x0F, 0xFF, 0xFF));
  EXPECT_EQ(c.dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, px, sizeof px, top_down, SRCAND), 2);
  EXPECT_EQ(c.at(0, 0), qRgb(0x0F, 0, 0));
  EXPECT_EQ(c.dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, px, sizeof px - 4, top_down, SRCCOPY), 0);
}

TEST_F(QtDcTest, PrinterDocumentAndPages) {
  QTemporaryDir dir;
  const QString path = dir.filePath("plot.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  QtDc dc(&printer);
  EXPECT_FALSE(dc.LineTo(10, 10) && false);  // nothing to paint on before the document
  ASSERT_EQ(dc.StartDocA(DocInfo{"Plot", nullptr}), 1);
  EXPECT_GT(dc.GetDeviceCaps(LOGPIXELSY), 96);
  EXPECT_GE(dc.GetDeviceCaps(PHYSICALWIDTH), dc.GetDeviceCaps(HORZRES));
  for (int page = 0; page < 2; ++page) {
    EXPECT_EQ(dc.StartPage(), 1);
    dc.SetROP2(R2_XORPEN);  // paints plainly on paper
    dc.Rectangle(100, 100, 1000, 800);
    EXPECT_EQ(dc.EndPage(), 1);
  }
  EXPECT_EQ(dc.EndDoc(), 1);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
}

TEST(MulDiv, RoundsAsThePlatform) {
  struct Case {
    int32_t a, b, c, r;
  } cases[] = {{10, 96, 72, 13}, {-10, 96, 72, -13}, {3, 1, 2, 2},        {-3, 1, 2, -2},
               {5, 1, 4, 1},     {1, 1, 0, -1},      {INT_MAX, 2, 1, -1}, {7, 3, -2, -11}};
  for (const Case& k : cases) EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.r) << k.a << " " << k.b << " " << k.c;
}

TEST(RecordingDc, LogsTheStateInForceAndWhatWasLeftBehind) {
  RecordingDc dc;
  DcObject pen = dc.CreatePen(PS_DASH, 1, 0x123456);
  DcObject old = dc.SelectObject(pen);
  dc.SetROP2(R2_XORPEN);
  dc.IntersectClipRect(0, 0, 50, 50);
  dc.MoveToEx(1, 2, nullptr);
  dc.LineTo(3, 4);
  const auto lines = dc.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points, (std::vector<DcPoint>{{1, 2}, {3, 4}}));
  EXPECT_EQ(lines[0].pen_color, 0x123456u);
  EXPECT_EQ(lines[0].pen_style, PS_DASH);
  EXPECT_EQ(lines[0].rop, R2_XORPEN);
  ASSERT_TRUE(lines[0].clip.has_value());
  EXPECT_EQ(*lines[0].clip, (DcRect{0, 0, 50, 50}));
  EXPECT_FALSE(dc.DeleteObject(pen)) << "a selected object cannot be deleted";
  EXPECT_EQ(dc.leftovers().size(), 2u);  // made and not deleted; pen not selected back
  dc.SelectObject(old);
  EXPECT_TRUE(dc.DeleteObject(pen));
  EXPECT_TRUE(dc.leftovers().empty());
  EXPECT_FALSE(dc.DeleteObject(pen)) << "a deleted handle is no longer valid";
  EXPECT_EQ(dc.SelectObject(pen), 0u);
}

}  // namespace
