/*
 * Logs each layer drawing request before looking its record up, so one for a missing record is
 * logged too and returns 0.
 */
#include "store/gis/gis_seams.h"

#include "store/draw/background_draw.h"
#include "store/gis/img.h"

namespace nv::store {

std::vector<DrawDxfCall>& draw_dxf_calls() {
  static std::vector<DrawDxfCall> calls;
  return calls;
}

int32_t draw_dxf(int32_t record, int16_t highlighted) {
  draw_dxf_calls().push_back({record, highlighted});
  const Img* m = img_record(record);
  return m ? DrawDXF(*m, highlighted) : 0;
}

}  // namespace nv::store
