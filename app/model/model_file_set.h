// The model as a set of files around one base path: which extensions
// belong to it, backing up and copying the set, the test for locked files
// over the whole set, and a few services around an open model.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nv::model {

struct ModelFileSetState {
  // Records created last by the editing commands, forgotten at every open.
  int32_t Last_Node_Created = 0;
  int32_t Last_Pipe_Created = 0;
  int32_t Last_Customer_Created = 0;
  // The main window's caption, as last set.
  std::string Main_Caption;
};

ModelFileSetState& model_file_set();
void reset_model_file_set();

// Extensions of the set, in the fixed order every walk follows.
inline constexpr int kModelFileCount = 37;
inline constexpr int kModelDataFileCount = 25;
struct ModelFileKind {
  const char* ext;
  bool data;  // model data (backed up); else a report or picture made again
};
extern const ModelFileKind kModelFileSet[kModelFileCount];

// mode 0 every extension, 1 the data files, other modes none. Returns the count.
int16_t List_Model_Files(std::vector<std::string>& list, int16_t mode);
int16_t Any_Model_File_Locked(std::string_view base);
void Backup_Model_Files(std::string_view base, int16_t recycle);
// A model about to be written under a new name from the model `from`
// takes from's bits: its header is made first, empty, with the bits of
// from's header, and every file of the set made after takes its header's.
// Nothing when the new header stands already or from has none.
void Start_Model_With_Bits_Of(std::string_view to, std::string_view from);
void Copy_Model_Files(std::string_view from, std::string_view to);
void Copy_Support_Files(std::string_view from, std::string_view to);
void Clear_Model_Store();
void Set_Main_Caption(std::string_view name);
void Unload_Other_Forms(int16_t mode);

}  // namespace nv::model
