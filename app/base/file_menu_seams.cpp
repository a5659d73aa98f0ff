#include "base/file_menu_seams.h"

#include "base/seam_binders.h"

namespace nv::shell {
namespace {

FileMenuSeams defaults() {
  FileMenuSeams s;
  s.Show_SetProp = nv::base::standin("FileMenuSeams.Show_SetProp", [] {});
  s.Show_SetProject = nv::base::standin("FileMenuSeams.Show_SetProject", [] {});
  s.Show_SetZip = nv::base::standin("FileMenuSeams.Show_SetZip", [] {});
  s.File_UnBundle = nv::base::standin("FileMenuSeams.File_UnBundle", [] {});
  s.Export_File_Set = nv::base::standin("FileMenuSeams.Export_File_Set", [](int16_t) {});
  s.Read_Ugd_File = nv::base::standin("FileMenuSeams.Read_Ugd_File",
                                      [](const std::string&, const std::string&, int16_t) {});
  s.Read_Gtx_File = nv::base::standin("FileMenuSeams.Read_Gtx_File",
                                      [](const std::string&, const std::string&, int16_t) {});
  s.Att_File_Type = nv::base::standin("FileMenuSeams.Att_File_Type", [](int16_t) -> int16_t { return 0; });
  s.Load_Background_Image = nv::base::standin("FileMenuSeams.Load_Background_Image", [](int32_t) {});
  s.Set_Rebuild_Flags = nv::base::standin("FileMenuSeams.Set_Rebuild_Flags", [] {});
  s.CMD_Zoom_All = nv::base::standin("FileMenuSeams.CMD_Zoom_All", [] {});
  s.Load_Att_Data_Lists = nv::base::standin("FileMenuSeams.Load_Att_Data_Lists", [](int16_t) {});
  s.Paint_Image = nv::base::standin("FileMenuSeams.Paint_Image", [] {});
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
