// The printed plot: the page set up by StartPlot (margins, the world-to-
// paper transform, border, scale caption, title block, picture clip), the
// scale text, and the title block drawn inside it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dc.h"

namespace nv::store {

// The page of one plot in printer pixels, with the preview's factors.
struct PlotPage {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // margins
  int32_t W = 0, H = 0;                              // physical page
  double fx = 1, fy = 1;
  int32_t Ty = 0;  // the target's vertical resolution
};

// What the program hands over for the title block.
struct TitleBlockArgs {
  int32_t width = 0, height = 0;
  nv::platform::DrawDC* logo = nullptr;
  int32_t logo_w = 0, logo_h = 0, logo_max_w = 0, logo_area_h = 0;
  int16_t logo_align = 0, header_lines = 0, header_pos = 0, position = 0, items = 0;
  const int16_t* separators = nullptr;  // 1 to items
  const char* labels = nullptr;
  int16_t labels_len = 0;
  const char* data = nullptr;
  int16_t data_len = 0;
  int16_t sections = 0, spacing = 100;
  const char* paper = nullptr;
  const char* date = nullptr;
  float rho = 1;  // legend pen widths: printer pixels per screen pixel
  const char* unit = nullptr;
  double scale_value = 0;  // the plot's scale, units per inch
};

std::string FormatPlotScale(const char* unit, float v);
// The border and frame width: element 2 (thousandths of an inch, or of a
// millimetre on metric paper) at the target's resolution, at least 1.
int32_t plot_frame_width(int32_t ty);
void DrawTitleBlock(nv::platform::DrawDC* dc, const PlotPage& page, const TitleBlockArgs& args);
int32_t CopyLogoBitmap(nv::platform::DrawDC* source, nv::platform::DrawDC* target, int32_t width,
                       int32_t height, int32_t x, int32_t y, int32_t w, int32_t h);

}  // namespace nv::store

extern "C" {
// 1 when the page is set up; -1 and -2 for margins the page cannot hold
// (left or right, top or bottom); on the printer, -3 when the printer or
// file refused the document and -4 when the user named no file.
int32_t StartPlot(nv::platform::DrawDC* target, nv::platform::DrawDC* printer, int32_t left, int32_t top,
                  int32_t right, int32_t bottom, double window_left, double window_top, double window_right,
                  double window_bottom, const char* font, float scale, int32_t preview_width,
                  int32_t preview_height, int32_t block_width, int32_t block_height,
                  nv::platform::DrawDC* logo, int32_t logo_width, int32_t logo_height, int32_t logo_max_width,
                  int32_t logo_area_height, int16_t logo_align, int16_t header_lines, int16_t header_position,
                  int16_t block_position, int16_t items, const int16_t* separators, const char* labels,
                  int16_t labels_length, const char* data, int16_t data_length, int16_t sections,
                  int16_t line_spacing, const char* paper_name, const char* document_name,
                  const char* date_text, float printer_per_screen, const char* unit_name, int32_t* clip_width,
                  int32_t* clip_height, int32_t* clip_cx, int32_t* clip_cy, int32_t web_map_zoom,
                  int16_t geographic);
int32_t EndPlot(nv::platform::DrawDC* dc);
int32_t GetPlotMetrics(nv::platform::DrawDC* dc, int32_t* dpi_x, int32_t* dpi_y, int32_t* offset_x,
                       int32_t* offset_y);
int32_t PrinterTransparent(nv::platform::DrawDC* dc);
void GetPrinterName(const void* devnames, char* name);
}
