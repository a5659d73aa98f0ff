// Vertex fields by code and the point helpers of vertices.
#include <algorithm>
#include <cmath>

#include "platform/export.h"
#include "store/model/exports_records.h"
#include "store/model/field_ranges.h"
#include "store/model/heading.h"
#include "store/model/records_state.h"
#include "store/model/write_mark.h"

using namespace nv::store;

NV_EXPORT double GetVtxVal(int32_t index, int32_t code) {
  auto& r = records();
  if (index < 0) return -1;
  if (code == 807) return r.vtx.count;
  const Vtx* v = r.vtx.at(index);
  switch (code) {
    case 801:
      return v ? v->OwnerID : -1;
    case 802:
      return v ? v->VertexType : -1;
    case 803:
      return v ? v->X : -1;
    case 804:
      return v ? v->Y : -1;
    case 805:
      return v ? v->Z : -1;
    default:
      field_code_error("getvtx", code);
      return -1;
  }
}

NV_EXPORT int32_t SetVtxVal(int32_t index, int32_t code, double value) {
  auto& r = records();
  if (index < 0) return 0;
  if (code == 807) {
    put_marked(r.vtx.count, std::max(0, to_i32(value)));  // no array holds fewer than none
    return 0;
  }
  Vtx* v = r.vtx.at(index);
  if (FieldRefusal why; v && !vertex_value_fits(code, value, why))
    return refuse_value(FieldRecord::Vertex, index, code, value, why);
  const RecordWatch<Vtx> watch(v, index);
  switch (code) {
    case 801:
    case 802:
    case 803:
    case 804:
    case 805:
    case 808:
    case 809:
      if (!v) return 0;
      break;
    default:
      field_code_error("setvtx", code);
      return 0;
  }
  switch (code) {
    case 801:
      v->OwnerID = to_i32(value);
      break;
    case 802:
      v->VertexType = to_i16(value);
      break;
    case 803:
      v->X = value;
      break;
    case 804:
      v->Y = value;
      break;
    case 805:
      v->Z = to_f32(value);
      break;
    case 808:
      v->Highlight = to_u8(value);
      break;
    case 809:
      v->VertexMark = to_u8(value);
      break;
  }
  return 0;
}

NV_EXPORT int32_t GetVTXY(int32_t index, double* x, double* y, float* z) {
  if (const Vtx* v = records().vtx.at(index)) {
    if (x) *x = v->X;
    if (y) *y = v->Y;
    if (z) *z = v->Z;
  }
  return -1;
}

NV_EXPORT int32_t GetVTXYType(int32_t index, double* x, double* y, int16_t* type) {
  if (const Vtx* v = records().vtx.at(index)) {
    if (x) *x = v->X;
    if (y) *y = v->Y;
    if (type) *type = v->VertexType;
  }
  return -1;
}

NV_EXPORT int32_t GetVtxAttCount(int32_t first, int32_t last) {
  auto& r = records();
  if (last < first) return 0;
  int32_t k = 0;
  for (int32_t i = std::max(first, 0); i <= last && i < r.vtx.slots; ++i) {
    const Vtx& v = r.vtx.data[i];
    if (v.OwnerID != 0 && (v.VertexType == 2 || v.VertexType == 3 || v.VertexType == 5 || v.VertexType == 7))
      ++k;
  }
  return k;
}

NV_EXPORT int32_t GetXY(double x0, double y0, double angle, double distance, double* x, double* y) {
  const nv::store::Heading h = nv::store::heading(angle);
  if (x) *x = x0 + distance * h.cos;
  if (y) *y = y0 + distance * h.sin;
  return -1;
}
