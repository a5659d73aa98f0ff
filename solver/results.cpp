// Results (SaveNV): pressures of traced branches (SaveTraceLegs), the solved
// values written back into the node and link records (the store's, or the
// model's files with .bak copies for run files), the exceptions report
// <model>.exc and the three texts the driver keeps in header items 98-100.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/kept_files.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "solver/compressibility.h"
#include "solver/conductance.h"
#include "solver/link_equations.h"
#include "solver/nv10calc.h"
#include "solver/record_files.h"
#include "solver/state.h"
#include "solver/text_util.h"
#include "solver/units.h"
#include "store/model/pressure_units.h"
#include "store/model/table_code.h"

namespace nv::solver {
namespace {

// Compared after a whole link or node, not after each line, so an element may run past it: at 500
// lines a node that adds two takes the count to 502, and then the closing notice follows.
constexpr int kExceptionLimit = 500;
// Marks in marker: 0 is a node named by no usable link, 1 a node on a solved link, this value a
// node named by unsolved links alone.
constexpr uint16_t kOutOfService = 0xFFFF;

// to_chars keeps the decimal point independent of the locale. A value too long for the 64
// characters comes back as "0".
std::string fixed(double v, int decimals) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

// The exceptions report with its cap.
struct Report {
  std::FILE* f = nullptr;
  int written = 0;
  bool capped = false;
  // Borrowed from the caller and counted from 1 in on(): on(7) reads switches[6]. The passes ask
  // for numbers up to 10, so a non-null array needs ten entries.
  const int16_t* switches = nullptr;
  bool on(int sw) const { return f && !capped && switches && switches[sw - 1] != 0; }
  void line(const std::string& text) {
    if (!f || capped) return;
    std::fputs(text.c_str(), f);
    ++written;
  }
  void after_element() {
    if (f && !capped && written > kExceptionLimit) {
      std::fputs("***Exception Count Exceeded. Additional Exceptions Will Not Be Reported...\n", f);
      capped = true;
    }
  }
  // Closes the report when an exception leaves SaveNV early. The normal path closes it itself and
  // sets f to null, so it is not closed twice.
  ~Report() {
    if (f) std::fclose(f);
  }
};

std::string node_name(const State& s, int32_t n) {
  if (n < 1 || n > s.node_count || !s.node_records) return {};
  return std::string(fixed_text(s.node_records[n].Name, sizeof s.node_records[n].Name));
}

// Pressures are held as squares; zero or a negative square gives 0 here instead of a NaN.
double root(double psq) { return psq > 0 ? std::sqrt(psq) : 0.0; }

bool valid_node(const State& s, int32_t n) { return n >= 1 && n <= s.node_count; }

// Takes the bore from the pipe table when the size code has a usable row there, else reads the
// number at the start of the size text and scales it by the record's diameter factor.
double inside_diameter(const State& s, const Pdt& p) {
  if (s.pipe.rows) {
    const int r = pipe_table_row(s, p.SizeTypeCode);
    if (r > 0 && r <= s.pipe.count && nv::store::pipe_row_bore_usable(s.pipe.rows[r].inside_diameter))
      return s.pipe.rows[r].inside_diameter;
  }
  return leading_number(fixed_text(p.SizeTypeCode, sizeof p.SizeTypeCode)) * p.DiameterUnitsFactor;
}

// The design factor scales the variable part and not the fixed one: with 10 external, 2 fixed and
// a factor of 1.5 the result is 17, or 12 when the node is not adjusted. A nonzero status makes
// the whole external load 0.
double external_part(const State& s, const Ndt& n) {
  if (n.LoadStatusExt != 0) return 0;
  if (n.AdjustExtQByDF != 0)
    return static_cast<double>(n.LoadExternal) * s.design_factor + n.LoadExternalFixed;
  return static_cast<double>(n.LoadExternal) + n.LoadExternalFixed;
}

// Enters link a in the list of node n with the node at its other end. A link already listed is not
// entered twice, and a full list is left as it is.
void add_to_list(State& s, int32_t n, int32_t a) {
  const int c = s.node_link_count[n];
  for (int k = 0; k < c; ++k)
    if (s.node_links[n][k] == a) return;
  if (c >= kMaxLinksPerNode) return;
  s.node_links[n][c] = a;
  s.node_neighbours[n][c] = s.link_from[a] == n ? s.link_to[a] : s.link_from[a];
  s.node_link_count[n] = static_cast<uint8_t>(c + 1);
}

// The slot link_exponent holds a row number of the regulator table for the links this is called
// for, not an exponent. No table or a row out of range gives 0.
double regulator_min_differential(const State& s, int32_t a) {
  const int r = static_cast<int>(s.link_exponent[a]);
  if (!s.regulator.rows || r <= 0 || r > s.regulator.count) return 0;
  return s.regulator.rows[r].minimum_differential;
}

// Must run before write_node_results: it settles the sign and size of the flows, raises negative
// squares to 0, changes node kinds and fills marker, and the node pass reads all of these.
void write_link_results(State& s, Report& rep, std::vector<uint16_t>& marker,
                        std::vector<uint8_t>& link_written) {
  for (int32_t a = 1; a <= s.link_count; ++a) {
    const int32_t F = s.link_from[a], T = s.link_to[a];
    const bool ends_ok = valid_node(s, F) && valid_node(s, T);
    bool reports = true;
    if (s.link_display) {
      const PXY& px = s.link_display[a];
      if (px.Solution == 0) {
        if (ends_ok) {
          // Set only where no mark stands yet, so a solved link met earlier keeps its 1, and one
          // met later overwrites this mark.
          if (marker[F] == 0) marker[F] = kOutOfService;
          if (marker[T] == 0) marker[T] = kOutOfService;
        }
        link_written[a] = 1;  // kept as it stands
        continue;
      }
      reports = px.Report != 0;
    }
    Pdt rec = s.link_records[a];
    // link_written stays 0 here, so the new .pdt leaves this link out.
    if (!ends_ok) continue;
    if (s.node_psq[F] < 0) s.node_psq[F] = 0;
    if (s.node_psq[T] < 0) s.node_psq[T] = 0;
    marker[F] = marker[T] = 1;
    // The ends were marked just above, so the nodes of a link flagged as dropped still count as
    // named.
    if (rec.DataChanged < 0) continue;
    const int32_t up = s.node_psq[F] >= s.node_psq[T] ? F : T;
    double inv_z = 1;
    if (s.compressibility_method != 0 && s.link_inverse_z[a] > 0) {
      // An inverse of exactly 1 is worked out anew from the final pressures; another positive
      // value is used as it stands. With the method off inv_z remains 1 and the record gets a
      // compressibility of 1.
      if (s.link_inverse_z[a] == 1.0)
        s.link_inverse_z[a] =
            1.0 / z_factor(s.node_psq[F], s.node_psq[T], s.node_gravity[up], s.link_temperature[a]);
      inv_z = s.link_inverse_z[a];
    }
    const int code = s.link_code[a];
    double direction = s.node_psq[F] >= s.node_psq[T] ? 1.0 : -1.0;
    const double S = s.link_setting[a];
    auto fixed_end = [&] { return is_fixed_kind(s.node_kind[F]) || is_fixed_kind(s.node_kind[T]); };
    // Gives a link with zero flow and a fixed end its flow from the node balances: that of T first
    // and, if that is 0, that of F with its sign turned. A regulator whose outlet stands above its
    // inlet keeps 0.
    auto zero_flow_balance = [&](bool regulator) {
      if (s.link_flow[a] != 0 || !fixed_end()) return;
      double q = node_balance(T, a);
      if (q == 0) q = -node_balance(F, a);
      if (regulator && s.node_psq[F] < s.node_psq[T]) q = 0;
      s.link_flow[a] = q;
    };
    if (code == 0 || code == 100) {
      s.link_flow[a] = 0;
      // The count is tested before add_to_list runs, since listing this link would make it nonzero
      // and hide that the node has no other link.
      if (s.node_link_count[F] == 0) s.node_kind[F] = kIsolated;
      if (s.node_link_count[T] == 0) s.node_kind[T] = kIsolated;
      add_to_list(s, F, a);
      add_to_list(s, T, a);
    } else if (code == 11 || code == -11) {
      zero_flow_balance(true);
      // The kind changed here decides in the node pass which of pressure and load is written, and
      // later links in this loop test it too.
      int16_t& kt = s.node_kind[T];
      if (kt == kFixed || kt == kSolved || kt == kHeld || kt == kFreeShut)
        kt = kRegOutletSolved;
      else if (kt == kFixedLoadSolved)
        kt = kSolvedLoadSolved;
      if (reports) {
        const double m = regulator_min_differential(s, a);
        // The setting is a pressure and the node value a square, so the sum is squared first. With
        // S = 100 and m = 5 the limit is 11025, and an inlet at 100, square 10000, is reported.
        if (rep.on(7) && (S + m) * (S + m) > s.node_psq[F])
          rep.line("Exception: Regulator Inlet Less Than Set P - " + node_name(s, F) + " to " +
                   node_name(s, T) + "\n");
        if (rep.on(10) && S * S > s.node_psq[T])
          rep.line("Exception: Regulator Outlet Less Than Set P - " + node_name(s, F) + " to " +
                   node_name(s, T) + "\n");
        // Back flow means that some other neighbour of the outlet node stands at a higher pressure
        // than the outlet itself.
        if (rep.on(9)) {
          bool back = false;
          for (int k = 0; k < s.node_link_count[T]; ++k)
            if (s.node_links[T][k] != a && s.node_psq[s.node_neighbours[T][k]] > s.node_psq[T]) back = true;
          if (back)
            rep.line("Exception: Regulator Has Outlet Back Flow - " + node_name(s, F) + " to " +
                     node_name(s, T) + "\n");
        }
      }
    } else if (code == 12 || code == 40 || code == 41) {
      // Done before the balance and controlled(), which both read the kind. With code 40 such an
      // inlet goes on from kFixedLoadSolved to kSolvedLoadSolved.
      if (s.node_kind[F] == kCompressorInlet) s.node_kind[F] = kFixedLoadSolved;
      zero_flow_balance(false);
      auto controlled = [&](int32_t n) {
        int16_t& k = s.node_kind[n];
        if (k == kFixed || k == kSolved || k == kHeld)
          k = kRegOutletSolved;
        else if (k == kFixedLoadSolved)
          k = kSolvedLoadSolved;
      };
      // Code 12 holds the outlet, 40 the inlet and 41 both ends, whatever kinds those two had
      // before.
      if (code == 12)
        controlled(T);
      else if (code == 40)
        controlled(F);
      else
        s.node_kind[F] = s.node_kind[T] = kRegOutletSolved;
      if (reports && rep.on(8) && S * S < s.node_psq[F])
        rep.line("Exception: Compressor Inlet Greater Than Set P - " + node_name(s, F) + " to " +
                 node_name(s, T) + "\n");
    } else {
      // With a regulator outlet at F and a fixed node at T both pressures are given, so the flow
      // is computed from them.
      if (s.node_kind[F] == kRegOutletSolved && is_fixed_kind(s.node_kind[T]))
        s.link_flow[a] = flow_for_pressures(a, F, s.node_psq[F], s.node_psq[T], s.node_gravity[up]);
      // Codes from 100 up are tested by the code 100 below them, so 103 is looked up as 3.
      const int c = code >= 100 ? code - 100 : code;
      // Where elevation counts, the raw pressures can point the wrong way, so the sign comes from
      // the corrected difference.
      if (code_keeps_elevation(c) && S != 0)
        direction = corrected_difference(a, F) < 0 ? -1.0 : 1.0;
      else
        direction = s.node_psq[F] >= s.node_psq[T] ? 1.0 : -1.0;
      // The size chosen by the solve goes into the record before inside_diameter reads it below,
      // so velocity and Reynolds number belong to the new pipe.
      if (s.sizing_on && !s.link_sizable.empty() && s.link_sizable[a] != 0 && s.link_candidate[a] > 0 &&
          s.pipe.rows) {
        const int row = s.candidate_row[s.link_candidate[a]];
        copy_text(rec.SizeTypeCode, sizeof rec.SizeTypeCode,
                  nv::store::table_code(s.pipe.rows[row].size_type_code, 20));
      }
    }
    // Equal squares give no direction. Code 41 turns its sign, the other regulator and compressor
    // codes and those from 100 up keep their flow, and the rest get 0.
    if (s.node_psq[F] == s.node_psq[T]) {
      if (code == 41)
        s.link_flow[a] = -s.link_flow[a];
      else if (code != 11 && code != 12 && code != 40 && code != -11 && code < 100)
        s.link_flow[a] = 0;
    } else if (code < 100) {
      // The size of the flow is kept and its sign set from direction: -3 becomes 3 when F is the
      // higher end. Codes from 100 up do not come here and keep their own sign.
      s.link_flow[a] = static_cast<float>(std::fabs(s.link_flow[a]) * direction);
    }
    const double Q = s.link_flow[a];
    if (rec.HydraulicType != 0) {
      rec.Velocity = 0;
    } else {
      const double D = inside_diameter(s, rec);
      // The lower end pressure gives the higher velocity of the two ends. A zero pressure or bore
      // gives 0 rather than a division by zero.
      const double p_low = std::min(root(s.node_psq[F]), root(s.node_psq[T]));
      rec.Velocity = (p_low > 0 && D > 0)
                         ? static_cast<float>(std::fabs(Q) * 0.05092958 * s.base_pressure *
                                              s.link_temperature[a] / (p_low * D * D * s.base_temperature))
                         : 0.0f;
      // The upstream end is chosen here by the sign of the flow, not by the pressures as for up
      // above.
      const int32_t u = Q >= 0 ? F : T;
      const double visc = std::fabs(s.node_viscosity[u]);
      rec.ReynoldsNumber = (visc > 0 && D > 0) ? static_cast<float>(std::fabs(Q) * s.code_coefficient[12] *
                                                                    std::fabs(s.node_gravity[u]) / (visc * D))
                                               : 0.0f;
    }
    if (reports) {
      // A flow of exactly 0 belongs to switch 2, so one link gets at most one of these two lines.
      if (rep.on(1) && Q != 0 && std::fabs(Q) < s.node_tolerance)
        rep.line("Exception: Low Flow Element - " + node_name(s, F) + " to " + node_name(s, T) + "\n");
      if (rep.on(2) && Q == 0 && rec.Status == 0)
        rep.line("Exception: Zero Flow Element - " + node_name(s, F) + " to " + node_name(s, T) + "\n");
    }
    const Ndt& nf = s.node_records[F];
    const Ndt& nt = s.node_records[T];
    // The drop is given in the units of the end with the larger factor; on a tie those of F are
    // used.
    const bool to_units = std::fabs(nt.PressureUnitsFactor) > std::fabs(nf.PressureUnitsFactor);
    const Ndt& pu = to_units ? nt : nf;
    copy_text(rec.PressureDropUnits, sizeof rec.PressureDropUnits,
              fixed_text(pu.PressureUnits, sizeof pu.PressureUnits));
    rec.PressureDropUnitsFactor = pu.PressureUnitsFactor;
    const double factor = pu.PressureUnitsFactor != 0 ? pu.PressureUnitsFactor : 1.0;
    // Each end loses its own atmosphere before the two are compared. Squares 10000 and 8100 with
    // atmospheres 14.7 and 14.5 give 85.3 - 75.5 = 9.8, then divided by the factor.
    rec.PressureDrop = static_cast<float>(
        ((root(s.node_psq[F]) - s.node_patm[F]) - (root(s.node_psq[T]) - s.node_patm[T])) / factor);
    rec.FlowRate =
        rec.FlowUnitsFactor != 0 ? static_cast<float>(Q / rec.FlowUnitsFactor) : static_cast<float>(Q);
    rec.Compressibility = static_cast<float>(1.0 / inv_z);
    // NaN stands for a link without a computed coefficient, and its record keeps the value it had.
    if (!s.link_heat_coefficient.empty() && !std::isnan(s.link_heat_coefficient[a]))
      rec.HeatTransferCoeff = s.link_heat_coefficient[a];
    if (rec.DataChanged > 0) rec.DataChanged = 0;
    // Keeps the first such link, 0 meaning none. The test is on the converted values that go into
    // the record.
    if (s.not_finite_link == 0 && !(std::isfinite(rec.FlowRate) && std::isfinite(rec.PressureDrop)))
      s.not_finite_link = a;
    s.link_records[a] = rec;
    link_written[a] = 1;
    rep.after_element();
  }
}

// Turns the solved squares and loads into each record's own units and kind. It relies on marker,
// flows and kinds as the link pass left them.
void write_node_results(State& s, Report& rep, const std::vector<uint16_t>& marker,
                        std::vector<uint8_t>& node_written) {
  for (int32_t j = 1; j <= s.node_count; ++j) {
    Ndt n = s.node_records[j];
    if (n.DataChanged < 0) continue;
    if (marker[j] == 0) {
      // Named by no link: dropped from the model.
      if (s.nodes_by_address) s.node_records[j].DataChanged = -1;
      // For run files the zero left in node_written is enough: write_record_files skips the node
      // and closes the gap in the numbers.
      continue;
    }
    node_written[j] = 1;
    // The node stays in the model and in the new file, but its record keeps the old values.
    if (marker[j] == kOutOfService) continue;
    // The link pass has raised every negative square to 0 by now.
    if (s.node_psq[j] <= 0) s.zero_pressure_nodes.push_back(j);
    n.AtmPressure = static_cast<float>(s.node_patm[j] / s.atmosphere_factor);
    const double puf = std::fabs(n.PressureUnitsFactor) != 0 ? std::fabs(n.PressureUnitsFactor) : 1.0;
    const double added =
        nv::store::atmosphere_to_add(fixed_text(n.PressureUnits, sizeof n.PressureUnits), s.node_patm[j]);
    // The atmosphere comes off before the units factor is applied. A square of 13156.09 is 114.7;
    // with 14.7 to take off and a factor of 1 the record gets 100.
    const double p = s.node_psq[j] < 0 ? 0.0 : (std::sqrt(s.node_psq[j]) - added) / puf;
    // Must come before external_part, which reads the replaced load.
    if (s.diversity_method && !s.node_external_load.empty())
      n.LoadExternal = static_cast<float>(s.node_external_load[j]);
    const double ext = external_part(s, n);
    const bool report_on = rep.f != nullptr && !rep.capped;
    double B = 0;
    if (n.LoadKnown == 1 || report_on) {
      B = ext;
      // Flow into the node counts as positive. External 2, 10 arriving and 7 leaving give B = 5.
      for (int k = 0; k < s.node_link_count[j]; ++k) {
        const int32_t a = s.node_links[j][k];
        if (s.link_to[a] == j) B += s.link_flow[a];
        if (s.link_from[a] == j) B -= s.link_flow[a];
      }
      if (rep.on(3) && n.LoadStatusBase == 0 && n.LoadKnown != 1) {
        if (n.LoadKnown == 0) {
          double base = static_cast<double>(n.LoadBase) * n.LoadUnitsFactor;
          if (n.AdjustBaseQByDF != 0) base *= s.design_factor;
          B += base;
        }
        // The tolerance is compared in the solve's flow units; the printed error is divided into
        // the node's load units.
        if (std::fabs(B) > s.node_tolerance) {
          const double luf = n.LoadUnitsFactor != 0 ? n.LoadUnitsFactor : 1.0;
          rep.line("Exception: Large Error At Node - " + std::string(fixed_text(n.Name, sizeof n.Name)) +
                   ", " + fixed(std::fabs(B) / luf, 2) + " " +
                   std::string(fixed_text(n.LoadUnits, sizeof n.LoadUnits)) + "\n");
        }
      }
    }
    const double luf = n.LoadUnitsFactor != 0 ? n.LoadUnitsFactor : 1.0;
    const float L = static_cast<float>(-B / luf);
    // node_load includes the external part, so that is taken off: 12 in all with 2 external leaves
    // a base of 10, at a factor of 1.
    const float base_load = static_cast<float>((s.node_load[j] - ext) / luf);
    const int pdt = n.ProfileDataType;
    // In these cases a profile type of 1 lets the load be written, 2 the pressure and 3 both.
    // Kinds 4 and 10 keep both values as they stand.
    switch (s.node_kind[j]) {
      case 0:
      case 6:
        if (pdt == 1 || pdt == 3) n.LoadBase = base_load;
        if (pdt == 2 || pdt == 3) n.Pressure = static_cast<float>(p);
        break;
      case 1:
        n.LoadBase = L;
        if (pdt == 2 || pdt == 3) n.Pressure = static_cast<float>(p);
        break;
      case 3:
        n.LoadBase = L;
        n.Pressure = static_cast<float>(p);
        break;
      case 4:
      case 10:
        break;
      case 9:
        if (n.PressureKnown) n.Pressure = 0;
        if (n.LoadKnown) n.LoadBase = 0;
        break;
      default:  // 2, 5, 7, 8, 11
        n.Pressure = static_cast<float>(p);
        if (pdt == 1 || pdt == 3) n.LoadBase = base_load;
        break;
    }
    // A negative gravity in the record marks a node whose gas properties are computed. The result
    // is stored negated, so the mark survives for the next solve.
    if (s.mixing_on && n.SpecificGravity < 0) {
      n.HeatingValue = static_cast<float>(s.node_heating_value[j] /
                                          (s.heating_value_factor != 0 ? s.heating_value_factor : 1.0));
      n.SpecificHeatRatio = s.node_heat_ratio[j];
      n.SpecificGravity = -s.node_gravity[j];
      n.Viscosity =
          static_cast<float>(s.node_viscosity[j] / (s.viscosity_factor != 0 ? s.viscosity_factor : 1.0));
    }
    if (s.temperature_on && n.TemperatureKnown)
      n.Temperature = rankine_to_scale(s.temperature_scale, std::fabs(s.node_temperature[j]));
    if (n.DataChanged > 0) n.DataChanged = 0;
    // These tests use the pressure as stored in the record, so a unit that takes the atmosphere
    // off can give a negative one from a square of 0.
    if (rep.on(4) && n.Pressure == 0)
      rep.line("Exception: Zero Pressure Node - " + std::string(fixed_text(n.Name, sizeof n.Name)) + "\n");
    if (rep.on(5) && n.Pressure < 0)
      rep.line("Exception: Negative Pressure Node - " + std::string(fixed_text(n.Name, sizeof n.Name)) +
               "\n");
    if (rep.on(6) && n.Pressure * std::fabs(n.PressureUnitsFactor) > 5000)
      rep.line("Exception: Large Pressure Value Node - " + std::string(fixed_text(n.Name, sizeof n.Name)) +
               "\n");
    if (s.not_finite_node == 0 && !(std::isfinite(n.Pressure) && std::isfinite(n.LoadBase)))
      s.not_finite_node = j;
    s.node_records[j] = n;
    rep.after_element();
  }
}

// A file of the run's output written beside the one it replaces, put in
// its place with the others only when every one is written whole.
std::string staged_name(const std::string& path) { return path + ".nvnew"; }

// Writes the run-file results: new .pdt and .ndt, nodes dropped from the
// model removed and the links renumbered to match, beside the old files.
bool write_record_files(State& s, const std::string& model, const std::vector<uint8_t>& node_written,
                        const std::vector<uint8_t>& link_written) {
  // Old node number to new one, 0 for a dropped node. If node 2 of four is dropped, 1, 3 and 4
  // become 1, 2 and 3, and a link from 3 to 4 is written as 2 to 3.
  std::vector<int32_t> number(static_cast<size_t>(s.node_count) + 1, 0);
  int32_t next = 0;
  for (int32_t j = 1; j <= s.node_count; ++j)
    if (node_written[j]) number[j] = ++next;
  const std::string ndt_path = model + ".ndt", pdt_path = model + ".pdt";
  File pdt, ndt;
  pdt.create_for(staged_name(pdt_path), pdt_path);
  ndt.create_for(staged_name(ndt_path), ndt_path);
  if (!pdt || !ndt) return false;
  bool ok = true;
  unsigned char buf[kLinkFileRecord];
  int64_t out = 0;
  for (int32_t a = 1; a <= s.link_count && ok; ++a) {
    if (!link_written[a]) continue;
    Pdt p = s.link_records[a];
    if (valid_node(s, p.FromNode)) p.FromNode = number[p.FromNode];
    if (valid_node(s, p.ToNode)) p.ToNode = number[p.ToNode];
    encode_link(p, buf);
    ok = pdt.write_record(++out, kLinkFileRecord, buf);
  }
  unsigned char nbuf[kNodeFileRecord];
  for (int32_t j = 1; j <= s.node_count && ok; ++j) {
    if (!node_written[j]) continue;
    encode_node(s.node_records[j], nbuf);
    // The new numbers rise without gaps, so the records follow one another and write_record needs
    // no seek between them.
    ok = ndt.write_record(number[j], kNodeFileRecord, nbuf);
  }
  // Both files are finished before the results are combined, so a failure of one does not leave
  // the other open. Buffered data may fail to reach the disk only at this point.
  const bool pdt_ok = pdt.finish(), ndt_ok = ndt.finish();
  return ok && pdt_ok && ndt_ok;
}

// The header with the solve's items, beside the old one; false when it
// cannot be read or written whole. No header: nothing to write (true).
bool rewrite_header(const State& s, const std::string& model, const std::string& solve_text,
                    double largest_error, const std::string& name, bool& written) {
  written = false;
  const std::string path = model + ".hdr";
  std::vector<std::string> lines;
  {
    // The block closes the old header before the new one is made. The direct reads from in.f are
    // allowed because no record call is used on this file.
    File in(path, "rb");
    if (!in) return true;
    std::string line;
    int ch;
    while ((ch = std::fgetc(in.f)) != EOF) {
      if (ch == '\n') {
        // Line ends of CR LF are read as one end, and the new header is written with LF alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        line.clear();
      } else {
        line += static_cast<char>(ch);
      }
    }
    if (!line.empty()) lines.push_back(line);
  }
  if (lines.empty()) return true;
  File out;
  out.create_for(staged_name(path), path);
  if (!out) return false;
  // A line end inside the text would split item 98 in two and shift the items after it.
  std::string one_line = solve_text;
  while (!one_line.empty() && one_line.back() == '\n') one_line.pop_back();
  bool ok = true;
  for (size_t i = 0; i < lines.size() && ok; ++i) {
    std::string text = lines[i];
    // The items start one line down: the second line is item 0 and the hundredth is item 98. A
    // header too short for an item is not lengthened.
    const long item = static_cast<long>(i) - 1;
    if (item == 10) text = fixed(s.design_factor, 6);
    if (item == 98) text = one_line;
    if (item == 99) text = fixed(largest_error, 6);
    if (item == 100) text = name;
    ok = std::fputs(text.c_str(), out.f) >= 0 && std::fputc('\n', out.f) != EOF;
  }
  // finish() stands first so that the file is closed even after a failed write.
  written = out.finish() && ok;
  return written;
}

// The run's output in place of the model's files, all or none: the
// previous files become .bak; a write that failed leaves every file as it
// was.
bool write_run_output(State& s, const std::string& model, const std::vector<uint8_t>& node_written,
                      const std::vector<uint8_t>& link_written, const std::string& solve_text,
                      double largest_error, const std::string& name) {
  const std::string pdt = model + ".pdt", ndt = model + ".ndt", hdr = model + ".hdr";
  bool header = false;
  bool ok = write_record_files(s, model, node_written, link_written);
  ok = ok && rewrite_header(s, model, solve_text, largest_error, name, header);
  std::vector<nv::platform::StagedFile> files = {{staged_name(pdt), pdt}, {staged_name(ndt), ndt}};
  if (header) files.push_back({staged_name(hdr), hdr});
  ok = ok && nv::platform::put_staged_in_place(files);  // each old file kept as .bak
  // Removes whatever staged files exist; for a name that was not made the call just fails, and its
  // result is ignored.
  if (!ok)
    for (const std::string& p : {pdt, ndt, hdr}) std::remove(staged_name(p).c_str());
  return ok;
}

// Keeps the last two digits: 7 gives "07" and 2031 gives "31".
std::string two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v % 100);
  return b;
}

}  // namespace

// Works out the pressure at the far end of each traced link from its known end and flow. Entry 0
// of trace_links is the count and the links follow from 1; they are taken last to first, so an end
// solved by one leg can be the known end of the next.
void save_trace_legs() {
  State& s = state();
  if (s.trace_links.empty()) return;
  const int32_t count = s.trace_links[0];
  for (int32_t i = count; i >= 1; --i) {
    const int32_t a = s.trace_links[static_cast<size_t>(i)];
    if (a < 1 || a > s.link_count) continue;
    const int32_t F = s.link_from[a], T = s.link_to[a];
    const bool from_unknown = s.node_kind[F] == kTraced;
    const int32_t unknown = from_unknown ? F : T;
    const int32_t known = from_unknown ? T : F;
    // Once solved the node no longer counts as traced, so the next leg that touches it takes it as
    // known.
    if (s.node_kind[unknown] == kTraced) s.node_kind[unknown] = kSolved;
    double known_psq = s.node_psq[known];
    if (known_psq <= 0) known_psq = 0.001;
    double value = known_psq;
    // Compressibility depends on the pressure being sought, so the leg is repeated up to ten
    // times; without it one evaluation is exact enough to stop.
    const int evaluations = s.compressibility_method != 0 ? 10 : 1;
    for (int e = 0; e < evaluations; ++e) {
      bool in_pressure = false;
      const double drop = drop_for_flow(a, known, known_psq, &in_pressure);
      double next;
      if (in_pressure) {
        const double P = signed_root(known_psq);
        const double q = P - drop;
        // The square keeps the sign of the pressure. From a known square of 100 a drop of 3 gives
        // 7 and 49; a drop of 12 gives -2 and -4.
        next = q < 0 ? -(q * q) : q * q;
      } else {
        next = known_psq - drop;
      }
      // The first pass cannot settle, since value then still holds the known end's square and not
      // an estimate.
      const bool settled = e > 0 && std::fabs(next - value) <= 0.1;
      value = next;
      s.node_psq[unknown] = value;
      if (settled || evaluations == 1) break;
      const int32_t up = s.link_flow[a] >= 0 ? F : T;
      s.link_inverse_z[a] =
          1.0 / z_factor(s.node_psq[F], s.node_psq[T], s.node_gravity[up], s.link_temperature[a]);
    }
  }
}

}  // namespace nv::solver

using namespace nv::solver;

// Exceptions stop here so that none crosses the exported C interface; the result is -1 in either
// case.
NV_EXPORT int32_t SaveTraceLegs(void) {
  try {
    save_trace_legs();
  } catch (...) {
  }
  return -1;
}

// k counts from 1. The count is returned whatever k is, so a call with a null name serves to ask
// for it. SaveNV refills the list.
NV_EXPORT int32_t GetZeroPressureNode(int32_t k, char* node_name_out) {
  const State& s = state();
  const auto count = static_cast<int32_t>(s.zero_pressure_nodes.size());
  if (node_name_out && k >= 1 && k <= count)
    copy_text(node_name_out, NV_CALC_NODE_NAME_SIZE,
              node_name(s, s.zero_pressure_nodes[static_cast<size_t>(k - 1)]));
  return count;
}

// Returns 1 for a node, 2 for a link and 0 for neither. A node comes first when both were found,
// and a link gives its record number but no name.
NV_EXPORT int32_t GetNotFiniteResult(char* name_out, int32_t* record_out) {
  const State& s = state();
  const int32_t kind = s.not_finite_node > 0 ? 1 : s.not_finite_link > 0 ? 2 : 0;
  if (record_out) *record_out = kind == 1 ? s.not_finite_node : kind == 2 ? s.not_finite_link : 0;
  if (name_out && kind == 1) copy_text(name_out, NV_CALC_NODE_NAME_SIZE, node_name(s, s.not_finite_node));
  return kind;
}

// Runs the link pass, then the node pass, and puts files in place only after both. It returns -1
// on failure, else 0 or, when a report was put in place, the value of exceptions_in_log.
NV_EXPORT int32_t SaveNV(const char* model_path, char* solve_text, float* largest_error, char* node_name_out,
                         const int16_t* switches) {
  State& s = state();
  try {
    const std::string model = model_path ? model_path : "";
    s.zero_pressure_nodes.clear();
    s.not_finite_node = s.not_finite_link = 0;
    if (s.node_psq.empty() || s.link_from.empty() || !s.node_records || !s.link_records) return -1;
    // The traced ends need their pressures before the link pass reads them.
    if (s.trace_lists) save_trace_legs();
    Report rep;
    rep.switches = switches;
    // The exceptions go to a file of their own first and replace the last
    // solve's only when every result is a number.
    const std::string exc_path = model + ".exc", exc_new = exc_path + ".new";
    if (s.exceptions_in_log) rep.f = nv::platform::create_temp_for(exc_new, exc_path);
    std::vector<uint16_t> marker(static_cast<size_t>(s.node_count) + 1, 0);
    std::vector<uint8_t> node_written(static_cast<size_t>(s.node_count) + 1, 0);
    std::vector<uint8_t> link_written(static_cast<size_t>(s.link_count) + 1, 0);
    write_link_results(s, rep, marker, link_written);
    write_node_results(s, rep, marker, node_written);
    // A pressure or flow that is not a number is a failed solve (the
    // driver names it): no file of the model is touched.
    const bool finite = s.not_finite_node == 0 && s.not_finite_link == 0;
    bool wrote_report = rep.f != nullptr;
    if (rep.f) {
      // Closed before the rename, as an open file cannot be renamed on every platform, and because
      // closing may be what reveals a failed write.
      const bool closed = std::fclose(rep.f) == 0;
      rep.f = nullptr;
      std::error_code ec;
      if (finite && closed) {
        nv::platform::carry_mode(exc_new, exc_path);
        std::filesystem::rename(exc_new, exc_path, ec);
      } else {
        std::filesystem::remove(exc_new, ec);
        wrote_report = false;
      }
      if (ec) wrote_report = false;
    }

    std::string text;
    if (finite && s.largest_error < s.node_tolerance) {
      const NvLocalTime t = nv::platform::local_time();
      text = "On " + two(t.month) + "/" + two(t.day) + "/" + two(t.year) + " At " + two(t.hour) + ":" +
             two(t.minute) + ":" + two(t.second) + "\n";
    } else {
      text = "* Solution Not Complete *\n";
    }
    const double reported = s.flow_factor != 0 ? s.largest_error / s.flow_factor : s.largest_error;
    const std::string name = node_name(s, s.largest_error_node);
    // The three texts are handed over before the model files are written, so the caller has them
    // even when that step returns -1.
    if (solve_text) copy_text(solve_text, NV_CALC_SOLVE_TEXT_SIZE, text);
    if (largest_error) *largest_error = static_cast<float>(reported);
    if (node_name_out) copy_text(node_name_out, NV_CALC_NODE_NAME_SIZE, name);

    if (!s.nodes_by_address && finite) {
      if (!write_run_output(s, model, node_written, link_written, text, reported, name)) return -1;
    }
    // A solve with a result that is not finite also ends here, with 0; GetNotFiniteResult tells it
    // from a good one.
    return wrote_report ? static_cast<int32_t>(static_cast<int16_t>(s.exceptions_in_log)) : 0;
  } catch (...) {
    return -1;
  }
}
