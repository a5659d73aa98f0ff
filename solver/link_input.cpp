// Link input (ReadPipeData): connectivity checks, node adjacency, equation
// codes, property-table lookups, conductances or set pressures, the device
// lists and, with pipe sizing, the candidate sizes. After ReadNodeData.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "platform/export.h"
#include "solver/conductance.h"
#include "solver/link_equations.h"
#include "solver/nv10calc.h"
#include "solver/record_files.h"
#include "solver/state.h"
#include "solver/text_util.h"
#include "store/model/table_code.h"
#include "store/model/value_ranges.h"

namespace nv::solver {
namespace {

template <class Row>
int find_exact(const TableSlot<Row>& t, const char* code, size_t width) {
  if (!t.rows) return 0;
  for (int r = 1; r <= t.count; ++r)
    if (nv::store::same_table_code(t.rows[r].key, sizeof t.rows[r].key, code, width)) return r;
  return 0;
}

// The first row whose code and the link's agree in their first `width`
// characters.
template <class Row>
int find_prefix(const TableSlot<Row>& t, const char* code, size_t width) {
  if (!t.rows) return 0;
  for (int r = 1; r <= t.count; ++r)
    if (nv::store::same_table_code(t.rows[r].key, std::min(width, sizeof t.rows[r].key), code, width))
      return r;
  return 0;
}

void allocate_link_arrays(State& s, int32_t n) {
  const size_t m = static_cast<size_t>(n) + 1;
  if (!s.links_by_address) s.own_links.assign(m, Pdt{});
  s.link_from.assign(m, 0);
  s.link_to.assign(m, 0);
  s.link_code.assign(m, 0);
  s.link_flow.assign(m, 0);
  s.link_conductance.assign(m, 0);
  s.link_exponent.assign(m, 0);
  s.link_auxiliary.assign(m, 0);
  s.link_reynolds_factor.assign(m, 0);
  s.link_setting.assign(m, 0);
  s.link_temperature.assign(m, 0);
  s.link_inverse_z.assign(m, 0);
  if (s.mixing_on) {
    s.link_mix_gravity.assign(m, 0);
    s.link_mix_viscosity.assign(m, 0);
  }
  if (s.temperature_on || s.sizing_on) {
    s.link_diameter.assign(m, 0);
    s.link_length.assign(m, 0);
  }
  if (s.temperature_on && s.heat_model == 3) s.link_wall_thickness.assign(m, 0);
  if (s.temperature_on) s.link_heat_coefficient.assign(m, std::nanf(""));
  if (s.sizing_on) {
    s.link_candidate.assign(m, 0);
    s.link_sizing_group.assign(m, 0);
    s.link_facility.assign(m, 0);
    s.link_sizable.assign(m, 0);
    s.saved_flow.assign(m, 0);
  }
  if (s.trace_lists) s.trace_links.assign(m, 0);
  s.regulator_list.assign(kDeviceListCapacity + 1, 0);
  s.check_valve_list.assign(kDeviceListCapacity + 1, 0);
  s.compressor_list.assign(kDeviceListCapacity + 1, 0);
  s.device_overflow_link = 0;
}

void append(std::vector<int32_t>& list, int16_t& count, int32_t j) {
  // A device that does not fit would be solved as a plain link: refuse the
  // model instead (ReadPipeData reports the first such link).
  if (count >= kDeviceListCapacity) {
    if (state().device_overflow_link == 0) state().device_overflow_link = j;
    return;
  }
  list[static_cast<size_t>(++count)] = j;
}

int32_t build_candidates(State& s) {
  const int n = s.pipe.rows ? s.pipe.count : 0;
  try {
    s.candidate_diameter.assign(static_cast<size_t>(n) + 1, 0);
    s.candidate_efficiency.assign(static_cast<size_t>(n) + 1, 0);
    s.candidate_cost.assign(static_cast<size_t>(n) + 1, 0);
    s.candidate_row.assign(static_cast<size_t>(n) + 1, 0);
    s.candidate_group.assign(static_cast<size_t>(n) + 1, 0);
  } catch (...) {
    return -21;
  }
  int count = 0;
  // A row of no bore, or one whose code an earlier row holds, is no size a
  // pipe can be given: its code would name another diameter.
  std::set<std::string_view> codes;
  for (int r = 1; r <= n; ++r) {
    const PLut& row = s.pipe.rows[r];
    const bool take = (s.design_method == 100 || s.design_method == 102)
                          ? (row.use_when_sizing == 1 || row.use_when_sizing == 3)
                          : row.use_when_sizing != 0;
    if (!codes.insert(nv::store::table_code(row.size_type_code, sizeof row.size_type_code)).second) continue;
    if (!take || !nv::store::pipe_row_bore_usable(row.inside_diameter)) continue;
    ++count;
    s.candidate_diameter[count] = row.inside_diameter;
    s.candidate_efficiency[count] = row.efficiency;
    s.candidate_row[count] = static_cast<int16_t>(r);
    s.candidate_cost[count] = row.cost_per_length;
  }
  if (count == 0) return -22;
  s.candidate_diameter[0] = static_cast<float>(count);
  auto swap_at = [&](int p, int q) {
    std::swap(s.candidate_diameter[p], s.candidate_diameter[q]);
    std::swap(s.candidate_efficiency[p], s.candidate_efficiency[q]);
    std::swap(s.candidate_row[p], s.candidate_row[q]);
    std::swap(s.candidate_cost[p], s.candidate_cost[q]);
  };
  for (int p = 1; p <= count; ++p)
    for (int q = p + 1; q <= count; ++q) {
      const bool exchange = s.sizing_by == 2 ? (s.candidate_cost[q] < s.candidate_cost[p] ||
                                                (s.candidate_cost[q] == s.candidate_cost[p] &&
                                                 s.candidate_diameter[p] < s.candidate_diameter[q]))
                                             : s.candidate_diameter[p] > s.candidate_diameter[q];
      if (exchange) swap_at(p, q);
    }
  for (int i = 1; i <= count; ++i) s.candidate_group[i] = s.pipe.rows[s.candidate_row[i]].sizing_group;
  return 0;
}

// Whether a pipe-table row is a sizing candidate at all.
bool candidate_row_of(const State& s, int16_t r) {
  const int n = s.candidate_diameter.empty() ? 0 : static_cast<int>(s.candidate_diameter[0]);
  for (int i = 1; i <= n; ++i)
    if (s.candidate_row[i] == r) return true;
  return false;
}

// May pipe j be resized? `taken` is the candidate the sizing starts it on
// when that is not its present row `r` (0 when it is).
bool decide_sizable(State& s, int32_t j, const Pdt& p, int16_t r, float d, int32_t& taken) {
  taken = 0;
  const int16_t g = p.SizingGroup;
  s.link_sizing_group[j] = g;
  s.link_sizable[j] = 0;
  if (s.sizing_facility != 0 && s.sizing_facility != p.FacilityType) return false;
  s.link_sizable[j] = -1;
  const int n = static_cast<int>(s.candidate_diameter[0]);
  int found = 0;
  if (s.sizing_on < 0) {
    if (s.sizing_method == 7 || s.sizing_method == 8) {
      for (int i = n; i >= 1 && !found; --i)
        if (s.candidate_group[i] == g) found = i;
    } else {
      for (int i = 1; i <= n && !found; ++i)
        if (s.candidate_group[i] == g) found = i;
    }
    if (!found) return false;
    if (s.candidate_row[found] != r) taken = found;
  } else {
    // From the present size: the present row when it is a candidate of the
    // group; otherwise the largest candidate no bigger, which the pipe is
    // then solved on (a size solved at one bore and saved as another would
    // hold pressures no solve of the saved model gives).
    for (int i = 1; i <= n && !found && r > 0; ++i)
      if (s.candidate_group[i] == g && s.candidate_row[i] == r) found = i;
    for (int i = n; i >= 1 && !found; --i)
      if (s.candidate_group[i] == g && s.candidate_diameter[i] <= d) found = i;
    if (!found) return false;
    if (s.candidate_row[found] != r) taken = found;
  }
  s.link_candidate[j] = static_cast<int16_t>(found);
  s.link_sizable[j] = 1;
  return true;
}

void starting_flow(State& s, int32_t j) {
  const int32_t f = s.link_from[j], t = s.link_to[j];
  if (!is_fixed_kind(s.node_kind[f]) || !is_fixed_kind(s.node_kind[t])) return;
  const int32_t up = s.node_psq[f] > s.node_psq[t] ? f : t;
  s.link_flow[j] = flow_for_pressures(j, f, s.node_psq[f], s.node_psq[t], s.node_gravity[up]);
}

// Holds a controlled node at set pressure S (regulator or compressor).
void hold_fixed(State& s, int32_t o, double S) {
  s.node_psq[o] = S * S;
  s.node_no_start_pressure[o] = 0;
  if (s.node_kind[o] == kFixedLoadSolved) s.node_load[o] = 0;
}

bool end_in_model(const State& s, int32_t n) { return n >= 0 && n <= s.node_count; }

// A run file comes from outside: every record, in service or not, must name
// nodes of the model before any array takes its values (-5, link k). The
// records are kept as read, for the links to be read from (the file once).
int32_t read_run_file_links(State& s, int32_t* rec_out, File& pdt) {
  unsigned char buf[kLinkFileRecord];
  for (int32_t j = 1; j <= s.link_count; ++j) {
    pdt.read_record(j, kLinkFileRecord, buf);
    Pdt& p = s.own_links[static_cast<size_t>(j)];
    decode_link(buf, p);
    if (!end_in_model(s, p.FromNode) || !end_in_model(s, p.ToNode)) {
      *rec_out = j;
      return -5;
    }
  }
  return 0;
}

// The link records are the program's, or those read from a run file's model.
int32_t read_links(State& s, int32_t* rec_out, int32_t default_equation) {
  int32_t sizable_count = 0;
  bool recolour = false;
  for (int32_t j = 1; j <= s.link_count; ++j) {
    *rec_out = j;
    Pdt p;
    std::memcpy(&p, &s.link_records[j], sizeof p);
    s.link_from[j] = p.FromNode;
    s.link_to[j] = p.ToNode;
    const PXY* px = s.link_display ? &s.link_display[j] : nullptr;
    // A byte field whose file value lies past a byte is named before the
    // link is skipped by any of them: a Status of 257 is no closed link
    // (its low byte is 1), but one the store refuses.
    if (p.DataChanged >= 0 && !nv::store::link_file_bytes_fit(p, s.refused_field)) {
      s.refused_kind = 2;
      s.refused_record = j;
      return NV_CALC_LINK_FIELD_OUT_OF_RANGE;
    }
    if (p.DataChanged < 0 || (px && px->Solution == 0) || p.Status != 0) {
      s.link_code[j] = 0;
      // The later passes walk every link's ends; a skipped link keeps only
      // ends that index the node arrays.
      if (!end_in_model(s, p.FromNode)) s.link_from[j] = 0;
      if (!end_in_model(s, p.ToNode)) s.link_to[j] = 0;
      continue;
    }
    if (p.FromNode == 0 || p.ToNode == 0) return -4;
    if (p.FromNode < 0 || p.ToNode < 0 || p.FromNode > s.node_count || p.ToNode > s.node_count) return -5;
    if (p.FromNode == p.ToNode) return -25;
    const int32_t f = p.FromNode, t = p.ToNode;
    s.link_temperature[j] =
        static_cast<float>((std::fabs(s.node_temperature[f]) + std::fabs(s.node_temperature[t])) * 0.5);
    s.link_inverse_z[j] = 1.0;
    for (int end = 0; end < 2; ++end) {
      const int32_t n = end == 0 ? f : t;
      const int32_t other = end == 0 ? t : f;
      const int c = s.node_link_count[n];
      if (c >= kMaxLinksPerNode) {
        *rec_out = n;
        return -11;
      }
      s.node_links[n][c] = j;
      s.node_neighbours[n][c] = other;
      s.node_link_count[n] = static_cast<uint8_t>(c + 1);
    }
    const std::string_view code = fixed_text(p.SizeTypeCode, sizeof p.SizeTypeCode);
    switch (p.HydraulicType) {
      case 0: {  // pipe
        const int16_t r = pipe_table_row(s, p.SizeTypeCode);
        float d, rough, er, wall = 0;
        int q = 0;
        if (r > 0 && r <= s.pipe.count) {
          const PLut& row = s.pipe.rows[r];
          d = nv::store::pipe_row_bore_usable(row.inside_diameter)
                  ? row.inside_diameter
                  : static_cast<float>(leading_number(code) * p.DiameterUnitsFactor);
          rough = row.roughness == 0 ? 0.0007f : row.roughness;
          er = row.efficiency > 0 ? row.efficiency : 1.0f;
          wall = row.wall_thickness;
          q = row.equation;
        } else {
          // A code the table lacks: its leading number is taken as the
          // inside diameter; the solve log names each such code once.
          const std::string kept(trim_right(code));
          if (std::find(s.unlisted_size_codes.begin(), s.unlisted_size_codes.end(), kept) ==
              s.unlisted_size_codes.end())
            s.unlisted_size_codes.push_back(kept);
          d = static_cast<float>(leading_number(code) * p.DiameterUnitsFactor);
          rough = p.DiameterUnitsFactor * p.Roughness;
          if (rough == 0) rough = 0.0007f;
          er = 1.0f;
        }
        const bool row_bore = r > 0 && r <= s.pipe.count && nv::store::pipe_row_bore_usable(s.pipe.rows[r].inside_diameter);
        // NaN passes every test of size below; a diameter or length that is
        // not a number would solve to pressures that are none.
        if (!std::isfinite(d)) return NV_CALC_LINK_DIAMETER_NOT_FINITE;
        if (d == 0) return -7;
        bool sizable_now = false;
        int16_t on_row = r;
        if (s.sizing_on && (!px || px->Active != 0) && p.OKToSize != 0) {
          int32_t taken = 0;
          sizable_now = decide_sizable(s, j, p, r, d, taken);
          if (taken > 0) {
            // Solved as the candidate's row, as a solve of the saved size is.
            on_row = s.candidate_row[taken];
            const PLut& row = s.pipe.rows[on_row];
            d = row.inside_diameter;
            rough = row.roughness == 0 ? 0.0007f : row.roughness;
            er = row.efficiency > 0 ? row.efficiency : 1.0f;
            wall = row.wall_thickness;
            q = row.equation;
            // From the smallest every pipe starts on a candidate; from the
            // present sizes one that is none is named.
            int32_t why = s.sizing_on > 0 ? NV_CALC_SIZE_NOTICE_OTHER_GROUP : 0;
            if (r <= 0 || r > s.pipe.count) why = NV_CALC_SIZE_NOTICE_NOT_IN_TABLE;
            else if (!row_bore) why = NV_CALC_SIZE_NOTICE_BORELESS_SIZE;
            else if (!candidate_row_of(s, r)) why = NV_CALC_SIZE_NOTICE_NOT_SIZABLE;
            if (s.sizing_on > 0) s.size_notices.push_back({why, j, r, on_row});
          }
        }
        if (on_row == r && r > 0 && r <= s.pipe.count && !row_bore)
          s.size_notices.push_back({NV_CALC_SIZE_NOTICE_NO_BORE, j, r, 0});
        int c = p.Equation != 0 ? std::abs(p.Equation) : (on_row > 0 ? q : default_equation);
        if (c == 0 && on_row > 0 && q > 0) c = q;
        if (c == 0) return -8;
        if (c == 99) return -26;
        if (c < 0 || c >= kCodeTableSize) return -8;
        s.link_code[j] = static_cast<int16_t>(c);
        s.link_flow[j] = 0;
        const double L = (static_cast<double>(p.EquivalentLength) + p.Length) * p.LengthUnitsFactor;
        if (!std::isfinite(L)) return NV_CALC_LINK_LENGTH_NOT_FINITE;
        if (L == 0) return -19;
        if (L < nv::store::kLeastLengthFeet) return -27;
        if (s.sizing_on) {
          if (sizable_now) ++sizable_count;
          s.link_length[j] = static_cast<float>(L);
          s.link_facility[j] = p.FacilityType;
          if (s.link_sizable[j] != 0) {
            s.node_on_sized_path[f] = s.node_on_sized_path[t] = 1;
            if (s.link_sizable[j] == -1) s.link_sizable[j] = 0;
          }
          if (p.LineColor < -1) recolour = true;
        }
        if (s.temperature_on) {
          s.link_diameter[j] = d;
          s.link_length[j] = static_cast<float>(L);
          if (s.heat_model == 3) s.link_wall_thickness[j] = wall;
        }
        if (d <= 0) return -15;
        if (L <= 0) return -16;
        const double E = s.efficiency_factor * p.Efficiency * er;
        // 0 is "Zero Value Pipe Resistance" below.
        if (E != 0 && !nv::store::efficiency_in_range(E)) return NV_CALC_LINK_EFFICIENCY_OUT_OF_RANGE;
        if (!nv::store::bore_in_range(d)) return NV_CALC_LINK_DIAMETER_OUT_OF_RANGE;
        if (nv::store::law_takes_roughness(c % 100) && !nv::store::roughness_in_range(rough, d))
          return NV_CALC_LINK_ROUGHNESS_OUT_OF_RANGE;
        const float K = link_conductance(j, d, static_cast<float>(L), static_cast<float>(E), rough, 1);
        if (K == -1.0f) return -18;
        if (K == -2.0f) return -29;
        if (K == 0.0f) return -24;
        s.link_conductance[j] = K;
        starting_flow(s, j);
        break;
      }
      case 1: {  // regulator
        const int r = find_exact(s.regulator, p.SizeTypeCode, sizeof p.SizeTypeCode);
        if (r == 0) return -17;
        s.link_code[j] = 11;
        if (s.regulator.rows[r].equation > 14) return -20;
        s.link_exponent[j] = static_cast<float>(r);
        const double gauge = static_cast<double>(p.LengthUnitsFactor) * p.Length, S = gauge + s.node_patm[t];
        if (!nv::store::set_pressure_in_range(gauge, s.node_patm[t]))
          return NV_CALC_LINK_SET_PRESSURE_OUT_OF_RANGE;
        s.link_setting[j] = static_cast<float>(S);
        const int32_t o = t;
        const int16_t k = s.node_kind[o];
        if (is_fixed_kind(k)) {
          hold_fixed(s, o, S);
        } else if (is_solved_kind(k)) {
          if (s.node_no_start_pressure[o]) {
            s.node_no_start_pressure[o] = 0;
            s.node_psq[o] = S * S;
            s.node_kind[o] = kHeld;
          } else if (s.node_psq[o] < s.node_psq[f]) {
            s.node_psq[o] = S * S;
            s.node_kind[o] = kHeld;
          }
        }
        if (s.node_kind[o] == kHeld) append(s.regulator_list, s.regulator_count, j);
        break;
      }
      case 2: {  // compressor
        const double gauge = static_cast<double>(p.LengthUnitsFactor) * p.Length, S = gauge + s.node_patm[t];
        if (!nv::store::set_pressure_in_range(gauge, s.node_patm[t]))
          return NV_CALC_LINK_SET_PRESSURE_OUT_OF_RANGE;
        s.link_setting[j] = static_cast<float>(S);
        s.link_conductance[j] = static_cast<float>(s.efficiency_factor * p.Efficiency);
        s.link_exponent[j] = static_cast<float>(find_prefix(s.compressor, p.SizeTypeCode, 20));
        if (p.Equation == 1) {
          s.link_code[j] = 12;
          const int16_t k = s.node_kind[t];
          if (is_fixed_kind(k)) {
            hold_fixed(s, t, S);
          } else if (is_solved_kind(k) && s.node_no_start_pressure[t]) {
            // A solved outlet that starts at zero is held, with or without
            // a load of its own (as suction control and regulators do).
            s.node_no_start_pressure[t] = 0;
            s.node_psq[t] = S * S;
            s.node_kind[t] = kHeld;
          }
        } else if (p.Equation == 2) {
          s.link_code[j] = 40;
          const int16_t k = s.node_kind[f];
          if (is_fixed_kind(k)) {
            hold_fixed(s, f, S);
          } else if (is_solved_kind(k) && s.node_no_start_pressure[f]) {
            s.node_no_start_pressure[f] = 0;
            s.node_psq[f] = S * S;
            s.node_kind[f] = kHeld;
          }
        } else {
          s.link_code[j] = 41;
          s.link_conductance[j] = 1000000.0f;
        }
        if (s.node_kind[f] == kHeld || s.node_kind[t] == kHeld)
          append(s.compressor_list, s.compressor_count, j);
        if (s.node_kind[f] == kFixedLoadSolved) {
          s.node_kind[f] = kCompressorInlet;
          ++s.converted_inlets;
        }
        break;
      }
      case 3: {  // valve
        const int r = find_prefix(s.valve, p.SizeTypeCode, 20);
        if (r == 0) return -13;
        const int open = whole_number(p.Length);
        double factor = 1;
        switch (open) {
          case 0:
            factor = 0;
            break;
          case 10:
            factor = 0.02;
            break;
          case 20:
            factor = 0.03;
            break;
          case 30:
            factor = 0.04;
            break;
          case 40:
            factor = 0.06;
            break;
          case 50:
            factor = 0.12;
            break;
          case 60:
            factor = 0.21;
            break;
          case 70:
            factor = 0.33;
            break;
          case 80:
            factor = 0.55;
            break;
          default:
            factor = 1;
            break;
        }
        const VLut& row = s.valve.rows[r];
        double V;
        if (row.equation == 1) {
          s.link_code[j] = 21;
          V = 40656;
        } else if (row.equation == 2) {
          s.link_code[j] = 20;
          V = 40666;
        } else if (row.equation == 9) {
          s.link_code[j] = 29;
          V = 40656;
          append(s.check_valve_list, s.check_valve_count, j);
        } else {
          return -14;
        }
        const double ed = row.equivalent_d;
        s.link_conductance[j] = row.valve_factor > 0
                                    ? static_cast<float>(factor * (ed * ed * V) / std::sqrt(row.valve_factor))
                                    : 0.0f;
        break;
      }
      case 4: {  // well
        if (code.compare(0, 6, "Unique") == 0) {
          s.link_conductance[j] = p.Length;
          s.link_exponent[j] = p.Efficiency;
        } else {
          const int r = find_prefix(s.well, p.SizeTypeCode, 10);
          if (r == 0) return -9;
          s.link_conductance[j] = p.Length * s.well.rows[r].well_parameter_1;
          s.link_exponent[j] = s.well.rows[r].well_parameter_2;
        }
        s.link_code[j] = 30;
        starting_flow(s, j);
        break;
      }
      case 5: {  // fitting
        const int r = find_exact(s.fitting, p.SizeTypeCode, sizeof p.SizeTypeCode);
        if (r == 0) return -12;
        const FLut& row = s.fitting.rows[r];
        int c = row.fitting_type != 0 ? row.fitting_type : std::abs(p.Equation);
        if (c == 0 || c >= kCodeTableSize) return -8;
        s.link_code[j] = static_cast<int16_t>(c);
        const float d = row.diameter, L = row.equivalent_length;
        const float rough = row.fitting_value_a > 0 ? row.fitting_value_a : 0.0007f;
        const float er = row.fitting_value_b > 0 ? row.fitting_value_b : 1.0f;
        const double E = s.efficiency_factor * p.Efficiency * er;
        if (s.sizing_on) s.link_length[j] = L;
        const float K = link_conductance(j, d, L, static_cast<float>(E), rough, 1);
        if (K == 0.0f || K == -1.0f) return -24;
        if (K == -2.0f) return -29;
        s.link_conductance[j] = K;
        starting_flow(s, j);
        break;
      }
      default:
        break;
    }
    // What the store's setters would refuse, after the checks of the link's
    // own kind above, which word theirs.
    if (!nv::store::link_record_fits(p, s.node_patm[t], nv::store::RecordFields::Solve, s.refused_field)) {
      s.refused_kind = 2;
      s.refused_record = j;
      return NV_CALC_LINK_FIELD_OUT_OF_RANGE;
    }
  }
  if (s.sizing_on && sizable_count == 0) return -23;
  return recolour ? -28 : 0;
}

}  // namespace

int16_t pipe_table_row(const State& s, const char* code) {
  if (!s.pipe_key_index || s.pipe.count <= 0) return 0;
  // A link keeps 20 characters of its code.
  const std::string_view want = nv::store::table_code(code, 20);
  for (int i = 0; i <= s.pipe.count; ++i)
    if (nv::store::table_code(s.pipe_key_index[i].key, sizeof s.pipe_key_index[i].key) == want)
      return s.pipe_key_index[i].row;
  return 0;
}

}  // namespace nv::solver

using namespace nv::solver;

NV_EXPORT int32_t GetUnlistedSizeCode(int32_t k, char* code_out) {
  const State& s = state();
  const auto count = static_cast<int32_t>(s.unlisted_size_codes.size());
  if (code_out && k >= 1 && k <= count)
    copy_text(code_out, NV_CALC_SIZE_CODE_SIZE, s.unlisted_size_codes[static_cast<size_t>(k - 1)]);
  return count;
}

NV_EXPORT int32_t GetSizeNotice(int32_t k, int32_t* kind, int32_t* link, int32_t* row, int32_t* taken) {
  const State& s = state();
  const auto count = static_cast<int32_t>(s.size_notices.size());
  if (k >= 1 && k <= count) {
    const auto& n = s.size_notices[static_cast<size_t>(k - 1)];
    if (kind) *kind = n.kind;
    if (link) *link = n.link;
    if (row) *row = n.row;
    if (taken) *taken = n.taken;
  }
  return count;
}

NV_EXPORT int32_t ReadPipeData(int32_t link_count, int32_t* record_out, void* link_records,
                               const void* link_display, int32_t default_equation, int32_t* regulators,
                               int32_t* check_valves, int32_t* compressors) {
  State& s = state();
  int32_t dummy = 0;
  if (!record_out) record_out = &dummy;
  free_pipe_arrays();
  free_solve_arrays();
  try {
    s.link_count = link_count > 0 ? link_count : 0;
    s.link_records = static_cast<Pdt*>(link_records);
    s.links_by_address = link_records ? 1 : 0;
    s.unlisted_size_codes.clear();
    s.size_notices.clear();
    s.refused_kind = 0;
    s.link_display = static_cast<const PXY*>(link_display);
    if (s.node_psq.empty()) return -10;  // no node data read
    // Read again after the numbering consumed the starting-pressure marks.
    if (s.node_no_start_pressure.size() != s.node_psq.size())
      s.node_no_start_pressure.assign(s.node_psq.size(), 0);
    try {
      allocate_link_arrays(s, s.link_count);
    } catch (...) {
      free_pipe_arrays();
      return -10;
    }
    File pdt;
    if (!s.links_by_address) {
      pdt.open(s.model_path + ".pdt", "r+b");
      if (!pdt) return -1;
      s.link_records = s.own_links.data();
      const int32_t ends = read_run_file_links(s, record_out, pdt);
      if (ends != 0) return ends;
    }
    fill_code_tables();
    if (s.sizing_on) {
      const int32_t r = build_candidates(s);
      if (r != 0) return r;
    }
    const int32_t result = read_links(s, record_out, default_equation);
    if (result != 0 && result != -23 && result != -28) return result;
    if (s.device_overflow_link != 0) {
      *record_out = s.device_overflow_link;
      return kTooManyDevices;
    }
    pdt.close();
    if (regulators) *regulators = s.regulator_count;
    if (check_valves) *check_valves = s.check_valve_count;
    if (compressors) *compressors = s.compressor_count;
    if (s.converted_inlets > 0) s.trace_lists = 0;
    return result;
  } catch (...) {
    free_pipe_arrays();
    return -10;
  }
}
