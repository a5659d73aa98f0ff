// Preference sets (.pfs files of the main settings layout) and the meaning
// of the preference slots that the dialog edits.
#pragma once

#include <cstdint>
#include <string>

namespace nv::shell {

// The minutes between auto-save questions when none (or 0 or less) is set.
inline constexpr int32_t kDefaultAutoSaveMinutes = 15;

// mode 0 saves, 1 opens; an empty path asks for one; `remind` shows the
// outcome when reminders are on.
void Pref_File_IO(int16_t mode, const std::string& path, int16_t remind);

// The program's design method changed: kept in its settings file and put in
// force at once (menus, the editor's icons and command lists, the method's
// definition files); an open model takes it into its header at its next save.
void Set_Design_Method(int16_t code);
// Opening a model saved under another design method than the program's says
// so in the main window's status bar; nothing changes.
void Note_Model_Design_Method();

}  // namespace nv::shell
