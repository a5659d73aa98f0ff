// The user-graphics pass: symbols, lines with their styles, decorations and
// leader arrows, hatched marked views, table lines and placed images (a
// bitmap through the picture layer, a drawing through DrawDXF).
#include "store/draw/user_graphics_draw.h"

#include <climits>
#include <cmath>

#include "platform/num_text.h"
#include "store/draw/background_draw.h"
#include "store/draw/draw_vars.h"
#include "store/draw/line_decorations.h"
#include "store/draw/pass_objects.h"
#include "store/draw/shapes.h"
#include "store/draw/symbols.h"
#include "store/draw/user_text_draw.h"
#include "store/gis/picture.h"
#include "store/model/annotation.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"

namespace nv::store {

using nv::platform::DrawDC;

namespace {

// Puts the arguments into the order a BitmapLayerDrawer is called with; draw_bitmap_layer takes
// the layer last.
int32_t gis_bitmap_layer(const Img& layer, int16_t highlight, int16_t unused, int16_t zoom) {
  return draw_bitmap_layer(highlight, unused, zoom, layer);
}

// Records are numbered from 1. Null for anything outside the table lets callers look at i - 1 or
// run past the end without a check of their own.
Ugd* ugd_at(int32_t i) {
  auto& a = annotation().ugd;
  return (i >= 1 && i <= a.count) ? a.at(i) : nullptr;
}

// The pass's pen and brush, keyed so that runs of alike items share them.
class GraphicObjects {
 public:
  // The key flags are still false here, so the first request for a pen or brush is carried out
  // even if it is for black.
  GraphicObjects(DrawDC* dc, int32_t w0) : dc_(dc) {
    first_pen_ = dc_->CreatePen(nv::platform::PS_SOLID, w0, 0);
    old_pen_ = dc_->SelectObject(first_pen_);
    first_brush_ = dc_->CreateSolidBrush(0);
    old_brush_ = dc_->SelectObject(first_brush_);
    pen_ = first_pen_;
    brush_ = first_brush_;
  }
  ~GraphicObjects() {
    dc_->SelectObject(old_pen_);
    dc_->SelectObject(old_brush_);
    if (pen_) dc_->DeleteObject(pen_);
    // The hollow brush is a stock object of the system and not owned here, so it is left out of
    // the deletion.
    if (brush_ && brush_ != hollow_) dc_->DeleteObject(brush_);
  }
  // Pens keyed by (colour, width, style); kPlainPen is the plain solid pen.
  static constexpr int32_t kPlainPen = INT32_MIN;
  void pen(COLORREF c, int32_t width, int32_t style) {
    // Only the 24 colour bits take part in the comparison; a differing top byte would otherwise
    // force a new pen for the same colour.
    c &= 0xFFFFFF;
    if (pen_key_ok_ && c == pc_ && width == pw_ && style == ps_) return;
    DcObject p = 0;
    if (style == kPlainPen)
      p = dc_->CreatePen(nv::platform::PS_SOLID, width, c);
    else if (!line_style_unmade(static_cast<int16_t>(style)))
      p = make_line_style_pen(dc_, static_cast<int16_t>(style), width, c);
    // The key is stored for a refused pen too, so a run of items with that style does not try
    // again for each one.
    pc_ = c, pw_ = width, ps_ = style, pen_key_ok_ = true;
    if (!p) {
      // A refused pen leaves the one the context had before the pass.
      dc_->SelectObject(old_pen_);
      if (pen_) dc_->DeleteObject(pen_);
      pen_ = 0;
      return;
    }
    dc_->SelectObject(p);
    if (pen_) dc_->DeleteObject(pen_);
    pen_ = p;
  }
  void solid(COLORREF c) {
    c &= 0xFFFFFF;
    // All brush kinds share bc_, so the colour alone is not enough: after a red hatch, a request
    // for solid red must still make a brush.
    if (brush_key_ok_ && !hollow_selected_ && !hatched_ && c == bc_) return;
    set_brush(dc_->CreateSolidBrush(c));
    bc_ = c, brush_key_ok_ = true, hollow_selected_ = false, hatched_ = false;
  }
  void hollow(COLORREF background) {
    background &= 0xFFFFFF;
    if (brush_key_ok_ && hollow_selected_ && bc_ == background) return;
    // Fetched once and kept, since set_brush and the destructor recognise the stock brush by
    // comparing with hollow_.
    if (!hollow_) hollow_ = dc_->GetStockObject(nv::platform::NULL_BRUSH);
    set_brush(hollow_);
    bc_ = background, brush_key_ok_ = true, hollow_selected_ = true, hatched_ = false;
  }
  void hatch(COLORREF c) {
    c &= 0xFFFFFF;
    if (brush_key_ok_ && hatched_ && c == bc_) return;
    set_brush(dc_->CreateHatchBrush(nv::platform::HS_DIAGCROSS, c));
    bc_ = c, brush_key_ok_ = true, hollow_selected_ = false, hatched_ = true;
  }

 private:
  void set_brush(DcObject b) {
    // If no brush could be made, the current one stays selected and owned.
    if (!b) return;
    dc_->SelectObject(b);
    if (brush_ && brush_ != hollow_) dc_->DeleteObject(brush_);
    brush_ = b;
  }
  DrawDC* dc_;
  DcObject first_pen_ = 0, first_brush_ = 0, old_pen_ = 0, old_brush_ = 0, pen_ = 0, brush_ = 0, hollow_ = 0;
  COLORREF pc_ = 0, bc_ = 0;
  int32_t pw_ = 0, ps_ = 0;
  bool pen_key_ok_ = false, brush_key_ok_ = false, hollow_selected_ = false, hatched_ = false;
};

// Replaces x and y with their projected position.
void project_graphic(double& x, double& y, float z) { project_point(x, y, z, GeoY::kView); }

}  // namespace

COLORREF graphic_color(int32_t line_color, int16_t facility) {
  // A line colour of -3 stands for the colour of the item's facility type; other values are used
  // as the colour itself, cut to 24 bits.
  if (line_color == -3) return static_cast<COLORREF>(GetFacVal(0, facility, nullptr, 7)) & 0xFFFFFF;
  return static_cast<COLORREF>(line_color) & 0xFFFFFF;
}

// Returns a reference, so assigning to it replaces the drawer for later passes. An empty drawer is
// allowed: DrawUserGraphics tests it and then leaves bitmaps out.
BitmapLayerDrawer& bitmap_layer_drawer() {
  static BitmapLayerDrawer d = gis_bitmap_layer;
  return d;
}

// Draws the plain line first and the decoration over it, with the pen and brush the caller has
// selected. The result is 1 in every case, also without a context.
int32_t DrawDecoratedLine(int16_t style, float spacing, double x1, double y1, double x2, double y2) {
  DrawDC* dc = draw_state().DrawDC;
  if (!dc) return 1;
  DrawWorldLine(0, x1, y1, x2, y2);
  const auto& st = draw_state();
  const MarkView view{st.PixPerUnitX, st.PixPerUnitY, true, st.ViewLeft, st.ViewBottom, st.ViewRight, st.ViewTop};
  decorate_line(
      style, spacing, x1, y1, x2, y2, view,
      [](double ax, double ay, double bx, double by) { DrawWorldLine(0, ax, ay, bx, by); },
      [dc](double x, double y, double r) {
        // World y grows upwards and device y downwards, so the top left corner is x - r, y + r.
        // Circles no more than 2 pixels across are left out.
        const auto a = WorldToDevicePt(x - r, y + r), b = WorldToDevicePt(x + r, y - r);
        if (b.x - a.x > 2 && b.y - a.y > 2) dc->Ellipse(a.x, a.y, b.x, b.y);
      });
  return 1;
}

// Outline and filling come from the selected pen and brush, so the hatch brush must be selected
// before the call.
void DrawHatchedRect(double x1, double y1, double x2, double y2) {
  DrawDC* dc = draw_state().DrawDC;
  if (!dc) return;
  const nv::platform::DcPoint p[4] = {WorldToDevicePt(x1, y1), WorldToDevicePt(x2, y1),
                                      WorldToDevicePt(x2, y2), WorldToDevicePt(x1, y2)};
  dc->Polygon(p, 4);
}

// Draws records first to last in table order. A nonzero highlight_pass removes old markers and
// clears the highlight flags; with 0, highlighted items get their special colour and a marker.
// Returns -1 if the repaint pump stopped the pass, otherwise 0, also when there is nothing to
// draw.
int16_t DrawUserGraphics(int32_t first, int32_t last, int32_t highlight_pass, int16_t print_black,
                         COLORREF background, float line_scale, int16_t n) {
  auto& s = draw_state();
  DrawDC* dc = s.DrawDC;
  if (!dc || first > last) return 0;
  const bool paper = s.DrawTarget != 0;
  const int32_t w0 = paper ? nv::platform::to_int_clamped(n * line_scale) : n;
  GraphicObjects obj(dc, w0);
  const int16_t default_style = static_cast<int16_t>(view_setting(111));
  // The setting is in tenths. A negative one is a percentage of the view height: -20 gives -2,
  // which is 2 percent, or 10 units in a view 500 high.
  float default_size = static_cast<float>(view_setting(119) * 0.1);
  if (default_size < 0) default_size = static_cast<float>(-default_size * s.ViewHeight * 0.01);
  // The length of 5 pixels in world units, the limit for symbols on screen. Without a scale it is
  // 0 and the limit has no effect.
  const double smallest = s.PixPerUnitX != 0 ? 5 / s.PixPerUnitX : 0;
  // first may change here, so the pump and the loop must be set up after this line.
  first = table_group_start<Ugd>(first, ugd_at);
  RepaintPump pump(first, last);
  GroupGraphicState group;
  int32_t last_id = 0;
  int16_t abort = 0;
  auto marker = [&](Ugd& g, double x, double y) {
    // MarkerDrawn records only a box that was really drawn, because erase relies on it later.
    if (DrawHighlightBox(1, 0, x, y) == 1) g.MarkerDrawn = 1;
  };
  // Must be given the same projected point as marker, and must run before MarkerDrawn is cleared
  // at the end of the loop.
  auto erase = [&](Ugd& g, double x, double y) {
    if (highlight_pass != 0 && g.MarkerDrawn != 0) DrawHighlightBox(0, 0, x, y);
  };

  for (int32_t i = first; i <= last; ++i) {
    Ugd* g = ugd_at(i);
    if (!g) break;
    if (g->Deleted != 0 || g->Display == 0) continue;
    COLORREF c;
    if (paper && print_black != 0) {
      c = s.ColorBlack;
    } else {
      c = graphic_color(g->LineColor, g->FacilityType);
    }
    if (highlight_pass != 0) {
      g->Highlight = 0;
    } else if (g->Highlight != 0) {
      const int32_t e = drawing_option(49);
      // Option 49 is the highlight colour; when negative, a colour contrasting with the item's own
      // is worked out instead.
      c = e >= 0 ? static_cast<COLORREF>(e) : ContrastColor(c, static_cast<COLORREF>(view_setting(5)));
    }
    c &= 0xFFFFFF;
    bool counted = true;
    switch (g->GraphicType) {
      case 0: {
        obj.pen(c, w0, GraphicObjects::kPlainPen);
        // Rotation is clockwise from upright, the angle counter-clockwise from the horizontal: a
        // rotation of 30 gives 60 degrees, in radians.
        const float angle = static_cast<float>((90 - g->Rotation) * 0.017453292);
        float size = g->LineWidth;
        // A size of 0 takes the default. A negative one is a percentage of the view height, so -3
        // in a view 500 high is 15 units.
        if (size == 0) size = default_size;
        if (size < 0) size = static_cast<float>(-size * s.ViewHeight * 0.01);
        // On paper even the smallest symbols are drawn. On screen at half a pixel per unit, those
        // under 10 units are skipped.
        if (!paper && size < smallest) {
          counted = false;
          break;
        }
        if (g->SymbolStyle < 0)
          obj.hollow(background);
        else
          obj.solid(c);
        double x = g->X1, y = g->Y1, x2 = g->X2, y2 = g->Y2;
        const int16_t iso = s.IsoView;
        if (g->GroupID != 0 && g->GroupType == 30005) {
          group_graphic_pos(group, i, x, y, x2, y2);
          // Members of this group type are placed by group_graphic_pos, and the isometric view is
          // switched off while their symbol is drawn. The saved value must go back afterwards, as
          // this state is shared by all drawing.
          s.IsoView = 0;
        } else {
          project_graphic(x, y, 0);
        }
        erase(*g, x, y);
        DrawSymbol(g->SymbolStyle, size, g->Z1, angle, 0, x, y);
        s.IsoView = iso;
        if (g->Highlight != 0) marker(*g, x, y);
        break;
      }
      case 1:
      case 4: {
        double x1 = g->X1, y1 = g->Y1, x2 = g->X2, y2 = g->Y2;
        project_graphic(x1, y1, g->Z1);
        project_graphic(x2, y2, g->Z2);
        if (g->GraphicType == 4) group_graphic_pos(group, i, x1, y1, x2, y2);
        // A width of 0 means the pass's default n. Scaling for paper can bring a thin line down to
        // 0, so the result is raised to at least 1.
        int32_t w = g->LineWidth != 0 ? nv::platform::to_int_clamped(g->LineWidth) : n;
        if (paper) w = nv::platform::to_int_clamped(w * line_scale);
        if (w == 0) w = 1;
        int16_t st = g->SymbolStyle;
        if (st == 0) st = default_style;
        // Styles 10 to 15 are not used as pen styles; the line gets pen style 0. DrawDecoratedLine
        // still receives the record's own style. For 15 the brush is hollow, so closed shapes are
        // not filled.
        if (st >= 10 && st <= 14) st = 0;
        if (st == 15) {
          st = 0;
          obj.hollow(background);
        }
        obj.pen(c, w, st);
        if (g->GraphicType == 1) {
          erase(*g, x1, y1);
          erase(*g, x2, y2);
        }
        DrawDecoratedLine(g->SymbolStyle, g->Rotation, x1, y1, x2, y2);
        // The arrow head belongs to the first segment of a graphic only. last_id covers a normal
        // run; the look at the previous record covers a pass that starts in the middle. If records
        // 4 to 6 share an ID and the pass starts at 5, no head is drawn.
        if (g->SymbolStyle == 10 && g->GraphicID != last_id) {
          obj.solid(c);
          // For this style the Rotation field holds the length of the arrow head.
          s.ArrowHeadLength = g->Rotation;
          const Ugd* prev = ugd_at(i - 1);
          if (i == 1 || !prev || prev->GraphicID != g->GraphicID) DrawArrowHeadFlat(x1, y1, x2, y2);
        }
        if (g->GraphicType == 1 && g->Highlight != 0) {
          marker(*g, x1, y1);
          marker(*g, x2, y2);
        }
        break;
      }
      case 3: {
        // Marked views are left out entirely in this projection mode.
        if (s.ProjMode == 1) {
          counted = false;
          break;
        }
        double x1 = g->X1, y1 = g->Y1, x2 = g->X2, y2 = g->Y2;
        project_graphic(x1, y1, 0);
        project_graphic(x2, y2, 0);
        obj.pen(c, 1, GraphicObjects::kPlainPen);
        obj.hatch(c);
        // A transparent background lets the picture show between the hatch lines; the former mode
        // is restored straight after.
        const int32_t mode = dc->SetBkMode(nv::platform::TRANSPARENT);
        DrawHatchedRect(x1, y1, x2, y2);
        dc->SetBkMode(mode);
        break;
      }
      case 5: {
        double x = g->X1, y = g->Y1;
        project_graphic(x, y, 0);
        erase(*g, x, y);
        const auto& reg = img_registry();
        const Img* src =
            g->ImageLayer >= 1 && g->ImageLayer <= reg.count ? img_record(g->ImageLayer) : nullptr;
        if (src) {
          // Works on a copy, so position, size and options set for this one placement do not alter
          // the registered image, which other items may use too.
          Img copy = *src;
          if (copy.LayerType == kImgUgdDxf) {
            copy.X = x;
            copy.Y = y;
            copy.ZOffset = g->Z1;
            copy.Option = g->LineColor;
            copy.LineWeight = static_cast<int16_t>(nv::platform::to_int_clamped(g->Z2));
            copy.SymbolSize = g->LineWidth;
            DrawDXF(copy, g->Highlight);
          } else if ((copy.LayerType == kImgUgdBmp || copy.LayerType == kImgUgdJpg) &&
                     copy.MaxXOrWidth != 0) {
            // A picture of no size (not loaded) cannot be scaled to its place.
            const double q = g->LineWidth / src->MaxXOrWidth;
            copy.X = x;
            copy.Y = y;
            copy.SymbolStyle = copy.LayerType;
            copy.ZOffset = g->Z1;
            copy.ScaleX = copy.ScaleY = q;
            copy.MaxXOrWidth = g->LineWidth;
            copy.MaxYOrHeight = src->MaxYOrHeight * q;
            copy.Option = g->LineColor != 0 ? 1 : 0;
            if (BitmapLayerDrawer d = bitmap_layer_drawer()) d(copy, g->Highlight, 0, s.WebMapZoom);
          }
        }
        if (g->Highlight != 0) marker(*g, x, y);
        break;
      }
      default:
        break;
    }
    // A skipped item does not tick the pump, does not become last_id, and keeps its MarkerDrawn
    // flag.
    if (!counted) continue;
    last_id = g->GraphicID;
    const int32_t r = pump.tick();
    if (highlight_pass != 0) g->MarkerDrawn = 0;
    if (r != 0) {
      abort = -1;
      break;
    }
  }
  // After a stopped pass the pump is not finished; the caller learns of it from the -1.
  if (abort == 0) pump.finish(nullptr);
  return abort;
}

}  // namespace nv::store
