#include "base/window_seams.h"

#include "base/seam_binders.h"

namespace nv::shell {
namespace {

WindowSeams defaults() {
  WindowSeams s;
  s.Undo_Init = nv::base::standin("WindowSeams.Undo_Init", [] {});
  s.Log_End_Session = nv::base::standin("WindowSeams.Log_End_Session", [](int16_t) {});
  s.Log_Text_Line = nv::base::standin("WindowSeams.Log_Text_Line", [](const std::string&) {});
  // False means no fitting table was loaded, so a caller is not told of data that is not there.
  s.Load_Property_Tables = nv::base::standin("WindowSeams.Load_Property_Tables", [] { return false; });
  s.Recalc_All_Fitting_EqL = nv::base::standin("WindowSeams.Recalc_All_Fitting_EqL", [] {});
  s.Fdt_File_IO = nv::base::standin("WindowSeams.Fdt_File_IO", [](int16_t, const std::string&) {});
  s.Favourites_Count = nv::base::standin("WindowSeams.Favourites_Count", [] { return int32_t(0); });
  s.Favourites_Clear = nv::base::standin("WindowSeams.Favourites_Clear", [] {});
  s.Nts_File_IO =
      nv::base::standin("WindowSeams.Nts_File_IO", [](int16_t, const std::string&, std::string&) {});
  s.Attach_Attribute_Tables = nv::base::standin("WindowSeams.Attach_Attribute_Tables", [](int16_t) {});
  s.Save_Attribute_Tables = nv::base::standin("WindowSeams.Save_Attribute_Tables", [](const std::string&) {});
  s.Name_Attribute_Files = nv::base::standin("WindowSeams.Name_Attribute_Files", [](const std::string&) {});
  s.Detach_Attribute_Tables = nv::base::standin("WindowSeams.Detach_Attribute_Tables", [] {});
  s.Read_Image_List = nv::base::standin("WindowSeams.Read_Image_List", [](const std::string&, int16_t&) {});
  s.Image_Layer_Count = nv::base::standin("WindowSeams.Image_Layer_Count", [] { return 0; });
  s.Read_View_File = nv::base::standin("WindowSeams.Read_View_File", [](const std::string&, int16_t&) {});
  // True because false would mean the write failed: with no writer bound, a save has no failure to
  // report.
  s.Write_View_File =
      nv::base::standin("WindowSeams.Write_View_File", [](const std::string&) { return true; });
  s.Recycle_Model_Files =
      nv::base::standin("WindowSeams.Recycle_Model_Files", [](const std::string&, const std::string&) {});
  s.Delete_Model = nv::base::standin("WindowSeams.Delete_Model", [](const std::string&) {});
  s.Convert_Model_90 = [](const std::string&) {};
  s.Update_Autosave_Timer = nv::base::standin("WindowSeams.Update_Autosave_Timer", [] {});
  s.Stop_Autosave_Timer = nv::base::standin("WindowSeams.Stop_Autosave_Timer", [] {});
  s.Editor_Open = nv::base::standin("WindowSeams.Editor_Open", [] { return false; });
  s.Show_Editor = nv::base::standin("WindowSeams.Show_Editor", [] {});
  s.Save_GDI = nv::base::standin("WindowSeams.Save_GDI", [] {});
  // True because false means a typed value was refused, which would hold up the caller when there
  // is no panel.
  s.Take_Panel_Values = nv::base::standin("WindowSeams.Take_Panel_Values", [] { return true; });
  s.CMD_CANCEL = nv::base::standin("WindowSeams.CMD_CANCEL", [] {});
  s.Set_Pipe_Color_Refresh = nv::base::standin("WindowSeams.Set_Pipe_Color_Refresh", [](int16_t) {});
  nv::base::apply_binders(s);
  return s;
}

}  // namespace

WindowSeams& window_seams() {
  static WindowSeams s = defaults();
  return s;
}

// Assigns into the existing object, so references from window_seams() stay valid. Members set by
// hand are lost, and Log_File_No and Cmd_Active go back to 0.
void reset_window_seams() { window_seams() = defaults(); }

}  // namespace nv::shell
