// Exports of the background layers, geometry and projections (GIS access).
#pragma once

#include <cstdint>
#include <cstdio>

extern "C" {
// ---- background layer registry
double GetImgVal(int32_t record, char* text, int16_t code);
void SetImgVal(int32_t record, int16_t code, const char* text, double value);
int32_t ReallocImg(int32_t count);
void InitImg(int32_t record);
int32_t GetNextImgCnt();
int32_t GetNextImgId();
int32_t FreeImg(int32_t first, int32_t last, int16_t release_all, int16_t with_layer_tables);
int32_t LoadImageOff(int32_t record);
int16_t ReadImg(const char* path, int16_t append, int16_t* map_service);
int32_t SaveImg(const char* path, const char* version);
int16_t FindImage(double x, double y);
int32_t GetGeoMapIdx(int16_t map_service);
int32_t GetDXFMaxMin(const char* path, int16_t record, double* min_x, double* min_y, double* max_x,
                     double* max_y);
void ReadDxfXYGroups(std::FILE* file, double* x, double* y);
}
