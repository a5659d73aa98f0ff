// The import and KML export option dialogs' files over the input: its
// first byte picks a dialog whose settings-file reader opens the rest (the
// rest standing for the source file as well), the dBase field list, or the
// drawing layer scan.
#include <QApplication>
#include <array>

#include "app_fuzz_start.h"
#include "base/shell_globals.h"
#include "exchange/dbf/fnct_dbf.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/options/SetCustImport.h"
#include "exchange/options/SetDXFImport.h"
#include "exchange/options/SetKMLExport.h"
#include "exchange/options/SetKMLImport.h"
#include "exchange/options/SetSHPImport.h"
#include "exchange/options/dxf_layers.h"
#include "platform/fuzz/fuzz_input.h"
#include "platform/ui_hooks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

namespace {

template <class Dialog>
void read_options(const std::string& path) {
  Dialog d;
  d.Ini_IO(1, path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  nv::shell::settings_globals().Settings_Folder = nv::fuzz::scratch_dir() + "/";
  const std::string path = nv::fuzz::write_file("input.dat", data + 1, size - 1);
  auto& st = nv::exchange::exchange_state();
  st.Import_Source_Path = path;
  nv::platform::script_answers({});
  switch (data[0] % 7) {
    case 0:
      st.Import_Type = int16_t(data[0] & 0x10 ? 16 : 9);
      read_options<nv::exchange::SetSHPImport>(path);
      break;
    case 1:
      read_options<nv::exchange::SetKMLImport>(path);
      break;
    case 2:
      read_options<nv::exchange::SetDXFImport>(path);
      break;
    case 3: {
      std::array<std::string, 101> names;
      nv::exchange::Read_DBF_Fields(path, names);
      break;
    }
    case 5:
      st.Import_Type = int16_t(data[0] & 0x10 ? 15 : 8);
      read_options<nv::exchange::SetCustImport>(path);
      break;
    case 6:
      read_options<nv::exchange::SetKMLExport>(path);
      break;
    default: {
      std::vector<std::string> layers;
      nv::exchange::Read_DXF_Layers(path, layers);
    }
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
