// Shared pieces of the equipment calculations inside the calculation
// library: the catalogue entries that the
// selection exports read, the capacity-table lookup and the regulator
// equations that the relief-valve calculation reuses.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace nv::calc {

struct RegEntry {
  std::string type, make, model, size, orf, d_unit, tablename, alt_tablename, p_unit;
  float d = 0;
  int16_t eq = 0, alt_eq = 0;
  float factor = 0, alt_factor = 0;
  float parm[4] = {0, 0, 0, 0};
  float alt_parm[4] = {0, 0, 0, 0};
  float min_dp = 0, max_inlet = 0, max_outlet = 0, min_outlet = 0;
  int16_t display = 0;
};

struct RlfEntry {
  std::string type, make, model, size, orf, d_unit, p_unit;
  float d1 = 0, d2 = 0, area = 0;
  int16_t eq = 0;
  float factor = 0;
  float parm[4] = {0, 0, 0, 0};
  float pressure1 = 0, pressure2 = 0, pressure3 = 0, min_dp = 0, pressure5 = 0;
  int16_t display = 0;
};

// Entries 1..count (element 0 unused).
const std::vector<RegEntry>& equip_reg_entries();
const std::vector<RlfEntry>& equip_rlf_entries();

// Right-trims in place (blanks, tabs, line ends); returns the new length.
size_t equip_rtrim(char* text);
std::string equip_rtrimmed(const std::string& text);

// ---- capacity tables ----
enum FlowState : int16_t {
  kStateSubcritical = 1,
  kStateCritical = 2,
  kStateBeyondCapacity = 3,
  kStateTableOk = -1,
  kStateTableNoBracket = -10,
  kStateTableVersion = -11,
  kStateTableMode = -12,
  kStateTableNoSolve = -13,
  kStateTableOutletLow = -101,
  kStateTableOutletHigh = -102,
  kStateTableInletLow = -103,
  kStateTableInletHigh = -104,
};

// Status 1, -20 (no file) or -2 (rows unreadable); writes `flow` (mode 2)
// or `p_out` (mode 4) only when the table gives a value.
int16_t equip_capacity_table(const char* file_name, int16_t mode, double& flow, double p_in, double& p_out,
                             double base_press, double base_temp, double sg, int16_t& state);

// ---- step search ----
// Flow tolerance of the searches, standard cubic feet per hour.
inline constexpr double kFlowTolerance = 0.5;
inline constexpr int kSpanLimit = 100;

struct SearchOutcome {
  double value;
  bool reached;  // the flow came within tolerance or the step ran out
  bool spans_exceeded;
};

// Ten equal steps from the low end of a span; at the first step whose flow
// passes the target the span narrows to that step and is divided again.
// `rising`: the flow grows with the candidate (inlet searches).
template <class Fn>
SearchOutcome step_search(double lo, double width, double target, bool rising, double min_step, Fn flow_at) {
  double start = lo, step = width / 10, last = lo;
  for (int span = 0; span < kSpanLimit; ++span) {
    bool crossed = false;
    for (int j = 0; j <= 10; ++j) {
      const double c = start + j * step;
      last = c;
      const double q = flow_at(c);
      if (std::fabs(q - target) <= kFlowTolerance) return {c, true, false};
      if (rising ? q > target : q < target) {
        // A span scanned with a step below the minimum resolves the result.
        if (step < min_step) return {c, true, false};
        start = j > 0 ? c - step : c;
        step /= 10;
        crossed = true;
        break;
      }
    }
    if (!crossed) return {last, false, false};
  }
  return {last, false, true};
}

// ---- regulator equations ----
struct RegArgs {
  int16_t mode = 2;
  float coef = 0, parm1 = 0, parm2 = 0, min_dp = 0;
  double flow = 0, p_in = 0, p_out = 0;
  float temp = 520, base_press = 14.73f, base_temp = 520, sg = 0.6f, k_ratio = 1.3f, z = 1;
  const char* table_name = "";
};

// The input checks of the regulator calculation: 1, or the failure code.
int16_t equip_reg_checks(const RegArgs& a);
// The whole calculation on `a` (checks, equation, table fall-back); the
// solved value is left in `a`.
int16_t equip_reg_calc(RegArgs& a, int16_t eq_code, int16_t alt_eq_code, int16_t& state);
// The same through the caller's pointers, written only on success (the
// state also for a missing sine constant).
int16_t equip_reg_call(int16_t mode, int16_t eq_code, int16_t alt_eq_code, float* coef, float eq_parm1,
                       float eq_parm2, float min_dp, double* flow, double* p_in, double* p_out, float temp,
                       float base_press, float base_temp, float sg, float k_ratio, float z_factor,
                       int16_t* flow_state, const char* table_name);

}  // namespace nv::calc
