/*
 * Holds the one table of callbacks through which the shell's windows reach routines elsewhere. It
 * starts with working routines for undo, the change log, favourites, notes and model files, while
 * the remaining entries do nothing or answer false or 0 until something is bound over them.
 */
#include "shell/window_seams.h"

#include "editor/change_log.h"
#include "editor/favourites.h"
#include "editor/undo_journal.h"
#include "model/v9_model.h"
#include "shell/ViewNotes.h"
#include "shell/model_file_ops.h"

namespace nv::shell {
namespace {

WindowSeams defaults() {
  WindowSeams s;
  s.Undo_Init = [] { nv::editor::Undo_Init(); };
  s.Log_End_Session = [](int16_t) { nv::editor::Log_End_Session(); };
  s.Log_Text_Line = [](const std::string& t) { nv::editor::Log_Text_Line(t); };
  s.Load_Property_Tables = [] { return false; };
  s.Recalc_All_Fitting_EqL = [] {};
  s.Fdt_File_IO = [](int16_t, const std::string&) {};
  s.Favourites_Count = [] { return int32_t(nv::editor::Favorite_List().count); };
  s.Favourites_Clear = [] { nv::editor::Favorite_List() = {}; };
  s.Nts_File_IO = [](int16_t mode, const std::string& model, std::string& notes) {
    Nts_File_IO(mode, model, notes);
  };
  s.Attach_Attribute_Tables = [](int16_t) {};
  s.Save_Attribute_Tables = [](const std::string&) {};
  s.Name_Attribute_Files = [](const std::string&) {};
  s.Detach_Attribute_Tables = [] {};
  s.Read_Image_List = [](const std::string&, int16_t&) {};
  s.Image_Layer_Count = [] { return 0; };
  s.Read_View_File = [](const std::string&, int16_t&) {};
  s.Write_View_File = [](const std::string&) {};
  s.Recycle_Model_Files = Recycle_Model_Files;
  s.Delete_Model = Delete_Model;
  // The converter works on a local copy, so a change it makes to the name does not get back to the
  // caller.
  s.Convert_Model_90 = [](const std::string& name) {
    std::string path = name;
    nv::model::Convert_Model_90(path);
  };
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

// Built on the first call, so the defaults are in place however early a caller asks.
WindowSeams& window_seams() {
  static WindowSeams s = defaults();
  return s;
}

// Assigns into the same object: references already held stay valid, but bindings made since the
// start are lost and must be made again.
void reset_window_seams() { window_seams() = defaults(); }

}  // namespace nv::shell
