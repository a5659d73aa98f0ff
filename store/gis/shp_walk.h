// The walk over a shapefile's main file that every reader of it shares:
// each record is read inside its own content length and the next one found
// by it, so a record with an odd layout or counts past its end costs only
// itself, and a length that runs past the file (or is negative) ends it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "store/gis/dxf_store.h"

namespace nv::store {

// One record's content, read little-endian within its bounds.
struct ShpContent {
  int32_t number = 0;  // the record number of its header
  const unsigned char* p = nullptr;
  size_t size = 0;
  bool has(size_t at, size_t n) const { return at <= size && n <= size - at; }
  double f64(size_t at) const {
    double v;
    std::memcpy(&v, p + at, 8);
    return v;
  }
  int32_t i32(size_t at) const {
    int32_t v;
    std::memcpy(&v, p + at, 4);
    return v;
  }
};

// Calls visit for each record from byte 100 on, in file order, while it
// returns true.
NV_GIS_SERVICE void walk_shp_records(const unsigned char* file, size_t size,
                                     const std::function<bool(const ShpContent&)>& visit);

// The parts of a polyline or polygon record: starts holds each part's first
// point and, last, the point count; every start lies in 0..points, and a
// part whose next start lies past the points is empty. points_at is the
// content offset of point 0. False (and nothing to read) when the record
// has no parts or points, counts more than its content holds, or lists its
// part offsets out of order (a damaged file: `out_of_order` says so, and a
// reader refuses it in words rather than join its parts).
struct ShpParts {
  std::vector<int32_t> starts;
  int32_t points = 0;
  size_t points_at = 0;
  bool out_of_order = false;
  size_t parts() const { return starts.empty() ? 0 : starts.size() - 1; }
};
NV_GIS_SERVICE bool shp_parts(const ShpContent& c, ShpParts& out);

}  // namespace nv::store
