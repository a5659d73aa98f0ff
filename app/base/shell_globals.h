// The program's shared globals of the shell, one struct per module, each
// reachable through an accessor and resettable by tests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace nv::shell {

// Start-up globals (the program entry).
struct StartupGlobals {
  std::string Line_Break = "\r\n";
  std::string Width_Sample_Text;
  float Width_Sample_Length = 0;
  int16_t Undo_Max_Steps = 0;
  std::string Start_Folder;
  int16_t Model_Loaded = 0;
  int16_t GeoMap_On = 0;
  std::string Revision_Text;
  std::string Caption_Base;
  // Window metrics in twips.
  float Sizing_Frame_X = 0, Sizing_Frame_Y = 0;
  float Border_Size_X = 0, Border_Size_Y = 0;
  float Edge_Size_X = 0, Edge_Size_Y = 0;
  float Caption_Height = 0, Menu_Height = 0;
  int16_t Node_Record_Size = 0, Pipe_Record_Size = 0, Cust_Record_Size = 0;
  int16_t Fill_Command_Lists = 0;
  int16_t Auto_Save_Refusals = 0;
  uint8_t Startup_Done = 0;
  // What the two libraries answered to SetKVDll; 1 while not asked (or
  // not reachable: the call is then not made).
  int32_t Store_KV_Answer = 1, Solver_KV_Answer = 1;
};

// Saved main window placement, twips; state -1 means not read.
struct WindowPlacement {
  int16_t state = 0;
  int32_t top = 0, left = 0, height = 0, width = 0;
};

struct FavoriteAction {
  std::string caption;
  int16_t command = 0;
};

// The main settings file's values and the folders.
struct SettingsGlobals {
  std::string Program_Folder, Model_Folder, Settings_Folder, Property_Folder, Reserved_Folder, Support_Folder;
  std::string Datalists_Folder, Definitions_Folder, Images_Folder, Support_Settings_Folder, Text_Folder,
      Specifications_Folder, Projections_Folder;
  std::string Current_Model, Last_Model;
  WindowPlacement Main_Window_Placement;
  std::array<int32_t, 21> Preferences{};
  std::array<FavoriteAction, 100> Favorite_Actions{};  // slots 1 to 99
  int16_t Favorite_Count = 0;
  float Panel_Width = 0;
  int16_t Reminders_On = 0;
  int16_t Dialog_Result = 0;
};

// Busy pointer and solution state.
struct HelperGlobals {
  int16_t Busy_Flag = 0;
  int16_t Auto_Save_Hold = 0;
  int16_t Auto_Save_Parked = 0;
  int16_t Mouse_Pointer = 0;  // the screen's pointer as the forms number it
  std::string Editor_Hint_Text;
  int16_t Solution_Current = 0;
};

// Values the shell's helpers read that other modules own and fill (the
// defaults file, the header loader, the editor services, the table checks).
struct ModelValues {
  std::array<float, 41> Decimals_Table{};
  std::array<std::string, 51> Report_Options{};
  std::array<std::string, 16> Unit_Names{};
  std::string Coord_Units;
  float Coord_Unit_Factor = 1;
  std::string Length_Units;
  int16_t Design_Method = 0;
  // Whether the service design results are current (header item 112).
  int16_t Design_Results_Current = 0;
  double Heating_Value_Unit_Factor = 1;
  std::string Default_Heating_Value;  // the defaults' heating-value text
  float Base_Pressure_Psi = 0, Base_Temperature_R = 0;
  float Pressure_Unit_Factor = 1, Efficiency_Unit_Factor = 1;
  std::string Temperature_Unit_Name;
  int16_t Compressor_Table_Status = 0;
};

StartupGlobals& startup_globals();
SettingsGlobals& settings_globals();
HelperGlobals& helper_globals();
ModelValues& model_values();
// Every shell global back to its first value (tests).
void reset_shell_globals();

// Names that other parts of the program use for these same globals; later
// code uses the right-hand names.
struct GlobalAlias {
  std::string_view other_name, name;
};
inline constexpr GlobalAlias kGlobalNameTable[] = {
    {"Program_Title", "Caption_Base"},         {"Model_Is_Open", "Model_Loaded"},
    {"Ask_Confirmations", "Startup_Done"},     {"Messages_On", "Startup_Done"},
    {"Show_Messages", "Startup_Done"},         {"Data_List_Folder", "Datalists_Folder"},
    {"Base_Pressure", "Base_Pressure_Psi"},    {"Base_Temperature", "Base_Temperature_R"},
    {"Metric_CY_Frame", "Sizing_Frame_X"},     {"Metric_CX_Frame", "Sizing_Frame_Y"},
    {"Metric_CY_Border", "Border_Size_X"},     {"Metric_CX_Border", "Border_Size_Y"},
    {"Metric_CY_Edge", "Edge_Size_X"},         {"Metric_CX_Edge", "Edge_Size_Y"},
    {"Metric_CY_Caption", "Caption_Height"},   {"Metric_CY_Menu", "Menu_Height"},
    {"Window_Frame_Across", "Sizing_Frame_X"}, {"Window_Frame_Down", "Sizing_Frame_Y"},
    {"Window_Border_Across", "Border_Size_X"}, {"Window_Border_Down", "Border_Size_Y"},
    {"Sizing_Border_X", "Sizing_Frame_X"},     {"Sizing_Border_Y", "Sizing_Frame_Y"},
    {"Thin_Border_X", "Border_Size_X"},        {"Thin_Border_Y", "Border_Size_Y"},
};

// This module's name for a global named elsewhere; the name itself when it
// has no other.
std::string_view shell_name_of(std::string_view other_name);

}  // namespace nv::shell
