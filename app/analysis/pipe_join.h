// Two pipes that meet at a node joined into one polyline pipe through the
// node's place: the kept pipe takes both ends, both lengths and the
// vertices of both with one at the node; the other pipe and the node go.
// Short pipe combining and node reduction both join this way, each with
// its own rules for which pairs qualify and what follows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nv::analysis {

struct PipeJoin {
  int32_t kept = 0, removed = 0, node = 0;
  int32_t from = 0, to = 0;  // the kept pipe's far end, the removed pipe's far end
  bool kept_reversed = false, removed_reversed = false;
  int32_t kept_first = 0, kept_last = 0, removed_first = 0, removed_last = 0;  // vertex ranges, 0 none
  float length = 0;  // both lengths, base units
};

// What two pipes met at a node may differ in that the solve reads for a
// pipe's drop: a join keeps the kept pipe's values for the whole length,
// so pipes that differ in any of them are never joined.
enum class JoinDifference { None, Status, Equation, Efficiency, Size, Roughness, Fittings, Solve, Sizing, Count };

// The first difference of two pipes that keeps them apart; the size code
// only when `compare_size`.
JoinDifference Join_Difference(int32_t kept, int32_t removed, bool compare_size);

// The joins left out because their pipes differ, counted once per node
// over all passes, and the words of the status line that say so.
class JoinsLeftOut {
 public:
  explicit JoinsLeftOut(int32_t nodes) : counted_(size_t(nodes > 0 ? nodes : 0) + 1, 0) {}
  void count(int32_t node, JoinDifference why);
  int32_t total() const { return total_; }
  // " N Joins Left Out Where The Pipes Differ - Status 1, ...", or "".
  std::string text() const;

 private:
  std::vector<char> counted_;
  std::array<int32_t, size_t(JoinDifference::Count)> by_{};
  int32_t total_ = 0;
};

// The vertex range of a pipe by its line style; false for an arc pipe.
bool Join_Vertex_Range(int32_t link, int32_t& first, int32_t& last);

// Journals and changes the kept pipe, deletes the removed one (journaled)
// and the node, and moves the vertices (journaled). `vertex_count` is the
// store's vertex count, advanced past the new block. `before_node_goes`
// runs after the removed pipe is gone and before the node is. False, with
// nothing changed, when the vertex array cannot grow.
bool Join_Pipes_At_Node(const PipeJoin& j, int32_t& vertex_count, int16_t& new_step,
                        const std::function<void()>& before_node_goes = {});

}  // namespace nv::analysis
