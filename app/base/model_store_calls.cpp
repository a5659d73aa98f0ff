/*
 * Keeps one table of store functions, filled when first asked for, and uses it to find and word
 * the records whose values lie past their field's range. The check before an export makes the
 * store look over the open model and, if a record turns up, builds the text from that same look
 * and shows it in an error box. The text reads the last look's results, so a look has to come
 * first. A missing range export counts as no record found.
 */
#include "base/model_store_calls.h"

#include <algorithm>
#include <string>

#include "base/library_imports.h"
#include "base/shell_messages.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::shell {
namespace {

struct Bound {
  ModelStoreCalls calls;
  // Set once binding has run, even when an export was missing, so a null entry is not looked up
  // again at each call.
  bool bound = false;
};

Bound& bound() {
  static Bound b;
  return b;
}

}  // namespace

// Each slot checked against the store's header.
void bind_model_store_calls() {
  Bound& b = bound();
  const nv::platform::Library& store = store_library();
  ModelStoreCalls& c = b.calls;
  NV_BIND_EXPORT_CHECKED(store, c, ReadNdt);
  NV_BIND_EXPORT_CHECKED(store, c, ReadVtx);
  NV_BIND_EXPORT_CHECKED(store, c, ReadPdt);
  NV_BIND_EXPORT_CHECKED(store, c, ReadCdt);
  NV_BIND_EXPORT_CHECKED(store, c, ReadRdx);
  NV_BIND_EXPORT_CHECKED(store, c, SavePipe);
  NV_BIND_EXPORT_CHECKED(store, c, SaveUserText);
  NV_BIND_EXPORT_CHECKED(store, c, SaveUGData);
  NV_BIND_EXPORT_CHECKED(store, c, SaveFac);
  NV_BIND_EXPORT_CHECKED(store, c, SaveImg);
  NV_BIND_EXPORT_CHECKED(store, c, GetFacVal);
  NV_BIND_EXPORT_CHECKED(store, c, DefaultFac);
  NV_BIND_EXPORT_CHECKED(store, c, SetIso);
  NV_BIND_EXPORT_CHECKED(store, c, FreeModel);
  NV_BIND_EXPORT_CHECKED(store, c, FreeImg);
  NV_BIND_EXPORT_CHECKED(store, c, FreeLut);
  NV_BIND_EXPORT_CHECKED(store, c, FreeFac);
  NV_BIND_EXPORT_CHECKED(store, c, FreeUndo);
  NV_BIND_EXPORT_CHECKED(store, c, GetNdtVal);
  NV_BIND_EXPORT_CHECKED(store, c, GetPdtVal);
  NV_BIND_EXPORT_CHECKED(store, c, GetCdtVal);
  NV_BIND_EXPORT_CHECKED(store, c, SetNdtVal);
  NV_BIND_EXPORT_CHECKED(store, c, SetPdtVal);
  NV_BIND_EXPORT_CHECKED(store, c, SetCdtVal);
  NV_BIND_EXPORT_CHECKED(store, c, ModelAppend);
  NV_BIND_EXPORT_CHECKED(store, c, GetAppendLeftOut);
  NV_BIND_EXPORT_CHECKED(store, c, ReadFtg);
  NV_BIND_EXPORT_CHECKED(store, c, GetRecordPastRange);
  NV_BIND_EXPORT_CHECKED(store, c, GetRecordFieldPastRange);
  b.bound = true;
}

ModelStoreCalls& model_store_calls() {
  // Binds on the first call only; entries a test replaces after that stay until
  // bind_model_store_calls runs again.
  if (!bound().bound) bind_model_store_calls();
  return bound().calls;
}

int32_t Records_Past_Range_Look() {
  const ModelStoreCalls& c = model_store_calls();
  // An index of 0 asks for a fresh look and its count; the out pointers are null since no single
  // record is read.
  return c.GetRecordPastRange ? c.GetRecordPastRange(0, nullptr, nullptr, nullptr, nullptr) : 0;
}

std::string Records_Past_Range_Text(bool open_model, const char* then) {
  const ModelStoreCalls& c = model_store_calls();
  if (!c.GetRecordPastRange) return {};
  // Here -1 asks for the count the last look left, which may be a refused append's and not the
  // open model's.
  const int32_t count = c.GetRecordPastRange(-1, nullptr, nullptr, nullptr, nullptr);
  if (count <= 0) return {};
  constexpr int32_t kNamed = 5;
  std::string text = count == 1 ? "1 Record Holds A Value Past Its Field's Range"
                                : std::to_string(count) + " Records Hold A Value Past Their Field's Range";
  // Added as it stands, so it brings its own leading dash and closing colon, and must not be null.
  text += then;
  for (int32_t k = 1; k <= std::min(count, kNamed); ++k) {
    int32_t kind = 0, record = 0, not_a_number = 0;
    char field[64] = {};
    c.GetRecordPastRange(k, &kind, &record, field, &not_a_number);
    static const char* const kKinds[] = {"", "Node", "Pipe", "Customer", "Vertex"};
    text += std::string("\n   ") + kKinds[kind >= 1 && kind <= 4 ? kind : 0] + " Record " +
            std::to_string(record);
    // The name the tables show, where the record has one.
    char name[64] = {};
    // Skipped for a refused append, whose record numbers could match other records of the open
    // model. Customers and vertices get no name.
    if (open_model && kind == 1 && c.GetNdtVal) c.GetNdtVal(record, name, 301);
    if (open_model && kind == 2 && c.GetPdtVal) c.GetPdtVal(record, name, 43);
    if (name[0] != '\0') text += std::string(" (") + name + ")";
    auto said = [](const char* f, int32_t nan) {
      return f + std::string(nan ? " Is Not A Number" : " Out Of Range");
    };
    // A record of the open model names every field past its range (a node
    // may hold two byte fields past a byte), the store's look its first.
    const int32_t fields = open_model && c.GetRecordFieldPastRange
                               ? c.GetRecordFieldPastRange(kind, record, 0, nullptr, nullptr, nullptr)
                               : 0;
    if (fields < 1) {
      text += ": " + said(field, not_a_number);
      continue;
    }
    for (int32_t f = 1; f <= fields; ++f) {
      char each[64] = {};
      int32_t nan = 0, code = 0;
      // An answer below f means the store has no such field, so the list ends there.
      if (c.GetRecordFieldPastRange(kind, record, f, &code, each, &nan) < f) break;
      text += (f == 1 ? ": " : ", ") + said(each, nan);
    }
  }
  // With 7 records, five are named and the last line says "... And 2 More".
  if (count > kNamed) text += "\n   ... And " + std::to_string(count - kNamed) + " More";
  return text;
}

bool Records_Past_Range_Refused(const char* then) {
  if (Records_Past_Range_Look() == 0) return false;
  nv::platform::msg_box(Records_Past_Range_Text(true, then), msg::kTitleError, NV_MB_CRITICAL);
  return true;
}

}  // namespace nv::shell
