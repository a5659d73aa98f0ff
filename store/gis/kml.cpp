// The KML background reader, the coordinates splitter and the line reader of
// the program's KML import. The reader scans tags, not lines: a geometry may
// stand on one line, as most writers put it, or over many, and a tuple may
// leave out its altitude, which KML allows.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

#include "platform/private_files.h"
#include "store/gis/dxf_store.h"
#include "store/gis/exports_dbf.h"
#include "store/gis/exports_gis.h"
#include "store/gis/kml_tags.h"

namespace nv::store {
namespace {

constexpr int32_t kGrowBy = 1000;

using kml::blank;
using kml::is_tag;

// A number in the old runtime's form at p (leading blanks, an optional
// sign), p moved past it; false when none stands there.
bool number(const char*& p, const char* end, double& v) {
  while (p < end && blank(*p)) ++p;
  if (p < end && *p == '+') ++p;
  auto r = std::from_chars(p, end, v);
  // "nan" and "inf" are no coordinates: they end the tuples as garbage does.
  if (r.ec != std::errc() || !std::isfinite(v)) return false;
  p = r.ptr;
  return true;
}

}  // namespace

// One tuple "x,y[,z]" from p; 1 read, 0 incomplete (x and perhaps y
// written), -1 nothing left but blanks.
int kml_tuple(const char*& p, const char* end, double& x, double& y, double& z) {
  while (p < end && blank(*p)) ++p;
  if (p >= end) return -1;
  const char* start = p;
  if (!number(p, end, x)) {
    if (p == start) ++p;  // never stuck on a character that is not a number
    return 0;
  }
  while (p < end && blank(*p)) ++p;
  if (p >= end || *p != ',') return 0;
  ++p;
  if (!number(p, end, y)) return 0;
  z = 0;
  const char* q = p;
  while (q < end && blank(*q)) ++q;
  if (q < end && *q == ',') {
    p = q + 1;
    if (!number(p, end, z)) return 0;
  }
  return 1;
}

namespace {

struct KmlLoad {
  Img* row = nullptr;
  int32_t count = 0, capacity = 0;
  bool placed = false, out_of_memory = false;
  double sx = 1, sy = 1, ox = 0, oy = 0;
  float sz = 1, oz = 0;
  int32_t colour = 0, block = 0;
  float symbol_size = 0;
  int16_t symbol_style = 0;
  double minx = 999999999, miny = 999999999, maxx = -999999999, maxy = -999999999;

  void place(double& x, double& y, double& z) {
    if (placed) x = x * sx + ox, y = y * sy + oy, z = z * sz + oz;
    minx = std::min(minx, x), miny = std::min(miny, y);
    maxx = std::max(maxx, x), maxy = std::max(maxy, y);
  }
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
    e->Handle = block;
    return e;
  }
  void coordinates(const char* p, const char* end, bool point) {
    ++block;
    double x, y, z, px = 0, py = 0, pz = 0;
    bool first = true;
    while (!out_of_memory && kml_tuple(p, end, x, y, z) == 1) {
      place(x, y, z);
      if (point) {
        if (Dxf* e = push()) {
          e->Type = 6;
          e->X1 = e->X2 = x, e->Y1 = e->Y2 = y, e->Z1 = static_cast<float>(z);
          e->HideText = symbol_style;
          e->TextHeight = symbol_size;
        }
        return;
      }
      if (!first) {
        if (Dxf* e = push()) {
          e->Type = 8;
          e->X1 = px, e->Y1 = py, e->Z1 = static_cast<float>(pz);
          e->X2 = x, e->Y2 = y, e->Z2 = static_cast<float>(z);
          e->HideText = 1;
          e->TextHeight = 1.0f;
          e->Size = std::hypot(x - px, y - py);
        }
      }
      px = x, py = y, pz = z, first = false;
    }
  }
};

bool read_all(const char* path, std::string& out) {
  std::FILE* f = nv::platform::open_regular_file(path);
  if (!f) return false;
  char buf[1 << 16];
  size_t n;
  try {
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  } catch (...) {
    out.clear();
  }
  std::fclose(f);
  return true;
}

struct LineFiles {
  std::vector<std::FILE*> files{nullptr};  // handle 0 is never given
};
LineFiles& line_files() {
  static LineFiles l;
  return l;
}
std::FILE* line_file(int32_t h) {
  auto& v = line_files().files;
  return h > 0 && static_cast<size_t>(h) < v.size() ? v[static_cast<size_t>(h)] : nullptr;
}

}  // namespace
}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t LoadKML(int32_t r, const char* path) {
  Img* m = dxf_row(r);
  if (!m || r < 1 || !path) return -10;
  FreeImg(r, r, 0, 0);
  std::string text;
  if (!read_all(path, text)) return -10;
  KmlLoad s;
  s.row = m;
  s.capacity = 0;
  if (GrowDxfEntities(s.capacity, kGrowBy, *m) != 0) s.out_of_memory = true;
  s.placed = m->ScaleX != 1 || m->X != 0 || m->Y != 0;
  s.sx = m->ScaleX, s.sy = m->ScaleY, s.ox = m->X, s.oy = m->Y, s.sz = m->ZScale, s.oz = m->ZOffset;
  s.colour = m->Option;
  s.symbol_size = m->SymbolSize;
  s.symbol_style = m->SymbolStyle;

  const std::string_view v(text);
  enum { kNone, kPoint, kLine } in = kNone;
  size_t at = 0;
  while (!s.out_of_memory) {
    const size_t lt = v.find('<', at);
    if (lt == v.npos) break;
    at = lt + 1;
    // A new geometry also ends one that was never closed.
    if (is_tag(v, lt, "<POINT")) {
      in = kPoint;
    } else if (is_tag(v, lt, "<LINESTRING")) {
      in = kLine;
    } else if (is_tag(v, lt, "</POINT") || is_tag(v, lt, "</LINESTRING")) {
      in = kNone;
    } else if (in != kNone && is_tag(v, lt, "<COORDINATES")) {
      const size_t open_end = v.find('>', lt);
      if (open_end == v.npos) break;
      // Coordinates hold no tags: the next one ends them, closed or not.
      size_t close = v.find('<', open_end);
      if (close == v.npos) close = v.size();
      s.coordinates(v.data() + open_end + 1, v.data() + close, in == kPoint);
      at = close;
    }
  }
  if (s.out_of_memory) {
    m->EntityCount = s.count;
    FreeImg(r, r, 0, 0);
    m->EntityCount = 0;
    m->LayerTableCount = 0;
    return 0;
  }
  m->MinX = s.minx, m->MinY = s.miny, m->MaxXOrWidth = s.maxx, m->MaxYOrHeight = s.maxy;
  m->EntityCount = s.count;
  m->LayerTableCount = 0;
  return s.count;
}

// Tuple n (from 1) to index n while n is below the arrays' capacity.
NV_EXPORT int32_t ReadKMLCoords(const char* text, double* x, double* y, float* z, int32_t capacity) {
  if (!text) return 0;
  const char* p = text;
  const char* end = text + std::strlen(text);
  for (int32_t n = 1;; ++n) {
    double tx = 0, ty = 0, tz = 0;
    const int got = kml_tuple(p, end, tx, ty, tz);
    if (got < 0) return n == 1 ? -1 : n - 1;
    if (n < capacity) {
      if (x) x[n] = tx;
      if (y) y[n] = ty;
      // A height no single holds is no height.
      if (z && got == 1)
        z[n] = std::fabs(tz) <= std::numeric_limits<float>::max() ? static_cast<float>(tz) : 0.0f;
    }
    if (got == 0) return n - 1;
  }
}

NV_EXPORT int32_t FnctFileOpen(const char* path) {
  std::FILE* f = path ? nv::platform::open_regular_file(path) : nullptr;
  if (!f) return -10;
  auto& v = line_files().files;
  for (size_t i = 1; i < v.size(); ++i)
    if (!v[i]) {
      v[i] = f;
      return static_cast<int32_t>(i);
    }
  v.push_back(f);
  return static_cast<int32_t>(v.size() - 1);
}

// One line, its line end kept when it fits, a CR before the LF dropped as
// text mode did; 1 while more of the file remains.
NV_EXPORT int32_t FnctFileRead(int32_t h, int32_t length, char* buffer) {
  std::FILE* f = line_file(h);
  if (!f || !buffer || length < 0) return -1;
  int32_t n = 0;
  int c = EOF;
  bool any = false;
  while (n < length && (c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\r') {
      const int d = std::fgetc(f);
      if (d == '\n')
        c = '\n';
      else if (d != EOF)
        std::ungetc(d, f);
    }
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (!any) return -1;
  buffer[n] = '\0';
  if (c == EOF) return -1;
  const int d = std::fgetc(f);
  if (d == EOF) return c == '\n' ? 1 : -1;
  std::ungetc(d, f);
  return 1;
}

NV_EXPORT int32_t FnctFileClose(int32_t h) {
  std::FILE* f = line_file(h);
  if (!f) return -1;
  std::fclose(f);
  line_files().files[static_cast<size_t>(h)] = nullptr;
  return 0;
}
