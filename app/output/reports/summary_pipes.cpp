// The summary's pipe, fitting and node sections: pipes totalled by size/type
// code, every attached fitting and fitting link, nodes by hydraulic type.
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "output/reports/store_reads.h"
#include "output/reports/summary_report.h"
#include "platform/num_text.h"
#include "store/model/leading_number.h"
#include "store/nv10gdi.h"

namespace nv::output {
namespace {

// The one test for a live link inside the facility report, shared by the reference pipe and both
// link sections so that they agree on what counts.
bool counted_link(int32_t r) { return GetPdtChanged(r) >= 0 && GetFacReportPipe(r) != 0; }

// Formats with the decimals the model sets for a quantity; here 0 is used for diameters and 2 for
// lengths.
std::string padded(double v, int16_t quantity) {
  return format_pattern(v, nv::shell::Get_Padded_Format(static_cast<int16_t>(
                               std::lround(nv::shell::model_values().Decimals_Table[quantity]))));
}

// The units lengths and diameters are stated in: those of the first live,
// reportable pipe, else of link 1; without links, no names and factor 1.
struct Reference {
  std::string length_units, diameter_units;
  // Multipliers from the pipe's unit to the base: length times its factor is feet, diameter times
  // its factor inches. Dividing goes the other way.
  double length_factor = 1, diameter_factor = 1;
};
Reference reference_pipe() {
  const int32_t links = static_cast<int32_t>(pdt(0, 100));
  // Link 1 is the fallback even when it is no pipe or is not reported; 0 stands for a model
  // without links.
  int32_t ref = links >= 1 ? 1 : 0;
  for (int32_t r = 1; r <= links; ++r)
    if (counted_link(r) && pdt(r, 4) == 0) {
      ref = r;
      break;
    }
  Reference out;
  if (ref == 0) return out;
  out.length_units = pdt_text(ref, 10);
  out.diameter_units = pdt_text(ref, 49);
  out.length_factor = pdt(ref, 94);
  out.diameter_factor = pdt(ref, 92);
  // A factor of 0 would divide every value by nothing.
  if (out.length_factor == 0) out.length_factor = 1;
  if (out.diameter_factor == 0) out.diameter_factor = 1;
  return out;
}

// A row of the fitting table as the report needs it; with found false the other members are blank
// or zero, so found is read first.
struct FittingRow {
  bool found;
  float eq_length;
  std::string part, description;
  double cost;
};
// Finds the row by code first, with record 0 and field 0, then reads its fields by row number. A
// row below 1 means the code was not found.
FittingRow fitting_row(const std::string& code) {
  std::string key = code;
  // At least one NUL follows the code and the buffer is at least 41 bytes: a code of 5 characters
  // gives 41 bytes, one of 50 gives 51.
  key.resize(std::max<size_t>(key.size() + 1, 41), '\0');
  const int16_t row = static_cast<int16_t>(GetFLutVal(0, key.data(), 0));
  if (row < 1) return {false, 0, {}, {}, 0};
  std::string part = nv::shell::Make_Text_Buffer(80), description = nv::shell::Make_Text_Buffer(80);
  GetFLutVal(row, part.data(), 17);
  GetFLutVal(row, description.data(), 22);
  return {true, static_cast<float>(GetFLutVal(row, key.data(), 12)), nv::shell::Buffer_To_Text(part),
          nv::shell::Buffer_To_Text(description), GetFLutVal(row, key.data(), 21)};
}

}  // namespace

// Sums the pipes by code, sorts the sums and prints them; lengths are added in the reference
// pipe's unit, so pipes of mixed units can share a line.
void Write_Pipe_Summary(SummaryFile& out) {
  const Reference ref = reference_pipe();
  struct Entry {
    std::string code;
    int32_t count = 0;
    double length = 0, cost = 0;
  };
  std::vector<Entry> entries;
  // Maps a code to its index in entries, not to an address, as entries may move when it grows. The
  // sort below does not update it, so it holds only until then.
  std::unordered_map<std::string, size_t> at;
  Entry total;
  const int32_t links = static_cast<int32_t>(pdt(0, 100));
  for (int32_t r = 1; r <= links; ++r) {
    if (!counted_link(r) || pdt(r, 4) != 0) continue;
    const std::string code = pdt_text(r, 7);
    auto [it, added] = at.try_emplace(code, entries.size());
    if (added) entries.push_back({code});
    Entry& e = entries[it->second];
    const double length = pdt(r, 9), in_feet = length * pdt(r, 94);
    std::string key = code;
    key.resize(std::max<size_t>(key.size() + 1, 41), '\0');
    const int16_t row = static_cast<int16_t>(GetPLutVal(0, key.data(), 0));
    // The table's cost is per foot, the store's base length: the length is
    // taken in feet whatever the pipe's own units.
    const double cost = row > 0 ? in_feet * GetPLutVal(row, key.data(), 5) : 0;
    // With a pipe of length 500 at factor 2, in_feet is 1000; a reference factor of 4 makes that
    // 250.
    const double ref_length = in_feet / ref.length_factor;
    ++e.count;
    e.length += ref_length;
    e.cost += cost;
    ++total.count;
    total.length += ref_length;
    total.cost += cost;
  }
  // Ascending by the number leading_number gives, not by text, which would set 12 before 4.
  for (size_t j = 0; j < entries.size(); ++j)
    for (size_t k = j + 1; k < entries.size(); ++k)
      if (nv::store::leading_number(entries[j].code) > nv::store::leading_number(entries[k].code))
        std::swap(entries[j], entries[k]);

  // Each value is added to the stop before, so the columns stand at 0.25, 2, 3.75, 4.5 and 5.75
  // inches.
  out.print_line("[TABS] 0.25 1.75 1.75 0.75 1.25");
  out.print_line("");
  out.print_line("Pipe Summary...");
  out.print_line("");
  out.print_line(" Size/Type Code\tInside Diameter, " + ref.diameter_units + "\tPipe Count\tLength, " +
                 ref.length_units + "\tCost");
  bool missing = false;
  for (const Entry& e : entries) {
    std::string key = e.code;
    key.resize(std::max<size_t>(key.size() + 1, 41), '\0');
    const int16_t row = static_cast<int16_t>(GetPLutVal(0, key.data(), 0));
    // The table holds inside diameters in inches; the reference pipe's
    // factor is inches per its diameter unit. A code of no row is its own
    // number in the pipe's unit, read as the solver reads it.
    const double inside =
        row > 0 ? GetPLutVal(row, key.data(), 2) : GetSizeCodeDiameter(key.data(), 1) * ref.diameter_factor;
    missing = missing || row <= 0;
    // For a starred code the factor multiplied in above divides out again, leaving the diameter as
    // GetSizeCodeDiameter gave it.
    out.print_line(" " + e.code + (row > 0 ? "" : " *") + "\t" + padded(inside / ref.diameter_factor, 0) +
                   "\t" + std::to_string(e.count) + "\t" + padded(e.length, 2) + "\t" +
                   format_pattern(e.cost, "0"));
  }
  out.print_line("");
  out.print_line(" Total =\t\t" + std::to_string(total.count) + "\t" + padded(total.length, 2) + "\t" +
                 format_pattern(total.cost, "0"));
  if (missing) {
    out.print_line("");
    out.print_line("  *Size/Type Code Not Found In Current Pipe Property Table.");
  }
}

void Write_Fitting_Summary(SummaryFile& out) {
  const Reference ref = reference_pipe();
  out.print_line("[TABS] 0.25 1.0 1.0 1.0 1.0 1.0 5.0 1.0");
  out.print_line("");
  out.print_line("Fitting Summary...");
  out.print_line("");
  out.print_line(" Pipe ID No\tPipe Type\tFitting Type\tEq Length, " + ref.length_units +
                 "\tPart Number\tDescription\tCost Each");
  // The fitting records of each pipe, in record order, read once.
  std::unordered_map<int32_t, std::vector<std::string>> fittings_of;
  {
    char b[64] = {};
    const int32_t rows = static_cast<int32_t>(GetFdtVal(0, b, 907));
    for (int32_t f = 1; f <= rows; ++f) {
      std::string code = nv::shell::Make_Text_Buffer(40);
      GetFdtVal(f, code.data(), 901);
      // Filed under field 903, which is matched below with the link's ID (field 1), not with its
      // record number.
      fittings_of[static_cast<int32_t>(GetFdtVal(f, b, 903))].push_back(nv::shell::Buffer_To_Text(code));
    }
  }
  int32_t attached = 0, links_of_fittings = 0;
  double total_cost = 0;
  bool missing = false;
  // Gives the rest of a fitting's line and, on the way, adds its cost to the total or notes the
  // missing code, so it must run once per printed fitting.
  const auto details = [&](const std::string& code) -> std::string {
    const FittingRow f = fitting_row(code);
    if (!f.found) {
      missing = true;
      return code + "*";
    }
    total_cost += f.cost;
    return code + "\t" + nv::platform::vb_cstr_single(static_cast<float>(f.eq_length / ref.length_factor)) +
           "\t" + f.part + "\t" + f.description + "\t" + format_pattern(f.cost, "0.00");
  };
  const int32_t links = static_cast<int32_t>(pdt(0, 100));
  for (int32_t r = 1; r <= links; ++r) {
    if (!counted_link(r)) continue;
    const int32_t kind = static_cast<int32_t>(pdt(r, 4));
    const int32_t id = static_cast<int32_t>(pdt(r, 1));
    const std::string head = " " + std::to_string(id) + "\t" + pdt_text(r, 7) + "\t";
    if (kind == 0) {
      const int32_t n = static_cast<int32_t>(std::lround(pdt(r, 18)));
      if (n <= 0) continue;
      auto it = fittings_of.find(id);
      if (it == fittings_of.end()) continue;
      // Bounded by both the pipe's own count and the records found: a count of 3 with 2 records
      // prints 2 lines, and attached grows by 2.
      for (int32_t k = 0; k < n && k < static_cast<int32_t>(it->second.size()); ++k) {
        ++attached;
        out.print_line(head + details(it->second[k]));
      }
    } else if (kind == 5) {
      ++links_of_fittings;
      const std::string code = pdt_text(r, 7);
      // A fitting link names its code as the link's and as the fitting's,
      // and a third time, starred, when the table lacks it.
      const std::string rest = details(code);
      // A found fitting ends in its cost or a tab, so a closing star can only mean a missing code;
      // rest is never empty.
      out.print_line(head + (rest.back() == '*' ? code + "\t" + rest : rest));
    }
  }
  // New stops for the totals: the single tab in each line puts the figures at 3.25 inches.
  out.print_line("[TABS] 0.25 3.0 1.0");
  out.print_line("");
  out.print_line(" Total Fittings (Attached To A Pipe) = \t" + std::to_string(attached));
  out.print_line(" Total Fittings (Hydrualic Type) = \t" + std::to_string(links_of_fittings));
  out.print_line(" Total Fittings = \t" + std::to_string(attached + links_of_fittings));
  out.print_line(" Total Cost = \t" + format_pattern(total_cost, "0.00"));
  out.print_line("");
  out.print_line(" Note: Equivalent Length Based On Fitting Equivalent Diameter");
  if (missing) {
    out.print_line("");
    out.print_line("  *Size/Type Code Not Found In Current Fitting Property Table.");
  }
}

void Write_Node_Summary(SummaryFile& out) {
  int32_t by_type[4] = {};
  char b[64] = {};
  const int32_t nodes = static_cast<int32_t>(GetNdtVal(0, b, 368));
  for (int32_t n = 1; n <= nodes; ++n) {
    if (GetNdtChanged(n) < 0 || GetFacReportNode(n) == 0) continue;
    const double t = GetNdtVal(n, b, 371);
    // Only a whole type from 0 to 3 may index by_type; a node of another type is in no count, the
    // total included.
    if (t >= 0 && t <= 3 && t == std::floor(t)) ++by_type[static_cast<int>(t)];
  }
  out.print_line("[TABS] .25");
  out.print_line("");
  out.print_line("Node Summary...");
  out.print_line("");
  out.print_line(" Total Node Count: " + std::to_string(by_type[0] + by_type[1] + by_type[2] + by_type[3]));
  out.print_line(" Connection Node Count: " + std::to_string(by_type[0]));
  out.print_line(" Control Fitting Node Count: " + std::to_string(by_type[3]));
  out.print_line(" Valve Node Count: " + std::to_string(by_type[1]));
  out.print_line(" Key Valve Node Count: " + std::to_string(by_type[2]));
}

}  // namespace nv::output
