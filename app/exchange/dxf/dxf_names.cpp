/*
 * Maps style numbers and pipe sizes to the block, line type and layer names of a drawing. The
 * first two are lookups in fixed tables, each with a fallback for a number that is not listed. The
 * layers come from one pass over the model's pipe records, whose result is then asked for the
 * layer of a single pipe. That result is a snapshot: pipes added or resized afterwards need a new
 * build.
 */
#include "exchange/dxf/dxf_names.h"

#include <map>
#include <unordered_map>

#include "base/text_conversion.h"
#include "store/nv10gdi.h"

namespace nv::exchange {

std::string Symbol_Block_Name(int16_t style) {
  static const std::map<int16_t, const char*> names = {
      {1, "NV_CIRCLE_HOLLOW"},   {-2, "NV_CIRCLE_HOLLOW"},   {2, "NV_CIRCLE_SOLID"},
      {-3, "NV_BOX_HOLLOW"},     {3, "NV_BOX_SOLID"},        {-4, "NV_SUN_HOLLOW"},
      {4, "NV_SUN_SOLID"},       {-5, "NV_TRIANGLE_HOLLOW"}, {5, "NV_TRIANGLE_SOLID"},
      {-6, "NV_STAR_HOLLOW"},    {6, "NV_STAR_SOLID"},       {-7, "NV_DIAMOND_HOLLOW"},
      {7, "NV_DIAMOND_SOLID"},   {-10, "NV_VALVE_HOLLOW"},   {10, "NV_VALVE_SOLID"},
      {-11, "NV_REG_HOLLOW"},    {11, "NV_REG_SOLID"},       {-14, "NV_NORTH_ARROW"},
      {12, "NV_CAP_STYLE1"},     {-16, "NV_CIRCLE_SLASHED"}, {13, "NV_CAP_STYLE2"},
      {-109, "NV_BOX_T"},        {106, "NV_SIZE_CHANGE"},    {-110, "NV_CIRCLE_X"},
      {-111, "NV_CIRCLE_X_LONG"}};
  auto it = names.find(style);
  return it == names.end() ? std::string() : it->second;
}

// The key must match exactly, so 1, 2.5 or any other number not in the table gives the continuous
// line.
std::string Line_Type_Name(double style) {
  static const std::map<double, const char*> names = {
      {2, "NV_DASHED"},         {3, "NV_DOTTED"},         {4, "NV_DASHDOT"},
      {5, "NV_DASH2DOT"},       {7, "NV_DASH3DOT"},       {11, "NV_SLASHRIGHT"},
      {12, "NV_CROSSED"},       {13, "NV_ZIGZAG"},        {14, "NV_TICKED"},
      {15, "NV_CIRCLE"},        {16, "NV_LONG_DASHED"},   {17, "NV_LONG_DASHDOT"},
      {18, "NV_LONG_DASH2DOT"}, {19, "NV_LONG_DASH3DOT"}, {20, "NV_LONG_DASHDOTDASH"},
      {21, "NV_SLASHLEFT"},     {22, "NV_DASHDASHDOT"}};
  auto it = names.find(style);
  return it == names.end() ? std::string("CONTINUOUS") : it->second;
}

// Each name that Line_Type_Name can return, apart from CONTINUOUS, needs an entry here, or a
// drawing that defines its own line types would refer to one it lacks. Add a new style in both
// places.
const std::vector<LineTypePattern>& line_type_patterns() {
  static const std::vector<LineTypePattern> p = {
      {"NV_DASHED", "Dashed __ __ __", {0.5, -0.25}},
      {"NV_DOTTED", "Dotted . . . .", {0, -0.25}},
      {"NV_DASHDOT", "Dash dot __ . __ .", {0.5, -0.25, 0, -0.25}},
      {"NV_DASH2DOT", "Dash two dots __ . . __", {0.5, -0.25, 0, -0.25, 0, -0.25}},
      {"NV_DASH3DOT", "Dash three dots __ . . . __", {0.5, -0.25, 0, -0.25, 0, -0.25, 0, -0.25}},
      {"NV_SLASHRIGHT", "Slashes right / / /", {0.25, -0.25}},
      {"NV_CROSSED", "Crossed -+-+-", {0.5, -0.1, 0, -0.1}},
      {"NV_ZIGZAG", "Zigzag /\\/\\", {0.2, -0.05}},
      {"NV_TICKED", "Ticked -|-|-", {0.5, -0.05, 0, -0.05}},
      {"NV_CIRCLE", "Circles -o-o-", {0.5, -0.2}},
      {"NV_LONG_DASHED", "Long dashed ____ ____", {1.0, -0.25}},
      {"NV_LONG_DASHDOT", "Long dash dot ____ .", {1.0, -0.25, 0, -0.25}},
      {"NV_LONG_DASH2DOT", "Long dash two dots ____ . .", {1.0, -0.25, 0, -0.25, 0, -0.25}},
      {"NV_LONG_DASH3DOT", "Long dash three dots ____ . . .", {1.0, -0.25, 0, -0.25, 0, -0.25, 0, -0.25}},
      {"NV_LONG_DASHDOTDASH", "Long dash dot dash ____ . __", {1.0, -0.25, 0, -0.25, 0.5, -0.25}},
      {"NV_SLASHLEFT", "Slashes left \\ \\ \\", {0.25, -0.25}},
      {"NV_DASHDASHDOT", "Dash dash dot __ __ .", {0.5, -0.25, 0.5, -0.25, 0, -0.25}},
  };
  return p;
}

// A record number outside the index, or one whose entry is 0, falls back to the plain "NV_PIPE"
// layer.
std::string PipeSizeLayers::layer(int32_t pipe) const {
  const int32_t k = pipe >= 0 && pipe < int32_t(index.size()) ? index[size_t(pipe)] : 0;
  return k > 0 ? "NV_PIPE_" + entries[size_t(k)] : "NV_PIPE";
}

PipeSizeLayers build_pipe_size_layers() {
  PipeSizeLayers out;
  // Entry 0 is a placeholder, which leaves index 0 free to mean "not listed".
  out.entries.push_back("");
  char none[64] = {};
  const int32_t n = int32_t(GetPdtVal(0, none, 100));
  out.index.assign(size_t(n) + 1, 0);
  std::unordered_map<std::string, int32_t> seen;
  for (int32_t j = 1; j <= n; ++j) {
    if (int16_t(GetPdtChanged(j)) < 0 || GetPdtVal(j, none, 4) != 0) continue;
    std::string code(41, '\0');
    GetPdtVal(j, code.data(), 7);
    code = nv::shell::Buffer_To_Text(code, 0);
    // The new entry's number is taken before it is appended, so it equals its later position.
    // Sizes A, B, A give entries 1 and 2 and the indexes 1, 2, 1.
    auto [it, added] = seen.emplace(code, int32_t(out.entries.size()));
    if (added) out.entries.push_back(code);
    out.index[size_t(j)] = it->second;
  }
  // Characters a layer name cannot hold, one for one.
  for (std::size_t k = 1; k < out.entries.size(); ++k)
    for (char& c : out.entries[k]) {
      // Runs after the sizes were told apart by their raw text, so the index is not affected. The
      // size 1/2" PE becomes 1_2I_PE.
      if (c == ' ' || c == '.' || c == '/' || c == '\\') c = '_';
      if (c == '"') c = 'I';
    }
  return out;
}

}  // namespace nv::exchange
