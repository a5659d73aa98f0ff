// A grid over node positions for a batch of location searches on a model
// whose items do not move meanwhile (the model comparison matches every
// node and pipe of another model; an import finds the ends of each new
// pipe among the nodes it has made so far; an import of customers finds
// the customers already at each new one's place): each search looks at the
// nine cells around its point instead of every record, and still returns
// what the full scan returns. Nodes, links and customers appended since are
// taken in at the next search; fewer records than it knows turn it off.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace nv::store {

class LocationIndex {
 public:
  // Builds the grid for searches within `tolerance`; off for a tolerance
  // that is not a positive number.
  void begin(float tolerance);
  void end();
  // The candidates near (x, y), in ascending record order: nodes, or links
  // by their from-node. False when the index cannot answer (off, another
  // tolerance, fewer records than it knows, a point off the grid): scan all.
  bool nodes_near(double x, double y, float tolerance, std::vector<int32_t>& out);
  bool links_near(double x, double y, float tolerance, std::vector<int32_t>& out);
  bool custs_near(double x, double y, float tolerance, std::vector<int32_t>& out);

 private:
  bool usable(double x, double y, float tolerance, int64_t& cx, int64_t& cy);
  // Takes in the records appended since; false (and off) when it cannot.
  bool catch_up();
  void gather(const std::unordered_map<int64_t, std::vector<int32_t>>& grid, int64_t cx, int64_t cy,
              std::vector<int32_t>& out) const;
  bool active_ = false;
  float tolerance_ = 0;
  double cell_ = 0;
  int32_t nodes_ = 0, links_ = 0, custs_ = 0;
  std::unordered_map<int64_t, std::vector<int32_t>> node_cells_, link_cells_, cust_cells_;
};

LocationIndex& location_index();

}  // namespace nv::store
