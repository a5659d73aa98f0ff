// The repaint of the current view (Paint_Image), the one place that hands
// the drawing engine its device, settings and scale (Set_Draw_Context),
// the find markers, the running command's temporary figure, the axis icon
// and the helpers that draw one item without a full repaint.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dc.h"

namespace nv::editor {

// The drawing engine's exports that the repaint calls, bound to the
// library; tests put recorders in their place.
struct DrawingCalls {
  int32_t (*SetDrawVars)(int16_t, nv::platform::DrawDC*, void*, float, int32_t*, int32_t*, float*, void*,
                         int32_t, int32_t, int16_t, int16_t, int16_t, double);
  int32_t (*SetNVGDIScale)(double, double, double, double, int32_t, int32_t, float, float);
  int32_t (*DrawOrthoGrid)(float, int32_t);
  int32_t (*DrawIsoGrid)(float, int32_t);
  int32_t (*DrawFlag)(double, double, float, int32_t, int32_t, int32_t);
  int32_t (*DrawBackGround)(void*, void*, int16_t, int16_t);
  double (*GetImgVal)(int32_t, char*, int16_t);
  int32_t (*CalcMaxXYS)(double*, double*, double*, double*);
  int32_t (*CalcMaxIMG)(double*, double*, double*, double*, int16_t);
  // The item pass; it clears the colour-reload flags after a complete pass.
  std::function<int32_t(int32_t p1, int32_t p2, int32_t n1, int32_t n2, int32_t c1, int32_t c2, int32_t t1,
                        int32_t t2, int32_t g1, int32_t g2, int32_t mode, int16_t* pipe_flag,
                        int16_t* node_flag, int16_t* cust_flag, int32_t overview)>
      DrawPict;
  std::function<int32_t(nv::platform::DrawDC* dc, void* wnd, int32_t node, int16_t reserved)> DrawTempNode;
};
DrawingCalls& drawing_calls();
void reset_drawing_calls();

// What the repaint needs of the editor window's pictures; the window binds
// it, and without a window every view draws nowhere.
struct PaintTarget {
  std::function<nv::platform::DrawDC*(int16_t view)> view_dc;  // over the view's backing image
  std::function<void*(int16_t view)> view_window;
  std::function<void*()> editor_window;
  std::function<nv::platform::DrawDC*()> printer_dc, preview_dc;
  std::function<void(int16_t view, int32_t colour)> clear_view;  // fill with the background colour
  std::function<void(int16_t view)> refresh_view;                // show the backing image again
  std::function<void(const std::string& text)> set_status;       // the prompt line PNL(0)
  std::function<std::string()> status;                           // what it shows now
  std::function<int16_t(int16_t view)> view_pointer;
  std::function<void(int16_t view, int16_t pointer)> set_view_pointer;
};
PaintTarget& paint_target();
void reset_paint_target();

// An item pass that throws this is started again (bounded); any other
// exception ends the repaint.
struct DrawOverflow {};

void Paint_Image(int16_t mode, int16_t optional);
// Codes the picture by the colour definition again and shows its legend,
// the two together (after an undo or a reopening that had left it plain).
void Code_Picture_With_Legend();
// The picture shows the items' own colours again, its legend gone.
void Uncode_Picture();
void Set_Draw_Context(int16_t target, int16_t with_scale);
void Draw_Pipe_With_Nodes(int32_t pipe, int32_t node_a, int32_t node_b);
void Draw_Cust_Item(int32_t cust);
void Draw_Node_Item(int32_t node);
void Draw_Gtx_Item(int32_t text);
void Draw_Marker(int16_t view, double x, double y, int32_t color, float size);
void Draw_Temp_Figure(int16_t view);
// A segment between two world points drawn on the current view's picture
// with the pen selected: its picture places cut to the picture, with room
// for the pen, before they are made device integers, so that a place of any
// size (a file's, a far zoom's) is cast within bounds and a far end keeps
// its direction. Nothing is drawn of a segment off the picture.
void Draw_Picture_Segment(nv::platform::DrawDC* dc, double x1, double y1, double x2, double y2);
// The same for a segment already in the picture's pixels.
void Draw_Pixel_Segment(nv::platform::DrawDC* dc, double ax, double ay, double bx, double by);
void Draw_Axis_Icon();
void Init_Cust_Display(int32_t n);
void Init_Pipe_Display(int32_t n);
void Init_Node_Display(int32_t n);

// The item pass's overflow retries before the repaint gives up.
inline constexpr int kItemDrawAttempts = 3;

}  // namespace nv::editor
