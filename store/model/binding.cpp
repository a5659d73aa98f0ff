/*
 * Opens a calculation library at run time, binds three of its functions and feeds two of them with
 * conditions gathered from the model's records. NvLoadKVDll fills the single Binding;
 * regulator_coefficient and compressor_value then collect a link's values through link_conditions
 * and call through the bound pointers, testing them first, so an unbound function gives a fixed
 * answer. SetBaseCond fills g_base, which supplies base pressure, base temperature and the
 * viscosity factor to those calls, so it has to run before them; until then these are 0. The
 * atmosphere helpers take their unit from the header item instead, not from g_base.
 */
#include "store/model/binding.h"

#include <cmath>
#include <string>

#include "platform/export.h"
#include "platform/loader.h"
#include "store/model/exports_records.h"
#include "store/model/exports_tables.h"
#include "store/model/pressure_units.h"
#include "store/model/records_state.h"
#include "store/model/unit_table.h"

namespace nv::store {
namespace {

// The forms of the library's exports that the store binds by name (its
// header cannot be included beside the store's: some names differ in form).
using CalcRegFn = double (*)(int16_t mode, int16_t eq_code, int16_t alt_eq_code, float coef, float eq_parm1,
                             float eq_parm2, float unused1, float unused2, float min_dp, double flow,
                             double p_in, double p_out, float patm, float temp, float base_press,
                             float base_temp, float sg, float viscosity, float k_ratio, float z_factor,
                             int16_t* flow_state, const char* ignored);
using CalcCompFn = double (*)(int32_t mode, int32_t method, double q, float p1, float p2, float temp,
                              float eff, float hp, float z, float base_press, float base_temp, float k_ratio,
                              float c1, float c2, float c3);
using CalcPaveFn = float (*)(float p1, float p2);

// The pointers lead into the code of the opened library and are good only while it stays open.
// Whatever replaces or closes the library has to call forget() first.
struct Binding {
  nv::platform::Library library;
  CalcRegFn calc_reg = nullptr;
  CalcCompFn calc_comp = nullptr;
  CalcPaveFn calc_pave = nullptr;
  void forget() {
    calc_reg = nullptr;
    calc_comp = nullptr;
    calc_pave = nullptr;
  }
};

// Pressure and temperature stay in the units the caller gave; the two factors and the temperature
// code are derived from the unit texts. All are set together in SetBaseCond, since a factor that
// does not belong to its text would scale every later calculation wrongly.
struct BaseConditions {
  float pressure = 0;
  float temperature = 0;
  std::string pressure_units, temperature_units, viscosity_units, fourth_units;
  double pressure_factor = 0;
  double viscosity_factor = 0;
  int32_t temperature_code = 0;
};

// A function-local static is built on first use, so a caller running during static initialisation
// still finds it constructed.
Binding& binding() {
  static Binding b;
  return b;
}
BaseConditions g_base;

// What a link's end nodes give the regulator and compressor calculations.
struct LinkConditions {
  double flow, p1, p2;
  float patm, temperature, sg, viscosity, k_ratio, z;
  const Pdt* link;
};

// Links and nodes are numbered from 1, so an end node below 1 fails the link even if the array
// yields a record for it. On false, c is left unfilled and must not be read. The link pointer
// refers to the record in place, so it is for use within the call and not for keeping.
bool link_conditions(int32_t i, LinkConditions& c) {
  RecordStore& rs = records();
  if (i < 1 || i > rs.pdt.count) return false;
  const Pdt* p = rs.pdt.at(i);
  if (!p) return false;
  const Ndt* a = rs.ndt.at(p->FromNode);
  const Ndt* b = rs.ndt.at(p->ToNode);
  if (!a || !b || p->FromNode < 1 || p->ToNode < 1) return false;
  c.link = p;
  c.flow = static_cast<double>(p->FlowRate) * p->FlowUnitsFactor;
  c.z = p->Compressibility;
  c.patm = static_cast<float>(atmosphere_psi(*a));
  c.temperature = TempToRankine(a->Temperature);
  // Only the size of the gravity counts here: a stored -0.6 goes on as 0.6.
  c.sg = std::fabs(a->SpecificGravity);
  c.viscosity = static_cast<float>(a->Viscosity * g_base.viscosity_factor);
  c.k_ratio = a->SpecificHeatRatio;
  // Both absolute with the from-node's atmospheric pressure.
  c.p1 = static_cast<double>(a->Pressure) * a->PressureUnitsFactor + c.patm;
  c.p2 = static_cast<double>(b->Pressure) * b->PressureUnitsFactor + c.patm;
  return true;
}

}  // namespace

float base_pressure() { return g_base.pressure; }
// The pointer belongs to a string in g_base, and the next SetBaseCond may invalidate it; copy the
// text to keep it. Any number other than 0, 1 or 2 gives the fourth unit.
const char* base_unit_text(int which) {
  switch (which) {
    case 0:
      return g_base.pressure_units.c_str();
    case 1:
      return g_base.temperature_units.c_str();
    case 2:
      return g_base.viscosity_units.c_str();
    default:
      return g_base.fourth_units.c_str();
  }
}
float base_temperature() { return g_base.temperature; }
double base_pressure_factor() { return g_base.pressure_factor; }

std::string atmosphere_unit_text() {
  // The extra zeroed byte keeps the text terminated even when the item fills all kHdrItemSize
  // characters.
  char text[kHdrItemSize + 1] = {};
  GetHdrVal(kAtmosphereUnitItem, text);
  std::string_view s(text);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // The view points into the local buffer, so the trimmed part is copied out before returning. A
  // text of blanks alone comes back empty, which atmosphere_unit_name relies on.
  return std::string(s);
}
std::string atmosphere_unit_name() {
  const std::string unit = atmosphere_unit_text();
  return unit.empty() ? "PSIA" : absolute_unit_name(unit);
}
// The unit is read from the header on every call and not cached, so a changed item takes effect at
// once.
double atmosphere_factor() {
  return atmosphere_unit_factor(nv::units::unit_factor("PUS", atmosphere_unit_text().c_str()));
}
double atmosphere_psi(const Ndt& node) { return node.AtmPressure * atmosphere_factor(); }
// Both terms are in psi before the subtraction: 64.7 absolute with an atmosphere of 14.7 gives 50,
// while a gauge 50 stays 50. The unit field is passed with its full size, so the view does not
// depend on a terminating null.
double gauge_pressure_psi(const Ndt& node) {
  const double p = static_cast<double>(node.Pressure) * node.PressureUnitsFactor;
  return absolute_pressure_unit(std::string_view(node.PressureUnits, sizeof node.PressureUnits))
             ? p - atmosphere_psi(node)
             : p;
}
const char* temperature_units() { return g_base.temperature_units.c_str(); }
const char* base_unit_name(int which) {
  switch (which) {
    case 0:
      return g_base.pressure_units.c_str();
    case 1:
      return g_base.temperature_units.c_str();
    case 2:
      return g_base.viscosity_units.c_str();
    default:
      return g_base.fourth_units.c_str();
  }
}
int32_t temperature_code() { return g_base.temperature_code; }

double regulator_coefficient(int32_t link, const RLut& r) {
  CalcRegFn fn = binding().calc_reg;
  LinkConditions c;
  if (!fn || !link_conditions(link, c)) return -1;
  // The library writes a flow state through this pointer; only the coefficient is returned.
  int16_t state = 0;
  return fn(1, r.equation, r.equation, r.capacity_coefficient, r.equation_parameter_1, r.equation_parameter_2,
            r.regulator_parameter_4, r.regulator_parameter_5, r.minimum_differential, c.flow, c.p1, c.p2,
            c.patm, c.temperature, g_base.pressure, g_base.temperature, c.sg, c.viscosity, c.k_ratio, c.z,
            &state, "");
}

double compressor_value(int32_t link, const CLut& r, bool fuel) {
  CalcCompFn fn = binding().calc_comp;
  LinkConditions c;
  if (!fn || !link_conditions(link, c)) return 0;
  int32_t method = r.equation;
  // The row's three parameters go to the library only for method 1; any other method gets zeros,
  // whatever the row holds.
  bool empirical = method == 1;
  double power = fn(0, method, c.flow, static_cast<float>(c.p1), static_cast<float>(c.p2), c.temperature,
                    c.link->Efficiency, 0.0f, c.z, g_base.pressure, g_base.temperature, c.k_ratio,
                    empirical ? r.parameter_1 : 0.0f, empirical ? r.parameter_2 : 0.0f,
                    empirical ? r.parameter_3 : 0.0f);
  // Fuel is the power times the row's consumption: a power of 500 at 8 per unit gives 4000.
  if (!fuel) return power;
  // The row's consumption was turned into base units when the table was
  // read; applying its unit factor again would count it twice.
  return power * r.fuel_consumption;
}

}  // namespace nv::store

using namespace nv::store;

// The old pointers are dropped before the open is tried, so after a failure (-1) the calculations
// give their unbound answers even if an earlier load had succeeded. A return of 0 means the
// library opened; it does not tell whether each function was found.
NV_EXPORT int32_t NvLoadKVDll(const char* file_name) {
  Binding& b = binding();
  b.forget();
  // Beside this library first, then the loader's search path.
  if (!file_name || !b.library.open(file_name, nv::platform::this_module())) return -1;
  b.calc_reg = b.library.bind<CalcRegFn>("CalcReg_");
  b.calc_comp = b.library.bind<CalcCompFn>("CalcComp_");
  b.calc_pave = b.library.bind<CalcPaveFn>("CalcPave");
  return 0;
}

NV_EXPORT int32_t SetKVDll() { return NvLoadKVDll("libkv50_calcs.so"); }

NV_EXPORT int32_t FreeKVDll() {
  Binding& b = binding();
  // Cleared before the close, because the pointers would otherwise lead into unloaded code. The
  // result is 1 when a library was closed and 0 when none was open.
  b.forget();
  if (!b.library.is_open()) return 0;
  b.library.close();
  return 1;
}

NV_EXPORT float CalcPave(float p1, float p2) {
  // Without the library there is no average to give.
  CalcPaveFn fn = binding().calc_pave;
  return fn ? fn(p1, p2) : 0.0f;
}

// The unit texts are copied, so the caller's buffers need not outlive the call, and a null one
// counts as empty.
NV_EXPORT int32_t SetBaseCond(float base_pressure, float base_temperature, const char* pressure_units,
                              const char* temperature_units, const char* viscosity_units,
                              const char* fourth_units) {
  BaseConditions& b = g_base;
  b.pressure = base_pressure;
  b.temperature = base_temperature;
  b.pressure_units = pressure_units ? pressure_units : "";
  b.temperature_units = temperature_units ? temperature_units : "";
  b.viscosity_units = viscosity_units ? viscosity_units : "";
  b.fourth_units = fourth_units ? fourth_units : "";
  // The factors are worked out from the stored copies, so this has to follow the assignments
  // above.
  b.pressure_factor = CalcUnitFactor("PUS", b.pressure_units.c_str(), 0.0f);
  // "VIS" is the viscosity class of the unit conversion; any other class
  // has no factor and would hand the library a viscosity of 0.
  b.viscosity_factor = CalcUnitFactor("VIS", b.viscosity_units.c_str(), 0.0f);
  // The temperature's scale by the one unit table, as the solver reads it.
  b.temperature_code = static_cast<int16_t>(nv::units::unit_factor("T", b.temperature_units.c_str()));
  return 0;
}
