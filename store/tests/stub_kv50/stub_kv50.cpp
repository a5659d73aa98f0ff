#include "store/tests/stub_kv50/stub_kv50.h"

#include <cstring>

#include "platform/export.h"

namespace {
StubKvRecord g_record{};
}

NV_EXPORT StubKvRecord* StubKvRecorded() { return &g_record; }

#ifndef STUB_WITHOUT_CALCREG
NV_EXPORT double CalcReg_(int16_t mode, int16_t eq_code, int16_t alt_eq_code, float coef, float eq_parm1,
                          float eq_parm2, float unused1, float unused2, float min_dp, double flow,
                          double p_in, double p_out, float patm, float temp, float base_press,
                          float base_temp, float sg, float visc, float k_ratio, float z_factor,
                          int16_t* flow_state, const char* text) {
  StubKvRecord& r = g_record;
  ++r.reg_calls;
  r.reg_mode = mode;
  r.reg_eq = eq_code;
  r.reg_alt_eq = alt_eq_code;
  r.reg_coef = coef;
  r.reg_parm1 = eq_parm1;
  r.reg_parm2 = eq_parm2;
  r.reg_unused1 = unused1;
  r.reg_unused2 = unused2;
  r.reg_min_dp = min_dp;
  r.reg_flow = flow;
  r.reg_p_in = p_in;
  r.reg_p_out = p_out;
  r.reg_patm = patm;
  r.reg_temp = temp;
  r.reg_base_press = base_press;
  r.reg_base_temp = base_temp;
  r.reg_sg = sg;
  r.reg_visc = visc;
  r.reg_k = k_ratio;
  r.reg_z = z_factor;
  r.reg_state_given = flow_state != nullptr;
  r.reg_state_in = flow_state ? *flow_state : -999;
  std::memset(r.reg_text, 0, sizeof r.reg_text);
  if (text) std::strncpy(r.reg_text, text, sizeof r.reg_text - 1);
  if (flow_state) *flow_state = 1;
  return r.reg_result;
}
#endif

#ifndef STUB_WITHOUT_CALCCOMP
NV_EXPORT double CalcComp_(int32_t mode, int32_t method, double q, float p1, float p2, float temp, float eff,
                           float hp, float z, float base_press, float base_temp, float k_ratio, float c1,
                           float c2, float c3) {
  StubKvRecord& r = g_record;
  ++r.comp_calls;
  r.comp_mode = mode;
  r.comp_method = method;
  r.comp_q = q;
  r.comp_p1 = p1;
  r.comp_p2 = p2;
  r.comp_temp = temp;
  r.comp_eff = eff;
  r.comp_hp = hp;
  r.comp_z = z;
  r.comp_base_press = base_press;
  r.comp_base_temp = base_temp;
  r.comp_k = k_ratio;
  r.comp_c1 = c1;
  r.comp_c2 = c2;
  r.comp_c3 = c3;
  return r.comp_result;
}
#endif

#ifndef STUB_WITHOUT_CALCPAVE
NV_EXPORT float CalcPave(float p1, float p2) {
  ++g_record.pave_calls;
  g_record.pave_p1 = p1;
  g_record.pave_p2 = p2;
  return g_record.pave_result;
}
#endif
