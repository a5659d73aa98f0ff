// Shared pieces of the orifice meter procedures: the caller's arguments, the
// 1985 coefficient forms that the 1992 procedure reuses for pipe taps, the
// compressibility calls and the flow settling loop.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

#include "calc/core/flow_kernel.h"

namespace nv::calc::meter {

struct OrificeArgs {
  int solve;
  float tube_d;
  float* bore_d;
  float* hw;
  double* q;
  float pf, tf, pb, tb, patm, sg;
  int32_t real_density;
  float mu, kappa;
  int32_t z_method;
  float* gas;
  float tr_plate, tr_tube, alpha_plate, alpha_tube;
  int32_t static_tap, tap_type;
  int16_t* items;
  char* report;
};

inline constexpr int kSolveBore = 0;
inline constexpr int kSolveDifferential = 1;
inline constexpr int kSolveFlow = 2;

// Compressibility method codes of entered values.
inline constexpr int kZEntered = 11;
inline constexpr int kZFpvEntered = 21;

// Statuses shared by the procedures.
inline constexpr int kOrificeSolved = 1;
inline constexpr int kOrificeNotOffered = -8;
inline constexpr int kBetaLow = -3, kBetaHigh = -4, kReynoldsLow = -5, kBoreSmall = -6;

int orifice_aga1985(const OrificeArgs& a);
int orifice_aga1992(const OrificeArgs& a, bool base_to_standard);
int orifice_iso5167(const OrificeArgs& a);

// 1985 E factor and basic orifice factor Fb (d, D in inches).
double e_factor_1985(double d, double big_d, bool pipe_taps);
double basic_orifice_factor_1985(double d, double big_d, double e, bool pipe_taps);
// b of the expansion factor Y = 1 - b x / kappa.
double expansion_b(double beta, bool pipe_taps);

// A flow through no bore (or no flow coefficient) needs an unbounded
// differential: such solves write kFlowUnbounded.
inline bool unbounded_differential(double coefficient) {
  return !(coefficient > 0) || !std::isfinite(coefficient);
}

// Z from the library's dispatcher (negative: its failure code). density gets
// lbm/ft3 at p and t: the method's own, or the real-gas law from the
// relative density when the method gives none.
double meter_z(int method, float p, float t, float p_base, float t_base, float patm, float sg, float* gas,
               int check, double* density = nullptr);

// Settles q = q1(q) by Newton steps from q = start: |q' - q| <= tol ends,
// at most 20 passes. step returns q1 and dq1/dq at q.
struct FlowStep {
  double q1, slope;
};
struct FlowSettle {
  double q;       // last q'
  double change;  // q' - q of the last pass
  bool settled;
};
FlowSettle settle_flow(double start, double tol, const std::function<FlowStep(double)>& step);

}  // namespace nv::calc::meter
