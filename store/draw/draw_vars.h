// The drawing state the program hands the drawing engine, as far as the
// model store reads it. The program owns every block pointed to.
#pragma once

#include <cstdint>

namespace nv::store {

// The drawing settings record, in the program's layout.
struct DrawSettings {
  int32_t node_color;        // default node colour
  int32_t node_hyd_color;    // default colour of nodes of nonzero hydraulic type
  int32_t customer_color;    // default customer colour
  int32_t pipe_color;        // default pipe colour
  int32_t other_link_color;  // colour of links other than pipes and fittings
  int16_t line_thickness;
  int16_t line_style;
  int16_t color_source;  // -2 pipe table, -3 facility, 0 or -1 none
};

// Entries of the view's display settings.
enum DisplayEntry : int {
  kNodeSymbolSize = 0,
  kTextsShown = 28,
  kCustomerSymbolSize = 30,
  kCustomersShown = 32,
  kGraphicsShown = 33,
  kVerticesShown = 114,
};

inline constexpr int kCustomerLoadDecimals = 25;

struct DrawState {
  int32_t view = 0;
  void* device_context = nullptr;
  void* drawing_data = nullptr;
  float design_factor = 1.0f;
  int32_t* display_settings = nullptr;
  const DrawSettings* settings = nullptr;
  const float* decimals = nullptr;
  int32_t values[3] = {0, 0, 0};
  int16_t isometric = 0;
  int16_t view_mode = 0;  // 0 plan, 1 isometric, 2 and 3 geographic views
  int16_t zoom_level = 0;
  double extra = 0;
  double extents[4] = {0, 0, 0, 0};  // left X, top Y, right X, bottom Y
  int32_t pixels[2] = {0, 0};
  double unit_length = 0;
  bool unit_length_set = false;
};

DrawState& draw_state();
void reset_draw_state();

// The values the store needs, with neutral answers when the program has not
// handed its drawing state over yet.
float design_factor();
DrawSettings draw_settings();
int decimals_of(int value_kind);

}  // namespace nv::store
