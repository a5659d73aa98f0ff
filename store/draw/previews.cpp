// The editor's single-item previews: a node, a customer with its service
// line, a symbol, a user text, a user-graphic symbol and a user-graphic
// line, drawn straight onto the view in the context's own mix mode.
#include <cmath>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/draw/flags.h"
#include "store/draw/line_decorations.h"
#include "store/draw/pass_objects.h"
#include "store/draw/shapes.h"
#include "store/draw/symbols.h"
#include "store/draw/user_graphics_draw.h"
#include "store/draw/user_text_draw.h"
#include "store/gis/exports_gis.h"
#include "store/model/annotation.h"

using namespace nv::store;
using nv::platform::DrawDC;

namespace {

// A pen and a brush of the call's own, given back and deleted at its end.
class PreviewObjects {
 public:
  explicit PreviewObjects(DrawDC* dc) : dc_(dc) {}
  // The context's own objects go back first, so that nothing still selected is deleted. The
  // context must outlive this object.
  ~PreviewObjects() {
    if (old_pen_) dc_->SelectObject(old_pen_);
    if (old_brush_) dc_->SelectObject(old_brush_);
    for (DcObject o : made_) dc_->DeleteObject(o);
  }
  void pen(DcObject p) {
    if (!p) return;
    const DcObject was = dc_->SelectObject(p);
    // Only the first pen displaced belongs to the context; later ones are this object's own and
    // are already in made_.
    if (!old_pen_) old_pen_ = was;
    made_.push_back(p);
  }
  void brush(DcObject b, bool stock = false) {
    if (!b) return;
    const DcObject was = dc_->SelectObject(b);
    if (!old_brush_) old_brush_ = was;
    // A stock brush belongs to the system and is not put on the list for deletion.
    if (!stock) made_.push_back(b);
  }
  void solid_pen(int32_t width, COLORREF c) {
    pen(dc_->CreatePen(nv::platform::PS_SOLID, width, c & 0xFFFFFF));
  }
  void solid_brush(COLORREF c) { brush(dc_->CreateSolidBrush(c & 0xFFFFFF)); }
  void hatch_brush(COLORREF c) { brush(dc_->CreateHatchBrush(nv::platform::HS_CROSS, c & 0xFFFFFF)); }
  void hollow_brush() { brush(dc_->GetStockObject(nv::platform::NULL_BRUSH), true); }

 private:
  DrawDC* dc_;
  DcObject old_pen_ = 0, old_brush_ = 0;
  std::vector<DcObject> made_;
};

// A preview size: negative is a percentage of the view height.
float preview_size(float s, bool length_units) {
  const auto& st = draw_state();
  // With a view 200 units high, -5 gives 10 units. Only positive sizes go through the length
  // conversion.
  if (s < 0) return static_cast<float>((st.ViewTop - st.ViewBottom) * (-s) / 100);
  return length_units ? static_cast<float>(s * st.CoordPerLength) : s;
}

// The Esc answer is dropped, so a preview cannot be stopped by it.
void pump(void* hwnd) { RepaintAndPollEsc(hwnd); }

}  // namespace

// The draw state is pointed at this context and window before the symbol is drawn, and stays so
// afterwards. The result is 1 whether or not anything was drawn.
NV_EXPORT int32_t DrawTempNode(DrawDC* hdc, void* hwnd, int32_t node, int16_t hatch) {
  auto& s = draw_state();
  s.DrawDC = hdc;
  s.ViewWnd = hwnd;
  if (!hdc || view_setting(109) == 0) return 1;
  double x = 0, y = 0;
  float z = 0;
  if (!projected_node(node, x, y, z) || PointOutsideView(x, y) != 0) return 1;
  // The setting is in tenths: 25 is 2.5 length units.
  const float size = preview_size(static_cast<float>(view_setting(0) * 0.1), true);
  {
    // The inner block ends before the pump runs, so the call's own pen and brush are off the
    // context when the window repaints.
    PreviewObjects obj(hdc);
    const COLORREF c = static_cast<COLORREF>(view_setting(1));
    obj.solid_pen(view_setting(10), c);
    int32_t style = view_setting(21);
    // The sign of the style only chooses the fill and its size names the shape: negative fills
    // with setting 5's colour, positive with the node's own. Hatching ignores the sign.
    if (hatch != 0) {
      obj.hatch_brush(c);
      if (style < 0) style = -style;
    } else if (style < 0) {
      style = -style;
      obj.solid_brush(static_cast<COLORREF>(view_setting(5)));
    } else {
      obj.solid_brush(c);
    }
    DrawSymbolFlat(static_cast<int16_t>(style), size, 0, x, y);
  }
  if (hatch == 0) pump(hwnd);
  return 1;
}

NV_EXPORT int32_t DrawTempCust(DrawDC* hdc, void* hwnd, double x, double y, double tx, double ty,
                               int32_t mode) {
  auto& s = draw_state();
  s.DrawDC = hdc;
  s.ViewWnd = hwnd;
  if (!hdc || PointOutsideView(x, y) != 0) return 1;
  // Mode 1 draws in setting 5, the colour DrawTempText uses as its background.
  const COLORREF c = static_cast<COLORREF>(mode == 1 ? view_setting(5) : view_setting(31));
  const float size = preview_size(static_cast<float>(view_setting(30) * 0.1), true);
  {
    PreviewObjects obj(hdc);
    obj.solid_pen(view_setting(10), c);
    int32_t style = customer_symbol_or_default(view_setting(112));
    // Here a negative style means an empty outline, not a fill in setting 5's colour as for nodes.
    if (style < 0) {
      style = -style;
      obj.hollow_brush();
    } else {
      obj.solid_brush(c);
    }
    DrawSymbolFlat(static_cast<int16_t>(style), size, 0, x, y);
    // The service line needs both target coordinates to be nonzero. Only the customer's own point
    // was tested against the view.
    if (tx != 0 && ty != 0) {
      const auto a = WorldToDevicePt(x, y), b = WorldToDevicePt(tx, ty);
      hdc->MoveToEx(a.x, a.y, nullptr);
      hdc->LineTo(b.x, b.y);
    }
  }
  pump(hwnd);
  return 1;
}

NV_EXPORT int32_t DrawTempSym(DrawDC* hdc, void* hwnd, double x, double y, int32_t style, float size,
                              int32_t colour, int16_t hatch) {
  auto& s = draw_state();
  s.DrawDC = hdc;
  s.ViewWnd = hwnd;
  if (!hdc || PointOutsideView(x, y) != 0) return 1;
  // The caller's size counts as world units already, so it gets no length conversion; a negative
  // one is still a percentage of the view height.
  size = preview_size(size, false);
  {
    PreviewObjects obj(hdc);
    const COLORREF c = static_cast<COLORREF>(colour);
    obj.solid_pen(view_setting(10), c);
    if (hatch != 0) {
      obj.hatch_brush(c);
      if (style < 0) style = -style;
    } else if (style < 0) {
      style = -style;
      obj.solid_brush(static_cast<COLORREF>(view_setting(5)));
    } else {
      obj.solid_brush(c);
    }
    DrawSymbolFlat(static_cast<int16_t>(style), size, 0, x, y);
  }
  if (hatch == 0) pump(hwnd);
  return 1;
}

NV_EXPORT int32_t DrawTempText(DrawDC* hdc, void* hwnd, int32_t index, int16_t erase, double x, double y) {
  auto& a = annotation().gtx;
  const Gtx* t = (index >= 1 && index <= a.count) ? a.at(index) : nullptr;
  if (!hdc || !t) return 1;
  hdc->SetBkMode(view_setting(39) != 0 ? nv::platform::TRANSPARENT : nv::platform::OPAQUE);
  hdc->SetTextAlign(nv::platform::TA_BASELINE | nv::platform::TA_LEFT);
  // A point of 0, 0 stands for none given: the text's stored place is projected and used. A given
  // point is taken as it is, and only then is the window pumped.
  const bool given = !(x == 0 && y == 0);
  if (!given) {
    x = t->X;
    y = t->Y;
    project_point(x, y, t->Z, GeoY::kView);
  }
  // The same face as the text pass, so that the preview matches the picture.
  nv::platform::LogFont font{};
  const COLORREF bg = static_cast<COLORREF>(view_setting(5));
  DrawGtxText(index, 0, 0, 0, &font, x, y, erase == 1 ? &bg : nullptr);
  if (given) pump(hwnd);
  return 1;
}

NV_EXPORT int32_t DrawTempUGSym(DrawDC* hdc, void* hwnd, int32_t index) {
  const auto& s = draw_state();
  auto& a = annotation().ugd;
  const Ugd* g = (index >= 1 && index <= a.count) ? a.at(index) : nullptr;
  if (!hdc) return 1;
  float default_size = static_cast<float>(view_setting(119) * 0.1);
  // After the tenths are taken, a setting of -20 is -2, or 2 percent of the view height.
  if (default_size < 0) default_size = static_cast<float>(-default_size * s.ViewHeight * 0.01);
  PreviewObjects obj(hdc);
  // Black pen and brush are in place before the item is looked at; the brush can still be the one
  // used further down.
  obj.solid_pen(view_setting(10), 0);
  obj.solid_brush(0);
  if (!g || g->Deleted != 0 || g->Display == 0) return 1;
  // Only type 0 is drawn as a symbol here; for other items the window is just pumped.
  if (g->GraphicType != 0) {
    pump(hwnd);
    return 1;
  }
  if (PointOutsideView(g->X1, g->Y1) != 0) return 1;
  const COLORREF c = graphic_color(g->LineColor, g->FacilityType);
  obj.solid_pen(view_setting(10), c);
  // Turns a bearing clockwise from up into an angle in radians from the x axis: 90 becomes 0, and
  // 0 becomes a quarter turn.
  float angle = static_cast<float>((90 - g->Rotation) * 0.017453292);
  if (s.IsoView != 0 && g->IsoHandling == 1) angle = CalcIsoRad(angle);
  float size = g->LineWidth;
  // The default steps in for 0 before the sign is tested; a negative size of the item's own is a
  // percentage of the view height.
  if (size == 0) size = default_size;
  if (size < 0) size = static_cast<float>(-size * s.ViewHeight * 0.01);
  // On screen a symbol under 5 pixels is left out: at 2 pixels per unit, anything below 2.5 units.
  if (s.DrawTarget == 0 && s.PixPerUnitX != 0 && size < 5 / s.PixPerUnitX) return 1;
  int32_t style = g->SymbolStyle;
  if (style < 0) {
    style = -style;
    // When setting 5 is 0 the black brush selected at the top stays in use.
    if (view_setting(5) != 0) obj.hollow_brush();
  } else {
    obj.solid_brush(c);
  }
  DrawSymbolFlat(static_cast<int16_t>(style), size, angle, g->X1, g->Y1);
  pump(hwnd);
  return 1;
}

NV_EXPORT int32_t DrawTempUGLine(DrawDC* hdc, void* hwnd, int32_t first, int32_t last) {
  auto& s = draw_state();
  auto& a = annotation().ugd;
  if (!hdc) return 1;
  {
    PreviewObjects obj(hdc);
    obj.solid_pen(1, 0);
    obj.solid_brush(0);
    for (int32_t i = first; i <= last; ++i) {
      const Ugd* g = (i >= 1 && i <= a.count) ? a.at(i) : nullptr;
      // The first index outside the table ends the run; lines already drawn stay.
      if (!g) break;
      const int16_t st = g->SymbolStyle;
      const COLORREF c = graphic_color(g->LineColor, g->FacilityType);
      // A style without a pen of its own keeps the one selected before it. Pens pile up over the
      // run and are deleted together when the block ends.
      if (!line_style_unmade(st)) obj.pen(make_line_style_pen(hdc, st, 1, c));
      if (st == 15) obj.hollow_brush();
      DrawDecoratedLine(st, g->Rotation, g->X1, g->Y1, g->X2, g->Y2);
      // For style 10 the Rotation field carries the head's length. It goes into the shared state
      // before the head is drawn, and only the first line of the run gets one.
      if (st == 10 && i == first) {
        obj.solid_brush(c);
        s.ArrowHeadLength = g->Rotation;
        DrawArrowHeadFlat(g->X1, g->Y1, g->X2, g->Y2);
      }
    }
  }
  pump(hwnd);
  return 1;
}
