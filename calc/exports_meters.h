// Gas properties, gas loss from a damaged pipe and the meter calculations of
// libkv50_calcs.so. Units are the library's: psia, degrees Rankine, cfh at
// base conditions, inches for meter diameters, inches of water for orifice
// differentials. Reports go into caller-owned buffers of kMeterReportBytes.
#pragma once

#include <cstdint>

extern "C" {

// ---- gas properties -------------------------------------------------------
// property 0 heating value (methods 0-5), 1 ideal and 2 real relative density,
// 3 specific heat ratio (tables 0, 1), 4 viscosity, 5 sonic velocity; -1 for
// a code not offered, -2 when the compressibility of property 2 fails.
float CalcGP(int32_t property, int32_t method, float p, float temp, int32_t z_method, float* gas);

// ---- gas loss from a damaged pipe -----------------------------------------
// mode 0 full break, other puncture. 1 found, 0 no balance, -1/-2 a segment's
// flow solve failed, -3 hole flow failed.
int32_t CalcLoss(int32_t mode, int32_t equation, int32_t patm_method, int32_t unused, int32_t two_sided,
                 int32_t sonic, float d1, float k1, float e1, float l1, double* q_in, double q_max1, float d2,
                 float k2, float e2, float l2, double* q_back, double q_max2, float hole_d, float hole_cd,
                 double* q_loss, float p1, float t1, float el1, float* patm1, float p2, float t2, float el2,
                 float* patm2, float* p_hole, float t_hole, float el_hole, float* patm_hole, float base_press,
                 float base_temp, float sg, float viscosity, float k_ratio);
// Equivalent circular hole: method 0 diameter, 1 rectangle sides, 2 area.
float CalcPuncture(int32_t method, float a, float b);

// ---- orifice meters -------------------------------------------------------
// type 1 AGA Report No. 3 (1985), 2 and 5 AGA Report No. 3 (1992), 3 ISO 5167-1;
// solve 0 bore, 1 differential, 2 flow. Status in the low 16 bits.
int32_t CalcOrifice(int32_t type, int32_t solve, float tube_d, float* bore_d, float* hw, double* q, float pf,
                    float tf, float base_press, float base_temp, float patm, float sg, int32_t real_density,
                    float viscosity, float k_ratio, int32_t z_method, float* gas, float tr_plate,
                    float tr_tube, float alpha_plate, float alpha_tube, int32_t static_tap, int32_t tap_type,
                    int16_t* items, char* report);
// By value: the solved quantity, or the status when it is -1 or lower.
double CalcOrifice_(int32_t type, int32_t solve, float tube_d, float bore_d, float hw, double q, float pf,
                    float tf, float base_press, float base_temp, float patm, float sg, int32_t real_density,
                    float viscosity, float k_ratio, int32_t z_method, float* gas, float tr_plate,
                    float tr_tube, float alpha_plate, float alpha_tube, int32_t static_tap, int32_t tap_type,
                    int16_t* items, char* report);

// ---- V-cone and ultrasonic meters -----------------------------------------
int32_t CalcVCone(int32_t expansion_method, int32_t mode, float pipe_d, float* cone_d, float* dp, double* q,
                  float p, float temp, float base_press, float base_temp, float patm, float sg,
                  int32_t density_mode, float viscosity, float k_ratio, int32_t z_method, float* gas,
                  float tr_cone, float tr_pipe, float alpha_cone, float alpha_pipe, float cd, int16_t* items,
                  char* report);
int32_t CalcUSM(int32_t type, int32_t mode, float inside_d, float outside_d, float* p, double* q,
                float* velocity, float temp, float base_press, float base_temp, int32_t z_method, float* gas,
                float t_ref, float p_ref, float alpha, double youngs_modulus, float poisson,
                float meter_factor, int16_t* items, char* report);

// ---- meter capacities and volume conversions ------------------------------
int32_t CalcMeter(int32_t meter_code, int32_t solve, float* x1, float* x2, double* q, float tf, float sg,
                  float zf, double q_rated, float x1_rated, float p_rated, float p_offset, float tf_rated,
                  float sg_rated, float zf_rated, float meter_factor, int16_t* items, char* report);
int16_t CalcPulse(int32_t z_only, int32_t solve, float* k_factor, int32_t* pulses, double* volume, float p,
                  float temp, float base_press, float base_temp, float patm, float sg, int32_t z_method,
                  float* gas, float* zf, float* zb);
int16_t CalcQStd(int32_t mode, float p, float temp, double* q_actual, float base_press, float base_temp,
                 double* q_base, float patm, float sg, int32_t z_method, float* gas, float* zf, float* zb);
int16_t CalcQBase(int32_t mode, double* q_actual, float p, float temp, float zf, double* q_base,
                  float base_press, float base_temp, float zb);
}

// Size of the report buffers the meter exports fill; longer text is cut.
inline constexpr int kMeterReportBytes = 4096;
