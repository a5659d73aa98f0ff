// Joining two pipes that meet end to end into one polyline pipe, and
// collapsing a selection's chains through two-pipe nodes.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace nv::editor {

void CMD_Join_Pipe(int32_t& first, int32_t& second, int16_t& new_step);
void Join_Pipe_Selection();

// The live links at every node, built once and kept up to date by the
// joins made through it: a sweep that joins at many nodes then walks the
// link array once, not once per node.
class LinkIndex {
 public:
  LinkIndex();
  // In link record order, as the store lists them.
  const std::vector<int32_t>& links(int32_t node) const;
  // Joins p and q (p survives); false when the join was refused.
  bool join(int32_t p, int32_t q, int16_t& new_step);

 private:
  std::unordered_map<int32_t, std::vector<int32_t>> links_;
};

}  // namespace nv::editor
