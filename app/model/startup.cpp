#include "model/startup.h"

#include <QWidget>

#include "base/form_placement.h"
#include "base/library_imports.h"
#include "base/neighbour_seams.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "model/main_settings.h"
#include "platform/ansi.h"
#include "platform/num_text.h"

namespace nv::shell {
namespace {

int16_t record_size(double answer) {
  int16_t out = 0;
  nv::platform::to_int16_half_even(answer, out);
  return out;
}

// Every failure of the calculation library's binding is silent.
int32_t call_set_kv(NoArgFn f) {
  if (!f) return 1;
  try {
    return f();
  } catch (...) {
    return 1;
  }
}

void reopen_last_model(const CommandLine& cl) {
  SettingsGlobals& g = settings_globals();
  auto& seams = neighbour_seams();
  if (!cl.reopen_model) {
    g.Current_Model.clear();
    return;
  }
  if (g.Current_Model.empty()) return;
  // A bare model name lives in the model folder.
  std::string dir = seams.Get_Dir_Part(g.Current_Model);
  if (dir.empty() || dir == g.Current_Model) g.Current_Model = g.Model_Folder + g.Current_Model;
  if (seams.File_Exists(g.Current_Model + ".hdr", 0) == 0 ||
      seams.Get_Model_Version(g.Current_Model, 1) != 10) {
    g.Current_Model.clear();
    return;
  }
  seams.Open_Model(-1, 1);
  if (g.Current_Model.empty()) return;
  seams.Set_Main_Caption(g.Current_Model);
  if (g.Preferences[0] != 0 && cl.open_editor) seams.mnug_Click(0);
}

}  // namespace

StartupOptions& startup_options() {
  static StartupOptions o;
  return o;
}

CommandLine Parse_Command_Line(const std::string& raw) {
  CommandLine cl;
  std::string line = raw;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!line.empty() && blank(line.front())) line.erase(0, 1);
  while (!line.empty() && blank(line.back())) line.pop_back();
  if (!line.empty()) {
    if (line.front() == '"') line.erase(0, 1);
    if (!line.empty() && line.back() == '"') line.pop_back();
  }
  // The fifth character, normally a blank, is skipped whatever it is.
  if (line.size() > 6 && nv::platform::ascii_upper(line.substr(0, 4)) == "/INI") {
    cl.ini_folder = with_trailing_separator(line.substr(5));
  }
  std::string upper = nv::platform::ascii_upper(line);
  if (upper.find("/-GDI") != std::string::npos) cl.open_editor = false;
  if (upper.find("/-INI") != std::string::npos) cl.read_settings = false;
  if (upper.find("/-MODEL") != std::string::npos) cl.reopen_model = false;
  return cl;
}

bool Saved_Placement_Usable(const WindowPlacement& p, int32_t h, int32_t w) {
  if (p.state != 0 && p.state != 2) return false;
  if (p.top < round_twips(-h / 2.0) || p.top > h) return false;
  if (p.left < round_twips(-w / 2.0) || p.left > w) return false;
  // A window of no height or width is none a screen shows (an empty or
  // damaged settings file reads 0): the default placement serves.
  if (p.height <= 0 || p.height > h) return false;
  if (p.width <= 0 || p.width > w) return false;
  return true;
}

void Start_Program(const std::string& command_line) {
  StartupGlobals& sg = startup_globals();
  SettingsGlobals& g = settings_globals();
  auto& seams = neighbour_seams();
  // Step 1: first values.
  sg.Start_Folder.clear();
  sg.Line_Break = "\r\n";
  sg.Width_Sample_Text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  sg.Width_Sample_Length = 52;
  sg.Undo_Max_Steps = 10;
  sg.Model_Loaded = 0;
  sg.GeoMap_On = 0;
  sg.Startup_Done = 0;
  // Steps 2 to 5: the command line and the folder of nv10.ini.
  CommandLine cl = Parse_Command_Line(command_line);
  sg.Start_Folder = cl.ini_folder;
  if (sg.Start_Folder.empty()) {
    // The process's current folder is wherever the desktop started it: the
    // settings live in the user's own folder instead, which a first start
    // fills with the defaults the program ships.
    sg.Start_Folder = user_settings_folder();
    if (cl.read_settings && neighbour_seams().File_Exists(sg.Start_Folder + "nv10.ini", 0) == 0)
      Seed_User_Settings(sg.Start_Folder);
  }
  // Step 6.
  sg.Revision_Text = "Revision: 046 - March 16, 2021";
  sg.Caption_Base = "Norvanta 10.0";
  // Steps 7 to 11: the program-wide settings files.
  if (cl.read_settings) {
    int16_t final_value = 0;
    Main_Ini_IO(0, "", final_value);
  }
  seams.Dft_File_IO(2, "");
  seams.Grf_File_IO(0, "");
  seams.Load_Fac_Table("");
  Read_Locale_Separators();
  // The design method decides the menus the main window makes.
  model_values().Design_Method = Read_Design_Method_Setting();
  // Steps 12 and 13: the main window.
  // Qt knows a window's frame only once it is shown, and the saved values
  // are of the outer frame: show first, then place (both before any event
  // is dispatched, so nothing is seen in between).
  QWidget* main = seams.Main_Window();
  if (main) {
    main->show();
    // Without the settings file nothing was saved: the all-zero first values
    // would pass the check and make the window vanish.
    if (cl.read_settings &&
        Saved_Placement_Usable(g.Main_Window_Placement, screen_height_twips(), screen_width_twips()))
      apply_window_placement(main, g.Main_Window_Placement);
  }
  int16_t query_mode = 1;
  seams.Query_Ini_IO(query_mode);
  // Step 14.
  Measure_Window_Metrics();
  // Step 15.
  seams.Show_About_Splash();
  // Step 16: the store's record lengths.
  char buf[257] = {};
  sg.Pipe_Record_Size = record_size(GetPdtVal(0, buf, 108));
  sg.Node_Record_Size = record_size(GetNdtVal(0, buf, 397));
  sg.Cust_Record_Size = record_size(GetCdtVal(0, buf, 497));
  // Steps 17 to 20.
  sg.Fill_Command_Lists = 1;
  reopen_last_model(cl);
  sg.Auto_Save_Refusals = 0;
  seams.Enable_Solve_Commands();
  // Step 21: both libraries, the second whatever the first answered.
  sg.Store_KV_Answer = call_set_kv(store_imports().SetKVDll);
  sg.Solver_KV_Answer = call_set_kv(solver_imports().SetKVDll);
  sg.Startup_Done = 1;
}

void End_Program() {
  int16_t final_value = 0;
  Main_Ini_IO(1, "", final_value);
  neighbour_seams().Save_Program_Settings();
  int16_t query_mode = 0;
  neighbour_seams().Query_Ini_IO(query_mode);
  if (auto f = store_imports().FreeKVDll) f();
}

std::string join_arguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += from_native_path(argv[i]);
  }
  return line;
}

}  // namespace nv::shell
