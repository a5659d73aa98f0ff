// The record arrays of the open model: growing, counting, copying, deleting
// and freeing them, and the few module settings that go with them.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/export.h"
#include "platform/ui_hooks.h"
#include "store/model/annotation.h"
#include "store/model/drawn_lengths.h"
#include "store/model/exports_records.h"
#include "store/model/node_numbers.h"
#include "store/model/records_deps.h"
#include "store/model/records_state.h"
#include "store/model/saved_stamps.h"
#include "store/model/write_mark.h"

namespace nv::store {

// Constant-initialised, so it is whole before any initialiser could ask for
// it. clang 14 does not take libstdc++ 12's empty std::string as a constant:
// there it is initialised at start-up, and no static initialiser uses it.
#if defined(__clang__)
RecordStore g_record_store;
#else
constinit RecordStore g_record_store;
#endif

namespace {

// Blocks of at least this size are mapped from the system directly, not
// taken from the heap: the heap's threshold for mapping rises with every
// large block freed, after which a model's arrays came from the heap, cleared
// by hand when reused and faulted in a small page at a time.
constexpr size_t kMappedBytes = size_t{1} << 20;
constexpr size_t kHuge = size_t{2} << 20;

size_t page_rounded(size_t bytes) {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) & ~(page - 1);
}

// A zeroed block, untouched until used. A mapped one starts on a huge-page
// boundary and is all on huge pages where the system offers them: a model
// of a few hundred thousand items then costs a few dozen page faults, not
// thousands. The whole block is advised, so that it stays one mapping that
// can be grown in place.
void* zeroed_block(size_t bytes) {
  if (bytes < kMappedBytes) return std::calloc(1, bytes);
  const size_t len = page_rounded(bytes);
  void* m = mmap(nullptr, len + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) return nullptr;
  const uintptr_t base = reinterpret_cast<uintptr_t>(m);
  const uintptr_t start = (base + kHuge - 1) & ~(kHuge - 1);
  if (start > base) munmap(m, start - base);
  munmap(reinterpret_cast<void*>(start + len), base + kHuge - start);
  void* p = reinterpret_cast<void*>(start);
  madvise(p, len, MADV_HUGEPAGE);
  return p;
}

// `bytes` is the size the block was made with (the array's capacity).
void release_block(void* p, size_t bytes) {
  if (!p) return;
  if (bytes < kMappedBytes)
    std::free(p);
  else
    munmap(p, page_rounded(bytes));
}

// As realloc: the contents kept up to the smaller size, null (the old block
// kept) when memory fails. What lies past the old size is unspecified.
void* resized_block(void* p, size_t old_bytes, size_t bytes) {
  if (old_bytes < kMappedBytes && bytes < kMappedBytes) return std::realloc(p, bytes);
  if (p && old_bytes >= kMappedBytes && bytes >= kMappedBytes) {
    void* q = mremap(p, page_rounded(old_bytes), page_rounded(bytes), MREMAP_MAYMOVE);
    return q == MAP_FAILED ? nullptr : q;
  }
  void* q = zeroed_block(bytes);
  if (!q) return nullptr;
  if (p) std::memcpy(q, p, std::min(old_bytes, bytes));
  release_block(p, old_bytes);
  return q;
}

}  // namespace

template <class T>
bool resize_array(RecordArray<T>& a, int32_t n) {
  if (n < 0 || n == INT32_MAX) return false;
  const int32_t want = n + 1;
  if (want > a.capacity || want < a.capacity / 2) {
    // Items are added one slot at a time, so small steps grow the block by
    // half again; a big step (a reader, a bulk import) takes what it asks.
    int64_t cap = want;
    if (want > a.capacity && want - a.capacity <= a.capacity / 2 + 16)
      cap = std::min<int64_t>(INT32_MAX, a.capacity + a.capacity / 2 + 16);
    const size_t bytes = static_cast<size_t>(cap) * sizeof(T);
    const size_t old_bytes = static_cast<size_t>(a.capacity) * sizeof(T);
    T* data = nullptr;
    if (cap > 2 * static_cast<int64_t>(a.slots)) {
      // A big step: a new block, so only what the model holds is copied.
      data = static_cast<T*>(zeroed_block(bytes));
      if (!data) return false;
      const size_t keep = static_cast<size_t>(std::min<int64_t>(a.slots, cap)) * sizeof(T);
      if (a.data && keep) std::memcpy(static_cast<void*>(data), static_cast<const void*>(a.data), keep);
      release_block(a.data, old_bytes);
    } else {
      // The old block is kept when this fails, so the kind is never lost.
      data = static_cast<T*>(resized_block(a.data, old_bytes, bytes));
      if (!data) return false;
      // Slots past the model's are cleared as they come into use.
      if (want > a.slots)
        std::memset(static_cast<void*>(data + a.slots), 0, static_cast<size_t>(want - a.slots) * sizeof(T));
    }
    a.data = data;
    a.capacity = static_cast<int32_t>(cap);
  } else if (want > a.slots) {
    std::memset(static_cast<void*>(a.data + a.slots), 0, static_cast<size_t>(want - a.slots) * sizeof(T));
  }
  a.slots = want;
  return true;
}

template <class T>
void free_array(RecordArray<T>& a) {
  release_block(a.data, static_cast<size_t>(a.capacity) * sizeof(T));
  a.data = nullptr;
  a.slots = 0;
  a.capacity = 0;
  a.count = 0;
}

template bool resize_array(RecordArray<Ndt>&, int32_t);
template bool resize_array(RecordArray<Pdt>&, int32_t);
template bool resize_array(RecordArray<Cdt>&, int32_t);
template bool resize_array(RecordArray<Vtx>&, int32_t);
template bool resize_array(RecordArray<NXY>&, int32_t);
template bool resize_array(RecordArray<PXY>&, int32_t);
template bool resize_array(RecordArray<CXY>&, int32_t);
template bool resize_array(RecordArray<Gtx>&, int32_t);
template bool resize_array(RecordArray<Ugd>&, int32_t);
template void free_array(RecordArray<Gtx>&);
template void free_array(RecordArray<Ugd>&);
template void free_array(RecordArray<Ndt>&);
template void free_array(RecordArray<Pdt>&);
template void free_array(RecordArray<Cdt>&);
template void free_array(RecordArray<Vtx>&);
template void free_array(RecordArray<NXY>&);
template void free_array(RecordArray<PXY>&);
template void free_array(RecordArray<CXY>&);

void field_code_error(const char* what, int32_t code) {
  char text[48];
  std::snprintf(text, sizeof text, "%s %i", what, code);
  nv::platform::msg_box(text, "", NV_MB_OK);
}

void stamp_date(char (&date)[9]) {
  int32_t d = nv::platform::date_stamp();
  char tmp[16];
  std::snprintf(tmp, sizeof tmp, "%04i%02i%02i", d / 10000, (d / 100) % 100, d % 100);
  std::memcpy(date, tmp, 8);
  date[8] = 0;
}

void format_date(const char (&date)[9], char* buf) {
  if (!buf) return;
  // The stored digits as they stand; missing ones print as nothing.
  char c[8];
  for (int i = 0; i < 8; ++i) c[i] = date[i];
  std::snprintf(buf, 16, "%c%c%c%c-%c%c-%c%c", c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
}

int64_t leading_integer(const char* s) {
  if (!s) return 0;
  int64_t v = 0;
  // Past 2000000000 the value only has to stay too large to count.
  for (int i = 0; i < 40 && s[i] >= '0' && s[i] <= '9' && v < 100000000000LL; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

int32_t live_nodes() {
  auto& r = records();
  int32_t n = 0;
  for (int32_t i = 1; i <= r.ndt.count && i < r.ndt.slots; ++i)
    if (r.ndt.data[i].DataChanged >= 0) ++n;
  return n;
}

int32_t live_customers() {
  auto& r = records();
  int32_t n = 0;
  for (int32_t i = 1; i <= r.cdt.count && i < r.cdt.slots; ++i)
    if (r.cdt.data[i].DataChanged >= 0) ++n;
  return n;
}

namespace {

template <class T>
int32_t last_live(const RecordArray<T>& a) {
  for (int32_t i = std::min(a.count, a.slots) - 1; i >= 1; --i)
    if (a.data[i].DataChanged != -1) return i;
  return 0;
}

template <class T>
int32_t copy_record(RecordArray<T>& a, int32_t from, int32_t to) {
  T* f = a.at(from);
  T* t = a.at(to);
  const RecordWatch<T> watch(t, to);
  if (f && t && f != t) *t = *f;
  return 1;
}

template <class T>
int32_t mark_deleted(RecordArray<T>& a, int32_t i) {
  if (T* r = a.at(i)) {
    const RecordWatch<T> watch(r, i);
    r->DataChanged = -1;
  }
  return 1;
}

template <class T>
int32_t changed_of(const RecordArray<T>& a, int32_t i) {
  T* r = a.at(i);
  return r ? r->DataChanged : 0;
}

// The identifier after the highest; from the largest a record holds, the
// lowest no record of the array has, so no identifier wraps past it.
template <class A>
int32_t next_id(int32_t& highest, const A& a) {
  if (highest < INT32_MAX) return ++highest;
  std::vector<int32_t> taken;
  for (int32_t i = 1; i <= a.count && i < a.slots; ++i) taken.push_back(a.data[i].InternalID);
  std::sort(taken.begin(), taken.end());
  int32_t free = 1;
  for (int32_t id : taken)
    if (id == free)
      ++free;
    else if (id > free)
      break;
  return free;
}

}  // namespace
}  // namespace nv::store

using namespace nv::store;

// New slots come zero-filled, which also empties every text of them.
NV_EXPORT int32_t ReallocNdt(int32_t n) {
  // Slots given up take their names with them; slots grown come empty.
  if (n < records().ndt.slots - 1) forget_node_names();
  return resize_array(records().ndt, n) ? 1 : 0;
}
NV_EXPORT int32_t ReallocPdt(int32_t n) { return resize_array(records().pdt, n) ? 1 : 0; }
NV_EXPORT int32_t ReallocCdt(int32_t n) { return resize_array(records().cdt, n) ? 1 : 0; }
NV_EXPORT int32_t ReallocVtx(int32_t n) { return resize_array(records().vtx, n) ? 1 : 0; }
NV_EXPORT int32_t ReallocPXY(int32_t n) { return resize_array(records().pxy, n) ? 1 : 0; }
NV_EXPORT int32_t ReallocCXY(int32_t n) { return resize_array(records().cxy, n) ? 1 : 0; }
NV_EXPORT int32_t ReallocNXY(int32_t n) {
  auto& r = records();
  if (!resize_array(r.nxy, n)) return 0;
  if (n >= r.ndt.count) {
    r.nxy.data[n].Report = 0;
    r.nxy.data[n].Display = 0;
  }
  return 1;
}

NV_EXPORT int32_t GetNextNdtCnt() { return ++records().ndt.count; }
NV_EXPORT int32_t GetNextPdtCnt() { return ++records().pdt.count; }
NV_EXPORT int32_t GetNextCdtCnt() { return ++records().cdt.count; }
NV_EXPORT int32_t GetNextVtxCnt() { return ++records().vtx.count; }
NV_EXPORT int32_t GetNextNid() { return next_id(records().max_node_id, records().ndt); }
NV_EXPORT int32_t GetNextPid() { return next_id(records().max_link_id, records().pdt); }
NV_EXPORT int32_t GetNextCid() { return next_id(records().max_cust_id, records().cdt); }
NV_EXPORT int32_t GetNextNode(int16_t step) { return advance_node_counter(records().max_node_name, step); }

NV_EXPORT int32_t GetLastNdt() { return last_live(records().ndt); }
NV_EXPORT int32_t GetLastPdt() { return last_live(records().pdt); }
NV_EXPORT int32_t GetLastCdt() { return last_live(records().cdt); }

NV_EXPORT int32_t CopyNdt(int32_t from, int32_t to) {
  const NodeNameWrite follow(to);
  note_node_moved(to);
  return copy_record(records().ndt, from, to);
}
NV_EXPORT int32_t CopyCdt(int32_t from, int32_t to) { return copy_record(records().cdt, from, to); }
NV_EXPORT int32_t CopyVtx(int32_t from, int32_t to) { return copy_record(records().vtx, from, to); }

NV_EXPORT int32_t DelNode(int32_t i) { return mark_deleted(records().ndt, i); }
NV_EXPORT int32_t DelPipe(int32_t i) { return mark_deleted(records().pdt, i); }
NV_EXPORT int32_t DelCust(int32_t i) { return mark_deleted(records().cdt, i); }
NV_EXPORT int32_t KillVtx(int32_t i) {
  if (Vtx* v = records().vtx.at(i)) {
    const RecordWatch<Vtx> watch(v, i);
    v->OwnerID = 0;
  }
  return -1;
}

NV_EXPORT int32_t GetNdtChanged(int32_t i) { return changed_of(records().ndt, i); }
NV_EXPORT int32_t GetPdtChanged(int32_t i) { return changed_of(records().pdt, i); }
NV_EXPORT int32_t GetCdtChanged(int32_t i) { return changed_of(records().cdt, i); }

NV_EXPORT Ndt* GetNdtAddress() { return records().ndt.data; }
NV_EXPORT Pdt* GetPdtAddress() { return records().pdt.data; }
NV_EXPORT Cdt* GetCdtAddress() { return records().cdt.data; }
NV_EXPORT PXY* GetPXYAddress() {
  settle_drawn_lengths();  // the caller reads the links' display records whole
  return records().pxy.data;
}

NV_EXPORT int32_t FreeModel() {
  auto& r = records();
  free_header_slots();
  free_array(r.cdt);
  free_array(r.cxy);
  free_array(r.ndt);
  forget_saved_records();
  forget_moved_nodes();
  forget_node_names();
  free_array(r.nxy);
  free_relate_index();
  free_array(r.pdt);
  free_array(r.pxy);
  free_array(r.vtx);
  free_annotation();
  FreePLut();
  return 0;
}

NV_EXPORT int32_t SetGlobalGDI(const char* settings_folder, const char* second_folder) {
  auto& r = records();
  r.settings_folder = settings_folder ? settings_folder : "";
  r.second_folder = second_folder ? second_folder : "";
  r.off_color = 255;
  return 1;
}

NV_EXPORT int32_t SetGlobalUnits(const char* u1, const char* u2, const char* u3, float n1, float n2, float n3,
                                 float n4) {
  auto& r = records();
  r.unit_text[0] = u1 ? u1 : "";
  r.unit_text[1] = u2 ? u2 : "";
  r.unit_text[2] = u3 ? u3 : "";
  r.unit_number[0] = n1;
  r.unit_number[1] = n2;
  r.unit_number[2] = n3;
  r.unit_number[3] = n4;
  return 1;
}

NV_EXPORT int32_t SetAppCancel(int16_t flag) { return records().app_cancel = flag; }

NV_EXPORT int32_t FloorLong(double x) {
  double f = std::floor(x);
  if (!(f >= -2147483648.0 && f <= 2147483647.0)) return 0;
  return static_cast<int32_t>(f);
}
NV_EXPORT double CalcFloor(double x) { return std::floor(x); }
NV_EXPORT double CalcCeil(double x) { return std::ceil(x); }
