// The records as last saved, against which an edit put back is known
// (saved_stamps.h).
#include "store/model/saved_stamps.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/export.h"
#include "store/model/exports_records.h"
#include "store/model/records_state.h"
#include "store/model/write_mark.h"

namespace nv::store {
namespace {

struct SavedRecords {
  std::vector<Ndt> ndt;
  std::vector<Pdt> pdt;
  std::vector<Cdt> cdt;
};
SavedRecords g_saved;

template <class T>
void take(std::vector<T>& to, const RecordArray<T>& from) {
  to.clear();
  if (!from.data || from.slots <= 0) return;
  const int32_t last = std::min(from.count, from.slots - 1);
  if (last > 0) to.assign(from.data, from.data + last + 1);
}

template <class T>
void settle(T& r, int32_t index, const std::vector<T>& saved) {
  if (r.DataChanged <= 0 || index <= 0 || index >= int32_t(saved.size()) || reading_records()) return;
  const T& s = saved[size_t(index)];
  if (s.DataChanged < 0) return;
  if (r.DataChanged == s.DataChanged && std::memcmp(r.DateChanged, s.DateChanged, sizeof r.DateChanged) == 0)
    return;
  T as_saved;
  std::memcpy(static_cast<void*>(&as_saved), &r, sizeof(T));
  as_saved.DataChanged = s.DataChanged;
  std::memcpy(as_saved.DateChanged, s.DateChanged, sizeof as_saved.DateChanged);
  if (std::memcmp(&as_saved, &s, sizeof(T)) != 0) return;
  r.DataChanged = s.DataChanged;
  std::memcpy(r.DateChanged, s.DateChanged, sizeof r.DateChanged);
}

}  // namespace

void settle_saved_stamp(Ndt& record, int32_t index) { settle(record, index, g_saved.ndt); }
void settle_saved_stamp(Pdt& record, int32_t index) { settle(record, index, g_saved.pdt); }
void settle_saved_stamp(Cdt& record, int32_t index) { settle(record, index, g_saved.cdt); }

void take_saved_records() {
  const auto& r = records();
  take(g_saved.ndt, r.ndt);
  take(g_saved.pdt, r.pdt);
  take(g_saved.cdt, r.cdt);
}

void forget_saved_records() { g_saved = SavedRecords{}; }

}  // namespace nv::store

NV_EXPORT void NoteRecordsSaved() { nv::store::take_saved_records(); }
