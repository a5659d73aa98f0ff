#include "editing/selection_summaries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/engineering_helpers.h"
#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/unit_factors.h"
#include "editing/command_support.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_pipes.h"
#include "editing/panel_values.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "model/header_file.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// The highest and lowest of the values taken. The first value sets both,
// so a selection of negative values reports its own high; with no value at
// all both read 0.
struct Extreme {
  bool any = false;
  double hi = 0, lo = 0;
  void take(double v) {
    if (!any) {
      any = true, hi = lo = v;
      return;
    }
    if (v > hi) hi = v;
    if (v < lo) lo = v;
  }
  void take_float(double v) { take(double(float(v))); }
  double high() const { return any ? hi : 0; }
  double low() const { return any ? lo : 0; }
};

struct Report {
  std::string text;
  void line(const std::string& s) { text += s + "\r\n"; }
  void blank() { text += "\r\n"; }
};

std::string trim_right(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

std::string q(double v, int16_t quantity) { return fmt_q(v, quantity); }
std::string count(double v) { return fmt_p(v, "0"); }

const std::vector<int32_t>& selection() { return pick_state().Selection_Set; }
int32_t selected_count() {
  const auto& s = selection();
  return s.empty() ? 0 : std::min<int32_t>(s[0], int32_t(s.size()) - 1);
}

void show_report(std::string text, const std::string& what) {
  if (text.size() > kViewerTextLimit) text.resize(kViewerTextLimit);
  EditorSeams& s = editor_seams();
  s.Viewer_Text = std::move(text);
  s.Viewer_Title = "Summary Of " + std::to_string(selected_count()) + " Selected " + what + "...";
  nv::shell::Set_Busy_Pointer(0);
  if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewText].open != 0) s.Unload_ViewText();
  s.Show_ViewText();
  s.Front_Form_Request = nv::shell::kFormViewText;
}

}  // namespace

void Summarize_Selected_Nodes() {
  nv::shell::Set_Busy_Pointer(-1);
  double base_total = 0, ext_total = 0, supply = 0, demand = 0;
  int32_t base_off = 0, ext_off = 0, unknown_loads = 0, unknown_pressures = 0, unknown_temps = 0,
          unknown_gas = 0;
  Extreme pressure, flow_in, flow_out, temperature, gravity, viscosity, heating, heat_ratio, elevation;
  auto flow = [&](double L) {
    if (L >= 0) {
      supply += L;
      flow_in.take(L);
    } else {
      demand += L;
      flow_out.take(std::abs(L));
    }
  };
  const auto& sel = selection();
  const int32_t n = selected_count();
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t r = sel[size_t(i)];
    const double factor = nd(r, 363);
    const double B = CalcNodeQBase(r) * factor;
    if (nd(r, 308) != 0) ++base_off;
    flow(B);
    base_total += B;
    const double E = CalcNodeQExt(r) * factor;
    if (nd(r, 312) != 0) ++ext_off;
    flow(E);
    ext_total += E;
    if (nd(r, 306) != 0) ++unknown_loads;
    if (nd(r, 303) != 0) ++unknown_pressures;
    if (nd(r, 315) != 0) ++unknown_temps;
    if (nd(r, 318) < 0) ++unknown_gas;
    pressure.take_float(nd(r, 364));
    temperature.take_float(nd(r, 314));
    gravity.take_float(std::abs(nd(r, 318)));
    viscosity.take_float(nd(r, 317));
    heating.take_float(nd(r, 320));
    heat_ratio.take_float(nd(r, 319));
    elevation.take_float(nd(r, 345));
  }
  const auto& h = nv::model::header_globals();
  const std::string tus = " " + nv::shell::model_values().Temperature_Unit_Name;
  Report o;
  auto pair = [&o](const char* what, const Extreme& e, int16_t quantity, const std::string& unit) {
    o.line(std::string("   High ") + what + " = " + q(e.high(), quantity) + unit);
    o.line(std::string("   Low ") + what + " = " + q(e.low(), quantity) + unit);
  };
  o.line("   Total Adjusted Base Load = " + q(base_total, 8) + " Cfh");
  o.line("   Total Adjusted External Load = " + q(ext_total, 8) + " Cfh");
  o.line("   Total Adjusted Load = " + q(ext_total + base_total, 8) + " Cfh");
  o.blank();
  o.line("   Total Flows In-To The System (Supply) = " + q(supply, 8) + " Cfh");
  o.line("   Total Flows Out-Of The System (Demand) = " + q(std::abs(demand), 8) + " Cfh");
  o.blank();
  o.line("   Base Loads Turned 'Off' = " + count(base_off));
  o.line("   External Loads Turned 'Off' = " + count(ext_off));
  o.blank();
  o.line("   Unknown Pressures = " + count(unknown_pressures));
  o.line("   Unknown Loads = " + count(unknown_loads));
  o.line("   Unknown Temperatures = " + count(unknown_temps));
  o.line("   Unknown Gas Properties = " + count(unknown_gas));
  o.blank();
  pair("Pressure", pressure, 7, " Psi");
  o.blank();
  pair("Flow-In", flow_in, 8, " Cfh");
  pair("Flow-Out", flow_out, 8, " Cfh");
  o.blank();
  pair("Temperature", temperature, 10, tus);
  o.blank();
  pair("Elevation", elevation, 9, " " + h.Elevation_Unit_Name);
  o.blank();
  pair("Specific Gravity", gravity, 29, "");
  pair("Viscosity", viscosity, 27, " " + h.Viscosity_Unit_Name);
  pair("Heating Value", heating, 26, " " + h.Heating_Value_Unit_Name);
  pair("Specific Heat Value", heat_ratio, 28, "");
  o.blank();
  o.line("   Selected Nodes...");
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t r = sel[size_t(i)];
    o.line("    Record Number, Node Name = " + general_number(r) + ", " + nd_text(r, 301));
  }
  show_report(std::move(o.text), "Nodes");
}

void Summarize_Selected_Cust() {
  nv::shell::Set_Busy_Pointer(-1);
  int32_t units = 0;
  double vol_total = 0, vol_adjusted = 0, div_total = 0;
  double vol_factor = 0, div_factor = 0;
  std::string vol_unit, div_unit;
  Extreme vol, div;
  int32_t on_from = 0, on_to = 0, on_both = 0, diversified = 0, off = 0;
  const double design_factor = nv::model::header_globals().Design_Factor;
  const auto& sel = selection();
  const int32_t n = selected_count();
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t c = sel[size_t(i)];
    units = int32_t(std::nearbyint(double(units) + cd(c, 421)));
    const double L = cd(c, 421) * cd(c, 445);
    const int32_t a = cdi(c, 403);
    if (a >= 1 && a <= 5) {
      vol_factor = cd(c, 444);
      vol_unit = cd_text(c, 405);
      vol_total += L;
      vol_adjusted += cd(c, 427) != 0 ? design_factor * L : L;
      if (L != 0) vol.take(L);
    } else if (a != 0) {
      div_factor = cd(c, 444);
      div_unit = cd_text(c, 405);
      div_total += L;
      if (L != 0) div.take(L);
    }
    if (a == 1)
      ++on_from;
    else if (a == 2)
      ++on_to;
    else if (a == 3)
      ++on_both;
    else if (a != 0)
      ++diversified;
    if (cd(c, 426) == 0) ++off;
  }
  // Without a volumetric customer there is no factor to divide by: the
  // volumetric figures are 0, in the model's customer load unit.
  if (vol_factor == 0) {
    vol_factor = 1;
    if (vol_unit.empty()) vol_unit = nv::shell::model_values().Unit_Names[1];
  }
  const bool not_102 = nv::shell::model_values().Design_Method != 102;
  const bool show_div = div_factor != 0 && not_102;
  auto vol_text = [&](double v) { return q(v / vol_factor, 25) + " " + vol_unit; };
  auto div_text = [&](double v) { return q(v / div_factor, 25) + " " + div_unit; };
  Report o;
  o.line("   Total Number Of Units = " + count(units));
  o.blank();
  o.line("   Total Assigned Customer Loads (Volumetric) = " + vol_text(vol_total));
  o.line("   Total Adjusted Customer Loads (Volumetric) = " + vol_text(vol_adjusted));
  if (show_div) o.line("   Total Assigned Customer Loads (Diversified) = " + div_text(div_total));
  o.blank();
  o.line("   Total Customers Assigned To From Node = " + count(on_from));
  o.line("   Total Customers Assigned To To Node = " + count(on_to));
  o.line("   Total Customers Assigned To Both Nodes = " + count(on_both));
  if (not_102) {
    o.line("   Total Customers Assigned As Diversified = " + count(diversified));
    o.blank();
  }
  o.line("   Total Customers Turned 'Off' = " + count(off));
  o.blank();
  o.line("   High Non-Zero Customer Load (Volumetric) = " + vol_text(vol.high()));
  o.line("   Low Non-Zero Customer Load (Volumetric) = " + vol_text(vol.low()));
  if (show_div) {
    o.line("   High Non-Zero Customer Load (Diversified) = " + div_text(div.high()));
    o.line("   Low Non-Zero Customer Load (Diversified) = " + div_text(div.low()));
  }
  o.blank();
  o.line("   Selected Customers...");
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t c = sel[size_t(i)];
    o.line("    Rec No, ID No, Link ID No = " + general_number(c) + ", " + general_number(cd(c, 401)) + ", " +
           Get_Cust_Str(c, 422));
  }
  show_report(std::move(o.text), "Customers");
}

std::vector<AttachedSums> attached_sums(const std::vector<int32_t>& links) {
  // One pass over the customers builds every link's sums; each link takes
  // its customers in record order up to its own count, as a scan per link
  // that stops at the count would.
  const int32_t pipes = pipe_count();
  std::vector<AttachedSums> per(size_t(std::max(pipes, 0)) + 1);
  std::vector<int32_t> limit(per.size(), -1);
  for (int32_t p : links)
    if (p > 0 && p <= pipes) limit[size_t(p)] = pdi(p, 22);
  const int32_t custs = cust_count();
  for (int32_t c = 1; c <= custs; ++c) {
    if (GetCdtChanged(c) < 0) continue;
    const int32_t m = cdi(c, 433);
    if (m <= 0 || m > pipes || limit[size_t(m)] < 0) continue;
    AttachedSums& s = per[size_t(m)];
    if (limit[size_t(m)] > 0 && s.found >= limit[size_t(m)]) continue;
    const double u = cd(c, 421);
    s.load += u * cd(c, 445);
    s.units += u;
    ++s.found;
  }
  std::vector<AttachedSums> out;
  out.reserve(links.size());
  for (int32_t p : links) out.push_back(p > 0 && p <= pipes ? per[size_t(p)] : AttachedSums{});
  return out;
}

void Summarize_Pipe_Selection() {
  nv::shell::Set_Busy_Pointer(-1);
  const auto& sel = selection();
  const int32_t n = selected_count();
  const std::vector<int32_t> links(sel.begin() + 1, sel.begin() + 1 + n);
  const std::vector<AttachedSums> sums = attached_sums(links);
  double attached = 0, att_units = 0, att_load = 0, length = 0, volume = 0, total_flow = 0;
  double power_total = 0, fuel_total = 0;
  int32_t pipes = 0, regulators = 0, compressors = 0, valves = 0, wells = 0, fittings = 0;
  std::vector<std::pair<std::string, double>> codes;  // in order of first appearance
  std::string kept_power_unit, kept_fuel_unit, last_power_unit, last_fuel_label;
  bool kept_power = false;
  Extreme flow, drop;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t p = links[size_t(i)];
    const std::string code = pd_text(p, 7).substr(0, 20);
    attached += pd(p, 22);
    att_load += sums[size_t(i)].load;
    att_units += sums[size_t(i)].units;
    switch (pdi(p, 4)) {
      case 0: {
        ++pipes;
        const double len = pd(p, 95);
        length += len;
        std::string key = code;
        while (!key.empty() && key.back() == ' ') key.pop_back();
        auto it = std::find_if(codes.begin(), codes.end(), [&](const auto& e) { return e.first == key; });
        if (it == codes.end())
          codes.emplace_back(key, len);
        else
          it->second += len;
        // The pipe's own volume, once.
        volume += pd(p, 39);
        break;
      }
      case 1:
        ++regulators;
        break;
      case 2: {
        ++compressors;
        float power = 0, rated = 0, fuel = 0, consumption = 0, ratio = 0, t_in = 0, t_out = 0;
        std::string power_units, fuel_label, fuel_units, mode;
        if (nv::shell::Calc_Compressor_Power(p, power, rated, power_units, fuel, fuel_label, consumption,
                                             fuel_units, mode, ratio, t_in, t_out) > 0) {
          power_total += power;
          fuel_total += fuel;
          if (!kept_power || kept_power_unit.empty()) kept_power_unit = power_units;
          if (!kept_power || kept_fuel_unit.empty()) kept_fuel_unit = fuel_units;
          kept_power = true;
          last_power_unit = power_units;
          last_fuel_label = fuel_label;
        }
        break;
      }
      case 3:
        ++valves;
        break;
      case 4:
        ++wells;
        break;
      case 5:
        ++fittings;
        break;
      default:
        break;
    }
    const double F = std::abs(pd(p, 98));
    total_flow += F;
    flow.take(F);
    drop.take_float(std::abs(pd(p, 96) * pd(p, 14)));
  }
  Report o;
  o.line("   Number Of Attached Customers = " + count(attached));
  o.line("   Number Of Attached Customer Units = " + count(att_units));
  o.line("   Total Attached Customer Loads = " + q(att_load, 25) + " Cfh");
  o.blank();
  o.line("   Total Pipe Flow = " + q(total_flow, 4) + " Cfh");
  o.line("   High Pipe Flow = " + q(flow.high(), 4) + " Cfh");
  o.line("   Low Pipe Flow = " + q(flow.low(), 4) + " Cfh");
  o.line("   High Segment Pressure Drop = " + q(drop.high(), 5) + " Psi");
  o.line("   Low Segment Pressure Drop = " + q(drop.low(), 5) + " Psi");
  o.blank();
  if (pipes > 0) {
    const std::string unit = nv::shell::model_values().Unit_Names[2];
    double factor = nv::shell::Get_Unit_Factor("LUS", unit);
    if (factor == 0) factor = 1;
    o.line("   Total Number Of Pipes = " + count(pipes));
    o.line("   Total Pipe Length = " + q(length / factor, 2) + " " + unit);
    for (const auto& [code, len] : codes) o.line("    " + code + " - " + q(len / factor, 2) + " " + unit);
    o.blank();
    std::string label;
    const float vf = nv::shell::Flow_Volume_Unit(pd_text(links.back(), 13), label);
    o.line("   Total Pipe Volume = " + q(volume * vf, 4) + " " + label);
    o.blank();
  }
  if (regulators > 0) {
    o.line("   Total Number Of Regulators = " + count(regulators));
    o.blank();
  }
  if (compressors > 0) {
    double pf = nv::shell::Get_Unit_Factor("POWER", kept_power_unit);
    double ff = nv::shell::Get_Unit_Factor("FUEL", kept_fuel_unit);
    if (pf == 0) pf = 1;
    if (ff == 0) ff = 1;
    o.line("   Total Number Of Compressors = " + count(compressors));
    o.line("   Total Compressor Power Usage = " + fmt_p(power_total / pf, "0.00") + " " + last_power_unit);
    o.line("   Total Compressor Fuel Usage = " + fmt_p(fuel_total / ff, "0.00") + " " + last_fuel_label);
    o.blank();
  }
  auto counted = [&o](const char* what, int32_t k) {
    if (k == 0) return;
    o.line(std::string("   Total Number Of ") + what + " = " + count(k));
    o.blank();
  };
  counted("Valves", valves);
  counted("Wells", wells);
  counted("Fittings", fittings);
  o.line("   Selected Pipes...");
  for (int32_t p : links)
    o.line("    Rec No, ID No, Link ID No, From Node, To Node = " + general_number(p) + ", " +
           general_number(pd(p, 1)) + ", " + trim_right(Get_Pipe_Str(p, 43)) + ", " +
           nd_text(pdi(p, 81), 301) + ", " + nd_text(pdi(p, 82), 301));
  show_report(std::move(o.text), "Pipes");
}

void bind_summary_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  auto put = [&m](const char* name, void (*f)()) {
    if (!m.count(name)) m[name] = [f](MethodCall&) { f(); };
  };
  put("Summarize_Selected_Nodes", Summarize_Selected_Nodes);
  put("Summarize_Selected_Cust", Summarize_Selected_Cust);
  put("Summarize_Pipe_Selection", Summarize_Pipe_Selection);
}

}  // namespace nv::editor
