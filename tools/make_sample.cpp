// Writes the small sample model that the repository ships in samples/:
//   make_sample [folder]   (default: the samples folder of the source tree)
// Sample is a row of six nodes joined by five pipes, with three customers
// on the first pipe; District a street grid fed by two regulator stations
// (tools/district_sample.cpp). Both are written through the model store and
// use the pipe, regulator and valve tables District.ppf, .rpf and .vpf.
// Beside them, six small property tables Sample.ppf to Sample.fpf written
// by the property-table window's save (tools/sample_tables.cpp).
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/shell_globals.h"
#include "district_sample.h"
#include "model/defaults_file.h"
#include "sample_tables.h"
#include "shell/sample_model.h"
#include "shell/wiring.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  nv::shell::wire_room_hooks();
  std::string folder = argc > 1 ? argv[1] : std::string(NV_SAMPLES_DIR);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // The store keeps a .bak of every file it replaces: the samples are
  // written afresh.
  for (const char* name : {"Sample", "District"})
    for (const char* ext : {".hdr", ".ndt", ".pdt", ".cdt", ".vtx", ".fdt", ".grf"}) {
      std::filesystem::remove(folder + name + ext, ec);
      std::filesystem::remove(folder + name + ext + ".bak", ec);
    }
  std::string base = folder + "Sample";
  // The units of the sample's header: the shipped ones.
  auto& names = nv::shell::model_values().Unit_Names;
  for (size_t i = 0; i < names.size(); ++i) names[i] = nv::model::kShippedUnitNames[i];
  nv::shell::SampleModelSpec spec;
  spec.nodes = 6;
  spec.customers = 3;
  if (!nv::shell::Write_Sample_Model(base, spec) || !nv::tools::Name_District_Tables(base)) {
    std::fprintf(stderr, "make_sample: the store could not write %s\n", base.c_str());
    return 1;
  }
  std::printf("%s.hdr\n", base.c_str());
  if (!nv::tools::Write_District_Sample(folder + "District")) {
    std::fprintf(stderr, "make_sample: the store could not write %sDistrict\n", folder.c_str());
    return 1;
  }
  std::printf("%sDistrict.hdr\n", folder.c_str());
  if (!nv::tools::Write_Sample_Tables(folder)) {
    std::fprintf(stderr, "make_sample: a sample property table in %s was not written whole\n",
                 folder.c_str());
    return 1;
  }
  std::printf("%sSample.ppf to .fpf\n", folder.c_str());
  return 0;
}
