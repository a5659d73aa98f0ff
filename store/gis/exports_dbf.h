// Exports of the DBF reader and writer and of the shapefile and KML
// background readers with the line reader.
#pragma once

#include <cstdint>

extern "C" {
// ---- dBASE tables (text buffers: the caller's 256 characters)
int32_t DBFOpen(const char* path, int16_t* handle);
int16_t DBFGetRec(int16_t handle, int32_t record, int16_t field, const char* name, char* text);
int32_t DBFFindRec(int16_t handle, int32_t first, int16_t field, const char* key);
double DBFGetVal(int16_t handle, int32_t record, int16_t code, const char* name, char* text);
int16_t DBFClose(int16_t handle);
int32_t AttDBFOpen(const char* path, int16_t* handle);
int32_t AttDBFAllocate(int16_t count);
double AttDBFGetVal(int16_t handle, int32_t record, int16_t code, const char* name, char* text);
void* AttDBFOpen_(const char* path, int32_t* record_count);
int16_t AttDBFGetFldVal_(void* handle, int32_t record, int16_t field, const char* name, char* text);
int32_t AttDBFClose_(void* handle);

// ---- shapefile and KML backgrounds, the line reader
// The entities drawn, or -10 (no file), -1 (no memory), or
// kShpPartsOutOfOrder: a record lists its part offsets out of order (a
// damaged file), and nothing is drawn.
inline constexpr int32_t kShpPartsOutOfOrder = -4;
int32_t LoadSHP(int16_t row, const char* path);
int32_t LoadKML(int32_t row, const char* path);
// capacity: the elements of each array; tuple n goes to index n below it.
int32_t ReadKMLCoords(const char* text, double* x, double* y, float* z, int32_t capacity);
int32_t FnctFileOpen(const char* path);
int32_t FnctFileRead(int32_t handle, int32_t length, char* buffer);
int32_t FnctFileClose(int32_t handle);
// kind: 0 pipes, 300 nodes, 400 customers, 416 customer taps
int32_t DBFExport(const char* path, int32_t count, int16_t kind);
}
