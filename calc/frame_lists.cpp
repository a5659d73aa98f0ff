// The unit and method lists (GetList, GetList_) and the literature
// references of the calculation methods (GetReference).
#include <cstring>
#include <string>

#include "calc/exports_gas.h"
#include "calc/frame.h"

namespace nv::calc {
namespace {

struct ListEntry {
  const char* name;
  const char* code;
};
struct List {
  const char* key;
  const ListEntry* entries;
  int count;
};

constexpr ListEntry kAus[] = {{"Centimetres Sq", "CM"},
                              {"Feet Sq", "FEET"},
                              {"Inches Sq", "INCHES"},
                              {"Metres Sq", "METERS"},
                              {"Millmetres Sq", "MM"}};
constexpr ListEntry kDus[] = {
    {"Centimetres", "CENTIMETER"}, {"Inches", "INCHES"}, {"Millimetres", "MILLIMETER"}};
constexpr ListEntry kEus[] = {{"Decimal", "DECIMAL"}, {"Percent", "PERCENT"}};
constexpr ListEntry kEnergy[] = {
    {"Btu", "BTU"}, {"kWh", "KWH"}, {"MBtu", "MBTU"}, {"MJoules", "MJOULES"}, {"Therms", "THERMS"}};
constexpr ListEntry kHvus[] = {{"Btu/cf", "BTU/CF"}, {"MJoules/m3", "MJ/M3"}};
constexpr ListEntry kLus[] = {
    {"Feet", "FEET"}, {"Kilometres", "KILOMETERS"}, {"Metres", "METERS"}, {"Miles", "MILES"}};
constexpr ListEntry kLusAll[] = {{"Centimetres", "CENTIMETER"}, {"Feet", "FEET"},     {"Inches", "INCHES"},
                                 {"Kilometres", "KILOMETERS"},  {"Metres", "METERS"}, {"Miles", "MILES"},
                                 {"Millimetres", "MILLIMETER"}};
constexpr ListEntry kPus[] = {{"Bar", "BAR"}, {"In-wc", "IN-WC"}, {"mBar", "MBAR"}, {"Psi", "PSI"}};
constexpr ListEntry kPusAbs[] = {
    {"Bar (Abs)", "BAR"}, {"In-wc (Abs)", "IN-WC"}, {"mBar (Abs)", "MBAR"}, {"Psi (Abs)", "PSI"}};
constexpr ListEntry kQus[] = {{"cfh", "CFH"},   {"m3h", "M3H"},   {"Mcfd", "MCFD"},  {"Mcfh", "MCFH"},
                              {"Mm3d", "MM3D"}, {"Mm3h", "MM3H"}, {"MMcfd", "MMCFD"}};
constexpr ListEntry kTus[] = {{"Celsius", "C"}, {"Fahrenheit", "F"}, {"Kelvin", "K"}, {"Rankine", "R"}};
constexpr ListEntry kUus[] = {{"Centipoise", "CENTIPOISE"}, {"Lbm/Ft-Sec", "LBM/FT-SEC"}};
constexpr ListEntry kVelus[] = {{"Feet/sec", "FEET/SEC"}, {"Metres/sec", "METERS/SEC"}};
constexpr ListEntry kVolus[] = {{"Cf", "CF"}, {"Gallons", "GALLONS"}, {"Litres", "LITERS"},
                                {"m3", "M3"}, {"Mcf", "MCF"},         {"MMcf", "MMCF"}};
constexpr ListEntry kWtus[] = {{"kNetwons", "KNEWTONS"},
                               {"Kilograms", "KILOGRAMS"},
                               {"Lb - Pounds", "LBF"},
                               {"Tons", "TONS"},
                               {"Tonnes", "TONNES"}};
constexpr ListEntry kXus[] = {{"cm/cm-C", "CM/CM-C"}, {"In/In-F", "IN/IN-F"}, {"mm/mm-C", "MM/MM-C"}};
constexpr ListEntry kZus[] = {{"Feet", "FEET"}, {"Metres", "METERS"}};
constexpr ListEntry kPatmMethod[] = {{"None - Entered", "11"},
                                     {"AGA - 3", "3"},
                                     {"ASHRAE - 2009", "7"},
                                     {"Handbook of Chemistry & Physics", "2"},
                                     {"ISHM", "6"},
                                     {"NOAA - 1976", "5"}};
constexpr ListEntry kZMethod[] = {{"None", "0"}, {"None - Entered", "11"}};

template <int N>
constexpr List list_of(const char* key, const ListEntry (&e)[N]) {
  return {key, e, N};
}
// Searched in this order: the first key that begins with the caller's key.
const List kLists[] = {
    list_of("AUS", kAus),          list_of("DUS", kDus),     list_of("EUS", kEus),
    list_of("ENERGY", kEnergy),    list_of("HVUS", kHvus),   list_of("LUS", kLus),
    list_of("LUS_ALL", kLusAll),   list_of("PUS", kPus),     list_of("PUS_ABS", kPusAbs),
    list_of("QUS", kQus),          list_of("TUS", kTus),     list_of("UUS", kUus),
    list_of("VELUS", kVelus),      list_of("VOLUS", kVolus), list_of("WTUS", kWtus),
    list_of("XUS", kXus),          list_of("ZUS", kZus),     list_of("PATM_METHOD", kPatmMethod),
    list_of("Z_METHOD", kZMethod),
};

constexpr std::size_t kListBuffer = 256;

void copy_out(char* buf, const char* text) {
  std::strncpy(buf, text, kListBuffer - 1);
  buf[std::min(std::strlen(text), kListBuffer - 1)] = '\0';
}

int32_t get_list(const char* key, int16_t index, char* name, char* code, std::size_t key_max) {
  char k[260];
  upper_copy(key ? key : "", k, key_max);
  for (const List& l : kLists) {
    if (!starts_with(l.key, k)) continue;
    if (index < 0) return l.count;
    if (index < l.count) {
      copy_out(name, l.entries[index].name);
      copy_out(code, l.entries[index].code);
    } else {
      name[0] = code[0] = '\0';
    }
    return 0;
  }
  name[0] = code[0] = '\0';
  return 0;
}

// References.
constexpr const char* kDerived = "Derived. See Kelvara Calculation Reference For Documentation.";
constexpr const char* kBookM1 = "American Gas Association, GEOP Series, Measurement, Book M-1.";
constexpr const char* kGpsa1998 = "Gas Processors Suppliers Association, Engineering Data Book, 1998.";
constexpr const char* kGeopD1 = "American Gas Association, GEOP Series, Book D-1, 1990.";
constexpr const char* kGasEngineers = "Industrial Press, Gas Engineers Handbook, 1965.";
constexpr const char* kAga8_1992 = "American Gas Association, Report No.8, 1992.";
constexpr const char* kGpa2172_09 = "Gas Processors Association, GPA Standard 2172-09.";

// A null text leaves the buffer as it is.
const char* keep_buffer() { return nullptr; }

struct Reference {
  const char* text;
  int32_t result;
};

Reference reference(const std::string& topic, int32_t code) {
  auto is = [&](const char* key, std::size_t n) {
    return topic.compare(0, n, key, n) == 0 && topic.size() >= n;
  };
  if (is("ATMOPRESSURE", 4)) {
    switch (code) {
      case 2:
        return {"Handbook Of Chemistry & Physics, 73rd Edition.", 1};
      case 3:
        return {kBookM1, 1};
      case 5:
        return {"National Oceanic And Atmospheric Administration (NOAA) - 1976.", 1};
      case 6:
        return {"International School Of Hydrocarbon Measurement, Pratical Methods, Report 4.", 1};
      case 7:
        return {
            "American Society Heating Refrigeration and Air Conditioning Engineers, 2009 ASHRAE Handbook, "
            "Fundementals.",
            1};
      case 11:
        return {"None - Entered Value.", 1};
      default:
        return {"No Reference Available.", 1};
    }
  }
  if (is("PAVE", 4)) return {code == 2 ? kGpsa1998 : kDerived, 1};
  if (is("TAVE", 4)) return {kDerived, 1};
  if (is("ZFACT", 5)) {
    if (code == 0) return {"None - Not Used.", 1};
    if (code >= 1 && code <= 3) return {kAga8_1992, 1};
    if (code >= 4 && code <= 7) return {"American Gas Association, Project NX-19, 1962.", 1};
    if (code == 8) return {kGpsa1998, 1};
    if (code == 10)
      return {"VDI-Verlag, High Accuracy Compressibility Calculation for Natural Gases..., 1989.", 1};
    if (code == 12 || code == 13) return {"Gas Processors Association, GPA Standard 2172-09, 2009.", 1};
    if (code >= 15 && code <= 20) return {"American Gas Association, Report No.8, 1985.", 1};
    return {kDerived, 1};
  }
  if (is("HYDD", 4)) {
    if (code == 1 || code == 2)
      return {"Plastic Pipe Institute, Handbook of Polytethylene Pipe, Second Edition.", 1};
    if (code == 0 || code == 3) return {kDerived, 1};
    return {keep_buffer(), 1};
  }
  if (is("PIPE", 4)) {
    switch (code) {
      case 1:
        return {"Gas Age Magazine, May 1967, Gas Behavior In Distribution Systems.", 1};
      case 2:
      case 3:
      case 8:
      case 16:
        return {kGasEngineers, 1};
      case 4:
      case 6:
      case 7:
      case 9:
      case 10:
      case 13:
      case 14:
        return {kGpsa1998, 1};
      case 15:
      case 18:
        return {kGeopD1, 1};
      case 19:
      case 27:
        return {"British Institute Of Gas Engineers, Standard IGE/TD/3, 2003.", 1};
      case 32:
        return {"International Code Council, International Mechanical Code, 1996.", 1};
      case 37:
      case 38:
        return {"IAPMO, Uniform Mechanical Code, 2006 / Uniform Plumbing Code, 2006.", 1};
      default:
        return {"No Reference Available.", 1};
    }
  }
  if (is("VELOCITY", 4)) return {kDerived, 1};
  if (is("ORFICEMETER", 3)) {
    switch (code) {
      case 1:
        return {"American Gas Association, Report No.3, 1985.", 1};
      case 2:
        return {"American Gas Association, Report No.3, 1992.", 1};
      case 3:
        return {"International Standard Organization, ISO 5167-1, 1991.", 1};
      default:
        return {"None.", 1};
    }
  }
  if (is("TURBINEMETER", 4)) {
    // Code 0 joins two texts; the caller builds it (see reference_text).
    if (code == 1)
      return {"Sprague Method As Presented At The 55th International School Of Hydrocarbons, 1980", 1};
    return {code == 0 ? "" : "None.", 1};
  }
  if (is("DIAPHARGMMETER", 4)) {
    switch (code) {
      case 0:
        return {kDerived, 1};
      case 1:
        return {
            "Diaphragm Meter Capacity Ratings At Elevated Pressure, The 55th International School Of "
            "Hydrocarbons, Dravenholt, Sprague Meter Division of Textron, 1980",
            1};
      case 2:
        return {
            "Effect Of High Differential On Diaphragm Meter Accuracy, 29th Annual Gas Measurement Short "
            "Course, Kestrum, Rockwell Manufacturing Company",
            1};
      case 3:
        return {"Gas Research Institute, Elevated Pressure Effects On Diaphragm Meters, GRI-94/0466, 1994",
                1};
      default:
        return {"None.", 1};
    }
  }
  if (is("ROTARYMETER", 4)) return {code == 0 ? "" : "None.", 1};
  if (is("FLOWAREA", 8)) return {kDerived, 1};
  if (is("HEATINGVALUE", 12)) {
    if (code == 0) return {kGpsa1998, 1};
    if (code == 1) return {"Gas Processors Association, GPA Standard 2172-86.", 1};
    if (code >= 2 && code <= 4) return {"Gas Processors Association, GPA Standard 2172-09.", 1};
    if (code == 5) return {kAga8_1992, 1};
    return {kDerived, 1};
  }
  if (is("VISCOSITY", 9)) return {code == 0 ? kGeopD1 : kDerived, 1};
  if (is("SPECIFICGRAVITY", 15)) return {code == 0 ? kGasEngineers : kDerived, 1};
  if (is("SPECIFICHEATRATIO", 17)) return {code == 0 ? kGpa2172_09 : kDerived, 1};
  return {kDerived, 0};
}

}  // namespace
}  // namespace nv::calc

NV_EXPORT int32_t GetList(const char* key, int16_t index, char* name, char* code) {
  std::memset(name, 0, nv::calc::kListBuffer);
  std::memset(code, 0, nv::calc::kListBuffer);
  return nv::calc::get_list(key, index, name, code, 255);
}

NV_EXPORT int32_t GetList_(const char* key, int16_t index, char* name, char* code) {
  return nv::calc::get_list(key, index, name, code, 259);
}

NV_EXPORT int32_t GetReference(const char* topic, int32_t method, char* text) {
  char t[256];
  nv::calc::upper_copy(topic ? topic : "", t, 255);
  const std::string key(t);
  const auto ref = nv::calc::reference(key, method);
  std::string out;
  if (method == 0 && (key.compare(0, 4, "TURB") == 0 || key.compare(0, 4, "ROTA") == 0) && ref.text &&
      !*ref.text) {
    // Joined in a working buffer before it is copied out.
    const bool turbine = key.compare(0, 4, "TURB") == 0;
    out = std::string(nv::calc::kBookM1) + "; " +
          (turbine
               ? "American Gas Association, Report No 7, Measurement of Natural Gas by Turbine Meters, 2006."
               : "DMD Dresser, The Application of Temperature and/or Pressure Correction Factors in Gas "
                 "Measurement, RM 135, 1999.");
  } else if (ref.text) {
    out = ref.text;
  } else {
    return ref.result;  // the buffer is left as it is
  }
  nv::calc::copy_out(text, out.c_str());
  return ref.result;
}
