// The names an exported drawing gives its symbol blocks, line types and
// pipe-size layers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::exchange {

// A symbol style (negative hollow) as its block name; empty for a style
// that has no block.
std::string Symbol_Block_Name(int16_t style);
// A line style as its line type; "CONTINUOUS" for a plain or unknown one.
std::string Line_Type_Name(double style);
// The pattern of each named line type (dashes above 0, gaps below, dots
// 0, in drawing units), for a drawing that defines its own line types.
struct LineTypePattern {
  const char* name;
  const char* description;
  std::vector<double> elements;
};
const std::vector<LineTypePattern>& line_type_patterns();

// The pipe sizes of the model in the order they first occur (pipes only,
// deleted ones left out), each made fit for a layer name, and the entry of
// every pipe record (0 not listed).
struct PipeSizeLayers {
  std::vector<std::string> entries;  // from index 1
  std::vector<int32_t> index;        // per pipe record
  std::string layer(int32_t pipe) const;
};
PipeSizeLayers build_pipe_size_layers();

}  // namespace nv::exchange
