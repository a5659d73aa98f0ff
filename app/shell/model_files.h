// The shell's model file commands: open, save, close and new.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/model_io.h"
#include "model/model_file_set.h"

namespace nv::shell {

void Open_Model_Dialog();
void Open_Model(int16_t read_graphics, int16_t ask_attributes);

// `name` is taken as a copy: when Save As runs inside the save (a locked
// file set), the save is Save As's. False when the set could not be
// written whole: the saved model is then as it was, the model stays
// changed (Model_Saved 0) and one box has said what could not be written.
bool Save_Model(const std::string& name, int16_t backup);
void Save_Model_As();
// Every file of the model's save set for the model name, written under
// where (name itself for a dry save), and nothing else (no backups, no
// program-wide files). With a stage, what a writer could not write is
// noted on it instead of shown. False when a writer said it failed.
bool Write_Model_Files(const std::string& where, const std::string& name, bool as_current,
                       nv::model::StagedModelSet* stage);
// The one writer of a model's set on disk: the set is written beside the
// model and put in its place only when every file is written (the files
// it replaces become .bak; backup: the data files it does not write are
// copied to theirs). False, with one box, when it was not: every file of
// the model is then as it was; the box speaks of changes still open when
// changes_open, asked only then, says the model has some.
bool Write_Model_Set(const std::string& name, bool as_current, bool backup,
                     const std::function<bool()>& changes_open);
// The digest of what a save of the open model writes now (a dry save into
// a private folder of the program's): each file's name, size and hash.
// Empty with no model open, or when the dry save could not write a file.
std::string Save_Set_Digest();
// The digest taken as the model's saved state (after a read or a save).
void Take_Saved_Digest();
// A save would write other bytes than at the model's read or last save.
bool Model_Changed();
int16_t Close_Model(int16_t clear, int16_t unload_mode);
// A new model's first files, written by write under the name it is given
// (a stage beside base), take base's place whole: a model standing there
// is kept until they stand (then it goes to the trash), and stays as it
// was when they cannot be written. write notes on the stage what it could
// not write; a writer's error box is noted too. False after one box that
// says what could not be written.
bool Make_New_Model_Files(
    const std::string& base,
    const std::function<void(nv::model::StagedModelSet& stage, const std::string& into)>& write);
void New_Model(const std::string& name, int16_t given);
int16_t Ensure_Model_Open();

// What the close and a failed open free in the store.
void Free_Store_Model();

}  // namespace nv::shell
