// The plot run behind the plot settings dialog's Plot button: the window
// to plot (the current view, two picked corners, the model's extents, a
// saved view or plot window), the preview and the printed sheet or sheets.
#pragma once

#include <cstdint>

class QPaintDevice;

namespace nv::output {
class SetPlot;
}

namespace nv::editor {

struct PlotWindow {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

void Plot_Run(nv::output::SetPlot& dialog);
// The plot settings' margins in the device's pixels: left and right by its
// horizontal resolution, top and bottom by its vertical one.
struct PlotMarginPixels {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
PlotMarginPixels Plot_Margin_Pixels(const QPaintDevice& device);
// The sheets for a window: the title-block values when asked for, the
// preview, then the printed sheet (two under design method 101).
void Plot_Process(nv::output::SetPlot& dialog, const PlotWindow& window);
// One sheet on the printer, or into the preview picture.
void Plot(nv::output::SetPlot& dialog, const PlotWindow& window, int16_t to_preview, int16_t omit_network);

}  // namespace nv::editor
