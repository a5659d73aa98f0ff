// Undo snapshots: raw copies of the records an edit touches, kept per step
// in numbered slots. Step 0 holds what a restore replaced, so that an undo
// can itself be undone.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/export.h"
#include "store/model/annotation.h"
#include "store/model/drawn_lengths.h"
#include "store/model/exports_annotation.h"
#include "store/model/exports_tables.h"
#include "store/model/fitting.h"
#include "store/model/node_numbers.h"
#include "store/model/relate.h"
#include "store/model/write_mark.h"

using namespace nv::store;

namespace {

// A user text without its owned pointer; the text is the slot's own copy.
struct GtxSnap {
  Gtx fields{};
  std::string text;
  bool has_text = false;
};

struct NodeSnap {
  Ndt rec;
  NXY xy;
};
struct LinkSnap {
  Pdt rec;
  PXY xy;
};
struct CustSnap {
  Cdt rec;
  CXY xy;
};

template <class T>
struct Slots {
  std::vector<T> slot;  // the slots in use so far, 0..; no more than cap + 1
  std::vector<bool> set;
  int32_t cap = 0;
  int32_t capacity() const { return cap; }
  // Room for slot s: the capacity becomes s + increment when s is beyond it.
  // The slots are made as they are reached, doubling, so that a step of a
  // few entries in a large model does not clear a tenth of the model's
  // records' worth of memory.
  bool reserve(int32_t s, int32_t increment) {
    if (s < 1) return false;
    try {
      const int64_t want = s > cap ? static_cast<int64_t>(s) + increment : cap;
      if (static_cast<size_t>(s) >= slot.size()) {
        const size_t n =
            std::clamp<size_t>(2 * slot.size(), static_cast<size_t>(s) + 1, static_cast<size_t>(want) + 1);
        slot.resize(n);
        set.resize(n, false);
      }
      cap = static_cast<int32_t>(want);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  T* at(int32_t s) {
    return (s >= 1 && s <= cap && static_cast<size_t>(s) < slot.size() && set[s]) ? &slot[s] : nullptr;
  }
  void clear() {
    std::vector<T>().swap(slot);
    std::vector<bool>().swap(set);
    cap = 0;
  }
};

struct Step {
  Slots<NodeSnap> node;
  Slots<LinkSnap> link;
  Slots<CustSnap> cust;
  Slots<Vtx> vtx;
  Slots<GtxSnap> gtx;
  Slots<Ugd> ugd;
  Slots<Rdx> rdx;
  std::vector<Fdt> fittings;
  bool has_fittings = false;
  void clear() {
    node.clear(), link.clear(), cust.clear(), vtx.clear(), gtx.clear(), ugd.clear(), rdx.clear();
    std::vector<Fdt>().swap(fittings);
    has_fittings = false;
  }
};

struct Undo {
  std::vector<std::unique_ptr<Step>> steps;  // 0..n once allocated
  int32_t inc_node = 1, inc_link = 1, inc_cust = 1;
  bool allocated() const { return !steps.empty(); }
};

Undo& undo() {
  static Undo u;
  return u;
}

// The step, or null for one outside 0..n.
Step* step_at(int16_t s) {
  auto& u = undo();
  return (s >= 0 && s < static_cast<int32_t>(u.steps.size())) ? u.steps[s].get() : nullptr;
}

template <class T>
T* record(RecordArray<T>& a, int32_t i) {
  return (i >= 0 && i <= a.count) ? a.at(i) : nullptr;
}

template <class Snap, class F>
int32_t set_snapshot(Slots<Snap>& slots, int32_t slot, int32_t inc, F fill) {
  if (!slots.reserve(slot, inc)) return 0;
  fill(slots.slot[slot]);
  slots.set[slot] = true;
  return 1;
}

constexpr int32_t kFixedIncrement = 100;

int32_t snap_node(int32_t slot, int32_t i, int16_t s) {
  auto& r = records();
  Step* st = step_at(s);
  Ndt* n = record(r.ndt, i);
  if (!st || !n) return 0;
  NXY* d = r.nxy.at(i);
  return set_snapshot(st->node, slot, undo().inc_node, [&](NodeSnap& o) {
    o.rec = *n;
    o.xy = d ? *d : NXY{};
  });
}

int32_t snap_link(int32_t slot, int32_t i, int16_t s) {
  auto& r = records();
  Step* st = step_at(s);
  Pdt* p = record(r.pdt, i);
  if (!st || !p) return 0;
  PXY* d = r.pxy.at(i);
  return set_snapshot(st->link, slot, undo().inc_link, [&](LinkSnap& o) {
    o.rec = *p;
    o.xy = d ? *d : PXY{};
  });
}

int32_t snap_cust(int32_t slot, int32_t i, int16_t s) {
  auto& r = records();
  Step* st = step_at(s);
  Cdt* c = record(r.cdt, i);
  if (!st || !c) return 0;
  CXY* d = r.cxy.at(i);
  return set_snapshot(st->cust, slot, undo().inc_cust, [&](CustSnap& o) {
    o.rec = *c;
    o.xy = d ? *d : CXY{};
  });
}

int32_t snap_vtx(int32_t slot, int32_t i, int16_t s) {
  Step* st = step_at(s);
  Vtx* v = record(records().vtx, i);
  if (!st || !v) return 0;
  return set_snapshot(st->vtx, slot, kFixedIncrement, [&](Vtx& o) { o = *v; });
}

int32_t snap_gtx(int32_t slot, int32_t i, int16_t s) {
  Step* st = step_at(s);
  Gtx* t = record(annotation().gtx, i);
  if (!st || !t) return 0;
  if (!st->gtx.reserve(slot, kFixedIncrement)) return 0;
  GtxSnap& o = st->gtx.slot[slot];
  try {
    o.text = t->Value ? t->Value : "";
  } catch (const std::bad_alloc&) {
    return -1;
  }
  o.has_text = t->Value != nullptr;
  o.fields = *t;
  o.fields.Value = nullptr;
  st->gtx.set[slot] = true;
  return 1;
}

int32_t snap_ugd(int32_t slot, int32_t i, int16_t s) {
  Step* st = step_at(s);
  Ugd* g = record(annotation().ugd, i);
  if (!st || !g) return 0;
  return set_snapshot(st->ugd, slot, kFixedIncrement, [&](Ugd& o) { o = *g; });
}

int32_t snap_rdx(int32_t slot, int32_t i, int16_t s) {
  Step* st = step_at(s);
  Rdx* base = relate_records();
  if (!st || !base || i < 0 || i > relate_count()) return 0;
  return set_snapshot(st->rdx, slot, kFixedIncrement, [&](Rdx& o) { o = base[i]; });
}

// A restore of step s > 0 first keeps the record's current contents in the
// same slot of step 0. A slot never set is refused and changes nothing.
template <class Snap>
Snap* restore_slot(Slots<Snap> Step::*kind, int32_t slot, int16_t s) {
  Step* st = step_at(s);
  return st ? (st->*kind).at(slot) : nullptr;
}

}  // namespace

NV_EXPORT int32_t AllocateUndo(int16_t n) {
  auto& u = undo();
  if (n < 0) return -1;
  FreeUndo(static_cast<int16_t>(u.steps.size()) - 1);
  try {
    u.steps.resize(static_cast<size_t>(n) + 1);
    for (auto& s : u.steps) s = std::make_unique<Step>();
  } catch (const std::bad_alloc&) {
    u.steps.clear();
    return -1;
  }
  return 0;
}

NV_EXPORT int32_t InitUndo() {
  auto& u = undo();
  const auto& r = records();
  u.inc_node = std::max(1, r.ndt.count / 10);
  u.inc_link = std::max(1, r.pdt.count / 10);
  u.inc_cust = std::max(1, r.cdt.count / 10);
  return 1;
}

NV_EXPORT int32_t ReallocUndo(int16_t s) {
  Step* st = step_at(s);
  if (!st) return -1;
  st->clear();
  // A step begins: every drawn length still waiting for a move made before
  // it (a node moved by the field writer, nothing read since) is measured
  // now, so that the step's snapshots hold it measured. A restore keeps the
  // length it puts back; one still waiting would put back the length from
  // before that move. The step's own moves still leave each link's
  // snapshot, taken as the command goes, with its length from before them.
  settle_drawn_lengths();
  end_restore_run();
  return 0;
}

NV_EXPORT int32_t FreeUndo(int16_t n) {
  auto& u = undo();
  // Only the steps that were made can be released, all of them at once.
  if (!u.allocated() || n != static_cast<int32_t>(u.steps.size()) - 1) return -1;
  u.steps.clear();
  return 0;
}

namespace {
// An image of step 0 is one a redo puts back: it holds the lengths as they
// stand, measured before the undo that takes it changes anything.
void before_redo_image(int16_t s) {
  if (s == 0) settle_before_restore(-1);
}
}  // namespace

NV_EXPORT int32_t SetUndoNode(int32_t slot, int32_t i, int16_t s) {
  before_redo_image(s);
  return snap_node(slot, i, s);
}
NV_EXPORT int32_t SetUndoPipe(int32_t slot, int32_t i, int16_t s) {
  before_redo_image(s);
  return snap_link(slot, i, s);
}
NV_EXPORT int32_t SetUndoCust(int32_t slot, int32_t i, int16_t s) {
  before_redo_image(s);
  return snap_cust(slot, i, s);
}
NV_EXPORT int32_t SetUndoVtx(int32_t slot, int32_t i, int16_t s) {
  before_redo_image(s);
  return snap_vtx(slot, i, s);
}
NV_EXPORT int32_t SetUndoGtx(int32_t slot, int32_t i, int16_t s) { return snap_gtx(slot, i, s); }
NV_EXPORT int32_t SetUndoUGD(int32_t slot, int32_t i, int16_t s) { return snap_ugd(slot, i, s); }
NV_EXPORT int32_t SetUndoRdx(int32_t slot, int32_t i, int16_t s) { return snap_rdx(slot, i, s); }

NV_EXPORT int32_t RestoreUndoNode(int32_t i, int32_t slot, int16_t s) {
  auto& r = records();
  NodeSnap* o = restore_slot(&Step::node, slot, s);
  Ndt* n = record(r.ndt, i);
  if (!o || !n) return 0;
  settle_before_restore(s);
  const NodeSnap keep = *o;
  if (s != 0 && !snap_node(slot, i, 0)) return 0;
  // A restore is a write of the records a save writes, as any other.
  const RecordWatch<Ndt> watch(n, i);
  const NodeNameWrite follow(i);
  if (n->X != keep.rec.X || n->Y != keep.rec.Y) note_node_moved(i, true);
  *n = keep.rec;
  if (NXY* d = r.nxy.at(i)) {
    *d = keep.xy;
    d->DrawState = 0;
  }
  return 1;
}

NV_EXPORT int32_t RestoreUndoPipe(int32_t i, int32_t slot, int16_t s) {
  auto& r = records();
  LinkSnap* o = restore_slot(&Step::link, slot, s);
  Pdt* p = record(r.pdt, i);
  PXY* d = r.pxy.at(i);
  if (!o || !p || !d) return 0;
  // Measured before the snapshot the redo puts back: once taken while the
  // length still waited, a redo put back the length from before a move.
  settle_before_restore(s);
  const LinkSnap keep = *o;
  const int32_t f = d->FirstVertex, l = d->LastVertex;
  if (s != 0 && !snap_link(slot, i, 0)) return 0;
  const RecordWatch<Pdt> watch(p, i);
  *p = keep.rec;
  *d = keep.xy;
  keep_drawn_length(i);
  auto owners = [&](int32_t from, int32_t to, int32_t owner) {
    for (int32_t v = std::max(1, from); v <= to && v <= r.vtx.count && v < r.vtx.slots; ++v)
      put_marked(r.vtx.data[v].OwnerID, owner);
  };
  if (s != 0) {
    if (d->FirstVertex != f && l >= f) owners(f, l, 0);
  } else if (d->FirstVertex != f && d->LastVertex >= d->FirstVertex) {
    owners(d->FirstVertex, d->LastVertex, p->InternalID);
  }
  return 1;
}

NV_EXPORT int32_t RestoreUndoCust(int32_t i, int32_t slot, int16_t s) {
  auto& r = records();
  CustSnap* o = restore_slot(&Step::cust, slot, s);
  Cdt* c = record(r.cdt, i);
  CXY* d = r.cxy.at(i);
  if (!o || !c || !d) return 0;
  settle_before_restore(s);
  const CustSnap keep = *o;
  const int32_t f = d->FirstVertex, l = d->LastVertex;
  if (s != 0 && !snap_cust(slot, i, 0)) return 0;
  const RecordWatch<Cdt> watch(c, i);
  *c = keep.rec;
  *d = keep.xy;
  if (d->FirstVertex != f && l >= f)
    for (int32_t v = std::max(1, f); v <= l && v <= r.vtx.count && v < r.vtx.slots; ++v)
      put_marked(r.vtx.data[v].OwnerID, 0);
  return 1;
}

NV_EXPORT int32_t RestoreUndoVtx(int32_t i, int32_t slot, int16_t s) {
  Vtx* o = restore_slot(&Step::vtx, slot, s);
  Vtx* v = record(records().vtx, i);
  if (!o || !v) return 0;
  settle_before_restore(s);
  const Vtx keep = *o;
  if (s != 0 && !snap_vtx(slot, i, 0)) return 0;
  const RecordWatch<Vtx> watch(v, i);
  *v = keep;
  return 1;
}

NV_EXPORT int32_t RestoreUndoGtx(int32_t i, int32_t slot, int16_t s) {
  GtxSnap* o = restore_slot(&Step::gtx, slot, s);
  Gtx* t = record(annotation().gtx, i);
  if (!o || !t) return 0;
  char* text = nullptr;
  if (o->has_text) {
    text = static_cast<char*>(std::malloc(o->text.size() + 1));
    if (!text) return -1;
    std::memcpy(text, o->text.c_str(), o->text.size() + 1);
  }
  // Step 0 is another step's slots, so o stays valid while it is filled.
  if (s != 0 && snap_gtx(slot, i, 0) != 1) {
    std::free(text);
    return 0;
  }
  {
    const AnnotationWatch<Gtx> watch(t, i);
    std::free(t->Value);
    *t = o->fields;
    t->Value = text;
  }
  // The slot's copy of the text is used once; a second restore finds none.
  o->text.clear();
  o->text.shrink_to_fit();
  o->has_text = false;
  return 1;
}

NV_EXPORT int32_t RestoreUndoUGD(int32_t i, int32_t slot, int16_t s) {
  Ugd* o = restore_slot(&Step::ugd, slot, s);
  Ugd* g = record(annotation().ugd, i);
  if (!o || !g) return 0;
  const Ugd keep = *o;
  if (s != 0 && !snap_ugd(slot, i, 0)) return 0;
  const AnnotationWatch<Ugd> watch(g, i);
  *g = keep;
  return 1;
}

NV_EXPORT int32_t RestoreUndoRdx(int32_t i, int32_t slot, int16_t s) {
  Rdx* o = restore_slot(&Step::rdx, slot, s);
  Rdx* base = relate_records();
  if (!o || !base || i < 0 || i > relate_count()) return 0;
  const Rdx keep = *o;
  if (s != 0 && !snap_rdx(slot, i, 0)) return 0;
  const RecordWatch<Rdx> watch(&base[i], i);
  base[i] = keep;
  return 1;
}

namespace {
bool copy_fittings_into(Step& st, int32_t count) {
  try {
    st.fittings.assign(static_cast<size_t>(std::max(0, count)) + 1, Fdt{});
  } catch (const std::bad_alloc&) {
    return false;
  }
  char code[64];
  for (int32_t k = 0; k <= count; ++k) {
    Fdt& f = st.fittings[k];
    code[0] = 0;
    if (GetFdtVal(k, code, 901) < 0) continue;
    std::memcpy(f.size_type_code, code, strnlen(code, sizeof f.size_type_code - 1));
    f.quantity = static_cast<int16_t>(GetFdtVal(k, nullptr, 902));
    f.owner_pipe_id = static_cast<int32_t>(GetFdtVal(k, nullptr, 903));
    f.option = static_cast<int16_t>(GetFdtVal(k, nullptr, 904));
    f.value = static_cast<float>(GetFdtVal(k, nullptr, 905));
  }
  st.has_fittings = true;
  return true;
}
}  // namespace

NV_EXPORT int32_t SetUndoFdt(int32_t count, int16_t s) {
  Step* st = step_at(s);
  return (st && copy_fittings_into(*st, count)) ? 1 : 0;
}

NV_EXPORT int32_t RestoreUndoFdt(int32_t count, int16_t s) {
  Step* st = step_at(s);
  if (!st || !st->has_fittings) return 0;
  std::vector<Fdt> keep = st->fittings;
  if (s != 0 && !copy_fittings_into(*step_at(0), count)) return 0;
  const int32_t n = static_cast<int32_t>(keep.size()) - 1;
  if (ReallocFdt(std::max(n, static_cast<int32_t>(GetFdtVal(0, nullptr, 907)))) == 0) return 0;
  for (int32_t k = 0; k <= n; ++k) {
    const Fdt& f = keep[k];
    SetFdtVal(k, 901, f.size_type_code, 0);
    SetFdtVal(k, 902, nullptr, f.quantity);
    SetFdtVal(k, 903, nullptr, f.owner_pipe_id);
    SetFdtVal(k, 904, nullptr, f.option);
    SetFdtVal(k, 905, nullptr, f.value);
  }
  return 1;
}

NV_EXPORT int32_t GetUndoCapacity(int16_t s, int16_t kind) {
  Step* st = step_at(s);
  if (!st) return -1;
  switch (kind) {
    case 1:
      return st->node.capacity();
    case 2:
      return st->link.capacity();
    case 3:
      return st->cust.capacity();
    case 4:
      return st->vtx.capacity();
    case 5:
      return st->gtx.capacity();
    case 6:
      return st->ugd.capacity();
    case 7:
      return st->rdx.capacity();
    default:
      return -1;
  }
}
