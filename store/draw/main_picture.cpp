// DrawPict: the sizes that depend on the device and the view, derived once,
// then the link, node, customer, user-text and user-graphics passes in that
// order; Esc in any of the first four ends the picture.
#include "store/draw/main_picture.h"

#include <cmath>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/draw/label_layout.h"
#include "store/draw/passes.h"
#include "store/draw/user_graphics_draw.h"
#include "store/draw/user_text_draw.h"
#include "store/model/records_state.h"

namespace nv::store {

PictPasses& pict_passes() {
  static PictPasses p{DrawPipes, DrawNodes, DrawCusts, DrawUserText, DrawUserGraphics};
  return p;
}

void reset_pict_passes() {
  pict_passes() = PictPasses{DrawPipes, DrawNodes, DrawCusts, DrawUserText, DrawUserGraphics};
}

}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t DrawPict(int32_t first_pipe, int32_t last_pipe, int32_t first_node, int32_t last_node,
                           int32_t first_cust, int32_t last_cust, int32_t first_text, int32_t last_text,
                           int32_t first_graphic, int32_t last_graphic, int32_t highlight_pass,
                           int16_t* pipe_colors, int16_t* node_colors, int16_t* cust_colors,
                           int32_t overview) {
  auto& s = draw_state();
  nv::platform::DrawDC* dc = s.DrawDC;
  s.LabelFontAngle = 0;
  if (!dc) return -1;
  const PictPasses& pass = pict_passes();
  const bool paper = on_paper();
  const int16_t hp = static_cast<int16_t>(highlight_pass & 0xFFFF);

  s.ViewHeight = static_cast<float>(s.ViewTop - s.ViewBottom);
  const float view_width = static_cast<float>(s.ViewRight - s.ViewLeft);
  const int16_t dpi_x = static_cast<int16_t>(dc->GetDeviceCaps(nv::platform::LOGPIXELSX));
  const int16_t dpi_y = static_cast<int16_t>(dc->GetDeviceCaps(nv::platform::LOGPIXELSY));
  const int16_t mean_dpi = static_cast<int16_t>((dpi_x + dpi_y) / 2);
  const COLORREF background = paper ? 0xFFFFFF : static_cast<COLORREF>(view_setting(5)) & 0xFFFFFF;
  const int16_t print_black = static_cast<int16_t>(drawing_option(7) & 0xFFFF);
  const bool metric = drawing_option(88) != 0;

  const float sz = static_cast<float>(view_setting(0) * 0.1f);
  s.SymbolSize =
      sz < 0 ? static_cast<float>(-sz * s.ViewHeight * 0.01) : static_cast<float>(sz * s.CoordPerLength);

  float print_scale = 1;
  if (paper) {
    const float ppu = static_cast<float>(std::fabs(s.PixPerUnitY));
    const double per = static_cast<double>(ppu) * s.SymbolSize;
    // Without a symbol size nothing is scaled by it; keep paper sizes as given.
    if (per != 0) {
      print_scale = static_cast<float>(drawing_option(6) * 0.001 * mean_dpi / per);
      if (metric) print_scale = static_cast<float>(print_scale * 0.03937);
      if (s.DrawTarget == 2) print_scale *= s.PreviewScale;
    }
    print_scale = within_picture(print_scale);
  }
  s.LabelNorthAngle = static_cast<float>((90 - view_setting(120) * 0.1) * 0.017453292);

  int16_t node_mode = 0;
  if (view_setting(109) == 0) {
    if (s.FoundNode != 0) {
      first_node = last_node = s.FoundNode;
      node_mode = 1;
    }
  } else {
    node_mode = 1;
    const int32_t limit = view_setting(149);
    // Nodes coloured by value are drawn at every scale: the legend names their colours.
    if (limit != 0 && limit < s.ViewDiagLength && s.CodedKind != 300)
      node_mode = view_setting(16) != 0 ? -1 : 0;
  }

  int16_t n = static_cast<int16_t>(view_setting(10));
  if (n > 97) n = 2;
  float line_scale = 1;
  int16_t pen_width = n;
  if (paper) {
    line_scale = n != 0 ? static_cast<float>(drawing_option(8) * 0.001 * mean_dpi / n) : 0;
    if (metric) line_scale = static_cast<float>(line_scale * 0.03937);
    if (line_scale == 0) line_scale = 1;
    if (s.DrawTarget == 2) line_scale *= s.PreviewScale;
    pen_width = static_cast<int16_t>(n * line_scale);
  }

  const DcObject leader = dc->CreatePen(nv::platform::PS_SOLID, 1, 0);
  // The item labels are placed once the items are drawn, clear of them. A
  // picture of every item places them anew; one of a few items drawn
  // again puts them where the last whole picture did.
  const auto& rec = records();
  const bool whole = first_pipe <= 1 && last_pipe >= rec.pdt.count && first_node <= 1 &&
                     last_node >= rec.ndt.count && first_cust <= 1 && last_cust >= rec.cdt.count;
  // With no kind of item labelled there is nothing to place, and the
  // passes note nothing for it.
  const bool labelled = view_setting(43) != 0 || view_setting(44) != 0 || view_setting(45) != 0;
  LabelLayout& layout = label_layout();
  layout.begin(overview == 0 && labelled ? dc : nullptr, whole, !paper);
  bool labels_done = false;
  auto finish_labels = [&] {
    if (labels_done) return;
    labels_done = true;
    layout.finish();
  };
  auto done = [&]() {
    finish_labels();
    dc->DeleteObject(leader);
    return -1;
  };
  if (pass.pipes &&
      pass.pipes(first_pipe, last_pipe, hp, pipe_colors, print_black, dpi_y, background, view_width,
                 print_scale, line_scale, pen_width, leader, node_mode, static_cast<int16_t>(overview)) != 0)
    return done();
  if (node_mode != 0 && first_node != 0 && last_node != 0 && pass.nodes &&
      pass.nodes(leader, first_node, last_node, hp, node_colors, print_black, dpi_y, background, print_scale,
                 pen_width, node_mode) != 0)
    return done();

  int16_t cust_mode = 0;
  if (view_setting(32) == 0) {
    if (s.FoundCust != 0) {
      first_cust = last_cust = s.FoundCust;
      cust_mode = 1;
    }
  } else {
    cust_mode = 1;
    const int32_t limit = view_setting(126);
    if (limit != 0 && limit < s.ViewDiagLength && s.CodedKind != 400)
      cust_mode = view_setting(16) != 0 ? -1 : 0;
  }
  if (cust_mode != 0 && first_cust != 0 && last_cust != 0 && pass.custs &&
      pass.custs(first_cust, last_cust, hp, cust_colors, print_black, dpi_y, mean_dpi, background, pen_width,
                 leader, cust_mode) != 0)
    return done();
  finish_labels();
  if (view_setting(28) != 0 && first_text != 0 && last_text != 0 && pass.texts &&
      pass.texts(first_text, last_text, print_black, background, highlight_pass) != 0)
    return done();
  if (view_setting(33) != 0 && first_graphic != 0 && last_graphic != 0 && pass.graphics)
    pass.graphics(first_graphic, last_graphic, highlight_pass, print_black, background, line_scale, n);
  return done();
}
