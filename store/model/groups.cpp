// Groups: membership is the Group ID and Group Type each user text, user
// graphic and link carries; the store hands out numbers and finds, retypes
// and dissolves groups.
#include "platform/export.h"
#include "store/model/annotation.h"
#include "store/model/exports_annotation.h"
#include "store/model/write_mark.h"

using namespace nv::store;

NV_EXPORT int32_t GetNextGrpId() { return ++records().max_group_id; }

NV_EXPORT int32_t SetGrpId(int32_t n) { return records().max_group_id = n; }

NV_EXPORT int32_t UnGroup(int32_t texts, int32_t graphics, int32_t group) {
  auto& a = annotation();
  for (int32_t i = 1; i <= texts && i < a.gtx.slots; ++i)
    if (a.gtx.data[i].GroupID == group) put_marked(a.gtx.data[i].GroupID, 0);
  for (int32_t i = 1; i <= graphics && i < a.ugd.slots; ++i)
    if (a.ugd.data[i].GroupID == group) put_marked(a.ugd.data[i].GroupID, 0);
  return 1;
}

NV_EXPORT int32_t FindFirstGrpID(int32_t group, int16_t texts_only, int16_t graphics_only) {
  auto& a = annotation();
  if (graphics_only == 0)
    for (int32_t i = 1; i <= a.gtx.count && i < a.gtx.slots; ++i)
      if (a.gtx.data[i].GroupID == group && a.gtx.data[i].Deleted == 0) return i;
  if (texts_only == 0)
    for (int32_t i = 1; i <= a.ugd.count && i < a.ugd.slots; ++i)
      if (a.ugd.data[i].GroupID == group && a.ugd.data[i].Deleted == 0) return i;
  return 0;
}

NV_EXPORT int32_t FindFirstGrpType(int16_t* group_type_kind) {
  if (!group_type_kind) return 0;
  auto& a = annotation();
  const int16_t type = *group_type_kind;
  for (int32_t i = 1; i <= a.gtx.count && i < a.gtx.slots; ++i) {
    const Gtx& t = a.gtx.data[i];
    if (t.Deleted == 0 && t.GroupID != 0 && t.GroupType == type) {
      *group_type_kind = 9;
      return i;
    }
  }
  for (int32_t i = 1; i <= a.ugd.count && i < a.ugd.slots; ++i) {
    const Ugd& g = a.ugd.data[i];
    if (g.Deleted == 0 && g.GroupID != 0 && g.GroupType == type) {
      *group_type_kind = 8;
      return i;
    }
  }
  return 0;
}

NV_EXPORT int32_t GroupHasPipe(int32_t group) {
  auto& r = records();
  for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i)
    if (r.pdt.data[i].GroupID == group) return 1;
  return 0;
}

NV_EXPORT int32_t ChangeGrpType(int32_t group, int16_t type, int16_t links) {
  auto& a = annotation();
  auto& r = records();
  for (int32_t i = 1; i <= a.gtx.count && i < a.gtx.slots; ++i)
    if (a.gtx.data[i].GroupID == group) put_marked(a.gtx.data[i].GroupType, type);
  for (int32_t i = 1; i <= a.ugd.count && i < a.ugd.slots; ++i)
    if (a.ugd.data[i].GroupID == group) put_marked(a.ugd.data[i].GroupType, type);
  if (links != 0)
    for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i)
      if (r.pdt.data[i].GroupID == group) put_marked(r.pdt.data[i].GroupType, type);
  return 1;
}
