#include "base/model_io.h"

#include <cstdio>

#include "base/engineering_helpers.h"
#include "base/seam_binders.h"
#include "base/shell_messages.h"
#include "platform/ui_hooks.h"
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

StoreRefusals* g_refusals = nullptr;
const std::string* g_typed = nullptr;

// A value its field does not hold, refused by the store on a road whose own
// check let it by: said in the words the boxes use, the record unchanged.
void value_refused(int32_t, int32_t, int32_t, double value, const char* what, const char* item) {
  char number[32];
  std::snprintf(number, sizeof number, "%.7g", value);
  const std::string text = g_typed && !g_typed->empty() ? *g_typed : std::string(number);
  if (!g_refusals) {
    Refuse_Out_Of_Range(what, item, text);
    return;
  }
  for (StoreRefusals::Refusal& r : g_refusals->refusals)
    if (r.what == what && r.item == item) {
      ++r.count;
      return;
    }
  g_refusals->refusals.push_back({what, item, text, 1});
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

TypedValueText::TypedValueText(std::string typed) : typed_(std::move(typed)), outer_(g_typed) {
  g_typed = &typed_;
}
TypedValueText::~TypedValueText() { g_typed = outer_; }

StoreRefusals::StoreRefusals() {
  model_io_state();  // the hook is set
  g_refusals = this;
}

StoreRefusals::~StoreRefusals() {
  if (g_refusals == this) g_refusals = nullptr;
}

bool StoreRefusals::say() const {
  if (refusals.empty()) return false;
  std::string text;
  for (const Refusal& r : refusals) {
    if (!text.empty()) text += "\n";
    text += r.count == 1 ? Out_Of_Range_Text(r.what, r.item, r.first)
                         : r.what + " Out Of Range (" + r.first + ") - " + std::to_string(r.count) + " " +
                               r.item + "s Keep Their " + r.what + "...";
  }
  nv::platform::msg_box(text, msg::kTitleError, NV_MB_OK | NV_MB_CRITICAL);
  return true;
}

bool Store_Value_Refused(int32_t kind, int32_t index, int32_t code, double v, const std::string& typed) {
  char what[41] = {}, item[41] = {};
  if (TypedValueRefusedWords(kind, index, code, v, what, item) != 0) return false;
  Refuse_Out_Of_Range(what, item, typed);
  return true;
}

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
