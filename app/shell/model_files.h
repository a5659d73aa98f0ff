// The shell's model file commands: open, save, close and new.
#pragma once

#include <cstdint>
#include <string>

#include "base/model_io.h"

namespace nv::shell {

void Open_Model_Dialog();
void Open_Model(int16_t read_graphics, int16_t ask_attributes);

// `name` is taken as a copy: when Save As runs inside the save (a locked
// file set) and the caller was saving the current model, the save goes on
// under the new current name.
void Save_Model(const std::string& name, int16_t backup);
void Save_Model_As();
// Every file of the model's save set, written under name, and nothing
// else (no backups, no program-wide files, no messages unless report).
void Write_Model_Files(const std::string& name, bool as_current, bool report);
// The digest of what a save of the open model writes now (a dry save into
// a private folder of the program's): each file's name, size and hash.
// Empty with no model open.
std::string Save_Set_Digest();
// The digest taken as the model's saved state (after a read or a save).
void Take_Saved_Digest();
// A save would write other bytes than at the model's read or last save.
bool Model_Changed();
int16_t Close_Model(int16_t clear, int16_t unload_mode);
void New_Model(const std::string& name, int16_t given);
int16_t Ensure_Model_Open();

// The records the store's last look found holding a value past their
// field's range, the first few named ("Node Record 5 (N5): Load - Base Out
// Of Range"); `open_model` names nodes and pipes by the open model's names.
// Empty when none does.
std::string Records_Past_Range_Text(bool open_model);

// What the close and a failed open free in the store.
void Free_Store_Model();

}  // namespace nv::shell
