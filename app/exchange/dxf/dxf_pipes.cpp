/*
 * Writes each pipe in scope to the DXF text as a line, arc or polyline, then hangs symbol, label
 * and flow arrow on the anchor the geometry writer returns. Write_Pipe_Entities reads the store,
 * fills a PipeStroke and picks the writer by pipe style. The writers get both end points by
 * reference and may project or exchange them, so after the call they no longer stand for the
 * from-node and to-node as read. Polylines go out as head, vertices and SEQEND, in that order. In
 * the template form each entity also draws the next handle from run.handle, which all writers
 * share.
 */
#include "exchange/dxf/dxf_pipes.h"

#include <cmath>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "editwin/picking.h"
#include "editwin/view_settings.h"
#include "exchange/dxf/dxf_labels.h"
#include "exchange/dxf/dxf_nodes.h"
#include "exchange/exchange_dispatch.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

constexpr float kDegreesPerRadian = float(1 / 0.0174532925194444);

// Replaces the point with its isometric picture and sets z to 0, as the height is then already
// part of x and y. It must run just once per point: a second pass would project the picture again.
void project(DxfPoint& p, bool flat) {
  if (!flat) return;
  double ix = 0, iy = 0;
  CalcIsoXY(p.x, p.y, p.z, &ix, &iy);
  p = DxfPoint{ix, iy, 0};
}

// Opens the polyline; vertices and Dxf_Seqend must follow. The head's own x and y are
// placeholders, with the real points in the vertices. Equal start and end widths (40 and 41) keep
// the stroke even, and without group 62 the colour comes from the layer.
void polyline_head(DxfOut& out, DxfExportRun& run, const PipeStroke& s, float first_z, bool three_d) {
  Dxf_Polyline_Start(out, run, three_d);
  out.group("  8", s.layer);
  out.group("  6", s.line_type);
  out.group(" 48", dxf_padded_single(s.line_type_scale));
  out.group(" 66", "1");
  out.group(" 10", "0.00");
  out.group(" 20", "0.00");
  out.group(" 30", dxf_padded_single(first_z));
  Dxf_Polyline_3d_Flag(out, three_d);
  out.group(" 40", dxf_padded_single(s.width));
  out.group(" 41", dxf_padded_single(s.width));
  if (s.aci > 0) out.group(" 62", dxf_plain_int(s.aci));
}

// Takes the point by value, so projection touches only this copy. Callers must pass unprojected
// points.
void vertex(DxfOut& out, DxfExportRun& run, const PipeStroke& s, DxfPoint p, bool three_d) {
  Dxf_Vertex_Start(out, run, three_d);
  out.group("  8", s.layer);
  project(p, s.flat_iso);
  out.group(" 10", dxf_plain(p.x));
  out.group(" 20", dxf_plain(p.y));
  out.group(" 30", dxf_padded_single(p.z));
  Dxf_Vertex_3d_Flag(out, three_d);
}

// The rule's tolerance is a hundredth of a foot or metre; in degrees that
// would swallow almost every pipe, so it is taken to the same length there.
double direction_tolerance() {
  return nv::shell::is_geographic_units(nv::shell::model_values().Coord_Units) ? 0.01 / 364000.0 : 0.01;
}

// Finds the middle by walking half the length from a along the snapped direction, not by averaging
// x and y. From (0,0) to (10,0.004) with tolerance 0.01 the direction is 0 and the anchor (5,0),
// so a nearly level pipe gets an exactly level symbol. Only z is averaged.
PipeAnchor segment_anchor(const DxfPoint& a, const DxfPoint& b) {
  PipeAnchor out;
  out.direction = Segment_Direction(a.x, a.y, b.x, b.y, direction_tolerance());
  const float length = float(std::hypot(a.x - b.x, a.y - b.y));
  nv::shell::Polar_Point(a.x, a.y, out.direction, length / 2, out.x, out.y);
  out.z = (a.z + b.z) / 2;
  return out;
}

}  // namespace

// Handle and subclass markers have to come straight after the entity name, before layer and
// geometry; hence this opening is split from the rest of the head.
void Dxf_Polyline_Start(DxfOut& out, DxfExportRun& run, bool three_d) {
  out.group("  0", "POLYLINE");
  if (run.template_form) {
    Write_Handle(out, run.handle);
    Write_Subclass_Markers(out, "Entity", three_d ? "3dPolyline" : "2dPolyline");
  }
}
void Dxf_Vertex_Start(DxfOut& out, DxfExportRun& run, bool three_d) {
  out.group("  0", "VERTEX");
  if (run.template_form) {
    Write_Handle(out, run.handle);
    Write_Subclass_Markers(out, "Entity", "Vertex", three_d ? "3dPolylineVertex" : "2dVertex");
  }
}
void Dxf_Seqend(DxfOut& out, DxfExportRun& run) {
  out.group("  0", "SEQEND");
  if (run.template_form) {
    Write_Handle(out, run.handle);
    Write_Subclass_Markers(out, "Entity");
  }
}
void Dxf_Polyline_3d_Flag(DxfOut& out, bool three_d) {
  if (three_d) out.group(" 70", "8");
}
void Dxf_Vertex_3d_Flag(DxfOut& out, bool three_d) {
  if (three_d) out.group(" 70", "32");
}

float Segment_Direction(double x1, double y1, double x2, double y2, double tol) {
  const double dx = std::fabs(x1 - x2), dy = std::fabs(y1 - y2);
  if (dx < tol && dy > tol) return y2 > y1 ? 1.5707964f : 4.712389f;
  if (dy < tol && dx > tol) return x2 > x1 ? 0.0f : 3.1415927f;
  if (dx < tol && dy < tol) return -2.3561945f;
  return nv::shell::Calc_Bearing(x1, y1, x2, y2);
}

PipeAnchor Write_Straight_Pipe(DxfOut& out, DxfExportRun& run, const PipeStroke& s, DxfPoint& p1,
                               DxfPoint& p2) {
  // Flat only when both ends are at height 0: two ends at 5 still make a 3D polyline, so the
  // height is kept on each vertex.
  const bool three_d = !s.flat_iso && (p1.z != 0 || p1.z != p2.z);
  if (s.graphics && s.as_polyline) {
    polyline_head(out, run, s, p1.z, three_d);
    vertex(out, run, s, p1, three_d);
    vertex(out, run, s, p2, three_d);
    Dxf_Seqend(out, run);
  }
  // Comes after the polyline, whose vertices project themselves, and before the LINE, which writes
  // the points as they stand. The anchor also needs the projected ends.
  project(p1, s.flat_iso);
  project(p2, s.flat_iso);
  if (s.graphics && !s.as_polyline) {
    out.group("  0", "LINE");
    if (run.template_form) {
      Write_Handle(out, run.handle);
      Write_Subclass_Markers(out, "Entity", "Line");
    }
    out.group("  8", s.layer);
    out.group("  6", s.line_type);
    out.group(" 48", dxf_padded_single(s.line_type_scale));
    out.group(" 10", dxf_plain(p1.x));
    out.group(" 20", dxf_plain(p1.y));
    out.group(" 30", dxf_padded_single(p1.z));
    out.group(" 11", dxf_plain(p2.x));
    out.group(" 21", dxf_plain(p2.y));
    out.group(" 31", dxf_padded_single(p2.z));
    if (s.aci > 0) out.group(" 62", dxf_plain_int(s.aci));
  }
  return segment_anchor(p1, p2);
}

// Writes the arc as an ARC or as a chain of short chords. Style 1 is the clockwise one; in
// polyline form it returns with p1 and p2 exchanged, even when graphics is off, and the caller
// corrects the flow arrow for that.
PipeAnchor Write_Arc_Pipe(DxfOut& out, DxfExportRun& run, const PipeStroke& s, int32_t pipe, int16_t style,
                          DxfPoint& p1, DxfPoint& p2) {
  int32_t vtx = 0, degrees = 0;
  double cx = 0, cy = 0;
  float cz = 0, a = 0, b = 0, r = 0, included = 0;
  GetArc(pipe, &vtx, &cx, &cy, &cz, &a, &b, &r, &included, &degrees);
  r = std::fabs(r);
  // Counter-clockwise angle from a to b, across zero if need be: a = 5.5 and b = 0.5 give about
  // 1.283. Equal angles count as a full turn.
  const float sweep = b > a ? b - a : float(6.283185307 - a + b);
  // An ARC cannot be laid flat into the isometric picture, so there the
  // arc goes out as its polyline.
  const bool as_polyline = s.as_polyline || s.flat_iso;
  const bool three_d = !s.flat_iso && (p1.z != 0 || p1.z != p2.z);
  if (as_polyline) {
    // A clockwise arc runs from its second end: the ends change places
    // whole, heights with them, so each keeps its own node.
    if (style == 1) std::swap(p1, p2);
    if (s.graphics) {
      polyline_head(out, run, s, p1.z, three_d);
      vertex(out, run, s, p1, three_d);
      // One step per degree of sweep: 1.5708 gives 90 steps. A sweep that rounds to 0 or is not a
      // number gives 0 steps, leaving just the two ends, and the upper bound keeps the cast to
      // int32_t in range.
      const double n = nv::platform::round_half_even(double(sweep) * 180 / 3.1415926535);
      const int32_t steps = n > 0 && n < 1e6 ? int32_t(n) : 0;
      const float step = steps > 0 ? float(sweep / steps) : 0;
      for (int32_t k = 1; k <= steps; ++k) {
        float angle = a + float(k) * step;
        DxfPoint v;
        nv::shell::Polar_Point_Sng(float(cx), float(cy), angle, r, v.x, v.y);
        // Heights along the arc go from end to end, not to 0.
        v.z = float(nv::shell::Arc_Step_Height(p1.z, p2.z, k, steps));
        vertex(out, run, s, v, three_d);
      }
      // The last step already reaches angle b; the node itself is added so the polyline ends
      // exactly on it. A 90-step arc thus has 92 vertices.
      vertex(out, run, s, p2, three_d);
      Dxf_Seqend(out, run);
    }
    project(p1, s.flat_iso);
    project(p2, s.flat_iso);
  } else if (s.graphics) {
    out.group("  0", "ARC");
    if (run.template_form) {
      Write_Handle(out, run.handle);
      Write_Subclass_Markers(out, "Entity", "Circle");
    }
    out.group("  8", s.layer);
    out.group("  6", s.line_type);
    out.group(" 48", dxf_padded_single(s.line_type_scale));
    out.group(" 10", dxf_plain(cx));
    out.group(" 20", dxf_plain(cy));
    out.group(" 30", dxf_padded_single(cz));
    out.group(" 40", dxf_plain_single(r));
    if (run.template_form) Write_Subclass_Markers(out, "Arc");
    out.group(" 50", dxf_plain_single(kDegreesPerRadian * a));
    out.group(" 51", dxf_plain_single(kDegreesPerRadian * b));
    if (s.aci > 0) out.group(" 62", dxf_plain_int(s.aci));
  }
  PipeAnchor anchor;
  DxfPoint mid;
  // Half the sweep is added to a because averaging the angles fails across zero: for 5.5 and 0.5
  // this gives about 6.14, while the average 3.0 lies on the opposite side of the circle.
  nv::shell::Polar_Point(cx, cy, a + sweep / 2, r, mid.x, mid.y);
  project(mid, s.flat_iso);
  anchor.x = mid.x, anchor.y = mid.y, anchor.z = 0;
  // The direction is that of the chord between the ends as they now stand, projected and perhaps
  // exchanged.
  anchor.direction = nv::shell::Calc_Bearing(p1.x, p1.y, p2.x, p2.y);
  return anchor;
}

// Draws node, inner vertices first to last, node; as_polyline plays no part here. The preset range
// 0 to -1 means no inner vertices, which leaves a single segment.
PipeAnchor Write_Polyline_Pipe(DxfOut& out, DxfExportRun& run, const PipeStroke& s, int32_t pipe,
                               DxfPoint& p1, DxfPoint& p2) {
  int32_t first = 0, last = -1;
  GetPXY(pipe, &first, &last);
  auto vtx = [](int32_t v) {
    DxfPoint p;
    GetVTXY(v, &p.x, &p.y, &p.z);
    return p;
  };
  bool three_d = p1.z != 0 || p1.z != p2.z;
  // One inner vertex off the level of p1 is enough to make the whole polyline 3D, so the search
  // stops there.
  for (int32_t v = first; v <= last && !three_d; ++v) three_d = vtx(v).z != p1.z;
  three_d = three_d && !s.flat_iso;
  if (s.graphics) {
    polyline_head(out, run, s, p1.z, three_d);
    vertex(out, run, s, p1, three_d);
    for (int32_t v = first; v <= last; ++v) vertex(out, run, s, vtx(v), three_d);
    vertex(out, run, s, p2, three_d);
    Dxf_Seqend(out, run);
  }
  const int32_t u = GetPolyMidVtx(pipe);
  // Picks the segment that ends at vertex u for the anchor. With inner vertices 10 to 12, u = 10
  // gives p1 to 10, u = 11 gives 10 to 11, and u = 13 gives 12 to p2. The copies are taken before
  // p1 and p2 are projected, so nothing is projected twice.
  DxfPoint a = p1, b = p2;
  if (first <= last) {
    if (u <= first)
      b = vtx(first);
    else if (u > last)
      a = vtx(last);
    else
      a = vtx(u - 1), b = vtx(u);
  }
  project(a, s.flat_iso);
  project(b, s.flat_iso);
  project(p1, s.flat_iso);
  project(p2, s.flat_iso);
  return segment_anchor(a, b);
}

int32_t Write_Pipe_Entities(DxfOut& out, DxfExportRun& run, int16_t scope) {
  char none[264] = {};
  const int32_t n = int32_t(GetPdtVal(0, none, 100));
  const int32_t nodes = int32_t(GetNdtVal(0, none, 368));
  Export_Log_Line("", "", "Processing Pipe Data", 0);
  const auto& sel = nv::editor::pick_state().Selection_Set;
  // Element 0 of the selection holds its count and the pipes follow from element 1. The clamp
  // keeps the loop inside the vector: {5, 7, 9, 12} yields 3 pipes, not 5.
  const int32_t count =
      scope == 2 ? (sel.empty() ? 0 : std::clamp<int32_t>(sel[0], 0, int32_t(sel.size()) - 1)) : n;
  const bool flat = run.general.count(1023) != 0;
  float default_thickness = float(nv::editor::Get_View_Setting(10));
  // An editor thickness of 0 would divide by nothing: the pipe's own
  // thickness then counts as the factor.
  if (!(default_thickness > 0)) default_thickness = 1;
  const float thickness = float(run.option(6));
  float pattern_scale = float(run.option(16));
  if (!(pattern_scale > 0)) pattern_scale = 1;
  int32_t written = 0;
  for (int32_t i = 1; i <= count; ++i) {
    nv::platform::process_events();
    // A dialog result set while events were processed ends the export early; pipes already written
    // stay in the output and in the count.
    if (nv::shell::settings_globals().Dialog_Result != 0) break;
    exchange_log().Record_Status = "Pipe Record - " + std::to_string(i);
    const int32_t p = scope == 2 ? sel[size_t(i)] : i;
    if (p < 1 || p > n) continue;
    if (int16_t(GetPdtChanged(p)) < 0 || (GetFacDisplayPipe(p) & 0xFFFF) == 0) continue;
    const int32_t from = int32_t(GetPdtVal(p, none, 81)), to = int32_t(GetPdtVal(p, none, 82));
    // Both ends must be existing nodes before their coordinates are read; otherwise the pipe is
    // skipped and not counted.
    if (from < 1 || from > nodes || to < 1 || to > nodes) continue;
    DxfPoint p1{GetNdtVal(from, none, 321), GetNdtVal(from, none, 322), float(GetNdtVal(from, none, 313))};
    DxfPoint p2{GetNdtVal(to, none, 321), GetNdtVal(to, none, 322), float(GetNdtVal(to, none, 313))};
    const int16_t type = int16_t(GetPdtVal(p, none, 4));
    PipeStroke s;
    s.graphics = run.pipe.count(1005) != 0;
    s.as_polyline = run.pipe.count(1018) != 0;
    s.flat_iso = flat;
    // With -1 the stroke keeps its default 256, which in DXF means the colour of the layer.
    if (GetPdtVal(p, none, 27) != -1) s.aci = Color_To_ACI(GetColorPXY(p));
    if (run.pipe.count(1007) == 0)
      s.layer = "NV_PIPE";
    else if (type == 0)
      s.layer = run.size_layers.layer(p);
    else
      s.layer = type == 5 ? "NV_FITTING" : "NV_PIPE";
    s.line_type = Line_Type_Name(GetPdtVal(p, none, 30));
    s.line_type_scale = s.line_type == "CONTINUOUS" ? 1 : pattern_scale;
    const float t = float(GetPdtVal(p, none, 29));
    // Scales the option by the pipe's thickness relative to the editor's: 3 with option 0.5 and
    // editor default 2 gives 0.75. A pipe without its own thickness gets the option unchanged.
    if (!(thickness > 0))
      s.width = 0;
    else if (t > 0)
      s.width = t * thickness / default_thickness;
    else
      s.width = thickness;
    const int16_t style = int16_t(GetPdtVal(p, none, 28));
    PipeAnchor anchor;
    bool ends_exchanged = false;
    if (style == 1 || style == 2) {
      anchor = Write_Arc_Pipe(out, run, s, p, style, p1, p2);
      // Must match the condition under which Write_Arc_Pipe exchanges the ends, or the arrow turns
      // the wrong way round.
      ends_exchanged = style == 1 && (s.as_polyline || s.flat_iso);
    } else if (style == 4) {
      anchor = Write_Polyline_Pipe(out, run, s, p, p1, p2);
    } else {
      anchor = Write_Straight_Pipe(out, run, s, p1, p2);
    }
    // Counts pipes handled, including those whose graphics are off and which only supply an
    // anchor.
    ++written;
    if (run.pipe.count(1022) && type == 2)
      Write_Link_Symbol(out, "NV_PIPE_SYM", anchor.x, anchor.y, anchor.z, anchor.direction, 2, run,
                        float(run.option(18)), s.aci);
    if (GetPdtVal(p, none, 26) != 0 && run.pipe_labels && (run.pipe.count(64) == 0 || type == 0))
      Write_Pipe_Label(out, run, anchor, p, s.width);
    const double q = GetPdtVal(p, none, 12);
    if (run.pipe.count(1006) && (type == 0 || type == 5) && q != 0) {
      // A clockwise arc written from its far end points back: turned round
      // so that positive flow runs from the from-node as on every pipe.
      float direction = anchor.direction;
      if (ends_exchanged) direction = float(direction + 3.1415926535);
      // Brings the turned direction back below a full circle: 4 + 3.1416 = 7.1416 becomes about
      // 0.858. The sign of the flow does not alter the direction; it selects -1 or -2 in the
      // symbol call.
      if (direction >= 6.2831855f) direction -= 6.2831855f;
      Write_Link_Symbol(out, "NV_PIPE_FLOW", anchor.x, anchor.y, anchor.z, direction, q > 0 ? -1 : -2, run,
                        float(run.option(19)), s.aci);
    }
  }
  return written;
}

}  // namespace nv::exchange
