// Items of several kinds handled alike by the editor's item kind (1 user-
// graphic line, 2 node, 3 pipe, 8 symbol, 9 user text, 10 image), and the
// bulk deletes of legends, tables and marked views.
#include "platform/export.h"
#include "store/model/annotation.h"
#include "store/model/exports_annotation.h"
#include "store/model/write_mark.h"

using namespace nv::store;

NV_EXPORT double GetItemVal(int32_t i, int16_t kind, int16_t attribute) {
  auto& r = records();
  switch (kind) {
    case 1:
    case 8:
    case 10: {
      const Ugd* g = graphic_at(i);
      if (!g) return 0;
      switch (attribute) {
        case 0:
          return g->GroupID;
        case 1:
          return g->FacilityType;
        case 2:
          return g->GroupType;
        case 4:
          return g->GraphicID;
        default:
          return GetUgdVal(i, attribute);
      }
    }
    case 2: {
      const Ndt* n = (i >= 0 && i <= r.ndt.count) ? r.ndt.at(i) : nullptr;
      return (n && attribute == 5) ? n->Flag : 0;
    }
    case 3: {
      const Pdt* p = (i >= 0 && i <= r.pdt.count) ? r.pdt.at(i) : nullptr;
      if (!p) return 0;
      if (attribute == 0) return p->GroupID;
      if (attribute == 1) return p->FacilityType;
      if (attribute == 2) return p->GroupType;
      return 0;
    }
    case 9: {
      auto& a = annotation().gtx;
      const Gtx* t = (i >= 0 && i <= a.count) ? a.at(i) : nullptr;
      if (!t) return 0;
      if (attribute == 0) return t->GroupID;
      if (attribute == 1) return t->FacilityType;
      if (attribute == 2) return t->GroupType;
      return GetGtxVal(i, nullptr, attribute);
    }
    default:
      return 0;
  }
}

NV_EXPORT int32_t SetItemVal(int32_t graphics, int32_t i, int16_t kind, int16_t attribute, double value) {
  auto& r = records();
  auto& a = annotation();
  const int32_t v = to_i32(value);
  if ((kind == 1 || kind == 8) && attribute == 0) {
    Ugd* g = graphic_at(i);
    if (!g) return 0;
    const int32_t id = g->GraphicID;
    put_marked(g->GroupID, v);
    for (int32_t k = i - 1; k >= 1 && a.ugd.data[k].GraphicID == id; --k)
      put_marked(a.ugd.data[k].GroupID, v);
    for (int32_t k = i + 1;
         k <= graphics && k <= a.ugd.count && k < a.ugd.slots && a.ugd.data[k].GraphicID == id; ++k)
      put_marked(a.ugd.data[k].GroupID, v);
  } else if (kind == 2 && attribute == 5) {
    if (Ndt* n = (i >= 0 && i <= r.ndt.count) ? r.ndt.at(i) : nullptr) put_marked(n->Flag, to_i16(value));
  } else if (kind == 3 && attribute == 0) {
    if (Pdt* p = (i >= 0 && i <= r.pdt.count) ? r.pdt.at(i) : nullptr) put_marked(p->GroupID, v);
  } else if (kind == 9 && attribute == 0) {
    if (Gtx* t = (i >= 0 && i <= a.gtx.count) ? a.gtx.at(i) : nullptr) put_marked(t->GroupID, v);
  } else if (kind == 10 && attribute == 0) {
    if (Ugd* g = graphic_at(i)) put_marked(g->GroupID, v);
  }
  return 1;
}

NV_EXPORT int32_t DelLegend(int32_t first, int16_t facility) {
  auto& a = annotation().gtx;
  int32_t n = 0;
  for (int32_t i = std::max(1, first); i <= a.count && i < a.slots; ++i)
    if (a.data[i].FacilityType == facility) put_marked(a.data[i].Deleted, 1), ++n;
  return n;
}

NV_EXPORT int32_t DelBOM(int32_t first, int16_t facility) {
  auto& a = annotation().ugd;
  int32_t n = 0;
  for (int32_t i = std::max(1, first); i <= a.count && i < a.slots; ++i)
    if (a.data[i].FacilityType == facility) put_marked(a.data[i].Deleted, 1), ++n;
  return n;
}

// The view mark of a marked view is its highlight byte: the editor marks the
// views it has picked that way.
NV_EXPORT int32_t DelView(int32_t i, int16_t marked_only) {
  Ugd* g = graphic_at(i);
  if (!g) return 0;
  if (marked_only != 0 && g->Highlight == 0) return 0;
  put_marked(g->Deleted, -1);
  return 1;
}
