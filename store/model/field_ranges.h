// The range each numeric field of a node, link or customer holds, by field
// code, read by the store's setters (SetNdtVal, SetPdtVal, SetCdtVal): a
// value past it is refused where it is written, the record keeps what it
// held, and the setter returns the refusal, which the program's hook says.
// The narrower ranges are the solve's own (store/model/value_ranges.h),
// read against what the record holds when the value is written (its kind,
// its unit's factor, its outlet's atmosphere); every other single field
// takes what a single holds, and no field takes what is no number. The
// dialogs, cells and prompts check first, in the same words, so this is
// the last word on a road that forgot to.
#pragma once

#include <cstdint>

#include "store/model/records.h"

namespace nv::store {

// What a setter returns for a value its field refuses.
inline constexpr int32_t kValueRefused = -2;

// The kinds of record, as the refusal hook names them.
enum class FieldRecord : int32_t {
  Node = 1,
  Link = 2,
  Customer = 3,
  Vertex = 4,
  Graphic = 5,
  Text = 6,
  Fitting = 7
};

// Whether field `code` of the record may take `v`: true, or false with the
// words of the refusal ("Set Pressure", "Regulator").
struct FieldRefusal {
  const char* what = "";
  const char* item = "";
};
bool node_value_fits(const Ndt& n, int32_t index, int32_t code, double v, FieldRefusal& why);
bool link_value_fits(const Pdt& p, int32_t index, int32_t code, double v, FieldRefusal& why);
bool customer_value_fits(const Cdt& c, int32_t index, int32_t code, double v, FieldRefusal& why);
bool vertex_value_fits(int32_t code, double v, FieldRefusal& why);
// User graphics and texts and fitting rows: what their fields' widths hold.
bool graphic_value_fits(int32_t code, double v, FieldRefusal& why);
bool text_value_fits(int32_t code, double v, FieldRefusal& why);
bool fitting_value_fits(int32_t code, double v, FieldRefusal& why);

// Tells the program's hook and gives the setter's return.
int32_t refuse_value(FieldRecord kind, int32_t index, int32_t code, double v, const FieldRefusal& why);

}  // namespace nv::store
