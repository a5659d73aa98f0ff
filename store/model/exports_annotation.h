// Exports of the annotation records (user text and user graphics), the
// searches, taps, undo snapshots, groups, crossings, generic item access,
// model append, sort and the network trace.
#pragma once

#include <cstdint>

// Only the type the group-text export passes: the public header stays free of
// the store's internal state (and of names that clash with Qt's macros).
namespace nv::store {
struct GroupTextState;
}

extern "C" {

// ---- user text: the texts handed out hold at most 4096 characters, so a
// buffer of 4097 bytes takes any of them.
int32_t ReadUserText(int16_t init_only, int16_t unused, const char* model, int16_t append);
int32_t SaveUserText(const char* model, const char* version);
double GetGtxVal(int32_t index, char* text, int32_t code);
int32_t SetGtxVal(int32_t index, int32_t code, const char* text, double value);
int32_t GetGtxDeleted(int32_t index);
int32_t CopyGtx(int32_t from, int32_t to);
int32_t GetNextGtxCnt();
int32_t ReallocTXY(int32_t n);
int32_t GetLastGtx(int16_t include_special);
int32_t UpdateTXY(int32_t index, double x, double y, float height, int16_t rotation, int32_t color,
                  int16_t bold, int16_t italic, int16_t underline, int16_t facility, const char* text);
int32_t MoveTXY(int32_t index, double x, double y);
int32_t DelTXY(int32_t index);
int32_t SetAllTextColor(int32_t color);
int32_t HilitGTX(int32_t index, int32_t value);
int32_t CalcGroupTextPos(nv::store::GroupTextState* state, int32_t index, double* x, double* y);

// ---- user graphics
int32_t ReadUGData(int16_t init_only, int16_t unused, const char* model, int16_t append);
int32_t SaveUGData(const char* model, const char* version);
double GetUgdVal(int32_t index, int32_t code);
int32_t SetUgdVal(int32_t index, int32_t code, double value);
int32_t GetUgdDeleted(int32_t index);
int32_t GetUGDID(int32_t index);
int32_t CopyUgd(int32_t from, int32_t to);
int32_t ReallocUgd(int32_t n);
int32_t GetNextUgdCnt();
int32_t GetNextUgdId();
int32_t HilitUGD(int32_t* index, int32_t value, int16_t whole_item);
}

extern "C" {
// ---- groups
int32_t GetNextGrpId();
int32_t SetGrpId(int32_t n);
int32_t UnGroup(int32_t texts, int32_t graphics, int32_t group);
int32_t FindFirstGrpID(int32_t group, int16_t texts_only, int16_t graphics_only);
// In: the group type; out: 9 user text or 8 user graphic when found.
int32_t FindFirstGrpType(int16_t* group_type_kind);
int32_t GroupHasPipe(int32_t group);
int32_t ChangeGrpType(int32_t group, int16_t type, int16_t links);
}
