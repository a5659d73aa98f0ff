// Choose_File: every command that needs a file name from the user comes
// here, with the file chooser (GetFileShort) or the model chooser
// (GetModel), and gets the chosen path back.
#pragma once

#include <cstdint>
#include <string>

namespace nv::shell {

struct ChooserGlobals {
  std::string Chooser_Path;
  std::string Chooser_Folder;
};
ChooserGlobals& chooser_globals();

// Chooser kinds.
inline constexpr int16_t kModelChooser = 0;
inline constexpr int16_t kFileChooser = 1;

// start_path receives the chosen path unless the dialog was cancelled; an
// empty pattern is replaced by the start path's, which the caller sees.
void Choose_File(std::string& start_path, const std::string& caption, int16_t mode, int16_t& result,
                 int16_t chooser_kind, std::string& pattern);
// The same with an empty pattern of the caller's own.
void Choose_File(std::string& start_path, const std::string& caption, int16_t mode, int16_t& result,
                 int16_t chooser_kind);

// The histories of the two choosers, kept in Settings_Folder.
std::string file_history_path();
std::string model_history_path();

}  // namespace nv::shell
