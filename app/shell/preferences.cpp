#include "shell/preferences.h"

#include "base/file_messages.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/window_seams.h"
#include "choosers/choose_file.h"
#include "model/main_settings.h"
#include "platform/ui_hooks.h"

namespace nv::shell {
namespace {}  // namespace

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
