/*
 * Turns the entities of a text DXF drawing into nodes, vertices and pipes, then hands the same run
 * to the customer, service and valve imports. Import_DXF loads the options, sets the tolerance and
 * length factors in a DxfImportRun, finds the ENTITIES section and starts walk_entities, which
 * passes the wanted names to an EntityReader. The reader gathers an entity into an EntityShape,
 * and make checks that shape before it creates records. Readers return with the next group 0
 * already in code and value, so the walker must not fetch another pair. Unreadable input throws
 * DxfReadFailure, which nothing here catches.
 */
#include "exchange/dxf/dxf_import.h"

#include "platform/private_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <unordered_map>

#include "base/geometry_helpers.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editwin/coord_entry.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/place_grid.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

constexpr double kDegree = 0.017453292519444445;
constexpr double kTwoPi = 6.283185307;
constexpr double kPi = 3.1415926535;
// Bytes kept of one line, in the drawing and in the options file alike; the rest of a longer line
// is dropped.
constexpr std::size_t kLineLimit = 255;

// Names and layers are compared in this form, so " Line " equals "LINE". A text of blanks and tabs
// gives an empty string.
std::string trimmed_upper(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : nv::platform::ascii_upper(s.substr(a, b - a + 1));
}

double number(const std::string& v) {
  double d = 0;
  // Infinities and NaN are refused along with bad text, because a NaN coordinate would fail the
  // distance and range comparisons made later without any message.
  if (!nv::platform::parse_double(v, d) || !std::isfinite(d)) throw DxfReadFailure("not a number: " + v);
  return d;
}
float single(const std::string& v) {
  const double d = number(v);
  // The test comes before the cast: 1e39 is a valid double but lies past the largest float, and
  // converting it would be undefined.
  if (std::abs(d) > std::numeric_limits<float>::max()) throw DxfReadFailure("out of range: " + v);
  return static_cast<float>(d);
}
int32_t whole(const std::string& v) {
  int64_t i = 0;
  // Both bounds are tested on the 64-bit value, so 2147483648 throws instead of wrapping to a
  // negative number.
  if (nv::platform::parse_int(v, i) && i >= INT32_MIN && i <= INT32_MAX) return int32_t(i);
  throw DxfReadFailure("not a whole number: " + v);
}

struct Pt {
  double x = 0, y = 0;
  float z = 0;
};

double dist3(const Pt& a, const Pt& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = double(a.z) - double(b.z);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
// Direction from the first point to the second in radians, from 0 up to a full turn: straight down
// gives 3/2 pi, not -pi/2. Coincident points give 0.
double bearing(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return 0;
  double b = std::atan2(y2 - y1, x2 - x1);
  return b < 0 ? b + 2 * std::numbers::pi : b;
}

// The live nodes by grid cell, so that every end looks at its neighbours
// only: the nearest node within the tolerance, the first on a tie.
class NodeIndex {
 public:
  // The cell is as wide as the tolerance, so a node within reach lies at most one cell away and
  // find needs just the 3 by 3 block around a point. A tolerance of 0 takes cells of 1.0, and then
  // exact coordinates alone match.
  explicit NodeIndex(double tolerance) : tol_(tolerance), cell_(tolerance > 0 ? tolerance : 1.0) {
    char none[64] = {};
    const int32_t n = static_cast<int32_t>(GetNdtVal(0, none, 368));
    // Node numbers start at 1, which leaves 0 free to mean "none found". A node whose low 16 bits
    // of the changed value are negative as an int16_t is left out.
    for (int32_t i = 1; i <= n; ++i)
      if (int16_t(GetNdtChanged(i) & 0xFFFF) >= 0) add(i, GetNdtVal(i, none, 321), GetNdtVal(i, none, 322));
  }
  // Must also be called for a node made during the scan, or the next entity ending there would
  // make a second node at the same place.
  void add(int32_t node, double x, double y) { cells_[key(cx(x), cx(y))].push_back({node, x, y}); }
  int32_t find(double x, double y) const {
    int32_t best = 0;
    double best_d = 0;
    const int64_t gx = cx(x), gy = cx(y);
    for (int64_t i = gx - 1; i <= gx + 1; ++i)
      for (int64_t j = gy - 1; j <= gy + 1; ++j) {
        auto it = cells_.find(key(i, j));
        if (it == cells_.end()) continue;
        for (const Entry& e : it->second) {
          // Cheap test on each axis that discards the corners of the block before the true
          // distance is computed.
          if (std::abs(e.x - x) > tol_ || std::abs(e.y - y) > tol_) continue;
          const double d = std::hypot(e.x - x, e.y - y);
          if (d > tol_) continue;
          // An exact tie goes to the lower node number, so the answer does not depend on the order
          // in which cells are visited or nodes were added.
          if (best == 0 || d < best_d || (d == best_d && e.node < best)) best = e.node, best_d = d;
        }
      }
    return best;
  }

 private:
  struct Entry {
    int32_t node;
    double x, y;
  };
  // A cell index for any coordinate: points far past any model (or not a
  // number) share the end cells, where their distances still decide; the
  // ends leave room for the neighbouring cells' indices.
  int64_t cx(double v) const { return nv::platform::place_cell(v, cell_); }
  // Two different cells may get the same key. That costs some extra comparisons but cannot give a
  // wrong node, since find tests the stored coordinates and not the cell.
  static uint64_t key(int64_t i, int64_t j) { return (uint64_t(i) * 0x9E3779B97F4A7C15ULL) ^ uint64_t(j); }
  double tol_, cell_;
  std::unordered_map<uint64_t, std::vector<Entry>> cells_;
};

// What one entity becomes, gathered before any record is made for it.
struct EntityShape {
  // Index into the parallel option lists Layers and Sizes; 0 means no pipe layer matched.
  int16_t row = 0;
  bool on_layer = false;
  std::string handle;
  // Stays -1 when the entity has no colour group of its own.
  int32_t colour = -1;
  Pt start, end;
  double length = 0;  // coordinate units
  // The pipe's length is made from this value; make multiplies it by length_factor to reach the
  // pipe length unit.
  double feet = 0;
  int16_t style = 0;
  // Points strictly between the two ends, in drawing order; the ends themselves become nodes.
  std::vector<Pt> vertices;
  bool arc_vertex = false;  // one type 8 vertex: centre, radius, sweep
  Pt centre;
  double radius = 0, sweep = 0;
  // A polyline flagged closed (group 70, bit 1): the pipe runs from its first
  // point to its last, and the log says its closing segment is left out.
  bool closed = false;
};

// Keeps references to the run and the node index, so both must outlive it. One reader should serve
// a whole scan, since it also carries the running number used to label entities without a handle.
class EntityReader {
 public:
  EntityReader(DxfImportRun& run, NodeIndex& nodes) : run_(run), nodes_(nodes) {}

  // Reads the groups of the entity whose name was read; returns with the
  // next group 0 in code and value (more false at the end of the file).
  void read(const std::string& name, int& code, std::string& value, bool& more) {
    EntityShape e;
    const int32_t id = GetNextPid();  // used up whether or not a pipe results
    if (name == "LINE")
      read_line(e, code, value, more);
    else if (name == "ARC")
      read_arc(e, code, value, more);
    else if (name == "POLYLINE")
      read_polyline(e, code, value, more);
    else
      read_points(e, name == "LWPOLYLINE", code, value, more);
    // Records are made after the last group has been read, so an entity that throws halfway leaves
    // no nodes or vertices behind.
    if (e.on_layer) make(e, id);
  }

 private:
  bool group(int& code, std::string& value, bool& more) {
    // The result is false both at a group 0 and at the end of the file; more tells the two apart.
    // A group 0 stays in code and value for the caller.
    more = run_.in.next(code, value);
    if (more) ++run_.pairs;
    return more && code != 0;
  }
  // Every group to the next group 0.
  void skip(int& code, std::string& value, bool& more) {
    while (group(code, value, more)) {
    }
  }
  double place_x(const std::string& v) const {
    return Scale_Offset(run_.o.Scale_Factor, run_.o.Shift_X, number(v));
  }
  double place_y(const std::string& v) const {
    return Scale_Offset(run_.o.Scale_Factor, run_.o.Shift_Y, number(v));
  }
  // Heights and radii are scaled but not shifted, and must fit a float.
  float scale(const std::string& v) const { return Scale_Value(run_.o.Scale_Factor, single(v)); }
  // False when the layer is not a pipe layer: the entity ends there.
  bool layer(EntityShape& e, const std::string& v) {
    // The layer options are in the ANSI code page, so a name from a UTF-8 drawing is converted
    // first; otherwise accented layer names would not match.
    e.row = Find_Pipe_Layer(run_.in.utf8 ? nv::platform::utf8_to_ansi(v) : v, run_.o.Layers);
    e.on_layer = e.row != 0;
    return e.on_layer;
  }
  // Handles the groups the entity kinds share: handle, layer and colour. True means the group was
  // used up; stop is set when the layer is not a pipe layer, and the caller must then skip to the
  // next group 0.
  bool common(EntityShape& e, int code, const std::string& v, bool& stop) {
    stop = false;
    switch (code) {
      case 5:
        e.handle = nv::shell::Buffer_To_Text(v, 0);
        return true;
      case 8:
        stop = !layer(e, v);
        return true;
      case 62:
        e.colour = DXF_Color_To_RGB(whole(v));
        return true;
      default:
        return false;
    }
  }

  // Adds to the totals instead of setting them, so a polyline sums its segments by repeated calls.
  void straight(EntityShape& e, const Pt& p, const Pt& q) {
    e.length += dist3(p, q);
    e.feet += Calc_Import_Length(p.x, p.y, q.x, q.y, p.z, q.z, run_.coord_units);
  }
  // Interior points of an arc, every step from its start; heights follow
  // the arc from the first end to the second.
  void arc_points(EntityShape& e, double cx, double cy, double r, double start, double sweep, bool ccw,
                  float z0, float z1) {
    // A run without an arc resolution still needs points for bulged segments, so the step falls
    // back to one degree.
    const double step = run_.arc_step != 0 ? run_.arc_step : double(0.017453292f);
    // One less than the number of steps, because the end point is not an interior point. A 90
    // degree sweep in 10 degree steps gives 8 points, at 10 to 80 degrees; a sweep shorter than
    // the step gives none.
    const double count = nv::platform::round_half_even(sweep / step - 1);
    // Written as a negated comparison so that a NaN count is refused too. The limit also stops a
    // tiny resolution from filling memory with points.
    if (!(count <= 32767)) throw DxfReadFailure("an arc of more than 32,767 points");
    for (int32_t i = 1, n = nv::platform::whole_or(count, 0); i <= n; ++i) {
      const double a = ccw ? start + i * step : start - i * step;
      // Share of the sweep covered so far, held to 1 so that rounding cannot carry a height past
      // the far end's.
      const double f = sweep > 0 ? std::min(1.0, i * step / sweep) : 0;
      e.vertices.push_back({cx + r * std::cos(a), cy + r * std::sin(a), float(z0 + (z1 - z0) * f)});
    }
  }
  void bulged(EntityShape& e, const Pt& p, const Pt& q, double b) {
    // A DXF bulge is the tangent of a quarter of the included angle. A bulge of 1 gives pi, a half
    // circle; 0.4142 gives a quarter circle.
    const double theta = 4 * std::atan(std::abs(b));
    const double half = std::sin(theta / 2);
    const double plan = std::hypot(q.x - p.x, q.y - p.y);
    // Points above one another in plan, or a vanishing angle, have no circle through them. Leaving
    // here avoids dividing by zero, and any height difference is still counted.
    if (half <= 0 || plan <= 0) return straight(e, p, q);
    // A chord is 2 r sin(theta/2) and its arc r theta, so dividing by 2 half and multiplying by
    // theta turns one into the other. For a quarter circle the factor is about 1.11.
    e.length += dist3(p, q) / (2 * half) * theta;
    e.feet += Calc_Import_Length(p.x, p.y, q.x, q.y, p.z, q.z, run_.coord_units) / (2 * half) * theta;
    const double r = plan / (2 * half);
    const double beta = bearing(p.x, p.y, q.x, q.y);
    // Direction from p to the centre, left of the chord for a positive bulge and right for a
    // negative one. From (0,0) to (10,0) with bulge 0.4142 the radius is 7.07, the direction 45
    // degrees and the centre (5,5).
    const double a = b > 0 ? beta + (kPi - theta) / 2 : beta - (kPi - theta) / 2;
    const double cx = p.x + r * std::cos(a), cy = p.y + r * std::sin(a);
    arc_points(e, cx, cy, r, bearing(cx, cy, p.x, p.y), theta, b > 0, p.z, q.z);
  }
  void segment(EntityShape& e, const Pt& p, const Pt& q, double b) {
    if (b != 0)
      bulged(e, p, q, b);
    else
      straight(e, p, q);
  }

  void read_line(EntityShape& e, int& code, std::string& v, bool& more) {
    bool stop = false;
    while (group(code, v, more)) {
      if (common(e, code, v, stop)) {
        // The rest of the entity is read and dropped, which leaves the next entity's name ready
        // for walk_entities.
        if (stop) return skip(code, v, more);
        continue;
      }
      switch (code) {
        case 10:
          e.start.x = place_x(v);
          break;
        case 20:
          e.start.y = place_y(v);
          break;
        case 30:
          e.start.z = scale(v);
          break;
        case 11:
          e.end.x = place_x(v);
          break;
        case 21:
          e.end.y = place_y(v);
          break;
        case 31:
          e.end.z = scale(v);
          break;
        default:
          break;
      }
    }
    // An entity that never gave a layer group also has on_layer false and makes no pipe.
    if (e.on_layer) straight(e, e.start, e.end);
  }

  void read_arc(EntityShape& e, int& code, std::string& v, bool& more) {
    bool stop = false;
    // The x is kept as written until all groups are read: the extrusion in group 230 may come
    // later, and the mirroring must be done before scale and shift.
    double raw_x = 0, y = 0;
    float z = 0, r = 0, ez = 1;
    double a1 = 0, a2 = 0;
    while (group(code, v, more)) {
      if (common(e, code, v, stop)) {
        if (stop) return skip(code, v, more);
        continue;
      }
      switch (code) {
        case 10:
          raw_x = number(v);
          break;
        case 20:
          y = place_y(v);
          break;
        case 30:
          z = scale(v);
          break;
        case 40:
          r = scale(v);
          break;
        case 50:
          a1 = single(v) * kDegree;
          break;
        case 51:
          a2 = single(v) * kDegree;
          break;
        case 230:
          ez = single(v);
          break;
        default:
          break;
      }
    }
    if (!e.on_layer) return;
    // An arc drawn with its extrusion toward -Z is seen mirrored in plan.
    double x = Scale_Offset(run_.o.Scale_Factor, run_.o.Shift_X, ez == -1 ? -raw_x : raw_x);
    if (ez == -1) {
      // Mirroring in the y axis turns an angle t into 180 - t and reverses the direction, so the
      // two ends also change places. The extra full turn keeps the values positive: 0 to 90
      // degrees becomes 450 to 540, which is 90 to 180.
      const double s1 = (540 - a2 / kDegree) * kDegree, s2 = (540 - a1 / kDegree) * kDegree;
      a1 = s1, a2 = s2;
    }
    e.start = {x + r * std::cos(a1), y + r * std::sin(a1), z};
    e.end = {x + r * std::cos(a2), y + r * std::sin(a2), z};
    // An arc runs counter-clockwise from a1 to a2 and may cross 0: from 350 to 10 degrees the
    // sweep is 10 + 360 - 350 = 20.
    const double s = a2 > a1 ? a2 - a1 : a2 + kTwoPi - a1;
    e.length = double(r) * s;
    const double half = std::sin(s / 2);
    // The chord in feet is stretched to the arc as in bulged. Near a full circle the chord shrinks
    // to nothing, so there the radius is measured and multiplied by the sweep.
    e.feet = half > 1e-9
                 ? Calc_Import_Length(e.start.x, e.start.y, e.end.x, e.end.y, z, z, run_.coord_units) /
                       (2 * half) * s
                 : Calc_Import_Length(x, y, x + r, y, z, z, run_.coord_units) * s;
    // With an arc resolution the curve becomes a row of points. Without one it is kept as a single
    // centre vertex, and a sweep of 0.01 radian or less becomes a plain straight pipe.
    if (run_.arc_step != 0) {
      double sweep = a2 - a1;
      if (sweep < 0) sweep += kTwoPi;
      arc_points(e, x, y, r, a1, sweep, true, z, z);
      e.style = 4;
    } else if (s > 0.01) {
      e.arc_vertex = true;
      e.centre = {x, y, z};
      e.radius = r;
      e.sweep = s;
      e.style = 2;
    }
  }

  void read_polyline(EntityShape& e, int& code, std::string& v, bool& more) {
    bool stop = false;
    float z = 0;
    while (group(code, v, more)) {
      if (common(e, code, v, stop)) {
        if (stop) return skip(code, v, more);
        continue;
      }
      // The polyline's own height is the starting height for its vertices.
      if (code == 30) z = scale(v);
      if (code == 70) e.closed = (whole(v) & 1) != 0;
    }
    if (!e.on_layer) return;
    struct Vertex {
      Pt p;
      double bulge;
    };
    std::vector<Vertex> accepted;
    // The group loop above stopped on a group 0, so v already holds the name of the next entity;
    // each pass leaves the following name there in the same way.
    while (more && trimmed_upper(v) == "VERTEX") {
      Vertex vx{{0, 0, z}, 0};
      int16_t flags = 0;
      bool own_z = false;
      // A vertex's layer is tested on a scratch shape, so that it cannot change the row, and with
      // it the pipe size, taken from the polyline's own layer.
      EntityShape layer_of;
      while (group(code, v, more)) {
        switch (code) {
          case 8:
            if (!layer(layer_of, v)) {
              // A vertex off the pipe layers ends the polyline without a pipe.
              e.on_layer = false;
              // Just this vertex is skipped. The vertices after it are passed over by
              // walk_entities, as pipe_entity does not accept their name.
              skip(code, v, more);
              return;
            }
            break;
          case 10:
            vx.p.x = place_x(v);
            break;
          case 20:
            vx.p.y = place_y(v);
            break;
          case 30:
            vx.p.z = scale(v);
            own_z = true;
            break;
          case 42:
            vx.bulge = single(v);
            break;
          case 70:
            flags = int16_t(whole(v));
            break;
          default:
            break;
        }
      }
      // A vertex without a height takes the last one given, even from a vertex that is itself left
      // out below.
      if (own_z) z = vx.p.z;
      // The flags are compared as whole values, not bit by bit: 16, a spline's frame control
      // point, is left out, while the fitted points marked 1 or 8 are kept.
      if (flags == 0 || flags == 1 || flags == 8 || flags == 32) accepted.push_back(vx);
    }
    // The sequence end, when it is there, is read to its last group.
    if (more && trimmed_upper(v) == "SEQEND") skip(code, v, more);
    if (accepted.empty()) {
      e.on_layer = false;
      return;
    }
    e.start = e.end = accepted.front().p;
    for (std::size_t k = 1; k < accepted.size(); ++k) {
      // A bulge belongs to the vertex where its segment starts. The arc's interior points go in
      // during this call, before the corner is added below, which keeps the vertices in drawing
      // order.
      segment(e, accepted[k - 1].p, accepted[k].p, accepted[k - 1].bulge);
      // The last point is the end node: accepted points A, B, C give start A, one vertex B and end
      // C.
      if (k + 1 < accepted.size()) e.vertices.push_back(accepted[k].p);
    }
    e.end = accepted.back().p;
    if (!e.vertices.empty()) e.style = 4;
  }

  // LWPOLYLINE and SPLINE: points in file order, a code 20 completing each.
  void read_points(EntityShape& e, bool bulges, int& code, std::string& v, bool& more) {
    bool stop = false, have = false, started = false;
    float z = 0;
    double bulge = 0;
    Pt point, prev;
    std::vector<Pt> points;
    // Entry k - 1 is the bulge between points k - 1 and k. It is stored when the later point
    // completes, so the list is one shorter than points and the last point's bulge goes unused.
    std::vector<double> bulge_after;
    while (group(code, v, more)) {
      if (common(e, code, v, stop)) {
        if (stop) return skip(code, v, more);
        continue;
      }
      switch (code) {
        case 10:
          point = {place_x(v), 0, z};
          have = true;
          break;
        case 20:
          // A y without an x before it is ignored, so a stray group 20 cannot add a point.
          if (!have) break;
          point.y = place_y(v);
          point.z = z;
          if (started) bulge_after.push_back(bulge);
          points.push_back(point);
          started = true;
          have = false;
          // Cleared so that a bulge does not carry over to the next segment.
          bulge = 0;
          break;
        case 30:
          z = scale(v);
          break;
        case 42:
          if (bulges) bulge = single(v);
          break;
        case 70:
          e.closed = (whole(v) & 1) != 0;
          break;
        default:
          break;
      }
    }
    (void)prev;
    if (!e.on_layer || points.empty()) {
      e.on_layer = e.on_layer && !points.empty();
      return;
    }
    // The last point is the end node: vertices stand between the ends only,
    // as a polyline's do.
    e.start = points.front();
    for (std::size_t k = 1; k < points.size(); ++k) {
      segment(e, points[k - 1], points[k], bulge_after[k - 1]);
      if (k + 1 < points.size()) e.vertices.push_back(points[k]);
    }
    e.end = points.back();
    if (!e.vertices.empty()) e.style = 4;
  }

  // The checks come first and the records after: nodes, then vertices, then the pipe that refers
  // to both. Keep that order, or a refused entity would leave loose nodes and vertices in the
  // model.
  void make(const EntityShape& e, int32_t id) {
    // Counted before the checks, so a refused entity still uses up its number and later labels do
    // not move.
    ++entities_;
    int32_t a = nodes_.find(e.start.x, e.start.y), b = nodes_.find(e.end.x, e.end.y);
    // An entity without a handle is named by its running number among the
    // pipe entities, as the drawing reader numbers such entities.
    const std::string label = "Entity " + (e.handle.empty() ? std::to_string(entities_) : e.handle);
    // Every point of the entity where the store keeps places, or no pipe.
    // (An arc's centre vertex is a place; its radius and sweep are not.)
    bool placed =
        Import_Place_Fits(e.start.x, e.start.y, label) && Import_Place_Fits(e.end.x, e.end.y, label);
    // One point that does not fit drops the whole entity; a pipe is not made with a gap.
    for (const Pt& p : e.vertices) placed = placed && Import_Place_Fits(p.x, p.y, label);
    if (placed && e.arc_vertex) placed = Import_Place_Fits(e.centre.x, e.centre.y, label);
    if (!placed) return;
    // Ends within the tolerance of one place are one node: no pipe, and no
    // node made for it (a short entity among them).
    if (!Import_Ends_Two_Nodes(label, {a, "", true, e.start.x, e.start.y}, {b, "", true, e.end.x, e.end.y},
                               run_.tolerance))
      return;
    // The inverse of length_factor. With a unit of 3 feet, length_factor is 1/3 and this is 3; a
    // factor that is not positive counts as one foot per unit.
    const double feet_per_unit = run_.length_factor > 0 ? 1 / run_.length_factor : 1;
    if (!Import_Points_Length_Fits(e.feet, label, feet_per_unit)) return;
    auto new_node = [&](const Pt& p) {
      int32_t n = 0;
      Add_Import_Node(n, run_.nodes_made, "", 0, p.x, p.y, p.z, run_.Undo_New_Step);
      if (n == 0) throw DxfReadFailure("no room for the nodes");
      // Index and extents are updated together with the new node: the index lets later entities
      // join it, and the extents feed the range check at the end of Import_DXF.
      nodes_.add(n, p.x, p.y);
      run_.widen(p.x, p.y);
      return n;
    };
    if (a == 0) a = new_node(e.start);
    if (b == 0) b = new_node(e.end);
    int32_t first = 0, last = 0;
    // The first and last vertex numbers are kept because the pipe record and UpdatePXY take the
    // chain by its two ends.
    for (const Pt& p : e.vertices) {
      int32_t v = 0;
      Add_Import_Vertex(v, id, p.x, p.y, p.z, 0, run_.Undo_New_Step);
      if (v == 0) throw DxfReadFailure("no room for the vertices");
      if (first == 0) first = v;
      last = v;
    }
    if (e.arc_vertex) {
      Add_Import_Vertex(first, id, e.centre.x, e.centre.y, e.centre.z, 8, run_.Undo_New_Step);
      if (first == 0) throw DxfReadFailure("no room for the vertices");
      SetVtxVal(first, 803, e.radius);
      SetVtxVal(first, 804, e.sweep);
      last = first;
    }
    int32_t p = 0, pid = id;
    Add_Import_Pipe(p, run_.pipes_made, pid, a, b, static_cast<float>(e.feet * run_.length_factor), e.style,
                    first, last, run_.Undo_New_Step, label);
    // Zero stops the import by throwing, while a negative number gives up this entity alone and
    // lets the scan go on.
    if (p == 0) throw DxfReadFailure("no room for the pipes");
    if (p < 0) return;
    SetPdtVal(p, 7, run_.o.Sizes[size_t(e.row)].c_str(), 0);
    SetPdtVal(p, 27, "", e.colour);
    // The handle becomes the link text when that option is 1; otherwise the field is written
    // empty. It is cut to 20 characters below.
    const std::string link = run_.o.Handle_To_Link_ID == 1 ? e.handle : std::string();
    SetPdtVal(p, 43, nv::shell::Make_Dll_Buffer(link.substr(0, 20)).c_str(), 0);
    UpdatePXY(p, first, last, 1);
    nv::editor::measure_drawn_length(p, nv::editor::DrawnMeasure::Plan);
    // A closed polyline whose first and last points coincide has lost nothing, so it is not
    // logged.
    if (e.closed && (e.start.x != e.end.x || e.start.y != e.end.y))
      Import_Log_Line(label, msg::kLogClosedMid, msg::kLogClosingSegmentTail, 0);
  }

  DxfImportRun& run_;
  NodeIndex& nodes_;
  int32_t entities_ = 0;
};

// Expects a name already trimmed and in upper case. VERTEX and SEQEND are missing on purpose, as
// read_polyline takes them itself.
bool pipe_entity(const std::string& name) {
  return name == "LINE" || name == "ARC" || name == "POLYLINE" || name == "LWPOLYLINE" || name == "SPLINE";
}

// Yields to the window; true when a cancel arrived.
bool yield(DxfImportRun& run) {
  // Pending events must run before the test, since a cancel reaches Dialog_Result through them.
  nv::platform::process_events();
  if (nv::shell::settings_globals().Dialog_Result != 0) return true;
  exchange_log().Record_Status = " " + std::to_string(run.pairs);
  return false;
}

}  // namespace

void DxfImportRun::widen(double x, double y) {
  // The first point sets both ends of the range. Starting from zero would pull the origin into the
  // extents of a model that lies far from it.
  if (!made_any) {
    min_x = max_x = x, min_y = max_y = y;
    made_any = true;
    return;
  }
  min_x = std::min(min_x, x), max_x = std::max(max_x, x);
  min_y = std::min(min_y, y), max_y = std::max(max_y, y);
}

// These three give the file-local readings external linkage; they throw DxfReadFailure on the same
// input.
double dxf_number(const std::string& v) { return number(v); }
float dxf_single(const std::string& v) { return single(v); }
int32_t dxf_whole(const std::string& v) { return whole(v); }

// The drawing's value alone is converted from UTF-8; the option is already ANSI text. Case and
// outer blanks do not count.
bool same_layer(const DxfImportRun& run, const std::string& value, const std::string& option) {
  return trimmed_upper(run.in.utf8 ? nv::platform::utf8_to_ansi(value) : value) == trimmed_upper(option);
}

// Goes through the ENTITIES section from its start, so it can be run repeatedly over one drawing.
// True means ENDSEC was reached, false that the user cancelled; a file ending before ENDSEC
// throws.
bool walk_entities(
    DxfImportRun& run, const std::function<bool(const std::string& name)>& wants,
    const std::function<void(const std::string& name, int& code, std::string& value, bool& more)>& read) {
  run.in.seek(run.Entities_Position);
  run.pairs = 1;
  int loops = 1, code = 0;
  std::string value;
  bool more = run.in.next(code, value);
  for (;;) {
    if (!more) throw DxfReadFailure("the drawing ends inside its entities");
    const std::string name = code == 0 ? trimmed_upper(value) : std::string();
    // The yield here lets a cancel that arrives during the last few entities still count.
    if (name == "ENDSEC") return !yield(run);
    // A pass is one group pair or one whole entity, so the window gets its turn at intervals
    // without being asked at each pair.
    if (++loops > 100) {
      if (yield(run)) return false;
      loops = 1;
    }
    if (code == 0 && wants(name)) {
      read(name, code, value, more);
      continue;  // the group that ended the entity is the next name
    }
    more = run.in.next(code, value);
    ++run.pairs;
  }
}

// The options have no keys, just fixed places: 17 single lines, then 30 pairs of layer and size.
// Missing lines read as empty text or zero; false is returned when the file cannot be opened.
bool read_dxf_import_options(const std::string& path, DxfImportOptions& o) {
  nv::platform::InputFile f(nv::model::find_file_on_disk(path), std::ios::binary);
  if (!f) return false;
  std::vector<std::string> lines;
  std::string l;
  while (lines.size() < 17 + 60 && std::getline(f, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.size() > kLineLimit) l.resize(kLineLimit);
    // A text written with its quotes reads without them.
    if (l.size() >= 2 && l.front() == '"' && l.back() == '"') l = l.substr(1, l.size() - 2);
    lines.push_back(l);
  }
  auto text = [&](std::size_t i) {
    return i < lines.size() ? nv::shell::Buffer_To_Text(lines[i], 0) : std::string();
  };
  auto num = [&](std::size_t i) {
    const double v = nv::platform::vb_val(text(i));
    return std::isfinite(v) ? v : 0.0;
  };
  // Rounds halves to the even number, so 2.5 reads as 2; a value outside 16 bits reads as 0
  // instead of wrapping.
  auto i16 = [&](std::size_t i) {
    int16_t out = 0;
    return nv::platform::to_int16_half_even(num(i), out) ? out : int16_t(0);
  };
  auto f32 = [&](std::size_t i) {
    const double v = num(i);
    return std::abs(v) <= std::numeric_limits<float>::max() ? float(v) : 0.0f;
  };
  o.Fuzzy_Tolerance = num(0);
  o.Arc_Resolution = f32(1);
  o.Valve_Layer = text(2);
  o.Drawing_Units = text(3);
  o.Customer_Layer = text(5);
  o.Customer_Entity_Type = i16(6);
  o.Service_Layer = text(7);
  o.User_Text_Layer = text(8);
  o.Pipe_Length_Units = text(9).substr(0, 10);
  o.Regulator_Layer = text(10);
  o.Handle_To_Link_ID = i16(11);
  o.Allow_Multiple_Customers = i16(12);
  o.Text_To_Link_ID = i16(13);
  o.Scale_Factor = f32(14);
  o.Shift_X = num(15);
  o.Shift_Y = num(16);
  // Slot 0 is set aside in both lists so that real rows start at 1 and row 0 can mean "not a pipe
  // layer".
  o.Layers.assign(1, "");
  o.Sizes.assign(1, "");
  for (std::size_t r = 0; r < 30; ++r) {
    const std::string name = text(17 + 2 * r);
    if (name.empty()) continue;
    o.Layers.push_back(name);
    o.Sizes.push_back(nv::shell::Make_Dll_Buffer(text(18 + 2 * r).substr(0, 20)));
  }
  // Slot 0 of Layers holds the row count as text; Import_DXF reads it back to decide whether to
  // look for pipes at all.
  o.Layers[0] = " " + std::to_string(o.Layers.size() - 1);
  return true;
}

// Holds the whole drawing in memory, which makes the later seeks cheap. False means the file could
// not be opened or is a binary drawing.
bool DxfGroups::open(const std::string& path) {
  nv::platform::InputFile f(nv::model::find_file_on_disk(path), std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  data_ = s.str();
  pos_ = 0;
  // A binary drawing has no text groups to read.
  static const char kBinary[] = "AutoCAD Binary DXF";
  return data_.compare(0, sizeof kBinary - 1, kBinary) != 0;
}

// Accepts lines ended by LF or CRLF and a last line with no ending. Returns false once the text is
// used up.
bool DxfGroups::line(std::string& out) {
  if (pos_ >= data_.size()) return false;
  std::size_t end = data_.find('\n', pos_);
  if (end == std::string::npos) end = data_.size();
  std::size_t stop = end;
  if (stop > pos_ && data_[stop - 1] == '\r') --stop;
  // What lies past the limit of a line is passed over.
  out.assign(data_, pos_, std::min(stop - pos_, kLineLimit));
  // This may go one past the size after an unended last line; the test at the top allows for that.
  pos_ = end + 1;
  return true;
}

// A pair is a code line and a value line. A code that is not a 16-bit whole number throws, since
// the reading has then lost its place; a missing last value reads as empty.
bool DxfGroups::next(int& code, std::string& value) {
  std::string c;
  if (!line(c)) return false;
  int64_t v = 0;
  if (!nv::platform::parse_int(c, v) || v < INT16_MIN || v > INT16_MAX)
    throw DxfReadFailure("not a group code: " + c);
  code = int(v);
  if (!line(value)) value.clear();
  return true;
}

// Reads one entity with an index built afresh from the live nodes. That cost grows with the model,
// so a long scan should share one index and reader as Import_DXF does.
void Import_DXF_Entity(DxfImportRun& run, const std::string& name, int& code, std::string& value,
                       bool& more) {
  NodeIndex nodes(run.tolerance);
  EntityReader(run, nodes).read(name, code, value, more);
}

void Import_DXF(std::string& path, int16_t mode) {
  auto& g = nv::shell::settings_globals();
  const std::string ini = g.Settings_Folder + "dxfimp.ini";
  if (nv::model::File_Exists(ini, 0) == 0) {
    Import_Log_Line(msg::kLogErrorHead, g.Settings_Folder, "dxfimp.ini Not Found!", 1);
    g.Dialog_Result = -1;
    return;
  }
  DxfImportRun run;
  run.mode = mode;
  if (!read_dxf_import_options(ini, run.o)) {
    g.Dialog_Result = -1;
    return;
  }
  DxfImportOptions& o = run.o;
  std::string none_unit;
  // The fuzzy tolerance is converted to coordinate units here because NodeIndex compares it
  // directly with coordinates.
  run.tolerance = nv::shell::Length_To_Coord_Units(float(o.Fuzzy_Tolerance), none_unit, 0);
  // Resolution is given in degrees; a step of 0 tells read_arc to keep an arc as a centre vertex.
  run.arc_step = double(o.Arc_Resolution) * kDegree;
  // For service, 0 means not wanted and 1 wanted; later -2 marks that there were no pipes and -1
  // no customers, which cleanup turns into messages.
  int16_t service = 0, assign_mains = 0;
  if (!o.Customer_Layer.empty()) {
    if (!o.Service_Layer.empty()) {
      service = 1;
    } else if (nv::platform::msg_box(msg::kAssignMains, msg::kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION) ==
               NV_ID_YES) {
      assign_mains = 1;
    }
  }
  // The option's entry ("Feet") as the unit's records spell it.
  const std::string units = nv::shell::Unit_Spelling(
      "LUS", o.Pipe_Length_Units.empty() ? std::string(nv::shell::kFeetUnit) : o.Pipe_Length_Units);
  const double unit_factor = nv::shell::Get_Unit_Factor("LUS", units);
  run.coord_units = nv::shell::model_values().Coord_Units;
  // Lengths are gathered in feet (great-circle in longitude/latitude), then
  // given in the pipe length unit.
  run.length_factor = unit_factor > 0 ? 1 / unit_factor : 1;
  nv::editor::Init_Node_Record(0, 0);
  nv::editor::Init_Pipe_Record(0, 0, 0);
  SetPdtVal(0, 10, nv::shell::Make_Dll_Buffer(units.substr(0, 10)).c_str(), 0);
  SetPdtVal(0, 94, "", unit_factor);

  Import_Log_Line("", "", "Looking For Entities Section", 0);
  if (!run.in.open(path)) throw DxfReadFailure("the drawing cannot be read as text");
  int code = 0;
  std::string value;
  bool found = false, version_next = false;
  while (run.in.next(code, value)) {
    // The flag is set anew at each header variable, so the group 1 of some other variable is not
    // taken for the version.
    if (code == 9) version_next = trimmed_upper(value) == "$ACADVER";
    if (code == 1 && version_next) {
      // Drawings from AC1021 on are in UTF-8. The codes have equal length, so text order is
      // enough: AC1018 stays ANSI, AC1024 is UTF-8.
      run.in.utf8 = trimmed_upper(value) >= "AC1021";
      version_next = false;
    }
    if (code == 2 && trimmed_upper(value) == "ENTITIES") {
      found = true;
      break;
    }
  }
  // Must run on each way out from here on, or a service import that could not be done would end
  // without its message.
  auto cleanup = [&] {
    if (service == -2)
      nv::platform::msg_box(msg::kNoPipesForServices, msg::kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
    else if (service == -1)
      nv::platform::msg_box(msg::kNoCustomersForServices, msg::kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
  };
  if (!found) {
    Import_Log_Line(msg::kNoEntities, "", "", 1);
    g.Dialog_Result = -1;
    return cleanup();
  }
  // The place of the first pair after the section's name; walk_entities returns to it, so it must
  // be set before a walk.
  run.Entities_Position = run.in.position();
  Import_Log_Line("", "", "Looking For Pipes", 0);
  if (nv::platform::vb_val(o.Layers[0]) != 0) {
    // One index and one reader serve the whole scan, so a pipe can join nodes made by the entities
    // before it.
    NodeIndex nodes(run.tolerance);
    EntityReader reader(run, nodes);
    if (!walk_entities(run, pipe_entity, [&](const std::string& name, int& c, std::string& v, bool& more) {
          reader.read(name, c, v, more);
        }))
      return cleanup();
    // A scan that made nothing says so, as the other readers' closing lines do.
    exchange_log().Import_Log.push_back("  " + std::string(msg::outcome_word(run.pipes_made + run.nodes_made > 0)) +
                                        " - " + std::to_string(run.pipes_made) + " Pipes & " +
                                        std::to_string(run.nodes_made) + " Nodes Created...");
    Show_Last_Status();
  }
  char none[64] = {};
  if (!o.Customer_Layer.empty())
    Import_DXF_Cust(run, o.Allow_Multiple_Customers == 1 ? 0.0f : float(run.tolerance), assign_mains);
  if (service == 1) {
    // Services run last of the three kinds because they need both pipes and customers; the counts
    // are taken here, after those imports have added theirs.
    if (GetPdtVal(0, none, 100) <= 0)
      service = -2;
    else if (GetCdtVal(0, none, 448) <= 0)
      service = -1;
    else
      Import_DXF_Service(run);
  }
  if (!o.Valve_Layer.empty()) Import_DXF_Valve(run);

  // The import is recorded after the text already in the notes, with the tolerance as entered in
  // the options, not as converted.
  std::string& notes = nv::shell::model_io_state().Notes;
  notes = nv::shell::Buffer_To_Text(notes, 1) + "\r\n" + import_today() +
          " - Imported From DXF File: " + path + "\r\n" +
          "   Fuzzy Tolerance: " + nv::platform::vb_cstr(o.Fuzzy_Tolerance) + "\r\n" +
          "   Source File Dated: " + import_file_date(path);
  // Only what the import made is checked: an empty import has no extents.
  if (run.made_any && (nv::editor::Check_Coordinate_Range(run.min_x, run.min_y, 0, 0) != 0 ||
                       nv::editor::Check_Coordinate_Range(run.max_x, run.max_y, 0, 0) != 0))
    nv::platform::msg_box(msg::kOutOfRange, msg::kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
  cleanup();
}

}  // namespace nv::exchange
