/*
 * Groups customers by the link they are attached to in a single pass, then answers one link at a
 * time from those groups.
 */
#include "editor/attached_customers.h"

#include "editing/edit_fields.h"
#include "editwin/store_counts.h"
#include "store/nv10gdi.h"

namespace nv::editor {

AttachedCustomers::AttachedCustomers() {
  for (int32_t c = 1, count = cust_count(); c <= count; ++c) {
    if (GetCdtChanged(c) < 0) continue;
    const int32_t main = cdi(c, 433);
    if (main > 0) by_main_[main].push_back(c);
  }
}

std::vector<int32_t> AttachedCustomers::of(int32_t link) const {
  std::vector<int32_t> out;
  auto it = by_main_.find(link);
  if (it == by_main_.end()) return out;
  const int32_t wanted = pdi(link, 22);
  int32_t with_units = 0;
  for (int32_t c : it->second) {
    out.push_back(c);
    // A count of 0 never equals the tally, which is at least 1 here, so the whole group is
    // returned.
    if (cdi(c, 421) > 0 && ++with_units == wanted) break;
  }
  return out;
}

}  // namespace nv::editor
