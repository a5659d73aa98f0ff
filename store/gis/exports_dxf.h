// Exports of the background entity store: entity fields, geometry, layers.
#pragma once

#include <cstdint>

extern "C" {
double GetDxfVal(int32_t row, int32_t column, char* text, int16_t code);
double SetDxfVal(int32_t row, int32_t column, int16_t code, const char* text, double value);
int16_t GetDXFLayerCount(int16_t row);
int16_t GetDXFLayerName(int16_t row, int16_t layer, char* name);
int32_t SetDXFLayer(int16_t row, int16_t layer, int16_t flag);
void SetDXFHilit(int32_t row, int32_t column, int16_t flag);
void GetDXFEntXY(int32_t row, int32_t column, double* x1, double* y1, double* x2, double* y2, double* a,
                 double* b, int16_t* type, int32_t* handle);
int32_t SaveLyr(const char* path, int32_t row);

// ---- DXF drawings (base: the path without ".dxf") and entity searches
int32_t LoadDXF(int32_t row, const char* base);
// kind: 0 any, 1 lines, 2 lines and straight polyline segments, 3 texts,
// 4 lines, arcs and straight segments, 5 lines and arcs, 6 lines, arcs and
// polyline segments of both kinds.
int32_t FindDXFEnt(int16_t layer_type, int16_t kind, int32_t row, double x, double y, int32_t* out_row,
                   int16_t* out_layer, char* name, int32_t* first, int32_t* last);
int32_t FindDXFTextByValue(int32_t row, const char* search, double* x, double* y, int32_t after);
int32_t FindDXFTextByString(int32_t row, const char* search, double* x, double* y, int32_t after);
}
