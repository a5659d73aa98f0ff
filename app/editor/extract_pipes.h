// Extracting the selected pipes, with their end nodes, fittings and
// vertices and on request their customers, into a model file set of its
// own; the open model stays open, and may lose the extracted items after.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nv::editor {

struct MethodCall;

// Over Selection_Set (element 0 the count); asks for everything it needs.
void Extract_Selected_Pipes();

// What a run wrote, and the open model's customers it wrote.
struct ExtractCounts {
  int32_t links = 0, nodes = 0, customers = 0, fittings = 0, vertices = 0;
  std::vector<int32_t> customers_written;
};
// Writes the selected links (with their customers when asked) as the model
// <name>, whole in a stage beside it; false, with nothing of the new set
// left and a model that stood there as it was, when a file could not be
// written whole or a rename failed. words: what could not be written and
// what became of a model that stood there, each line after a line break.
bool Write_Extracted_Model(const std::string& name, bool with_customers, ExtractCounts& counts,
                           std::string* words = nullptr);

void bind_extract_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
