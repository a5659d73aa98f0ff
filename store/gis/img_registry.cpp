// The background layer registry: records, field codes, counters, release,
// picking and the map-layer lookup. The layer list file is in img_file.cpp.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/export.h"
#include "store/gis/exports_gis.h"
#include "store/gis/gis_seams.h"
#include "store/gis/img.h"
#include "store/gis/img_layers.h"
#include "store/gis/picture.h"
#include "store/model/annotation.h"
#include "store/model/records_state.h"

namespace nv::store {

ImgRegistry& img_registry() {
  static ImgRegistry r;
  return r;
}

Img* img_record(int32_t r) {
  auto& g = img_registry();
  if (!g.allocated || r < 0 || static_cast<size_t>(r) >= g.recs.size()) return nullptr;
  return &g.recs[static_cast<size_t>(r)];
}

namespace {

void init_record(Img& m) {
  char name[kImgNameSize];
  std::memcpy(name, m.LayerFileName, sizeof name);
  m = Img{};
  std::memcpy(m.LayerFileName, name, sizeof name);
  m.ScaleX = m.ScaleY = 1.0;
  m.ZScale = 1.0f;
  m.LineWeight = 1;
}

// A scale of 0 or below would divide by zero wherever a picture is placed;
// it reads as 1, as in the layer list file.
double positive_scale(double v) {
  float f = static_cast<float>(v);
  return f > 0 ? f : 1.0;
}

void free_entities(Img& m, bool texts) {
  if (m.Entities && texts) {
    int32_t n = std::min(m.EntityCount, m.EntityCapacity - 1);
    for (int32_t i = 1; i <= n; ++i) {
      std::free(m.Entities[i].Text);
      m.Entities[i].Text = nullptr;
    }
  }
  std::free(m.Entities);
  m.Entities = nullptr;
  m.EntityCapacity = 0;
  // A count left over a released array would let a later reader walk it.
  m.EntityCount = 0;
}

}  // namespace

void free_img_record(Img& m, bool with_layer_tables) {
  switch (std::abs(m.LayerType)) {
    case kImgBmp:
    case kImgUgdBmp:
      release_picture(m, false);
      break;
    case kImgPdf:
    case kImgJpg:
    case kImgTif:
    case kImgUgdJpg:
      release_picture(m, true);
      break;
    case kImgDxf:
      free_entities(m, true);
      if (with_layer_tables) {
        std::free(m.LayerTable);
        m.LayerTable = nullptr;
        m.LayerTableCapacity = 0;
        m.LayerTableCount = 0;
      }
      break;
    case kImgShape:
      // Labels are released by whether they exist, not by the shown field,
      // which may have changed since the layer was loaded.
      free_entities(m, true);
      if (m.AttributeHandle > 0) {
        free_dbf_tables(m.AttributeHandle);
        m.AttributeHandle = 0;
      }
      break;
    case kImgKml:
      free_entities(m, false);
      break;
    default:
      break;
  }
}

}  // namespace nv::store

using namespace nv::store;

namespace {

double get_field(const Img& m, char* text, int16_t code) {
  auto& g = img_registry();
  switch (code) {
    case 1:
      if (text) std::strcpy(text, m.LayerFileName);
      return 1;
    case 2:
      return m.LayerType;
    case 3:
      return m.LayerID;
    case 4:
      return m.Ratio > 0 ? m.Ratio : m.ScaleX;
    case 27:
      return m.ScaleX;
    case 5:
      return m.X;
    case 6:
      return m.Y;
    case 7:
      return m.Option;
    case 8:
      return m.Drawn;
    case 9:
      return m.SymbolSize;
    case 10:
      return m.SymbolStyle;
    case 11:
      return m.LineWeight;
    case 12:
      return m.Style;
    case 13:
      return m.ModelPath;
    case 14:
      return g.highest_id;
    case 15:
      return g.count;
    case 16:
      return m.EntityCount;
    case 17:
      return m.UseCount;
    case 19:
      return m.DataField;
    case 20:
      return m.Project;
    case 21:
      return m.MinX;
    case 22:
      return m.MinY;
    case 23:
      return m.MaxXOrWidth;
    case 24:
      return m.MaxYOrHeight;
    case 25:
      return m.AttributeHandle;
    case 26:
      return m.Highlighted;
    default:
      return -1;
  }
}

}  // namespace

NV_EXPORT double GetImgVal(int32_t r, char* text, int16_t code) {
  auto& g = img_registry();
  if (!g.allocated) return -1;
  if (code == 14) return g.highest_id;
  if (code == 15) return g.count;
  Img* m = img_record(r);
  if (!m || r > g.count) return -1;
  // The graphics placed from a layer are counted where they stand, so no
  // road that makes, copies or brings one back can leave the count behind.
  if (code == 17) return live_images_on_layer(r);
  return get_field(*m, text, code);
}

NV_EXPORT void SetImgVal(int32_t r, int16_t code, const char* text, double v) {
  auto& g = img_registry();
  Img* m = img_record(r);
  if (r == 0 || !m) return;
  // The layer list is saved with the model: a write that changes what the
  // save would write marks it changed, whoever wrote it.
  const LayerListWatch watch;
  switch (code) {
    case 1:
      put_text(m->LayerFileName, text);  // cut to the field's 257 characters
      break;
    case 2:
      // A number no layer kind has would wrap or be saved as another layer.
      if (is_layer_kind(to_i64(v))) m->LayerType = to_i16(v);
      break;
    case 3:
      m->LayerID = to_i32(v);
      break;
    case 4:
      m->ScaleX = m->ScaleY = positive_scale(v);
      m->Ratio = 0;
      break;
    case 27:
      // The ratio stays what code 4 held; the picture is placed by v.
      if (!(v > 0)) break;
      if (!(m->Ratio > 0)) m->Ratio = m->ScaleX;
      m->ScaleX = m->ScaleY = v;
      break;
    case 5:
      m->X = v;
      break;
    case 6:
      m->Y = v;
      break;
    case 7:
      m->Option = to_i32(v);
      break;
    case 8:
      m->Drawn = to_i16(v);
      break;
    case 9:
      m->SymbolSize = static_cast<float>(v);
      break;
    case 10:
      m->SymbolStyle = to_i16(v);
      break;
    case 11:
      m->LineWeight = to_i16(v);
      break;
    case 12:
      m->Style = to_i16(v);
      break;
    case 13:
      m->ModelPath = to_i16(v);
      break;
    case 14:
      g.highest_id = to_i32(v);
      break;
    case 15:
      g.count = to_i16(v);
      break;
    case 16:
      m->EntityCount = to_i32(v);
      break;
    case 17:
      m->UseCount = to_i16(v);
      break;
    case 18: {
      // The picture keeps its size in pixels under the new scale.
      if (!(static_cast<float>(v) > 0)) break;
      if (m->ScaleX > 0) m->MaxXOrWidth = v * m->MaxXOrWidth / m->ScaleX;
      if (m->ScaleY > 0) m->MaxYOrHeight = v * m->MaxYOrHeight / m->ScaleY;
      m->ScaleX = m->ScaleY = static_cast<float>(v);
      m->Ratio = 0;
      break;
    }
    case 19:
      m->DataField = to_i16(v);
      break;
    case 20:
      m->Project = to_i16(v);
      break;
    case 21:
      m->MinX = v;
      break;
    case 22:
      m->MinY = v;
      break;
    case 23:
      m->MaxXOrWidth = v;
      break;
    case 24:
      m->MaxYOrHeight = v;
      break;
    case 26:
      m->Highlighted = to_i16(v);
      break;
    default:
      break;
  }
}

NV_EXPORT void InitImg(int32_t r) {
  Img* m = img_record(r);
  const LayerListWatch watch;
  if (r != 0 && m) init_record(*m);
}

NV_EXPORT int32_t ReallocImg(int32_t n) {
  auto& g = img_registry();
  const LayerListWatch watch;  // a list cut short loses layers
  if (n < 0) n = 0;
  size_t old = g.allocated ? g.recs.size() : 0;
  try {
    if (static_cast<size_t>(n) + 1 < old) {
      for (size_t i = static_cast<size_t>(n) + 1; i < old; ++i) free_img_record(g.recs[i], true);
    }
    g.recs.resize(static_cast<size_t>(n) + 1, Img{});
  } catch (const std::bad_alloc&) {
    FreeImg(1, static_cast<int32_t>(old) - 1, 1, 1);
    return 0;
  }
  g.allocated = true;
  for (size_t i = std::max<size_t>(old, 1); i < g.recs.size(); ++i) {
    g.recs[i].LayerFileName[0] = '\0';
    init_record(g.recs[i]);
  }
  g.count = n;
  return 1;
}

NV_EXPORT int32_t GetNextImgCnt() {
  auto& g = img_registry();
  const LayerListWatch watch;  // a record kept above the count joins the list
  g.count = g.count < 0 ? 1 : g.count + 1;
  return g.count;
}

NV_EXPORT int32_t GetNextImgId() { return ++img_registry().highest_id; }

NV_EXPORT int32_t FreeImg(int32_t first, int32_t last, int16_t release_all, int16_t with_layer_tables) {
  auto& g = img_registry();
  if (!g.allocated) return 0;
  // Bounded by the array, whatever range the caller names.
  int32_t top = static_cast<int32_t>(g.recs.size()) - 1;
  for (int32_t r = std::max(first, 1); r <= std::min(last, top); ++r)
    free_img_record(g.recs[static_cast<size_t>(r)], with_layer_tables != 0);
  if (release_all) {
    for (auto& m : g.recs) free_img_record(m, true);
    g.recs.clear();
    g.recs.shrink_to_fit();
    g.allocated = false;
    g.count = 0;
    g.unread.clear();
    free_dbf_tables(0);
  }
  return 1;
}

NV_EXPORT int32_t LoadImageOff(int32_t r) {
  Img* m = img_record(r);
  if (!m) return 1;
  const LayerListWatch watch;
  m->BitmapDC = m->Bitmap = m->BitmapDCPrevious = nullptr;
  m->LayerType = 0;
  m->Entities = nullptr;
  m->EntityCapacity = 0;
  m->X = m->Y = m->MinX = m->MinY = m->MaxXOrWidth = m->MaxYOrHeight = 0;
  m->EntityCount = 0;
  m->LayerTable = nullptr;
  m->LayerTableCapacity = 0;
  m->LayerTableCount = 0;
  m->Option = 0;
  m->LineWeight = 0;
  m->Style = 0;
  m->SymbolSize = 0;
  m->SymbolStyle = m->Drawn = 0;
  m->LayerID = 0;
  m->UseCount = m->DataField = 0;
  m->ScaleX = m->ScaleY = 1.0;
  return 1;
}

NV_EXPORT int32_t GetGeoMapIdx(int16_t service) {
  auto& g = img_registry();
  for (int32_t r = 1; r <= g.count; ++r) {
    const Img* m = img_record(r);
    if (!m) break;
    if (m->LayerType == kImgMapService && m->Drawn != 0 && m->Option == service) return r;
  }
  return 0;
}

NV_EXPORT int16_t FindImage(double x, double y) {
  auto& g = img_registry();
  double best = 9999999999.0;
  int16_t hit = 0;
  for (int32_t r = 1; r <= g.count; ++r) {
    const Img* m = img_record(r);
    if (!m) break;
    if (m->Drawn == 0) continue;
    double l, t, rt, b;
    switch (m->LayerType) {
      case kImgBmp:
      case kImgPdf:
      case kImgJpg:
      case kImgTif:
        l = m->X, t = m->Y, rt = m->X + m->MaxXOrWidth, b = m->Y - m->MaxYOrHeight;
        break;
      case kImgDxf:
        // A drawing is picked on its placed extents, where it is drawn.
        l = m->MinX, b = m->MinY, rt = m->MaxXOrWidth, t = m->MaxYOrHeight;
        break;
      default:
        continue;
    }
    if (x < l || x > rt || y < b || y > t) continue;
    auto d2 = [&](double cx, double cy) { return (x - cx) * (x - cx) + (y - cy) * (y - cy); };
    double score = std::sqrt(d2(l, t) + d2(rt, t) + d2(l, b) + d2(rt, b));
    if (score < best) {
      best = score;
      hit = static_cast<int16_t>(r);
    }
  }
  return hit;
}

// The store's view of the layers, for the user graphics that use them.
namespace nv::store {

int32_t img_layer_count() {
  if (img_layers().count) return img_layers().count();
  return img_registry().allocated ? img_registry().count : 0;
}

int32_t img_layer_id(int32_t layer) {
  if (img_layers().identifier) return img_layers().identifier(layer);
  const Img* m = img_record(layer);
  return m && layer > 0 ? m->LayerID : 0;
}

void img_raise_image_count(int32_t layer) {
  if (img_layers().raise_image_count) return img_layers().raise_image_count(layer);
  Img* m = img_record(layer);
  if (m && layer > 0) ++m->UseCount;
}

}  // namespace nv::store
