// The link pass of the main picture: lines, arcs and polylines in their
// pens, the other link kinds as their symbols, flow arrows, vertex markers,
// highlight boxes, flags, labels and segment numbers; it marks the links it
// drew and asks the node pass for their end nodes.
#include <cmath>
#include <cstring>

#include "store/draw/arcs.h"
#include "store/draw/display_marks.h"
#include "store/draw/draw_objects.h"
#include "store/draw/draw_vars.h"
#include "store/draw/flags.h"
#include "store/draw/label_draw.h"
#include "store/draw/label_layout.h"
#include "store/draw/link_symbols.h"
#include "store/draw/pass_objects.h"
#include "store/draw/passes.h"
#include "store/draw/segment_numbers.h"
#include "store/draw/symbols.h"
#include "store/model/drawn_lengths.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"
#include "store/model/records_state.h"

namespace nv::store {
namespace {

using nv::platform::COLORREF;

// Marker turns in radians: a quarter turn goes to vertices of type 0, an eighth to type 2.
constexpr float kQuarterTurnF = 1.5707964f;
constexpr float kEighthTurnF = 0.7853982f;

// A table value of the row that holds the link's size code, both truncated.
int32_t table_value(double (*get)(int16_t, char*, int16_t), const char* size_code, int16_t code) {
  // The getter takes a writable char pointer, so the code is copied. At most 63 characters go into
  // the zeroed 64, which keeps the terminator; a longer code is cut.
  char buf[64] = {};
  std::strncpy(buf, size_code, sizeof buf - 1);
  // With row 0 and column 0 the getter answers the row for the code in buf; that row then goes
  // back in to read the wanted column.
  const int32_t row = static_cast<int32_t>(get(0, buf, 0));
  return static_cast<int32_t>(get(static_cast<int16_t>(row), buf, code));
}

// Everything starts off and is only switched on when overview is 0, so an overview picture keeps
// plain lines without glyphs, arrows, markers or labels.
struct Switches {
  bool symbols = false, vertex_markers = false, arrows = false, middle_arrow_only = false;
  int16_t labels = 0;
};

// Node numbers count from 1. A number outside the table gives null, which DrawPipes takes as a
// reason to skip the link.
NXY* node_display(int32_t node) {
  const auto& r = records();
  return node >= 1 && node <= r.ndt.count ? r.nxy.at(node) : nullptr;
}

bool highlight_boxes_on() { return !on_paper() && drawing_option(68) != 0 && drawing_option(69) != 0; }

}  // namespace

// Draws links first to last inclusive. Returns 0 when it ran through or had no context or font to
// start with, and -1 when the pump reported a stop. With highlight_pass 1 it handles the boxes
// noted as shown and clears the highlight marks as it goes.
int16_t DrawPipes(int32_t first, int32_t last, int16_t highlight_pass, int16_t* refresh_colors,
                  int16_t print_black, int16_t dpi_y, COLORREF background, float view_width,
                  float print_scale, float line_scale, int16_t pen_width, nv::platform::DcObject leader_pen,
                  int16_t node_mode, int16_t overview) {
  auto& st = draw_state();
  auto* dc = st.DrawDC;
  auto& r = records();
  if (!dc) return 0;
  const bool paper = on_paper();

  // Set-up: the label font for the whole pass.
  nv::platform::LogFont font;
  PassFont pass_font(dc, &font, {115, 131, 135, 5, 3, 84}, dpi_y);
  if (!pass_font.ok()) return 0;
  st.LabelFontAngle = static_cast<int16_t>(font.escapement);
  // Alignment, colours and background mode are saved from here on and put back only after the
  // loop, so a new early return further down would have to restore them too.
  const uint32_t old_align = dc->SetTextAlign(nv::platform::TA_CENTER | nv::platform::TA_TOP);
  st.PipeLabelHeight = pass_font.line_height();
  st.PipeLabelGap = 0.1f * st.PipeLabelHeight;
  st.PipeLabelStep = 1.1f * st.PipeLabelHeight;

  Switches sw;
  const double diag = st.ViewDiagLength;
  if (overview == 0) {
    const int32_t v128 = view_setting(128), v127 = view_setting(127);
    // A limit of 0 means no limit. With a limit of 500, a view diagonal of 600 hides the glyphs on
    // screen; paper ignores the limit.
    sw.symbols = view_setting(8) != 0 && (paper || !(v128 != 0 && v128 < diag));
    sw.vertex_markers = view_setting(114) != 0 && node_mode >= 1;
    // Unlike the glyph limit, this one holds on paper as well.
    const bool arrows_at_zoom = !(v127 != 0 && v127 < diag);
    sw.arrows = view_setting(4) != 0 && arrows_at_zoom;
    if (sw.arrows) {
      // Setting 117 picks how the head is sized: 0 follows the symbol size, about 4.94 times it;
      // 10 gives 3 length units; -10 gives 3 percent of the view height.
      const int32_t v117 = view_setting(117);
      float a = 0;
      if (v117 == 0)
        a = static_cast<float>(std::cos(0.15707963) * st.SymbolSize * 5);
      else if (v117 > 0)
        a = static_cast<float>(v117 * 0.3 * st.CoordPerLength);
      else
        a = static_cast<float>(-v117 * st.ViewHeight * 0.003);
      if (paper) a *= print_scale;
      st.ArrowHeadLength = a;
      // On screen, heads under one percent of both view width and view height are dropped;
      // reaching it in one direction is enough to keep them.
      if (!paper && a < 0.01f * view_width && a < 0.01f * st.ViewHeight) sw.arrows = false;
    }
    // Paper labels depend on option 10 alone. On screen setting 134 must reach the view diagonal,
    // so here 0 hides labels in any view with a size instead of lifting the limit.
    if (paper)
      sw.labels = drawing_option(10) != 0 ? static_cast<int16_t>(view_setting(43)) : 0;
    else
      sw.labels = view_setting(134) >= diag ? static_cast<int16_t>(view_setting(43)) : 0;
    if (pass_font.too_small()) sw.labels = 0;
    // This can stay on when small heads were dropped above; the loop therefore tests sw.arrows
    // before it draws one.
    sw.middle_arrow_only = view_setting(4) != 0 && arrows_at_zoom && view_setting(38) != 0;
    st.PipeArrowClearance =
        sw.arrows && view_setting(36) == 0 ? static_cast<float>(mid_arrow_reach(st.ArrowHeadLength)) : 0.0f;
  }
  // The setting is in hundredths: 25 gives a least flow of 0.25.
  st.MinArrowFlow = static_cast<float>(view_setting(37) * 0.01);
  float marker_size = st.SymbolSize * 0.75f;
  if (paper) marker_size *= print_scale;
  const float length_floor = st.LengthPerPixel * 0.5f;

  const COLORREF label_colour =
      paper && print_black != 0 ? st.ColorBlack : static_cast<COLORREF>(view_setting(46));
  const COLORREF old_text_colour = dc->SetTextColor(label_colour & 0xFFFFFF);
  // The labels set their own background mode; the lines are drawn with
  // transparent gaps so a dashed pipe shows what lies beneath it.
  const COLORREF old_bk_colour = dc->SetBkColor(background & 0xFFFFFF);
  const int32_t old_bk_mode = dc->SetBkMode(nv::platform::TRANSPARENT);

  PassObjects obj(dc);
  obj.pen(pen_width, 1, st.ColorBlack,
          [&] { return dc->CreatePen(nv::platform::PS_SOLID, pen_width, st.ColorBlack); });

  // Settings 49 to 67 each hold a label item's code. 0, 7, 35 and 71 add no line, and 71 turns on
  // segment numbers instead: codes 1, 7, 71 and 12 give two lines plus segment numbers.
  int16_t label_lines = 0;
  bool segment_numbers = false;
  for (int v = 49; v <= 67; ++v) {
    const int32_t c = view_setting(v);
    if (c != 0 && c != 7 && c != 35 && c != 71) ++label_lines;
    if (c == 71) segment_numbers = true;
  }

  settle_drawn_lengths();
  RepaintPump pump(first, last);
  // What is drawn is noted for the labels only while a picture places them.
  LabelLayout& layout = label_layout();
  const bool noting = layout.active();
  int32_t esc = 0;
  for (int32_t i = first; i <= last; ++i) {
    Pdt* p = (i >= 1 && i <= r.pdt.count) ? r.pdt.at(i) : nullptr;
    PXY* d = r.pxy.at(i);
    if (!p || !d) continue;
    NXY* na = node_display(p->FromNode);
    NXY* nb = node_display(p->ToNode);
    // The drawn marks are cleared before the filters below, so a link that is skipped does not
    // keep a mark from an earlier picture. The redraw request set further down is a separate mark,
    // so a later link sharing the node cannot cancel it here.
    pxy_drawn(*d) = 0;
    if (na) nxy_drawn(*na) = 0;
    if (nb) nxy_drawn(*nb) = 0;
    if (p->DataChanged < 0) continue;
    // Must come before d->Color is read below. It also runs for links that are not displayed, so
    // their colours are current too.
    if (refresh_colors && *refresh_colors != 0) SetPipeColor(i);
    if (d->Display == 0) continue;
    // Only links of type 0 are dropped for being shorter than half a pixel; the other types stay
    // at any length.
    if (p->HydraulicType == 0 && d->DrawnLength < length_floor) continue;
    if (!na || !nb) continue;
    pxy_drawn(*d) = 1;
    nxy_redraw(*na) = 1;
    nxy_redraw(*nb) = 1;

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float z1 = 0, z2 = 0;
    projected_node(p->FromNode, x1, y1, z1);
    projected_node(p->ToNode, x2, y2, z2);
    const int16_t s = d->LineStyleInUse;
    // Style 6 leaves no line, but the link already counts as drawn and its end nodes are already
    // requested.
    if (s == 6) continue;
    const int32_t w = paper ? to_device(line_scale * d->LineThicknessInUse) : d->LineThicknessInUse;
    COLORREF c = paper && print_black != 0 ? st.ColorBlack : static_cast<COLORREF>(d->Color);
    // The highlight is cleared before the pen is chosen, so this pass draws the link in its own
    // colour.
    if (highlight_pass == 1) {
      if (pxy_box_shown(*d) != 0) {
        DrawHighlightBox(0, z1, x1, y1);
        DrawHighlightBox(0, z2, x2, y2);
      }
      d->Highlight = 0;
    } else if (d->Highlight != 0) {
      c = HighlightColor(c);
    }
    obj.pen(w, s, c, [&] { return make_line_style_pen(dc, s, w, c); });
    // What the labels keep clear of: the line as drawn, and the glyph.
    auto note_line = [&](double ax, double ay, double bx, double by) {
      if (noting)
        layout.add_segment({0, i}, device_x(ax), device_y(ay), device_x(bx), device_y(by),
                           std::max(w, 1) / 2.0);
    };
    // Types 1 to 5 have glyphs. With glyphs switched off they are drawn as plain straight lines.
    const bool symbol_kind = p->HydraulicType >= 1 && p->HydraulicType <= 5;
    if ((symbol_kind && sw.symbols) || sw.vertex_markers) {
      if (view_setting(110) == 0)
        obj.hollow_brush();
      else
        obj.solid_brush(c);
    }
    const double flow = static_cast<double>(p->FlowRate) * p->FlowUnitsFactor;
    const int16_t clip = static_cast<int16_t>(drawing_option(31));
    // The head gets a solid pen even when the link's own style is dashed.
    auto arrow = [&](int16_t arc_type, float za, float zb, double ax, double ay, double bx, double by) {
      ScopedPenBrush solid(dc, nv::platform::PS_SOLID, w, c, false);
      DrawFlowArrow(i, arc_type, za, zb, flow, ax, ay, bx, by);
    };
    auto connecting_line = [&] {
      if (view_setting(35) != 0) DrawWorldLine(clip, x1, y1, x2, y2);
    };
    // Stays 0 for anything but a polyline; flags, labels and segment numbers receive it either
    // way.
    int32_t mid = 0;
    bool straight = !symbol_kind || !sw.symbols;
    if (symbol_kind && sw.symbols) {
      const int16_t type = p->HydraulicType;
      const int32_t code = type == 3   ? table_value(&GetVLutVal, p->SizeTypeCode, 7)
                           : type == 5 ? table_value(&GetFLutVal, p->SizeTypeCode, 20)
                                       : 0;
      // A fitting whose table code is 0 has no glyph and falls through to the plain straight line
      // at the end of the chain.
      if (type == 5 && code == 0) {
        straight = true;
      } else {
        // A fitting always keeps its line; the other glyphs only when they
        // do not span the whole link.
        if (type == 5)
          DrawWorldLine(clip, x1, y1, x2, y2);
        else
          connecting_line();
        ScopedPenBrush solid(dc, nv::platform::PS_SOLID, w, c, false);
        DrawLinkGlyph(type, code, x1, y1, x2, y2);
        note_line(x1, y1, x2, y2);
        // The radius is 0.6 of the glyph's span in pixels: 10 units at 2 pixels per unit give 12.
        // fabs keeps it positive whichever way the axis runs.
        if (noting)
          layout.add_disc({0, i}, device_x((x1 + x2) / 2), device_y((y1 + y2) / 2),
                          0.6 * link_glyph_span(type, x1, y1, x2, y2) * std::fabs(st.PixPerUnitX));
      }
    }
    const uint8_t g = p->GraphicLineStyle;
    // An arc with both ends outside the view is left out when lines are clipped.
    bool arc_left_out = false;
    if (straight && p->HydraulicType == 0 && (g == 1 || g == 2)) {
      arc_left_out = clip != 0 && PointOutsideView(x1, y1) && PointOutsideView(x2, y2);
      if (!arc_left_out) {
        // Both rows exist, because node_display has already checked the two numbers against the
        // node table.
        const Ndt* a = r.ndt.at(p->FromNode);
        const Ndt* b = r.ndt.at(p->ToNode);
        DrawArcPipe(g, z1, z2, d->LastVertex, d->Highlight, a->X, a->Y, b->X, b->Y);
        if (sw.arrows) arrow(g, z1, z2, x1, y1, x2, y2);
      }
    } else if (straight && p->HydraulicType == 0 && g == 4) {
      const bool want_flag = p->Flag == 1 || p->Flag == 2 || p->Flag == 4;
      if (sw.middle_arrow_only || sw.labels != 0 || want_flag) mid = GetPolyMidVtx(i);
      // 1 puts an arrow on each segment drawn, 0 waits for the middle vertex, -1 means the single
      // arrow is done. With vertices 11 to 13 and mid 12, the segment ending at 12 gets it and the
      // later ones none.
      int arrow_state = sw.middle_arrow_only ? 0 : 1;
      double sx = x1, sy = y1;
      // A FirstVertex of 0 skips the loop, and the closing segment then runs straight from node to
      // node.
      for (int32_t v = d->FirstVertex; v >= 1 && v <= d->LastVertex; ++v) {
        Vtx* t = r.vtx.at(v);
        if (!t) break;
        double vx = 0, vy = 0;
        float vz = 0;
        projected_vertex(v, vx, vy, vz);
        if (highlight_pass == 1) {
          if (vtx_box_shown(*t) != 0) DrawHighlightBox(0, vz, vx, vy);
          t->Highlight = 0;
          vtx_box_shown(*t) = 0;
        }
        note_line(sx, sy, vx, vy);
        if (DrawWorldLine(clip, sx, sy, vx, vy) != 0) {
          if (sw.arrows) {
            if (sw.middle_arrow_only && v == mid) arrow_state = 1;
            if (arrow_state == 1) {
              arrow(0, z1, t->Z, sx, sy, vx, vy);
              if (sw.middle_arrow_only) arrow_state = -1;
            }
          }
          if (sw.vertex_markers && t->OwnerID != 0 && (t->VertexType == 0 || t->VertexType == 2)) {
            const int16_t code = t->VertexType == 0 ? 5 : 3;
            const float rot = t->VertexType == 0 ? kQuarterTurnF : kEighthTurnF;
            // Only a vertex highlighted on its own needs another colour; when the whole link is
            // highlighted, c already is the highlight colour.
            if (highlight_pass == 0 && d->Highlight == 0 && t->Highlight != 0) {
              ScopedPenBrush hl(dc, nv::platform::PS_SOLID, w, HighlightColor(c));
              DrawSymbol(code, marker_size, 0, rot, 0, vx, vy);
            } else {
              DrawSymbol(code, marker_size, 0, rot, 0, vx, vy);
            }
          }
        }
        if ((t->Highlight != 0 || d->Highlight != 0) && highlight_boxes_on()) {
          DrawHighlightBox(1, vz, vx, vy);
          vtx_box_shown(*t) = 1;
        }
        // The start point moves on even when the segment was not drawn, so the next one begins at
        // the right vertex.
        sx = vx, sy = vy;
      }
      note_line(sx, sy, x2, y2);
      if (DrawWorldLine(clip, sx, sy, x2, y2) != 0) {
        // The closing segment takes the middle arrow if no earlier one did: no vertices, no middle
        // found, or the middle segment not drawn.
        if (sw.middle_arrow_only && arrow_state == 0) arrow_state = 1;
        if (sw.arrows && arrow_state == 1) arrow(0, z1, z2, sx, sy, x2, y2);
      }
    } else if (straight) {
      note_line(x1, y1, x2, y2);
      if (DrawWorldLine(clip, x1, y1, x2, y2) != 0 && sw.arrows) arrow(0, z1, z2, x1, y1, x2, y2);
    }
    // An arc that was left out gets no box, flag, label or segment numbers either.
    if (!arc_left_out && d->Highlight != 0 && highlight_boxes_on()) {
      DrawHighlightBox(1, z1, x1, y1);
      DrawHighlightBox(1, z2, x2, y2);
      pxy_box_shown(*d) = 1;
    }
    if (!arc_left_out && node_mode != 0 && (p->Flag == 1 || p->Flag == 2 || p->Flag == 4)) {
      double fx = 0, fy = 0;
      // Flag 4 is drawn in red, since a COLORREF keeps red in its low byte; the others take the
      // link's colour.
      const bool crossed = p->Flag == 4;
      const uint32_t ps = platform_pen_style(s);
      DrawPipeFlag(mid, i, 0, &fx, &fy, static_cast<int16_t>(crossed ? 4 : 0), static_cast<int32_t>(ps), w,
                   static_cast<int32_t>(crossed ? 0x0000FF : (c & 0xFFFFFF)));
      // The slash needs the place DrawPipeFlag reports; coordinates still at 0 mean there is none.
      // It is drawn in the background colour.
      if (p->Flag == 2 && fx != 0 && fy != 0)
        DrawFlagSlash(w, static_cast<int32_t>(background & 0xFFFFFF), static_cast<int32_t>(ps), 0, fx, fy);
    }
    if (!arc_left_out && sw.labels != 0 && p->TextDisplay != 0 &&
        (view_setting(68) == 0 || p->HydraulicType == 0))
      DrawPipeLabel(leader_pen, i, static_cast<int16_t>(w), &font, mid, sw.labels, highlight_pass);
    if (!arc_left_out && segment_numbers)
      DrawPipeSegmentNumbers(mid, i, static_cast<int16_t>(w), &font, label_lines);
    esc = pump.tick();
    if (highlight_pass == 1) pxy_box_shown(*d) = 0;
    // The stop is acted on only after this link's marks are settled, and pump.finish is then left
    // out.
    if (esc != 0) break;
  }
  if (esc == 0) pump.finish(refresh_colors);
  dc->SetBkMode(old_bk_mode);
  dc->SetBkColor(old_bk_colour);
  dc->SetTextColor(old_text_colour);
  dc->SetTextAlign(old_align);
  return esc != 0 ? -1 : 0;
}

}  // namespace nv::store
