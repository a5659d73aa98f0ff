#include "editor/load_operations.h"

#include <vector>

#include "base/typed_boxes.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/cust_loads.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/find_items.h"
#include "editwin/coord_entry.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr const char* kTitleWarningBox = "Norvanta Warning...";

// The factor typed at "Multiplication Factor"; false when cancelled.
bool prompt_factor(double& f) {
  std::string answer, shown = "1.0";
  for (;;) {
    if (!prompt_text("Multiplication Factor", shown, answer)) return false;
    if (nv::shell::Typed_Number(answer, f, {}, "Multiplication Factor")) break;
    shown = answer;
  }
  GDI_Clear_CMD_Line();
  return true;
}

// The multiplications' factor: a zero one only when the user means it.
bool read_factor(float& f) {
  for (;;) {
    double v = 0;
    if (!prompt_factor(v)) return false;
    f = float(v);
    if (f != 0) return true;
    if (ask("Use A Zero Multiplication Factor...", kTitleMessage, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES)
      return true;
  }
}

void reminder(const std::string& text) {
  if (reminders_on()) ask(text, kTitleReminder, NV_MB_INFORMATION);
}

void close_pages(std::initializer_list<const char*> pages) {
  for (const char* p : pages) call_method(p);
}

// A customer's load contribution spread over its main's two end nodes:
// the external (design-factor) or fixed sum by its application code.
void add_contribution(int32_t cust, std::vector<double>& ext, std::vector<double>& fixed, int32_t from,
                      int32_t to) {
  const double L = cust_node_load(cust);
  std::vector<double>& sums = cd(cust, 427) != 0 ? ext : fixed;
  switch (cdi(cust, 403)) {
    case 1:
      sums[size_t(from)] += L;
      break;
    case 2:
      sums[size_t(to)] += L;
      break;
    case 3:
      sums[size_t(from)] += L / 2;
      sums[size_t(to)] += L / 2;
      break;
    default:
      break;
  }
}

int32_t cust_records() { return int32_t(cd(1, 448)); }

}  // namespace

void set_status_box(const std::string& text) {
  if (auto& f = paint_target().set_status) f(text);
}

void CMD_Multiply_Cust_Q() {
  close_pages({"Grd_Close_Cust_Page"});
  float f = 0;
  if (!read_factor(f)) return;
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  const int32_t n = cust_records();
  for (int32_t r = 1; r <= n; ++r) {
    if (GetCdtChanged(r) == -1) continue;
    CopyCdt(r, 0);
    Undo_Save_Cust(r, new_step, 0);
    set_cd(r, 404, double(f) * cd(r, 404));
    Update_Cust_Load_Change(r, 0, new_step);
  }
  nv::shell::Set_Solution_State(0);
  nv::shell::Set_Busy_Pointer(0);
  reminder("Customer Load Multiplication Complete...");
}

void CMD_Multiply_Node_Q() {
  close_pages({"Grd_Close_Node_Page"});
  float f = 0;
  if (!read_factor(f)) return;
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  const int32_t n = node_count();
  for (int32_t r = 1; r <= n; ++r) {
    if (GetNdtChanged(r) == -1) continue;
    Undo_Save_Node(r, new_step, 0);
    set_nd(r, 305, double(f) * nd(r, 305));
    set_nd(r, 332, 1);
  }
  nv::shell::Set_Solution_State(0);
  nv::shell::Set_Busy_Pointer(0);
  reminder("Node (Base) Load Multiplication Complete...");
}

void CMD_Prorate_Cust_Q() {
  const int32_t n = cust_records(), nodes = node_count();
  std::vector<char> included(size_t(n) + 1, 0), touched(size_t(nodes) + 1, 0);
  close_pages({"Grd_Close_Node_Page", "Grd_Close_Cust_Page"});
  double f = 0;
  for (;;) {
    if (!prompt_factor(f)) return;
    if (f != 0) break;
    ask("Invalid Multiplication Factor...", kTitleWarningBox, NV_MB_OK);
  }
  nv::shell::Set_Busy_Pointer(-1);
  const bool ignore_facilities = nv::shell::settings_globals().Preferences[8] != 0;
  double S = 0;
  for (int32_t r = 1; r <= n; ++r) {
    if (GetCdtChanged(r) == -1 || cd(r, 426) == 0) continue;
    if (!ignore_facilities && GetFacActiveCust(r) == 0) continue;
    included[size_t(r)] = 1;
    S += cd(r, 445) * cd(r, 421);
  }
  const double T = -S;
  auto write_total = [&] {
    nv::model::set_hdr_text(60, nv::shell::invariant_number_text(T));
    nv::model::set_hdr_text(61, "Cfh");
  };
  if (T == 0) {
    nv::shell::Set_Busy_Pointer(0);
    show_error("Total Load Equals Zero - Cannot Prorate Customer Load Values...");
    write_total();
    return;
  }
  int16_t new_step = 1;
  double sigma = 0;
  for (int32_t r = 1; r <= n; ++r) {
    if (!included[size_t(r)]) continue;
    Undo_Save_Cust(r, new_step, 0);
    set_cd(r, 404, cd(r, 404) / T * f);
    sigma += cd(r, 421) * cd(r, 445);
    const int32_t p = cdi(r, 433);
    if (p <= 0) continue;
    for (int32_t node : {pdi(p, 81), pdi(p, 82)})
      if (node >= 1 && node <= nodes && !touched[size_t(node)]) {
        Undo_Save_Node(node, new_step, 0);
        touched[size_t(node)] = 1;
      }
  }
  // Each touched node's two sums are rebuilt from every live customer on
  // its links: adding the new loads to the old fixed sum would count the
  // fixed customers again at each run, and starting the external sum from
  // nothing would drop the customers left out of the proration.
  std::vector<double> ext(size_t(nodes) + 1, 0), fixed(size_t(nodes) + 1, 0);
  for (int32_t r = 1; r <= n; ++r) {
    if (GetCdtChanged(r) == -1) continue;
    const int32_t p = cdi(r, 433);
    if (p <= 0 || p > pipe_count()) continue;
    const int32_t a = pdi(p, 81), b = pdi(p, 82);
    if (a < 1 || a > nodes || b < 1 || b > nodes) continue;
    if (touched[size_t(a)] || touched[size_t(b)]) add_contribution(r, ext, fixed, a, b);
  }
  for (int32_t node = 1; node <= nodes; ++node) {
    if (!touched[size_t(node)]) continue;
    set_nd(node, 310, ext[size_t(node)]);
    set_nd(node, 341, fixed[size_t(node)]);
  }
  nv::shell::Set_Solution_State(0);
  nv::shell::Set_Busy_Pointer(0);
  if (reminders_on()) {
    const std::string fmt = nv::shell::Get_Num_Format(25);
    ask("Customer Load Proration Complete...\r\n   Total Prorated Load = " + nv::tables::format_number(-T, fmt) +
            "\r\n   Sum Of Proration Values = " + nv::tables::format_number(sigma, f == 1 ? "0.000" : fmt),
        kTitleReminder, NV_MB_INFORMATION);
  }
  write_total();
}

void CMD_Prorate_Values() {
  nv::platform::msg_box("Total Load = " + nv::model::Get_Hdr_Text(60) + " " + nv::model::Get_Hdr_Text(61) +
                            "\r\n\r\nNew Customer Loads Can Be Normalized To The Existing Prorated Values By "
                            "Dividing The New Load By The Total Load Value.",
                        "Norvanta", NV_MB_OK);
}

void CMD_Reassign_Pno() {
  const int32_t links = pipe_count();
  std::vector<int32_t> counter(size_t(links) + 1, 0);
  close_pages({"Grd_Close_Pipe_Page", "Grd_Close_Cust_Page"});
  nv::shell::Set_Busy_Pointer(-2);
  set_status_box("Processing 1...");
  int16_t& result = dialog_result_ref();
  int16_t new_step = 1;
  int32_t unchanged = 0, reassigned = 0, unassigned = 0, live = 0;
  bool cancelled = false;
  const int32_t n = cust_records();
  // One search index over the links serves every tap of the pass; the
  // links do not move while it runs.
  BeginNearestLinkSearch();
  for (int32_t r = 1; r <= n; ++r) {
    if (GetCdtChanged(r) == -1) continue;
    if (++live == 10) {
      set_status_box("Processing " + std::to_string(r) + "...");
      nv::platform::process_events();
      live = 0;
    }
    if (result == -1) {
      cancelled = true;
      break;
    }
    const int32_t p = Find_Pipe_At_XY(cd(r, 416), cd(r, 417), 1, 1);
    Undo_Save_Cust(r, new_step, 0);
    if (p > 0 && p <= links) {
      if (cdi(r, 433) != p) {
        set_cd(r, 433, p);
        ++reassigned;
      } else {
        ++unchanged;
      }
      ++counter[size_t(p)];
    } else {
      ++unassigned;
      set_cd(r, 433, 0);
      set_cd(r, 416, 0);
      set_cd(r, 417, 0);
    }
  }
  EndNearestLinkSearch();
  if (!cancelled) {
    set_status_box("Completing Processing 1...");
    live = 0;
    for (int32_t k = 1; k <= links; ++k) {
      if (GetPdtChanged(k) < 0) continue;
      if (++live == 10) {
        set_status_box("Completing Processing " + std::to_string(k) + "...");
        nv::platform::process_events();
        live = 0;
      }
      Undo_Save_Pipe(k, new_step, 0);
      set_pd(k, 22, counter[size_t(k)]);
      set_pd(k, 32, 1);
    }
  }
  nv::shell::Set_Solution_State(0);
  nv::shell::Set_Busy_Pointer(0);
  auto count = [](int32_t v) { return " " + std::to_string(v); };
  ask("Reassignment Complete...\r\r   Unchanged Customers =" + count(unchanged) + "\r   Reassigned Customers =" +
          count(reassigned) + "\r   Unassigned Customers =" + count(unassigned),
      kTitleMessage, NV_MB_OK);
}

void CMD_Update_Customer_Count() {
  close_pages({"Grd_Close_Pipe_Page"});
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  const int32_t links = pipe_count();
  for (int32_t k = 1; k <= links; ++k) {
    if (GetPdtChanged(k) < 0) continue;
    Undo_Save_Pipe(k, new_step, 0);
    set_pd(k, 22, GetCustomerCount(k));
    set_pd(k, 32, 1);
  }
  nv::shell::Set_Busy_Pointer(0);
  reminder("Updating Complete...");
  nv::shell::Set_Solution_State(0);
}

void CMD_Purge_C() {
  if (ask("Really Delete All Customers With Zero Or Out-Of-Range Coordinates...", kTitleMessage,
          NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES)
    return;
  close_pages({"Grd_Close_Cust_Page"});
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  int32_t deleted = 0;
  const int32_t n = cust_records();
  for (int32_t r = 1; r <= n; ++r) {
    if (GetCdtChanged(r) == -1) continue;
    const bool bad = Check_Coordinate_Range(cd(r, 406), cd(r, 407), 0, 1) != 0 ||
                     Check_Coordinate_Range(cd(r, 416), cd(r, 417), 0, 0) != 0;
    if (!bad) continue;
    // The whole deletion: its load off the main, its branch partner freed,
    // its attribute row and the change log, as any deleted customer.
    Delete_Cust_Rec(r, 1, new_step);
    ++deleted;
  }
  if (deleted > 0) nv::shell::Set_Solution_State(0);
  nv::shell::Set_Busy_Pointer(0);
  if (auto& f = paint_target().set_view_pointer) f(current_view(), 0);
  reminder(std::to_string(deleted) + " Customer Records Were Deleted...");
}

void bind_load_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  m["CMD_Multiply_Cust_Q"] = [](MethodCall&) { CMD_Multiply_Cust_Q(); };
  m["CMD_Multiply_Node_Q"] = [](MethodCall&) { CMD_Multiply_Node_Q(); };
  m["CMD_Prorate_Cust_Q"] = [](MethodCall&) { CMD_Prorate_Cust_Q(); };
  m["CMD_Prorate_Values"] = [](MethodCall&) { CMD_Prorate_Values(); };
  m["CMD_Reassign_Pno"] = [](MethodCall&) { CMD_Reassign_Pno(); };
  m["CMD_Update_Customer_Count"] = [](MethodCall&) { CMD_Update_Customer_Count(); };
  m["CMD_Purge_C"] = [](MethodCall&) { CMD_Purge_C(); };
}

}  // namespace nv::editor
