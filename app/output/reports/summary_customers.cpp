// The summary's customer block (counts by units, status, load application,
// branch and service line, and the load totals) and graphics block (links
// by line style, vertex, text and graphic counts, the model's extents).
#include <cmath>
#include <string>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "output/reports/store_reads.h"
#include "output/reports/summary_report.h"
#include "platform/num_text.h"
#include "store/nv10gdi.h"

namespace nv::output {
namespace {

// The units a class of loads is shown in: those of its first customer with
// a load units factor, so one customer without a factor hides no totals.
struct LoadClass {
  // 0 means no customer with a factor has been met; the report then leaves the class's totals out,
  // which also keeps load from dividing by 0.
  double factor = 0;
  std::string units;
  // Sums before division by factor. out gathers the loads that are not above 0, so it is 0 or
  // negative.
  double in = 0, out = 0, off = 0;
  // Called for each customer of the class before its load is added; once a factor is held, later
  // customers change neither it nor the units.
  void meet(int32_t c) {
    if (factor != 0) return;
    factor = cdt(c, 444);
    units = cdt_text(c, 405);
  }
};

}  // namespace

// Holds the replaceable source of the model's extents, in the order minimum X, minimum Y, maximum
// X, maximum Y. Until one is assigned it gives four zeros; an empty function must not be assigned,
// since calling it throws.
std::function<std::array<double, 4>()>& summary_model_extents() {
  static std::function<std::array<double, 4>()> f = [] { return std::array<double, 4>{}; };
  return f;
}

// Collects the counts and sums in one pass over the customer records, then prints them, because
// what is printed depends on whether a customer was counted and a factor found.
void Write_Customer_Summary(SummaryFile& out) {
  char b[64] = {};
  const int32_t held = static_cast<int32_t>(GetCdtVal(0, b, 448));
  int32_t counted = 0, units = 0, deleted = 0, off = 0, by_app[15] = {}, header = 0, branch = 0, polyline = 0,
          no_coordinates = 0;
  LoadClass node_applied, diversified;
  for (int32_t c = 1; c <= held; ++c) {
    // Tested before the facility selection, so the deleted count takes in customers of the whole
    // model, not just the reported ones.
    if (GetCdtChanged(c) < 0) {
      ++deleted;
      continue;
    }
    if (GetFacReportCust(c) == 0) continue;
    ++counted;
    const double unit_count = cdt(c, 421);
    // Rounded customer by customer: two customers of 1.5 units count as 2 + 2 = 4, while their
    // loads use the exact 1.5.
    units += static_cast<int32_t>(std::lround(unit_count));
    const double branch_type = cdt(c, 419);
    if (branch_type == 1) ++header;
    if (branch_type == 2) ++branch;
    if (cdt(c, 418) == 4) ++polyline;
    if (cdt(c, 416) == 0 && cdt(c, 417) == 0) ++no_coordinates;
    const double app = cdt(c, 403);
    // Only a whole code from 0 to 14 may index by_app; a code of 15 gets no count here, but its
    // load still goes to the diversified class.
    if (app >= 0 && app <= 14 && app == std::floor(app)) ++by_app[static_cast<int>(app)];
    const bool turned_off = std::lround(cdt(c, 426)) == 0;
    if (turned_off) ++off;
    // A customer assigned to no node is counted above, but its load enters no total.
    if (app == 0) continue;
    const double load = unit_count * cdt(c, 445);
    LoadClass& k = app >= 1 && app <= 5 ? node_applied : diversified;
    k.meet(c);
    if (turned_off) {
      // A turned-off diversified load is shown nowhere.
      if (&k == &node_applied) k.off += load;
    } else {
      (load > 0 ? k.in : k.out) += load;
    }
  }
  out.print_line("[TABS] .25");
  // With no customer counted the section is just its tab-stop lines; a deleted count is not shown
  // either.
  if (counted == 0) {
    out.print_line("[TABS] .25");
    return;
  }
  const std::string pattern = nv::shell::Get_Num_Format(25);
  const auto load = [&](double v, const LoadClass& k) {
    return format_pattern(v / k.factor, pattern) + " " + nv::shell::Buffer_To_Text(k.units);
  };
  const auto count = [&](const char* caption, int32_t n) {
    out.print_line(std::string(caption) + std::to_string(n));
  };
  out.print_line("");
  out.print_line("Customer Summary...");
  out.print_line("");
  count(" Total Customer Count: ", counted);
  count(" Total Customer Unit Count: ", units);
  out.print_line("");
  count(" Total Turned 'Off' Customers: ", off);
  out.print_line("");
  count(" Total Customers Assigned To 'From' Node: ", by_app[1] + by_app[4]);
  count(" Total Customers Assigned To 'To' Node: ", by_app[2] + by_app[5]);
  count(" Total Customers Assigned To 'Both' Nodes: ", by_app[3]);
  count(" Total Customers Assigned To No Node: ", by_app[0]);
  if (diversified.factor != 0) {
    count(" Total Wet-Central Pre 1977 Customers: ", by_app[11]);
    count(" Total Wet-Central Post 1976 Customers: ", by_app[12]);
    count(" Total Non-Central Older Customers: ", by_app[13]);
    count(" Total Non-Central Newer Customers: ", by_app[14]);
  }
  out.print_line("");
  if (node_applied.factor != 0) {
    out.print_line(" Total Unadjusted Load Turned 'Off': " + load(node_applied.off, node_applied));
    out.print_line(" Total Unadjusted Load In-To System: " + load(node_applied.in, node_applied));
    // out is a sum of loads not above 0, so its sign is dropped: loads of -4 and -6 show as 10 at
    // a factor of 1.
    out.print_line(" Total Unadjusted Load Out-Of System: " + load(std::abs(node_applied.out), node_applied));
  }
  if (diversified.factor != 0) {
    out.print_line(" Total Diversified Usage In-To System: " + load(diversified.in, diversified));
    out.print_line(" Total Diversified Usage Out-Of System: " + load(std::abs(diversified.out), diversified));
  }
  out.print_line("");
  count(" Total Number Of Branch Customers: ", branch);
  count(" Total Number Of Header Customers: ", header);
  count(" Total Number Of Polyline Customers: ", polyline);
  out.print_line("");
  count(" Total Number Of Customers With Unassigned Service Line Coordinates: ", no_coordinates);
  count(" Total Number Of Deleted Customers: ", deleted);
  out.print_line("[TABS] .25");
}

// Goes through the links without the facility test, in line with the heading's "All Facility
// Types"; links with a negative change state are still left out.
void Write_Graphics_Summary(SummaryFile& out) {
  char b[64] = {};
  const int32_t links = static_cast<int32_t>(GetPdtVal(0, b, 100));
  int32_t arcs = 0, polylines = 0, lines = 0;
  for (int32_t r = 1; r <= links; ++r) {
    if (GetPdtChanged(r) < 0) continue;
    const double style = GetPdtVal(r, b, 28);
    // Styles 1 and 2 are both arcs and 4 is a polyline; whatever else is held counts as a 2-point
    // line.
    if (style == 1 || style == 2)
      ++arcs;
    else if (style == 4)
      ++polylines;
    else
      ++lines;
  }
  const double texts = GetGtxVal(0, b, 615), graphics = GetUgdVal(0, 726);
  const std::array<double, 4> e = summary_model_extents()();
  const auto general = [](double v) { return nv::platform::vb_cstr(v); };
  out.print_line("[TABS] .25");
  out.print_line("");
  out.print_line("Graphics Summary...");
  out.print_line(" (All Facility Types)");
  out.print_line("");
  out.print_line(" Graphic Vertices: " + general(GetVtxVal(1, 807)));
  out.print_line(" Arcs: " + std::to_string(arcs));
  out.print_line(" Polylines: " + std::to_string(polylines));
  out.print_line(" 2-Point Lines: " + std::to_string(lines));
  if (texts != 0) {
    out.print_line("");
    out.print_line(" User Text Records: " + general(texts));
  }
  if (graphics != 0) {
    out.print_line("");
    out.print_line(" User Graphic Records: " + general(graphics));
  }
  out.print_line("");
  out.print_line(" Minimum X-Coordinate Value: " + general(e[0]));
  out.print_line(" Minimum Y-Coordinate Value: " + general(e[1]));
  out.print_line(" Maximum X-Coordinate Value: " + general(e[2]));
  out.print_line(" Maximum Y-Coordinate Value: " + general(e[3]));
  out.print_line("[TABS] .25");
}

}  // namespace nv::output
