#include "calc/core/gas_mixing.h"

#include <cmath>

namespace nv::calc {

namespace {

constexpr double kAirMolarMass = 28.9625;

// ---- heating value from the heat of combustion at 25 C --------------------
// Ideal heat capacity Cp/R = a + b t + c t^2 (t in C).
struct HeatCapacity {
  double a, b, c;
};
constexpr HeatCapacity kO2{3.52, 0.00044, 0.0000028};
constexpr HeatCapacity kH2O{4.026, 0.00041, 0.00000255};
constexpr HeatCapacity kCO2{4.324, 0.0058, -0.0000065};
// Products of burning hydrogen sulfide (water and sulfur dioxide, less the
// oxygen), combined once.
constexpr HeatCapacity kH2SProducts{3.453, 0.00414, -0.00000035};

struct Combustion {
  int slots[3];  // slots folded into the component; -1 ends the list
  double hv25;   // kJ/mol
  double o2, h2o, co2;
  HeatCapacity cp;
  bool sulfur;  // products from kH2SProducts
};

constexpr Combustion kCombustion[] = {
    {{0, -1, -1}, 890.65, -2, 2, 1, {4.1947, 0.003639, 0.0000149}, false},
    {{2, 1, -1}, 1560.69, -3.5, 3, 2, {5.9569, 0.01377, 0.0000169}, false},
    {{3, -1, -1}, 2219.17, -5, 4, 3, {8.2671, 0.02286, 0.000019}, false},
    {{4, -1, -1}, 2868.2, -6.5, 5, 4, {10.824, 0.03153, 0.0000082}, false},
    {{5, -1, -1}, 2877.4, -6.5, 5, 4, {11.109, 0.02875, 0.0000182}, false},
    {{6, -1, -1}, 3528.83, -8, 6, 5, {13.412, 0.0354, 0.000014}, false},
    {{7, -1, -1}, 3535.77, -8, 6, 5, {13.587, 0.03288, 0.000014}, false},
    {{8, -1, -1}, 4194.95, -9.5, 7, 6, {16.134, 0.03986, 0.000036}, false},
    {{9, -1, -1}, 4853.43, -11, 8, 7, {18.642, 0.04786, 0.0000384}, false},
    {{10, -1, -1}, 5511.8, -12.5, 9, 8, {21.192, 0.0548, 0.000043}, false},
    {{11, -1, -1}, 6171.15, -14, 10, 9, {23.73, 0.06172, 0.0000476}, false},
    {{12, -1, -1}, 6829.77, -15.5, 11, 10, {26.28, 0.06869, 0.0000525}, false},
    {{20, -1, -1}, 285.83, -0.5, 1, 0, {3.433, 0.00155, -0.0000074}, false},
    {{14, -1, -1}, 44.106, 0, 1, 0, {4.026, 0.00041, 0.00000255}, false},
    {{16, -1, -1}, 282.98, -0.5, 0, 1, {3.503, 0.00009, 0.0000009}, false},
    {{18, -1, -1}, 562.01, -1.5, 1, 0, {4.07, 0.00118, 0.0000028}, true},
    // Helium, nitrogen, oxygen (with air and other), argon and carbon dioxide
    // burn to themselves and add nothing.
};

}  // namespace

double gas_heating_value_gpa2172(double p, double t_r, const float x[kGasSlots]) {
  const double t = t_r / 1.8 - 273.15;
  const double dt = t - 25;
  const double i0 = dt, i1 = (t * t - 625) / 2, i2 = (t * t * t - 25.0 * 25 * 25) / 3;
  const double r = 0.00831448;
  auto integral = [&](const HeatCapacity& h) { return h.a * i0 + h.b * i1 + h.c * i2; };
  double sum = 0;
  for (const auto& c : kCombustion) {
    double xi = 0;
    for (int s : c.slots)
      if (s >= 0) xi += x[s];
    if (!(xi > 0)) continue;
    HeatCapacity prod = c.sulfur ? kH2SProducts
                                 : HeatCapacity{c.o2 * kO2.a + c.h2o * kH2O.a + c.co2 * kCO2.a,
                                                c.o2 * kO2.b + c.h2o * kH2O.b + c.co2 * kCO2.b,
                                                c.o2 * kO2.c + c.h2o * kH2O.c + c.co2 * kCO2.c};
    const double hv =
        c.hv25 - r * integral(prod) + r * integral(c.cp) + c.h2o * (0.00003724 * dt * dt - 0.04135 * dt);
    sum += xi * hv;
  }
  return sum * (p / 0.0001450377) / (8.31448 * t_r / 1.8) * 0.02683919;
}

// ---- relative density -----------------------------------------------------
double gas_relative_density(const float x[kGasSlots]) {
  double m = 0;
  for (int s = 0; s < kGasSlots; ++s) m += x[s] * kSlotMolarMass[s];
  return m / kAirMolarMass;
}

namespace {

// ---- specific heats, Btu/(lb F): Cv, Cp by slot ---------------------------
struct SpecificHeat {
  double cv, cp;
};
// Water's Cv is Cp less R/M and hydrogen sulfide's pair the per-pound values,
// as in the second table.
constexpr SpecificHeat kHeat0[kGasSlots] = {
    {0.4, 0.526},     {0.296, 0.363},   {0.347, 0.409},   {0.343, 0.388},
    {0.348, 0.387},   {0.361, 0.397},   {0.3605, 0.388},  {0.3699, 0.3974},
    {0.3753, 0.3984}, {0.3794, 0.3992}, {0.3824, 0.3998}, {0, 0},
    {0, 0},           {0.1711, 0.2397}, {0.3358, 0.446},  {0.0739, 0.1233},
    {0.1779, 0.2484}, {0.1535, 0.1989}, {0.18, 0.2383},   {0.7518978, 1.248},
    {2.443, 3.446},   {0.1772, 0.2485}, {0.1565, 0.219},  {0, 0}};
constexpr SpecificHeat kHeat1[kGasSlots] = {
    {0.4028, 0.5266}, {0.2865, 0.3573}, {0.3418, 0.4079},   {0.3423, 0.3873},
    {0.3525, 0.3866}, {0.3608, 0.3949}, {0.3553, 0.3828},   {0.3603, 0.3879},
    {0.3626, 0.3857}, {0.3643, 0.3841}, {0.3655, 0.3829},   {0.3665, 0.382},
    {0.3673, 0.3813}, {0.1714, 0.2399}, {0.33455, 0.44478}, {0.0739, 0.1233},
    {0.1779, 0.2484}, {0.1541, 0.1992}, {0.18, 0.2383},     {0.7442, 1.2404},
    {2.443, 3.446},   {0.1774, 0.2483}, {0.1569, 0.2189},   {0, 0}};

// Per-pound heats mix by mass: each slot weighs x M.
double heat_ratio(const SpecificHeat* table, const float* x) {
  double cp = 0, cv = 0;
  for (int s = 0; s < kGasSlots; ++s) {
    const double w = x[s] * kSlotMolarMass[s];
    cp += w * table[s].cp;
    cv += w * table[s].cv;
  }
  return cv == 0 ? 0 : cp / cv;
}

}  // namespace

double gas_heat_ratio(int table, const float x[kGasSlots]) {
  return heat_ratio(table == 1 ? kHeat1 : kHeat0, x);
}

namespace {

// ---- viscosity, micropoise by slot -----------------------------------------
constexpr double kViscosity[kGasSlots] = {107, 101, 89, 75,    71,  73,  66,  66,  63, 59,  0,     0,
                                          0,   179, 95, 224.1, 184, 147, 130, 193, 87, 173, 195.7, 0};

}  // namespace

double gas_viscosity_micropoise(const float x[kGasSlots]) {
  double num = 0, den = 0;
  for (int s = 0; s < kGasSlots; ++s) {
    const double w = x[s] * std::sqrt(kSlotMolarMass[s]);
    num += w * kViscosity[s];
    den += w;
  }
  if (den == 0) return 0;
  return num / den;
}

}  // namespace nv::calc
