// The node-merge settings: the one layout of the named .nxi files and
// the last-used shpimp_n.ini and csvimp_n.ini, one value a line, CR LF,
// numbers with a "." whatever the user's regional settings. The dialog
// writes and reads it whole; the two merges take the values they use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::exchange {

inline constexpr int kNodeMergeRows = 99;

struct NodeMergeRow {
  int32_t code = 0;     // the node field; 0 none, -1 a source emptied
  std::string caption;  // the data item
  std::string source;   // a DBF field name, or a CSV column entry "<k> - <name>"
  bool assigned() const;
};

struct NodeMergeSpec {
  std::string fuzzy = "1";  // model length units, as typed
  std::string source_units, model_units;
  int16_t projection = 0;
  int16_t search = 0;  // 0 by name, 1 by place, -1 none chosen
  int16_t load = 1;    // 0 add, 1 replace, 2 the larger
  std::string scale = "1", shift_x = "0", shift_y = "0";
  int16_t negate_load = 0;
  std::vector<NodeMergeRow> rows = std::vector<NodeMergeRow>(kNodeMergeRows + 1);  // 1..99
};

// False when the file cannot be written.
bool write_node_merge_spec(const std::string& path, const NodeMergeSpec& spec);
// False when there is no file; a line that cannot be read keeps the value
// the spec holds, rows past the file's count are emptied.
bool read_node_merge_spec(const std::string& path, NodeMergeSpec& spec);

// The values a merge uses, read from a last-used file.
struct NodeMergeOptions {
  float tolerance = 0;  // model length units
  int16_t search = 0, load = 1;
  float scale = 1;
  double shift_x = 0, shift_y = 0;
  double load_sign = 1;
  std::vector<NodeMergeRow> rows;  // the assigned rows in row order
};
bool read_node_merge_options(const std::string& path, NodeMergeOptions& o);

// What a merge writes into a matched node, by the row's code: the text as a
// name or unit (with its factor), a number otherwise. X and Y come already
// placed by the merge; the base load is merged by the rule. False for a
// code that writes nothing, or a number its field cannot hold (the import
// log names the record and the field given, and the node keeps its value).
bool write_merged_node_value(int32_t node, int32_t code, const std::string& value, const NodeMergeOptions& o,
                             const std::string& record = {}, const std::string& field = {});

// Whether the place a record gives a matched node (x and y the texts of
// its X and Y, null where the record gives none: the node's own stands)
// lies within the model's coordinate limits, as the merge would place it;
// otherwise the log names the record and the limits, and the merge writes
// neither X nor Y: the node keeps its place, never moved past them.
bool merged_place_fits(int32_t node, const std::string* x, const std::string* y, const NodeMergeOptions& o,
                       const std::string& record);
// The same for a place the merge has read already (scaled and shifted).
bool merged_place_fits(double x, double y, const std::string& record);

// The label of a row's code in the run's note, "Field <code>" for another.
std::string node_merge_label(int32_t code, bool shapefile);

}  // namespace nv::exchange
