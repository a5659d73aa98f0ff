#include "editwin/store_counts.h"

#include <cmath>

#include "editwin/paint_image.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {
// No model in the store answers -1: no records.
int32_t whole(double v) { return std::isfinite(v) && v > 0 ? int32_t(std::lround(v)) : 0; }
}  // namespace

int32_t pipe_count() {
  char b[257] = {};
  return whole(GetPdtVal(0, b, 100));
}
int32_t node_count() {
  char b[257] = {};
  return whole(GetNdtVal(0, b, 368));
}
int32_t cust_count() {
  char b[257] = {};
  return whole(GetCdtVal(1, b, 448));
}
int32_t gtx_count() {
  char b[257] = {};
  return whole(GetGtxVal(0, b, 615));
}
int32_t ugd_count() { return whole(GetUgdVal(0, 726)); }

namespace {
// A record's 16-bit state is negative once it is deleted.
int32_t live(int32_t count, int32_t (*state)(int32_t)) {
  int32_t n = 0;
  for (int32_t r = 1; r <= count; ++r) n += int16_t(state(r)) >= 0;
  return n;
}
}  // namespace
int32_t live_pipe_count() { return live(pipe_count(), GetPdtChanged); }
int32_t live_node_count() { return live(node_count(), GetNdtChanged); }
int32_t live_cust_count() { return live(cust_count(), GetCdtChanged); }
int32_t layer_count() {
  char b[257] = {};
  return whole(drawing_calls().GetImgVal(0, b, 15));
}

}  // namespace nv::editor
