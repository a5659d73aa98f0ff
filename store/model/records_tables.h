// Records of the model store that the solver reads in place through the
// addresses the store hands out: the six property-table rows with the pipe
// key index, the relate-index record and the header block.
//
// Both libraries compile against these definitions, so a field change here
// is a change to both. Texts are NUL-terminated within their widths; every
// byte a reader does not fill is zero. Natural alignment: the offsets below
// are checked so that a change in layout cannot slip through unnoticed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nv::store {

// ---------------------------------------------------------------- header

inline constexpr int kHdrItems = 201;     // items 0 to 200
inline constexpr int kHdrItemSize = 257;  // 256 characters and the end mark

// The header block: item i begins at byte i * 257.
struct Hdr {
  char item[kHdrItems][kHdrItemSize];
};

// ---------------------------------------------------------- relate index

struct Rdx {
  char key[41];    // at most 40 characters (matched against a node name)
  char text[257];  // at most 256 characters
  char value[41];  // at most 40 characters
};

// ------------------------------------------------------- property tables
// Dimensions and pressures are held in base units (inches, feet, psi);
// row 0 of every table is all zero and holds no entry.

struct PLut {
  char size_type_code[41];  // the key
  float wall_thickness;
  float outside_diameter;
  float inside_diameter;
  float roughness;
  float efficiency;  // a fraction (the file holds a percentage)
  float cost_per_length;
  float smys;  // psi
  int16_t use_when_sizing;
  float dimension_factor;  // inches per one dimension unit
  char dimension_units[11];
  int16_t sizing_group;
  int16_t display;
  char stress_units[11];
  int32_t pipe_line_color;
  int16_t pipe_line_style;
  int16_t pipe_line_thickness;
  char part_number[21];
  char description[81];
  char reference[81];
  char extra_text_1[21];
  char extra_text_2[21];
  char spec_document[41];
  char extra_text_3[41];
  int16_t equation;  // pipe flow equation code; 0 the pipe's own
};

// Sorted key index beside the pipe rows.
struct PPType {
  char key[40];  // NUL-padded, not terminated when 40 long
  int16_t row;   // row of the pipe table
};

struct RLut {
  int16_t display;
  char key[41];  // right-trimmed
  int16_t equation;
  float capacity_coefficient;  // Cg, K or Cv by equation
  float equation_parameter_1;
  float equation_parameter_2;
  float regulator_parameter_4;
  float regulator_parameter_5;
  float minimum_differential;  // psi
  char pressure_units[11];     // units of the minimum differential in the file
  float reserved_value;
  float droop;  // a fraction (the file holds a percentage)
  char regulator_text[11];
};

struct CLut {
  char key[41];
  int16_t equation;  // compressor method code
  float parameter_1;
  float parameter_2;
  float parameter_3;
  float fuel_consumption;  // in base fuel-rate units
  float rated_power;
  char fuel_units[11];
  char power_units[11];
  int16_t display;
  float reserved_value;
};

struct VLut {
  char key[41];  // right-trimmed
  int16_t equation;
  float equivalent_d;  // inches
  float valve_factor;
  float parameter_1;
  int16_t display;
  float reserved_value;
};

struct WLut {
  char key[21];  // the first 20 characters of the file's key
  float well_parameter_1;
  float well_parameter_2;
  int16_t display;
  float reserved_value;
};

// Fitting rows. What the two method values hold depends on the fitting type
// (the pressure-drop method): an equivalent length (feet) and diameter
// (inches), a K or Cv factor, an equation exponent and constant, or a fixed
// pressure drop (psi) in `Diameter`.
struct FLut {
  char key[41];
  float equivalent_length;
  float diameter;
  float fitting_value_a;  // roughness, inches
  float fitting_value_b;  // efficiency, a fraction
  char diameter_units[11];
  char length_units[11];
  char fitting_text_a[21];   // sizing type
  int16_t fitting_number_a;  // sizing group
  float fitting_value_c;     // smallest pipe inside diameter it fits
  float fitting_value_d;     // largest pipe inside diameter it fits
  int16_t display;
  char fitting_text_b[21];   // part number
  char fitting_text_c[81];   // description
  int16_t fitting_type;      // pressure-drop method
  int16_t fitting_number_b;  // symbol style
  float fitting_value_e;     // cost of one fitting
};

// ----------------------------------------------------------- layout checks

static_assert(sizeof(Hdr) == 201 * 257);
static_assert(sizeof(Rdx) == 339);
static_assert(offsetof(Rdx, text) == 41 && offsetof(Rdx, value) == 298);

static_assert(sizeof(PPType) == 42 && offsetof(PPType, row) == 40);

static_assert(offsetof(PLut, wall_thickness) == 44);
static_assert(offsetof(PLut, outside_diameter) == 48);
static_assert(offsetof(PLut, inside_diameter) == 52);
static_assert(offsetof(PLut, roughness) == 56);
static_assert(offsetof(PLut, efficiency) == 60);
static_assert(offsetof(PLut, cost_per_length) == 64);
static_assert(offsetof(PLut, smys) == 68);
static_assert(offsetof(PLut, use_when_sizing) == 72);
static_assert(offsetof(PLut, dimension_factor) == 76);
static_assert(offsetof(PLut, sizing_group) == 92);
static_assert(offsetof(PLut, display) == 94);
static_assert(offsetof(PLut, pipe_line_color) == 108);
static_assert(offsetof(PLut, equation) == 424);
static_assert(sizeof(PLut) == 428);

static_assert(offsetof(RLut, key) == 2);
static_assert(offsetof(RLut, equation) == 44);
static_assert(offsetof(RLut, capacity_coefficient) == 48);
static_assert(offsetof(RLut, equation_parameter_1) == 52);
static_assert(offsetof(RLut, minimum_differential) == 68);
static_assert(offsetof(RLut, reserved_value) == 84);
static_assert(offsetof(RLut, droop) == 88);
static_assert(sizeof(RLut) == 104);

static_assert(offsetof(CLut, equation) == 42);
static_assert(offsetof(CLut, parameter_1) == 44);
static_assert(offsetof(CLut, fuel_consumption) == 56);
static_assert(offsetof(CLut, rated_power) == 60);
static_assert(offsetof(CLut, display) == 86);
static_assert(offsetof(CLut, reserved_value) == 88);
static_assert(sizeof(CLut) == 92);

static_assert(offsetof(VLut, equation) == 42);
static_assert(offsetof(VLut, equivalent_d) == 44);
static_assert(offsetof(VLut, valve_factor) == 48);
static_assert(offsetof(VLut, parameter_1) == 52);
static_assert(offsetof(VLut, display) == 56);
static_assert(sizeof(VLut) == 64);

static_assert(offsetof(WLut, well_parameter_1) == 24);
static_assert(offsetof(WLut, well_parameter_2) == 28);
static_assert(offsetof(WLut, display) == 32);
static_assert(sizeof(WLut) == 40);

static_assert(offsetof(FLut, equivalent_length) == 44);
static_assert(offsetof(FLut, diameter) == 48);
static_assert(offsetof(FLut, fitting_value_a) == 52);
static_assert(offsetof(FLut, fitting_value_b) == 56);
static_assert(offsetof(FLut, fitting_number_a) == 104);
static_assert(offsetof(FLut, fitting_value_c) == 108);
static_assert(offsetof(FLut, display) == 116);
static_assert(offsetof(FLut, fitting_type) == 220);
static_assert(offsetof(FLut, fitting_value_e) == 224);
static_assert(sizeof(FLut) == 228);

}  // namespace nv::store
