// The model bundle reader: the input is the zip file a user chose to
// unbundle. It is examined and extracted into a folder of its own, every
// existing file replaced; whatever the input, no file may appear outside
// that folder.
#include <cstdlib>
#include <filesystem>

#include "platform/fuzz/fuzz_input.h"
#include "platform/ui_hooks.h"
#include "shell/SetZip.h"
#include "shell/wiring.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::platform::set_hooks(nv::fuzz::quiet_hooks());
  nv::shell::wire_room_hooks();
  fs::create_directories(nv::fuzz::scratch_path("in"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string zip = nv::fuzz::write_file("bundle.zip", data, size);
  const std::string folder = nv::fuzz::scratch_path("in");
  nv::shell::examine_bundle(zip);
  nv::shell::ExtractQuestions q;
  q.replace = [](const std::string&) { return int32_t(NV_ID_YES); };
  int32_t done = 0;
  nv::shell::extract_bundle(zip, folder, done, q);
  // Only the input and the extraction folder may be in the scratch folder.
  for (const auto& e : fs::directory_iterator(nv::fuzz::scratch_dir()))
    if (e.path().filename() != "bundle.zip" && e.path().filename() != "in") std::abort();
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  return 0;
}
