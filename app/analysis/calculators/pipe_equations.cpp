/*
 * Solves one pipe segment for its unknown value from Q = E * f * K * D^s * (w / Le)^n, where w is
 * the pressure term and Le the length corrected for elevation. Calc_Pipe_Equation sets the
 * atmospheres, looks up the code's exponents and builds an Equation, whose constructor derives K,
 * w and Le and whose run() picks the rearrangement to use. The factor f may depend on the flow or
 * the diameter, so those two solutions iterate. Solving for the diameter also looks for listed
 * pipe sizes around the result and splits the length between them. Results go back into the
 * caller's PipeSegmentCase.
 */
#include "analysis/calculators/pipe_equations.h"

#include <cmath>

#include "base/shell_globals.h"
#include "calc/core/flow_constants.h"
#include "calc/core/flow_kernel.h"
#include "calc/core/transmission_factor.h"
#include "editing/node_atmosphere.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "solver/nv10calc.h"
#include "store/nv10gdi.h"

namespace nv::analysis {

namespace {

using nv::calc::TransmissionLaw;

// Caps of the iterating laws here: 100 repetitions of the smooth-pipe law,
// 20 evaluations of the Colebrook law.
constexpr nv::calc::TransmissionCaps kCaps{100, 20};

// What the transmission factor varies with. Reynolds makes the flow solution iterate, since the
// factor then needs the flow being sought; either value other than None makes the diameter
// solution iterate.
enum class Dependence { None, Reynolds, Diameter };

// s is the exponent of the diameter and n that of the pressure term over length. f0 is the
// starting factor, which seeds the laws that iterate.
struct EquationDef {
  int16_t code;
  bool drop;  // pressure-difference form (gauge drop, no elevation)
  float s, n;
  Dependence dep;
  float f0;
};

// A code added here also needs its constant in pipe_equation_constant, which otherwise returns 0,
// and, if its factor varies, a case in law_of, which otherwise answers One.
constexpr EquationDef kEquations[] = {
    {1, false, 2.667f, 0.556f, Dependence::None, 1.0f},
    {3, false, 2.5f, 0.5f, Dependence::Diameter, 14.0f},
    {4, false, 2.667f, 0.5f, Dependence::None, 1.0f},
    {6, false, 2.618f, 0.539f, Dependence::None, 1.0f},
    // Panhandle-B with the calculation library's constants.
    {7, false, 2.53f, 0.51f, Dependence::None, 1.0f},
    {8, false, 2.584f, 0.5f, Dependence::None, 1.0f},
    {9, false, 2.5f, 0.5f, Dependence::Reynolds, 14.0f},
    {10, false, 2.5f, 0.5f, Dependence::Diameter, 14.0f},
    {13, false, 2.5f, 0.5f, Dependence::Diameter, 14.0f},
    {14, false, 2.5f, 0.5f, Dependence::Reynolds, 14.0f},
    {15, false, 2.725f, 0.575f, Dependence::None, 1.0f},
    {19, false, 2.5f, 0.5f, Dependence::Reynolds, 14.7519f},
    {31, false, 2.5f, 0.5f, Dependence::Reynolds, 14.7519f},
    {33, false, 2.623f, 0.541f, Dependence::None, 1.0f},
    {38, false, 2.625f, 0.541f, Dependence::None, 1.0f},
    {50, false, 2.6247f, 0.5407f, Dependence::None, 1.0f},
    {2, true, 2.5f, 0.5f, Dependence::Diameter, 14.7519f},
    {16, true, 2.5f, 0.5f, Dependence::Diameter, 14.7519f},
    {18, true, 2.725f, 0.575f, Dependence::None, 1.0f},
    {27, true, 2.5f, 0.5f, Dependence::Reynolds, 14.7519f},
    {32, true, 2.623f, 0.541f, Dependence::None, 1.0f},
    {37, true, 2.625f, 0.541f, Dependence::None, 1.0f},
    {51, true, 2.6247f, 0.5407f, Dependence::None, 1.0f},
};

const EquationDef* find_equation(int16_t code) {
  for (const auto& e : kEquations)
    if (e.code == code) return &e;
  return nullptr;
}

// Code 21 has no row in kEquations, so this case serves direct calls of Calc_Pipe_Factor.
TransmissionLaw law_of(int16_t code) {
  switch (code) {
    case 2:
    case 3:
      return TransmissionLaw::Spitzglass;
    case 9:
      return TransmissionLaw::PartiallyTurbulent;
    case 10:
      return TransmissionLaw::FullyTurbulent;
    case 13:
      return TransmissionLaw::Oliphant;
    case 14:
    case 21:
      return TransmissionLaw::Colebrook;
    case 16:
      return TransmissionLaw::Pole;
    case 19:
    case 27:
    case 31:
      return TransmissionLaw::Ige;
    default:
      return TransmissionLaw::One;
  }
}

// An exponent given as a single-precision constant.
double pf(double x, float e) { return std::pow(x, double(e)); }

// Reads from the caller's table when one is given, otherwise from the store's. Values are narrowed
// to float either way, so both sources compare alike.
float pipe_value(const PipeTableValue& table, int16_t row, int16_t value) {
  if (table) return float(table(row, value));
  char none[24] = {};
  return float(GetPLutVal(row, none, value));
}

// Serves a single solution: run() overwrites f_ and the case. It keeps references to the
// definition, the case and the context, so all three must outlive it.
class Equation {
 public:
  Equation(const EquationDef& def, PipeSegmentCase& c, const PipeEquationContext& ctx, float pb, float tb)
      : def_(def), c_(c), ctx_(ctx), pb_(pb), tb_(tb) {
    // The atmospheres must already be in the case, since K for code 18 and the absolute pressures
    // below use them. The derived terms are also computed from the value being solved for; each
    // solving method leaves out the term that holds its own unknown.
    k_ = pipe_equation_constant(def.code, tb, pb, c.gravity, c.viscosity, c.z, c.temperature,
                                (double(c.patm1) + c.patm2) / 2);
    f_ = def.f0;
    if (def.drop) {
      w_ = c.p1 - c.p2;
      le_ = c.length;
    } else {
      const float pabs1 = c.p1 + c.patm1, pabs2 = c.p2 + c.patm2;
      // Elevation exponent. With gravity 0.6, a rise of 1000 ft, z of 1 and 520 R, s is 22.5 / 520
      // = 0.0433 and e^s is 1.0442.
      s_ = float(0.0375 * c.gravity * (double(c.h2) - c.h1) / (double(c.z) * c.temperature));
      es_ = float(std::exp(double(s_)));
      pabs2sq_ = double(pabs2) * pabs2;
      pabs1sq_ = double(pabs1) * pabs1;
      // The absolute value keeps the fractional powers defined; run() tests the signed difference
      // itself.
      w_ = float(std::fabs(pabs1sq_ - pabs2sq_ * es_));
      // Level ends would give 0 / 0 here, so they take the plain length, which is the limit of the
      // formula. With the s of 0.0433 above, 5000 ft becomes about 5110 ft.
      le_ = s_ == 0 ? c.length : float((double(es_) - 1) * c.length / s_);
    }
  }

  int16_t run() {
    const std::string& m = c_.solve;
    // Both pressures given: where the outlet's square raised by its head
    // passes the inlet's, the gas would run backward (the absolute value of
    // the difference would call that a forward flow). Equal, none runs: the
    // unsolved marker's case.
    if (!def_.drop && m != "P1" && m != "P2" && pabs1sq_ - pabs2sq_ * es_ < 0) return kNoForwardFlowResult;
    // Handled before the factor is computed, because the factor depends on the roughness being
    // sought. This is also the one solution that can refuse a code from inside run().
    if (m == "R") return roughness();
    // These solutions compute the factor inside their own loops, as it needs a diameter or flow
    // not known yet. For the others one evaluation is enough.
    const bool skip = m == "D" || (m == "Q" && def_.dep == Dependence::Reynolds);
    if (!skip) f_ = factor(c_.diameter, c_.roughness);
    if (m == "Q")
      flow();
    else if (m == "D")
      diameter();
    else if (m == "L")
      length();
    else if (m == "E")
      efficiency();
    else if (m == "P1")
      inlet();
    else if (m == "P2")
      outlet();
    // A solve text matching none of the names also ends here, with 0 and no value solved.
    return 0;
  }

 private:
  // Takes the roughness by reference, so the 1e-8 that the fully turbulent law puts in place of 0
  // reaches the caller. factor_at works on a copy and leaves its caller's value alone.
  float factor(float d, float& k) {
    return Calc_Pipe_Factor(def_.code, c_.gravity, c_.flow, pb_, c_.viscosity, d, tb_, k, f_);
  }
  float factor_at(float d, double q, float k) {
    return Calc_Pipe_Factor(def_.code, c_.gravity, q, pb_, c_.viscosity, d, tb_, k, f_);
  }
  double n() const { return def_.n; }
  double dS(double d) const { return std::pow(d, double(def_.s)); }

  double flow_relation(double f) const {
    return double(c_.efficiency) * f * k_ * dS(c_.diameter) * std::pow(double(w_) / le_, n());
  }

  // Repeats flow, factor, flow until two estimates differ by less than 0.5 cubic feet per hour or
  // the pass limit is met. A pressure term of 0 makes the first estimate 0, and the loop does not
  // start.
  void flow() {
    if (le_ <= 0) {
      c_.flow = kPipeUnsolved;
      return;
    }
    double q = flow_relation(f_);
    if (def_.dep == Dependence::Reynolds) {
      float qprev = 0;
      int passes = 0;
      while (std::fabs(q - double(qprev)) >= 0.5 && passes <= 100) {
        f_ = factor_at(c_.diameter, q, c_.roughness);
        ++passes;
        qprev = float(q);
        q = flow_relation(f_);
      }
    }
    c_.flow = q;
  }

  // The pressure term a flow needs, per solved length.
  double needed_term(double d) const {
    // flow_relation turned round for w. The callers rule out a zero efficiency or diameter, which
    // would divide by zero. With n of 0.5 and an unchanged factor, twice the flow needs four times
    // the term.
    return std::pow(std::pow(double(le_), n()) * c_.flow / (dS(d) * f_ * k_ * c_.efficiency), 1.0 / n());
  }

  void length() {
    // Written as a negated test so that a flow that is not a number is marked unsolved too, along
    // with zero and negative ones.
    if (!(c_.flow > 0)) {
      c_.length = kPipeUnsolved;
      return;
    }
    const double le =
        std::pow(std::pow(double(w_), n()) * f_ * k_ * dS(c_.diameter) * c_.efficiency / c_.flow, 1.0 / n());
    // The relation yields the corrected length, so the constructor's elevation correction is
    // undone: about 5110 ft at s of 0.0433 returns to 5000 ft.
    if (!def_.drop && s_ != 0)
      c_.length = float(s_ * le / (double(es_) - 1));
    else
      c_.length = float(le);
  }

  // The relation is linear in the efficiency, so one division solves it. The tests keep zero
  // divisors out and also fail for values that are not numbers.
  void efficiency() {
    if (c_.diameter > 0 && w_ > 0 && k_ > 0 && f_ > 0)
      c_.efficiency = float(std::pow(double(le_), n()) * c_.flow /
                            (dS(c_.diameter) * std::pow(double(w_), n()) * f_ * k_));
    else
      c_.efficiency = kPipeUnsolved;
  }

  // The inlet's absolute square is the outlet's, raised by its head, plus the needed term; patm1
  // then comes off again to match how p1 was given. Without usable inputs the segment is taken to
  // have no loss.
  void inlet() {
    if (!(c_.efficiency > 0 && c_.diameter > 0 && k_ > 0 && f_ > 0)) {
      c_.p1 = c_.p2;
      return;
    }
    const double w = needed_term(c_.diameter);
    if (def_.drop)
      c_.p1 = float(c_.p2 + w);
    else
      c_.p1 = float(std::sqrt(pabs2sq_ * es_ + w) - c_.patm1);
  }

  void outlet() {
    if (!(c_.efficiency > 0 && c_.diameter > 0)) {
      c_.p2 = c_.p1;
      return;
    }
    const double w = needed_term(c_.diameter);
    if (def_.drop) {
      c_.p2 = float(c_.p1 - w);
      return;
    }
    // With 100 psia at the inlet, level ends and a needed term of 3600, x is 10000 - 3600 = 6400,
    // or 80 psia. When the flow needs more than the inlet's whole square, x is not positive and
    // the outlet is set to zero absolute pressure.
    const double x = (pabs1sq_ - w) / es_;
    c_.p2 = x > 0 ? float(std::sqrt(x) - c_.patm2) : -c_.patm2;
  }

  // The factor a flow requires, then the roughness that law gives it; the
  // codes without a roughness in their law are refused.
  int16_t roughness() {
    if (!pipe_equation_takes_roughness(def_.code)) return -1;
    const double d = c_.diameter;
    // Returns 0 with the roughness as it was, so the result code alone does not tell a caller that
    // a value was found.
    if (!(d > 0 && c_.efficiency > 0 && k_ > 0 && w_ > 0)) return 0;
    const double f = c_.flow / (dS(d) * c_.efficiency * k_) * std::pow(double(le_) / w_, n());
    double k;
    // Inverts f = 4 log10(3.7 D / k). A 4 inch pipe with a factor of 20 gives 14.8 / 10^5 =
    // 0.000148 inch.
    if (def_.code == 10) {
      k = 3.7 * d / std::pow(10.0, f / 4);
    } else {
      // With f already known the Colebrook law gives k directly, without iterating. At a Reynolds
      // number of 2000 or less the roughness is set to 0.
      double re = Calc_Pipe_Reynolds(c_.gravity, c_.flow, pb_, c_.viscosity, float(d), tb_);
      if (re == 0) re = 1e-8;
      k = re > 2000 ? 3.7 * d * (std::pow(10.0, -f / 4) - 2.51 * f / (2 * re)) : 0;
    }
    // A factor higher than a smooth pipe can have gives a negative k, which becomes 0, as does an
    // overflow.
    if (!std::isfinite(k) || k < 0) k = 0;
    c_.roughness = float(k);
    return 0;
  }

  // Two loops in one: the factor is settled for the current equivalent length first, then the
  // fittings are measured at that diameter, and a changed length starts the factor's part again.
  // Both share one pass limit, which ends a case that does not settle.
  void diameter() {
    if (c_.efficiency <= 0 || w_ <= 0) {
      c_.diameter = kPipeUnsolved;
      return;
    }
    const bool varies = def_.dep != Dependence::None;
    float leq = 0, leq_prev = 0, d_prev = 0, d = 0;
    int passes = 0;
    for (;;) {
      d = float(std::pow(
          std::pow(double(le_) + leq, n()) * c_.flow / (std::pow(double(w_), n()) * f_ * k_ * c_.efficiency),
          1.0 / double(def_.s)));
      // f_ must match the diameter before the fittings are asked for, so a move of 0.001 inch or
      // more goes round again. Codes with a fixed factor skip this step.
      if (varies && std::fabs(d - d_prev) >= 0.001f && passes <= 100) {
        float k = c_.roughness;
        f_ = factor(d, k);
        c_.roughness = k;
        ++passes;
        d_prev = d;
        continue;
      }
      // The fittings' length depends on the diameter, which in turn depends on that length. A
      // change below half a foot is accepted without computing the diameter again.
      leq = ctx_.fittings ? ctx_.fittings(d) : 0.0f;
      if (std::fabs(leq - leq_prev) >= 0.5f && passes <= 100) {
        ++passes;
        leq_prev = leq;
        continue;
      }
      break;
    }
    c_.diameter = d;
    composite(d);
  }

  // Splits the segment between two listed sizes that together use up the available pressure term.
  void composite(float d) {
    Find_Composite_Sizes(d, c_.sizing_type, c_.sizing_group, c_.row_below, c_.row_above, ctx_.table);
    if (c_.row_below == 0 || c_.row_above == 0) {
      // With a size on one side only there is nothing to split, and -1 marks the row that was
      // found. With neither row both lengths keep their earlier values.
      if (c_.row_below != 0) c_.length_below = -1;
      if (c_.row_above != 0) c_.length_above = -1;
      return;
    }
    double q[2];
    const int16_t rows[2] = {c_.row_below, c_.row_above};
    for (int i = 0; i < 2; ++i) {
      const float di = pipe_value(ctx_.table, rows[i], 2);
      const float ki = pipe_value(ctx_.table, rows[i], 8);
      f_ = factor_at(di, c_.flow, ki);
      // Pressure term used per foot of this size at the full flow, which is needed_term for a
      // length of 1. Each size has its own factor, from its own diameter and roughness.
      q[i] = std::pow(c_.flow / (dS(di) * f_ * k_ * c_.efficiency), 1.0 / n());
    }
    float l1 = 0, l2 = 0;
    Calc_Composite_Lengths(w_, le_, q[0], q[1], l1, l2);
    // A split outside the segment means one of the two sizes alone does:
    // the whole length goes to it, so the window shows that size.
    if (!(l1 >= 0)) l1 = 0;
    if (l1 > le_) l1 = le_;
    c_.length_below = l1;
    // Taken as the remainder, so the two lengths add up to the corrected length whatever the
    // limits above did.
    c_.length_above = le_ - l1;
  }

  const EquationDef& def_;
  PipeSegmentCase& c_;
  const PipeEquationContext& ctx_;
  float pb_, tb_;
  double k_ = 0;
  float f_ = 1;
  // The pressure-difference form leaves s_ and es_ at these defaults, which stand for level ends.
  float w_ = 0, le_ = 0, s_ = 0, es_ = 1;
  double pabs1sq_ = 0, pabs2sq_ = 0;
};

}  // namespace

// The exponents on z and t match the n of the code's row in kEquations, so the two must change
// together. Codes 1, 15, 18, 32, 33, 37, 38, 50 and 51 need a viscosity above 0, since a power of
// it divides. Code 4 at 519.67 R and 14.73 psia, with gravity 0.6, z of 1 and 520 R, gives about
// 2621.
double pipe_equation_constant(int16_t code, double tb, double pb, double g, double mu, double z, double t,
                              double pam) {
  switch (code) {
    case 1:
      return 664 * tb / (std::pow(g, 0.4448) * pb * std::pow(mu, 0.1111) * pf(z * t, 0.556f));
    case 3:
      return nv::calc::kSpitzglass * tb / (std::sqrt(t * g * z) * pb);
    case 4:
      return 1312.5 * tb / (std::sqrt(z * t * g) * pb);
    case 6:
      return 1845.5 * std::pow(tb, 1.079) / (std::pow(pb, 1.079) * std::pow(g, 0.46) * pf(z * t, 0.539f));
    case 7:
      return 2431 * pf(tb / pb, 1.02f) / (pf(g, 0.49f) * pf(t * z, 0.51f));
    case 8:
      return 1902.73 * tb / (std::sqrt(t * g * z) * pb);
    case 9:
    case 10:
    case 14:
      return 117.38 * tb / (std::sqrt(t * g * z) * pb);
    case 13:
      return 1492.8 * tb / (std::sqrt(t * g * z) * pb);
    case 15:
      return 493.7 * tb / (std::pow(g, 0.425) * pb * std::pow(mu, 0.15) * pf(z * t, 0.575f));
    case 19:
    case 31:
      return 117.3 * tb / (std::sqrt(t * g * z) * pb);
    case 33:
      return 2237 / pf(std::pow(mu / (0.000672 * g), 0.152) * 0.00354 * g * t * z, 0.541f);
    case 38:
      return 741.2 * tb / (std::pow(mu, 0.08223) * pb * pf(std::pow(g, 0.848) * t * z, 0.541f));
    case 50:
      return 739.92 * tb * pf(z, 0.5407f) /
             (pb * std::pow(mu, 0.08218) * pf(std::pow(g, 0.848) * t, 0.5407f));
    // From here on are the pressure-difference codes, which leave z out.
    case 2:
      return nv::calc::spitzglass_low_pressure() * tb / (std::sqrt(t * g) * pb);
    case 16:
      return 617.6 * tb / (std::sqrt(t * g) * pb);
    case 18:
      return 735.4 * tb * std::pow(pam, 0.575) /
             (std::pow(t, 0.575) * std::pow(g, 0.425) * std::pow(mu, 0.15) * pb);
    case 27:
      return nv::calc::kIgeLowPressure * tb / std::sqrt(pb * g * t);
    case 32:
      return 13951 / std::pow(std::pow(mu / (0.000672 * g), 0.152) * 0.00354 * g * t, 0.541);
    case 37:
      return 4619 * tb / (std::pow(mu, 0.08223) * pb * pf(std::pow(g, 0.848) * t, 0.541f));
    case 51:
      return 4607.541 * tb / (pb * std::pow(mu, 0.08218) * std::pow(std::pow(g, 0.848) * t, 0.5407));
    default:
      return 0;
  }
}

double Calc_Pipe_Reynolds(float gravity, double flow, float base_pressure, float viscosity, float diameter,
                          float base_temperature) {
  return nv::calc::flow_reynolds(diameter, flow, gravity, viscosity, base_pressure, base_temperature);
}

float Calc_Pipe_Factor(int16_t code, float gravity, double flow, float base_pressure, float viscosity,
                       float diameter, float base_temperature, float& roughness, float factor) {
  double re = Calc_Pipe_Reynolds(gravity, flow, base_pressure, viscosity, diameter, base_temperature);
  // Zero flow gives a Reynolds number of 0; a tiny positive one stands in so that the laws can
  // divide by it and take logarithms.
  if (re == 0) re = 1e-8;
  const TransmissionLaw law = law_of(code);
  if (law == TransmissionLaw::FullyTurbulent && roughness == 0) roughness = 1e-8f;
  return float(nv::calc::transmission_factor(law, diameter, re, roughness, factor, kCaps));
}

// One pass finds the nearest listed size on each side of the diameter, along with the smallest and
// largest sizes for a diameter outside the list. With sizes 2, 4 and 6, a diameter of 3 returns
// the rows of 2 and 4.
void Find_Composite_Sizes(float diameter, int16_t sizing_type, int16_t sizing_group, int16_t& row_below,
                          int16_t& row_above, const PipeTableValue& table) {
  row_below = 0;
  row_above = 0;
  const int rows = nv::platform::whole_or(pipe_value(table, 0, 13), 0);
  float smallest = 99999, largest = 0, gap_below = 9999999, gap_above = 9999999;
  int16_t smallest_row = 0, largest_row = 0;
  for (int r = 1; r <= rows && r <= 32767; ++r) {
    const auto row = int16_t(r);
    // A table's value beyond any whole number matches no group or type.
    if (nv::platform::whole_or(pipe_value(table, row, 10), INT32_MIN) != sizing_group) continue;
    const int32_t type = nv::platform::whole_or(pipe_value(table, row, 1), -1);
    // Type 99 takes any row, 98 takes any row whose type is not 0, and other values must match
    // exactly.
    if (sizing_type == 98 ? type == 0 : sizing_type != 99 && type != sizing_type) continue;
    const float d = pipe_value(table, row, 2);
    if (d < smallest) {
      smallest = d;
      smallest_row = row;
    }
    if (d > largest) {
      largest = d;
      largest_row = row;
    }
    if (d < diameter) {
      // The strict comparison keeps the first of several rows with the same diameter. A size equal
      // to the diameter falls in the other branch and counts as above.
      if (float(diameter - d) < gap_below) {
        gap_below = diameter - d;
        row_below = row;
      }
    } else if (float(d - diameter) < gap_above) {
      gap_above = d - diameter;
      row_above = row;
    }
  }
  if (row_below != 0 && row_above != 0) return;
  // Outside the list a single row is returned: a diameter of 1 puts the smallest size in
  // row_below, and one of 8 puts the largest in row_above. If no row matched the group and type,
  // both stay 0.
  row_below = diameter < smallest ? smallest_row : 0;
  row_above = diameter > largest ? largest_row : 0;
}

void Calc_Composite_Lengths(float pressure_term, float length, double term_below, double term_above,
                            float& length_below, float& length_above) {
  // Solves below * l1 + above * (length - l1) = pressure term. A term of 1000 over 500 ft, with 3
  // and 1 per foot, gives (1000 - 500) / 2 = 250 ft of each. The result is not limited here and
  // may fall outside the segment; composite() limits it.
  length_below = float((pressure_term - length * term_above) / (term_below - term_above));
  length_above = length - length_below;
}

bool pipe_equation_known(int16_t code) { return code == 39 || find_equation(code) != nullptr; }

bool pipe_equation_takes_roughness(int16_t code) { return code == 10 || code == 14; }

double case_patm_psia(bool gauge, double elevation_feet) {
  // Gauge pressures stand on an atmosphere even under a method that
  // computes none; absolute ones take the method's, none under "None".
  return gauge ? nv::editor::gauge_patm_psia(elevation_feet)
               : nv::editor::method_patm_psia(nv::model::header_globals().Patm_Method, elevation_feet);
}

int16_t Calc_Pipe_Equation(PipeSegmentCase& c, const PipeEquationContext& context) {
  // Set before the early returns, so the caller gets both atmospheres even when nothing is solved.
  c.patm1 = float(case_patm_psia(c.gauge, c.h1));
  c.patm2 = float(case_patm_psia(c.gauge, c.h2));
  // No diameter means no resistance to compute: an unknown end pressure copies the other end and
  // the rest stays as given. This comes before the code lookup, so an unknown code also returns 0
  // here.
  if (c.diameter == 0 && c.solve != "D") {
    if (c.solve == "P1") c.p1 = c.p2;
    if (c.solve == "P2") c.p2 = c.p1;
    return 0;
  }
  if (c.equation == 39) return 0;
  const EquationDef* def = find_equation(c.equation);
  if (!def) return -1;
  const auto& v = nv::shell::model_values();
  Equation eq(*def, c, context, v.Base_Pressure_Psi, v.Base_Temperature_R);
  return eq.run();
}

int16_t Calc_Pipe_Equation(int16_t& code, const std::string& solve, float& diameter, float& length,
                           float& efficiency, float& roughness, double& flow, float& p1, float& p2, float& h1,
                           float& h2, float& temperature, float& gravity, float& viscosity, float& patm1,
                           float& patm2, float& z, int16_t& sizing_type, int16_t& sizing_group,
                           int16_t& row_below, int16_t& row_above, float& length_below, float& length_above,
                           const PipeEquationContext& context) {
  // Filled by position, so this list has to follow the member order of PipeSegmentCase. The last
  // member, gauge, is not listed and stays true: this form takes gauge pressures.
  PipeSegmentCase c{code,         solve,     diameter,  length,       efficiency,  roughness,
                    flow,         p1,        p2,        h1,           h2,          temperature,
                    gravity,      viscosity, patm1,     patm2,        z,           sizing_type,
                    sizing_group, row_below, row_above, length_below, length_above};
  const int16_t r = Calc_Pipe_Equation(c, context);
  // Copied back whatever the result code, since a refused case has still set the atmospheres. The
  // arguments not listed here are inputs that the solution leaves unchanged.
  diameter = c.diameter;
  length = c.length;
  efficiency = c.efficiency;
  roughness = c.roughness;
  flow = c.flow;
  p1 = c.p1;
  p2 = c.p2;
  patm1 = c.patm1;
  patm2 = c.patm2;
  z = c.z;
  row_below = c.row_below;
  row_above = c.row_above;
  length_below = c.length_below;
  length_above = c.length_above;
  return r;
}

}  // namespace nv::analysis
