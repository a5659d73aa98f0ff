// Exports of the drawing engine (libnv10gdi.so): the drawing state, grids,
// flags, node sizes, item labels.
#pragma once

#include <cstdint>

#include "platform/dc.h"

extern "C" {

int32_t SetDrawVars(int16_t target, nv::platform::DrawDC* dc, void* view_wnd, float load_factor,
                    int32_t* drawing_options, int32_t* view_settings, float* decimals_table, void* editor_wnd,
                    int32_t found_node, int32_t found_cust, int16_t iso_flag, int16_t coord_mode,
                    int16_t web_map_zoom, double view_diag_length);
int32_t SetNVGDIScale(double left, double top, double right, double bottom, int32_t width_px,
                      int32_t height_px, float coord_factor, float view_height_length);
int32_t SetIso(int16_t flag);
int32_t SetDev(int16_t code);
int32_t CheckEscapeKey();
// The kind the picture colours by value (0 pipes, 300 nodes, 400 customers,
// -1 none): its symbols are drawn at every scale, at least five pixels.
int32_t SetCodedKind(int16_t kind);

int32_t DrawOrthoGrid(float spacing, int32_t color);
int32_t DrawIsoGrid(float spacing, int32_t color);

int32_t DrawFlag(double x, double y, float size, int32_t pen_style, int32_t pen_width, int32_t colour);

// A node's symbol size in world units, as the node pass draws it.
float CalcNodeSize(int32_t index);

// One label line into buffer (at most 44 bytes with its terminator); 1 when
// the code gives a line for the item, 0 with the buffer untouched.
int32_t SetTextN(int32_t index, int32_t code, char* buffer, int32_t with_caption, int32_t with_units);
int32_t SetTextP(int32_t index, int32_t code, char* buffer, int32_t with_caption, int32_t with_units);
// Label placement: the first line's anchor (projected for nodes and
// customers, plan for links), the text direction and the line step.
void CalcTextNXY(int32_t index, float size, float* F, double* dx, double* dy, double* x, double* y,
                 float* line_step);
int32_t CalcTextCXY(int32_t index, float* F, double* dx, double* dy, double* x, double* y, float* line_step);
int32_t CalcTextPXY(int32_t pipe, float pen_width, int32_t label_vertex, float* angle, int16_t* escapement,
                    double* dx, double* dy, double* x, double* y, double* mx, double* my, float* z,
                    float* line_step, double* ox, double* oy);
int32_t SetTextC(int32_t index, int32_t code, char* buffer, int32_t with_caption, int32_t with_units);

// The corners of a user text's box as device offsets from its insertion
// point: top-left, bottom-left, bottom-right, top-right; 0 or -1.
int16_t GetGtxRect(int32_t index, int32_t* c1x, int32_t* c1y, int32_t* c2x, int32_t* c2y, int32_t* c3x,
                   int32_t* c3y, int32_t* c4x, int32_t* c4y);

// Single items drawn straight onto a view (each returns 1).
int32_t DrawTempNode(nv::platform::DrawDC* hdc, void* hwnd, int32_t node, int16_t hatch);
int32_t DrawTempCust(nv::platform::DrawDC* hdc, void* hwnd, double x, double y, double tx, double ty,
                     int32_t mode);
int32_t DrawTempSym(nv::platform::DrawDC* hdc, void* hwnd, double x, double y, int32_t style, float size,
                    int32_t colour, int16_t hatch);
int32_t DrawTempText(nv::platform::DrawDC* hdc, void* hwnd, int32_t index, int16_t erase, double x, double y);
int32_t DrawTempUGSym(nv::platform::DrawDC* hdc, void* hwnd, int32_t index);
int32_t DrawTempUGLine(nv::platform::DrawDC* hdc, void* hwnd, int32_t first, int32_t last);

// Samples outside every view (the program's command icons): world (0, 0)
// to (1, 1) fills the context's width x height pixels, y upwards; each makes
// its own pen and brush and leaves the views' drawing state as it was. A
// symbol of the catalogue (negative style: hollow), as nodes and customers
// draw theirs; a link of hydraulic type 0 to 5 with its glyph (code: a
// valve's table value 7, a fitting's table value 20), the glyph centred over
// `span` world units, 0 the whole link, filled with `fill` (negative:
// hollow). Each returns 1, 0 without a context.
int32_t DrawSymbolSample(nv::platform::DrawDC* dc, int32_t width, int32_t height, int32_t style, float size,
                         float rotation, double x, double y, int32_t pen_width, int32_t colour);
int32_t DrawLinkSample(nv::platform::DrawDC* dc, int32_t width, int32_t height, int16_t type, int32_t code,
                       float span, double ax, double ay, double bx, double by, int32_t pen_width,
                       int32_t colour, int32_t fill);

// The whole picture: pipes, nodes, customers, user texts and user graphics
// over the given ranges; always -1.
int32_t DrawPict(int32_t first_pipe, int32_t last_pipe, int32_t first_node, int32_t last_node,
                 int32_t first_cust, int32_t last_cust, int32_t first_text, int32_t last_text,
                 int32_t first_graphic, int32_t last_graphic, int32_t highlight_pass, int16_t* pipe_colors,
                 int16_t* node_colors, int16_t* cust_colors, int32_t overview);
}

#include "store/draw/background_draw.h"  // DrawDXF
#include "store/draw/plot.h"             // StartPlot, EndPlot and the printer services
