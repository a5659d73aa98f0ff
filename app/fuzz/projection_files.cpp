// The readers of the coordinate conversion, chosen by NV_FUZZ_READER at
// build time, each reading the input as the file it expects:
//   prj                   a first-generation projection file (.prj)
//   wkt                   a second-generation projection file (.wkt)
// Each file read is written back as a .prj and read again: the same
// system, text and entries.
//   setprojectcoords_ini  the conversion window's settings file
#include "background/projection_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app_fuzz_start.h"
#include "background/SetProjectCoords.h"
#include "base/shell_globals.h"
#include "platform/fuzz/fuzz_input.h"
#include "platform/ui_hooks.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {

bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }

bool near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); }

// What is written reads back as what was read: the .prj of a system reads
// as the same system (PROJ's check before it is written), can be written
// again, and gives the program's transformations the same method and
// parameters.
void written_reads_back(const nv::background::Projection_Params& p) {
  using namespace nv::background;
  const std::optional<std::string> text = prj_text(p);
  if (!text) return;  // not written: the user is told
  Projection_Params back;
  std::string unit;
  if (read_prj_text(*text, back, unit) != 0 || back.crs.empty()) std::abort();
  // Written again it is a file again; its text may differ in the last
  // figures where an angle's unit is not quite the degree (PROJ writes the
  // prime meridian in degrees), the entries below may not.
  if (!prj_text(back)) std::abort();
  if (back[Method].value != p[Method].value) std::abort();
  if (p[Method].value > 0)
    for (int e : {Latitude_Of_Origin, Central_Meridian, Northern_Parallel, Southern_Parallel, Scale_Factor,
                  False_Easting, False_Northing, Semi_Major_Axis, Inverse_Flattening, Linear_Unit})
      if (!near(back[e].value, p[e].value)) std::abort();
}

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
  if (is("prj") || is("wkt")) {
    const bool prj = is("prj");
    const std::string path = nv::fuzz::write_file(prj ? "in.prj" : "in.wkt", data, size);
    if ((prj ? nv::background::Read_PRJ_File(path, p, unit) : nv::background::Read_WKT_File(path, p, unit)) == 0)
      written_reads_back(p);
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
