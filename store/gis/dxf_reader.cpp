// LoadDXF: a text DXF drawing read into one background row. The header
// gives the extents and the point size, the LAYER table the layers (then the
// user's .lyr file turns layers off), the BLOCKS section the blocks that
// INSERT entities copy, and the ENTITIES section the entities, each through
// the parser of its name.
#include "store/gis/dxf_reader.h"

#include "platform/private_files.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "platform/ansi.h"
#include "platform/export.h"
#include "store/gis/exports_dxf.h"
#include "store/gis/exports_gis.h"

namespace nv::store {

int32_t& dxf_entity_limit() {
  // About 400 MB of records: far beyond any drawing a person makes, and
  // reached by a block inserted over and over before memory runs out.
  static int32_t limit = 4'000'000;
  return limit;
}

DxfBlocks::~DxfBlocks() { clear(); }

void DxfBlocks::clear() {
  for (DxfBlock* b : list) {
    b->rec.LayerTable = nullptr;  // the drawing's, not the block's
    b->rec.LayerType = kImgDxf;
    free_img_record(b->rec, false);
    delete b;
  }
  list.clear();
  by_name.clear();
}

int group_code(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && line[i] == '+') ++i;
  int64_t v = 0;
  auto r = std::from_chars(line.data() + i, line.data() + line.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Only the low 16 bits count: read the digits again and wrap.
    uint64_t u = 0;
    bool neg = i < line.size() && line[i] == '-';
    for (size_t k = i + (neg ? 1 : 0); k < line.size() && std::isdigit(static_cast<unsigned char>(line[k]));
         ++k)
      u = u * 10 + static_cast<unsigned>(line[k] - '0');
    v = neg ? -static_cast<int64_t>(u & 0xFFFF) : static_cast<int64_t>(u & 0xFFFF);
  } else if (r.ec != std::errc()) {
    v = 0;
  }
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFF));
}

double value_number(const std::string& v) {
  const double d = line_number(v);
  return std::isfinite(d) ? d : 0;
}

void right_trim(std::string& s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
}

// Handles past eight hex digits keep their low 32 bits.
int32_t ParseDxfHandle(const std::string& value) {
  size_t n = value.size();
  while (n > 0 && std::isspace(static_cast<unsigned char>(value[n - 1]))) --n;
  uint32_t h = 0;
  int shift = 0;
  for (size_t i = n; i-- > 0;) {
    const char c = value[i];
    uint32_t d;
    if (c >= '0' && c <= '9')
      d = static_cast<uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
      d = static_cast<uint32_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      d = static_cast<uint32_t>(c - 'a' + 10);
    else
      break;
    if (shift < 32) h |= d << shift;
    shift += 4;
  }
  return static_cast<int32_t>(h);
}

std::string dxf_text(const DxfSection& s, const std::string& v) {
  return s.utf8 ? nv::platform::utf8_to_ansi(v) : v;
}

// Names are stored as their line was read, with its line feed.
void FindDxfLayer(const DxfSection& s, const std::string& value, int16_t& layer, int32_t& colour) {
  layer = 0;
  colour = 0;
  if (!s.layers) return;
  const std::string name = dxf_text(s, value);
  for (int16_t i = 1; i <= s.layer_count; ++i) {
    const DxfLayer& l = s.layers[i];
    if (static_cast<size_t>(l.NameLength) == name.size() + 1 && l.Name[name.size()] == '\n' &&
        std::memcmp(l.Name, name.data(), name.size()) == 0) {
      layer = i;
      colour = l.Colour;
      return;
    }
  }
}

bool DxfSection::group(int& code) {
  if (!in->read(code_line)) return false;
  code = group_code(code_line);
  if (code == 0) return true;
  return in->read(value);
}

int32_t DxfSection::add(int32_t handle, int16_t layer, int32_t colour, int16_t type, int16_t hide_text,
                        float text_height, double x1, double y1, float z1, double x2, double y2, float z2,
                        double radius, double size) {
  if (count >= limit) return -1;
  return AddDxfEntity(*row, count, capacity, increment, running, handle, layer, colour, type, hide_text,
                      text_height, x1, y1, z1, x2, y2, z2, radius, size);
}

bool DxfCommon::take(DxfSection& s, int code) {
  switch (code) {
    case 5:
      handle = ParseDxfHandle(s.value);
      return true;
    case 8:
      FindDxfLayer(s, s.value, layer, colour);
      return true;
    case 62:
      colour = AciToRgb(to_int(value_number(s.value)), colour);
      return true;
    case 67:
      paper = to_int(value_number(s.value)) != 0;
      return true;
    default:
      return false;
  }
}

void SkipDxfEntity(DxfSection& s) {
  int code = -1;
  while (s.group(code) && code != 0) {
  }
}

namespace {

constexpr int32_t kDxfBinary = -18;

bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool starts_either(const std::string& s, const char* upper, const char* lower) {
  return starts(s, upper) || starts(s, lower);
}

// One load: the state that lives for one call.
struct DxfLoad {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, std::fclose};
  std::unique_ptr<LineReader> in;
  Img* row = nullptr;
  std::string base;
  double minx = 9999999999, miny = 9999999999, maxx = -9999999999, maxy = -9999999999;
  bool got_min = false, got_max = false;
  float point_size = 0.0001f;
  bool placed = false;
  bool layers_counted = false;
  int16_t layers_read = 0;
  bool utf8 = false;
  DxfBlocks blocks;
  std::string code_line, value;

  bool group(int& code) {
    if (!in->read(code_line)) return false;
    code = group_code(code_line);
    return in->read(value);
  }
  DxfSection section(Img& into) {
    DxfSection s;
    s.in = in.get();
    s.row = &into;
    s.layers = row->LayerTable;
    s.layer_count = row->LayerTableCount;
    s.limit = dxf_entity_limit();
    s.utf8 = utf8;
    return s;
  }
};

// Groups up to a group 10 and a group 20, two of them in all.
void read_header_point(DxfLoad& d, double& x, double& y) {
  int n = 0, code = 0;
  while (n < 2 && d.group(code)) {
    if (code == 10) {
      x = value_number(d.value);
      ++n;
    } else if (code == 20) {
      y = value_number(d.value);
      ++n;
    }
  }
}

// Counts the table's entries, or reads them into the table (never more than
// were counted); entered after the group 2 that names the table.
int16_t read_layer_table(DxfLoad& d, bool store) {
  int code = 0;
  int16_t entries = 0;
  bool more = d.group(code);
  while (more && !starts_either(d.value, "ENDTAB", "endtab")) {
    if (!starts_either(d.value, "LAYER", "layer")) {
      more = d.group(code);
      continue;
    }
    if (entries < 32767) ++entries;
    DxfLayer scratch{};
    DxfLayer* l = &scratch;
    if (store && d.layers_read < d.row->LayerTableCount) l = &d.row->LayerTable[++d.layers_read];
    *l = DxfLayer{};
    while ((more = d.group(code)) && code != 0) {
      if (code == 2) {
        std::string name = d.utf8 ? nv::platform::utf8_to_ansi(d.value) : d.value;
        if (name.size() > kDxfLineLimit) name.resize(kDxfLineLimit);
        name.push_back('\n');
        std::memcpy(l->Name, name.data(), name.size());
        l->Name[name.size()] = '\0';
        l->NameLength = static_cast<int16_t>(name.size());
      } else if (code == 62) {
        const int c = to_int(value_number(d.value));
        if (c < 0) {
          l->Colour = 0;
          l->Off = 1;
        } else {
          l->Colour = AciToRgb(c, 0);
        }
      } else if (code == 70) {
        const int f = to_int(value_number(d.value));
        if (f == 1 || f == 2 || f == 16 || f == 32 || f == 64) l->Off = 1;
      }
    }
  }
  return entries;
}

// Every layer on, then each line of the file turns the first layer of that
// name off.
void apply_lyr(DxfLoad& d) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(nv::platform::open_regular_file((d.base + ".lyr").c_str()), std::fclose);
  if (!f) return;
  Img& m = *d.row;
  for (int16_t i = 1; i <= m.LayerTableCount; ++i) m.LayerTable[i].Off = 0;
  LineReader lines(f.get(), kDxfLineLimit);
  std::string line;
  while (lines.read(line)) {
    line.push_back('\n');
    for (int16_t i = 1; i <= m.LayerTableCount; ++i) {
      DxfLayer& l = m.LayerTable[i];
      if (static_cast<size_t>(l.NameLength) == line.size() &&
          std::memcmp(l.Name, line.data(), line.size()) == 0) {
        l.Off = 1;
        break;
      }
    }
  }
}

// The row's entities and texts released, whatever its kind says.
void drop_entities(Img& m) {
  const int16_t kind = m.LayerType;
  m.LayerType = kImgDxf;
  free_img_record(m, false);
  m.LayerType = kind;
}

bool new_entity_array(Img& rec, int32_t capacity) {
  std::free(rec.Entities);
  rec.Entities = static_cast<Dxf*>(std::calloc(static_cast<size_t>(capacity) + 1, sizeof(Dxf)));
  rec.EntityCapacity = rec.Entities ? capacity + 1 : 0;
  return rec.Entities != nullptr;
}

}  // namespace

int32_t ReadDxfEntities(DxfSection& s) {
  if (!new_entity_array(*s.row, s.capacity)) return -131;
  std::string name;
  while (s.in->read(name)) {
    int32_t r = 0, fail = 0;
    ++s.running;
    if (starts(name, "LINE"))
      r = ReadDxfLine(s), fail = -1;
    else if (starts(name, "POLYLINE"))
      r = ReadDxfPolyline(s), fail = -2;
    else if (starts(name, "LWPOLYLINE"))
      r = ReadDxfLwPolyline(s), fail = -3;
    else if (starts(name, "CIRCLE"))
      r = ReadDxfCircle(s), fail = -4;
    else if (starts(name, "TEXT"))
      r = ReadDxfText(s, false), fail = -5;
    else if (starts(name, "MTEXT"))
      r = ReadDxfMText(s), fail = -6;
    else if (starts(name, "ARC"))
      r = ReadDxfArc(s), fail = -7;
    else if (starts(name, "ATTRIB"))
      r = ReadDxfText(s, true), fail = -8;
    else if (starts(name, "POINT"))
      r = ReadDxfPoint(s), fail = -9;
    else if (starts(name, "SHAPE"))
      r = ReadDxfPoint(s), fail = -10;
    else if (starts(name, "SPLINE"))
      r = ReadDxfSpline(s), fail = -11;
    else if (starts(name, "INSERT"))
      r = ReadDxfInsert(s), fail = -12;
    else if (starts(name, "SOLID"))
      r = ReadDxfSolid(s), fail = -13;
    else if (starts(name, "ENDBLK") || starts(name, "ENDSE") || starts(name, "EOF"))
      break;
    else {
      --s.running;  // only what a parser reads is numbered
      SkipDxfEntity(s);
    }
    if (r != 0) return fail;
  }
  return s.count;
}

namespace {

int32_t read_blocks(DxfLoad& d) {
  int code = 0;
  while (d.group(code)) {
    if (code != 0) continue;
    if (starts(d.value, "ENDSEC")) break;
    if (!starts(d.value, "BLOCK")) continue;
    DxfBlock* b = new (std::nothrow) DxfBlock;
    if (!b) return -12;
    b->rec.LayerType = kImgDxf;
    b->rec.ScaleX = b->rec.ScaleY = 1;
    b->rec.ZScale = 1;
    try {
      d.blocks.list.push_back(b);
    } catch (const std::bad_alloc&) {
      delete b;
      return -13;
    }
    // The block header, up to its first entity: the name and base point.
    std::string name;
    while (d.group(code) && code != 0) {
      if (code == 2)
        name = d.value;
      else if (code == 10)
        b->base_x = value_number(d.value);
      else if (code == 20)
        b->base_y = value_number(d.value);
    }
    if (d.utf8) name = nv::platform::utf8_to_ansi(name);
    if (name.size() > kDxfLineLimit) name.resize(kDxfLineLimit);
    b->name = nv::platform::ascii_upper(name);
    if (code == 0) d.in->unread(d.value);  // the first entity's name, read as a value line
    DxfSection s = d.section(b->rec);
    s.capacity = s.increment = 10;
    const int32_t n = ReadDxfEntities(s);
    b->rec.EntityCount = s.count;  // on a failure too, so that its texts are released
    if (n < 0) return -14;
    try {
      d.blocks.by_name.emplace(b->name, b);
    } catch (const std::bad_alloc&) {
      return -13;
    }
  }
  return 0;
}

int32_t read_entities(DxfLoad& d) {
  Img& m = *d.row;
  if (!m.LayerTable) {
    m.LayerTable = static_cast<DxfLayer*>(std::calloc(1, sizeof(DxfLayer)));
    if (!m.LayerTable) return -15;
    m.LayerTableCapacity = 1;
    m.LayerTableCount = 0;
  }
  std::string line;
  d.in->read(line);  // the code line before the first entity's name
  DxfSection s = d.section(m);
  s.capacity = s.increment = 1000;
  s.placed = d.placed;
  s.sx = m.ScaleX, s.sy = m.ScaleY, s.ox = m.X, s.oy = m.Y;
  s.zs = m.ZScale, s.zo = m.ZOffset;
  // A size of 0 or less stands for one relative to the view, which a
  // background has none of: the default keeps the points.
  s.point_size = d.point_size > 0 ? d.point_size : 0.0001;
  s.blocks = &d.blocks;
  const bool header = d.got_min && d.got_max;
  s.widen = !header;
  const int32_t n = ReadDxfEntities(s);
  if (n < 1) {
    m.EntityCount = s.count;  // so that their texts are released
    return n;
  }
  if (header) {
    double x0 = d.minx, y0 = d.miny, x1 = d.maxx, y1 = d.maxy;
    s.place(x0, y0);
    s.place(x1, y1);
    m.MinX = x0, m.MinY = y0, m.MaxXOrWidth = x1, m.MaxYOrHeight = y1;
  } else {
    m.MinX = s.minx, m.MinY = s.miny, m.MaxXOrWidth = s.maxx, m.MaxYOrHeight = s.maxy;
  }
  m.EntityCount = n;
  return n;
}

int32_t load(DxfLoad& d) {
  static const char kBinary[] = "AutoCAD Binary DXF";
  char head[sizeof kBinary - 1] = {};
  if (std::fread(head, 1, sizeof head, d.file.get()) == sizeof head &&
      std::memcmp(head, kBinary, sizeof head) == 0)
    return kDxfBinary;
  std::rewind(d.file.get());
  int code = 0;
  while (d.group(code)) {
    if (code == 9) {
      std::string v = d.value;
      right_trim(v);
      if (v == "$EXTMIN") {
        d.got_min = true;
        read_header_point(d, d.minx, d.miny);
      } else if (v == "$EXTMAX") {
        d.got_max = true;
        read_header_point(d, d.maxx, d.maxy);
      } else if (v == "$PDSIZE") {
        std::string c;
        d.in->read(c);
        d.in->read(c);
        d.point_size = static_cast<float>(value_number(c));
      } else if (v == "$ACADVER") {
        // Drawings of AC1021 and later hold UTF-8 text.
        if (d.group(code) && code == 1 && d.value.size() >= 6 && starts(d.value, "AC") &&
            std::atoi(d.value.c_str() + 2) >= 1021)
          d.utf8 = true;
      }
    } else if (code == 2) {
      std::string v = d.value;
      right_trim(v);
      if (starts(v, "LAYER")) {
        if (!d.layers_counted) {
          // Counted once, then the file is read again from its start.
          const int16_t n = read_layer_table(d, false);
          d.layers_counted = true;
          Img& m = *d.row;
          m.LayerTable = static_cast<DxfLayer*>(std::calloc(static_cast<size_t>(n) + 1, sizeof(DxfLayer)));
          if (!m.LayerTable) return -11;
          m.LayerTableCapacity = n + 1;
          m.LayerTableCount = n;
          d.blocks.clear();
          d.in->rewind();
        } else {
          read_layer_table(d, true);
          apply_lyr(d);
        }
      } else if (starts(v, "BLOCKS")) {
        if (int32_t r = read_blocks(d)) return r;
      } else if (starts(v, "ENTITIES")) {
        return read_entities(d);
      }
    }
  }
  return -17;
}

}  // namespace

}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t LoadDXF(int32_t row, const char* base) {
  ResetAciPalette();
  Img* m = dxf_row(row);
  if (row < 1 || !m) return -10;
  drop_entities(*m);
  DxfLoad d;
  d.row = m;
  d.base = base ? base : "";
  d.file.reset(nv::platform::open_regular_file((d.base + ".dxf").c_str()));
  if (!d.file) return -10;
  d.in = std::make_unique<LineReader>(d.file.get(), kDxfLineLimit);
  m->ZScale = 1;
  m->ZOffset = 0;
  std::free(m->LayerTable);
  m->LayerTable = nullptr;
  m->LayerTableCapacity = 0;
  m->LayerTableCount = 0;
  d.placed = m->ScaleX != 1 || m->X != 0 || m->Y != 0;
  const int32_t r = load(d);
  if (r < 1) {
    // What a failed or empty section stored is of no use; the layer table
    // stays for the layer pages.
    drop_entities(*m);
  }
  return r;
}
