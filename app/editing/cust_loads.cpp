#include "editing/cust_loads.h"

#include <algorithm>
#include <cmath>

#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "platform/ui_hooks.h"

namespace nv::editor {
namespace {

constexpr double kZeroResidue = 1e-7;

// The node loads are kept in single precision: what is left after taking
// off a load within one step of that precision at the old value is the
// rounding of the stored value, not load.
bool below_precision(double v, double old) {
  const float f = float(std::fabs(old));
  const double step = double(std::nextafter(f, INFINITY)) - double(f);
  return std::fabs(v) < std::max(kZeroResidue, step);
}

int32_t field_for(int32_t cust) { return cd(cust, 427) != 0 ? 310 : 341; }
bool loads_nodes(int16_t application) { return application == 1 || application == 2 || application == 3; }

void mark_changed(int32_t node) {
  if (nd(node, 332) != -1) set_nd(node, 332, 1);
}

void add_to(int32_t node, int32_t field, double amount, int16_t journal, int16_t& new_step) {
  if (node < 1) return;
  if (journal != 0) Undo_Save_Node(node, new_step, 0);
  set_nd(node, field, nd(node, field) + amount);
  mark_changed(node);
}
void take_from(int32_t node, int32_t field, double amount, int16_t journal, int16_t& new_step) {
  if (node < 1) return;
  if (journal != 0) Undo_Save_Node(node, new_step, 0);
  const double old = nd(node, field);
  double v = old - amount;
  if (below_precision(v, old)) v = 0;
  set_nd(node, field, v);
  mark_changed(node);
}

// The load of one customer image spread by its application onto the two
// nodes' values (sign +1 adds, -1 takes off).
void spread(double load, int16_t application, bool design_factor, double sign, double& from310,
            double& from341, double& to310, double& to341) {
  double& f = design_factor ? from310 : from341;
  double& t = design_factor ? to310 : to341;
  if (application == 1) f += sign * load;
  if (application == 2) t += sign * load;
  if (application == 3) {
    f += sign * load / 2;
    t += sign * load / 2;
  }
}

}  // namespace

double cust_node_load(int32_t cust) { return cd(cust, 426) != 0 ? cd(cust, 421) * cd(cust, 445) : 0.0; }

void Add_Cust_Load_To_Nodes(int32_t cust, int32_t from, int32_t to, int16_t journal, int16_t& new_step) {
  if (cust < 1) return;
  const double L = cust_node_load(cust);
  const int32_t F = field_for(cust);
  switch (int16_t(cdi(cust, 403))) {
    case 1:
      add_to(from, F, L, journal, new_step);
      break;
    case 2:
      add_to(to, F, L, journal, new_step);
      break;
    case 3:
      add_to(from, F, L / 2, journal, new_step);
      add_to(to, F, L / 2, journal, new_step);
      break;
    default:
      break;
  }
}

void Attach_Cust_To_Pipe(int32_t cust, int32_t main, int16_t& new_step) {
  if (cust < 1 || main < 1) return;
  Undo_Save_Pipe(main, new_step, 0);
  set_pd(main, 22, pd(main, 22) + 1);
  set_pd(main, 32, 1);
  Add_Cust_Load_To_Nodes(cust, pdi(main, 81), pdi(main, 82), 1, new_step);
}

void Detach_Cust_From_Pipe(int32_t cust, int32_t lower_count, int16_t journal, int16_t& new_step) {
  if (cust < 1) return;
  const int16_t app = int16_t(cdi(cust, 403));
  const bool take_off = loads_nodes(app) && cd(cust, 426) != 0;
  const int32_t main = cdi(cust, 433);
  if (main == 0) return;
  if (lower_count > 0) {
    if (journal != 0) Undo_Save_Pipe(main, new_step, 0);
    set_pd(main, 22, std::max(0.0, pd(main, 22) - 1));
    if (pd(main, 32) != -1 && pd(main, 32) != -2) set_pd(main, 32, 1);
  }
  if (!take_off) return;
  const double L = cust_node_load(cust);
  const int32_t F = field_for(cust);
  const int32_t from = pdi(main, 81), to = pdi(main, 82);
  if (app == 1) take_from(from, F, L, journal, new_step);
  if (app == 2) take_from(to, F, L, journal, new_step);
  if (app == 3) {
    take_from(from, F, L / 2, journal, new_step);
    take_from(to, F, L / 2, journal, new_step);
  }
}

void shift_cust_load(int32_t cust, int32_t main, bool on_from, bool on_to, double sign) {
  if (cust < 1 || main < 1 || cd(cust, 426) == 0) return;
  const int16_t app = int16_t(cdi(cust, 403));
  const double L = cust_node_load(cust);
  const int32_t F = field_for(cust);
  int16_t none = 0;
  auto apply = [&](int32_t node, double amount) {
    if (sign < 0)
      take_from(node, F, amount, 0, none);
    else
      add_to(node, F, amount, 0, none);
  };
  if (on_from && (app == 1 || app == 3)) apply(pdi(main, 81), app == 3 ? L / 2 : L);
  if (on_to && (app == 2 || app == 3)) apply(pdi(main, 82), app == 3 ? L / 2 : L);
}

void Unassign_Cust(int32_t cust, int16_t& new_step) {
  if (cust < 1) return;
  Detach_Cust_From_Pipe(cust, 1, 1, new_step);
  set_cd(cust, 416, 0);
  set_cd(cust, 417, 0);
  set_cd(cust, 433, 0);
}

void Move_Node_Load(double amount, int16_t design_factor, int32_t from, int32_t to, int16_t journal,
                    int16_t& new_step) {
  const int32_t F = design_factor != 0 ? 310 : 341;
  take_from(from, F, amount, journal, new_step);
  add_to(to, F, amount, journal, new_step);
}

void Update_Cust_Load_Change(int32_t cust, int32_t scratch, int16_t& new_step) {
  if (cust < 1) return;
  const int32_t main = cdi(cust, 433);
  // The edit may also have moved the customer to another main: the old
  // load then leaves the old main's nodes, not the new one's.
  const int32_t old_main = scratch >= 0 ? cdi(scratch, 433) : 0;
  auto apply = [&](int32_t pipe, int32_t image, double sign) {
    if (pipe < 1) return;
    const int32_t a = pdi(pipe, 81), b = pdi(pipe, 82);
    Undo_Save_Node(a, new_step, 0);
    Undo_Save_Node(b, new_step, 0);
    double f310 = nd(a, 310), f341 = nd(a, 341), t310 = nd(b, 310), t341 = nd(b, 341);
    spread(cust_node_load(image), int16_t(cdi(image, 403)), cd(image, 427) != 0, sign, f310, f341, t310,
           t341);
    const double before[] = {nd(a, 310), nd(a, 341), nd(b, 310), nd(b, 341)};
    double* after[] = {&f310, &f341, &t310, &t341};
    for (int i = 0; i < 4; ++i)
      if (below_precision(*after[i], before[i])) *after[i] = 0;
    set_nd(a, 310, f310);
    set_nd(a, 341, f341);
    set_nd(b, 310, t310);
    set_nd(b, 341, t341);
    mark_changed(a);
    mark_changed(b);
  };
  if (main < 1 && old_main < 1) return;
  apply(old_main > 0 ? old_main : main, scratch, -1);
  apply(main, cust, +1);
}

void Ask_Update_Service_Lengths(int32_t cust, const std::string& link, int16_t& ask, int16_t& update) {
  const int16_t t = Att_File_Type(0);
  if (t != 7 && t != 9) {
    update = 0;
    return;
  }
  if (ask != 0) {
    if (nv::platform::msg_box("Update Service Lengths...", "Norvanta Message...",
                              NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
      update = 0;
    ask = 0;
  }
  if (update != 0) edit_seams().Update_Service_Seg_Lengths(cust, link, 1, 1);
}

}  // namespace nv::editor
