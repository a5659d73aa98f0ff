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

extern "C" {
// ---- geodesy and the web-map axis
double CalcGreatCircleDist(double x1, double y1, double x2, double y2, float z1, float z2);
double CalcLatLonDist(double distance, float h);
double CalcDistLatLon(double angle, float h);
double CalcGeoY_(double lat);
int32_t SetGeoYVars();

// ---- plane geometry
double CalcACos(double x);
double CalcASin(double x);
int32_t CalcArcCxy(int16_t style, float radius, float angle, double x1, double y1, float z1, double x2,
                   double y2, float z2, double* cx, double* cy, float* start, float* end);
int32_t CalcArcMidXY(int32_t link, double* x, double* y, float* z);
int32_t GetArc(int32_t link, int32_t* vertex, double* cx, double* cy, float* z, float* start, float* end,
               float* radius, float* angle, int32_t* degrees);
void CalcIsoXY(double x, double y, float z, double* iso_x, double* iso_y);
void CalcXYIso(double iso_x, double iso_y, float z, double* x, double* y);
uint16_t CalcIsoDeg(float tenths);
float CalcIsoRad(float radians);
int32_t CalcMaxXYS(double* max_x, double* max_y, double* min_x, double* min_y);
int32_t CalcMaxIMG(double* max_x, double* max_y, double* min_x, double* min_y, int16_t flag);
}
