// The node pass of the main picture: the symbols of the nodes the link pass
// (or the store) asked for, their flags and load flags, highlight boxes and
// labels; and the node symbol size the label commands measure with.
#include <cmath>

#include "platform/export.h"
#include "store/draw/display_marks.h"
#include "store/draw/draw_vars.h"
#include "store/draw/exports_draw.h"
#include "store/draw/flags.h"
#include "store/draw/label_draw.h"
#include "store/draw/label_layout.h"
#include "store/draw/pass_objects.h"
#include "store/draw/passes.h"
#include "store/draw/symbols.h"
#include "store/model/records_state.h"

namespace nv::store {

using nv::platform::COLORREF;

// Visits the range once, settling colour, size, highlight and flags node by node. node_mode 1
// draws symbols and labels; a negative mode leaves only flags and highlight boxes. Returns 0 when
// the range is done or nothing could be started, else the value with which the pump stopped it.
int16_t DrawNodes(nv::platform::DcObject leader_pen, int32_t first, int32_t last, int16_t highlight_pass,
                  int16_t* refresh_colors, int16_t print_black, int16_t dpi_y, COLORREF background,
                  float print_scale, int16_t pen_width, int16_t node_mode) {
  auto& st = draw_state();
  auto* dc = st.DrawDC;
  auto& r = records();
  if (!dc) return 0;
  const bool paper = on_paper();

  nv::platform::LogFont font;
  st.LabelFontAngle = -1;
  PassFont pass_font(dc, &font, {6, 40, 150, 73, 76, 85}, dpi_y);
  if (!pass_font.ok()) return 0;
  st.NodeLabelHeight = pass_font.line_height();
  int16_t labels = static_cast<int16_t>(view_setting(44));
  if (paper && drawing_option(79) == 0) labels = 0;
  if (!paper && view_setting(3) < st.ViewDiagLength) labels = 0;
  if (pass_font.too_small()) labels = 0;

  const COLORREF default_colour = paper ? st.ColorBlack : static_cast<COLORREF>(view_setting(1));
  PassObjects obj(dc);
  obj.solid_pen(pen_width, default_colour);
  obj.solid_brush(default_colour);
  RepaintPump pump(first, last);
  // What is drawn is noted for the labels only while a picture places them.
  LabelLayout& layout = label_layout();
  // Read once before the loop; it is false when DrawPict began the layout without a context.
  const bool noting = layout.active();
  const uint32_t old_align = dc->SetTextAlign(nv::platform::TA_LEFT | nv::platform::TA_TOP);
  const COLORREF old_text = dc->SetTextColor(
      (paper && print_black != 0 ? st.ColorBlack : static_cast<COLORREF>(view_setting(47))) & 0xFFFFFF);
  const double minimum = smallest_symbol(dpi_y);
  const int16_t default_style = static_cast<int16_t>(view_setting(21));

  int32_t result = 0;
  for (int32_t i = first; i <= last; ++i) {
    Ndt* n = (i >= 1 && i <= r.ndt.count) ? r.ndt.at(i) : nullptr;
    NXY* d = r.nxy.at(i);
    if (!n || !d) continue;
    // Every node visited leaves without a draw request.
    struct ClearRequest {
      NXY* d;
      ~ClearRequest() { nxy_redraw(*d) = 0; }
    } clear_request{d};
    if (n->DataChanged < 0) continue;
    // Comes before the redraw test, so a colour refresh also reaches nodes that are not drawn this
    // time.
    if (refresh_colors && *refresh_colors != 0)
      d->Color = n->SymbolColor >= 0                                ? n->SymbolColor
                 : (n->HydraulicType == 1 || n->HydraulicType == 2) ? view_setting(25)
                                                                    : view_setting(1);
    if (nxy_redraw(*d) == 0) continue;
    nxy_drawn(*d) = 1;
    double X = n->X, Y = n->Y;
    // Projection changes X and Y in place, so the view test and all drawing below must use these
    // copies and not the record's coordinates.
    project_point(X, Y, n->Z, GeoY::kOwnExtents);
    if (PointOutsideView(X, Y)) continue;
    int16_t style = n->SymbolStyle != 0 ? n->SymbolStyle : default_style;
    float size = CalcNodeSize(i);
    if (node_mode < 0) size = 0;
    if (st.CodedKind == 300 && node_mode > 0 && size < minimum) size = static_cast<float>(minimum);
    // A node whose symbol is too small is dropped unless it has a flag or setting 16 is on. The
    // test precedes print_scale, so the paper's scale does not decide which nodes appear.
    if (!(n->Flag != 0 || view_setting(16) != 0 || size >= minimum)) continue;
    if (paper) size *= print_scale;
    COLORREF colour = paper && print_black != 0 ? st.ColorBlack : static_cast<COLORREF>(d->Color);
    int16_t box_erased = 0;
    // Pass 1 takes highlighting away: the mark is cleared first, so the colour stays plain and no
    // new box is drawn further down. box_erased tells the label code that a box was removed.
    if (highlight_pass == 1) {
      d->Highlight = 0;
      if (nxy_box_shown(*d) != 0) {
        DrawHighlightBox(0, n->Z, X, Y);
        box_erased = 1;
      }
    } else if (d->Highlight != 0) {
      colour = HighlightColor(colour);
    }
    if (colour != obj.pen_color()) obj.solid_pen(pen_width, colour);
    // The sign of a style selects the fill and its magnitude the shape: -3 is shape 3 drawn
    // hollow. The sign is dropped here because the drawing calls below take the shape code.
    if (style < 0) {
      style = static_cast<int16_t>(-style);
      obj.hollow_brush();
    } else {
      obj.solid_brush(colour);
    }
    if (node_mode > 0 && noting)
      layout.add_disc({300, i}, device_x(X), device_y(Y), size / 2 * std::fabs(st.PixPerUnitX));
    // The radius is converted to device units: size 4 at 2.5 pixels per unit notes a disc of
    // radius 5.
    if (node_mode > 0) {
      // A non-zero status replaces the node's own symbol with a hollow one at one and a half times
      // the size, ahead of the type and style choices.
      if (n->HydraulicStatus != 0) {
        obj.hollow_brush();
        DrawSymbolFlat(16, size * 1.5f, 0, X, Y);
      } else if (n->HydraulicType == 1 || n->HydraulicType == 2) {
        DrawSymbol(-110, size, n->Z, 0, 0, X, Y);
      } else {
        DrawSymbolFlat(style, size, 0, X, Y);
      }
    }
    if (d->Highlight != 0 && !paper && drawing_option(68) != 0 && drawing_option(69) != 0) {
      DrawHighlightBox(1, n->Z, X, Y);
      nxy_box_shown(*d) = 1;
    }
    const COLORREF pen_colour = obj.pen_color() & 0xFFFFFF;
    switch (n->Flag) {
      case 1:
      case -1:
        DrawFlag(X, Y, 0, nv::platform::PS_SOLID, pen_width, static_cast<int32_t>(pen_colour));
        break;
      case 2:
      case -2:
        DrawFlag(X, Y, 0, nv::platform::PS_SOLID, pen_width, static_cast<int32_t>(pen_colour));
        DrawFlagSymbol(pen_width, static_cast<int32_t>(background & 0xFFFFFF), 0, style, X, Y);
        break;
      case 3:
        if (view_setting(23) != 0) DrawCrossedFlag(0, X, Y);
        break;
      case 4:
      case -4:
        DrawFlag(X, Y, 0, nv::platform::PS_SOLID, pen_width, 255);
        break;
    }
    // The flag depends on the sum, so loads can cancel. Base 4 with unit factor 0.5 and LoadFactor
    // 1.5 gives 3; an external load of -1 leaves 2 and a flag, one of -3 leaves 0 and none. A part
    // whose status is non-zero counts as 0.
    if (view_setting(113) != 0) {
      double base = 0, external = 0;
      if (n->LoadStatusBase == 0) {
        base = static_cast<double>(n->LoadBase) * n->LoadUnitsFactor;
        if (n->AdjustBaseQByDF != 0) base *= st.LoadFactor;
      }
      if (n->LoadStatusExt == 0) {
        external = n->LoadExternal;
        if (n->AdjustExtQByDF != 0) external *= st.LoadFactor;
      }
      if (base + external > 0) DrawFlag(X, Y, 0, nv::platform::PS_SOLID, pen_width, 255);
    }
    if (labels != 0 && node_mode > 0 && n->TextDisplay != 0)
      DrawNodeLabel(i, &font, size, labels, leader_pen, box_erased);
    result = pump.tick();
    // Done before the break, so the node on which the pass stops also loses its box mark.
    if (highlight_pass == 1) nxy_box_shown(*d) = 0;
    if (result != 0) break;
  }
  // Skipped after a stop, so the colour refresh is not reported as complete.
  if (result == 0) pump.finish(refresh_colors);
  dc->SetTextColor(old_text);
  dc->SetTextAlign(old_align);
  return static_cast<int16_t>(result);
}

}  // namespace nv::store

using namespace nv::store;

// Size in world units, before any paper scaling. 0 takes the picture's SymbolSize, a negative
// value is a percentage of the view height, and a positive one is a model length. With ViewHeight
// 500, -2 gives 10, or 15 for hydraulic types 1 and 2. An index outside the table gives 0.
NV_EXPORT float CalcNodeSize(int32_t index) {
  const auto& r = records();
  const Ndt* n = (index >= 1 && index <= r.ndt.count) ? r.ndt.at(index) : nullptr;
  if (!n) return 0;
  const auto& s = draw_state();
  const float v = n->SymbolSize;
  float size = 0;
  if (v == 0)
    size = s.SymbolSize;
  else if (v < 0)
    size = static_cast<float>(-v * s.ViewHeight * 0.01);
  else
    size = static_cast<float>(v * s.CoordPerLength);
  if (n->HydraulicType == 1 || n->HydraulicType == 2) size *= 1.5f;
  return size;
}
