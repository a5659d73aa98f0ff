// Links of an exported drawing: each pipe's line, arc or polyline on its
// layer, the compressor symbol, the label and the flow arrow, all placed at
// the pipe's anchor.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/dxf/dxf_frame.h"

namespace nv::exchange {

// The point and direction (radians, counter-clockwise from +X) at which a
// pipe's symbol, label and flow arrow go.
struct PipeAnchor {
  double x = 0, y = 0;
  float z = 0, direction = 0;
};

struct DxfPoint {
  double x = 0, y = 0;
  float z = 0;
};

// What the geometry writers draw a pipe with.
struct PipeStroke {
  std::string layer, line_type;
  float line_type_scale = 1, width = 0;
  int32_t aci = 256;
  bool graphics = true;  // false: only the anchor is worked out
  bool as_polyline = false;
  bool flat_iso = false;
};

// The direction of the segment from p1 to p2; a segment shorter than the
// tolerance either way counts as level or upright.
float Segment_Direction(double x1, double y1, double x2, double y2, double tolerance);

PipeAnchor Write_Straight_Pipe(DxfOut& out, DxfExportRun& run, const PipeStroke& s, DxfPoint& p1, DxfPoint& p2);
PipeAnchor Write_Arc_Pipe(DxfOut& out, DxfExportRun& run, const PipeStroke& s, int32_t pipe, int16_t style,
                          DxfPoint& p1, DxfPoint& p2);
PipeAnchor Write_Polyline_Pipe(DxfOut& out, DxfExportRun& run, const PipeStroke& s, int32_t pipe, DxfPoint& p1,
                               DxfPoint& p2);

// The pipes of the export's scope (2: the selected ones); the number written.
int32_t Write_Pipe_Entities(DxfOut& out, DxfExportRun& run, int16_t scope);

// Shared by every polyline of a drawing: the entity's opening lines (with
// handle and subclasses in the template form), one vertex's opening lines,
// and the end of the sequence.
void Dxf_Polyline_Start(DxfOut& out, DxfExportRun& run, bool three_d);
void Dxf_Vertex_Start(DxfOut& out, DxfExportRun& run, bool three_d);
void Dxf_Seqend(DxfOut& out, DxfExportRun& run);
// A 3D polyline says so (70 = 8, its vertices 32); without the flag CAD
// readers take it as flat and drop the heights.
void Dxf_Polyline_3d_Flag(DxfOut& out, bool three_d);
void Dxf_Vertex_3d_Flag(DxfOut& out, bool three_d);

}  // namespace nv::exchange
