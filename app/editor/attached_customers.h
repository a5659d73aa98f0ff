// The customers attached to links as the store lists them for one link
// (live, in record order, up to the one that brings those with units to
// the link's customer count), for many links at once: one pass over the
// customers instead of one per link.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace nv::editor {

class AttachedCustomers {
 public:
  AttachedCustomers();
  std::vector<int32_t> of(int32_t link) const;

 private:
  std::unordered_map<int32_t, std::vector<int32_t>> by_main_;
};

}  // namespace nv::editor
