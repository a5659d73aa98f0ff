// Model append: another model's network, read from its files, joins the
// model in memory. Nodes on a loaded node merge into it; every other item
// takes identifiers above the loaded model's.
//
// The source files are read and checked whole before anything changes, and
// every array is grown before the first record is added, so a failure
// leaves the loaded model exactly as it was.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/export.h"
#include "platform/place_grid.h"
#include "store/model/annotation.h"
#include "store/model/exports_annotation.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"
#include "store/model/field_ranges.h"
#include "store/model/header_io.h"
#include "store/model/node_numbers.h"
#include "store/model/records_codec.h"
#include "store/model/write_mark.h"

using namespace nv::store;

namespace {

constexpr double kMergeTolerance = 0.001;
// ModelAppend's answer for a record of the other model past a field's range.
constexpr int32_t kAppendPastRange = -5;

enum class Load { ok, missing, unreadable };

// All records of `<model><ext>`; a cut last record is taken with its
// missing fields zero, as the readers do.
template <class T>
Load load_records(const std::string& model, const char* ext, std::size_t size, std::vector<T>& out) {
  const std::string path = path_for_reading((model + ext).c_str());
  File f = open_read(path.c_str(), true);
  std::error_code ec;
  if (!f) return std::filesystem::exists(path, ec) ? Load::unreadable : Load::missing;
  if (!std::filesystem::is_regular_file(path, ec)) return Load::unreadable;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return Load::unreadable;
  const long len = std::ftell(f.get());
  if (len < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return Load::unreadable;
  const std::size_t n = (static_cast<std::size_t>(len) + size - 1) / size;
  if (n > 0x7FFFFFF0) return Load::unreadable;
  try {
    out.assign(n, T{});
  } catch (const std::exception&) {
    return Load::unreadable;
  }
  std::vector<unsigned char> buf(size);
  for (std::size_t i = 0; i < n; ++i) {
    std::fill(buf.begin(), buf.end(), 0);
    const std::size_t got = std::fread(buf.data(), 1, size, f.get());
    if (got == 0) return Load::unreadable;
    decode_record(buf.data(), got, out[i]);
  }
  return Load::ok;
}

// Nodes by grid cell of the merge tolerance, so that a merge test looks at
// the few nodes around a point instead of every node.
class NodeGrid {
 public:
  void add(int32_t i, double x, double y) { cells_[key(cell(x), cell(y))].push_back(i); }
  // The live, shown node within the tolerance (box test, then distance)
  // that bears `name`; of several at the place, the node the appended one
  // was: a node of its name, else the highest-indexed, as FindNodeFuzzy
  // finds it.
  int32_t find(const RecordStore& r, double x, double y, const char* name) const {
    int32_t best = 0, named = 0;
    const int64_t cx = cell(x), cy = cell(y);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        auto it = cells_.find(key(cx + dx, cy + dy));
        if (it == cells_.end()) continue;
        for (int32_t i : it->second) {
          if (i <= best) continue;
          const Ndt& n = r.ndt.data[i];
          const NXY* d = r.nxy.at(i);
          if (n.DataChanged < 0 || (d && d->DrawState == -2)) continue;
          if (std::fabs(n.X - x) > kMergeTolerance || std::fabs(n.Y - y) > kMergeTolerance) continue;
          if (static_cast<float>(std::hypot(n.X - x, n.Y - y)) > static_cast<float>(kMergeTolerance))
            continue;
          best = std::max(best, i);
          if (i > named && std::strncmp(n.Name, name, sizeof n.Name) == 0) named = i;
        }
      }
    return named != 0 ? named : best;
  }

 private:
  static int64_t cell(double v) { return nv::platform::place_cell(v, kMergeTolerance); }
  static uint64_t key(int64_t a, int64_t b) {
    return static_cast<uint64_t>(a) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(b);
  }
  std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
};

bool link_vertex(int16_t t) { return t == 0 || t == 2 || t == 8; }
bool service_vertex(int16_t t) { return t == 1 || t == 3 || t == 5 || t == 7; }

// The first run of each owner among vertices lo..hi: consecutive records of
// the class, ownerless ones and other classes passed over.
struct Runs {
  struct Run {
    int32_t first = 0, last = 0, arc = 0;
    bool closed = false;
  };
  std::unordered_map<int32_t, Run> poly, service;
  void build(const RecordArray<Vtx>& v, int32_t lo, int32_t hi) {
    int32_t prev_poly = 0, prev_service = 0;
    for (int32_t i = lo; i <= hi; ++i) {
      const Vtx& x = v.data[i];
      if (x.OwnerID == 0) continue;
      if (link_vertex(x.VertexType)) {
        Run& arc = poly[x.OwnerID];
        if (arc.arc == 0) arc.arc = i;
        if (x.VertexType == 8) continue;
        step(poly, prev_poly, x.OwnerID, i);
      } else if (service_vertex(x.VertexType)) {
        step(service, prev_service, x.OwnerID, i);
      }
    }
  }

 private:
  static void step(std::unordered_map<int32_t, Run>& m, int32_t& prev, int32_t owner, int32_t i) {
    if (prev != 0 && prev != owner) m[prev].closed = true;
    prev = owner;
    Run& r = m[owner];
    if (r.closed) return;
    if (r.first == 0) r.first = i;
    r.last = i;
  }
};

template <class T>
bool grow(RecordArray<T>& a, int32_t n) {
  return resize_array(a, n);
}

}  // namespace

NV_EXPORT int32_t ModelAppend(const char* model, int16_t name_step, int16_t default_equation,
                              const char* default_pressure_units, int16_t renumber) {
  auto& r = records();
  const std::string src = model ? model : "";
  std::vector<Ndt> nodes;
  std::vector<Vtx> vertices;
  std::vector<Pdt> links;
  std::vector<Cdt> customers;
  if (load_records(src, ".ndt", kNdtRecordBytes, nodes) != Load::ok) return -2;
  const Load vl = load_records(src, ".vtx", kVtxRecordBytes, vertices);
  if (vl == Load::unreadable) return -4;
  if (load_records(src, ".pdt", kPdtRecordBytes, links) != Load::ok) return -2;
  if (load_records(src, ".cdt", kCdtRecordBytes, customers) == Load::unreadable) return -2;
  // A link naming a node the other model does not have makes its files
  // unusable: nothing is appended.
  const int32_t n_src = static_cast<int32_t>(nodes.size());
  for (const Pdt& p : links)
    if (p.FromNode < 1 || p.FromNode > n_src || p.ToNode < 1 || p.ToNode > n_src) return -2;

  // A value no setter of this model takes is not taken from the other's
  // files either (a NaN length once came in as it stood): nothing is
  // appended, and GetRecordPastRange names the record.
  if (past_range_records(nodes.data(), n_src, links.data(), int32_t(links.size()), customers.data(),
                         int32_t(customers.size()), vertices.data(), int32_t(vertices.size())) > 0)
    return kAppendPastRange;

  // Every identifier the append raises must stay an identifier: an append
  // that would pass the range is refused before anything changes.
  {
    const auto fits = [](int64_t base, int64_t add) { return base + add <= INT32_MAX; };
    bool ok = true;
    for (const Ndt& s : nodes) ok = ok && fits(r.max_node_id, s.InternalID);
    for (const Pdt& p : links)
      ok = ok && fits(r.max_link_id, p.InternalID) && (p.GroupID == 0 || fits(r.max_group_id, p.GroupID));
    for (const Vtx& v : vertices) {
      if (v.OwnerID == 0) continue;
      if (link_vertex(v.VertexType)) ok = ok && fits(r.max_link_id, v.OwnerID);
      if (service_vertex(v.VertexType)) ok = ok && fits(r.max_cust_id, v.OwnerID);
    }
    for (const Cdt& c : customers)
      ok =
          ok && (c.DataChanged < 0 || (fits(r.max_cust_id, c.InternalID) && fits(r.pdt.count, c.PipeRecord)));
    if (!ok) return -2;
  }

  const int32_t nodes0 = r.ndt.count, vtx0 = r.vtx.count, links0 = r.pdt.count, custs0 = r.cdt.count;
  const int64_t nodes1 = int64_t{nodes0} + n_src, vtx1 = int64_t{vtx0} + int64_t(vertices.size()),
                links1 = int64_t{links0} + int64_t(links.size()),
                custs1 = int64_t{custs0} + int64_t(customers.size());
  if (nodes1 >= INT32_MAX || vtx1 >= INT32_MAX || links1 >= INT32_MAX || custs1 >= INT32_MAX) return -1;
  std::vector<int32_t> map;
  try {
    map.assign(static_cast<size_t>(n_src) + 1, 0);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const int32_t keep_slots[7] = {r.ndt.slots, r.nxy.slots, r.vtx.slots, r.pdt.slots,
                                 r.pxy.slots, r.cdt.slots, r.cxy.slots};
  const bool grown = grow(r.ndt, int32_t(nodes1)) && grow(r.nxy, int32_t(nodes1)) &&
                     grow(r.vtx, int32_t(vtx1)) && grow(r.pdt, int32_t(links1)) &&
                     grow(r.pxy, int32_t(links1)) && grow(r.cdt, int32_t(custs1)) &&
                     grow(r.cxy, int32_t(custs1));
  if (!grown) {
    // Shrinking back only releases what was taken.
    resize_array(r.ndt, keep_slots[0] - 1), resize_array(r.nxy, keep_slots[1] - 1);
    resize_array(r.vtx, keep_slots[2] - 1), resize_array(r.pdt, keep_slots[3] - 1);
    resize_array(r.pxy, keep_slots[4] - 1), resize_array(r.cdt, keep_slots[5] - 1);
    resize_array(r.cxy, keep_slots[6] - 1);
    return -1;
  }

  const int32_t node_id0 = r.max_node_id, group0 = r.max_group_id, cust_id0 = r.max_cust_id,
                link_id0 = r.max_link_id;
  AppendOffsets& off = append_offsets();
  off = AppendOffsets{true, node_id0, link_id0, cust_id0, group0, {}};

  // 1. Nodes.
  NodeGrid grid;
  std::unordered_set<std::string> source_names;
  for (int32_t i = 1; i <= nodes0; ++i) grid.add(i, r.ndt.data[i].X, r.ndt.data[i].Y);
  // The names the appended nodes keep are not handed out as numbers either.
  if (renumber == 0)
    for (const Ndt& s : nodes) source_names.insert(std::string(s.Name, strnlen(s.Name, sizeof s.Name)));
  for (int32_t i = 1; i <= n_src; ++i) {
    const Ndt& s = nodes[i - 1];
    if (int32_t m = grid.find(r, s.X, s.Y, s.Name)) {
      map[i] = m;
      continue;
    }
    const int32_t n = ++r.ndt.count;
    map[i] = n;
    Ndt& d = r.ndt.data[n];
    d = s;
    d.InternalID += node_id0;
    if (d.InternalID > r.max_node_id) r.max_node_id = d.InternalID;
    // A number no node of either model bears (one named from 2,000,000,000
    // up never raises the counter, and the source's own names are numbers
    // too).
    // Judged by the store's index of names, which takes the new record in
    // under the source's name.
    if (renumber != 0 || first_node_named(std::string(d.Name, strnlen(d.Name, sizeof d.Name)).c_str(), n)) {
      const NodeNameWrite follow(n);
      const int32_t number = free_node_number(r.max_node_name, name_step, [&](const std::string& text) {
        return node_name_bearers(text.c_str()) != 0 || source_names.count(text) != 0;
      });
      std::snprintf(d.Name, sizeof d.Name, "%i", number);
    }
    raise_node_counter(d.Name);
    NXY& x = r.nxy.data[n];
    x.DrawState = -1;
    x.Highlight = 0;
    x.DisplayFlag = 0;
    x.Report = x.Solution = x.Active = x.Display = 0;
    // The other model's own nodes stay its own: only the loaded model's
    // nodes are merged onto.
  }

  // 2. Vertices.
  for (const Vtx& s : vertices) {
    Vtx& v = r.vtx.data[++r.vtx.count];
    v = s;
    v.Highlight = v.VertexMark = 0;
    if (v.OwnerID == 0) continue;
    if (link_vertex(v.VertexType))
      v.OwnerID += link_id0;
    else if (service_vertex(v.VertexType))
      v.OwnerID += cust_id0;
  }
  Runs runs;
  runs.build(r.vtx, vtx0 + 1, r.vtx.count);

  // 3. Links. One whose two ends merge onto one node would join that node
  // to itself: it keeps its record, so that the customers' supply mains
  // stay numbered, but deleted, and is named to the caller.
  off.left_out.clear();
  std::vector<char> left_out(links.size() + 1, 0);
  for (const Pdt& s : links) {
    const int32_t n = ++r.pdt.count;
    Pdt& p = r.pdt.data[n];
    p = s;
    p.FromNode = map[s.FromNode];
    p.ToNode = map[s.ToNode];
    if (p.FromNode == p.ToNode && p.DataChanged >= 0) {
      const Ndt& node = r.ndt.data[p.FromNode];
      off.left_out.push_back({s.InternalID, std::string(node.Name, strnlen(node.Name, sizeof node.Name))});
      left_out[size_t(n - links0)] = 1;
      p.DataChanged = -1;
      r.pxy.data[n] = PXY{};
      continue;
    }
    p.InternalID += link_id0;
    if (p.InternalID > r.max_link_id) r.max_link_id = p.InternalID;
    if (p.GroupID != 0) {
      p.GroupID += group0;
      if (p.GroupID > r.max_group_id) r.max_group_id = p.GroupID;
    }
    PXY& d = r.pxy.data[n];
    d.FirstVertex = d.LastVertex = d.Color = 0;
    d.LineThicknessInUse = d.LineStyleInUse = 0;
    d.SearchFilter = d.Highlight = 0;
    auto it = runs.poly.find(p.InternalID);
    if (p.GraphicLineStyle == 1 || p.GraphicLineStyle == 2) {
      const int32_t k = it == runs.poly.end() ? 0 : it->second.arc;
      if (k && (r.vtx.data[k].X != 0 || r.vtx.data[k].Y != 0)) {
        d.LastVertex = k;
        r.vtx.data[k].VertexType = 8;
      } else {
        p.GraphicLineStyle = 0;
      }
    } else if (p.GraphicLineStyle == 4) {
      if (it != runs.poly.end() && it->second.first != 0) {
        d.FirstVertex = it->second.first;
        d.LastVertex = it->second.last;
      } else {
        p.GraphicLineStyle = 0;
      }
    }
    d.DrawnLength = CalcPipeLength(n, 0);
    ApplyLinkFacility(default_equation, n);
    ApplyLinkFacilityToNodes(p.FromNode, p.ToNode, n, default_pressure_units);
  }

  // 4. Customers.
  for (const Cdt& s : customers) {
    const int32_t n = ++r.cdt.count;
    Cdt& c = r.cdt.data[n];
    c = s;
    CXY& d = r.cxy.data[n];
    if (c.DataChanged < 0) continue;
    c.InternalID += cust_id0;
    if (c.InternalID > r.max_cust_id) r.max_cust_id = c.InternalID;
    if (c.PipeRecord > 0) c.PipeRecord += links0;
    if (c.PipeRecord < 0 || c.PipeRecord > r.pdt.count) c.PipeRecord = 0;
    // A customer of a link left out is on no main.
    if (c.PipeRecord > links0 && left_out[size_t(c.PipeRecord - links0)]) c.PipeRecord = 0;
    if (c.X < -99999999 || c.X > 99999999 || c.Y < -99999999 || c.Y > 99999999) c.X = c.Y = 0;
    d.FirstVertex = d.LastVertex = 0;
    if (c.ServiceLineType == 4) {
      auto it = runs.service.find(c.InternalID);
      if (it != runs.service.end() && it->second.first != 0) {
        d.FirstVertex = it->second.first;
        d.LastVertex = it->second.last;
      } else {
        c.ServiceLineType = 0;
      }
    }
    d.UpdateMark = 1;
    d.Highlight = 0;
  }
  // The appended records are written straight into the arrays: the model
  // is marked here, for every caller.
  if (r.ndt.count != nodes0 || r.vtx.count != vtx0 || r.pdt.count != links0 || r.cdt.count != custs0)
    note_record_written();
  return 2;
}

NV_EXPORT int32_t GetAppendLeftOut(int32_t k, int32_t* link_id, char* node_name) {
  const auto& left = append_offsets().left_out;
  const auto count = static_cast<int32_t>(left.size());
  if (k >= 1 && k <= count) {
    const auto& [id, name] = left[static_cast<size_t>(k - 1)];
    if (link_id) *link_id = id;
    if (node_name) {
      const size_t n = std::min<size_t>(name.size(), 40);
      std::memcpy(node_name, name.data(), n);
      node_name[n] = '\0';
    }
  }
  return count;
}
