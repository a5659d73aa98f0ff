/*
 * Fills the data panel with the rows of the current customer or pipe attribute record, stores
 * edited service rows back, and recalculates two kinds of text on the page. The row code ties
 * these together: a field's row carries its definition index plus an offset for the record kind,
 * while headings, fittings and calculated values carry negative codes. The fill sets the codes,
 * the storing decodes them, and the calculations find their input and output rows by them.
 * Segments are shown in page order, which is translated to the numbered field set that holds the
 * data.
 */
#include "analysis/design/uk_panel_pages.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/design/att_segments.h"
#include "analysis/design/design_method.h"
#include "analysis/design/design_seams.h"
#include "analysis/design/uk_diversity.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/record_access.h"
#include "lists/code_conversions.h"
#include "model/header_file.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"
#include "platform/num_text.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::analysis::design {

namespace {

using nv::editor::Grd_Add_Row;
using nv::editor::kStyleEdit;
using nv::editor::kStyleReadOnly;

// Negative, so they cannot meet the field codes, which start at 1000 and 2000. Rows of one sort
// share a code, so a heading or fitting row can only be told from its like by its position in the
// grid.
constexpr int16_t kHeadingRow = -10015, kAddFittingRow = -10016, kFittingRow = -10017,
                  kCalculatedRow = -10018;
constexpr int16_t kRecordNumberRow = 438;
constexpr int kFittingSlots = 10;

double num(const std::string& t) { return nv::shell::Text_To_Num(t); }
std::string fmt(double v, int16_t quantity) {
  return nv::tables::format_number(v, nv::shell::Get_Num_Format(quantity));
}
std::string unit_name(size_t slot) {
  return nv::shell::Buffer_To_Text(nv::shell::model_values().Unit_Names[slot]);
}

// The kind's field definitions as the page reads them: index by name (0
// when the definition lacks it), caption, shown text and stored text.
struct Fields {
  int16_t kind;
  int32_t index(const std::string& name) const { return nv::data::Find_Att_Field(kind, name); }
  const nv::data::Att_Field_Def* def(int32_t i) const { return nv::editor::att_def(kind, i); }
  std::string caption(int32_t i) const {
    const nv::data::Att_Field_Def* d = def(i);
    return d ? nv::shell::Buffer_To_Text(d->Display_Text) : std::string();
  }
  std::string column(int32_t i) const {
    std::string name;
    return nv::data::Get_Att_Column_Text(int16_t(i), kind, name);
  }
  std::string text(const std::string& name) const { return nv::data::Get_Att_Field_Text(kind, name); }
  std::string value(const std::string& name) const {
    return nv::shell::Buffer_To_Text(nv::data::Get_Att_Value(kind, name, 0));
  }
  float single(const std::string& name) const { return float(num(text(name))); }
  // Customer field 37 becomes 1037 and pipe field 37 becomes 2037. Add_UK_Service_Fitting undoes
  // the customer offset and relies on indices staying below 1000.
  int16_t code(int32_t i) const { return int16_t((kind == kSegCust ? 1000 : 2000) + i); }
  // A definition field's own row: editable as its definition says.
  void add_field(int16_t& counter, int32_t i) const {
    const nv::data::Att_Field_Def* d = def(i);
    if (!d) return;
    Grd_Add_Row(counter, caption(i), column(i), code(i), 3, d->Edit_Flag != 0 ? kStyleEdit : kStyleReadOnly);
  }
  // A per-segment row: the caption's stem with the segment number; a field
  // the definition lacks gives no row.
  void add_seg(int16_t& counter, const std::string& family, int16_t set, int16_t segment,
               const std::string& tail, const std::string& shown, int32_t style) const {
    // The set picks the field and the segment number only goes into the caption. When page segment
    // 2 is held in set 3, the row is captioned 2 but carries the code of the set 3 field, so an
    // edit returns to the right place.
    const int32_t i = index(family_field(family, set));
    if (i == 0) return;
    Grd_Add_Row(counter, Row_Caption_Prefix(caption(i)) + std::to_string(segment) + tail, shown, code(i), 6,
                style);
  }
  std::string seg_column(const std::string& family, int16_t set) const {
    const int32_t i = index(family_field(family, set));
    return i ? column(i) : std::string();
  }
};

// A null definition gives an empty name, which matches none of the names the loops compare with.
std::string upper_name(const nv::data::Att_Field_Def* d) {
  std::string n = d ? nv::shell::Buffer_To_Text(d->Field_Name) : std::string();
  for (char& c : n) c = char(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

void heading(int16_t& counter, const std::string& caption) {
  Grd_Add_Row(counter, caption, caption, kHeadingRow, 0, kStyleEdit);
}
// Add_UK_Service_Fitting reads the number back from the two characters before the three closing
// dots, so the ending of this text must not change without that code.
std::string segment_heading(int16_t k) { return "   Segment " + std::to_string(k) + "..."; }

// The segment list of the current record: segment k is entry k, whose
// field set is sets[k].
struct Segments {
  std::vector<int16_t> numbers, sets;
  int16_t count = 0;
  explicit Segments(int16_t kind) { count = Order_Segment_Sets(numbers, sets, kind); }
  // The page's segment (1 to count) whose number is s, 0 when none.
  int16_t find(int32_t s) const {
    // Record fields hold segment numbers, not page positions: with the numbers 1 and 3 listed,
    // find(3) gives 2. The result can be 0 and must be tested before it is used as an index.
    if (s < 1) return 0;
    for (int16_t k = 1; k <= count; ++k)
      if (numbers[size_t(k)] == s) return k;
    return 0;
  }
};

// The length of a composite's second part within its segment: the
// segment's length less the larger size's length from the start of that
// segment (the sizing's COMP_DEL); the first part's whole length only
// when the sizing left no distance.
double second_part_length(const Fields& f, float segment_length, int run) {
  const std::string r = std::to_string(run);
  // A segment of 40 with COMP_DEL at 12 leaves 28 for the second part. A distance of 0 is a real
  // one and gives the whole 40; only a negative value falls back on COMP_L.
  const double del = num(f.value("COMP_DEL_" + r));
  return segment_length - (del >= 0 ? del : double(f.single("COMP_L" + r + "_1")));
}

// The results the sizing writes: the page shows them rounded, so an apply
// must not store them back.
bool is_sizing_result(const std::string& name) {
  // Something must follow the stem, so P1_2 matches and a bare P1_ does not. The comparison is
  // case-sensitive and expects the name from upper_name.
  for (const char* stem : {"P1_", "P2_", "VEL_"})
    if (name.rfind(stem, 0) == 0 && name.size() > std::string(stem).size()) return true;
  return false;
}

// The row of a code's caption (indent trimmed) read back as a number.
double row_num(int16_t code) { return num(nv::editor::Grd_Row_Text(code)); }

}  // namespace

// Appends the groups in a fixed order, with the counter advancing from row to row. The order
// inside a segment matters beyond looks: fitting rows must stand below their own segment's
// heading, because the storing finds their segment by searching upwards.
void Fill_UK_Service_Panel(int16_t& counter, int16_t field_count) {
  const Fields f{kSegCust};
  // The smaller of the two counts keeps the index inside the loaded definition.
  const int32_t fields = std::min<int32_t>(field_count, nv::editor::att_def_count(kSegCust));
  const std::string LU = unit_name(2), PU = unit_name(6);
  const std::string VU = nv::shell::Buffer_To_Text(nv::model::Get_Hdr_Text(46));

  // Attached fittings, in slot order: (segment, name).
  std::vector<std::pair<int32_t, std::string>> fittings;
  // A slot with segment 0 is free and gives no row, so gaps between used slots do no harm.
  for (int k = 1; k <= kFittingSlots; ++k) {
    const std::string slot = std::to_string(k);
    const int32_t seg = nv::platform::whole_or(design_seams().Val_Or_Zero(f.text("FTG_SEG_" + slot)), 0);
    if (seg != 0) fittings.emplace_back(seg, f.text("FITTING_" + slot));
  }
  char t[256] = {};
  // The record number is read from a row already on the panel, so that row must be there before
  // this runs. Without a positive number, G and B stay 0 and the page is laid out as an ordinary
  // service without a governor.
  const int32_t r = nv::editor::Grd_Row_Int(kRecordNumberRow);
  const int16_t G = r > 0 ? Governor_Segment(r) : int16_t(0);
  const float allowable_velocity = float(num(nv::model::Get_Hdr_Text(110)));
  const int32_t B = r > 0 ? int32_t(GetCdtVal(r, t, 419)) : 0;
  const Segments segs(kSegCust);
  const int16_t N = segs.count;
  // Page positions of the segments in which the first and second run change size. They stay 0
  // without a match, and since k starts at 1 the composite rows are then skipped.
  const int16_t C1 = segs.find(nv::shell::Text_To_Whole(f.text("COMP_SEG_1")));
  const int16_t C2 = segs.find(nv::shell::Text_To_Whole(f.text("COMP_SEG_2")));

  // General fields up to ALLOW_CALC (a branch keeps its own row hidden:
  // the branch is calculated with its trunk).
  for (int32_t i = 1; i <= fields; ++i) {
    const nv::data::Att_Field_Def* d = f.def(i);
    if (!d || d->Display_Flag == 0) continue;
    if (upper_name(d) == "ALLOW_CALC") {
      if (B != 2) f.add_field(counter, i);
      break;
    }
    f.add_field(counter, i);
  }

  const auto set_of = [&](int16_t k) { return segs.sets[size_t(k)]; };
  const auto seg_value = [&](int16_t k, const std::string& family) {
    return f.text(family_field(family, set_of(k)));
  };
  for (int16_t k = 1; k <= N; ++k) {
    const int16_t n = set_of(k);
    heading(counter, segment_heading(k));
    f.add_seg(counter, "SIZE", n, k, k == C1 ? " (Composite)" : "", f.seg_column("SIZE", n), kStyleEdit);
    const float L = float(num(seg_value(k, "LENGTH")));
    f.add_seg(counter, "LENGTH", n, k, ", " + LU, fmt(L, 2), kStyleEdit);
    for (const char* family : {"SIZE_GP", "SURFACE", "OWNER", "ORIENT", "JOINT", "PACKAGE", "RESTATE"})
      f.add_seg(counter, family, n, k, "", f.seg_column(family, n), kStyleEdit);
    for (const auto& [seg, name] : fittings)
      if (seg == k) Grd_Add_Row(counter, "Attached Fitting", name, kFittingRow, 6, kStyleEdit);
    // This row has its own code, so Add_UK_Service_Fitting passes it over and the prompt text is
    // not stored as a fitting.
    Grd_Add_Row(counter, "Attached Fitting", "Click To Add...", kAddFittingRow, 6, kStyleEdit);
    f.add_seg(counter, "P1", n, k, ", " + PU, fmt(num(seg_value(k, "P1")), 7), kStyleReadOnly);
    f.add_seg(counter, "P2", n, k, ", " + PU, fmt(num(seg_value(k, "P2")), 7), kStyleReadOnly);
    f.add_seg(counter, "VEL", n, k, ", " + VU, fmt(f.single(family_field("VEL", n)), 11), kStyleReadOnly);
    const auto calc = [&](const std::string& caption, const std::string& value) {
      Grd_Add_Row(counter, caption, value, kCalculatedRow, 6, kStyleReadOnly);
    };
    if (k == C1 && !f.value("COMP_D1_1").empty()) {
      const char* by_type[3][2] = {{"Composite Size - 1", "Composite Length - 1, "},
                                   {"Trunk Size", "Trunk Length, "},
                                   {"Branch Size", "Branch Length, "}};
      // An unexpected B uses the ordinary captions instead of indexing outside the table.
      const int b = B >= 0 && B <= 2 ? B : 0;
      calc(G != 0 ? "Composite Size - 1.1" : by_type[b][0], f.value("COMP_D1_1"));
      calc((G != 0 ? std::string("Composite Length - 1.1, ") : by_type[b][1]) + LU,
           fmt(f.single("COMP_L1_1"), 2));
      // A trunk or branch without a governor shows only its one size here. With a governor the
      // second part is shown whatever B is.
      if (!f.value("COMP_D1_2").empty() && !(G == 0 && (B == 1 || B == 2))) {
        calc(G != 0 ? "Composite Size - 1.2" : "Composite Size - 2", f.value("COMP_D1_2"));
        calc((G != 0 ? "Composite Length - 1.2, " : "Composite Length - 2, ") + LU,
             fmt(second_part_length(f, L, 1), 2));
      }
    }
    // A second run exists only behind a governor, so this group needs G as well as a split
    // segment.
    if (k == C2 && G != 0 && !f.value("COMP_D2_1").empty()) {
      calc(B == 0 ? "Composite Size - 2.1" : "Size - 2", f.value("COMP_D2_1"));
      calc((B == 0 ? "Composite Length - 2.1, " : "Length - 2, ") + LU, fmt(f.single("COMP_L2_1"), 2));
      if (!f.value("COMP_D2_2").empty()) {
        calc("Composite Size - 2.2", f.value("COMP_D2_2"));
        calc("Composite Length - 2.2, " + LU, fmt(second_part_length(f, L, 2), 2));
      }
    }
    // G is 0 without a governor and k starts at 1, so the two governor rows appear in one segment
    // at most.
    if (k == G) {
      // The type row stores the type and offers its list; the set
      // pressure row its pressure.
      if (const int32_t gi = f.index("GOVERNOR"))
        Grd_Add_Row(counter, f.caption(gi), f.column(gi), f.code(gi), 3, kStyleEdit);
      if (const int32_t pi = f.index("GOV_SET_P"))
        Grd_Add_Row(counter, f.caption(pi) + ", " + PU, fmt(num(f.text("GOV_SET_P")), 7), f.code(pi), 3,
                    kStyleEdit);
    }
  }

  // Connection fields, up to the composite results.
  for (int32_t i = 1; i <= fields; ++i) {
    const nv::data::Att_Field_Def* d = f.def(i);
    const std::string name = upper_name(d);
    if (name == "COMP_SEG_1") break;
    if (d && d->Display_Flag != 0 &&
        (name == "CONNECT" || name == "TERM" || name == "METER" || name == "HOUSING"))
      f.add_field(counter, i);
  }

  // Allowable limits. The sizing holds every service to its minimum
  // pressure, governor or not, so the limit is shown either way.
  const auto limit = [&](const std::string& caption, const std::string& name) {
    if (const int32_t i = f.index(name))
      Grd_Add_Row(counter, caption + ", " + PU, fmt(num(f.text(name)), 7), f.code(i), 3, kStyleEdit);
  };
  if (G != 0) {
    limit("Allowable Pressure Drop - Up", "DP_MAX_1");
    limit("Allowable Minimum Pressure", "P_MIN_1");
    limit("Allowable Pressure Drop - Dn", "DP_MAX_2");
  } else {
    limit("Allowable Pressure Drop", "DP_MAX_1");
    limit("Allowable Minimum Pressure", "P_MIN_1");
  }

  heading(counter, "   Calculated Values...");
  const auto calc = [&](const std::string& caption, const std::string& value) {
    Grd_Add_Row(counter, caption, value, kCalculatedRow, 3, kStyleReadOnly);
  };
  // A position outside the list reads as 0. This covers G + 1 when the governor sits on the last
  // segment, and a record without segments.
  const auto pressure = [&](int16_t k, const char* family) {
    return k >= 1 && k <= N ? num(seg_value(k, family)) : 0.0;
  };
  // With four segments and the governor on segment 2, the upstream drop runs from P1 of segment 1
  // to P2 of segment 2, and the downstream rows below take P1 of segment 3 and P2 of segment 4.
  // Without a governor the run ends at segment N.
  const double p_in = pressure(1, "P1"), p_out = pressure(G != 0 ? G : N, "P2");
  const std::string up = G != 0 ? " - Up" : "";
  calc("Inlet Pressure" + up + ", " + PU, fmt(p_in, 7));
  calc("Outlet Pressure" + up + ", " + PU, fmt(p_out, 7));
  calc("Pressure Drop" + up + ", " + PU, fmt(p_in - p_out, 7));
  for (int run = 1; run <= 2; ++run) {
    const std::string c = std::to_string(run);
    if ((run == 1 ? C1 : C2) == 0 || f.value("COMP_D" + c + "_1").empty()) continue;
    const std::string total = "Total Composite Size - " + c, total_length = "Total Composite Length - " + c;
    calc(total + (G != 0 ? ".1" : ""), f.value("COMP_D" + c + "_1"));
    calc(total_length + (G != 0 ? ".1" : "") + ", " + LU, fmt(num(f.value("COMP_L" + c + "_1")), 2));
    if (!f.value("COMP_D" + c + "_2").empty())
      calc(total + (G != 0 ? ".2" : ""), f.value("COMP_D" + c + "_2"));
    calc(total_length + (G != 0 ? ".2" : "") + ", " + LU, fmt(num(f.value("COMP_L" + c + "_2")), 2));
  }
  // An empty range gives 0, as happens downstream when the governor is on the last segment.
  const auto max_velocity = [&](int16_t from, int16_t to) {
    float v = 0;
    for (int16_t k = from; k <= to; ++k) v = std::max(v, float(num(seg_value(k, "VEL"))));
    return fmt(v, 11);
  };
  if (G != 0) {
    // The cap keeps the loop inside the segment list if the governor's segment lies beyond it.
    calc("Maximum Velocity - Up, " + VU, max_velocity(1, std::min(G, N)));
    calc("Maximum Velocity - Dn, " + VU, max_velocity(int16_t(G + 1), N));
  } else {
    calc("Maximum Velocity, " + VU, max_velocity(1, N));
  }
  calc("Allowable Velocity, " + VU, fmt(allowable_velocity, 11));
  if (G != 0) {
    const double dn_in = pressure(int16_t(G + 1), "P1"), dn_out = pressure(N, "P2");
    calc("Inlet Pressure - Dn, " + PU, fmt(dn_in, 7));
    calc("Outlet Pressure - Dn, " + PU, fmt(dn_out, 7));
    calc("Pressure Drop - Dn, " + PU, fmt(dn_in - dn_out, 7));
  }
}

void Add_UK_Service_Fitting(int16_t row, const std::string& text, int32_t position, int16_t& code,
                            int16_t& fittings) {
  const Fields f{kSegCust};
  // Two sorts of row are stored: customer fields, recognised by their offset, and attached
  // fittings further down. Other codes fall through both tests and leave the record alone.
  if (code >= 1000 && code <= 1999) {
    code = int16_t(code - 1000);
    const nv::data::Att_Field_Def* d = f.def(code);
    if (d && is_sizing_result(upper_name(d))) return;
    nv::editor::Grd_Save_Att_Row(row, text, kSegCust, position, code);
    return;
  }
  // A fitting row emptied by the user takes no number, so the rest close up: with the second of
  // three cleared, the others are stored as 1 and 2. The caller keeps the count from one row to
  // the next.
  if (code != kFittingRow || nv::shell::Buffer_To_Text(text).empty()) return;
  ++fittings;
  // The segment is the one whose heading stands nearest above the row.
  int32_t s = 0;
  // Capped at the last grid row, so the search cannot start outside the grid. If no heading is
  // found, s stays 0.
  if (nv::platform::FlexGrid* g = nv::editor::panel_grid())
    for (int32_t r = std::min<int32_t>(row, g->Rows() - 1); r >= 1; --r) {
      if (int16_t(g->RowData(r)) != kHeadingRow) continue;
      const std::string c = g->TextMatrix(r, 0);
      // The last five characters of "Segment 1..." are " 1...", and their first two give 1;
      // "12..." gives 12 in the same way, so up to two digits are read.
      if (c.size() >= 5) s = int32_t(num(c.substr(c.size() - 5, 2)));
      break;
    }
  const std::string c = std::to_string(fittings);
  const auto store = [&](const std::string& name, const std::string& value) {
    code = int16_t(f.index(name));
    nv::editor::Grd_Save_Att_Cell(value, kSegCust, position, code);
  };
  store("FITTING_" + c, text);
  store("FTG_SEG_" + c, std::to_string(s));
  // The store left the record current, so its field sets can be read.
  const std::string n = s >= 1 ? Segment_Field_Set(int16_t(s), kSegCust) : std::string();
  // What is stored is the running fitting number, not the segment's own count. With fittings 1 and
  // 2 on the first segment and 3 on the second, the second segment's set gets 3. Later fittings of
  // a segment overwrite the earlier number.
  if (!n.empty()) store("FTG_CNT_" + n, c);
}

// Takes the load typed on the page through a common unit into the unit of HOURLY_QUS, then
// multiplies by the unit count. An "Off" service skips this and gets 0. The outcome goes only into
// the page's row, so the record keeps its old load until the page is applied.
void Calc_Service_Hourly_Load() {
  using nv::editor::Grd_Row_Text;
  const Fields f{kSegCust};
  const int32_t r = nv::editor::Grd_Row_Int(kRecordNumberRow);
  double Q = 0;
  if (Grd_Row_Text(426) != "Off") {
    const int32_t qus = f.index("HOURLY_QUS");
    const std::string U = qus ? Grd_Row_Text(f.code(qus)) : std::string();
    float M = float(row_num(421));
    // Asked for any count other than 1. Answering No works out the load of a single unit and
    // leaves the count on the page as it is.
    if (M != 1 && nv::platform::msg_box("Multiple Unit Count - Calculate Total Load...",
                                        "Norvanta Message...", NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_NO)
      M = 1;
    char t[256] = {};
    const int32_t main = r > 0 ? int32_t(GetCdtVal(r, t, 433)) : 0;
    const int32_t node = main > 0 ? int32_t(GetPdtVal(main, t, 81)) : 0;
    // The heating value comes from the From node of the customer's main. Without a main or a node
    // it is 0, and the helper below then decides what a failed conversion gives.
    float H =
        node > 0 ? float(GetNdtVal(node, t, 320) * nv::shell::model_values().Heating_Value_Unit_Factor) : 0;
    // A factor of 0 or one that is not finite becomes 1, because the result is used as a divisor
    // as well as a multiplier.
    const auto factor = [&](const std::string& key, const std::string& unit, float& hv) {
      const double k = nv::shell::Get_Unit_Factor(key, unit, hv);
      return k != 0 && std::isfinite(k) ? k : 1.0;
    };
    const double X = row_num(404);
    const std::string V = Grd_Row_Text(405);
    double L = 0;
    if (Grd_Row_Text(403) != "Diversified") {
      // The sign typed on the page is dropped here, and the final step makes the load negative
      // whichever sign was entered.
      L = std::fabs(X) * factor("QUS", V, H);
    } else {
      float none = 0;
      const double E = std::fabs(X) * factor("ENERGY", V, none);
      const int16_t T = int16_t(nv::lists::List_Text_To_Code("LOAD_DIV_TYPE", Grd_Row_Text(434)));
      int16_t method = -1;
      L = Calc_UK_Diversity(T, E, M, method);
    }
    // A load of 3 in a unit of factor 2 gives L = 6; shown in the same unit for four units it
    // becomes -6 / 2 * 4 = -12.
    Q = -L / factor("QUS", U, H) * double(M);
    if (!std::isfinite(Q)) Q = 0;
  }
  if (const int32_t q = f.index("HOURLY_Q")) nv::editor::Grd_Set_Row_Text(f.code(q), fmt(Q, 25));
  Set_Design_Status_Icon(0);
}

void Refresh_Service_Seg_Lengths() {
  const Fields f{kSegCust};
  const int32_t r = nv::editor::Grd_Row_Int(kRecordNumberRow);
  // Zeroed because entry 0 is read as the number of measured segments: without a record number
  // nothing is measured and no row changes.
  ServiceLengths lengths{};
  if (r > 0) Calc_Service_Seg_Lengths(r, lengths);
  const Segments segs(kSegCust);
  // Every measured segment is written, a zero-length one too, so that the
  // segments behind it are not left with their old lengths.
  const int16_t measured = int16_t(std::clamp<float>(lengths[0], 0, float(kServiceSets)));
  // The measured lengths are indexed by segment number while the rows belong to field sets, so the
  // number goes first to a page position and then to its set. Segments the page does not list are
  // passed over.
  for (int16_t s = 1; s <= measured; ++s) {
    const int16_t k = segs.find(s);
    if (k == 0) continue;
    if (const int32_t i = f.index(family_field("LENGTH", segs.sets[size_t(k)])))
      nv::editor::Grd_Set_Row_Text(f.code(i), fmt(lengths[size_t(s)], 2));
  }
  Set_Design_Status_Icon(0);
}

void Fill_UK_Main_Panel(int16_t& counter, int16_t field_count) {
  const Fields f{kSegPipe};
  const int32_t fields = std::min<int32_t>(field_count, nv::editor::att_def_count(kSegPipe));
  const std::string LU = unit_name(2);
  const Segments segs(kSegPipe);
  // Only these displayed fields are shown above the segments. They appear in the definition's
  // order, not in this one, and a name added here must be in upper case to match.
  static const char* const general[] = {"ADDRESS",   "ADD_NUMBER", "ALIAS",   "BOM_OK",
                                        "PROD_TYPE", "CON_TYPE",   "CON_SIZE"};
  for (int32_t i = 1; i <= fields; ++i) {
    const nv::data::Att_Field_Def* d = f.def(i);
    if (!d || d->Display_Flag == 0) continue;
    const std::string name = upper_name(d);
    if (std::find(std::begin(general), std::end(general), name) != std::end(general)) f.add_field(counter, i);
  }
  for (int16_t k = 1; k <= segs.count; ++k) {
    const int16_t n = segs.sets[size_t(k)];
    heading(counter, segment_heading(k));
    // Unlike on the service page, the length is formatted as a single without a quantity code, so
    // the decimals of the two pages can differ.
    f.add_seg(counter, "LENGTH", n, k, ", " + LU,
              nv::tables::format_single(f.single(family_field("LENGTH", n))), kStyleEdit);
    for (const char* family : {"SURFACE", "OWNER", "ORIENT", "JOINT", "PACKAGE", "RESTATE"})
      f.add_seg(counter, family, n, k, "", f.seg_column(family, n), kStyleEdit);
  }
}

}  // namespace nv::analysis::design
