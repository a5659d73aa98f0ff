/*
 * Computes gas velocity, compressor power, pipe volume, node pressure and energy load for display,
 * and tests typed values against the store's ranges. Link and node figures come from the store by
 * field code through two small readers, while base pressure, base temperature and unit names come
 * from the shared model values, so both must be loaded before a calculation means anything.
 * Absolute pressure is built in one place, from base pressure plus the atmosphere still needed,
 * and velocity, compressor and gauge figures all rest on it. The range tests first bring a value
 * to the unit or precision the store's limit expects, then leave the verdict to the store. Nothing
 * is kept between calls.
 */
#include "base/engineering_helpers.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "base/library_imports.h"
#include "base/neighbour_seams.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "store/model/pressure_units.h"
#include "store/model/unit_table.h"
#include "store/model/value_ranges.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

// 4 x 144 / (3600 x pi), written to eight decimals.
constexpr double kVelocityConstant = 0.05092958;

// Field codes of the store.
constexpr int32_t kPdtSizeTypeCode = 7, kPdtEfficiency = 11, kPdtCompressibility = 16, kPdtVolume = 39,
                  kPdtFromNode = 81, kPdtToNode = 82, kPdtDiameterUnitsFactor = 92, kPdtDiameterBase = 93,
                  kPdtFlowBase = 98;
constexpr int32_t kNdtPressureUnits = 304, kNdtAtmosphericPressure = 316, kNdtSpecificHeatRatio = 319,
                  kNdtPressureBase = 364, kNdtAbsoluteTemperature = 366;

// The number is the call's return value; the buffer only gives the store somewhere to put text,
// which is dropped here.
double pdt(int32_t link, int32_t code) {
  char buf[257] = {};
  return GetPdtVal(link, buf, code);
}
double ndt(int32_t node, int32_t code) {
  char buf[257] = {};
  return GetNdtVal(node, buf, code);
}

double absolute_pressure(int32_t node) { return Node_Absolute_Pressure(node); }

// The store hands node numbers back as doubles, so they are cut to an integer before they serve as
// an index.
int32_t node_of(int32_t link, int32_t code) { return int32_t(pdt(link, code)); }

// Takes flow at base conditions in cubic feet an hour, bore in inches, absolute pressure and
// Rankine temperature, and gives feet a second. Multiplying by base pressure over p and t over
// base temperature turns base volume into actual volume. At base conditions, 100,000 cfh in a 10
// inch bore gives 100,000 x 0.05092958 / 100, about 50.9. The sign of the flow is dropped.
float velocity(double flow, double d, double p, double t) {
  const ModelValues& mv = model_values();
  // Each of these would make the divisor zero or the pressure meaningless; callers get 0 instead
  // of an infinity.
  if (d == 0 || p <= 0 || mv.Base_Temperature_R == 0) return 0;
  double v = std::fabs(flow) * kVelocityConstant * mv.Base_Pressure_Psi * t /
             (d * d * p * double(mv.Base_Temperature_R));
  return std::isfinite(v) ? float(v) : 0.0f;
}

struct CompressorRecord {
  std::string code;
  int16_t equation = 0;
  float parameter[3]{};
  float fuel_consumption = 0, rated_power = 0;
  std::string fuel_units, power_units;
};

// Copied byte by byte because the record's floats start at offsets such as 42, which are not
// aligned for a direct float read.
float float_at(const char* rec, std::size_t off) {
  float v;
  std::memcpy(&v, rec + off, sizeof v);
  return v;
}

// Fixed layout: code in bytes 0-39, equation in 40-41, three parameters from 42, fuel rate at 54,
// rated power at 58, fuel unit in 62-71 and power unit in 72-81. The rest of the 388 bytes is not
// read, but still counts in the step from record to record.
CompressorRecord decode(const char* rec) {
  CompressorRecord r;
  r.code = Buffer_To_Text(std::string_view(rec, 40), 0);
  std::memcpy(&r.equation, rec + 40, sizeof r.equation);
  for (int i = 0; i < 3; ++i) r.parameter[i] = float_at(rec, 42 + 4 * std::size_t(i));
  r.fuel_consumption = float_at(rec, 54);
  r.rated_power = float_at(rec, 58);
  r.fuel_units = Buffer_To_Text(std::string_view(rec + 62, 10), 0);
  r.power_units = Buffer_To_Text(std::string_view(rec + 72, 10), 0);
  return r;
}

// The first record whose size/type code equals the link's; false when none.
bool find_compressor(const std::string& code, CompressorRecord& found) {
  std::string path = settings_globals().Property_Folder + neighbour_seams().Get_Hdr_Text(63) + ".cpf";
  nv::platform::InputFile in(to_native_path(path), std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff length = in.tellg();
  if (length <= 0) return false;
  int32_t count = 0;
  // The count is rounded, not cut, so a last record that is more than half there is still
  // searched: 976 bytes / 388 is 2.52, giving 3 records, the third with 200 real bytes.
  nv::platform::to_int32_half_even(double(length) / double(kCompressorRecordBytes), count);
  std::vector<char> rec(kCompressorRecordBytes);
  for (int32_t n = 1; n <= count; ++n) {
    // Clears the previous record first, or a short last one would keep its predecessor's tail.
    std::fill(rec.begin(), rec.end(), '\0');
    std::streamoff at = std::streamoff(n - 1) * std::streamoff(kCompressorRecordBytes);
    in.clear();
    in.seekg(at);
    // A record cut short by the end of the file reads as zeros past the end.
    std::streamoff avail = std::min<std::streamoff>(length - at, std::streamoff(kCompressorRecordBytes));
    if (avail > 0) in.read(rec.data(), avail);
    CompressorRecord r = decode(rec.data());
    if (r.code == code) {
      found = r;
      return true;
    }
  }
  return false;
}

// A float taken at the value of its seven-digit text.
double as_text_value(float v) { return nv::platform::vb_val(nv::platform::vb_cstr_single(v)); }

}  // namespace

// Multiplies load by heating value to get energy per hour, restates it for the load unit's own
// period, then picks a prefix that keeps the number readable. An hourly product of 50,000,000 Btu
// returns 50 with "MMBtu/hr". The unit chosen goes out through unit_text, and the number has no
// meaning without it.
float Load_Energy_Text(float heating_value, const std::string& heating_value_unit, float load,
                       const std::string& load_unit, std::string& unit_text) {
  // A load already given as energy, as the one table reads its name (the
  // kilowatt is told in Btu an hour below, as the design methods count it).
  const auto size = nv::units::unit_size(nv::units::UnitSet::kFlow, load_unit);
  if (size && size->energy_rate && !Same_Unit("QUS", load_unit, "KW")) {
    unit_text = load_unit;
    return load;
  }
  double e = double(heating_value) * Get_Unit_Factor("HVUS", heating_value_unit) * double(load) *
             Get_Unit_Factor("QUS", load_unit);
  // The period and the energy's family as the table reads each name
  // (" Btu/cf", "BTU/CF" and "btu/cf" alike), never by its letters.
  std::string period;
  // The product is per hour at this point, so a minute takes a sixtieth of it and a day 24 times
  // as much.
  switch (size ? size->period : nv::units::FlowPeriod::kNone) {
    case nv::units::FlowPeriod::kMinute:
      period = "m";
      e /= 60;
      break;
    case nv::units::FlowPeriod::kHour:
      period = "hr";
      break;
    case nv::units::FlowPeriod::kDay:
      period = "d";
      e *= 24;
      break;
    case nv::units::FlowPeriod::kNone:
      break;
  }
  const char* prefix[3] = {"Btu/", "MBtu/", "MMBtu/"};
  const auto hv = nv::units::unit_size(nv::units::UnitSet::kHeatingValue, heating_value_unit);
  if (hv && hv->joules) {
    // Converted before the prefix is chosen, so the limits below apply to kilojoules: 9,600 Btu
    // becomes about 10,120 kJ and is shown as 10.12 MJ.
    e /= 0.9486;
    prefix[0] = "kJ/";
    prefix[1] = "MJ/";
    prefix[2] = "GJ/";
  }
  const char* p;
  // The magnitude decides, so a negative load scales like a positive one. 9,999 stays as it is,
  // 10,000 becomes 10 with the second prefix, and 10,000,000 becomes 10 with the third.
  if (std::fabs(e) < 10000) {
    p = prefix[0];
  } else if (std::fabs(e) < 10000000) {
    p = prefix[1];
    e /= 1000;
  } else {
    p = prefix[2];
    e /= 1000000;
  }
  unit_text = std::string(p) + period;
  return float(e);
}

// Uses the lower of the two end pressures, where the gas is most expanded, so the result is the
// higher of the two end velocities. The pressures must be absolute and the temperature in Rankine,
// since nothing is converted here.
float Calc_Gas_Velocity(double flow, float diameter, float pressure1, float pressure2, float temperature) {
  float p = std::min(pressure1, pressure2);
  if (p <= 0 || diameter == 0) return 0;
  return velocity(flow, diameter, p, temperature);
}

// The mode picks the pressure: 0 the higher end (lowest velocity), 1 the lower end (highest
// velocity), 3 the from node, 4 the to node. Any other mode gives 0. The temperature is the mean
// of both ends whichever is picked.
float Pipe_Velocity(int32_t link, int16_t mode) {
  int32_t from = node_of(link, kPdtFromNode), to = node_of(link, kPdtToNode);
  double p_from = absolute_pressure(from), p_to = absolute_pressure(to);
  double p = 0;
  switch (mode) {
    case 0:
      p = std::max(p_from, p_to);
      break;
    case 1:
      p = std::min(p_from, p_to);
      break;
    case 3:
      p = p_from;
      break;
    case 4:
      p = p_to;
      break;
    default:
      p = 0;
  }
  double d = pdt(link, kPdtDiameterBase);
  double t = (ndt(from, kNdtAbsoluteTemperature) + ndt(to, kNdtAbsoluteTemperature)) / 2;
  if (p == 0) return 0;
  return velocity(pdt(link, kPdtFlowBase), d, p, t);
}

// Returns 0 when no compressor table is ready, -2 when a divisor is zero, -3 when the specific
// heat ratio is 1, and otherwise 1. That 1 also covers a code with no record in the table, where
// no output is written, so a caller should set the outputs beforehand.
int16_t Calc_Compressor_Power(int32_t link, float& power, float& rated_power, std::string& power_units,
                              float& fuel, std::string& fuel_label, float& fuel_consumption,
                              std::string& fuel_units, std::string& mode_text, float& ratio,
                              float& inlet_temperature, float& outlet_temperature) {
  const ModelValues& mv = model_values();
  if (mv.Compressor_Table_Status <= 0) return 0;
  char code_buf[21];
  std::memset(code_buf, ' ', 20);
  code_buf[20] = '\0';
  GetPdtVal(link, code_buf, kPdtSizeTypeCode);
  // Terminated again after the call, so that the conversion below stops within the 20 characters
  // whatever the store wrote.
  code_buf[20] = '\0';
  std::string code = Buffer_To_Text(code_buf, 0);
  CompressorRecord rec;
  if (!find_compressor(code, rec)) return 1;

  int32_t in_node = node_of(link, kPdtFromNode), out_node = node_of(link, kPdtToNode);
  double p_in = absolute_pressure(in_node), p_out = absolute_pressure(out_node);
  double k = ndt(in_node, kNdtSpecificHeatRatio);
  double t_in = ndt(in_node, kNdtAbsoluteTemperature);
  inlet_temperature = float(t_in);
  double eta = double(mv.Efficiency_Unit_Factor) * pdt(link, kPdtEfficiency);
  if (eta == 0 || p_in == 0 || mv.Base_Temperature_R == 0) return -2;
  // The exponent's companion term k / (k - 1) has no value at a ratio of 1.
  if (k == 1) return -3;

  double r = p_out / p_in;
  ratio = float(r);
  double w = 0;
  if (r < 0) {
    mode_text = "Undefined Pabs<0";
  } else if (r <= 1) {
    // With no pressure rise there is no work: power and fuel stay 0 and the outlet keeps the inlet
    // temperature.
    mode_text = "Free Flow";
  } else {
    mode_text = "Compression";
    double q = pdt(link, kPdtFlowBase);
    switch (rec.equation) {
      case 0: {
        double z = pdt(link, kPdtCompressibility);
        // Adiabatic work, growing with the inlet temperature and compressibility and divided by
        // the efficiency.
        w = (std::pow(r, (k - 1) / k) - 1) * q * 0.00007278 * mv.Base_Pressure_Psi * t_in * z * k /
            (eta * mv.Base_Temperature_R * (k - 1));
        break;
      }
      case 1: {
        // Taken by their text so that a parameter entered as 0.1 counts as 0.1, not as the
        // single's 0.100000001.
        double a = as_text_value(rec.parameter[0]), b = as_text_value(rec.parameter[1]),
               c = as_text_value(rec.parameter[2]);
        w = (a * std::pow(r, c) - b) * q * 0.000024 / eta;
        break;
      }
      case 2:
        w = (124 * std::log10(r) + 5.16) * q * 0.000024 * r /
            ((0.97 - 0.03 * r) * eta * (r + 0.00022 * p_in * r));
        break;
      default:
        w = 0;
    }
  }
  power = float(w);
  power_units = rec.power_units;
  // Adiabatic temperature rise, whichever equation gave the power: a pressure ratio of 2 with k
  // 1.3 multiplies by 2^(0.3/1.3) = 1.173, so 520 R becomes about 610 R.
  double t_out = r > 1 ? std::pow(r, (k - 1) / k) * t_in : t_in;
  inlet_temperature = Rankine_To_Temp(mv.Temperature_Unit_Name, float(t_in));
  outlet_temperature = Rankine_To_Temp(mv.Temperature_Unit_Name, float(t_out));
  rated_power = rec.rated_power == 0 ? 0.0f : float(rec.rated_power * Get_Unit_Factor("POWER", power_units));
  fuel_consumption = rec.fuel_consumption;
  fuel_units = rec.fuel_units;
  // Fuel follows the calculated power, not the rated one. A unit matching none of the names below
  // leaves fuel_label as the caller had it.
  fuel = float(rec.fuel_consumption * Get_Unit_Factor("FUEL", fuel_units) * w);
  // The fuel's unit as the one table reads its name.
  if (Same_Unit("FUEL", fuel_units, "CFH/HP"))
    fuel_label = "Cfh";
  else if (Same_Unit("FUEL", fuel_units, "MCFH/HP"))
    fuel_label = "MCfh";
  else if (Same_Unit("FUEL", fuel_units, "KWH/HP"))
    fuel_label = "kWh";
  return 1;
}

// The flow unit decides the volume unit: where that unit holds 1,000 cubic feet, 2,500 cubic feet
// come back as 2.5.
double Pipe_Volume_Units(int32_t link, const std::string& flow_unit, std::string& volume_label) {
  double v = pdt(link, kPdtVolume);
  VolumeUnit unit = volume_unit_of_flow(flow_unit);
  volume_label = unit.label;
  return v / unit.cubic_feet;
}

double Atmosphere_Unit_Factor() {
  char unit[258] = {};
  GetHdrVal(nv::store::kAtmosphereUnitItem, unit);
  return nv::store::atmosphere_unit_factor(Get_Unit_Factor("PUS", unit));
}

double Node_Atmosphere_Psi(int32_t node) {
  return Atmosphere_Unit_Factor() * ndt(node, kNdtAtmosphericPressure);
}

double Node_Atmosphere_Added(int32_t node) {
  char unit[257] = {};
  GetNdtVal(node, unit, kNdtPressureUnits);
  return nv::store::atmosphere_to_add(unit, Node_Atmosphere_Psi(node));
}

// With an atmosphere of 14.7 psi, a gauge pressure of 60 gives 74.7, while 74.7 given in an
// absolute unit has 0 added and stays 74.7.
double Node_Absolute_Pressure(int32_t node) {
  return ndt(node, kNdtPressureBase) + Node_Atmosphere_Added(node);
}

bool Efficiency_Value_In_Range(double efficiency) {
  return Efficiency_Value_In_Range(efficiency, model_values().Efficiency_Unit_Factor);
}
// The factor turns the value into the fraction the store's limits use: 85 at a factor of 0.01 is
// tested as 0.85.
bool Efficiency_Value_In_Range(double efficiency, double unit_factor) {
  return nv::store::efficiency_in_range(efficiency * unit_factor);
}

bool Temperature_Value_In_Range(double temperature, const std::string& unit) {
  // As the record keeps it, a single.
  return nv::store::single_in_range(temperature) &&
         nv::store::gas_temperature_in_range(Temp_To_Rankine(unit, float(temperature)));
}

bool Single_Value_In_Range(double value) { return nv::store::single_in_range(value); }

const char* gas_property_caption(int32_t code) {
  switch (code) {
    case 317:
      return "Viscosity";
    case 318:
      return "Specific Gravity";
    case 319:
      return "Specific Heat Ratio";
    case 320:
      return "Heating Value";
    default:
      return "Value";
  }
}

// The store's own limits come first, then the sign rules. Viscosity, gravity and heat ratio are
// compared as floats because 1e-50 is above 0 as a double but becomes 0 once stored, and must be
// refused.
bool Gas_Property_Value_In_Range(int32_t code, double value) {
  if (!nv::store::single_in_range(value) || !nv::store::gas_property_in_range(code, value)) return false;
  switch (code) {
    case 317:
    case 319:
      return float(value) > 0;
    case 318:
      return float(value) != 0;
    case 320:
      return value >= 0;
    default:
      return true;
  }
}

bool Pressure_Value_In_Range(double pressure, double unit_factor) {
  // Only the factor loses its sign; a negative pressure reaches the store's test still negative.
  return nv::store::pressure_in_range(pressure * std::fabs(unit_factor));
}

bool Load_Value_In_Range(double load, double unit_factor) {
  return nv::store::load_in_range(load * (unit_factor != 0 ? std::fabs(unit_factor) : 1));
}

bool Atmosphere_Value_In_Range(double atmosphere) {
  return nv::store::atmosphere_in_range(atmosphere * Atmosphere_Unit_Factor());
}

bool Length_Value_In_Range(double length, double unit_factor) {
  // As the record keeps it (a single: 1e-50 is 0 there), in feet.
  return nv::store::length_in_range(double(float(length)) * (unit_factor > 0 ? unit_factor : 1));
}

bool Base_Pressure_Value_In_Range(double pressure, const std::string& unit) {
  // As the solve takes it, a single (1e-50 is 0 there).
  return nv::store::base_pressure_in_range(float(pressure * Get_Unit_Factor("PUS", unit)));
}

bool Base_Temperature_Value_In_Range(double temperature, const std::string& unit) {
  return nv::store::base_temperature_in_range(Temp_To_Rankine(unit, float(temperature)));
}

bool Roughness_Value_In_Range(int32_t link, double roughness) {
  // As the data check reads it: inches, 0.0007 for none.
  const int32_t law = int32_t(pdt(link, 5));
  const double bore = pdt(link, kPdtDiameterBase);
  // Without a law, a rough-pipe term or a positive bore there is nothing to measure roughness
  // against, so any value passes. Only the law's last two digits are looked up: 205 is tested as
  // 5.
  if (!(law > 0 && nv::store::law_takes_roughness(law % 100) && bore > 0)) return true;
  double k = roughness * std::fabs(pdt(link, kPdtDiameterUnitsFactor));
  // Replaced after scaling, since the default is already in inches and must not be multiplied by
  // the diameter unit's factor.
  if (k == 0) k = 0.0007;
  return nv::store::roughness_in_range(k, bore);
}

std::string Out_Of_Range_Text(const std::string& what, const std::string& item, const std::string& text) {
  return what + " Out Of Range (" + text + ") - The " + item + " Keeps Its " + what + "...";
}

void Refuse_Out_Of_Range(const std::string& what, const std::string& item, const std::string& text) {
  nv::platform::msg_box(Out_Of_Range_Text(what, item, text), msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
}

std::string Too_Long_Text(const std::string& what, const std::string& item, const std::string& text,
                          int32_t width) {
  return what + " Too Long (" + text + ") - The " + item + " Keeps Its " + what + ": At Most " +
         std::to_string(width) + " Characters...";
}

bool Text_Fits_Field(int32_t kind, int32_t code, const std::string& what, const std::string& item,
                     const std::string& text) {
  const int32_t width = FieldTextWidth(kind, code);
  // A text exactly as long as the field fits. Length is counted in bytes, and a field for which
  // the store reports no width takes any text.
  if (width <= 0 || text.size() <= size_t(width)) return true;
  nv::platform::msg_box(Too_Long_Text(what, item, text, width), msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
  return false;
}

bool Size_Code_Taken(const std::string& item, const std::string& text) {
  // Also true for an empty text. It has to be asked before the length test, which a blank code
  // would pass.
  if (text.find_first_not_of(' ') == std::string::npos) {
    nv::platform::msg_box("Size/Type Code Missing - The " + item + " Keeps Its Size/Type Code...",
                          msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return false;
  }
  return Text_Fits_Field(2, 7, "Size/Type Code", item, text);
}

// Takes the atmosphere off in every case, even where none was added: 74.7 absolute less 14.7 gives
// 60, the same as a node entered as 60 gauge.
double Node_Gauge_Pressure(int32_t node) { return Node_Absolute_Pressure(node) - Node_Atmosphere_Psi(node); }

}  // namespace nv::shell
