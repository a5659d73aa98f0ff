// Summaries of the selected nodes, customers or pipes: loads, flows,
// counts and extremes added up over the selection set, written as a plain
// text report and shown in the text viewer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editwin/editor_seams.h"

namespace nv::editor {

inline constexpr size_t kViewerTextLimit = 32000;

void Summarize_Selected_Nodes();
void Summarize_Selected_Cust();
void Summarize_Pipe_Selection();

// The per-link sums of the pipe summary's attached customers: for each
// link, the live customers that name it as their main, in record order,
// up to the link's own customer count (all of them when it is 0).
struct AttachedSums {
  double load = 0, units = 0;
  int32_t found = 0;
};
std::vector<AttachedSums> attached_sums(const std::vector<int32_t>& links);

void bind_summary_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods);

}  // namespace nv::editor
