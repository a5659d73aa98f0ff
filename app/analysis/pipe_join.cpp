#include "analysis/pipe_join.h"

#include <cstring>

#include "editing/delete_pipes.h"
#include "editing/edit_fields.h"
#include "editing/edit_pipes.h"
#include "editing/undo_journal.h"
#include "store/nv10gdi.h"

namespace nv::analysis {
namespace {

double pdt(int32_t r, int32_t code) {
  char buf[300] = {0};
  return GetPdtVal(r, buf, code);
}
double ndt(int32_t r, int32_t code) {
  char buf[300] = {0};
  return GetNdtVal(r, buf, code);
}
void set_pdt(int32_t r, int32_t code, double v) { SetPdtVal(r, code, "", v); }
int32_t block(int32_t first, int32_t last) { return first != 0 && last != 0 ? last - first + 1 : 0; }

std::string pdt_text(int32_t r, int32_t code) {
  char buf[300] = {0};
  GetPdtVal(r, buf, code);
  std::string t(buf, strnlen(buf, sizeof buf));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

constexpr const char* kDifferenceName[] = {"",          "Status",   "Flow Equation", "Efficiency", "Size",
                                           "Roughness", "Fittings", "Solve Setting", "Sizing"};
static_assert(std::size(kDifferenceName) == size_t(JoinDifference::Count));

}  // namespace

JoinDifference Join_Difference(int32_t K, int32_t R, bool compare_size) {
  auto differ = [&](std::initializer_list<int32_t> codes) {
    for (int32_t c : codes)
      if (pdt(K, c) != pdt(R, c)) return true;
    return false;
  };
  if (differ({6})) return JoinDifference::Status;
  if (differ({5})) return JoinDifference::Equation;
  if (differ({11})) return JoinDifference::Efficiency;
  // A code the tables lack is sized by its leading number in the pipe's
  // diameter units, with the pipe's own roughness. Pipes of other sizes are
  // joined only when the user allows it, and then take the kept one's.
  if (compare_size) {
    if (pdt_text(K, 7) != pdt_text(R, 7) || pdt_text(K, 49) != pdt_text(R, 49) || differ({92}))
      return JoinDifference::Size;
    if (differ({38})) return JoinDifference::Roughness;
  }
  // The kept pipe's equivalent length stands for both: the removed one's
  // would be lost.
  if (pdt(R, 19) != 0 || pdt(R, 18) != 0) return JoinDifference::Fittings;
  const PXY* xy = GetPXYAddress();
  if (xy && xy[K].Solution != xy[R].Solution) return JoinDifference::Solve;
  if (differ({8, 34, 17})) return JoinDifference::Sizing;
  return JoinDifference::None;
}

void JoinsLeftOut::count(int32_t node, JoinDifference why) {
  if (why == JoinDifference::None || node < 0 || size_t(node) >= counted_.size() || counted_[size_t(node)])
    return;
  counted_[size_t(node)] = 1;
  ++by_[size_t(why)];
  ++total_;
}

std::string JoinsLeftOut::text() const {
  if (total_ == 0) return "";
  std::string t = " " + std::to_string(total_) + (total_ == 1 ? " Join" : " Joins") +
                  " Left Out Where The Pipes Differ -";
  const char* sep = " ";
  for (size_t k = 1; k < by_.size(); ++k) {
    if (by_[k] == 0) continue;
    t += sep + std::string(kDifferenceName[k]) + " " + std::to_string(by_[k]);
    sep = ", ";
  }
  return t + "...";
}

bool Join_Vertex_Range(int32_t link, int32_t& first, int32_t& last) {
  first = last = 0;
  const int style = static_cast<int>(pdt(link, 28));
  if (style == 1 || style == 2) return false;
  if (style == 4) GetPXY(link, &first, &last);
  return true;
}

bool Join_Pipes_At_Node(const PipeJoin& j, int32_t& V, int16_t& new_step,
                        const std::function<void()>& before_node_goes) {
  const int32_t K = j.kept, R = j.removed, i = j.node;
  // Room for the new vertex block first, so a failed growth changes
  // nothing and no copy writes past the array.
  const int32_t n = 1 + block(j.kept_first, j.kept_last) + block(j.removed_first, j.removed_last);
  if (ReallocVtx(V + n) == 0) return false;
  // The count first: the journal keeps images only of records within it.
  SetVtxVal(0, 807, V + n);
  nv::editor::Undo_Save_Pipe(K, new_step, 0);
  const double factor = pdt(K, 94);
  set_pdt(K, 9, factor != 0 ? j.length / factor : j.length);
  set_pdt(K, 28, 4);
  set_pdt(K, 32, 1);
  set_pdt(K, 81, j.from);
  set_pdt(K, 82, j.to);
  if (j.kept_reversed) nv::editor::Reverse_Link_Results(K);
  {
    int32_t removed = R;
    int16_t journal = 1, orphans = 0, delete_customers = 0, take_off = 0;
    nv::editor::Delete_Pipe_Rec(removed, journal, orphans, delete_customers, new_step, take_off);
  }
  if (before_node_goes) before_node_goes();
  const double x = ndt(i, 321), y = ndt(i, 322), z = ndt(i, 313);
  DelNode(i);
  // Vertices: K's toward node i, the node itself, R's toward R's far end.
  // A killed vertex is journaled, so that an undo gives the pipes it
  // restores their vertices back alive.
  const int32_t owner = static_cast<int32_t>(pdt(K, 1));
  const int32_t start = V + 1;
  auto move = [&](int32_t from, bool set_owner) {
    nv::editor::Undo_Save_Vtx(from, new_step, 0);
    CopyVtx(from, ++V);
    if (set_owner) SetVtxVal(V, 801, owner);
    KillVtx(from);
  };
  auto run = [&](int32_t first, int32_t last, bool reversed, bool set_owner) {
    if (block(first, last) == 0) return;
    if (reversed)
      for (int32_t v = last; v >= first; --v) move(v, set_owner);
    else
      for (int32_t v = first; v <= last; ++v) move(v, set_owner);
  };
  run(j.kept_first, j.kept_last, j.kept_reversed, false);
  ++V;
  SetVtxVal(V, 801, owner);
  SetVtxVal(V, 802, 0);
  SetVtxVal(V, 803, x);
  SetVtxVal(V, 804, y);
  SetVtxVal(V, 805, z);
  nv::editor::Undo_Save_Vtx(V, new_step, 1);
  run(j.removed_first, j.removed_last, j.removed_reversed, true);
  SetVtxVal(0, 807, V);
  UpdatePXY(K, start, V, 0);
  // The joined pipe lies in the plan as its pieces did.
  nv::editor::measure_drawn_length(K, nv::editor::DrawnMeasure::Plan);
  return true;
}

}  // namespace nv::analysis
