// Turning a model on disk into the model in the store and back: the File
// menu's open, save, save-as, close and new, and the one open and the one
// save routine that every other caller goes through.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nv::shell {

struct ModelIoState {
  int16_t Model_Saved = 0;    // 1 after open and save, 0 after any edit
  int16_t Design_Status = 0;  // the design-status flag of the design methods
  int32_t Relate_Count = 0;   // relate index records read at open, handed back at save
  std::string Notes;          // the model's notes
  int16_t Plot_Window = 0;    // the plot window number, per model
  // The projection file to be saved as <model>.prj with the model, empty
  // when none: the conversion window writes it, the layer loader reads it.
  std::string Pending_Projection_File;
  // What a save wrote, as the digest of the save set's files, when the
  // model was read or last saved; empty when none was taken (the mark
  // answers then).
  std::string Saved_Digest;
};
ModelIoState& model_io_state();
void reset_model_io_state();

// While one lives, each value the store refuses (on a road that writes one
// value into many records) is counted instead of said in a box of its own;
// say() then shows one box: each refusal's words with how many records
// kept their value ("Load Out Of Range (1e+30) - 232 Nodes Keep Their
// Load..."), and tells whether there was any. Scopes do not nest.
class StoreRefusals {
 public:
  StoreRefusals();
  ~StoreRefusals();
  StoreRefusals(const StoreRefusals&) = delete;
  StoreRefusals& operator=(const StoreRefusals&) = delete;
  bool say() const;
  struct Refusal {
    std::string what, item, first;
    int32_t count = 0;
  };
  std::vector<Refusal> refusals;
};
// While one stands, a value the store refuses is named by the text the
// user typed for it ("1E+300", not the number's own form "1e+300").
class TypedValueText {
 public:
  explicit TypedValueText(std::string typed);
  ~TypedValueText();
  TypedValueText(const TypedValueText&) = delete;
  TypedValueText& operator=(const TypedValueText&) = delete;

 private:
  std::string typed_;
  const std::string* outer_;
};
// Whether the store's table of fields refuses `v` for field `code` of
// record `index` (kind 1 node, 2 link, 3 customer, 4 vertex), asked before
// a road writes anything: a refusal is said as the boxes say it, named by
// the text typed, and true.
bool Store_Value_Refused(int32_t kind, int32_t index, int32_t code, double v, const std::string& typed);
// The open model's changes are given up (a closing that is not to ask):
// marked saved, and no digest to compare with.
void Drop_Model_Changes();

// The shell's model file commands as the rooms beneath it call them; the
// shell fills them at start-up.
struct ModelFileCalls {
  std::function<void(int16_t read_graphics, int16_t ask_attributes)> Open_Model = [](int16_t, int16_t) {};
  std::function<void(const std::string& name, int16_t backup)> Save_Model = [](const std::string&, int16_t) {
  };
  std::function<void(const std::string& name, int16_t given)> New_Model = [](const std::string&, int16_t) {};
  std::function<int16_t(int16_t clear, int16_t unload_mode)> Close_Model = [](int16_t, int16_t) {
    return int16_t(0);
  };
  // True when a save would write other bytes than it wrote when the model
  // was read or last saved: the one answer to every "save first?" question.
  std::function<bool()> Model_Changed = [] { return model_io_state().Model_Saved == 0; };
  // What a save would write now becomes what the model was read as.
  std::function<void()> Take_Saved_Digest = [] {};
};
ModelFileCalls& model_file_calls();
void reset_model_file_calls();

}  // namespace nv::shell
