/*
 * Turns the links and nodes of the model's store into a general bill of materials and writes it as
 * a file. Create_BOM reads the report options into one Run, calls the collect passes those options
 * ask for, then sorts the rows, renders them as text and hands the text to write_bom_file. The
 * passes share one row list, in which an item either adds to a matching row or starts a new one.
 * They also share the attribute module's current record, so a lookup has to come straight before
 * the reads that depend on it. The rows live in a static list that stays readable through
 * last_bom_rows after the run.
 */
#include "output/bom/general_bom.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/record_access.h"
#include "lists/code_conversions.h"
#include "output/bom/bom_frame.h"
#include "output/bom/bom_reads.h"
#include "output/output_seams.h"
#include "output/reports/store_reads.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::output {

namespace {

using nv::data::kAttNode;
using nv::data::kAttPipe;
using namespace nv::output::bom;

std::vector<General_BOM_Row>& rows_of_last_run() {
  static std::vector<General_BOM_Row> r;
  return r;
}

// The working state of a single bill. Rows are addressed by 1-based number, not by reference or
// pointer, because adding a row can reallocate the vector; this also leaves 0 free for "no row"
// and negatives for "drop the item".
struct Run {
  bool opt[51] = {};
  // When set, pipe quantities come from the segments in the attribute records and not from the
  // pipe as a whole, and joints are counted too.
  bool segments = false;
  std::string unit;
  // Lengths read from the store are multiplied by this to reach the unit printed in the bill; it
  // stays 1 when no usable factor is found.
  double per_base = 1;  // 1 / F
  std::vector<General_BOM_Row>& rows;
  // Groups already counted as an assembly, so that a group of many links adds one assembly and not
  // one for each link.
  std::unordered_set<int32_t> seen_groups;
  // Fitting records by the Internal ID of their owner pipe, in record order.
  std::unordered_map<int32_t, std::vector<int32_t>> fittings_of;
  bool fittings_indexed = false;

  explicit Run(std::vector<General_BOM_Row>& r) : rows(r) {}

  int32_t add_row() {
    rows.emplace_back();
    return int32_t(rows.size());
  }
  General_BOM_Row& row(int32_t n) { return rows[size_t(n - 1)]; }

  // Sizes are cleaned here, so later searches must compare cleaned text. A quantity of 0 leaves
  // the row's own quantity alone, and the segment codes are not touched.
  void fill_row(int32_t n, const std::string& code, const std::string& type, const std::string& s1,
                const std::string& s2, int16_t facility, double quantity, const std::string& unit_text,
                int32_t group) {
    General_BOM_Row& r = row(n);
    r.code = code;
    r.type = type;
    r.size1 = clean_size(s1);
    r.size2 = clean_size(s2);
    r.facility = facility;
    if (quantity != 0) r.quantity = float(quantity);
    r.unit = unit_text;
    r.group_id = group;
  }

  void append_record(General_BOM_Row& r, int32_t record, bool new_row) {
    if (opt[kBomRecords]) r.records = Append_Record_Number(record, r.records, new_row);
  }

  // The row an item joins (0: a new one, negative: drop the item).
  int32_t find_row(std::string& code, const std::string& type, std::string& s1, std::string& s2,
                   int16_t& facility_in, int32_t group, int16_t group_type, int16_t& facility_out) {
    s1 = clean_size(s1);
    s2 = clean_size(s2);
    // Members of a group share the code GRP_COMP, with the group's type standing in the facility
    // field. This rewrites the caller's arguments, and a new row must then be filled from the
    // rewritten values.
    const bool component = opt[kBomGroupComponents] && group != 0;
    if (component) {
      code = "GRP_COMP";
      facility_in = facility_out = group_type;
    }
    if (opt[kBomCombineFacility]) facility_out = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
      const General_BOM_Row& r = rows[i];
      if (r.code != code || r.type != type || r.size1 != s1 || r.size2 != s2) continue;
      facility_out = facility_in;
      bool match;
      if (opt[kBomCombineFacility] && !component) {
        facility_out = -1;
        match = true;
      } else {
        match = facility_in == r.facility;
      }
      if (!match) continue;
      const int32_t n = int32_t(i + 1);
      // A matching component row of another group means that this kind of assembly is already
      // broken down, so the item is dropped. If groups 7 and 9 are both of type 3 and hold the
      // same valve, and group 7 made the row with facility field 3, the valve of group 9 returns
      // -n.
      if (component && r.group_id != group) return -n;
      return n;
    }
    return 0;
  }

  // One searched item: joins its row or makes one; false when dropped.
  void count_item(std::string code, const std::string& type, std::string s1, int16_t facility, int32_t group,
                  int16_t group_type, int16_t stored_facility, double quantity, const std::string& unit_text,
                  int32_t record, int32_t* made = nullptr, std::string s2 = {}) {
    // The code and sizes are taken by value and the facilities copied because find_row changes
    // them; the row must be filled from what it leaves behind.
    int16_t fin = facility, fout = stored_facility;
    int32_t n = find_row(code, type, s1, s2, fin, group, group_type, fout);
    if (n < 0) return;
    const bool new_row = n == 0;
    // A new row starts at quantity 0 so that the addition below serves new and existing rows
    // alike.
    if (new_row) {
      n = add_row();
      fill_row(n, code, type, s1, s2, fout, 0, unit_text, group);
      if (made) *made = n;
    }
    row(n).quantity += float(quantity);
    append_record(row(n), record, new_row);
  }

  // Tells the caller whether to go on with the link: 0 means count it as an item of its own too,
  // anything else means the link is finished with.
  int32_t count_group_assembly(int32_t link, int32_t group, int16_t group_type, int16_t facility) {
    if (!opt[kBomGroups] || group == 0) return 0;
    if (!seen_groups.insert(group).second) return 0;
    const std::string type_text = std::to_string(group_type);
    for (size_t i = 0; i < rows.size(); ++i) {
      General_BOM_Row& r = rows[i];
      // Assemblies are pooled by group type, which is kept in size1, and the row keeps the code
      // and facility of the first group found. Groups 7 and 9 of type 3 give one row GRP_7 with
      // quantity 2. GRP_C is left out because a component row's size1 is a real size, which could
      // read the same as a type number.
      if (r.code.rfind("GRP_", 0) == 0 && r.code.rfind("GRP_C", 0) != 0 && r.size1 == type_text) {
        r.quantity += 1;
        append_record(r, link, false);
        return -1;
      }
    }
    const int32_t n = add_row();
    fill_row(n, "GRP_" + std::to_string(group), "Group Assembly", type_text, "", facility, 1, "Each", group);
    append_record(row(n), link, true);
    return opt[kBomGroupComponents] ? 0 : n;
  }

  // Decides whether a link belongs in the bill: not deleted, reported, and not barred by its
  // attribute record. With segments on, it also makes the link's record current, so callers read
  // attributes right after it and only when has_record is true.
  bool admitted(int32_t link, bool& has_record) {
    has_record = false;
    if (GetPdtChanged(link) < 0 || (GetFacReportPipe(link) & 0xFFFF) == 0) return false;
    if (!segments) return true;
    has_record = nv::data::Find_Att_Record(kAttPipe, pdt_text(link, 43), 1);
    // A pipe without a record is still admitted; only an existing record can exclude it.
    return !has_record || att_bom_ok(kAttPipe);
  }

  void collect_pipes();
  void collect_equipment();
  void collect_node_connections();
  void collect_node_fittings();
  // An item of the node pass: joins or makes its row, counts 1 and lists
  // the node.
  void count_node_item(const std::string& code, const std::string& type, const std::string& s1,
                       const std::string& s2, int16_t facility, int32_t group, int16_t group_type,
                       int32_t node) {
    count_item(code, type, s1, facility, group, group_type, facility, 1, "Each", node, nullptr, s2);
  }
  bool lower_adjacent_fitting(int32_t link);
  void order_rows();
  std::string text() const;
};

// Adds up pipe lengths, by segment when attribute records are in use and by whole pipe otherwise.
void Run::collect_pipes() {
  const int32_t n = link_count();
  for (int32_t link = 1; link <= n; ++link) {
    bool has_record = false;
    if (!admitted(link, has_record)) continue;
    const std::string size = pdt_text(link, 7);
    const int16_t facility = i16(pdt(link, 17));
    const int32_t group = i32(pdt(link, 83));
    const int16_t group_type = i16(pdt(link, 84));
    const int16_t stored = opt[kBomCombineFacility] ? int16_t(-1) : facility;
    if (opt[kBomGroups]) {
      // Assemblies are counted in this pass only when the user fittings option is off. When it is
      // on, collect_equipment counts them, and this pass merely skips group members unless
      // components are wanted.
      if (!opt[kBomUserFittings]) {
        if (count_group_assembly(link, group, group_type, stored) != 0) continue;
      } else if (group != 0 && !opt[kBomGroupComponents]) {
        continue;
      }
    }
    if (i16(pdt(link, 4)) != 0) continue;
    if (segments) {
      // A pipe without an attribute record is one plain segment: its whole
      // length, no codes (never the values of the record read before it).
      struct Segment {
        int16_t codes[7];
        double length;
      };
      std::vector<Segment> segs;
      if (!has_record) {
        segs.push_back({{}, pdt(link, 95) * per_base});
      } else {
        // The product code belongs to the whole pipe and is repeated in each segment; the other
        // six codes are read per segment. Their order here is the order in which row codes are
        // compared and stored.
        const int16_t product = att_code(kAttPipe, "PROD_TYPE");
        for (int s = 1; s <= 5; ++s) {
          const std::string k = std::to_string(s);
          // An index of 0 marks an unused slot. Used slots need not be consecutive, so the loop
          // goes on to the next one and does not stop.
          if (att_number(kAttPipe, "SEG_IDX_" + k) == 0) continue;
          Segment g{{product, att_code(kAttPipe, "CONST_" + k), att_code(kAttPipe, "OWNER_" + k),
                     att_code(kAttPipe, "INSTALL_" + k), att_code(kAttPipe, "JOINT_" + k),
                     att_code(kAttPipe, "PACKAGE_" + k), att_code(kAttPipe, "RESTATE_" + k)},
                    att_number(kAttPipe, "LENGTH_" + k) * pdt(link, 94) * per_base};
          segs.push_back(g);
        }
      }
      // Rows hold cleaned sizes, so the raw text could miss its own row and start a duplicate.
      const std::string trimmed = clean_size(size);
      for (const Segment& g : segs) {
        int32_t found = 0;
        for (size_t i = 0; i < rows.size() && !found; ++i) {
          const General_BOM_Row& r = rows[i];
          // Segments join a row only when size, facility and all seven codes agree; the same size
          // with another joint code gets its own row.
          if (r.code == "PIPE" && r.size1 == trimmed && r.facility == facility &&
              std::equal(std::begin(g.codes), std::end(g.codes), std::begin(r.codes)))
            found = int32_t(i + 1);
        }
        if (!found) {
          found = add_row();
          fill_row(found, "PIPE", "Pipe", trimmed, "", facility, 0, unit, 0);
          // The codes must be copied here because fill_row does not set them; without this the
          // next equal segment would not find the row.
          std::copy(std::begin(g.codes), std::end(g.codes), row(found).codes);
        }
        row(found).quantity += float(g.length);
      }
      continue;
    }
    count_item("PIPE", "Pipe", size, facility, group, group_type, stored, pdt(link, 95) * per_base, unit,
               link);
  }
}

// Whether a walk from the fitting link's ends along links of its size/type
// meets one with a lower record number. Each walk ends at a link it has
// already passed, so a ring of such links ends too.
bool Run::lower_adjacent_fitting(int32_t link) {
  // Lets a run of adjoining links of one size/type be represented by its lowest record number.
  // With links 5, 9 and 7 in a line, the walk from 7 passes 9 and meets 5, giving true, while the
  // walk from 5 meets nothing lower and gives false.
  const std::string size = pdt_text(link, 7);
  for (int end = 0; end < 2; ++end) {
    int32_t prev = link;
    int32_t node = i32(pdt(link, end == 0 ? 81 : 82));
    std::unordered_set<int32_t> passed{link};
    while (node > 0) {
      int32_t list[8] = {};
      double x[8] = {}, y[8] = {};
      float z[8] = {};
      PipeConnects(node, list, x, y, z);
      // Element 0 of the list is the number of links and the links follow from element 1; at most
      // six are looked at.
      const int32_t count = std::clamp(list[0], 0, 6);
      int32_t remembered = 0;
      for (int32_t i = 1; i <= count; ++i) {
        const int32_t other = list[i];
        if (other == prev || other <= 0 || GetPdtChanged(other) < 0) continue;
        if (pdt_text(other, 7) != size) continue;
        if (other < link) return true;
        // Where several links qualify, the last one is followed, so the walk takes a single path
        // and does not search every branch.
        remembered = other;
      }
      if (remembered == 0 || !passed.insert(remembered).second) break;
      prev = remembered;
      const int32_t from = i32(pdt(prev, 81));
      // Steps to the far end of the link just entered, the end that is not the current node.
      node = from == node ? i32(pdt(prev, 82)) : from;
    }
  }
  return false;
}

// Counts regulators, valves and fittings that are links of their own, then the fittings and
// connection recorded against pipes. Other link types add nothing beyond their group's assembly.
void Run::collect_equipment() {
  const int32_t n = link_count();
  const bool con_field = segments && nv::data::Find_Att_Field(kAttPipe, "CON_TYPE") != 0;
  for (int32_t link = 1; link <= n; ++link) {
    bool has_record = false;
    if (!admitted(link, has_record)) continue;
    const int32_t group = i32(pdt(link, 83));
    const int16_t group_type = i16(pdt(link, 84));
    const int16_t facility = i16(pdt(link, 17));
    const int32_t attached = i32(pdt(link, 18));
    const std::string size = pdt_text(link, 7);
    const int16_t stored = opt[kBomCombineFacility] ? int16_t(-1) : facility;
    // Runs before the type is looked at, so a group is counted whatever kind of link comes first
    // in it.
    if (count_group_assembly(link, group, group_type, stored) != 0) continue;
    switch (i16(pdt(link, 4))) {
      case 1:
        count_item("REG", "Regulator", size, facility, group, group_type, stored, 1, "Each", link);
        break;
      case 3:
        count_item("VLV_U", "Valve", size, facility, group, group_type, stored, 1, "Each", link);
        break;
      case 5: {
        if (opt[kBomCombineFittings]) {
          // Counted only when it makes its row or no lower link of its
          // size/type adjoins it.
          std::string code = "FIT_U", s1 = size, s2;
          // Copies are passed because this search is only a probe; count_item repeats it with the
          // untouched values.
          int16_t fin = facility, fout = stored;
          const int32_t existing = find_row(code, "Fitting", s1, s2, fin, group, group_type, fout);
          if (existing != 0 && lower_adjacent_fitting(link)) break;
        }
        count_item("FIT_U", "Fitting", size, facility, group, group_type, stored, 1, "Each", link);
        break;
      }
      case 0: {
        // The attached count also limits how many fitting records are taken: with 2 attached and
        // three records, the first two in record order count. At 0 or below the case ends here,
        // before the fitting records and CON_TYPE are read.
        if (attached <= 0) break;
        // The index is built once, at the first pipe that needs it, which saves scanning the whole
        // fitting table for each pipe.
        if (!fittings_indexed) {
          const int32_t nf = i32(store_value(GetFdtVal, 0, 907));
          for (int32_t f = 1; f <= nf; ++f) fittings_of[i32(store_value(GetFdtVal, f, 903))].push_back(f);
          fittings_indexed = true;
        }
        auto it = fittings_of.find(i32(pdt(link, 1)));
        if (it != fittings_of.end()) {
          int32_t found = 0;
          for (int32_t f : it->second) {
            if (found >= attached) break;
            ++found;
            count_item("FIT_U", "Fitting", store_text(GetFdtVal, f, 901), facility, group, group_type, stored,
                       1, "Each", link);
          }
        }
        // These reads rely on the record that admitted found for this link, hence the test of
        // has_record. A code of 0 means no connection.
        if (con_field && has_record) {
          const int16_t con = att_code(kAttPipe, "CON_TYPE");
          if (con != 0) {
            const std::string list = att_field_list(kAttPipe, "CON_TYPE");
            count_item("CON_U", nv::data::Get_List_Text(list, con, kAttPipe),
                       nv::data::Get_Att_Value(kAttPipe, "CON_SIZE", 0), facility, group, group_type, stored,
                       1, "Each", link);
          }
        }
        break;
      }
      default:
        break;
    }
  }
}

// Counts connections named in node attribute records, described by the largest and smallest pipe
// at the node. Rows carry no facility, so equal connections are pooled across facilities.
void Run::collect_node_connections() {
  const int32_t n = node_count();
  for (int32_t node = 1; node <= n; ++node) {
    if (GetNdtChanged(node) < 0) continue;
    if (!nv::data::Find_Att_Record(kAttNode, std::to_string(i32(ndt(node, 377))), 1)) continue;
    if (!att_bom_ok(kAttNode)) continue;
    const std::string connect = clean_size(nv::data::Get_Att_Value(kAttNode, "CONNECT", 0));
    if (connect.empty()) continue;
    int32_t list[8] = {};
    double x[8] = {}, y[8] = {};
    float z[8] = {};
    PipeConnects(node, list, x, y, z);
    const int32_t count = std::clamp(list[0], 0, 6);
    // The starting values lose to any ordinary diameter. At a node without pipes both sizes stay
    // empty; where all pipes are equal, both columns show the same size.
    double largest = 0, smallest = 9999999;
    std::string big, small;
    for (int32_t i = 1; i <= count; ++i) {
      if (list[i] <= 0 || i16(pdt(list[i], 4)) != 0) continue;
      const double d = pdt(list[i], 35);
      if (d > largest) largest = d, big = pdt_text(list[i], 7);
      if (d < smallest) smallest = d, small = pdt_text(list[i], 7);
    }
    big = clean_size(big);
    small = clean_size(small);
    int32_t found = 0;
    for (size_t i = 0; i < rows.size() && !found; ++i)
      if (rows[i].code == "CON_N" && rows[i].type == connect && rows[i].size1 == big &&
          rows[i].size2 == small)
        found = int32_t(i + 1);
    if (found) {
      row(found).quantity += 1;
    } else {
      found = add_row();
      fill_row(found, "CON_N", connect, big, small, -1, 1, "Each", 0);
    }
  }
}

// Derives tees, connections, terminations and joints from the way links meet. Link facts are
// gathered once at the start, so the node loops need no further store reads for them.
void Run::collect_node_fittings() {
  struct LinkFacts {
    int16_t state = -1;  // -1 deleted, -2 not reported, else the hydraulic type
    int32_t group = 0;
    int16_t group_type = 0, facility = 0;
    float diameter = 0;
    std::string size;
  };
  const int32_t nl = link_count(), nn = node_count();
  // Both tables are indexed by record number, so slot 0 is unused and the size is one more than
  // the count.
  std::vector<LinkFacts> links(size_t(std::max(nl, 0)) + 1);
  std::vector<std::vector<int32_t>> at(size_t(std::max(nn, 0)) + 1);
  for (int32_t l = 1; l <= nl; ++l) {
    LinkFacts& f = links[size_t(l)];
    if (GetPdtChanged(l) < 0) continue;
    f.state = i16(pdt(l, 4));
    f.group = i32(pdt(l, 83));
    f.group_type = i16(pdt(l, 84));
    f.facility = i16(pdt(l, 17));
    if ((GetFacReportPipe(l) & 0xFFFF) == 0) {
      f.state = -2;
      continue;
    }
    bool has_record = false;
    // A link barred here keeps its hydraulic type but has no size and is not listed at its nodes.
    // The joint loop looks only at the type, which is why it checks the attribute record again.
    if (!admitted(l, has_record)) continue;
    const double d = pdt(l, 35);
    // A link that is not a pipe gets a huge diameter, so it ranks as the largest at its node and
    // its size leads the connection.
    f.diameter = f.state != 0 ? 9999999.0f : std::isfinite(d) ? float(d) : 0.0f;
    f.size = clean_size(pdt_text(l, 7));
    // Only admitted links are entered, up to six for each node. What counts below as a tee, a
    // joint of two or a dead end therefore depends on the links in the bill, not on all links in
    // the model.
    for (int32_t end : {i32(pdt(l, 81)), i32(pdt(l, 82))})
      if (end >= 1 && end <= nn && at[size_t(end)].size() < 6) at[size_t(end)].push_back(l);
  }
  auto fact = [&](int32_t l) -> const LinkFacts& { return links[size_t(l)]; };

  // Nodes with three or more links: a tee and the connections between sizes.
  for (int32_t node = 1; node <= nn; ++node) {
    const std::vector<int32_t>& list = at[size_t(node)];
    const size_t n = list.size();
    if (n < 3) continue;
    // A mix of facilities becomes -2, and a mix of groups becomes 0, which keeps the item out of
    // any group's components.
    int16_t facility = fact(list[0]).facility;
    int32_t group = fact(list[0]).group;
    for (int32_t l : list) {
      if (fact(l).facility != facility) facility = -2;
      if (fact(l).group != group) group = 0;
    }
    const int16_t group_type = fact(list.back()).group_type;
    float big_d = 0;
    std::string largest;
    for (int32_t l : list)
      if (fact(l).diameter > big_d) big_d = fact(l).diameter, largest = fact(l).size;
    // Holds the number of links sharing a diameter, stored at the first of them and 0 at the rest.
    // Diameters 4, 2, 4 give 2, 1, 0.
    std::vector<size_t> class_size(n, 0);
    std::vector<bool> taken(n, false);
    for (size_t i = 0; i < n; ++i) {
      if (fact(list[i]).diameter == 0 || taken[i]) continue;
      for (size_t j = i; j < n; ++j)
        if (!taken[j] && fact(list[j]).diameter == fact(list[i]).diameter) taken[j] = true, ++class_size[i];
    }
    enum { kPair, kAllEqual, kUnequal } kind = kUnequal;
    std::string run = largest;
    // The first class of exactly two links, or of all of them, is taken as the run through the
    // node. Diameters 6, 4, 4 give a pair whose run is the 4, while the largest stays the 6.
    for (size_t i = 0; i < n; ++i)
      if (class_size[i] == 2 || class_size[i] == n) {
        kind = class_size[i] == n ? kAllEqual : kPair;
        run = fact(list[i]).size;
        break;
      }
    bool all_pipes = true;
    for (int32_t l : list) all_pipes = all_pipes && fact(l).state == 0;
    if (opt[kBomTees] && all_pipes)
      count_node_item("TEE_A", "Tee Connection", run, "", facility, group, group_type, node);
    // Where all links are equal there is no change of size to bill, so the tee alone stands for
    // the node.
    if (!opt[kBomPipeConnections] || kind == kAllEqual) continue;
    if (kind == kPair) {
      std::string other = run;
      // If the run is the largest size, the connection goes to the first link of another size: 4,
      // 2, 4 gives 4 by 2. If the run is smaller, it is itself the second size: 6, 4, 4 gives 6 by
      // 4.
      if (run == largest) {
        other.clear();
        for (int32_t l : list)
          if (fact(l).size != largest) {
            other = fact(l).size;
            break;
          }
      }
      count_node_item("CON_A", "Connection", largest, other, facility, group, group_type, node);
      continue;
    }
    // Unequal sizes: up to N - 1 turns, each joining the largest to the
    // next link of another size.
    std::vector<bool> used(n, false);
    // Sizes 6, 4, 2 give 6 by 4 and then 6 by 2. Turns that find no link left add nothing, so 4,
    // 4, 4, 2 gives just one connection.
    for (size_t turn = 0; turn + 1 < n; ++turn) {
      for (size_t i = 0; i < n; ++i)
        if (!used[i] && !fact(list[i]).size.empty() && fact(list[i]).size != largest) {
          used[i] = true;
          count_node_item("CON_A", "Connection", largest, fact(list[i]).size, facility, group, group_type,
                          node);
          break;
        }
    }
  }

  // Nodes with two links: one connection, larger size first.
  if (opt[kBomPipeConnections])
    for (int32_t node = 1; node <= nn; ++node) {
      const std::vector<int32_t>& list = at[size_t(node)];
      if (list.size() != 2) continue;
      const LinkFacts &a = fact(list[0]), &b = fact(list[1]);
      const int32_t group = a.group != 0 && a.group == b.group ? a.group : 0;
      // Equal size texts keep the list order without comparing diameters; the row then shows that
      // size in both columns.
      const bool a_larger = a.size == b.size || a.diameter > b.diameter;
      const LinkFacts& larger = a_larger ? a : b;
      const LinkFacts& other = a_larger ? b : a;
      count_node_item("CON_A", "Connection", larger.size, other.size, larger.facility, group,
                      larger.group_type, node);
    }

  // Dead ends of pipes: terminations by the sign of the base load.
  if (opt[kBomTermNegative] || opt[kBomTermPositive])
    for (int32_t node = 1; node <= nn; ++node) {
      if (GetNdtChanged(node) < 0) continue;
      // A base load of exactly 0 falls under the negative option.
      if (!opt[ndt(node, 305) > 0 ? kBomTermPositive : kBomTermNegative]) continue;
      const std::vector<int32_t>& list = at[size_t(node)];
      if (list.size() != 1 || fact(list[0]).state != 0) continue;
      const LinkFacts& p = fact(list[0]);
      count_node_item("TRM_A", "Termination", p.size, "", p.facility, p.group, p.group_type, node);
    }

  // Joints along the segments of pipes with attribute records.
  if (!segments) return;
  const bool joint_field = nv::data::Find_Att_Field(kAttPipe, "JOINT_1") != 0;
  const std::string joint_list = att_field_list(kAttPipe, "JOINT_1");
  for (int32_t l = 1; l <= nl; ++l) {
    if (fact(l).state != 0) continue;
    // A pipe without a record has no segments of its own, so no joints.
    if (!nv::data::Find_Att_Record(kAttPipe, pdt_text(l, 43), 1) || !att_bom_ok(kAttPipe)) continue;
    const std::string size = clean_size(pdt_text(l, 7));
    for (int seg = 1; seg <= 5; ++seg) {
      const std::string k = std::to_string(seg);
      if (att_number(kAttPipe, "SEG_IDX_" + k) == 0) continue;
      const int16_t package = att_code(kAttPipe, "PACKAGE_" + k);
      const int16_t joint = att_code(kAttPipe, "JOINT_" + k);
      const std::string type =
          joint_field ? nv::data::Get_List_Text(joint_list, joint, kAttPipe) : std::to_string(joint);
      // Whole pieces along the segment's length; no package, no joints.
      const double piece = BOM_Package_Length(package);
      const double length = att_number(kAttPipe, "LENGTH_" + k) * pdt(l, 94);
      // The small addition keeps an exact multiple from losing a piece to rounding: 120 over 40
      // gives 3 even if the quotient falls just under it, while 119 over 40 still gives 2.
      const double count = piece > 0 && length > 0 ? std::floor(length / piece + 1e-9) : 0;
      int32_t found = 0;
      for (size_t i = 0; i < rows.size() && !found; ++i)
        if (rows[i].code == "JNT_A" && rows[i].size1 == size && rows[i].type == type) found = int32_t(i + 1);
      const bool new_row = found == 0;
      if (new_row) {
        found = add_row();
        fill_row(found, "JNT_A", type, size, "", -1, 0, "Each", 0);
      }
      // A count of 0 still leaves a row behind, which text later omits.
      row(found).quantity += float(count);
      append_record(row(found), l, new_row);
    }
  }
}

double inside_diameter(const std::string& size) {
  // The store finds the code in a table of either padding.
  std::string text = size.substr(0, 40);
  // The lookup takes a writable buffer, so the size is cut to 40 characters and zero-filled to 42
  // bytes.
  text.resize(42, '\0');
  const double r = GetPLutVal(0, text.data(), 0);
  // The first lookup's result selects the table for the second; it is clamped so that it fits the
  // 16-bit argument.
  return GetPLutVal(int16_t(std::clamp(r, 0.0, 32767.0)), text.data(), 2);
}

// Sorts by code, type, the two diameters and facility. Diameters are compared as numbers, since as
// text a size of 10 would come before 2.
void Run::order_rows() {
  struct Keyed {
    General_BOM_Row r;
    double d1, d2;
  };
  std::vector<Keyed> k;
  k.reserve(rows.size());
  for (General_BOM_Row& r : rows) {
    // The group number may enter the code only now: find_row and count_group_assembly recognise
    // component rows by the shared GRP_COMP while collecting.
    if (r.code == "GRP_COMP") r.code = "GRP_" + std::to_string(r.group_id) + "_COMP";
    k.push_back({std::move(r), 0, 0});
    // The row has just been moved into k, so the sizes must be read from there and not from r.
    k.back().d1 = inside_diameter(k.back().r.size1);
    k.back().d2 = inside_diameter(k.back().r.size2);
  }
  auto before = [](const Keyed& a, const Keyed& b) {
    if (a.r.code != b.r.code) return a.r.code < b.r.code;
    if (a.r.type != b.r.type) return a.r.type < b.r.type;
    if (a.d1 != b.d1) return a.d1 < b.d1;
    if (a.d2 != b.d2) return a.d2 < b.d2;
    return a.r.facility < b.r.facility;
  };
  // The exchange order the bill has always had (equal rows may trade places).
  for (size_t i = 0; i < k.size(); ++i)
    for (size_t j = i + 1; j < k.size(); ++j)
      if (before(k[j], k[i])) std::swap(k[i], k[j]);
  for (size_t i = 0; i < k.size(); ++i) rows[i] = std::move(k[i].r);
}

std::string facility_text(int16_t facility) { return nv::lists::List_Code_To_Text("FACILITY", facility); }

// Optional columns must be added in the same order here and in the row loop below, or cells would
// fall under the wrong heading.
std::string Run::text() const {
  std::string out;
  std::vector<std::string> head = {"ITEM_CODE", "ITEM_TYPE", "SIZE/TYPE_1", "SIZE/TYPE_2",
                                   "FACILITY",  "QUANTITY",  "UOM"};
  if (opt[kBomPartNumber]) head.push_back("PART NUMBER");
  if (opt[kBomRecords]) head.push_back("RECORDS");
  append_bom_line(out, head);
  for (const General_BOM_Row& r : rows) {
    if (r.quantity == 0) continue;  // nothing to build, nothing billed
    const std::string own = "GRP_" + std::to_string(r.group_id);
    std::vector<std::string> cells = {r.code, r.type};
    double type_code = 0;
    // Only an assembly row has a code equal to its own group's, and its size1 is the group type
    // number, printed as the type's list text. Text that does not parse is printed as it stands.
    if (r.code == own && nv::platform::parse_double(r.size1, type_code))
      cells.push_back(nv::lists::List_Code_To_Text("GRP_TYPE", type_code));
    else
      cells.push_back(r.size1);
    cells.push_back(r.size2);
    cells.push_back(r.code == own + "_COMP" || r.facility != -1 ? facility_text(r.facility) : std::string());
    cells.push_back(bom_quantity(r.quantity));
    cells.push_back(r.unit);
    if (opt[kBomPartNumber]) cells.push_back("PN:");
    if (opt[kBomRecords]) cells.push_back(r.records);
    append_bom_line(out, cells);
  }
  return out;
}

}  // namespace

// An item outside the stored options, or one whose text is not a number, counts as switched off.
bool bom_option(int16_t item) {
  const auto& o = nv::shell::model_values().Report_Options;
  if (item < 0 || size_t(item) >= o.size()) return false;
  double v = 0;
  return nv::platform::parse_double(o[size_t(item)], v) && v != 0;
}

// The limit is tested before adding, so a list can pass 100 characters once: 98 characters plus "
// 1234" makes 103, the next record adds the dots for 106, and later ones change nothing.
std::string Append_Record_Number(int32_t record, const std::string& list, bool new_row) {
  if (new_row) return std::to_string(record);
  if (list.size() < 100) return list + " " + std::to_string(record);
  if (list.size() >= 3 && list.compare(list.size() - 3, 3, "...") == 0) return list;
  return list + "...";
}

// Any other code gives 0, which the joint count reads as no joints and must not divide by.
double BOM_Package_Length(int16_t package) {
  switch (package) {
    case 1:
      return 250;
    case 2:
      return 500;
    case 3:
      return 1000;
    case 4:
      return 20;
    case 5:
      return 40;
    default:
      return 0;
  }
}

// The reference is to the live list: the next run that is not refused clears and refills it. Rows
// of quantity 0 are included although the file omits them.
const std::vector<General_BOM_Row>& last_bom_rows() { return rows_of_last_run(); }

// Returns 0 once the file is written and -1 otherwise. A refusal comes before the rows are
// cleared, so the previous run's rows survive it.
int16_t Create_BOM(const std::string& model) {
  if (bom_refused(model)) return -1;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  std::vector<General_BOM_Row>& rows = rows_of_last_run();
  rows.clear();
  Run run(rows);
  // The options are read once, so the whole run sees one set; the highest item number has to fit
  // the 51 entries of opt.
  for (int16_t i = kBomPartNumber; i <= kBomPipeConnections; ++i) run.opt[i] = bom_option(i);
  // With no kind of item chosen there is nothing to list: a file of the
  // header alone would pass for a bill.
  if (!(run.opt[kBomPipes] || run.opt[kBomNodeConnections] || run.opt[kBomUserFittings] || run.opt[kBomTees] ||
        run.opt[kBomPipeConnections] || run.opt[kBomTermNegative] || run.opt[kBomTermPositive])) {
    // Every return after the pointer was set to busy has to put it back first.
    nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
    nv::platform::msg_box("No Items Are Chosen For The Bill Of Materials - No Bill Of Materials Was Written...",
                          "Norvanta Warning...", NV_MB_OK | NV_MB_EXCLAMATION);
    return -1;
  }
  const auto& pipe_att = nv::data::att_state().kinds[size_t(kAttPipe)].settings;
  run.segments = pipe_att.Attached != 0 && pipe_att.File_Type == nv::data::kAttLinked104;
  const auto& mv = nv::shell::model_values();
  // The unit name may carry trailing NUL bytes; the text is cut at the first one, or kept whole if
  // there is none.
  run.unit = mv.Unit_Names[2].substr(0, mv.Unit_Names[2].find('\0'));
  const double f = nv::shell::Get_Unit_Factor("LUS", run.unit);
  run.per_base = std::isfinite(f) && f > 0 ? 1 / f : 1;
  if (run.opt[kBomPipes]) run.collect_pipes();
  if (run.opt[kBomNodeConnections]) run.collect_node_connections();
  if (run.opt[kBomUserFittings]) run.collect_equipment();
  if (run.opt[kBomTees] || run.opt[kBomPipeConnections] || run.opt[kBomTermNegative] ||
      run.opt[kBomTermPositive])
    run.collect_node_fittings();
  // Sorting must wait for the last pass, since it renames the component rows that the passes
  // search for.
  run.order_rows();
  const bool written = write_bom_file(model, run.text());
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  if (!written) return -1;
  // The table is shown from the file's path, so this comes only after a successful write.
  output_seams().Show_BOM_Table(bom_path(model));
  return 0;
}

}  // namespace nv::output
