// A DXF export settings file (.dxe) read as the writer reads its copy and
// as the settings dialog opens a named file.
#include <QApplication>

#include "app_fuzz_start.h"
#include "base/shell_globals.h"
#include "exchange/dxf/SetDXFExport.h"
#include "platform/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::shell::settings_globals().Settings_Folder = nv::fuzz::scratch_dir() + "/";
  const std::string path = nv::fuzz::write_file("setdxfexport.dxe", data, size);
  nv::exchange::DxfExportOptions options{};
  nv::exchange::Read_Dxf_Export_Options(options);
  {
    nv::exchange::SetDXFExport dialog;
    dialog.Ini_IO(1, path);
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
