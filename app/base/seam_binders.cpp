#include "base/seam_binders.h"

namespace nv::base {

std::vector<std::weak_ptr<const StandinName>>& standin_names() {
  static std::vector<std::weak_ptr<const StandinName>> names;
  return names;
}

std::vector<std::string> live_standins() {
  std::vector<std::string> out;
  for (const auto& w : standin_names())
    if (auto t = w.lock()) out.emplace_back(t->name);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace nv::base
