// Node reduction: wherever exactly two plain pipes of the same size meet at
// an ordinary node, the two become one polyline pipe through the node's
// place and the node goes, pass after pass. The customers of both pipes
// stay on the joined pipe with their loads placed on its ends. A run is one
// undo step. The window "Node Reduction Specifications..." keeps its
// settings in reducenode.ini, shared with the pipe combining window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "analysis/short_pipes.h"

namespace nv::analysis {

struct ReduceResult {
  int32_t eliminated = 0, passes = 0;
  int32_t refused = 0;       // joins the vertex array had no room for
  int32_t loads_dropped = 0;  // eliminated nodes whose own loads went with them
  int32_t left_out = 0;       // nodes kept because their two pipes differ
  std::string status;
};
// max_length in base length units. `status` receives the status texts.
ReduceResult Reduce_Nodes(float max_length, int16_t no_load_only, int16_t keep_typed_nodes,
                          const std::function<void(const std::string&)>& status = {});

class SetReduceNodes : public ReduceSettingsWindow {
 public:
  explicit SetReduceNodes(QWidget* parent = nullptr);
  ReduceResult last;
  void CMD_Click(int index) override;
};

// Editor command 177: the window, modal.
void Show_SetReduceNodes();

}  // namespace nv::analysis
