#include "choosers/choose_file.h"

#include <filesystem>
#include <system_error>

#include "base/neighbour_seams.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "choosers/GetFileShort.h"
#include "choosers/GetModel.h"
#include "model/startup.h"
#include "platform/ansi.h"

namespace nv::shell {
namespace {

std::string current_directory() {
  if (!startup_options().current_folder.empty()) return startup_options().current_folder;
  std::error_code ec;
  return from_native_path(std::filesystem::current_path(ec).string());
}

// What Choose_File does with either chooser; both offer the same lists.
void prepare_and_run(ChooserDialog& d, std::string& start, const std::string& caption, int16_t mode,
                     std::string& pattern) {
  std::string path = start;
  if (path.size() < 2 || path[1] != ':') path = current_drive() + path;
  std::string folder;
  size_t last = std::string::npos;
  for (size_t i = 0; i < path.size(); ++i)
    if (is_separator(path[i])) last = i;
  folder = last == std::string::npos ? current_directory() : path.substr(0, last + 1);
  d.setWindowTitle(QString::fromStdString(nv::platform::ansi_to_utf8(caption)));
  d.Tag = mode == 3 ? "0" : std::to_string(mode);
  if (mode == 3) {
    pattern = nv::model::Get_File_Part(path);
  } else if (pattern.empty()) {
    std::string ext = nv::model::Get_Extension(path);
    pattern = ext.empty() ? std::string("*.*") : "*." + ext;
  }
  folder = with_trailing_separator(folder);
  if (!folder_exists(folder)) folder = settings_globals().Model_Folder;
  chooser_globals().Chooser_Path = path;
  d.FILE_LST->set_pattern(pattern);
  d.FILE_LST->set_path(folder);
  d.DRV_LST->set_drive_of(folder);
  d.DIR_LST->set_path(folder);
  set_combo_text(d.DAT_FILENAME, path);
  d.Set_Current_File(path);
  run_modal(d, [&] { d.Press_Cancel(); });
  if (settings_globals().Dialog_Result != -1) start = chooser_globals().Chooser_Path;
}

}  // namespace

ChooserGlobals& chooser_globals() {
  static ChooserGlobals g;
  return g;
}

std::string file_history_path() { return settings_globals().Settings_Folder + "nvfiles.ini"; }
std::string model_history_path() { return settings_globals().Settings_Folder + "nvmodels.ini"; }

void Choose_File(std::string& start_path, const std::string& caption, int16_t mode, int16_t& result,
                 int16_t chooser_kind, std::string& pattern) {
  QWidget* main = neighbour_seams().Main_Window();
  if (chooser_kind == kModelChooser) {
    GetModel d(main);
    prepare_and_run(d, start_path, caption, mode, pattern);
  } else {
    GetFileShort d(main);
    prepare_and_run(d, start_path, caption, mode, pattern);
  }
  result = settings_globals().Dialog_Result;
}

void Choose_File(std::string& start_path, const std::string& caption, int16_t mode, int16_t& result,
                 int16_t chooser_kind) {
  std::string pattern;
  Choose_File(start_path, caption, mode, result, chooser_kind, pattern);
}

}  // namespace nv::shell
