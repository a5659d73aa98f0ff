// Operations on whole models as sets of files: copy, rename, delete,
// restore from the backups, purge, restore the samples, and the move of a
// model's files to the desktop's trash that replacing a model goes through.
//
// Nothing here loses a file: what a model replaces goes to the trash, a
// failed step undoes the steps before it, and a model whose files another
// running copy of the program holds is refused.
#pragma once

#include <string>

namespace nv::shell {

void Copy_Model();
void Rename_Model();
// An empty base asks which model; the outcome is in Dialog_Result.
void Delete_Model(const std::string& base);
void Restore_Model_Backup();
void Purge_Model_Files();
void Restore_Sample_Models();
// The model's files under base to the trash, each recorded at stood_base's
// name when they were set aside under base (empty: where they stand).
void Recycle_Model_Files(const std::string& base, const std::string& stood_base = {});

// The samples folder beside the program's folder.
std::string sample_folder();

}  // namespace nv::shell
