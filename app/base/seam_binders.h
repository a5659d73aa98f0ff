// Hooks a lower room declares and a higher room fills. A room registers a
// binder once at start-up; the binder runs on the live hooks at once and
// again after every reset of them (tests reset hooks between cases), so a
// reset returns to what start-up wired, never to bare stand-ins.
#pragma once

#include <algorithm>
#include <vector>

namespace nv::base {

template <class Hooks>
std::vector<void (*)(Hooks&)>& binders() {
  static std::vector<void (*)(Hooks&)> list;
  return list;
}

// Runs every binder registered for these hooks; a hooks file's defaults end with it.
template <class Hooks>
void apply_binders(Hooks& hooks) {
  for (auto* b : binders<Hooks>()) b(hooks);
}

// Registers a binder (once) and applies it to the live hooks.
template <class Hooks>
void add_binder(void (*binder)(Hooks&), Hooks& live) {
  auto& list = binders<Hooks>();
  if (std::find(list.begin(), list.end(), binder) == list.end()) list.push_back(binder);
  binder(live);
}

}  // namespace nv::base
