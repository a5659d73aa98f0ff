// The model's header: reading and writing <model>.hdr through the store,
// single items by number, the values derived from the header after every
// read (handed to both libraries), and the default header of a new model.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nv::model {

inline constexpr const char* kHeaderTag = "NV10.0";
inline constexpr int kHeaderItems = 201;
inline constexpr int kHeaderSlot = 257;  // 256 characters and the end mark
// The property tables a new model names, header items 63 to 68 in order;
// the program ships tables of these names in its default table folder.
inline constexpr std::array<const char*, 6> kDefaultTableNames = {"compressor", "fitting", "pipe",
                                                                  "regulator",  "valve",   "well"};

// Values derived from the header. Base conditions, the pressure,
// efficiency and heating-value factors and the temperature unit name are
// the shell's (other windows read them there).
struct HeaderGlobals {
  std::string Size_Group_List_Name;
  double Design_Factor = 0;
  std::string Viscosity_Unit_Name, Heating_Value_Unit_Name, Pressure_Unit_Name, Elevation_Unit_Name,
      Efficiency_Unit_Name, Velocity_Unit_Name;
  double Viscosity_Unit_Factor = 1, Elevation_Unit_Factor = 1, Velocity_Unit_Factor = 1;
  int16_t Patm_Method = 0;
  // Minimum and maximum X, then minimum and maximum Y, of coordinates.
  std::array<double, 4> Coord_Limits{};
};
HeaderGlobals& header_globals();
void reset_header_globals();

// mode 4 reads <name>.hdr; any other mode writes the whole path name.
int16_t Hdr_File_IO(int16_t mode, std::string_view name);
// The store's header as it stands, written to the whole path name in the
// one form every save of a header takes.
bool Write_Hdr_Block(std::string_view path);
std::string Get_Hdr_Text(int16_t item);
// The unit a node's atmosphere is held in: the base pressure's (header item
// 1), as absolute ("PSIG" names "PSIA"); psia where the item names no
// pressure unit, as the atmosphere is then filled.
std::string Patm_Unit_Name();
// A whole-number item of the open header, read through the one checked
// reading (nv::platform::to_whole): a number beyond [lo, hi] (a model file
// can hold any text) takes the item's built-in default, 0 for an item
// without one.
int32_t Get_Hdr_Whole(int16_t item, int32_t lo = INT32_MIN, int32_t hi = INT32_MAX);
// An item of the open header, as the store's setter takes it.
void set_hdr_text(int16_t item, std::string_view text);
std::string Read_Hdr_File_Value(std::string_view path, int16_t item);
// The open header's unit names that the one unit table does not know, one
// line each (every reader takes such a name as the base unit): "" when
// every unit item is known or blank. Told where a header enters: an open,
// Header Data, an import.
std::string Unknown_Header_Units_Text();
// The same, one row each: the unit's caption ("Base Pressure Unit:") and
// what is held there ("\"BARA\" Unknown - Read As psi").
std::vector<std::pair<std::string, std::string>> Unknown_Header_Unit_Rows();
void Load_Header_Globals();
// The atmosphere method a new model takes where none is chosen ("AGA"):
// the standard atmosphere at a node's elevation.
inline constexpr int16_t kNewModelPatmMethod = 3;
void Send_Base_Conditions(float base_pressure, float base_temperature, std::string_view pressure_unit,
                          std::string_view temperature_unit, std::string_view viscosity_unit,
                          std::string_view heating_value_unit);
void Apply_Global_Units(std::string_view velocity_unit, std::string_view elevation_unit,
                        std::string_view coordinate_unit, double velocity_factor, double efficiency_factor,
                        double coordinate_factor, double tolerance);
void Set_Coord_Limits();
// Whether a point lies within Coord_Limits (true when none are set): a point
// from outside the model (an import, a background drawing) past them is left
// out and named, never moved onto them.
bool Within_Coord_Limits(double x, double y);
// The words that name the limits for such a point: "Coordinate Past The
// Model's Limits (X From -999999999 To 999999999, Y From ...)".
std::string Coord_Limits_Words();
int16_t Send_Header_To_Solver(int16_t flag);
// False when the target could not be written whole.
bool Load_Default_Header(std::string_view source, std::string_view target);
// A new model's header from the open one: the items that describe its
// records (units, base conditions, design method, solve settings, tables)
// kept, the file versions current and the model marked not solved. False
// when the file could not be written.
bool Write_Header_Of_Open_Model(std::string_view target);

}  // namespace nv::model
