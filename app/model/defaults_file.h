// The defaults file: unit names, the defaults of a new pipe and node,
// default flags, decimals and printer settings, report options and the
// report printer, kept in <model>.dft and in the program's dft_cfg.ini.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nv::model {

// Decimals_Table, Unit_Names, Report_Options and Length_Units are the
// shell's (its number formats read them); the rest of the file lives here.
struct DefaultsState {
  std::string Print_Font_Name;
  std::array<std::string, 11> Item_Default_Values{};
  std::array<int16_t, 21> Item_Default_Flags{};
  std::string Printer_Name;
};
DefaultsState& defaults_state();
void reset_defaults_state();

inline constexpr int kDefaultsLines = 143;
// The items of Report_Options that keep where the node, pipe and customer
// tables were scrolled to when they closed.
inline constexpr std::array<size_t, 3> kTablePositionItems = {0, 1, 3};

// The unit names the program ships with, by slot of Unit_Names (US
// customary, the units of the shipped samples). A slot that neither the
// model's defaults file nor the program's gives a name takes its name here,
// so a model never has an empty unit name. The heating value unit is
// spelt as its list spells it: energy rates are in Btu only for a unit
// that begins "Btu".
inline constexpr std::array<const char*, 16> kShippedUnitNames = {
    "IN",  "CFH", "FT", "PERCENT", "CFH", "FT",     "PSIG",     "FT",
    "CFH", "FT",  "F",  "CP",      "SG",  "Btu/cf", "Feet/sec", "FT"};
void Fill_Missing_Unit_Names(std::array<std::string, 16>& names);

// The decimals the program ships with, by entry of Decimals_Table (the
// quantity indexes of the number formats; entries that hold no number of
// decimals, such as 12, 23 and 35 to 40, ship as 0). A table whose
// decimals are all 0, as when no defaults file gave any, takes them, so
// that a gravity of 0.6 shows as 0.600 and not as 1.
inline constexpr std::array<float, 41> kShippedDecimals = {
    3, 5, 1, 1, 1, 3, 4, 3, 1, 1,  // diameter, roughness, length, efficiency, flow, drop, Z, pressure, load,
                                   // elevation; pressures to 3 places, so a drop of 0.002 psi shows
    // temperature, velocity; 13, 14, 17 and 19 the print margins (0.5 in),
    // 15 coordinate, 16 copies, 22 the print font size (the report font's)
    1, 2, 0, 0.5f, 0.5f, 2, 1, 0.5f, 0, 0.5f, 0, 0, 10, 0, 0, 1, 1, 5, 3,
    3,  // 25 customer load, heat content, viscosity, specific heat, gravity
    0, 0, 0, 0, 0, 0,
    1,  // 36 the printer's copies: one, also where the printer is the PDF file
    0, 0, 0, 0};
void Fill_Missing_Decimals(std::array<float, 41>& decimals);

// The size and flow equation a new pipe takes when no defaults file ever
// gave them: the first size of the shipped pipe table, and IGT-Improved, an
// equation for every pressure class. Code 0 names no flow equation (it
// stands for the pipe table's own, which the shipped rows leave to the
// pipe), so a default of 0 counts as none.
inline constexpr const char* kShippedPipeSize = "2 PE";
inline constexpr int16_t kShippedFlowEquation = 1;

// The defaults a new item takes when no defaults file ever gave them (a
// first start): a pipe of the shipped size and flow equation; natural gas
// of gravity 0.6, heat ratio 1.3, 1000 Btu/cf and 7.23e-6 lbm/ft-s, 100 %
// efficiency, 60 F, each written in the unit its slot of Unit_Names names.
// Other values stay.
void Fill_Missing_Default_Values(std::array<std::string, 11>& values,
                                 const std::array<std::string, 16>& unit_names);

// A default value a new item takes (slot of Item_Default_Values, read as a
// number), in the unit the open model's header names for its kind. The
// defaults hold it in their own unit (its slot of Unit_Names), which need
// not be the header's: the header of a new model is the last saved
// model's. A viscosity, heating value, efficiency, elevation or temperature
// is converted when both units are named; any other value, whose record
// names its own unit (a pressure, a load), is as the defaults hold it.
double Default_Value_In_Model_Unit(int slot);

// 0 writes <model>.dft, 1 reads it (or dft_cfg.ini), 2 reads dft_cfg.ini
// at start-up, 3 writes dft_cfg.ini. mode becomes -1 after a failure.
void Dft_File_IO(int16_t& mode, std::string_view model);

}  // namespace nv::model
