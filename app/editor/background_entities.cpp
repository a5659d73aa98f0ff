#include "editor/background_entities.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "background/dxf_layers.h"
#include "base/geometry_helpers.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editor/SetFuzzy.h"
#include "editor/add_links.h"
#include "editor/edit_commands.h"
#include "editwin/GDI.h"
#include "editwin/command_table.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "platform/arc_chords.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/gis/exports_dxf.h"
#include "store/gis/exports_gis.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr float kPi = 3.1415926535f, kHalfPi = 1.57079632675f, kTwoPi = 6.283185307f;
constexpr double kDegree = 3.1415926535 / 180;
constexpr const char* kPanelLine = " Press 'Enter' Key - Or Right-Click To End Selection...";

// An angle brought into (-pi, pi].
float wrapped(float a) {
  while (a > kPi) a -= kTwoPi;
  while (a <= -kPi) a += kTwoPi;
  return a;
}
float brg(double x1, double y1, double x2, double y2) { return float(GetBrg(x1, y1, x2, y2)); }

std::string typed() { return edit_entry_line(); }

void panel_line(const char* text) {
  if (GDI* g = gdi()) g->PNL0->setText(text);
}

enum class Pick { Click, End, Cancel };

// A pick of a selection loop: a click, its end (right click, Enter, 'E'),
// or a cancel.
Pick wait_pick(const std::string& prompt) {
  edit_prompt(prompt);
  panel_line(kPanelLine);
  const int16_t r = GDI_Mouse_Wait(0, 1, 0, 1, 0);
  int16_t& result = dialog_result_ref();
  if (result == 45) {
    result = 0;
    return Pick::End;
  }
  if (r != 0 || result != 0) return Pick::Cancel;
  if (wait_state().Click_State == 2) return Pick::End;
  return Pick::Click;
}

// A prompt answered by a click or typed text; false after a cancel.
bool ask(const std::string& label, const std::string& default_text = "") {
  edit_prompt(label, default_text);
  return GDI_Mouse_Wait(0, 1, 0, 1, 0) == 0 && dialog_result_ref() == 0;
}

struct Geometry {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, a = 0, b = 0;
  int16_t type = 0;
  int32_t handle = 0;
};
Geometry geometry(const PickedEntity& p) {
  Geometry g;
  GetDXFEntXY(p.row, p.entity, &g.x1, &g.y1, &g.x2, &g.y2, &g.a, &g.b, &g.type, &g.handle);
  return g;
}

void hilit(const PickedEntity& p, int16_t on) {
  if (p.entity > 0) SetDXFHilit(p.row, p.entity, on);
}

// Picks one entity of the layer kind (of entity kind `kind`) at the click:
// its number, 0 when there is none; row and the run it belongs to.
int32_t find_entity(int16_t layer_kind, int16_t kind, int32_t& row, int16_t& layer, std::string& layer_name,
                    int32_t& first, int32_t& last) {
  char name[260] = {};
  row = 0, layer = 0, first = 0, last = 0;
  const WaitState& w = wait_state();
  const int32_t found =
      FindDXFEnt(layer_kind, kind, -1, w.Click_Point.X, w.Click_Point.Y, &row, &layer, name, &first, &last);
  layer_name = nv::shell::Buffer_To_Text(std::string_view(name, strnlen(name, 257)));
  if (found > 0 && (first < 1 || last < first)) first = last = found;
  return found;
}

bool selected(const std::vector<PickedEntity>& sel, int32_t row, int32_t entity) {
  for (const PickedEntity& p : sel)
    if (p.row == row && p.entity == entity) return true;
  return false;
}

// The points on an arc segment of a polyline, one a degree from the end
// it starts at, its ends left out.
void arc_points(const Geometry& g, bool from_end, std::vector<PolyPoint>& out, int16_t flag) {
  const double start = g.x2, end = g.y2, r = g.a;
  const double sweep = end < start ? end + kTwoPi - start : end - start;
  const int n = nv::platform::arc_chords(sweep, kDegree) - 1;
  for (int i = 1; i <= n; ++i) {
    const double t = from_end ? end - i * kDegree : start + i * kDegree;
    out.push_back({flag, g.x1 + r * std::cos(t), g.y1 + r * std::sin(t), 0});
  }
}

// The ends of an arc segment of a polyline.
void arc_ends(const Geometry& g, double& sx, double& sy, double& ex, double& ey) {
  sx = g.x1 + g.a * std::cos(g.x2), sy = g.y1 + g.a * std::sin(g.x2);
  ex = g.x1 + g.a * std::cos(g.y2), ey = g.y1 + g.a * std::sin(g.y2);
}

bool meets(double ax, double ay, double bx, double by) {
  const double tol = view_state().Coord_Tolerance;
  // A point meets another unless its X or its Y is off by more than the tolerance.
  return !(std::fabs(ax - bx) > tol || std::fabs(ay - by) > tol);
}

// The two ends of a line, a straight segment or an arc segment.
void entity_ends(const Geometry& g, double& sx, double& sy, double& ex, double& ey) {
  if (g.type == 7) return arc_ends(g, sx, sy, ex, ey);
  sx = g.x1, sy = g.y1, ex = g.x2, ey = g.y2;
}

// Whether segment b goes on from segment a as the drawing holds them: a
// straight segment begins where the last ended; an arc, whose stored
// direction says nothing of the run's, meets it at either end.
bool goes_on(const Geometry& a, const Geometry& b) {
  double asx, asy, aex, aey, bsx, bsy, bex, bey;
  entity_ends(a, asx, asy, aex, aey);
  entity_ends(b, bsx, bsy, bex, bey);
  if (a.type == 8 && b.type == 8) return meets(bsx, bsy, aex, aey);
  return meets(bsx, bsy, aex, aey) || meets(bex, bey, aex, aey) || meets(bsx, bsy, asx, asy) ||
         meets(bex, bey, asx, asy);
}

// The part of a record's run that holds the found entity: a shapefile record
// of several parts gives every part one handle, and no pipe may join two.
void narrow_to_part(int32_t row, int32_t found, int32_t& first, int32_t& last) {
  auto at = [row](int32_t e) { return geometry({row, e}); };
  if (first >= last || found < first || found > last) return;
  int32_t a = found, b = found;
  while (a > first && goes_on(at(a - 1), at(a))) --a;
  while (b < last && goes_on(at(b), at(b + 1))) ++b;
  first = a, last = b;
}

struct ActiveStep {
  int16_t* saved;
  explicit ActiveStep(int16_t& step) : saved(active_new_step()) { active_new_step() = &step; }
  ~ActiveStep() { active_new_step() = saved; }
};

// One pipe between two points, with the vertex list already set for its
// shape: false when the command is to end (a right click at a data prompt,
// a node or pipe that could not be made), and what was made for it is taken
// back.
enum class Made { Pipe, OneNode, End };
Made make_pipe(double sx, double sy, double ex, double ey, int16_t shape, int16_t& new_step) {
  WaitState& w = wait_state();
  int16_t& result = dialog_result_ref();
  auto node_at = [&](double x, double y, int32_t& node, int16_t& created) {
    node = Get_View_Setting(7) != -1 ? Find_Node_Close(x, y, 0) : FindNodeSnap(x, y, 0, w.Node_Snap_Radius, 0);
    float z = 0;
    // The prompt may clear the vertex list's owner: keep it aside.
    const std::vector<PolyPoint> pts = edit_state().Poly_Points;
    Add_Node_Prompted(node, 0, x, y, z, created, 1, new_step);
    edit_state().Poly_Points = pts;
    return result != -1 && node > 0;
  };
  int32_t from = 0, to = 0;
  int16_t fc = 0, tc = 0;
  auto give_up = [&](int32_t link, Made why = Made::End) {
    Discard_New_Items(fc, from, tc, to, link);
    edit_state().Poly_Points.assign(1, PolyPoint{});
    return why;
  };
  if (!node_at(sx, sy, from, fc)) return give_up(0);
  if (!node_at(ex, ey, to, tc)) return give_up(0);
  // Both ends on one node (a node snap wider than the line): no pipe, and
  // the picks after it are still made.
  if (from == to) return give_up(0, Made::OneNode);
  // The pipe changes its existing end nodes' flags: kept for the undo.
  if (fc == 0) Undo_Save_Node(from, new_step, 0);
  if (tc == 0 && to != from) Undo_Save_Node(to, new_step, 0);
  const int32_t r = Add_New_Pipe(from, to, shape, 0);
  edit_state().Poly_Points.assign(1, PolyPoint{});
  if (r < 0) return give_up(0);
  Undo_Save_Pipe(r, new_step, 1);
  // Dropped whole at a right click on its data, as an abandoned node is:
  // the pipe and the nodes it made.
  if (!new_link_data_entry(r)) return give_up(r);
  set_nd(from, 332, 1);
  set_nd(to, 332, 1);
  set_pd(r, 32, 1);
  return Made::Pipe;
}

}  // namespace

bool layer_kind_or_say(int16_t kind) {
  const int32_t count = int32_t(GetImgVal(0, nullptr, 15));
  for (int32_t i = 1; i <= count; ++i)
    if (int16_t(GetImgVal(i, nullptr, 2)) == kind) return true;
  return or_say(false, kind == 3 ? " No SHP File Is Attached" : " No DXF Drawing Is Attached");
}

BackgroundEntityState& background_entity_state() {
  static BackgroundEntityState s;
  return s;
}

void Offset_Line_Segment(float d, int16_t side, double& sx, double& sy, double& ex, double& ey) {
  if (side != 0 && side != 1) return;
  const float b = brg(sx, sy, ex, ey);
  const float a = side == 0 ? b + kHalfPi : b - kHalfPi;
  GetXY(sx, sy, a, d, &sx, &sy);
  GetXY(ex, ey, a, d, &ex, &ey);
}

void Offset_Arc_Ends(float d, double rx, double ry, double& sx, double& sy, double& ex, double& ey, double cx,
                     double cy) {
  const double r = std::hypot(sx - cx, sy - cy);
  const double r2 = std::hypot(rx - cx, ry - cy) >= r ? r + d : r - d;
  if (r2 < 0) return;
  const float bs = brg(cx, cy, sx, sy), be = brg(cx, cy, ex, ey);
  GetXY(cx, cy, bs, r2, &sx, &sy);
  GetXY(cx, cy, be, r2, &ex, &ey);
}

void Offset_Polyline_Corner(float d, int16_t side, double p0x, double p0y, double& p1x, double& p1y,
                            double p2x, double p2y) {
  const float b1 = brg(p0x, p0y, p1x, p1y), b2 = brg(p1x, p1y, p2x, p2y), b3 = brg(p0x, p0y, p2x, p2y);
  const float turn = wrapped(b2 - b1);
  const float theta = kPi - std::fabs(turn);
  const bool left = wrapped(b3 - b1) > 0;
  const float s = std::sin(theta / 2);
  // A run that doubles back has no corner to meet: the end of the first
  // segment moves as a line end would.
  if (std::fabs(s) < 1e-6f) {
    GetXY(p1x, p1y, side == 0 ? b1 + kHalfPi : b1 - kHalfPi, d, &p1x, &p1y);
    return;
  }
  const float m = d / s;
  float c = 0;
  if (side == 0)
    c = left ? b1 - kPi - theta / 2 : b1 + theta / 2;
  else
    c = left ? b1 - theta / 2 : b1 - kPi + theta / 2;
  GetXY(p1x, p1y, c, m, &p1x, &p1y);
}

int16_t Find_Nearest_Line_Entity(float, double x, double y, const std::vector<PickedEntity>& picked) {
  double best = 9999999;
  int16_t side = 0;
  for (const PickedEntity& p : picked) {
    if (p.entity <= 0) continue;
    const Geometry g = geometry(p);
    if (g.type != 1 && g.type != 8) continue;
    const float bs = brg(g.x1, g.y1, g.x2, g.y2), bc = brg(g.x1, g.y1, x, y);
    float delta = std::fabs(bc - bs);
    if (delta > kPi) delta = kTwoPi - delta;
    double nx = g.x1, ny = g.y1;
    if (delta <= kHalfPi) {
      const double along = std::hypot(x - g.x1, y - g.y1) * std::cos(delta);
      const double length = std::hypot(g.x2 - g.x1, g.y2 - g.y1);
      if (along > length) {
        nx = g.x2, ny = g.y2;
      } else {
        GetXY(g.x1, g.y1, bs, along, &nx, &ny);
      }
    }
    const double dist = std::hypot(x - nx, y - ny);
    if (dist <= best) {
      best = dist;
      side = wrapped(bc - bs) > 0 ? 0 : 1;
    }
  }
  return side;
}

void CMD_Convert_Lines_To_Pipes(int16_t offset, int16_t kind) {
  if (!layer_kind_or_say(kind)) return;
  const std::string k = kind == 3 ? "SHP" : "DXF";
  CommandState& c = command_state();
  BackgroundEntityState& st = background_entity_state();
  std::vector<PickedEntity> sel;
  int picks = 0;
  int16_t new_step = 1;
  ActiveStep active(new_step);
  call_method("Grd_Close_Pipe_Page");
  if (auto& snap = editor_seams().Set_Node_Snap_Radius) snap();
  auto finish = [&] {
    c.Multi_Pick_Loop = 0;
    edit_state().Poly_Points.assign(1, PolyPoint{});
    for (const PickedEntity& p : sel) hilit(p, 0);
    GDI_Clear_CMD_Line();
    Cmd_Active() = 0;
  };
  c.Multi_Pick_Loop = offset != 0 ? 0 : 1;
  for (;;) {
    const std::string prompt = picks == 0 ? "Select A " + k + " Line..."
                                          : std::to_string(picks) + " Selected - Select Another " + k +
                                                " Line" + " - Or Right-Click Or Type 'E' To End...";
    const Pick p = wait_pick(prompt);
    if (p == Pick::Cancel) return finish();
    if (p == Pick::End) {
      if (picks == 0) return finish();
      const int32_t a = nv::platform::msg_box("Convert All Highlighted " + k + "  Lines...", "Norvanta...",
                                              NV_MB_YESNOCANCEL | NV_MB_QUESTION);
      if (a == NV_ID_YES) break;
      if (a == NV_ID_NO) continue;
      return finish();
    }
    int32_t row = 0, first = 0, last = 0;
    int16_t layer = 0;
    std::string name;
    const int32_t found = find_entity(kind, 6, row, layer, name, first, last);
    if (found <= 0) {
      nv::platform::beep();
      continue;
    }
    narrow_to_part(row, found, first, last);
    if (selected(sel, row, found)) {
      // Picked again: the whole run it came with is left out, not a gap in it.
      for (PickedEntity& e : sel)
        if (e.row == row && e.entity >= first && e.entity <= last) {
          hilit(e, 0);
          e.entity = 0;
        }
      --picks;
      Paint_Image(1, 0);
      continue;
    }
    ++picks;
    for (int32_t e = first; e <= last; ++e) {
      sel.push_back({row, e});
      SetDXFHilit(row, e, 1);
    }
    Paint_Image(1, 0);
    if (offset != 0) break;
  }
  c.Multi_Pick_Loop = 0;
  float d = 0;
  int16_t side = -1;
  double rx = 0, ry = 0;
  if (offset != 0) {
    for (;;) {
      if (!ask("Offset Distance", nv::tables::format_single(st.Offset_Distance))) return finish();
      const double v = nv::shell::Answer_Number(typed());
      if (v < 0 || !std::isfinite(v)) {
        nv::platform::beep();
        continue;
      }
      d = float(v);
      break;
    }
    st.Offset_Distance = d;
    if (!ask("Select Side To Offset To...")) return finish();
    rx = wait_state().Click_Point.X, ry = wait_state().Click_Point.Y;
    side = Find_Nearest_Line_Entity(d, rx, ry, sel);
  }
  auto& pts = edit_state().Poly_Points;
  // What could not be made is named at the end; the other picks are made.
  std::vector<std::string> not_made;
  const auto line_name = [](const Geometry& g) { return "Line " + std::to_string(g.handle); };
  const auto say_not_made = [&] {
    if (not_made.empty()) return;
    std::string text =
        std::to_string(not_made.size()) + " Of The Selected Lines Could Not Be Made Into Pipes:";
    for (const std::string& line : not_made) text += "\n" + line;
    nv::platform::msg_box(text, "Norvanta Message...", NV_MB_OK | NV_MB_INFORMATION);
  };
  // A pipe of the line whose first piece is g: false when the command ends.
  const auto convert = [&](const Geometry& g, int32_t pieces, double sx, double sy, double ex, double ey,
                           int16_t shape) {
    // A line reaching past the model's coordinate limits (a drawing placed
    // by a scale or shift that takes it there) makes no pipe: named, never
    // moved onto them. Of an arc's list only its start is a point.
    bool inside = nv::model::Within_Coord_Limits(sx, sy) && nv::model::Within_Coord_Limits(ex, ey);
    for (size_t k = 1; inside && shape == 4 && k < pts.size(); ++k)
      inside = nv::model::Within_Coord_Limits(pts[k].X, pts[k].Y);
    if (!inside) {
      not_made.push_back(line_name(g) + " - " + nv::model::Coord_Limits_Words());
      pts.assign(1, PolyPoint{});
      return true;
    }
    if (meets(sx, sy, ex, ey)) {
      not_made.push_back(line_name(g) + " - Its Ends Meet (" +
                         (pieces > 1 ? "A Closed Line Or One" : "A Line") +
                         " Shorter Than The Joining Tolerance)");
      pts.assign(1, PolyPoint{});
      return true;
    }
    const Made m = make_pipe(sx, sy, ex, ey, shape, new_step);
    if (m == Made::OneNode) not_made.push_back(line_name(g) + " - Both Its Ends Snap To One Node");
    if (m == Made::End) say_not_made();
    return m != Made::End;
  };
  for (size_t i = 0; i < sel.size();) {
    if (sel[i].entity <= 0) {
      ++i;
      continue;
    }
    Geometry g = geometry(sel[i]);
    if (g.type == 1) {
      if (offset != 0) Offset_Line_Segment(d, side, g.x1, g.y1, g.x2, g.y2);
      pts.assign(1, PolyPoint{});
      if (!convert(g, 1, g.x1, g.y1, g.x2, g.y2, 0)) return finish();
      ++i;
      continue;
    }
    if (g.type == 4) {
      if (offset != 0) Offset_Arc_Ends(d, rx, ry, g.x1, g.y1, g.x2, g.y2, g.a, g.b);
      // The arc as the editor's arc pipes keep it: radius and included angle.
      const double r = std::hypot(g.x1 - g.a, g.y1 - g.b);
      const float bs = brg(g.a, g.b, g.x1, g.y1), be = brg(g.a, g.b, g.x2, g.y2);
      const float sweep = be < bs ? be + kTwoPi - bs : be - bs;
      pts.assign(2, PolyPoint{});
      pts[0] = {1, g.x1, g.y1, 0};
      pts[1] = {0, r, sweep, 0};
      if (!convert(g, 1, g.x1, g.y1, g.x2, g.y2, 2)) return finish();
      ++i;
      continue;
    }
    if (g.type != 7 && g.type != 8) {
      ++i;
      continue;
    }
    // A polyline run: the consecutive entries of one handle.
    size_t j = i + 1;
    std::vector<Geometry> run = {g};
    while (j < sel.size() && sel[j].entity > 0 && sel[j].row == sel[i].row) {
      Geometry h = geometry(sel[j]);
      if (h.handle != g.handle || (h.type != 7 && h.type != 8) || !goes_on(run.back(), h)) break;
      run.push_back(h);
      ++j;
    }
    // Each segment's ends in the run's order; an arc runs from the end that
    // meets its neighbour.
    struct Seg {
      double ax, ay, bx, by;
      bool reversed;
    };
    std::vector<Seg> segs(run.size());
    for (size_t s = 0; s < run.size(); ++s) {
      const Geometry& h = run[s];
      Seg& q = segs[s];
      q.reversed = false;
      if (h.type == 8) {
        q = {h.x1, h.y1, h.x2, h.y2, false};
        continue;
      }
      double sx, sy, ex, ey;
      arc_ends(h, sx, sy, ex, ey);
      if (s > 0) {
        q.reversed = !meets(sx, sy, segs[s - 1].bx, segs[s - 1].by);
      } else if (run.size() > 1) {
        double nx = run[1].x1, ny = run[1].y1;
        if (run[1].type == 7) {
          double ex2, ey2;
          arc_ends(run[1], nx, ny, ex2, ey2);
          if (!meets(ex, ey, nx, ny) && meets(sx, sy, ex2, ey2)) nx = ex2, ny = ey2;
        }
        q.reversed = !meets(ex, ey, nx, ny) && meets(sx, sy, nx, ny);
      }
      if (q.reversed)
        q.ax = ex, q.ay = ey, q.bx = sx, q.by = sy;
      else
        q.ax = sx, q.ay = sy, q.bx = ex, q.by = ey;
    }
    // Offsetting, from the points as they were: the ends move as line ends,
    // each corner between two straight segments to its offset place.
    if (offset != 0) {
      const std::vector<Seg> was = segs;
      for (size_t s = 0; s < segs.size(); ++s) {
        if (run[s].type != 8) continue;
        if (s == 0 || run[s - 1].type != 8) {
          double bx = was[s].bx, by = was[s].by;
          Offset_Line_Segment(d, side, segs[s].ax, segs[s].ay, bx, by);
        } else {
          double cx = was[s].ax, cy = was[s].ay;
          Offset_Polyline_Corner(d, side, was[s - 1].ax, was[s - 1].ay, cx, cy, was[s].bx, was[s].by);
          segs[s].ax = cx, segs[s].ay = cy;
          segs[s - 1].bx = cx, segs[s - 1].by = cy;
        }
        if (s + 1 == segs.size() || run[s + 1].type != 8) {
          double ax = was[s].ax, ay = was[s].ay;
          Offset_Line_Segment(d, side, ax, ay, segs[s].bx, segs[s].by);
        }
      }
    }
    pts.assign(1, PolyPoint{});
    int16_t shape = 0;
    if (run.size() > 1) {
      shape = 4;
      for (size_t s = 0; s < run.size(); ++s) {
        // Each segment after the first adds the corner it starts at, an arc's
        // as a straight segment's, so the pipe turns where the line does.
        if (s > 0) pts.push_back({0, segs[s].ax, segs[s].ay, 0});
        if (run[s].type == 7) arc_points(run[s], segs[s].reversed, pts, 0);
      }
      // The end point closes the list, as the polyline pipe takes it.
      pts.push_back({0, segs.back().bx, segs.back().by, 0});
    }
    const size_t points = pts.size() - 1;
    if (points > size_t(INT16_MAX)) {
      // The list's count is 16 bits: a longer line would be cut short.
      not_made.push_back(line_name(g) + " - " + std::to_string(points - 1) +
                         " Vertices, More Than A Pipe Holds (" + std::to_string(INT16_MAX - 1) + ")");
      pts.assign(1, PolyPoint{});
      i = j;
      continue;
    }
    if (run.size() > 1) pts[0].Type = int16_t(points);
    if (!convert(g, int32_t(run.size()), segs.front().ax, segs.front().ay, segs.back().bx, segs.back().by,
                 shape))
      return finish();
    i = j;
  }
  say_not_made();
  finish();
}

void CMD_Convert_Lines_To_Services(int16_t kind) {
  if (!layer_kind_or_say(kind)) return;
  const std::string k = kind == 3 ? "SHP" : "DXF";
  std::vector<PickedEntity> sel;
  int16_t new_step = 1;
  ActiveStep active(new_step);
  auto& pts = edit_state().Poly_Points;
  auto finish = [&] {
    pts.assign(1, PolyPoint{});
    for (const PickedEntity& p : sel) hilit(p, 0);
    GDI_Clear_CMD_Line();
    Cmd_Active() = 0;
  };
  call_method("Grd_Close_Cust_Page");
  for (;;) {
    if (wait_pick("Select A " + k + " Line...") != Pick::Click) return finish();
    int32_t row = 0, first = 0, last = 0;
    int16_t layer = 0;
    std::string name;
    const int32_t found = find_entity(kind, 4, row, layer, name, first, last);
    if (found <= 0) {
      nv::platform::beep();
      continue;
    }
    narrow_to_part(row, found, first, last);
    for (int32_t e = first; e <= last; ++e) {
      sel.push_back({row, e});
      SetDXFHilit(row, e, 1);
    }
    break;
  }
  GDI_Clear_CMD_Line();
  // A line reaching past the model's coordinate limits makes no customer
  // nor service line: named, never moved onto them.
  for (const PickedEntity& p : sel) {
    const Geometry g = geometry(p);
    double sx, sy, ex, ey;
    entity_ends(g, sx, sy, ex, ey);
    if (nv::model::Within_Coord_Limits(sx, sy) && nv::model::Within_Coord_Limits(ex, ey)) continue;
    nv::platform::msg_box("The Selected Line Could Not Be Made Into A Service Line:\nLine " +
                              std::to_string(g.handle) + " - " + nv::model::Coord_Limits_Words(),
                          "Norvanta Message...", NV_MB_OK | NV_MB_INFORMATION);
    return finish();
  }
  pts.assign(1, PolyPoint{});
  int16_t mode = 0;
  int32_t main = 0;
  bool main_at_end = false;
  double ax = 0, ay = 0, zx = 0, zy = 0, cx = 0, cy = 0, tx = 0, ty = 0;
  for (size_t i = 0; i < sel.size(); ++i) {
    const Geometry g = geometry(sel[i]);
    if (i == 0) ax = g.x1, ay = g.y1, cx = ax, cy = ay;
    zx = g.x2, zy = g.y2;
    if (g.type == 8) {
      const bool first_of_run = i == 0 || geometry(sel[i - 1]).handle != g.handle;
      if (first_of_run) {
        size_t n = 1;
        while (i + n < sel.size() && geometry(sel[i + n]).handle == g.handle) ++n;
        mode = n > 1 ? 4 : 0;
      } else {
        pts.push_back({1, g.x1, g.y1, 0});
      }
    }
    const float t = Ask_Fuzzy_Tolerance();
    if (t < 0) return finish();
    if (main == 0) {
      main = FindPipeClosePno(g.x1, g.y1, t);
      if (main > 0) {
        double x = g.x1, y = g.y1;
        float h = 0;
        main = FindPipeWithTap(&x, &y, &h, 0);
        tx = x, ty = y;
        main_at_end = false;
      } else {
        main = FindPipeClosePno(g.x2, g.y2, t);
        if (main > 0) {
          double x = g.x2, y = g.y2;
          float h = 0;
          main = FindPipeWithTap(&x, &y, &h, 0);
          tx = x, ty = y;
          main_at_end = true;
          cx = ax, cy = ay;
        }
      }
      if (main < 0) main = 0;
    }
    // With the main at the line's start the customer moves on with the
    // line to its far end.
    if (main > 0 && !main_at_end) cx = g.x2, cy = g.y2;
  }
  if (main == 0) {
    Paint_Image(1, 0);
    edit_prompt("Main Not Found - Select Supply Main Tap Location...");
    if (GDI_Mouse_Wait(0, 1, 0, 1, 1) != 0 || dialog_result_ref() != 0) return finish();
    double x = wait_state().Click_Point.X, y = wait_state().Click_Point.Y;
    float h = 0;
    main = FindPipeWithTap(&x, &y, &h, 0);
    if (main <= 0) return finish();
    tx = x, ty = y;
    // The customer at the end of the line farther from the tap. Its main
    // lies at the other end, and the vertices run from there.
    if (nv::shell::Calc_Distance(tx, ty, zx, zy, 0, 0, 0) <=
        nv::shell::Calc_Distance(tx, ty, ax, ay, 0, 0, 0)) {
      cx = ax, cy = ay;
      main_at_end = true;
    } else {
      cx = zx, cy = zy;
      main_at_end = false;
    }
  }
  if (main_at_end && pts.size() > 2) std::reverse(pts.begin() + 1, pts.end());
  if (mode == 4) pts[0].Type = int16_t(std::min<size_t>(pts.size(), INT16_MAX));
  if (mode == 4 && pts.size() < 2) mode = 0;
  Add_New_Cust(cx, cy, 0, tx, ty, mode, main, 1, 1, new_step, -1, 0);
  finish();
}

std::string Entity_Handle_Text(int32_t handle) {
  char b[16];
  std::snprintf(b, sizeof b, "%X", static_cast<uint32_t>(handle));
  return b;
}

void CMD_Hilit_Entity(int16_t kind, int16_t report) {
  if (!layer_kind_or_say(kind)) return;
  CommandState& c = command_state();
  std::vector<PickedEntity> sel;
  int n = 0;
  c.Multi_Pick_Loop = 1;
  for (;;) {
    const std::string prompt = n == 0 ? "Select An Entity..."
                                      : std::to_string(n) + " Selected - Select Another Entity" +
                                            " - Or Right-Click Or Type 'E' To End...";
    if (wait_pick(prompt) != Pick::Click) break;
    int32_t row = 0, first = 0, last = 0;
    int16_t layer = 0;
    std::string layer_name;
    const int32_t found = find_entity(kind, 0, row, layer, layer_name, first, last);
    if (found <= 0) {
      nv::platform::beep();
      continue;
    }
    bool again = false;
    for (PickedEntity& p : sel)
      if (p.row == row && p.entity == found) {
        hilit(p, 0);
        p.entity = 0;
        again = true;
      }
    if (again) {
      Paint_Image(1, 0);
      --n;
      continue;
    }
    for (int32_t e = first; e <= last; ++e) {
      sel.push_back({row, e});
      SetDXFHilit(row, e, 1);
      ++n;
    }
    Paint_Image(1, 0);
    if (report == 0) continue;
    const Geometry g = geometry({row, found});
    std::string& type_name = background_entity_state().Last_Type_Name;
    switch (g.type) {
      case 1:
        type_name = "Line";
        break;
      case 2:
        type_name = "Circle";
        break;
      case 3:
      case 13:
      case 23:
        type_name = "Text";
        break;
      case 4:
        type_name = "Arc";
        break;
      case 5:
        type_name = "Point";
        break;
      case 6:
        type_name = "Shape";
        break;
      case 7:
      case 8:
        type_name = "Polyline";
        break;
      default:
        break;
    }
    char file[260] = {};
    GetImgVal(row, file, 1);
    nv::platform::msg_box("Entity Association:\n\n   Entity Type - " + type_name + "\n   File - " +
                              nv::shell::Buffer_To_Text(std::string_view(file, strnlen(file, 257))) +
                              "\n   Layer - " + (kind == 3 ? std::string() : layer_name) +
                              "\n   Record Number - " + std::to_string(found) + "\n   ID/Handle - " +
                              Entity_Handle_Text(g.handle),
                          "Norvanta Message...", NV_MB_OK);
  }
  c.Multi_Pick_Loop = 0;
  for (const PickedEntity& p : sel) hilit(p, 0);
  GDI_Clear_CMD_Line();
  Cmd_Active() = 0;
}

void CMD_Show_SHP_Info() {
  if (!layer_kind_or_say(3)) return;
  for (;;) {
    if (!ask("Select An Entity To Display Information For...")) break;
    int32_t row = 0, first = 0, last = 0;
    int16_t layer = 0;
    std::string name;
    const int32_t found = find_entity(3, 0, row, layer, name, first, last);
    if (found <= 0) {
      nv::platform::beep();
      continue;
    }
    const double field = GetImgVal(row, nullptr, 19);
    if (field > 0) {
      GDI_Clear_CMD_Line();
      editor_seams().Show_Item_In_Data_Panel(found, 13, row);
      break;
    }
    nv::platform::msg_box(
        field == 0 ? "The Selected Entity Is Not Associated With An Attribute Database - Try Again..."
                   : "Cannot Access The Associated Attribute Database - Try Again...",
        "Norvanta Warning...", NV_MB_OK | NV_MB_CRITICAL);
  }
  GDI_Clear_CMD_Line();
  Cmd_Active() = 0;
}

void CMD_DXF_Layer(int16_t mode) {
  if (!layer_kind_or_say(2)) return;
  int32_t row = 0, found = 0, first = 0, last = 0;
  int16_t layer = 0;
  std::string name;
  for (;;) {
    if (!ask(mode == 0 ? "Select A DXF Entity On The Layer To Be Turned 'Off'..."
                       : "Select A DXF Entity To Identify The Layer Assignment For...")) {
      GDI_Clear_CMD_Line();
      Cmd_Active() = 0;
      return;
    }
    found = find_entity(2, 0, row, layer, name, first, last);
    if (found > 0) break;
    nv::platform::beep();
  }
  GDI_Clear_CMD_Line();
  SetDXFHilit(row, found, 1);
  Paint_Image(1, 0);
  char buf[260] = {};
  GetImgVal(row, buf, 1);
  const std::string file = nv::shell::Buffer_To_Text(std::string_view(buf, strnlen(buf, 257)));
  if (mode == 1) {
    nv::platform::msg_box("Filename = " + file + "\n\nLayer = " + name, "Norvanta...", NV_MB_OK);
  } else if (nv::platform::msg_box("Really Turn Off Layer, " + name + "...", "Norvanta...",
                                   NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
    SetDXFLayer(int16_t(row), layer, 1);
    std::string drawing = file;
    if (GetImgVal(row, nullptr, 13) != 0)
      drawing = nv::model::Get_Dir_Part(nv::shell::settings_globals().Current_Model) + "/" +
                nv::model::Get_File_Part(file);
    nv::background::append_lyr_name(nv::model::Strip_Extension(drawing) + ".lyr", name);
  }
  Cmd_Active() = 0;
}

void bind_background_entity_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods) {
  auto arg = [](const MethodCall& c, size_t i) { return int16_t(i < c.args.size() ? c.args[i] : 0); };
  methods["CMD_Convert_Lines_To_Pipes"] = [arg](MethodCall& c) {
    CMD_Convert_Lines_To_Pipes(arg(c, 0), arg(c, 1));
  };
  methods["CMD_Convert_Lines_To_Services"] = [arg](MethodCall& c) {
    CMD_Convert_Lines_To_Services(arg(c, 0));
  };
  methods["CMD_Hilit_Entity"] = [arg](MethodCall& c) { CMD_Hilit_Entity(arg(c, 0), arg(c, 1)); };
  methods["CMD_Show_SHP_Info"] = [](MethodCall&) { CMD_Show_SHP_Info(); };
  methods["CMD_DXF_Layer"] = [arg](MethodCall& c) { CMD_DXF_Layer(arg(c, 0)); };
}

}  // namespace nv::editor
