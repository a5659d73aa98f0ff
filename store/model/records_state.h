// The record arrays of the one open model and the small helpers every field
// accessor, reader and writer of the network records shares.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "store/model/records.h"
#include "store/model/value_ranges.h"

namespace nv::store {

// One array of records indexed from 1, slot 0 the scratch record; `count` is
// the index of the last slot in use, `slots` how many are allocated.
template <class T>
struct RecordArray {
  T* data = nullptr;
  int32_t slots = 0;     // slots in use by the model: 0..slots-1
  int32_t capacity = 0;  // slots allocated
  int32_t count = 0;
  T* at(int32_t i) const { return (data && i >= 0 && i < slots) ? data + i : nullptr; }
};

struct RecordStore {
  RecordArray<Ndt> ndt;
  RecordArray<NXY> nxy;
  RecordArray<Pdt> pdt;
  RecordArray<PXY> pxy;
  RecordArray<Cdt> cdt;
  RecordArray<CXY> cxy;
  RecordArray<Vtx> vtx;
  int32_t max_node_id = 0;
  int32_t max_node_name = 0;
  int32_t max_link_id = 0;
  int32_t max_group_id = 0;
  int32_t max_cust_id = 0;

  std::string settings_folder, second_folder;
  int32_t off_color = 0;
  std::string unit_text[3];
  float unit_number[4] = {0, 0, 0, 0};
  int16_t app_cancel = 0;
};

// The one store, constant-initialised so that no start-up order reaches it
// unmade; inline, as every field accessor asks for it.
extern RecordStore g_record_store;
inline RecordStore& records() { return g_record_store; }

// Resizes an array to slots 0..n, keeping what fits and zeroing new slots.
// False (the old array kept) when memory fails.
template <class T>
bool resize_array(RecordArray<T>& a, int32_t n);
template <class T>
void free_array(RecordArray<T>& a);

// Texts of the records: copy within the field's width, always terminated.
template <size_t N>
inline void put_text(char (&dst)[N], const char* src) {
  std::memset(dst, 0, N);
  if (src) std::strncpy(dst, src, N - 1);
}
inline void copy_out(char* buf, const char* src) {
  if (buf) std::strcpy(buf, src);
}

// "get<kind> %i" / "set<kind> %i": the one error a library words itself.
void field_code_error(const char* what, int32_t code);

// YYYYMMDD into a Date Changed field.
void stamp_date(char (&date)[9]);
// "YYYY-MM-DD" of a stored date into the caller's buffer.
void format_date(const char (&date)[9], char* buf);

// The leading decimal number of a text, 0 when none leads.
int64_t leading_integer(const char* s);

// Trace colours that meet on one item: the mean of each RGB byte.
int32_t blend_trace_colors(int32_t a, int32_t b);

// Counting live records (Data Changed not negative).
int32_t live_nodes();
int32_t live_customers();

// Low level conversions of the Set accessors.
// Truncation toward zero; a value no integer can hold (NaN, huge) gives 0.
inline int64_t to_i64(double v) { return (v > -9.2e18 && v < 9.2e18) ? static_cast<int64_t>(v) : 0; }
// The narrower fields take the nearest number their width holds
// (store/model/value_ranges.h): nothing wraps.
inline int32_t to_i32(double v) { return truncate_to<int32_t>(v); }
inline int16_t to_i16(double v) { return truncate_to<int16_t>(v); }
inline uint8_t to_u8(double v) { return truncate_to<uint8_t>(v); }
// A single field takes the double rounded to a single. The setters refuse
// what no single holds (NaN, an infinity, past the single's range) before
// it gets here (store/model/field_ranges.h), so the record keeps its value
// rather than a 0 that would pass for one given; the bound below only keeps
// the cast defined.
inline float to_f32(double v) {
  constexpr double most = std::numeric_limits<float>::max();
  if (!(v >= -most && v <= most)) return v > 0 ? static_cast<float>(most) : static_cast<float>(-most);
  return static_cast<float>(v);
}

}  // namespace nv::store
