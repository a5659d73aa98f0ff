// The editor's own file readers, chosen by NV_FUZZ_READER at build time:
//   views    a model's saved views (<model>.vew), then written back
//   xyshift  the shift dialog's settings (xyshift.ini)
#include <cstring>

#include "editor/SetXYShift.h"
#include "editor/saved_views.h"
#include "platform/fuzz/fuzz_input.h"
#include "platform/ui_hooks.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {
bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::platform::set_hooks(nv::fuzz::quiet_hooks());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (is("views")) {
    nv::fuzz::write_file("model.vew", data, size);
    const std::string base = nv::fuzz::scratch_path("model");
    nv::editor::Read_View_File(base, 0);
    if (nv::editor::Saved_View_Count() > nv::editor::kMaxSavedViews) std::abort();
    nv::editor::Read_View_File(base, 1);
    nv::editor::Write_View_File(base);
  } else if (is("xyshift")) {
    nv::editor::ShiftSettings s;
    nv::editor::read_xyshift_ini(nv::fuzz::write_file("xyshift.ini", data, size), s);
  }
  return 0;
}
