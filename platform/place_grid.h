// Grids over places (the link and crossing searches, merges by place, the
// data check's duplicates, label placement): the extent, the cell size and
// a place's cell number kept within what a grid can hold, whatever the
// places are (a model file can hold -1e308 and 1e308, or no number at all).
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace nv::platform {

// Cell numbers of a grid kept in a hash stay within this either side, so
// that a neighbour's number (one more or less) and a key built from it never
// overflow.
constexpr int64_t kPlaceCellEdge = int64_t(1) << 60;

// hi - lo of an extent, never more than the largest double (-1e308 to
// 1e308 overflows to infinity) and 0 for one that is empty or not a number.
inline double place_span(double lo, double hi) {
  const double s = hi - lo;
  return s > 0 ? std::min(s, DBL_MAX) : 0;
}

// The cell of v in a grid starting at origin, cells of cell a side, held
// within lo .. hi before the cast: a place past the grid is in an edge
// cell, one that is not a number in lo.
inline int64_t place_cell(double v, double origin, double cell, int64_t lo, int64_t hi) {
  const double c = std::floor((v - origin) / cell);
  if (!(c > double(lo))) return lo;
  if (c >= double(hi)) return hi;
  return static_cast<int64_t>(c);
}

// The cell of v in a grid of cells of cell a side kept in a hash.
inline int64_t place_cell(double v, double cell) {
  return place_cell(v, 0, cell, -kPlaceCellEdge, kPlaceCellEdge);
}

// The cells of a grid held in an array over an extent of w x h.
struct PlaceGridShape {
  double cell = 1;
  int32_t cols = 1, rows = 1;
};

// The shape of an array grid over w x h whose cells are at least cell a
// side, made larger (twice at a time) until the grid has no more than
// most_cells cells. A span or cell size that is not a finite positive
// number is taken as the nearest one that is.
inline PlaceGridShape place_grid_shape(double w, double h, double cell, double most_cells) {
  w = std::isfinite(w) ? std::max(w, 0.0) : (w > 0 ? DBL_MAX : 0);
  h = std::isfinite(h) ? std::max(h, 0.0) : (h > 0 ? DBL_MAX : 0);
  most_cells = std::clamp(most_cells, 4.0, double(INT32_MAX));
  if (!(cell > 0)) cell = std::max({w, h, 1.0});
  cell = std::min(cell, DBL_MAX);
  while ((w / cell + 1) * (h / cell + 1) > most_cells && cell < DBL_MAX) cell = std::min(cell * 2, DBL_MAX);
  PlaceGridShape s;
  s.cell = cell;
  s.cols = static_cast<int32_t>(w / cell) + 1;
  s.rows = static_cast<int32_t>(h / cell) + 1;
  return s;
}

}  // namespace nv::platform
