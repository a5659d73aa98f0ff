// User graphics as the editor handles them: the graphic under the cursor,
// snapping to graphic points, moving ends and whole polylines, rewriting,
// deleting, finding tables and leaders, and the isometric layout of grouped
// graphics. The point 2 of one record and the point 1 of the next record of
// the same graphic always move together.
#include <cmath>
#include <optional>

#include "platform/export.h"
#include "store/model/exports_annotation.h"
#include "store/model/exports_tables.h"
#include "store/model/search_geom.h"
#include "store/model/write_mark.h"

namespace nv::store {

// Lays out one record of a table group for view mode 1. The caller passes the same state for
// consecutive records: the first record of a group fixes the anchor and later ones are placed
// relative to it, so skipping or reordering records shifts the rest. False means the coordinates
// are left as the caller had them; a record outside a table group also resets the state.
bool group_graphic_pos(GroupGraphicState& s, int32_t i, double& x1, double& y1, double& x2, double& y2) {
  auto& a = annotation().ugd;
  const Ugd* g = graphic_at(i);
  if (!g || !is_table_group(g->GroupID, g->GroupType)) {
    s.group = 0;
    return false;
  }
  const bool first = g->GroupID != s.group;
  if (first) s.group = g->GroupID;
  if (view_mode() != 1) return false;
  if (first) {
    s.sx = g->X1;
    s.sy = g->Y1;
    // Only the group's first corner is projected; the others keep their flat offsets from it. With
    // X1 = 100, Y1 = 50 and Z1 = Z2 = 0, e is 100 and f is 50, so the anchor is about (129.9,
    // -25).
    const double e = g->X1 + g->Z1, f = g->Y1 - g->Z2;
    s.ax = (e + f) * 0.8660254 - g->Z1;
    s.ay = (f - e) * 0.5 + g->Z2;
    // ay2 is the level where the second record starts. If that record's Y1 is 40 against 50 here,
    // ay2 lies 10 below ay. Without a next record it equals ay.
    const Ugd* next = (i + 1 <= a.count) ? a.at(i + 1) : nullptr;
    s.ay2 = s.ay - (g->Y1 - (next ? next->Y1 : g->Y1));
    x1 = s.ax, y1 = s.ay;
    x2 = s.ax + g->X2 - g->X1, y2 = s.ay;
    return true;
  }
  // Single-point records set only x1 and y1; x2 and y2 keep what the caller passed in.
  if (g->GraphicType == 0 || g->GraphicType == 5) {
    x1 = g->X1 - s.sx + s.ax;
    y1 = s.ay - (s.sy - g->Y1);
    return true;
  }
  // A level line starts at the anchor's x whatever its own X1. With sx = 100 and X2 = 160 it ends
  // 60 to the right of ax.
  if (g->Y2 == g->Y1) {
    x1 = s.ax, y1 = s.ay - (s.sy - g->Y2);
    x2 = s.ax + g->X2 - s.sx, y2 = y1;
  } else {
    // Any other line is drawn upright at its X2. It starts at the anchor's level if its Y1 equals
    // the group's first Y1, otherwise at ay2.
    x1 = s.ax + g->X2 - s.sx;
    y1 = s.sy == g->Y1 ? s.ay : s.ay2;
    x2 = x1, y2 = s.ay - (s.sy - g->Y2);
  }
  return true;
}

}  // namespace nv::store

using namespace nv::store;

namespace {

// A stored point as the view shows it.
void seen(double x, double y, float z, double& ox, double& oy) {
  if (view_mode() == 1) {
    iso_point(x, y, z, ox, oy);
  } else if (view_mode() == 2) {
    ox = x, oy = geo_y(y);
  } else {
    ox = x, oy = y;
  }
}

struct Seen {
  double x1, y1, x2, y2;
};

Seen seen_points(const Ugd& g) {
  Seen p{};
  seen(g.X1, g.Y1, g.Z1, p.x1, p.y1);
  seen(g.X2, g.Y2, g.Z2, p.x2, p.y2);
  return p;
}

// Neighbours are passed as i - 1 and i + 1, so the lower bound keeps record 0 from counting as
// part of a graphic when i is 1.
bool same_graphic(int32_t a, int32_t b) {
  const Ugd* x = graphic_at(a);
  const Ugd* y = graphic_at(b);
  return a >= 1 && b >= 1 && x && y && x->GraphicID == y->GraphicID;
}

}  // namespace

// Returns the nearest record, or 0 with kind and distance untouched. With any_type 0 only records
// of the given type compete. Otherwise the incoming distance is the limit to beat, so a caller can
// carry the best result of an earlier search into this one.
NV_EXPORT int32_t FindUGDXY(int16_t any_type, int16_t type, double x, double y, int16_t active_only,
                            int16_t* kind, float* distance) {
  auto& a = annotation().ugd;
  std::optional<WaitCursor> wait;
  if (any_type == 0) wait.emplace();
  double best = any_type != 0 && distance ? *distance : kFar;
  int32_t found = 0;
  int16_t found_kind = 0;
  GroupGraphicState layout;
  for (int32_t i = 1; i <= a.count && i < a.slots; ++i) {
    const Ugd& g = a.data[i];
    Seen p = seen_points(g);
    // The layout walk sees every record in order, as the drawing does.
    group_graphic_pos(layout, i, p.x1, p.y1, p.x2, p.y2);
    if (g.Deleted != 0 || (active_only != 0 && g.Active == 0)) continue;
    if (any_type == 0 && g.GraphicType != type) continue;
    switch (g.GraphicType) {
      case 0:
      case 5: {
        const float d = fdist(x, y, p.x1, p.y1);
        if (d < best) best = d, found = i, found_kind = g.GraphicType == 0 ? 8 : 10;
        break;
      }
      case 1:
      case 4: {
        const float d = fdist(p.x1, p.y1, x, y), l = fdist(p.x1, p.y1, p.x2, p.y2);
        // d runs from point 1 to the cursor, so a cursor farther off than the segment's length
        // plus 1% is taken to lie past the end.
        if (l * 1.01 < d) break;
        double t = bearing_gap(p.x1, p.y1, p.x2, p.y2, x, y);
        // An angle over 90 degrees puts the cursor behind point 1. It still counts within 1% of
        // the length, and the right angle then makes the result plain d.
        if (t > kHalfPi) {
          if (l == 0 || d / l > 0.01) break;
          t = kHalfPi;
        }
        // Perpendicular distance to the line. For a segment from (0,0) to (10,0) and a cursor at
        // (6,2), d is about 6.32, and sin(t) * d gives 2.
        const float dist = static_cast<float>(std::sin(t) * d);
        if (dist < best) best = dist, found = i, found_kind = 1;
        break;
      }
      case 3: {
        const float d = fdist(x, y, (g.X1 + g.X2) / 2, (g.Y1 + g.Y2) / 2);
        if (d <= best) best = d, found = i, found_kind = 7;
        break;
      }
      default:
        break;
    }
  }
  if (found) {
    if (distance) *distance = static_cast<float>(best);
    if (kind) *kind = found_kind;
  }
  return found;
}

// Returns the first record in index order that comes within tol, not the nearest one. On a miss sx
// and sy hold the input point and sz is not written.
NV_EXPORT int32_t FindUGDSnapPix(double x, double y, float tol, double* sx, double* sy, float* sz) {
  WaitCursor wait;
  auto& a = annotation().ugd;
  if (sx) *sx = x;
  if (sy) *sy = y;
  auto put = [&](double px, double py, float pz) {
    if (sx) *sx = px;
    if (sy) *sy = py;
    if (sz) *sz = pz;
  };
  for (int32_t i = 1; i <= a.count && i < a.slots; ++i) {
    const Ugd& g = a.data[i];
    if (g.Deleted != 0 || g.GraphicType > 2) continue;
    const Seen p = seen_points(g);
    if (fdist(x, y, p.x1, p.y1) <= tol) {
      put(g.X1, g.Y1, g.Z1);
      return i;
    }
    if (g.GraphicType == 0) continue;
    if (fdist(x, y, p.x2, p.y2) <= tol) {
      put(g.X2, g.Y2, g.Z2);
      return i;
    }
    const double mx = (p.x1 + p.x2) / 2, my = (p.y1 + p.y2) / 2;
    if (fdist(x, y, mx, my) <= tol) {
      put(mx, my, 0);
      return i;
    }
    double nx, ny;
    float nz;
    // Tried last because this point is also within tol near either end or the middle, and would
    // otherwise hide those exact snaps.
    nearest_point_on_segment(g.Z1, g.Z2, nx, ny, nz, p.x1, p.y1, p.x2, p.y2, x, y);
    if (fdist(x, y, nx, ny) <= tol) {
      put(nx, ny, nz);
      return i;
    }
  }
  return 0;
}

NV_EXPORT int32_t FindUGEnd(double x, double y, double* nx, double* ny) {
  WaitCursor wait;
  auto& a = annotation().ugd;
  double best = kFar;
  int32_t found = 0;
  double bx = 0, by = 0;
  auto test = [&](int32_t i, double px, double py) {
    const float d = fdist(x, y, px, py);
    // The <= lets the later record win a tie. Where records 4 and 5 of a polyline meet at the same
    // point, 5 is returned.
    if (d <= best) best = d, found = i, bx = px, by = py;
  };
  for (int32_t i = 1; i <= a.count && i < a.slots; ++i) {
    const Ugd& g = a.data[i];
    if (g.Deleted != 0 || g.Active == 0) continue;
    if (g.GraphicType == 0) test(i, g.X1, g.Y1);
    if (g.GraphicType == 1) {
      test(i, g.X1, g.Y1);
      test(i, g.X2, g.Y2);
    }
  }
  if (found) {
    if (nx) *nx = bx;
    if (ny) *ny = by;
  }
  return found;
}

NV_EXPORT int32_t UpdateUGDXY(int32_t i, int16_t type, double x1, double y1, float z1, double x2, double y2,
                              float z2, float rotation, int16_t style, int32_t color, float width,
                              int16_t facility) {
  Ugd* g = graphic_at(i);
  if (!g) return 1;
  const AnnotationWatch<Ugd> watch(g, i);
  // Compared before the fields are overwritten; afterwards the old position is gone and the
  // neighbours would not follow.
  const bool moved = g->X1 != x1 || g->Y1 != y1 || g->Z1 != z1 || g->X2 != x2 || g->Y2 != y2 || g->Z2 != z2;
  g->GraphicType = type;
  g->X1 = x1, g->Y1 = y1, g->Z1 = z1;
  g->X2 = x2, g->Y2 = y2, g->Z2 = z2;
  g->Rotation = rotation;
  g->SymbolStyle = style;
  g->LineColor = color;
  g->LineWidth = width;
  g->FacilityType = facility;
  // Must come before the loop over the run, which copies Display and Active from this record.
  graphic_facility_flags(*g);
  if (moved) {
    if (same_graphic(i - 1, i)) {
      Ugd* p = graphic_at(i - 1);
      p->X2 = x1, p->Y2 = y1, p->Z2 = z1;
    }
    if (same_graphic(i + 1, i)) {
      Ugd* n = graphic_at(i + 1);
      n->X1 = x2, n->Y1 = y2, n->Z1 = z2;
    }
  }
  int32_t first, last;
  graphic_run(i, first, last);
  // The whole graphic shares its style, facility and visibility, so these go to each other record
  // of the run. Coordinates and GraphicType stay the record's own.
  for (int32_t k = first; k <= last; ++k) {
    if (k == i) continue;
    Ugd& o = annotation().ugd.data[k];
    o.Rotation = rotation;
    o.SymbolStyle = style;
    o.LineColor = color;
    o.LineWidth = width;
    o.FacilityType = facility;
    o.Display = g->Display;
    o.Active = g->Active;
  }
  return 1;
}

// Deletion only sets a flag, so the indices of other records stay valid. The whole run is flagged
// only when the picked record has type 1.
NV_EXPORT int32_t DelUGDXY(int32_t i, int16_t whole) {
  Ugd* g = graphic_at(i);
  if (!g) return 1;
  const AnnotationWatch<Ugd> watch(g, i);
  g->Deleted = 1;
  if (whole != 0 && g->GraphicType == 1) {
    int32_t first, last;
    graphic_run(i, first, last);
    for (int32_t k = first; k <= last; ++k) annotation().ugd.data[k].Deleted = 1;
  }
  return 1;
}

// The offsets are subtracted: X1 = 100 with dx = 5 becomes 95. which 0 moves point 1 together with
// the previous record's point 2, which 1 moves point 2 together with the next record's point 1,
// and which 2 moves point 1 alone, detaching it from the previous record.
NV_EXPORT int32_t MoveUGEndXY(int32_t i, double dx, double dy, float dz, int16_t which) {
  Ugd* g = graphic_at(i);
  if (!g) return 1;
  const AnnotationWatch<Ugd> watch(g, i);
  if (which == 0 || which == 2) {
    g->X1 -= dx, g->Y1 -= dy, g->Z1 -= dz;
    if (which == 0 && same_graphic(i - 1, i)) {
      Ugd* p = graphic_at(i - 1);
      p->X2 = g->X1, p->Y2 = g->Y1, p->Z2 = g->Z1;
    }
  } else if (which == 1) {
    g->X2 -= dx, g->Y2 -= dy, g->Z2 -= dz;
    if (same_graphic(i + 1, i)) {
      Ugd* n = graphic_at(i + 1);
      n->X1 = g->X2, n->Y1 = g->Y2, n->Z1 = g->Z2;
    }
  }
  return 1;
}

// Puts the end nearer to (x, y) in a and the opposite end in b. The result, 0 for point 1 or 1 for
// point 2, fits the which argument of MoveUGEndXY. A tie picks point 1; a missing graphic also
// returns 0 but writes nothing.
NV_EXPORT int32_t GetUGMoveEnd(int32_t i, double x, double y, double* ax, double* ay, double* bx,
                               double* by) {
  const Ugd* g = i > 0 ? graphic_at(i) : nullptr;
  if (!g) return 0;
  const bool second = fdist(x, y, g->X2, g->Y2) < fdist(x, y, g->X1, g->Y1);
  const double p[4] = {g->X1, g->Y1, g->X2, g->Y2};
  // With the second end nearer, o is 2: a reads p[2] and p[3], b reads p[0] and p[1].
  const int o = second ? 2 : 0;
  if (ax) *ax = p[o];
  if (ay) *ay = p[o + 1];
  if (bx) *bx = p[2 - o];
  if (by) *by = p[3 - o];
  return second ? 1 : 0;
}

// Shifts each record of the run by the same amount, so shared points stay joined without copying
// between neighbours. Here the offsets are added, unlike in MoveUGEndXY.
NV_EXPORT int32_t MoveUGDLine(int32_t i, double dx, double dy, float dz) {
  if (!graphic_at(i)) return 1;
  int32_t first, last;
  graphic_run(i, first, last);
  for (int32_t k = first; k <= last; ++k) {
    Ugd& g = annotation().ugd.data[k];
    const AnnotationWatch<Ugd> watch(&g, k);
    g.X1 += dx, g.Y1 += dy, g.Z1 += dz;
    g.X2 += dx, g.Y2 += dy, g.Z2 += dz;
  }
  return 1;
}

NV_EXPORT int32_t GetUGDSegments(int32_t i, int32_t* first, int32_t* last) {
  int32_t f = i, l = i;
  graphic_run(i, f, l);
  if (first) *first = f;
  if (last) *last = l;
  return 1;
}

NV_EXPORT int32_t GetLastUgd(int16_t include_special, int16_t type) {
  auto& a = annotation().ugd;
  for (int32_t i = std::min(a.count, a.slots - 1); i >= 1; --i) {
    const Ugd& g = a.data[i];
    if (g.GraphicType != type || g.Deleted != 0 || g.FacilityType == 30006) continue;
    // Group types 30001 to 30006 are passed over unless asked for, except 30003, which is accepted
    // either way.
    if (include_special == 0 && g.GroupType >= 30001 && g.GroupType <= 30006 && g.GroupType != 30003)
      continue;
    return i;
  }
  return 0;
}

// Gives the last record of the group's first unbroken run. If records 3, 4, 5 and 9 carry the
// group, the answer is 5. Deleted records count too.
NV_EXPORT int32_t FindLeaderEnd(int32_t group) {
  auto& a = annotation().ugd;
  const int32_t n = std::min(a.count, a.slots - 1);
  for (int32_t i = 1; i <= n; ++i) {
    if (a.data[i].GroupID != group) continue;
    while (i < n && a.data[i + 1].GroupID == group) ++i;
    return i;
  }
  return 0;
}

// Finds the first run of live records with this facility, among graphics for which 0 or texts for
// which 1. If 4, 6 and 8 match, 5 is deleted and 7 is live with another facility, it returns 4 and
// sets last to 6.
NV_EXPORT int32_t FindTableRec(int32_t facility, int16_t which, int32_t* last) {
  if (last) *last = 0;
  auto scan = [&](auto& arr) -> int32_t {
    const int32_t n = std::min(arr.count, arr.slots - 1);
    int32_t first = 0, end = 0;
    for (int32_t i = 1; i <= n; ++i) {
      const auto& r = arr.data[i];
      if (r.Deleted != 0) {
        continue;  // deleted records inside the run are passed over
      }
      if (r.FacilityType == facility) {
        if (!first) first = i;
        end = i;
      } else if (first) {
        break;
      }
    }
    if (last) *last = end;
    return first;
  };
  if (which == 0) return scan(annotation().ugd);
  if (which == 1) return scan(annotation().gtx);
  return 0;
}

// The state belongs to the caller and has to survive between calls, with records passed in drawing
// order. A 0 result leaves the four coordinates unchanged.
NV_EXPORT int32_t CalcGroupGraphicPos(GroupGraphicState* state, int32_t i, double* x1, double* y1, double* x2,
                                      double* y2) {
  if (!state || !x1 || !y1 || !x2 || !y2) return 0;
  return group_graphic_pos(*state, i, *x1, *y1, *x2, *y2) ? 1 : 0;
}
