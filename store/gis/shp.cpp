// The shapefile background reader: a .shp file's points, polylines and
// polygon rings stored as entities of one background row, labelled from a
// field of the .dbf table beside it. Each record is read inside its own
// content length and the next one found by it, so a record with an odd
// layout or counts past its end costs only itself.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/export.h"

#include "platform/private_files.h"
#include "store/gis/dbf.h"
#include "store/gis/dxf_store.h"
#include "store/gis/exports_dbf.h"
#include "store/gis/exports_gis.h"
#include "store/gis/shp_walk.h"

static_assert(std::endian::native == std::endian::little, "shapefile doubles are read in place");

namespace nv::store {
namespace {

constexpr int32_t kGrowBy = 1000;

// One load's state: the row, its counters and the label settings.
struct ShpLoad {
  Img* row = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
  bool placed = false;
  double sx = 1, sy = 1, ox = 0, oy = 0;
  int32_t colour = 0;
  float symbol_size = 0;
  int16_t symbol_style = 0;
  int16_t table = 0;     // attached attribute table, 0 none
  int label_field = -1;  // 0-based, -1 none
  bool out_of_memory = false;
  // The first record whose part offsets are out of order (0 none).
  int32_t damaged_record = 0;

  void place(double& x, double& y) const {
    if (placed) x = x * sx + ox, y = y * sy + oy;
  }

  // A new record at the end of the array, zeroed; null when memory ran out.
  Dxf* push() {
    if (count + 1 >= capacity || count + 1 >= row->EntityCapacity) {
      if (GrowDxfEntities(capacity, kGrowBy, *row) != 0) {
        out_of_memory = true;
        return nullptr;
      }
    }
    Dxf* e = &row->Entities[++count];
    *e = Dxf{};
    e->Layer = -1;
    e->Colour = colour;
    return e;
  }

  bool point(double x, double y) {
    Dxf* e = push();
    if (!e) return false;
    e->Type = 6;
    e->X1 = e->X2 = x;
    e->Y1 = e->Y2 = y;
    e->HideText = symbol_style;
    e->TextHeight = symbol_size / 2;
    return true;
  }

  bool segment(double x1, double y1, double x2, double y2, int32_t record) {
    Dxf* e = push();
    if (!e) return false;
    e->Type = 8;
    e->X1 = x1, e->Y1 = y1, e->X2 = x2, e->Y2 = y2;
    e->HideText = 1;
    e->TextHeight = 1.0f;
    e->Handle = record;
    e->Size = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    return true;
  }

  // The attribute record of every entity made since first, then the label.
  bool label(int32_t first, int32_t record, double x, double y) {
    if (label_field < 0) return true;
    for (int32_t i = first + 1; i <= count; ++i) row->Entities[i].AttributeRecord = record - 1;
    char text[256] = {};
    if (DBFGetVal(table, record - 1, static_cast<int16_t>(label_field), "", text) < 0) return true;
    size_t n = std::strlen(text);
    while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1]))) --n;
    if (n == 0) return true;
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (!copy) {
      out_of_memory = true;
      return false;
    }
    std::memcpy(copy, text, n);
    copy[n] = '\0';
    Dxf* e = push();
    if (!e) {
      std::free(copy);
      return false;
    }
    e->Type = 3;
    e->X1 = x, e->Y1 = y;
    e->TextHeight = symbol_size * 100;
    e->Handle = record - 1;
    e->Text = copy;
    e->AttributeRecord = record - 1;
    return true;
  }
};

using Content = ShpContent;

bool read_points(ShpLoad& s, const Content& c, int32_t record, bool multi) {
  const int32_t first = s.count;
  size_t at = 4;
  int64_t n = 1;
  if (multi) {
    if (!c.has(36, 4)) return true;
    n = c.i32(36);
    at = 40;
  }
  // Never more points than the content holds.
  n = std::clamp<int64_t>(n, 0, static_cast<int64_t>((c.size - std::min(c.size, at)) / 16));
  double lx = 0, ly = 0;
  for (int64_t i = 0; i < n; ++i, at += 16) {
    double x = c.f64(at), y = c.f64(at + 8);
    s.place(x, y);
    lx = x, ly = y;
    if (x == 0 && y == 0) continue;  // the point of no position
    if (!s.point(x, y)) return false;
  }
  if (n == 0) return true;
  return s.label(first, record, lx, ly);
}

bool read_lines(ShpLoad& s, const Content& c, int32_t record, ShpParts& parts) {
  const int32_t first = s.count;
  if (!shp_parts(c, parts)) {
    // Parts listed out of order would be drawn joined across their gap.
    if (parts.out_of_order && s.damaged_record == 0) s.damaged_record = record;
    return true;
  }
  const size_t base = parts.points_at;
  double lx = 0, ly = 0;
  bool any = false;
  for (size_t k = 0; k < parts.parts(); ++k) {
    const int64_t from = parts.starts[k], to = std::max(parts.starts[k + 1], parts.starts[k]);
    if (to <= from) continue;
    double px = c.f64(base + 16 * static_cast<size_t>(from)),
           py = c.f64(base + 16 * static_cast<size_t>(from) + 8);
    s.place(px, py);
    for (int64_t i = from + 1; i < to; ++i) {
      double x = c.f64(base + 16 * static_cast<size_t>(i)), y = c.f64(base + 16 * static_cast<size_t>(i) + 8);
      s.place(x, y);
      if (!s.segment(px, py, x, y, record)) return false;
      px = x, py = y;
    }
    lx = px, ly = py, any = true;
  }
  if (!any) return true;
  return s.label(first, record, lx, ly);
}

std::vector<unsigned char> slurp(std::FILE* f) {
  std::vector<unsigned char> b;
  unsigned char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
  return b;
}

uint32_t be32(const unsigned char* p) { return uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

}  // namespace

void walk_shp_records(const unsigned char* file, size_t size,
                      const std::function<bool(const ShpContent&)>& visit) {
  size_t at = 100;
  while (at + 8 <= size) {
    ShpContent c;
    c.number = static_cast<int32_t>(be32(file + at));
    const uint64_t len = uint64_t{be32(file + at + 4)} * 2;
    at += 8;
    if (len > size - at) break;  // a short last record ends the file
    c.p = file + at;
    c.size = static_cast<size_t>(len);
    at += c.size;
    if (!visit(c)) break;
  }
}

bool shp_parts(const ShpContent& c, ShpParts& out) {
  out.starts.clear();
  out.points = 0;
  out.out_of_order = false;
  if (!c.has(36, 8)) return false;
  const int64_t parts = c.i32(36), points = c.i32(40);
  if (parts <= 0 || points <= 0) return false;
  const size_t room = c.size - 44;
  if (static_cast<uint64_t>(parts) > room / 4 ||
      static_cast<uint64_t>(points) > (room - static_cast<size_t>(parts) * 4) / 16)
    return false;
  out.starts.resize(static_cast<size_t>(parts) + 1);
  out.starts[static_cast<size_t>(parts)] = static_cast<int32_t>(points);
  int32_t before = 0;
  for (int64_t k = 0; k < parts; ++k) {
    const int32_t start = c.i32(44 + 4 * static_cast<size_t>(k));
    if (start < before) {
      out.starts.clear();
      out.out_of_order = true;
      return false;
    }
    before = start;
    out.starts[static_cast<size_t>(k)] = std::clamp<int32_t>(start, 0, static_cast<int32_t>(points));
  }
  out.points = static_cast<int32_t>(points);
  out.points_at = 44 + 4 * static_cast<size_t>(parts);
  return true;
}

}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t LoadSHP(int16_t r, const char* path) {
  Img* m = dxf_row(r);
  if (!m || r < 1 || !path) return -10;
  FreeImg(r, r, 0, 0);
  const std::string base(path);
  std::FILE* f = nv::platform::open_regular_file((base + ".shp").c_str());
  if (!f) return -10;
  std::vector<unsigned char> file;
  try {
    file = slurp(f);
  } catch (...) {
    std::fclose(f);
    return -1;
  }
  std::fclose(f);
  ResetAciPalette();

  ShpLoad s;
  s.row = m;
  s.placed = m->ScaleX != 1 || m->X != 0 || m->Y != 0;
  s.sx = m->ScaleX, s.sy = m->ScaleY, s.ox = m->X, s.oy = m->Y;
  s.colour = m->Option;
  s.symbol_size = m->SymbolSize;
  s.symbol_style = m->SymbolStyle;
  m->LayerTable = nullptr;
  m->LayerTableCount = 0;
  m->LayerTableCapacity = 0;
  m->AttributeHandle = 0;
  if (m->DataField != 0) {
    int16_t h = 0;
    const int32_t n = DBFOpen((base + ".dbf").c_str(), &h);
    if (n > 0 && h != 0) {
      m->AttributeHandle = h;
      s.table = h;
      // A field past the table's fields makes no labels.
      if (m->DataField >= 1 && m->DataField <= DBFGetVal(h, 0, -1, "", nullptr))
        s.label_field = m->DataField - 1;
    } else if (n >= 0) {
      DBFClose(h);  // an empty table is not kept open unattached
    }
  }

  unsigned char h[100] = {};
  if (!file.empty()) std::memcpy(h, file.data(), std::min<size_t>(100, file.size()));
  int32_t type;
  std::memcpy(&type, h + 32, 4);
  double box[4];
  std::memcpy(box, h + 36, 32);

  s.capacity = static_cast<int32_t>(std::min<size_t>(std::max<size_t>(file.size() / 55, 1000), 1u << 28));
  s.capacity -= kGrowBy;  // GrowDxfEntities adds it back
  if (GrowDxfEntities(s.capacity, kGrowBy, *m) != 0) s.out_of_memory = true;

  const bool multi = type == 8 || type == 18 || type == 28;
  const bool points = type == 1 || type == 11 || type == 21 || multi;
  const bool lines = type == 3 || type == 5 || type == 13 || type == 15 || type == 23 || type == 25;
  ShpParts parts;
  if (points || lines)
    walk_shp_records(file.data(), file.size(), [&](const Content& c) {
      if (c.size < 8) return true;  // a null shape
      // Record numbers count from 1; one outside names no attribute row and
      // is refused (its own number less one would pass the integer range).
      if (c.number < 1) return true;
      try {
        if (points ? !read_points(s, c, c.number, multi) : !read_lines(s, c, c.number, parts)) return false;
      } catch (...) {
        s.out_of_memory = true;
      }
      return !s.out_of_memory && s.damaged_record == 0;
    });

  double x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
  s.place(x0, y0);
  s.place(x1, y1);
  m->MinX = x0, m->MinY = y0, m->MaxXOrWidth = x1, m->MaxYOrHeight = y1;
  m->LayerType = kImgShape;
  if (s.out_of_memory) {
    // What was stored goes, so the row shows no entities over a part load.
    m->EntityCount = s.count;
    FreeImg(r, r, 0, 0);
    m->AttributeHandle = 0;
    m->LayerType = kImgShape;
    m->EntityCount = -1;
    return -1;
  }
  if (s.damaged_record != 0) {
    // A damaged file is drawn not at all rather than in part.
    m->EntityCount = s.count;
    FreeImg(r, r, 0, 0);
    m->AttributeHandle = 0;
    m->LayerType = kImgShape;
    m->EntityCount = 0;
    return kShpPartsOutOfOrder;
  }
  m->EntityCount = s.count;
  return s.count;
}
