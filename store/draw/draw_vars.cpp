#include "store/draw/draw_vars.h"

#include "platform/export.h"
#include "platform/ui_hooks.h"
#include "store/model/exports_records.h"

namespace nv::store {

DrawState& draw_state() {
  static DrawState s;
  return s;
}

void reset_draw_state() { draw_state() = DrawState{}; }

float design_factor() { return draw_state().design_factor; }

DrawSettings draw_settings() {
  const DrawSettings* s = draw_state().settings;
  if (s) return *s;
  DrawSettings d{};
  d.node_color = d.node_hyd_color = d.customer_color = d.pipe_color = d.other_link_color = 0;
  return d;
}

int decimals_of(int value_kind) {
  const float* d = draw_state().decimals;
  if (!d || value_kind < 0) return 0;
  return static_cast<int>(d[value_kind]);
}

}  // namespace nv::store

using nv::store::draw_state;

NV_EXPORT int32_t SetDrawVars(int32_t view, void* device_context, void* drawing_data, float design_factor,
                              int32_t* display_settings, void* drawing_settings, float* decimals, int32_t v1,
                              int32_t v2, int32_t v3, int16_t isometric, int16_t geo_view_type,
                              int16_t zoom_level, double extra) {
  auto& s = draw_state();
  s.view = view;
  s.device_context = device_context;
  s.drawing_data = drawing_data;
  s.design_factor = design_factor;
  s.display_settings = display_settings;
  s.settings = static_cast<const nv::store::DrawSettings*>(drawing_settings);
  s.decimals = decimals;
  s.values[0] = v1;
  s.values[1] = v2;
  s.values[2] = v3;
  s.isometric = isometric;
  s.view_mode = isometric != 0 ? 1 : 0;
  if (geo_view_type == 1) s.view_mode = 2;
  if (geo_view_type == 2) s.view_mode = 3;
  s.zoom_level = zoom_level;
  s.extra = extra;
  return 1;
}

NV_EXPORT int32_t SetIso(int16_t flag) {
  draw_state().isometric = flag;
  return 1;
}

NV_EXPORT int32_t SetNVGDIScale(double left_x, double top_y, double right_x, double bottom_y, int32_t width,
                                int32_t height, float, float f2) {
  auto& s = draw_state();
  s.extents[0] = left_x;
  s.extents[1] = top_y;
  s.extents[2] = right_x;
  s.extents[3] = bottom_y;
  s.pixels[0] = width;
  s.pixels[1] = height;
  // With no vertical extent there is no scale to derive.
  if (top_y != bottom_y && f2 != 0) {
    s.unit_length = (top_y - bottom_y) / f2;
    s.unit_length_set = true;
  } else {
    s.unit_length_set = false;
  }
  return -1;
}

NV_EXPORT int32_t CheckEscapeKey() { return nv::platform::esc_poll() == -1 ? -1 : 0; }
