// The main settings file nv10.ini (and preference sets .pfs of the same
// content), the folder globals with their fall-backs, and the block copy.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vb_file.h"

namespace nv::shell {

// Where the program lives, as the folder rules see it; tests set it. The
// user's own folders follow the environment (HOME, XDG_DATA_HOME,
// XDG_CONFIG_HOME), which tests point at folders of their own.
struct MainSettingsState {
  std::string program_folder_override;  // ending in '/'
  // Placement written to the file when no main window is there.
  bool has_window = false;
};
MainSettingsState& main_settings_state();
void reset_main_settings_state();

// The program's own folder, ending in '/'.
std::string program_folder();
// The folder above the program's, where what the program ships stands: the
// property tables, and the folders of shipped_folder.
std::string shipped_base_folder();
// A folder the program ships beside its own (samples, docs, settings):
// <shipped_base_folder()><name>/.
std::string shipped_folder(const std::string& name);
// The user's settings folder, <XDG_CONFIG_HOME or ~/.config>/Norvanta/,
// made when it is missing: nv10.ini and every per-window settings file live
// there unless the user names another folder, never in the program's
// folder, which an installed program cannot write.
std::string user_settings_folder();
// A first start: copies each default settings file the program ships
// (shipped_folder("settings")) that `folder` lacks; a file already there is
// the user's and stays.
void Seed_User_Settings(const std::string& folder);
// The program never writes into its own folder or what it ships beside it
// (an installed copy cannot): the default folders are the user's.
// The user's data folder for the program, <XDG_DATA_HOME or
// ~/.local/share>/Norvanta/, made when missing: the base of the default
// property-table folder (Properties/, which a first start fills with the
// shipped tables) and support folder (Support/).
std::string user_data_folder();
// The user's default model folder, ~/Norvanta/Models/, made when missing;
// the user's data folder when it cannot be made.
std::string user_model_folder();
// Copies each property table file (*.?pf) of the folder `shipped` that
// `folder` lacks; a table already there is the user's and stays.
void Seed_Shipped_Tables(const std::string& shipped, const std::string& folder);
// Each sub-folder of the support folder (Datalists/, Definitions/, cad/, ...)
// that `shipped` holds gets, made when missing, a copy of each shipped file
// it lacks; a file already there is the user's and stays. Nothing is done
// for a support folder that is missing or is the shipped one.
void Seed_Support_Folder(const std::string& shipped, const std::string& support);

void Main_Ini_IO(int16_t mode, const std::string& path, int16_t& final_value);
void Read_Main_Ini_101(nv::platform::VbTextReader& f, bool is_pfs, int16_t& final_value);
void Read_Main_Ini_100(nv::platform::VbTextReader& f, int16_t& final_value);
void Read_Main_Ini_93(nv::platform::VbTextReader& f, int16_t& final_value);
void Read_Main_Ini_Old(nv::platform::VbTextReader& f, const std::string& first_line);
void Default_Main_Settings(int16_t& final_value);
void Check_Property_Folder();
void Set_Support_Folders();
int16_t Copy_File_Chunked(const std::string& source, const std::string& target, int16_t recycle);

// The design method is a setting of the program, kept in design.ini of the
// settings folder (one line, the code) apart from nv10.ini, whose layout
// older releases and preference sets share. Missing, unreadable or not one
// of the known codes reads as 0 (none).
std::string design_setting_path();
int16_t Read_Design_Method_Setting();
bool Write_Design_Method_Setting(int16_t code);
// The codes the settings offer: 0 and the design methods.
bool Known_Design_Method(int16_t code);

}  // namespace nv::shell
