#include "base/window_seams.h"

#include "base/seam_binders.h"

namespace nv::shell {
namespace {

WindowSeams defaults() {
  WindowSeams s;
  s.Undo_Init = [] {};
  s.Log_End_Session = [](int16_t) {};
  s.Log_Text_Line = [](const std::string&) {};
  s.Load_Property_Tables = [] { return false; };
  s.Recalc_All_Fitting_EqL = [] {};
  s.Fdt_File_IO = [](int16_t, const std::string&) {};
  s.Favourites_Count = [] { return int32_t(0); };
  s.Favourites_Clear = [] {};
  s.Nts_File_IO = [](int16_t, const std::string&, std::string&) {};
  s.Attach_Attribute_Tables = [](int16_t) {};
  s.Save_Attribute_Tables = [](const std::string&) {};
  s.Name_Attribute_Files = [](const std::string&) {};
  s.Detach_Attribute_Tables = [] {};
  s.Read_Image_List = [](const std::string&, int16_t&) {};
  s.Image_Layer_Count = [] { return 0; };
  s.Read_View_File = [](const std::string&, int16_t&) {};
  s.Write_View_File = [](const std::string&) {};
  s.Recycle_Model_Files = [](const std::string&) {};
  s.Delete_Model = [](const std::string&) {};
  s.Convert_Model_90 = [](const std::string&) {};
  s.Update_Autosave_Timer = [] {};
  s.Stop_Autosave_Timer = [] {};
  s.Editor_Open = [] { return false; };
  s.Show_Editor = [] {};
  s.Save_GDI = [] {};
  s.CMD_CANCEL = [] {};
  s.Set_Pipe_Color_Refresh = [](int16_t) {};
  nv::base::apply_binders(s);
  return s;
}

}  // namespace

WindowSeams& window_seams() {
  static WindowSeams s = defaults();
  return s;
}

void reset_window_seams() { window_seams() = defaults(); }

}  // namespace nv::shell
