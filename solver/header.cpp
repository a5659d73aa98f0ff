// Header data of a solve (SetHdrData): the settings of the store's header
// block in base units, the condition nodes of pipe sizing and the gas
// properties that the compressibility methods need. First call of a solve.
#include <fstream>
#include <string>

#include "platform/export.h"
#include "platform/private_files.h"
#include "solver/compressibility.h"
#include "solver/nv10calc.h"
#include "solver/state.h"
#include "solver/text_util.h"
#include "solver/units.h"
#include "store/model/pressure_units.h"
#include "store/model/value_ranges.h"

namespace nv::solver {
namespace {

constexpr int kItems = 201;
constexpr int kItemSize = 257;

std::string_view item(const char* header, int i) {
  if (!header || i < 0 || i >= kItems) return {};
  return fixed_text(header + static_cast<size_t>(i) * kItemSize, kItemSize - 1);
}
double number(const char* header, int i) { return leading_number(item(header, i)); }
// A whole-number item: one beyond its width reads as 0, which the checks
// below refuse where 0 is no setting (the divergence and iteration limits)
// and which is off for a switch.
int16_t int16_item(const char* header, int i) {
  return static_cast<int16_t>(whole_number(number(header, i), INT16_MIN, INT16_MAX));
}
int32_t int32_item(const char* header, int i) { return whole_number(number(header, i)); }

// Lines of the gas properties file, 1-based; false when it cannot be read
// or its first line is not the record tag.
bool read_properties_file(const std::string& path, std::vector<std::string>& lines) {
  nv::platform::InputFile in(path, std::ios::binary);
  if (!in) return false;
  lines.assign(1, std::string());
  std::string line;
  while (lines.size() < 64 && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  while (lines.size() < 35) lines.emplace_back();
  return lines[1].compare(0, 9, "KV30_PROP") == 0;
}

bool read_gross_inputs(State& s, const std::vector<std::string>& lines) {
  GrossState& g = s.gross;
  g.x_co2 = leading_number(lines[6]) / 100.0;
  g.x_n2 = leading_number(lines[14]) / 100.0;
  const std::string units = lines[27].substr(0, 10);
  const double hv = leading_number(lines[32]);
  g.gravity = leading_number(lines[34]);
  g.heating_value = unit_factor("HV", units) * hv * 1.055056 * 14.696 /
                    (static_cast<double>(s.base_pressure) * 28.31686592);
  g.reference_pressure = 14.73 / unit_factor("P", "MPA");
  g.reference_temperature = 288.70557;
  g.base_temperature_k = s.base_temperature * 5.0 / 9.0;
  g.air_density = 28.96256 / (2.40044531894043 / g.reference_pressure - 0.00982330875086352);
  return true;
}

int16_t fail(int16_t code) {
  free_header_arrays();
  return code;
}

}  // namespace
}  // namespace nv::solver

using namespace nv::solver;

NV_EXPORT int16_t SetHdrData(const void* header_block, int16_t sizing_off, float heating_value,
                             int16_t design_method, const char* model_path) {
  try {
    State& s = state();
    const char* h = static_cast<const char*>(header_block);
    s.header = h;
    s.design_method = design_method;
    // A repeated preparation replaces the condition tables of the last one.
    free_header_arrays();

    s.base_pressure = static_cast<float>(number(h, 0) * unit_factor("P", item(h, 1)));
    // Every flow is counted at the base conditions: one no gas has (0,
    // -14.73, 3e38) is named, not solved.
    if (!nv::store::base_pressure_in_range(s.base_pressure)) return fail(-3);

    s.temperature_scale = static_cast<int16_t>(unit_factor("T", item(h, 3)));
    s.base_temperature = temp_to_rankine(s.temperature_scale, static_cast<float>(number(h, 2)));
    if (!nv::store::base_temperature_in_range(s.base_temperature))
      return fail(NV_CALC_HEADER_BASE_TEMPERATURE);
    s.length_factor = unit_factor("L", item(h, 4));
    s.viscosity_factor = unit_factor("VIS", item(h, 5));
    s.efficiency_factor = unit_factor("E", item(h, 7));
    s.sizing_method = int16_item(h, 8);
    s.heating_value_factor = unit_factor("HV", item(h, 9));
    s.system_pressure_factor = unit_factor("P", item(h, 19));
    s.atmosphere_factor =
        nv::store::atmosphere_unit_factor(unit_factor("P", item(h, nv::store::kAtmosphereUnitItem)));

    s.design_factor = static_cast<float>(number(h, 10));
    // The ranges every window that takes these items holds them to.
    if (!nv::store::design_factor_in_range(s.design_factor)) return fail(-7);

    const std::string_view flow_units = item(h, 12);
    // An energy rate (the unit table's reading of the name, in any spelling
    // it knows) is a volume by the gas's heating value: the one given, or,
    // with none, the first node's with gas properties.
    const auto flow_size = nv::units::unit_size(nv::units::UnitSet::kFlow, flow_units);
    s.flow_factor_pending = flow_size && flow_size->energy_rate && !(heating_value > 0.0f);
    s.flow_factor = s.flow_factor_pending ? static_cast<float>(flow_size->factor)
                                          : static_cast<float>(unit_factor("Q", flow_units, heating_value));
    s.node_tolerance = static_cast<float>(number(h, 11) * s.flow_factor);
    if (!(s.node_tolerance > 0.0f) ||
        (!s.flow_factor_pending && !nv::store::tolerance_in_range(s.node_tolerance)))
      return fail(-8);

    s.stall_limit = int16_item(h, 13);
    if (s.stall_limit <= 0) return fail(-9);
    s.stall_count = 0;
    s.iteration_limit = int16_item(h, 14);
    // A limit below 1 runs no iteration: what it saved would be the start
    // values, not a solution.
    if (s.iteration_limit < 1) return fail(-10);
    s.pivot_skip = number(h, 15);
    if (!nv::store::row_reduction_in_range(s.pivot_skip)) return fail(-11);
    const double damping = number(h, 16);
    if (damping < 0) return fail(-12);
    s.settle_fraction = (damping * 0.01) * (damping * 0.01);

    s.sizing_by = int16_item(h, 23);
    s.system_pressure = number(h, 20) * s.system_pressure_factor;
    s.condition_count = int16_item(h, 21);
    s.sizing_on = sizing_off ? 0 : int16_item(h, 33);
    s.temperature_on = int16_item(h, 28);
    s.compressibility_method = int16_item(h, 17);
    s.mixing_on = int16_item(h, 29);
    s.ignore_related = int16_item(h, 30);
    s.node_error_report = int16_item(h, 34);
    s.trace_lists = 1;
    s.ignore_elevation = int32_item(h, 37);
    s.exceptions_in_log = int16_item(h, 38);
    // Only the methods there are: another code would run no diversity
    // while the log and the results say it did.
    if (!nv::store::diversity_method_known(number(h, 42))) return fail(NV_CALC_HEADER_DIVERSITY_METHOD);
    s.diversity_method = int16_item(h, 42);
    s.reset_unknown = int16_item(h, 44);
    s.max_velocity = static_cast<float>(number(h, 45) * unit_factor("VEL", item(h, 46)));
    s.sizing_facility = int16_item(h, 47);
    s.diameter_path_factor = static_cast<float>(number(h, 51));
    if (s.diameter_path_factor == 0.0f) s.diameter_path_factor = 2.5f;
    s.length_path_factor = static_cast<float>(number(h, 52));
    if (s.length_path_factor == 0.0f) s.length_path_factor = 0.15f;
    s.soil_conductivity = static_cast<float>(number(h, 59));
    s.sizing_log = int32_item(h, 101);
    s.maximum_pressure_sizing = 0;

    if (s.sizing_on != 0) {
      if (s.sizing_by == 0) return fail(-6);
      if (s.sizing_by < 0) {
        s.sizing_by = static_cast<int16_t>(-s.sizing_by);
        s.sizing_on = static_cast<int16_t>(-s.sizing_on);
      }
      if (s.sizing_by == 11 || s.sizing_by == 12) {
        s.maximum_pressure_sizing = 1;
        s.sizing_by = static_cast<int16_t>(s.sizing_by - 10);
      }
      try {
        s.condition_names.assign(11, {});
        s.condition_node.assign(11, 0);
        s.condition_psq.assign(11, 0.0);
      } catch (...) {
        return fail(-15);
      }
      // The tables hold ten conditions; more are not looked for.
      if (s.condition_count > 10) s.condition_count = 10;
      if (s.condition_count < 0) s.condition_count = 0;
      for (int k = 1; k <= s.condition_count; ++k) {
        copy_text(s.condition_names[k].data(), s.condition_names[k].size(), item(h, 69 + k).substr(0, 41));
        s.condition_psq[k] = number(h, 79 + k) * s.system_pressure_factor;
        if (s.condition_psq[k] < s.system_pressure) return fail(-14);
      }
    }

    s.heat_model = 0;
    s.joule_thomson_on = 0;
    if (s.temperature_on != 0) {
      const int16_t hm = int16_item(h, 32);
      s.heat_model = hm > 9 ? static_cast<int16_t>(hm - 10) : hm;
      s.joule_thomson_on = hm > 9 ? 1 : 0;
      s.burial_ratio = static_cast<float>(number(h, 18));
      s.heat_depth_ft = static_cast<float>(number(h, 24) * unit_factor("L", item(h, 25)));
      s.ground_temperature = temp_to_rankine(s.temperature_scale, static_cast<float>(number(h, 26)));
      s.heat_coefficient = static_cast<float>(number(h, 27));
      s.second_conductivity = static_cast<float>(number(h, 40));
      if (!(s.ground_temperature > 0.0f)) return fail(-13);
      if (s.heat_model == 2 &&
          (!(s.second_conductivity > 0) || !(s.heat_coefficient > 0) || s.heat_depth_ft < 0))
        return fail(-13);
    }

    if (s.mixing_on != 0 || s.temperature_on != 0) s.trace_lists = 0;

    if (s.compressibility_method >= 2 && s.compressibility_method <= 4) {
      std::vector<std::string> lines;
      const std::string path = std::string(model_path ? model_path : "") + ".prp";
      if (!read_properties_file(path, lines)) return fail(-5);
      if (s.compressibility_method == 4) {
        FileComposition percent{};
        for (int line = 2; line <= 25; ++line) percent[line] = leading_number(lines[line]);
        if (!setup_detail(percent)) return fail(-5);
      } else {
        read_gross_inputs(s, lines);
        forget_gross();
      }
    }
    return 0;
  } catch (...) {
    return fail(-15);
  }
}
