// The device context the drawing engine paints on: the editor's views, the
// printer, the plot preview and memory images. The engine sees only this
// interface (no Qt here); the program and the tests hand it a QtDc over a
// QImage or QPrinter, or a RecordingDc that logs every call.
//
// Coordinates are device pixels, y growing downwards. Colours are COLORREF
// values 0x00BBGGRR. Rectangles exclude their right and bottom edge, and a
// line drawn with LineTo excludes its last pixel, as the engine expects.
//
// Object handles (pens, brushes, fonts, bitmaps) are valid on every context
// of the module that made them; a handle selected into a context cannot be
// deleted. Everything here is called through the vtable, so a library that
// only draws needs no code of the layer linked in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace nv::platform {

using COLORREF = uint32_t;
using DcObject = std::uintptr_t;  // 0: none

constexpr COLORREF dc_rgb(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int dc_red(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int dc_green(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int dc_blue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

struct DcPoint {
  int32_t x = 0, y = 0;
  bool operator==(const DcPoint&) const = default;
};
struct DcSize {
  int32_t cx = 0, cy = 0;
  bool operator==(const DcSize&) const = default;
};
struct DcRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  // Corners from a hostile file can lie a full int range apart: the span
  // saturates instead of wrapping round to a small or negative size.
  int32_t width() const { return span(left, right); }
  int32_t height() const { return span(top, bottom); }
  bool operator==(const DcRect&) const = default;

 private:
  static int32_t span(int32_t a, int32_t b) {
    const int64_t d = int64_t{b} - a;
    return d > INT32_MAX ? INT32_MAX : d < INT32_MIN ? INT32_MIN : static_cast<int32_t>(d);
  }
};

// Pen styles and flags, numbered as the platform numbers them.
enum : uint32_t {
  PS_SOLID = 0,
  PS_DASH = 1,
  PS_DOT = 2,
  PS_DASHDOT = 3,
  PS_DASHDOTDOT = 4,
  PS_NULL = 5,
  PS_INSIDEFRAME = 6,
  PS_USERSTYLE = 7,
  PS_ALTERNATE = 8,
  PS_STYLE_MASK = 0x0000000F,
  PS_ENDCAP_ROUND = 0x00000000,
  PS_ENDCAP_SQUARE = 0x00000100,
  PS_ENDCAP_FLAT = 0x00000200,
  PS_ENDCAP_MASK = 0x00000F00,
  PS_JOIN_ROUND = 0x00000000,
  PS_JOIN_BEVEL = 0x00001000,
  PS_JOIN_MITER = 0x00002000,
  PS_JOIN_MASK = 0x0000F000,
  PS_COSMETIC = 0x00000000,
  PS_GEOMETRIC = 0x00010000,
  PS_TYPE_MASK = 0x000F0000,
};

// Brush styles and hatches.
enum : uint32_t { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2 };
enum : int32_t {
  HS_HORIZONTAL = 0,
  HS_VERTICAL = 1,
  HS_FDIAGONAL = 2,
  HS_BDIAGONAL = 3,
  HS_CROSS = 4,
  HS_DIAGCROSS = 5,
};

struct LogBrush {
  uint32_t style = BS_SOLID;
  COLORREF color = 0;
  int32_t hatch = 0;
};

// Stock objects.
enum : int32_t {
  WHITE_BRUSH = 0,
  LTGRAY_BRUSH = 1,
  GRAY_BRUSH = 2,
  DKGRAY_BRUSH = 3,
  BLACK_BRUSH = 4,
  NULL_BRUSH = 5,
  HOLLOW_BRUSH = 5,
  WHITE_PEN = 6,
  BLACK_PEN = 7,
  NULL_PEN = 8,
  SYSTEM_FONT = 13,
  DEFAULT_GUI_FONT = 17,
};

// Line raster operations (SetROP2).
enum : int32_t {
  R2_BLACK = 1,
  R2_NOTMERGEPEN = 2,
  R2_MASKNOTPEN = 3,
  R2_NOTCOPYPEN = 4,
  R2_MASKPENNOT = 5,
  R2_NOT = 6,
  R2_XORPEN = 7,
  R2_NOTMASKPEN = 8,
  R2_MASKPEN = 9,
  R2_NOTXORPEN = 10,
  R2_NOP = 11,
  R2_MERGENOTPEN = 12,
  R2_COPYPEN = 13,
  R2_MERGEPENNOT = 14,
  R2_MERGEPEN = 15,
  R2_WHITE = 16,
};

// Block-transfer raster operations.
enum : uint32_t {
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,
  SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046,
  NOTSRCCOPY = 0x00330008,
  NOTSRCERASE = 0x001100A6,
  DSTINVERT = 0x00550009,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062,
};

enum : int32_t { TRANSPARENT = 1, OPAQUE = 2 };
enum : int32_t { ALTERNATE = 1, WINDING = 2 };
enum : int32_t { AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2 };

// Text alignment (SetTextAlign).
enum : uint32_t {
  TA_NOUPDATECP = 0,
  TA_UPDATECP = 1,
  TA_LEFT = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_TOP = 0,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
  TA_HMASK = 6,
  TA_VMASK = 24,
};

// DrawTextA formats.
enum : uint32_t {
  DT_TOP = 0x0,
  DT_LEFT = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20,
  DT_EXPANDTABS = 0x40,
  DT_NOCLIP = 0x100,
  DT_CALCRECT = 0x400,
  DT_NOPREFIX = 0x800,
};

// Device capabilities (GetDeviceCaps).
enum : int32_t {
  TECHNOLOGY = 2,
  HORZSIZE = 4,
  VERTSIZE = 6,
  HORZRES = 8,
  VERTRES = 10,
  BITSPIXEL = 12,
  PLANES = 14,
  RASTERCAPS = 38,
  LOGPIXELSX = 88,
  LOGPIXELSY = 90,
  PHYSICALWIDTH = 110,
  PHYSICALHEIGHT = 111,
  PHYSICALOFFSETX = 112,
  PHYSICALOFFSETY = 113,
};
enum : int32_t { DT_RASDISPLAY = 1, DT_RASPRINTER = 2 };
enum : int32_t { RC_BITBLT = 1, RC_STRETCHBLT = 0x800 };

enum : int32_t { FW_NORMAL = 400, FW_BOLD = 700 };
enum : uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };

struct LogFont {
  int32_t height = 0;      // < 0 character height, > 0 cell height, 0 default
  int32_t width = 0;       // 0 the face's own
  int32_t escapement = 0;  // tenths of a degree, counter-clockwise
  int32_t orientation = 0;
  int32_t weight = FW_NORMAL;
  uint8_t italic = 0, underline = 0, strike_out = 0, char_set = ANSI_CHARSET;
  char face_name[32] = {};  // ANSI
};

struct TextMetric {
  int32_t height = 0, ascent = 0, descent = 0, internal_leading = 0, external_leading = 0;
  int32_t ave_char_width = 0, max_char_width = 0, weight = 0;
};

struct AbcWidth {
  int32_t a = 0;
  uint32_t b = 0;
  int32_t c = 0;
};

// A device-independent bitmap as a BMP file holds it: rows padded to four
// bytes, bottom-up when height is positive, a palette for 1, 4 and 8 bits
// (entries 0x00RRGGBB, as the file stores blue, green, red, reserved).
struct DibInfo {
  int32_t width = 0;
  int32_t height = 0;  // negative: top-down
  int32_t bit_count = 24;
  const uint32_t* palette = nullptr;
  int32_t palette_size = 0;
};

// The printer's document (StartDoc).
struct DocInfo {
  const char* doc_name = nullptr;  // ANSI
  const char* output = nullptr;    // a file to print into, or null
};

class DrawDC {
 public:
  virtual ~DrawDC() = default;

  // Objects. A made object stays until DeleteObject; SelectObject returns
  // the object of that kind it replaced (0 when the handle is not valid).
  virtual DcObject CreatePen(uint32_t style, int32_t width, COLORREF color) = 0;
  // Geometric or cosmetic pens with caps and joins; PS_USERSTYLE takes the
  // dash array (dash, gap, ...) in device units.
  virtual DcObject ExtCreatePen(uint32_t style, uint32_t width, const LogBrush& brush, uint32_t count,
                                const uint32_t* dashes) = 0;
  virtual DcObject CreateSolidBrush(COLORREF color) = 0;
  virtual DcObject CreateHatchBrush(int32_t hatch, COLORREF color) = 0;
  virtual DcObject CreateBrushIndirect(const LogBrush& brush) = 0;
  virtual DcObject CreateFontIndirectA(const LogFont& font) = 0;
  // A bitmap of 32-bit pixels, white, for memory contexts.
  virtual DcObject CreateCompatibleBitmap(int32_t width, int32_t height) = 0;
  virtual DcObject GetStockObject(int32_t which) = 0;
  virtual DcObject SelectObject(DcObject object) = 0;
  virtual DcObject GetCurrentObject(int32_t kind) = 0;  // 1 pen, 2 brush, 6 font, 7 bitmap
  virtual bool DeleteObject(DcObject object) = 0;

  // State.
  virtual COLORREF SetTextColor(COLORREF color) = 0;
  virtual COLORREF SetBkColor(COLORREF color) = 0;
  virtual int32_t SetBkMode(int32_t mode) = 0;
  virtual int32_t SetROP2(int32_t rop) = 0;
  virtual uint32_t SetTextAlign(uint32_t align) = 0;
  virtual int32_t SetPolyFillMode(int32_t mode) = 0;
  virtual int32_t SetArcDirection(int32_t direction) = 0;
  virtual int32_t GetArcDirection() = 0;
  virtual int32_t SaveDC() = 0;
  virtual bool RestoreDC(int32_t saved) = 0;  // -1: the last saved

  // Clip rectangles; SelectClipRect(nullptr) removes the clip.
  virtual int32_t IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual int32_t SelectClipRect(const DcRect* rect) = 0;
  virtual int32_t GetClipBox(DcRect* rect) = 0;

  // Lines and shapes.
  virtual bool MoveToEx(int32_t x, int32_t y, DcPoint* previous) = 0;
  virtual bool LineTo(int32_t x, int32_t y) = 0;
  virtual bool GetCurrentPositionEx(DcPoint* point) = 0;
  virtual bool Polyline(const DcPoint* points, int32_t count) = 0;
  virtual bool Polygon(const DcPoint* points, int32_t count) = 0;
  virtual bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual bool Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1,
                   int32_t x2, int32_t y2) = 0;
  virtual bool Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1,
                   int32_t x2, int32_t y2) = 0;
  // An arc that first draws a line from the current position to its start
  // and leaves the current position at its end.
  virtual bool ArcTo(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1,
                     int32_t x2, int32_t y2) = 0;
  virtual bool FillRect(const DcRect& rect, DcObject brush) = 0;
  virtual bool SetPixelV(int32_t x, int32_t y, COLORREF color) = 0;
  virtual COLORREF GetPixel(int32_t x, int32_t y) = 0;  // 0xFFFFFFFF outside

  // Paths: the lines, arcs and polygons between BeginPath and EndPath
  // make the path instead of painting.
  virtual bool BeginPath() = 0;
  virtual bool EndPath() = 0;
  virtual bool CloseFigure() = 0;
  virtual bool StrokePath() = 0;
  virtual bool FillPath() = 0;
  virtual bool StrokeAndFillPath() = 0;
  virtual bool AbortPath() = 0;

  // Text, ANSI bytes.
  virtual bool TextOutA(int32_t x, int32_t y, const char* text, int32_t length) = 0;
  virtual bool GetTextExtentPoint32A(const char* text, int32_t length, DcSize* size) = 0;
  virtual int32_t DrawTextA(const char* text, int32_t length, DcRect* rect, uint32_t format) = 0;
  virtual bool GetCharABCWidthsA(uint32_t first, uint32_t last, AbcWidth* widths) = 0;
  virtual bool GetTextMetricsA(TextMetric* metric) = 0;

  virtual int32_t GetDeviceCaps(int32_t index) = 0;

  // Images. A compatible context draws into the bitmap selected into it.
  virtual std::unique_ptr<DrawDC> CreateCompatibleDC() = 0;
  virtual bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, DrawDC* source, int32_t sx,
                      int32_t sy, uint32_t rop) = 0;
  virtual bool StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, DrawDC* source, int32_t sx,
                          int32_t sy, int32_t swidth, int32_t sheight, uint32_t rop) = 0;
  // Returns the number of source rows drawn, 0 on bad input.
  virtual int32_t StretchDIBits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sx, int32_t sy,
                                int32_t swidth, int32_t sheight, const void* bits, std::size_t bits_size,
                                const DibInfo& info, uint32_t rop) = 0;

  // The printer's document and pages; a context on an image accepts them
  // and does nothing.
  virtual int32_t StartDocA(const DocInfo& doc) = 0;  // > 0 on success
  virtual int32_t StartPage() = 0;
  virtual int32_t EndPage() = 0;
  virtual int32_t EndDoc() = 0;
  virtual int32_t AbortDoc() = 0;
};

// The platform's multiply-divide: a × b / c rounded half away from zero,
// -1 when c is 0 or the result does not fit.
inline int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t p = static_cast<int64_t>(a) * b;
  int64_t q = p / c, r = p % c;
  int64_t twice = (r < 0 ? -r : r) * 2;
  int64_t cc = c < 0 ? -static_cast<int64_t>(c) : c;
  if (twice >= cc) q += ((p < 0) != (c < 0)) ? -1 : 1;
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int32_t>(q);
}

}  // namespace nv::platform
