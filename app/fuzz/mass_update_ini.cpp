// The mass update dialog's settings file (SetMassUpdate.ini): read into
// the dialog open over the sample model, written back and read again; then
// the input's first line given to every node as its name, prefix or suffix
// (duplicate names off), checked by the names oracle.
#include <QApplication>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/form_placement.h"
#include "editor/selection/mass_update.h"
#include "platform/fuzz/fuzz_input.h"
#include "tables/SetMassUpdate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::shell::reset_form_placement_state();
  nv::fuzz::write_file("SetMassUpdate.ini", data, size);
  {
    nv::tables::SetMassUpdate dialog;
    dialog.Form_Load();
    dialog.Ini_IO(0);
    dialog.Ini_IO(1);
  }
  if (size > 0) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string value = text.substr(1, text.find('\n') - 1);  // after the byte that picks the field
    nv::shell::settings_globals().Preferences[17] = 0;
    const nv::fuzz::NodeNamesOracle node_names;
    static const int16_t kFields[] = {301, 337, 338};
    const int16_t field = kFields[data[0] % 3];
    const int32_t nodes = int32_t(GetNdtVal(0, nullptr, 368));
    for (int32_t n = 1; n <= nodes; ++n) nv::editor::Update_Node_Value(n, value, 0, field, 0);
    node_names.check();
    // The sample's own names back for the next input.
    nv::fuzz::close_sample_model();
    nv::fuzz::write_sample_model(nullptr, nullptr, 0);
    nv::fuzz::open_sample_model();
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
