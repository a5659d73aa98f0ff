// A stand-in for the calculation library that records the arguments of its
// last calls, for the binding tests of the store.
#pragma once

#include <cstdint>

struct StubKvRecord {
  int32_t reg_calls, comp_calls, pave_calls;
  // CalcReg_ in argument order.
  int16_t reg_mode, reg_eq, reg_alt_eq;
  float reg_coef, reg_parm1, reg_parm2, reg_unused1, reg_unused2, reg_min_dp;
  double reg_flow, reg_p_in, reg_p_out;
  float reg_patm, reg_temp, reg_base_press, reg_base_temp, reg_sg, reg_visc, reg_k, reg_z;
  bool reg_state_given;
  int16_t reg_state_in;
  char reg_text[16];
  // CalcComp_ in argument order.
  int32_t comp_mode, comp_method;
  double comp_q;
  float comp_p1, comp_p2, comp_temp, comp_eff, comp_hp, comp_z, comp_base_press, comp_base_temp, comp_k,
      comp_c1, comp_c2, comp_c3;
  float pave_p1, pave_p2;
  // What the next calls give back.
  double reg_result, comp_result;
  float pave_result;
};

extern "C" typedef StubKvRecord* (*StubKvRecordFn)();
