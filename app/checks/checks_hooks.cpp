// What the data check room fills in the hooks of the rooms beneath it: the
// data check dialog by its form name and the connectivity repair.
#include "base/menu_seams.h"
#include "base/seam_binders.h"
#include "checks/SetDataCheck.h"

namespace nv::checks {
namespace {

void fill_menu_seams(nv::shell::MenuSeams& s) {
  s.forms["SetDataCheck"] = [](bool) { Show_SetDataCheck(); };
  s.Check_Connectivity = [] { Check_Connectivity(); };
}

}  // namespace

void bind_checks_hooks() { nv::base::add_binder(fill_menu_seams, nv::shell::menu_seams()); }

}  // namespace nv::checks
