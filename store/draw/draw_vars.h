// The drawing engine's state: the device context the program hands over,
// its settings arrays (read in place), the view transform and projections,
// and the small services every pass uses (transform, rotated points, the
// visibility test and clipper, colours, label fonts, the repaint pump).
// The model store reads its switches and default colours here too.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/dc.h"
#include "platform/num_text.h"

namespace nv::store {

using nv::platform::COLORREF;
using nv::platform::DcObject;
using nv::platform::DcPoint;

struct DrawState {
  int16_t DrawTarget = 0;  // 0 screen, 1 printer, 2 plot preview
  nv::platform::DrawDC* DrawDC = nullptr;
  void* ViewWnd = nullptr;
  void* EditorWnd = nullptr;
  float LoadFactor = 1.0f;
  const int32_t* DrawOptions = nullptr;  // Drawing_Options[0..100]
  const int32_t* ViewOptions = nullptr;  // Tab_Settings_Copy[0..200]
  const float* DecimalsTable = nullptr;  // Decimals_Table[0..40]
  int32_t FoundNode = 0, FoundCust = 0;
  int16_t IsoView = 0;
  int16_t ProjMode = 0;  // 0 plan, 1 isometric, 2 web map, 3 degrees
  int16_t WebMapZoom = 0;
  int16_t DevCode = 0;
  double ViewDiagLength = 0;
  double ViewLeft = 0, ViewTop = 0, ViewRight = 0, ViewBottom = 0;
  double PixPerUnitX = 0, PixPerUnitY = 0;
  int32_t ViewWidthPx = 0, ViewHeightPx = 0;  // the picture's size, as SetNVGDIScale got it
  double ClipLeft = 0, ClipTop = 0, ClipRight = 0, ClipBottom = 0;
  double GeoLeft = 0, GeoTop = 0, GeoRight = 0, GeoBottom = 0;
  float LengthPerPixel = 0;
  double PixPerLengthY = 0, CoordPerLength = 0;
  float ViewHeight = 0, SymbolSize = 0, LabelNorthAngle = 0;
  float PreviewScale = 1.0f;
  // The kind the picture colours by value (300 nodes, 400 customers, 0
  // pipes; -1 none): its symbols stay big enough to see the colours the
  // legend names.
  int16_t CodedKind = -1;
  DcObject LabelFont = 0, LabelFontPrev = 0;
  int16_t LabelFontAngle = 0;
  // The label fonts the drawers made, one per escapement, kept for the pass
  // (labels along pipes come at every angle, and most angles again), with
  // the description they were made from but for the escapement.
  struct KeptFont {
    int32_t escapement = 0;
    DcObject font = 0;
  };
  std::array<KeptFont, 3600> LabelFonts{};  // by escapement, in tenths of a degree, modulo a turn
  int32_t LabelFontCount = 0;
  nv::platform::LogFont LabelFontsOf;
  bool LabelFontKept = false;  // LabelFont is one of them
  float ArrowHeadLength = 0;
  float MinArrowFlow = 0;  // the smallest |flow| with an arrow (pipe pass)
  float PipeLabelHeight = 0, PipeLabelGap = 0, PipeLabelStep = 0;  // world units (pipe pass)
  // How far the chevrons in the middle of pipes reach either side of the
  // line, 0 while none are drawn: a default-placed pipe label keeps its
  // gap from that and not from the line (world units, pipe pass).
  float PipeArrowClearance = 0;
  float NodeLabelHeight = 0;                           // world units (node pass)
  float CustLabelHeight = 0, CustLabelNorthAngle = 0;  // customer pass
  COLORREF ColorBlack = 0x000000, ColorBlue = 0xFF0000, ColorCyan = 0xFFFF00, ColorGrey = 0x7F7F7F,
           ColorGreen = 0x00FF00, ColorMagenta = 0xFF00FF, ColorRed = 0x0000FF, ColorWhite = 0xFFFFFF,
           ColorYellow = 0x00FFFF;
  std::string PlotFontName = "Arial";
};

// Inline, as every point and item of a pass reads the state.
namespace detail {
extern DrawState the_draw_state;
}
inline DrawState& draw_state() { return detail::the_draw_state; }
void reset_draw_state();

// Elements of the program's arrays; 0 when the program has not handed one over.
inline int32_t drawing_option(int element) {
  const int32_t* a = draw_state().DrawOptions;
  return a && element >= 0 && element <= 100 ? a[element] : 0;
}
inline int32_t view_setting(int setting) {
  const int32_t* a = draw_state().ViewOptions;
  return a && setting >= 0 && setting <= 200 ? a[setting] : 0;
}
inline bool on_paper() { return draw_state().DrawTarget != 0; }

// ---- what the model store reads

// View settings the store reads: switches and default colours.
enum ViewSetting : int {
  kNodeSymbolSize = 0,
  kNodeColor = 1,
  kPipeColor = 2,
  kSymbolLinkColor = 9,
  kLineWidth = 10,
  kPipeColorSource = 19,
  kValveNodeColor = 25,
  kTextsShown = 28,
  kCustomerSymbolSize = 30,
  kCustomerColor = 31,
  kCustomersShown = 32,
  kGraphicsShown = 33,
  kLineStyle = 111,
  kVerticesShown = 114,
};

// The store's colour-coding defaults, from the view settings.
struct DrawSettings {
  int32_t node_color;        // default node colour
  int32_t node_hyd_color;    // default colour of valve nodes (nonzero hydraulic type)
  int32_t customer_color;    // default customer colour
  int32_t pipe_color;        // default pipe colour
  int32_t other_link_color;  // colour of links drawn as symbols
  int16_t line_thickness;
  int16_t line_style;
  int16_t color_source;  // -2 pipe table, -3 facility, 0 or -1 none
};

inline constexpr int kCustomerLoadDecimals = 25;

float design_factor();
DrawSettings draw_settings();
int decimals_of(int value_kind);

// ---- transform and projections

// Device coordinates are truncated towards zero and held within ±2^30, so
// far points and the web map's -99999999 marker stay defined.
inline constexpr double kDeviceLimit = nv::platform::kIntClampLimit;
inline int32_t to_device(double v) { return nv::platform::to_int_clamped(v); }
// Unrounded, unlimited.
inline double device_x(double x) { return (x - draw_state().ViewLeft) * draw_state().PixPerUnitX; }
inline double device_y(double y) { return (y - draw_state().ViewTop) * draw_state().PixPerUnitY; }
void WorldToDevice(double x, double y, int32_t* X, int32_t* Y);
DcPoint WorldToDevicePt(double x, double y);

// Projects a model point as ProjMode asks: isometric with elevation z; in
// the web map through CalcGeoY_ (own extents) or CalcGeoY (the view's).
enum class GeoY { kNone, kOwnExtents, kView };
void project_point(double& x, double& y, float z, GeoY geo);

// Angle reduction of the engine: beyond a full turn, by whole turns in single precision.
float reduce_angle(float a);

DcPoint RotatedPoint(float z, float a, float length, int16_t web_flag, double x, double y);
int32_t RotatedPointOut(float z, float a, float length, int32_t* X, int32_t* Y, double x, double y);
DcPoint RotatedPointFlat(float a, float length, double x, double y);
int32_t RotatedPointFlatOut(float a, float length, int32_t* X, int32_t* Y, double x, double y);
DcPoint PolarOffset(double angle, double length, int32_t X, int32_t Y);

int32_t PointOutsideView(double x, double y);
int32_t ClipLineToView(double& x1, double& y1, double& x2, double& y2);
int32_t DrawWorldLine(int16_t clip, double x1, double y1, double x2, double y2);

// MoveToEx and LineTo on device points kept in double precision: a segment
// reaching far outside is cut first, so it keeps its direction.
class DeviceLine {
 public:
  explicit DeviceLine(nv::platform::DrawDC* dc) : dc_(dc) {}
  void move(double X, double Y);
  void line(double X, double Y);
  void move_world(double x, double y) { move(device_x(x), device_y(y)); }
  void line_world(double x, double y) { line(device_x(x), device_y(y)); }

 private:
  nv::platform::DrawDC* dc_;
  double x_ = 0, y_ = 0;
  bool placed_ = false;  // the context's position is (x_, y_)
};

// ---- colours, fonts, pump

COLORREF ContrastColor(COLORREF color, COLORREF background);
COLORREF HighlightColor(COLORREF color);

void MakeLabelFont(nv::platform::LogFont* font, float screen_size, int16_t screen_bold, int16_t screen_mode,
                   float paper_size, int16_t paper_bold, int16_t paper_mode, int32_t dpi);

int32_t RepaintAndPollEsc(void* window);

// The world size under which an item's symbol (and with it its label) is
// left out: 5 pixels on the screen, and on paper what 5 screen pixels are
// there (5/96 inch of the sheet), so that a plot follows the screen's rule
// at its own scale.
double smallest_symbol(int32_t dpi_y);

// The passes' repaint cadence: every (last - first) × Drawing_Options 29 / 100
// items (at least 1), on the screen only.
class RepaintPump {
 public:
  RepaintPump(int32_t first, int32_t last);
  // Counts one item; the Esc poll's result when the pump ran (-1 stops).
  int32_t tick();
  int32_t interval() const { return interval_; }
  // The end of a pass not stopped by Esc: a last repaint for what is still
  // pending on the screen, and the pass's colour flag cleared.
  void finish(int16_t* refresh_colors);

 private:
  int32_t interval_ = 1, count_ = 0;
};

}  // namespace nv::store
