// The colour legend in the drawing: the legend window's key turned into
// user texts of one colour-legend group, and that group moved or deleted.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace nv::editor {

// What the legend window shows: its caption and eight rows.
struct ColorLegendKey {
  std::string caption;
  std::array<int32_t, 8> colours{};
  std::array<std::string, 8> labels;
};
// Reads the legend window (loading it for the reading and unloading it
// again when it was not loaded); set by the display at start-up. False
// when there is no window to read.
std::function<bool(ColorLegendKey&)>& Legend_Key_Source();

// The caption of the model's colour legend (the first live text of a
// colour-legend group), 0 when there is none.
int32_t Find_Color_Legend();

void CMD_Convert_Color_Legend();
void CMD_Del_Color_Legend();
void CMD_Move_Color_Legend();

}  // namespace nv::editor
