#include "output/bom/design_bom.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/unit_factors.h"
#include "data/attributes/data_lists.h"
#include "output/bom/bom_frame.h"
#include "output/bom/bom_reads.h"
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

const char* const kAttributeFields[7] = {"PROD_TYPE", "SURFACE_", "OWNER_", "ORIENT_", "JOINT_", "PACKAGE_",
                                         "RESTATE_"};

struct DesignRun {
  std::vector<BOM_Row>& rows;
  // Rows by key, so that a large model does not rescan the table per item;
  // the rows keep the order of their making.
  std::unordered_map<std::string, size_t> index;
  bool pipes_linked = false, custs_linked = false;
  std::string unit;
  double factor = 1;  // the model's length unit in base units

  explicit DesignRun(std::vector<BOM_Row>& r) : rows(r) {}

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
  std::string text(bool attribute_columns) const;
};

void DesignRun::main_pipes() {
  const int32_t n = link_count();
  for (int32_t link = 1; link <= n; ++link) {
    bool has_record = false;
    if (!admitted(link, has_record) || i16(pdt(link, 4)) != 0) continue;
    BOM_Row r;
    r.code = "MPIPE";
    r.size1 = clean_size(pdt_text(link, 7));
    r.facility = i16(pdt(link, 17));
    r.unit = unit;
    // Without design attributes, or without a record of its own, a pipe is
    // one plain segment of its whole length.
    if (!has_record) {
      r.quantity = float(pdt(link, 9) * pdt(link, 94) / factor);
      add(r, kSize1 | kFacility | (pipes_linked ? kCodes : 0));
      continue;
    }
    const int16_t product = att_code(kAttPipe, "PROD_TYPE");
    for (int s = 1; s <= 5; ++s) {
      const std::string k = std::to_string(s);
      if (att_number(kAttPipe, "SEG_IDX_" + k) == 0) continue;
      BOM_Row seg = r;
      seg.codes[0] = product;
      for (int c = 1; c < 7; ++c) seg.codes[c] = att_code(kAttPipe, kAttributeFields[c] + k);
      // The design methods keep segment lengths in the model's length unit.
      seg.quantity = float(att_number(kAttPipe, "LENGTH_" + k));
      add(seg, kSize1 | kFacility | kCodes);
    }
  }
}

void DesignRun::main_equipment() {
  static const char* const kCodesByType[6] = {nullptr, "MREGU", "MCOMP", "MVLVU", "MWELL", "MFITU"};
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
      count(kCodesByType[type], clean_size(pdt_text(link, 7)), facility, kSize1 | kFacility);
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
        count("MFITU", clean_size(store_text(GetFdtVal, it->second[i], 901)), facility, kSize1 | kFacility);
    if (!has_record) continue;
    const int16_t con = att_code(kAttPipe, "CON_TYPE");
    if (con != 0)
      count("MCONU", clean_size(nv::data::Get_Att_Value(kAttPipe, "CON_SIZE", 0)), facility,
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
        if (g.size != big.size) count("MCONA", big.size, -1, kSize1 | kSize2, {}, g.size);
    };
    if (n > 3) {
      // A node of four to six links takes one tee fewer than its branches:
      // each tee adds one branch to a run.
      count("MTEEA", big.size, -1, kSize1, {}, {}, float(n - 2));
      connections_from_largest();
      continue;
    }
    const bool e01 = list[0].diameter == list[1].diameter, e02 = list[0].diameter == list[2].diameter,
               e12 = list[1].diameter == list[2].diameter;
    if (e01 && e02) {
      count("MTEEA", list[0].size, -1, kSize1);
    } else if (e01 || e02 || e12) {
      const Gathered& pair = e01 || e02 ? list[0] : list[1];
      count("MTEEA", pair.size, -1, kSize1);
      if (big.size != pair.size) {
        count("MCONA", big.size, -1, kSize1 | kSize2, {}, pair.size);
      } else {
        for (const Gathered& g : list)
          if (g.size != big.size) {
            count("MCONA", big.size, -1, kSize1 | kSize2, {}, g.size);
            break;
          }
      }
    } else {
      count("MTEEA", big.size, -1, kSize1);
      connections_from_largest();
    }
  }
  for (int32_t node = 1; node <= nn; ++node) {
    const std::vector<Gathered>& list = at[size_t(node)];
    if (list.size() != 2) continue;
    const Gathered &a = list[0], &b = list[1];
    if (a.size == b.size)
      count("MCONA", a.size, -1, kSize1 | kSize2, {}, b.size);
    else if (a.diameter > b.diameter)
      count("MCONA", a.size, -1, kSize1 | kSize2, {}, b.size);
    else
      count("MCONA", b.size, -1, kSize1 | kSize2, {}, a.size);
  }
  for (int32_t node = 1; node <= nn; ++node) {
    const std::vector<Gathered>& list = at[size_t(node)];
    if (list.size() == 1 && list[0].type == 0) count("MTRMA", list[0].size, -1, kSize1);
  }
  if (!pipes_linked) return;
  const std::string joint_list = att_field_list(kAttPipe, "JOINT_1");
  const double metre = nv::shell::Get_Unit_Factor("LUS", "m");
  for (int32_t link = 1; link <= nl; ++link) {
    bool has_record = false;
    // A pipe without a record has no segments of its own, so no joints.
    if (!admitted(link, has_record) || !has_record || i16(pdt(link, 4)) != 0) continue;
    const std::string size = clean_size(pdt_text(link, 7));
    for (int s = 1; s <= 5; ++s) {
      const std::string k = std::to_string(s);
      if (att_number(kAttPipe, "SEG_IDX_" + k) == 0) continue;
      const double length = att_number(kAttPipe, "LENGTH_" + k) * factor;
      const double piece = UK_Package_Length(att_code(kAttPipe, "PACKAGE_" + k)) * metre;
      count("MJNTA", size, -1, kSize1 | kType,
            nv::data::Get_List_Text(joint_list, att_code(kAttPipe, "JOINT_" + k), kAttPipe), {},
            float(joint_count(length, piece)));
    }
  }
}

std::string DesignRun::text(bool attribute_columns) const {
  std::string out;
  std::vector<std::string> head = {"ITEM_CODE", "ITEM_TYPE", "SIZE/TYPE_1", "SIZE/TYPE_2", "FACILITY"};
  if (attribute_columns)
    for (const char* c : {"PRODUCT", "SURFACE", "OWNER", "ORIENTATION", "JOINT", "PACKAGE", "REINSTATEMENT"})
      head.push_back(c);
  head.push_back("QUANTITY");
  head.push_back("UOM");
  append_bom_line(out, head);
  std::string lists[7];
  for (int c = 0; c < 7; ++c)
    lists[c] = att_field_list(kAttPipe, c == 0 ? std::string(kAttributeFields[0]) : kAttributeFields[c] + std::string("1"));
  for (const BOM_Row& r : rows) {
    std::vector<std::string> cells = {r.code, r.type, r.size1, r.size2,
                                      r.facility < 0 ? std::string() : nv::tables::Fac_Name(r.facility)};
    if (attribute_columns)
      for (int c = 0; c < 7; ++c)
        cells.push_back(pipes_linked ? nv::data::Get_List_Text(lists[c], r.codes[c], kAttPipe) : std::string());
    cells.push_back(bom_quantity(r.quantity));
    cells.push_back(r.unit);
    append_bom_line(out, cells);
  }
  return out;
}

bool linked_design_table(int16_t kind) {
  const auto& s = nv::data::att_state().kinds[size_t(kind)].settings;
  return s.Attached != 0 && (s.File_Type == nv::data::kAttLinkedUK || s.File_Type == nv::data::kAttLinkedUS);
}

}  // namespace

double UK_Package_Length(int16_t package) {
  static const double kMetres[9] = {0, 50, 100, 150, 200, 2, 3, 6, 12};
  return package >= 1 && package <= 8 ? kMetres[package] : 0;
}

double joint_count(double length, double piece) {
  if (!(piece > 0) || !(length > 0) || !std::isfinite(length)) return 0;
  return std::floor(std::round(length / piece * 1000) / 1000);
}

const std::vector<BOM_Row>& last_design_bom_rows() { return rows_of_last_run(); }

int16_t Create_UK_BOM(const std::string& model) {
  if (bom_refused(model)) return -1;
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  std::vector<BOM_Row>& rows = rows_of_last_run();
  rows.clear();
  DesignRun run(rows);
  run.pipes_linked = linked_design_table(kAttPipe);
  run.custs_linked = linked_design_table(kAttCust);
  const auto& mv = nv::shell::model_values();
  run.unit = mv.Unit_Names[2].substr(0, mv.Unit_Names[2].find('\0'));
  const double f = nv::shell::Get_Unit_Factor("LUS", run.unit);
  run.factor = std::isfinite(f) && f > 0 ? f : 1;
  run.main_pipes();
  run.main_equipment();
  run.node_fittings();
  const bool written = write_bom_file(model, run.text(run.pipes_linked || run.custs_linked));
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  return written ? 0 : -1;
}

}  // namespace nv::output
