// The network trace: a walk from a node, link or customer along the solved
// flows, in all directions, or out to valves, flow control devices or
// regulators, as the trace dialogs' settings file asks. It colours
// what it reaches, fills the caller's list and writes the results files.
#include <cmath>
#include <cstdio>
#include <deque>
#include <new>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/num_text.h"
#include "store/model/annotation.h"
#include "store/model/exports_annotation.h"
#include "store/model/header_io.h"
#include "store/model/node_numbers.h"

using namespace nv::store;

namespace {

// A trace is a breadth-first walk over the links, steered by numbers read from a settings file.
// CalcSystemTrace reads them into a Spec, opens the results files, runs one Trace and then writes
// the totals and the caller's list. Inside Trace, run prepares the link lists and the start, walk
// takes nodes from the queue, and expand decides by style what happens to each link. A link handed
// to trace_link is painted, listed and walked through; one handed to report alone is written down
// but stops the walk. With a stop node, a walk along the flows is then followed back by stop_path.
struct Spec {
  int style = 0;
  // A negative colour leaves the network unpainted, except that walks along the flows paint their
  // links regardless.
  int32_t color = 0;
  bool results = false;
  // With 9 or 10 the trace starts from a link; other values start from the node alone.
  int start_kind = 8;
  bool highlight = false;
  // Indexed directly by the file code, hence six entries for codes 1 to 5.
  bool files[6] = {false, false, false, false, false, false};  // 1 pip 2 cst 3 vlv 4 sum 5 reg
};

// A file of the settings folder, whichever separator the folder uses.
std::string in_settings(const char* name) {
  std::string dir = records().settings_folder;
  for (char& c : dir)
    if (c == '\\') c = '/';
  // An empty folder gets no separator, which would turn the name into a path from the root.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + name;
}
std::string settings_file(const char* name) { return path_for_reading(in_settings(name).c_str()); }

// 0 read; else the code of the first line missing.
int32_t read_spec(bool update, Spec& s) {
  // The two files have different layouts, so the same failure code can stand for different lines;
  // -1 means that the file did not open.
  File f = open_read(settings_file(update ? "traceup.ini" : "nvtrace.ini").c_str(), false);
  if (!f) return -1;
  std::string line;
  auto next = [&](double& v) {
    if (!read_line(f.get(), line, 4096)) return false;
    v = nv::platform::vb_val(line);
    return true;
  };
  double v = 0;
  if (!next(v)) return -2;
  s.style = static_cast<int>(to_i64(v));
  if (!next(v)) return -2;
  s.color = to_i32(v);
  if (update) {
    if (!next(v)) return -3;
    s.start_kind = static_cast<int>(to_i64(v));
    if (!next(v)) return -4;
    s.highlight = v != 0;
    // These four lines must be present, but their values are dropped.
    for (int k = 5; k <= 8; ++k)
      if (!next(v)) return -4;
    return 0;
  }
  if (!next(v)) return -3;
  s.results = v != 0;
  if (!next(v)) return -4;  // a caption the store does not use
  if (!next(v)) return -4;
  s.start_kind = static_cast<int>(to_i64(v));
  if (!next(v)) return -4;
  s.highlight = v != 0;
  if (!next(v)) return -4;
  if (!next(v)) return -4;
  // A count followed by that many file codes: 2, 3, 4 asks for trace.vlv and trace.sum. Codes
  // outside 1 to 5 are passed over, but a count larger than the lines left fails with -4.
  const int64_t n = to_i64(v);
  for (int64_t k = 0; k < n; ++k) {
    if (!next(v)) return -4;
    const int64_t code = to_i64(v);
    if (code >= 1 && code <= 5) s.files[code] = true;
  }
  return 0;
}

// A file that was not asked for stays empty, and the writers test for that, so the walk runs the
// same with or without results.
struct Out {
  File pip, cst, vlv, sum, reg;
};

std::string trimmed_name(int32_t node) {
  auto& r = records();
  Ndt* n = (node >= 1 && node <= r.ndt.count) ? r.ndt.at(node) : nullptr;
  if (!n) return "";
  // The trim below changes the name in the record itself, so this object is made before it and
  // lives until the function returns.
  const NodeNameWrite follow(node);
  TrimRight(n->Name);
  return n->Name;
}

class Trace {
 public:
  explicit Trace(const Spec& s) : s_(s), r_(records()) {}

  int32_t run(int32_t start_node, int32_t stop_node, int32_t start_link, bool list_mode, bool blend,
              Out& out) {
    out_ = &out;
    list_mode_ = list_mode;
    const int32_t nn = std::min(r_.ndt.count, r_.ndt.slots - 1);
    nl_ = std::min(r_.pdt.count, r_.pdt.slots - 1);
    build_adjacency(nn);
    node_visited_.assign(static_cast<size_t>(nn) + 1, 0);
    node_queued_.assign(static_cast<size_t>(nn) + 1, 0);
    link_visited_.assign(static_cast<size_t>(nl_) + 1, 0);
    link_traced_.assign(static_cast<size_t>(nl_) + 1, 0);
    list_.clear();
    // Styles 0 and 4 follow the links that bring flow to a node, 1 those that take it away. 6, 7
    // and 8 follow just the strongest one, 6 downstream and the other two upstream. The remaining
    // styles ignore flow.
    flow_ =
        s_.style == 0 || s_.style == 1 || s_.style == 4 || s_.style == 6 || s_.style == 7 || s_.style == 8;
    down_ = s_.style == 1 || s_.style == 6;
    primary_ = s_.style == 6 || s_.style == 7 || s_.style == 8;
    start_facility_ = link_ok(start_link) ? r_.pdt.data[start_link].FacilityType : 0;
    const bool device_walk = s_.style == 3 || s_.style == 5 || s_.style == 20 || s_.style == 21;
    int32_t start = start_node;
    int32_t expand_once = 0;
    const bool link_start = (s_.start_kind == 9 || s_.start_kind == 10) && link_ok(start_link);
    int32_t extra = 0;
    if (link_start) {
      const Pdt& p = r_.pdt.data[start_link];
      // Start kind 10 adds one to the returned count, which is therefore higher than the number of
      // links traced.
      if (s_.start_kind == 10) {
        extra = 1;
        if (device_walk) start = p.FromNode;
      }
      // compare_ is the trace mark that painting may cover instead of blending with. It has to be
      // read before color_link below, which can change the mark.
      compare_ = 0;
      if (s_.start_kind == 9 && r_.pxy.data[start_link].TraceColor != 0)
        compare_ = blend ? s_.color : r_.pxy.data[start_link].TraceColor;
      first_done_ = true;
      if (s_.color >= 0) color_link(start_link);
      ++count_;
      append(start_link);
      // Reporting the start link marks it visited, so the walk does not list it a second time.
      report(start_link, start);
      const auto valve = [&](int32_t n) { return valve_node(n, s_.style == 5 ? 2 : 1); };
      if (s_.style == 3 || s_.style == 20 || s_.style == 5) {
        const bool va = valve(p.FromNode), vb = valve(p.ToNode);
        // With a valve node at one end the walk sets out from the other end; starting on the valve
        // node would stop it at once.
        if (va != vb) {
          start = va ? p.ToNode : p.FromNode;
        } else if (va && vb) {
          // Both ends are valve nodes, so in style 3 the start node may be passed this once.
          expand_once = start;
          if (s_.style == 5) only_link_of_start_ = start_link;
        }
      }
    }
    if (start >= 1 && start <= nn) queue_.push_back(start);
    // A walk along the flows goes from the start node alone: past the start
    // link only where its flow carries the walk on from there (a customer
    // whose load stands at the link's downstream end, traced upstream). A
    // walk in all directions goes on past both of its ends.
    if (link_start && !device_walk) {
      if (flow_)
        carried_start_link_ = start_link;
      else
        enqueue(far_node(start_link, start));
    }
    start_node_ = start;
    // Marking the stop node as visited keeps the walk from going beyond it, while links that lead
    // to it are still traced.
    if (stop_node >= 1 && stop_node <= nn) node_visited_[stop_node] = 1;
    walk(expand_once, start);
    // This clears the visited marks, so it has to follow the walk. The returned count remains that
    // of the whole walk, not of the path.
    if (flow_ && stop_node >= 1 && stop_node <= nn) stop_path(stop_node);
    return count_ + extra;
  }

  const std::vector<int32_t>& listed() const { return list_; }
  // Totals for trace.sum, added up during the walk and read by the caller afterwards.
  int32_t pipes = 0, customers = 0, devices = 0, off = 0;

 private:
  bool link_ok(int32_t k) const { return k >= 1 && k <= nl_; }
  bool deleted(const Pdt& p) const { return p.DataChanged == -1; }
  bool valve_node(int32_t n, int min_type) const {
    if (n < 1 || n > r_.ndt.count) return false;
    const int t = r_.ndt.data[n].HydraulicType;
    return min_type == 2 ? t == 2 : (t == 1 || t == 2);
  }

  // Every link on both of its nodes' lists, however many a node has.
  void build_adjacency(int32_t nn) {
    // The links of node i end up in adj_ from start_[i] up to, not including, start_[i + 1].
    // Counts go in one place higher so that the running sum yields starts: two links at node 1 and
    // three at node 2 give starts 0, 2 and 5 for nodes 1 to 3.
    start_.assign(static_cast<size_t>(nn) + 2, 0);
    for (int32_t k = 1; k <= nl_; ++k) {
      const Pdt& p = r_.pdt.data[k];
      if (p.FromNode >= 1 && p.FromNode <= nn) ++start_[p.FromNode + 1];
      if (p.ToNode >= 1 && p.ToNode <= nn) ++start_[p.ToNode + 1];
    }
    for (int32_t i = 1; i <= nn + 1; ++i) start_[i] += start_[i - 1];
    adj_.assign(static_cast<size_t>(start_[nn + 1]), 0);
    // A moving copy of the starts, as start_ itself must stay intact for the walk. Filling by
    // record number keeps each node's links in record order, which decides ties.
    std::vector<int32_t> fill(start_.begin(), start_.end() - 1);
    for (int32_t k = 1; k <= nl_; ++k) {
      const Pdt& p = r_.pdt.data[k];
      if (p.FromNode >= 1 && p.FromNode <= nn) adj_[fill[p.FromNode]++] = k;
      if (p.ToNode >= 1 && p.ToNode <= nn) adj_[fill[p.ToNode]++] = k;
    }
  }

  // A node that is neither end gets FromNode, and a link from a node to itself leads back to that
  // node.
  int32_t far_node(int32_t k, int32_t node) const {
    const Pdt& p = r_.pdt.data[k];
    return p.FromNode == node ? p.ToNode : p.FromNode;
  }

  void enqueue(int32_t n) {
    // Link records may name nodes outside the array, so the number is checked before it is used as
    // an index.
    if (n < 1 || n >= static_cast<int32_t>(node_visited_.size())) return;
    if (node_visited_[n] || node_queued_[n]) return;
    node_queued_[n] = 1;
    queue_.push_back(n);
  }

  void append(int32_t k) {
    if (list_mode_) list_.push_back(k);
  }

  static int32_t blend(int32_t a, int32_t b) { return blend_trace_colors(a, b); }

  void paint(int32_t& color, int32_t& trace) const {
    // A mark is the colour plus one, so that colour 0 differs from no mark: colour 255 is stored
    // as 256. A foreign mark is left in place, and later traces blend with that first colour
    // again.
    if (trace != 0 && trace != compare_) {
      color = blend(s_.color, trace - 1);
    } else {
      color = s_.color;
      trace = s_.color + 1;
    }
  }
  void color_link(int32_t k) {
    // Links turned off keep their colour even when they are reported.
    if (r_.pdt.data[k].Status != 0) return;
    PXY& d = r_.pxy.data[k];
    paint(d.Color, d.TraceColor);
  }
  template <class F>
  void each_customer(int32_t k, F f) {
    const int32_t want = r_.pdt.data[k].CustomerCount;
    if (want <= 0) return;
    // The index is built on first use, so a trace that neither lists nor paints customers does not
    // pay for it.
    if (cust_index_.empty()) build_customer_index();
    int32_t done = 0;
    for (int32_t i = cust_start_[k]; i < cust_start_[k + 1] && done < want; ++i, ++done) f(cust_index_[i]);
  }
  void build_customer_index() {
    const int32_t nc = std::min(r_.cdt.count, r_.cdt.slots - 1);
    cust_start_.assign(static_cast<size_t>(nl_) + 2, 0);
    for (int32_t c = 1; c <= nc; ++c) {
      const Cdt& cu = r_.cdt.data[c];
      if (cu.DataChanged != -1 && cu.PipeRecord >= 1 && cu.PipeRecord <= nl_)
        ++cust_start_[cu.PipeRecord + 1];
    }
    for (int32_t i = 1; i <= nl_ + 1; ++i) cust_start_[i] += cust_start_[i - 1];
    // The spare entry keeps the index non-empty even without customers; otherwise each call would
    // build it again.
    cust_index_.assign(static_cast<size_t>(cust_start_[nl_ + 1]) + 1, 0);
    std::vector<int32_t> fill(cust_start_.begin(), cust_start_.end() - 1);
    for (int32_t c = 1; c <= nc; ++c) {
      const Cdt& cu = r_.cdt.data[c];
      // This must be the same test as in the counting loop above, or the entries would run into
      // the next link's range.
      if (cu.DataChanged != -1 && cu.PipeRecord >= 1 && cu.PipeRecord <= nl_)
        cust_index_[fill[cu.PipeRecord]++] = c;
    }
  }
  void color_customer(int32_t c) {
    if (CXY* d = r_.cxy.at(c)) paint(d->Color, d->TraceColor);
  }

  void line(File& f, const std::string& s) {
    if (f) std::fputs(s.c_str(), f.get());
  }

  void report(int32_t k, int32_t node) {
    // Links are met from both ends, so this guard is what keeps totals and file lines to one per
    // link.
    if (link_visited_[k]) return;
    link_visited_[k] = 1;
    const Pdt& p = r_.pdt.data[k];
    const bool off_link = p.Status != 0;
    ++pipes;
    customers += std::max<int32_t>(0, p.CustomerCount);
    const bool device = (s_.style == 20 || s_.style == 21) ? p.HydraulicType == 1
                                                           : (p.HydraulicType >= 1 && p.HydraulicType <= 3);
    if (device) ++devices;
    if (off_link) ++off;
    line(out_->pip, std::to_string(k) + "\n");
    const bool paint_customers = s_.highlight && s_.color >= 0;
    if (out_->cst) {
      bool any = false;
      each_customer(k, [&](int32_t c) {
        line(out_->cst, std::to_string(c) + "\n");
        any = true;
        if (paint_customers) color_customer(c);
      });
      if (any || p.CustomerCount > 0) line(out_->cst, "0\n");
    } else if (paint_customers) {
      each_customer(k, [&](int32_t c) { color_customer(c); });
    }
    const std::string ends = "   From: " + trimmed_name(p.FromNode) + "   To: " + trimmed_name(p.ToNode);
    const std::string id = std::to_string(p.InternalID);
    if (off_link)
      line(out_->vlv, "Turned Off Element - ID: " + id + ends + "\n");
    else if (p.HydraulicType == 1)
      line(out_->vlv, "Regulator - ID: " + id + ends + "\n");
    else if (p.HydraulicType == 2)
      line(out_->vlv, "Compressor - ID: " + id + ends + "\n");
    else if (p.HydraulicType == 3)
      line(out_->vlv, "Valve - ID: " + id + ends + "\n");
    if ((s_.style == 20 || s_.style == 21) && p.HydraulicType == 1) {
      if (off_link) {
        // A regulator turned off is written whichever side it is met from; a working one needs the
        // walk to arrive at its ToNode.
        line(out_->reg, "Turned Off Element - ID: " + id + ends + "\n");
      } else if (node == p.ToNode) {
        std::string set;
        // For a regulator, Length and LengthUnits supply the set pressure written here.
        append_fixed(set, p.Length);
        set.resize(set.size() - std::strlen(kLineEnd));  // the number alone
        std::string units(p.LengthUnits, strnlen(p.LengthUnits, sizeof p.LengthUnits));
        trim_right(units);
        line(out_->reg, "Regulator - ID: " + id + ends + "   Set P = " + set + " " + units + "\n");
      }
    }
  }

  void trace_link(int32_t k, int32_t node) {
    ++count_;
    // The first link reached settles compare_ for the whole trace, and must do so before it is
    // painted. A link start has settled it already.
    if (!first_done_) {
      first_done_ = true;
      const int32_t t = r_.pxy.data[k].TraceColor;
      compare_ = t != 0 ? (blend_flag_ ? s_.color : t) : 0;
    }
    if (flow_ || s_.color >= 0) color_link(k);
    append(k);
    // Kept apart from link_visited_, which also marks skipped links: stop_path may go back only
    // along links the walk really took.
    link_traced_[k] = 1;
    enqueue(far_node(k, node));
    report(k, node);
  }

  void walk(int32_t expand_once, int32_t start) {
    while (!queue_.empty()) {
      const int32_t node = queue_.front();
      queue_.pop_front();
      // The start node enters the queue without a queued mark and may be there twice, and the stop
      // node is marked in advance.
      if (node_visited_[node]) continue;
      node_visited_[node] = 1;
      // A node turned off is reached but not passed.
      if (r_.ndt.data[node].HydraulicStatus != 0) continue;
      if ((s_.style == 3 || s_.style == 5) && valve_node(node, s_.style == 5 ? 2 : 1)) {
        ++devices;
        line(out_->vlv, "Valve Node - Node Number: " + std::to_string(node) +
                            "   Valve Number: " + trimmed_name(node) + "\n");
        if (!(node == start && expand_once == start)) continue;
      }
      if (expand(node, node == start && only_link_of_start_ != 0)) return;
    }
  }

  // True when the walk ends here (style 8 at its first device).
  bool expand(int32_t node, bool only_start_link) {
    const bool all_dirs = !flow_;
    int32_t best = 0;
    double best_flow = 0;
    for (int32_t i = start_[node]; i < start_[node + 1]; ++i) {
      const int32_t k = adj_[i];
      if (only_start_link && k != only_link_of_start_) continue;
      // The start link, listed already, may still carry the walk on from
      // the start node.
      const bool carried = k == carried_start_link_ && node == start_node_;
      if (link_visited_[k] && !carried) continue;
      const Pdt& p = r_.pdt.data[k];
      const PXY& d = r_.pxy.data[k];
      if (!all_dirs) {
        // Marked without a report, so it appears in no total or file.
        if (deleted(p) || p.Status != 0) {
          link_visited_[k] = 1;
          continue;
        }
        // Positive when flow leaves this node: a rate of 50 from node 3 to node 7 is +50 at 3 and
        // -50 at 7. A link without flow is followed in neither direction.
        const double signed_flow = (p.FromNode == node ? 1.0 : -1.0) * p.FlowRate;
        if (!(down_ ? signed_flow > 0 : signed_flow < 0)) continue;
        if (!primary_) {
          // The start link is counted and listed already, so only its far node is added.
          if (carried)
            enqueue(far_node(k, node));
          else
            trace_link(k, node);
          continue;
        }
        // The factor makes links with different flow units comparable. Of equal flows, the first
        // in record order stays.
        const double f = std::fabs(double(p.FlowRate) * p.FlowUnitsFactor);
        if (f > best_flow) best_flow = f, best = k;
        continue;
      }
      if (deleted(p)) {
        link_visited_[k] = 1;
        continue;
      }
      if (s_.style == 2) {
        if (p.Status != 0) {
          link_visited_[k] = 1;
        } else if (d.Report != 0) {
          trace_link(k, node);
        } else {
          link_visited_[k] = 1;
        }
        continue;
      }
      if (d.Report == 0) {
        link_visited_[k] = 1;
        continue;
      }
      const bool off_link = p.Status != 0;
      if (s_.style == 21 && !off_link && p.FacilityType != start_facility_) return false;
      bool traced;
      // Style 21 stops at links turned off, style 20 also at regulators, and styles 3 and 5 at
      // compressors and valves as well.
      if (s_.style == 21)
        traced = !off_link;
      else if (s_.style == 20)
        traced = !off_link && p.HydraulicType != 1;
      else
        traced = !off_link && !(p.HydraulicType >= 1 && p.HydraulicType <= 3);
      if (traced)
        trace_link(k, node);
      else
        report(k, node);
    }
    // The strongest link is known only once all links of the node have been compared, so it is
    // followed after the loop.
    if (best) {
      if (best == carried_start_link_ && node == start_node_)
        enqueue(far_node(best, node));
      else
        trace_link(best, node);
      const int16_t t = r_.pdt.data[best].HydraulicType;
      // The device that ends a style 8 walk has itself been traced before the walk stops.
      if (s_.style == 8 && (t == 1 || t == 2)) return true;
    }
    return false;
  }

  // From the stop node back along the traced links against the walk: in
  // list mode the list becomes that path.
  void stop_path(int32_t stop) {
    // link_traced_ is left alone, since it holds the result of the walk that is followed back
    // here.
    std::fill(node_visited_.begin(), node_visited_.end(), 0);
    std::fill(node_queued_.begin(), node_queued_.end(), 0);
    std::fill(link_visited_.begin(), link_visited_.end(), 0);
    queue_.clear();
    std::vector<int32_t> path;
    queue_.push_back(stop);
    node_queued_[stop] = 1;
    while (!queue_.empty()) {
      const int32_t node = queue_.front();
      queue_.pop_front();
      int32_t best = 0;
      double best_flow = 0;
      for (int32_t i = start_[node]; i < start_[node + 1]; ++i) {
        const int32_t k = adj_[i];
        if (!link_traced_[k] || link_visited_[k]) continue;
        const Pdt& p = r_.pdt.data[k];
        const double signed_flow = (p.FromNode == node ? 1.0 : -1.0) * p.FlowRate;
        // The reverse of the walk's own test. A link without flow passes it but cannot beat a best
        // of 0, so it is never chosen.
        if (!(down_ ? signed_flow <= 0 : signed_flow >= 0)) continue;
        link_visited_[k] = 1;
        if (std::fabs(p.FlowRate) > best_flow) best_flow = std::fabs(p.FlowRate), best = k;
      }
      if (!best) continue;
      // One link per node makes a single chain, in order from the stop node back: a walk through
      // links 3, 8, 5 is listed as 5, 8, 3.
      path.push_back(best);
      const int32_t far = far_node(best, node);
      // Keeps a loop in the network from sending the path round without end.
      if (!node_queued_[far]) {
        node_queued_[far] = 1;
        queue_.push_back(far);
      }
    }
    if (list_mode_) list_ = path;
  }

 public:
  // To be set before run, since trace_link reads it at the first link.
  bool blend_flag_ = false;

 private:
  // A reference, so the Spec has to outlive the trace.
  const Spec& s_;
  std::vector<int32_t> list_;
  RecordStore& r_;
  Out* out_ = nullptr;
  bool list_mode_ = false, flow_ = false, down_ = false, primary_ = false, first_done_ = false;
  int32_t nl_ = 0, count_ = 0, compare_ = 0, start_facility_ = 0, only_link_of_start_ = 0;
  int32_t carried_start_link_ = 0, start_node_ = 0;
  std::vector<int32_t> start_, adj_, cust_start_, cust_index_;
  std::vector<uint8_t> node_visited_, node_queued_, link_visited_, link_traced_;
  std::deque<int32_t> queue_;
};

File open_result(const char* name) {
  return open_write(path_for_writing(in_settings(name).c_str()).c_str(), false);
}

}  // namespace

NV_EXPORT int32_t CalcSystemTrace(int32_t start_node, int32_t stop_node, int32_t start_link,
                                  int16_t update_spec, int32_t* list, int16_t blend) {
  Spec s;
  // A failed read returns its code before a file is opened or a link painted.
  if (int32_t e = read_spec(update_spec != 0, s)) return e;
  if (update_spec != 0) s.results = false;
  Out out;
  if (s.results) {
    // Every file is opened before anything is coloured, trace.sum too.
    struct Want {
      int code;
      const char* name;
      File* f;
    } wants[] = {{1, "trace.pip", &out.pip},
                 {2, "trace.cst", &out.cst},
                 {3, "trace.vlv", &out.vlv},
                 {5, "trace.reg", &out.reg},
                 {4, "trace.sum", &out.sum}};
    for (Want& w : wants) {
      if (!s.files[w.code]) continue;
      *w.f = open_result(w.name);
      if (!*w.f) return -2;
    }
  }
  int32_t count = 0;
  std::vector<int32_t> listed;
  Trace t(s);
  t.blend_flag_ = blend != 0;
  try {
    // Links are collected only when the caller passes a list and asks for the update form.
    count = t.run(start_node, stop_node, start_link, update_spec != 0 && list != nullptr, blend != 0, out);
    listed = t.listed();
  } catch (const std::bad_alloc&) {
    // Links painted before memory ran out stay painted, and trace.sum below still receives the
    // totals reached so far.
    count = -6;
  }
  if (out.sum) {
    std::string sum = "Pipes Found: " + std::to_string(t.pipes) + "\n" +
                      "Customers Found: " + std::to_string(t.customers) + "\n" +
                      "Control Devices Found: " + std::to_string(t.devices) + "\n" +
                      "Turned 'Off' Elements: " + std::to_string(t.off) + "\n";
    std::fputs(sum.c_str(), out.sum.get());
  }
  if (list && update_spec != 0 && count >= 0) {
    // The list holds one entry per link at most.
    const size_t n = std::min(listed.size(), static_cast<size_t>(std::max(0, records().pdt.count)));
    // Entries start at 1 and the first slot holds their number: links 12 and 15 come back as 2,
    // 12, 15. The caller's array therefore needs one slot more than there are links.
    for (size_t i = 0; i < n; ++i) list[i + 1] = listed[i];
    list[0] = static_cast<int32_t>(n);
  }
  return count;
}
