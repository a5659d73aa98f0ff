// Exports of the library frame, the unit factors and the compressibility
// methods.
#pragma once

#include <cstdint>

#include "platform/export.h"

// Frame.
NV_EXPORT void ExitCalc();
NV_EXPORT double CalcDouble(char* text);
NV_EXPORT float CalcSingle(char* text);
NV_EXPORT int32_t CalcLong(char* text);
NV_EXPORT char* MakeStr(char* text);
NV_EXPORT char* Rtrim(char* text);
NV_EXPORT char* Rtrim_(char* text);
NV_EXPORT int32_t SetPropPath(char* text);
NV_EXPORT int32_t GetList(const char* key, int16_t index, char* name, char* code);
NV_EXPORT int32_t GetList_(const char* key, int16_t index, char* name, char* code);
NV_EXPORT int32_t GetReference(const char* topic, int32_t method, char* text);
NV_EXPORT int32_t TestCallAll(int16_t a, int32_t b, float c, double d, const char* s, int16_t* a_out,
                              int32_t* b_out, float* c_out, double* d_out, char* buffer);
NV_EXPORT int32_t TestCallAllPassStr(int16_t a, int32_t b, float c, double d, const char* s, int16_t* a_out,
                                     int32_t* b_out, float* c_out, double* d_out);
NV_EXPORT int32_t TestCallAllLessStr(int16_t a, int32_t b, float c, double d, int16_t* a_out, int32_t* b_out,
                                     float* c_out, double* d_out);
NV_EXPORT int32_t TestCallShort(int16_t a, int16_t* out);
NV_EXPORT int32_t TestCallLong(int32_t a, int32_t* out);
NV_EXPORT int32_t TestCallFloat(float x, float* out);
NV_EXPORT int32_t TestCallDouble(double x, double* out);
NV_EXPORT int32_t TestCallLongDouble(int32_t a, double x, int32_t* out, double* out2);
NV_EXPORT int32_t TestCallShortMsg(int16_t v, int16_t* out);
NV_EXPORT int32_t TestCallStr(const char* s, char* buffer);
NV_EXPORT int32_t TestCallStr2(const char* s);
NV_EXPORT int32_t TestCallStrPtr(char* buffer);

// Unit factors.
NV_EXPORT float CalcFact(const char* key, const char* unit, float x);
NV_EXPORT double CalcFact__(const char* key, const char* unit, float x);
NV_EXPORT float CalcT(const char* from, const char* to, float t);

// Compressibility: Z, or a negative failure code.
NV_EXPORT double CalcZF(int32_t method, float p, float t, float p_base, float t_base, float p_atm,
                        float unused, float* array, float* density, int32_t check);
NV_EXPORT double CalcZF__(int32_t method, float p, float t, float p_base, float t_base, float p_atm,
                          float unused, double* composition, float* density, int32_t check);
