// Pipe-flow kernel: one pipe's flow equation solved for any one of diameter,
// efficiency, length, either end pressure, flow or roughness; and the small
// pipe helpers it shares with the exports (average pressure, Reynolds
// number, gas velocity and its inversions, ideal-gas sonic velocity,
// atmospheric pressure by elevation).
// Units: psi, degrees Rankine, cfh at base conditions, inches, feet, ft/s,
// viscosity in lbm/ft-s.
#pragma once

#include <cstdint>

namespace nv::calc {

// Markers a solve writes in place of an undefined or unbounded quantity.
inline constexpr double kFlowUnbounded = 9999999.0;

enum class PipeSolve : int16_t {
  Diameter = 0,
  Efficiency = 1,
  Length = 2,
  Upstream = 3,
  Downstream = 4,
  Flow = 5,
  Roughness = 6,
};

struct PipeFlowCase {
  int16_t equation = 4;
  int16_t solve = 5;
  // in/out; pressures are gauge (absolute = gauge + the end's atmospheric)
  float d = 0, e = 1, l = 0, k = 0;
  double q = 0;
  double p1 = 0, p2 = 0;
  // in
  float el1 = 0, el2 = 0;
  float pb = 14.73f, tb = 520.0f, tav = 520.0f;
  float sg = 0.6f, mu = 0, kappa = 1.3f;
  float patm1 = 0, patm2 = 0;
  float zf = 1;
  bool sonic = false;
};

// 1 on success (markers included); -1 for an equation the kernel does not
// offer, with nothing written.
int flow_kernel(PipeFlowCase& c);
bool flow_equation_offered(int equation);

// Two thirds of (p1 + p2 - p1 p2 / (p1 + p2)), in single precision.
float flow_pave(float p1, float p2);
// 0.01146 SG Q Pb / (D mu Tb), unchecked.
double flow_reynolds(double d, double q, double sg, double mu, double pb, double tb);
// 223 sqrt(a b / (28.96256 c)) ft/s; 0 when c is 0.
float flow_gpsa_sos(float a, float b, float c);

// Actual velocity of a base-conditions flow in a pipe, and its inversions.
double flow_velocity(double d, double p, double t, double pb, double tb, double q, double zf, double zb);
double flow_velocity_diameter(double v, double p, double t, double pb, double tb, double zf, double zb,
                              double q);
double flow_velocity_flow(double v, double d, double t, double pb, double tb, double p, double zf, double zb);
double flow_velocity_pressure(double d, double v, double t, double pb, double tb, double zf, double zb,
                              double q);

// Atmospheric pressure (psia) at the mean of two elevations (feet) and its
// inverse; -1 for a method without a formula.
double flow_patm(int method, float elev_a, float elev_b);
double flow_elev(int method, float patm);

}  // namespace nv::calc
