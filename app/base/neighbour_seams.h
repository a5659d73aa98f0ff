// What the shell calls of the program's other modules. Each member starts
// with the do-nothing behaviour; the module that owns it binds the real one
// when it exists, and tests bind fakes. Reset gives the defaults back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace nv::shell {

struct WindowPlacement;

struct NeighbourSeams {
  // Model file set: defaults and graphic settings files, path helpers.
  std::function<void(int16_t mode, const std::string& model)> Dft_File_IO;
  std::function<void(int16_t mode, const std::string& model)> Grf_File_IO;
  std::function<int16_t(const std::string& path, int16_t check_lock)> File_Exists;
  std::function<std::string(const std::string& path)> Get_Dir_Part;
  std::function<std::string(const std::string& folder)> Get_Parent_Dir;
  std::function<std::string(const std::string& path)> Strip_Extension;
  // The file at path to the trash, recorded at stood_at when it was set
  // aside under another name (none: where it stands); false when the trash
  // refused it and it stands where it stood.
  std::function<bool(const std::string& path, const std::string& stood_at)> Recycle_File;
  std::function<int16_t(const std::string& model, int16_t quiet)> Get_Model_Version;
  std::function<void(int16_t graphics_flag, int16_t second_flag)> Open_Model;
  std::function<void(const std::string& model)> Set_Main_Caption;
  std::function<std::string(int16_t item)> Get_Hdr_Text;
  // Facility types, query settings.
  std::function<void(const std::string& path)> Load_Fac_Table;
  std::function<void(int16_t& mode)> Query_Ini_IO;
  // Writes the program-wide defaults and graphic settings at shutdown.
  std::function<void()> Save_Program_Settings;
  // Main window and about window.
  std::function<QWidget*()> Main_Window;
  std::function<void()> Show_About_Splash;
  std::function<void(int16_t index)> mnug_Click;
  // Solve driver, header view, editor, design methods, tables.
  std::function<void()> Enable_Solve_Commands;
  std::function<void(int16_t current)> Set_Editor_Solution_Images;
  std::function<void(const std::string& text)> Set_Header_View_Solution_Cell;
  std::function<void(int16_t& flag)> Set_Design_Status_Icon;
  std::function<void(QWidget* control)> Select_All_Text;
  // Report > Pipe Data.
  std::function<void()> Show_Pipe_Table;
  // Edit > Property Tables.
  std::function<void()> Show_Property_Tables;
  // The editor's mouse-wheel flag.
  int16_t Editor_Mouse_Active = 0;
};

NeighbourSeams& neighbour_seams();
void reset_neighbour_seams();

}  // namespace nv::shell
