#include "base/unit_factors.h"

#include <optional>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "store/model/pressure_units.h"
#include "store/model/unit_table.h"

namespace nv::shell {
namespace {

using nv::units::UnitSet;

}  // namespace

// The size comes from the one unit table (store/model/unit_table), which
// the store and the solver read too; what is the program's own is the
// kilowatt's heat rate under the design methods that count it so, and the
// heating value an energy rate takes from the defaults.
double Get_Unit_Factor(std::string_view key, std::string_view unit_name, float& heating_value) {
  // A key that is none of the program's gives 1, as does a temperature.
  const UnitSet set = nv::units::unit_set_of_key(key);
  if (set == UnitSet::kNone || set == UnitSet::kTemperature) return 1;
  const std::optional<nv::units::UnitSize> size = nv::units::unit_size(set, unit_name);
  if (!size) return 1;
  if (set == UnitSet::kFuel && size->energy_rate)
    return heating_value != 0 ? size->factor / heating_value : size->factor / 1000;
  if (set != UnitSet::kFlow) return size->factor;
  // A flow named as energy takes the energy unit's size as it stands.
  if (const auto energy = nv::units::unit_size(UnitSet::kEnergy, unit_name)) return energy->factor;
  if (!size->energy_rate) return double(float(size->factor));
  float f = float(size->factor);
  if (Same_Unit("QUS", unit_name, "KW"))
    if (model_values().Design_Method == 100 || model_values().Design_Method == 101) f = 3412.14f;
  double dflt = 0;
  const ModelValues& mv = model_values();
  if (heating_value == 0 && nv::platform::parse_double(mv.Default_Heating_Value, dflt) && dflt != 0)
    heating_value = float(dflt * mv.Heating_Value_Unit_Factor);
  if (heating_value != 0) f = f / heating_value;
  return double(f);
}

bool Unit_Known(std::string_view key, std::string_view unit_name) {
  return nv::units::unit_known(nv::units::unit_set_of_key(key), unit_name);
}

bool Same_Unit(std::string_view key, std::string_view a, std::string_view b) {
  const std::string x = nv::units::unit_key(a);
  const std::string y = nv::units::unit_key(b);
  if (x.empty() || y.empty()) return false;
  if (x == y) return true;
  const UnitSet set = nv::units::unit_set_of_key(key);
  const auto sx = nv::units::unit_size(set, x), sy = nv::units::unit_size(set, y);
  return sx && sy && sx->names == sy->names;
}

std::string Unit_Spelling(std::string_view key, std::string_view unit_name) {
  return nv::units::written_unit_name(nv::units::unit_set_of_key(key), unit_name);
}

const char* Record_Unit_Key(int kind, int field, int hydraulic_type) {
  switch (kind * 1000 + field) {
    case 1304:
    case 2015:
      return "PUS";
    case 1309:
    case 2013:
    case 3405:
      return "QUS";
    case 2049:
      return "DUS";
    case 2010:
      return hydraulic_type == 0 ? "LUS" : hydraulic_type == 1 || hydraulic_type == 2 ? "PUS" : nullptr;
    default:
      return nullptr;
  }
}

std::string Record_Unit_Spelling(int kind, int field, int hydraulic_type, std::string_view unit_name) {
  const char* key = Record_Unit_Key(kind, field, hydraulic_type);
  return key ? Unit_Spelling(key, unit_name) : std::string(unit_name);
}

double Get_Unit_Factor(std::string_view key, std::string_view unit_name) {
  float hv = 0;
  return Get_Unit_Factor(key, unit_name, hv);
}

// The scale by the one table's temperature names ("F", "Fahrenheit", in
// any case); a name it does not know is Rankine, as the solver reads it.
namespace {
int temperature_scale(std::string_view unit_name) {
  return int(nv::units::unit_factor("T", std::string(unit_name).c_str()));
}
double to_rankine(int scale, double t) {
  switch (scale) {
    case 0:
      return t + 459.67;
    case 1:
      return t * 1.8 + 491.67;
    case 2:
      return t * 1.8;
    default:
      return t;
  }
}
double from_rankine(int scale, double t) {
  switch (scale) {
    case 0:
      return t - 459.67;
    case 1:
      return (t - 491.67) / 1.8;
    case 2:
      return t / 1.8;
    default:
      return t;
  }
}
}  // namespace

float Temp_To_Rankine(std::string_view unit_name, float t) {
  return float(to_rankine(temperature_scale(unit_name), t));
}

float Rankine_To_Temp(std::string_view unit_name, float t) {
  return float(from_rankine(temperature_scale(unit_name), t));
}

double Temperature_From_Rankine(std::string_view unit_name, double t) {
  return from_rankine(temperature_scale(unit_name), t);
}

double Convert_Temperature(std::string_view from, std::string_view to, double t) {
  const int a = temperature_scale(from), b = temperature_scale(to);
  if (a == b) return t;
  return from_rankine(b, to_rankine(a, t));
}

// The volume a flow unit counts, by the one table (its flow row names it);
// an energy rate or a name it does not know counts cubic feet.
VolumeUnit volume_unit_of_flow(std::string_view flow_unit) {
  const auto flow = nv::units::unit_size(UnitSet::kFlow, flow_unit);
  if (flow && flow->volume)
    if (const auto volume = nv::units::unit_size(UnitSet::kVolume, flow->volume))
      return {flow->volume, volume->factor};
  return {"Cf", 1};
}

std::string Absolute_Pressure_Unit(std::string_view unit_name) {
  return nv::store::absolute_unit_name(unit_name);
}

bool Is_Absolute_Pressure_Unit(std::string_view unit_name) {
  return nv::store::absolute_pressure_unit(unit_name);
}

std::string Pressure_Difference_Unit(std::string_view unit_name) {
  return nv::store::difference_unit_name(unit_name);
}

std::string Gauge_Pressure_Unit(std::string_view unit_name) { return nv::store::gauge_unit_name(unit_name); }

float Flow_Volume_Unit(std::string_view flow_unit, std::string& volume_label) {
  VolumeUnit v = volume_unit_of_flow(flow_unit);
  volume_label = v.label;
  return float(1 / v.cubic_feet);
}

}  // namespace nv::shell
