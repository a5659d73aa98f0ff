// The customer table's attribute tab: its columns by the attribute file
// type, the customer's attribute record and design-method row state looked
// up once per row, and the text and colour of attribute cells (for linked
// UK tables following the service line's governor, composite sizes and
// segments).
#include <algorithm>
#include <cstring>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/edit_customers.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"
#include "tables/ViewCust.h"
#include "tables/att_link.h"
#include "tables/table_window.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

double cdt(int32_t r, int32_t code) {
  char none[2] = {};
  return GetCdtVal(r, none, code);
}

int32_t round_twips(double v) {
  int32_t out = 0;
  to_int32_half_even(v, out);
  return out;
}

bool linked_type(int16_t t) { return t == 6 || t == 7 || t == 9; }

// Counting from 1 at the tap, one more at every attribute-segment and
// branch-tap marker: the segment that ends at the first governor marker.
int16_t governor_segment(int32_t cust) {
  double x = 0, y = 0, tx = 0, ty = 0;
  int32_t first = 0, last = 0;
  GetCXY(cust, &x, &y, &tx, &ty, &first, &last);
  if (first <= 0) return 0;
  int16_t n = 1;
  for (int32_t v = first; v <= last; ++v) {
    const int32_t marker = int32_t(GetVtxVal(v, 802));
    if (marker == 5) return n;
    if (marker == 3 || marker == 7) ++n;
  }
  return 0;
}

bool has_segment_marker(const std::string& name) {
  for (const char* m : {"SEG_IDX_", "SIZE_", "LENGTH_", "SURFACE_", "OWNER_", "ORIENT_", "JOINT_", "PACKAGE_",
                        "RESTATE_", "P1_", "P2_", "VEL_"})
    if (name.find(m) != std::string::npos) return true;
  return false;
}

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

void ViewCust::Make_Header_Att() {
  FlexGrid* g = GRD(1);
  const double letter = text_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
  add_record_column(g);
  auto add = [&](const std::string& caption, int32_t width, int16_t align, int32_t code) {
    const int32_t c = g->Cols();
    g->setCols(c + 1);
    g->setColAlignment(c, align);
    set_header_cell(g, c, caption, true);
    if (width >= 0) g->setColWidth(c, width);
    g->setColData(c, code);
  };
  add("Link ID Number", round_twips(text_width("Link  ") * 2.5), flexAlignLeftCenter, 422);
  g->setFixedCols(1);
  if (Att_Tab_Enabled == 0) return;
  add("Link To Database", text_width("Database  "), flexAlignCenterCenter, 425);
  const AttSettings& att = Att_Settings_Of(0);
  const int16_t t = att.Att_File_Type;
  if (t == 2 || t == 3 || t == 8) {
    for (size_t i = 0; i < att.fields.size(); ++i) {
      const AttField& f = att.fields[i];
      const bool text = f.type == 10 || f.type == 18;
      const int32_t width = text ? round_twips(letter * std::min<int16_t>(f.size, 40))
                                 : round_twips(text_width(f.name + "  ") * 1.25);
      add(f.name, width, text ? flexAlignLeftCenter : flexAlignRightCenter, 1000 + int32_t(i));
    }
  } else if (linked_type(t)) {
    Length_Unit_Name = nv::shell::model_values().Unit_Names[2];
    Pressure_Unit_Name = nv::shell::model_values().Unit_Names[6];
    for (size_t i = 1; i < att.definitions.size(); ++i) {
      const AttDefinition& d = att.definitions[i];
      if (d.display == 0) continue;
      std::string caption = d.display_text;
      if (d.name == "COMP_L1_1" || d.name == "COMP_L1_2" || d.name == "COMP_L2_1" || d.name == "COMP_L2_2")
        caption += ", " + Length_Unit_Name;
      else if (d.name == "DP_MAX_1" || d.name == "DP_MAX_2" || d.name == "P_MIN_1" || d.name == "GOV_SET_P")
        caption += ", " + Pressure_Unit_Name;
      const int32_t tw = text_width(caption + "  ");
      int32_t width = round_twips(tw * 1.5);
      int16_t align = flexAlignRightCenter;
      if (d.type == 10) {
        width = std::max(round_twips(letter * std::min<int16_t>(d.width, 40)), round_twips(tw * 1.3));
        align = flexAlignLeftCenter;
      } else if (d.type == 3 && !d.data_list.empty()) {
        width = round_twips(tw * 1.3);
        align = flexAlignLeftCenter;
      }
      add(caption, width, align, 1000 + int32_t(i));
    }
  } else if (t == 11) {
    for (size_t i = 0; i < att.fields.size(); ++i)
      add(att.fields[i].name, -1, flexAlignLeftCenter, 1001 + int32_t(i));
  }
}

void ViewCust::Prepare_Att_Row(int32_t r) {
  prepared_record_ = r;
  Att_Record_Ref = 0;
  Comp1_Present = Comp2_Present = false;
  Gov_Segment = 0;
  Segment_Index_Table.fill(0);
  const int16_t t = Att_Settings_Of(0).Att_File_Type;
  const bool linked = cdt(r, 425) != 0;
  const std::string key = nv::shell::Buffer_To_Text(nv::editor::Get_Cust_Str(r, 422));
  if (t == 2 || t == 3 || t == 8 || linked_type(t)) {
    if (linked) Att_Record_Ref = att_find_record(0, key);
    if (Att_Record_Ref != 0 && (t == 7 || t == 9))
      for (int n = 1; n <= 10; ++n)
        to_int16_half_even(vb_val(att_field_text(0, "SEG_IDX_" + std::to_string(n))),
                           Segment_Index_Table[size_t(n)]);
  } else if (t == 11) {
    if (linked && !key.empty()) Att_Record_Ref = att_csv_find_key(0, key);
  }
  if (Att_Record_Ref != 0 && (t == 7 || t == 9)) {
    Length_Unit_Name = nv::shell::model_values().Unit_Names[2];
    Pressure_Unit_Name = nv::shell::model_values().Unit_Names[6];
    auto num = [](const char* name) { return nv::shell::Text_To_Num(att_field_text(0, name)); };
    Comp1_Present = num("COMP_SEG_1") != 0 && num("COMP_L1_1") != 0;
    Comp2_Present = num("COMP_SEG_2") != 0 && num("COMP_L2_1") != 0;
    Gov_Segment = governor_segment(r);
  }
}

int16_t ViewCust::cell_segment(int32_t code, int16_t seg) const {
  if (code <= 1000) return 0;
  const std::string name = att_field_name(0, int16_t(code - 1000));
  if (name.size() < 2) return seg;
  const std::string end = name.substr(name.size() - 2);
  if (end == "10") return Segment_Index_Table[10];
  if (end[0] == '_' && end[1] >= '1' && end[1] <= '9') return Segment_Index_Table[size_t(end[1] - '0')];
  // A per-segment field without a segment of its own keeps the index of
  // the column before it, as the print and the CSV file do.
  return seg;
}

std::string ViewCust::att_cell_text(int32_t code, int32_t found, int16_t seg, int32_t& colour) {
  if (found == 0) {
    colour = kCellNotApplicable;
    return {};
  }
  const AttSettings& att = Att_Settings_Of(0);
  const int16_t t = att.Att_File_Type;
  const int32_t i = code - 1000;
  if (linked_type(t)) {
    if (i < 1 || size_t(i) >= att.definitions.size()) return {};
    const AttDefinition& d = att.definitions[size_t(i)];
    if (d.display == 0) {
      colour = kCellPlain;
      return {};
    }
    colour = d.allow_edit == 0 ? kCellLocked : kCellPlain;
    if (t == 6) return att_field_text(0, d.name);
    // The further linked kind keeps the UK table's fields: it shows them
    // by the same rules rather than leaving every cell empty.
    bool is_null = false;
    att_get_value(0, d.name, 0, is_null);
    const std::string value = is_null ? std::string() : att_column_text(0, int16_t(i));
    const std::string name = ascii_upper(d.name);
    auto blank = [&colour]() {
      colour = kCellNotApplicable;
      return std::string();
    };
    auto formatted = [&value](const std::string& format) {
      return value.empty() ? value : format_number(nv::shell::Text_To_Num(value), format);
    };
    const std::string pressure = nv::shell::Get_Num_Format(7);
    if (name == "HOURLY_Q") return formatted(Load_Format);
    // The minimum pressure bounds the sizing with or without a governor,
    // so it shows beside the first pressure drop limit.
    if (name == "DP_MAX_1" || name == "P_MIN_1") return formatted(pressure);
    if (name == "GOV_SET_P" || name == "DP_MAX_2") return Gov_Segment != 0 ? formatted(pressure) : blank();
    if (name == "GOVERNOR") return Gov_Segment != 0 ? value : blank();
    const bool comp1 =
        name == "COMP_D1_1" || name == "COMP_D1_2" || name == "COMP_L1_1" || name == "COMP_L1_2";
    const bool comp2 =
        name == "COMP_D2_1" || name == "COMP_D2_2" || name == "COMP_L2_1" || name == "COMP_L2_2";
    if (comp1 || comp2) {
      if (!(comp1 ? Comp1_Present : Comp2_Present)) return blank();
      if (name[5] == 'D') return trimmed(value);
      if (value.empty()) return value;
      return format_number(float(nv::shell::Text_To_Num(value)), nv::shell::Get_Num_Format(2));
    }
    if (seg == 0 && has_segment_marker(d.name)) return blank();
    return value;
  }
  colour = kCellLocked;
  if (t == 2 || t == 3 || t == 8) {
    std::string v = att_value(0, int16_t(i));
    if (i >= 0 && size_t(i) < att.fields.size()) {
      const int16_t type = att.fields[size_t(i)].type;
      if (type != 10 && type != 18 && !v.empty()) v = vb_cstr(vb_val(v));
    }
    return v;
  }
  // A CSV value is read without letting window events in: a close or a
  // re-sort between two cells would leave the painter on a freed row list.
  if (t == 11) return att_csv_value(0, int16_t(i), found);
  return {};
}

}  // namespace nv::tables
