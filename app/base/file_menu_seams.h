// What the File menu and its operations call of modules that come later:
// the property-table selection, the project builder, the bundle window, the
// quick exports, and what appending a model needs of the undo journal
// (user graphics and text readers), the attribute tables, the background
// layers and the editor. Each starts doing nothing; the owner binds the
// real one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace nv::shell {

struct FileMenuSeams {
  std::function<void()> Show_SetProp;
  std::function<void()> Show_SetProject;
  std::function<void()> Show_SetZip;
  std::function<void()> File_UnBundle;
  std::function<void(int16_t export_type)> Export_File_Set;
  // Appending: the readers in append mode, the attribute file type of
  // customers (0), pipes (1) and nodes (2), the layers loaded after an
  // append, the editor's rebuild and zoom.
  std::function<void(const std::string& version, const std::string& base, int16_t append)> Read_Ugd_File;
  std::function<void(const std::string& version, const std::string& base, int16_t append)> Read_Gtx_File;
  std::function<int16_t(int16_t kind)> Att_File_Type;
  std::function<void(int32_t layer)> Load_Background_Image;
  std::function<void()> Set_Rebuild_Flags;
  std::function<void()> CMD_Zoom_All;
  // Path settings: the data lists of a linked attribute table read again
  // (kinds as above), and the editor's current view painted again.
  std::function<void(int16_t kind)> Load_Att_Data_Lists;
  std::function<void()> Paint_Image;
};

FileMenuSeams& file_menu_seams();
void reset_file_menu_seams();

}  // namespace nv::shell
