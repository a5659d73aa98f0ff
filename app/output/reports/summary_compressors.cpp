// The summary's compressor data: each compressor's ends, control style,
// type and flow and, for a type in the compressor table, its ratio, power
// and fuel as the store works them out; then the totals.
#include <cmath>
#include <string>

#include "base/engineering_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "lists/code_conversions.h"
#include "output/reports/store_reads.h"
#include "output/reports/summary_report.h"
#include "platform/num_text.h"
#include "store/nv10gdi.h"

namespace nv::output {
namespace {

// Reads a text field of a compressor table row. The text comes back through the buffer, so the
// number GetCLutVal returns is dropped.
std::string clut_text(int16_t row, int16_t code) {
  std::string b = nv::shell::Make_Text_Buffer(40);
  GetCLutVal(row, b.data(), code);
  return nv::shell::Buffer_To_Text(b);
}
// Gives a divisor that is fit to use: a factor of 0, NaN or infinity becomes 1, so the figure
// prints unscaled instead of as a division by zero.
double factor_or_one(const char* set, const std::string& unit) {
  const double f = nv::shell::Get_Unit_Factor(set, unit);
  return f != 0 && std::isfinite(f) ? f : 1;
}

}  // namespace

// Prints a block for each reportable compressor in one pass over the links, summing as it goes;
// the totals follow in the units of the first compressor that names any.
void Write_Compressor_Data(SummaryFile& out) {
  out.print_line("[TABS] .25");
  out.print_line("");
  out.print_line("Compressor Data...");
  bool found = false;
  double total_power = 0, total_rated = 0, total_fuel = 0;
  std::string power_units, fuel_units;
  const std::string flow_pattern = nv::shell::Get_Padded_Format(
      static_cast<int16_t>(std::lround(nv::shell::model_values().Decimals_Table[4])));
  const int32_t links = static_cast<int32_t>(pdt(0, 100));
  for (int32_t r = 1; r <= links; ++r) {
    // Links with a negative change state, links outside the facility report and links of a type
    // other than 2 are passed over.
    if (GetPdtChanged(r) < 0 || GetFacReportPipe(r) == 0 || pdt(r, 4) != 2) continue;
    // Set before the table lookup, so a compressor of unknown type still keeps the "no
    // compressors" message away.
    found = true;
    const int32_t from = static_cast<int32_t>(pdt(r, 81)), to = static_cast<int32_t>(pdt(r, 82));
    const std::string style = nv::lists::List_Code_To_Text("PCONTROL", pdt(r, 5));
    const std::string type = pdt_text(r, 7);
    out.print_line("");
    out.print_line(" Compressor " + ndt_text(from, 301) + " to " + ndt_text(to, 301));
    out.print_line("  Control Style: " + style);
    out.print_line("  Compressor Type: " + type);
    out.print_line("  Flow Rate: " + format_pattern(pdt(r, 12), flow_pattern) + " " + pdt_text(r, 13));
    // The store takes a writable char pointer, so the type is copied into a buffer of its own,
    // filled with NULs to at least 41 bytes; a longer one is not cut.
    std::string key = nv::shell::Make_Dll_Buffer(type);
    key.resize(std::max<size_t>(key.size(), 41), '\0');
    const int16_t row = static_cast<int16_t>(GetCLutVal(0, key.data(), 0));
    if (row <= 0) {
      out.print_line(
          "  *** Cannot Calculate - Compressor Type Not Found In Current Compressor Property Table");
      continue;
    }
    const float suction = static_cast<float>(nv::shell::Node_Absolute_Pressure(from));
    const double estimated = GetCLutLinkVal(r, key.data(), 8);
    const double rated = GetCLutVal(row, key.data(), 6);
    const std::string pu = clut_text(row, 5), fu = clut_text(row, 4), vu = clut_text(row, 10);
    const double rate = GetCLutVal(row, key.data(), 2);
    const double fuel = GetCLutLinkVal(r, key.data(), 9);
    // fuel_units takes vu, which the estimated usage is shown in, and not fu, which belongs to the
    // fuel rate line.
    if (power_units.empty() && fuel_units.empty()) {
      power_units = pu;
      fuel_units = vu;
    }
    // Added before the suction check: a compressor whose ratio cannot be worked out still counts
    // in the totals.
    total_power += estimated;
    total_fuel += fuel;
    total_rated += rated;
    // A suction at no absolute pressure has no finite ratio.
    if (suction == 0) {
      out.print_line("  *** Error Calculating Performance Values");
      continue;
    }
    // Absolute pressure at the to node over that at the from node: 60 over 20 prints as 3.00 : 1.
    const float ratio = static_cast<float>(nv::shell::Node_Absolute_Pressure(to)) / suction;
    out.print_line("  Flow Mode: " + style);
    out.print_line("  Compression Ratio: " + format_pattern(ratio, "0.00") + " : 1");
    out.print_line("  Estimated Power Requirement: " +
                   format_pattern(estimated / factor_or_one("POWER", pu), "0") + " " + pu);
    out.print_line("  Rated Power: " + format_pattern(rated, "0") + " " + pu);
    out.print_line("  Fuel Usage Rate: " + nv::platform::vb_cstr(rate) + " " + fu);
    // The store's fuel figure is in the base flow units: shown in the
    // named fuel units as the total is.
    out.print_line("  Estimated Fuel Usage: " + format_pattern(fuel / factor_or_one("QUS", vu), "0.00") +
                   " " + vu);
  }
  if (!found) {
    out.print_line("");
    out.print_line("Model Contains No Compressors.");
  } else {
    const double pf = factor_or_one("POWER", power_units);
    out.print_line("");
    out.print_line("");
    out.print_line(" Total Required Power = " + format_pattern(total_power / pf, "0") + " " + power_units);
    out.print_line(" Total Rated Power = " + format_pattern(total_rated / pf, "0") + " " + power_units);
    out.print_line(" Total Fuel Usage = " +
                   format_pattern(total_fuel / factor_or_one("QUS", fuel_units), "0") + " " + fuel_units);
  }
  out.print_line("[TABS] .25");
}

}  // namespace nv::output
