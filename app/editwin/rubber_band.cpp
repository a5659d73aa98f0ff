// Rubber bands, crosshairs, the node-snap marker and the ortho snap.
#include "editwin/rubber_band.h"

#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "proptables/table_codes.h"
#include "store/gis/exports_gis.h"
#include "store/nv10gdi.h"

namespace nv::editor {

namespace {

// Ten decimals only; the odd numerators in the ortho tables below are multiples of this same
// value, such as 15.7079632675 = 5 x kPi, so 15.7079632675 / 6 is 150 degrees.
constexpr double kPi = 3.1415926535;

auto& options() { return nv::model::graphic_settings().Drawing_Options; }

// Asks about the current view, not a view passed in, so Draw_Band has to be called for the view
// that is current.
bool isometric() { return view_setting(122, current_view()) != 0; }

// A world point in the current view's plan coordinates.
void project(double x, double y, float z, double& px, double& py) {
  // In a plan view the point passes through unchanged and z plays no part.
  px = x;
  py = y;
  if (isometric()) CalcIsoXY(x, y, z, &px, &py);
}

// The old runtime stopped a move's drawing on a coordinate outside its
// drawing range.
struct DrawFailure {};
// NaN, infinity and magnitudes above 1e9 throw. The exception is caught in Draw_Band, so a new
// caller of add_line elsewhere would need its own handler.
void check(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 1e9) throw DrawFailure{};
}

// A negative setting becomes black. Other values go through a 64-bit integer and keep their low 24
// bits, with red in the lowest byte.
uint32_t view_colour(int16_t s) {
  const double v = view_setting(s, current_view());
  return v < 0 ? 0u : uint32_t(int64_t(v) & 0xFFFFFF);
}

void add_line(BandFigure& f, double x1, double y1, double x2, double y2, int16_t mode, uint32_t colour,
              bool dotted, bool band) {
  // All four coordinates are checked before the push, so a bad line leaves no stroke of its own,
  // while strokes added earlier in the same move stay in the figure.
  check(x1), check(y1), check(x2), check(y2);
  f.strokes.push_back({BandStroke::Line, x1, y1, x2, y2, mode, colour, dotted, band});
}

std::string length_text(double v) { return nv::tables::format_number(v, nv::shell::Get_Num_Format(2)); }

// A point turned to angle a about the anchor at its own distance.
void turn(double ax, double ay, double& px, double& py, double a) {
  // The length is taken before px and py are handed over to receive the turned point, and it is
  // held in single precision.
  const float r = float(std::hypot(px - ax, py - ay));
  nv::shell::Polar_Point(ax, ay, float(a), r, px, py);
}

}  // namespace

// One shared instance: commands set the fixed points here, Draw_Band fills the overlays, and
// paint_band_overlay reads them at the next paint.
BandState& band_state() {
  static BandState s;
  return s;
}
// Assigning a fresh state also empties the overlay figures of all views, not just the band's fixed
// points.
void reset_band_state() { band_state() = BandState{}; }

// Bends the point in place onto a direction allowed by Band_Ortho_Mode, as seen from the anchor.
// Both points must be in the same coordinates; Draw_Band passes picture pixels. Mode 0 returns
// without touching the point or Ortho_Snap_Axis.
void Apply_Ortho_Snap(double ax, double ay, double& px, double& py) {
  WaitState& w = wait_state();
  if (w.Band_Ortho_Mode == 0) return;
  // Stays -1 unless a row of an isometric table matches, so the plan modes and mode 3 report no
  // axis.
  w.Ortho_Snap_Axis = -1;
  const float d = nv::shell::Calc_Bearing(ax, ay, px, py);
  const double deg = double(d) * 180 / kPi;
  const bool iso = isometric();
  // Keeping one coordinate projects the point onto the axis, which shortens the line, while turn()
  // holds its length. From anchor (0, 0), the point (10, 3) becomes (10, 0), not a point 10.44
  // away.
  auto keep_y = [&] { py = ay; };
  auto keep_x = [&] { px = ax; };
  // Both sides of the comparisons are then singles, so a bearing on a sector limit is not pushed
  // over it by double precision.
  auto bound = [](int k) { return float(k * kPi / 8); };  // k x 22.5 degrees as a single
  switch (w.Band_Ortho_Mode) {
    case 1:
      if (!iso) {
        // Limits at 45, 135, 225 and 315 degrees; a bearing exactly on a limit belongs to the
        // lower sector.
        if (d <= bound(2))
          keep_y();
        else if (d <= bound(6))
          keep_x();
        else if (d <= bound(10))
          keep_y();
        else if (d <= bound(14))
          keep_x();
        else
          keep_y();
      } else {
        // Each row holds the inclusive upper limit in degrees, the angle to turn to in radians,
        // and the axis number to report. Opposite directions share a number: 30 and 210 degrees
        // are both axis 2.
        struct Row {
          double upto, angle;
          int16_t axis;
        };
        static const Row rows[] = {{60, kPi / 6, 2},
                                   {120, kPi / 2, 3},
                                   {180, 15.7079632675 / 6, 1},
                                   {240, 21.9911485745 / 6, 2},
                                   {300, 9.4247779605 / 2, 3},
                                   {360, 34.5575191885 / 6, 1}};
        // The first row that fits wins, so the rows must stay in ascending order. A bearing of 100
        // degrees passes the 60 row, stops at 120, and turns to 90 degrees with axis 3.
        for (const Row& r : rows)
          if (deg <= r.upto) {
            turn(ax, ay, px, py, r.angle);
            w.Ortho_Snap_Axis = r.axis;
            break;
          }
      }
      break;
    case 2:
      if (!iso) {
        // Odd eighths turn onto the diagonals, even ones keep an axis.
        static const double diag[] = {kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4};
        // k steps through the odd multiples of 22.5 degrees, the limits between the eighths. For
        // 50 degrees it stops at k = 3 (67.5), giving sector 1 and diag[0], 45 degrees. Past the
        // last limit k is 17 and sector 8, which is the horizontal direction of sector 0 again.
        int k = 1;
        while (k < 16 && d > bound(k)) k += 2;
        const int sector = (k - 1) / 2;  // 0..8
        if (sector == 8 || sector % 4 == 0)
          keep_y();
        else if (sector % 4 == 2)
          keep_x();
        else
          turn(ax, ay, px, py, diag[sector / 2]);
      } else {
        struct Row {
          double upto, angle;
          int16_t axis;
        };
        // Thirty-degree sectors centred on the twelve directions. The sector around zero is split
        // between the first row (up to 15) and the last (345 to 360), so both carry angle 0 and
        // axis 4.
        static const Row rows[] = {{15, 0, 4},
                                   {45, kPi / 6, 2},
                                   {75, 6.283185307 / 6, 5},
                                   {105, kPi / 2, 3},
                                   {135, 12.566370614 / 6, 6},
                                   {165, 15.7079632675 / 6, 1},
                                   {195, kPi, 4},
                                   {225, 21.9911485745 / 6, 2},
                                   {255, 25.132741228 / 6, 5},
                                   {285, 9.4247779605 / 2, 3},
                                   {315, 31.415926535 / 6, 6},
                                   {345, 34.5575191885 / 6, 1},
                                   {360, 0, 4}};
        for (const Row& r : rows)
          if (deg <= r.upto) {
            turn(ax, ay, px, py, r.angle);
            w.Ortho_Snap_Axis = r.axis;
            break;
          }
      }
      break;
    case 3:
      // Mode 3 has no isometric form: the point stays where it is and the axis stays -1.
      if (iso) break;
      // The sectors are uneven: about 15 degrees either side of the horizontal, 30 either side of
      // the vertical, and the rest turns to 30, 150, 210 or 330 degrees. A bearing of 40 degrees
      // turns to 30, and one of 70 goes to the vertical.
      if (d <= 0.26169467f)
        keep_y();
      else if (d <= 1.0461503f)
        turn(ax, ay, px, py, 0.5237035f);
      else if (d <= 2.0954423f)
        keep_x();
      else if (d <= 2.879898f)
        turn(ax, ay, px, py, 2.6169467f);
      else if (d <= 3.4032874f)
        keep_y();
      else if (d <= 4.187743f)
        turn(ax, ay, px, py, 3.6652961f);
      else if (d <= 5.237035f)
        keep_x();
      else if (d <= 6.0214906f)
        turn(ax, ay, px, py, 5.7585392f);
      else
        keep_y();
      break;
    default:
      break;
  }
}

// Names the axis that the direction from the band's anchor to the point lies nearest. The anchor
// is projected here but the point is not, so the caller must pass it already in the view's plan
// coordinates.
std::string Direction_Axis_Name(double point_x, double point_y) {
  const Point3& a = wait_state().Band_Anchor;
  double ax = 0, ay = 0;
  project(a.X, a.Y, a.Z, ax, ay);
  const float d = nv::shell::Calc_Bearing(ax, ay, point_x, point_y);
  if (isometric()) {
    // Sixty-degree sectors with the same limits as the isometric table of ortho mode 1. A bearing
    // of 100 degrees gives Z, and one of 200 gives -Y.
    if (d <= 1.0472f) return "Y";
    if (d <= 2.0944f) return "Z";
    if (d <= 3.1415927f) return "-X";
    if (d <= 4.1888f) return "-Y";
    if (d <= 5.236f) return "-Z";
    return "X";
  }
  // Quadrants centred on the axes; the X quadrant straddles zero, so it is met first here and
  // again in the final return.
  if (d <= 0.7853982f) return "X";
  if (d <= 2.3561945f) return "Y";
  if (d <= 3.9269907f) return "-X";
  if (d <= 5.497787f) return "-Y";
  return "X";
}

// Sets up the two neighbours of a vertex so the band runs from both to the pointer. It relies on a
// pipe's vertices having consecutive record numbers. With vertices 11 to 13 and vertex 11 moving,
// point 1 is the pipe's start and point 2 is vertex 12; a sole vertex gets both pipe ends.
void Set_Vertex_Band_Points(int32_t vertex, int32_t first_vertex, int32_t last_vertex, double start_x,
                            double start_y, float start_z, double end_x, double end_y, float end_z) {
  BandState& b = band_state();
  auto vtx = [](int32_t r) {
    Point3 p;
    GetVTXY(r, &p.X, &p.Y, &p.Z);
    return p;
  };
  const Point3 start{start_x, start_y, start_z}, end{end_x, end_y, end_z};
  // Three slots for two points, as slot 0 is unused and Draw_Band reads from 1.
  b.Band_Points.assign(3, Point3{});
  b.Band_Points[1] = vertex == first_vertex ? start : vtx(vertex - 1);
  b.Band_Points[2] = vertex == last_vertex ? end : vtx(vertex + 1);
  b.Band_Point_Count = 2;
}

void Anchor_Band_At_Cust(int32_t c) {
  Point3& a = wait_state().Band_Anchor;
  if (int(GetCdtVal(c, nullptr, 418)) != 4) {
    a.X = GetCdtVal(c, nullptr, 416);
    a.Y = GetCdtVal(c, nullptr, 417);
    // Both coordinates exactly zero count as not set, and the second pair of fields is used
    // instead. A zero in just one of them is kept.
    if (a.X == 0 && a.Y == 0) {
      a.X = GetCdtVal(c, nullptr, 406);
      a.Y = GetCdtVal(c, nullptr, 407);
    }
  } else {
    // For code 4 the position comes from the vertex record this field points to, without the
    // fallback above.
    const int32_t v = int32_t(GetCdtVal(c, nullptr, 452));
    a.X = GetVtxVal(v, 803);
    a.Y = GetVtxVal(v, 804);
  }
  // In a plan view the anchor keeps its earlier Z, which project() ignores there.
  if (isometric()) a.Z = float(GetCdtVal(c, nullptr, 435));
  // Band type 8 draws with this colour instead of the view's band colour, so call this before that
  // band starts.
  band_state().Band_Cust_Color = int32_t(int64_t(GetCdtVal(c, nullptr, 459)));
}

std::string Running_Length_Text(double wx, double wy) {
  const WaitState& w = wait_state();
  const BandState& b = band_state();
  if (isometric() || options()[58] == 0) return {};
  if (w.Band_Type != 1 && w.Band_Type != 5) return {};
  // Band 1 measures from its anchor, band 5 from the last vertex placed, so for band 5 the length
  // is that of the running segment alone.
  const Point3& from = w.Band_Type == 1 ? w.Band_Anchor : b.Band_Last_Vertex;
  const double l = nv::shell::Calc_Distance(from.X, from.Y, wx, wy, 0, 0, 0);
  std::string text = "   L = ";
  if (w.Band_Type == 1) {
    text += length_text(l);
  } else {
    const float ls = float(l);
    text += length_text(ls);
    // The total is left out until earlier segments have added up to something. With 100 summed so
    // far and a running segment of 25, the text gives L as 25 and Total L as 125.
    if (b.Band_Total_Length != 0) text += "   Total L = " + length_text(ls + b.Band_Total_Length);
  }
  return text + " " + nv::shell::model_values().Unit_Names[2];
}

// Rebuilds the view's overlay for one pointer move, without painting it. The view indexes the
// arrays unchecked, so it must be a valid one.
void Draw_Band(int16_t view, double px, double py) {
  WaitState& w = wait_state();
  BandState& b = band_state();
  BandFigure& f = b.Overlay[view];
  const double W = view_state().Pict_Width[view], H = view_state().Pict_Height[view];
  const bool iso = isometric();
  const uint32_t band_colour = view_colour(2);
  try {
    // 1. The figure (refreshing the view erases the last one).
    if (w.Click_State == 0) {
      // Clearing waits for a band to be active; with none, the crosshair or aperture step below
      // clears instead. After a click this whole step is skipped, so the last band figure stays.
      if (w.Band_Type != 0) {
        f.strokes.clear();
        b.Auto_Redraw = 0;
      }
      double ax = 0, ay = 0;
      project(w.Band_Anchor.X, w.Band_Anchor.Y, w.Band_Anchor.Z, ax, ay);
      const double sax = World_To_Screen_X(ax), say = World_To_Screen_Y(ay);
      const double wx = Screen_To_World_X(float(px)), wy = Screen_To_World_Y(float(py));
      // The snapped point is kept apart from px and py, so the band bends to the allowed direction
      // while the crosshairs and aperture stay under the pointer.
      double qx = px, qy = py;
      auto snap_about = [&](double x, double y) {
        if (view_setting(14, view) != 0) {
          // The view's setting is copied into the shared wait state, where Apply_Ortho_Snap reads
          // its mode.
          w.Band_Ortho_Mode = int16_t(view_whole(14, view, INT16_MIN, INT16_MAX));
          Apply_Ortho_Snap(x, y, qx, qy);
        }
      };
      auto line_from_anchor = [&](int16_t mode, uint32_t colour) {
        add_line(f, sax, say, qx, qy, mode, colour, true, true);
      };
      switch (w.Band_Type) {
        case 1:
          snap_about(sax, say);
          line_from_anchor(kModeInvert, band_colour);
          break;
        case 3:
        case 10:
          // The count is also held against the vector's size, so a count larger than the list
          // draws fewer lines instead of reading past its end.
          for (int32_t i = 1; i <= b.Band_Point_Count && i < int32_t(b.Band_Points.size()); ++i) {
            const Point3& p = b.Band_Points[i];
            double x = 0, y = 0;
            project(p.X, p.Y, p.Z, x, y);
            add_line(f, World_To_Screen_X(x), World_To_Screen_Y(y), px, py, b.Draw_Mode, band_colour, true,
                     true);
          }
          break;
        case 4: {
          double ex = 0, ey = 0;
          project(w.Entered_Point.X, w.Entered_Point.Y, w.Entered_Point.Z, ex, ey);
          // The arc's two fixed points go over in world plan coordinates but the pointer in
          // pixels. An empty hook draws nothing.
          if (auto& arc = editor_seams().Draw_Arc_Band) arc(ax, ay, ex, ey, px, py);
          break;
        }
        case 5: {
          double vx = 0, vy = 0;
          const Point3& v = b.Band_Last_Vertex;
          project(v.X, v.Y, v.Z, vx, vy);
          const double svx = World_To_Screen_X(vx), svy = World_To_Screen_Y(vy);
          // Unlike bands 1 and 8, this one follows the pointer freely in the isometric view.
          if (!iso) snap_about(svx, svy);
          add_line(f, svx, svy, qx, qy, kModeInvert, band_colour, true, true);
          break;
        }
        case 6: {
          // Drag_Start is used directly as pixels, unlike the anchor, which is a world point and
          // gets converted.
          const double x0 = w.Drag_Start.X, y0 = w.Drag_Start.Y;
          add_line(f, x0, y0, px, y0, kModeInvert, band_colour, true, true);
          add_line(f, px, y0, px, py, kModeInvert, band_colour, true, true);
          add_line(f, px, py, x0, py, kModeInvert, band_colour, true, true);
          add_line(f, x0, py, x0, y0, kModeInvert, band_colour, true, true);
          break;
        }
        case 8:
          snap_about(sax, say);
          line_from_anchor(b.Draw_Mode, uint32_t(b.Band_Cust_Color) & 0xFFFFFF);
          break;
        case 13:
          add_line(f, w.Drag_Start.X, w.Drag_Start.Y, px, py, kModeInvert, band_colour, true, true);
          break;
        case 14:
          line_from_anchor(kModeInvert, band_colour);
          break;
        case 16:
        case 17: {
          const auto& o = b.Band_Outline_Offsets;
          for (int k = 0; k < 4; ++k) {
            // The modulo closes the outline: corner 3 (offsets 6 and 7) joins back to corner 0.
            // Colour 0 is enough because inverting ignores the pen colour.
            const int n = (k + 1) % 4;
            add_line(f, px + o[2 * k], py + o[2 * k + 1], px + o[2 * n], py + o[2 * n + 1], kModeInvert, 0,
                     true, true);
          }
          break;
        }
        default:
          break;
      }
      if ((w.Band_Type == 1 || w.Band_Type == 5) && gdi() && gdi()->PNL0) {
        const std::string extra = Running_Length_Text(wx, wy);
        // The length is appended to what the panel already shows, so the caller must set the text
        // afresh before each move or the lengths pile up.
        if (!extra.empty()) gdi()->PNL0->setText(gdi()->PNL0->text() + QString::fromLatin1(extra));
      }
    }
    // 3. Crosshairs.
    if (options()[59] == 1) {
      // With a band active the strokes must stay, as the band shares this list.
      if (w.Band_Type == 0) f.strokes.clear();
      b.Auto_Redraw = 0;
      b.Draw_Mode = kModeMaskPenNot;
      const uint32_t c = b.Fore_Color;
      if (!iso) {
        add_line(f, 0, py, W, py, kModeMaskPenNot, c, false, false);
        add_line(f, px, 0, px, H, kModeMaskPenNot, c, false, false);
      } else {
        // Each arm is as long as the picture's diagonal, so it reaches the edge from wherever the
        // pointer is. A picture of 800 by 600 gives d = 1000, dx = 866 and dy = 500.
        const double d = std::sqrt(W * W + H * H), dx = d * std::cos(kPi / 6), dy = d * std::sin(kPi / 6);
        add_line(f, px - dx, py - dy, px, py, kModeMaskPenNot, c, false, false);
        add_line(f, px, py, px + dx, py + dy, kModeMaskPenNot, c, false, false);
        add_line(f, px - dx, py + dy, px, py, kModeMaskPenNot, c, false, false);
        add_line(f, px, py, px + dx, py - dy, kModeMaskPenNot, c, false, false);
        add_line(f, px, 0, px, H, kModeMaskPenNot, c, false, false);
      }
    }
    // 4. The snap aperture at the pointer.
    if (w.Node_Snap_Radius > 0) {
      // Clears only when neither a band nor the crosshairs went before, as either would be wiped
      // from the shared list.
      if (options()[59] == 0 && w.Band_Type == 0) f.strokes.clear();
      b.Auto_Redraw = 0;
      b.Draw_Mode = kModeMaskPenNot;
      const float upp = view_state().Units_Per_Pixel_X[view];
      // The radius is in world units: 10 at 0.5 units per pixel gives 20 pixels, with cross arms
      // of 23. A zero scale gives radius 0 instead of a division by zero.
      const double r = upp != 0 ? w.Node_Snap_Radius / upp : 0;
      check(r);
      const uint32_t c = b.Fore_Color;
      f.strokes.push_back({BandStroke::Circle, px, py, r, 0, kModeMaskPenNot, c, false, false});
      add_line(f, px - 1.15 * r, py, px + 1.15 * r, py, kModeMaskPenNot, c, false, false);
      add_line(f, px, py - 1.15 * r, px, py + 1.15 * r, kModeMaskPenNot, c, false, false);
    }
    // 5.
    b.Draw_Mode = kModeCopyPen;
    b.Auto_Redraw = 1;
    w.Drag_Saved_Pointer = 1;
  } catch (const DrawFailure&) {
    // The move's drawing stops here; the mode reset waits for a whole move.
  }
}

void Forget_Pointer_Marks(int16_t view) {
  if (view < 0 || view >= kViewCount) return;
  auto& strokes = band_state().Overlay[size_t(view)].strokes;
  // Erases the marks and leaves the band strokes in their order. An out-of-range view has already
  // returned above.
  strokes.erase(std::remove_if(strokes.begin(), strokes.end(), [](const BandStroke& s) { return !s.band; }),
                strokes.end());
}

void paint_band_overlay(QPainter& painter, const QImage& backing, int16_t view, bool pointer_inside) {
  const BandFigure& f = band_state().Overlay[size_t(view)];
  // A figure left on a view that is no longer current is kept but not painted.
  if (f.strokes.empty() || view != current_view()) return;
  const bool band_live = wait_state().Band_Type != 0;
  // The raster operations combine pen and image pixels, so they run on this copy; the backing
  // image stays clean for the next move.
  QImage frame = backing.convertToFormat(QImage::Format_RGB32);
  QPainter p(&frame);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  for (const BandStroke& s : f.strokes) {
    // Band strokes outlive their command in the list but show only while a band type is set; the
    // marks show only while the pointer is inside the view.
    if (s.band ? !band_live : !pointer_inside) continue;
    // Unpacks red from the lowest byte, so 0x0000FF is pure red. Width 0 with a cosmetic pen keeps
    // lines one pixel wide.
    QPen pen(QColor(int(s.colour & 0xFF), int((s.colour >> 8) & 0xFF), int((s.colour >> 16) & 0xFF)), 0);
    pen.setCosmetic(true);
    pen.setStyle(s.dotted ? Qt::DotLine : Qt::SolidLine);
    p.setPen(pen);
    // Inversion keeps a band visible on light and dark ground alike. Mask-pen-not clears the bits
    // set in the pen, so the default white foreground draws black, and a black one would leave the
    // image unchanged.
    if (s.mode == kModeInvert)
      p.setCompositionMode(QPainter::RasterOp_NotDestination);
    else if (s.mode == kModeMaskPenNot)
      p.setCompositionMode(QPainter::RasterOp_NotSourceAndDestination);
    else
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (s.kind == BandStroke::Circle)
      p.drawEllipse(QPointF(s.x1, s.y1), s.x2, s.x2);
    else
      p.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
  }
  // The inner painter must finish with the frame before the frame is drawn to the widget.
  p.end();
  painter.drawImage(0, 0, frame);
}

}  // namespace nv::editor
