// The record layouts of property tables of older versions, and the current
// ones they are converted to: fixed-length records, fields without gaps,
// texts one byte a character and blank-padded, numbers little-endian. The
// upgraders and the readers of older tables share these definitions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nv::tables::legacy {

#pragma pack(push, 1)

// Fitting, valve, regulator and well tables of version 7.0 (headerless).
struct Old_Text_Record_70 {
  char name[10];
  char t10[10], t20[10], t30[10], t40[10], t50[10], t60[10];
};
// Fitting, valve and regulator tables of version 8.1 (headerless).
struct Old_Text_Record_80 {
  char name[20];
  char t20[10], t30[10], t40[10], t50[10], t60[10], t70[10];
};
// Fitting 9.1, valve, regulator and well 9.1 and 9.2.
struct Old_Text_Record_242 {
  Old_Text_Record_80 head;
  int16_t display;
  char description[80];
  char reference[80];
};

struct Old_Comp_70 {
  char code[10];
  char method[10];
  float values[5];
  char fuel_units[10], power_units[10];
};
struct Old_Comp_81 {
  char code[20];
  char method[10];
  float values[5];
  char fuel_units[10], power_units[10];
};
struct Old_Comp_9 {
  char code[20];
  char method[10];
  float values[5];
  char fuel_units[10], power_units[10];
  int16_t display;
  char description[80], reference[80];
};
struct Old_Comp_100 {
  char code[20];
  int16_t method;
  float values[5];
  char fuel_units[10], power_units[10];
  int16_t display;
  char description[80], reference[80];
  char t224[40], t264[40], t304[40];
};
struct Old_Comp_101 {
  char code[40];
  int16_t method;
  float values[5];
  char fuel_units[10], power_units[10];
  int16_t display;
  char part_number[20];
  char description[80], reference[80];
  char t264[40], product_spec[40], t344[40];
};
struct Comp_Record {
  Old_Comp_101 base;
  float cost_per_power;
};

// Pipe tables of 7.0 (64 bytes) and 8.0 (78 bytes), headerless.
struct Old_Pipe_70 {
  char code[10];
  float values[6];  // wall, outside and inside diameter, roughness, cost, SMYS
  int16_t use_when_sizing;
  float unit_factor;
  char units[10];
  float not_read;
  char stress_units[10];
};
struct Old_Pipe_80 {
  char code[20];
  float values[7];
  int16_t use_when_sizing;
  float unit_factor;
  char units[10];
  int16_t sizing_group;
  int16_t display_unread;
  char stress_units[10];
};
struct Old_Pipe_81 {
  char code[20];
  float values[7];
  int16_t use_when_sizing;
  float unit_factor;
  char units[10];
  int16_t sizing_group;
  int16_t display_unread;  // 8.1 wrote no display flag: these bytes mean nothing
  char stress_units[10];
  int32_t line_color;
  int16_t line_style, line_thickness;
};
struct Old_Pipe_9 {
  char code[20];
  float values[7];
  int16_t use_when_sizing;
  float unit_factor;
  char units[10];
  int16_t sizing_group;
  int16_t display;
  char stress_units[10];
  int32_t line_color;
  int16_t line_style, line_thickness;
  char description[80], reference[80];
};
struct Old_Pipe_100 {
  Old_Pipe_9 base;
  char t246[20], t266[10], t276[40], t316[40];
  int16_t i356;
};
struct Old_Pipe_101 {
  char code[40];
  float values[7];
  int16_t use_when_sizing;
  float unit_factor;
  char units[10];
  int16_t sizing_group;
  int16_t display;
  char stress_units[10];
  int32_t line_color;
  int16_t line_style, line_thickness;
  char part_number[20];
  char description[80], reference[80];
  char t286[20], t306[20], product_spec[40], t366[40];
  int16_t equation;
};
struct Pipe_Record {
  Old_Pipe_101 base;
  int32_t words[6];
};

struct Old_Fitting_93 {
  char code[20];
  float eq_l, eq_d, roughness, efficiency;
  char dr_units[10], length_units[10];
  char sizing_type[20];
  int16_t sizing_group;
  float min_id, max_id;
  int16_t display;
  char description[80], reference[80];
};
struct Old_Fitting_100 {
  char code[30];
  float eq_l, eq_d, roughness, efficiency;
  char dr_units[10], length_units[10];
  char sizing_type[20];
  int16_t i86;
  float min_id, max_id;
  int16_t display;
  char description[80], reference[80];
  char t258[40], t298[40];
  int16_t i338;
};
struct Fitting_Record {
  char code[40];
  float eq_l, eq_d, roughness, efficiency;
  char dr_units[10], length_units[10];
  char t76[20], t96[20], t116[20];
  char sizing_type[20];
  int16_t sizing_group;
  float min_id, max_id;
  int16_t display;
  char part_number[20];
  char description[80], reference[80];
  char product_spec[40], t388[40];
  int16_t pressure_drop_method;  // the 10.1 record ends after it (430)
  int16_t symbol_style;          // the 10.2 record ends after it (432)
  float cost_per_each;
};

struct Old_Valve_100 {
  char code[20];
  int16_t equation;
  float eq_d;
  char d_units[10];
  float valve_factor, parameter1, pressure;
  char pressure_units[10];
  int16_t display;
  char description[80], reference[80];
  char product_spec[40], t260[40];
};
struct Valve_Record {
  char code[40];
  int16_t equation;
  float eq_d;
  char d_units[10];
  float valve_factor, parameter1, pressure;
  char pressure_units[10];
  int16_t display;
  char part_number[20];
  char description[80], reference[80];
  char product_spec[40], t300[40];
  float cost_per_each;  // the 10.1 record ends before it (340)
};

struct Old_Reg_100 {
  char code[30];
  int16_t equation;
  char t32[20], t52[20], t72[10], t82[10];
  float size;
  char size_units[10];
  float valve_factor, parameter1, v114, v118, v122, min_diff_p;
  char diff_p_units[10];
  int16_t display;
  char description[80], reference[80];
  char product_spec[40], t342[40];
};
struct Reg_Record {
  char code[40];
  int16_t equation;
  char maker[20], model[20], size_text[10], short_model[10];
  float size;
  char size_units[10];
  float valve_factor, parameter1, v124, v128, v132, min_diff_p;
  char diff_p_units[10];
  int16_t display;
  char part_number[20];
  char description[80], reference[80];
  char product_spec[40], t372[40];
  float cost_per_each;  // the 10.1 record ends before it (412), 10.2 after it (416)
  float droop;
  char droop_units[10];
};

struct Old_Well_100 {
  char code[20];
  int16_t i20;
  float coefficient, exponent, v30, v34;
  int16_t display;
  char description[80], reference[80];
  char t200[40], t240[40];
};
struct Well_Record {
  char code[40];
  int16_t i40;
  float coefficient, exponent, v50, v54;
  int16_t display;
  char t60[20];
  char description[80], reference[80];
  char t240[40], t280[40];
  float v320;  // the 10.1 record ends before it (320)
};

#pragma pack(pop)

static_assert(sizeof(Old_Text_Record_80) == 80 && offsetof(Old_Text_Record_80, t70) == 70);
static_assert(sizeof(Old_Text_Record_242) == 242 && offsetof(Old_Text_Record_242, display) == 80 &&
              offsetof(Old_Text_Record_242, description) == 82 &&
              offsetof(Old_Text_Record_242, reference) == 162);
static_assert(sizeof(Old_Comp_81) == 70 && offsetof(Old_Comp_81, values) == 30 &&
              offsetof(Old_Comp_81, fuel_units) == 50 && offsetof(Old_Comp_81, power_units) == 60);
static_assert(sizeof(Old_Comp_9) == 232 && offsetof(Old_Comp_9, display) == 70 &&
              offsetof(Old_Comp_9, description) == 72 && offsetof(Old_Comp_9, reference) == 152);
static_assert(sizeof(Old_Comp_100) == 344 && offsetof(Old_Comp_100, values) == 22 &&
              offsetof(Old_Comp_100, fuel_units) == 42 && offsetof(Old_Comp_100, display) == 62 &&
              offsetof(Old_Comp_100, description) == 64 && offsetof(Old_Comp_100, t224) == 224 &&
              offsetof(Old_Comp_100, t304) == 304);
static_assert(sizeof(Old_Comp_101) == 384 && offsetof(Old_Comp_101, values) == 42 &&
              offsetof(Old_Comp_101, fuel_units) == 62 && offsetof(Old_Comp_101, display) == 82 &&
              offsetof(Old_Comp_101, part_number) == 84 && offsetof(Old_Comp_101, description) == 104 &&
              offsetof(Old_Comp_101, product_spec) == 304 && offsetof(Old_Comp_101, t344) == 344);
static_assert(sizeof(Comp_Record) == 388);
static_assert(sizeof(Old_Pipe_81) == 86 && offsetof(Old_Pipe_81, use_when_sizing) == 48 &&
              offsetof(Old_Pipe_81, unit_factor) == 50 && offsetof(Old_Pipe_81, units) == 54 &&
              offsetof(Old_Pipe_81, sizing_group) == 64 && offsetof(Old_Pipe_81, stress_units) == 68 &&
              offsetof(Old_Pipe_81, line_color) == 78 && offsetof(Old_Pipe_81, line_thickness) == 84);
static_assert(sizeof(Old_Pipe_9) == 246 && offsetof(Old_Pipe_9, display) == 66 &&
              offsetof(Old_Pipe_9, description) == 86 && offsetof(Old_Pipe_9, reference) == 166);
static_assert(sizeof(Old_Pipe_100) == 358 && offsetof(Old_Pipe_100, i356) == 356);
static_assert(sizeof(Old_Pipe_101) == 408 && offsetof(Old_Pipe_101, values) == 40 &&
              offsetof(Old_Pipe_101, use_when_sizing) == 68 && offsetof(Old_Pipe_101, units) == 74 &&
              offsetof(Old_Pipe_101, sizing_group) == 84 && offsetof(Old_Pipe_101, display) == 86 &&
              offsetof(Old_Pipe_101, stress_units) == 88 && offsetof(Old_Pipe_101, line_color) == 98 &&
              offsetof(Old_Pipe_101, part_number) == 106 && offsetof(Old_Pipe_101, description) == 126 &&
              offsetof(Old_Pipe_101, reference) == 206 && offsetof(Old_Pipe_101, t286) == 286 &&
              offsetof(Old_Pipe_101, product_spec) == 326 && offsetof(Old_Pipe_101, t366) == 366 &&
              offsetof(Old_Pipe_101, equation) == 406);
static_assert(sizeof(Pipe_Record) == 432);
static_assert(sizeof(Old_Fitting_93) == 248 && offsetof(Old_Fitting_93, dr_units) == 36 &&
              offsetof(Old_Fitting_93, sizing_type) == 56 && offsetof(Old_Fitting_93, min_id) == 78 &&
              offsetof(Old_Fitting_93, display) == 86 && offsetof(Old_Fitting_93, reference) == 168);
static_assert(sizeof(Old_Fitting_100) == 340 && offsetof(Old_Fitting_100, eq_l) == 30 &&
              offsetof(Old_Fitting_100, dr_units) == 46 && offsetof(Old_Fitting_100, sizing_type) == 66 &&
              offsetof(Old_Fitting_100, min_id) == 88 && offsetof(Old_Fitting_100, display) == 96 &&
              offsetof(Old_Fitting_100, description) == 98 && offsetof(Old_Fitting_100, t258) == 258 &&
              offsetof(Old_Fitting_100, i338) == 338);
static_assert(sizeof(Fitting_Record) == 436 && offsetof(Fitting_Record, dr_units) == 56 &&
              offsetof(Fitting_Record, t76) == 76 && offsetof(Fitting_Record, sizing_type) == 136 &&
              offsetof(Fitting_Record, sizing_group) == 156 && offsetof(Fitting_Record, min_id) == 158 &&
              offsetof(Fitting_Record, display) == 166 && offsetof(Fitting_Record, part_number) == 168 &&
              offsetof(Fitting_Record, description) == 188 && offsetof(Fitting_Record, reference) == 268 &&
              offsetof(Fitting_Record, product_spec) == 348 && offsetof(Fitting_Record, t388) == 388 &&
              offsetof(Fitting_Record, pressure_drop_method) == 428 &&
              offsetof(Fitting_Record, symbol_style) == 430 &&
              offsetof(Fitting_Record, cost_per_each) == 432);
static_assert(sizeof(Old_Valve_100) == 300 && offsetof(Old_Valve_100, eq_d) == 22 &&
              offsetof(Old_Valve_100, valve_factor) == 36 && offsetof(Old_Valve_100, pressure_units) == 48 &&
              offsetof(Old_Valve_100, display) == 58 && offsetof(Old_Valve_100, product_spec) == 220 &&
              offsetof(Old_Valve_100, t260) == 260);
static_assert(sizeof(Valve_Record) == 344 && offsetof(Valve_Record, eq_d) == 42 &&
              offsetof(Valve_Record, valve_factor) == 56 && offsetof(Valve_Record, pressure_units) == 68 &&
              offsetof(Valve_Record, display) == 78 && offsetof(Valve_Record, description) == 100 &&
              offsetof(Valve_Record, product_spec) == 260 && offsetof(Valve_Record, cost_per_each) == 340);
static_assert(sizeof(Old_Reg_100) == 382 && offsetof(Old_Reg_100, size) == 92 &&
              offsetof(Old_Reg_100, valve_factor) == 106 && offsetof(Old_Reg_100, min_diff_p) == 126 &&
              offsetof(Old_Reg_100, diff_p_units) == 130 && offsetof(Old_Reg_100, display) == 140 &&
              offsetof(Old_Reg_100, product_spec) == 302 && offsetof(Old_Reg_100, t342) == 342);
static_assert(sizeof(Reg_Record) == 430 && offsetof(Reg_Record, maker) == 42 &&
              offsetof(Reg_Record, short_model) == 92 && offsetof(Reg_Record, size) == 102 &&
              offsetof(Reg_Record, valve_factor) == 116 && offsetof(Reg_Record, min_diff_p) == 136 &&
              offsetof(Reg_Record, display) == 150 && offsetof(Reg_Record, part_number) == 152 &&
              offsetof(Reg_Record, product_spec) == 332 && offsetof(Reg_Record, cost_per_each) == 412 &&
              offsetof(Reg_Record, droop) == 416 && offsetof(Reg_Record, droop_units) == 420);
static_assert(sizeof(Old_Well_100) == 280 && offsetof(Old_Well_100, coefficient) == 22 &&
              offsetof(Old_Well_100, display) == 38 && offsetof(Old_Well_100, description) == 40 &&
              offsetof(Old_Well_100, t240) == 240);
static_assert(sizeof(Well_Record) == 324 && offsetof(Well_Record, coefficient) == 42 &&
              offsetof(Well_Record, display) == 58 && offsetof(Well_Record, t60) == 60 &&
              offsetof(Well_Record, description) == 80 && offsetof(Well_Record, t240) == 240 &&
              offsetof(Well_Record, v320) == 320);

}  // namespace nv::tables::legacy
