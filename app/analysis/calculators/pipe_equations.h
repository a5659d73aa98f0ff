// The single-pipe flow equations of the pipe segment calculator and the
// service-line design methods: one segment solved for its diameter, length,
// efficiency, roughness, flow or an end pressure by flow-equation code, with
// the transmission factors, the Reynolds number and the composite of two
// listed sizes.
//
// The equation table is the calculators' own, not the calculation library's
// `CalcPipeFlow`: the library lacks codes 50 and 51 and has 17 and 34, takes
// other constants for 2 and 16, the mean of the absolute pressures where
// these forms take the mean atmospheric pressure, absolute pressures where
// they take the gauge drop, and knows no fittings or composite sizes. The
// transmission-factor laws and the Reynolds number are the library's.
//
// Fixed units: inches, feet, cubic feet per hour at base conditions, psi
// (gauge at the ends, absolute for the atmosphere), degrees Rankine,
// lb/(ft s).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace nv::analysis {

// What the results the inputs cannot produce are returned as.
inline constexpr float kPipeUnsolved = 9999999.0f;

// The pipe property table as the composite search reads it: a value by row
// and value number (13 of row 0 the row count, 10 sizing group, 1 sizing
// type, 2 inside diameter, 8 roughness). Empty: the table the store holds.
using PipeTableValue = std::function<double(int16_t row, int16_t value)>;

// The equivalent length, in feet, that the fittings attached to the segment
// add at a trial inside diameter; none for the design methods.
using FittingsLength = std::function<float(float diameter)>;

double Calc_Pipe_Reynolds(float gravity, double flow, float base_pressure, float viscosity, float diameter,
                          float base_temperature);
// The transmission factor of an equation code; `factor` seeds the iterating
// laws. The fully turbulent law writes 1e-8 into a roughness of 0.
float Calc_Pipe_Factor(int16_t code, float gravity, double flow, float base_pressure, float viscosity,
                       float diameter, float base_temperature, float& roughness, float factor);
void Find_Composite_Sizes(float diameter, int16_t sizing_type, int16_t sizing_group, int16_t& row_below,
                          int16_t& row_above, const PipeTableValue& table = {});
void Calc_Composite_Lengths(float pressure_term, float length, double term_below, double term_above,
                            float& length_below, float& length_above);

// K, the constant of an equation code, from the base conditions (psia,
// degrees Rankine), the gas and the mean atmospheric pressure (code 18); 0
// for a code with no constant.
double pipe_equation_constant(int16_t code, double base_temperature, double base_pressure, double gravity,
                              double viscosity, double z, double temperature, double mean_patm);

// True for the codes the equations take (39 included, which computes nothing).
bool pipe_equation_known(int16_t code);
// True for the codes whose factor takes the roughness (fully turbulent, Colebrook).
bool pipe_equation_takes_roughness(int16_t code);

struct PipeSegmentCase {
  int16_t equation = 4;
  std::string solve = "Q";  // "D", "L", "E", "R", "Q", "P1" or "P2"
  float diameter = 0, length = 0, efficiency = 1, roughness = 0;
  double flow = 0;
  float p1 = 0, p2 = 0;  // gauge, unless gauge is false
  float h1 = 0, h2 = 0;  // elevations
  float temperature = 520, gravity = 0.6f, viscosity = 0;
  float patm1 = 0, patm2 = 0;  // out
  float z = 1;
  int16_t sizing_type = 99, sizing_group = 0;
  int16_t row_below = 0, row_above = 0;  // out, solving "D"
  float length_below = 0, length_above = 0;
  bool gauge = true;  // false: p1 and p2 are absolute (a PSIA entry)
};

struct PipeEquationContext {
  FittingsLength fittings;
  PipeTableValue table;
};

// The atmosphere (psia) a case's pressures stand on at an elevation in feet.
double case_patm_psia(bool gauge, double elevation_feet);

// The result of a case whose outlet stands so far above its inlet that the
// gas's own weight takes all of the pressure difference: no flow runs
// forward, and no size, length or efficiency carries one.
inline constexpr int16_t kNoForwardFlowResult = -2;
// 0 done (also when nothing was computed), -1 for a refused code,
// kNoForwardFlowResult.
int16_t Calc_Pipe_Equation(PipeSegmentCase& c, const PipeEquationContext& context = {});

// The same with the 23 arguments in their order.
int16_t Calc_Pipe_Equation(int16_t& code, const std::string& solve, float& diameter, float& length,
                           float& efficiency, float& roughness, double& flow, float& p1, float& p2, float& h1,
                           float& h2, float& temperature, float& gravity, float& viscosity, float& patm1,
                           float& patm2, float& z, int16_t& sizing_type, int16_t& sizing_group,
                           int16_t& row_below, int16_t& row_above, float& length_below, float& length_above,
                           const PipeEquationContext& context = {});

}  // namespace nv::analysis
