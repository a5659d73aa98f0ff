// The entity store of drawing layers (DXF, shapefile and KML rows): adding
// and growing, entity fields by code, geometry, highlights, the layer table
// and its visibility file.
#include "store/gis/dxf_store.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "store/gis/exports_dxf.h"
#include "store/model/exports_records.h"

namespace nv::store {

namespace {

// One packed colour per colour group. The palette is shared, changeable state for the whole
// process: ResetAciPalette fills it and AciToRgb hands out its values.
struct AciPalette {
  int32_t red, yellow, green, cyan, blue, magenta, grey;
};

AciPalette& palette() {
  static AciPalette p;
  return p;
}

// Red sits in the low byte, so rgb(255, 255, 0) is 65535 and rgb(0, 0, 255) is 16711680.
constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

}  // namespace

// LoadDXF calls this first, so a load starts from these colours whatever the palette held before.
void ResetAciPalette() {
  palette() = {rgb(255, 0, 0), rgb(255, 255, 0), rgb(0, 255, 0),    rgb(0, 255, 255),
               rgb(0, 0, 255), rgb(255, 0, 255), rgb(127, 127, 127)};
}

// Folds a colour number into one of seven colours or black. 256 keeps the caller's colour, which
// DxfCommon::take uses to keep the layer's. Numbers in no range, such as 0, 7, 9 or a negative
// one, give 0.
int32_t AciToRgb(int32_t aci, int32_t current) {
  // The static initializer fills the palette on the first call only, so conversion works even when
  // no load has reset it.
  static const bool once = (ResetAciPalette(), true);
  (void)once;
  const auto& p = palette();
  if (aci == 256) return current;
  if (aci == 1 || (aci >= 10 && aci <= 39) || (aci >= 240 && aci <= 249)) return p.red;
  if (aci == 2 || (aci >= 40 && aci <= 79)) return p.yellow;
  if (aci == 3 || (aci >= 80 && aci <= 119)) return p.green;
  if (aci == 4 || (aci >= 120 && aci <= 159)) return p.cyan;
  if (aci == 5 || (aci >= 160 && aci <= 199)) return p.blue;
  if (aci == 6 || (aci >= 200 && aci <= 239)) return p.magenta;
  if (aci == 8 || (aci >= 250 && aci <= 255)) return p.grey;
  return 0;
}

// Capacity is the caller's figure, while row.EntityCapacity counts allocated records and is one
// larger. From capacity 10 with increment 10, 21 records are allocated and capacity becomes 20. On
// failure the old array and both figures stay as they were; on success, earlier pointers into the
// array are no longer valid.
int32_t GrowDxfEntities(int32_t& capacity, int32_t increment, Img& row) {
  // Summed in 64 bits, so a large capacity cannot overflow before the limit is tested.
  const int64_t want = static_cast<int64_t>(capacity) + increment + 1;
  // An increment of zero or less would leave the loop in AddDxfEntity without progress.
  if (increment <= 0 || want > (int64_t{1} << 30)) return -1;
  auto* p = static_cast<Dxf*>(std::realloc(row.Entities, static_cast<size_t>(want) * sizeof(Dxf)));
  if (!p) return -1;
  // realloc leaves new memory unset. Zeroing from the old end gives unused records a null Text,
  // and a missing array counts as zero whatever EntityCapacity says.
  const int32_t had = row.Entities ? row.EntityCapacity : 0;
  if (want > had) std::memset(p + had, 0, static_cast<size_t>(want - had) * sizeof(Dxf));
  row.Entities = p;
  row.EntityCapacity = static_cast<int32_t>(want);
  capacity += increment;
  return 0;
}

// Returns 0 when stored, 1 when the size drops the entity and -1 when the array cannot grow. Count
// is the index of the last entity, as records start at 1.
int32_t AddDxfEntity(Img& row, int32_t& count, int32_t& capacity, int32_t increment, int32_t running,
                     int32_t handle, int16_t layer, int32_t colour, int16_t type, int16_t hide_text,
                     float text_height, double x1, double y1, float z1, double x2, double y2, float z2,
                     double radius, double size) {
  // Written as a negation so that NaN is dropped too. Count has not moved yet, so it still names
  // the previous entity.
  if (!(size >= 1e-6)) return 1;
  ++count;
  // The array always keeps a record beyond the count; a reader that starts
  // without one gets it here as well.
  while (count >= capacity || count >= row.EntityCapacity) {
    if (GrowDxfEntities(capacity, increment, row) != 0) {
      // Takes the increment back, so count never names a record that was not stored.
      --count;
      return -1;
    }
  }
  // Taken only after growing, because realloc may have moved the array.
  Dxf& e = row.Entities[count];
  e = Dxf{};
  e.Type = type;
  e.Layer = layer;
  e.Colour = colour;
  e.HideText = hide_text;
  e.TextHeight = text_height;
  e.X1 = x1;
  e.Y1 = y1;
  e.Z1 = z1;
  e.X2 = x2;
  e.Y2 = y2;
  e.Z2 = z2;
  e.Radius = static_cast<float>(radius);
  e.Size = size;
  // An entity without a handle takes its running number. FindDXFEnt finds a whole polyline by
  // equal neighbouring handles, so its segments must share one value.
  e.Handle = handle != 0 ? handle : running;
  return 0;
}

// Row 0 passes here; LoadDXF and the searches refuse it themselves.
Img* dxf_row(int32_t r) {
  auto& g = img_registry();
  if (r < 0 || r > g.count) return nullptr;
  return img_record(r);
}

Dxf* dxf_entity(int32_t r, int32_t column) {
  Img* m = dxf_row(r);
  // The count and the array size are separate fields, so both bound the index. Callers rely on
  // null for a bad row or column.
  if (!m || !m->Entities || column < 1 || column > m->EntityCount || column >= m->EntityCapacity)
    return nullptr;
  return &m->Entities[column];
}

}  // namespace nv::store

using namespace nv::store;

namespace {

// A layer of the row's table, 1 to its count, when the table holds it.
DxfLayer* layer_of(int32_t row, int32_t layer) {
  Img* m = dxf_row(row);
  // Layer 0 is what FindDxfLayer gives an unknown name, so such entities get null here.
  if (!m || !m->LayerTable || layer < 1 || layer > m->LayerTableCount || layer >= m->LayerTableCapacity)
    return nullptr;
  return &m->LayerTable[layer];
}

int32_t trunc32(double v) {
  // Only NaN differs from itself. Casting NaN or an out-of-range double to an integer is
  // undefined, so both are dealt with before the cast.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

int16_t trunc16(double v) {
  const int32_t i = trunc32(v);
  // Cut to an integer first, then clamped: 40000.7 becomes 40000, then 32767.
  return static_cast<int16_t>(i > 32767 ? 32767 : i < -32768 ? -32768 : i);
}

}  // namespace

NV_EXPORT double GetDxfVal(int32_t row, int32_t column, char* text, int16_t code) {
  const Dxf* e = dxf_entity(row, column);
  // -1 also answers an unknown code and can be a field's real value, so it does not prove that the
  // entity is missing.
  if (!e) return -1;
  switch (code) {
    case 1:
      return e->Type;
    case 2:
      return e->Layer;
    case 3:
      return e->Spare;
    case 4:
      return e->X1;
    case 5:
      return e->Y1;
    case 6:
      return e->Z1;
    case 7:
      return e->X2;
    case 8:
      return e->Y2;
    case 9:
      return e->Z2;
    case 10:
      return e->Radius;
    case 11:
      return e->Colour;
    case 12:
      return e->HideText;
    case 13:
      return e->TextHeight;
    case 14:
      return e->Highlight;
    case 15:
      return e->Handle;
    case 16:
      // An entity without text reads as an empty one.
      if (text) std::strcpy(text, e->Text ? e->Text : "");
      return 1;
    case 17:
      return e->Size;
    case 18:
      return e->AttributeRecord;
    default:
      return -1;
  }
}

// Returns -1 whether or not a field was set. Fields held as float lose precision: 0.1 set as Z1
// reads back as about 0.1000000015.
NV_EXPORT double SetDxfVal(int32_t row, int32_t column, int16_t code, const char*, double v) {
  Dxf* e = dxf_entity(row, column);
  if (!e) return -1;
  switch (code) {
    case 1:
      e->Type = trunc16(v);
      break;
    case 2:
      e->Layer = trunc16(v);
      break;
    case 3:
      e->Spare = trunc16(v);
      break;
    case 4:
      e->X1 = v;
      break;
    case 5:
      e->Y1 = v;
      break;
    case 6:
      e->Z1 = static_cast<float>(v);
      break;
    case 7:
      e->X2 = v;
      break;
    case 8:
      e->Y2 = v;
      break;
    case 9:
      e->Z2 = static_cast<float>(v);
      break;
    case 10:
      e->Radius = static_cast<float>(v);
      break;
    case 11:
      e->Colour = trunc32(v);
      break;
    case 12:
      e->HideText = trunc16(v);
      break;
    case 13:
      e->TextHeight = static_cast<float>(v);
      break;
    case 14:
      e->Highlight = trunc16(v);
      break;
    case 15:
      e->Handle = trunc32(v);
      break;
    case 16:
      return 1;
    case 17:
      e->Size = v;
      break;
    default:
      break;
  }
  return -1;
}

NV_EXPORT int16_t GetDXFLayerCount(int16_t row) {
  const Img* m = dxf_row(row);
  return m ? m->LayerTableCount : 0;
}

// The name's stored characters, then a terminator: the field keeps room for
// it, and a caller that did not clear its buffer still gets a string.
NV_EXPORT int16_t GetDXFLayerName(int16_t row, int16_t layer, char* name) {
  const DxfLayer* l = layer_of(row, layer);
  if (!l) {
    if (name) name[0] = '\0';
    return -1;
  }
  // A name read from a drawing keeps its line feed, and NameLength counts it: WALLS has length 6
  // and is returned with the line feed, unlike the name from FindDXFEnt.
  const int n = std::clamp<int>(l->NameLength, 0, static_cast<int>(sizeof l->Name) - 1);
  if (name) {
    std::memcpy(name, l->Name, static_cast<size_t>(n));
    name[n] = '\0';
  }
  return l->Off;
}

// Changes the table in memory only; SaveLyr makes it last. Any nonzero flag hides the layer from
// the searches.
NV_EXPORT int32_t SetDXFLayer(int16_t row, int16_t layer, int16_t flag) {
  if (DxfLayer* l = layer_of(row, layer)) l->Off = flag;
  return -1;
}

NV_EXPORT void SetDXFHilit(int32_t row, int32_t column, int16_t flag) {
  if (Dxf* e = dxf_entity(row, column)) e->Highlight = flag;
}

// The four coordinates must not be null, as they are cleared before the entity is looked up. The
// other outputs may be null, and a and b are written for types 4 and 7 only.
NV_EXPORT void GetDXFEntXY(int32_t row, int32_t column, double* x1, double* y1, double* x2, double* y2,
                           double* a, double* b, int16_t* type, int32_t* handle) {
  *x1 = *y1 = *x2 = *y2 = 0;
  const Dxf* e = dxf_entity(row, column);
  if (!e) {
    if (type) *type = -1;
    if (handle) *handle = -1;
    return;
  }
  if (type) *type = e->Type;
  if (handle) *handle = e->Handle;
  switch (e->Type) {
    case 1:
    case 8:
      *x1 = e->X1, *y1 = e->Y1, *x2 = e->X2, *y2 = e->Y2;
      break;
    // X1 to X2 spans the diameter: with X1 10, X2 30 and both Y 5, the centre is 20, 5 and x2
    // returns the radius 10.
    case 2:
      *x1 = (e->X1 + e->X2) / 2, *y1 = (e->Y1 + e->Y2) / 2;
      *x2 = std::fabs(e->X2 - e->X1) / 2;
      break;
    case 3:
    case 5:
    case 13:
      *x1 = (e->X1 + e->X2) / 2, *y1 = (e->Y1 + e->Y2) / 2;
      break;
    // X2 and Y2 hold angles here, so the two end points are worked out from them, and the centre
    // goes to a and b.
    case 4:
      GetXY(e->X1, e->Y1, static_cast<float>(e->X2), e->Radius, x1, y1);
      GetXY(e->X1, e->Y1, static_cast<float>(e->Y2), e->Radius, x2, y2);
      if (a) *a = e->X1;
      if (b) *b = e->Y1;
      break;
    case 6:
      *x1 = e->X1, *y1 = e->Y1;
      break;
    // Stored like type 4 but handed out as it stands: centre, the two angles, and the radius in a.
    case 7:
      *x1 = e->X1, *y1 = e->Y1, *x2 = e->X2, *y2 = e->Y2;
      if (a) *a = e->Radius;
      if (b) *b = 0;
      break;
    default:
      break;
  }
}

// Each off layer once, in the order its first entity comes, its name
// trimmed in a copy: the stored name and its length stay as read. Written
// beside the old file and renamed over it.
NV_EXPORT int32_t SaveLyr(const char* path, int32_t row) {
  if (!path || !*path) return -1;
  const std::string tmp = std::string(path) + ".tmp";
  std::FILE* f = nv::platform::create_temp_for(tmp, path);
  if (!f) return -1;
  bool ok = true;
  // A row without entities or layers still writes an empty file, which apply_lyr reads as every
  // layer on.
  if (const Img* m = dxf_row(row); m && m->Entities && m->LayerTable) {
    std::vector<char> written(static_cast<size_t>(std::max<int>(m->LayerTableCount, 0)) + 1, 0);
    const int32_t n = std::min(m->EntityCount, m->EntityCapacity - 1);
    for (int32_t i = 1; i <= n && ok; ++i) {
      const int16_t li = m->Entities[i].Layer;
      const DxfLayer* l = layer_of(row, li);
      // layer_of must come first: it proves that li lies within 1 to the layer count, and so
      // within the written array.
      if (!l || !l->Off || written[static_cast<size_t>(li)]) continue;
      written[static_cast<size_t>(li)] = 1;
      size_t len =
          static_cast<size_t>(std::clamp<int>(l->NameLength, 0, static_cast<int>(sizeof l->Name) - 1));
      // The line feed goes with the trimming and fputc puts one back, so WALLS of stored length 6
      // is written as 5 characters and a line end.
      len = std::min(len, strnlen(l->Name, len));
      while (len > 0 && std::isspace(static_cast<unsigned char>(l->Name[len - 1]))) --len;
      ok = std::fwrite(l->Name, 1, len, f) == len && std::fputc('\n', f) != EOF;
    }
  }
  // fclose stands first so that the file is closed even after a failed write; buffered data may
  // also fail only here.
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  nv::platform::carry_mode(tmp, path);
  // The error_code form reports failure without throwing out of an exported function. Until this
  // succeeds, the old file is untouched.
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) {
    std::remove(tmp.c_str());
    return -1;
  }
  return 0;
}
