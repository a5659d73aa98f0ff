// Labels of an exported drawing: a pipe's or a node's chosen items as text
// lines (or one multi-line text in the template form), placed as in the
// editor, with a leader back to a moved label.
#pragma once

#include <cstdint>

#include "exchange/dxf/dxf_frame.h"
#include "exchange/dxf/dxf_pipes.h"

namespace nv::exchange {

void Write_Pipe_Label(DxfOut& out, DxfExportRun& run, const PipeAnchor& anchor, int32_t pipe, float line_width);
void Write_Node_Label(DxfOut& out, DxfExportRun& run, int32_t node);

// The rotation, oblique angle, line direction, spacing, height and width
// factor that fit a text into the isometric picture at an azimuth.
struct IsoTextFit {
  float rotation = 0, oblique = 0, line_direction = 0, spacing = 0, height = 0, width = 1;
};
IsoTextFit Iso_Text_Fit(float azimuth, float height);

}  // namespace nv::exchange
