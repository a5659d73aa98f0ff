// DrawDXF: one vector background layer from its entity list, on the view,
// the printer or the preview. Lines, circles, arcs, points, symbols, texts
// and SOLIDs; entity colours, one layer colour or grey; the editor's
// highlight; lines ANDed onto the picture beneath.
#include "store/draw/background_draw.h"

#include <cmath>
#include <cstring>

#include "platform/export.h"
#include "platform/num_text.h"
#include "store/draw/draw_vars.h"
#include "store/draw/shapes.h"
#include "store/draw/symbols.h"
#include "store/draw/user_text_draw.h"
#include "store/gis/exports_gis.h"
#include "store/model/exports_records.h"

namespace nv::store {

using nv::platform::DrawDC;
using nv::platform::LogBrush;

void DrawDXFSolid(const double* x, const double* y) {
  const auto& s = draw_state();
  DrawDC* dc = s.DrawDC;
  if (!dc) return;
  nv::platform::DcPoint p[4];
  const int order[4] = {1, 2, 4, 3};
  for (int k = 0; k < 4; ++k) {
    double px = x[order[k]], py = y[order[k]];
    if (s.ProjMode == 1) {
      const double ix = (px + py) * 0.8660254;
      py = (py - px) * 0.5;
      px = ix;
    } else if (s.ProjMode == 2) {
      py = CalcGeoY(py, s.ViewLeft, s.ViewTop, s.ViewRight, s.ViewBottom, s.WebMapZoom);
    }
    p[k] = WorldToDevicePt(px, py);
  }
  dc->Polygon(p, 4);
}

namespace {

// The pen and brush a layer draws with, made again only when they change.
class LayerObjects {
 public:
  LayerObjects(DrawDC* dc, uint32_t style) : dc_(dc), style_(style) {}
  ~LayerObjects() {
    if (pen_) {
      dc_->SelectObject(old_pen_);
      dc_->DeleteObject(pen_);
    }
    if (brush_) {
      dc_->SelectObject(old_brush_);
      if (brush_ != hollow_) dc_->DeleteObject(brush_);
    }
  }
  void pen(COLORREF color, int32_t width) {
    color &= 0xFFFFFF;
    if (pen_ && color == pen_color_ && width == pen_width_) return;
    // Zero cap and join bits: round ends and joins, the platform's default.
    const LogBrush b{nv::platform::BS_SOLID, color, 0};
    const DcObject p =
        dc_->ExtCreatePen(nv::platform::PS_GEOMETRIC | style_, static_cast<uint32_t>(width), b, 0, nullptr);
    if (!p) return;
    const DcObject was = dc_->SelectObject(p);
    if (pen_)
      dc_->DeleteObject(pen_);
    else
      old_pen_ = was;
    pen_ = p;
    pen_color_ = color;
    pen_width_ = width;
  }
  COLORREF pen_color() const { return pen_color_; }
  void solid(COLORREF color) {
    color &= 0xFFFFFF;
    if (brush_ && brush_ != hollow_ && color == brush_color_) return;
    set_brush(dc_->CreateSolidBrush(color));
    brush_color_ = color;
  }
  void hollow() {
    if (!hollow_) hollow_ = dc_->GetStockObject(nv::platform::NULL_BRUSH);
    if (brush_ == hollow_) return;
    set_brush(hollow_);
  }

 private:
  void set_brush(DcObject b) {
    if (!b) return;
    const DcObject was = dc_->SelectObject(b);
    if (brush_) {
      if (brush_ != hollow_) dc_->DeleteObject(brush_);
    } else {
      old_brush_ = was;
    }
    brush_ = b;
  }
  DrawDC* dc_;
  uint32_t style_;
  DcObject pen_ = 0, old_pen_ = 0, brush_ = 0, old_brush_ = 0, hollow_ = 0;
  COLORREF pen_color_ = 0, brush_color_ = 0;
  int32_t pen_width_ = 0;
};

void project(double& x, double& y, float z) { project_point(x, y, z, GeoY::kView); }

bool box_shown(const nv::platform::DcPoint& a, const nv::platform::DcPoint& b) {
  return std::abs(b.x - a.x) > 2 && std::abs(b.y - a.y) > 2;
}

}  // namespace
}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t DrawDXF(Img layer, int16_t highlight) {
  auto& s = draw_state();
  DrawDC* dc = s.DrawDC;
  int32_t count = layer.EntityCount;
  if (layer.EntityCapacity > 0) count = std::min(count, layer.EntityCapacity - 1);
  if (!layer.Entities || count <= 0 || !dc) return 0;
  const Dxf* ent = layer.Entities;
  const bool paper = on_paper();
  const int32_t mean_dpi =
      (dc->GetDeviceCaps(nv::platform::LOGPIXELSX) + dc->GetDeviceCaps(nv::platform::LOGPIXELSY)) / 2;
  const float T = 0.5f * s.LengthPerPixel;
  const COLORREF bg = paper ? 0xFFFFFF : static_cast<COLORREF>(view_setting(5)) & 0xFFFFFF;
  dc->SetBkMode(nv::platform::TRANSPARENT);

  nv::platform::LogFont lf{};
  std::strncpy(lf.face_name, paper ? s.PlotFontName.c_str() : "Arial", sizeof lf.face_name - 1);
  lf.weight = paper ? 400 : 200;
  DcObject font = dc->CreateFontIndirectA(lf);
  const DcObject old_font = font ? dc->SelectObject(font) : 0;

  int32_t mode = 1;
  COLORREF c0 = s.ColorGrey;
  if (paper && drawing_option(7) != 0) {
    c0 = s.ColorGrey;
  } else if (layer.Option < 0) {
    c0 = s.ColorGrey;
  } else if (layer.LayerType == kImgDxf) {
    mode = layer.Option;
  } else {
    c0 = static_cast<COLORREF>(layer.Option);
  }
  c0 &= 0xFFFFFF;
  if (layer.LayerType == kImgUgdDxf && highlight != 0) c0 = ContrastColor(c0, bg);

  int32_t base = layer.LineWeight;
  if (paper) {
    // The pen width the view setting stands for, in paper pixels.
    const int32_t n = view_setting(10);
    double f = n > 0 ? drawing_option(8) * 0.001 * mean_dpi / n : 0;
    if (drawing_option(88) != 0) f *= 0.03937;
    if (f == 0) f = 1;
    base = nv::platform::to_int_clamped(layer.LineWeight * f * 0.5);
  }
  if (base == 0) base = 1;
  const uint32_t style = static_cast<uint32_t>(layer.Style) & nv::platform::PS_STYLE_MASK;

  int32_t result = 0;
  {
    LayerObjects obj(dc, style);
    obj.pen(c0, base);
    obj.solid(c0);

    float S = layer.SymbolSize;
    double ox = 0, oy = 0;
    if (layer.LayerType == kImgShape || layer.LayerType == kImgKml) {
      if (S < 0) S = static_cast<float>(-S * (s.ViewTop - s.ViewBottom) / 100);
    } else if (layer.LayerType == kImgUgdDxf) {
      const double w = std::fabs(layer.MaxXOrWidth - layer.MinX);
      // A drawing without extents has no scale to be placed by.
      if (!(w > 0) || !std::isfinite(w)) count = 0;
      S = w > 0 ? static_cast<float>(layer.SymbolSize / w) : 0;
      ox = layer.X - S * layer.MinX;
      oy = layer.Y - S * layer.MaxYOrHeight;
    }
    const bool placed = layer.LayerType == kImgUgdDxf;
    dc->SetTextColor(c0);
    dc->SetTextAlign(nv::platform::TA_BASELINE);
    const int32_t old_rop = dc->SetROP2(nv::platform::R2_MASKPEN);
    RepaintPump pump(0, count);
    bool hl_pen = false;
    COLORREF text_color = c0;

    auto place = [&](double& x, double& y, float& z) {
      if (!placed) return;
      x = S * x + ox;
      y = S * y + oy;
      z += layer.ZOffset;
    };
    auto layer_off = [&](const Dxf& e) {
      if (layer.LayerTableCount <= 0 || !layer.LayerTable) return false;
      if (e.Layer < 0 || e.Layer > layer.LayerTableCount) return false;
      if (layer.LayerTableCapacity > 0 && e.Layer >= layer.LayerTableCapacity) return false;
      return layer.LayerTable[e.Layer].Off != 0;
    };

    for (int32_t i = 1; i <= count; ++i) {
      const Dxf& e = ent[i];
      bool skip = layer_off(e);
      double x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
      float z1 = e.Z1, z2 = e.Z2;
      if (!skip) {
        place(x1, y1, z1);
        place(x2, y2, z2);
      }
      const double ux1 = x1, uy1 = y1, ux2 = x2, uy2 = y2;  // placed, not projected
      const int16_t kind = e.Type;
      if (!skip) {
        switch (kind) {
          case 1:
          case 8:
            project(x1, y1, z1);
            project(x2, y2, z2);
            skip = T > e.Size;
            break;
          case 4:
          case 7:
            skip = T > e.Size;
            break;
          case 2:
          case 5:
            project(x1, y1, z1);
            project(x2, y2, z2);
            skip = T > std::fabs(x1 - x2) && std::fabs(y1 - y2) < T;
            break;
          case 3:
          case 6:
          case 13:
          case 23:
            skip = e.TextHeight < T;
            project(x1, y1, z1);
            break;
          case 9:
            project(x1, y1, z1);
            project(x2, y2, z2);
            skip = T > e.Size;
            if (!skip && i < count && T > ent[i + 1].Size) {
              skip = true;
              ++i;  // the pair goes together
            }
            break;
          default:
            break;
        }
      }
      if (!skip && drawing_option(31) != 0) {
        if ((kind == 2 || kind == 5 || kind == 9) && (PointOutsideView(x1, y1) || PointOutsideView(x2, y2)))
          skip = true;
        if ((kind == 3 || kind == 6 || kind == 13 || kind == 23) && PointOutsideView(x1, y1)) skip = true;
      }
      if (!skip) {
        const COLORREF ec = static_cast<COLORREF>(e.Colour) & 0xFFFFFF;
        if (mode == 0) {
          if (e.Highlight != 0 || highlight != 0)
            obj.pen(ContrastColor(ec, bg), 2 * base);
          else
            obj.pen(ec, base);
        } else if (e.Highlight != 0 && !hl_pen) {
          obj.pen(ContrastColor(ec, bg), 3 * base);
          hl_pen = true;
        } else if (e.Highlight == 0 && hl_pen) {
          obj.pen(c0, base);
          hl_pen = false;
        }
        switch (kind) {
          case 1:
          case 8:
            DrawWorldLine(0, x1, y1, x2, y2);
            break;
          case 2: {
            obj.hollow();
            if (s.ProjMode == 1) {
              DrawArc(0, static_cast<float>(std::fabs(ux2 - ux1) / 2), 0, kFullTurn, 1, (ux1 + ux2) / 2,
                      (uy1 + uy2) / 2, 1);
            } else {
              const auto a = WorldToDevicePt(x1, y1), b = WorldToDevicePt(x2, y2);
              if (box_shown(a, b)) dc->Ellipse(a.x, a.y, b.x, b.y);
            }
            break;
          }
          case 4:
          case 7:
            DrawArc(0, placed ? e.Radius * S : e.Radius, static_cast<float>(e.X2), static_cast<float>(e.Y2),
                    0, ux1, uy1, 1);
            break;
          case 5: {
            obj.solid(c0);
            const auto a = WorldToDevicePt(x1, y1), b = WorldToDevicePt(x2, y2);
            if (box_shown(a, b))
              dc->Ellipse(a.x, a.y, b.x, b.y);
            else
              dc->Ellipse(a.x - 1, a.y - 1, a.x + 1, a.y + 1);
            break;
          }
          case 6: {
            int16_t st = layer.SymbolStyle;
            if (st < 0) {
              obj.hollow();
              st = static_cast<int16_t>(-st);
            } else if (mode == 0) {
              obj.solid(ec);
            }
            DrawSymbol(st, S, 0, kQuarterTurn, 1, x1, y1);
            break;
          }
          case 3:
          case 13:
          case 23: {
            if (!e.Text) break;
            const int32_t h = nv::platform::to_int_clamped(e.TextHeight * s.PixPerUnitY * 0.014);
            if (h == 0) break;
            if (mode == 0) {
              const COLORREF tc = e.Highlight != 0 ? ContrastColor(ec, bg) : ec;
              if (tc != text_color) {
                dc->SetTextColor(tc);
                text_color = tc;
              }
            }
            int32_t a = nv::platform::to_int_clamped(e.Radius);
            if (s.IsoView != 0) a = CalcIsoDeg(static_cast<float>(a));
            if (a != lf.escapement || h != lf.height || !font) {
              lf.escapement = a;
              lf.height = h;
              const DcObject nf = dc->CreateFontIndirectA(lf);
              if (!nf) break;
              dc->SelectObject(nf);
              if (font) dc->DeleteObject(font);
              font = nf;
            }
            if (kind == 23) {
              DrawWrappedText(nullptr, nullptr, e.Text, 1.0f, e.Z2, static_cast<float>(a), nullptr, 1, x1,
                              y1);
              break;
            }
            if (e.HideText != 0) break;
            const size_t len = strnlen(e.Text, kTextLineMax);
            if (len == 0) break;
            nv::platform::AbcWidth abc;
            const unsigned char c = static_cast<unsigned char>(e.Text[0]);
            if (!dc->GetCharABCWidthsA(c, c, &abc)) abc = {};
            const double r = a * 0.1 * 0.01745329;
            const auto p = WorldToDevicePt(x1, y1);
            dc->TextOutA(to_device(p.x - std::cos(r) * abc.a), to_device(p.y + std::sin(r) * abc.a), e.Text,
                         static_cast<int32_t>(len));
            break;
          }
          case 9:
            if (i < count && ent[i + 1].Handle == e.Handle) {
              const Dxf& n = ent[++i];
              double bx1 = n.X1, by1 = n.Y1, bx2 = n.X2, by2 = n.Y2;
              float bz1 = n.Z1, bz2 = n.Z2;
              place(bx1, by1, bz1);
              place(bx2, by2, bz2);
              const double X[5] = {0, ux1, ux2, bx1, bx2}, Y[5] = {0, uy1, uy2, by1, by2};
              DrawDXFSolid(X, Y);
            }
            break;
          default:
            break;
        }
      }
      if (pump.tick() != 0) {
        result = -1;
        break;
      }
    }
    if (result == 0) pump.finish(nullptr);
    dc->SetROP2(old_rop);
  }
  if (old_font) dc->SelectObject(old_font);
  if (font) dc->DeleteObject(font);
  return result;
}
