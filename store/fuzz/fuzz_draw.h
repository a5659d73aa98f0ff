// Drawing what a reader read, as the editor's repaint does: the background
// layers, then the items with their labels, user texts and user graphics,
// into a QPainter context over an image. Faults of a hostile file often
// show only here: the readers keep values that the passes turn into
// device coordinates, font sizes, angles and array positions.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "platform/fuzz/fuzz_input.h"
#include "platform/qt/qt_dc.h"
#include "store/nv10gdi.h"

namespace nv::fuzz {

// An offscreen application for the fonts and images, and quiet hooks.
inline void start_draw_fuzz() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  (void)app;
  NvSetPlatformHooks(quiet_hooks());
}

// The program's arrays as a new model's view has them (the built-in
// graphic settings), with three label lines on every kind at any zoom and
// a few of each kind's label codes, and user texts, graphics and layers
// shown.
struct FuzzDrawSettings {
  int32_t options[101] = {};
  int32_t view[201] = {};
  float decimals[41] = {};
  FuzzDrawSettings() {
    const std::pair<int, int32_t> drawing[] = {{2, 30},  {3, 1},   {4, 200}, {5, 9},  {6, 100}, {7, 1},
                                               {8, 10},  {10, 1},  {15, 1},  {16, 1}, {17, 3},  {18, 15},
                                               {19, 30}, {20, 30}, {21, 1},  {27, 1}, {29, 10}, {30, 1},
                                               {31, 1},  {49, -1}, {79, 1},  {81, 1}};
    for (const auto& [i, v] : drawing) options[i] = v;
    for (int i = 11; i <= 14; ++i) options[i] = 1000;
    const std::pair<int, int32_t> settings[] = {
        {0, 100},       {1, 16711935},   {2, 16711680}, {4, 1},      {5, 16777215}, {6, 9},     {7, -1},
        {8, 1},         {9, 16711680},   {10, 1},       {11, 65535}, {21, 2},       {23, 1},    {24, 300},
        {25, 16711680}, {26, 1},         {27, 1},       {28, 1},     {29, 65280},   {30, 400},  {31, 65280},
        {32, 1},        {33, 1},         {35, -300},    {39, 1},     {40, 1},       {41, 1},    {42, 1},
        {109, 1},       {110, 1},        {111, 1},      {114, 1},    {119, -50},    {120, 900}, {121, 900},
        {124, 10000},   {125, 12632256}, {137, 1},      {139, 1},    {148, 1}};
    for (const auto& [i, v] : settings) view[i] = v;
    for (int i = 46; i <= 48; ++i) view[i] = 16777215;
    view[3] = view[144] = 1'000'000'000;  // labels at any view size
    view[43] = view[44] = view[45] = 3;
    const int32_t nodes[] = {301, 302, 310}, pipes[] = {1, 5, 20}, custs[] = {401, 410, 420};
    for (int i = 0; i < 3; ++i) {
      view[69 + i] = nodes[i];
      view[49 + i] = pipes[i];
      view[89 + i] = custs[i];
    }
    for (float& d : decimals) d = 2;
  }
};

// A window over the given extents as the editor's Zoom All fits one: a
// tenth more on each side, at the picture's aspect.
inline void fit_window(double min_x, double min_y, double max_x, double max_y, double& left, double& top,
                       double& right, double& bottom, int w, int h) {
  double ew = max_x - min_x, eh = max_y - min_y;
  if (ew == 0 && eh == 0) ew = eh = 1;
  const double a = double(w) / h, r = eh == 0 ? a : ew / eh;
  double hw, hh;
  if (a <= r) {
    hw = 1.2 * ew / 2;
    hh = hw / a;
  } else {
    hh = 1.2 * eh / 2;
    hw = a * hh;
  }
  const double cx = (min_x + max_x) / 2, cy = (min_y + max_y) / 2;
  left = cx - hw, right = cx + hw, bottom = cy - hh, top = cy + hh;
}

// Zoom All: the items' and the layers' extents.
inline void fit_extents(double& left, double& top, double& right, double& bottom, int w, int h) {
  double max_x = -1e9, max_y = -1e9, min_x = 1e9, min_y = 1e9;
  CalcMaxXYS(&max_x, &max_y, &min_x, &min_y);
  double ix = -1e9, iy = -1e9, nx = 1e9, ny = 1e9;
  CalcMaxIMG(&ix, &iy, &nx, &ny, 0);
  if (ix >= nx && iy >= ny) {
    max_x = std::max(max_x, ix), max_y = std::max(max_y, iy);
    min_x = std::min(min_x, nx), min_y = std::min(min_y, ny);
  }
  fit_window(min_x, min_y, max_x, max_y, left, top, right, bottom, w, h);
}

// A zoom on the first nodes, where their labels have room; false without nodes.
inline bool fit_first_nodes(double& left, double& top, double& right, double& bottom, int w, int h) {
  char b[257] = {};
  const double n = GetNdtVal(0, b, 368);
  if (!(n >= 1)) return false;
  double max_x = -1e300, max_y = -1e300, min_x = 1e300, min_y = 1e300;
  for (int32_t i = 1; i <= std::min(n, 5.0); ++i) {
    const double x = GetNdtVal(i, b, 321), y = GetNdtVal(i, b, 322);
    max_x = std::max(max_x, x), max_y = std::max(max_y, y);
    min_x = std::min(min_x, x), min_y = std::min(min_y, y);
  }
  fit_window(min_x, min_y, max_x, max_y, left, top, right, bottom, w, h);
  return true;
}

// One repaint of the given window: layers, then every item.
inline void draw_window(nv::platform::DrawDC& dc, FuzzDrawSettings& s, double left, double top, double right,
                        double bottom, int w, int h) {
  SetDrawVars(0, &dc, nullptr, 1.0f, s.options, s.view, s.decimals, nullptr, 0, 0, 0, 0, 0,
              std::hypot(right - left, top - bottom));
  SetNVGDIScale(left, top, right, bottom, w, h, 1.0f, static_cast<float>(top - bottom));
  DrawBackGround(nullptr, nullptr, 0, 0);
  auto count = [](double v) { return std::isfinite(v) && v > 0 && v < 2e9 ? int32_t(v) : 0; };
  char b[257] = {};
  const int32_t pipes = count(GetPdtVal(0, b, 100)), nodes = count(GetNdtVal(0, b, 368)),
                custs = count(GetCdtVal(1, b, 448)), texts = count(GetGtxVal(0, b, 615)),
                graphics = count(GetUgdVal(0, 726));
  int16_t pf = 1, nf = 1, cf = 1;
  // The highlight pass too, for the highlighted items a file may bring.
  for (int32_t pass : {0, 1})
    DrawPict(1, pipes, 1, nodes, 1, custs, 1, texts, 1, graphics, pass, &pf, &nf, &cf, 0);
}

// Draws what the store holds over its extents, over a fixed window and
// over its first nodes.
inline void draw_everything() {
  constexpr int kW = 320, kH = 240;
  static QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  // The store keeps the arrays' addresses between repaints.
  static FuzzDrawSettings s;
  {
    nv::platform::QtDc dc(&image);
    double l = 0, t = 0, r = 0, b = 0;
    fit_extents(l, t, r, b, kW, kH);
    draw_window(dc, s, l, t, r, b, kW, kH);
    draw_window(dc, s, 0, 750, 1000, 0, kW, kH);
    if (fit_first_nodes(l, t, r, b, kW, kH)) {
      // Their labels shown, as the label command shows them, whatever the
      // file's own switches: the placement reads the file's offsets and angles.
      char text[257] = {};
      const auto upto = [&](double n) {
        return std::isfinite(n) ? static_cast<int32_t>(std::min(n, 5.0)) : 0;
      };
      for (int32_t i = 1; i <= upto(GetNdtVal(0, text, 368)); ++i) SetNdtVal(i, 326, "", 1);
      for (int32_t i = 1; i <= upto(GetPdtVal(0, text, 100)); ++i) SetPdtVal(i, 26, "", 1);
      for (int32_t i = 1; i <= upto(GetCdtVal(1, text, 448)); ++i) SetCdtVal(i, 411, "", 1);
      draw_window(dc, s, l, t, r, b, kW, kH);
    }
  }
  // No context outlives its image.
  SetDrawVars(0, nullptr, nullptr, 1.0f, s.options, s.view, s.decimals, nullptr, 0, 0, 0, 0, 0, 0);
}

}  // namespace nv::fuzz
