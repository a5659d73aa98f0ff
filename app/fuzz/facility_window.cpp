// The facility settings window's file reader: the input is a .fac file,
// read into the grid, written back and read again.
#include <QApplication>
#include <filesystem>

#include "platform/fuzz/fuzz_input.h"
#include "platform/qt/app_setup.h"
#include "platform/ui_hooks.h"
#include "shell/wiring.h"
#include "tables/ViewFacility.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  nv::platform::prepare_application();
  nv::platform::set_hooks(nv::fuzz::quiet_hooks());
  nv::shell::wire_room_hooks();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = nv::fuzz::write_file("in.fac", data, size);
  nv::tables::ViewFacility w;
  w.Fac_Read(path);
  const std::string out = nv::fuzz::scratch_path("out") + ".fac";
  std::error_code ec;
  std::filesystem::remove(out, ec);
  std::filesystem::remove(out + ".bak", ec);
  if (w.Fac_Write(out)) w.Fac_Read(out);
  return 0;
}
