// All of one solve's state, shared by every file of the solver.
//
// The library solves one model at a time, so the state is one struct held by
// the library (state()); reset_state() puts it back to the loaded state.
// Working arrays are indexed from 1 with count + 1 elements; an empty vector
// stands for an array that does not exist.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "solver/sparse.h"
#include "store/model/field_ranges.h"
#include "store/model/records.h"

namespace nv::solver {

using nv::store::CLut;
using nv::store::FLut;
using nv::store::PLut;
using nv::store::PPType;
using nv::store::Rdx;
using nv::store::RLut;
using nv::store::VLut;
using nv::store::WLut;

inline constexpr int kMaxLinksPerNode = 6;
inline constexpr int kDeviceListCapacity = 100;
// ReadPipeData's code for a model with more regulators, check valves or
// compressors than the device lists hold.
inline constexpr int32_t kTooManyDevices = -30;
inline constexpr int kCodeTableSize = 100;

// Node kinds.
enum NodeKindCode : int16_t {
  kFixed = 0,
  kFixedLoadSolved = 1,
  kSolved = 2,
  kSolvedLoadSolved = 3,
  kTraced = 5,
  kRegOutletSolved = 7,
  kHeld = 8,
  kIsolated = 9,
  kCompressorInlet = 10,
  kFreeShut = 11,
};

// Entry points of the calculation library, bound by name (never linked);
// the forms of its by-value exports.
using CalcRegFn = double (*)(int16_t mode, int16_t eq_code, int16_t alt_eq_code, float coef, float eq_parm1,
                             float eq_parm2, float unused1, float unused2, float min_dp, double flow,
                             double p_in, double p_out, float unused3, float temp, float base_press,
                             float base_temp, float sg, float unused4, float k_ratio, float z_factor,
                             int16_t* flow_state, const char* ignored);
using CalcCompFn = double (*)(int32_t mode, int32_t method, double q, float p1, float p2, float temp,
                              float eff, float hp, float z, float base_press, float base_temp, float k_ratio,
                              float c1, float c2, float c3);
using CalcPaveFn = float (*)(float p1, float p2);

struct GrossState {
  double x_co2 = 0, x_n2 = 0, heating_value = 0, gravity = 0;
  double reference_pressure = 0, reference_temperature = 288.70557, base_temperature_k = 0;
  double air_density = 0;
};

struct DetailState;  // compressibility.cpp

// One customer reduced to what the load diversity needs.
struct DiversityCustomer {
  int16_t units = 0;
  int16_t type = 0;  // 0 fixed load (m3/h), 1 to 4 the diversity classes (load per unit)
  float load = 0;
  int32_t link = 0;
};

// Diversity statistics of one link: its own customers, and everything
// beyond it once CalcDiversity has swept the network.
struct LinkDiversity {
  int32_t count = 0, capacity = 0;
  std::vector<int32_t> list;  // customer entries, 1-based
  double mean = 0, variance = 0, fixed = 0, linear = 0;
  double downstream_mean = 0, downstream_variance = 0, downstream_linear = 0;
  float share = 0;
};

// Tables handed over by address, or read by the solver itself.
template <class Row>
struct TableSlot {
  const Row* rows = nullptr;
  int16_t count = 0;
  std::vector<Row> own;  // filled only by the solver's own readers
};

struct State {
  // Calculation library.
  nv::platform::Library calc_library;
  CalcRegFn calc_reg = nullptr;
  CalcCompFn calc_comp = nullptr;
  CalcPaveFn calc_pave = nullptr;

  // Base conditions.
  float base_cond_pressure = 0, base_cond_temperature = 0;
  std::string unit_names[4];
  int16_t temperature_scale = 0;

  // Property tables.
  TableSlot<PLut> pipe;
  const PPType* pipe_key_index = nullptr;
  std::vector<PPType> own_pipe_keys;
  TableSlot<RLut> regulator;
  TableSlot<CLut> compressor;
  TableSlot<VLut> valve;
  TableSlot<WLut> well;
  TableSlot<FLut> fitting;

  // Header values.
  const char* header = nullptr;
  int16_t design_method = 0;
  float base_pressure = 0, base_temperature = 0;
  double length_factor = 1, viscosity_factor = 1, efficiency_factor = 1, heating_value_factor = 1;
  int16_t sizing_method = 0;
  double system_pressure_factor = 1;
  // Psi per unit of a node's stored atmosphere: the base pressure's unit.
  double atmosphere_factor = 1;
  float design_factor = 1, flow_factor = 1, node_tolerance = 0;
  bool flow_factor_pending = false;
  int16_t stall_limit = 1, iteration_limit = 0;
  double pivot_skip = 0, settle_fraction = 0;
  int16_t compressibility_method = 0;
  double system_pressure = 0;
  int16_t condition_count = 0, sizing_by = 0, maximum_pressure_sizing = 0;
  int16_t temperature_on = 0, mixing_on = 0, ignore_related = 0, heat_model = 0, joule_thomson_on = 0,
          sizing_on = 0, node_error_report = 0;
  int32_t ignore_elevation = 0;
  int16_t exceptions_in_log = 0, diversity_method = 0, reset_unknown = 0;
  float max_velocity = 0;
  int16_t sizing_facility = 0;
  float diameter_path_factor = 2.5f, length_path_factor = 0.15f;
  float soil_conductivity = 0;
  int32_t sizing_log = 0;
  bool sizing_log_cut = false;  // the last long run's log could not be written whole
  int16_t trace_lists = 0;
  float burial_ratio = 0, heat_depth_ft = 0, ground_temperature = 0, heat_coefficient = 0,
        second_conductivity = 0;
  std::vector<std::array<char, 42>> condition_names;
  std::vector<int32_t> condition_node;
  std::vector<double> condition_psq;

  // Compressibility.
  GrossState gross;
  DetailState* detail = nullptr;

  // Nodes.
  std::string model_path;
  int32_t node_count = 0;
  int16_t nodes_by_address = 0;
  Ndt* node_records = nullptr;
  std::vector<Ndt> own_nodes;
  const Rdx* relate_records = nullptr;
  std::vector<int32_t> node_column, column_node;
  std::vector<int16_t> node_kind;
  std::vector<int32_t> row_first, row_last;
  std::vector<float> node_heating_value;
  std::vector<int32_t> node_gas_source;
  std::vector<double> node_psq;
  std::vector<float> node_patm;
  std::vector<double> node_load, node_external_load;
  std::vector<float> node_gravity, node_heat_ratio, node_viscosity, node_temperature, node_elevation;
  std::vector<uint8_t> node_link_count;
  std::vector<std::array<int32_t, kMaxLinksPerNode>> node_links, node_neighbours;
  std::vector<uint8_t> node_no_start_pressure;
  std::vector<int32_t> trace_nodes, trace_node_links;
  std::vector<uint8_t> node_on_sized_path, node_sizing_mark;
  std::vector<double> saved_psq, node_min_psq;
  int32_t unknown_count = 0;
  double lowest_psq = 0, mean_patm = 0, mean_patm_sq = 0;
  // The in-service nodes that the last results write-back found at or below
  // zero absolute pressure, in node order.
  std::vector<int32_t> zero_pressure_nodes;
  // The first node and link whose results the last SaveNV wrote as no
  // number (0 none).
  int32_t not_finite_node = 0, not_finite_link = 0;
  // The live nodes of gauge pressure that the node input gave an
  // atmosphere of 0 or less, in node order.
  std::vector<int32_t> zero_patm_nodes;
  // The pipe Size/Type Codes the last link input found in no pipe-table
  // row, trimmed, in the order met.
  std::vector<std::string> unlisted_size_codes;
  // The pipes the last link input solved on a size the tables do not give
  // them as they stand, in link order: a row of no inside diameter (its
  // code's number taken), or, in a sizing, a present size that is no
  // candidate of the pipe's group (the pipe put on the candidate `taken`,
  // whose row it is solved and saved on).
  struct SizeNotice {
    int32_t kind = 0;  // kSizeNotice* (nv10calc.h)
    int32_t link = 0;
    int16_t row = 0, taken = 0;  // pipe-table rows, 0 none
  };
  std::vector<SizeNotice> size_notices;
  // The first record the last node, link or customer input found holding a
  // value past its field's range (the store's table): its kind (1 node, 2
  // link, 3 customer; 0 none), its record and its field.
  int32_t refused_kind = 0, refused_record = 0;
  nv::store::FieldProblem refused_field;

  // Links.
  int32_t link_count = 0;
  int16_t links_by_address = 0;
  Pdt* link_records = nullptr;
  std::vector<Pdt> own_links;
  const PXY* link_display = nullptr;
  std::vector<int32_t> link_from, link_to;
  std::vector<int16_t> link_code;
  std::vector<double> link_flow;
  std::vector<float> link_conductance, link_exponent, link_auxiliary, link_reynolds_factor, link_setting,
      link_temperature;
  std::vector<double> link_inverse_z;
  std::vector<float> link_mix_gravity, link_mix_viscosity, link_diameter, link_length, link_wall_thickness;
  // Heat-transfer coefficient of the temperature models, written to the
  // link records with the results; NaN where none was computed.
  std::vector<float> link_heat_coefficient;
  std::vector<int32_t> trace_links;
  std::vector<int16_t> link_candidate, link_sizing_group, link_facility, link_sizable;
  std::vector<double> saved_flow;
  std::vector<float> code_coefficient, code_exponent;
  std::vector<int32_t> regulator_list, check_valve_list, compressor_list;
  int16_t regulator_count = 0, check_valve_count = 0, compressor_count = 0;
  int32_t device_overflow_link = 0;  // first device left out of a full list
  int32_t converted_inlets = 0;
  std::vector<float> candidate_diameter, candidate_efficiency, candidate_cost;
  std::vector<int16_t> candidate_row, candidate_group;

  // Load diversity.
  int32_t customer_count = 0;
  const Cdt* customer_records = nullptr;
  std::vector<DiversityCustomer> diversity_customers;
  std::vector<LinkDiversity> link_diversity;

  // Pipe sizing, kept between the checks of one sizing run.
  std::vector<int32_t> sizing_path;  // element 0 the count
  std::vector<float> sizing_path_drop;
  std::vector<uint8_t> sizing_reduced;
  std::vector<int16_t> remembered_candidate, group_candidate;
  int32_t last_changed_link = 0, last_critical_node = 0;
  int16_t path_rule = 0, velocity_flag = 0;

  // Iteration.
  std::vector<uint8_t> node_settled;
  std::vector<double> rhs, work_row, link_slope;
  std::vector<double> upper;          // rows of the upper factor, end to end
  std::vector<int64_t> upper_offset;  // start of row k in `upper`
  std::vector<uint8_t> link_done;
  int32_t max_row_length = 0, max_band_width = 0;
  bool columns_ready = false;  // CalcColumns ran on the data read last
  double largest_error = 0;
  int32_t largest_error_node = 0;
  int16_t stall_count = 0;

  // Sparse path, for networks whose envelope would be costly to eliminate.
  // On it the envelope arrays (WorkRow, UpperRows) stay empty unless a pass
  // falls back to the envelope elimination.
  int32_t solve_path_mode =
      0;                   // 0 by the envelope's cost, 1 envelope, 2 sparse, 3 sparse refusing factorisations
  int16_t solve_path = 0;  // of this solve: 1 envelope, 2 sparse
  std::unique_ptr<SparseSystem> sparse;
  std::vector<uint8_t> sparse_assembled;            // per column: the row was assembled in this pass
  double envelope_cost = 0;                         // multiply-adds of one envelope elimination, about
  double envelope_doubles = 0;                      // upper rows made for this solve
  double assemble_seconds = 0, factor_seconds = 0;  // sparse passes of this solve
  // The sparse Cholesky analysis: its time, the ordering kept (2 minimum
  // degree, 3 nested dissection), the factor's non-zeros and flops.
  double analyse_seconds = 0, factor_nonzeros = 0, factor_flops = 0;
  int32_t factor_ordering = 0;
  int32_t sparse_passes = 0, fallback_passes = 0, lu_passes = 0;
  int32_t reused_factor_passes = 0;  // sparse passes solved with an earlier pass's factor
  // The start from the linearised network: 0 not made, 1 kept, 2 refused
  // (no lower largest imbalance than the usual start).
  int32_t linear_start = 0;
};

State& state();
// Back to the loaded state; base conditions, tables and the library binding
// are kept unless `everything` is set.
void reset_state(bool everything);

// Releases (the solver's own arrays only; never the store's memory).
void free_node_arrays();
void free_pipe_arrays();
void free_header_arrays();
void free_solve_arrays();
void free_detail_state();

// The pipe-table row of a link's size code through the key index; 0 when
// the code is not in the table.
int16_t pipe_table_row(const State& s, const char* code);

template <class T>
void release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

// Kind tests used across the files.
inline bool is_fixed_kind(int16_t k) { return k == kFixed || k == kFixedLoadSolved; }
inline bool is_solved_kind(int16_t k) { return k == kSolved || k == kSolvedLoadSolved; }

}  // namespace nv::solver
