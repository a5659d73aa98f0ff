#include "analysis/design/uk_cust_conversion.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "analysis/design/att_segments.h"
#include "analysis/design/composite_marks.h"
#include "analysis/design/design_method.h"
#include "base/geometry_helpers.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "base/work_folder.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/ddf_file.h"
#include "editor/service_edits.h"
#include "platform/dbtable/recordset.h"
#include "platform/dbtable/table.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {

constexpr int16_t kOldLayoutFields = 34;
const char* const kNotConverted =
    "The Customer Attribute File Was Not Converted - Errors May Occur Using This Model...";

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool numeric(int16_t type) { return nv::dbtable::is_number_type(type); }

// One converted record: the old row's values by name, the new row's set
// by name (a field the new table lacks, or a value it cannot hold, is
// passed over).
struct RowEdit {
  const nv::dbtable::Table& old_table;
  const nv::dbtable::Row& old_row;
  const nv::dbtable::Table& new_table;
  std::vector<std::string>& values;
  std::string old_value(const char* name) const {
    const int f = old_table.field_index(name);
    return f >= 0 ? old_row.values[size_t(f)] : std::string();
  }
  double old_num(const char* name) const { return nv::shell::Text_To_Num(old_value(name)); }
  void set(const std::string& name, std::string v) {
    const int f = new_table.field_index(name);
    if (f < 0) return;
    if (numeric(new_table.fields()[size_t(f)].type))
      v = nv::platform::format_double(nv::shell::Text_To_Num(v));
    if (new_table.normalise(f, v)) values[size_t(f)] = v;
  }
  void set(const std::string& name, double v) { set(name, nv::platform::format_double(v)); }
};

void convert_row(RowEdit& e) {
  // Carried over by name; the key stays the old one.
  const auto& old_fields = e.old_table.fields();
  const auto& new_fields = e.new_table.fields();
  const int key = e.new_table.key_field() >= 0 ? e.new_table.key_field() : 0;
  for (size_t i = 0; i < old_fields.size(); ++i) {
    const int j = e.new_table.field_index(old_fields[i].name);
    if (j < 0 || j == key) continue;
    std::string v = e.old_row.values[i];
    if (v.empty()) continue;  // a Null value is not carried
    if (!numeric(new_fields[size_t(j)].type)) {
      const size_t a = v.find_first_not_of(' '), b = v.find_last_not_of(' ');
      v = a == std::string::npos ? std::string() : v.substr(a, b - a + 1);
    }
    e.set(new_fields[size_t(j)].name, v);
  }
  const double group = e.old_num("SIZE_GROUP") - 1;
  const double connect = e.old_num("CONNECT");
  if (connect == 21) e.set("CONNECT", 1.0);
  if (connect == 22) e.set("CONNECT", 2.0);
  for (int n = 1; n <= kServiceSets; ++n) {
    e.set(family_field("SEG_IDX", n), 0.0);
    e.set(family_field("FTG_SEG", n), 0.0);
    e.set(family_field("SIZE_GP", n), double(int16_t(group)));
  }
  e.set("SEG_IDX_1", 1.0);
  e.set("LENGTH_1", e.old_value("L1"));
  e.set("SIZE_1", e.old_value("D1_1"));
  const float L2 = float(e.old_num("L2")), L3 = float(e.old_num("L3"));
  if (L2 != 0) {
    e.set("SEG_IDX_2", 2.0);
    e.set("LENGTH_2", double(L2));
    e.set("SIZE_2", e.old_value("D2_1"));
  }
  if (L3 != 0 && L2 != 0) {
    e.set("SEG_IDX_3", 3.0);
    e.set("LENGTH_3", double(L3));
    e.set("SIZE_3", e.old_value("D3"));
  } else if (L3 != 0) {
    e.set("SEG_IDX_2", 2.0);
    e.set("LENGTH_2", double(L3));
    e.set("SIZE_2", e.old_value("D3"));
  }
  e.set("GOVERNOR", 0.0);
  e.set("BOM_OK", 1.0);
  e.set("ALLOW_CALC", upper(nv::shell::Buffer_To_Text(e.old_value("ALLOW_CALC"))) == "YES" ? 1.0 : 0.0);
  for (int n = 1; n <= kServiceSets; ++n)
    for (const char* f : {"P1", "P2", "VEL"}) e.set(family_field(f, n), 0.0);
  for (const char* f : {"COMP_SEG_1", "COMP_SEG_2", "COMP_DEL_1", "COMP_DEL_2"}) e.set(f, -1.0);
  for (const char* f : {"COMP_D1_1", "COMP_D1_2", "COMP_D2_1", "COMP_D2_2"}) e.set(f, std::string());
  for (const char* f : {"COMP_L1_1", "COMP_L1_2", "COMP_L2_1", "COMP_L2_2"}) e.set(f, 0.0);
}

// The customer's composite marks cleared; a trunk's first attribute
// marker becomes its branch tap.
void convert_customer(int32_t c) {
  SetCXYChange(c, 0, 0, 0, 0);
  char t[64] = {};
  if (GetCdtVal(c, t, 419) != 1) return;
  double x, y, tx, ty;
  int32_t first = 0, last = 0;
  GetCXY(c, &x, &y, &tx, &ty, &first, &last);
  for (int32_t v = first; first > 0 && v <= last; ++v)
    if (GetVtxVal(v, 802) == kVtxServiceAttr) {
      SetVtxVal(v, 802, kVtxBranchTap);
      return;
    }
}

// Attribute markers where the sections meet (distances from the tap in
// the model's length unit), so that the segment upkeep after a later edit
// keeps the field sets the sections became. A line that already has the
// markers, or a boundary that the line does not reach, is left as it is.
void mark_sections(int32_t c, const std::vector<double>& boundaries, int16_t& step) {
  double x, y, tx, ty;
  int32_t first = 0, last = 0;
  GetCXY(c, &x, &y, &tx, &ty, &first, &last);
  size_t markers = 0;
  for (int32_t v = first; first > 0 && v <= last; ++v)
    markers += GetVtxVal(v, 802) == kVtxServiceAttr ? 1 : 0;
  if (markers >= boundaries.size()) return;
  const double factor = nv::shell::Get_Unit_Factor("LUS", nv::shell::model_values().Unit_Names[2]);
  for (double b : boundaries) {
    float into = 0;
    const int16_t leg = Locate_Service_Distance(c, b * factor, into);
    GetCXY(c, &x, &y, &tx, &ty, &first, &last);
    const int32_t vertices = first > 0 && last >= first ? last - first + 1 : 0;
    if (leg < 1 || leg > vertices + 1 || !(into > 0)) continue;
    const auto at = [&](int32_t v, double& px, double& py) {
      px = GetVtxVal(v, 803), py = GetVtxVal(v, 804);
    };
    double sx = tx, sy = ty, ex = x, ey = y;
    if (leg > 1) at(first + leg - 2, sx, sy);
    if (leg <= vertices) at(first + leg - 1, ex, ey);
    const double length = nv::shell::Calc_Distance(sx, sy, ex, ey, 0, 0, 0);
    if (!(length > 0) || !(into < length)) continue;
    const double f = into / length;
    const int32_t added =
        nv::editor::Insert_Service_Vertex(c, leg, sx + (ex - sx) * f, sy + (ey - sy) * f, 0, 0, 0, step);
    SetVtxVal(added, 802, kVtxServiceAttr);
  }
}

bool fail(nv::data::AttKindState&, const std::string& temp) {
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  nv::platform::msg_box(kNotConverted, "Norvanta Warning...", NV_MB_EXCLAMATION);
  return false;
}

bool convert(const std::string&) {
  nv::data::AttKindState& k = nv::data::att_state().kinds[size_t(nv::data::kAttCust)];
  nv::data::Att_Settings& s = k.settings;
  const std::string temp = nv::shell::Work_Folder() + "uk_tmp_c.dbf";
  if (!k.Dynaset || s.Attached == 0 || s.Work_File.empty()) return fail(k, temp);
  // The new table takes the current layout of the method's definition
  // file, whatever the old table's settings say.
  DesignState& ds = design_state();
  if (ds.DM_Cust_Def_File.empty()) Find_DM_Def_Files(0);
  std::vector<nv::data::Att_Field_Def> defs;
  const int16_t count =
      ds.DM_Cust_Def_File.empty()
          ? int16_t(0)
          : nv::data::Read_DDF_File(
                nv::shell::settings_globals().Definitions_Folder + ds.DM_Cust_Def_File + ".ddf", defs);
  if (count <= 0) return fail(k, temp);
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  if (!nv::data::build_empty_att_table(std::filesystem::path(temp).parent_path().string(), "uk_tmp_c", defs,
                                       count))
    return fail(k, temp);
  auto table = std::make_shared<nv::dbtable::Table>();
  if (!nv::dbtable::read_dbf(temp, *table)) return fail(k, temp);
  table->name = k.Dynaset->table().name;
  const int key = table->field_index("LINK_ID");
  if (key < 0) return fail(k, temp);
  table->set_key_field(key);

  // The old rows are keyed by link ID, so the new ones are too: each old
  // row, shadow rows of the undo journal among them, becomes one new row,
  // and a customer is found by its link ID rather than by its place.
  const nv::dbtable::Table& old_table = k.Dynaset->table();
  const int old_key = old_table.field_index(s.Key_Field.empty() ? "LINK_ID" : s.Key_Field);
  if (old_key < 0) return fail(k, temp);
  std::unordered_map<std::string, int32_t> customer_of;
  char t[256] = {};
  const int32_t customers = int32_t(GetCdtVal(1, t, 448));
  for (int32_t c = 1; c <= customers; ++c) {
    t[0] = 0;
    GetCdtVal(c, t, 422);
    customer_of.emplace(nv::shell::Buffer_To_Text(t), c);
  }
  for (int32_t r = 0; r < old_table.row_count(); ++r) {
    const nv::dbtable::Row& row = old_table.row(r);
    if (row.deleted) continue;
    std::vector<std::string> values(table->fields().size());
    values[size_t(key)] = row.values[size_t(old_key)];
    RowEdit e{old_table, row, *table, values};
    convert_row(e);
    table->add_row(std::move(values));
  }
  if (!nv::dbtable::write_dbf(temp, *table)) return fail(k, temp);
  // The working copy is replaced whole (written beside it and renamed),
  // so a failure leaves the old one and the old table open.
  if (!nv::dbtable::write_dbf(s.Work_File, *table)) return fail(k, temp);
  const auto num = [&](int32_t r, const char* name) {
    const int f = table->field_index(name);
    return f >= 0 ? nv::shell::Text_To_Num(table->row(r).values[size_t(f)]) : 0.0;
  };
  int16_t step = 1;  // the markers placed, one undo step
  for (int32_t r = 0; r < table->row_count(); ++r) {
    const auto it = customer_of.find(nv::shell::Buffer_To_Text(table->row(r).values[size_t(key)]));
    if (it == customer_of.end()) continue;
    convert_customer(it->second);
    std::vector<double> boundaries;
    if (num(r, "SEG_IDX_2") != 0) boundaries.push_back(num(r, "LENGTH_1"));
    if (num(r, "SEG_IDX_3") != 0) boundaries.push_back(num(r, "LENGTH_1") + num(r, "LENGTH_2"));
    if (!boundaries.empty()) mark_sections(it->second, boundaries, step);
  }
  k.Table_Set = std::make_shared<nv::dbtable::Recordset>(table);
  k.Dynaset = std::make_shared<nv::dbtable::Recordset>(table);
  k.Field_Defs = std::move(defs);
  s.Field_Count = count;
  s.Attached = 1;
  nv::data::Load_Att_Data_Lists(nv::data::kAttCust);
  k.Dynaset->MoveLast();
  k.Dynaset->MoveFirst();
  std::filesystem::remove(temp, ec);
  // The model's own table file still has the old layout until it is saved.
  nv::shell::model_io_state().Model_Saved = 0;
  return true;
}

}  // namespace

void Check_UK_Cust_Att_Version(const std::string& data_file) {
  const nv::data::Att_Settings& s = nv::data::att_state().kinds[size_t(nv::data::kAttCust)].settings;
  if (!Cust_Layout_Version().empty() || s.Field_Count > kOldLayoutFields) return;
  if (nv::platform::msg_box(
          "The Format Of The Customer Attribute File Associated With The Selected Model Is From A "
          "Previous Version - Convert It Now...",
          "Norvanta Warning...", NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) {
    Convert_UK_Cust_Att_File(data_file);
    return;
  }
  nv::platform::msg_box(kNotConverted, "Norvanta Warning...", NV_MB_OK);
}

void Convert_UK_Cust_Att_File(const std::string& data_file) {
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  convert(data_file);
  nv::shell::Set_Busy_Pointer(pointer);
}

}  // namespace nv::analysis::design
