#include "base/main_window_hooks.h"

#include "base/seam_binders.h"

namespace nv::shell {
namespace {

MainWindowHooks defaults() {
  MainWindowHooks h;
  nv::base::apply_binders(h);
  return h;
}

}  // namespace

MainWindowHooks& main_window_hooks() {
  static MainWindowHooks h = defaults();
  return h;
}

void reset_main_window_hooks() { main_window_hooks() = defaults(); }

}  // namespace nv::shell
