// The customer pass of the main picture: service lines from their taps
// (straight or through their vertices, with markers and size changes), the
// customer symbols, flags, highlight boxes, labels and segment numbers, for
// the customers whose pipe the link pass drew.
#include <cmath>

#include "store/draw/display_marks.h"
#include "store/draw/draw_objects.h"
#include "store/draw/draw_vars.h"
#include "store/draw/exports_draw.h"
#include "store/draw/flags.h"
#include "store/draw/label_draw.h"
#include "store/draw/label_layout.h"
#include "store/draw/pass_objects.h"
#include "store/draw/passes.h"
#include "store/draw/segment_numbers.h"
#include "store/draw/symbols.h"
#include "store/model/exports_records.h"
#include "store/model/records_state.h"

namespace nv::store {
namespace {

using nv::platform::COLORREF;

constexpr float kEighthTurnF = 0.7853982f;

bool boxes_on() { return !on_paper() && drawing_option(68) != 0 && drawing_option(69) != 0; }

}  // namespace

int16_t DrawCusts(int32_t first, int32_t last, int16_t highlight_pass, int16_t* refresh_colors,
                  int16_t print_black, int16_t dpi_y, int16_t mean_dpi, COLORREF background,
                  int16_t pen_width, nv::platform::DcObject leader_pen, int16_t cust_mode) {
  auto& st = draw_state();
  auto* dc = st.DrawDC;
  auto& r = records();
  if (!dc) return 0;
  const bool paper = on_paper();

  nv::platform::LogFont font;
  st.LabelFontAngle = -1;
  PassFont pass_font(dc, &font, {116, 141, 145, 74, 77, 86}, dpi_y);
  if (!pass_font.ok()) return 0;
  st.CustLabelHeight = pass_font.line_height();
  int16_t labels = 0;
  if (paper)
    labels = drawing_option(81) != 0 ? static_cast<int16_t>(view_setting(45)) : 0;
  else
    labels = view_setting(144) >= st.ViewDiagLength ? static_cast<int16_t>(view_setting(45)) : 0;
  if (pass_font.too_small()) labels = 0;
  st.CustLabelNorthAngle = static_cast<float>((90 - view_setting(121) * 0.1) * 0.017453292);

  const float c30 = static_cast<float>(view_setting(30) * 0.1);
  const float default_size =
      c30 < 0 ? static_cast<float>(-c30 * st.ViewHeight * 0.01) : static_cast<float>(c30 * st.CoordPerLength);
  float print_scale = 1;
  if (paper) {
    // Without a default size there is nothing to scale from: sizes stay as given.
    const double den = std::fabs(static_cast<float>(st.PixPerUnitY)) * default_size;
    if (den != 0) {
      print_scale = static_cast<float>(drawing_option(4) * 0.001 * mean_dpi / den);
      if (drawing_option(88) != 0) print_scale *= 0.03937f;
      if (st.DrawTarget == 2) print_scale *= st.PreviewScale;
    }
    if (!std::isfinite(print_scale)) print_scale = 1;
    print_scale = within_picture(print_scale);
  }
  const float marker_size = st.SymbolSize * 0.75f;
  const int32_t g = view_setting(35);
  const float governor_size = g == 0  ? marker_size * 1.5f
                              : g < 0 ? static_cast<float>(-g * st.ViewHeight * 0.001)
                                      : static_cast<float>(g * 0.1);
  const bool markers = view_setting(114) != 0 && cust_mode >= 1;
  bool segment_numbers = false;
  for (int v = 89; v <= 108; ++v) segment_numbers = segment_numbers || view_setting(v) == 428;

  const COLORREF default_colour = paper ? st.ColorBlack : static_cast<COLORREF>(view_setting(31));
  PassObjects obj(dc);
  obj.solid_pen(pen_width, default_colour);
  obj.solid_brush(default_colour);
  RepaintPump pump(first, last);
  // What is drawn is noted for the labels only while a picture places them.
  LabelLayout& layout = label_layout();
  const bool noting = layout.active();
  const COLORREF old_text = dc->SetTextColor(
      (paper && print_black != 0 ? st.ColorBlack : static_cast<COLORREF>(view_setting(48))) & 0xFFFFFF);
  const uint32_t old_align = dc->SetTextAlign(nv::platform::TA_LEFT | nv::platform::TA_BASELINE);
  const double minimum = smallest_symbol(dpi_y);

  int32_t result = 0;
  for (int32_t i = first; i <= last; ++i) {
    Cdt* c = (i >= 1 && i <= r.cdt.count) ? r.cdt.at(i) : nullptr;
    CXY* d = r.cxy.at(i);
    if (!c || !d || c->DataChanged < 0) continue;
    if (refresh_colors && *refresh_colors != 0)
      d->Color = c->SymbolColor >= 0 ? c->SymbolColor : view_setting(31);
    cxy_shown(*d) = 1;
    if (c->PipeRecord != 0) {
      PXY* pd = (c->PipeRecord >= 1 && c->PipeRecord <= r.pdt.count) ? r.pxy.at(c->PipeRecord) : nullptr;
      if (!pd || pxy_drawn(*pd) == 0) {
        cxy_shown(*d) = 0;
        continue;
      }
    }
    // The stored tap decides whether there is a service line: a missing
    // tap would project to a real point in the isometric view.
    const bool has_tap = c->TapX != 0 || c->TapY != 0;
    double X = c->X, Y = c->Y, TX = c->TapX, TY = c->TapY;
    const auto& s = st;
    if (s.ProjMode == 1) {
      project_point(X, Y, c->Z, GeoY::kNone);
      project_point(TX, TY, c->Z, GeoY::kNone);
    } else if (s.ProjMode == 2) {
      project_point(X, Y, c->Z, GeoY::kView);
      if (c->TapX != 0 && c->TapY != 0) project_point(TX, TY, c->Z, GeoY::kView);
    }
    int16_t style = customer_symbol_or_default(c->SymbolStyle != 0 ? c->SymbolStyle : view_setting(112));
    float size = c->SymbolSize == 0  ? default_size
                 : c->SymbolSize < 0 ? static_cast<float>(-c->SymbolSize * st.ViewHeight / 100.0)
                                     : static_cast<float>(c->SymbolSize * st.CoordPerLength);
    if (cust_mode < 0) size = 0;
    if (st.CodedKind == 400 && cust_mode > 0 && size < minimum) size = static_cast<float>(minimum);
    // On paper every customer is drawn, at the plot's size (kept to the
    // share of the picture the screen gives it): five pixels of the screen
    // say nothing of a sheet, and a plot of a whole district would lose
    // every customer the screen shows.
    if (!(c->Flag != 0 || paper || size >= minimum)) continue;
    if (paper) size *= print_scale;
    COLORREF colour = paper && print_black != 0 ? st.ColorBlack : static_cast<COLORREF>(d->Color);
    int16_t box_erased = 0;
    if (highlight_pass == 1) {
      if (cxy_box_shown(*d) != 0) {
        DrawHighlightBox(0, c->Z, X, Y);
        if (has_tap) DrawHighlightBox(0, c->Z, TX, TY);
        box_erased = 1;
      }
      d->Highlight = 0;
    } else if (d->Highlight != 0) {
      colour = HighlightColor(colour);
    }
    if (colour != obj.pen_color()) obj.solid_pen(pen_width, colour);
    if (style < 0) {
      style = static_cast<int16_t>(-style);
      obj.hollow_brush();
    } else {
      obj.solid_brush(colour);
    }
    // Service lines are noted for the labels as the customer's own: a
    // customer's label keeps clear of them as of any line.
    auto note_line = [&](double ax, double ay, double bx, double by) {
      if (noting)
        layout.add_segment({400, -i}, device_x(ax), device_y(ay), device_x(bx), device_y(by),
                           std::max<int>(pen_width, 1) / 2.0);
    };
    if (style != 1 && cust_mode >= 0) {
      if (has_tap) {
        if (c->ServiceLineType != 4) {
          DrawWorldLine(0, TX, TY, X, Y);
          note_line(TX, TY, X, Y);
        } else {
          double px = TX, py = TY;
          int32_t piece = 0;
          bool change1 = false, change2 = false;
          // The size-change marks of a piece: at their offset along it, across it.
          auto size_changes = [&](double ax, double ay, double bx, double by) {
            if (view_setting(13) == 0) return;
            const double b = GetBrg(ax, ay, bx, by);
            auto mark = [&](int32_t seg, float off, bool& done) {
              if (done || seg != piece) return;
              done = true;
              double mx = 0, my = 0;
              GetXY(ax, ay, b, off, &mx, &my);
              DrawSymbolFlat(106, governor_size, static_cast<float>(b - 1.5707963705062866), mx, my);
            };
            mark(d->ServiceI1, d->ServiceF1, change1);
            mark(d->ServiceI2, d->ServiceF2, change2);
          };
          for (int32_t v = d->FirstVertex; v >= 1 && v <= d->LastVertex; ++v) {
            Vtx* t = r.vtx.at(v);
            if (!t) break;
            double vx = t->X, vy = t->Y;
            project_point(vx, vy, c->Z, GeoY::kView);
            if (highlight_pass == 1) {
              if (vtx_box_shown(*t) != 0) DrawHighlightBox(0, c->Z, vx, vy);
              t->Highlight = 0;
              vtx_box_shown(*t) = 0;
            }
            ++piece;
            DrawWorldLine(0, px, py, vx, vy);
            note_line(px, py, vx, vy);
            if (markers && t->OwnerID != 0) {
              int16_t code = 0;
              float msize = paper ? marker_size * print_scale : marker_size, rot = 0;
              switch (t->VertexType) {
                case 1:
                  code = 5;
                  break;
                case 3:
                  code = 3, rot = kEighthTurnF;
                  break;
                case 7:
                  code = 2, rot = kEighthTurnF;
                  break;
                case 5: {
                  code = 15, msize = governor_size;
                  // Towards the next point of the line as drawn (the customer's elevation).
                  double nx = X, ny = Y;
                  if (const Vtx* nt = v < d->LastVertex ? r.vtx.at(v + 1) : nullptr) {
                    nx = nt->X, ny = nt->Y;
                    project_point(nx, ny, c->Z, GeoY::kView);
                  }
                  rot = static_cast<float>(GetBrg(vx, vy, nx, ny));
                  break;
                }
              }
              if (code != 0) {
                if (highlight_pass == 0 && d->Highlight == 0 && t->Highlight != 0) {
                  ScopedPenBrush hl(dc, nv::platform::PS_SOLID, pen_width, HighlightColor(colour));
                  DrawSymbolFlat(code, msize, rot, vx, vy);
                } else {
                  DrawSymbolFlat(code, msize, rot, vx, vy);
                }
              }
            }
            size_changes(px, py, vx, vy);
            if ((t->Highlight != 0 || d->Highlight != 0) && boxes_on()) {
              DrawHighlightBox(1, c->Z, vx, vy);
              vtx_box_shown(*t) = 1;
            }
            px = vx, py = vy;
          }
          ++piece;
          DrawWorldLine(0, px, py, X, Y);
          note_line(px, py, X, Y);
          size_changes(px, py, X, Y);
        }
      }
      DrawSymbolFlat(style, size, 0, X, Y);
      if (noting) layout.add_disc({400, i}, device_x(X), device_y(Y), size / 2 * std::fabs(st.PixPerUnitX));
      if (d->Highlight != 0 && boxes_on()) {
        DrawHighlightBox(1, c->Z, X, Y);
        cxy_box_shown(*d) = 1;
        if (has_tap) DrawHighlightBox(1, c->Z, TX, TY);
      }
    }
    const COLORREF pen_colour = obj.pen_color() & 0xFFFFFF;
    switch (c->Flag) {
      case 1:
        DrawFlag(X, Y, 0, nv::platform::PS_SOLID, pen_width, static_cast<int32_t>(pen_colour));
        break;
      case 2:
      case 3:
        DrawFlag(X, Y, 0, nv::platform::PS_SOLID, pen_width, static_cast<int32_t>(pen_colour));
        DrawFlagSymbol(pen_width, static_cast<int32_t>(background & 0xFFFFFF), 0, style, X, Y);
        break;
      case 4:
        DrawFlag(X, Y, 0, nv::platform::PS_SOLID, pen_width, 255);
        break;
    }
    if (labels != 0 && c->TextDisplay != 0) DrawCustLabel(i, &font, size, leader_pen, box_erased);
    if (segment_numbers) DrawCustSegmentNumbers(i, pen_width, &font);
    result = pump.tick();
    if (highlight_pass == 1) cxy_box_shown(*d) = 0;
    if (result != 0) break;
  }
  if (result == 0) pump.finish(refresh_colors);
  dc->SetTextAlign(old_align);
  dc->SetTextColor(old_text);
  return static_cast<int16_t>(result);
}

}  // namespace nv::store
