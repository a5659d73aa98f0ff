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
}
