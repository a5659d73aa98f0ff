#include "base/model_io.h"

#include <cstdio>

#include "base/engineering_helpers.h"
#include "base/seam_binders.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

ModelFileCalls defaults() {
  ModelFileCalls c;
  nv::base::apply_binders(c);
  return c;
}

// The store tells of every record of the model it leaves changed, whoever
// wrote it and whether the undo journal saw it.
void record_written() { model_io_state().Model_Saved = 0; }

// A value its field does not hold, refused by the store on a road whose own
// check let it by: said in the words the boxes use, the record unchanged.
void value_refused(int32_t, int32_t, int32_t, double value, const char* what, const char* item) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  Refuse_Out_Of_Range(what, item, text);
}

}  // namespace

ModelIoState& model_io_state() {
  static ModelIoState s;
  static const bool hooked =
      (SetRecordWrittenHook(&record_written), SetValueRefusedHook(&value_refused), true);
  (void)hooked;
  return s;
}

void reset_model_io_state() { model_io_state() = ModelIoState{}; }

void Drop_Model_Changes() {
  ModelIoState& s = model_io_state();
  s.Model_Saved = 1;
  s.Saved_Digest.clear();
}

ModelFileCalls& model_file_calls() {
  static ModelFileCalls c = defaults();
  return c;
}

void reset_model_file_calls() { model_file_calls() = defaults(); }

}  // namespace nv::shell
