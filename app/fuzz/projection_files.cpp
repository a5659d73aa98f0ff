// The readers of the coordinate conversion, chosen by NV_FUZZ_READER at
// build time, each reading the input as the file it expects:
//   prj                   a first-generation projection file (.prj)
//   wkt                   a second-generation projection file (.wkt)
//   setprojectcoords_ini  the conversion window's settings file
#include "background/projection_files.h"

#include <cstdio>
#include <cstring>

#include "app_fuzz_start.h"
#include "background/SetProjectCoords.h"
#include "base/shell_globals.h"
#include "platform/fuzz/fuzz_input.h"
#include "platform/ui_hooks.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {

bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::shell::reset_shell_globals();
  nv::shell::settings_globals().Settings_Folder = nv::fuzz::scratch_dir() + "/";
  nv::platform::recorded_messages().clear();
  nv::background::Projection_Params p;
  std::string unit;
  if (is("prj")) {
    const std::string path = nv::fuzz::write_file("in.prj", data, size);
    nv::background::Read_PRJ_File(path, p, unit);
    nv::background::prj_text(p, 0);
  } else if (is("wkt")) {
    const std::string path = nv::fuzz::write_file("in.wkt", data, size);
    nv::background::Read_WKT_File(path, p, unit);
    nv::background::prj_text(p, 1);
  } else if (is("setprojectcoords_ini")) {
    const std::string path = nv::fuzz::write_file("SetProjectCoords_dat.ini", data, size);
    nv::background::ProjectCoordsSettings s;
    nv::background::read_project_coords_ini(path, s);
    // The window applies the codes; a named file is left alone (it could
    // be any file of the machine).
    std::remove(path.c_str());
    nv::background::write_project_coords_ini(
        path, nv::background::ProjectCoordsSettings{"", s.lengths, s.conversion, s.file_type});
    nv::background::SetProjectCoords w;
    w.CMD_CANCEL_Click();
  }
  return 0;
}
