#include "shell/preferences.h"

#include <QStatusBar>

#include "analysis/design/design_method.h"
#include "base/file_messages.h"
#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/window_seams.h"
#include "choosers/choose_file.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/side_column.h"
#include "lists/list_control.h"
#include "model/header_file.h"
#include "model/main_settings.h"
#include "platform/ui_hooks.h"
#include "shell/Norvanta.h"

namespace nv::shell {
namespace {

std::string method_name(int16_t code) {
  if (code < 100) return "None";
  return std::to_string(code);
}

}  // namespace

void Set_Design_Method(int16_t code) {
  model_values().Design_Method = code;
  Write_Design_Method_Setting(code);
  // The definition files of a method left behind would name its tables.
  nv::analysis::design::Find_DM_Def_Files(0);
  if (Norvanta* m = made_main_window()) m->apply_design_method_visibility();
  if (nv::editor::GDI* g = nv::editor::gdi()) {
    nv::editor::Apply_Design_Method_Icons();
    nv::editor::Apply_Design_Status_Icon();
    nv::lists::ListWidgetList list(g->CMD_LST);
    nv::editor::Fill_Cmd_List()(list);
    nv::editor::Fill_Cmd_Tree();
  }
}

void Note_Model_Design_Method() {
  Norvanta* m = made_main_window();
  if (!m) return;
  const std::string item = nv::model::Get_Hdr_Text(92);
  const int16_t saved = nv::shell::Text_To_Int16(item);
  const int16_t now = model_values().Design_Method;
  // Below 100 is no method, however it is written.
  if (item.empty() || (saved < 100 && now < 100) || saved == now) {
    m->statusBar()->clearMessage();
    return;
  }
  m->statusBar()->showMessage(QString::fromLatin1("The Model Was Saved Under Design Method " +
                                                  method_name(saved) + " - The Program's Design Method Is " +
                                                  method_name(now) + " (File > Preferences > Settings)"));
}

void Pref_File_IO(int16_t mode, const std::string& path_given, int16_t remind) {
  SettingsGlobals& g = settings_globals();
  std::string path = path_given;
  if (path.empty()) {
    path = g.Support_Settings_Folder + "*.pfs";
    const char* caption = mode == 0 ? fmsg::kPrefSaveCaption : fmsg::kPrefOpenCaption;
    Choose_File(path, caption, mode == 0 ? 2 : 0, g.Dialog_Result, kFileChooser);
    if (g.Dialog_Result == -1) return;
    nv::platform::process_events();
    path = nv::model::Strip_Extension(path) + ".pfs";
  }
  const char* done = nullptr;
  int16_t final_value = 0;
  if (mode == 0) {
    Main_Ini_IO(1, path, final_value);
    if (nv::model::File_Exists(path, 0) == 0) {
      nv::platform::msg_box(fmsg::pref_file_unwritable(path), fmsg::kTitleError, NV_MB_CRITICAL);
      return;
    }
    done = fmsg::kPrefSaved;
    Show_Status("Settings Saved To " + path);
  } else {
    // The main settings reader would put every folder and preference back
    // to the program's defaults for a file that is not there.
    if (nv::model::File_Exists(path, 0) == 0) {
      nv::platform::msg_box(fmsg::pref_file_missing(path), fmsg::kTitleError, NV_MB_CRITICAL);
      return;
    }
    const std::string model = g.Current_Model;
    Main_Ini_IO(0, nv::model::find_file_on_disk(path), final_value);
    if (!model.empty() && window_seams().Load_Property_Tables()) window_seams().Recalc_All_Fitting_EqL();
    g.Current_Model = model;
    done = fmsg::kPrefOpened;
  }
  if (remind != 0 && g.Reminders_On != 0)
    nv::platform::msg_box(done, fmsg::kTitleReminder, NV_MB_INFORMATION);
}

}  // namespace nv::shell
