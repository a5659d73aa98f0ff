// Turning a model on disk into the model in the store and back: the File
// menu's open, save, save-as, close and new, and the one open and the one
// save routine that every other caller goes through.
#pragma once

#include <cstdint>
#include <string>

namespace nv::shell {

struct ModelIoState {
  int16_t Model_Saved = 0;      // 1 after open and save, 0 after any edit
  int16_t Design_Status = 0;    // the design-status flag of the design methods
  int32_t Relate_Count = 0;     // relate index records read at open, handed back at save
  std::string Notes;            // the model's notes
  int16_t Plot_Window = 0;      // the plot window number, per model
  std::string Projection_File;  // the model's projection file, empty when none
};
ModelIoState& model_io_state();
void reset_model_io_state();

void Open_Model_Dialog();
void Open_Model(int16_t read_graphics, int16_t ask_attributes);

// `name` is taken as a copy: when Save As runs inside the save (a locked
// file set) and the caller was saving the current model, the save goes on
// under the new current name.
void Save_Model(const std::string& name, int16_t backup);
void Save_Model_As();
int16_t Close_Model(int16_t clear, int16_t unload_mode);
void New_Model(const std::string& name, int16_t given);
int16_t Ensure_Model_Open();

// What the close and a failed open free in the store.
void Free_Store_Model();

}  // namespace nv::shell
