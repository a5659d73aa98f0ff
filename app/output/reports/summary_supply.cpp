// The summary's regulator data (each regulator's ends, pressures and, from
// the regulator table, its differential and coefficients) and its supply
// nodes (the nodes feeding gas in, with their share of the total).
#include <cmath>
#include <string>
#include <vector>

#include "base/engineering_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "model/header_file.h"
#include "output/reports/store_reads.h"
#include "output/reports/summary_report.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::output {
namespace {

// Rounds to the nearest whole number, so a stored 2.9999 gives 3 places where a plain cast would
// cut it to 2.
int16_t decimals(int16_t quantity) {
  return static_cast<int16_t>(std::lround(nv::shell::model_values().Decimals_Table[quantity]));
}
// Both helpers take a quantity index, not a count of places. This one looks its pattern up by the
// index itself, while padded first turns the index into a number of decimals.
std::string plain(double v, int16_t quantity) {
  return format_pattern(v, nv::shell::Get_Num_Format(quantity));
}
std::string padded(double v, int16_t quantity) {
  return format_pattern(v, nv::shell::Get_Padded_Format(decimals(quantity)));
}

}  // namespace

void Write_Regulator_Data(SummaryFile& out) {
  out.print_line("[TABS] .25");
  out.print_line("");
  out.print_line("Regulator Data...");
  out.print_line("");
  int32_t written = 0;
  const int32_t links = static_cast<int32_t>(pdt(0, 100));
  for (int32_t r = 1; r <= links; ++r) {
    // Negative change flags and links outside the report's facility types are passed over. Kind 1
    // is the one the system summary counts under "Regulators", so the two sections must keep the
    // same test.
    if (GetPdtChanged(r) < 0 || GetFacReportPipe(r) == 0 || pdt(r, 4) != 1) continue;
    ++written;
    const int32_t from = static_cast<int32_t>(pdt(r, 81)), to = static_cast<int32_t>(pdt(r, 82));
    const std::string code = pdt_text(r, 7), units = pdt_text(r, 10);
    out.print_line(" Regulator: " + ndt_text(from, 301) + " to " + ndt_text(to, 301));
    out.print_line("  Regulator Type: " + code);
    out.print_line("  Flow Rate: " + padded(pdt(r, 12), 4) + " " + pdt_text(r, 13));
    out.print_line("");
    // The set pressure is gauge in the regulator's units: the two nodes'
    // pressures beside it are too, whatever each node's own unit.
    const double set_factor = std::abs(nv::shell::Get_Unit_Factor("PUS", units));
    const std::string gauge_units = nv::shell::Gauge_Pressure_Unit(units);
    // The division needs a nonzero set_factor; with either factor 0 the node's stored pressure is
    // printed as it stands. A gauge pressure of 30 with a set_factor of 0.5 prints as 60.
    auto node_pressure = [&](int32_t n) {
      return set_factor != 0 && ndt(n, 362) != 0 ? nv::shell::Node_Gauge_Pressure(n) / set_factor
                                                 : ndt(n, 302);
    };
    out.print_line("  Inlet Pressure: " + plain(node_pressure(from), 7) + " " + gauge_units);
    out.print_line("  Outlet Pressure: " + plain(node_pressure(to), 7) + " " + gauge_units);
    out.print_line("  Set Pressure: " + plain(pdt(r, 9), 7) + " " + gauge_units);
    std::string key = code;
    // GetRLutVal takes a writable char buffer, so the code is padded with nulls to at least 41
    // bytes and always keeps a terminator: 4 characters become 41 bytes, 50 become 51.
    key.resize(std::max<size_t>(key.size() + 1, 41), '\0');
    // Row 0 asks for a search by the code in key. A result below 1 means no match and leads to the
    // warning; the later calls pass the row found here.
    const int16_t row = static_cast<int16_t>(GetRLutVal(0, key.data(), 0));
    if (row >= 1) {
      std::string table_units = nv::shell::Make_Text_Buffer(40);
      GetRLutVal(row, table_units.data(), 3);
      table_units = nv::shell::Buffer_To_Text(table_units);
      // The drop is held in the regulator's own pressure units: it is
      // stated in the table's, as the minimum differential beside it.
      double drop = pdt(r, 14);
      // A gauge unit's factor carries a sign; a difference needs only its size.
      const double own = std::abs(nv::shell::Get_Unit_Factor("PUS", units)),
                   table = std::abs(nv::shell::Get_Unit_Factor("PUS", table_units));
      // Goes through the base unit: a drop of 10 with own 1 and table 0.5 becomes 20. If either
      // factor is 0 the drop stays unconverted.
      if (own != 0 && table != 0) drop = drop * own / table;
      out.print_line("");
      const std::string difference_units = nv::shell::Pressure_Difference_Unit(table_units);
      out.print_line("  Required Minimum Differential: " + plain(GetRLutVal(row, key.data(), 2), 5) + " " +
                     difference_units);
      out.print_line("  Estimated Differential Pressure: " + plain(drop, 7) + " " + difference_units);
      out.print_line("");
      const float rated = static_cast<float>(GetRLutVal(row, key.data(), 4));
      out.print_line("  Rated Coefficient: " + format_pattern(rated, "0.000"));
      // Starts at 0 so that the ratio is left out unless the next call sets a positive figure.
      // That call must therefore come before the test.
      float estimated = 0;
      out.print_line("  Estimated Coefficient: " + nv::tables::Reg_Capacity_Text(r, code, estimated));
      // Both must be positive, which also keeps the division off a rated value of 0. An estimate
      // of 30 against a rated 40 prints 75.0%.
      if (estimated > 0 && rated > 0)
        out.print_line("  Coefficient Ratio: " + format_pattern(estimated / rated * 100.0f, "0.0") + "%");
    } else {
      out.print_line("  Warning - Regulator Size/Type Code Not Found In Regulator Property Table.");
    }
    out.print_line("");
    out.print_line("");
  }
  // Counts just the regulators that passed the filter, so the line also appears when none of the
  // model's regulators is reportable.
  if (written == 0) out.print_line("Model Contains No Regulators.");
  out.print_line("[TABS] .25");
}

// Works in two passes, because each node's percentage needs the total of them all: the first
// collects the nodes and sums their flows, the second prints.
void Write_Supply_Node_Summary(SummaryFile& out) {
  out.print_line("[TABS] .25 1.50 1.0 1.50");
  out.print_line("");
  out.print_line("Supply Nodes...");
  out.print_line("");
  // The header holds the switch as text; it is on when the number rounds to anything but 0, so
  // "0.4" counts as off.
  const bool diversity = std::lround(nv::shell::Text_To_Num(nv::model::Get_Hdr_Text(42))) != 0;
  struct Supply {
    int32_t node;
    double flow;  // base units
  };
  std::vector<Supply> list;
  double total = 0;
  const int32_t nodes = static_cast<int32_t>(ndt(0, 368));
  for (int32_t n = 1; n <= nodes; ++n) {
    if (GetFacReportNode(n) == 0 || GetNdtChanged(n) < 0 || ndt(n, 308) != 0) continue;
    const double f = ndt(n, 363);
    // Multiplying by the node's own factor brings the flow to base units, so nodes kept in
    // different flow units can be added together.
    double flow = f * CalcNodeQBase(n);
    // With the switch on, a node with at most one connection has its external flow added before
    // the sign is tested. The arrays start at zero, so a call that fills nothing reads as no
    // connection.
    if (diversity) {
      int32_t connected[8] = {};
      double x[8] = {}, y[8] = {};
      float z[8] = {};
      PipeConnects(n, connected, x, y, z);
      if (connected[0] <= 1) flow = f * (CalcNodeQBase(n) + CalcNodeQExt(n));
    }
    // Only positive flows enter the list, so total is above 0 whenever the list has an entry and
    // the percentages can divide by it.
    if (flow > 0) {
      list.push_back({n, flow});
      total += flow;
    }
  }
  // Must come before list.front(), which is undefined on an empty vector.
  if (list.empty()) {
    out.print_line(" No Supply Nodes Found.");
    return;
  }
  out.print_line(" Node Name\t% Of Total\tFlow Rate\tPressure");
  // The first listed node sets the flow unit for the whole table. Base flows of 300 and 100 with a
  // ref of 2 print as 75.00% and 150, 25.00% and 50, and a total of 200. Pressures are not
  // converted; each row shows its node's own unit.
  const int32_t first = list.front().node;
  double ref = ndt(first, 363);
  if (ref == 0) ref = 1;
  const std::string units = " " + ndt_text(first, 309);
  for (const Supply& s : list)
    out.print_line(" " + ndt_text(s.node, 301) + "\t" + format_pattern(s.flow / total * 100, "0.00") + "\t" +
                   padded(s.flow / ref, 8) + units + "\t" + padded(ndt(s.node, 302), 7) + " " +
                   ndt_text(s.node, 304));
  out.print_line("");
  // The two tabs skip the percentage column and put the total under Flow Rate.
  out.print_line(" Total All Flows =\t\t" + padded(total / ref, 8) + units);
  out.print_line("[TABS] .25 1.50 1.0 1.50");
}

}  // namespace nv::output
