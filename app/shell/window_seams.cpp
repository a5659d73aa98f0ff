#include "shell/window_seams.h"

#include "model/file_locks.h"
#include "model/model_file_set.h"
#include "model/path_helpers.h"
#include "platform/ui_hooks.h"
#include "shell/shell_globals.h"
#include "shell/window_messages.h"

namespace nv::shell {
namespace {

// Until the file operations exist, a model's files go to the trash one by
// one, so that nothing is lost.
void recycle_set(const std::string& base) {
  std::vector<std::string> exts;
  nv::model::List_Model_Files(exts, 0);
  for (const auto& e : exts) {
    if (nv::model::File_Exists(base + e, 0) != 0) nv::model::Recycle_File(base + e);
    if (nv::model::File_Exists(base + e + ".bak", 0) != 0) nv::model::Recycle_File(base + e + ".bak");
  }
}

// A named model's deletion, as the chooser's Delete key asks for it; the
// outcome is left in Dialog_Result.
void delete_named_model(const std::string& base) {
  int16_t& result = settings_globals().Dialog_Result;
  result = 0;
  if (nv::platform::msg_box(wmsg::really_delete(base), wmsg::kTitleMessage,
                            NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) != NV_ID_YES) {
    result = -1;
    return;
  }
  if (nv::model::Any_Model_File_Locked(base) != 0) {
    nv::platform::msg_box(wmsg::kDeleteLocked, wmsg::kTitleError, NV_MB_CRITICAL);
    result = -1;
    return;
  }
  window_seams().Recycle_Model_Files(base);
  nv::platform::msg_box(wmsg::kDeleteDone, wmsg::kTitleWarning, NV_MB_INFORMATION);
}

WindowSeams defaults() {
  WindowSeams s;
  s.Undo_Init = [] {};
  s.Log_End_Session = [](int16_t) {};
  s.Log_Text_Line = [](const std::string&) {};
  s.Load_Property_Tables = [] { return false; };
  s.Recalc_All_Fitting_EqL = [] {};
  s.Fdt_File_IO = [](int16_t, const std::string&) {};
  s.Favourites_Count = [] { return 0; };
  s.Nts_File_IO = [](int16_t, const std::string&, std::string&) {};
  s.Attach_Attribute_Tables = [](int16_t) {};
  s.Save_Attribute_Tables = [](const std::string&) {};
  s.Name_Attribute_Files = [](const std::string&) {};
  s.Detach_Attribute_Tables = [] {};
  s.Read_Image_List = [](const std::string&, int16_t&) {};
  s.Image_Layer_Count = [] { return 0; };
  s.Read_View_File = [](const std::string&, int16_t&) {};
  s.Write_View_File = [](const std::string&) {};
  s.Recycle_Model_Files = recycle_set;
  s.Delete_Model = delete_named_model;
  s.Convert_Model_90 = [](const std::string&) {};
  s.Update_Autosave_Timer = [] {};
  s.Stop_Autosave_Timer = [] {};
  s.Editor_Open = [] { return false; };
  s.Show_Editor = [] {};
  s.Save_GDI = [] {};
  s.CMD_CANCEL = [] {};
  s.Set_Pipe_Color_Refresh = [](int16_t) {};
  return s;
}

}  // namespace

WindowSeams& window_seams() {
  static WindowSeams s = defaults();
  return s;
}

void reset_window_seams() { window_seams() = defaults(); }

}  // namespace nv::shell
