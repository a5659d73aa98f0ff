// Display records of nodes, links and customers: colours, highlights, flags.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/model/annotation.h"
#include "store/model/drawn_lengths.h"
#include "store/model/exports_records.h"
#include "store/model/records_state.h"
#include "store/model/write_mark.h"

using namespace nv::store;

namespace nv::store {
namespace {

constexpr int32_t kNoRun = -2, kAnyStep = -1;

// Generations: each note of a move takes the next; a link is pending while
// a note on it or on an end node is newer than its last measure. A link an
// undo put back is kept as put back until the next edit that is no undo.
struct MovedState {
  uint32_t generation = 0, settled = 0;
  std::vector<uint32_t> node_moved, link_moved, measured;
  std::vector<uint8_t> kept;
  // The undo or redo under way: its step, kNoRun none, kAnyStep one begun
  // by a snapshot of step 0 on its own.
  int32_t restoring = kNoRun;
};
MovedState g_moves;

template <class T>
T& slot(std::vector<T>& v, int32_t i) {
  if (size_t(i) >= v.size()) v.resize(size_t(i) + 1, 0);
  return v[size_t(i)];
}
template <class T>
T at(const std::vector<T>& v, int32_t i) {
  return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : T{};
}

bool pending(const Pdt& p, int32_t i) {
  const MovedState& m = g_moves;
  if (p.DataChanged < 0 || at(m.kept, i) != 0) return false;
  const uint32_t moved = std::max({at(m.link_moved, i), at(m.node_moved, p.FromNode), at(m.node_moved, p.ToNode)});
  return moved > at(m.measured, i);
}

void measure(int32_t i, PXY& d) {
  d.DrawnLength = CalcPipeLength(i, 0);
  slot(g_moves.measured, i) = g_moves.generation;
}

}  // namespace

void note_node_moved(int32_t node, bool by_undo) {
  if (node < 1) return;
  if (!by_undo) {
    g_moves.kept.clear();  // an edit after the undo: every length follows it
    g_moves.restoring = kNoRun;
  }
  slot(g_moves.node_moved, node) = ++g_moves.generation;
}

void note_link_moved(int32_t link) {
  if (link < 1) return;
  g_moves.kept.clear();
  g_moves.restoring = kNoRun;
  slot(g_moves.link_moved, link) = ++g_moves.generation;
}

void settle_before_restore(int32_t step) {
  MovedState& m = g_moves;
  if (m.restoring != kNoRun && (m.restoring == step || step == kAnyStep || m.restoring == kAnyStep)) {
    if (m.restoring == kAnyStep) m.restoring = step;
    return;
  }
  settle_drawn_lengths();
  m.restoring = step;
}

void end_restore_run() { g_moves.restoring = kNoRun; }

void note_link_measured(int32_t link) {
  if (link >= 1) slot(g_moves.measured, link) = g_moves.generation;
}

void keep_drawn_length(int32_t link) {
  if (link < 1) return;
  slot(g_moves.kept, link) = 1;
  note_link_measured(link);
}

void forget_moved_nodes() { g_moves = MovedState{}; }

void settle_drawn_length(int32_t link) {
  if (g_moves.settled == g_moves.generation) return;
  auto& r = records();
  const Pdt* p = link <= r.pdt.count ? r.pdt.at(link) : nullptr;
  if (PXY* d = r.pxy.at(link); p && d && pending(*p, link)) measure(link, *d);
}

void settle_drawn_lengths() {
  if (g_moves.settled == g_moves.generation) return;
  auto& r = records();
  for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i)
    if (PXY* d = r.pxy.at(i); d && pending(r.pdt.data[i], i)) measure(i, *d);
  g_moves.settled = g_moves.generation;
}

}  // namespace nv::store

NV_EXPORT int32_t InitNXY(int32_t i) {
  if (NXY* d = records().nxy.at(i)) {
    *d = NXY{};
    d->Color = -1;
  }
  return 1;
}

NV_EXPORT int32_t InitPXY(int32_t i) {
  if (PXY* d = records().pxy.at(i)) {
    *d = PXY{};
    d->Color = -1;
    d->TraceColor = -1;
  }
  return 1;
}

NV_EXPORT int32_t InitCXY(int32_t i) {
  if (CXY* d = records().cxy.at(i)) {
    *d = CXY{};
    d->Color = -1;
    d->TraceColor = -1;
  }
  return 1;
}

namespace {
template <class T>
int32_t copy_display(RecordArray<T>& a, int32_t from, int32_t to) {
  T* f = a.at(from);
  T* t = a.at(to);
  if (f && t) *t = *f;
  return 1;
}
}  // namespace

NV_EXPORT int32_t CopyNXY(int32_t from, int32_t to) { return copy_display(records().nxy, from, to); }
NV_EXPORT int32_t CopyPXY(int32_t from, int32_t to) { return copy_display(records().pxy, from, to); }
NV_EXPORT int32_t CopyCXY(int32_t from, int32_t to) { return copy_display(records().cxy, from, to); }

NV_EXPORT int32_t UpdateNXY(int32_t i, int16_t recolor) {
  auto& r = records();
  NXY* d = r.nxy.at(i);
  if (!d) return 1;
  if (recolor != 0) {
    const Ndt* n = r.ndt.at(i);
    const DrawSettings ds = draw_settings();
    if (n && n->SymbolColor >= 0)
      d->Color = n->SymbolColor;
    else if (n && n->HydraulicType != 0)
      d->Color = ds.node_hyd_color;
    else
      d->Color = ds.node_color;
  }
  d->DrawState = -1;
  d->Highlight = 0;
  return 1;
}

NV_EXPORT int32_t UpdatePXY(int32_t i, int32_t first, int32_t last, int16_t recolor) {
  auto& r = records();
  PXY* d = r.pxy.at(i);
  const Pdt* p = r.pdt.at(i);
  if (!d) return 1;
  if (p && p->GraphicLineStyle == 0) {
    d->FirstVertex = d->LastVertex = 0;
  } else if (first >= 0 && last >= 0) {
    d->FirstVertex = first;
    d->LastVertex = last;
  }
  // The drawn length is the length along the points the pipe now has,
  // whichever road attached them or moved an end node (in plan, as every
  // maker measures it): a caller passing no points has moved an end.
  d->DrawnLength = CalcPipeLength(i, 0);
  note_link_measured(i);
  if (recolor != 0) SetPipeColor(i);
  d->Highlight = 0;
  return 1;
}

NV_EXPORT int32_t UpdateCXY(int32_t i, int32_t first, int32_t last, int16_t recolor, int16_t mark) {
  auto& r = records();
  CXY* d = r.cxy.at(i);
  Cdt* c = r.cdt.at(i);
  if (!d) return 1;
  if (recolor != 0) {
    d->Color = (c && c->SymbolColor >= 0) ? c->SymbolColor : draw_settings().customer_color;
  }
  if (first >= 0 || last >= 0) {
    if (last < first) {
      d->FirstVertex = d->LastVertex = 0;
      if (c) c->ServiceLineType = 0;
    } else {
      d->FirstVertex = first;
      d->LastVertex = last;
    }
  }
  if (mark != 0) d->UpdateMark = 1;
  return 1;
}

NV_EXPORT int32_t SetColorNXY(int32_t i, int32_t color) {
  if (NXY* d = records().nxy.at(i)) d->Color = color < 0 ? draw_settings().node_color : color;
  return 1;
}

NV_EXPORT int32_t SetColorPXY(int32_t i, int32_t a, int32_t b, int16_t recolor) {
  auto& r = records();
  PXY* d = r.pxy.at(i);
  const Pdt* p = r.pdt.at(i);
  if (!d) return 1;
  if (recolor != 0)
    SetPipeColor(i);
  else
    d->Color = (p && (p->HydraulicType == 0 || p->HydraulicType == 5)) ? a : b;
  d->TraceColor = 0;
  return 1;
}

NV_EXPORT int32_t SetColorCXY(int32_t i, int32_t color) {
  if (CXY* d = records().cxy.at(i)) {
    d->Color = color < 0 ? draw_settings().customer_color : color;
    d->TraceColor = 0;
  }
  return 1;
}

NV_EXPORT int32_t GetColorNXY(int32_t i) {
  const NXY* d = records().nxy.at(i);
  return d ? d->Color : -1;
}
NV_EXPORT int32_t GetColorPXY(int32_t i) {
  const PXY* d = records().pxy.at(i);
  return d ? d->Color : -1;
}
NV_EXPORT int32_t GetColorCXY(int32_t i) {
  const CXY* d = records().cxy.at(i);
  return d ? d->Color : -1;
}

NV_EXPORT int32_t FlagPipe(int32_t i, int32_t value) {
  if (Pdt* p = records().pdt.at(i)) {
    const RecordWatch<Pdt> watch(p, i);
    p->Flag = static_cast<uint8_t>(value);
  }
  return 1;
}
NV_EXPORT int32_t FlagCust(int32_t i, int32_t value) {
  if (Cdt* c = records().cdt.at(i)) {
    const RecordWatch<Cdt> watch(c, i);
    c->Flag = static_cast<int16_t>(value);
  }
  return 1;
}

NV_EXPORT int32_t HilitNode(int32_t i, int32_t value) {
  if (NXY* d = records().nxy.at(i)) {
    d->Highlight = static_cast<uint8_t>(value);
    d->DrawState = -1;
  }
  return 1;
}
NV_EXPORT int32_t HilitPipe(int32_t i, int32_t value) {
  if (PXY* d = records().pxy.at(i)) d->Highlight = static_cast<uint8_t>(value);
  return 1;
}
NV_EXPORT int32_t HilitCust(int32_t i, int32_t value) {
  if (CXY* d = records().cxy.at(i)) d->Highlight = static_cast<uint8_t>(value);
  return 1;
}
NV_EXPORT int32_t HilitVtx(int32_t i, int32_t value) {
  if (Vtx* v = records().vtx.at(i)) v->Highlight = static_cast<uint8_t>(value);
  return 1;
}

// Links and customers of a group; user texts and graphics join in with
// their own records.
NV_EXPORT int32_t HilitGrp(int32_t group_id, int32_t value) {
  auto& r = records();
  auto& a = annotation();
  for (int32_t i = 1; i <= a.gtx.count && i < a.gtx.slots; ++i)
    if (a.gtx.data[i].GroupID == group_id) a.gtx.data[i].Highlight = static_cast<uint8_t>(value);
  for (int32_t i = 1; i <= a.ugd.count && i < a.ugd.slots; ++i)
    if (a.ugd.data[i].GroupID == group_id) a.ugd.data[i].Highlight = static_cast<uint8_t>(value);
  for (int32_t i = 1; i <= r.pdt.count && i < r.pdt.slots; ++i) {
    const Pdt& p = r.pdt.data[i];
    if (p.GroupID != group_id) continue;
    HilitPipe(i, value);
    if (p.CustomerCount <= 0) continue;
    int32_t done = 0;
    for (int32_t c = 1; c <= r.cdt.count && c < r.cdt.slots && done < p.CustomerCount; ++c) {
      const Cdt& cu = r.cdt.data[c];
      if (cu.PipeRecord == i && cu.DataChanged >= 0 && cu.UnitCount > 0) {
        HilitCust(c, value);
        ++done;
      }
    }
  }
  return 1;
}

NV_EXPORT int32_t MakeDecimalsFormat(int32_t value_kind, char* buffer) {
  if (!buffer) return 1;
  int n = decimals_of(value_kind);
  if (n == 0)
    std::snprintf(buffer, 8, "%%0.0f");
  else
    std::snprintf(buffer, 12, "%%0.%if", n);
  return 1;
}

namespace nv::store {
// Two trace colours met on one item: each byte the mean, rounded down.
int32_t blend_trace_colors(int32_t a, int32_t b) {
  int32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    int32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= ((ca + cb) / 2) << shift;
  }
  return out;
}
}  // namespace nv::store
