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

// The unit names the program ships with, by slot of Unit_Names (US
// customary, the units of the shipped samples). A slot that neither the
// model's defaults file nor the program's gives a name takes its name here,
// so a model never has an empty unit name.
inline constexpr std::array<const char*, 16> kShippedUnitNames = {
    "IN",  "CFH", "FT", "PERCENT", "CFH", "FT",     "PSIG",     "FT",
    "CFH", "FT",  "F",  "CP",      "SG",  "BTU/CF", "Feet/sec", "FT"};
void Fill_Missing_Unit_Names(std::array<std::string, 16>& names);

// 0 writes <model>.dft, 1 reads it (or dft_cfg.ini), 2 reads dft_cfg.ini
// at start-up, 3 writes dft_cfg.ini. mode becomes -1 after a failure.
void Dft_File_IO(int16_t& mode, std::string_view model);

}  // namespace nv::model
