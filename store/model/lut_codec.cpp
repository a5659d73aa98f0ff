// Property-table records to rows, shared by the store's and the solver's
// table readers.
#include "store/model/lut_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "store/model/header_io.h"
#include "store/model/table_code.h"
#include "store/model/unit_table.h"

namespace nv::store {

double unit_factor(const char* unit_set, const char* unit) {
  return nv::units::unit_factor(unit_set, unit ? unit : "", 0.0);
}

FittingFactors fitting_factors(int16_t fitting_type, const char* diameter_units, const char* length_units) {
  switch (fitting_type) {
    case 52:  // K factor and an equivalent diameter
      return {1.0, unit_factor("DUS", diameter_units)};
    case 53:  // Cv factor
    case 54:  // equation exponent and constant
    case 56:
      return {1.0, 1.0};
    case 55:  // a fixed pressure drop in the pressure units
      return {0.0, unit_factor("PUS", diameter_units)};
    default:  // equivalent length and diameter
      return {unit_factor("LUS", length_units), unit_factor("DUS", diameter_units)};
  }
}

namespace {

// Counts are 16-bit: the solver and the program hold them so.
constexpr int32_t kMaxCount = 32767;

float f32(const unsigned char* rec, std::size_t off) { return read_le<float>(rec + off); }
int16_t i16(const unsigned char* rec, std::size_t off) { return read_le<int16_t>(rec + off); }
int32_t i32(const unsigned char* rec, std::size_t off) { return read_le<int32_t>(rec + off); }

}  // namespace

void decode_row(const unsigned char* rec, PLut& row) {
  fixed_text(rec, 40, row.size_type_code);
  row.dimension_factor = f32(rec, 70);
  float dim = row.dimension_factor;
  row.wall_thickness = f32(rec, 40) * dim;
  row.outside_diameter = f32(rec, 44) * dim;
  row.inside_diameter = f32(rec, 48) * dim;
  row.roughness = f32(rec, 52) * dim;
  row.efficiency = f32(rec, 56) * 0.01f;
  row.cost_per_length = f32(rec, 60);
  row.use_when_sizing = i16(rec, 68);
  fixed_text(rec + 74, 10, row.dimension_units);
  row.sizing_group = i16(rec, 84);
  row.display = i16(rec, 86);
  fixed_text(rec + 88, 10, row.stress_units);
  row.smys = static_cast<float>(f32(rec, 64) * unit_factor("PUS", row.stress_units));
  row.pipe_line_color = i32(rec, 98);
  row.pipe_line_style = i16(rec, 102);
  row.pipe_line_thickness = i16(rec, 104);
  fixed_text(rec + 106, 20, row.part_number);
  fixed_text(rec + 126, 80, row.description);
  fixed_text(rec + 206, 80, row.reference);
  fixed_text(rec + 286, 20, row.extra_text_1);
  fixed_text(rec + 306, 20, row.extra_text_2);
  fixed_text(rec + 326, 40, row.spec_document);
  fixed_text(rec + 366, 40, row.extra_text_3);
  row.equation = i16(rec, 406);
}

void decode_row(const unsigned char* rec, RLut& row) {
  fixed_text(rec, 40, row.key);
  TrimRight(row.key);
  row.equation = i16(rec, 40);
  row.capacity_coefficient = f32(rec, 116);
  row.equation_parameter_1 = f32(rec, 120);
  if (row.equation == 0 && row.equation_parameter_1 == 0) row.equation_parameter_1 = 35;
  row.equation_parameter_2 = f32(rec, 124);
  row.regulator_parameter_4 = f32(rec, 128);
  row.regulator_parameter_5 = f32(rec, 132);
  fixed_text(rec + 140, 10, row.pressure_units);
  row.minimum_differential = static_cast<float>(f32(rec, 136) * unit_factor("PUS", row.pressure_units));
  row.display = i16(rec, 150);
  row.droop = f32(rec, 416) / 100.0f;
  fixed_text(rec + 420, 10, row.regulator_text);
}

void decode_row(const unsigned char* rec, CLut& row) {
  fixed_text(rec, 40, row.key);
  row.equation = i16(rec, 40);
  row.parameter_1 = f32(rec, 42);
  row.parameter_2 = f32(rec, 46);
  row.parameter_3 = f32(rec, 50);
  fixed_text(rec + 62, 10, row.fuel_units);
  row.fuel_consumption = static_cast<float>(f32(rec, 54) * unit_factor("FUEL", row.fuel_units));
  row.rated_power = f32(rec, 58);
  fixed_text(rec + 72, 10, row.power_units);
  row.display = i16(rec, 82);
}

void decode_row(const unsigned char* rec, VLut& row) {
  fixed_text(rec, 40, row.key);
  TrimRight(row.key);
  row.equation = i16(rec, 40);
  char d_units[11];
  fixed_text(rec + 46, 10, d_units);
  row.equivalent_d = static_cast<float>(f32(rec, 42) * unit_factor("DUS", d_units));
  row.valve_factor = f32(rec, 56);
  row.parameter_1 = f32(rec, 60);
  if (row.equation == 0 && row.parameter_1 == 0) row.parameter_1 = 35;
  row.display = i16(rec, 78);
}

void decode_row(const unsigned char* rec, WLut& row) {
  fixed_text(rec, 20, row.key);  // only the first 20 characters are kept
  row.well_parameter_1 = f32(rec, 42);
  row.well_parameter_2 = f32(rec, 46);
  row.display = i16(rec, 58);
}

void decode_row(const unsigned char* rec, FLut& row) {
  fixed_text(rec, 40, row.key);
  fixed_text(rec + 56, 10, row.diameter_units);
  fixed_text(rec + 66, 10, row.length_units);
  row.fitting_type = i16(rec, 428);
  FittingFactors fac = fitting_factors(row.fitting_type, row.diameter_units, row.length_units);
  row.equivalent_length = static_cast<float>(f32(rec, 40) * fac.length);
  row.diameter = static_cast<float>(f32(rec, 44) * fac.diameter);
  row.fitting_value_a = static_cast<float>(f32(rec, 48) * unit_factor("DUS", row.diameter_units));
  row.fitting_value_b = f32(rec, 52) * 0.01f;
  fixed_text(rec + 136, 20, row.fitting_text_a);
  row.fitting_number_a = i16(rec, 156);
  row.fitting_value_c = f32(rec, 158);
  row.fitting_value_d = f32(rec, 162);
  row.display = i16(rec, 166);
  fixed_text(rec + 168, 20, row.fitting_text_b);
  fixed_text(rec + 188, 80, row.fitting_text_c);
  row.fitting_number_b = i16(rec, 430);
  row.fitting_value_e = f32(rec, 432);
}

namespace {

template <class... F>
bool all_finite(F... v) {
  return (std::isfinite(v) && ...);
}

// A pipe row's inside diameter of 0 or less is not refused here: the solver
// refuses a pipe of such a row by name, and a negative one stands for the
// code's own number.
RowFault row_fault(const PLut& r) {
  return all_finite(r.wall_thickness, r.outside_diameter, r.inside_diameter, r.roughness, r.efficiency,
                    r.cost_per_length, r.smys, r.dimension_factor)
             ? RowFault::none
             : RowFault::not_finite;
}
RowFault row_fault(const RLut& r) {
  return all_finite(r.capacity_coefficient, r.equation_parameter_1, r.equation_parameter_2,
                    r.regulator_parameter_4, r.regulator_parameter_5, r.minimum_differential, r.droop)
             ? RowFault::none
             : RowFault::not_finite;
}
RowFault row_fault(const CLut& r) {
  return all_finite(r.parameter_1, r.parameter_2, r.parameter_3, r.fuel_consumption, r.rated_power)
             ? RowFault::none
             : RowFault::not_finite;
}
RowFault row_fault(const VLut& r) {
  return all_finite(r.equivalent_d, r.valve_factor, r.parameter_1) ? RowFault::none : RowFault::not_finite;
}
RowFault row_fault(const WLut& r) {
  return all_finite(r.well_parameter_1, r.well_parameter_2) ? RowFault::none : RowFault::not_finite;
}
RowFault row_fault(const FLut& r) {
  return all_finite(r.equivalent_length, r.diameter, r.fitting_value_a, r.fitting_value_b, r.fitting_value_c,
                    r.fitting_value_d, r.fitting_value_e)
             ? RowFault::none
             : RowFault::not_finite;
}

}  // namespace

// Each row is filled at the field offsets of its layout, so a stray line
// feed in a text field cuts that text but never moves a later field.
template <class Row>
int32_t read_table_file(const char* path, std::vector<Row>& rows, TableRowFault* fault) {
  using F = TableFile<Row>;
  std::vector<Row>().swap(rows);
  if (fault) *fault = TableRowFault{};
  // The largest file whose count still fits; more records than that cannot
  // be held, which the caller learns as the memory failure.
  const std::size_t max_records = static_cast<std::size_t>(kMaxCount) + (F::header_record ? 1 : 0);
  std::vector<unsigned char> bytes;
  bool too_big = false;
  if (!read_binary_file(path, bytes, (max_records + 1) * F::record_bytes - 1, &too_big)) return -1;
  if (too_big) return F::memory_code;
  const std::size_t n = bytes.size() / F::record_bytes;  // a partial last record is ignored
  if (n == 0) return -2;
  try {
    rows.assign(n + 1, Row{});
  } catch (const std::bad_alloc&) {
    std::vector<Row>().swap(rows);
    return F::memory_code;
  }
  for (std::size_t k = 2; k <= n; ++k) {
    decode_row(bytes.data() + (k - 1) * F::record_bytes, rows[k - 1]);
    const RowFault f = row_fault(rows[k - 1]);
    if (f == RowFault::none) continue;
    if (fault) *fault = {f, static_cast<int32_t>(k - 1)};
    std::vector<Row>().swap(rows);
    return kTableRowRefused;
  }
  return static_cast<int32_t>(F::header_record ? n - 1 : n);
}

void fill_pipe_index(const PLut* rows, int32_t count, PPType* index) {
  for (int32_t k = 1; k <= count; ++k) {
    table_index_key(rows[k].size_type_code, sizeof rows[k].size_type_code, index[k].key);
    index[k].row = static_cast<int16_t>(k);
  }
  if (count > 0)
    std::stable_sort(index + 1, index + 1 + count, [](const PPType& a, const PPType& b) {
      return std::memcmp(a.key, b.key, sizeof a.key) < 0;
    });
}

template int32_t read_table_file(const char*, std::vector<PLut>&, TableRowFault*);
template int32_t read_table_file(const char*, std::vector<RLut>&, TableRowFault*);
template int32_t read_table_file(const char*, std::vector<CLut>&, TableRowFault*);
template int32_t read_table_file(const char*, std::vector<VLut>&, TableRowFault*);
template int32_t read_table_file(const char*, std::vector<WLut>&, TableRowFault*);
template int32_t read_table_file(const char*, std::vector<FLut>&, TableRowFault*);

}  // namespace nv::store
