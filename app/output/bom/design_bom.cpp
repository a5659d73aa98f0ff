#include "output/bom/design_bom.h"

#include <algorithm>
#include <span>
#include <tuple>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/shell_globals.h"
#include "base/geometry_helpers.h"
#include "base/shell_helpers.h"
#include "base/unit_factors.h"
#include "data/attributes/data_lists.h"
#include "output/bom/bom_frame.h"
#include "output/bom/bom_reads.h"
#include "output/bom/general_bom.h"
#include "output/output_seams.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::output {

namespace {

using nv::data::kAttCust;
using nv::data::kAttPipe;
using namespace nv::output::bom;

std::vector<BOM_Row>& rows_of_last_run() {
  static std::vector<BOM_Row> r;
  return r;
}

// Which fields besides the item code make an item's key.
enum Key : unsigned { kType = 1, kSize1 = 2, kSize2 = 4, kFacility = 8, kCodes = 16 };

// What the two design methods name differently: item codes, the captions
// of new rows, the attribute fields and columns, and the piece lengths.
struct Vocabulary {
  bool us;
  float viewer_kind;
  const char *pipe, *pipe_caption, *equipment[6], *fitting, *connection, *tee, *coupling, *coupling_caption,
      *termination, *termination_caption, *joint;
  const char *service_pipe, *service_pipe_caption, *service_fitting, *service_joint, *service_tee,
      *service_connection, *tap, *service_termination, *customer, *tap_by_load;
  const char* fields[7];
  const char* columns[7];
};
const Vocabulary kUK = {false, 1.0f, "MPIPE", "", {nullptr, "MREGU", "MCOMP", "MVLVU", "MWELL", "MFITU"}, "MFITU",
                        "MCONU", "MTEEA", "MCONA", "", "MTRMA", "", "MJNTA", "SPIPE", "", "SFITU", "SJNTA", "STEEA",
                        "SCONA", "STAPU", "STERM", "SCUST", "STAPA",
                        {"PROD_TYPE", "SURFACE_", "OWNER_", "ORIENT_", "JOINT_", "PACKAGE_", "RESTATE_"},
                        {"PRODUCT", "SURFACE", "OWNER", "ORIENTATION", "JOINT", "PACKAGE", "REINSTATEMENT"}};
const Vocabulary kUS = {true, 2.0f, "M_PIPE", "Main Pipe", {nullptr, "M_REGU", "M_COMP", "M_VLVU", "M_WELL", "M_FITU"},
                        "M_FITU", "M_CONU", "M_TEE_A", "M_CON_A", "Main Connection", "M_TRM_A", "Main Termination",
                        "M_JNTA", "S_PIPE", "Service Pipe", "S_FITU", "S_JNTA", "S_TEE_A", "S_CON_A", "S_TAPU",
                        "S_TERM", "S_CUST", "S_TAPA",
                        {"PROD_TYPE", "CONST_", "OWNER_", "INSTALL_", "JOINT_", "PACKAGE_", "RESTATE_"},
                        {"PRODUCT", "CONSTRUCTION", "ROW", "INSTALLATION", "JOINT", "PACKAGE", "RESTORATION"}};
// A piece of a package in base length units; 0 when the code names none.
double piece_length(const Vocabulary& v, int16_t package) {
  return v.us ? BOM_Package_Length(package) : UK_Package_Length(package) * nv::shell::Get_Unit_Factor("LUS", "m");
}

// An item by its link ID, or its record when it has none.
std::string id_or_record(const std::string& id, int32_t record) {
  return id.empty() ? "Record " + std::to_string(record) : id;
}

struct DesignRun {
  const Vocabulary& v;
  std::vector<BOM_Row>& rows;
  // Rows by key, so that a large model does not rescan the table per item;
  // the rows keep the order of their making.
  std::unordered_map<std::string, size_t> index;
  bool pipes_linked = false, custs_linked = false;
  std::string unit;
  double factor = 1;  // the model's length unit in base units
  // The link IDs of services whose latest sizing failed: their materials
  // are left out, and the bill says which.
  std::vector<std::string> not_sized;
  // Pipes and services billed under no size, by link ID, for the word the
  // bill says of them.
  std::vector<std::string> no_size;
  void note_no_size(const BOM_Row& r, const std::string& who) {
    if (r.size1.empty()) no_size.push_back(who);
  }

  DesignRun(const Vocabulary& words, std::vector<BOM_Row>& r) : v(words), rows(r) {}

  void add(const BOM_Row& item, unsigned key) {
    std::string k = item.code;
    auto part = [&k](const std::string& s) { k += '\x1f' + s; };
    if (key & kType) part(item.type);
    if (key & kSize1) part(item.size1);
    if (key & kSize2) part(item.size2);
    if (key & kFacility) part(std::to_string(item.facility));
    if (key & kCodes)
      for (int16_t c : item.codes) part(std::to_string(c));
    auto [it, made] = index.emplace(k, rows.size());
    if (made) {
      rows.push_back(item);
    } else {
      rows[it->second].quantity += item.quantity;
    }
  }
  void count(const char* code, const std::string& size1, int16_t facility, unsigned key,
             const std::string& type = {}, const std::string& size2 = {}, float quantity = 1) {
    BOM_Row r;
    r.code = code;
    r.type = type;
    r.size1 = size1;
    r.size2 = size2;
    r.facility = facility;
    r.quantity = quantity;
    r.unit = "Each";
    add(r, key);
  }

  // The mains filter; has_record tells whether the link's attribute record
  // is now the current one.
  bool admitted(int32_t link, bool& has_record) {
    has_record = false;
    if (GetPdtChanged(link) < 0 || (GetFacReportPipe(link) & 0xFFFF) == 0) return false;
    if (!pipes_linked) return true;
    has_record = nv::data::Find_Att_Record(kAttPipe, pdt_text(link, 43), 1);
    return !has_record || att_bom_ok(kAttPipe);
  }

  void main_pipes();
  void main_equipment();
  void node_fittings();
  void services();
  size_t mains_rows = 0;
  std::string text(bool attribute_columns) const;
};

void DesignRun::main_pipes() {
  const int32_t n = link_count();
  for (int32_t link = 1; link <= n; ++link) {
    bool has_record = false;
    if (!admitted(link, has_record) || i16(pdt(link, 4)) != 0) continue;
    BOM_Row r;
    r.code = v.pipe;
    r.type = v.pipe_caption;
    r.size1 = clean_size(pdt_text(link, 7));
    r.facility = i16(pdt(link, 17));
    r.unit = unit;
    // Without design attributes, or without a record of its own, a pipe is
    // one plain segment of its whole length.
    if (!has_record) {
      r.quantity = float(pdt(link, 9) * pdt(link, 94) / factor);
      add(r, kSize1 | kFacility | (pipes_linked ? unsigned(kCodes) : 0u));
      note_no_size(r, "Pipe " + id_or_record(nv::shell::Buffer_To_Text(pdt_text(link, 43), 0), link));
      continue;
    }
    const int16_t product = att_code(kAttPipe, "PROD_TYPE");
    for (int s = 1; s <= 5; ++s) {
      const std::string k = std::to_string(s);
      if (att_number(kAttPipe, "SEG_IDX_" + k) == 0) continue;
      BOM_Row seg = r;
      seg.codes[0] = product;
      for (int c = 1; c < 7; ++c) seg.codes[c] = att_code(kAttPipe, v.fields[c] + k);
      // The design methods keep segment lengths in the model's length unit.
      seg.quantity = float(att_number(kAttPipe, "LENGTH_" + k));
      add(seg, kSize1 | kFacility | kCodes);
    }
  }
}

void DesignRun::main_equipment() {
  const int32_t n = link_count();
  std::unordered_map<int32_t, std::vector<int32_t>> fittings_of;
  bool indexed = false;
  const std::string con_list = att_field_list(kAttPipe, "CON_TYPE");
  for (int32_t link = 1; link <= n; ++link) {
    bool has_record = false;
    if (!admitted(link, has_record)) continue;
    const int16_t type = i16(pdt(link, 4));
    const int16_t facility = i16(pdt(link, 17));
    if (type >= 1 && type <= 5) {
      count(v.equipment[type], clean_size(pdt_text(link, 7)), facility, kSize1 | kFacility);
      continue;
    }
    const int32_t attached = i32(pdt(link, 18));
    if (type != 0 || attached <= 0) continue;
    if (!indexed) {
      const int32_t nf = i32(store_value(GetFdtVal, 0, 907));
      for (int32_t f = 1; f <= nf; ++f) fittings_of[i32(store_value(GetFdtVal, f, 903))].push_back(f);
      indexed = true;
    }
    if (auto it = fittings_of.find(i32(pdt(link, 1))); it != fittings_of.end())
      for (size_t i = 0; i < it->second.size() && int32_t(i) < attached; ++i)
        count(v.fitting, clean_size(store_text(GetFdtVal, it->second[i], 901)), facility, kSize1 | kFacility);
    if (!has_record) continue;
    const int16_t con = att_code(kAttPipe, "CON_TYPE");
    if (con != 0)
      count(v.connection, clean_size(nv::data::Get_Att_Value(kAttPipe, "CON_SIZE", 0)), facility,
            kType | kSize1 | kFacility, nv::data::Get_List_Text(con_list, con, kAttPipe));
  }
}

void DesignRun::node_fittings() {
  struct Gathered {
    int32_t link;
    float diameter;
    std::string size;
    int16_t type;
  };
  const int32_t nl = link_count(), nn = node_count();
  std::vector<std::vector<Gathered>> at(size_t(std::max(nn, 0)) + 1);
  for (int32_t link = 1; link <= nl; ++link) {
    bool has_record = false;
    if (!admitted(link, has_record)) continue;
    const double d = pdt(link, 35);
    const Gathered g{link, std::isfinite(d) ? float(d) : 0.0f, clean_size(pdt_text(link, 7)), i16(pdt(link, 4))};
    // A node's list holds six links; further ones count at no node.
    for (int32_t end : {i32(pdt(link, 81)), i32(pdt(link, 82))})
      if (end >= 1 && end <= nn && at[size_t(end)].size() < 6) at[size_t(end)].push_back(g);
  }
  auto largest_of = [](const std::vector<Gathered>& list) {
    size_t best = 0;
    for (size_t i = 1; i < list.size(); ++i)
      if (list[i].diameter > list[best].diameter) best = i;
    return best;
  };
  for (int32_t node = 1; node <= nn; ++node) {
    const std::vector<Gathered>& list = at[size_t(node)];
    const size_t n = list.size();
    if (n < 3) continue;
    const Gathered& big = list[largest_of(list)];
    auto connections_from_largest = [&] {
      for (const Gathered& g : list)
        if (g.size != big.size) count(v.coupling, big.size, -1, kSize1 | kSize2, v.coupling_caption, g.size);
    };
    if (n > 3) {
      // A node of four to six links takes one tee fewer than its branches:
      // each tee adds one branch to a run.
      count(v.tee, big.size, -1, kSize1, {}, {}, float(n - 2));
      connections_from_largest();
      continue;
    }
    const bool e01 = list[0].diameter == list[1].diameter, e02 = list[0].diameter == list[2].diameter,
               e12 = list[1].diameter == list[2].diameter;
    if (e01 && e02) {
      count(v.tee, list[0].size, -1, kSize1);
    } else if (e01 || e02 || e12) {
      const Gathered& pair = e01 || e02 ? list[0] : list[1];
      count(v.tee, pair.size, -1, kSize1);
      if (big.size != pair.size) {
        count(v.coupling, big.size, -1, kSize1 | kSize2, v.coupling_caption, pair.size);
      } else {
        for (const Gathered& g : list)
          if (g.size != big.size) {
            count(v.coupling, big.size, -1, kSize1 | kSize2, v.coupling_caption, g.size);
            break;
          }
      }
    } else {
      count(v.tee, big.size, -1, kSize1);
      connections_from_largest();
    }
  }
  for (int32_t node = 1; node <= nn; ++node) {
    const std::vector<Gathered>& list = at[size_t(node)];
    if (list.size() != 2) continue;
    const Gathered &a = list[0], &b = list[1];
    if (a.size == b.size)
      count(v.coupling, a.size, -1, kSize1 | kSize2, v.coupling_caption, b.size);
    else if (a.diameter > b.diameter)
      count(v.coupling, a.size, -1, kSize1 | kSize2, v.coupling_caption, b.size);
    else
      count(v.coupling, b.size, -1, kSize1 | kSize2, v.coupling_caption, a.size);
  }
  for (int32_t node = 1; node <= nn; ++node) {
    const std::vector<Gathered>& list = at[size_t(node)];
    if (list.size() == 1 && list[0].type == 0) count(v.termination, list[0].size, -1, kSize1, v.termination_caption);
  }
  if (!pipes_linked) return;
  const std::string joint_list = att_field_list(kAttPipe, "JOINT_1");
  for (int32_t link = 1; link <= nl; ++link) {
    bool has_record = false;
    // A pipe without a record has no segments of its own, so no joints.
    if (!admitted(link, has_record) || !has_record || i16(pdt(link, 4)) != 0) continue;
    const std::string size = clean_size(pdt_text(link, 7));
    for (int s = 1; s <= 5; ++s) {
      const std::string k = std::to_string(s);
      if (att_number(kAttPipe, "SEG_IDX_" + k) == 0) continue;
      const double length = att_number(kAttPipe, "LENGTH_" + k) * factor;
      const double piece = piece_length(v, att_code(kAttPipe, "PACKAGE_" + k));
      count(v.joint, size, -1, kSize1 | kType,
            nv::data::Get_List_Text(joint_list, att_code(kAttPipe, "JOINT_" + k), kAttPipe), {},
            float(joint_count(length, piece)));
    }
  }
}

// The size of the trunk's segment at which its branch tap lies, read from
// the trunk's own record; empty when there is none.
std::string trunk_tee_size(int32_t trunk) {
  if (trunk <= 0 || GetCdtChanged(trunk) < 0) return {};
  const int16_t tap = output_seams().Branch_Tap_Segment(trunk);
  if (tap <= 0 || !nv::data::Find_Att_Record(kAttCust, cdt_text(trunk, 422), 1)) return {};
  for (int k = 1; k <= 10; ++k)
    if (att_number(kAttCust, "SEG_IDX_" + std::to_string(k)) == tap)
      return clean_size(nv::data::Get_Att_Value(kAttCust, "SIZE_" + std::to_string(k), 0));
  return {};
}

std::string code_text(int16_t code) { return std::to_string(code); }

void DesignRun::services() {
  const int32_t n = i32(cdt(0, 448));
  const std::string joint_list = att_field_list(kAttCust, "JOINT_1");
  for (int32_t c = 1; c <= n; ++c) {
    if (GetCdtChanged(c) < 0) continue;
    const int32_t main = i32(cdt(c, 433));
    if (main <= 0 || (GetFacReportPipe(main) & 0xFFFF) == 0) continue;
    bool has_record = false;
    if (custs_linked) {
      has_record = nv::data::Find_Att_Record(kAttCust, cdt_text(c, 422), 1);
      if (has_record && !att_bom_ok(kAttCust)) continue;
    }
    if (custs_linked && has_record) {
      const std::string link = nv::shell::Buffer_To_Text(cdt_text(c, 422), 0);
      if (output_seams().Service_Failure(link) < 0) {
        not_sized.push_back(link);
        continue;
      }
    }
    const std::string main_size = clean_size(pdt_text(main, 7));
    const int16_t facility = i16(pdt(main, 17));
    if (!custs_linked) {
      // The US bill keeps the load as it is, the UK one to the whole unit.
      const std::string load =
          v.us ? nv::platform::vb_cstr_single(float(cdt(c, 445))) : nv::platform::format_fixed(cdt(c, 445), 0);
      count(v.customer, load, facility, kSize1 | kFacility);
      if (v.us)
        count(v.tap_by_load, {}, facility, kType | kSize2 | kFacility, load, main_size);
      else
        count(v.tap_by_load, load, facility, kSize1 | kSize2 | kFacility, {}, main_size);
      BOM_Row r;
      r.code = v.service_pipe;
      r.type = v.service_pipe_caption;
      r.size1 = load;
      r.facility = facility;
      r.quantity = Service_Line_Length(c);
      r.unit = unit;
      add(r, kSize1 | kFacility);
      continue;
    }
    if (!has_record) {
      // A service without a record is one plain segment of its whole line.
      BOM_Row r;
      r.code = v.service_pipe;
      r.type = v.service_pipe_caption;
      r.facility = facility;
      r.quantity = Service_Line_Length(c);
      r.unit = unit;
      add(r, kSize1 | kFacility | kCodes);
      note_no_size(r, "Service " + id_or_record(nv::shell::Buffer_To_Text(cdt_text(c, 422), 0), c));
      continue;
    }
    const int16_t branch_type = i16(cdt(c, 419));
    const int16_t tap_position = branch_type == 1 ? output_seams().Branch_Tap_Segment(c) : int16_t(0);
    std::string branch_from;
    if (branch_type == 2) {
      branch_from = trunk_tee_size(FindCustByID(i32(cdt(c, 420))));
      nv::data::Find_Att_Record(kAttCust, cdt_text(c, 422), 1);
    }
    double x = 0, y = 0, tx = 0, ty = 0;
    int32_t first = 0, last = 0;
    GetCXY(c, &x, &y, &tx, &ty, &first, &last);
    const int32_t segment_count = (first > 0 && last >= first ? GetVtxAttCount(first, last) : 0) + 1;
    const int16_t product = att_code(kAttCust, "PROD_TYPE");
    // Slots in the order of their segments along the line.
    std::vector<std::pair<int32_t, int>> ordered_segments;
    for (int k = 1; k <= 10; ++k)
      if (const double p = att_number(kAttCust, "SEG_IDX_" + std::to_string(k)); p != 0) ordered_segments.push_back({i32(p), k});
    std::stable_sort(ordered_segments.begin(), ordered_segments.end(), [](auto& a, auto& b) { return a.first < b.first; });
    int32_t fitting_seg[11] = {};
    for (int j = 1; j <= 10; ++j) fitting_seg[j] = i32(att_number(kAttCust, "FTG_SEG_" + std::to_string(j)));
    std::string tap_size, term_size, tee_size;
    for (const auto& [p, k] : ordered_segments) {
      const std::string ks = std::to_string(k);
      const std::string size = clean_size(nv::data::Get_Att_Value(kAttCust, "SIZE_" + ks, 0));
      BOM_Row pipe;
      pipe.code = v.service_pipe;
      pipe.type = v.service_pipe_caption;
      pipe.size1 = size;
      pipe.facility = facility;
      pipe.codes[0] = product;
      for (int f = 1; f < 7; ++f) pipe.codes[f] = att_code(kAttCust, v.fields[f] + ks);
      const double length = att_number(kAttCust, "LENGTH_" + ks);
      pipe.quantity = float(length);
      pipe.unit = unit;
      add(pipe, kSize1 | kFacility | kCodes);
      // Fittings by the segment they sit on, whatever the per-segment counts.
      for (int j = 1; j <= 10; ++j)
        if (fitting_seg[j] != 0 && fitting_seg[j] == p)
          count(v.service_fitting, size, -1, kType | kSize1, code_text(att_code(kAttCust, "FITTING_" + std::to_string(j))));
      const double piece = piece_length(v, att_code(kAttCust, "PACKAGE_" + ks));
      count(v.service_joint, size, -1, kType | kSize1,
            nv::data::Get_List_Text(joint_list, att_code(kAttCust, "JOINT_" + ks), kAttCust), {},
            float(service_joint_count(length * factor, piece)));
      if (p == 1) tap_size = size;
      if (p == segment_count) term_size = size;
      if (tap_position > 0 && p == tap_position) {
        tee_size = size;
        count(v.service_tee, size, -1, kType | kSize1, "Trunk");
      } else if (tap_position > 0 && p == tap_position + 1) {
        count(v.service_connection, tee_size, -1, kType | kSize1 | kSize2, "Branch", size);
      }
      if (branch_type == 2 && p == 1) count(v.service_connection, branch_from, -1, kType | kSize1 | kSize2, "Branch", size);
    }
    if (v.us) {
      const std::string connect = clean_size(nv::data::Get_Att_Value(kAttCust, "CONNECT", 0));
      const std::string term = clean_size(nv::data::Get_Att_Value(kAttCust, "TERM", 0));
      if (!connect.empty()) count(v.tap, tap_size, facility, kType | kSize1 | kSize2 | kFacility, connect, main_size);
      if (!term.empty()) count(v.service_termination, term_size, facility, kType | kSize1 | kFacility, term);
      static const std::tuple<const char*, const char*, const char*> kEquipment[] = {
          {"REG", "S_REGU", "Service Regulator"}, {"METER_REG", "S_MREG", "Meter Regulator"},
          {"METER", "S_METR", "Service Meter"}};
      for (const auto& [field, code, caption] : kEquipment)
        if (const int16_t e = att_code(kAttCust, field); e > 0) count(code, code_text(e), facility, kSize1 | kFacility, caption);
    } else {
      if (const int16_t e = att_code(kAttCust, "CONNECT"); e > 0)
        count(v.tap, tap_size, facility, kType | kSize1 | kSize2 | kFacility, code_text(e), main_size);
      if (const int16_t e = att_code(kAttCust, "TERM"); e > 0)
        count(v.service_termination, term_size, facility, kType | kSize1 | kFacility, code_text(e));
      // A governor whose marker was removed keeps its code but is gone.
      if (const int16_t e = att_code(kAttCust, "GOVERNOR"); e > 0 && output_seams().Governor_Segment(c) > 0)
        count("SGOV", {}, facility, kType | kFacility, code_text(e));
      if (const int16_t e = att_code(kAttCust, "METER"); e > 0)
        count("SMETR", {}, facility, kType | kFacility, code_text(e));
      if (const int16_t e = att_code(kAttCust, "HOUSING"); e > 0) count("SHSNG", {}, -1, kType, code_text(e));
    }
    for (int change = 1; change <= 2; ++change) {
      const std::string d = "COMP_D" + std::to_string(change);
      const std::string a = clean_size(nv::data::Get_Att_Value(kAttCust, d + "_1", 0));
      const std::string b = clean_size(nv::data::Get_Att_Value(kAttCust, d + "_2", 0));
      if (att_number(kAttCust, "COMP_SEG_" + std::to_string(change)) != 0 && !a.empty() && !b.empty())
        count(v.service_connection, a, -1, kType | kSize1 | kSize2, "Composite", b);
    }
  }
}

std::string DesignRun::text(bool attribute_columns) const {
  std::string out;
  std::vector<std::string> head = {"ITEM_CODE", "ITEM_TYPE", "SIZE/TYPE_1", "SIZE/TYPE_2", "FACILITY"};
  if (attribute_columns)
    for (const char* c : v.columns) head.push_back(c);
  head.push_back("QUANTITY");
  head.push_back("UOM");
  append_bom_line(out, head);
  std::string pipe_lists[7], cust_lists[7];
  for (int c = 0; c < 7; ++c) {
    const std::string field = c == 0 ? std::string(v.fields[0]) : v.fields[c] + std::string("1");
    pipe_lists[c] = att_field_list(kAttPipe, field);
    cust_lists[c] = att_field_list(kAttCust, field);
  }
  // Service equipment codes are written through their fields' lists.
  static const std::pair<const char*, const char*> kListedUK[] = {
      {"SHSNG", "HOUSING"}, {"SMETR", "METER"}, {"STAPU", "CONNECT"}, {"STERM", "TERM"}, {"SFITU", "FITTING_1"}};
  static const std::pair<const char*, const char*> kListedUS[] = {{"S_FITU", "FITTING_1"}};
  using Listed = std::span<const std::pair<const char*, const char*>>;
  const std::string meter_list = att_field_list(kAttCust, "METER");
  for (size_t i = 0; i < rows.size(); ++i) {
    const BOM_Row& r = rows[i];
    // Nothing to build: a segment too short for a joint bills none.
    if (r.quantity == 0) continue;
    const bool mains = i < mains_rows;
    std::string type = r.type, size1 = r.size1;
    if (!mains && v.us && r.code == "S_METR") {
      double m = 0;
      nv::platform::parse_double(r.size1, m);
      size1 = nv::data::Get_List_Text(meter_list, i16(m), kAttCust);
    }
    if (!mains)
      for (const auto& [code, field] : v.us ? Listed(kListedUS) : Listed(kListedUK))
        if (r.code == code) {
          double v = 0;
          nv::platform::parse_double(r.type, v);
          type = nv::data::Get_List_Text(att_field_list(kAttCust, field), i16(v), kAttCust);
        }
    std::vector<std::string> cells = {r.code, type, size1, r.size2,
                                      r.facility < 0 ? std::string() : nv::tables::Fac_Name(r.facility)};
    const bool own = mains ? pipes_linked : custs_linked;
    if (attribute_columns)
      for (int c = 0; c < 7; ++c)
        cells.push_back(own ? nv::data::Get_List_Text(mains ? pipe_lists[c] : cust_lists[c], r.codes[c],
                                                      mains ? kAttPipe : kAttCust)
                            : std::string());
    cells.push_back(bom_quantity(r.quantity));
    cells.push_back(r.unit);
    append_bom_line(out, cells);
  }
  return out;
}

bool linked_design_table(int16_t kind, bool us) {
  const auto& s = nv::data::att_state().kinds[size_t(kind)].settings;
  return s.Attached != 0 && (s.File_Type == nv::data::kAttLinkedUS || (!us && s.File_Type == nv::data::kAttLinkedUK));
}

int16_t create_design_bom(const Vocabulary& v, const std::string& model) {
  if (bom_refused(model)) return -1;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  std::vector<BOM_Row>& rows = rows_of_last_run();
  rows.clear();
  DesignRun run(v, rows);
  run.pipes_linked = linked_design_table(kAttPipe, v.us);
  run.custs_linked = linked_design_table(kAttCust, v.us);
  const auto& mv = nv::shell::model_values();
  run.unit = mv.Unit_Names[2].substr(0, mv.Unit_Names[2].find('\0'));
  const double f = nv::shell::Get_Unit_Factor("LUS", run.unit);
  run.factor = std::isfinite(f) && f > 0 ? f : 1;
  run.main_pipes();
  run.main_equipment();
  run.node_fittings();
  run.mains_rows = rows.size();
  run.services();
  const bool written = write_bom_file(model, run.text(run.pipes_linked || run.custs_linked));
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  if (written && !run.not_sized.empty()) {
    constexpr size_t kNamed = 10;  // the box stays on the screen
    std::string text = "The Bill Of Materials Leaves Out " + std::to_string(run.not_sized.size()) +
                       (run.not_sized.size() == 1 ? " Service" : " Services") +
                       " Not Sized - Calculate Its Service Again To Count Its Materials:";
    for (size_t i = 0; i < run.not_sized.size() && i < kNamed; ++i) text += "\n" + run.not_sized[i];
    if (run.not_sized.size() > kNamed)
      text += "\n... And " + std::to_string(run.not_sized.size() - kNamed) + " More";
    nv::platform::msg_box(text, "Norvanta Warning...", NV_MB_OK | NV_MB_EXCLAMATION);
  }
  if (written && !run.no_size.empty()) {
    constexpr size_t kNamed = 10;
    std::string text = "The Bill Of Materials Lists " + std::to_string(run.no_size.size()) +
                       (run.no_size.size() == 1 ? " Item" : " Items") +
                       " Of No Size Under An Empty Size - Give Each A Size To Count It By Size:";
    for (size_t i = 0; i < run.no_size.size() && i < kNamed; ++i) text += "\n" + run.no_size[i];
    if (run.no_size.size() > kNamed) text += "\n... And " + std::to_string(run.no_size.size() - kNamed) + " More";
    nv::platform::msg_box(text, "Norvanta Warning...", NV_MB_OK | NV_MB_EXCLAMATION);
  }
  return written ? 0 : -1;
}

}  // namespace

float Service_Line_Length(int32_t customer) {
  const int16_t kind = i16(cdt(customer, 418));
  const double x = cdt(customer, 406), y = cdt(customer, 407), tx = cdt(customer, 416), ty = cdt(customer, 417);
  double sum = 0;
  if (kind == 0) {
    sum = nv::shell::Calc_Distance(x, y, tx, ty, 0, 0, 0);
  } else if (kind == 4) {
    double sx = 0, sy = 0, px = 0, py = 0;
    int32_t first = 0, last = 0;
    GetCXY(customer, &sx, &sy, &px, &py, &first, &last);
    double ax = tx, ay = ty;
    for (int32_t v = first; v > 0 && v <= last; ++v) {
      double vx = 0, vy = 0;
      int16_t marker = 0;
      GetVTXYType(v, &vx, &vy, &marker);
      sum += nv::shell::Calc_Distance(ax, ay, vx, vy, 0, 0, 0);
      ax = vx;
      ay = vy;
    }
    sum += nv::shell::Calc_Distance(ax, ay, x, y, 0, 0, 0);
  } else {
    return 0;
  }
  return float(nv::shell::Calc_Distance(sum, 0, 0, 0, 2, 0, 0));
}

double UK_Package_Length(int16_t package) {
  static const double kMetres[9] = {0, 50, 100, 150, 200, 2, 3, 6, 12};
  return package >= 1 && package <= 8 ? kMetres[package] : 0;
}

double joint_count(double length, double piece) {
  if (!(piece > 0) || !(length > 0) || !std::isfinite(length)) return 0;
  return std::floor(std::round(length / piece * 1000) / 1000);
}

double service_joint_count(double length, double piece) {
  if (!(piece > 0) || !(length > 0) || !std::isfinite(length)) return 0;
  int32_t n = 0;
  return nv::platform::to_int32_half_even(length / piece, n) ? n : 0;
}

const std::vector<BOM_Row>& last_design_bom_rows() { return rows_of_last_run(); }

int16_t Create_UK_BOM(const std::string& model) { return create_design_bom(kUK, model); }
int16_t Create_US_BOM(const std::string& model) { return create_design_bom(kUS, model); }

}  // namespace nv::output
