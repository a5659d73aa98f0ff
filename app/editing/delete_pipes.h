// Pipe deletion: one link with what hangs on it (its orphaned end nodes,
// fitting rows, attribute record and customers, deleted or taken off), and
// the links of the current selection with a report of the counts.
#pragma once

#include <cstdint>
#include <vector>

namespace nv::editor {

void Delete_Pipe_Rec(int32_t& pipe, int16_t& journal, int16_t& orphan_nodes, int16_t& delete_customers,
                     int16_t& new_step, int16_t& take_off);
void Delete_Pipe_Selection(int16_t& ask, int16_t& journal, int16_t& new_step);

// While one lives, Delete_Pipe_Rec finds customers and orphaned end nodes
// in indexes made once, for runs that delete many pipes. Nothing but those
// deletions may change links, nodes or customers meanwhile.
class PipeDeletionBatch {
 public:
  PipeDeletionBatch();
  ~PipeDeletionBatch();
  PipeDeletionBatch(const PipeDeletionBatch&) = delete;
  PipeDeletionBatch& operator=(const PipeDeletionBatch&) = delete;
};

// The live customers whose main is the pipe, in record order (the whole
// list, whatever the pipe's own count says).
std::vector<int32_t> customers_on(int32_t pipe);

}  // namespace nv::editor
