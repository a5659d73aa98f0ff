// The pipe page: one link of any hydraulic type, read through link record
// 0 (the page's working copy), with its hydraulic, sizing, fitting,
// graphic, text, miscellaneous, attribute and calculated groups and its
// actions. The page only reads the store (and fills record 0).
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "base/engineering_helpers.h"
#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_pipes.h"
#include "editing/highlight.h"
#include "editing/panel_values.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "lists/code_conversions.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"
#include "platform/qt/flex_grid.h"
#include "proptables/facility_types.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr double kDegree = 0.017453292519444445;

std::string list_text(const char* key, double code) { return nv::lists::List_Code_To_Text(key, code); }

// A property table lookup by size/type code (the table's text argument);
// the first argument a table row (16-bit) or a link record (32-bit).
template <class Row>
double lut(double (*get)(Row, char*, int16_t), std::type_identity_t<Row> row, const std::string& text,
           int16_t code) {
  // The table functions take a writable buffer, so the text is copied into one of at least 41
  // bytes that ends in zero. An empty text gives 41 zero bytes, and one of 60 characters gives 61.
  // The row's type is taken from the function alone, which lets callers pass a plain 0.
  std::vector<char> b(text.begin(), text.end());
  b.resize(std::max<size_t>(b.size(), 40) + 1, 0);
  return get(row, b.data(), code);
}
std::string lut_text(double (*get)(int16_t, char*, int16_t), int16_t row, int16_t code) {
  // The text answer comes back in the buffer, and the number returned is not used. The buffer is
  // 40 blanks and a closing zero.
  std::vector<char> b(41, ' ');
  b.back() = 0;
  get(row, b.data(), code);
  // The last byte is set to zero again after the call, so the string made from the buffer ends
  // inside it even when the call filled it completely.
  b.back() = 0;
  std::string t = nv::shell::Buffer_To_Text(std::string(b.data()));
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  return t;
}

std::string upper(std::string s) {
  // The cast matters for characters above 127: toupper takes values of an unsigned char, and a
  // negative char would be outside its range.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// What Grd_Show_Pipe reads once from record 0 and hands to calculated_rows. It must be filled
// completely, table row included, before that call, or the calculated group would work from the
// defaults.
struct PageValues {
  // The link's own record number, for calls that need the real link. The displayed fields
  // themselves come from record 0.
  int32_t r = 0;
  int16_t full = 0;
  std::string pdu, flow_units, dia_units, size, length_units, link_id;
  // Unit factors for pressure and diameter, used as divisors. The rows that divide by them are
  // left out when they are zero.
  double FP = 0, FD = 0;
  // The hydraulic type, the equation or control field, and the graphic type. The last is read for
  // type 0 alone and stays 0 for the others.
  int16_t t = 0, e = 0, g = 0;
  // Here row is the size code's place in the table of its type. A value below 1 means the code is
  // not listed.
  int32_t from = 0, to = 0, facility = 0, nf = 0, row = 0;
  std::string from_name, to_name;
  // The from node's Y coordinate, needed to turn an arc's radius from coordinate units into a
  // length.
  double latitude = 0;
};

using Adder = std::function<void(const std::string&, const std::string&, int16_t, int32_t)>;

// Adds the read-only figures, first those common to all types and then those of the link's own
// type. Its rows go through the caller's adder, so they continue the caller's row index.
void calculated_rows(const PageValues& v, const Adder& value) {
  const auto& hg = nv::model::header_globals();
  const auto& mv = nv::shell::model_values();
  // Code 0 ties the row to no field, so these rows show a result and offer nothing to edit.
  auto ro = [&](const std::string& caption, const std::string& text) {
    value(caption, text, 0, kStyleReadOnly);
  };
  // Reads one end of the link into the four outputs: pressure, atmosphere to add, temperature, and
  // the pressure as text in the node's own unit. It is called once for each end.
  auto end_values = [&](int32_t node, float& pb, float& a, float& temp, std::string& ptext) {
    pb = float(nd(node, 364));
    a = float(nv::shell::Node_Atmosphere_Added(node));
    std::string tu = nv::shell::Make_Dll_Buffer(mv.Temperature_Unit_Name);
    std::vector<char> b(tu.begin(), tu.end());
    b.resize(std::max<size_t>(b.size(), 40) + 1, 0);
    temp = float(GetNdtVal(node, b.data(), 366));
    ptext = with_unit(fmt_q(nd(node, 302), 7), nd_text(node, 304));
  };
  float pb_f = 0, a_f = 0, t_f = 0, pb_t = 0, a_t = 0, t_t = 0;
  std::string p_from, p_to;
  end_values(v.from, pb_f, a_f, t_f, p_from);
  end_values(v.to, pb_t, a_t, t_t, p_to);
  // The two ends are averaged before the conversion, which takes the mean as a Rankine
  // temperature. Ends of 520 and 540 give 530, or about 70.33 in Fahrenheit.
  const float t_avg = (t_f + t_t) * 0.5f;
  const int32_t r = v.r;
  ro("Flow Rate", with_unit(fmt_q(pd(0, 12), 4), v.flow_units));
  ro("From Pressure", p_from);
  ro("To Pressure", p_to);
  // The drop is a difference, of no kind; the average beside it is gauge.
  ro("Pressure Drop", with_unit(fmt_q(pd(0, 14), 5), nv::shell::Pressure_Difference_Unit(v.pdu)));
  // The stored average is divided by the unit factor, so a factor of zero leaves the row out.
  if (v.FP != 0)
    ro("Average Pressure",
       with_unit(fmt_q(float(pd(0, 130)) / v.FP, 7), nv::shell::Gauge_Pressure_Unit(v.pdu)));
  ro("Average Temperature", with_unit(fmt_q(nv::shell::Rankine_To_Temp(mv.Temperature_Unit_Name, t_avg), 10),
                                      mv.Temperature_Unit_Name));
  ro("Average Compressibility", fmt_q(pd(0, 16), 6));
  // The table columns may be read just for a listed code, and the cases below test this before
  // they use the row.
  const bool listed = v.row >= 1;
  switch (v.t) {
    case 0: {
      float H = 0;
      if (!listed) {
        // The code's own number in the pipe's unit, read as the solver reads it.
        ro("Inside Diameter", with_unit(fmt_q(GetSizeCodeDiameter(v.size.c_str(), 1), 0), v.dia_units));
      } else {
        if (v.FD != 0) {
          ro("Inside Diameter",
             with_unit(fmt_q(lut(GetPLutVal, int16_t(v.row), "", 2) / v.FD, 0), v.dia_units));
          ro("Roughness", with_unit(fmt_q(lut(GetPLutVal, int16_t(v.row), "", 8) / v.FD, 1), v.dia_units));
        }
        // The pipe's own efficiency times the one in its table row: 0.95 and 0.9 give 0.855.
        ro("Total Efficiency",
           with_unit(fmt_q(pd(0, 11) * lut(GetPLutVal, int16_t(v.row), "", 7), 3), hg.Efficiency_Unit_Name));
        // The table's cost is per base length unit: the length in base units.
        const double c = lut(GetPLutVal, int16_t(v.row), "", 5);
        // A cost of 12 per base unit and 1000 base units give 12000. A table row without a cost
        // shows nothing.
        if (c > 0) ro("Estimated Cost", fmt_p(c * pd(0, 95), "0"));
      }
      // The pipe's length plus the equivalent length of its fittings, so 500 and 35.5 give 535.5.
      // Without fittings it would repeat the plain length and is left out.
      if (v.nf != 0) ro("Total Hydraulic Length", with_unit(fmt_q(pd(0, 9) + pd(0, 19), 2), v.length_units));
      const double d = mv.Decimals_Table[12];
      const double base_length = pd(0, 95);
      // The setting must be above zero and both lengths usable, as the base length divides.
      if (d > 0 && pd(0, 9) > 0 && base_length != 0) {
        const std::string unit = mv.Unit_Names[15];
        // Scales the drop to the chosen reference length. With a drop of 2 over 10560 base units,
        // a reference of 1 and a unit factor of 5280, it gives 2 * 1 / 10560 * 5280 = 1. The
        // absolute value keeps it positive for either flow direction.
        const double drop = std::fabs(pd(0, 14)) * d / base_length * nv::shell::Get_Unit_Factor("LUS", unit);
        ro("Drop Per " + fmt_q(d, 2) + " " + unit,
           with_unit(fmt_q(drop, 5), nv::shell::Pressure_Difference_Unit(v.pdu)));
      }
      if (listed) {
        const double w = lut(GetPLutVal, int16_t(v.row), "", 11);
        const double f96 = std::fabs(pd(0, 96));
        // Both the table's wall value and the divisor must be present. Without them H stays 0,
        // which also suppresses the percentage below.
        if (w > 0 && f96 != 0) {
          // A wall holds the gauge pressure, as the store's stress takes it.
          H = float(pd(0, 68) / f96);
          // Written as a negated test so that a result that is not a number becomes zero too, as a
          // negative one does.
          if (!(H >= 0)) H = 0;
          ro("Hoop Stress", with_unit(fmt_q(H, 7), nv::shell::Pressure_Difference_Unit(v.pdu)));
        }
        if (v.FP != 0) {
          const double S = lut(GetPLutVal, int16_t(v.row), "", 12) / v.FP;
          ro("SMYS", with_unit(fmt_p(S, "0"), nv::shell::Pressure_Difference_Unit(v.pdu)));
          // Needs both figures above zero: a stress of 10400 against a strength of 52000 reads
          // 20.00 %.
          if (S > 0 && H > 0) ro("Percent SMYS", fmt_p(H / S * 100, "0.00") + " %");
        }
      }
      std::string label;
      // The call fills in the label as well as giving the volume, so it stands in its own
      // statement before the row that prints both.
      const double vol = nv::shell::Pipe_Volume_Units(r, v.flow_units, label);
      ro("Volume", with_unit(fmt_q(vol, 4), label));
      if (hg.Velocity_Unit_Factor != 0)
        ro("Velocity", with_unit(fmt_q(pd(0, 33) / hg.Velocity_Unit_Factor, 11), hg.Velocity_Unit_Name));
      ro("Reynolds Number", fmt_p(pd(0, 65), "0"));
      break;
    }
    case 1: {
      // An unlisted regulator has no table row to read, so the group ends with the common rows.
      if (!listed) break;
      ro("Minimum Differential", with_unit(fmt_q(lut(GetRLutVal, int16_t(v.row), "", 2), 5),
                                           lut_text(GetRLutVal, int16_t(v.row), 3)));
      const double R = lut(GetRLutVal, int16_t(v.row), "", 4);
      float q = 0;
      // Besides its text, the call sets q, which the ratio below depends on. This row must come
      // first, and with q left at zero no ratio is shown.
      ro("Required Coefficient", nv::tables::Reg_Capacity_Text(r, v.size, q));
      ro("Rated Coefficient", fmt_p(R, "0.000"));
      // The required coefficient as a share of the rated one: 30 against 120 reads 25.0%.
      if (q > 0 && R > 0) ro("Coefficient Ratio", fmt_p(q / R * 100, "0.0") + "%");
      break;
    }
    case 2: {
      if (!listed) break;
      // The ratio is taken on absolute pressures, so each end has its atmosphere added. Ends of
      // 35.3 and 85.3 with 14.7 added are 50 and 100, shown as 2.00 : 1. A suction of zero would
      // divide by zero and is skipped.
      const double suction = pb_f + a_f;
      if (suction != 0) ro("Compression Ratio", fmt_p((pb_t + a_t) / suction, "0.00") + " : 1");
      const std::string power_unit = lut_text(GetCLutVal, int16_t(v.row), 5);
      // The required power depends on the link's working state and is asked for by link record.
      // The rated power below belongs to the table row. Both share the row's power unit.
      ro("Required Power", with_unit(fmt_p(lut(GetCLutLinkVal, r, v.size, 8), "0.0"), power_unit));
      ro("Rated Power", with_unit(fmt_p(lut(GetCLutVal, int16_t(v.row), "", 6), "0.0"), power_unit));
      ro("Fuel Usage Rate", with_unit(fmt_p(lut(GetCLutVal, int16_t(v.row), "", 2), "0.00"),
                                      lut_text(GetCLutVal, int16_t(v.row), 4)));
      ro("Estimated Fuel Usage", with_unit(fmt_p(lut(GetCLutLinkVal, r, v.size, 9), "0.00"),
                                           lut_text(GetCLutVal, int16_t(v.row), 10)));
      break;
    }
    case 5: {
      const int16_t row = int16_t(lut(GetFLutVal, 0, v.size, 0));
      if (row >= 1) {
        // What columns 3 and 4 hold depends on the equation code in column 19, so the same two
        // numbers get different captions and formats below. The texts with units are made in
        // advance for the cases that show them.
        const double v3 = lut(GetFLutVal, row, "", 3), v4 = lut(GetFLutVal, row, "", 4);
        const std::string De = with_unit(fmt_q(v3, 0), lut_text(GetFLutVal, row, 13));
        const std::string Le = with_unit(fmt_q(v4, 2), lut_text(GetFLutVal, row, 14));
        switch (int16_t(lut(GetFLutVal, row, "", 19))) {
          case 52:
            ro("Equivalent Diameter", De);
            ro("K_Factor", fmt_p(v4, "0.0000"));
            break;
          case 53:
            ro("Cv Factor", fmt_p(v3, "0.0000"));
            break;
          case 54:
          case 56:
            ro("Equation Constant", fmt_p(v3, "0.0000"));
            ro("Equation Exponent", fmt_p(v4, "0.0000"));
            break;
          case 55:
            ro("Pressure Drop", with_unit(fmt_p(v3, "0.00"), lut_text(GetFLutVal, row, 13)));
            break;
          case 57:
            ro("Orifice Diameter", fmt_p(v3, "0.000"));
            ro("Tube Diameter", fmt_p(v4, "0.000"));
            break;
          case 58:
            ro("Meter Diameter", fmt_p(v3, "0.000"));
            break;
          // Equation codes without a case of their own read the two columns as an equivalent
          // diameter and length.
          default:
            ro("Equivalent Diameter", De);
            ro("Equivalent Length", Le);
            break;
        }
      }
      // The fitting table holds no efficiency: the link's own is the total.
      ro("Total Efficiency", with_unit(fmt_q(pd(0, 11), 3), hg.Efficiency_Unit_Name));
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Builds the page for one link, with the sign of the record choosing the source. A positive record
// is copied into record 0 first. For a negative one record 0 is used as it stands: -57 shows pipe
// 57 with the values the page already holds. A full of zero gives the reduced page with a single
// cancel action.
void Grd_Show_Pipe(int32_t record, int16_t full) {
  nv::platform::FlexGrid* grid = panel_grid();
  if (!grid) return;
  PanelState& ps = panel_state();
  ps.Panel_Removed_Group_ID = 0;
  Grd_Layout_IO(0);
  panel_clear_grid();
  int16_t n = -1;
  // Tested before the sign is dropped, so a rebuild from the working copy does not highlight the
  // pipe again.
  if (record >= 1) Hilit_Pipe_On(record, 1, 0, 1);
  select_panel_page(3);
  if (record <= 0) {
    record = -record;
  } else {
    // Must come before the fields of record 0 are read below. The pending fittings are dropped in
    // the same step, because they belong to the page values that this copy replaces.
    CopyPdt(record, 0, -1, 0);
    ps.Pending_Fittings_Set = false;
    ps.Pending_Fittings.clear();
  }

  const auto& hg = nv::model::header_globals();
  const auto& mv = nv::shell::model_values();
  PageValues v;
  v.r = record;
  v.full = full;
  v.pdu = pd_text(0, 15);
  v.FP = nv::shell::Get_Unit_Factor("PUS", v.pdu);
  v.flow_units = pd_text(0, 13);
  v.dia_units = pd_text(0, 49);
  v.FD = nv::shell::Get_Unit_Factor("DUS", v.dia_units);
  v.size = pd_text(0, 7);
  v.t = int16_t(pd(0, 4));
  v.from = int32_t(pd(0, 81));
  v.to = int32_t(pd(0, 82));
  // Kept in the panel state so that the two end nodes of the shown pipe are known after the page
  // is built.
  ps.Panel_From_Node = v.from;
  ps.Panel_To_Node = v.to;
  v.from_name = nd_text(v.from, 301);
  v.to_name = nd_text(v.to, 301);
  v.e = int16_t(pd(0, 5));
  v.length_units = pd_text(0, 10);
  v.facility = int32_t(pd(0, 17));
  v.link_id = Get_Pipe_Str(0, 43);
  v.latitude = nd(v.from, 322);
  v.nf = int32_t(pd(0, 18));
  // Other link types get 0, so the tests for 1, 2 and 4 further down fail for them without a check
  // of the type.
  v.g = v.t == 0 ? int16_t(pd(0, 28)) : 0;

  // Captures n by reference, and the two adders below go through it, so the rows share one index.
  auto add = [&](const std::string& caption, const std::string& text, int16_t code, int16_t indent,
                 int32_t style) { Grd_Add_Row(n, caption, text, code, indent, style); };
  // Held as an Adder rather than a plain lambda because calculated_rows, a separate function,
  // receives it too.
  Adder value = [&](const std::string& caption, const std::string& text, int16_t code, int32_t style) {
    add(caption, text, code, 3, style);
  };
  auto header = [&](const std::string& caption, int16_t code, int32_t style) {
    add(caption, caption, code, 0, style);
  };
  // A field in the decimals the pipe table shows it with.
  auto number = [](int16_t code, double x, int16_t quantity) {
    return Grd_Shown_Number(code, x, fmt_q(x, quantity));
  };
  auto pattern = [](int16_t code, double x, const char* p) { return Grd_Shown_Number(code, x, fmt_p(x, p)); };

  add("Record Number", fmt_p(record, "0"), 78, 0, kStyleFixed);
  add("Internal ID Number", fmt_p(pd(0, 1), "0"), 0, 0, kStyleFixed);
  if (full != 0) {
    add("From Node", v.from_name, 81, 0, kStyleFixed);
    add("To Node", v.to_name, 82, 0, kStyleFixed);
  }

  header("[-] Hydraulic Data Items...", kGrpHydraulic, kStyleEdit);
  value("Hydraulic Type", list_text("HYD_TYPE", v.t), 4, kStyleEdit);
  // Asked with row 0 and code 0, a table finds the size text and gives its row number. The type
  // decides which of the four tables is asked, and types without a lookup here count as unlisted.
  switch (v.t) {
    case 0:
      v.row = int32_t(lut(GetPLutVal, 0, v.size, 0));
      break;
    case 1:
      v.row = int32_t(lut(GetRLutVal, 0, v.size, 0));
      break;
    case 2:
      v.row = int32_t(lut(GetCLutVal, 0, nv::shell::Make_Dll_Buffer(v.size), 0));
      break;
    case 5:
      v.row = int32_t(lut(GetFLutVal, 0, v.size, 0));
      break;
    default:
      v.row = 0;
      break;
  }
  const bool listed = v.row >= 1;
  const std::string status = list_text("ON/OFF", pd(0, 6));
  switch (v.t) {
    case 0: {
      value("Size/Type Code", v.size, 7, kStyleEdit);
      value("Diameter Units", v.dia_units, 49, kStyleEdit);
      // The roughness of a listed size cannot be edited here and has code 0. A size given as a
      // number has its own, which stays editable as field 38.
      if (listed)
        value("Roughness", fmt_q(pd(0, 38), 1), 0, kStyleReadOnly);
      else
        value("Roughness", Grd_Shown_Number(38, pd(0, 38), fmt_q(float(pd(0, 38)), 1)), 38, kStyleEdit);
      value("Hydraulic Length", number(9, pd(0, 9), 2), 9, kStyleEdit);
      value("Length Units", v.length_units, 10, kStyleEdit);
      value("Hydraulic Efficiency", number(11, pd(0, 11), 3), 11, kStyleEdit);
      value("Efficiency Units", hg.Efficiency_Unit_Name, 0, kStyleReadOnly);
      value("Status", status, 6, kStyleEdit);
      // An equation set in the table row takes precedence over the pipe's own. The flow equation
      // then reads "Pipe Table" and is read-only, with the equation in force named below it.
      const int16_t eT = listed ? int16_t(lut(GetPLutVal, int16_t(v.row), "", 3)) : 0;
      if (eT != 0) {
        value("Flow Equation", "Pipe Table", 5, kStyleReadOnly);
        value("Assigned Flow Equation", nv::lists::Flow_Eq_Name(eT), 90, kStyleReadOnly);
      } else {
        // The pipe's own field has three cases. Above zero it is the equation. At zero the default
        // equation is shown. Below zero the row shows the entry for -1 and the assigned row names
        // the equation: -3 shows -1 here and equation 3 there.
        const int16_t shown = v.e < 0 ? int16_t(-1) : v.e > 0 ? v.e : nv::tables::Default_Flow_Equation();
        value("Flow Equation", nv::lists::Flow_Eq_Name(shown), 5, kStyleEdit);
        if (v.e < 0)
          value("Assigned Flow Equation", nv::lists::Flow_Eq_Name(int16_t(-v.e)), 90, kStyleReadOnly);
      }
      break;
    }
    case 1:
    case 2:
      value("Size/Type Code", v.size, 7, kStyleEdit);
      // Fields 9 and 10 change meaning with the type. For these two types they are a set pressure
      // and its unit, so length_units holds a pressure unit here.
      value("Set Pressure", number(9, pd(0, 9), 7), 9, kStyleEdit);
      value("Set Pressure Units", v.length_units, 10, kStyleEdit);
      if (v.t == 2) {
        value("Hydraulic Efficiency", number(11, pd(0, 11), 3), 11, kStyleEdit);
        value("Efficiency Units", hg.Efficiency_Unit_Name, 0, kStyleReadOnly);
      }
      value("Status", status, 6, kStyleEdit);
      // For type 2 field 5 is a control style, not a flow equation, and so it is worded from
      // another list.
      if (v.t == 2) value("Control Style", list_text("PCONTROL", v.e), 5, kStyleEdit);
      break;
    case 3:
      value("Size/Type Code", v.size, 7, kStyleEdit);
      value("Valve Opening, %", pattern(9, pd(0, 9), "0"), 9, kStyleEdit);
      value("Status", status, 6, kStyleEdit);
      break;
    case 4:
      value("Size/Type Code", v.size, 7, kStyleEdit);
      // Field 9 is a well's own coefficient when its code is "Unique",
      // else its number of wells: one row, so an edit is never lost.
      if (upper(v.size) == "UNIQUE")
        value("Well Coefficient", pattern(9, pd(0, 9), "0.000"), 9, kStyleEdit);
      else
        value("Number Of Wells", pattern(9, pd(0, 9), "0"), 9, kStyleEdit);
      value("Well Exponent", pattern(11, pd(0, 11), "0.000"), 11, kStyleEdit);
      value("Status", status, 6, kStyleEdit);
      break;
    case 5: {
      value("Size/Type Code", v.size, 7, kStyleEdit);
      value("Hydraulic Efficiency", number(11, pd(0, 11), 3), 11, kStyleEdit);
      value("Efficiency Units", hg.Efficiency_Unit_Name, 0, kStyleReadOnly);
      value("Status", status, 6, kStyleEdit);
      // For a listed fitting an equation of 1 or more in the table is final and shown read-only. A
      // negative one is shown in an editable row, and zero falls back to the link's own equation,
      // as an unlisted code does.
      const int16_t eT = listed ? int16_t(lut(GetFLutVal, int16_t(v.row), "", 19)) : 0;
      if (listed && eT >= 1)
        value("Assigned Flow Equation", nv::lists::Flow_Eq_Name(eT), 90, kStyleReadOnly);
      else
        value("Flow Equation", nv::lists::Flow_Eq_Name(listed && eT < 0 ? eT : v.e), 5, kStyleEdit);
      break;
    }
    default:
      break;
  }
  value("Flow Rate Units", v.flow_units, 13, kStyleEdit);
  // The field's own text: the drop's values above name it as a difference.
  value("Pressure Drop Units", v.pdu, 15, kStyleEdit);

  if (v.t == 0) {
    header("[-] Pipe Sizing Items...", kGrpSizing, kStyleEdit);
    value("Allow Sizing", list_text("Y/N", pd(0, 8)), 8, kStyleEdit);
    value("Sizing Group", nv::tables::Size_Group_Name(int16_t(pd(0, 34))), 34, kStyleEdit);
    // Hides the sizing group row just added when sizing is off. The row stays in the grid, so it
    // can be shown again.
    if (pd(0, 8) == 0) Grd_Set_Rows_Shown(int16_t(n - 1), -1);

    header("[-] Attached Fittings...", kGrpFittings, kStyleEdit);
    // This row and the next start with the stored figures. Grd_Refresh_Fitting_Totals finds them
    // by codes 18 and 19 and writes the recounted values over them.
    value("Attached Fittings", fmt_p(v.nf, "0"), 18, kStyleReadOnly);
    value("Equivalent Length",
          Grd_Shown_Number(19, pd(0, 19), with_unit(fmt_q(pd(0, 19), 2), v.length_units)), 19,
          kStyleReadOnly);
    if (ps.Pending_Fittings_Set) {
      // A rebuild from the page's own values keeps the page's fittings.
      for (const std::string& code : ps.Pending_Fittings) value("Fitting", code, 79, kStyleEdit);
    } else if (v.nf != 0) {
      // Fitting records refer to their pipe by its internal ID, not by its record number, so the
      // match is made on field 1.
      const int32_t id = int32_t(pd(0, 1));
      const int32_t records = int32_t(GetFdtVal(0, nullptr, 907));
      int32_t found = 0;
      // Scans the whole fitting table but stops once the pipe's count is reached, so the pipe's
      // last fitting ends the search early. If fewer match than the count says, the rows show what
      // was found.
      for (int32_t j = 1; j <= records && found < v.nf; ++j) {
        char b[41] = {};
        if (int32_t(GetFdtVal(j, b, 903)) != id) continue;
        // This call puts the size code into the buffer as text. At most 20 characters of it are
        // used.
        GetFdtVal(j, b, 901);
        ++found;
        std::string code = nv::shell::Buffer_To_Text(std::string(b, strnlen(b, 20)));
        value("Fitting", code, 79, kStyleEdit);
      }
    }
    value("Fitting", "Click To Add...", 80, kStyleEdit);
    // Has to follow the fitting rows, because it counts the rows of code 79 in the grid. It also
    // reads the size, units and equation back from the hydraulic rows above. The "Click To Add..."
    // row has code 80 and is not counted.
    Grd_Refresh_Fitting_Totals();
  }

  header("[-] Graphic Data Items...", kGrpGraphic, 2);
  value("Pipe Line Style", list_text("PIPE_LINE_TYPE+", pd(0, 30)), 30, kStyleEdit);
  value("Pipe Line Thickness", list_text("PIPE_LINE_SIZE", pd(0, 29)), 29, kStyleEdit);
  value("Pipe Line Color", list_text("LINE_COLOR", pd(0, 27)), 27, kStyleEdit);
  // An empty text with the worked-out colour as the row's style. The type, facility and size code
  // are passed too, as the colour can depend on them.
  value("Selected Color", "", 48, GetPipeColor(int32_t(pd(0, 27)), v.t, v.facility, v.size.c_str()));
  if (v.t == 0) {
    if (v.g == 1 || v.g == 2) {
      int32_t vertex = 0, degrees = 0;
      double cx = 0, cy = 0;
      float z = 0, start = 0, end = 0, radius = 0, angle = 0;
      // The arc is read by the pipe's own record number, not from the working copy in record 0.
      GetArc(record, &vertex, &cx, &cy, &z, &start, &end, &radius, &angle, &degrees);
      // For graphic type 1, the clockwise arc, the two angles change places, so "From" and "To"
      // follow the direction of the pipe. A start of 0.5 and an end of 1.2 are shown as from 1.2
      // to 0.5.
      if (v.g == 1) std::swap(start, end);
      value("Pipe Line Type", "Arc Pipe", 0, kStyleReadOnly);
      value("Center Point X", with_unit(fmt_q(cx, 15), mv.Coord_Units), 0, kStyleReadOnly);
      value("Center Point Y", with_unit(fmt_q(cy, 15), mv.Coord_Units), 0, kStyleReadOnly);
      value("Rotation", v.g == 1 ? "Clockwise" : "Counter-Clockwise", 0, kStyleReadOnly);
      value("From Angle", with_unit(fmt_q(start, 30), "Radians"), 0, kStyleReadOnly);
      value("To Angle", with_unit(fmt_q(end, 30), "Radians"), 0, kStyleReadOnly);
      value("Delta Angle", with_unit(fmt_q(angle, 30), "Radians"), 0, kStyleReadOnly);
      // The radius in the pipe's own length unit, labelled with it.
      std::string unit = pd_text(record, 10);
      const double length = nv::shell::Coord_To_Length_Units(radius, unit, v.latitude);
      value("Curve Radius", with_unit(fmt_q(length, 2), unit), 0, kStyleReadOnly);
    } else if (v.g == 4) {
      int32_t first = 0, last = 0;
      GetPXY(record, &first, &last);
      value("Pipe Line Type", "Polyline Pipe", 0, kStyleReadOnly);
      // Both vertex numbers are included in the count, so 41 to 45 is 5 vertices.
      value("Vertex Count", fmt_p(last - first + 1, "0"), 0, kStyleReadOnly);
    } else {
      value("Pipe Line Type", "2-Point Pipe", 0, kStyleReadOnly);
    }
    // The factor divides the graphic length and a zero leaves the row out. Both values come from
    // the link's own record.
    const double f94 = pd(record, 94);
    if (f94 != 0)
      value("Graphic Length", with_unit(fmt_q(pd(record, 119) / f94, 2), v.length_units), 0, kStyleReadOnly);
  }

  header("[-] Text Display Items...", kGrpText, kStyleEdit);
  value("Display Text Items", list_text("Y/N", pd(0, 26) != 0 ? 1 : 0), 26, kStyleEdit);
  const double tx = pd(0, 23), ty = pd(0, 24);
  // The same rule as for the node's label: both coordinates at zero mean the default place, and no
  // position or rotation rows follow.
  if (tx == 0 && ty == 0) {
    value("Text Location Style", "Default", 0, kStyleReadOnly);
  } else {
    value("Text Location Style", "User Selected", 0, kStyleReadOnly);
    value("Text X, " + mv.Coord_Units, number(23, tx, 32), 23, kStyleEdit);
    value("Text Y, " + mv.Coord_Units, number(24, ty, 32), 24, kStyleEdit);
    const double rot = pd(0, 25);
    // Radians are turned into degrees, so 1.5707963 reads 90.000. A negative angle marks the
    // default rotation.
    value("Text Rotation, Deg", rot < 0 ? "Default" : fmt_p(rot / kDegree, "0.000"), 25, kStyleEdit);
  }

  header("[-] Miscellaneous Data Values...", kGrpMisc, 2);
  value("Facility Type", list_text("FACILITY", v.facility), 17, kStyleEdit);
  if (v.t == 0 || v.t == 5) {
    value("MAOP, " + nv::shell::Gauge_Pressure_Unit(v.pdu), number(76, pd(0, 76), 7), 76, kStyleEdit);
    value("Customer Count", fmt_p(pd(0, 22), "0"), 22, kStyleReadOnly);
  }
  const double group = pd(0, 83);
  if (group != 0) {
    value("Part Of Group ID", fmt_p(group, "0"), 83, kStyleReadOnly);
    // The group type can be edited on the full page and is read-only on the reduced one.
    value("Group Type", list_text("GRP_TYPE", pd(0, 84)), 84, full != 0 ? kStyleEdit : kStyleReadOnly);
  }
  value("Edit Date", nv::shell::Format_Short_Date(pd_text(0, 87)), 87, kStyleReadOnly);

  header("[-] Attribute Data Values...", kGrpAttribute, kStyleEdit);
  const int16_t at = att_file_type(1);
  // For file types 6, 7, 9 and 10 the ID cannot be typed over. With other types, or with no file
  // at all, it stays editable.
  value("Link ID Number", v.link_id, 43,
        (at == 6 || at == 7 || at == 9 || at == 10) ? kStyleReadOnly : kStyleEdit);
  if (at != 0) {
    value("Link To Database", list_text("Y/N", pd(0, 58)), 58, kStyleEdit);
    // The attribute rows are read for record 0, so a rebuild from the page's values follows a link
    // ID just edited there.
    if (pd(0, 58) != 0) {
      std::string key = v.link_id;
      ps.Panel_Att_Position = Grd_Add_Att_Rows(1, n, 0, key);
    }
  }

  header("[-] Calculated Values...", kGrpCalculated, 2);
  // Comes after the hydraulic group, where the table row in v is set.
  calculated_rows(v, value);

  header("[-] Actions - Select One...", kGrpActions, kStyleEdit);
  auto action = [&](const std::string& caption, int16_t command) {
    add(caption, caption, command, 0, kStyleAction);
  };
  if (full == 0) {
    action("   Cancel Current GDI Command", 14);
  } else {
    const int16_t dm = nv::shell::model_values().Design_Method;
    // True when this pipe is the only one at both of its ends. There is then no neighbour to join,
    // and the join action is left out.
    const bool lone_ends = GetPipeCount(v.from) == 1 && GetPipeCount(v.to) == 1;
    action("   Add Associated User Text", 335);
    action("   Add To Favorite Results", 495);
    // The graphic type decides the vertex actions. A straight or polyline pipe (0 or 4) can take a
    // new vertex, an arc cannot. Deleting, moving and straightening need a polyline, and
    // segmenting a straight pipe.
    if (v.t == 0 && (v.g == 0 || v.g == 4)) action("   Add Vertex To Selected Pipe", 88);
    if (v.t == 0 && (dm == 100 || dm == 102)) action("   Calculate Graphic Length", 19);
    // The flag is read from the link's own record, so it shows the stored state and not that of
    // the working copy.
    if (pd(record, 99) != 0) action("   Clear Flag For Selected Pipe", 440);
    action("   Copy Selected Pipe", 287);
    action("   Delete Selected Pipe", 7);
    if (v.g == 4) action("   Delete Vertex From Selected Pipe", 78);
    action("   Edit Multiple Pipes", 72);
    action("   Flag Selected Pipe", 441);
    if (v.t == 0) {
      action("   Insert Compressor Into Selected Pipe", 175);
      action("   Insert Regulator Into Selected Pipe", 174);
      action("   Insert Valve Into Selected Pipe", 176);
    }
    if (!lone_ends) action("   Join A Pipe To The Selected Pipe", 17);
    action("   Match All Pipe Properties", 203);
    action("   Match Pipe Facility Type", 189);
    action("   Match Pipe Graphic Properties", 182);
    action("   Match Pipe Hydraulic Properties", 185);
    action("   Move An End Of The Selected Pipe", 68);
    if (Get_View_Setting(43) != 0) action("   Move Text For Selected Pipe", 81);
    if (v.g == 4) action("   Move Vertex For Selected Pipe", 73);
    action("   Print Data List Values", 13);
    if (v.nf != 0) action("   Remove Attached Fittings", 382);
    if (v.t == 0 && v.g == 0) action("   Segment Selected Pipe", 262);
    if (v.g == 4) action("   Straighten Selected Polyline Pipe", 226);
    action("   Swap Ends Of Selected Pipe", 86);
    if (v.t == 0) action("   Tap Selected Pipe", 2);
  }
  // Cuts the grid to the rows added and closes the layout opened at the top. Both come last, when
  // the row index is final.
  grid->setRows(n + 1);
  Grd_Layout_IO(1);
}

}  // namespace nv::editor
