// What the main window, the choosers and the model's open, save and close
// call of modules that come later (editor, undo journal and change log,
// property tables and fittings, attribute tables, background layers and
// saved views, notes, model file operations, older-model imports). Each
// member starts with the do-nothing behaviour; the owner binds the real one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace nv::shell {

struct WindowSeams {
  // Undo journal and change log.
  std::function<void()> Undo_Init;
  std::function<void(int16_t flag)> Log_End_Session;
  std::function<void(const std::string& text)> Log_Text_Line;
  int16_t Log_File_No = 0;
  // Property tables and fittings: true when a fitting table was loaded.
  std::function<bool()> Load_Property_Tables;
  std::function<void()> Recalc_All_Fitting_EqL;
  std::function<void(int16_t mode, const std::string& model)> Fdt_File_IO;
  // The data panel's favourites list.
  std::function<int32_t()> Favourites_Count;
  std::function<void()> Favourites_Clear;  // a model opens with none
  // Model notes (0 write, 1 read).
  std::function<void(int16_t mode, const std::string& model, std::string& notes)> Nts_File_IO;
  // Linked attribute tables of customers, pipes and nodes.
  std::function<void(int16_t ask)> Attach_Attribute_Tables;
  std::function<void(const std::string& model)> Save_Attribute_Tables;
  std::function<void(const std::string& model)> Name_Attribute_Files;
  std::function<void()> Detach_Attribute_Tables;
  // Background layers and saved views.
  std::function<void(const std::string& base, int16_t& append)> Read_Image_List;
  std::function<int32_t()> Image_Layer_Count;
  std::function<void(const std::string& base, int16_t& keep)> Read_View_File;
  std::function<bool(const std::string& base)> Write_View_File;  // false: the write failed
  // Model file operations.
  // The files of the model under base to the trash, each recorded where it
  // stood under stood_base's name when it was set aside (empty: as it stands).
  std::function<void(const std::string& base, const std::string& stood_base)> Recycle_Model_Files;
  std::function<void(const std::string& base)> Delete_Model;
  std::function<void(const std::string& name)> Convert_Model_90;
  // Auto-save timer.
  std::function<void()> Update_Autosave_Timer;
  std::function<void()> Stop_Autosave_Timer;
  // Editor window: open, its settings kept before a save, the running
  // command and its cancel.
  std::function<bool()> Editor_Open;
  std::function<void()> Show_Editor;
  std::function<void()> Save_GDI;
  // The values typed into the data panel's page and left waiting for its
  // button go into the item; false when one was refused (its box said why).
  std::function<bool()> Take_Panel_Values;
  int16_t Cmd_Active = 0;
  std::function<void()> CMD_CANCEL;
  std::function<void(int16_t flag)> Set_Pipe_Color_Refresh;
};

WindowSeams& window_seams();
void reset_window_seams();

}  // namespace nv::shell
