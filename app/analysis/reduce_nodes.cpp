/*
 * Joins pairs of plain pipes of one size at the node they share, pass after pass, and offers this
 * in a modal window. A pass first tabulates the pipes at each node and then walks the nodes in
 * number order, reading ends and lengths afresh because earlier joins change them. Customers are
 * moved to the kept pipe before a join and moved back if it is refused. The window reads the
 * length limit, converts arcs if asked, and passes a callback that shows the progress texts in its
 * status line.
 */
#include "analysis/reduce_nodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "analysis/analysis_seams.h"
#include "analysis/pipe_join.h"
#include "analysis/short_pipes.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "base/window_seams.h"
#include "editing/cust_loads.h"
#include "editing/undo_journal.h"
#include "editor/arc_pipes.h"
#include "lists/list_control.h"
#include "lists/unit_lists.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis {
namespace {

// The store call fills a text buffer as well as returning the number; here the text is dropped,
// while pdt_text drops the number.
double pdt(int32_t r, int32_t code) {
  char buf[300] = {0};
  return GetPdtVal(r, buf, code);
}
int32_t pdi(int32_t r, int32_t code) { return static_cast<int32_t>(pdt(r, code)); }
std::string pdt_text(int32_t r, int32_t code) {
  char buf[300] = {0};
  GetPdtVal(r, buf, code);
  return nv::shell::Buffer_To_Text(buf);
}
double ndt(int32_t r, int32_t code) {
  char buf[300] = {0};
  return GetNdtVal(r, buf, code);
}
double cdt(int32_t r, int32_t code) {
  char buf[300] = {0};
  return GetCdtVal(r, buf, code);
}

// One end's part of a customer's load, as a fraction of 1.
struct Share {
  int32_t node;
  double share;
};
// Where a customer's load sits on a main from `from` to `to`, by its node
// load application.
std::vector<Share> placed(int16_t application, int32_t from, int32_t to) {
  // Applications 1 to 3 give shares that add up to 1. Any other value gives an empty list, and the
  // load-moving loops in Reduce_Nodes then move nothing.
  switch (application) {
    case 1:
      return {{from, 1}};
    case 2:
      return {{to, 1}};
    case 3:
      return {{from, 0.5}, {to, 0.5}};
    default:
      return {};
  }
}

// Returns the customer records on a pipe, or an empty list when its item 22 is zero. If item 448
// of record 0 is 10, the buffer has 12 slots, and the count is held to 11 so that the range read
// from slot 1 cannot pass the end.
std::vector<int32_t> attached(int32_t pipe) {
  std::vector<int32_t> list;
  if (pdt(pipe, 22) == 0) return list;
  char none[64] = {};
  // The store lists them from slot 1.
  list.resize(size_t(std::max<int32_t>(int32_t(GetCdtVal(0, none, 448)), 0)) + 2);
  const int32_t n = std::clamp<int32_t>(GetAttachedCustomers(pipe, list.data()), 0, int32_t(list.size()) - 1);
  return std::vector<int32_t>(list.begin() + 1, list.begin() + 1 + n);
}

}  // namespace

// The limit applies to the two lengths together, and a sum equal to it is accepted: with 250,
// pipes of 100 and 150 join. The result's status holds the last text shown, even when no callback
// is given.
ReduceResult Reduce_Nodes(float max_length, int16_t no_load_only, int16_t keep_typed_nodes,
                          const std::function<void(const std::string&)>& status) {
  ReduceResult res;
  auto show = [&](const std::string& t) {
    res.status = t;
    if (status) status(t);
  };
  char buf[300] = {0};
  const int32_t N = static_cast<int32_t>(GetNdtVal(0, buf, 368));
  const int32_t P = static_cast<int32_t>(GetPdtVal(0, buf, 100));
  // Handed to each join and written back to the store after every pass, so it must stay one
  // variable for the whole run.
  int32_t V = static_cast<int32_t>(GetVtxVal(0, 807));
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;  // the whole run is one undo step
  int32_t pass = 0;
  std::vector<std::array<int32_t, 6>> links_at;
  std::vector<int16_t> count_at;
  std::vector<std::string> size_code;
  std::vector<char> removed;
  JoinsLeftOut left_out(N);
  for (;;) {
    ++pass;
    bool any = false;
    const std::string prefix = "Pass " + std::to_string(pass) + " - ";
    // Rebuilt on each pass because a join gives the kept pipe a new end node. Slot 0 takes the
    // ends that name node 0; the walk below starts at 1 and does not look at it.
    links_at.assign(size_t(N) + 1, {});
    count_at.assign(size_t(N) + 1, 0);
    size_code.assign(size_t(P) + 1, {});
    removed.assign(size_t(P) + 1, 0);
    for (int32_t p = 1; p <= P; ++p) {
      if (int16_t(GetPdtChanged(p)) >= 0) {
        size_code[size_t(p)] = pdt_text(p, 7);
        for (int32_t code : {81, 82}) {
          const int32_t n = pdi(p, code);
          if (n < 0 || n > N) continue;
          int16_t& c = count_at[size_t(n)];
          // A node with more than six pipes keeps a count above 2 and is
          // never taken.
          if (c < 6)
            links_at[size_t(n)][size_t(c++)] = p;
          else
            c = 7;
        }
      }
      if (p % 10 == 0) {
        show(prefix + "Creating Connectivity - " + std::to_string(p));
        nv::platform::process_events();
      }
    }
    for (int32_t i = 1; i <= N; ++i) {
      if (i % 10 == 0) {
        show(prefix + "Checking Connections - " + std::to_string(i));
        nv::platform::process_events();
      }
      // Exactly two pipe ends must meet here. A valve or regulator counts as well, so a node with
      // two pipes and a valve has three and is left alone.
      if (count_at[size_t(i)] != 2 || int16_t(GetNdtChanged(i)) < 0) continue;
      if (keep_typed_nodes != 0 && ndt(i, 371) != 0) continue;
      if (no_load_only != 0 && (ndt(i, 305) != 0 || ndt(i, 310) != 0 || ndt(i, 341) != 0)) continue;
      // The table was filled in pipe order, so the kept pipe is the one with the lower number.
      const int32_t K = links_at[size_t(i)][0], R = links_at[size_t(i)][1];
      // The table still names pipes that went earlier in this pass. With pipes 1, 2 and 3 in a
      // row, joining 1 and 2 removes 2; the node between 2 and 3 is then skipped, and the next
      // pass finds 1 and 3 there.
      if (removed[size_t(K)] || removed[size_t(R)]) continue;
      // Only pipes: a valve or regulator with its neighbour's size text
      // would otherwise vanish into the pipe.
      if (pdt(K, 4) != 0 || pdt(R, 4) != 0) continue;
      if (size_code[size_t(K)] != size_code[size_t(R)]) continue;
      if (pdt(R, 18) != 0) continue;
      const float length = static_cast<float>(pdt(R, 95)) + static_cast<float>(pdt(K, 95));
      if (length > max_length) continue;
      PipeJoin join;
      if (!Join_Vertex_Range(K, join.kept_first, join.kept_last) ||
          !Join_Vertex_Range(R, join.removed_first, join.removed_last))
        continue;
      const int32_t k_from = pdi(K, 81), k_to = pdi(K, 82), r_from = pdi(R, 81), r_to = pdi(R, 82);
      // The joined pipe runs from the kept pipe's far end through the node to the removed pipe's
      // far end. At node 5, a kept pipe 7 to 5 and a removed pipe 5 to 9 give 7 to 9 with nothing
      // reversed; a kept pipe 5 to 7 is reversed and gives the same ends.
      join.kept_reversed = k_from == i;
      join.removed_reversed = r_to == i;
      join.from = join.kept_reversed ? k_to : k_from;
      join.to = join.removed_reversed ? r_from : r_to;
      // Two pipes between the same two nodes would become a loop from a node to itself. A single
      // pipe with both ends on this node fills both table slots and is stopped here too.
      if (join.from == join.to) continue;
      if (const JoinDifference d = Join_Difference(K, R, true); d != JoinDifference::None) {
        left_out.count(i, d);
        continue;
      }
      join.kept = K, join.removed = R, join.node = i, join.length = length;
      const std::vector<int32_t> ck = attached(K), cr = attached(R);
      const int32_t customers = int32_t(ck.size() + cr.size());
      // R's customers name the kept pipe before R goes, so its deletion
      // leaves them where they are.
      for (int32_t c : cr) {
        nv::editor::Undo_Save_Cust(c, new_step, 0);
        SetCdtVal(c, 433, "", K);
      }
      const bool joined = Join_Pipes_At_Node(join, V, new_step, [&] {
        // Each customer's load placed by its application on the joined
        // pipe (A to B), the nodes journaled; what stays on node i is the
        // node's own.
        auto follow = [&](int32_t c, int32_t old_from, int32_t old_to) {
          const double load = nv::editor::cust_node_load(c);
          if (load == 0) return;
          const int16_t app = int16_t(cdt(c, 403));
          const int16_t df = cdt(c, 427) != 0 ? 1 : 0;
          // Moves each old share to each new share in proportion. Take a load of 10 with
          // application 3 on a removed pipe 5 to 9 that becomes 7 to 9: 2.5 goes from 5 to 7, 2.5
          // from 5 to 9 and 2.5 from 9 to 7. Node 5 loses 5, node 7 gains 5 and node 9 ends
          // unchanged.
          const auto before = placed(app, old_from, old_to), after = placed(app, join.from, join.to);
          for (const Share& b : before)
            for (const Share& a : after)
              if (b.node != a.node) nv::editor::Move_Node_Load(load * b.share * a.share, df, b.node, a.node, 1, new_step);
        };
        for (int32_t c : ck) follow(c, k_from, k_to);
        for (int32_t c : cr) follow(c, r_from, r_to);
        SetPdtVal(K, 22, "", customers);
        // Read after the customers' shares have been moved off, so a load still here belongs to
        // the node and is counted as lost with it.
        if (ndt(i, 305) != 0 || ndt(i, 310) != 0 || ndt(i, 341) != 0) ++res.loads_dropped;
      });
      if (!joined) {
        // Nothing was joined: R's customers name R again.
        for (int32_t c : cr) SetCdtVal(c, 433, "", R);
        ++res.refused;
        continue;
      }
      ++res.eliminated;
      removed[size_t(R)] = 1;
      any = true;
    }
    SetVtxVal(0, 807, V);
    // Another pass is made only if this one joined something, and the number of passes cannot
    // exceed the number of nodes, or one if there are none.
    if (!(any && pass < N)) break;
  }
  res.passes = pass;
  res.left_out = left_out.total();
  nv::shell::Set_Busy_Pointer(0);
  std::string text = "Node Reduction Complete - " + std::string(" ") + std::to_string(res.eliminated) +
                     " Nodes Eliminated...";
  if (res.loads_dropped > 0)
    text += " The Loads Of " + std::to_string(res.loads_dropped) + " Eliminated Nodes Were Removed With Them...";
  text += left_out.text();
  show(text);
  nv::shell::Set_Solution_State(0);
  return res;
}

// The texts are matched to the fields by position, so swapping two of them still compiles and puts
// them on the wrong controls.
SetReduceNodes::SetReduceNodes(QWidget* parent)
    : ReduceSettingsWindow(parent, {"SetReduceNodes", "Node Reduction Specifications...",
                                    "Maximum Combined Segment Length:",
                                    "Maximum Combined Pipe Segment Length - Type A Value",
                                    "Convert Arc Pipes To Polyline Pipes Before Processing",
                                    "Select To Automatically Convert All Arc Pipes To Polyline Pipes",
                                    "Only Combine Pipes Where Common Node Has No Load",
                                    "Select To Only Combine Pipes Where The Common Node Load Has No Load",
                                    "Status Of The Reduce Nodes Routine", "&Reduce",
                                    "Click To Proceed With The Node Reduction", nv::shell::kFormSetReduceNodes}) {
  Form_Load();
}

// Index 0 closes and repaints the drawing if the editor is open; any other index runs the
// reduction and leaves the window up with the result in its status line.
void SetReduceNodes::CMD_Click(int index) {
  const bool editor_open = nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0;
  if (index == 0) {
    if (editor_open) analysis_seams().Paint_Image(1, 0);
    done(QDialog::Accepted);
    return;
  }
  nv::shell::model_io_state().Model_Saved = 0;
  const float limit = Limit_Or_Refuse();
  // Zero means the limit was refused, so neither the arcs nor the pipes are touched.
  if (limit == 0) return;
  if (CK[0]->isChecked()) {
    // The arc conversion is an editor command, so a closed editor is shown first when a hook for
    // that is set.
    if (!editor_open)
      if (auto& show = nv::shell::window_seams().Show_Editor) show();
    int16_t repaint = 1;
    nv::editor::CMD_ArcsToPolys(repaint);
  }
  // The window always keeps typed nodes; only the no-load rule is left to the user.
  last = Reduce_Nodes(limit, CK[1]->isChecked() ? 1 : 0, 1,
                      [this](const std::string& t) { PNL->setText(QString::fromStdString(t)); });
}

void Show_SetReduceNodes() {
  auto& f = nv::shell::neighbour_seams().Main_Window;
  // Without a main window hook the dialog simply has no parent.
  SetReduceNodes d(f ? f() : nullptr);
  nv::shell::run_modal(d, [&] { d.CMD_Click(0); });
}

}  // namespace nv::analysis
