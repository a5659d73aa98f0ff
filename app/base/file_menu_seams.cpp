#include "base/file_menu_seams.h"

#include "base/seam_binders.h"

namespace nv::shell {
namespace {

FileMenuSeams defaults() {
  FileMenuSeams s;
  s.Show_SetProp = [] {};
  s.Show_SetProject = [] {};
  s.Show_SetZip = [] {};
  s.File_UnBundle = [] {};
  s.Export_File_Set = [](int16_t) {};
  s.Read_Ugd_File = [](const std::string&, const std::string&, int16_t) {};
  s.Read_Gtx_File = [](const std::string&, const std::string&, int16_t) {};
  s.Att_File_Type = [](int16_t) -> int16_t { return 0; };
  s.Load_Background_Image = [](int32_t) {};
  s.Set_Rebuild_Flags = [] {};
  s.CMD_Zoom_All = [] {};
  s.Load_Att_Data_Lists = [](int16_t) {};
  s.Paint_Image = [] {};
  nv::base::apply_binders(s);
  return s;
}

}  // namespace

FileMenuSeams& file_menu_seams() {
  static FileMenuSeams s = defaults();
  return s;
}

void reset_file_menu_seams() { file_menu_seams() = defaults(); }

}  // namespace nv::shell
