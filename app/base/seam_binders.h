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

#include <memory>
#include <string>
#include <utility>

namespace nv::base {

// A hook's stand-in, until the routine it stands for is bound: it behaves
// as the lambda it wraps and keeps its name alive while it is in place, so
// the program can list the hooks that start-up left on their stand-ins.
struct StandinName {
  const char* name;
};
std::vector<std::weak_ptr<const StandinName>>& standin_names();

template <class F>
auto standin(const char* name, F f) {
  auto token = std::make_shared<const StandinName>(StandinName{name});
  auto& names = standin_names();
  if (names.size() > 4096)
    names.erase(std::remove_if(names.begin(), names.end(), [](const auto& w) { return w.expired(); }),
                names.end());
  names.push_back(token);
  return [token, f = std::move(f)](auto&&... args) -> decltype(auto) {
    return f(std::forward<decltype(args)>(args)...);
  };
}

// The names of the stand-ins still in place in some hook, sorted, once each.
std::vector<std::string> live_standins();

}  // namespace nv::base
