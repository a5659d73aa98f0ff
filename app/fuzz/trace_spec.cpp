// The trace settings files (nvtrace.ini, traceup.ini) and the store's
// section files that the trace results file is made from: one input split
// into the two settings and a section file, each read by its reader,
// and the results file written from that section file standing for all
// five, over the sample model. The fourth part gives the sample's links
// flows and turns some off, and starts a trace from a pipe or a customer:
// it lists its start link and what a walk along the flows from its start
// node reaches, as written out here.
#include <deque>
#include <set>
#include <vector>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/shell_globals.h"
#include "editor/trace_commands.h"
#include "editwin/store_counts.h"
#include "platform/fuzz/fuzz_input.h"

namespace {

double pd(int32_t k, int16_t item) { return GetPdtVal(k, nullptr, item); }
int32_t pdi(int32_t k, int16_t item) { return int32_t(pd(k, item)); }
int32_t far_end(int32_t k, int32_t n) { return pdi(k, 81) == n ? pdi(k, 82) : pdi(k, 81); }

// A link the walk may take from node n: on, alive, and with flow leaving
// n (downstream) or entering it (upstream).
bool candidate(int32_t k, int32_t n, bool down) {
  if (GetPdtChanged(k) == -1 || pdi(k, 6) != 0 || pdi(k, 81) == pdi(k, 82)) return false;
  const double signed_flow = (pdi(k, 81) == n ? 1.0 : -1.0) * pd(k, 12);
  return down ? signed_flow > 0 : signed_flow < 0;
}

// What a trace from `link` at `start` should list: the link, then every
// link a walk along the flows reaches from the start node (all paths), or
// the one path of the greatest flow at each node (primary), ending after
// the first regulator or compressor for the trace to the primary source.
std::vector<int32_t> walk_from(int32_t link, int32_t start, int style) {
  const int32_t links = nv::editor::pipe_count(), nodes = nv::editor::node_count();
  const bool down = style == 1 || style == 6, primary = style >= 6;
  // The start link is listed first, and may carry the walk on from the
  // start node as any other link does.
  std::vector<int32_t> out{link};
  std::vector<char> taken(size_t(links) + 1, 0), seen(size_t(nodes) + 1, 0);
  bool from_start = true;
  auto at = [&](int32_t n, auto&& each) {
    for (int32_t k = 1; k <= links; ++k)
      if (!taken[size_t(k)] && (pdi(k, 81) == n || pdi(k, 82) == n)) each(k);
  };
  std::deque<int32_t> queue{start};
  while (!queue.empty()) {
    const int32_t n = queue.front();
    queue.pop_front();
    if (n < 1 || n > nodes || seen[size_t(n)]) continue;
    seen[size_t(n)] = 1;
    if (GetNdtVal(n, nullptr, 360) != 0) continue;
    // Past the start node the start link is one the walk has taken.
    if (!from_start) taken[size_t(link)] = 1;
    from_start = false;
    int32_t best = 0;
    double best_flow = 0;
    at(n, [&](int32_t k) {
      if (!candidate(k, n, down)) return;
      if (primary) {
        const double f = std::fabs(pd(k, 12) * pd(k, 97));
        if (f > best_flow) best_flow = f, best = k;
        return;
      }
      taken[size_t(k)] = 1;
      if (k != link) out.push_back(k);
      queue.push_back(far_end(k, n));
    });
    if (!best) continue;
    taken[size_t(best)] = 1;
    if (best != link) out.push_back(best);
    if (style == 8 && (pdi(best, 4) == 1 || pdi(best, 4) == 2)) break;
    queue.push_back(far_end(best, n));
  }
  return out;
}

void check_link_start(std::string_view net) {
  const int32_t links = nv::editor::pipe_count();
  if (links < 1 || net.size() < 2) return;
  for (int32_t k = 1; k <= links; ++k) {
    if (size_t(k) + 1 >= net.size()) break;
    const auto b = static_cast<int8_t>(net[size_t(k) + 1]);
    SetPdtVal(k, 12, "", double(b / 4));
    SetPdtVal(k, 6, "", (b & 3) == 3 ? 1 : 0);
  }
  const int32_t link = 1 + int32_t(static_cast<uint8_t>(net[0]) % links);
  const auto pick = static_cast<uint8_t>(net[1]);
  static const int kStyles[] = {0, 1, 4, 6, 7, 8};
  const int style = kStyles[pick % 6];
  const int kind = 9 + (pick / 6) % 2;
  const int end = (pick / 12) % 3;
  const int32_t start = end == 0   ? nv::editor::Flow_Start_Node(link, style)
                        : end == 1 ? pdi(link, 81)
                                   : pdi(link, 82);
  if (start < 1 || start > nv::editor::node_count() || GetPdtChanged(link) == -1) return;
  std::ofstream(nv::fuzz::scratch_path("traceup.ini")) << style << "\n-1\n" << kind << "\n0\n0\n0\n0\n0\n";
  std::vector<int32_t> list(size_t(links) + 1, 0);
  if (CalcSystemTrace(start, 0, link, 1, list.data(), 0) < 0) return;
  const std::vector<int32_t> got(list.begin() + 1, list.begin() + 1 + list[0]);
  std::vector<int32_t> want = walk_from(link, start, style);
  bool same = got.size() == want.size() && !got.empty() && got.front() == link;
  if (same && style < 6) {
    // All paths: the same links, in whatever order the walk met them.
    std::vector<int32_t> a(got), b(want);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    same = a == b;
  } else if (same) {
    same = got == want;
  }
  if (!same) {
    std::fprintf(stderr, "trace style %d kind %d from link %d at node %d: %zu links listed, the walk %zu\n",
                 style, kind, int(link), int(start), got.size(), want.size());
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
  nv::shell::settings_globals().Settings_Folder = nv::fuzz::scratch_dir() + "/";
  // The store reads the trace settings from the same folder.
  SetGlobalGDI(nv::shell::settings_globals().Settings_Folder.c_str(), "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = nv::fuzz::split_parts(data, size, 4);
  const std::string spec = nv::fuzz::write_file("nvtrace.ini", parts[0]);
  const std::string up = nv::fuzz::write_file("traceup.ini", parts[1]);
  for (const char* name : {"trace.pip", "trace.cst", "trace.vlv", "trace.reg", "trace.sum"})
    nv::fuzz::write_file(name, parts[2]);
  nv::editor::TraceSpec s = nv::editor::Read_Trace_Spec(spec);
  nv::editor::Read_Trace_Up_Spec(up);
  nv::editor::Read_Section_Lines(nv::fuzz::scratch_path("trace.pip"));
  s.sections.fill(true);
  nv::editor::Write_Trace_Report(nv::fuzz::scratch_path("out.trc"), s, "Node - 1");
  check_link_start(parts[3]);
  return 0;
}
