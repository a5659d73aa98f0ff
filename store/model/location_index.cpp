// The grid behind batches of location searches.
#include "store/model/location_index.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/export.h"
#include "store/model/exports_annotation.h"
#include "store/model/exports_records.h"
#include "store/model/records_state.h"

namespace nv::store {
namespace {

// Cells beyond this are left to the full scan, so a wild coordinate never
// overflows the cell number.
constexpr double kMaxCell = 1e9;

bool cell_of(double v, double size, int64_t& c) {
  const double q = std::floor(v / size);
  if (!std::isfinite(q) || std::fabs(q) > kMaxCell) return false;
  c = static_cast<int64_t>(q);
  return true;
}

int64_t key(int64_t cx, int64_t cy) { return cx * 4000000007LL + cy; }
// Beyond every key of a cell within kMaxCell.
constexpr int64_t kOffGrid = INT64_MIN;

}  // namespace

void LocationIndex::begin(float tolerance) {
  end();
  if (!(tolerance > 0) || !std::isfinite(tolerance)) return;
  tolerance_ = tolerance;
  // Cells twice the tolerance wide, so rounding at a cell's edge never
  // puts a point within the tolerance two cells away.
  cell_ = 2.0 * double(tolerance);
  nodes_ = links_ = custs_ = 0;
  active_ = true;
  catch_up();
}

bool LocationIndex::catch_up() {
  const auto& r = records();
  const int32_t nodes = std::min(r.ndt.count, r.ndt.slots - 1),
                links = std::min(r.pdt.count, r.pdt.slots - 1),
                custs = std::min(r.cdt.count, r.cdt.slots - 1);
  if (nodes < nodes_ || links < links_ || custs < custs_) {
    end();
    return false;
  }
  auto node_key = [&](int32_t i, int64_t& k) {
    int64_t cx, cy;
    if (!cell_of(r.ndt.data[i].X, cell_, cx) || !cell_of(r.ndt.data[i].Y, cell_, cy)) return false;
    k = key(cx, cy);
    return true;
  };
  for (int32_t i = nodes_ + 1; i <= nodes; ++i) {
    int64_t k;
    // A node off the grid could match any point: the index then stays off.
    if (!node_key(i, k)) {
      end();
      return false;
    }
    node_cells_[k].push_back(i);
  }
  for (int32_t l = links_ + 1; l <= links; ++l) {
    const int32_t from = r.pdt.data[l].FromNode;
    int64_t k;
    // A link without a valid from-node matches no location.
    if (from >= 1 && from <= nodes && node_key(from, k)) link_cells_[k].push_back(l);
  }
  for (int32_t c = custs_ + 1; c <= custs; ++c) {
    int64_t cx, cy;
    // A customer off the grid is looked at by every search.
    if (cell_of(r.cdt.data[c].X, cell_, cx) && cell_of(r.cdt.data[c].Y, cell_, cy))
      cust_cells_[key(cx, cy)].push_back(c);
    else
      cust_cells_[kOffGrid].push_back(c);
  }
  nodes_ = nodes, links_ = links, custs_ = custs;
  return true;
}

void LocationIndex::end() {
  active_ = false;
  node_cells_.clear();
  link_cells_.clear();
  cust_cells_.clear();
}

bool LocationIndex::usable(double x, double y, float tolerance, int64_t& cx, int64_t& cy) {
  if (!active_ || tolerance != tolerance_ || !catch_up()) return false;
  return cell_of(x, cell_, cx) && cell_of(y, cell_, cy);
}

void LocationIndex::gather(const std::unordered_map<int64_t, std::vector<int32_t>>& grid, int64_t cx,
                           int64_t cy, std::vector<int32_t>& out) const {
  out.clear();
  // Within the tolerance of a point lies only its own cell and the eight
  // around it.
  for (int64_t dx = -1; dx <= 1; ++dx)
    for (int64_t dy = -1; dy <= 1; ++dy) {
      auto it = grid.find(key(cx + dx, cy + dy));
      if (it != grid.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
  std::sort(out.begin(), out.end());
}

bool LocationIndex::nodes_near(double x, double y, float tolerance, std::vector<int32_t>& out) {
  int64_t cx, cy;
  if (!usable(x, y, tolerance, cx, cy)) return false;
  gather(node_cells_, cx, cy, out);
  return true;
}

bool LocationIndex::links_near(double x, double y, float tolerance, std::vector<int32_t>& out) {
  int64_t cx, cy;
  if (!usable(x, y, tolerance, cx, cy)) return false;
  gather(link_cells_, cx, cy, out);
  return true;
}

bool LocationIndex::custs_near(double x, double y, float tolerance, std::vector<int32_t>& out) {
  int64_t cx, cy;
  if (!usable(x, y, tolerance, cx, cy)) return false;
  gather(cust_cells_, cx, cy, out);
  if (auto it = cust_cells_.find(kOffGrid); it != cust_cells_.end()) {
    out.insert(out.end(), it->second.begin(), it->second.end());
    std::sort(out.begin(), out.end());
  }
  return true;
}

LocationIndex& location_index() {
  static LocationIndex index;
  return index;
}

}  // namespace nv::store

NV_EXPORT int32_t BeginLocationSearch(float tolerance) {
  nv::store::location_index().begin(tolerance);
  return 0;
}

NV_EXPORT int32_t EndLocationSearch() {
  nv::store::location_index().end();
  return 0;
}
