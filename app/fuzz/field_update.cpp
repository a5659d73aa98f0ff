// The field update over the sample model: any field of the store's table
// for the nodes, links, customers, user text and user graphics, any text
// and any code, as the dialogs, the multiple edit and the trace update's
// settings file give them, or the entry a text names found by the one
// lookup (none when it names none). No entry, or a code that no entry of a
// coded field gives, is
// refused before any record is looked at and none changes; any other run ends, and a run
// that changed the model is taken back by opening the sample again.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "editor/selection/query_lists.h"
#include "editwin/picking.h"
#include "platform/fuzz/fuzz_input.h"
#include "platform/ui_hooks.h"
#include "tables/fnct_calc.h"

namespace {

// The records of the three kinds, byte for byte.
std::vector<char> records() {
  std::vector<char> out;
  auto add = [&](const void* p, size_t n) {
    const char* c = static_cast<const char*>(p);
    out.insert(out.end(), c, c + n);
  };
  if (GetNdtAddress()) add(GetNdtAddress(), sizeof(Ndt) * size_t(nv::fuzz::record_count(1) + 1));
  if (GetPdtAddress()) add(GetPdtAddress(), sizeof(Pdt) * size_t(nv::fuzz::record_count(2) + 1));
  if (GetCdtAddress()) add(GetCdtAddress(), sizeof(Cdt) * size_t(nv::fuzz::record_count(3) + 1));
  return out;
}

// The sample as shipped, open.
void fresh_sample() {
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  fresh_sample();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 200) return 0;
  static const std::vector<int16_t> fields = [] {
    std::vector<int16_t> f;
    for (int16_t c = 0; c <= 799; ++c)
      // The internal IDs and the external load ask first; 423 takes a code only.
      if (nv::tables::Field_Item_Class(c) >= 0 && c != 1 && c != 401 && c != 310 && c != 423) f.push_back(c);
    return f;
  }();
  const int16_t field = fields[(size_t(data[0]) << 8 | data[1]) % fields.size()];
  // Codes near the entries' own, and any other.
  int32_t code = 0;
  if (data[2] & 0x80)
    std::memcpy(&code, data + 3, std::min<size_t>(4, size - 3));
  else
    code = int32_t(data[2]) - 20;
  const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
  const int16_t item_class = nv::tables::Field_Item_Class(field);
  const int kind = item_class == 2 ? 1 : item_class == 3 ? 2 : item_class == 4 ? 3 : 0;
  auto& set = nv::editor::pick_state().Selection_Set;
  const int32_t n = kind ? nv::fuzz::record_count(kind) : 0;
  set.assign(1, n);
  for (int32_t r = 1; r <= n; ++r) set.push_back(r);
  // The entry as a dialog finds it: by the text alone (its lookup answers
  // none apart from every code), or the code as a settings file gives it.
  std::optional<int32_t> entry = code;
  if (data[2] & 0x40) entry = nv::editor::Field_Entry_Code(field, text);
  const bool coded = nv::editor::Coded_Field(field);
  if (entry && (data[2] & 0x40)) {
    // A found entry is one of the field's, whose caption is the text.
    nv::lists::MemoryList list(nv::lists::MemoryList::Kind::Editable);
    nv::editor::Fill_Value_List(field, list, 1);
    bool named = false;
    for (int i = 0; i < list.count(); ++i) named = named || (list.item_data(i) == *entry);
    if (!coded || !named) {
      std::fprintf(stderr, "field %d: text found as code %d, no entry's\n", int(field), int(*entry));
      std::abort();
    }
  }
  const bool refused = coded && (!entry || !nv::editor::Entry_Code_Known(field, *entry));
  const std::vector<char> before = records();
  nv::platform::recorded_messages().clear();
  nv::platform::script_answers({});
  nv::tables::Apply_Field_Update(field, text, 0, entry, "");
  const std::vector<char> after = records();
  // Refused before any record is looked at (the program's own message box
  // says it; its words are the tests').
  // A value with a line end or NUL inside is refused whole for every caller,
  // never written cut at it.
  std::string body = text;
  while (!body.empty() && std::string(" \t\r\n\0", 5).find(body.back()) != std::string::npos) body.pop_back();
  if (body.find_first_of(std::string("\r\n\0", 3)) != std::string::npos &&
      (after != before || nv::tables::last_field_update().walked)) {
    std::fprintf(stderr, "field %d: a value of two lines written\n", int(field));
    std::abort();
  }
  if (refused && (after != before || nv::tables::last_field_update().walked)) {
    std::fprintf(stderr, "field %d code %d (%s) written\n", int(field), int(code), entry ? "an entry's" : "none");
    std::abort();
  }
  if (after != before) {
    nv::fuzz::close_sample_model();
    fresh_sample();
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
