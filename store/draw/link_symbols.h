// Dash arrays for the line styles the platform has no pen style for, and
// the glyphs the pipe pass draws for the links other than plain pipes.
// Ends A (from-node side) and B (to-node side) are view-plane points; the
// glyphs draw with the caller's pen and brush.
#pragma once

#include <cstdint>

namespace nv::store {

// Fills up to 8 entries (dash, gap, ...) in device units; count 0 for a
// style without an array.
void MakeDashPattern(int16_t style, int16_t width, int32_t* dashes, int32_t* count);

void FillValveBodyFlat(int16_t centred, double ax, double ay, double bx, double by);
void DrawRegulatorTopFlat(int16_t stem, int16_t centred, double ax, double ay, double bx, double by);
void DrawRegulatorArrow(double ax, double ay, double bx, double by);
void FillCompressorBody(double ax, double ay, double bx, double by);
void DrawWellSymbol(double ax, double ay, double bx, double by);
void DrawFittingSymbol(int16_t code, double ax, double ay, double bx, double by);

// The glyph of a link of hydraulic type 1 to 5 (regulator, compressor,
// valve, well, fitting) without its line. code: a valve's valve-table value
// 7 (9 draws the open valve), a fitting's fitting-table value 20.
void DrawLinkGlyph(int16_t type, int32_t code, double ax, double ay, double bx, double by);
// The length along the link that its glyph spans (world units).
double link_glyph_span(int16_t type, double ax, double ay, double bx, double by);

}  // namespace nv::store
