// StartPlot and EndPlot bracket one plotted page: margins against the
// printer's offsets, the window's transform onto the drawing area, the
// border, the scale caption, the title block and the picture's clip. The
// small printer services of the program's report printing sit beside them.
#include "store/draw/plot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/gis/exports_gis.h"
#include "store/model/exports_records.h"

namespace nv::store {

namespace {

// StartPlot sets it once the page has begun and EndPlot reads and clears it. It is one flag for
// the whole program, so plots cannot overlap.
bool g_job_open = false;  // a document and page were started on the printer

std::string fixed(double v, int decimals) {
  // to_chars writes a decimal point whatever the locale and adds no terminator, so the end pointer
  // gives the length: 2.5 with 3 decimals becomes "2.500".
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

bool metric_paper() {
  // A missing table counts as inch paper.
  const float* dt = draw_state().DecimalsTable;
  return dt && dt[23] != 0;
}

}  // namespace

// v is in units per inch. 99.2 ft reads "1 in = 100 ft", rounded up; on metric paper 100 m reads
// "1 mm = 3.937 m". The ratio form multiplies by the unit factor first, so 100 with a factor of 12
// gives "1:1200 ".
std::string FormatPlotScale(const char* unit, float v) {
  const std::string name = unit ? unit : "";
  if (drawing_option(48) != 0)
    return "1:" + fixed(std::ceil(v * CalcUnitFactor("DUS", name.c_str(), 1)), 0) + " ";
  if (metric_paper()) return "1 mm = " + fixed(v / 25.4, 3) + " " + name;
  return "1 in = " + fixed(std::ceil(v), 0) + " " + name;
}

}  // namespace nv::store

using namespace nv::store;
using nv::platform::DrawDC;

// Margins are in printer pixels, the window in world units. The transform is settled first because
// border, caption, title block and clip are all placed by it, and it stays in the draw state after
// the call. A successful start has to be followed by EndPlot, which lifts the clip and ends the
// printed page.
NV_EXPORT int32_t StartPlot(DrawDC* target, DrawDC* printer, int32_t left, int32_t top, int32_t right,
                            int32_t bottom, double wl, double wt, double wr, double wb, const char* font,
                            float scale, int32_t preview_width, int32_t preview_height, int32_t block_width,
                            int32_t block_height, DrawDC* logo, int32_t logo_width, int32_t logo_height,
                            int32_t logo_max_width, int32_t logo_area_height, int16_t logo_align,
                            int16_t header_lines, int16_t header_position, int16_t block_position,
                            int16_t items, const int16_t* separators, const char* labels,
                            int16_t labels_length, const char* data, int16_t data_length, int16_t sections,
                            int16_t line_spacing, const char* paper_name, const char* document_name,
                            const char* date_text, float printer_per_screen, const char* unit_name,
                            int32_t* clip_width, int32_t* clip_height, int32_t* clip_cx, int32_t* clip_cy,
                            int32_t web_map_zoom, int16_t geographic) {
  auto& s = draw_state();
  // Cleared before the first return, so EndPlot after a failed start does not end a page that was
  // not begun.
  g_job_open = false;
  if (!target || !printer) return -1;
  s.PlotFontName = font ? std::string(font, strnlen(font, 256)) : std::string();
  {
    // A fresh state supplies the default colours, so changes made for the screen do not carry over
    // to the plot.
    const DrawState fresh;
    s.ColorBlack = fresh.ColorBlack;
    s.ColorBlue = fresh.ColorBlue;
    s.ColorCyan = fresh.ColorCyan;
    s.ColorGrey = fresh.ColorGrey;
    s.ColorGreen = fresh.ColorGreen;
    s.ColorMagenta = fresh.ColorMagenta;
    s.ColorRed = fresh.ColorRed;
    s.ColorWhite = fresh.ColorWhite;
    s.ColorYellow = fresh.ColorYellow;
  }
  // Page size and offsets come from the printer even for a preview; Tx and Ty belong to the device
  // actually drawn on.
  const int32_t P = printer->GetDeviceCaps(nv::platform::LOGPIXELSY);
  const int32_t Tx = target->GetDeviceCaps(nv::platform::LOGPIXELSX);
  const int32_t Ty = target->GetDeviceCaps(nv::platform::LOGPIXELSY);
  const int32_t W = printer->GetDeviceCaps(nv::platform::PHYSICALWIDTH);
  const int32_t H = printer->GetDeviceCaps(nv::platform::PHYSICALHEIGHT);
  const int32_t ox = printer->GetDeviceCaps(nv::platform::PHYSICALOFFSETX);
  const int32_t oy = printer->GetDeviceCaps(nv::platform::PHYSICALOFFSETY);
  // No margin may be smaller than the strip the printer cannot reach.
  left = std::max(left, ox);
  right = std::max(right, ox);
  top = std::max(top, oy);
  bottom = std::max(bottom, oy);
  // A printer context counts from the corner of the printable area. Left 300 and right 300 with an
  // offset of 50 become 250 and 350: the width between them is unchanged, and W - right is still
  // the right edge.
  if (s.DrawTarget == 1) {
    left -= ox;
    top -= oy;
    right += ox;
    bottom += oy;
  }
  s.ClipLeft = wl;
  s.ClipTop = wt;
  s.ClipRight = wr;
  s.ClipBottom = wb;
  // The caption is placed from the bottom margin as it was before room for the caption is added.
  const int32_t B0 = bottom;
  if (drawing_option(27) != 0) {
    // Setting 75 is in tenths of a point: 120 is 12 points, 100 pixels at 600 per inch, and the
    // margin grows by 110.
    const int32_t hc = nv::platform::MulDiv(drawing_option(75) / 10, Ty, 72);
    bottom += to_device(1.1 * hc);
  }
  const int32_t Wd = W - left - right, Hd = H - top - bottom;
  // A drawing area of no width or height would scale the window without end.
  if (Wd <= 0) return -1;
  if (Hd <= 0) return -2;

  double w = wr - wl, h = wt - wb;
  // A given scale is kept and the window is cut about its centre if it does not fit. At 10 pixels
  // per unit an area of 4000 holds 400 units, so a window from 100 to 700 becomes 200 to 600.
  if (scale != 0) {
    if (w > Wd / scale) {
      const double c = (wl + wr) / 2, half = Wd / scale / 2;
      wl = c - half;
      wr = c + half;
      w = wr - wl;
    }
    if (h > Hd / scale) {
      const double c = (wt + wb) / 2, half = Hd / scale / 2;
      wt = c + half;
      wb = c - half;
      h = wt - wb;
    }
  }
  // The tighter direction sets the scale for both. An area of 4000 by 2000 with a window of 100 by
  // 100 has 1 below 2, so the height decides: 20 pixels per unit. Y is negative because world y
  // grows upwards and device y downwards. A window without height takes the other branch.
  const double aspect = static_cast<double>(Wd) / Hd;
  const double r = h != 0 ? w / h : aspect;
  if (r < aspect) {
    s.PixPerUnitY = scale != 0 ? -scale : -Hd / h;
    s.PixPerUnitX = -s.PixPerUnitY;
  } else {
    // A window of no size at all is shown at one printer pixel per unit.
    s.PixPerUnitX = scale != 0 ? scale : (w != 0 ? Wd / w : 1.0);
    s.PixPerUnitY = -s.PixPerUnitX;
  }
  double fx = 1, fy = 1, rho = printer_per_screen;
  if (s.DrawTarget == 2) {
    fx = W != 0 ? static_cast<double>(preview_width) / W : 1;
    fy = H != 0 ? static_cast<double>(preview_height) / H : 1;
    s.PreviewScale = static_cast<float>(static_cast<double>(P) / Ty * fy);
    rho = static_cast<double>(Ty) / P;
  } else {
    s.PreviewScale = 1;
  }
  s.WebMapZoom = static_cast<int16_t>(web_map_zoom & 0xFFFF);
  const double cx = (wl + wr) / 2, cy = (wt + wb) / 2;
  // World position of device 0, margin included, so that the window's centre lands in the middle
  // of the drawing area. With Wd 4000, left 300, 10 pixels per unit and centre 400 it is 170, and
  // the centre falls on pixel 2300.
  s.ViewLeft = cx - (Wd / 2.0 + left) / s.PixPerUnitX;
  s.ViewTop = cy - (Hd / 2.0 + top) / s.PixPerUnitY;
  s.ViewRight = s.ViewLeft + Wd / s.PixPerUnitX;
  s.ViewBottom = 2 * cy - s.ViewTop;
  s.GeoLeft = s.ViewLeft;
  s.GeoTop = s.ViewTop;
  s.GeoRight = s.ViewRight;
  s.GeoBottom = s.ViewBottom;
  // The view edges above were worked out in printer pixels, so the preview factors may only be
  // applied after them.
  if (s.DrawTarget == 2) {
    s.PixPerUnitX *= fx;
    s.PixPerUnitY *= fy;
  }

  if (s.DrawTarget == 1) {
    nv::platform::DocInfo doc;
    doc.doc_name = document_name;
    // A printer or file that cannot be opened ends the plot here, so the
    // caller can say so; a file choice the user cancelled likewise, silently.
    const int32_t job = target->StartDocA(doc);
    if (job <= 0) return job == 0 ? -4 : -3;
    target->StartPage();
    g_job_open = true;
  }
  if (drawing_option(27) != 0 || drawing_option(70) != 0) target->SetBkMode(nv::platform::TRANSPARENT);
  target->SelectObject(target->GetStockObject(nv::platform::WHITE_BRUSH));

  // Without a border b is 0, and the caption offset and clip inset that use it below vanish.
  const int32_t b = drawing_option(15) != 0 ? plot_frame_width(Ty) : 0;
  const int32_t Fl = to_device(left * fx), Ft = to_device(top * fy), Fr = to_device((W - right) * fx),
                Fb = to_device((H - bottom) * fy);
  if (drawing_option(15) != 0) {
    const DcObject pen = target->CreatePen(nv::platform::PS_SOLID, b, 0);
    const DcObject old = target->SelectObject(pen);
    const nv::platform::DcPoint frame[5] = {{Fl, Ft}, {Fr, Ft}, {Fr, Fb}, {Fl, Fb}, {Fl, Ft}};
    target->Polyline(frame, 5);
    // The old pen goes back first, because GDI does not delete an object properly while it is
    // selected.
    target->SelectObject(old);
    target->DeleteObject(pen);
  }

  // The scale: units of the named length per inch of the target.
  double v;
  const std::string unit = unit_name ? unit_name : "";
  // In degrees the width has no fixed length, so the great-circle distance across the middle
  // latitude stands for it. A zero distance or factor gives scale 0 instead of a division.
  if (geographic != 0) {
    const double m = (s.GeoTop + s.GeoBottom) / 2;
    const double d = CalcGreatCircleDist(s.GeoLeft, m, s.GeoRight, m, 0, 0);
    const double f = CalcUnitFactor("LUS", unit.c_str(), 0);
    v = d != 0 && f != 0 ? (Tx / (Wd / d)) / f : 0;
  } else {
    v = s.PixPerUnitX != 0 ? Tx / s.PixPerUnitX : 0;
  }
  if (drawing_option(27) != 0) {
    nv::platform::LogFont lf{};
    std::strncpy(lf.face_name, s.PlotFontName.c_str(), sizeof lf.face_name - 1);
    lf.weight = to_device((drawing_option(78) != 0 ? 700 : 400) * s.PreviewScale);
    // A negative height asks GDI for the character height without internal leading. Zero would let
    // it choose a size of its own, hence the -1 below.
    lf.height = -to_device(std::ceil(s.PreviewScale * (drawing_option(75) / 10 * Ty / 72)));
    if (lf.height == 0) lf.height = -1;
    std::string caption = std::string(document_name ? document_name : "") + " - Approximate Scale " +
                          FormatPlotScale(unit.c_str(), static_cast<float>(v));
    if (paper_name && *paper_name) caption = caption + " @ " + paper_name;
    const int32_t x = block_position == 1 ? to_device((left - block_width) * fx) : Fl;
    // lf.height is negative, so this lifts the text above the original margin. With H 6600, B0
    // 300, height -100 and b 4 it starts at 6202, inside the strip added to the bottom margin.
    double yy = b / 2.0 - B0 + lf.height + H;
    if (block_position == 4) yy += block_height;
    const int32_t y = to_device(yy * fy);
    const DcObject f = target->CreateFontIndirectA(lf);
    const DcObject old = target->SelectObject(f);
    target->SetTextAlign(nv::platform::TA_TOP | nv::platform::TA_LEFT);
    target->TextOutA(x, y, caption.data(), static_cast<int32_t>(caption.size()));
    target->SelectObject(old);
    target->DeleteObject(f);
  }

  if (drawing_option(70) != 0 && block_position != 0) {
    PlotPage page{left, top, right, bottom, W, H, fx, fy, Ty};
    TitleBlockArgs a;
    a.width = block_width;
    a.height = block_height;
    a.logo = logo;
    a.logo_w = logo_width;
    a.logo_h = logo_height;
    a.logo_max_w = logo_max_width;
    a.logo_area_h = logo_area_height;
    a.logo_align = logo_align;
    a.header_lines = header_lines;
    a.header_pos = header_position;
    a.position = block_position;
    a.items = items;
    a.separators = separators;
    a.labels = labels;
    a.labels_len = labels_length;
    a.data = data;
    a.data_len = data_length;
    a.sections = sections;
    a.spacing = line_spacing;
    a.paper = paper_name;
    a.date = date_text;
    a.rho = static_cast<float>(rho);
    a.unit = unit_name;
    a.scale_value = v;
    DrawTitleBlock(target, page, a);
  }

  int32_t x1 = to_device((wl - s.ViewLeft) * s.PixPerUnitX), y1 = to_device((wt - s.ViewTop) * s.PixPerUnitY);
  int32_t x2 = to_device((wr - s.ViewLeft) * s.PixPerUnitX), y2 = to_device((wb - s.ViewTop) * s.PixPerUnitY);
  // Where the picture reaches a margin, half the border's width is taken off so that it does not
  // paint over the line: 2 pixels for a border of 4.
  if (x1 == left) x1 += b / 2;
  if (y1 == top) y1 += b / 2;
  if (x2 == W - right) x2 -= b / 2;
  if (y2 == H - bottom) y2 -= b / 2;
  const nv::platform::DcRect clip{x1, y1, x2, y2};
  // Set last, since border, caption and title block reach outside the picture and would be cut.
  target->SelectClipRect(&clip);
  // Each output may be null; on the error returns above they are left as they were.
  if (clip_width) *clip_width = x2 - x1;
  if (clip_height) *clip_height = y2 - y1;
  if (clip_cx) *clip_cx = (x1 + x2) / 2;
  if (clip_cy) *clip_cy = (y1 + y2) / 2;
  return 1;
}

// The clip is lifted for previews too, but page and document end only on the printer and only if
// StartPlot began them.
NV_EXPORT int32_t EndPlot(DrawDC* dc) {
  if (!dc) return 1;
  dc->SelectClipRect(nullptr);
  if (draw_state().DrawTarget == 1 && g_job_open) {
    dc->EndPage();
    dc->EndDoc();
  }
  g_job_open = false;
  return 1;
}

NV_EXPORT int32_t GetPlotMetrics(DrawDC* dc, int32_t* dpi_x, int32_t* dpi_y, int32_t* offset_x,
                                 int32_t* offset_y) {
  // The result is -1 with or without a context; without one the outputs stay untouched.
  if (!dc) return -1;
  if (dpi_x) *dpi_x = dc->GetDeviceCaps(nv::platform::LOGPIXELSX);
  if (dpi_y) *dpi_y = dc->GetDeviceCaps(nv::platform::LOGPIXELSY);
  if (offset_x) *offset_x = dc->GetDeviceCaps(nv::platform::PHYSICALOFFSETX);
  if (offset_y) *offset_y = dc->GetDeviceCaps(nv::platform::PHYSICALOFFSETY);
  return -1;
}

NV_EXPORT int32_t PrinterTransparent(DrawDC* dc) { return dc ? dc->SetBkMode(nv::platform::TRANSPARENT) : 0; }

// The caller's buffer has to hold the device name and its terminator. A null block gives an empty
// name.
NV_EXPORT void GetPrinterName(const void* devnames, char* name) {
  if (!name) return;
  if (!devnames) {
    *name = 0;
    return;
  }
  // The block's words are offsets in characters from its start; the second
  // names the device.
  uint16_t words[4];
  // Copied out so that the block needs no particular alignment.
  std::memcpy(words, devnames, sizeof words);
  const char* device = static_cast<const char*>(devnames) + words[1];
  std::strcpy(name, device);
}
