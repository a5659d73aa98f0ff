// The DXF background reader's shared state and its entity parsers: LoadDXF
// (dxf_reader.cpp) reads the header, layer table and blocks and hands each
// entity of a section to its parser (dxf_entities.cpp, dxf_polylines.cpp,
// dxf_text.cpp, dxf_insert.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/gis/dxf_store.h"
#include "store/gis/img.h"
#include "store/gis/text_lines.h"

namespace nv::store {

inline constexpr size_t kDxfLineLimit = 255;
inline constexpr double kDxfDegree = 0.017453292;

// One block of the BLOCKS section, its entities in block coordinates.
struct DxfBlock {
  std::string name;  // upper-cased
  double base_x = 0, base_y = 0;
  Img rec{};
};

// The blocks of one load by name; the first of a repeated name counts.
struct DxfBlocks {
  std::vector<DxfBlock*> list;
  std::unordered_map<std::string, DxfBlock*> by_name;
  ~DxfBlocks();
  void clear();
};

// The running state of one entity section (the drawing's or one block's).
struct DxfSection {
  LineReader* in = nullptr;
  Img* row = nullptr;
  DxfLayer* layers = nullptr;  // the drawing's table, shared by its blocks
  int16_t layer_count = 0;
  int32_t count = 0, capacity = 0, increment = 0;
  int32_t running = 0;
  int32_t limit = 0;  // most records a row may hold
  bool placed = false;
  double sx = 1, sy = 1, ox = 0, oy = 0;
  float zs = 1, zo = 0;
  double point_size = 0.0001;
  const DxfBlocks* blocks = nullptr;  // none inside a block definition
  bool widen = false;
  double minx = 9999999999, miny = 9999999999, maxx = -9999999999, maxy = -9999999999;
  bool utf8 = false;             // texts and names of the drawing are UTF-8
  std::string code_line, value;  // scratch lines of the parsers

  void place(double& x, double& y) const {
    if (placed) x = x * sx + ox, y = y * sy + oy;
  }
  void place_z(float& z) const {
    if (placed) z = z * zs + zo;
  }
  void expand(double x, double y) {
    if (!widen) return;
    if (x < minx) minx = x;
    if (x > maxx) maxx = x;
    if (y < miny) miny = y;
    if (y > maxy) maxy = y;
  }
  // One group: false at the end of the file. The code line alone is read
  // when the code is 0, so that its value (the next entity's name) is left.
  bool group(int& code);
  // The next group of an entity: false at its group 0 (ended false) or at
  // the end of the file (ended true).
  bool field(int& code, bool& ended) {
    ended = !group(code);
    return !ended && code != 0;
  }
  // The value line of a group whose code line was read.
  bool value_line() { return in->read(value); }
  // AddDxfEntity with the section's counters; -1 also past the limit.
  int32_t add(int32_t handle, int16_t layer, int32_t colour, int16_t type, int16_t hide_text,
              float text_height, double x1, double y1, float z1, double x2, double y2, float z2,
              double radius, double size);
  Dxf& last() { return row->Entities[count]; }
};

// The groups every parser reads the same way: handle, layer, colour and
// paper space.
struct DxfCommon {
  int32_t handle = 0;
  int16_t layer = 0;
  int32_t colour = 0;
  bool paper = false;
  // True when the group was one of them.
  bool take(DxfSection& s, int code);
};

// A number of a value line as an integer, clamped.
inline int to_int(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

// Group code of a code line: its leading integer, low 16 bits.
NV_GIS_SERVICE int group_code(const std::string& line);
double value_number(const std::string& v);
void right_trim(std::string& s);
NV_GIS_SERVICE int32_t ParseDxfHandle(const std::string& value);
// Layer index and colour of a group 8 value; index 0 and black when none.
void FindDxfLayer(const DxfSection& s, const std::string& value, int16_t& layer, int32_t& colour);
// The text of a value line in the store's code page.
std::string dxf_text(const DxfSection& s, const std::string& v);
int32_t ReadDxfEntities(DxfSection& s);
// Reads groups up to the next group 0.
void SkipDxfEntity(DxfSection& s);

// Arc from a bulge between a and b (points before placement): false when
// it has no radius.
struct BulgeArc {
  double cx, cy, r, start, end;
};
bool bulge_arc(double ax, double ay, double bx, double by, double bulge, BulgeArc& arc);

// The entity parsers: 0 read, 1 the file ended inside, negative out of
// memory (and -1 for a CIRCLE of negative radius).
int32_t ReadDxfLine(DxfSection& s);
int32_t ReadDxfCircle(DxfSection& s);
int32_t ReadDxfArc(DxfSection& s);
int32_t ReadDxfPoint(DxfSection& s);
int32_t ReadDxfSolid(DxfSection& s);
int32_t ReadDxfPolyline(DxfSection& s);
int32_t ReadDxfLwPolyline(DxfSection& s);
int32_t ReadDxfSpline(DxfSection& s);
int32_t ReadDxfText(DxfSection& s, bool attrib);
int32_t ReadDxfMText(DxfSection& s);
int32_t ReadDxfInsert(DxfSection& s);

// The cleaners of text codes: TEXT and ATTRIB values, and MTEXT format
// codes (output: room for length + 1 characters; the cleaned length).
NV_GIS_SERVICE std::string CleanDxfTextCodes(std::string text);
NV_GIS_SERVICE int32_t CleanMTextCodes(const char* text, int32_t length, char* output);

// The most records one drawing row takes before its load ends as out of
// memory (a block inserted without end); tests may lower it.
NV_GIS_SERVICE int32_t& dxf_entity_limit();

}  // namespace nv::store
