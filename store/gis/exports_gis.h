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
// Record numbers start at 1 and last is included. To release all layers, pass 1 and the count that
// GetImgVal returns for record 0 and code 15, with both flags set.
int32_t FreeImg(int32_t first, int32_t last, int16_t release_all, int16_t with_layer_tables);
int32_t LoadImageOff(int32_t record);
// A positive result means there are layers to work on. Their files are loaded afterwards, record
// by record, with ReadBMP, LoadDXF, LoadSHP or LoadKML according to the layer's type.
int16_t ReadImg(const char* path, int16_t append, int16_t* map_service);
// The layers the last ReadImg left out: their count, the first one's name
// (258 bytes) and why (1 a type no layer has, 2 a number past its field).
int32_t GetImgReadFault(char* name, int16_t* reason);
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
// CalcMaxXYS and CalcMaxIMG use this when ProjMode is 1, so their extents are then in view
// coordinates.
void CalcIsoXY(double x, double y, float z, double* iso_x, double* iso_y);
// Two view coordinates cannot settle three model ones, so the caller has to supply z.
void CalcXYIso(double iso_x, double iso_y, float z, double* x, double* y);
uint16_t CalcIsoDeg(float tenths);
float CalcIsoRad(float radians);
// Starts from an empty box and returns 1, or -1 when nothing is shown. Any pointer may be null.
int32_t CalcMaxXYS(double* max_x, double* max_y, double* min_x, double* min_y);
// Widens the box passed in without resetting it, so the four values must be set before the call.
// Returns the number of the last drawn layer, or 0.
int32_t CalcMaxIMG(double* max_x, double* max_y, double* min_x, double* min_y, int16_t flag);
}

extern "C" {
// ---- map projections (lengths in the projection's unit, u to model units)
void LambertCoeffs(double* n, double* af, double* rho0, double phi1, double phi2, double phi0, double a,
                   double e, double e2);
// n, af and rho0 are the results of LambertCoeffs, which must run first for the same projection.
// One set serves any number of points.
void CalcLambert(double lon, double lat, double* x, double* y, double n, double af, double rho0, double e,
                 double lambda0, double fn, double fe, double unused, double k, double u);
void CalcLambertReverse(double* lon, double* lat, double x, double y, double n, double af, double rho0,
                        double e, double e2, double lambda0, double fn, double fe, double unused, double k,
                        double u);
// The c values go to CalcMercator and the d values to CalcMercatorReverse; m0 and g go to both.
void MercatorCoeffs(double* c0, double* c2, double* c4, double* c6, double* d0, double* d2, double* d4,
                    double* d6, double* m0, double* g, double k0, double phi0, double a, double f);
// Here fe comes before fn, with the unused argument between them, while CalcLambert takes fn
// first. All are doubles, so the compiler does not notice a swap.
void CalcMercator(double lon, double lat, double* x, double* y, double lambda0, double fe, double unused,
                  double fn, double k0, double g, double c0, double c2, double c4, double c6, double m0,
                  double a, double e2, double k, double u);
void CalcMercatorReverse(double* lon, double* lat, double x, double y, double lambda0, double fe,
                         double unused, double fn, double k0, double g, double d0, double d2, double d4,
                         double d6, double m0, double a, double e2, double k, double u);
// Takes the ellipsoid as a and f directly, so no coefficient call comes first. Mind the order e0,
// phi0, n0.
void CalcMercatorUK(double lon, double lat, double* e, double* n, double lambda0, double e0, double phi0,
                    double n0, double f0, double a, double f, double k, double u);
void CalcMercatorUKReverse(double* lon, double* lat, double e, double n, double lambda0, double e0,
                           double phi0, double n0, double f0, double a, double f, double k, double u);
}

extern "C" {
// ---- picture layers (dc: a nv::platform::DrawDC*)
int32_t ReadBMP(int32_t record, void* dc, const char* path);
int32_t SetBMP(int32_t record, void* dc, float width, float height, void** screen_dc, void** device_dc);
int32_t LoadBitmap_(void* unused1, void* unused2, const char* path);
int32_t DrawBackGround(void* unused1, void* unused2, int16_t force_opaque, int16_t zoom);
}
