// Field access by code for the editing operations: numbers and texts of
// nodes, links, customers and vertices, through the store's accessors.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "store/nv10gdi.h"

namespace nv::editor {

inline double nd(int32_t r, int32_t code) {
  char b[257] = {};
  return GetNdtVal(r, b, code);
}
inline double pd(int32_t r, int32_t code) {
  char b[257] = {};
  return GetPdtVal(r, b, code);
}
inline double cd(int32_t r, int32_t code) {
  char b[257] = {};
  return GetCdtVal(r, b, code);
}
inline double vx(int32_t r, int32_t code) { return GetVtxVal(r, code); }
inline int32_t ndi(int32_t r, int32_t code) { return int32_t(nd(r, code)); }
inline int32_t pdi(int32_t r, int32_t code) { return int32_t(pd(r, code)); }
inline int32_t cdi(int32_t r, int32_t code) { return int32_t(cd(r, code)); }

// The length a link adds to a sum of lengths, in base units: a pipe's
// own. The other kinds keep other things in the length field (a
// regulator's set pressure, a valve's nominal 100 with no unit).
inline double pipe_length_base(int32_t link) { return pdi(link, 4) == 0 ? pd(link, 95) : 0; }

// Whether a link's length field holds a length: a pipe's and a fitting's
// do. A regulator keeps its set pressure there, a compressor its control
// pressure, a valve its opening and a well its coefficient: no road that
// measures a link writes over those.
inline bool holds_length(int32_t link) {
  const int32_t kind = pdi(link, 4);
  return kind == 0 || kind == 5;
}

// How the store measures a link's drawn length: along its points in plan,
// or with their Z. The store measures the drawn length itself when told
// to; this is all it is told, so no length can stand where it is meant.
enum class DrawnMeasure : int16_t { Plan = 0, WithZ = 1 };
inline void measure_drawn_length(int32_t link, DrawnMeasure how) {
  SetPdtVal(link, 119, "", how == DrawnMeasure::WithZ ? 1 : 0);
}

inline void set_nd(int32_t r, int32_t code, double v) { SetNdtVal(r, code, "", v); }
inline void set_pd(int32_t r, int32_t code, double v) { SetPdtVal(r, code, "", v); }
inline void set_cd(int32_t r, int32_t code, double v) { SetCdtVal(r, code, "", v); }
inline void set_vx(int32_t r, int32_t code, double v) { SetVtxVal(r, code, v); }
inline void set_nd_text(int32_t r, int32_t code, const std::string& t) { SetNdtVal(r, code, t.c_str(), 0); }
inline void set_pd_text(int32_t r, int32_t code, const std::string& t) { SetPdtVal(r, code, t.c_str(), 0); }
inline void set_cd_text(int32_t r, int32_t code, const std::string& t) { SetCdtVal(r, code, t.c_str(), 0); }

// A text field as the store writes it, cut at the terminator and
// right-trimmed: the form every key and comparison uses.
inline std::string trimmed(const char* b, size_t room) {
  std::string s(b, strnlen(b, room));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}
inline std::string nd_text(int32_t r, int32_t code) {
  char b[257] = {};
  GetNdtVal(r, b, code);
  return trimmed(b, 256);
}
// A pipe by its end nodes' names: how the status line names a pipe drawn
// or deleted.
inline std::string pipe_named(int32_t pipe) {
  return nd_text(pdi(pipe, 81), 301) + " To " + nd_text(pdi(pipe, 82), 301);
}
inline std::string pd_text(int32_t r, int32_t code) {
  char b[257] = {};
  GetPdtVal(r, b, code);
  return trimmed(b, 256);
}
inline std::string cd_text(int32_t r, int32_t code) {
  char b[257] = {};
  GetCdtVal(r, b, code);
  return trimmed(b, 256);
}
// A customer by its link ID (or record): how the status line names a
// customer a command acted on.
inline std::string cust_named(int32_t cust) {
  const std::string id = cd_text(cust, 422);
  return id.empty() ? "Record " + std::to_string(cust) : id;
}

}  // namespace nv::editor
