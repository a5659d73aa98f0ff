// The summary's "System Summary...", "Element Summary..." and "Facility
// Summary..." blocks: counts of the reportable nodes, links and customers,
// given and solved values, and the flows into and out of the system.
#include <cmath>
#include <vector>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "model/header_file.h"
#include "output/reports/store_reads.h"
#include "output/reports/summary_report.h"
#include "store/nv10gdi.h"

namespace nv::output {
namespace {

// One facility ID and the number of counted links that carry it.
struct Tally {
  int32_t id = 0, count = 0;
};

}  // namespace

// Gathers every figure before printing the first line. The links are read ahead of the nodes
// because the node pass looks up each node's links in at_node.
void Write_System_Summary(SummaryFile& out) {
  const double design_factor = nv::model::header_globals().Design_Factor;
  // Links: by kind, closed, fittings, the links that end at each node, facilities.
  const int32_t links = static_cast<int32_t>(pdt(0, 100));
  const int32_t nodes = static_cast<int32_t>(ndt(0, 368));
  // One slot more than there are nodes, so a record number indexes it directly and slot 0 stays
  // empty. The max keeps a negative count from turning into a huge size.
  std::vector<std::vector<int32_t>> at_node(static_cast<size_t>(std::max(nodes, 0)) + 1);
  // Entry 0 holds facility ID 0, entry j the ID of facility row j; every
  // row gets an entry, however many the table holds.
  std::vector<Tally> tally(1);
  {
    char b[64] = {};
    const int32_t rows = GetFacVal(0, 0, b, 13);
    // The row is passed as int16_t, so the loop stops at 32767; the next number would wrap to a
    // negative row.
    for (int32_t j = 1; j <= rows && j <= INT16_MAX; ++j)
      tally.push_back({GetFacVal(static_cast<int16_t>(j), 0, b, 2), 0});
  }
  int32_t link_count = 0, by_kind[6] = {}, closed = 0, attached = 0;
  for (int32_t r = 1; r <= links; ++r) {
    // A link skipped here is also missing from at_node, so it has no say in whether a node counts
    // as connected only to closed links.
    if (GetPdtChanged(r) < 0 || GetFacReportPipe(r) == 0) continue;
    ++link_count;
    const int32_t kind = static_cast<int32_t>(pdt(r, 4));
    // The range test keeps the index inside the array. Any other kind, 0 included, is left to the
    // pipe count below.
    if (kind >= 1 && kind <= 5) ++by_kind[kind];
    if (pdt(r, 6) != 0) ++closed;
    attached += static_cast<int32_t>(std::lround(pdt(r, 18)));
    for (int32_t code : {81, 82}) {
      const int32_t n = static_cast<int32_t>(pdt(r, code));
      // An end outside the node table is ignored; without this test it would index past at_node.
      if (n >= 1 && n <= nodes) at_node[n].push_back(r);
    }
    // Converted by way of int32_t because a double outside the int16_t range cannot be cast to it
    // directly without undefined behaviour.
    const int16_t facility = static_cast<int16_t>(static_cast<int32_t>(pdt(r, 17)));
    for (Tally& t : tally)
      if (t.id == facility) {
        ++t.count;
        // Stops at the first match, so a link is counted once even if two rows share an ID. A link
        // whose ID matches no entry appears under no facility.
        break;
      }
  }
  // Pipes are what remains: 10 links with 2 regulators and 1 valve leave 7.
  const int32_t pipes = link_count - by_kind[1] - by_kind[2] - by_kind[3] - by_kind[4] - by_kind[5];

  int32_t node_count = 0, only_off = 0, p_known = 0, p_solved = 0, q_known = 0, q_solved = 0, turned_off = 0,
          t_known = 0, t_solved = 0, g_known = 0, g_none = 0;
  double base_in = 0, base_out = 0, ext_in = 0, ext_out = 0;
  std::string units;
  float factor = 0;
  bool units_found = false;
  for (int32_t n = 1; n <= nodes; ++n) {
    if (GetNdtChanged(n) < 0 || GetFacReportNode(n) == 0) continue;
    ++node_count;
    // The first counted node sets the unit and factor for every flow in the section.
    if (!units_found) {
      units = ndt_text(n, 309);
      factor = static_cast<float>(ndt(n, 363));
      units_found = true;
    }
    // A link is on when its field 6 is 0. A node without any counted link leaves any_on false and
    // so is counted in only_off too.
    bool any_on = false;
    for (int32_t r : at_node[n]) any_on = any_on || pdt(r, 6) == 0;
    if (!any_on) ++only_off;
    (ndt(n, 303) == 0 ? p_known : p_solved)++;
    // 0 is a known load and 1 an unknown one. Values 2 to 10 join neither count but still add
    // their flows; above 10 the node is turned off and adds none.
    const double known = ndt(n, 306);
    double f_base = 1;
    if (known == 0) {
      ++q_known;
      if (ndt(n, 307) != 0) f_base = design_factor;
      // Tested last so that it overrides the design factor. With a factor of 0.8, a known load of
      // -100 counts as -80 when field 307 is set, and as 0 when 308 is set as well.
      if (ndt(n, 308) != 0) f_base = 0;
    } else if (known == 1) {
      ++q_solved;
    }
    if (known <= 10) {
      // The sign picks the sum: positive flows go in, negative ones out. base_out and ext_out
      // therefore stay at or below 0 until they are printed through abs.
      const double q = ndt(n, 365);
      (q >= 0 ? base_in : base_out) += q * f_base;
      // The external loads as the store sums a node's external load: both
      // off with the external load status, the fixed one never scaled.
      if (ndt(n, 312) == 0) {
        // For a design factor of 0.8 with field 311 set, e = -50 adds -40 to ext_out, while x = 20
        // adds its full 20 to ext_in.
        const double f_ext = ndt(n, 311) != 0 ? design_factor : 1;
        const double e = ndt(n, 310), x = ndt(n, 341);
        if (e != 0) (e > 0 ? ext_in : ext_out) += e * f_ext;
        if (x != 0) (x > 0 ? ext_in : ext_out) += x;
      }
    } else {
      ++turned_off;
    }
    (ndt(n, 315) == 0 ? t_known : t_solved)++;
    (ndt(n, 318) >= 0 ? g_known : g_none)++;
  }
  // Without a counted node, or with a node whose factor is 0, the flows are
  // shown in the base units rather than divided by 0.
  if (!units_found || factor == 0) {
    units = "Cfh";
    factor = 1;
  }

  char cb[64] = {};
  // Read with record 0: with no customer, record 1 is past the count.
  const int32_t customers_held = static_cast<int32_t>(GetCdtVal(0, cb, 448));
  int32_t customer_count = 0;
  for (int32_t c = 1; c <= customers_held; ++c)
    if (GetCdtChanged(c) >= 0 && GetFacReportCust(c) != 0) ++customer_count;

  const std::string pattern = nv::shell::Get_Padded_Format(
      static_cast<int16_t>(std::lround(nv::shell::model_values().Decimals_Table[8])));
  const std::string u = " " + nv::shell::Buffer_To_Text(units);
  // Divides by the shared factor just before printing, so the sums stay in base units: 5000 with a
  // factor of 1000 prints as 5.
  const auto v = [&](double x) { return format_pattern(x / factor, pattern) + u; };
  const auto count = [&](const char* caption, int32_t n) {
    out.print_line(std::string(caption) + std::to_string(n));
  };

  out.print_line("[TABS] .25");
  out.print_line("");
  out.print_line("System Summary...");
  out.print_line("");
  count(" Total Node Count: ", node_count);
  count(" Total Pipe Count: ", link_count);
  // Depends on the customers held, not on those counted, so a model whose customers are all
  // filtered out still prints a 0.
  if (customers_held != 0) count(" Total Customer Count: ", customer_count);
  out.print_line("");
  count(" Known Pressures: ", p_known);
  count(" Unknown Pressures: ", p_solved);
  count(" Known Loads: ", q_known);
  count(" Unknown Loads: ", q_solved);
  // The two totals cover pressures and loads alone; temperatures and gas properties are listed
  // separately below.
  count(" Total Knowns: ", p_known + q_known);
  count(" Total Unknowns: ", p_solved + q_solved);
  out.print_line("");
  count(" Number Of Nodes Turned 'Off': ", turned_off);
  count(" Nodes Connected Only To Turned 'Off' Pipes: ", only_off);
  out.print_line("");
  count(" Known Temperatures: ", t_known);
  count(" Unknown Temperatures: ", t_solved);
  count(" Known Gas Properties: ", g_known);
  count(" Unknown Gas Properties: ", g_none);
  out.print_line("");
  out.print_line(" Design Factor: " + format_pattern(design_factor, "###.000"));
  out.print_line(" Total Base Flow (Load) In-To The System: " + v(base_in));
  out.print_line(" Total Base Flow (Load) Out-Of The System: " + v(std::abs(base_out)));
  out.print_line("");
  out.print_line(" Total External Flow (Load) In-To The System: " + v(ext_in));
  out.print_line(" Total External Flow (Load) Out-Of The System: " + v(std::abs(ext_out)));
  out.print_line("");
  // The two outflow sums share a sign and are added before abs. With 100 and 20 in, -90 and -25
  // out, this gives 120 in, 115 out and a difference of 5.
  const double all_in = ext_in + base_in, all_out = std::abs(base_out + ext_out);
  out.print_line(" Total All Flows In-To The System: " + v(all_in));
  out.print_line(" Total All Flows Out-Of The System: " + v(all_out));
  out.print_line(" Difference In Total Flows: " + v(all_in - all_out));
  out.print_line("");
  out.print_line("");
  out.print_line("Element Summary...");
  out.print_line("");
  count(" Compressors: ", by_kind[2]);
  count(" Fittings: ", by_kind[5]);
  count(" Pipes: ", pipes);
  count(" Regulators: ", by_kind[1]);
  count(" Valves: ", by_kind[3]);
  count(" Wells: ", by_kind[4]);
  out.print_line("");
  count(" Attached Fittings: ", attached);
  out.print_line("");
  count(" Number Of Closed Elements: ", closed);
  out.print_line("");
  out.print_line("Facility Summary...");
  out.print_line("");
  // Facilities without a counted link are left out; the rest follow the table's row order, after
  // ID 0.
  for (const Tally& t : tally) {
    if (t.count <= 0) continue;
    std::string name = nv::shell::Make_Text_Buffer(41);
    // Row 0 with an ID looks the name up by that ID, the reverse of the loop that filled tally,
    // which passed a row and no ID.
    GetFacVal(0, t.id, name.data(), 1);
    out.print_line(" " + nv::shell::Buffer_To_Text(name) + ": " + std::to_string(t.count));
  }
  out.print_line("[TABS] .25");
}

}  // namespace nv::output
