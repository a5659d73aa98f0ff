// Facility settings of links, nodes and customers: the flags an item takes
// from its facility type, kept in the display records.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/export.h"
#include "store/model/annotation.h"
#include "store/model/exports_tables.h"
#include "store/model/facility.h"
#include "store/model/header_io.h"
#include "store/model/records_state.h"
#include "store/model/write_mark.h"

namespace nv::store {
namespace {

constexpr int kLinksPerNode = 6;  // links a node's flags are recomputed from

// The four facility flags of a link or node display record.
struct Flags {
  int16_t display, report, solution, active;
};

Flags flags_of(const PXY& x) { return {x.Display, x.Report, x.Solution, x.Active}; }

void set_flags(PXY& x, const Flags& f) {
  x.Display = static_cast<uint8_t>(f.display & 0xFF);
  x.Report = f.report;
  x.Solution = f.solution;
  x.Active = f.active;
}

void set_flags(NXY& n, const Flags& f) {
  n.Display = f.display;
  n.Report = f.report;
  n.Solution = f.solution;
  n.Active = f.active;
}

Pdt* link_at(int32_t i) { return i >= 0 && i <= records().pdt.count ? records().pdt.at(i) : nullptr; }
PXY* link_xy(int32_t i) { return i >= 0 && i <= records().pdt.count ? records().pxy.at(i) : nullptr; }
Ndt* node_at(int32_t i) { return i >= 0 && i <= records().ndt.count ? records().ndt.at(i) : nullptr; }
NXY* node_xy(int32_t i) { return i >= 0 && i <= records().ndt.count ? records().nxy.at(i) : nullptr; }

// A node whose pressure units factor is negative takes its pressure units
// from the facility of its links.
void take_pressure_units(int32_t node, const Fac* fac, const char* default_units) {
  Ndt* n = node_at(node);
  if (!n || !fac || n->PressureUnitsFactor >= 0) return;
  const RecordWatch<Ndt> watch(n, node);
  const char* units = std::strncmp(fac->pressure_units, "Default", 7) == 0
                          ? (default_units ? default_units : "")
                          : fac->pressure_units;
  set_field(n->PressureUnits, units);
}

// A node's flags from the live links that meet at it (the first six).
Flags flags_from_links(int32_t node) {
  Flags f{0, 0, 0, 0};
  const RecordStore& rs = records();
  int found = 0;
  for (int32_t k = 1; k <= rs.pdt.count && found < kLinksPerNode; ++k) {
    const Pdt* p = rs.pdt.at(k);
    const PXY* x = rs.pxy.at(k);
    if (!p || !x || p->DataChanged == -1) continue;
    int ends = (p->FromNode == node) + (p->ToNode == node);
    for (int e = 0; e < ends && found < kLinksPerNode; ++e, ++found) {
      if (x->Report) f.report = 1;
      if (x->Active) f.active = 1;
      if (x->Display) f.display = 1;
      if (x->Solution) f.solution = 1;
    }
  }
  return f;
}

// Every node's flags as flags_from_links gives them, in one pass over the
// links, for a range of links whose end nodes are all recomputed.
std::vector<Flags> flags_from_links_all() {
  const RecordStore& rs = records();
  const int32_t nodes = std::max(rs.ndt.count, 0);
  std::vector<Flags> f(size_t(nodes) + 1, Flags{0, 0, 0, 0});
  std::vector<int> found(f.size(), 0);
  for (int32_t k = 1; k <= rs.pdt.count; ++k) {
    const Pdt* p = rs.pdt.at(k);
    const PXY* x = rs.pxy.at(k);
    if (!p || !x || p->DataChanged == -1) continue;
    // A link ending twice at one node counts twice, as there.
    for (int32_t node : {p->FromNode, p->ToNode}) {
      if (node < 0 || node > nodes || found[size_t(node)] >= kLinksPerNode) continue;
      ++found[size_t(node)];
      Flags& g = f[size_t(node)];
      if (x->Report) g.report = 1;
      if (x->Active) g.active = 1;
      if (x->Display) g.display = 1;
      if (x->Solution) g.solution = 1;
    }
  }
  return f;
}

void recompute_end_nodes(int32_t link, const char* default_units) {
  const Pdt* p = link_at(link);
  if (!p) return;
  const int32_t ends[2] = {p->FromNode, p->ToNode};
  for (int32_t node : ends)
    if (NXY* n = node_xy(node)) set_flags(*n, flags_from_links(node));
  const Fac* fac = facility_by_id(p->FacilityType);
  for (int32_t node : ends) take_pressure_units(node, fac, default_units);
}

int32_t pipe_flag(int32_t link, int16_t PXY::*flag) {
  const PXY* x = link_xy(link);
  return x ? x->*flag : 1;
}
int32_t node_flag(int32_t node, int16_t NXY::*flag) {
  const NXY* n = node_xy(node);
  return n ? n->*flag : 1;
}

// The link a customer is attached to; 0 when none.
int32_t customer_link(int32_t customer) {
  const RecordStore& rs = records();
  const Cdt* c = customer >= 0 && customer <= rs.cdt.count ? rs.cdt.at(customer) : nullptr;
  return c ? c->PipeRecord : 0;
}

}  // namespace
}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t ApplyLinkFacility(int32_t default_equation, int32_t link) {
  Pdt* p = link_at(link);
  PXY* x = link_xy(link);
  if (!p || !x) return 0;
  // The facility and equation a link is saved with; the display flags are
  // the facility's, made again at every read.
  const RecordWatch<Pdt> watch(p, link);
  const Fac* fac = facility_by_id(p->FacilityType);
  if (!fac) {
    p->FacilityType = 0;
    set_flags(*x, Flags{1, 1, 1, 1});
    if (p->Equation < 0) p->Equation = static_cast<int16_t>(default_equation);
    return 0;
  }
  set_flags(*x, Flags{fac->display, fac->report, fac->solution, fac->active});
  if (NXY* a = node_xy(p->FromNode)) a->DrawState = 0;
  if (NXY* b = node_xy(p->ToNode)) b->DrawState = 0;
  if (p->Equation < 0)
    p->Equation = static_cast<int16_t>(fac->equation < 0 ? -default_equation : -fac->equation);
  return 0;
}

NV_EXPORT int32_t ApplyLinkFacilityToNodes(int32_t from_node, int32_t to_node, int32_t link,
                                           const char* default_pressure_units) {
  const Pdt* p = link_at(link);
  const PXY* x = link_xy(link);
  if (!p || !x) return 0;
  // A node ends with a flag on when any of its links has it on.
  for (int32_t node : {from_node, to_node}) {
    NXY* n = node_xy(node);
    if (!n) continue;
    if (x->Report) n->Report = x->Report;
    if (x->Solution) n->Solution = x->Solution;
    if (x->Active) n->Active = x->Active;
    if (x->Display) n->Display = x->Display;
  }
  const Fac* fac = facility_by_id(p->FacilityType);
  take_pressure_units(from_node, fac, default_pressure_units);
  take_pressure_units(to_node, fac, default_pressure_units);
  return 0;
}

NV_EXPORT int32_t ResetPipeFacSettings(int32_t first_link, int32_t last_link, int32_t default_equation,
                                       const char* default_pressure_units, int16_t recompute) {
  if (last_link < first_link) return 0;
  if (first_link < 1) first_link = 1;
  if (last_link > records().pdt.count) last_link = records().pdt.count;
  if (recompute && last_link > first_link) {
    // A node's flags depend only on its links' flags, and the last link of
    // the range that ends at it sets them: apply every link's facility
    // first, then each end node's flags from one pass over the links
    // (recomputing per link scanned every link for every end).
    for (int32_t k = first_link; k <= last_link; ++k) ApplyLinkFacility(default_equation, k);
    const std::vector<Flags> flags = flags_from_links_all();
    for (int32_t k = first_link; k <= last_link; ++k) {
      const Pdt* p = link_at(k);
      if (!p) continue;
      for (int32_t node : {p->FromNode, p->ToNode})
        if (NXY* n = node_xy(node)) set_flags(*n, flags[size_t(node)]);
      const Fac* fac = facility_by_id(p->FacilityType);
      for (int32_t node : {p->FromNode, p->ToNode}) take_pressure_units(node, fac, default_pressure_units);
    }
    return 0;
  }
  for (int32_t k = first_link; k <= last_link; ++k) {
    ApplyLinkFacility(default_equation, k);
    if (recompute) {
      recompute_end_nodes(k, default_pressure_units);
      continue;
    }
    const Pdt* p = link_at(k);
    const PXY* x = link_xy(k);
    if (!p || !x) continue;
    for (int32_t node : {p->FromNode, p->ToNode})
      if (NXY* n = node_xy(node)) set_flags(*n, flags_of(*x));
  }
  return 0;
}

// User text and user graphics take their Display and Active from their own
// facility, with the same rule their readers apply.
NV_EXPORT int32_t ResetFacSettings() {
  auto& a = annotation();
  for (int32_t i = 1; i <= a.gtx.count && i < a.gtx.slots; ++i) text_facility_flags(a.gtx.data[i]);
  for (int32_t i = 1; i <= a.ugd.count && i < a.ugd.slots; ++i) graphic_facility_flags(a.ugd.data[i]);
  return 0;
}

NV_EXPORT int32_t SetPipeFacSettings(int32_t facility_id, int16_t which, int16_t value) {
  const RecordStore& rs = records();
  for (int32_t k = 1; k <= rs.pdt.count; ++k) {
    const Pdt* p = rs.pdt.at(k);
    PXY* x = rs.pxy.at(k);
    if (!p || !x || p->FacilityType != facility_id) continue;
    switch (which) {
      case 0:
        x->Display = static_cast<uint8_t>(value & 0xFF);
        break;
      case 1:
        x->Report = value;
        break;
      case 2:
        x->Solution = value;
        break;
      case 3:
        x->Active = value;
        break;
      default:
        break;
    }
  }
  return 0;
}

NV_EXPORT int32_t SetFacNodePipe(int32_t link, int32_t node) {
  const PXY* x = link_xy(link);
  NXY* n = node_xy(node);
  if (x && n) set_flags(*n, flags_of(*x));
  return 0;
}

NV_EXPORT int32_t SetFacNodeDflt(int32_t node) {
  if (NXY* n = node_xy(node)) {
    n->Report = 1;
    n->Solution = 1;
    n->Active = 1;
  }
  return 0;
}

NV_EXPORT int32_t CopyFacPipe(int32_t from_link, int32_t to_link) {
  const PXY* a = link_xy(from_link);
  PXY* b = link_xy(to_link);
  if (a && b) set_flags(*b, flags_of(*a));
  return 0;
}

NV_EXPORT int32_t GetFacActivePipe(int32_t link) { return pipe_flag(link, &PXY::Active); }
NV_EXPORT int32_t GetFacReportPipe(int32_t link) { return pipe_flag(link, &PXY::Report); }
NV_EXPORT int32_t GetFacDisplayPipe(int32_t link) {
  const PXY* x = link_xy(link);
  return x ? x->Display : 1;
}
NV_EXPORT int32_t GetFacActiveNode(int32_t node) { return node_flag(node, &NXY::Active); }
NV_EXPORT int32_t GetFacDisplayNode(int32_t node) { return node_flag(node, &NXY::Display); }
NV_EXPORT int32_t GetFacReportNode(int32_t node) { return node_flag(node, &NXY::Report); }

// An unattached customer (no supply main) is shown, reported and active.
NV_EXPORT int32_t GetFacActiveCust(int32_t customer) {
  int32_t link = customer_link(customer);
  return link == 0 ? 1 : GetFacActivePipe(link);
}
NV_EXPORT int32_t GetFacReportCust(int32_t customer) {
  int32_t link = customer_link(customer);
  return link == 0 ? 1 : GetFacReportPipe(link);
}
NV_EXPORT int32_t GetFacDisplayCust(int32_t customer) {
  int32_t link = customer_link(customer);
  return link == 0 ? 1 : GetFacDisplayPipe(link);
}

NV_EXPORT int32_t GetFacFlagById(int32_t facility_id, int16_t code) {
  const Fac* f = facility_by_id(facility_id);
  if (!f) return 1;
  if (code == 3) return f->display;
  if (code == 6) return f->active;
  return 1;
}

NV_EXPORT int32_t TrimRight20(char* field) {
  if (!field) return 0;
  for (int i = 19; i >= 0 && (field[i] == '\0' || is_blank_byte(field[i])); --i) field[i] = '\0';
  return 0;
}

NV_EXPORT int32_t cnull() { return 0; }
