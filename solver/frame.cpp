// Frame of the solver: the one state struct, the calculation-library
// binding, base conditions, table addresses and the release exports.
// Called by the program's solve driver; every other file reads state().
#include <cstring>
#include <string_view>

#include "platform/export.h"
#include "solver/nv10calc.h"
#include "solver/state.h"
#include "solver/units.h"

namespace nv::solver {

State& state() {
  static State s;
  return s;
}

void free_node_arrays() {
  State& s = state();
  release(s.own_nodes);
  s.node_records = nullptr;
  release(s.node_column);
  release(s.column_node);
  release(s.node_kind);
  release(s.row_first);
  release(s.row_last);
  release(s.node_heating_value);
  release(s.node_gas_source);
  release(s.node_psq);
  release(s.zero_pressure_nodes);
  s.not_finite_node = s.not_finite_link = 0;
  release(s.zero_patm_nodes);
  release(s.unlisted_size_codes);
  release(s.size_notices);
  release(s.node_patm);
  release(s.node_load);
  release(s.node_external_load);
  release(s.node_gravity);
  release(s.node_heat_ratio);
  release(s.node_viscosity);
  release(s.node_temperature);
  release(s.node_elevation);
  release(s.node_link_count);
  release(s.node_links);
  release(s.node_neighbours);
  release(s.node_no_start_pressure);
  release(s.trace_nodes);
  release(s.trace_node_links);
  release(s.node_on_sized_path);
  release(s.saved_psq);
  release(s.node_min_psq);
  release(s.node_sizing_mark);
  release(s.saved_flow);
  s.node_count = 0;
  s.unknown_count = 0;
  s.columns_ready = false;
}

void free_pipe_arrays() {
  State& s = state();
  release(s.own_links);
  s.link_records = nullptr;
  release(s.link_from);
  release(s.link_to);
  release(s.link_code);
  release(s.link_flow);
  release(s.link_conductance);
  release(s.link_exponent);
  release(s.link_auxiliary);
  release(s.link_reynolds_factor);
  release(s.link_setting);
  release(s.link_temperature);
  release(s.link_inverse_z);
  release(s.link_mix_gravity);
  release(s.link_mix_viscosity);
  release(s.link_diameter);
  release(s.link_length);
  release(s.link_wall_thickness);
  release(s.link_heat_coefficient);
  release(s.trace_links);
  release(s.link_candidate);
  release(s.link_sizing_group);
  release(s.link_facility);
  release(s.link_sizable);
  release(s.code_coefficient);
  release(s.code_exponent);
  release(s.regulator_list);
  release(s.check_valve_list);
  release(s.compressor_list);
  release(s.candidate_diameter);
  release(s.candidate_efficiency);
  release(s.candidate_cost);
  release(s.candidate_row);
  release(s.candidate_group);
  s.regulator_count = s.check_valve_count = s.compressor_count = 0;
  s.converted_inlets = 0;
  s.link_count = 0;
  s.link_display = nullptr;
  s.columns_ready = false;
}

void free_header_arrays() {
  State& s = state();
  release(s.condition_names);
  release(s.condition_node);
  release(s.condition_psq);
}

void free_solve_arrays() {
  State& s = state();
  release(s.node_settled);
  release(s.rhs);
  release(s.work_row);
  release(s.link_slope);
  release(s.upper);
  release(s.upper_offset);
  release(s.link_done);
  s.sparse.reset();
  release(s.sparse_assembled);
}

void reset_state(bool everything) {
  free_solve_arrays();
  free_header_arrays();
  free_node_arrays();
  free_pipe_arrays();
  free_detail_state();
  State& s = state();
  if (everything) {
    s.~State();
    new (&s) State();
  }
}

namespace {

template <class Row>
const void* set_table(TableSlot<Row>& slot, const void* rows, int16_t count) {
  release(slot.own);
  slot.rows = static_cast<const Row*>(rows);
  slot.count = rows ? count : 0;
  return rows;
}

}  // namespace
}  // namespace nv::solver

using namespace nv::solver;

NV_EXPORT int32_t SetKVDll(void) {
  if (state().calc_library.is_open()) return 0;
  return NvLoadKVDll("libkv50_calcs.so");
}

// Binds the calculation library from a given file (tests bind stand-ins).
NV_EXPORT int32_t NvLoadKVDll(const char* file_name) {
  try {
    State& s = state();
    s.calc_library.close();
    s.calc_reg = nullptr;
    s.calc_comp = nullptr;
    s.calc_pave = nullptr;
    if (!file_name || !s.calc_library.open(file_name, nv::platform::this_module())) return -1;
    s.calc_reg = s.calc_library.bind<CalcRegFn>("CalcReg_");
    s.calc_comp = s.calc_library.bind<CalcCompFn>("CalcComp_");
    s.calc_pave = s.calc_library.bind<CalcPaveFn>("CalcPave");
    return 0;
  } catch (...) {
    return -1;
  }
}

NV_EXPORT int32_t SetBaseCond(float base_pressure, float base_temperature, const char* pressure_units,
                              const char* temperature_units, const char* viscosity_units,
                              const char* heating_value_units) {
  try {
    State& s = state();
    s.base_cond_pressure = base_pressure;
    s.base_cond_temperature = base_temperature;
    const char* names[4] = {pressure_units, temperature_units, viscosity_units, heating_value_units};
    for (int i = 0; i < 4; ++i) s.unit_names[i] = names[i] ? std::string(names[i]).substr(0, 256) : "";
    // The scale by the one unit table, as the header's item 3 is read.
    s.temperature_scale = static_cast<int16_t>(unit_factor("T", s.unit_names[1]));
    return 0;
  } catch (...) {
    return -1;
  }
}

NV_EXPORT const void* SetPLutAddress(const void* rows, const void* key_index, int16_t count) {
  State& s = state();
  release(s.own_pipe_keys);
  s.pipe_key_index = static_cast<const PPType*>(key_index);
  return set_table(s.pipe, rows, count);
}
NV_EXPORT const void* SetRLutAddress(const void* rows, int16_t count) {
  return set_table(state().regulator, rows, count);
}
NV_EXPORT const void* SetCLutAddress(const void* rows, int16_t count) {
  return set_table(state().compressor, rows, count);
}
NV_EXPORT const void* SetVLutAddress(const void* rows, int16_t count) {
  return set_table(state().valve, rows, count);
}
NV_EXPORT const void* SetWLutAddress(const void* rows, int16_t count) {
  return set_table(state().well, rows, count);
}
NV_EXPORT const void* SetFLutAddress(const void* rows, int16_t count) {
  return set_table(state().fitting, rows, count);
}
NV_EXPORT const void* SetHdrAddress(const void* header) {
  state().header = static_cast<const char*>(header);
  return header;
}

NV_EXPORT int32_t FreeNodeArrays(void) {
  free_node_arrays();
  return 1;
}
NV_EXPORT int32_t FreePipeArrays(void) {
  free_pipe_arrays();
  return 1;
}
NV_EXPORT int32_t FreeHeaderArrays(void) {
  free_header_arrays();
  return 1;
}
NV_EXPORT int32_t FreeAGA8(void) {
  free_detail_state();
  return -1;
}

NV_EXPORT int32_t FreeLut(void) {
  State& s = state();
  set_table(s.fitting, nullptr, 0);
  set_table(s.regulator, nullptr, 0);
  set_table(s.valve, nullptr, 0);
  set_table(s.well, nullptr, 0);
  set_table(s.compressor, nullptr, 0);
  return 1;
}

namespace {

template <class T>
double element(const std::vector<T>& v, int32_t i, int32_t* found) {
  if (i < 0 || static_cast<size_t>(i) >= v.size()) return 0.0;
  *found = 1;
  return static_cast<double>(v[static_cast<size_t>(i)]);
}

}  // namespace

NV_EXPORT int32_t NvCalcSolvePath(int32_t mode) {
  State& s = state();
  const int32_t previous = s.solve_path_mode;
  if (mode >= 0 && mode <= 3) s.solve_path_mode = mode;
  return previous;
}

NV_EXPORT double NvCalcInspect(const char* array_name, int32_t index, int32_t* found) {
  int32_t dummy = 0;
  if (!found) found = &dummy;
  *found = 0;
  if (!array_name) return 0.0;
  const State& s = state();
  const std::string_view n(array_name);
  auto scalar = [&](double v) {
    *found = 1;
    return v;
  };
  if (n == "UnknownCount") return scalar(s.unknown_count);
  if (n == "MaxRowLength") return scalar(s.max_row_length);
  if (n == "MaxBandWidth") return scalar(s.max_band_width);
  if (n == "StallCount") return scalar(s.stall_count);
  if (n == "TraceLists") return scalar(s.trace_lists);
  if (n == "NodeTolerance") return scalar(s.node_tolerance);
  if (n == "FlowFactor") return scalar(s.flow_factor);
  // The header's unit factors as the last preparation read them.
  if (n == "LengthFactor") return scalar(s.length_factor);
  if (n == "ViscosityFactor") return scalar(s.viscosity_factor);
  if (n == "EfficiencyFactor") return scalar(s.efficiency_factor);
  if (n == "HeatingValueFactor") return scalar(s.heating_value_factor);
  if (n == "SystemPressureFactor") return scalar(s.system_pressure_factor);
  if (n == "SettleFraction") return scalar(s.settle_fraction);
  if (n == "BasePressure") return scalar(s.base_pressure);
  if (n == "BaseTemperature") return scalar(s.base_temperature);
  if (n == "TemperatureScale") return scalar(s.temperature_scale);
  if (n == "SizingOn") return scalar(s.sizing_on);
  if (n == "SizingBy") return scalar(s.sizing_by);
  if (n == "MaximumPressureSizing") return scalar(s.maximum_pressure_sizing);
  if (n == "DiameterPathFactor") return scalar(s.diameter_path_factor);
  if (n == "LengthPathFactor") return scalar(s.length_path_factor);
  if (n == "StallLimit") return scalar(s.stall_limit);
  if (n == "IterationLimit") return scalar(s.iteration_limit);
  if (n == "PivotSkip") return scalar(s.pivot_skip);
  if (n == "CompressibilityMethod") return scalar(s.compressibility_method);
  if (n == "SystemPressure") return scalar(s.system_pressure);
  if (n == "ConditionCount") return scalar(s.condition_count);
  if (n == "DesignFactor") return scalar(s.design_factor);
  if (n == "LowestPsq") return scalar(s.lowest_psq);
  if (n == "MeanPatm") return scalar(s.mean_patm);
  if (n == "MaxVelocity") return scalar(s.max_velocity);
  if (n == "GroundTemperature") return scalar(s.ground_temperature);
  if (n == "HeatModel") return scalar(s.heat_model);
  if (n == "JouleThomsonOn") return scalar(s.joule_thomson_on);
  if (n == "LargestError") return scalar(s.largest_error);
  if (n == "UpperSize") return scalar(static_cast<double>(s.upper.size()));
  if (n == "SolvePath") return scalar(s.solve_path);
  if (n == "EnvelopeCost") return scalar(s.envelope_cost);
  if (n == "EnvelopeDoubles") return scalar(s.envelope_doubles);
  if (n == "SparsePasses") return scalar(s.sparse_passes);
  if (n == "FallbackPasses") return scalar(s.fallback_passes);
  if (n == "LuPasses") return scalar(s.lu_passes);
  if (n == "ReusedFactorPasses") return scalar(s.reused_factor_passes);
  if (n == "LinearStart") return scalar(s.linear_start);
  if (n == "AssembleSeconds") return scalar(s.assemble_seconds);
  if (n == "FactorSeconds") return scalar(s.factor_seconds);
  if (n == "AnalyseSeconds") return scalar(s.analyse_seconds);
  if (n == "FactorOrdering") return scalar(s.factor_ordering);
  if (n == "FactorNonzeros") return scalar(s.factor_nonzeros);
  if (n == "FactorFlops") return scalar(s.factor_flops);
  if (n == "NodeColumn") return element(s.node_column, index, found);
  if (n == "ColumnNode") return element(s.column_node, index, found);
  if (n == "NodeKind") return element(s.node_kind, index, found);
  if (n == "RowFirst") return element(s.row_first, index, found);
  if (n == "RowLast") return element(s.row_last, index, found);
  if (n == "NodePsq") return element(s.node_psq, index, found);
  if (n == "NodePatm") return element(s.node_patm, index, found);
  if (n == "NodeLoad") return element(s.node_load, index, found);
  if (n == "NodeExternalLoad") return element(s.node_external_load, index, found);
  if (n == "NodeGravity") return element(s.node_gravity, index, found);
  if (n == "NodeHeatRatio") return element(s.node_heat_ratio, index, found);
  if (n == "NodeViscosity") return element(s.node_viscosity, index, found);
  if (n == "NodeHeatingValue") return element(s.node_heating_value, index, found);
  if (n == "NodeTemperature") return element(s.node_temperature, index, found);
  if (n == "NodeElevation") return element(s.node_elevation, index, found);
  if (n == "NodeGasSource") return element(s.node_gas_source, index, found);
  if (n == "NodeLinkCount") return element(s.node_link_count, index, found);
  if (n == "NodeNoStartPressure") return element(s.node_no_start_pressure, index, found);
  if (n == "NodeMinPsq") return element(s.node_min_psq, index, found);
  if (n == "ConditionNode") return element(s.condition_node, index, found);
  if (n == "ConditionPsq") return element(s.condition_psq, index, found);
  if (n == "LinkFrom") return element(s.link_from, index, found);
  if (n == "LinkTo") return element(s.link_to, index, found);
  if (n == "LinkCode") return element(s.link_code, index, found);
  if (n == "LinkFlow") return element(s.link_flow, index, found);
  if (n == "LinkConductance") return element(s.link_conductance, index, found);
  if (n == "LinkExponent") return element(s.link_exponent, index, found);
  if (n == "LinkAuxiliary") return element(s.link_auxiliary, index, found);
  if (n == "LinkReynoldsFactor") return element(s.link_reynolds_factor, index, found);
  if (n == "LinkSetting") return element(s.link_setting, index, found);
  if (n == "LinkTemperature") return element(s.link_temperature, index, found);
  if (n == "LinkInverseZ") return element(s.link_inverse_z, index, found);
  if (n == "LinkMixGravity") return element(s.link_mix_gravity, index, found);
  if (n == "LinkMixViscosity") return element(s.link_mix_viscosity, index, found);
  if (n == "LinkSizable") return element(s.link_sizable, index, found);
  if (n == "LinkCandidate") return element(s.link_candidate, index, found);
  if (n == "TraceLinks") return element(s.trace_links, index, found);
  if (n == "CodeCoefficient") return element(s.code_coefficient, index, found);
  if (n == "CodeExponent") return element(s.code_exponent, index, found);
  if (n == "RegulatorList") return element(s.regulator_list, index, found);
  if (n == "CheckValveList") return element(s.check_valve_list, index, found);
  if (n == "CompressorList") return element(s.compressor_list, index, found);
  if (n == "CandidateDiameter") return element(s.candidate_diameter, index, found);
  if (n == "CandidateGroup") return element(s.candidate_group, index, found);
  if (n == "CandidateRow") return element(s.candidate_row, index, found);
  if (n == "Rhs") return element(s.rhs, index, found);
  return 0.0;
}
