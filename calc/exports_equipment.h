// Equipment catalogues, regulators, relief valves, compressors, pipe helpers,
// sonic velocity and the pipe-flow calculation of libkv50_calcs.so.
// Units are the library's: psia, degrees Rankine, cfh at base conditions,
// feet and inches. Statuses: 1 (or a count) for success, negative failure.
#pragma once

#include <cstdint>

extern "C" {

// ---- equipment catalogues -------------------------------------------------
int16_t ReadPipeLut(const char* file_name);
int16_t ReadRegLut(const char* file_name);
int16_t ReadRlfLut(const char* file_name);
int16_t ReadMtrLut(const char* file_name);

int16_t GetPipeCount();
int16_t GetPipeType(int16_t index, char* text);
int16_t GetPipeMtrl(int16_t index, char* text);
int16_t GetPipeSize(int16_t index, char* text);
int16_t GetPipeDus(int16_t index, char* text);
float GetPipeID(int16_t index);
float GetPipeOD(int16_t index);
float GetPipeWT(int16_t index);
float GetPipeR(int16_t index);
int16_t GetPipeMtrlCount();
int16_t GetPipeMtrlType(int16_t list_index, char* text);
int16_t GetPipeDusCount();
int16_t GetPipeDusType(int16_t list_index, char* text);
int16_t FindPipeIdx(char* type);

int16_t GetRegCount();
int16_t GetRegType(int16_t index, char* text);
int16_t GetRegMake(int16_t index, char* text);
int16_t GetRegModel(int16_t index, char* text);
int16_t GetRegSize(int16_t index, char* text);
int16_t GetRegOrf(int16_t index, char* text);
float GetRegFactor(int16_t index, int16_t set);
float GetRegD(int16_t index);
int16_t GetRegDisplay(int16_t index);
int16_t GetRegMakeCount();
int16_t GetRegMakeType(int16_t list_index, char* text);
float GetRegValue(int16_t index, int16_t code);
float GetRegMinDp(int16_t index);
float GetRegEq(int16_t index, int16_t set);
int16_t GetRegTablename(int16_t index, int16_t set, char* text);
float GetRegParm(int16_t index, int16_t set, int16_t parm);
int16_t FindRegIdx(char* type);

int16_t GetRlfCount();
int16_t GetRlfType(int16_t index, char* text);
int16_t GetRlfMake(int16_t index, char* text);
int16_t GetRlfModel(int16_t index, char* text);
int16_t GetRlfSize(int16_t index, char* text);
int16_t GetRlfOrf(int16_t index, char* text);
float GetRlfFactor(int16_t index);
float GetRlfArea(int16_t index);
float GetRlfD(int16_t index, int16_t which);
int16_t GetRlfDisplay(int16_t index);
int16_t GetRlfMakeCount();
int16_t GetRlfMakeType(int16_t list_index, char* text);
float GetRlfValue(int16_t index, int16_t code);
float GetRlfMinDp(int16_t index);
float GetRlfEq(int16_t index);
float GetRlfParm(int16_t index, int16_t parm);
int16_t FindRlfIdx(char* type);

int16_t GetMtrCount();
int16_t GetMtrType(int16_t index, char* text);
int16_t GetMtrMake(int16_t index, char* text);
int16_t GetMtrModel(int16_t index, char* text);
int16_t GetMtrStyle(int16_t index);
int16_t GetMtrMakeCount();
int16_t GetMtrMakeType(int16_t list_index, char* text);
float GetMtrValue(int16_t index, int16_t code);
int16_t FindMtrIdx(char* type);

// The catalogues as a freshly loaded library holds them (none read, the
// pipe catalogue not yet asked for); for tests and fuzzing.
void NvResetCatalogues();

// ---- regulators and relief valves ----------------------------------------
// mode 1 coefficient, 2 flow, 3 inlet pressure, 4 outlet pressure.
int16_t CalcReg(int16_t mode, int16_t eq_code, int16_t alt_eq_code, float* coef, float eq_parm1,
                float eq_parm2, float unused1, float unused2, float min_dp, double* flow, double* p_in,
                double* p_out, float unused3, float temp, float base_press, float base_temp, float sg,
                float unused4, float k_ratio, float z_factor, int16_t* flow_state, const char* table_name);
// By-value form bound by the store and the solver: the solved value, or the
// negative status. The last argument is ignored (no capacity table).
double CalcReg_(int16_t mode, int16_t eq_code, int16_t alt_eq_code, float coef, float eq_parm1,
                float eq_parm2, float unused1, float unused2, float min_dp, double flow, double p_in,
                double p_out, float unused3, float temp, float base_press, float base_temp, float sg,
                float unused4, float k_ratio, float z_factor, int16_t* flow_state, const char* ignored);
int16_t MatchReg(int16_t list_all, const char* make, float share_low, float share_high, double flow,
                 float p_in, float max_p_in, float p_out, float max_velocity, float base_press,
                 float base_temp, float unused1, float sg, float unused2, float k_ratio, int16_t* entries);

int16_t CalcRelief(int16_t mode, int16_t eq_code, int16_t alt_eq_code, float* area, float* coef,
                   float eq_parm1, float eq_parm2, float eq_parm3, float eq_parm4, float min_dp, double* flow,
                   double* p_in, double* p_out, float unused1, float temp, float base_press, float base_temp,
                   float sg, float unused2, float k_ratio, float z_factor, int16_t* flow_state,
                   const char* table_name);
int16_t MatchRlf(int16_t list_all, const char* make, float share_low, float share_high, double flow,
                 float p_in, float p_test, float unused1, float base_press, float base_temp, float unused2,
                 float sg, float unused3, float k_ratio, int16_t* entries);

// ---- compressors ----------------------------------------------------------
// mode 0 power, 1 flow, 2 efficiency, 3 suction, 4 discharge pressure;
// method 0 adiabatic, 1 empirical, 2 rule of thumb, 3 polytropic.
double CalcComp_(int32_t mode, int32_t method, double q, float p1, float p2, float temp, float eff, float hp,
                 float z, float base_press, float base_temp, float k_ratio, float c1, float c2, float c3);

// ---- pipe helpers ---------------------------------------------------------
float CalcPave(float p1, float p2);
double CalcReynolds(float d, double q, float sg, float viscosity, float base_press, float base_temp);
double CalcPatm(int32_t method, float elev_a, float elev_b);
double CalcElev(int32_t method, float patm);
double CalcPipeVelocity(float d, float p, float temp, float base_press, float base_temp, double q, float zf,
                        float zb);
double CalcPipeDiameter(int32_t method, int32_t solve, float od, float b, float c);
double CalcPipeEquivL(float d_new, float d_old, float length, int32_t equation);

// ---- sonic velocity and Joule-Thomson ratio -------------------------------
float CalcGPSA_SOS(float a, float b, float c);
float CalcSonic(int32_t method, float p, float temp, float base_press, float base_temp, float patm,
                int32_t z_method, float* gas, int32_t steps, int16_t* count, char* report);
float CalcTemp_JT(float a, float b, float c, float d);

// ---- single pipe ----------------------------------------------------------
// Status in the low 16 bits (sign-extended).
int32_t CalcPipeFlow(int32_t equation, int32_t solve, int32_t flag, int32_t patm_method, int32_t z_method,
                     float* d, float* roughness, float* efficiency, float* length, double* q, float* p1,
                     float* patm1, float t1, float el1, float* p2, float* patm2, float* t2, float el2,
                     float base_press, float base_temp, float sg, float viscosity, float k_ratio, float* gas,
                     float* zf, float* zb, float max_velocity, float* velocity, int16_t* limited,
                     int32_t sonic);
}
